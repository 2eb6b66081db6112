#pragma once

#include <QString>
#include <QStringList>

#include "DialogBase.h"

class CDataFileRows;
class CShownRows;
class CDataViewBrowser;
class CFormData;
class CVirtualGridCtrl;
class CStringArrayEx;
class QPushButton;
class QTabBar;
class QUrl;

// The submissions of a form: every downloaded submission as a row of a
// sortable grid, and the one of the grid's focus row as a detail page with
// links to its attachments. The rows are read from the data files as they
// are shown, however many there are. Escape closes it; Enter never does.
class CDlgDataView : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 3560;
    static constexpr int IDC_TAB_PLACEHOLDER = 3561;
    static constexpr int IDC_VIEW_PLACEHOLDER = 3562;
    static constexpr int IDC_BROWSER = 3563;
    static constexpr int IDC_COPY = 3565;
    static constexpr int IDC_CLOSE = 3566;
    static constexpr int IDC_TABS = 7001;
    static constexpr int IDC_GRID = 7003;
    static constexpr const char* kPlacementKey = "DataViewWindowPos";
    static constexpr const char* kHelpPage = "data-viewer.html";

    // The data files (in download order) and the form are borrowed.
    CDlgDataView(const CStringArrayEx& dataFiles, const QString& attachmentsFolder, CFormData* form,
                 QWidget* parent = nullptr);
    ~CDlgDataView() override;

    // Finds the submissions of the data files and shows them in the grid.
    void LoadRecords();
    CVirtualGridCtrl* GetGrid() const { return m_pGrid; }
    // The detail pages written so far (deleted when the viewer closes).
    QStringList GetPagePaths() const { return m_pagePaths; }
    // Escape and the close box: close as the Close button does, the
    // dialog rejected.
    void reject() override;

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // A navigation of the browser: the viewer's own page load goes ahead; a
    // clicked link is opened outside when it is safe and never followed.
    void OnBeforeNavigate(const QUrl& url, bool& cancel);
    void OnNavigateComplete();

private:
    enum EViewMode { kGridView = 0, kDetailView = 1 };

    void BuildControls();
    EViewMode GetViewMode() const;
    void ShowDetailView();
    void ShowGridView();
    void OnTabChanged(int index);
    void OnGridDoubleClick();
    void OnCopy();
    void OnClose();
    void OpenLink(const QUrl& url);
    void Navigate(const QString& pagePath);
    void DeletePages();
    // Keeps the window's place, deletes the detail pages and lets go of
    // the rows.
    void BeforeClosing();
    // Swallows Enter, answers F1; true when the key was taken.
    bool HandleKey(QKeyEvent* event);

    const CStringArrayEx& m_dataFiles;
    QString m_strAttachmentsFolder;
    CFormData* m_pForm;
    CVirtualGridCtrl* m_pGrid;
    CDataFileRows* m_pRows;
    // The rows as the grid shows them.
    CShownRows* m_pShownRows;
    CDataViewBrowser* m_pBrowser = nullptr;
    QTabBar* m_pTabs = nullptr;
    QPushButton* m_pCopy = nullptr;
    QPushButton* m_pClose = nullptr;
    QStringList m_pagePaths;
    int m_nOwnNavigation = 1;
    bool m_bRestorePlacement = false;
};
