#pragma once

#include <QString>

// Why folder could not be made: the system's answer to making its first
// missing part ("Read-only file system", "Permission denied"), never the
// later open's "No such file or directory".
QString BvnFolderFailure(const QString& folder);
