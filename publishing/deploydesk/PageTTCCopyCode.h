#pragma once

#include "InstallWizPage.h"

class QLabel;

// The last page, which offers the code to embed the installed form.
class CPageTTCCopyCode : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5619;

    explicit CPageTTCCopyCode(CInstallWizData* data);
    ~CPageTTCCopyCode() override;

    int Validate(int) override { return 1; }
    int IsPageEnabled() override;
    // Says what happened: uploaded by the program, or put up by the user.
    void Load(CAbstractDataStore* store) override;

    static constexpr const char* kUploadedText =
        "You have successfully uploaded the form\nNow you can integrate the form with your website.";
    static constexpr const char* kInstalledText = "Your form is installed and working at its address\nNow "
                                                  "you can integrate the form with your website.";

protected:
    bool OnInitDialog() override;

private:
    void OnCopyFormCode();

    QLabel* m_pDone = nullptr;
};
