#include "Opener.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "BusyCounter.h"
#include "Logger.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "WindowText.h"

namespace {
CDesktopOpener& DesktopOpener()
{
    static CDesktopOpener s_opener;
    return s_opener;
}

std::atomic<IOpener*> g_installedOpener{nullptr};

// The desktop openers started that still run.
QList<QPointer<QProcess>>& RunningOpeners()
{
    static QList<QPointer<QProcess>> s_openers;
    return s_openers;
}

// In the opener's process, before it runs: a session of its own, so that
// what it starts (a browser, a file manager: the user's programs) is no
// part of the designer's terminal or process group and outlives the
// designer; and none of this program's files or sockets, which it would
// keep open for as long as it and its browser run (the editing engine's
// processes wait for their sockets to close before they end).
void PrepareOpenerProcess()
{
    ::setsid();
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        const long last = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
        for (int fd = 3; fd < last; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

// The address or path as the user is shown it: without a password.
QString ShownWhere(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toDisplayString(QUrl::RemovePassword);
}

// The status bar of the main window shown; null without one.
QStatusBar* MainStatusBar()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(top);
        if (window && window->isVisible())
            if (auto* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
                return bar;
    }
    return nullptr;
}

// Shows text in the bar while it still shows shown (a later text stays),
// drawn now rather than once the work that follows the click is done.
void ReplaceStatus(QStatusBar* bar, const QString& shown, const QString& text)
{
    if (!bar || bar->currentMessage() != shown)
        return;
    if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text);
    bar->repaint();
}

bool IsAllowedScheme(const QString& scheme)
{
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file";
}

// "C:\dir" and "/home/x" are paths; "https:..." and "javascript:..." are
// addresses.
bool HasScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}
} // namespace

IOpener::~IOpener() = default;

// An opener that ends with a failure this soon after its start failed to
// open the address; a later end is the program it started ending.
constexpr qint64 kOpenerVerdictMs = 60000;

bool CDesktopOpener::OpenUrl(const QUrl& url)
{
    // The desktop's own opener, so that its answer is known: a browser that
    // refuses to start, or no program for the address, ends it with a
    // failure, which the user is told of. QDesktopServices would only tell
    // whether the opener started.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return QDesktopServices::openUrl(url);
    const QString where = ShownWhere(url);
    const QString opening = QString::fromLatin1(COpener::kOpeningText).arg(where);
    const QPointer<QStatusBar> bar = MainStatusBar();
    const QString before = bar ? bar->currentMessage() : QString();
    ReplaceStatus(bar, before, opening);
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(program);
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    // What it starts may outlive the designer: nothing of it writes to the
    // designer's output.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->setChildProcessModifier(PrepareOpenerProcess);
    auto started = std::make_shared<QElapsedTimer>();
    auto* slow = new QTimer(opener);
    slow->setSingleShot(true);
    const QString waiting = QString::fromLatin1(COpener::kStillOpeningText).arg(where);
    // A browser the opener waits for keeps it running: the hint stays a
    // while, then the bar shows what it showed before.
    QObject::connect(slow, &QTimer::timeout, opener, [slow, bar, before, opening, waiting] {
        if (bar && bar->currentMessage() == opening) {
            ReplaceStatus(bar, opening, waiting);
            slow->start(COpener::kOpenerHintMs);
        } else {
            ReplaceStatus(bar, waiting, before);
        }
    });
    QObject::connect(
        opener, &QProcess::finished, opener,
        [opener, url, started, bar, before, opening, waiting](int code, QProcess::ExitStatus status) {
            RunningOpeners().removeAll(opener);
            ReplaceStatus(bar, opening, before);
            ReplaceStatus(bar, waiting, before);
            if ((status != QProcess::NormalExit || code != 0) && started->elapsed() < kOpenerVerdictMs)
                COpener::ReportNotOpened(url);
            opener->deleteLater();
        });
    started->start();
    opener->start();
    if (!opener->waitForStarted(10000)) {
        CLogger::Log(QStringLiteral("Open: %1 did not start: %2").arg(program, opener->errorString()));
        ReplaceStatus(bar, opening, before);
        delete opener;
        return false;
    }
    slow->start(COpener::kOpenerAnswerMs);
    RunningOpeners().append(opener);
    return true;
}

