/*
 * Creates one temporary folder per process and points environment variables at subfolders of it,
 * so code that looks up its folders there lands inside. g_root holds the folder between
 * constructor and destructor.
 */
#include "testfolders.h"

#include <QDir>
#include <QTemporaryDir>

#include "QletConfigControl.h"
#include "testenv.h"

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

CBvnTestFolders::CBvnTestFolders()
{
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_root = new QTemporaryDir(QDir::tempPath() + "/bvntest-XXXXXX");
    PointAt("XDG_DATA_HOME", "data");
    PointAt("XDG_CONFIG_HOME", "config");
    PointAt("XDG_CACHE_HOME", "cache");
    PointAt("BREVANTO_SETTINGS_DIR", "settings");
    PointAt("BREVANTO_LOG_DIR", "log");
}

CBvnTestFolders::~CBvnTestFolders()
{
    // Deleting the QTemporaryDir also removes the folder from disk; the null pointer then makes
    // BvnTestRoot answer empty.
    delete g_root;
    g_root = nullptr;
}

void CBvnTestFolders::InitSettingKeys()
{
    CQletConfigControl::InitSettingKeys("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App",
                                        "SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User");
}
