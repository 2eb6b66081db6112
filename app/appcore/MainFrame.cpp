/*
 * Runs the main window: menus, toolbar, status bar and, in the central widget, the start, editor
 * or maintenance view that m_nViewMode records. m_pView holds the start or maintenance view and
 * m_pSplitter the editor; the start view deletes the splitter, while maintenance only hides it, so
 * both pointers can be set at once. Menu actions and command events go through OnCommand, requests
 * from elsewhere through OnMainWindowRequest, and the view switches refresh the title and the
 * command states. The event handlers also carry the normal window place across a replaced native
 * window, so that the place stored at closing is the user's.
 */
#include "MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "AppcoreStrings.h"
#include "CommandEvent.h"
#include "FormData.h"
#include "IconTable.h"
#include "InitialView.h"
#include "Logger.h"
#include "MaintenanceView.h"
#include "MenuTable.h"
#include "ModalWork.h"
#include "Opener.h"
#include "PromptService.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "SettingsStore.h"
#include "ShellDialogs.h"
#include "StringTable.h"
#include "Utils.h"
#include "WindowText.h"
#include "WizSheetHandler.h"
#include "WizStepView.h"

namespace {
// The bar between the panes: no drag, no sizing cursor.
class CFixedSplitterHandle : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    // The base class would start its drag from these events. Accepting them without calling it
    // keeps the panes fixed and stops the events from going on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
};

// Also bounds the ids of the recent entries, which run from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1
// + 9.
constexpr int kRecentFileCount = 10;
} // namespace

CFixedSplitterWnd::CFixedSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
    setHandleWidth(4);
}

CFixedSplitterWnd::~CFixedSplitterWnd()
{
    // The wizard view gives the pages back before the step list goes.
    delete m_pFormView;
    // A deleted child leaves its parent, so the splitter's own destructor does not meet either
    // pane again.
    delete m_pStepView;
}

QSplitterHandle* CFixedSplitterWnd::createHandle()
{
    // QSplitter calls this as panes are added. The arrow replaces the sizing cursor that a handle
    // gives itself.
    auto* handle = new CFixedSplitterHandle(orientation(), this);
    handle->setCursor(Qt::ArrowCursor);
    return handle;
}

bool CFixedSplitterWnd::CreateSplitterPanes(CQuillworksDoc* document)
{
    m_pStepView = new CWizStepView(this);
    m_pStepView->setMinimumWidth(kStepViewWidth);
    addWidget(m_pStepView);
    m_pFormView = new CFormMakerView(document, this);
    addWidget(m_pFormView);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // The splitter needs its real width by now, which is why CreateEditorSplitter resizes it
    // first. If the step list took 200, a width of 900 would leave 700 for the form, and a width
    // of 150 would leave 0 instead of -50.
    setSizes({kStepViewWidth, qMax(0, width() - kStepViewWidth)});
    // Connected before the form view initialises, so that a sequencer announced during that step
    // already reaches the step list.
    connect(m_pFormView, &CQuillworksView::SequencerChanged, m_pStepView,
            [view = m_pStepView](CWizSheetHandler* sequencer) {
                view->OnUpdate(CWizStepView::kHintSheetHandler, sequencer);
            });
    m_pStepView->OnInitialUpdate();
    m_pFormView->OnInitialUpdate();
    return true;
}

// CreateMenus hides these entries when there is no help site. The number of entries is part of the
// declaration and must follow the list.
const int CMainFrame::kMakerSiteCommands[6] = {
    CQuillworksApp::ID_HELP_CONTENTS,    ID_ONLINE, ID_SUPPORT_PAGE, ID_REPORT_BUG, ID_VIDEO_TUTORIALS,
    CQuillworksApp::ID_CHECK_FOR_UPDATES};

