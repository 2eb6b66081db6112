/*
 * Holds what the wizard's pages have in common: the title looked up by its id, the focus on the
 * first usable edit, and the boxes that follow a refused entry or a folder test. After a test, a
 * page calls either the warning or the failure dialog, and then the report of files left behind,
 * which applies to both outcomes. The profile is only borrowed; it must outlive the page.
 */
#include "AddServerPage.h"

#include <QLineEdit>

#include "DlgErrorWithDetails.h"
#include "HostEnrollText.h"
#include "PromptService.h"
#include "PublicFolderTester.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "Utils.h"

CAddServerPage::CAddServerPage(unsigned templateId, CServerProfile* profile, unsigned titleId,
                               const QString& label, const QString& helpPage)
    : CGenericWizardPage(templateId), m_pProfile(profile), m_nTitleId(titleId), m_strLabel(label),
      m_strHelpPage(helpPage)
{
}

CAddServerPage::~CAddServerPage() = default;

QString CAddServerPage::GetTitle()
{
    return BvnLoadString(m_nTitleId);
}

void CAddServerPage::GrabFocus()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // isVisibleTo asks whether the edit would show once the page is shown, so the search also
        // works while the page itself is still hidden; isVisible would turn down every edit then.
        if (edit->isVisibleTo(this) && edit->isEnabled() && !edit->isReadOnly()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    CGenericWizardPage::GrabFocus();
}

QString CAddServerPage::ToCRLF(QString text)
{
    CStringUtils::ConvertToCRLF(text);
    return text;
}

int CAddServerPage::RefuseWith(const QString& text, QWidget* control)
{
    CUtils::ShowErrorBox(text);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return 0;
}

void CAddServerPage::ShowTestWarning(const QString& warning)
{
    if (!warning.isEmpty())
        BvnMessageBox(warning, EMessageButtons::OK, EMessageIcon::Warning);
}

void CAddServerPage::ShowTestFilesLeft(const QStringList& left)
{
    if (left.isEmpty())
        return;
    BvnMessageBox(QStringLiteral("The test could not remove these files and folders it put on the server (this "
                                 "account may not delete). Please remove them:\n%1")
                      .arg(left.join(u'\n')),
                  EMessageButtons::OK, EMessageIcon::Warning);
}

void CAddServerPage::ShowTestFailure(const CPublicFolderTester& tester, const QString& folder)
{
    // Where nothing answered, the folder was not tested at all: the
    // connection's reason says what to put right.
    const QString reason = tester.GetNoAnswerReason();
    const QString message =
        reason.isEmpty()
            ? BvnFormatHostString(IDS_NOT_THE_PUBLISH_FOLDER, {folder})
            : QStringLiteral(
                  "The folder %1 could not be tested: nothing answered at the web address %2 (%3). "
                  "Please check the web address and that the web server runs.")
                  .arg(folder, m_pProfile->GetWebAddress(), reason);
    CDlgErrorWithDetails(message, tester.GetSequence(), QStringLiteral("select-web-publish-folder.html"),
                         this)
        .DoModal();
}

QString CAddServerPage::MakeSamplePageURL(const QString& pageName) const
{
    QString address = m_pProfile->GetWebAddress();
    while (address.endsWith(u'/') || address.endsWith(u'\\'))
        address.chop(1);
    return address + u'/' + pageName;
}

void CAddServerPage::RepaintWizard()
{
    // window() is the top-level window around the page, so the whole wizard is repainted and not
    // just this page. update() only schedules the painting, which happens when control is back in
    // the event loop.
    if (QWidget* wizard = window())
        wizard->update();
}
