/*
 * Checks a line-based text archive by comparing exact bytes on disk and the error code that
 * reading gives back. Data goes through a chain of three objects: the wrapper CEnhArchiver calls a
 * CBetterTextArchiver, which works on a CWinFile. The fixture's Write runs the saving calls and
 * returns the finished bytes, while Read opens an archive, runs the loading calls and returns the
 * code they threw, 0 for none. Many tests skip Write and build the bytes by hand, to pin down
 * layouts and damage that saving would not produce. Loading has to follow the order of saving,
 * since the reader does not search for a key. The second fixture adds a binary file and covers
 * embedding it in the archive and recreating it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "Base64.h"
#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "WinFile.h"
#include "archiveerror.h"
#include "filebytes.h"
#include "localescope.h"
#include "testenv.h"

namespace {
// Closes a text written on two or more lines and is not included in its line count. A text line
// that equals it is written in braces, so that reading does not stop there.
const QString kEnd = "---|||StringEnd|||---";
// Stands at the end of a piece cut from a line longer than 2048 UTF-16 units. The reader drops it
// together with the line feed after it, which joins the pieces again.
const QString kMarker = "|_{{STR_WRAP}}_|";

// The lines as the archive writes them: UTF-8, each ending with CR LF.
QByteArray CrLfLines(const QStringList& lines)
{
    QByteArray bytes;
    // An empty string still gives a bare CR LF, while an empty list gives no bytes at all. The
    // table of split texts relies on both.
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Builds a UTF-16 file image: the byte order mark, then each code unit with its low byte first.
// U+00FC becomes FC 00, and a character beyond U+FFFF takes two units, so four bytes.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

class TextArchiverTest : public ::testing::Test
{
protected:
    // Names are relative to a temporary folder that belongs to one test, because the fixture is
    // built anew for each. Tests can therefore reuse names such as "p.zqt" without meeting each
    // other's files.
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Writes an archive through the checking wrapper and returns its bytes.
    QByteArray Write(const QString& name,
                     const std::function<void(CEnhArchiver&, CBetterTextArchiver&)>& body)
    {
        // Each object holds a pointer to the one declared before it. Keep this order: destruction
        // runs backwards, so a user goes before what it uses.
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver a(&archiver);
        const int error = ErrorOf([&] {
            a.CreateFileW(Path(name));
            body(a, archiver);
        });
        // Closing comes after ErrorOf has caught any error, so it also happens when body threw,
        // and before ReadBytes, so that the complete file is compared.
        archiver.Close();
        // EXPECT is needed here, because the ASSERT macros return without a value and do not
        // compile in a method that returns one.
        EXPECT_EQ(error, 0);
        return ReadBytes(Path(name));
    }

    // Opens an archive and hands it to body; returns the code body threw.
    int Read(const QString& name, const std::function<void(CEnhArchiver&, CBetterTextArchiver&)>& body)
    {
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver a(&archiver);
        // Opening is inside the guarded part too, so a file that cannot be opened shows up as a
        // nonzero code. Failed EXPECT checks within body are reported by the test framework and do
        // not change this code.
        const int error = ErrorOf([&] {
            a.OpenFile(Path(name));
            body(a, archiver);
        });
        archiver.Close();
        return error;
    }

    // Removes the folder and its content when the fixture is destroyed at the end of a test.
    QTemporaryDir m_dir;
};

// Saves one value of each basic kind: number, multi-line text and string array. The key "items"
// does not reach the file, since an array is written as an object tagged with its own class name.
void WriteExample(CEnhArchiver& a)
{
    a.WriteHeader("quillworks", CEnhArchiver::CreateVersion(1, 31), "Brevanto Forms 4.0");
    a.StartSavingObject("Person", 2);
    a.Save("age", qint32(42));
    a.Save("notes", QString("first line of the notes\nsecond line of the notes"));
    CStringArrayEx items{"the only item"};
    a.Save("items", &items);
    a.EndSavingObject("Person");
}
} // namespace

TEST_F(TextArchiverTest, ExampleFileIsWrittenLineForLineAndReadsBack)
{
    const QByteArray bytes =
        Write("example.zqt", [](CEnhArchiver& a, CBetterTextArchiver&) { WriteExample(a); });
    // The count after a text's key is a number of lines: "notes:2" is followed by two lines and
    // then the end line, while "sign:1" has one line and no end line. A number stands directly
    // after its key, as in "age:42".
    const QByteArray expected = CrLfLines({
        "|header.3{",
        "sign:1",
        "quillworks",
        "version:1",
        "1.31",
        "progname:1",
        "Brevanto Forms 4.0",
        "}",
        "Person.2{",
        "age:42",
        "notes:2",
        "first line of the notes",
        "second line of the notes",
        kEnd,
        "CStringArrayEx.1{",
        "nitems:1",
        "string:1",
        "the only item",
        "}",
        "}",
    });
    EXPECT_EQ(bytes, expected);
    // Eight header lines, six from the object tag to the end line of the notes, five for the array
    // and one closing line make 20, the last of them also ending in CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 20);
    EXPECT_FALSE(bytes.contains("\n\n"));

    QString sign, version, progname, notes, next;
    qint32 age = 0;
    int objectVersion = 0;
    CStringArrayEx items;
    EXPECT_EQ(Read("example.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
                       // Opening the file does not fill in the sign and version; they become
                       // available through ReadHeader.
                       EXPECT_TRUE(archiver.GetFileSign().isEmpty());
                       EXPECT_TRUE(archiver.GetFileVersion().isEmpty());
                       a.ReadHeader(sign, version, progname);
                       EXPECT_EQ(a.GetFileSign(), "quillworks");
                       EXPECT_EQ(a.GetFileVersion(), "1.31");
                       // Looks at the coming tag without using it up, so StartLoadingObject can
                       // still match the same line.
                       a.ReadNextClassName(next);
                       a.StartLoadingObject("Person", &objectVersion);
                       a.Load("age", age);
                       a.Load("notes", notes);
                       a.Load("items", &items);
                       a.EndLoadingObject("Person");
                   }),
              0);
    EXPECT_EQ(sign, "quillworks");
    EXPECT_EQ(version, "1.31");
    EXPECT_EQ(progname, "Brevanto Forms 4.0");
    EXPECT_EQ(next, "Person");
    EXPECT_EQ(objectVersion, 2);
    EXPECT_EQ(age, 42);
    EXPECT_EQ(notes, "first line of the notes\nsecond line of the notes");
    EXPECT_EQ(items, CStringArrayEx({"the only item"}));
}

TEST_F(TextArchiverTest, WriteHeaderLeavesTheReportedSignAndVersionAlone)
{
    // The two getters report what was read from a file. Writing a header, even successfully, does
    // not set them.
    Write("h.zqt", [](CEnhArchiver& a, CBetterTextArchiver& archiver) {
        a.WriteHeader("quillworks", "1.31", "p");
        EXPECT_TRUE(archiver.GetFileSign().isEmpty());
        EXPECT_TRUE(archiver.GetFileVersion().isEmpty());
    });
}

TEST_F(TextArchiverTest, TextsAreSplitWrappedEscapedAndReadBack)
{
    const QString long5000 = QString(5000, u'x');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // 2047 + 2 + 1 = 2050 units. A cut at 2048 would fall between the two halves of the emoji, so
    // the first piece has to stop at 2047 and the pair moves whole to the next line.
    const QString splitPair = QString(2047, u'a') + emoji + "b";
    // The text is split at line feeds first and long lines are then cut. 5000 units give pieces of
    // 2048, 2048 and 904, and "second" makes the count 4. A trailing line feed yields one more
    // empty line, so "a\nb\n" counts 3. Two or more lines bring the end line with them, even when
    // they come from a cut, as with 2049 units.
    const struct
    {
        const char* what;
        QString text;
        QStringList lines; // as written after the key line
        // Kept as text because it is appended to "t:". It counts the pieces after cutting, without
        // the end line.
        QString count;
    } cases[] = {
        {"empty", "", {}, "0"},
        {"one line", "one", {"one"}, "1"},
        {"trailing line feed", "a\nb\n", {"a", "b", "", kEnd}, "3"},
        {"only a line feed", "\n", {"", "", kEnd}, "2"},
        {"end line alone", kEnd, {"{" + kEnd + "}"}, "1"},
        {"end line inside", "x\n" + kEnd + "\ny", {"x", "{" + kEnd + "}", "y", kEnd}, "3"},
        {"2048 is not cut", QString(2048, u'q'), {QString(2048, u'q')}, "1"},
        {"2049 is cut", QString(2049, u'q'), {QString(2048, u'q') + kMarker, "q", kEnd}, "2"},
        {"5000 and a second line",
         long5000 + "\nsecond",
         {QString(2048, u'x') + kMarker, QString(2048, u'x') + kMarker, QString(904, u'x'), "second", kEnd},
         "4"},
        {"no half surrogate pair", splitPair, {QString(2047, u'a') + kMarker, emoji + "b", kEnd}, "2"},
        {"non-ASCII",
         QString::fromUtf8("Grüße\n€ 5 \xF0\x9F\x98\x80"),
         {QString::fromUtf8("Grüße"), QString::fromUtf8("€ 5 \xF0\x9F\x98\x80"), kEnd},
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = Write("t.zqt", [&](CEnhArchiver& a, CBetterTextArchiver&) {
            a.StartSavingObject("O", 1);
            a.Save("t", c.text);
            a.EndSavingObject("O");
        });
        EXPECT_EQ(bytes, CrLfLines(QStringList{"O.1{", "t:" + c.count} + c.lines + QStringList{"}"}));
        // A preset value makes the empty case meaningful: loading "t:0" has to clear the caller's
        // text, not merely leave it untouched.
        QString back = "preset";
        EXPECT_EQ(Read("t.zqt",
                       [&](CEnhArchiver& a, CBetterTextArchiver&) {
                           int v = 0;
                           a.StartLoadingObject("O", &v);
                           a.Load("t", back);
                           a.EndLoadingObject("O");
                       }),
                  0);
        EXPECT_EQ(back, c.text);
    }
}

TEST_F(TextArchiverTest, TrailingWhiteSpaceOfTextLinesIsLostOnDisk)
{
    const QByteArray bytes = Write("ws.zqt", [](CEnhArchiver& a, CBetterTextArchiver&) {
        a.Save("t", QString("ends with spaces  \nends with CR\r\n\tkept leading"));
        a.Save("u", QString("single \t"));
        // The line feed still separates two lines although both hold nothing but white space. The
        // result is a count of 2 with two empty lines, not an empty text with count 0.
        a.Save("v", QString(" \r\n\t"));
    });
    // Written as it reads back: saved again, the file is the same bytes.
    EXPECT_EQ(bytes, CrLfLines({"t:3", "ends with spaces", "ends with CR", "\tkept leading", kEnd, "u:1",
                                "single", "v:2", "", "", kEnd}));
    QString t, u;
    EXPECT_EQ(Read("ws.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       a.Load("t", t);
                       a.Load("u", u);
                   }),
              0);
    // White space is dropped at the end of each line only; the tab that starts the third line
    // survives.
    EXPECT_EQ(t, "ends with spaces\nends with CR\n\tkept leading");
    EXPECT_EQ(u, "single");
}

TEST_F(TextArchiverTest, WrapMarkersAreRemovedOnlyAfterTheFirstCharacter)
{
    // Hand-made files: the reader joins lines and drops every marker (with its
    // line feed) once one occurs past the first character.
    WriteBytes(Path("m.zqt"), CrLfLines({"a:3", "ab" + kMarker, "cd" + kMarker + "ef", "gh", kEnd, "b:1",
                                         kMarker + "x", "c:2", kMarker, "y" + kMarker, kEnd}));
    QString a, b, c;
    EXPECT_EQ(Read("m.zqt",
                   [&](CEnhArchiver& ar, CBetterTextArchiver&) {
                       ar.Load("a", a);
                       ar.Load("b", b);
                       ar.Load("c", c);
                   }),
              0);
    // The marker after "ab" goes together with its line feed, and the one before "ef" goes without
    // one, so "ab", "cd" and "ef" run together. The plain line feed before "gh" stays.
    EXPECT_EQ(a, "abcdef\ngh");
    // The single marker is at the very start, so no marker lies past the first character and the
    // text is left as it is.
    EXPECT_EQ(b, kMarker + "x");
    // The second marker lies past the first character, which switches removal on for the whole
    // text. The leading marker then goes as well, with its line feed, and "y" remains.
    EXPECT_EQ(c, "y");
}

TEST_F(TextArchiverTest, NumbersIgnoreTheUserLocale)
{
    // Stays in force until the test ends, so that both writing and reading run under a locale with
    // a decimal comma.
    const CGermanLocaleScope german;
    // Without the German locale the decimal sign would be a point anyway and the checks below
    // would prove nothing, hence the stop here.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "run scripts/setup.sh to generate de_DE.UTF-8";

    // Doubles are written with six decimals and a point. A tiny negative value rounds to zero but
    // keeps its sign, and 0xFF000000 as a signed 32-bit number is 4278190080 - 4294967296 =
    // -16777216.
    const QByteArray bytes = Write("n.zqt", [](CEnhArchiver& a, CBetterTextArchiver&) {
        a.SaveDouble("d", 1234.5);
        a.SaveDouble("neg", -0.0000004);
        a.SaveDouble("third", 1.0 / 3.0);
        a.Save("max", std::numeric_limits<qint32>::max());
        a.Save("min", std::numeric_limits<qint32>::min());
        a.Save("colour", qint32(0xFF000000u));
    });
    EXPECT_EQ(bytes, CrLfLines({"d:1234.500000", "neg:-0.000000", "third:0.333333", "max:2147483647",
                                "min:-2147483648", "colour:-16777216"}));

    WriteBytes(Path("r.zqt"), CrLfLines({"d:2.250000", "e: 1e3", "f:+7.5x", "g:abc", "i: -17 trailing",
                                         "j:zz", "k:99999999999", "l:3,5"}));
    // The starting values of g and j differ from zero so that a value left alone can be told from
    // one set to 0.
    double d = 0, e = 0, f = 0, g = 42.0, l = 0;
    qint32 i = 0, j = 5, k = 0;
    EXPECT_EQ(Read("r.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       a.LoadDouble("d", d);
                       a.LoadDouble("e", e);
                       a.LoadDouble("f", f);
                       a.LoadDouble("g", g);
                       a.Load("i", i);
                       a.Load("j", j);
                       a.Load("k", k);
                       a.LoadDouble("l", l);
                   }),
              0);

    // Scanning takes the longest number at the start: leading spaces, a plus sign and an exponent
    // are accepted, and whatever follows the number is ignored.
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(e, 1000.0);
    EXPECT_EQ(f, 7.5);
    EXPECT_EQ(g, 42.0); // does not scan: unchanged, and no failure
    EXPECT_EQ(i, -17);
    EXPECT_EQ(j, 5);
    // 99999999999 does not fit into 32 bits and is held at the largest value, 2147483647, instead
    // of wrapping round.
    EXPECT_EQ(k, std::numeric_limits<qint32>::max());
    EXPECT_EQ(l, 3.0); // the comma ends the number
}

TEST_F(TextArchiverTest, LoadingIsStrictlySequential)
{
    Write("s.zqt", [](CEnhArchiver& a, CBetterTextArchiver&) {
        a.StartSavingObject("Outer", 4);
        a.Save("first", qint32(1));
        a.Save("second", qint32(2));
        a.EndSavingObject("Outer");
    });
    // Each row gets a new archiver on the same unchanged file, so a failure in one row cannot
    // affect the next. The expected code names the kind of call that failed.
    const struct
    {
        const char* what;
        std::function<void(CEnhArchiver&)> steps;
        int code;
    } cases[] = {
        {"in order",
         [](CEnhArchiver& a) {
             int v = 0;
             qint32 x = 0;
             a.StartLoadingObject("Outer", &v);
             EXPECT_EQ(v, 4);
             a.Load("first", x);
             a.Load("second", x);
             a.EndLoadingObject("Outer");
         },
         0},
        {"object name differs",
         [](CEnhArchiver& a) {
             int v = 0;
             // Object names are compared with regard to case: "outer" does not match "Outer".
             a.StartLoadingObject("outer", &v);
         },
         eArchiverStartLoadingObject},
        {"key skipped",
         [](CEnhArchiver& a) {
             int v = 0;
             qint32 x = 0;
             a.StartLoadingObject("Outer", &v);
             // The next line holds "first:1". The reader compares just that line with the key and
             // does not look further for "second".
             a.Load("second", x);
         },
         eArchiverLoad},
        {"values left unread",
         [](CEnhArchiver& a) {
             int v = 0;
             a.StartLoadingObject("Outer", &v);
             // The closing line has to come next. Values still waiting in the object are an error;
             // SkipObject is the call for passing over them.
             a.EndLoadingObject("Outer");
         },
         eArchiverEndLoadingObject},
        {"past the end",
         [](CEnhArchiver& a) {
             int v = 0;
             qint32 x = 0;
             a.StartLoadingObject("Outer", &v);
             a.Load("first", x);
             a.Load("second", x);
             a.EndLoadingObject("Outer");
             QString name;
             // The closing line of "Outer" was the last one, so looking for another tag meets the
             // end of the file and fails.
             a.ReadNextClassName(name);
         },
         eArchiverReadNextClassName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read("s.zqt", [&](CEnhArchiver& a, CBetterTextArchiver&) { c.steps(a); }), c.code);
    }
}

TEST_F(TextArchiverTest, ReadPositionNamesTheLineAndObjectWhereReadingStopped)
{
    // Lines 1-8: the header; 9: "Outer.2{"; 10: blank (blank lines count
    // too); 11-14: a text of two lines; 15: "Inner.1{"; 16-20: a string array;
    // 21: "y:1"; 22 and 23: the closing lines.
    WriteBytes(Path("p.zqt"), CrLfLines({"|header.3{", "sign:1",     "q",        "version:1",
                                         "1.31",       "progname:1", "P",        "}",
                                         "Outer.2{",   "",           "notes:2",  "a",
                                         "b",          kEnd,         "Inner.1{", "CStringArrayEx.1{",
                                         "nitems:1",   "string:1",   "item",     "}",
                                         "y:1",        "}",          "}"}));
    using Steps = std::function<void(CEnhArchiver&)>;
    // The steps build on each other: header, then toInner, then throughArray. Each captures the
    // previous one by value, so the copies stored in the table do not depend on these local
    // variables.
    const Steps header = [](CEnhArchiver& a) {
        QString sign, version, progname;
        a.ReadHeader(sign, version, progname);
    };
    const Steps toInner = [header](CEnhArchiver& a) {
        header(a);
        int v = 0;
        QString notes;
        a.StartLoadingObject("Outer", &v);
        a.Load("notes", notes);
    };
    // Past a look ahead (not counted twice) and through the string array.
    const Steps throughArray = [toInner](CEnhArchiver& a) {
        toInner(a);
        QString name;
        a.ReadNextClassName(name);
        int v = 0;
        CStringArrayEx items;
        a.StartLoadingObject("Inner", &v);
        // "items" appears nowhere in the file. The array is recognised by its tag
        // "CStringArrayEx.1{", and the key passed here is not compared.
        a.Load("items", &items);
    };
    const struct
    {
        const char* what;
        Steps steps;
        // Number of the last line taken from the file, counted from 1, or 0 before the first. On a
        // mismatch it is the line that did not fit.
        qint64 line;
        QString object;
    } cases[] = {
        {"nothing read yet", [](CEnhArchiver&) {}, 0, ""},
        {"header read", header, 8, ""},
        {"other object expected",
         [header](CEnhArchiver& a) {
             header(a);
             int v = 0;
             a.StartLoadingObject("Other", &v);
         },
         9, "Other"},
        {"multi-line text read", toInner, 14, "Outer"},
        {"look ahead",
         [toInner](CEnhArchiver& a) {
             toInner(a);
             QString name;
             a.ReadNextClassName(name);
         },
         15, "Outer"},
        {"key missing after an array",
         [throughArray](CEnhArchiver& a) {
             throughArray(a);
             qint32 x = 0;
             a.Load("x", x);
         },
         21, "Inner"},
        {"to the end",
         [throughArray](CEnhArchiver& a) {
             throughArray(a);
             qint32 y = 0;
             a.Load("y", y);
             a.EndLoadingObject("Inner");
             a.EndLoadingObject("Outer");
         },
         23, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The chain is built here instead of through Read, since position and object name are
        // asked for after the archiver has been closed and must still be available then.
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver a(&archiver);
        // The code is ignored on purpose: some rows end in an error, and the position has to be
        // right either way.
        ErrorOf([&] {
            a.OpenFile(Path("p.zqt"));
            c.steps(a);
        });
        archiver.Close();
        EXPECT_EQ(archiver.GetReadLineNumber(), c.line);
        EXPECT_EQ(archiver.GetReadObjectName(), c.object);
    }

    // The older layout's raw texts run over lines: "notes" ends in line 13,
    // and the key asked for next is not in line 14.
    WriteBytes(Path("old.zqt"),
               "|header.1{\r\nsign:1\r\nq\r\nversion:3\r\n1.2\r\nprogname:1\r\nP\r\n}\r\n"
               "Person{\r\nage:42\r\nnotes:11\r\nline1\r\nline2\r\nname:6\r\nnamexx\r\n}\r\n");
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver a(&archiver);
    QString notes;
    EXPECT_EQ(ErrorOf([&] {
                  a.OpenFile(Path("old.zqt"));
                  header(a);
                  int v = 0;
                  qint32 age = 0;
                  a.StartLoadingObject("Person", &v);
                  a.Load("age", age);
                  a.Load("notes", notes);
                  EXPECT_EQ(archiver.GetReadLineNumber(), 13);
                  // Passes the same variable again: the failed load must leave the notes read
                  // before in place, as checked below.
                  a.Load("title", notes);
              }),
              eArchiverLoad);
    archiver.Close();
    EXPECT_EQ(notes, "line1\nline2");
    EXPECT_EQ(archiver.GetReadLineNumber(), 14);
    EXPECT_EQ(archiver.GetReadObjectName(), "Person");
}

TEST_F(TextArchiverTest, ReadNextClassNameDoesNotConsume)
{
    WriteBytes(Path("c.zqt"), CrLfLines({"", "  Shape.0{{", "x:1", "}", "", "Plain", "}"}));
    EXPECT_EQ(Read("c.zqt",
                   [](CEnhArchiver& a, CBetterTextArchiver&) {
                       QString name;
                       // The blank first line and the indentation are passed over, and the name
                       // ends at the dot, so "  Shape.0{{" gives "Shape".
                       a.ReadNextClassName(name);
                       EXPECT_EQ(name, "Shape");
                       a.ReadNextClassName(name);
                       EXPECT_EQ(name, "Shape");
                       // Starts at 9 so that a version set by the call can be told from one left
                       // alone.
                       int v = 9;
                       a.StartLoadingObject("Shape", &v);
                       EXPECT_EQ(v, 1); // a version of 0 or less becomes 1
                       qint32 x = 0;
                       a.Load("x", x);
                       a.EndLoadingObject("Shape");
                       // Without a dot the version stays as the caller set it.
                       v = 5;
                       a.StartLoadingObject("Plain", &v);
                       EXPECT_EQ(v, 5);
                       a.EndLoadingObject("Plain");
                   }),
              0);
}

TEST_F(TextArchiverTest, StringArraysAreNestedObjectsAndLoadingAppends)
{
    const QByteArray bytes = Write("a.zqt", [](CEnhArchiver& a, CBetterTextArchiver&) {
        // The item with a line feed follows the same rules as any text: count 2, two lines, end
        // line. An array without items still writes its tag, "nitems:0" and the closing line.
        CStringArrayEx first{"one", "two\nlines"};
        CStringArrayEx second;
        a.Save("first", &first);
        a.Save("second", &second);
    });
    EXPECT_EQ(bytes, CrLfLines({"CStringArrayEx.1{", "nitems:2", "string:1", "one", "string:2", "two",
                                "lines", kEnd, "}", "CStringArrayEx.1{", "nitems:0", "}"}));
    CStringArrayEx first{"kept"}, second{"also kept"};
    EXPECT_EQ(Read("a.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       // Any key will do for an array, as the file does not hold one. Arrays are
                       // told apart by their order alone.
                       a.Load("whatever", &first);
                       a.Load("second", &second);
                   }),
              0);
    EXPECT_EQ(first, CStringArrayEx({"kept", "one", "two\nlines"}));
    EXPECT_EQ(second, CStringArrayEx({"also kept"}));
}

TEST_F(TextArchiverTest, DamagedCountsFailWithoutRunningAway)
{
    // Declared ahead of the table because the first row's function refers to it. It is checked
    // after the loop to show that a failed load did not store the lines "a" and "b".
    QString kept = "kept";
    // The counts in these files do not match what follows them. A huge count must end in an error
    // as soon as the lines run out, not in endless reading or a giant allocation.
    const struct
    {
        const char* what;
        QStringList lines;
        std::function<void(CEnhArchiver&)> load;
        int code;
        CStringArrayEx items;
    } cases[] = {
        {"huge text count, no end line",
         {"notes:2147483647", "a", "b"},
         [&](CEnhArchiver& a) { a.Load("notes", kept); },
         eArchiverLoad,
         {}},
        {"negative text count",
         {"notes:-3", "a"},
         [](CEnhArchiver& a) {
             QString t;
             a.Load("notes", t);
         },
         eArchiverLoad,
         {}},
        {"one line promised, none there",
         {"notes:1"},
         [](CEnhArchiver& a) {
             QString t;
             a.Load("notes", t);
         },
         eArchiverLoad,
         {}},
        {"negative item count",
         {"CStringArrayEx.1{", "nitems:-5", "}"},
         [](CEnhArchiver& a) {
             // A negative item count acts like zero: no item is read, the closing line comes next
             // as it should, and the load succeeds.
             CStringArrayEx items;
             a.Load("x", &items);
             EXPECT_TRUE(items.isEmpty());
         },
         0,
         {}},
        {"huge item count",
         {"CStringArrayEx.1{", "nitems:2147483647", "string:1", "only", "}"},
         [](CEnhArchiver& a) {
             // After the one item that is there, the reader finds the closing line where a second
             // "string" entry should be, and fails.
             CStringArrayEx items;
             a.Load("x", &items);
         },
         eArchiverLoad,
         {}},
        {"item count too small",
         {"CStringArrayEx.1{", "nitems:1", "string:1", "a", "string:1", "b", "}"},
         [](CEnhArchiver& a) {
             // After one item the closing line is due, but another "string:1" stands there.
             // Surplus items are an error and are not dropped silently.
             CStringArrayEx items;
             a.Load("x", &items);
         },
         eArchiverLoad,
         {}},
        {"value without colon",
         {"age 42"},
         [](CEnhArchiver& a) {
             // A key has to be followed by a colon, so "age 42" does not match although it starts
             // with the key.
             qint32 x = 0;
             a.Load("age", x);
         },
         eArchiverLoad,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("d.zqt"), CrLfLines(c.lines));
        EXPECT_EQ(Read("d.zqt", [&](CEnhArchiver& a, CBetterTextArchiver&) { c.load(a); }), c.code);
    }
    // A text whose end line is missing leaves the caller's text alone.
    EXPECT_EQ(kept, "kept");
}

TEST_F(TextArchiverTest, Utf16LittleEndianFileReads)
{
    // None of the loading calls names the encoding, so the reader has to find it out from the file
    // itself. The text mixes umlauts with a character of two code units to show that both decode
    // properly.
    const QString content =
        "|header.3{\r\nsign:1\r\nquillworks\r\nversion:1\r\n1.31\r\nprogname:1\r\nP\r\n}\r\n"
        "O.2{\r\nname:2\r\n" +
        QString::fromUtf8("Grüße \xF0\x9F\x98\x80\r\nline two\r\n") + kEnd + "\r\nn:7\r\n}\r\n";
    WriteBytes(Path("u16.zqt"), Utf16Le(content));
    QString sign, version, progname, name;
    qint32 n = 0;
    EXPECT_EQ(Read("u16.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       a.ReadHeader(sign, version, progname);
                       int v = 0;
                       a.StartLoadingObject("O", &v);
                       a.Load("name", name);
                       a.Load("n", n);
                       a.EndLoadingObject("O");
                   }),
              0);
    EXPECT_EQ(sign, "quillworks");
    EXPECT_EQ(version, "1.31");
    EXPECT_EQ(name, QString::fromUtf8("Grüße \xF0\x9F\x98\x80\nline two"));
    EXPECT_EQ(n, 7);
}

TEST_F(TextArchiverTest, Utf8ByteOrderMarkFailsAtReadHeader)
{
    // The same header is read with and without the three leading bytes. As the plain file loads,
    // the failure can be put down to the mark, and it appears in ReadHeader, not when opening.
    Write("plain.zqt",
          [](CEnhArchiver& a, CBetterTextArchiver&) { a.WriteHeader("quillworks", "1.31", "P"); });
    WriteBytes(Path("bom.zqt"), "\xEF\xBB\xBF" + ReadBytes(Path("plain.zqt")));
    QString sign, version, progname;
    EXPECT_EQ(Read("bom.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) { a.ReadHeader(sign, version, progname); }),
              eArchiverReadHeader);
    EXPECT_EQ(Read("plain.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) { a.ReadHeader(sign, version, progname); }),
              0);
}

TEST_F(TextArchiverTest, OlderLayoutCountsCharactersOfATextModeStream)
{
    // Header version 1: a text is "key:n" followed by n units of raw text.
    // CR LF counts as one character; UTF-8 counts bytes.
    const QByteArray bytes = "|header.1{\r\nsign:10\r\nquillworks\r\nversion:3\r\n1.2\r\nprogname:14\r\n"
                             "Brevanto Forms\r\n}\r\nPerson{\r\nage:42\r\nnotes:11\r\nline1\r\nline2\r\n"
                             "name:6\r\nn\xC3\xA9\xC3\xA9x\r\nempty:0\r\n\r\n}\r\n";
    WriteBytes(Path("old.zqt"), bytes);
    QString sign, version, progname, notes, name, empty = "preset";
    qint32 age = 0;
    int v = 3;
    EXPECT_EQ(Read("old.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       a.ReadHeader(sign, version, progname);
                       a.StartLoadingObject("Person", &v);
                       a.Load("age", age);
                       a.Load("notes", notes);
                       a.Load("name", name);
                       a.Load("empty", empty);
                       a.EndLoadingObject("Person");
                   }),
              0);
    EXPECT_EQ(sign, "quillworks");
    EXPECT_EQ(version, "1.2");
    EXPECT_EQ(progname, "Brevanto Forms");
    // "Person{" carries no version, so the caller's 3 stays.
    EXPECT_EQ(v, 3);
    EXPECT_EQ(age, 42);
    EXPECT_EQ(notes, "line1\nline2");
    EXPECT_EQ(name, QString::fromUtf8("nééx"));
    EXPECT_TRUE(empty.isEmpty());

    // The same in a UTF-16 file counts code units.
    WriteBytes(Path("old16.zqt"),
               Utf16Le("|header{\r\nsign:1\r\nq\r\nversion:3\r\n1.0\r\nprogname:1\r\nP\r\n}\r\nt:4\r\n" +
                       QString::fromUtf8("a\r\n\xF0\x9F\x98\x80") + "\r\n"));
    // Four units: "a", the line break counted once, and two for the emoji. The header tag has no
    // version number at all here and is still read as the older layout.
    QString t;
    EXPECT_EQ(Read("old16.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver&) {
                       a.ReadHeader(sign, version, progname);
                       a.Load("t", t);
                   }),
              0);
    EXPECT_EQ(t, QString::fromUtf8("a\n\xF0\x9F\x98\x80"));
}

// ---------------------------------------------------------------- embedded files

class EmbeddedFileTest : public TextArchiverTest
{
protected:
    // Gives each test a fresh binary file to embed and an emptied folder for recreated files, so
    // that the expected numbering starts at 0.
    void SetUp() override
    {
        m_strRecreated = BvnTestRoot() + "/data/BrevantoForms/Recreated";
        // Has to come before the removal: with an empty root the path would start at "/data",
        // outside the test folder. A failure here also keeps the test body from running.
        ASSERT_FALSE(BvnTestRoot().isEmpty());
        QDir(m_strRecreated).removeRecursively();
        m_logo = QByteArray("\x89PNG\r\n\x1a\n", 8);
        // Multiplying by 7 and keeping eight bits visits all 256 byte values within the first 256
        // steps, because 7 and 256 have no common factor. Zero bytes and line ends are thus among
        // the data that has to survive.
        for (int i = 0; i < 300; ++i)
            m_logo.append(char(i * 7));
        WriteBytes(Path("logo.png"), m_logo);
    }

    // Where recreated files go when a test names no folder of its own.
    QString m_strRecreated;
    QByteArray m_logo;
};

TEST_F(EmbeddedFileTest, SavedDataRecreatesAMissingFileAndSkipsAnExistingOne)
{
    const QString logo = Path("logo.png");
    const QByteArray bytes = Write("e.zqt", [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
        // Turns embedding on. Each SaveFile then writes the path and, under the same key again,
        // the encoded content. A file that does not exist gets a content count of 0, and an empty
        // path leaves one entry with count 0.
        archiver.SetIntegrateExternalFiles(1, QString());
        a.SaveFile("logo", logo);
        a.SaveFile("missing", Path("nothing-here.png"));
        a.SaveFile("none", QString());
        a.Save("after", qint32(5));
    });
    QByteArray encoded;
    ASSERT_TRUE(CBase64::EncodeFile(logo, encoded));
    // The count in the tag is taken before the line ends are changed: it is a number of characters
    // with each line break as one, not a number of lines as for ordinary texts.
    QByteArray encodedCrLf = encoded;
    encodedCrLf.replace("\n", "\r\n");
    EXPECT_EQ(bytes,
              CrLfLines({"logo:1", logo, "logo:" + QString::number(encoded.size())}) + encodedCrLf +
                  CrLfLines({kEnd, "missing:1", Path("nothing-here.png"), "missing:0", "none:0", "after:5"}));

    // Loads the same archive once with the original file present and once without it. Reading
    // "after" correctly shows that the content is consumed in both cases, including when it is not
    // needed.
    auto load = [&](QString& path) {
        qint32 after = 0;
        QString missing, none;
        const int error = Read("e.zqt", [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
            archiver.SetIntegrateExternalFiles(1, QString());
            a.LoadFile("logo", path);
            a.LoadFile("missing", missing);
            a.LoadFile("none", none);
            a.Load("after", after);
        });
        EXPECT_EQ(missing, Path("nothing-here.png")); // no data: the stored path stays
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(after, 5);
        return error;
    };
    QString path;
    EXPECT_EQ(load(path), 0);
    EXPECT_EQ(path, logo);
    // With the original in place nothing is recreated, and not even the folder comes into being.
    EXPECT_FALSE(QFileInfo::exists(m_strRecreated));

    // Once the file is gone, its content is written under the base name with a number added, and
    // the caller gets the new path instead of the stored one.
    ASSERT_TRUE(QFile::remove(logo));
    EXPECT_EQ(load(path), 0);
    EXPECT_EQ(path, m_strRecreated + "/logo-0.png");
    EXPECT_EQ(ReadBytes(path), m_logo);
}

TEST_F(EmbeddedFileTest, WindowsPathsGetNumberedNamesAndNeverOverwrite)
{
    QByteArray encoded;
    ASSERT_TRUE(CBase64::EncodeFile(Path("logo.png"), encoded));
    // The encoded lines keep their plain line feeds here, unlike in a saved archive. The reader
    // takes both kinds of line end.
    const QByteArray data =
        CrLfLines({"logo:" + QString::number(encoded.size())}) + encoded + CrLfLines({kEnd});
    // Changes the tag alone, since Base64 data contains no colon.
    QByteArray againData = data;
    againData.replace("logo:", "again:");
    WriteBytes(Path("w.zqt"), CrLfLines({"logo:1", "C:\\site\\logo.png"}) + data +
                                  CrLfLines({"again:1", "D:\\other\\logo.png"}) + againData +
                                  CrLfLines({"n:1"}));
    QString first, second;
    qint32 n = 0;
    EXPECT_EQ(Read("w.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
                       archiver.SetIntegrateExternalFiles(1, QString());
                       a.LoadFile("logo", first);
                       a.LoadFile("again", second);
                       a.Load("n", n);
                   }),
              0);
    // The part after the last backslash names the file. Both paths end in "logo.png", so the
    // second one finds number 0 taken and moves on to 1.
    EXPECT_EQ(first, m_strRecreated + "/logo-0.png");
    EXPECT_EQ(second, m_strRecreated + "/logo-1.png");
    EXPECT_EQ(ReadBytes(first), m_logo);
    EXPECT_EQ(ReadBytes(second), m_logo);
    EXPECT_EQ(n, 1);

    // An own folder for recreated files; a name that is taken is left alone.
    const QString own = Path("own");
    ASSERT_TRUE(QDir().mkpath(own));
    WriteBytes(own + "/logo-0.png", "keep me");
    QString third;
    EXPECT_EQ(Read("w.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
                       // The folder is given with a trailing slash, yet the resulting path must
                       // contain just one. Another test passes its folder without the slash.
                       archiver.SetIntegrateExternalFiles(1, own + "/");
                       a.LoadFile("logo", third);
                   }),
              0);
    EXPECT_EQ(third, own + "/logo-1.png");
    EXPECT_EQ(ReadBytes(own + "/logo-0.png"), "keep me");
    EXPECT_EQ(ReadBytes(third), m_logo);
}

// A file stored by its bare name (as the shipped templates store their
// pictures) is the one beside the archive, or else the embedded one; a file
// of that name in the working folder is never taken for it.
TEST_F(EmbeddedFileTest, ABareNameIsResolvedBesideTheArchiveNotInTheWorkingFolder)
{
    QByteArray encoded;
    ASSERT_TRUE(CBase64::EncodeFile(Path("logo.png"), encoded));
    ASSERT_TRUE(QDir().mkpath(Path("templates")));
    WriteBytes(Path("templates/t.ftpl"),
               CrLfLines({"logo:1", "logo.png", "logo:" + QString::number(encoded.size())}) + encoded +
                   CrLfLines({kEnd}));
    // Cannot use Read, which returns the code, because the path that was found is needed as the
    // result.
    const auto load = [&] {
        QString path;
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver a(&archiver);
        EXPECT_EQ(ErrorOf([&] {
                      a.OpenFile(Path("templates/t.ftpl"));
                      archiver.SetIntegrateExternalFiles(1, Path("recreated"));
                      a.LoadFile("logo", path);
                  }),
                  0);
        archiver.Close();
        return path;
    };

    // The working folder holds another "logo.png" (the test's folder: the
    // archive's own logo.png is in its parent).
    const QString workingFolder = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back before anything is
    // checked. The checks inside load do not leave the test, which means the way back is also
    // taken when loading fails.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const QString recreated = load();
    ASSERT_TRUE(QDir::setCurrent(workingFolder));
    // The other "logo.png" has the same bytes as the embedded one, so the path is what proves that
    // it was not taken.
    EXPECT_EQ(recreated, Path("recreated/logo-0.png"));
    EXPECT_EQ(ReadBytes(recreated), m_logo);

    // With a file beside the archive the embedded data is left aside, and the bare name comes back
    // as a full path.
    WriteBytes(Path("templates/logo.png"), "beside the template");
    EXPECT_EQ(load(), Path("templates/logo.png"));
}

TEST_F(EmbeddedFileTest, LoadFailsWhenEveryNumberedNameIsTaken)
{
    QByteArray encoded;
    ASSERT_TRUE(CBase64::EncodeFile(Path("logo.png"), encoded));
    WriteBytes(Path("f.zqt"),
               CrLfLines({"logo:1", "C:\\site\\logo.png", "logo:" + QString::number(encoded.size())}) +
                   encoded + CrLfLines({kEnd}));
    const QString full = Path("full");
    ASSERT_TRUE(QDir().mkpath(full));
    // Takes the names with numbers 0 to 9999. Each file is closed at the end of its round, so open
    // handles do not pile up.
    for (int i = 0; i < 10000; ++i) {
        QFile taken(full + "/logo-" + QString::number(i) + ".png");
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    QString path;
    EXPECT_EQ(Read("f.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
                       archiver.SetIntegrateExternalFiles(1, full);
                       a.LoadFile("logo", path);
                   }),
              eArchiverLoad);
    // The failed load must neither write into a file that is there, all of them being empty, nor
    // add another.
    EXPECT_EQ(QFile(full + "/logo-0.png").size(), 0);
    EXPECT_EQ(QDir(full).entryList(QDir::Files).size(), 10000);
}

TEST_F(EmbeddedFileTest, WithoutEmbeddingOnlyThePathIsStored)
{
    // Embedding is not turned on here, so the content entry is missing altogether, although the
    // file exists.
    const QByteArray bytes =
        Write("p.zqt", [&](CEnhArchiver& a, CBetterTextArchiver&) { a.SaveFile("logo", Path("logo.png")); });
    EXPECT_EQ(bytes, CrLfLines({"logo:1", Path("logo.png")}));
}

// An object nothing reads any more is passed over whole: nested objects and
// arrays, texts whose lines look like object tags, ends or values, and
// embedded files; the object after it reads as usual. (A one-line text that
// looks like an object tag or end stays ambiguous and is not shown here.)
TEST_F(EmbeddedFileTest, SkipObjectPassesOverAWholeObjectOfAnyContent)
{
    const QString logo = Path("logo.png");
    // One item looks like a closing line and the other like an object tag. Taken as such, they
    // would upset the nesting while the object is skipped.
    CStringArrayEx items;
    items.append("}");
    items.append("a.1{");
    Write("s.zqt", [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
        archiver.SetIntegrateExternalFiles(1, QString());
        a.WriteHeader("quillworks", "1.2", "test");
        a.StartSavingObject("legacy", 3);
        // A number has the same form as the head of a text: "count:2" could announce two lines.
        // Skipping has to see that what follows is the next entry, or it would lose its place. The
        // same goes for "width:600" further down.
        a.Save("count", qint32(2));
        a.Save("one", QString("a text line"));
        // Four lines and an end line. Read as structure, the first "}" would close "legacy" far
        // too early.
        a.Save("lines", QString("}\nnested.2{\nkey:7\n}"));
        a.StartSavingObject("nested", 1);
        a.Save("items", &items);
        a.SaveFile("picture", logo);
        a.Save("width", qint32(600));
        a.EndSavingObject("nested");
        a.Save("last", QString("x"));
        a.EndSavingObject("legacy");
        a.StartSavingObject("after", 1);
        a.Save("value", qint32(42));
        a.EndSavingObject("after");
    });
    qint32 value = 0;
    EXPECT_EQ(Read("s.zqt",
                   [&](CEnhArchiver& a, CBetterTextArchiver& archiver) {
                       QString sign, version, progname;
                       a.ReadHeader(sign, version, progname);
                       a.SkipObject("legacy");
                       // After the skip the reader is back at the top level, and the object passed
                       // over is no longer reported as open.
                       EXPECT_EQ(archiver.GetReadObjectName(), "");
                       int v = 1;
                       a.StartLoadingObject("after", &v);
                       a.Load("value", value);
                       a.EndLoadingObject("after");
                   }),
              0);
    EXPECT_EQ(value, 42);

    // An object that is not there, or that does not end, fails.
    auto skipAfterHeader = [&](const QString& file, const QString& name) {
        return Read(file, [&](CEnhArchiver& a, CBetterTextArchiver&) {
            QString sign, version, progname;
            a.ReadHeader(sign, version, progname);
            a.SkipObject(name);
        });
    };
    EXPECT_EQ(skipAfterHeader("s.zqt", "other"), eArchiverEndLoadingObject);
    QByteArray cut = ReadBytes(Path("s.zqt"));
    // Cuts just after the end of "nested", so the inner object is complete and what is missing is
    // the end of "legacy".
    cut.truncate(cut.indexOf("last:"));
    WriteBytes(Path("cut.zqt"), cut);
    EXPECT_EQ(skipAfterHeader("cut.zqt", "legacy"), eArchiverEndLoadingObject);
}
