// The designer as a user starts it: the program in a process of its own,
// with the environment of the user's session (no switch for the HTML
// engine's sandbox). Once its editing engine has started, it is still up;
// SIGTERM and SIGINT end it as File > Exit does, also while a question is
// open or an upload runs.
//
// Each start of the designer with its engine costs tens of seconds on a
// machine whose every core is busy, and CTest runs one suite as one entry
// with a time limit: the tests are spread over suites of a few starts each
// (DesignerProcess, DesignerProcessWithAnEditor, DesignerProcessPreview,
// DesignerProcessOnADesktop, DesignerProcessKeysOnADesktop,
// DesignerProcessSignals), and every wait is
// bounded well below that limit, so a hang is told with the program's
// output rather than cut off.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

#include "FtpTestServer.h"
#include "WidgetPictures.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long the designer is given to start its editing engine, or to reach
// a probe's state (an editor's page loaded, an upload begun), and to end
// on a signal: bounds for a machine whose every core is busy, which the
// waits leave as soon as the program is there.
constexpr int kStartMs = 180000;
constexpr int kEndMs = 90000;

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a link of /proc names ("pipe:[123]", "user:[4026531837]").
QString LinkOf(const QString& path)
{
    char target[256];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return size > 0 ? QString::fromLocal8Bit(target, size) : QString();
}

