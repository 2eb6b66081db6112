/*
 * Shows a fixed text on a page that is enabled only for a reinstall.
 */
#include "PageTTCReInstall.h"

#include <QLabel>
#include <QVBoxLayout>

#include "InstallRecord.h"
#include "InstallWizData.h"

CPageTTCReInstall::CPageTTCReInstall(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("General"))
{
}

CPageTTCReInstall::~CPageTTCReInstall() = default;

bool CPageTTCReInstall::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromLatin1(kText), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(1);
    return true;
}

void CPageTTCReInstall::Save(CAbstractDataStore*)
{
    // The page offers no choice, so the site is taken from the install record by name as the page
    // is saved.
    GetData()->SelectWebsite(GetData()->GetInstallRecord()->GetWebsiteName());
}

int CPageTTCReInstall::IsPageEnabled()
{
    return GetData()->IsReinstall() ? 1 : 0;
}
