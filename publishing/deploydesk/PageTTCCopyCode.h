#pragma once

#include "InstallWizData.h"
#include "InstallWizPage.h"

// The last page, which offers the code to embed the installed form.
class CPageTTCCopyCode : public CInstallWizPage
{
public:
    static constexpr int IDD = 5619;

    explicit CPageTTCCopyCode(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Integrate with website"))
    {
    }

    int IsPageEnabled() override { return !GetData()->HasFailureLog() ? 1 : 0; }
};
