#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BetterTextArchiver.h"
#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"
#include "SafeFileWriter.h"
#include "SettledFile.h"
#include "Utils.h"
#include "WinFile.h"
#include "diskfaults.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {
// An output whose read-back of an appended file fails, as when the disk
// refuses the read.
class CUnreadableOutput : public CCodegenOutput
{
protected:
    bool ReadBack(const QString&, QString&, QString* error) override
    {
        *error = QStringLiteral("read refused");
        return false;
    }
};

class CodegenOutputTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    CCodegenOutput m_output;
};

// A whole archive file: header, the caller's objects, then read back.
class CArchiveFile
{
public:
    explicit CArchiveFile(const QString& path) : m_path(path) {}
    template <class Fn> void Write(Fn fn)
    {
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver ar(&archiver);
        ar.CreateFileW(m_path);
        ar.WriteHeader(QStringLiteral("quillworks"), QStringLiteral("1.31"), QStringLiteral("test"));
        fn(&archiver);
        archiver.Close();
    }
    template <class Fn> void Read(Fn fn)
    {
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver ar(&archiver);
        ar.OpenFile(m_path);
        QString sign, version, program;
        ar.ReadHeader(sign, version, program);
        try {
            fn(&archiver);
        } catch (...) {
            archiver.Close();
            throw;
        }
        archiver.Close();
    }

private:
    QString m_path;
};
} // namespace

TEST(CodegenOutputMessagesTest, MessagesAreTrimmedAndSeparated)
{
    CCodegenOutput output;
    EXPECT_FALSE(output.IsErrorPresent());
    EXPECT_EQ(output.GetErrors(), QString());
    output.AddError(QStringLiteral(" a "));
    output.AddError(QStringLiteral("b\n"));
    output.AddWarning(QStringLiteral("\tw"));
    EXPECT_TRUE(output.IsErrorPresent());
    EXPECT_TRUE(output.IsWarningPresent());
    EXPECT_EQ(output.GetErrors(), QStringLiteral("a\n\nb\n\n"));
    EXPECT_EQ(output.GetWarnings(), QStringLiteral("w\n\n"));
}

TEST_F(CodegenOutputTest, WritesReplaceOrAppendAndRecordOnce)
{
    const QString page = Path(QStringLiteral("sub/dir/form.php"));
    ASSERT_TRUE(m_output.WriteToFile(page, QStringLiteral("one ü"), false));
    ASSERT_TRUE(m_output.WriteToFile(page, QStringLiteral("two"), false));
    EXPECT_EQ(ReadBytes(page), QByteArray("two"));
    ASSERT_TRUE(m_output.WriteToFile(page, QStringLiteral(" ü"), true));
    EXPECT_EQ(ReadBytes(page), QStringLiteral("two ü").toUtf8()); // UTF-8, no byte-order mark
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 1);

    // A file this run did not write is replaced, not appended to.
    const QString foreign = Path(QStringLiteral("old.txt"));
    ASSERT_TRUE(WriteBytes(foreign, "old"));
    ASSERT_TRUE(m_output.WriteToFile(foreign, QStringLiteral("new"), true));
    EXPECT_EQ(ReadBytes(foreign), QByteArray("new"));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 2);
    EXPECT_FALSE(m_output.IsErrorPresent());
}

