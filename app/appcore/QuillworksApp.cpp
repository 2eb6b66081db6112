#include "QuillworksApp.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

#include "AppStyle.h"
#include "AppcoreStrings.h"
#include "ColorObjects.h"
#include "CommandEvent.h"
#include "DocumentBase.h"
#include "EditorDll.h"
#include "ExitSignals.h"
#include "HtmlEditEngine.h"
#include "IconPack.h"
#include "InitialView.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MainWindowRequests.h"
#include "MaintenanceView.h"
#include "ModalWork.h"
#include "Opener.h"
#include "PreviewControl.h"
#include "PromptService.h"
#include "QletClassFactory.h"
#include "QletConfigControl.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "SettingsStore.h"
#include "ShellDialogs.h"
#include "StartupReport.h"
#include "StringTable.h"
#include "UpdateCheck.h"
#include "Utils.h"

namespace {
CQuillworksApp* g_pApp = nullptr;

constexpr const char* kAppSettingRoot = "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App";
constexpr const char* kUserSettingRoot = "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User";
constexpr const char* kStyleFileExtension = "zqsl";
// The main window's size when no place was kept.
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 700;
} // namespace

CQuillworksApp::CQuillworksApp()
{
    g_pApp = this;
}

CQuillworksApp::~CQuillworksApp()
{
    ExitInstance();
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CQuillworksApp::PrepareQt()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setApplicationName(QStringLiteral("BrevantoForms"));
}

CQuillworksApp* CQuillworksApp::GetApp()
{
    return g_pApp;
}

bool CQuillworksApp::InitInstance(const QStringList& arguments)
{
    // The editing engine takes most of a second to start: it starts once the
    // window has painted (or with the first editor, if that comes sooner).
    InitEditorDll(false);
    InitCommonResDll();
    CAppStyle::InstallOnApplication();
    RegisterAppcoreStrings();
    RegisterShellResources();
    // The names the desktop gives the program's own files once it is
    // installed for the user (desktop/brevanto-forms.xml).
    BvnRegisterFileKind(QStringLiteral("zqt"), QStringLiteral("Brevanto Forms project"));
    BvnRegisterFileKind(QStringLiteral("ftpl"), QStringLiteral("Brevanto Forms form template"));
    BvnRegisterFileKind(QStringLiteral("zqsl"), QStringLiteral("Brevanto Forms form style"));
    CQletConfigControl::InitSettingKeys(QString::fromLatin1(kAppSettingRoot),
                                        QString::fromLatin1(kUserSettingRoot));
    CLogger::Init();
    // A settings change the disk does not take is told once; the settings
    // saved before stay whole. Shown from the event loop: the change may come
    // from any thread, or from a window that is closing; at the end, what the
    // loop did not show yet is shown by ExitInstance.
    CSettingsStore::SetWriteFailureHandler([this](const QString& path, const QString& reason) {
        {
            std::lock_guard lock(m_settingsFailureMutex);
            m_strSettingsFailure = QStringLiteral("Your settings could not be saved (%1).\n%2\nThe settings "
                                                  "saved before stay as they were.")
                                       .arg(path, reason);
        }
        QMetaObject::invokeMethod(
            this, [this] { TellSettingsWrites(); }, Qt::QueuedConnection);
    });
    // A copy of the settings file another account's cut save kept, which
    // this user's write may not remove, is told as a save of a project
    // tells it.
    CSettingsStore::SetWriteNoticeHandler([this](const QString& notice) {
        {
            std::lock_guard lock(m_settingsFailureMutex);
            m_strSettingsNotice = notice;
        }
        QMetaObject::invokeMethod(
            this, [this] { TellSettingsWrites(); }, Qt::QueuedConnection);
    });
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
    // SIGTERM (the desktop's logout) and SIGINT end the designer in every
    // state, also before its window is up.
    m_pExitSignals = std::make_unique<CExitSignals>([this](int signal) { OnExitSignal(signal); });
    m_bServicesUp = true;

    QString binFolder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("BinFilesFolder"), binFolder);
    if (binFolder.isEmpty()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kNotInstalledText));
        return false;
    }
    RemoveMissingRecentFiles();
    // Previews of a run that ended abnormally; those of a running designer stay.
    CPreviewControl::RemoveStaleFolders();
    CStartupReport::MarkPhase("settings");
    CFormObjectMaker::InitWnd();
    CQletClassFactory::Init();
    qApp->installEventFilter(this);
    CStartupReport::MarkPhase("services");

    // One optional path; the program's own arguments end there.
    QString path = arguments.value(0);
    if (!path.isEmpty()) {
        path = QFileInfo(path).absoluteFilePath();
        const QString longPath = CUtils::GetLongFilePath(path);
        if (!longPath.isEmpty())
            path = longPath;
    }
    if (!CheckCommandLineFile(path))
        return false;

    m_pDocument = new CQuillworksDoc();
    m_pMainFrame = new CMainFrame(m_pDocument);
    // The steps with HTML editors come after the window shows. Readied
    // before its place and state are set: readying may make its native
    // window again, which would forget them.
    BvnReadyWindowForEditViews(m_pMainFrame);
    m_pMainFrame->resize(kDefaultWidth, kDefaultHeight);
    CStartupReport::MarkPhase("main window object");
    if (path.isEmpty()) {
        if (!OnFileNew())
            return false;
    } else if (!OpenDocumentFile(path)) {
        return false;
    }
    CStartupReport::MarkPhase("document read");
    m_pMainFrame->ShowViewForDocument();

    // Placed before it shows: a window manager may ignore the request to
    // maximise a window it has already taken on, and the frame it adds is
    // not known yet (the kept rectangle is the one inside the frame). Centred
    // unless a place was kept.
    if (QScreen* screen = m_pMainFrame->screen()) {
        QRect area = m_pMainFrame->geometry();
        area.moveCenter(screen->availableGeometry().center());
        m_pMainFrame->setGeometry(area);
    }
    RestoreMainWindowPlace(m_pMainFrame);
    m_pMainFrame->show();
    m_bMainWindowUp = true;
    m_pMainFrame->UpdateCommandStates();
    CStartupReport::MarkPhase("window made");
    return true;
}

