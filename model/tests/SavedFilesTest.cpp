// The model's own files (form styles, quick-set libraries, form templates)
// on a disk that does not take them whole: the save is an archive error and
// the file saved before stays byte for byte. These files are small enough to
// sit in the write buffer until the end, so only a checked final flush sees
// the full disk.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "ColorFactoryScope.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormTemplate.h"
#include "QuickSets.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "WinFile.h"
#include "diskfaults.h"

namespace {
QByteArray SavedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(SavedFilesTest, ASaveTheDiskDoesNotTakeWholeFailsAndKeepsTheOldFile)
{
    const CColorFactoryScope colors;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFormData form;
    form.SetFormName("Contact");
    auto* email = new CTextBox;
    email->SetName("Email");
    form.GetElementContainer()->AddElement(email);
    CFormStyle style;
    CQuickSet quickSet;
    const struct
    {
        const char* what;
        const char* name;
        std::function<void(const QString&)> save;
    } writers[] = {
        {"form style", "look.zqsl",
         [&](const QString& path) {
             CWinFile file;
             style.SaveToFile(path, &file);
         }},
        {"quick-set library", "library.fqst", [&](const QString& path) { quickSet.SaveToFile(path); }},
        {"form template", "contact.bvt",
         [&](const QString& path) { CTemplateFileObj("A contact form", QString()).SaveFile(path, &form); }},
    };
    QStringList names;
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        const QString path = dir.filePath(writer.name);
        ASSERT_EQ(ArchiveErrorOf([&] { writer.save(path); }), 0);
        names << writer.name;
        const QByteArray good = SavedBytes(path);
        ASSERT_GT(good.size(), 400);
        {
            CFileSizeLimit limit(rlim_t(good.size() / 2));
            EXPECT_EQ(ArchiveErrorOf([&] { writer.save(path); }), eArchiverSave);
        }
        EXPECT_EQ(SavedBytes(path), good);
        names.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);

        const QString full = FullDevicePath();
        if (full.isEmpty())
            continue;
        EXPECT_EQ(ArchiveErrorOf([&] { writer.save(full); }), eArchiverSave);
        EXPECT_FALSE(QFileInfo(full).isFile());
    }
}