// A page that comes out as an earlier run left it is kept as it is (a
// regeneration touches only what changed); one that differs anywhere is
// replaced by a new file. A link keeps leading to the file it names.
TEST_F(CodegenOutputTest, AnEarlierRunsFileThatHoldsThePageAlreadyIsKept)
{
    const QString big = QString(70000, u'x') + QStringLiteral("end");
    const struct
    {
        const char* kind;
        QByteArray held;
        QString page;
        bool kept;
    } cases[] = {
        {"same text", "page ü", QStringLiteral("page ü"), true},
        {"same text, more than one comparison", big.toUtf8(), big, true},
        {"differs after the first comparison", big.toUtf8(), QString(big).replace(69999, 1, u'y'), false},
        {"same length, other text", "page a", QStringLiteral("page b"), false},
        {"longer", "page", QStringLiteral("page 2"), false},
        {"shorter", "page 2", QStringLiteral("page"), false},
        {"both empty", "", QString(), true},
    };
    const QString page = Path(QStringLiteral("out/form.php"));
    const QString target = Path(QStringLiteral("out/target.php"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    const auto inodeOf = [](const QString& path) {
        struct stat info = {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    for (const bool throughALink : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (throughALink ? ", through a link" : ""));
            QFile::remove(page);
            QFile::remove(target);
            const QString held = throughALink ? target : page;
            ASSERT_TRUE(WriteBytes(held, c.held));
            if (throughALink) {
                ASSERT_TRUE(QFile::link(target, page));
            }
            const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
            {
                QFile file(held);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
            }
            const ino_t inode = inodeOf(held);

            CCodegenOutput output;
            ASSERT_TRUE(output.WriteToFile(page, c.page, false));
            EXPECT_EQ(ReadBytes(page), c.page.toUtf8());
            EXPECT_EQ(QFileInfo(page).isSymLink(), throughALink);
            EXPECT_EQ(inodeOf(held) == inode, c.kept);
            EXPECT_EQ(QFileInfo(held).lastModified() == written, c.kept);
            EXPECT_EQ(output.GetGeneratedFileArray()->Find(page), 0);
            EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        }
    }
}

TEST_F(CodegenOutputTest, FailedReadBackLosesNothingAndReportsAnError)
{
    CUnreadableOutput output;
    const QString page = Path(QStringLiteral("form.php"));
    ASSERT_TRUE(output.WriteToFile(page, QStringLiteral("first part"), false));
    EXPECT_FALSE(output.WriteToFile(page, QStringLiteral("second part"), true));
    EXPECT_EQ(ReadBytes(page), QByteArray("first part"));
    ASSERT_TRUE(output.IsErrorPresent());
    EXPECT_TRUE(output.GetErrors().contains(QStringLiteral("read refused")))
        << output.GetErrors().toStdString();

    // The same with a real file that vanished after this run wrote it.
    ASSERT_TRUE(m_output.WriteToFile(page, QStringLiteral("x"), false));
    ASSERT_TRUE(QFile::remove(page));
    EXPECT_FALSE(m_output.WriteToFile(page, QStringLiteral("y"), true));
    EXPECT_TRUE(m_output.IsErrorPresent());
    EXPECT_FALSE(QFile::exists(page));
}

TEST_F(CodegenOutputTest, FailedWriteIsReportedAndNotRecorded)
{
    // A folder where the file should go.
    const QString blocked = Path(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(m_output.WriteToFile(blocked, QStringLiteral("x"), false));
    EXPECT_TRUE(
        m_output.GetErrors().startsWith(QStringLiteral("Error generating the script file.\n Error: ")));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 0);

    // A file where a folder should go.
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("plain")), "x"));
    EXPECT_FALSE(m_output.MakeFolder(Path(QStringLiteral("plain/inner"))));
    // The reason is mkdir's own, not that of a later open.
    EXPECT_TRUE(m_output.GetErrors().contains(QStringLiteral("Error while making folder for ") +
                                              Path(QStringLiteral("plain/inner/t.txt: Not a directory"))))
        << m_output.GetErrors().toStdString();
    EXPECT_EQ(m_output.GetGeneratedFileArray()->Find(Path(QStringLiteral("plain/inner"))), 0);
}

// A page that does not reach the disk whole fails with its name and the
// system's reason, and the last run's page stays whole. A small page stays
// in the write buffer until the file is closed, where only a checked final
// flush sees the full disk.
TEST_F(CodegenOutputTest, APageThatDidNotReachTheDiskWholeFailsTheRun)
{
    const QString page = Path(QStringLiteral("contact.php"));
    ASSERT_TRUE(m_output.WriteToFile(page, QStringLiteral("<?php // the last good run"), false));
    CCodegenOutput output;
    {
        CFileSizeLimit limit(1024);
        EXPECT_FALSE(output.WriteToFile(page, QString(2090, u'x'), false));
    }
    EXPECT_EQ(ReadBytes(page), QByteArray("<?php // the last good run"));
    ASSERT_TRUE(output.IsErrorPresent());
    const QString errors = output.GetErrors();
    EXPECT_TRUE(
        errors.startsWith(QStringLiteral("Error generating the script file.\n Error: File too large (") +
                          page + QStringLiteral(")\n")))
        << errors.toStdString();
    EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"contact.php"});
}

