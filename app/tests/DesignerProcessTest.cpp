// The designer as a user starts it: the program in a process of its own,
// with the environment of the user's session (no switch for the HTML
// engine's sandbox). Once its editing engine has started, it is still up;
// SIGTERM and SIGINT end it as File > Exit does, also while a question is
// open or an upload runs.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "FtpTestServer.h"

#include <signal.h>
#include <unistd.h>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
        m_output += m_designer.readAll();
        return (m_output + "\n--- log ---\n" + Log().toUtf8()).toStdString();
    }
    // Starts the program and waits until its editing engine has started.
    void StartUntilTheEngineRuns()
    {
        m_designer.start(QStringLiteral(BVN_DESIGNER_PROGRAM), {});
        ASSERT_TRUE(m_designer.waitForStarted(10000)) << m_designer.errorString().toStdString();
        // The engine starts after the first paint.
        for (int waited = 0; waited < 600 && !Log().contains(QStringLiteral("the editing engine started"));
             ++waited) {
            ASSERT_FALSE(m_designer.waitForFinished(100)) << "ended with " << m_designer.exitCode() << "\n"
                                                          << Output();
        }
        ASSERT_TRUE(Log().contains(QStringLiteral("the editing engine started"))) << Output();
    }
    // Starts program with arguments and waits until it has written marker.
    void StartUntilMarked(const QString& program, const QStringList& arguments, const QString& marker)
    {
        m_designer.start(program, arguments);
        ASSERT_TRUE(m_designer.waitForStarted(10000)) << m_designer.errorString().toStdString();
        for (int waited = 0; waited < 1200 && !QFileInfo::exists(marker); ++waited) {
            ASSERT_FALSE(m_designer.waitForFinished(100)) << "ended with " << m_designer.exitCode() << "\n"
                                                          << Output();
        }
        ASSERT_TRUE(QFileInfo::exists(marker)) << Output();
    }
    // SIGTERM, then the end of the process, waited for with a generous
    // bound: it ends normally, with its window and document closed.
    void EndsOnSigterm()
    {
        ASSERT_EQ(::kill(pid_t(m_designer.processId()), SIGTERM), 0);
        ASSERT_TRUE(m_designer.waitForFinished(60000)) << "still running\n" << Output();
        EXPECT_EQ(m_designer.exitStatus(), QProcess::NormalExit) << Output();
        EXPECT_EQ(m_designer.exitCode(), 0) << Output();
        EXPECT_TRUE(Log().contains(QStringLiteral("The designer has closed its window and document")))
            << Output();
    }
    QProcess& Designer() { return m_designer; }

private:
    QTemporaryDir m_home;
    QProcess m_designer;
    QByteArray m_output;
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
        ASSERT_TRUE(run.Designer().waitForFinished(30000)) << run.Output();
        EXPECT_EQ(run.Designer().exitStatus(), QProcess::NormalExit) << run.Output();
        EXPECT_EQ(run.Designer().exitCode(), 0) << run.Output();
        EXPECT_TRUE(run.Log().contains(
            QStringLiteral("Signal %1: the designer exits as File > Exit does").arg(signal)))
            << run.Output();
        EXPECT_TRUE(run.Log().contains(QStringLiteral("The designer has closed its window and document")))
            << run.Output();
        QList<qint64> left = engine;
        for (int waited = 0; waited < 100 && !left.isEmpty(); ++waited) {
            left.removeIf([](qint64 pid) { return !IsRunning(pid); });
            if (!left.isEmpty())
                QThread::msleep(100);
        }
        EXPECT_TRUE(left.isEmpty()) << left.size() << " of the engine's processes outlived the designer";
        for (const qint64 pid : left)
            ::kill(pid_t(pid), SIGKILL);
    }
}