CMainFrame::CMainFrame(CQuillworksDoc* document) : m_pDocument(document)
{
    RegisterShellResources();
    setWindowTitle(QString::fromLatin1(CQuillworksApp::kProgramName));
    setWindowIcon(BvnLoadIcon(IDR_MAINFRAME));
    setMinimumSize(kMinWidth, kMinHeight);
    setAcceptDrops(true);
    // The menus come first, because the toolbar takes its buttons from the actions that they leave
    // in m_actions.
    CreateMenus();
    CreateToolBar();
    auto* idle = new QLabel(QStringLiteral("Ready"));
    idle->setObjectName(QString::number(IDS_IDLE_MESSAGE));
    statusBar()->addWidget(idle, 1);
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);
    BvnRegisterMainWindow(this, this);
    // No view exists yet; ShowViewForDocument chooses one later. Until then the saving commands
    // depend on the initial view mode.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    StopWatchingReplacement();
    // Only this window's own registration is withdrawn; one made since by another window stays.
    if (BvnGetMainWindow() == this)
        BvnRegisterMainWindow(nullptr, nullptr);
    // The editor's pages go back to the document before the window goes.
    delete m_pSplitter;
    // Cleared so that a call to GetActiveView during the rest of the teardown does not follow a
    // deleted splitter.
    m_pSplitter = nullptr;
}

