#pragma once

#include <QObject>
#include <QPointer>

#include "PropertySheet.h"

class QTabWidget;

// A page of the formula editor's sheets: told when its tab is shown, and
// asked (OnKillActive) before its tab is left.
class CCalcSheetPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CCalcSheetPage(unsigned templateId, QWidget* parent = nullptr);
    ~CCalcSheetPage() override;

    // The page's tab became the shown one; the page is created first.
    virtual void OnSetActive();
    // At least the page's minimum size, also before it is created, so that
    // the sheet makes room for every page.
    QSize sizeHint() const override;
};

// Tells the pages on the tabs when they are left and shown. A page that
// refuses to be left keeps its tab: the change is turned back.
class CPageActivation : public QObject
{
    Q_OBJECT
public:
    explicit CPageActivation(QTabWidget* tabs);
    ~CPageActivation() override;

    // From now on the shown page is the active one; it is told so.
    void Start();
    // While suspended, tab changes (pages added or removed) tell no page;
    // Start again afterwards.
    void Suspend() { m_bStarted = false; }
    CCalcSheetPage* GetActive() const { return m_active; }

private:
    void OnCurrentChanged(int index);
    CCalcSheetPage* PageAt(int index) const;

    QTabWidget* m_pTabs;
    QPointer<CCalcSheetPage> m_active;
    bool m_bStarted = false;
    bool m_bReverting = false;
};
