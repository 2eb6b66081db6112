#pragma once

#include <QList>
#include <QString>

#include "StringArrayEx.h"

class CAbstractArchiver;

// One produced file or folder of a generation run.
class CGeneratedFile
{
public:
    virtual ~CGeneratedFile();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString FilePath;
    int MakeWriteable = 0;
    int IsFolder = 0;
    // MD5 of the file's bytes, 32 lower-case hex digits; empty for folders,
    // missing files and records never signed.
    QString Signature;
};

// The produced files and folders of a run; owns its records.
class CGeneratedFileArray
{
public:
    CGeneratedFileArray() = default;
    CGeneratedFileArray(const CGeneratedFileArray&) = delete;
    CGeneratedFileArray& operator=(const CGeneratedFileArray&) = delete;
    virtual ~CGeneratedFileArray();

    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded records to those already listed.
    virtual int Load(CAbstractArchiver* archiver);

    static QString _getClassName() { return QStringLiteral("CGeneratedFileArray"); }

    int GetSize() const { return static_cast<int>(m_arrFiles.size()); }
    // Index of the first record of that path (letter case ignored), or -1.
    int Find(const QString& path) const;
    // A path already listed keeps its record and flags.
    int AddFile(const QString& path, int makeWriteable);
    int AddFolder(const QString& path, int makeWriteable);
    // Both throw CInvalidArgException for an index outside the list.
    CGeneratedFile* GetAt(int index) const;
    void GetAt(int index, QString& path, int& makeWriteable, int& isFolder) const;
    void CopyTo(CGeneratedFileArray* other) const;
    void MergeFrom(CGeneratedFileArray* other);
    void UpdateAllMD5();
    // Keeps only what is new or changed compared with an earlier run.
    void RemoveExistingFiles(CGeneratedFileArray* previous);
    void Destroy();

private:
    int Add(const QString& path, int makeWriteable, int isFolder);

    QList<CGeneratedFile*> m_arrFiles;
};

// Reads and discards the produced-file record of documents of older
// versions.
class CQletCodeGen
{
public:
    static QString GetClassName() { return QStringLiteral("QuillworksCodeGen"); }
    int Load(CAbstractArchiver* archiver);
};

// The result of one generation run, and the only way the generator writes,
// copies and creates files, so that every produced file is recorded.
class CCodegenOutput
{
public:
    CCodegenOutput();
    CCodegenOutput(const CCodegenOutput&) = delete;
    CCodegenOutput& operator=(const CCodegenOutput&) = delete;
    virtual ~CCodegenOutput();

    void AddError(const QString& message);
    void AddWarning(const QString& message);
    // A warning told once a session: it joins the warnings of every run
    // until a window has shown them (NoteWarningsShown), and no run's after.
    // key tells such warnings apart.
    void AddSessionWarning(const QString& key, const QString& message);
    // The window that calls this has shown the warnings to the user: the
    // warnings told once a session are told.
    void NoteWarningsShown();
    bool IsErrorPresent() const;
    bool IsWarningPresent() const;
    // Every message trimmed and followed by "\n\n".
    QString GetErrors() const;
    QString GetWarnings() const;

    // Tells, as one warning of the run, the files written whole beside which
    // older texts stay (copies another account's cut write kept, which this
    // account may not remove); then forgets them.
    void WarnOfStayedCopies();

    bool WriteToFile(const QString& path, const QString& content, bool append);
    bool MakeFolder(const QString& folder);
    bool CopyFile(QString source, QString destination);

    CGeneratedFileArray* GetGeneratedFileArray() const { return m_pGeneratedFiles; }
    QString GetFormPagePath() const { return m_strFormPagePath; }
    void SetFormPagePath(const QString& path) { m_strFormPagePath = path; }
    QString GetFormdataFolderName() const { return m_strFormdataFolderName; }
    void SetFormdataFolderName(const QString& name) { m_strFormdataFolderName = name; }
    // The folder the run writes into: no file in it is written through a
    // link that leads out of it or through another account's folder link.
    QString GetOutputFolder() const { return m_strOutputFolder; }
    void SetOutputFolder(const QString& folder) { m_strOutputFolder = folder; }
    // Form page path, output folder, produced files, errors and warnings;
    // not the form-data folder name.
    void CopyTo(CCodegenOutput* other) const;

protected:
    bool EnsurePath(const QString& filePath);
    // Reads a file this run wrote, before appending to it.
    virtual bool ReadBack(const QString& path, QString& text, QString* error);

    QString m_strFormPagePath;
    CGeneratedFileArray* m_pGeneratedFiles;
    CStringArrayEx m_arrErrors;
    CStringArrayEx m_arrWarnings;
    // What the writes of this run that ended whole say of older texts that
    // stay beside their files.
    QStringList m_stayedNotices;
    // The keys of this run's warnings told once a session.
    QStringList m_sessionWarningKeys;
    QString m_strFormdataFolderName;
    QString m_strOutputFolder;

private:
    // Whether this process copied source to destination already, into this
    // output folder, and neither file changed since (destination a plain
    // file, no link).
    bool IsCopiedAlready(const QString& source, const QString& destination) const;
    void NoteCopy(const QString& source, const QString& destination);
    static void ForgetCopy(const QString& destination);
    static quint64 NewRun();
    // This run among the process's runs.
    quint64 m_run;
};
