#pragma once

#include <QString>

#include "AbstractArchiver.h"
#include "AbstractFile.h"

// A second archive format: objects and values as nested tags, like a plain
// XML document without attributes ("<name>value</name>"), through the same
// character files as the line-oriented archiver. Object versions are not
// written, and tag names are matched without regard to case. String arrays
// and file references are left to a derived class.
class CTextArchiver : public CAbstractArchiver
{
public:
    // file is borrowed and never deleted here.
    explicit CTextArchiver(CAbstractFile* file);
    CTextArchiver(const CTextArchiver& other) = default;
    CTextArchiver& operator=(const CTextArchiver& other) = default;
    ~CTextArchiver() override;

    int CreateFileW(const QString& path) override;
    int WriteHeader(const QString& sign, const QString& version, const QString& progname) override;
    int StartSavingObject(const QString& name, int version) override;
    int Save(const QString& name, CStringArrayEx* items) override = 0;
    int Save(const QString& name, qint32 value) override;
    int Save(const QString& name, const QString& text) override;
    int SaveDouble(const QString& name, double value) override;
    int EndSavingObject(const QString& name) override;
    int SaveFile(const QString& name, const QString& path) override = 0;
    int OpenFile(const QString& path) override;
    // The version is not stored in this format and stays as the caller set it.
    int StartLoadingObject(const QString& name, int* version) override;
    int Load(const QString& name, CStringArrayEx* items) override = 0;
    int Load(const QString& name, qint32& value) override;
    int Load(const QString& name, QString& text) override;
    int LoadDouble(const QString& name, double& value) override;
    int LoadFile(const QString& name, QString& path) override = 0;
    // Skips whatever of the object was not read, up to its end tag.
    int EndLoadingObject(const QString& name) override;
    int ReadNextClassName(QString& name) override;
    int ReadHeader(QString& sign, QString& version, QString& progname) override;
    void Close() override;
    QString GetFileVersion() override;
    QString GetFileSign() override;

    // The name of the next tag, opening or closing ("/name"); the file stands
    // after it.
    int ReadNextTag(QString& name);
    // Everything up to the end tag of name (nested tags included), which is
    // consumed; at the end of the file text is emptied and the call fails.
    int ReadTillClosingTag(QString& text, const QString& name);

private:
    bool ReadNextChar(QChar& c);
    bool SkipSpaces();
    bool ReadTagString(QString& name);
    bool SeekChar(QChar c, QString* collect);
    bool ReadNextEndTag(QString& text, QString& name);
    void ClearCharBuffer();
    void AddToCharBuffer(QChar c);
    void UnGetChar();
    int Write(const QString& text);

    CAbstractFile* m_pFile;
    // The characters read since the buffer was last cleared.
    QString m_strCharBuffer;
    QString m_strFileVersion;
    QString m_strFileSign;
};
