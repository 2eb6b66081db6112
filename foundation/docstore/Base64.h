#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Base64 of RFC 4648 (standard alphabet, "=" padding) for files embedded in
// archives: a line feed after every 72 output characters, and one after the
// padding at the end.
class CBase64
{
public:
    virtual ~CBase64();

    // The Base64 text of the whole file; false, and no output, for a file that
    // is empty or cannot be read.
    static bool EncodeFile(const QString& path, QByteArray& out);
    // Creates (or empties) the file and writes the decoded bytes; characters
    // outside the alphabet (line feeds, CR, "=") are skipped. True when the
    // file could be opened for writing.
    static bool DecodeToFile(const char* bytes, qint64 length, const QString& path);
    // The same into a device already open for writing.
    static bool DecodeToDevice(const char* bytes, qint64 length, QIODevice& device);
};