QString CommandLineOf(qint64 pid)
{
    return ReadText(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace(QChar(0), u' ').left(120);
}

// The designer started as a user starts it, in a home of its own.
class CDesignerRun
{
public:
    CDesignerRun()
    {
        EXPECT_TRUE(m_home.isValid());
        for (const char* folder : {"data", "config", "cache", "settings", "log", "runtime"})
            EXPECT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(QFile::copy(QStringLiteral(BVN_BUILD_APP_SETTINGS),
                                m_home.filePath(QStringLiteral("settings/app-settings.json"))));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set only for the tests' own engine.
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QList<QPair<const char*, const char*>> folders = {
            {"XDG_DATA_HOME", "data"},   {"XDG_CONFIG_HOME", "config"},
            {"XDG_CACHE_HOME", "cache"}, {"BREVANTO_SETTINGS_DIR", "settings"},
            {"BREVANTO_LOG_DIR", "log"}, {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& [variable, folder] : folders)
            environment.insert(QString::fromLatin1(variable), m_home.filePath(QString::fromLatin1(folder)));
        m_designer.setProcessEnvironment(environment);
        m_designer.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~CDesignerRun()
    {
        if (m_designer.state() != QProcess::NotRunning) {
            m_designer.kill();
            m_designer.waitForFinished(10000);
        }
        for (const int end : m_output)
            if (end >= 0)
                ::close(end);
    }

    // As users run it: an ordinary account (the test's own, or nobody where
    // the test runs as root), so the HTML engine's sandbox is on, with its
    // output on a pipe of the test's as on a terminal's.
    void AsAnOrdinaryAccount()
    {
        ASSERT_EQ(::pipe2(m_output, O_CLOEXEC), 0);
        ::fcntl(m_output[0], F_SETFL, ::fcntl(m_output[0], F_GETFL) | O_NONBLOCK);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            m_account = nobody->pw_uid;
            m_group = nobody->pw_gid;
        }
        QProcessEnvironment environment = m_designer.processEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        m_designer.setProcessEnvironment(environment);
        const int output = m_output[1];
        const uid_t account = m_account;
        const gid_t group = m_group;
        m_designer.setChildProcessModifier([output, account, group] {
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            if (account != uid_t(-1) &&
                (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(account) != 0))
                ::_exit(126);
        });
    }

    // On the desktop the environment names (an X server's DISPLAY), not
    // offscreen. There the HTML engine draws through the OpenGL driver: the
    // engine's GPU thread frees objects with another size than it made them
    // with, and the driver's module, unloaded at the end, leaves blocks the
    // leak checker cannot attribute (a bare Qt program with a web view does
    // both); a sanitized build checks neither there.
    void OnTheDesktop()
    {
        QProcessEnvironment environment = m_designer.processEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":new_delete_type_mismatch=0:detect_leaks=0"));
        }
        m_designer.setProcessEnvironment(environment);
    }
    // An editor's page that closes: the engine frees objects with another
    // size than it made them with (as the editor's own tests see), which a
    // sanitized build does not check.
    void WithAnEditorPage()
    {
        QProcessEnvironment environment = m_designer.processEnvironment();
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":new_delete_type_mismatch=0"));
        }
        m_designer.setProcessEnvironment(environment);
    }
    QString Home(const QString& name) const { return m_home.filePath(name); }
    QString Log() const { return ReadText(m_home.filePath(QStringLiteral("log/zqsapp.log"))); }
    // What the program wrote so far (kept: reading takes it from the
    // process), and its log.
    std::string Output()
    {
        Drain();
        return (m_printed + "\n--- log ---\n" + Log().toUtf8()).toStdString();
    }
    // Once the program has ended: its output is closed within 10 s, that
    // is nothing else holds the pipe it was given; the processes that do
    // are named.
    void ExpectOutputClosed()
    {
        for (int waited = 0; waited < 100; ++waited) {
            if (Drain())
                return;
            QThread::msleep(100);
        }
        QStringList holders;
        struct stat pipe = {};
        ::fstat(m_output[0], &pipe);
        const QString name = QStringLiteral("pipe:[%1]").arg(pipe.st_ino);
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
            for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
                if (LinkOf(fds + u'/' + fd) == name) {
                    holders.append(pid + u' ' + CommandLineOf(pid.toLongLong()));
                    break;
                }
            }
        }
        ADD_FAILURE() << "its output is held by:\n" << holders.join(u'\n').toStdString();
    }
    // Takes what the program wrote (a full pipe would stop it); true once
    // the pipe it was given is closed.
    bool Drain()
    {
        m_printed += m_designer.readAll();
        char buffer[4096];
        ssize_t got = -1;
        while (m_output[0] >= 0 && (got = ::read(m_output[0], buffer, sizeof buffer)) > 0)
            m_printed.append(buffer, got);
        return got == 0;
    }
    // Whether the program has ended, waited for ms while its output is
    // taken.
    bool EndedWithin(int ms)
    {
        for (int waited = 0; waited < ms; waited += 100) {
            Drain();
            if (m_designer.waitForFinished(100))
                return true;
        }
        return m_designer.state() == QProcess::NotRunning;
    }
    // Starts the program and waits until its editing engine has started.
    void StartUntilTheEngineRuns()
    {
        ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral(BVN_DESIGNER_PROGRAM), {}));
        ASSERT_TRUE(m_designer.waitForStarted(10000)) << m_designer.errorString().toStdString();
        // The engine starts after the first paint.
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(kStartMs) &&
               !Log().contains(QStringLiteral("the editing engine started"))) {
            ASSERT_FALSE(EndedWithin(100)) << "ended with " << m_designer.exitCode() << "\n" << Output();
        }
        ASSERT_TRUE(Log().contains(QStringLiteral("the editing engine started"))) << Output();
    }
    // Starts program with arguments and waits until it has written marker.
    void StartUntilMarked(const QString& program, const QStringList& arguments, const QString& marker)
    {
        ASSERT_NO_FATAL_FAILURE(Start(program, arguments));
        ASSERT_TRUE(m_designer.waitForStarted(10000)) << m_designer.errorString().toStdString();
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(kStartMs) && !QFileInfo::exists(marker)) {
            ASSERT_FALSE(EndedWithin(100)) << "ended with " << m_designer.exitCode() << "\n" << Output();
        }
        ASSERT_TRUE(QFileInfo::exists(marker)) << Output();
    }
    // The sample project copied into the home; its path.
    QString SampleProject()
    {
        const QString project = Home(QStringLiteral("contact.zqt"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/v1.31.zqt"), project))
            << "no sample project";
        return project;
    }
    // Starts the probe in scenario with project and waits until it is
    // there.
    void StartProbe(const QString& scenario, const QString& project)
    {
        const QString marker = Home(scenario + QStringLiteral(".reached"));
        StartUntilMarked(QStringLiteral(BVN_DESIGNER_PROBE), {scenario, project, marker}, marker);
    }
    // SIGTERM, then the end of the process, waited for with a generous
    // bound: it ends normally, with its window and document closed.
    void EndsOnSigterm()
    {
        ASSERT_EQ(::kill(pid_t(m_designer.processId()), SIGTERM), 0);
        ASSERT_TRUE(EndedWithin(kEndMs)) << "still running\n" << Output();
        EXPECT_EQ(m_designer.exitStatus(), QProcess::NormalExit) << Output();
        EXPECT_EQ(m_designer.exitCode(), 0) << Output();
        EXPECT_TRUE(Log().contains(QStringLiteral("The designer has closed its window and document")))
            << Output();
    }
    QProcess& Designer() { return m_designer; }

private:
    // The home is the account's.
    void Start(const QString& program, const QStringList& arguments)
    {
        if (m_account != uid_t(-1)) {
            QDirIterator files(m_home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            ASSERT_EQ(::chown(QFile::encodeName(m_home.path()).constData(), m_account, m_group), 0);
            while (files.hasNext())
                ASSERT_EQ(::lchown(QFile::encodeName(files.next()).constData(), m_account, m_group), 0);
        }
        m_designer.start(program, arguments);
        // Only the program writes to its output now.
        if (m_output[1] >= 0) {
            ::close(m_output[1]);
            m_output[1] = -1;
        }
    }

    QTemporaryDir m_home;
    QProcess m_designer;
    QByteArray m_printed;
    int m_output[2] = {-1, -1};
    uid_t m_account = uid_t(-1);
    gid_t m_group = gid_t(-1);
};

// The processes below pid (children, their children and so on).
QList<qint64> DescendantsOf(qint64 pid)
{
    QMultiMap<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (!number)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QString stat = ReadText(QStringLiteral("/proc/%1/stat").arg(entry));
        const QStringList rest = stat.mid(stat.lastIndexOf(u')') + 2).split(u' ');
        if (rest.size() > 1)
            children.insert(rest[1].toLongLong(), child);
    }
    QList<qint64> found;
    QList<qint64> open{pid};
    while (!open.isEmpty()) {
        for (const qint64 child : children.values(open.takeFirst())) {
            found.append(child);
            open.append(child);
        }
    }
    return found;
}

bool IsRunning(qint64 pid)
{
    // A zombie has ended; only its parent has not read its status yet.
    const QString stat = ReadText(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && !stat.mid(stat.lastIndexOf(u')') + 2).startsWith(u'Z');
}

// The processes of started still running within seconds after the
// designer's end, each killed then; their command lines.
QStringList Outlived(QList<qint64> started, int seconds)
{
    for (int waited = 0; waited < seconds * 10 && !started.isEmpty(); ++waited) {
        started.removeIf([](qint64 pid) { return !IsRunning(pid); });
        if (!started.isEmpty())
            QThread::msleep(100);
    }
    QStringList names;
    for (const qint64 pid : started) {
        names.append(CommandLineOf(pid));
        ::kill(pid_t(pid), SIGKILL);
    }
    return names;
}

TEST(DesignerProcess, StaysUpAfterItsEditingEngineStarted)
{
    CDesignerRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartUntilTheEngineRuns());
    // It is given time to end the program, as the engine did for the root
    // user.
    EXPECT_FALSE(run.Designer().waitForFinished(3000)) << "ended with " << run.Designer().exitCode() << "\n"
                                                       << run.Output();
    // The root user is told why the sandbox is off; nobody else.
    EXPECT_EQ(run.Log().contains(QStringLiteral("sandbox is turned off")), geteuid() == 0) << run.Output();
}

// The desktop's logout sends SIGTERM, a terminal's Ctrl+C SIGINT: the
// program closes as File > Exit closes it, and the editing engine's
// processes end with it.
TEST(DesignerProcess, SigtermAndSigintEndItAsFileExitDoes)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        CDesignerRun run;
        ASSERT_NO_FATAL_FAILURE(run.StartUntilTheEngineRuns());
        const QList<qint64> engine = DescendantsOf(run.Designer().processId());
        EXPECT_FALSE(engine.isEmpty());

        ASSERT_EQ(::kill(pid_t(run.Designer().processId()), signal), 0);
        ASSERT_TRUE(run.EndedWithin(kEndMs)) << run.Output();
        EXPECT_EQ(run.Designer().exitStatus(), QProcess::NormalExit) << run.Output();
        EXPECT_EQ(run.Designer().exitCode(), 0) << run.Output();
        EXPECT_TRUE(run.Log().contains(
            QStringLiteral("Signal %1: the designer exits as File > Exit does").arg(signal)))
            << run.Output();
        EXPECT_TRUE(run.Log().contains(QStringLiteral("The designer has closed its window and document")))
            << run.Output();
        const QStringList left = Outlived(engine, 30);
        EXPECT_TRUE(left.isEmpty()) << left.size() << " of the engine's processes outlived the designer:\n"
                                    << left.join(u'\n').toStdString();
    }
}

