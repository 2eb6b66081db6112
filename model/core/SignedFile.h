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