// Copies of the installation's scripts that do not reach the disk whole fail
// the run with the system's reason, and the last run's copies stay whole:
// each copy is written beside and put in place once whole.
TEST_F(CodegenOutputTest, ACopyThatDidNotReachTheDiskWholeKeepsTheLastRunsFile)
{
    const QString folder = Path(QStringLiteral("out/js"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList scripts = {QStringLiteral("jquery.js"), QStringLiteral("jquery-ui.js")};
    for (const QString& name : scripts) {
        ASSERT_TRUE(WriteBytes(Path(name), QByteArray(3000, 'n')));
        ASSERT_TRUE(WriteBytes(folder + u'/' + name, "the last run's " + name.toUtf8()));
    }
    CCodegenOutput output;
    {
        CFileSizeLimit limit(1024);
        for (const QString& name : scripts)
            EXPECT_FALSE(output.CopyFile(Path(name), folder + u'/' + name));
    }
    for (const QString& name : scripts) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ReadBytes(folder + u'/' + name), "the last run's " + name.toUtf8());
        EXPECT_TRUE(output.GetErrors().contains(
            QStringLiteral("Error copying file %1 to %2\n Error: File too large\n")
                .arg(Path(name), folder + u'/' + name)))
            << output.GetErrors().toStdString();
    }
    EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"jquery-ui.js", "jquery.js"}));
}

TEST_F(CodegenOutputTest, MakeFolderCreatesAndMarksWriteable)
{
    const QString folder = Path(QStringLiteral("formdata/a"));
    ASSERT_TRUE(m_output.MakeFolder(folder));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/t.txt")));
    QString path;
    int writeable = 0;
    int isFolder = 0;
    m_output.GetGeneratedFileArray()->GetAt(0, path, writeable, isFolder);
    EXPECT_EQ(path, folder);
    EXPECT_EQ(writeable, 1);
    EXPECT_EQ(isFolder, 1);
    EXPECT_THROW(m_output.GetGeneratedFileArray()->GetAt(1), CInvalidArgException);
}

TEST_F(CodegenOutputTest, CopyFileRecordsOnlyRealCopies)
{
    const QString source = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(WriteBytes(source, QByteArray("\x89PNG\0data", 9)));

    EXPECT_TRUE(m_output.CopyFile(source, QStringLiteral(" ") + source + QStringLiteral(" ")));
    EXPECT_TRUE(m_output.CopyFile(QStringLiteral("  "), Path(QStringLiteral("x"))));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 0);

    const QString destination = Path(QStringLiteral("out/images/logo.png"));
    ASSERT_TRUE(m_output.CopyFile(source, destination));
    ASSERT_TRUE(WriteBytes(source, "changed"));
    ASSERT_TRUE(m_output.CopyFile(source, destination)); // overwrites
    EXPECT_EQ(ReadBytes(destination), QByteArray("changed"));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 1);

    // The same file under another spelling, or a link to it in the
    // destination's place, is left in place, not deleted.
    const QString sameFile = Path(QStringLiteral("out/../logo.png"));
    EXPECT_TRUE(m_output.CopyFile(source, sameFile));
    EXPECT_EQ(ReadBytes(source), QByteArray("changed"));
    const QString linked = Path(QStringLiteral("out/images/linked.png"));
    ASSERT_TRUE(QFile::link(source, linked));
    EXPECT_TRUE(m_output.CopyFile(source, linked));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(ReadBytes(source), QByteArray("changed"));

    EXPECT_FALSE(m_output.CopyFile(Path(QStringLiteral("missing.png")), destination));
    EXPECT_EQ(m_output.GetErrors(),
              QStringLiteral("Error copying file %1 to %2\n Error: No such file or directory\n\n")
                  .arg(Path(QStringLiteral("missing.png")), destination));
    EXPECT_EQ(ReadBytes(destination), QByteArray("changed"));
    EXPECT_FALSE(m_output.IsWarningPresent());
}

