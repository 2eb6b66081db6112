// Shared main of every test program: each process gets its own private
// folders for settings, data, config, cache and the log, so tests never touch
// the user's real files and parallel test processes never share one.
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "QletConfigControl.h"

namespace {
QTemporaryDir* g_root = nullptr;

void PointAt(const char* var, const QString& sub)
{
    const QString path = g_root->path() + "/" + sub;
    QDir().mkpath(path);
    qputenv(var, QFile::encodeName(path));
}
} // namespace

QString BvnTestRoot()
{
    return g_root ? g_root->path() : QString();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root(QDir::tempPath() + "/bvntest-XXXXXX");
    g_root = &root;
    PointAt("XDG_DATA_HOME", "data");
    PointAt("XDG_CONFIG_HOME", "config");
    PointAt("XDG_CACHE_HOME", "cache");
    PointAt("BREVANTO_SETTINGS_DIR", "settings");
    PointAt("BREVANTO_LOG_DIR", "log");

    QCoreApplication app(argc, argv);
    CQletConfigControl::InitSettingKeys("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App",
                                        "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User");
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    g_root = nullptr;
    return rc;
}
