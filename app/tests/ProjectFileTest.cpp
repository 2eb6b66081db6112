// The top level of a project file: header, form, pages and installations,
// and the files it refuses.
#include <gtest/gtest.h>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "PageContainer.h"
#include "PageTestDocument.h"
#include "ProjectFile.h"
#include "ProjectTestText.h"
#include "QuilletPage.h"
#include "SingleScriptInstaller.h"
#include "StringFile.h"

namespace {
// Writes a whole project to text in memory and reads it back, with no file on disk and no project
// document involved. SProjectParts holds the form data, the installer and the pages that the text
// is made from; Written turns them into text, and Read fills them from text and returns 0 or the
// id of the refusal. One test checks that a second set of parts reproduces the first text, the
// other that a refused header leaves the form as it was.
struct SProjectParts
{
    SPageTestDocument document;
    // Takes the address of document.data, so it must stay declared after document: members are
    // built in this order and destroyed in reverse.
    CSingleScriptInstaller installer{&document.data};
    CQuilletPageContainer pages;

    SProjectParts() { pages.CreatePages(&document.data, &installer); }

    QString Written()
    {
        CStringFile file;
        CBetterTextArchiver archiver(&file, QString());
        ProjectFile::WriteParts(archiver, document.data, pages, installer, "2.0.0.1");
        return file.GetContent();
    }

    unsigned Read(const QString& text)
    {
        CStringFile file;
        file.InitContent(text);
        CBetterTextArchiver archiver(&file, QString());
        return ProjectFile::ReadParts(archiver, document.data, pages, installer);
    }
};

} // namespace

TEST(ProjectFileParts, ANewProjectWritesHeaderFormPagesAndInstallationsAndReadsBackTheSame)
{
    SProjectParts project;
    project.document.data.SetFormName("contact");
    // Only page 0 is stored, and its flag is the single 1 among the nineteen digits expected after
    // the read.
    project.pages.GetPage(0)->Save(static_cast<CAbstractDataStore*>(&project.document.data));
    const QString text = project.Written();
    {
        CStringFile file;
        file.InitContent(text);
        CBetterTextArchiver archiver(&file, QString());
        QString sign, version, program;
        ASSERT_TRUE(archiver.ReadHeader(sign, version, program));
        EXPECT_EQ(sign, "quillworks");
        EXPECT_EQ(version, "1.31");
        EXPECT_EQ(program, "Brevanto Forms 2.0.0.1");
    }
    const QStringList top = TopLevelObjects(text);
    // The header, the form, the pages, then the installation section.
    ASSERT_GE(top.size(), 4);
    EXPECT_EQ(top[1], "formdata");
    EXPECT_EQ(top[2], "page_container");

    SProjectParts reopened;
    EXPECT_EQ(reopened.Read(text), 0u);
    EXPECT_EQ(reopened.document.data.GetFormName(), "contact");
    QString navigation;
    for (int index = 0; index < reopened.pages.GetPageCount(); ++index)
        navigation += QString::number(reopened.pages.GetPage(index)->IsNavigationEnabled());
    EXPECT_EQ(navigation, "1000000000000000000");
    EXPECT_EQ(reopened.Written(), text);
}

TEST(ProjectFileParts, FilesOfAnotherKindOrANewerVersionAreRefusedAfterTheHeader)
{
    struct SCase
    {
        const char* sign;
        const char* version;
        unsigned refusal;
    };
    // The sign must match whole and in case; 1.32 and 2.0 are above the 1.31 a project is written
    // with, in the minor and the major number.
    const SCase cases[] = {
        {"Quillworks", "1.31", ProjectFile::IDS_NOT_A_PROJECT_FILE},
        {"quillwork", "1.31", ProjectFile::IDS_NOT_A_PROJECT_FILE},
        {"quillworks", "1.32", ProjectFile::IDS_NEWER_PROJECT_FILE},
        {"quillworks", "2.0", ProjectFile::IDS_NEWER_PROJECT_FILE},
    };
    SProjectParts source;
    // Drops everything up to the first closing brace on a line of its own, which is the header, so
    // that each case can put its own header before an otherwise good project.
    const QString body = source.Written().section("\n}\n", 1);
    for (const SCase& test : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(test.sign, test.version).toStdString());
        CStringFile header;
        CBetterTextArchiver writer(&header, QString());
        writer.WriteHeader(test.sign, test.version, "Brevanto Forms 2.0.0.1");
        SProjectParts project;
        project.document.data.SetFormName("untouched");
        EXPECT_EQ(project.Read(header.GetContent() + body), test.refusal);
        // The body holds a complete form with another name, so the name would change if reading
        // went on past the refused header.
        EXPECT_EQ(project.document.data.GetFormName(), "untouched");
    }
}
