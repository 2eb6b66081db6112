// The designer as a user starts it: the program in a process of its own,
// with the environment of the user's session (no switch for the HTML
// engine's sandbox). Once its editing engine has started, it is still up.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesignerProcess, StaysUpAfterItsEditingEngineStarted)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* folder : {"data", "config", "cache", "settings", "log", "runtime"})
        ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(QStringLiteral(BVN_BUILD_APP_SETTINGS),
                            home.filePath(QStringLiteral("settings/app-settings.json"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set only for the tests' own engine.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QList<QPair<const char*, const char*>> folders = {
        {"XDG_DATA_HOME", "data"},   {"XDG_CONFIG_HOME", "config"},
        {"XDG_CACHE_HOME", "cache"}, {"BREVANTO_SETTINGS_DIR", "settings"},
        {"BREVANTO_LOG_DIR", "log"}, {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders)
        environment.insert(QString::fromLatin1(variable), home.filePath(QString::fromLatin1(folder)));
    const QString log = home.filePath(QStringLiteral("log/zqsapp.log"));

    QProcess designer;
    designer.setProcessEnvironment(environment);
    designer.setProcessChannelMode(QProcess::MergedChannels);
    designer.start(QStringLiteral(BVN_DESIGNER_PROGRAM), {});
    ASSERT_TRUE(designer.waitForStarted(10000)) << designer.errorString().toStdString();
    const auto output = [&] {
        return (designer.readAll() + "\n--- log ---\n" + ReadText(log).toUtf8()).toStdString();
    };
    // The engine starts after the first paint; then it is given time to end
    // the program, as it did for the root user.
    for (int waited = 0;
         waited < 600 && !ReadText(log).contains(QStringLiteral("the editing engine started")); ++waited) {
        ASSERT_FALSE(designer.waitForFinished(100)) << "ended with " << designer.exitCode() << "\n"
                                                    << output();
    }
    ASSERT_TRUE(ReadText(log).contains(QStringLiteral("the editing engine started"))) << output();
    EXPECT_FALSE(designer.waitForFinished(3000)) << "ended with " << designer.exitCode() << "\n" << output();
    // The root user is told why the sandbox is off; nobody else.
    EXPECT_EQ(ReadText(log).contains(QStringLiteral("sandbox is turned off")), geteuid() == 0) << output();
    designer.kill();
    designer.waitForFinished(10000);
}

} // namespace
