#pragma once

#include <QString>

class CBetterTextArchiver;
class CFormData;
class CPageContainer;
class CSingleScriptInstaller;

// The top level of a project file: the header, the form ("formdata"), the
// page container ("page_container") and the installation section.
namespace ProjectFile {
inline constexpr const char* kSign = "quillworks";
inline constexpr unsigned kVersionMajor = 1;
inline constexpr unsigned kVersionMinor = 31;
inline constexpr const char* kProgramName = "Brevanto Forms";

// The string ids of the two refusals.
inline constexpr unsigned IDS_NOT_A_PROJECT_FILE = 6907;
inline constexpr unsigned IDS_NEWER_PROJECT_FILE = 6897;

// Writes the whole project through archiver, with embedding of referenced
// files on; programVersion is the program's four-number version. Archive
// failures throw CArchiverExcepion.
void WriteParts(CBetterTextArchiver& archiver, CFormData& form, CPageContainer& pages,
                CSingleScriptInstaller& installer, const QString& programVersion);
// Reads a project from archiver (its file open) as the file's version gives
// it: 0 when read, else the id of the refusal (a file of another kind or of
// a newer version), with nothing read past the header. Archive failures
// throw CArchiverExcepion.
unsigned ReadParts(CBetterTextArchiver& archiver, CFormData& form, CPageContainer& pages,
                   CSingleScriptInstaller& installer);
} // namespace ProjectFile