void CQuillworksApp::TellSettingsWrites()
{
    QString text;
    QString notice;
    {
        std::lock_guard lock(m_settingsFailureMutex);
        text.swap(m_strSettingsFailure);
        notice.swap(m_strSettingsNotice);
    }
    if (!text.isEmpty())
        CUtils::ShowErrorBox(text);
    BvnShowSaveNotice(notice);
}

void CQuillworksApp::OnExitSignal(int signal)
{
    CLogger::Log(QStringLiteral("Signal %1: the designer exits as File > Exit does").arg(signal));
    if (BvnIsProgramEnding())
        return;
    // Nobody may be there to answer: prompts from now on answer as closed,
    // transfers cancel, and the window closes without the save question.
    BvnRequestProgramEnd();
    if (m_pMainFrame && m_bMainWindowUp)
        m_pMainFrame->CloseForProgramEnd();
    // Every running loop returns: the open message box or dialog, the
    // upload's progress window, and then the main loop once the work below
    // them has unwound.
    QCoreApplication::exit(0);
}

int CQuillworksApp::ExitInstance()
{
    if (!m_bServicesUp)
        return 0;
    m_bServicesUp = false;
    m_bMainWindowUp = false;
    m_pExitSignals.reset();
    qApp->removeEventFilter(this);
    // The window gives the pages back before the document deletes them.
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    delete m_pDocument;
    m_pDocument = nullptr;
    // The last settings written (the window's place, the recent files) may
    // have failed after the event loop ended.
    CSettingsStore::SetWriteFailureHandler({});
    CSettingsStore::SetWriteNoticeHandler({});
    TellSettingsWrites();
    // What the program started for itself ends with it: the editing
    // engine's browser processes, once no editor is left. What the desktop
    // opened for the user (a browser, a file manager) stays.
    TerminateDll();
    COpener::LeaveStartedPrograms();
    CQletClassFactory::Close();
    CFormObjectMaker::Destroy();
    CLogger::Log(QStringLiteral("The designer has closed its window and document"));
    CLogger::Destroy();
    return 0;
}

bool CQuillworksApp::CheckCommandLineFile(const QString& path)
{
    if (path.isEmpty())
        return true;
    QString extension = CUtils::GetFileExtension(path);
    while (extension.startsWith(u' ') || extension.startsWith(u'.'))
        extension.remove(0, 1);
    // Three characters decide, so ".zqs" and ".zqslx" are refused too.
    if (extension.left(3).compare(QString::fromLatin1(kStyleFileExtension).left(3), Qt::CaseInsensitive) != 0)
        return true;
    CUtils::ShowErrorBox(BvnLoadString(IDS_STYLE_FILE_OPENED));
    return false;
}

