#pragma once

#include <QDialog>

class CCustomClientSideCode;
class CCustomCodePage;
class QTabWidget;

// The form's custom XHTML (all pages, form page only), CSS and JavaScript in
// one resizable sheet. OK stores the pages that were shown; Cancel changes
// nothing. The window comes back where and as large as it was closed.
class CCustomCodeSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSetting = "CustomCodeWindowPos";
    static constexpr const char* kHelpPage = "custom-code-dlg.html";

    // code is borrowed; selectPage is the tab shown first.
    CCustomCodeSheet(CCustomClientSideCode* code, QWidget* parent, unsigned selectPage);
    ~CCustomCodeSheet() override;

    int DoModal();
    QTabWidget* GetTabControl() const { return m_pTabs; }

    void setVisible(bool visible) override;

public slots:
    void accept() override;
    void done(int result) override;

protected:
    virtual bool OnInitDialog();
    virtual void ReArrangeButtons();
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetPageTitle(int tab, const QString& title);
    void Init();
    void Destroy();

    CCustomClientSideCode* m_pCode;
    unsigned m_nSelectPage;
    QTabWidget* m_pTabs = nullptr;
    QList<CCustomCodePage*> m_pages;
    bool m_bInitialised = false;
    bool m_bPlacementRestored = false;
};
