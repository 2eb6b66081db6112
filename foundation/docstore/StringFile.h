#pragma once

#include <QString>

#include "AbstractFile.h"

// A text in memory that the archiver can write objects into and read them
// back from (GetContent / InitContent), without a header. Every written line
// is followed by an empty line, and ReadLine never returns an empty line, so a
// multi-line text loses its empty lines on the way through. Raw reads and
// writes do nothing, so embedded file data is not carried.
class CStringFile : public CAbstractFile
{
public:
    CStringFile();
    ~CStringFile() override;

    QString GetContent() const;
    // The text to read from; the position stays where it is.
    void InitContent(const QString& text);

    int CreateFileW(const QString& path) override;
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

private:
    QString m_strContent;
    qsizetype m_nPos = 0;
};