void CQuillworksApp::RemoveMissingRecentFiles()
{
    RecentFiles::RemoveMissing();
}

void CQuillworksApp::SaveMainWindowPlace(QWidget* window, const QRect& normalPlace)
{
    CQletConfigControl().SaveUserSettingValue(
        QString::fromLatin1(kWindowPosSetting),
        QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=%d", normalPlace.left(),
                          normalPlace.top(), normalPlace.left() + normalPlace.width(),
                          normalPlace.top() + normalPlace.height(), window->isMaximized() ? 1 : 0));
}

bool CQuillworksApp::RestoreMainWindowPlace(QWidget* window)
{
    QString text;
    if (!CQletConfigControl().GetUserSettingValue(QString::fromLatin1(kWindowPosSetting), text))
        return false;
    // Read as it is written; a damaged text leaves the window where it is.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\s*left=(-?\\d+)\\s+top=(-?\\d+)\\s+right=(-?\\d+)\\s+bottom=(-?"
                                          "\\d+)\\s+maximized=(\\d+)"))
            .match(text);
    if (!match.hasMatch())
        return false;
    const auto value = [&match](int n) { return match.captured(n).toInt(); };
    // The normal place first, so that leaving maximised goes back to it.
    const QRect stored(QPoint(value(1), value(2)), QSize(value(3) - value(1), value(4) - value(2)));
    QScreen* screen = QGuiApplication::screenAt(stored.topLeft());
    const bool placed = stored.width() > 0 && stored.height() > 0 && screen;
    if (placed)
        window->setGeometry(stored);
    if (value(5) != 0)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return placed;
}

int CQuillworksApp::GetRecentFileCount() const
{
    return int(RecentFiles::List().size());
}

QString CQuillworksApp::GetRecentFileName(int index) const
{
    return RecentFiles::List().value(index);
}

bool CQuillworksApp::MayReplaceView() const
{
    return !m_bMainWindowUp || (!CModalWork::IsRunning() && !BvnIsProgramEnding());
}

bool CQuillworksApp::OnFileNew()
{
    if (!m_pDocument || !MayReplaceView())
        return false;
    if (!m_pDocument->SaveModified())
        return false;
    // The pages' windows go before the document replaces the pages.
    if (m_pMainFrame)
        m_pMainFrame->ReplaceWithStartView();
    const bool created = m_pDocument->NewDocument();
    if (m_pMainFrame)
        m_pMainFrame->OnUpdateFrameTitle();
    return created;
}

bool CQuillworksApp::OpenIntoDocument(const QString& path)
{
    return m_pDocument->OpenDocument(path);
}

CQuillworksDoc* CQuillworksApp::OpenDocumentFile(const QString& path)
{
    if (!m_pDocument || path.isEmpty() || !MayReplaceView())
        return nullptr;
    if (CQuillworksDoc::IsTemplateFilePath(path)) {
        // A template becomes a new, unnamed form; a cancelled save question
        // leaves the current project as it is.
        if (!OnFileNew())
            return nullptr;
        if (m_pDocument->NewFromTemplate(path))
            BvnPostMainWindowRequest(WM_SWITCHVIEWMODE, CMainFrame::ModeEditor);
        return m_pDocument;
    }
    const QString open = m_pDocument->GetPathName();
    const bool alreadyOpen = !open.isEmpty() && QFileInfo(open) == QFileInfo(path);
    if (!m_bMainWindowUp) {
        if (alreadyOpen)
            return m_pDocument;
        return OpenIntoDocument(path) ? m_pDocument : nullptr;
    }
    if (alreadyOpen)
        return m_pDocument;
    // Asked while the editor still holds the current page's edits.
    if (!m_pDocument->SaveModified())
        return nullptr;
    m_pMainFrame->ReplaceWithStartView();
    CQuillworksDoc* result = nullptr;
    if (OpenIntoDocument(path)) {
        m_pMainFrame->ShowViewForDocument();
        result = m_pDocument;
    } else {
        m_pDocument->NewDocument();
    }
    m_pMainFrame->OnUpdateFrameTitle();
    m_pMainFrame->UpdateCommandStates();
    return result;
}

void CQuillworksApp::PostOpenDocumentFile(const QString& path)
{
    QMetaObject::invokeMethod(
        this, [this, path] { OpenDocumentFile(path); }, Qt::QueuedConnection);
}

