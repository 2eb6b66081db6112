/*
 * Builds the wizard's pages in one fixed order, all over the same data object, and hands their
 * ownership to the caller.
 */
#include "InstallWizardPages.h"

#include "PageTTCAdminLogin.h"
#include "PageTTCCopyCode.h"
#include "PageTTCDatabase.h"
#include "PageTTCEmail.h"
#include "PageTTCFailed.h"
#include "PageTTCGeneral.h"
#include "PageTTCGenerateCode.h"
#include "PageTTCManualUpload.h"
#include "PageTTCReInstall.h"
#include "PageTTCSwiftUpload.h"
#include "PageTTCUploadMethod.h"

std::vector<std::unique_ptr<CGenericWizardPage>> BvnCreateInstallWizardPages(CInstallWizData* data)
{
    // The pages get data as a plain pointer and nothing here takes it over, so the caller keeps it
    // alive for as long as they use it.
    std::vector<std::unique_ptr<CGenericWizardPage>> pages;
    // The caller adds the pages to the wizard from front to back, so a page's place here decides
    // its place there.
    pages.push_back(std::make_unique<CPageTTCGeneral>(data));
    pages.push_back(std::make_unique<CPageTTCReInstall>(data));
    pages.push_back(std::make_unique<CPageTTCEmail>(data));
    pages.push_back(std::make_unique<CPageTTCDatabase>(data));
    pages.push_back(std::make_unique<CPageTTCAdminLogin>(data));
    pages.push_back(std::make_unique<CPageTTCGenerateCode>(data));
    pages.push_back(std::make_unique<CPageTTCUploadMethod>(data));
    pages.push_back(std::make_unique<CPageTTCSwiftUpload>(data));
    pages.push_back(std::make_unique<CPageTTCManualUpload>(data));
    pages.push_back(std::make_unique<CPageTTCFailed>(data));
    pages.push_back(std::make_unique<CPageTTCCopyCode>(data));
    return pages;
}
