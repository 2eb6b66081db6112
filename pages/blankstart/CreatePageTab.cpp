/*
 * Holds what the tabs share: loading and storing only once the window exists, and help links that
 * are answered by the tab itself. Load and Store guard the derived DoLoad and DoStore, which may
 * therefore use their controls freely. A link's click arrives as a CCommandEvent, through
 * eventFilter for a link in a group box and through customEvent for one directly on the tab. Both
 * end in OnLinkCommand, which looks up the help page that AddHelpLink noted under the link's id.
 */
#include "CreatePageTab.h"

#include "CommandEvent.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "QuilletPage.h"

CCreatePageTab::CCreatePageTab(unsigned templateId, const QString& caption, CFormData* formData,
                               CQuilletPage* owner)
    : CXPropertyPage(templateId), m_pFormData(formData), m_pOwner(owner)
{
    setWindowTitle(caption);
}

CCreatePageTab::~CCreatePageTab() = default;

void CCreatePageTab::Load()
{
    if (IsCreated())
        DoLoad();
}

void CCreatePageTab::Store()
{
    if (IsCreated())
        DoStore();
}

void CCreatePageTab::OnSetActive()
{
    Load();
}

bool CCreatePageTab::OnKillActive()
{
    Store();
    return true;
}

void CCreatePageTab::StoreAndTriggerSequenceChange()
{
    // Stored first, so that the owner finds the new choice in the document when it hears of the
    // change. Without an owner the tab is just stored.
    Store();
    if (m_pOwner)
        m_pOwner->TriggerPageSequenceChangeEvent();
}

CQletHyperLink* CCreatePageTab::AddHelpLink(unsigned id, const QString& text, const QString& helpPage,
                                            QWidget* container)
{
    auto* link = new CQletHyperLink(text, container);
    link->setObjectName(QString::number(id));
    // Without an address the click comes back here as the link's command.
    link->SetURL(QString(), QString());
    if (!helpPage.isEmpty()) {
        // The id is the key, so each link with a help page needs its own id within the tab; a
        // second one with the same id would replace the first one's page.
        m_helpPages.insert(int(id), helpPage);
        COpener::HideWithoutHelpSite(link);
    }
    // A group box does not know the link commands, so the tab watches it. Events sent to the tab
    // itself reach customEvent without a filter.
    if (container != this)
        container->installEventFilter(this);
    return link;
}

bool CCreatePageTab::OnLinkCommand(int id)
{
    const auto page = m_helpPages.constFind(id);
    if (page == m_helpPages.cend())
        return false;
    COpener::ShowHelpPage(*page);
    return true;
}

bool CCreatePageTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == CCommandEvent::kType && watched != this) {
        const bool handled = OnLinkCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->setAccepted(handled);
        // True ends the event here; false lets the group box have a command without a help page.
        return handled;
    }
    return CXPropertyPage::eventFilter(watched, event);
}

void CCreatePageTab::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        event->setAccepted(OnLinkCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return;
    }
    CXPropertyPage::customEvent(event);
}