// With an HTML editor open, every process the designer started (the
// editing engine's browser, its zygotes and renderers) ends with it: none is
// left to hold the terminal. So as root, where the engine runs without its
// sandbox, and as an ordinary account, where the sandbox puts the zygotes
// and renderers in namespaces of their own.
TEST(DesignerProcessWithAnEditor, EveryProcessItStartedEndsWithIt)
{
    for (const bool ordinary : {false, true}) {
        SCOPED_TRACE(ordinary ? "an ordinary account" : "the test's account");
        CDesignerRun run;
        run.WithAnEditorPage();
        if (ordinary) {
            ASSERT_NO_FATAL_FAILURE(run.AsAnOrdinaryAccount());
        }
        ASSERT_NO_FATAL_FAILURE(run.StartProbe(QStringLiteral("editor"), run.SampleProject()));
        const qint64 designer = run.Designer().processId();
        const QList<qint64> started = DescendantsOf(designer);
        EXPECT_GE(started.size(), 2) << run.Output();
        if (ordinary) {
            const QString own = LinkOf(QStringLiteral("/proc/%1/ns/user").arg(designer));
            EXPECT_TRUE(std::any_of(started.begin(), started.end(),
                                    [&own](qint64 pid) {
                                        const QString space =
                                            LinkOf(QStringLiteral("/proc/%1/ns/user").arg(pid));
                                        return !space.isEmpty() && space != own;
                                    }))
                << "no process of the engine in a sandbox\n"
                << run.Output();
            EXPECT_FALSE(run.Log().contains(QStringLiteral("sandbox is turned off"))) << run.Output();
        }
        ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
        const QStringList left = Outlived(started, 30);
        EXPECT_TRUE(left.isEmpty()) << left.size() << " processes outlived the designer:\n"
                                    << left.join(u'\n').toStdString();
        if (ordinary)
            run.ExpectOutputClosed();
        EXPECT_FALSE(QString::fromStdString(run.Output()).contains(QStringLiteral("Destroyed while process")))
            << run.Output();
    }
}