// With an HTML editor open, every process the designer started (the
// editing engine's browser, its zygotes and renderers) ends with it: none is
// left to hold the terminal.
TEST(DesignerProcess, WithAnEditorOpenEveryProcessItStartedEndsWithIt)
{
    CDesignerRun run;
    run.WithAnEditorPage();
    const QString project = run.Home(QStringLiteral("contact.zqt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/v1.31.zqt"), project))
        << "no sample project";
    const QString marker = run.Home(QStringLiteral("editing"));
    ASSERT_NO_FATAL_FAILURE(run.StartUntilMarked(QStringLiteral(BVN_DESIGNER_PROBE),
                                                 {QStringLiteral("editor"), project, marker}, marker));
    const QList<qint64> started = DescendantsOf(run.Designer().processId());
    EXPECT_GE(started.size(), 2) << run.Output();
    ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
    QList<qint64> left = started;
    for (int waited = 0; waited < 300 && !left.isEmpty(); ++waited) {
        left.removeIf([](qint64 pid) { return !IsRunning(pid); });
        if (!left.isEmpty())
            QThread::msleep(100);
    }
    QStringList names;
    for (const qint64 pid : left) {
        names.append(ReadText(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace(QChar(0), u' ').left(120));
        ::kill(pid_t(pid), SIGKILL);
    }
    EXPECT_TRUE(left.isEmpty()) << left.size() << " processes outlived the designer:\n"
                                << names.join(u'\n').toStdString();
    EXPECT_FALSE(QString::fromStdString(run.Output()).contains(QStringLiteral("Destroyed while process")))
        << run.Output();
}

// A question open (the save question of File > New over a changed
// project): the signal closes it unanswered, and the project on disk stays
// as it was.
TEST(DesignerProcess, SigtermEndsItWhileAQuestionIsOpenAndSavesNothing)
{
    CDesignerRun run;
    const QString project = run.Home(QStringLiteral("contact.zqt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/v1.31.zqt"), project))
        << "no sample project";
    const QByteArray before = ReadText(project).toUtf8();
    const QString marker = run.Home(QStringLiteral("asked"));
    ASSERT_NO_FATAL_FAILURE(run.StartUntilMarked(QStringLiteral(BVN_DESIGNER_PROBE),
                                                 {QStringLiteral("question"), project, marker}, marker));
    ASSERT_NO_FATAL_FAILURE(run.EndsOnSigterm());
    EXPECT_EQ(ReadText(project).toUtf8(), before);
    EXPECT_TRUE(run.Log().contains(QStringLiteral("The window closes without questions"))) << run.Output();
}

// An upload to an FTP server running (slowly): the signal cancels it, so
// the whole file never arrives, and the program ends.
TEST(DesignerProcess, SigtermEndsItDuringAnUploadAndCancelsTheUpload)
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

// On a desktop as users have one (an X server and a window manager), the
// window kept maximised at the last exit: when Qt replaces its native window
// for the first HTML editor, it is maximised again and laid out at that
// size, leaving maximised goes back to its normal place, and that place is
// what is kept.
TEST(DesignerProcess, OnADesktopTheMaximisedWindowIsLaidOutMaximisedOnceTheHTMLEditorShows)
{
    CDesignerRun run;
    run.OnTheDesktop();
    const QString project = run.Home(QStringLiteral("contact.zqt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BVN_APPCORE_TEST_DATA "/project_corpus/v1.31.zqt"), project))
        << "no sample project";
    // The window was maximised when the designer last ended.
    {
        QFile settings(run.Home(QStringLiteral("settings/user-settings.json")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            R"({"values": {"QuilletWindowPos": "left=120 top=90 right=1120 bottom=790 maximized=1"}})");
    }
    const QString result = run.Home(QStringLiteral("measured"));
    const QString status = run.Home(QStringLiteral("status"));
    // The window manager starts the probe once it manages windows and is
    // asked to end when the probe has ended; the X server ends with it.
    run.Designer().start(
        QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24 -nolisten tcp"),
         QStringLiteral("openbox"), QStringLiteral("--startup"),
         QStringLiteral("sh -c '\"%1\" maximised \"%2\" \"%3\"; echo $? >\"%4\"; openbox --exit'")
             .arg(QStringLiteral(BVN_DESIGNER_PROBE), project, result, status)});
    ASSERT_TRUE(run.Designer().waitForStarted(10000)) << run.Designer().errorString().toStdString();
    const bool ended = run.Designer().waitForFinished(600000);
    if (!ended) {
        for (const qint64 pid : DescendantsOf(run.Designer().processId()))
            ::kill(pid_t(pid), SIGKILL);
    }
    ASSERT_TRUE(ended) << run.Output();
    EXPECT_EQ(ReadText(status).trimmed(), QLatin1String("0")) << run.Output();

    const QStringList measured = ReadText(result).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(measured.size(), 4) << run.Output();
    EXPECT_TRUE(measured[0].startsWith(QLatin1String("before: maximised=1 "))) << measured[0].toStdString();
    for (const QString& line : measured)
        EXPECT_TRUE(line.endsWith(QLatin1String(" settled=1"))) << line.toStdString();
    EXPECT_TRUE(measured[1].startsWith(QLatin1String("editor: shown=1 replaced=1 maximised=1 ")))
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

} // namespace
