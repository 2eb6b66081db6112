#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "AbstractArchiver.h"
#include "EnhArchiver.h"

// Runs fn and returns the code of the archive exception it throws (0: none).
template <class Fn> int ArchiveErrorOf(Fn fn)
{
    try {
        fn();
    } catch (CArchiverExcepion* e) {
        const int code = e->GetError();
        delete e;
        return code;
    }
    return 0;
}

// One archive file under a temporary folder for save-and-load tests: written
// with a header and the caller's objects, read back the same way. Its lines can
// be edited in between, to make objects of older versions by hand.
class CTestArchive
{
public:
    explicit CTestArchive(const QString& fileName = QStringLiteral("test.bvn"));
    ~CTestArchive();

    QString Path() const { return m_path; }
    // False when the temporary folder could not be made.
    bool IsValid() const { return m_dir.isValid(); }
    // The document version the next Write puts in the header; "1.31" (the version projects are written in
    // now) unless set. Rules read some keys only from documents of later versions.
    void SetFileVersion(const QString& version) { m_fileVersion = version; }
    // The file kind the next Write puts in the header; "modeltest" unless set.
    // Some loaders read parts only from projects, templates or style files.
    void SetFileSign(const QString& sign) { m_fileSign = sign; }

    // Runs save (taking CAbstractArchiver*) between the header and Close.
    template <class SaveFn> void Write(SaveFn save)
    {
        CAbstractArchiver* archiver = BeginWrite();
        save(archiver);
        EndWrite();
    }
    // Runs load (taking CAbstractArchiver*) after the header. An exception of
    // the archive passes through, after the file is closed.
    template <class LoadFn> void Read(LoadFn load)
    {
        CAbstractArchiver* archiver = BeginRead();
        try {
            load(archiver);
        } catch (...) {
            EndRead();
            throw;
        }
        EndRead();
    }
    // Read that catches an archive exception: its code, or 0 when the load
    // succeeded.
    template <class LoadFn> int ReadError(LoadFn load)
    {
        return ArchiveErrorOf([&] { Read(load); });
    }
    // Shorthands for an object with Save and Load.
    template <class T> void Save(T* object)
    {
        Write([object](CAbstractArchiver* ar) { object->Save(ar); });
    }
    template <class T> void Load(T* object)
    {
        Read([object](CAbstractArchiver* ar) { object->Load(ar); });
    }

    QString Text() const;
    // The lines of the file without their CR LF, the header included.
    QStringList Lines() const;
    // The lines after the header object: what the caller's objects wrote.
    QStringList BodyLines() const;
    // The setters and EditLine return false when the file could not be
    // written (EditLine also when no line equals from).
    bool SetLines(const QStringList& lines);
    // Replaces the body after the header, keeping the header.
    bool SetBodyLines(const QStringList& lines);
    // Replaces the first line equal to from with to, or removes it when to is
    // null.
    bool EditLine(const QString& from, const QString& to = QString());

private:
    CAbstractArchiver* BeginWrite();
    void EndWrite();
    CAbstractArchiver* BeginRead();
    void EndRead();

    QTemporaryDir m_dir;
    QString m_path;
    QString m_fileSign = QStringLiteral("modeltest");
    QString m_fileVersion = QStringLiteral("1.31");
    struct SState;
    SState* m_state = nullptr;
};