void COpener::LeaveStartedPrograms()
{
    // Kept for as long as the process lives, never deleted: deleting a
    // running QProcess would kill it.
    static auto* left = new QList<QProcess*>;
    const QList<QPointer<QProcess>> openers = std::exchange(RunningOpeners(), {});
    for (const QPointer<QProcess>& opener : openers) {
        if (!opener || opener->state() == QProcess::NotRunning)
            continue;
        CLogger::Log(QStringLiteral("The program ends: the desktop opener it started (process %1) and what "
                                    "it opened are the user's and stay")
                         .arg(opener->processId()));
        // Its end, if it comes before the designer's, is no failure to tell.
        opener->disconnect();
        for (QTimer* timer : opener->findChildren<QTimer*>())
            timer->stop();
        opener->setParent(nullptr);
        left->append(opener.data());
    }
}

bool CDesktopOpener::ExploreFolder(const QString& folder)
{
    return OpenUrl(QUrl::fromLocalFile(folder));
}

IOpener& BvnOpener()
{
    IOpener* opener = g_installedOpener.load();
    return opener ? *opener : DesktopOpener();
}

IOpener* BvnSetOpener(IOpener* opener)
{
    IOpener* previous = g_installedOpener.exchange(opener);
    return previous ? previous : &DesktopOpener();
}

bool COpener::Open(const QString& pathOrUrl)
{
    const QString text = pathOrUrl.trimmed();
    if (text.isEmpty())
        return false;
    return HasScheme(text) ? OpenAddress(text) : OpenLocalPath(text);
}

bool COpener::OpenAddress(const QString& address)
{
    return OpenCheckedUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool COpener::OpenLocalPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    return OpenCheckedUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool COpener::ExploreFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        CLogger::Log("Explore: no folder given");
        return false;
    }
    const QString path = QFileInfo(folder).absoluteFilePath();
    // A folder that is not there (an output folder before the first
    // generation) is told as such: the desktop would only fail on it, and
    // "no program opened it" would send the user looking for the wrong cause.
    if (!QFileInfo(path).isDir()) {
        CLogger::Log(QStringLiteral("Explore: the folder does not exist: %1").arg(path));
        BvnMessageBox(QString::fromLatin1(kMissingFolderText).arg(path), EMessageButtons::OK,
                      EMessageIcon::Warning);
        return false;
    }
    CPersistentWaitCursor wait;
    if (BvnOpener().ExploreFolder(path))
        return true;
    ReportNotOpened(QUrl::fromLocalFile(path));
    return false;
}

void COpener::ReportNotOpened(const QUrl& url)
{
    // A password in the address stays out of the message.
    const bool local = url.isLocalFile();
    const QString where = ShownWhere(url);
    CLogger::Log(QStringLiteral("Open: the desktop did not open %1").arg(where));
    BvnMessageBox(QString::fromLatin1(local ? kNotOpenedFileText : kNotOpenedAddressText).arg(where),
                  EMessageButtons::OK, EMessageIcon::Warning);
}

QString COpener::GetMakerSiteAddress(const QString& path)
{
    QString site;
    CQletConfigControl().GetAppSettingValue("MakerSiteURL", site);
    site = site.trimmed();
    while (site.endsWith('/'))
        site.chop(1);
    if (site.isEmpty())
        return QString();
    return site + path;
}

QString COpener::GetHelpAddress(const QString& pageName)
{
    QString page = pageName;
    while (page.startsWith('/'))
        page.remove(0, 1);
    return GetMakerSiteAddress(kHelpPath + page);
}

bool COpener::ShowHelpPage(const QString& pageName)
{
    const QString address = GetHelpAddress(pageName);
    return !address.isEmpty() && OpenAddress(address);
}

bool COpener::OpenMakerPage(const QString& path)
{
    const QString address = GetMakerSiteAddress(path);
    return !address.isEmpty() && OpenAddress(address);
}

bool COpener::HasHelpSite()
{
    return !GetMakerSiteAddress(QString()).isEmpty();
}

namespace {
// Keeps help controls hidden whatever their windows show; one for the process.
class CHelpControlHider : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent)
            static_cast<QWidget*>(watched)->setVisible(false);
        return false;
    }
};
} // namespace

bool COpener::HideWithoutHelpSite(QWidget* control)
{
    if (!control || HasHelpSite())
        return false;
    static CHelpControlHider* hider = new CHelpControlHider;
    control->installEventFilter(hider);
    BvnHideWithItsTexts(control);
    return true;
}

bool COpener::OpenCheckedUrl(const QUrl& url)
{
    if (!url.isValid() || !IsAllowedScheme(url.scheme().toLower())) {
        // The address is not logged whole: it may carry a password.
        CLogger::Log(QStringLiteral("Open: refused an address with the scheme \"%1\"").arg(url.scheme()));
        return false;
    }
    CPersistentWaitCursor wait;
    if (BvnOpener().OpenUrl(url))
        return true;
    ReportNotOpened(url);
    return false;
}