// On a desktop with no desktop environment's own opener, the desktop's
// opener (xdg-open) opens the preview in the browser and waits for it. The
// browser is the user's: when the designer ends, it stays with what it
// shows (a visitor's form half filled in stays there), nothing of it holds
// the designer's output, and nothing is said of a process destroyed while
// running.
TEST(DesignerProcessPreview, TheBrowserItOpenedOutlivesIt)
{
    // The browser refuses to start as root: it runs as users run it.
    QProcess screen;
    screen.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-ac"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(screen.waitForStarted(10000)) << screen.errorString().toStdString();
    const auto endScreen = qScopeGuard([&screen] {
        screen.terminate();
        screen.waitForFinished(10000);
    });
    QByteArray display;
    while (!display.endsWith('\n') && screen.waitForReadyRead(30000))
        display += screen.readAllStandardOutput();
    ASSERT_TRUE(display.endsWith('\n')) << "no X server";

    CDesignerRun run;
    run.OnTheDesktop();
    ASSERT_NO_FATAL_FAILURE(run.AsAnOrdinaryAccount());
    QProcessEnvironment environment = run.Designer().processEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(display.trimmed()));
    run.Designer().setProcessEnvironment(environment);
    ASSERT_NO_FATAL_FAILURE(run.StartProbe(QStringLiteral("preview"), run.SampleProject()));
    const qint64 designer = run.Designer().processId();
    // The browser shows the page: a renderer of the browser below the opener.
    const auto browserRenders = [designer] {
        for (const qint64 pid : DescendantsOf(designer)) {
            const QString command = CommandLineOf(pid);
            if (command.contains(QLatin1String("chromium")) &&
                command.contains(QLatin1String("--type=renderer")))
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(kStartMs) && !browserRenders())
        ASSERT_FALSE(run.EndedWithin(100)) << run.Output();
    ASSERT_TRUE(browserRenders()) << run.Output();
    const QList<qint64> started = DescendantsOf(designer);
    // The browser's own process (no "--type=" of a helper), and the opener.
    QList<qint64> browsers;
    qint64 opener = 0;
    for (const qint64 pid : started) {
        const QString command = CommandLineOf(pid);
        if (command.contains(QLatin1String("xdg-open")))
            opener = pid;
        else if (command.contains(QLatin1String("chromium")) && !command.contains(QLatin1String("--type=")) &&
                 !command.contains(QLatin1String("crashpad")))
            browsers.append(pid);
    }
    ASSERT_NE(opener, 0) << run.Output();
    ASSERT_FALSE(browsers.isEmpty()) << run.Output();
    // What the test leaves running ends with it: the opener's session.
    const auto endBrowser = qScopeGuard([opener, started] {
        ::kill(-pid_t(opener), SIGKILL);
        Outlived(started, 0);
    });

    ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
    for (const qint64 pid : browsers)
        EXPECT_TRUE(IsRunning(pid)) << "the browser ended with the designer: "
                                    << CommandLineOf(pid).toStdString() << "\n"
                                    << run.Output();
    EXPECT_TRUE(run.Log().contains(QStringLiteral("are the user's and stay"))) << run.Output();
    run.ExpectOutputClosed();
    EXPECT_FALSE(QString::fromStdString(run.Output()).contains(QStringLiteral("Destroyed while process")))
        << run.Output();
}

