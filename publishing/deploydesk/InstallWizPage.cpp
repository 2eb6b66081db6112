#include "InstallWizPage.h"

#include "CommandEvent.h"
#include "Opener.h"
#include "QletHyperLink.h"

CInstallWizPage::CInstallWizPage(unsigned templateId, CInstallWizData* data, const QString& label,
                                 const QString& title)
    : CGenericWizardPage(templateId), m_pData(data), m_strLabel(label),
      m_strTitle(title.isEmpty() ? label : title)
{
}

CInstallWizPage::~CInstallWizPage() = default;

CQletHyperLink* CInstallWizPage::CreateHelpLink(int id, const QString& text, const QString& helpPage)
{
    auto* link = new CQletHyperLink(text, this);
    link->setObjectName(QString::number(id));
    // Without an address the link sends its id to the page.
    link->SetURL(QString(), helpPage);
    m_helpLinks.insert(id, helpPage);
    return link;
}

void CInstallWizPage::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        const auto it = m_helpLinks.constFind(static_cast<CCommandEvent*>(event)->GetCommandId());
        if (it != m_helpLinks.constEnd()) {
            COpener::ShowHelpPage(*it);
            return;
        }
    }
    CGenericWizardPage::customEvent(event);
}
