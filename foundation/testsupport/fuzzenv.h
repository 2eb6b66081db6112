#pragma once

// Set-up of the fuzz entries whose code reaches the settings, the log or the
// per-user data folder: all of them live in a private folder of the process,
// never in the user's own, and files recreated from one input's embedded data
// are gone before the next input.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "QletConfigControl.h"

// The private folder of this process; made on first use.
inline QTemporaryDir& BvnFuzzRoot()
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnfuzz-XXXXXX"));
    return root;
}

// Points the per-user folders, the settings and the log into the private
// folder and sets the settings keys the program uses; call from
// LLVMFuzzerInitialize. False when no private folder could be made: the
// entry must then not run.
inline bool BvnFuzzUsePrivateFolders()
{
    if (!BvnFuzzRoot().isValid())
        return false;
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "BREVANTO_SETTINGS_DIR",
                            "BREVANTO_LOG_DIR"}) {
        const QString path = BvnFuzzRoot().filePath(QString::fromLatin1(var));
        if (!QDir().mkpath(path))
            return false;
        qputenv(var, QFile::encodeName(path));
    }
    CQletConfigControl::InitSettingKeys(QStringLiteral("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\App"),
                                        QStringLiteral("SOFTWARE\\Brevanto Solutions\\BrevantoForms4\\User"));
    return true;
}

// Empties the per-user data folder, where loading recreates embedded files.
inline void BvnFuzzClearUserData()
{
    QDir data(BvnFuzzRoot().filePath(QStringLiteral("XDG_DATA_HOME")));
    data.removeRecursively();
    data.mkpath(QStringLiteral("."));
}

inline void BvnFuzzRequire(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// The input as a file of the private folder; empty when it cannot be written.
inline QString BvnFuzzInputFile(const uint8_t* data, size_t size, const QString& name)
{
    const QString path = BvnFuzzRoot().filePath(name);
    QFile file(path);
    const auto length = static_cast<qint64>(size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), length) != length)
        return QString();
    return path;
}

// Aborts, naming the first line that differs, unless both files hold the
// same bytes.
inline void BvnFuzzRequireSameFiles(const QString& first, const QString& second, const char* what)
{
    auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QList<QByteArray> a = read(first).split('\n');
    const QList<QByteArray> b = read(second).split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray lineA = a.value(i);
        const QByteArray lineB = b.value(i);
        if (i >= a.size() || i >= b.size() || lineA != lineB) {
            std::fprintf(stderr, "fuzz: %s\nline %lld: \"%s\" became \"%s\"\n", what,
                         static_cast<long long>(i + 1), lineA.left(200).constData(),
                         lineB.left(200).constData());
            std::abort();
        }
    }
}
