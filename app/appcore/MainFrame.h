#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>

#include "MainWindowRequests.h"

class CFormMakerView;
class CQuillworksDoc;
class CWizStepView;
class QAction;
class QMenu;
class QToolBar;

// The editor's splitter: the step list on the left, the wizard view on the
// right. Its bar cannot be dragged and shows no sizing cursor.
class CFixedSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    // The step list's width when the splitter is made.
    static constexpr int kStepViewWidth = 180;

    explicit CFixedSplitterWnd(QWidget* parent = nullptr);
    ~CFixedSplitterWnd() override;

    // The step list and the wizard view over document, each given its
    // initial update; the step list then takes the view's sequencer.
    bool CreateSplitterPanes(CQuillworksDoc* document);
    void ShowSplitter() { show(); }
    void HideSplitter() { hide(); }
    CWizStepView* GetLeftPane() const { return m_pStepView; }
    CFormMakerView* GetRightPane() const { return m_pFormView; }

protected:
    QSplitterHandle* createHandle() override;

private:
    CWizStepView* m_pStepView = nullptr;
    CFormMakerView* m_pFormView = nullptr;
};

// The one main window: menu, tool bar and status bar around one of three
// views: mode 1 the start view, mode 2 the editor (the fixed splitter with
// the step list and the wizard view), mode 3 the installation maintenance
// view. It answers the requests of the pages and the document
// (MainWindowRequests.h) and is registered as the process's main window.
class CMainFrame : public QMainWindow, public IMainWindowRequestHandler
{
    Q_OBJECT
public:
    enum EViewMode : int { ModeNone = 0, ModeStart = 1, ModeEditor = 2, ModeMaintenance = 3 };

    // Commands of the frame.
    static constexpr int ID_FILE_SAVE = 57603;
    static constexpr int ID_FILE_SAVE_AS = 57604;
    static constexpr int ID_SAVE_AS_TEMPLATE = 7119;
    static constexpr int ID_FILE_MRU_FILE1 = 57616;
    static constexpr int ID_APP_EXIT = 57665;
    static constexpr int ID_VIEW_TOOLBAR = 59392;
    static constexpr int ID_VIEW_STATUS_BAR = 59393;
    // The status bar's idle text, "Ready": shown whenever no passing
    // message (a menu's tip, an opener's progress) covers it.
    static constexpr int IDS_IDLE_MESSAGE = 57345;
    static constexpr int ID_PREVIEW = 7128;
    static constexpr int ID_MAINTENANCE = 7127;
    static constexpr int ID_OPTIONS = 7163;
    static constexpr int ID_ONLINE = 7122;
    static constexpr int ID_SUPPORT_PAGE = 7166;
    static constexpr int ID_REPORT_BUG = 7123;
    static constexpr int ID_VIDEO_TUTORIALS = 7164;
    // The commands that open pages of the maker's web site, help among them:
    // hidden while no site is configured.
    static const int kMakerSiteCommands[6];
    static constexpr int ID_STRING_EDITOR = 7131;
    // The resource set of the menu, the tool bar and the icon.
    static constexpr unsigned IDR_MAINFRAME = 100;
    static constexpr int kMinWidth = 780;
    static constexpr int kMinHeight = 510;
    // The tool bar's pictures.
    static constexpr int kToolBarIconSize = 32;

    // document is borrowed: the one project document.
    explicit CMainFrame(CQuillworksDoc* document);
    ~CMainFrame() override;

    CQuillworksDoc* GetActiveDocument() const { return m_pDocument; }
    int GetViewMode() const { return m_nViewMode; }
    // The view shown in the client area (the splitter's right pane in mode 2).
    QWidget* GetActiveView() const;
    CFixedSplitterWnd* GetSplitter() const { return m_pSplitter; }

    // An empty path: the start view; else the document's own mode.
    int ShowViewForDocument();
    int ShowStartView();
    int ShowEditorView();
    int ShowMaintenanceView();
    // Removes the editor (step list, wizard view and the pages' windows) and
    // shows the start view; the mode stays.
    void ReplaceWithStartView();
    // The window title for the mode: the program's name, and in modes 2 and 3
    // the project's name before it.
    void OnUpdateFrameTitle();
    // Sets every command's enabled and checked state.
    void UpdateCommandStates();
    // Runs a command of the menu or the tool bar; false for one nobody has.
    bool OnCommand(int commandId);
    qintptr OnAskSaveDocument(quintptr promptId);
    // The close of the program's end: as File > Exit without the save
    // question (the project stays on disk as it was); the place is kept.
    void CloseForProgramEnd();
    // Moves the keyboard focus to the other pane of the editor.
    void ActivateNextPane();

    qintptr OnMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam) override;

    // The action of a command in the menu (the tool bar shares it); null.
    QAction* GetCommandAction(int commandId) const { return m_actions.value(commandId); }
    QToolBar* GetToolBar() const { return m_pToolBar; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Writes the window's place into the user settings.
    void KeepWindowPlace();
    void CreateMenus();
    void CreateToolBar();
    // The File menu's recent projects, after "Save As Form Template".
    void RebuildRecentFiles();
    // Makes view the client area's one view; the old one is destroyed.
    void ReplaceActiveView(QWidget* view);
    void CreateEditorSplitter();
    void ReshowEditorSplitter();
    // A page of the maker's web site in the browser; said plainly without one.

    CQuillworksDoc* m_pDocument;
    CFixedSplitterWnd* m_pSplitter = nullptr;
    // The start or the maintenance view; null while the splitter is the view.
    QPointer<QWidget> m_pView;
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pRecentAnchor = nullptr;
    QList<QAction*> m_recentActions;
    QHash<int, QAction*> m_actions;
    int m_nViewMode = ModeNone;
    // A child that draws through the graphics card (the HTML editor's
    // engine) makes Qt replace the window's native window while it shows,
    // and the new one may come up without the maximised state: the window
    // then takes it back. Watched from the replacement to the first state
    // report or the user's first input.
    bool m_bReplacedWhileMaximised = false;
    // The normal place of the native window replaced while maximised, which
    // Qt no longer knows; kept, and used, until the window leaves maximised.
    QRect m_keptNormalPlace;
    void StopWatchingReplacement();
};
