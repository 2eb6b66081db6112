#include "SiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "Utils.h"
#include "WinFile.h"

namespace {
const QString kProgramName = QStringLiteral("Brevanto Forms");

[[noreturn]] void Throw(EArchiverError code)
{
    throw new CArchiverExcepion(code);
}

bool SyncToDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(file.handle()) == 0;
}
} // namespace

namespace SiteFiles {

QString ProfilePath(const QString& fileName)
{
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("Profiles"), folder))
        return QString();
    return folder + u'/' + fileName;
}

void WriteArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                      const std::function<void(CAbstractArchiver*)>& write)
{
    if (path.isEmpty())
        Throw(eArchiverCreateFile);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        Throw(eArchiverCreateFile);

    // Created exclusively, readable by the user alone; the archive's file
    // object then writes into it and keeps its mode.
    QTemporaryFile reserved(path + QStringLiteral(".XXXXXX"));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        Throw(eArchiverCreateFile);
    const QString temporary = reserved.fileName();
    reserved.close();

    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver checked(&archiver);
    try {
        checked.CreateFileW(temporary);
        checked.WriteHeader(sign, CEnhArchiver::CreateVersion(major, minor), kProgramName);
        write(&archiver);
        archiver.Close();
        if (file.HasWriteFailed() || !SyncToDisk(temporary))
            Throw(eArchiverSave);
    } catch (CArchiverExcepion*) {
        archiver.Close();
        QFile::remove(temporary);
        throw;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        Throw(eArchiverCreateFile);
    }
}

bool ReadArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                     const std::function<void(CAbstractArchiver*)>& read)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver checked(&archiver);
    try {
        checked.OpenFile(path);
        QString fileSign;
        QString version;
        QString program;
        checked.ReadHeader(fileSign, version, program);
        if (fileSign != sign || !CEnhArchiver::CheckVersion(version, major, minor))
            Throw(eArchiverIncompatible);
        read(&archiver);
    } catch (CArchiverExcepion*) {
        archiver.Close();
        throw;
    }
    archiver.Close();
    return true;
}

} // namespace SiteFiles