void CMainFrame::CreateMenus()
{
    QList<SMenuItem> items;
    BvnLoadMenu(IDR_MAINFRAME, items);
    for (const SMenuItem& top : items) {
        QMenu* menu = menuBar()->addMenu(top.text);
        BvnFillMenu(menu, top.items);
        // The first menu of the loaded bar is taken as the File menu, so the resource must keep it
        // in front.
        if (!m_pFileMenu)
            m_pFileMenu = menu;
        // Only the direct entries of a top menu are indexed and connected here, not those inside a
        // submenu.
        for (QAction* action : menu->actions()) {
            BvnMoveAcceleratorToShortcut(action);
            const int id = BvnMenuCommandId(action);
            if (!id)
                continue;
            // This index by id is what the toolbar, UpdateCommandStates and the test for disabled
            // commands in OnCommand rely on.
            m_actions.insert(id, action);
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
    for (int id : {int(ID_VIEW_TOOLBAR), int(ID_VIEW_STATUS_BAR), int(ID_MAINTENANCE)}) {
        if (QAction* action = m_actions.value(id))
            action->setCheckable(true);
    }
    // The recent projects take the place of "Recent File".
    m_pRecentAnchor = m_actions.take(ID_FILE_MRU_FILE1);
    if (m_pRecentAnchor)
        m_pRecentAnchor->setVisible(false);
    // Help and pages of the maker's site that lead nowhere are not offered.
    for (int id : kMakerSiteCommands) {
        if (QAction* action = m_actions.value(id))
            action->setVisible(COpener::HasHelpSite());
    }
    if (m_pFileMenu)
        connect(m_pFileMenu, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentFiles);
    RebuildRecentFiles();
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = addToolBar(QStringLiteral("Standard"));
    m_pToolBar->setObjectName(QString::number(IDR_MAINFRAME));
    m_pToolBar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    m_pToolBar->setMovable(true);
    const int buttons[] = {CQuillworksApp::ID_FILE_NEW,
                           CQuillworksApp::ID_FILE_OPEN,
                           ID_FILE_SAVE,
                           ID_SAVE_AS_TEMPLATE,
                           0,
                           ID_MAINTENANCE,
                           ID_PREVIEW,
                           0,
                           CQuillworksApp::ID_HELP_CONTENTS};
    for (int id : buttons) {
        // Zero is no command id here but marks the gap between two groups of buttons.
        if (!id) {
            m_pToolBar->addSeparator();
            continue;
        }
        // The menu's action, so that the states are one; normal, active and
        // disabled pictures are the icon's modes.
        QAction* action = m_actions.value(id);
        // A command that the menu does not have gets no button.
        if (!action)
            continue;
        // The command id doubles as the picture's id. As the action is shared, the menu entry
        // receives the icon too.
        action->setIcon(BvnLoadIcon(unsigned(id)));
        // The button's text (what a screen reader says) and tip are the
        // command's name, without the menu's mnemonic and accelerator.
        const QString name = BvnAccessibleText(action->text()).remove(QStringLiteral("...")).trimmed();
        action->setIconText(name);
        action->setToolTip(name);
        m_pToolBar->addAction(action);
    }
}

void CMainFrame::RebuildRecentFiles()
{
    if (!m_pFileMenu || !m_pRecentAnchor)
        return;
    // Deleting an action also takes it out of the menu, so each rebuild starts from the bare
    // placeholder.
    for (QAction* action : std::as_const(m_recentActions)) {
        m_actions.remove(BvnMenuCommandId(action));
        delete action;
    }
    m_recentActions.clear();
    CQuillworksApp* app = CQuillworksApp::GetApp();
    const int count = app ? app->GetRecentFileCount() : 0;
    for (int index = 0; index < qMin(count, kRecentFileCount); ++index) {
        const QString path = app->GetRecentFileName(index);
        const int id = ID_FILE_MRU_FILE1 + index;
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(index + 1).arg(path), m_pFileMenu);
        action->setData(id);
        // Each entry goes directly before the placeholder and so after the ones already inserted,
        // which keeps the order of the recent list.
        m_pFileMenu->insertAction(m_pRecentAnchor, action);
        // The path is captured by value: a click opens the project that the entry shows, even if
        // the recent list has changed since.
        connect(action, &QAction::triggered, this, [path] {
            if (CQuillworksApp* app = CQuillworksApp::GetApp())
                app->OpenDocumentFile(path);
        });
        m_recentActions.append(action);
    }
}

QWidget* CMainFrame::GetActiveView() const
{
    // In maintenance the hidden editor may still exist, so m_pView has to be asked first. The
    // result is null until a first view has been shown.
    if (m_pView)
        return m_pView;
    return m_pSplitter ? m_pSplitter->GetRightPane() : nullptr;
}

void CMainFrame::ReplaceActiveView(QWidget* view)
{
    QWidget* old = m_pView;
    centralWidget()->layout()->addWidget(view);
    // Switched before the old view is deleted, so that code run by its destructor finds the new
    // view as the active one.
    m_pView = view;
    view->show();
    if (old && old != view)
        delete old;
    // Lays out at once instead of on a later pass of the event loop, because both callers go on to
    // OnInitialUpdate, which may measure the view.
    centralWidget()->layout()->activate();
}

int CMainFrame::ShowViewForDocument()
{
    if (!m_pDocument)
        return 1;
    // A project without a path has never been saved or opened, so it gets the start view; for the
    // others the document chooses the mode.
    if (m_pDocument->GetPathName().isEmpty())
        return ShowStartView();
    return m_pDocument->ShowModeForDocument();
}

int CMainFrame::ShowStartView()
{
    ReplaceWithStartView();
    m_nViewMode = ModeStart;
    OnUpdateFrameTitle();
    UpdateCommandStates();
    return 1;
}

void CMainFrame::ReplaceWithStartView()
{
    // The editor is deleted here and not hidden, so the next ShowEditorView builds a new one on
    // the document as it is then.
    delete m_pSplitter;
    m_pSplitter = nullptr;
    auto* view = new CInitialView(m_pDocument);
    ReplaceActiveView(view);
    view->OnInitialUpdate();
}

// There are three cases: back from maintenance the kept editor reappears; an editor already on
// show gives 0 and changes nothing; with no splitter at all a new one is built.
int CMainFrame::ShowEditorView()
{
    if (m_nViewMode == ModeMaintenance && m_pSplitter) {
        ReshowEditorSplitter();
    } else if (m_pSplitter) {
        return 0;
    } else {
        CreateEditorSplitter();
        m_nViewMode = ModeEditor;
    }
    OnUpdateFrameTitle();
    UpdateCommandStates();
    return 1;
}

void CMainFrame::ReshowEditorSplitter()
{
    QWidget* old = m_pView;
    m_pSplitter->ShowSplitter();
    // Cleared before the delete, so that GetActiveView falls through to the splitter's right pane.
    m_pView = nullptr;
    m_nViewMode = ModeEditor;
    delete old;
}

void CMainFrame::CreateEditorSplitter()
{
    QWidget* old = m_pView;
    // The old view is hidden to leave the room to the splitter, but deleted only after the panes
    // are made.
    if (old)
        old->hide();
    m_pSplitter = new CFixedSplitterWnd(centralWidget());
    centralWidget()->layout()->addWidget(m_pSplitter);
    // The layout has not run yet, and CreateSplitterPanes divides the width that it finds.
    m_pSplitter->resize(centralWidget()->size());
    if (!m_pSplitter->CreateSplitterPanes(m_pDocument))
        CLogger::Log(QStringLiteral("CreateNewSplitterView Failed to CreateStatic Splitter"));
    m_pView = nullptr;
    delete old;
}

int CMainFrame::ShowMaintenanceView()
{
    auto* view = new CMaintenanceView(m_pDocument);
    if (m_nViewMode == ModeEditor && m_pSplitter) {
        // The editor stays, with its pages, for a later return.
        m_pSplitter->HideSplitter();
        // In editor mode m_pView is null, so there is nothing to replace: the view simply joins
        // the layout beside the hidden splitter.
        centralWidget()->layout()->addWidget(view);
        m_pView = view;
        view->show();
    } else {
        // A hidden editor stays hidden for a later return.
        ReplaceActiveView(view);
    }
    view->OnInitialUpdate();
    m_nViewMode = ModeMaintenance;
    OnUpdateFrameTitle();
    UpdateCommandStates();
    return 1;
}

void CMainFrame::OnUpdateFrameTitle()
{
    const QString program = QString::fromLatin1(CQuillworksApp::kProgramName);
    // A document titled Contact gives "Contact - " and the program's name; the start view shows
    // the program's name alone.
    if (m_nViewMode == ModeEditor || m_nViewMode == ModeMaintenance)
        setWindowTitle((m_pDocument ? m_pDocument->GetTitle() : QString()) + QStringLiteral(" - ") + program);
    else
        setWindowTitle(program);
}

void CMainFrame::UpdateCommandStates()
{
    // Ids without a menu action are passed over, so the menu resource may lack any of them.
    auto set = [this](int id, bool enabled) {
        if (QAction* action = m_actions.value(id))
            action->setEnabled(enabled);
    };
    const bool saving = m_nViewMode == ModeEditor || m_nViewMode == ModeMaintenance;
    set(ID_FILE_SAVE, saving);
    set(ID_FILE_SAVE_AS, saving);
    // An imported form is not made into a template.
    set(ID_SAVE_AS_TEMPLATE,
        saving && m_pDocument && m_pDocument->GetFormData() && !m_pDocument->GetFormData()->IsParsed());
    set(ID_OPTIONS, m_pDocument != nullptr);
    const bool installed = m_pDocument && m_pDocument->IsInstalledForm();
    set(ID_MAINTENANCE, installed);
    if (QAction* action = m_actions.value(ID_MAINTENANCE))
        action->setChecked(m_nViewMode == ModeMaintenance);
    set(ID_PREVIEW, m_pDocument && m_pDocument->OnUpdatePreview());
    // isHidden tells whether the bar itself was hidden. isVisible would be false for each child
    // until the window is shown, and the first call comes from the constructor.
    if (QAction* action = m_actions.value(ID_VIEW_TOOLBAR))
        action->setChecked(m_pToolBar && !m_pToolBar->isHidden());
    if (QAction* action = m_actions.value(ID_VIEW_STATUS_BAR))
        action->setChecked(!statusBar()->isHidden());
}

bool CMainFrame::OnCommand(int commandId)
{
    // A command whose entry is disabled is not run (a key or a late event).
    if (QAction* action = m_actions.value(commandId); action && !action->isEnabled())
        return true;
    switch (commandId) {
    case ID_FILE_SAVE:
        if (m_pDocument && (m_nViewMode == ModeEditor || m_nViewMode == ModeMaintenance))
            m_pDocument->OnFileSave();
        break;
    case ID_FILE_SAVE_AS:
        if (m_pDocument && (m_nViewMode == ModeEditor || m_nViewMode == ModeMaintenance))
            m_pDocument->OnFileSaveAs();
        break;
    case ID_SAVE_AS_TEMPLATE:
        if (m_pDocument && (m_nViewMode == ModeEditor || m_nViewMode == ModeMaintenance))
            m_pDocument->OnFileSaveAsTemplate();
        break;
    case ID_STRING_EDITOR:
        CDlgStringEditor(this).DoModal();
        break;
    case ID_APP_EXIT:
        // Goes through closeEvent, so the save question can still keep the window open.
        close();
        break;
    case ID_VIEW_TOOLBAR:
        // A hidden bar returns true and is shown, a shown one is hidden. Qt has already flipped
        // the entry's check mark by itself; UpdateCommandStates below sets it from the bar's real
        // state.
        m_pToolBar->setVisible(m_pToolBar->isHidden());
        break;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case ID_PREVIEW:
        if (m_pDocument)
            m_pDocument->OnPreview();
        break;
    case ID_OPTIONS:
        if (m_pDocument)
            m_pDocument->OnToolsOptions();
        break;
    case ID_MAINTENANCE:
        if (m_nViewMode == ModeMaintenance)
            ShowEditorView();
        else
            ShowMaintenanceView();
        break;
    case ID_ONLINE:
        COpener::OpenMakerPage(QString());
        break;
    case ID_SUPPORT_PAGE:
        COpener::OpenMakerPage(QStringLiteral("/support/"));
        break;
    case ID_REPORT_BUG:
        COpener::OpenMakerPage(QStringLiteral("/report-bug.phtml"));
        break;
    case ID_VIDEO_TUTORIALS:
        COpener::OpenMakerPage(QStringLiteral("/forms/videos/"));
        break;
    default: {
        CQuillworksApp* app = CQuillworksApp::GetApp();
        // Ids that the window does not know go to the application, and its answer becomes the
        // result.
        const bool handled = app && app->OnCommand(commandId);
        UpdateCommandStates();
        return handled;
    }
    }
    // A save may have named the project.
    OnUpdateFrameTitle();
    UpdateCommandStates();
    return true;
}

// The prompt id separates two uses. With an id, only a project without a path is asked about and
// saved on Yes; with 0, only a project that has a path is saved, without a question. The other two
// combinations return 0. A 1 says that a save was run, not how it ended.
qintptr CMainFrame::OnAskSaveDocument(quintptr promptId)
{
    if (!m_pDocument)
        return 0;
    if (m_pDocument->GetPathName().isEmpty()) {
        if (promptId == 0)
            return 0;
        if (BvnMessageBox(BvnLoadString(unsigned(promptId)), EMessageButtons::YesNo,
                          EMessageIcon::Question) != IDYES)
            return 0;
        m_pDocument->OnFileSave();
        OnUpdateFrameTitle();
        return 1;
    }
    if (promptId != 0)
        return 0;
    m_pDocument->DoFileSave();
    return 1;
}

void CMainFrame::ActivateNextPane()
{
    if (m_nViewMode != ModeEditor || !m_pSplitter)
        return;
    QWidget* left = m_pSplitter->GetLeftPane();
    QWidget* right = m_pSplitter->GetRightPane();
    QWidget* focus = QApplication::focusWidget();
    // With the focus in neither pane, for instance in the toolbar or nowhere, the step list is the
    // target.
    const bool inLeft = focus && (focus == left || left->isAncestorOf(focus));
    QWidget* target = inLeft ? right : left;
    // The wizard view's focus goes into its page.
    if (target == right) {
        // The cast holds because CreateSplitterPanes puts a form view into the right pane, and
        // that class derives from CQuillworksView.
        auto* view = static_cast<CQuillworksView*>(right);
        if (view->GetSequencer() && view->GetSequencer()->GetCurrentPage()) {
            view->GetSequencer()->GetCurrentPage()->GrabFocus();
            // A page may have no control that takes the focus, so the outcome is checked and the
            // view itself is the fallback.
            if (QApplication::focusWidget() && right->isAncestorOf(QApplication::focusWidget()))
                return;
        }
        right->setFocus(Qt::OtherFocusReason);
        return;
    }
    left->setFocus(Qt::OtherFocusReason);
}

qintptr CMainFrame::OnMainWindowRequest(unsigned message, quintptr wParam, qintptr)
{
    switch (message) {
    case WM_SWITCHVIEWMODE:
        // wParam is the wanted mode; any other value leaves the view as it is.
        if (wParam == ModeStart)
            ShowStartView();
        else if (wParam == ModeEditor)
            ShowEditorView();
        else if (wParam == ModeMaintenance)
            ShowMaintenanceView();
        return 0;
    case WM_ASKSAVEDOCUMENT:
        return OnAskSaveDocument(wParam);
    case WM_SHOWPREVIEW:
        if (m_pDocument)
            m_pDocument->OnPreview();
        return 1;
    case WM_EDITQUICKSETS:
        if (m_pDocument)
            m_pDocument->OnEditQuickSets();
        return 1;
    default:
        return 0;
    }
}

void CMainFrame::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // The event is accepted whatever OnCommand returns, unlike in the start view, which passes
        // its result on.
        OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->accept();
        return;
    }
    QMainWindow::customEvent(event);
}

