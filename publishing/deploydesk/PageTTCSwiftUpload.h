#pragma once

#include "InstallRecord.h"
#include "InstallWizData.h"
#include "InstallWizPage.h"

// The page of the automatic upload to a server profile.
class CPageTTCSwiftUpload : public CInstallWizPage
{
public:
    static constexpr int IDD = 5523;

    explicit CPageTTCSwiftUpload(CInstallWizData* data)
        : CInstallWizPage(IDD, data, QStringLiteral("Swift Upload"))
    {
    }

    int IsPageEnabled() override { return GetData()->GetUploadMethod() == eUploadAutomatic ? 1 : 0; }
};
