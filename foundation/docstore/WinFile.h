#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

#include "AbstractFile.h"

class CSafeFileWriter;

// A disk file for the text archiver. Writing goes through a text-mode stream:
// UTF-8, and every line feed reaches the disk as CR LF, so files stay
// byte-identical wherever they were written. Reading takes the whole file into
// memory at open (archives are read front to back, with only short jumps back)
// and splits lines straight out of that buffer. A file that begins with FF FE
// is UTF-16 little endian, anything else UTF-8.
class CWinFile : public CAbstractFile
{
public:
    CWinFile();
    CWinFile(const CWinFile&) = delete;
    CWinFile& operator=(const CWinFile&) = delete;
    // Writes out what is still buffered; does not report failures (Close does
    // not either), so writers end with Commit.
    ~CWinFile() override;

    // A new file gets the mode the user's umask gives (projects and styles
    // are the user's documents); with SetOwnerOnly, mode 0600.
    int CreateFileW(const QString& path) override;
    // Like CreateFileW, but the file at path changes only when Commit
    // succeeds: the text goes to a new file beside it, which then replaces
    // it whole, synced to the disk; an existing file keeps its mode unless
    // SetOwnerOnly asked for 0600. Closing without Commit drops what was
    // written.
    int CreateFileAtomic(const QString& path) override;
    // Writes out the rest and closes the file, or puts the new file in place
    // after CreateFileAtomic; 0 when anything written since the create
    // failed (the old file then untouched after CreateFileAtomic).
    int Commit() override;
    int WriteString(const QString& text) override;
    QChar GetNextChar() override;
    bool IsEof() override;
    void UnGetChar() override;
    qint64 GetCurPos() override;
    int SetCurPos(qint64 position) override;
    void Close() override;
    int OpenFileForReading(const QString& path, bool textMode) override;
    int ReadLine(QString& line) override;
    int Read(qint64 count, QString& text) override;
    int Write(qint64 count, const QString& text) override;
    qint64 GetLengthReqdForData(const QString& text) override;
    int WriteUTF8(qint64 count, const char* bytes) override;
    int ReadUTF8(qint64 count, char* bytes) override;
    // Whether a write since CreateFileW failed, the one of Close included.
    bool HasWriteFailed() const { return m_bWriteFailed; }
    // The system's reason why the last create or write failed ("No space
    // left on device"); empty when none did.
    QString GetErrorReason() const { return m_strError; }
    // The last create was refused before anything was touched, its reason
    // telling the user what to do instead.
    bool IsRefused() const { return m_bRefused; }
    // After a Commit that ended whole: what stays beside the file that its
    // saver is to be told (old texts that cut writes in place kept and that
    // could not be removed); empty mostly.
    QString GetNotice() const { return m_strNotice; }
    // The files written next are the user's alone (mode 0600): they hold
    // passwords that only the program sets (server lists).
    void SetOwnerOnly(bool ownerOnly) { m_bOwnerOnly = ownerOnly; }

    // The longest line ReadLine returns, in the file's own unit; longer lines
    // come back in pieces.
    static constexpr qsizetype kMaxLineUnits = 65535;

private:
    bool AppendUtf8(const QChar* text, qsizetype length);
    bool AppendBytes(const char* bytes, qsizetype length);
    bool FlushWriteBuffer();
    void DropCarriageReturns();

    // The device written to: m_file, or m_pSafeFile's for an atomic write.
    QFileDevice& Output();

    QFile m_file;
    std::unique_ptr<CSafeFileWriter> m_pSafeFile;
    bool m_bWriting = false;
    bool m_bReading = false;
    bool m_bWriteFailed = false;
    // The system's reason of the first failed create or write.
    QString m_strError;
    bool m_bRefused = false;
    QString m_strNotice;
    bool m_bUtf16 = false;
    bool m_bOwnerOnly = false;
    // Reading: the file's bytes (the FF FE mark included) and the offset of
    // the next unread byte.
    QByteArray m_data;
    qsizetype m_nPos = 0;
    // Writing: bytes not yet handed to the file.
    std::unique_ptr<char[]> m_pWriteBuffer;
    qsizetype m_nWriteLength = 0;
    qint64 m_nWritten = 0;
};
