#pragma once

// What the fuzz entries of the document model share: their set-up, the line
// between a damaged file that is refused and a fault, reading and writing a
// file, and the check of what saving a loaded file gives.

#include <QString>

#include "BetterTextArchiver.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "InvalidArgException.h"
#include "WinFile.h"
#include "fuzzenv.h"

// Private folders and the colour factory, as the program has them at start-up.
inline void BvnModelFuzzInit()
{
    BvnFuzzRequire(BvnFuzzUsePrivateFolders(), "no private folder");
    CFormObjectMaker::InitWnd();
}

// Runs fn; false when it failed the ways a damaged, foreign or newer file
// fails (the archive's and the document's exceptions, an index out of range),
// true when it returned. Any other exception passes through: a fault.
template <class Fn> bool BvnFuzzLoads(Fn fn)
{
    try {
        fn();
        return true;
    } catch (CArchiverExcepion* e) {
        delete e;
    } catch (CFormDataException* e) {
        delete e;
    } catch (const CInvalidArgException&) {
    }
    return false;
}

// Opens the file at path as a text archive, reads its header and hands the
// archive, the file type and the version to read; false when that or read
// failed as BvnFuzzLoads takes it.
template <class ReadFn> bool BvnFuzzReadArchive(const QString& path, ReadFn read)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    const bool loaded = BvnFuzzLoads([&] {
        ar.OpenFile(path);
        QString sign, version, progname;
        ar.ReadHeader(sign, version, progname);
        read(archiver, sign, version);
    });
    archiver.Close();
    return loaded;
}

// Writes a file as the program writes its documents: a text archive with
// the files it refers to embedded, the header, then what save writes.
template <class SaveFn>
bool BvnFuzzWriteArchive(const QString& path, const QString& sign, unsigned major, unsigned minor,
                         SaveFn save)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    archiver.SetIntegrateExternalFiles(1, QString());
    CEnhArchiver ar(&archiver);
    const bool saved = BvnFuzzLoads([&] {
        ar.CreateFileW(path);
        ar.WriteHeader(sign, CEnhArchiver::CreateVersion(major, minor), QStringLiteral("Brevanto Forms"));
        save(&archiver);
    });
    archiver.Close();
    return saved;
}

// What every kind of file gets once it loaded (into loaded): it saves, the
// saved file loads into a new object, and that saved again gives the same
// file, so nothing was lost or changed on the way. load(path, object) and
// save(path, object) return whether they succeeded.
template <class T, class LoadFn, class SaveFn>
void BvnFuzzRequireStableSave(T& loaded, LoadFn load, SaveFn save)
{
    const QString first = BvnFuzzRoot().filePath(QStringLiteral("saved"));
    const QString second = BvnFuzzRoot().filePath(QStringLiteral("saved-again"));
    BvnFuzzRequire(save(first, loaded), "what loaded does not save");
    T again;
    BvnFuzzRequire(load(first, again), "a saved file does not load again");
    BvnFuzzRequire(save(second, again), "what loaded from a saved file does not save");
    BvnFuzzRequireSameFiles(first, second, "a saved file changed when loaded and saved again");
}
