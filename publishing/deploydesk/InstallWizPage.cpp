/*
 * Gives the wizard's pages their links and their hold on the sheet's buttons. A link made here
 * carries its id as object name, and its action waits in a table under that id. A click comes back
 * as a command event, which customEvent looks up in the table and runs.
 */
#include "InstallWizPage.h"

#include <QPushButton>

#include "AbstractPage.h"
#include "CommandEvent.h"
#include "Opener.h"
#include "QletHyperLink.h"

// An empty title falls back to the label, so a page built with the label "Email" alone has "Email"
// as its title too.
CInstallWizPage::CInstallWizPage(unsigned templateId, CInstallWizData* data, const QString& label,
                                 const QString& title)
    : CGenericWizardPage(templateId), m_pData(data), m_strLabel(label),
      m_strTitle(title.isEmpty() ? label : title)
{
}

CInstallWizPage::~CInstallWizPage() = default;

CQletHyperLink* CInstallWizPage::CreateHelpLink(int id, const QString& text, const QString& helpPage)
{
    // The lambda holds its own copy of helpPage, because the click comes long after this call has
    // returned.
    CQletHyperLink* link = CreateActionLink(id, text, [helpPage] { COpener::ShowHelpPage(helpPage); });
    link->setToolTip(helpPage);
    COpener::HideWithoutHelpSite(link);
    return link;
}

CQletHyperLink* CInstallWizPage::CreateActionLink(int id, const QString& text, std::function<void()> action)
{
    auto* link = new CQletHyperLink(text, this);
    link->setObjectName(QString::number(id));
    // Without an address the link sends its id to the page.
    link->SetURL(QString(), text);
    // An id may be used once per page: inserting it again replaces the earlier action, and both
    // links would then run the new one.
    m_linkActions.insert(id, std::move(action));
    return link;
}

void CInstallWizPage::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        const auto it = m_linkActions.constFind(static_cast<CCommandEvent*>(event)->GetCommandId());
        if (it != m_linkActions.constEnd()) {
            (*it)();
            return;
        }
    }
    // Other events, and commands whose id has no action here, stay with the base class.
    CGenericWizardPage::customEvent(event);
}

void CInstallWizPage::SetFinishAndCancel(bool installed)
{
    CWizsheetUIInterface* sheet = GetSheetInterface();
    if (!sheet)
        return;
    if (QPushButton* finish = sheet->GetButton(CWizsheetUIInterface::ButtonFinish))
        finish->setEnabled(installed);
    if (QPushButton* cancel = sheet->GetButton(CWizsheetUIInterface::ButtonCancel))
        cancel->setEnabled(!installed);
}
