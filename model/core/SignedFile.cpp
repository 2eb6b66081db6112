/*
 * Reads and writes archive files that begin with a signature, a version and a program name. Both
 * functions open the file, handle the header, pass the archiver to the caller's callback for the
 * body, and close the archiver whether or not an exception comes.
 */
#include "SignedFile.h"

#include "AbstractFile.h"
#include "ArchiveWriteError.h"
#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "FormDataException.h"

void BvnReadSignedFile(CAbstractFile* file, const QString& path, const QString& sign, unsigned major,
                       unsigned minor,
                       const std::function<void(CBetterTextArchiver& archiver, const QString& version)>& load)
{
    CBetterTextArchiver archiver(file, QString());
    CEnhArchiver ar(&archiver);
    try {
        ar.OpenFile(path);
        QString fileSign, version, progname;
        ar.ReadHeader(fileSign, version, progname);
        // The signature is tested before the version, because the version number of another file
        // type says nothing about this one.
        if (fileSign != sign)
            throw new CFormDataException(CFormDataException::eWrongFileType);
        if (!CEnhArchiver::CheckVersion(version, major, minor))
            throw new CFormDataException(CFormDataException::eNewerFileVersion);
        load(archiver, version);
    } catch (...) {
        archiver.Close();
        throw;
    }
    archiver.Close();
}

void BvnWriteSignedFile(CAbstractFile* file, const QString& path, const QString& sign, unsigned major,
                        unsigned minor, const QString& progname, bool integrateFiles,
                        const std::function<void(CBetterTextArchiver& archiver)>& save)
{
    CBetterTextArchiver archiver(file, QString());
    if (integrateFiles)
        archiver.SetIntegrateExternalFiles(1, QString());
    CEnhArchiver ar(&archiver);
    try {
        BvnWriteGivingReason(file, [&] {
            if (!file || !file->CreateFileAtomic(path))
                throw new CArchiverExcepion(eArchiverCreateFile);
            ar.WriteHeader(sign, CEnhArchiver::CreateVersion(major, minor), progname);
            save(archiver);
            // Commit is reached only when header and body were written without an exception, so a
            // save that breaks off is not committed.
            if (!file->Commit())
                throw new CArchiverExcepion(eArchiverSave);
        });
    } catch (...) {
        archiver.Close();
        throw;
    }
    archiver.Close();
}
