#pragma once

#include "InstallWizPage.h"

// The page on which the form's code is generated into an output folder.
class CPageTTCGenerateCode : public CInstallWizPage
{
public:
    static constexpr int IDD = 5517;

    explicit CPageTTCGenerateCode(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Generate Code"))
    {
    }

    int IsPageEnabled() override { return 1; }
};
