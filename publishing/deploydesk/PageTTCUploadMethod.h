#pragma once

#include "InstallWizPage.h"

// The page on which the user chooses the automatic or the manual upload.
class CPageTTCUploadMethod : public CInstallWizPage
{
public:
    static constexpr int IDD = 5522;

    explicit CPageTTCUploadMethod(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Upload Method"))
    {
    }

    int IsPageEnabled() override { return 1; }
};
