/*
 * Passes tab changes on to the formula editor's pages: the page being left is asked first, and
 * only if it agrees does the new page become active and get told.
 */
#include "CalcSheetPage.h"

#include <QTabWidget>

CCalcSheetPage::CCalcSheetPage(unsigned templateId, QWidget* parent) : CPropertyPage(templateId, parent) {}

CCalcSheetPage::~CCalcSheetPage() = default;

void CCalcSheetPage::OnSetActive()
{
    EnsureCreated();
}

QSize CCalcSheetPage::sizeHint() const
{
    return CPropertyPage::sizeHint().expandedTo(minimumSize());
}

CPageActivation::CPageActivation(QTabWidget* tabs) : QObject(tabs), m_pTabs(tabs)
{
    connect(tabs, &QTabWidget::currentChanged, this, &CPageActivation::OnCurrentChanged);
}

CPageActivation::~CPageActivation() = default;

CCalcSheetPage* CPageActivation::PageAt(int index) const
{
    // Null for a tab that holds another kind of widget, or for no tab.
    return qobject_cast<CCalcSheetPage*>(m_pTabs->widget(index));
}

void CPageActivation::Start()
{
    m_bStarted = true;
    m_active = PageAt(m_pTabs->currentIndex());
    if (m_active)
        m_active->OnSetActive();
}

void CPageActivation::OnCurrentChanged(int index)
{
    if (!m_bStarted || m_bReverting)
        return;
    CCalcSheetPage* shown = PageAt(index);
    if (shown == m_active)
        return;
    if (m_active && !m_active->OnKillActive()) {
        // Going back emits currentChanged again, inside this call; the flag makes that nested call
        // return at once, so no page is asked or told twice.
        m_bReverting = true;
        m_pTabs->setCurrentWidget(m_active);
        m_bReverting = false;
        return;
    }
    m_active = shown;
    if (shown)
        shown->OnSetActive();
}
