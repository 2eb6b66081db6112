#pragma once

#include <QString>

// Where helpers that produce files (page updaters, the link resolver) write
// them, so that a script writer can record them as generated files.
class CFileGeneratorInterface
{
public:
    virtual ~CFileGeneratorInterface() = default;
    // Writes content as the file at path; non-zero on success.
    virtual int GenerateFile(const QString& path, const QString& content) = 0;
    // Copies a file; non-zero on success.
    virtual int CopyFile(const QString& source, const QString& destination) = 0;
};