bool CMainFrame::event(QEvent* event)
{
    // In any of these states the window's geometry is not the normal one that the user chose.
    constexpr Qt::WindowStates kPlaced = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    // A visible, maximised window that loses its native surface is about to get another one. The
    // normal place has to be read now, while Qt still knows it.
    if (event->type() == QEvent::PlatformSurface && isVisible() && isMaximized() &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        // The filter is installed once for each replacement, and StopWatchingReplacement takes it
        // off again.
        if (!m_bReplacedWhileMaximised)
            qApp->installEventFilter(this);
        m_bReplacedWhileMaximised = true;
        // Once re-maximised, Qt takes the maximised size for the normal one.
        if (!m_keptNormalPlace.isValid())
            m_keptNormalPlace = normalGeometry();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool plain = !(windowState() & kPlaced);
        // The first state change after a replacement is the report on the new native window. It
        // ends the watch whether or not the window came back maximised.
        if (m_bReplacedWhileMaximised) {
            StopWatchingReplacement();
            // Maximised again once the report is handled, and only that: a
            // place given while the window manager maximises the window
            // would stay the contents' size in the maximised frame.
            if (plain) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Asked again because this runs later from the event loop, when the window
                        // may already be maximised.
                        if (!isMaximized())
                            showMaximized();
                    },
                    Qt::QueuedConnection);
            }
        } else if (plain && m_keptNormalPlace.isValid()) {
            // Left maximised: back to the normal place the old native
            // window had.
            QMetaObject::invokeMethod(
                this,
                [this, normal = std::exchange(m_keptNormalPlace, QRect())] {
                    // The exchange emptied m_keptNormalPlace when the call was queued, so a kept
                    // place is used once: after it has put the window back, later changes of state
                    // leave the geometry alone. The state is tested again in case the window was
                    // maximised or minimised in between.
                    if (!(windowState() & kPlaced))
                        setGeometry(normal);
                },
                Qt::QueuedConnection);
        }
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // What the user does from now on is the user's own.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        StopWatchingReplacement();
    // The filter sits on the application and sees the presses meant for all its objects; it only
    // takes note of them and swallows none. The kept normal place survives, so leaving the
    // maximised state by hand still restores it.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::StopWatchingReplacement()
{
    // The flag and the filter go together, so calling this without a running watch does nothing.
    if (m_bReplacedWhileMaximised)
        qApp->removeEventFilter(this);
    m_bReplacedWhileMaximised = false;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // At the program's end nobody may be there to answer the save question.
    if (!BvnIsProgramEnding() && m_pDocument && !m_pDocument->SaveModified()) {
        // A refused save question leaves the window open, and its place is not stored.
        // SaveModified is not even asked when the program is ending.
        event->ignore();
        return;
    }
    KeepWindowPlace();
    event->accept();
}

