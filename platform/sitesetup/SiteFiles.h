#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "EnhArchiver.h"

// The archive files this library keeps in the user's data folder.
namespace SiteFiles {

// fileName in the folder "Profiles" of the user's data folder; empty when
// there is no data folder.
QString ProfilePath(const QString& fileName);

// Writes the header and what write adds into a new file beside path (the
// user's alone), then puts it in place of path in one step, so a failed
// save leaves the old file as it was. Failures throw CArchiverExcepion*, a
// CArchiveWriteError* where the file gave the system's reason.
void WriteArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                      const std::function<void(CAbstractArchiver*)>& write);

// false when there is no file; otherwise reads the header (the sign must be
// ours and the version not newer than major.minor) and hands the archiver to
// read. Failures throw CArchiverExcepion*.
bool ReadArchiveFile(const QString& path, const QString& sign, unsigned major, unsigned minor,
                     const std::function<void(CAbstractArchiver*)>& read);

// A list file: one object of the list's name holding the count and each
// item's own object. Reading replaces items only when the whole file was
// read; both throw CArchiverExcepion* on failures.
template <class T>
void ReadList(const QString& path, const QString& sign, const QString& listName,
              std::vector<std::unique_ptr<T>>& items)
{
    std::vector<std::unique_ptr<T>> loaded;
    ReadArchiveFile(path, sign, 1, 0, [&](CAbstractArchiver* archiver) {
        CEnhArchiver a(archiver);
        int version = 1;
        a.StartLoadingObject(listName, &version);
        qint32 count = 0;
        a.Load(QStringLiteral("nitems"), count);
        for (qint32 i = 0; i < count; ++i) {
            auto item = std::make_unique<T>();
            item->Load(archiver);
            loaded.push_back(std::move(item));
        }
        a.EndLoadingObject(listName);
    });
    items = std::move(loaded);
}

template <class T>
void WriteList(const QString& path, const QString& sign, const QString& listName,
               const std::vector<std::unique_ptr<T>>& items)
{
    WriteArchiveFile(path, sign, 1, 0, [&](CAbstractArchiver* archiver) {
        CEnhArchiver a(archiver);
        a.StartSavingObject(listName, 1);
        a.Save(QStringLiteral("nitems"), qint32(items.size()));
        for (const auto& item : items)
            item->Save(archiver);
        a.EndSavingObject(listName);
    });
}

} // namespace SiteFiles
