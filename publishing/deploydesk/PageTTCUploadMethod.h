/*
 * Declares the wizard page that offers the two upload methods as radio buttons and takes part in
 * the wizard through its overridden hooks.
 */
#pragma once

#include "InstallWizPage.h"

class QRadioButton;

// The page on which the user chooses the automatic or the manual upload.
class CPageTTCUploadMethod : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5522;
    static constexpr const char* kSwiftVideoPath = "/forms/videos/swift-install.html";
    static constexpr const char* kManualVideoPath = "/forms/videos/manual-install.html";

    explicit CPageTTCUploadMethod(CInstallWizData* data);
    ~CPageTTCUploadMethod() override;

    // Returns 1 whatever the argument, so the page itself checks nothing here.
    int Validate(int) override { return 1; }
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override { return 1; }

protected:
    bool OnInitDialog() override;

private:
    void StoreChoice();
    void OnChoiceClicked();

    // Both buttons start as null.
    QRadioButton* m_pSwift = nullptr;
    QRadioButton* m_pManual = nullptr;
};
