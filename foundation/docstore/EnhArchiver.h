#pragma once

#include <QString>

#include "AbstractArchiver.h"

enum EArchiverError {
    eArchiverNotInitialized = 1,
    eArchiverCreateFile = 2,
    eArchiverWriteHeader = 3,
    eArchiverStartSavingObject = 4,
    eArchiverSave = 5,
    eArchiverEndSavingObject = 6,
    eArchiverStartLoadingObject = 7,
    eArchiverLoad = 8,
    eArchiverEndLoadingObject = 9,
    eArchiverReadNextClassName = 10,
    eArchiverReadHeader = 11,
    eArchiverOpenFile = 12,
    eArchiverIncompatible = 13,
};

// Thrown by pointer (allocated with new); the handler deletes it after use.
class CArchiverExcepion
{
public:
    explicit CArchiverExcepion(EArchiverError code);
    CArchiverExcepion(const CArchiverExcepion& other) = default;
    CArchiverExcepion& operator=(const CArchiverExcepion& other) = default;
    virtual ~CArchiverExcepion();

    EArchiverError GetError() const;
    QString GetErrorString() const; // empty for a code outside 1..13

private:
    EArchiverError m_eError;
};

// Wraps a borrowed archiver; every operation that the archiver reports as
// failed throws a new CArchiverExcepion with that operation's code. There is
// no wrapped Close: callers close the archiver itself.
class CEnhArchiver
{
public:
    explicit CEnhArchiver(CAbstractArchiver* archiver);
    CEnhArchiver(const CEnhArchiver& other) = default;
    CEnhArchiver& operator=(const CEnhArchiver& other) = default;
    virtual ~CEnhArchiver();
    virtual QString GetFileVersion();
    virtual QString GetFileSign();

    void CreateFileW(const QString& path);
    void WriteHeader(const QString& sign, const QString& version, const QString& progname);
    void StartSavingObject(const QString& name, int version);
    void Save(const QString& name, CStringArrayEx* items);
    void Save(const QString& name, qint32 value);
    void Save(const QString& name, const QString& text);
    void SaveDouble(const QString& name, double value);
    void SaveFile(const QString& name, const QString& path);
    void EndSavingObject(const QString& name);
    void OpenFile(const QString& path);
    void StartLoadingObject(const QString& name, int* version);
    void Load(const QString& name, CStringArrayEx* items);
    void Load(const QString& name, qint32& value);
    void Load(const QString& name, QString& text);
    void LoadDouble(const QString& name, double& value);
    void LoadFile(const QString& name, QString& path);
    void EndLoadingObject(const QString& name);
    void SkipObject(const QString& name);
    void ReadNextClassName(QString& name);
    void ReadHeader(QString& sign, QString& version, QString& progname);

    CAbstractArchiver* GetArchiver() const { return m_pArchiver; }

    // Version texts are "major.minor", compared number by number.
    static QString CreateVersion(unsigned major, unsigned minor);
    // True when version is not newer than major.minor.
    static bool CheckVersion(const QString& version, unsigned major, unsigned minor);
    // True when version is equal to or newer than reference.
    static bool IsNewerVersion(const QString& reference, const QString& version);

private:
    CAbstractArchiver* m_pArchiver;
};
