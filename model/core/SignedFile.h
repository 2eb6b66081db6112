#pragma once

#include <QString>

#include <functional>

class CAbstractFile;
class CBetterTextArchiver;

// Reads one of the model's signed files (form styles, form templates, quick
// sets): opens path through file, reads the header and refuses another sign
// (eWrongFileType) or a version newer than major.minor (eNewerFileVersion)
// by throwing a CFormDataException*, then hands the archiver and the file's
// version to load. The archiver is closed whatever happens; exceptions of the
// archiver and of load pass on.
void BvnReadSignedFile(
    CAbstractFile* file, const QString& path, const QString& sign, unsigned major, unsigned minor,
    const std::function<void(CBetterTextArchiver& archiver, const QString& version)>& load);

// Writes one of the model's signed files: the header, then what save writes,
// into a new file beside path that takes its place only once all of it is on
// the disk. A file that cannot be started throws eArchiverCreateFile, one
// that did not reach the disk whole eArchiverSave (CArchiverExcepion*, a
// CArchiveWriteError* where the file gave the system's reason); the old file
// then stays as it was. integrateFiles embeds the files the saved
// objects name. The archiver is closed whatever happens; exceptions of save
// pass on.
void BvnWriteSignedFile(CAbstractFile* file, const QString& path, const QString& sign, unsigned major,
                        unsigned minor, const QString& progname, bool integrateFiles,
                        const std::function<void(CBetterTextArchiver& archiver)>& save);