// A destination file that is written over in place must be the output's
// own: a link in its place, or a file that has other names, is replaced and
// what it leads to stays as it was.
TEST_F(CodegenOutputTest, CopyFileNeverWritesThroughALinkOrAnotherName)
{
    const QString source = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(WriteBytes(source, "new picture"));
    const QString other = Path(QStringLiteral("elsewhere.png"));
    const struct
    {
        const char* kind;
        bool (*makeLink)(const QString& target, const QString& linkPath);
    } cases[] = {
        {"symbolic link",
         [](const QString& target, const QString& linkPath) { return QFile::link(target, linkPath); }},
        {"second name",
         [](const QString& target, const QString& linkPath) {
             return ::link(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) ==
                    0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString destination = Path(QStringLiteral("out/logo.png"));
        QFile::remove(destination);
        ASSERT_TRUE(WriteBytes(other, "the user's own file"));
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
        ASSERT_TRUE(c.makeLink(other, destination));

        ASSERT_TRUE(m_output.CopyFile(source, destination));
        EXPECT_EQ(ReadBytes(destination), QByteArray("new picture"));
        EXPECT_FALSE(QFileInfo(destination).isSymLink());
        EXPECT_EQ(ReadBytes(other), QByteArray("the user's own file"));
    }
}

// Generated text files and copies follow one rule: a link in a file's
// place that leads out of the output's folder is replaced, and what it
// leads to stays as it was (the processor's library once landed outside).
TEST_F(CodegenOutputTest, NoGeneratedFileIsWrittenThroughALinkLeadingOutOfTheOutput)
{
    const QString outside = Path(QStringLiteral("home/lib.php"));
    const QString source = Path(QStringLiteral("lib-source.php"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("home"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    ASSERT_TRUE(WriteBytes(source, "<?php // the library"));
    const struct
    {
        const char* road;
        bool copy;
    } roads[] = {{"generated text", false}, {"generated copy", true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QString generated = Path(QStringLiteral("out/lib.php"));
        QFile::remove(generated);
        ASSERT_TRUE(WriteBytes(outside, "the user's own file"));
        ASSERT_TRUE(QFile::link(outside, generated));
        CCodegenOutput output;
        if (road.copy) {
            ASSERT_TRUE(output.CopyFile(source, generated)) << output.GetErrors().toStdString();
        } else {
            ASSERT_TRUE(output.WriteToFile(generated, QStringLiteral("<?php // the library"), false));
        }
        EXPECT_FALSE(QFileInfo(generated).isSymLink());
        EXPECT_EQ(ReadBytes(generated), QByteArray("<?php // the library"));
        EXPECT_EQ(ReadBytes(outside), QByteArray("the user's own file"));
    }
}

// A folder link below the output's folder that leads out of it is never
// written through: a generated file and a copy there fail the run, and the
// site the link leads to keeps its files. A folder link that stays inside
// the output is followed.
TEST_F(CodegenOutputTest, NoFileIsWrittenThroughAFolderLinkLeadingOutOfTheOutput)
{
    const QString out = Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/code")));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/lib")));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("site"))));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("site/.htaccess")), "the site's rules"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("site/index.html")), "the site's page"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("denied.html")), "403"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("site")), out + QStringLiteral("/code/formdata")));
    ASSERT_TRUE(QFile::link(out + QStringLiteral("/lib"), out + QStringLiteral("/code/includes")));

    CCodegenOutput output;
    output.SetOutputFolder(out);
    EXPECT_FALSE(output.WriteToFile(out + QStringLiteral("/code/formdata/.htaccess"),
                                    QStringLiteral("Require all denied"), false));
    EXPECT_FALSE(output.CopyFile(Path(QStringLiteral("denied.html")),
                                 out + QStringLiteral("/code/formdata/index.html")));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("site/.htaccess"))), QByteArray("the site's rules"));
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("site/index.html"))), QByteArray("the site's page"));
    EXPECT_TRUE(output.GetErrors().contains(
        QStringLiteral("The folder %1/code/formdata is a link that leads out of %1 or is another account's")
            .arg(out)))
        << output.GetErrors().toStdString();
    // The disk is not what refused it.
    EXPECT_FALSE(output.GetErrors().contains(QStringLiteral("disk is not full")))
        << output.GetErrors().toStdString();
    EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);

    CCodegenOutput inside;
    inside.SetOutputFolder(out);
    EXPECT_TRUE(
        inside.WriteToFile(out + QStringLiteral("/code/includes/lib.php"), QStringLiteral("<?php"), false))
        << inside.GetErrors().toStdString();
    EXPECT_EQ(ReadBytes(out + QStringLiteral("/lib/lib.php")), QByteArray("<?php"));

    // Another account's folder link is not followed even inside the output.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::lchown(QFile::encodeName(out + QStringLiteral("/code/includes")).constData(), 65534, 65534),
              0);
    CCodegenOutput planted;
    planted.SetOutputFolder(out);
    EXPECT_FALSE(planted.WriteToFile(out + QStringLiteral("/code/includes/lib.php"),
                                     QStringLiteral("<?php 2"), false));
    EXPECT_EQ(ReadBytes(out + QStringLiteral("/lib/lib.php")), QByteArray("<?php"));
}

