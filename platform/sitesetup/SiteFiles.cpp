/*
 * Reads and writes the signed archive files of the user's data folder; callers supply only the
 * body, as a function. Both directions deal with the header first, so that function starts at the
 * first object. An empty path, which ProfilePath returns without a data folder, is an error when
 * writing but counts as no file when reading.
 */
#include "SiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "SignedFile.h"
#include "Utils.h"
#include "WinFile.h"

namespace {
const QString kProgramName = QStringLiteral("Brevanto Forms");

[[noreturn]] void Throw(EArchiverError code)
{
    throw new CArchiverExcepion(code);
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
    // A folder that cannot be made fails the file's creation below, with the
    // system's reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    CWinFile file;
    // Server lists hold passwords.
    file.SetOwnerOnly(true);
    BvnWriteSignedFile(&file, path, sign, major, minor, kProgramName, false,
                       [&](CBetterTextArchiver& archiver) { write(&archiver); });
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
        // Tested before read runs, so a foreign or newer file is refused before its objects are
        // interpreted.
        if (fileSign != sign || !CEnhArchiver::CheckVersion(version, major, minor))
            Throw(eArchiverIncompatible);
        read(&archiver);
    } catch (CArchiverExcepion*) {
        // The archiver is closed on the failing way too, and the bare throw hands on the same
        // exception pointer.
        archiver.Close();
        throw;
    }
    archiver.Close();
    return true;
}

} // namespace SiteFiles
