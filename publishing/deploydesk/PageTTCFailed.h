#pragma once

#include "InstallWizData.h"
#include "InstallWizPage.h"

// The page that shows the log of a failed automatic upload.
class CPageTTCFailed : public CInstallWizPage
{
public:
    static constexpr int IDD = 5580;

    explicit CPageTTCFailed(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Failed"), QStringLiteral("Failed Uploading The Form"))
    {
    }

    int IsPageEnabled() override { return GetData()->HasFailureLog() ? 1 : 0; }
};
