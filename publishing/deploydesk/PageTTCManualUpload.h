/*
 * Declares the wizard page that shows the manual upload steps and lets the wizard go on once the
 * installer has reached the address given.
 */
#pragma once

#include <memory>

#include "InstallWizPage.h"

class CDlgInstrns;
class CScrollDlgCtrl;
class QLabel;
class QLineEdit;

// The page that checks a form the user uploaded by its address.
class CPageTTCManualUpload : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5525;

    explicit CPageTTCManualUpload(CInstallWizData* data);
    // Defined in the .cpp file, because the unique_ptr needs the full CDlgInstrns to delete it.
    ~CPageTTCManualUpload() override;

    int Validate(int goingBack) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CheckInstallation(const QString& url);
    void OnPaste();
    void FitInstructions();

    // Owned here, although the scroll host shows it.
    std::unique_ptr<CDlgInstrns> m_pInstructions;
    CScrollDlgCtrl* m_pScrollHost = nullptr;
    QLabel* m_pURLHint = nullptr;
    QLineEdit* m_pURL = nullptr;
};
