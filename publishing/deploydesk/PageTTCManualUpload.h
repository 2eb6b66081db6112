#pragma once

#include "InstallRecord.h"
#include "InstallWizData.h"
#include "InstallWizPage.h"

// The page that checks a form the user uploaded by its address.
class CPageTTCManualUpload : public CInstallWizPage
{
public:
    static constexpr int IDD = 5525;

    explicit CPageTTCManualUpload(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Manual Upload"))
    {
    }

    int IsPageEnabled() override { return GetData()->GetUploadMethod() == eUploadManual ? 1 : 0; }
};
