#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QPushButton;
class QTabBar;
class QTabWidget;

// A page of a property sheet. The page is created (OnInitDialog builds its
// controls) the first time it is shown; until then it is an empty window.
class CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    // The tab shows the page's window title.
    explicit CPropertyPage(unsigned templateId = 0, QWidget* parent = nullptr);
    ~CPropertyPage() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }
    bool IsCreated() const { return m_bCreated; }
    // Creates the page now, when it is not yet.
    void EnsureCreated();

    // OK asks the active page first; false keeps the sheet open.
    virtual bool OnKillActive();
    // The sheet closed with OK or Cancel; only created pages are told.
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual bool OnInitDialog();
    void showEvent(QShowEvent* event) override;

private:
    unsigned m_nTemplateID;
    bool m_bCreated = false;
};

// A dialog of tabbed pages with OK, Cancel and Apply at the bottom right, or,
// created as a child window (Create), the tabs alone without caption and
// buttons. The pages belong to their creators.
class CPropertySheet : public QDialog
{
    Q_OBJECT
public:
    CPropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    CPropertySheet(unsigned captionId, QWidget* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    // Control ids of the buttons: IDOK 1, IDCANCEL 2 and these.
    static constexpr int kApplyNowId = 0x3021;
    static constexpr int kHelpId = 9;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.value(index); }
    int GetActiveIndex() const;
    void SetActivePage(int index);
    QTabWidget* GetTabControl() const { return m_pTabs; }
    QPushButton* GetButton(int id) const;

    // Runs the sheet modally through the prompt service; its result.
    int DoModal();
    // Creates the sheet as a visible child window of parent: no caption and
    // no buttons.
    bool Create(QWidget* parent);

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    // tabBar (owned): the tab row the sheet uses in place of the standard one.
    CPropertySheet(const QString& caption, QWidget* parent, int startPage, QTabBar* tabBar);
    // Creates the start page and sizes the sheet; runs once, before the sheet
    // is first shown.
    virtual bool OnInitDialog();
    void keyPressEvent(QKeyEvent* event) override;
    // Right-aligns the shown buttons on the bottom row, 6 pixels apart and
    // from the right edge.
    virtual void PlaceButtons();
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    int ButtonRowHeight() const;

    QTabWidget* m_pTabs;
    QList<QPointer<CPropertyPage>> m_pages;
    QList<QPushButton*> m_buttons; // OK, Cancel, Apply, Help
    int m_nStartPage;
    bool m_bChild = false;
    bool m_bInitialised = false;
};