// A question open (the save question of File > New over a changed
// project): the signal closes it unanswered, and the project on disk stays
// as it was.
TEST(DesignerProcessSignals, SigtermEndsItWhileAQuestionIsOpenAndSavesNothing)
{
    CDesignerRun run;
    const QString project = run.SampleProject();
    const QByteArray before = ReadText(project).toUtf8();
    ASSERT_NO_FATAL_FAILURE(run.StartProbe(QStringLiteral("question"), project));
    ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
    EXPECT_EQ(ReadText(project).toUtf8(), before);
    EXPECT_TRUE(run.Log().contains(QStringLiteral("The window closes without questions"))) << run.Output();
}

// An upload to an FTP server running (slowly): the signal cancels it, so
// the whole file never arrives, and the program ends.
TEST(DesignerProcessSignals, SigtermEndsItDuringAnUploadAndCancelsTheUpload)
{
    CFtpTestServer server;
    server.SetUploadLimit(256 * 1024);
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    CDesignerRun run;
    const QString big = run.Home(QStringLiteral("big.bin"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Minutes at that speed.
        file.write(QByteArray(32 * 1024 * 1024, 'x'));
    }
    const QString marker = run.Home(QStringLiteral("uploading"));
    ASSERT_NO_FATAL_FAILURE(
        run.StartUntilMarked(QStringLiteral(BVN_DESIGNER_PROBE),
                             {QStringLiteral("upload"), QString::fromLatin1(server.Address()),
                              QString::fromLatin1(CFtpTestServer::kUser),
                              QString::fromLatin1(CFtpTestServer::kPassword), big, marker},
                             marker));
    ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
    const std::string output = run.Output();
    EXPECT_NE(output.find("probe: upload 0 cancelled 1"), std::string::npos) << output;
    EXPECT_FALSE(QFileInfo::exists(server.Root() + QStringLiteral("/big.bin")));
}

// Runs the probe's scenario on PROJECT on a desktop as users have one: the
// window manager starts the probe once it manages windows and is asked to
// end when the probe has ended; the X server ends with it. The probe's own
// waits for the window manager are bounded (a minute each); bound covers its
// start and all of them. What the probe measured, a line each.
QStringList MeasuredOnADesktop(CDesignerRun& run, const QString& scenario, const QString& project,
                               int boundMs)
{
    const QString result = run.Home(QStringLiteral("measured"));
    const QString status = run.Home(QStringLiteral("status"));
    run.Designer().start(QStringLiteral("xvfb-run"),
                         {QStringLiteral("-a"), QStringLiteral("-s"),
                          QStringLiteral("-screen 0 1600x1000x24 -nolisten tcp"), QStringLiteral("openbox"),
                          QStringLiteral("--startup"),
                          QStringLiteral("sh -c '\"%1\" %2 \"%3\" \"%4\"; echo $? >\"%5\"; openbox --exit'")
                              .arg(QStringLiteral(BVN_DESIGNER_PROBE), scenario, project, result, status)});
    EXPECT_TRUE(run.Designer().waitForStarted(10000)) << run.Designer().errorString().toStdString();
    const bool ended = run.EndedWithin(boundMs);
    if (!ended) {
        for (const qint64 pid : DescendantsOf(run.Designer().processId()))
            ::kill(pid_t(pid), SIGKILL);
    }
    EXPECT_TRUE(ended) << run.Output();
    EXPECT_EQ(ReadText(status).trimmed(), QLatin1String("0")) << run.Output();
    return ReadText(result).split(u'\n', Qt::SkipEmptyParts);
}

// On a desktop as users have one (an X server and a window manager), the
// window kept maximised at the last exit starts maximised; the first HTML
// editor does not make its native window again (which showed the window
// black for a moment and had to maximise it anew): it stays maximised and
// laid out at that size; leaving maximised goes back to its normal place,
// and that place is what is kept.
TEST(DesignerProcessOnADesktop, TheMaximisedWindowIsLaidOutMaximisedOnceTheHTMLEditorShows)
{
    CDesignerRun run;
    run.OnTheDesktop();
    const QString project = run.SampleProject();
    // The window was maximised when the designer last ended.
    {
        QFile settings(run.Home(QStringLiteral("settings/user-settings.json")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            R"({"values": {"QuilletWindowPos": "left=120 top=90 right=1120 bottom=790 maximized=1"}})");
    }
    const QStringList measured =
        MeasuredOnADesktop(run, QStringLiteral("maximised"), project, kStartMs + 5 * 60000);
    ASSERT_EQ(measured.size(), 4) << run.Output();
    EXPECT_TRUE(measured[0].startsWith(QLatin1String("before: maximised=1 "))) << measured[0].toStdString();
    for (const QString& line : measured)
        EXPECT_TRUE(line.endsWith(QLatin1String(" settled=1"))) << line.toStdString();
    EXPECT_TRUE(measured[1].startsWith(QLatin1String("editor: shown=1 replaced=0 maximised=1 ")))
        << measured[1].toStdString();
    EXPECT_TRUE(measured[2].startsWith(QLatin1String("normal: maximised=0 window=1000x700 native=1000x700 ")))
        << measured[2].toStdString();

    // Kept as seen at the end: maximised, the normal place behind it.
    EXPECT_TRUE(run.Log().contains(QStringLiteral("The designer has closed its window and document")))
        << run.Output();
    const QRegularExpression kept(QStringLiteral("left=(-?\\d+) top=(-?\\d+) right=(-?\\d+) bottom=(-?\\d+) "
                                                 "maximized=(\\d)"));
    QRegularExpressionMatch place;
    QDirIterator files(run.Home(QString()), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext() && !place.hasMatch())
        place = kept.match(ReadText(files.next()));
    ASSERT_TRUE(place.hasMatch()) << run.Output();
    EXPECT_EQ(place.captured(5), QLatin1String("1"));
    EXPECT_EQ(place.captured(3).toInt() - place.captured(1).toInt(), 1000) << place.captured().toStdString();
    EXPECT_EQ(place.captured(4).toInt() - place.captured(2).toInt(), 700) << place.captured().toStdString();
}

// On a desktop as users have one, the HTML editor window closed and opened
// again opens at the size it had: the window manager's frame is not added
// to it at each opening.
TEST(DesignerProcessOnADesktop, TheHTMLEditorOpensAgainAtTheSizeItWasClosedAt)
{
    CDesignerRun run;
    run.OnTheDesktop();
    const QString project = run.SampleProject();
    const QStringList measured =
        MeasuredOnADesktop(run, QStringLiteral("reopened"), project, kStartMs + 4 * 60000);
    ASSERT_EQ(measured.size(), 3) << run.Output();
    for (const QString& line : measured)
        EXPECT_TRUE(line.endsWith(QLatin1String(" framed=1"))) << line.toStdString();
    EXPECT_EQ(measured[1].toStdString(), measured[0].toStdString());
    EXPECT_EQ(measured[2].toStdString(), measured[0].toStdString());
    for (const int opening : {0, 2})
        BvnSaveImagePicture(QImage(run.Home(QStringLiteral("measured.%1.png").arg(opening))), "appcore",
                            QStringLiteral("html-editor-opening-%1").arg(opening + 1));
}

// On a desktop as users have one, with keys pressed through the X server (as a
// keyboard presses them, quickly or with Alt held a while): a step changed by
// Alt+N or Alt+B, also from the canvas, leaves the keys in the new step, not
// on the menu bar.
TEST(DesignerProcessKeysOnADesktop, AStepChangedByItsAccessKeyLeavesTheKeysInTheNewStep)
{
    CDesignerRun run;
    run.OnTheDesktop();
    const QString project = run.SampleProject();
    const QStringList measured = MeasuredOnADesktop(run, QStringLiteral("stepkeys"), project, kStartMs + 4 * 60000);
    ASSERT_EQ(measured.size(), 7) << run.Output();
    EXPECT_EQ(measured[0].toStdString(), "drawing: shown=1 active=1");
    // The steps the sample project goes through: drawing, validations,
    // drawing, general, drawing, validations, processing.
    const char* steps[] = {"step=7", "step=4", "step=0", "step=4", "step=7", "step=8"};
    for (int i = 1; i < measured.size(); ++i) {
        const std::string line = measured[i].toStdString();
        EXPECT_NE(line.find(std::string(": pressed=1 ") + steps[i - 1] + " inStep=1 menuBar=0 "),
                  std::string::npos)
            << line;
        if (measured[i].startsWith(QLatin1String("canvas"))) {
            EXPECT_TRUE(measured[i].startsWith(QLatin1String("canvas focused=1 "))) << line;
        }
    }
}

} // namespace