// A named pipe in a generated file's place is an error of the run, never
// waited on (even with a reader there, nothing goes into it).
TEST_F(CodegenOutputTest, ANamedPipeInAGeneratedFilesPlaceIsAnErrorNotAWait)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    const QString pipe = Path(QStringLiteral("out/form.php"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CCodegenOutput output;
    EXPECT_FALSE(output.WriteToFile(pipe, QStringLiteral("<?php"), false));
    EXPECT_TRUE(output.GetErrors().contains(
        QStringLiteral("A named pipe has the file's name; it is not written to.")))
        << output.GetErrors().toStdString();
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// A named pipe in a copied file's place (a client script) is an error of
// the run at once: nothing waits for a writer to come to it.
TEST_F(CodegenOutputTest, ANamedPipeInACopiedFilesPlaceIsAnErrorNotAWait)
{
    const QString source = Path(QStringLiteral("utils.js"));
    ASSERT_TRUE(WriteBytes(source, "// the script"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out/scripts"))));
    const QString pipe = Path(QStringLiteral("out/scripts/utils.js"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CCodegenOutput output;
    std::future<bool> copied = std::async(std::launch::async, [&] { return output.CopyFile(source, pipe); });
    if (copied.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the copy waits on the pipe";
        // The writer it waits for, so that the test ends.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_FALSE(copied.get());
    EXPECT_TRUE(output.GetErrors().contains(
        QStringLiteral("A named pipe has the file's name; it is not written to.")))
        << output.GetErrors().toStdString();
    struct stat info = {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A run killed while it wrote leaves its new file beside the target; a
// later run that finds the file unchanged (kept, not written again) still
// removes it, and an earlier version's leftover too.
TEST_F(CodegenOutputTest, WhatAKilledRunLeftBesideAnUnchangedFileGoes)
{
    const QString source = Path(QStringLiteral("logo.png"));
    ASSERT_TRUE(WriteBytes(source, "picture"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    // What an earlier version's killed runs left, found by the run's first
    // write into the folder.
    const QStringList older = {Path(QStringLiteral("out/form.php.bvnsave-Old123")),
                               Path(QStringLiteral("out/logo.png.bvnsave-Old123"))};
    for (const QString& file : older)
        ASSERT_TRUE(WriteBytes(file, "an older version's"));
    const struct
    {
        const char* road;
        const char* name;
        bool copy;
    } roads[] = {{"generated text", "form.php", false}, {"generated copy", "logo.png", true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QString name = QString::fromLatin1(road.name);
        const QString target = Path(QStringLiteral("out/") + name);
        const auto generate = [&] {
            CCodegenOutput output;
            return road.copy ? output.CopyFile(source, target)
                             : output.WriteToFile(target, QStringLiteral("picture"), false);
        };
        ASSERT_TRUE(generate());
        for (const QString& file : older)
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        // A run killed midway through writing the file.
        const pid_t child = ::fork();
        if (child == 0) {
            CSafeFileWriter out(target, false);
            ::_exit(out.Open() && out.Write(QByteArray("half")) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QDir folder(Path(QStringLiteral("out")));
        const auto leftovers = [&] {
            QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
            names.removeIf(
                [&](const QString& file) { return !CSafeFileWriter::IsTemporaryNameOf(name, file); });
            return names;
        };
        ASSERT_EQ(leftovers().size(), 1);
        const auto inodeOf = [&] {
            struct stat info = {};
            return ::stat(QFile::encodeName(target).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t inode = inodeOf();

        ASSERT_TRUE(generate());
        EXPECT_EQ(inodeOf(), inode) << "kept, not written again";
        EXPECT_EQ(ReadBytes(target), QByteArray("picture"));
        EXPECT_EQ(leftovers(), QStringList()) << leftovers().join(u' ').toStdString();
    }
}

// A copy over the output's own earlier file leaves the source's bytes and
// mode; a file that holds them already is kept as it is, not written again,
// and one that differs is replaced by a new file.
TEST_F(CodegenOutputTest, CopyOverAnEarlierCopyGivesTheSourceAndKeepsAFileThatHoldsItAlready)
{
    const QByteArray big = QByteArray(100000, 'x') + "end";
    const struct
    {
        const char* kind;
        QByteArray held;
        QByteArray source;
        bool kept;
    } cases[] = {
        {"same bytes", "picture", "picture", true},
        {"same bytes, more than a read", big, big, true},
        {"same size, other bytes", "picture", "pictury", false},
        {"differs after the first read", big, QByteArray(big).replace(99999, 1, "y"), false},
        {"longer", "a longer picture", "picture", false},
        {"shorter", "pic", "picture", false},
        {"empty source", "picture", "", false},
        {"both empty", "", "", true},
    };
    const QString source = Path(QStringLiteral("logo.png"));
    const QString destination = Path(QStringLiteral("out/logo.png"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(destination);
        ASSERT_TRUE(WriteBytes(destination, c.held));
        ASSERT_TRUE(QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(WriteBytes(source, c.source));
        ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                      QFile::ReadOther));
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile file(destination);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const auto inodeOf = [](const QString& path) {
            struct stat info = {};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t inode = inodeOf(destination);

        ASSERT_TRUE(m_output.CopyFile(source, destination));
        EXPECT_EQ(ReadBytes(destination), c.source);
        EXPECT_EQ(inodeOf(destination) == inode, c.kept);
        EXPECT_EQ(QFileInfo(destination).lastModified() == written, c.kept);
        EXPECT_TRUE(QFile::permissions(destination) & QFile::ReadOther);
    }
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// A file a run copies for every element that shows it (the spacer of image
// buttons), and every run of the process copies again (the script
// libraries), is copied once; a copy asked again, in the run or in a later
// one, after either file or a folder on its way changed is made again by
// the rules of a first one: a link in the destination's place that leads
// out of the output is replaced, a folder link that leads out fails the
// copy (a folder moved out of the output with its files and a link left in
// its place, too), and what they lead to stays as it was.
TEST_F(CodegenOutputTest, ACopyAskedAgainInARunIsMadeAgainOnceEitherFileChanged)
{
    for (const bool laterRuns : {false, true}) {
        SCOPED_TRACE(laterRuns ? "each copy asked by a later run" : "every copy asked in one run");
        const QString base = Path(laterRuns ? QStringLiteral("later") : QStringLiteral("one"));
        const QString out = base + QStringLiteral("/out");
        const QString images = out + QStringLiteral("/images");
        const QString source = base + QStringLiteral("/spacer.gif");
        const QString destination = images + QStringLiteral("/spacer.gif");
        const QString outside = base + QStringLiteral("/site/spacer.gif");
        const QString moved = base + QStringLiteral("/moved");
        ASSERT_TRUE(WriteBytes(source, "GIF89a spacer"));
        ASSERT_TRUE(WriteBytes(outside, "the site's own"));
        ASSERT_TRUE(QDir().mkpath(images));
        WaitUntilSettled(source);
        auto output = std::make_unique<CCodegenOutput>();
        output->SetOutputFolder(out);
        const auto copy = [&] {
            if (laterRuns) {
                output = std::make_unique<CCodegenOutput>();
                output->SetOutputFolder(out);
            }
            return output->CopyFile(source, destination);
        };
        // Each change below follows a copy found the same whose files were
        // settled, which a later run takes as it stands.
        const auto copySettled = [&] {
            WaitUntilSettled(source);
            WaitUntilSettled(destination);
            return copy();
        };
        ASSERT_TRUE(copy());
        ASSERT_TRUE(copy());
        EXPECT_EQ(ReadBytes(destination), QByteArray("GIF89a spacer"));

        // Either file written in place, its length kept.
        ASSERT_TRUE(copySettled());
        ASSERT_TRUE(WriteBytes(destination, "GIF89a spaced"));
        ASSERT_TRUE(copy());
        EXPECT_EQ(ReadBytes(destination), QByteArray("GIF89a spacer"));
        ASSERT_TRUE(copySettled());
        ASSERT_TRUE(WriteBytes(source, "GIF89a Spacer"));
        ASSERT_TRUE(copy());
        EXPECT_EQ(ReadBytes(destination), QByteArray("GIF89a Spacer"));

        // The destination made a link that leads out of the output.
        ASSERT_TRUE(copySettled());
        ASSERT_TRUE(QFile::remove(destination));
        ASSERT_TRUE(QFile::link(outside, destination));
        ASSERT_TRUE(copy()) << output->GetErrors().toStdString();
        EXPECT_FALSE(QFileInfo(destination).isSymLink());
        EXPECT_EQ(ReadBytes(destination), QByteArray("GIF89a Spacer"));
        EXPECT_EQ(ReadBytes(outside), QByteArray("the site's own"));

        // Its folder moved out of the output, the copy in it, and a link to
        // it left in its place.
        ASSERT_TRUE(copySettled());
        ASSERT_TRUE(QDir().rename(images, moved));
        ASSERT_TRUE(QFile::link(moved, images));
        EXPECT_FALSE(copy());
        EXPECT_TRUE(output->GetErrors().contains(QStringLiteral("is a link that leads out of")))
            << output->GetErrors().toStdString();

        // Its folder made a link that leads out of the output.
        ASSERT_TRUE(QFile::remove(images));
        ASSERT_TRUE(QDir().rename(moved, images));
        ASSERT_TRUE(copySettled());
        ASSERT_TRUE(QDir(images).removeRecursively());
        ASSERT_TRUE(QFile::link(base + QStringLiteral("/site"), images));
        EXPECT_FALSE(copy());
        EXPECT_TRUE(output->GetErrors().contains(QStringLiteral("is a link that leads out of")))
            << output->GetErrors().toStdString();
        EXPECT_EQ(ReadBytes(outside), QByteArray("the site's own"));
        EXPECT_EQ(output->GetGeneratedFileArray()->GetSize(), laterRuns ? 0 : 1);
    }
}

TEST_F(CodegenOutputTest, CopyToGivesEverythingButTheFormdataFolder)
{
    m_output.SetFormPagePath(QStringLiteral("/f/form.php"));
    m_output.SetFormdataFolderName(QStringLiteral("formdata"));
    m_output.AddError(QStringLiteral("e"));
    m_output.AddWarning(QStringLiteral("w"));
    m_output.GetGeneratedFileArray()->AddFile(QStringLiteral("/f/form.php"), 0);

    CCodegenOutput other;
    other.GetGeneratedFileArray()->AddFile(QStringLiteral("/old"), 0);
    m_output.CopyTo(&other);
    EXPECT_EQ(other.GetFormPagePath(), QStringLiteral("/f/form.php"));
    EXPECT_EQ(other.GetFormdataFolderName(), QString());
    EXPECT_EQ(other.GetErrors(), QStringLiteral("e\n\n"));
    EXPECT_EQ(other.GetWarnings(), QStringLiteral("w\n\n"));
    ASSERT_EQ(other.GetGeneratedFileArray()->GetSize(), 1);
    // A deep copy: changing one leaves the other alone.
    other.GetGeneratedFileArray()->GetAt(0)->MakeWriteable = 1;
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetAt(0)->MakeWriteable, 0);
}

TEST(GeneratedFileArrayTest, PathsAreListedOnceIgnoringCase)
{
    CGeneratedFileArray files;
    EXPECT_EQ(files.AddFile(QStringLiteral("/a/Form.php"), 0), 0);
    EXPECT_EQ(files.AddFolder(QStringLiteral("/a/data"), 1), 1);
    EXPECT_EQ(files.AddFile(QStringLiteral("/A/form.PHP"), 1), 0);
    EXPECT_EQ(files.AddFile(QStringLiteral("/a/data"), 0), 1);
    EXPECT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files.GetAt(0)->MakeWriteable, 0); // the first record keeps its flags
    EXPECT_EQ(files.GetAt(1)->IsFolder, 1);
    EXPECT_EQ(files.Find(QStringLiteral("/a/none")), -1);

    // Files of one folder, of one length, apart only in their last letters;
    // letters outside ASCII fold too.
    EXPECT_EQ(files.AddFile(QStringLiteral("/a/button_12.png"), 0), 2);
    EXPECT_EQ(files.AddFile(QStringLiteral("/a/button_13.png"), 0), 3);
    EXPECT_EQ(files.AddFile(QString::fromUtf8("/a/Logo\u00C9.png"), 0), 4);
    EXPECT_EQ(files.Find(QStringLiteral("/a/BUTTON_13.PNG")), 3);
    EXPECT_EQ(files.Find(QString::fromUtf8("/a/logo\u00E9.png")), 4);
    EXPECT_EQ(files.Find(QStringLiteral("/a/button_14.png")), -1);
    EXPECT_EQ(files.Find(QStringLiteral("/b/button_12.png")), -1);
}

TEST(GeneratedFileArrayTest, MergeTakesValuesOfKnownPathsAndAppendsNewOnes)
{
    CGeneratedFileArray files;
    files.AddFile(QStringLiteral("/a"), 0);
    CGeneratedFileArray other;
    other.AddFolder(QStringLiteral("/A"), 1);
    other.GetAt(0)->Signature = QStringLiteral("s");
    other.AddFile(QStringLiteral("/b"), 0);
    files.MergeFrom(&other);
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files.GetAt(0)->FilePath, QStringLiteral("/A"));
    EXPECT_EQ(files.GetAt(0)->IsFolder, 1);
    EXPECT_EQ(files.GetAt(0)->MakeWriteable, 1);
    EXPECT_EQ(files.GetAt(0)->Signature, QStringLiteral("s"));
    EXPECT_EQ(files.GetAt(1)->FilePath, QStringLiteral("/b"));
}

TEST(GeneratedFileArrayTest, RemoveExistingFilesKeepsOnlyNewOrChanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString same = dir.filePath(QStringLiteral("same.css"));
    const QString changed = dir.filePath(QStringLiteral("changed.php"));
    const QString added = dir.filePath(QStringLiteral("added.js"));
    const QString folder = dir.filePath(QStringLiteral("formdata"));
    for (const QString& path : {same, changed, added})
        ASSERT_TRUE(WriteBytes(path, "v1"));

    CGeneratedFileArray previous;
    for (const QString& path : {same, changed})
        previous.AddFile(path, 0);
    previous.AddFolder(folder, 1);
    previous.UpdateAllMD5();
    EXPECT_EQ(previous.GetAt(0)->Signature,
              QString::fromLatin1(QCryptographicHash::hash("v1", QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(previous.GetAt(2)->Signature, QString());

    ASSERT_TRUE(WriteBytes(changed, "v2"));
    CGeneratedFileArray current;
    for (const QString& path : {added, same, changed})
        current.AddFile(path, 0);
    current.AddFolder(folder, 1);
    current.AddFile(dir.filePath(QStringLiteral("gone.txt")), 0);
    current.RemoveExistingFiles(&previous);

    QStringList left;
    for (int i = 0; i < current.GetSize(); ++i)
        left << QFileInfo(current.GetAt(i)->FilePath).fileName();
    EXPECT_EQ(left, QStringList({"added.js", "changed.php", "gone.txt"}));
    EXPECT_EQ(current.GetAt(2)->Signature, QString()); // missing file
}

TEST(GeneratedFileArrayTest, ArchiveRoundTripAppendsToExistingRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CArchiveFile archive(dir.filePath(QStringLiteral("project.bvn")));

    CGeneratedFileArray saved;
    saved.AddFile(QStringLiteral("C:\\site\\form.php"), 0);
    saved.AddFolder(QStringLiteral("/site/formdata"), 1);
    saved.GetAt(0)->Signature = QStringLiteral("0123456789abcdef0123456789abcdef");
    archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });

    CGeneratedFileArray loaded;
    loaded.AddFile(QStringLiteral("/kept"), 1);
    archive.Read([&](CAbstractArchiver* ar) { loaded.Load(ar); });
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded.GetAt(0)->FilePath, QStringLiteral("/kept"));
    for (int i = 0; i < 2; ++i) {
        const CGeneratedFile* a = saved.GetAt(i);
        const CGeneratedFile* b = loaded.GetAt(i + 1);
        EXPECT_EQ(b->FilePath, a->FilePath);
        EXPECT_EQ(b->MakeWriteable, a->MakeWriteable);
        EXPECT_EQ(b->IsFolder, a->IsFolder);
        EXPECT_EQ(b->Signature, a->Signature);
    }
}

TEST(GeneratedFileArrayTest, OldCodeGenRecordIsReadAndWhatFollowsStillLoads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CArchiveFile archive(dir.filePath(QStringLiteral("old.bvn")));
    archive.Write([](CAbstractArchiver* archiver) {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject(CQletCodeGen::GetClassName(), 1);
        ar.Save(QStringLiteral("generated_files_count"), qint32(2));
        for (const QString& path : {QStringLiteral("a.html"), QStringLiteral("b.css")}) {
            ar.StartSavingObject(QStringLiteral("filepath"), 1);
            ar.Save(QStringLiteral("filepath"), path);
            ar.EndSavingObject(QStringLiteral("filepath"));
        }
        ar.Save(QStringLiteral("formpage"), QStringLiteral("a.html"));
        ar.Save(QStringLiteral("codegenerated_flag"), qint32(1));
        ar.EndSavingObject(CQletCodeGen::GetClassName());
        ar.StartSavingObject(QStringLiteral("Next"), 1);
        ar.Save(QStringLiteral("value"), QStringLiteral("after"));
        ar.EndSavingObject(QStringLiteral("Next"));
    });

    QString after;
    archive.Read([&](CAbstractArchiver* archiver) {
        CQletCodeGen old;
        EXPECT_EQ(old.Load(archiver), 1);
        CEnhArchiver ar(archiver);
        ar.StartLoadingObject(QStringLiteral("Next"), nullptr);
        ar.Load(QStringLiteral("value"), after);
        ar.EndLoadingObject(QStringLiteral("Next"));
    });
    EXPECT_EQ(after, QStringLiteral("after"));
}