void CQuillworksApp::PostFileOpen()
{
    QMetaObject::invokeMethod(
        this, [this] { OnFileOpen(); }, Qt::QueuedConnection);
}

void CQuillworksApp::OnFileOpen()
{
    if (!MayReplaceView())
        return;
    // The chosen folder and the recent files are one write of the settings.
    CSettingsStore::CWriteBatch settings;
    // The folder the Open shows first: a Save As into it that was killed
    // before its last step left a text there under no name.
    QString folder;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("LastZQTFileFolder"), folder);
    const QString taken = CQuillworksDoc::OfferSavesWithoutFile(folder);
    if (!taken.isEmpty()) {
        OpenDocumentFile(taken);
        return;
    }
    QString path;
    if (CUtils::BrowseForFile(m_pMainFrame, nullptr, BvnLoadString(IDS_PROJECT_FILE_FILTER),
                              QStringLiteral("LastZQTFileFolder"), QString(), &path))
        OpenDocumentFile(path);
}

void CQuillworksApp::WinHelp(const QString& pageName, unsigned)
{
    if (!pageName.isEmpty())
        COpener::ShowHelpPage(pageName);
}

void CQuillworksApp::OnHelpContents()
{
    // Without a help site the command is not offered; a key does nothing.
    const QString address = COpener::GetMakerSiteAddress(QString::fromLatin1(COpener::kHelpPath));
    if (!address.isEmpty())
        COpener::OpenAddress(address);
}

void CQuillworksApp::OnCheckForUpdates()
{
    const QString check = COpener::GetMakerSiteAddress(QStringLiteral("/forms/check-updates.php"));
    const QString info = COpener::GetMakerSiteAddress(QStringLiteral("/forms/new-updates.php"));
    // Without a web site the command is not offered; a key does nothing.
    if (check.isEmpty())
        return;
    CUpdateCheck(check, info, QString::fromLatin1(kProgramName)).CheckForUpdates();
}

bool CQuillworksApp::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_HELP_CONTENTS:
        OnHelpContents();
        return true;
    case ID_CHECK_FOR_UPDATES:
        OnCheckForUpdates();
        return true;
    case ID_APP_ABOUT:
        CAboutDlg(BvnGetMainWindowWidget()).DoModal();
        return true;
    default:
        return false;
    }
}

bool CQuillworksApp::TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    int command = 0;
    if (mods == Qt::ControlModifier && key == Qt::Key_N)
        command = ID_FILE_NEW;
    else if (mods == Qt::ControlModifier && key == Qt::Key_O)
        command = ID_FILE_OPEN;
    else if (mods == Qt::ControlModifier && key == Qt::Key_S)
        command = CMainFrame::ID_FILE_SAVE;
    else if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && key == Qt::Key_F6)
        command = mods == Qt::NoModifier ? ID_NEXT_PANE : ID_PREV_PANE;
    if (!command)
        return false;
    if (command == ID_NEXT_PANE || command == ID_PREV_PANE) {
        m_pMainFrame->ActivateNextPane(); // two panes: next and previous are one
    } else if (command == ID_FILE_NEW || command == ID_FILE_OPEN) {
        // The key's widget may be in the view these replace; inside a modal
        // dialog or a transfer's wait they do nothing, as the blocked menu.
        if (MayReplaceView())
            QCoreApplication::postEvent(m_pMainFrame, new CCommandEvent(command));
    } else {
        m_pMainFrame->OnCommand(command);
    }
    return true;
}

bool CQuillworksApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_bMainWindowUp && !m_bEngineStartPosted) {
        // After the whole paint pass, so the window is on screen first.
        m_bEngineStartPosted = true;
        QTimer::singleShot(0, this, [] { BvnStartEditEngine(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_bMainWindowUp || !m_pMainFrame || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        // F1 inside a view: the view's or its current page's help.
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* view = m_pMainFrame->GetActiveView();
        if (!view || (widget != view && !view->isAncestorOf(widget)))
            return false;
        if (auto* wizard = qobject_cast<CQuillworksView*>(view))
            return wizard->ShowCurrentPageHelp();
        if (auto* start = qobject_cast<CInitialView*>(view)) {
            start->ShowHelp();
            return true;
        }
        if (auto* maintenance = qobject_cast<CMaintenanceView*>(view)) {
            maintenance->ShowHelp();
            return true;
        }
        return false;
    }
    if (key->isAutoRepeat() && key->key() != Qt::Key_F6)
        return false;
    return TranslateAccelerator(key->key(), key->modifiers());
}
