/*
 * Keeps a list of pages in step with the tabs, so that one index serves both. A page destroyed by
 * its creator leaves a null entry, which keeps the later indexes valid.
 */
#include "Tabbedsheet.h"

#include <string>

#include "ChildDialog.h"
#include "InvalidArgException.h"
#include "Rect.h"
#include "TabPage.h"

namespace {
constexpr int kPageInset = 4;
} // namespace

CTabbedsheet::CTabbedsheet(QWidget* parent) : CXTabCtrl(parent) {}

CTabbedsheet::~CTabbedsheet()
{
    // This must happen before the base destructor runs, since Qt deletes the children a widget
    // still has, and the pages belong to their creators.
    for (const QPointer<CTabPage>& page : m_pages)
        BvnHandBackChildWindow(this, page);
}

void CTabbedsheet::AddPage(const QString& caption, CTabPage* page)
{
    const CRect area = GetDisplayRect();
    page->Create(this, area.left + kPageInset, area.top + kPageInset);
    page->Hide();
    m_pages.append(page);
    const int index = int(m_pages.size()) - 1;
    {
        // The new tab is no selection change of the user's.
        QSignalBlocker block(GetTabBar());
        InsertItem(index, caption);
    }
    if (index == 0) {
        m_nCurrent = 0;
        SetCurSel(0);
        page->Show();
    }
}

void CTabbedsheet::OnSelChange()
{
    const int selected = GetCurSel();
    // The check precedes any hiding, so a throw leaves the shown page and m_nCurrent unchanged.
    if (m_nCurrent < 0 || m_nCurrent >= m_pages.size() || selected < 0 || selected >= m_pages.size())
        throw CInvalidArgException("Tabbed sheet: tab " + std::to_string(selected) + " has no page");
    if (CTabPage* current = m_pages[m_nCurrent])
        current->Hide();
    if (CTabPage* page = m_pages[selected])
        page->Show();
    m_nCurrent = selected;
}
