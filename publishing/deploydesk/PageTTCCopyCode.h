#pragma once

#include "InstallWizPage.h"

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

protected:
    bool OnInitDialog() override;

private:
    void OnCopyFormCode();
};
