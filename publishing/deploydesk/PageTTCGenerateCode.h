#pragma once

#include "InstallWizPage.h"

class QLineEdit;

// The page on which the form's code is generated into an output folder.
class CPageTTCGenerateCode : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5517;
    static constexpr unsigned IDS_SELECT_OUTPUT_FOLDER = 5490;

    explicit CPageTTCGenerateCode(CInstallWizData* data);
    ~CPageTTCGenerateCode() override;

    int Validate(int goingBack) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override { return 1; }

    // The user setting "CodeOutputFolder" when set, else the user's MyForms
    // folder.
    static QString GetDefaultRoot();
    // The stored output path (a relative one under the form's default
    // folder), or the default root's folder for the form when the stored one
    // is empty or lies nowhere the user could still mean.
    static QString ChooseOutputPath(const QString& storedFolder, const QString& formName);
    // Whether clearing folder could wipe the user's files wholesale: the
    // file-system root, the home folder or a folder above it.
    static bool IsProtectedFolder(const QString& folder);

protected:
    bool OnInitDialog() override;

private:
    // The typed folder, resolved; false (told) for none or one that cannot
    // be taken.
    bool TakeFolder(QString& folder);
    bool Generate();
    void OnBrowse();
    void OnOpenOutputFolder();
    void OnClearOutputFolder();
    void OnAdvancedOptions();

    QLineEdit* m_pFolder = nullptr;
};
