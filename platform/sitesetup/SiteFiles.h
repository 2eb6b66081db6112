#pragma once

#include <QString>

#include <functional>

class CAbstractArchiver;

// The archive files this library keeps in the user's data folder.
namespace SiteFiles {

// fileName in the folder "Profiles" of the user's data folder; empty when
// there is no data folder.
QString ProfilePath(const QString& fileName);

// Writes the header and what write adds into a new file beside path (the
// user's alone), then puts it in place of path in one step, so a failed
// save leaves the old file as it was. Failures throw CArchiverExcepion*.
void WriteArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                      const std::function<void(CAbstractArchiver*)>& write);

// false when there is no file; otherwise reads the header (the sign must be
// ours and the version not newer than major.minor) and hands the archiver to
// read. Failures throw CArchiverExcepion*.
bool ReadArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                     const std::function<void(CAbstractArchiver*)>& read);

} // namespace SiteFiles
