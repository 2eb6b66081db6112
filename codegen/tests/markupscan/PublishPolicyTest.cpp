/*
 * Tests CPublishPolicy against files laid out in a temporary folder: which files may be copied for
 * which kind of reference, which paths count as the program's own, and which names copies receive
 * in an output folder. CheckCopyAllowed answers with a reason, so an empty string means allowed,
 * and the case tables compare that emptiness with the expected verdict. IsInstallationFile depends
 * on application settings that outlive a test, so the fixture removes them afterwards.
 * ChooseCopyTarget and ClaimCopyTarget share the names held by one policy object, so the order of
 * calls in their test is part of what is checked.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublishPolicy.h"
#include "Utils.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// Writes a real 4 by 3 PNG. The parent folders are made first, because QImage::save does not
// create them.
bool MakePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(4, 3, QImage::Format_RGB32);
    // The pixels of a new QImage are uninitialised until they are filled.
    image.fill(Qt::blue);
    return image.save(path, "PNG");
}

class PublishPolicyTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so nothing is written below an invalid
    // folder; TearDown still runs.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        // Left in place, these two settings would point later tests at a temporary folder that no
        // longer exists.
        BvnRemoveAppSettingValue(QStringLiteral("JSFilesLocation"));
        BvnRemoveAppSettingValue(QStringLiteral("HTMLTemplatesFolder"));
    }
    QString Path(const QString& relative) const { return m_dir.filePath(relative); }

    // gtest builds a new fixture object for each test, so each one starts with an empty folder,
    // which is removed together with the object.
    QTemporaryDir m_dir;
};

TEST_F(PublishPolicyTest, OnlyFilesThatFitTheirReferenceMayBePublished)
{
    using P = CPublishPolicy;
    ASSERT_TRUE(MakePicture(Path(QStringLiteral("ok/logo.png"))));
    ASSERT_TRUE(MakePicture(Path(QStringLiteral(".cache/logo.png"))));
    ASSERT_TRUE(MakePicture(Path(QStringLiteral("ok/.logo.png"))));
    // Plain text under a picture's name: the extension fits, so only a look at the content can
    // refuse it.
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/fake.png")), "root:x:0:0"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/a.js")), "var a;"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/site.css")), "a{}"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/font.woff2")), "wOF2"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/config.php")), "<?php $pw=1;"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/db.inc")), "<?php"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/.htaccess")), "Deny from all"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("ok/notes.txt")), "secret"));
    // Name and content are those of the allowed ok/a.js, so only the hidden folder can be the
    // cause of the refusal.
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral(".ssh/a.js")), "var a;"));

    struct Case
    {
        P::EFileKind kind;
        const char* file;
        bool allowed;
    };
    const Case cases[] = {
        {P::eKindPicture, "ok/logo.png", true},
        {P::eKindPicture, "ok/fake.png", false}, // named as a picture, is none
        {P::eKindPicture, ".cache/logo.png", false},
        {P::eKindPicture, "ok/.logo.png", false},
        {P::eKindPicture, "ok/notes.txt", false},
        {P::eKindPicture, "ok/missing.png", false},
        {P::eKindScript, "ok/a.js", true},
        {P::eKindScript, "ok/config.php", false},
        {P::eKindScript, "ok/notes.txt", false},
        {P::eKindScript, ".ssh/a.js", false},
        {P::eKindStyleSheet, "ok/site.css", true},
        {P::eKindStyleSheet, "ok/a.js", false},
        {P::eKindStyleSheet, "ok/db.inc", false},
        {P::eKindStyleSheetOrFont, "ok/site.css", true},
        {P::eKindStyleSheetOrFont, "ok/font.woff2", true},
        {P::eKindStyleSheetOrFont, "ok/.htaccess", false},
        {P::eKindFont, "ok/font.woff2", true},
        {P::eKindFont, "ok/site.css", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString reason = P::CheckCopyAllowed(c.kind, Path(QString::fromLatin1(c.file)), m_dir.path());
        // The message prints the reason, which tells which rule refused a file that should have
        // passed.
        EXPECT_EQ(reason.isEmpty(), c.allowed) << reason.toStdString();
    }
}

// The hidden-file rule looks below the folder copied from: a page kept under
// "~/.local/share" publishes its pictures, not the hidden ones beside them.
TEST_F(PublishPolicyTest, HiddenPartsCountOnlyBelowTheFolderCopiedFrom)
{
    // The site itself lies below the hidden .local, so a check of the whole path would refuse even
    // img/logo.png.
    const QString site = Path(QStringLiteral(".local/share/site"));
    ASSERT_TRUE(MakePicture(site + QStringLiteral("/img/logo.png")));
    ASSERT_TRUE(MakePicture(site + QStringLiteral("/.cache/logo.png")));
    // Lies beside the site folder, not in it. The cases reach it once by climbing with ".." and
    // once through a link inside the site.
    ASSERT_TRUE(MakePicture(Path(QStringLiteral(".local/share/other.png"))));
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral(".local/share/other.png")), site + QStringLiteral("/link.png")));
    struct Case
    {
        QString file;
        QString from;
        bool allowed;
    };
    // The trailing slash in the second row and the detour in the third must not change the
    // verdict: img/../img/logo.png cleans to img/logo.png, which has no hidden part below the
    // site.
    const Case cases[] = {
        {site + QStringLiteral("/img/logo.png"), site, true},
        {site + QStringLiteral("/img/logo.png"), site + u'/', true},
        {site + QStringLiteral("/img/../img/logo.png"), site, true},
        {site + QStringLiteral("/.cache/logo.png"), site, false},
        // Out of the folder, the whole path counts.
        {site + QStringLiteral("/../other.png"), site, false},
        {site + QStringLiteral("/link.png"), site, false},
        // No folder: the whole path counts.
        {site + QStringLiteral("/img/logo.png"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + QStringLiteral(" from ") + c.from).toStdString());
        const QString reason = CPublishPolicy::CheckCopyAllowed(CPublishPolicy::eKindPicture, c.file, c.from);
        EXPECT_EQ(reason.isEmpty(), c.allowed) << reason.toStdString();
    }
}

// The second path only adds "-other" to the folder's name. A plain prefix comparison would accept
// it, so the match has to end at a folder border.
TEST_F(PublishPolicyTest, RenderedButtonPicturesBelongToTheProgram)
{
    QString buttons;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("Buttons"), buttons));
    EXPECT_TRUE(CPublishPolicy::IsInstallationFile(buttons + QStringLiteral("/contact-submit-0.png")));
    EXPECT_FALSE(CPublishPolicy::IsInstallationFile(buttons + QStringLiteral("-other/contact-submit-0.png")));
}

// The link has a fitting name and no hidden part below the test folder, so the verdict must come
// from the file it leads to.
TEST_F(PublishPolicyTest, HarmlessNameLeadingToAnotherFileIsRefused)
{
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral(".private/key.txt")), "secret"));
    // QFile::link does not create the folder that is to hold the link.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("doc"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral(".private/key.txt")), Path(QStringLiteral("doc/style.css"))));
    EXPECT_FALSE(CPublishPolicy::CheckCopyAllowed(CPublishPolicy::eKindStyleSheet,
                                                  Path(QStringLiteral("doc/style.css")))
                     .isEmpty());
}

TEST_F(PublishPolicyTest, InstallationFilesAreKnownByCleanedAndCanonicalPath)
{
    const QString client = Path(QStringLiteral("inst/client"));
    ASSERT_TRUE(WriteBytes(client + QStringLiteral("/lib.js"), "var a;"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("doc/x.js")), "var x;"));
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("real-templates/t.html")), "<p>"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("real-templates")), Path(QStringLiteral("templates"))));
    // One setting names a real folder and the other a link to one, so comparing cleaned paths
    // alone would miss real-templates/t.html.
    BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), client);
    BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), Path(QStringLiteral("templates")));

    EXPECT_TRUE(CPublishPolicy::IsInstallationFile(client + QStringLiteral("/lib.js")));
    EXPECT_TRUE(CPublishPolicy::IsInstallationFile(client + QStringLiteral("/sub/../lib.js")));
    // The settings name the link; the file is given by its real place.
    EXPECT_TRUE(CPublishPolicy::IsInstallationFile(Path(QStringLiteral("real-templates/t.html"))));
    // Climbing out of the folder leaves the installation.
    EXPECT_FALSE(CPublishPolicy::IsInstallationFile(client + QStringLiteral("/../../doc/x.js")));
    // A sibling whose name merely begins like the client folder's. The file is not created here;
    // its path has to be enough for the answer.
    EXPECT_FALSE(CPublishPolicy::IsInstallationFile(Path(QStringLiteral("inst/client-other/lib.js"))));
    EXPECT_FALSE(CPublishPolicy::IsInstallationFile(Path(QStringLiteral("doc/x.js"))));
}

TEST_F(PublishPolicyTest, CopyTargetsAreUniquePerFolderAndStablePerFile)
{
    ASSERT_TRUE(MakePicture(Path(QStringLiteral("a/logo.png"))));
    ASSERT_TRUE(MakePicture(Path(QStringLiteral("b/logo.png"))));
    ASSERT_TRUE(MakePicture(Path(QStringLiteral("c/logo.png"))));
    const QString images = Path(QStringLiteral("out/images"));
    const QString other = Path(QStringLiteral("out/other"));

    // One object serves the whole test, since names given earlier decide later answers. The test
    // copies nothing into the output folders, so clashes must be known from the earlier calls and
    // not from files on disk.
    CPublishPolicy targets;
    // Starts as true so that the check below proves the call writes false instead of leaving the
    // flag alone.
    bool reused = true;
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("a/logo.png")), images, &reused),
              images + QStringLiteral("/logo.png"));
    EXPECT_FALSE(reused);
    // The name logo.png is held by a's picture, so b's gets a number before the extension:
    // logo-1.png. The trailing slash must not make this a different folder with names of its own.
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("b/logo.png")), images + u'/'),
              images + QStringLiteral("/logo-1.png"));
    // The same file, even spelled differently or reached through a link,
    // keeps its name.
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("a/../a/logo.png")), images, &reused),
              images + QStringLiteral("/logo.png"));
    EXPECT_TRUE(reused);
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("a/logo.png")), Path(QStringLiteral("linked.png"))));
    // Reset so that the true expected below can only come from the next call.
    reused = false;
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("linked.png")), images, &reused),
              images + QStringLiteral("/logo.png"));
    EXPECT_TRUE(reused);
    // Another folder has names of its own.
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("b/logo.png")), other),
              other + QStringLiteral("/logo.png"));

    // A fixed name is refused once another file holds it, kept for its own.
    EXPECT_FALSE(
        targets.ClaimCopyTarget(Path(QStringLiteral("c/logo.png")), images + QStringLiteral("/logo.png")));
    EXPECT_TRUE(
        targets.ClaimCopyTarget(Path(QStringLiteral("a/logo.png")), images + QStringLiteral("/logo.png")));
    // The refused claim left c's picture without a name, so it can still take a free one.
    EXPECT_TRUE(
        targets.ClaimCopyTarget(Path(QStringLiteral("c/logo.png")), images + QStringLiteral("/logo-2.png")));
    // The claim counts like a choice: c's picture is found under logo-2.png and gets no further
    // number.
    EXPECT_EQ(targets.ChooseCopyTarget(Path(QStringLiteral("c/logo.png")), images),
              images + QStringLiteral("/logo-2.png"));
}

} // namespace
