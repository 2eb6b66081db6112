#pragma once

#include <QList>
#include <QPointer>

#include "TabPage.h"
#include "XTabCtrl.h"

// The pages of a CTabbedsheet, not owned.
using CTabPageArray = QList<QPointer<CTabPage>>;

// A tab control that shows one page below its tabs: the page of the selected
// tab. The pages belong to their creators.
class CTabbedsheet : public CXTabCtrl
{
    Q_OBJECT
public:
    explicit CTabbedsheet(QWidget* parent = nullptr);
    ~CTabbedsheet() override;

    // Creates page inside the tab area, 4 pixels in from its corner, hidden,
    // with a tab of caption; the first page added is shown.
    void AddPage(const QString& caption, CTabPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CTabPage* GetPage(int index) const { return m_pages.value(index); }
    int GetCurrentIndex() const { return m_nCurrent; }

protected:
    // Hides the current page and shows the selected one. A tab without a page
    // throws CInvalidArgException.
    void OnSelChange() override;

private:
    CTabPageArray m_pages;
    int m_nCurrent = 0;
};
