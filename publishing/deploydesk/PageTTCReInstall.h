#pragma once

#include "InstallWizPage.h"

// The first page of a re-upload that cannot skip the wizard: it says why.
class CPageTTCReInstall : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5625;
    static constexpr const char* kText =
        "There were some changes that requires going through this 'Take the code' wizard before doing a "
        "re-install.\n\nPress the 'Next' button to continue.";

    explicit CPageTTCReInstall(CInstallWizData* data);
    ~CPageTTCReInstall() override;

    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;
};
