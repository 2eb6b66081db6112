#pragma once

#include <QChar>
#include <QString>

// The character file the text archiver reads and writes through: a disk file
// (CWinFile) or a text kept in memory (CStringFile). Every int result is
// nonzero on success. Positions are opaque offsets of the file object, good
// for going back with SetCurPos.
class CAbstractFile
{
public:
    virtual int CreateFileW(const QString& path) = 0;
    // Like CreateFileW, but the file at path changes only when Commit
    // succeeds. A file object kept in memory has nothing to replace.
    virtual int CreateFileAtomic(const QString& path) { return CreateFileW(path); }
    // Ends a write: writes out the rest and closes the file (puts it in
    // place after CreateFileAtomic). 0 when anything written did not reach
    // the file, the final flush included; callers that wrote a file check
    // this instead of only closing it.
    virtual int Commit()
    {
        Close();
        return 1;
    }
    virtual int WriteString(const QString& text) = 0;
    virtual QChar GetNextChar() = 0;
    virtual bool IsEof() = 0;
    virtual void UnGetChar() = 0;
    virtual qint64 GetCurPos() = 0;
    virtual int SetCurPos(qint64 position) = 0;
    virtual void Close() = 0;
    virtual int OpenFileForReading(const QString& path, bool textMode) = 0;
    // One line without its trailing white space; 0 at the end of the file.
    virtual int ReadLine(QString& line) = 0;
    // count characters of the file's own unit, without line handling.
    virtual int Read(qint64 count, QString& text) = 0;
    virtual int Write(qint64 count, const QString& text) = 0;
    // Byte length of the UTF-8 form of text.
    virtual qint64 GetLengthReqdForData(const QString& text) = 0;
    virtual int WriteUTF8(qint64 count, const char* bytes) = 0;
    virtual int ReadUTF8(qint64 count, char* bytes) = 0;
    virtual ~CAbstractFile();
};