void CMainFrame::KeepWindowPlace()
{
    // Another designer may have written the settings since (its recent
    // files): the write below starts from what is stored now.
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    // After a replacement normalGeometry may hold the maximised size. Storing that would make the
    // window fill the screen even in its normal state next time, so the kept place goes first
    // while the window is maximised.
    CQuillworksApp::SaveMainWindowPlace(
        this, isMaximized() && m_keptNormalPlace.isValid() ? m_keptNormalPlace : normalGeometry());
}

void CMainFrame::CloseForProgramEnd()
{
    // Not through close(): a transfer's wait drops the close of a window.
    CLogger::Log(QStringLiteral("The window closes without questions: the project on disk stays as it was"));
    // closeEvent is not run on this way, so the place has to be stored here.
    KeepWindowPlace();
    hide();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any address is welcome while dragging; dropEvent sorts out those that are not local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // The first local file of the drop is opened.
    for (const QUrl& url : event->mimeData()->urls()) {
        // For a web link followed by two files, the link is passed over, the first file is opened
        // and the second is ignored. A drop without a local file is not accepted.
        if (!url.isLocalFile())
            continue;
        event->acceptProposedAction();
        if (CQuillworksApp* app = CQuillworksApp::GetApp())
            app->PostOpenDocumentFile(url.toLocalFile());
        return;
    }
}
