#pragma once

// What every benchmark program sets up before it runs: settings, data and
// log in a folder of this run (never the user's), and the settings keys.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QletConfigControl.h"

// Points the per-user folders, the settings and the log into root; call
// before the application object is made.
inline void BvnUsePrivateFolders(const QTemporaryDir& root)
{
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "BREVANTO_SETTINGS_DIR",
                            "BREVANTO_LOG_DIR"}) {
        const QString path = root.filePath(QString::fromLatin1(var));
        QDir().mkpath(path);
        qputenv(var, QFile::encodeName(path));
    }
}

// The settings keys the program uses; call after the application object is made.
inline void BvnInitSettingKeys()
{
    CQletConfigControl::InitSettingKeys(QStringLiteral("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App"),
                                        QStringLiteral("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User"));
}
