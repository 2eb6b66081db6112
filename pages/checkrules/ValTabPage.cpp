/*
 * Sends user changes from a tab to the sink and keeps a tab chosen while it refuses to be left.
 * The sheet records the index of the last accepted tab, since Qt signals a change only after
 * making it.
 */
#include "ValTabPage.h"

#include <QLayout>
#include <QTabWidget>

#include "ValidationUpdateInterface.h"

CValTabPage::CValTabPage(unsigned templateId, const QString& tabText) : CXPropertyPage(templateId)
{
    setWindowTitle(tabText);
}

CValTabPage::~CValTabPage() = default;

void CValTabPage::SaveRules(CFormElement*) {}

void CValTabPage::showEvent(QShowEvent* event)
{
    CXPropertyPage::showEvent(event);
    if (layout())
        layout()->activate();
}

void CValTabPage::ReportChange()
{
    if (!m_bLoading && m_pUpdateSink)
        m_pUpdateSink->OnValidationUpdate();
}

CValidationSheet::CValidationSheet(const QString& caption) : CXPropertySheet(caption)
{
    connect(GetTabControl(), &QTabWidget::currentChanged, this, &CValidationSheet::OnTabChanged);
}

CValidationSheet::~CValidationSheet() = default;

bool CValidationSheet::CanLeaveShownTab()
{
    CPropertyPage* shown = GetPage(m_nShownTab);
    return !shown || !shown->IsCreated() || shown->OnKillActive();
}

void CValidationSheet::OnTabChanged(int index)
{
    if (m_bTurningBack)
        return;
    CPropertyPage* left = GetPage(m_nShownTab);
    if (left && index != m_nShownTab && left->IsCreated() && !left->OnKillActive()) {
        // Going back emits currentChanged again, and the flag makes that nested call return at
        // once. When tab 0 refuses a switch to tab 2, m_nShownTab stays 0.
        m_bTurningBack = true;
        SetActivePage(m_nShownTab);
        m_bTurningBack = false;
        return;
    }
    m_nShownTab = index;
}
