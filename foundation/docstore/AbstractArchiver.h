#pragma once

#include <QString>

class CStringArrayEx;

// The serialisation interface every persistent class saves and loads itself
// through: named objects with an integer version, holding named 32-bit
// integers, doubles, texts, string arrays and file references, after a header
// naming the kind of file and its version. Loading is strictly sequential: a
// key that is not the next one in the file fails. Every int result is nonzero
// on success.
class CAbstractArchiver
{
public:
    virtual int CreateFileW(const QString& path) = 0;
    virtual int WriteHeader(const QString& sign, const QString& version, const QString& progname) = 0;
    virtual int StartSavingObject(const QString& name, int version) = 0;
    virtual int Save(const QString& name, CStringArrayEx* items) = 0;
    virtual int Save(const QString& name, qint32 value) = 0;
    virtual int Save(const QString& name, const QString& text) = 0;
    virtual int SaveDouble(const QString& name, double value) = 0;
    virtual int EndSavingObject(const QString& name) = 0;
    virtual int SaveFile(const QString& name, const QString& path) = 0;
    virtual int OpenFile(const QString& path) = 0;
    virtual int StartLoadingObject(const QString& name, int* version) = 0;
    virtual int Load(const QString& name, CStringArrayEx* items) = 0;
    virtual int Load(const QString& name, qint32& value) = 0;
    virtual int Load(const QString& name, QString& text) = 0;
    virtual int LoadDouble(const QString& name, double& value) = 0;
    virtual int LoadFile(const QString& name, QString& path) = 0;
    virtual int EndLoadingObject(const QString& name) = 0;
    // Reads past the whole object of that name, whatever it holds (an object
    // of an older file that nothing reads any more). This default suits
    // archivers whose EndLoadingObject skips what was not read.
    virtual int SkipObject(const QString& name);
    virtual int ReadNextClassName(QString& name) = 0;
    virtual int ReadHeader(QString& sign, QString& version, QString& progname) = 0;
    virtual void Close() = 0;
    virtual QString GetFileVersion() = 0;
    virtual QString GetFileSign() = 0;
    // Where reading stands, for the log of a load that failed: the number of
    // the last line read (the file's first line is 1; 0 before any) and the
    // innermost object being read (empty outside every object). An archiver
    // that does not keep track answers 0 and an empty name.
    virtual qint64 GetReadLineNumber() const;
    virtual QString GetReadObjectName() const;
    virtual ~CAbstractArchiver();
};
