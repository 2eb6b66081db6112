/*
 * Covers changes to the text of HTML pages. The first half queues inserts and replacements on an
 * updater and commits them to a string or a file: offsets refer to the page as it was before the
 * edits, the queue survives a commit, and a commit that fails leaves its output alone. File
 * commits read the page given to OpenFile and write the target themselves or pass the text to a
 * file interface. The second half tests updaters that search the page for its tags and edit the
 * string in place: a UTF-8 declaration, the root's language, and custom code between marker
 * comments.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "CustomPageCode.h"
#include "FileGeneratorInterface.h"
#include "PageUpdater.h"
#include "Utils.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

// Offsets can be read off directly: the digits sit at 0 to 9 and the letters start at 10, so the
// range from 12 to 15 is CDE and 20 is K.
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Records what the updater hands to the file interface instead of writing it.
class CRecordingPageFiles : public CFileGeneratorInterface
{
public:
    int GenerateFile(const QString& path, const QString& content) override
    {
        paths.push_back(path);
        contents.push_back(content);
        return 0; // the updater ignores the outcome
    }
    int CopyFile(const QString&, const QString&) override { return 1; }

    // Both lists grow together, so the same index in each belongs to the same call.
    std::vector<QString> paths;
    std::vector<QString> contents;
};

} // namespace

// An offset means the same place whatever else is queued. Once <i> has gone in at 10, K has moved
// from 20 to 23, yet the insert given as 20 must still land right before K. Replacing CDE by two
// dashes shifts the text once more, which is why all six orders are tried.
TEST(PageUpdaterEdits, InsertsAndReplacementLandAtOriginalPositionsInAnyOrder)
{
    const QString expected = QStringLiteral("0123456789<i>AB--FGHIJ<j>KLMNOPQRSTUVWXYZ");
    // Every order in which the three edits can be added.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                  {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        CFileUpdater updater;
        for (int which : order) {
            if (which == 0)
                EXPECT_EQ(updater.Insert(10, QStringLiteral("<i>")), 1);
            else if (which == 1)
                EXPECT_EQ(updater.Insert(20, QStringLiteral("<j>")), 1);
            else
                EXPECT_EQ(updater.Replace(12, 15, QStringLiteral("--")), 1);
        }
        QString result;
        ASSERT_EQ(updater.CommitToString(kAlphabet, result), 1);
        EXPECT_EQ(result, expected) << order[0] << order[1] << order[2];
        // The edits stay pending: a second commit gives the same text again.
        QString again;
        ASSERT_EQ(updater.CommitToString(kAlphabet, again), 1);
        EXPECT_EQ(again, expected);
    }
}

TEST(PageUpdaterEdits, ReplacementEndingBeforeItStartsFailsAndLeavesResult)
{
    CFileUpdater updater;
    // A valid edit next to the bad one shows that a commit is all or nothing: the x must not reach
    // the result either.
    updater.Insert(2, QStringLiteral("x"));
    updater.Replace(15, 12, QStringLiteral("--"));
    QString result = QStringLiteral("untouched");
    EXPECT_EQ(updater.CommitToString(kAlphabet, result), 0);
    EXPECT_EQ(result, QStringLiteral("untouched"));
    EXPECT_EQ(updater.GetError(), QStringLiteral("Error applying updates"));
    // Reading the error clears it, so a caller that needs the text twice has to keep a copy.
    EXPECT_EQ(updater.GetError(), QString());
}

TEST(PageUpdaterEdits, SingleEditsAtTheEdgesOfTheText)
{
    struct Case
    {
        const char* name;
        bool replace;
        quint32 start;
        // The first position after the range, so 1 to 3 removes two letters. Inserts do not use
        // it.
        quint32 end;
        int applied;
        QString expected;
    };
    const QString text = QStringLiteral("abcdef");
    // The two kinds of edit treat positions past the end differently. An insert at 7 in a text of
    // six letters fails. A replacement is cut to the text instead: 4 to 100 removes "ef" and
    // appends, and 9 to 12 removes nothing and appends. A range that ends before it starts fails,
    // while an empty one acts as an insert.
    const std::vector<Case> cases = {
        {"insert at start", false, 0, 0, 1, QStringLiteral("XYabcdef")},
        {"insert at end", false, 6, 0, 1, QStringLiteral("abcdefXY")},
        {"insert past end fails", false, 7, 0, 0, text},
        {"replace inside", true, 1, 3, 1, QStringLiteral("aXYdef")},
        {"empty range inserts", true, 2, 2, 1, QStringLiteral("abXYcdef")},
        {"range past end appends", true, 4, 100, 1, QStringLiteral("abcdXY")},
        {"start past end keeps whole text", true, 9, 12, 1, QStringLiteral("abcdefXY")},
        {"end before start fails", true, 3, 2, 0, text},
    };
    for (const Case& c : cases) {
        QString work = text;
        int applied = 0;
        if (c.replace) {
            CUpdateReplace edit(c.start, c.end, QStringLiteral("XY"));
            // Apply edits the string behind the pointer, so a failing case must also leave that
            // string as it was.
            applied = edit.Apply(&work);
        } else {
            CUpdateInsert edit(c.start, QStringLiteral("XY"));
            applied = edit.Apply(&work);
        }
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(work, c.expected) << c.name;
    }
}

// The page's own percent signs are doubled while inserted text goes in as given. Offsets still
// count in the page before doubling: 2 in a%b%%c is the place before b, although b stands at 3
// once the first sign is doubled.
TEST(PageUpdaterEdits, DoublesPercentOfThePageButNotOfInsertedText)
{
    CFileUpdater updater;
    updater.SetReplacePercentageSymbols(1);
    updater.Insert(2, QStringLiteral("x%"));
    const QString source = QStringLiteral("a%b%%c");
    QString result;
    ASSERT_EQ(updater.CommitToString(source, result), 1);
    EXPECT_EQ(result, QStringLiteral("a%%x%b%%%%c"));
    // A second commit doubles the page's signs once, not twice.
    ASSERT_EQ(updater.CommitToString(source, result), 1);
    EXPECT_EQ(result, QStringLiteral("a%%x%b%%%%c"));

    // The setting is applied at commit time, so changing it also affects edits that were queued
    // earlier.
    updater.SetReplacePercentageSymbols(0);
    ASSERT_EQ(updater.CommitToString(source, result), 1);
    EXPECT_EQ(result, QStringLiteral("a%x%b%%c"));
}

TEST(PageUpdaterEdits, DestroyDropsPendingEdits)
{
    CFileUpdater updater;
    updater.Insert(0, QStringLiteral("x"));
    // Empties the queue but leaves the updater usable: the next commit has no edits and returns
    // the source text as it is.
    updater.Destroy();
    QString result;
    ASSERT_EQ(updater.CommitToString(kAlphabet, result), 1);
    EXPECT_EQ(result, kAlphabet);
}

class PageUpdaterFiles : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(PageUpdaterFiles, OffsetsCountUtf16UnitsOfTheDecodedPageAndResultIsUtf16File)
{
    // "é" takes two bytes in the file and one unit in the text, the emoji
    // four bytes and two units: an offset must index the decoded text.
    const QString page = QStringLiteral("<p>\u00e9\U0001F600</p>");
    const QString source = PathOf(QStringLiteral("page.html"));
    const QString target = PathOf(QStringLiteral("out.html"));
    ASSERT_TRUE(WriteBytes(source, page.toUtf8()));

    CFileUpdater updater;
    EXPECT_EQ(updater.OpenFile(source), 1);
    // In the decoded text <p> takes units 0 to 2, the accented letter 3 and the emoji 4 and 5, so
    // 6 is the start of </p>. Counted in bytes of the file the same place would be 9.
    updater.Insert(6, QStringLiteral("!"));
    updater.Replace(0, 3, QStringLiteral("<div>"));
    ASSERT_EQ(updater.CommitTo(target), 1) << updater.GetError().toStdString();

    const QString expected = QStringLiteral("<div>\u00e9\U0001F600!</p>");
    const QByteArray bytes = ReadBytes(target);
    ASSERT_GE(bytes.size(), 2);
    // FF FE is the byte-order mark of little-endian UTF-16. The output uses that encoding even
    // though the page was read from UTF-8.
    EXPECT_EQ(quint8(bytes[0]), 0xFF);
    EXPECT_EQ(quint8(bytes[1]), 0xFE);
    QString readBack;
    ASSERT_TRUE(CUtils::ReadFileToString(target, readBack));
    EXPECT_EQ(readBack, expected);
    // The page itself is unchanged.
    EXPECT_EQ(ReadBytes(source), page.toUtf8());

    QString inMemory;
    // Without a source argument the text comes from the opened page. The edits are still queued
    // after CommitTo, so the result is the same.
    ASSERT_EQ(updater.CommitToString(inMemory), 1);
    EXPECT_EQ(inMemory, expected);
}

TEST_F(PageUpdaterFiles, WritesThroughTheFileInterfaceWhenGiven)
{
    const QString source = PathOf(QStringLiteral("page.html"));
    const QString target = PathOf(QStringLiteral("out.html"));
    ASSERT_TRUE(WriteBytes(source, QByteArray("<b>x</b>")));

    CRecordingPageFiles files;
    CFileUpdater updater(&files);
    updater.OpenFile(source);
    updater.Insert(4, QStringLiteral("y"));
    // Succeeds although the recorder returned 0, and the interface receives the target path
    // together with the finished text.
    EXPECT_EQ(updater.CommitTo(target), 1);
    ASSERT_EQ(files.paths.size(), 1u);
    EXPECT_EQ(files.paths[0], target);
    EXPECT_EQ(files.contents[0], QStringLiteral("<b>xy</b>"));
    // With an interface in place the updater must not write the target as well.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PageUpdaterFiles, MissingPageReportsOpeningErrorAndWritesNothing)
{
    const QString missing = PathOf(QStringLiteral("missing.html"));
    const QString target = PathOf(QStringLiteral("out.html"));
    CFileUpdater updater;
    // The result is not looked at here; the missing page has to surface in the commit.
    updater.OpenFile(missing);
    updater.Insert(0, QStringLiteral("x"));
    EXPECT_EQ(updater.CommitTo(target), 0);
    // Kept in a variable because reading the error clears it and several checks need the text.
    const QString error = updater.GetError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error Opening File ") + missing + QStringLiteral(": ")))
        << error.toStdString();
    // Longer than the prefix alone, so a reason must follow the path without the test fixing its
    // wording.
    EXPECT_GT(error.size(), (QStringLiteral("Error Opening File ") + missing + QStringLiteral(": ")).size());
    EXPECT_FALSE(QFile::exists(target));

    QString result = QStringLiteral("keep");
    EXPECT_EQ(updater.CommitToString(result), 0);
    EXPECT_EQ(result, QStringLiteral("keep"));
}

TEST_F(PageUpdaterFiles, FailedCommitLeavesExistingTargetUntouched)
{
    const QString source = PathOf(QStringLiteral("page.html"));
    const QString target = PathOf(QStringLiteral("out.html"));
    ASSERT_TRUE(WriteBytes(source, QByteArray("<b>x</b>")));
    ASSERT_TRUE(WriteBytes(target, QByteArray("old")));
    CFileUpdater updater;
    updater.OpenFile(source);
    // The page has eight characters, so an insert at 100 cannot be applied. The edits have to
    // succeed before anything replaces the target, or its old content would be lost.
    updater.Insert(100, QStringLiteral("y"));
    EXPECT_EQ(updater.CommitTo(target), 0);
    EXPECT_EQ(updater.GetError(), QStringLiteral("Error applying updates"));
    EXPECT_EQ(ReadBytes(target), QByteArray("old"));
}

TEST_F(PageUpdaterFiles, UnwritableTargetReportsOpeningError)
{
    const QString source = PathOf(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteBytes(source, QByteArray("<b>x</b>")));
    // A folder cannot be opened as a file.
    const QString target = PathOf(QStringLiteral("sub"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    CFileUpdater updater;
    updater.OpenFile(source);
    EXPECT_EQ(updater.CommitTo(target), 0);
    // The message has the same form as for a page that cannot be read; the path in it tells which
    // of the two failed.
    EXPECT_TRUE(updater.GetError().startsWith(QStringLiteral("Error Opening File ") + target));
}

// Declarations in the head are rewritten, and a new tag goes in before </head> if there are none.
// In contrast to BvnDeclareUtf8, pages of plain ASCII get the tag too. A page with neither a
// declaration nor a head end stays as it is and gives false.
TEST(CharsetUpdater, DeclaresUtf8)
{
    struct Case
    {
        const char* name;
        QString page;
        bool updated;
        QString expected;
    };
    // Takes the place of the entire content attribute, so content=a disappears completely and
    // single quotes turn into double ones.
    const QString utf8 = QStringLiteral("content=\"text/html; charset=utf-8\"");
    const QString meta =
        QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">");
    // Of two content-type tags the last one is rewritten and the first stays. A content-type tag
    // without a content attribute does not count as a declaration, nor does one behind </head>, so
    // in both cases a new tag is added.
    const std::vector<Case> cases = {
        {"other charset replaced",
         QStringLiteral("<html><head><meta http-equiv='Content-Type' content='text/html; "
                        "charset=iso-8859-1'><title>t</title></head><body></body></html>"),
         true,
         QStringLiteral("<html><head><meta http-equiv='Content-Type' ") + utf8 +
             QStringLiteral("><title>t</title></head><body></body></html>")},
        {"last of two metas replaced",
         QStringLiteral("<head><meta http-equiv=content-type content=a><meta "
                        "HTTP-EQUIV=\"CONTENT-TYPE\" content=\"b\"></head>"),
         true,
         QStringLiteral("<head><meta http-equiv=content-type content=a><meta "
                        "HTTP-EQUIV=\"CONTENT-TYPE\" ") +
             utf8 + QStringLiteral("></head>")},
        {"short declaration rewritten, nothing added",
         QStringLiteral("<html><head><meta charset=\"iso-8859-1\"/><title>t</title></head></html>"), true,
         QStringLiteral("<html><head><meta charset=\"utf-8\"/><title>t</title></head></html>")},
        {"both declarations rewritten",
         QStringLiteral("<head><META CHARSET=latin1><meta http-equiv=content-type content=a></head>"), true,
         QStringLiteral("<head><META charset=\"utf-8\"><meta http-equiv=content-type ") + utf8 +
             QStringLiteral("></head>")},
        {"meta inserted before head end",
         QStringLiteral("<html><head><title>t</title></head><body>x</body></html>"), true,
         QStringLiteral("<html><head><title>t</title>") + meta +
             QStringLiteral("</head><body>x</body></html>")},
        {"meta without content is not taken", QStringLiteral("<head><meta http-equiv=content-type></head>"),
         true, QStringLiteral("<head><meta http-equiv=content-type>") + meta + QStringLiteral("</head>")},
        {"meta after head end not seen",
         QStringLiteral("<head></head><meta http-equiv=content-type content=x>"), true,
         QStringLiteral("<head>") + meta + QStringLiteral("</head><meta http-equiv=content-type content=x>")},
        {"neither meta nor head", QStringLiteral("<p>text</p>"), false, QStringLiteral("<p>text</p>")},
        {"empty page", QString(), false, QString()},
    };
    for (const Case& c : cases) {
        CCharsetUpdater updater;
        QString page = c.page;
        EXPECT_EQ(updater.UpdateCharsetToUTF8(page), c.updated) << c.name;
        EXPECT_EQ(page, c.expected) << c.name;
    }
}

// The root says the language once: one of the page's own stays.
TEST(PageLanguageUpdater, AddsTheLanguageToARootWithoutOne)
{
    const struct
    {
        const char* name;
        QString page;
        // An empty language falls back to "en". The attribute goes right after the tag name, which
        // keeps its spelling, and a root with an xmlns attribute gets xml:lang as well. A lang or
        // xml:lang that is already there blocks the change, whatever its value.
        QString language;
        bool updated;
        QString expected;
    } cases[] = {
        {"plain root", "<!DOCTYPE html>\n<html><head></head></html>", "de-DE", true,
         "<!DOCTYPE html>\n<html lang=\"de-DE\"><head></head></html>"},
        {"XHTML root gets both", "<HTML xmlns='http://www.w3.org/1999/xhtml'>", "fr", true,
         "<HTML lang=\"fr\" xml:lang=\"fr\" xmlns='http://www.w3.org/1999/xhtml'>"},
        {"no language is English", "<html>", "", true, "<html lang=\"en\">"},
        {"own lang kept", "<html lang='it'><body></body></html>", "de", false,
         "<html lang='it'><body></body></html>"},
        {"own xml:lang kept", "<html xml:lang='it'>", "de", false, "<html xml:lang='it'>"},
        {"no root", "<p>Thanks</p>", "de", false, "<p>Thanks</p>"},
        {"empty page", "", "de", false, ""},
    };
    for (const auto& c : cases) {
        QString page = c.page;
        EXPECT_EQ(CPageLanguageUpdater().UpdateLanguage(page, c.language), c.updated) << c.name;
        EXPECT_EQ(page, c.expected) << c.name;
    }
}

TEST(CustomHTMLUpdater, PutsCodeInItsPlacesBetweenMarkers)
{
    // Three codes for three places: the first goes before </head>, the second right after the
    // opening body tag with its attributes, the third before </body>.
    CCustomXHTMLCode code;
    code.SetHeaderTagCode(QStringLiteral("<link rel='x'>"));
    code.SetHeaderCode(QStringLiteral("<div>top</div>"));
    code.SetFooterCode(QStringLiteral("<div>bottom</div>"));

    // Each block has CRLF before its start marker and after its end marker, and the marker text
    // differs by place. The expected strings spell this out in full, so a change to the markers
    // shows up here.
    const QString head =
        QStringLiteral("\r\n<!-- Custom code Start -->\r\n<link rel='x'>\r\n<!-- Custom code End -->\r\n");
    const QString header = QStringLiteral(
        "\r\n<!-- Custom Header Start -->\r\n<div>top</div>\r\n<!-- Custom Header End -->\r\n");
    const QString footer = QStringLiteral(
        "\r\n<!-- Custom Footer Start -->\r\n<div>bottom</div>\r\n<!-- Custom Footer End -->\r\n");

    CCustomHTMLUpdater updater;
    QString page = QStringLiteral("<html><head><title>t</title></head><body class=a><p>x</p></body></html>");
    ASSERT_TRUE(updater.UpdateCustomHTML(page, code));
    EXPECT_EQ(page, QStringLiteral("<html><head><title>t</title>") + head +
                        QStringLiteral("</head><body class=a>") + header + QStringLiteral("<p>x</p>") +
                        footer + QStringLiteral("</body></html>"));

    // An empty body: both at one place, the footer's text first.
    page = QStringLiteral("<body></body>");
    // Both positions are offset 6 here, so the order of the two blocks depends on how edits at the
    // same place are applied. This page has no head, and the head code is left out without making
    // the call fail.
    ASSERT_TRUE(updater.UpdateCustomHTML(page, code));
    EXPECT_EQ(page, QStringLiteral("<body>") + footer + header + QStringLiteral("</body>"));
}

TEST(CustomHTMLUpdater, LeavesOutAbsentCodeAndMissingPlaces)
{
    CCustomXHTMLCode blank;
    // Code made up of blanks and line ends counts as absent, so not even an empty pair of markers
    // is written.
    blank.SetHeaderCode(QStringLiteral("  \r\n "));
    CCustomHTMLUpdater updater;
    const QString original = QStringLiteral("<html><head></head><body>x</body></html>");
    QString page = original;
    // True means that the page was processed, not that it changed.
    EXPECT_TRUE(updater.UpdateCustomHTML(page, blank));
    EXPECT_EQ(page, original);

    // Without a body end tag neither header nor footer goes in; head code does.
    CCustomXHTMLCode code;
    code.SetHeaderTagCode(QStringLiteral("h"));
    code.SetHeaderCode(QStringLiteral("top"));
    page = QStringLiteral("<head></head><body>x");
    EXPECT_TRUE(updater.UpdateCustomHTML(page, code));
    // The expected block is taken from the code object, so this checks where it goes; the markers
    // themselves are spelled out in the test before.
    EXPECT_EQ(page,
              QStringLiteral("<head>") + code.GetHeadTagCodeToInsert() + QStringLiteral("</head><body>x"));

    page.clear();
    // An empty page is reported as a failure, unlike a page that merely lacks the places to insert
    // at.
    EXPECT_FALSE(updater.UpdateCustomHTML(page, code));
    EXPECT_TRUE(page.isEmpty());
}
