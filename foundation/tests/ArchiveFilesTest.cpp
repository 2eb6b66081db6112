/*
 * Tests the two text files that archives are written to and read from: CWinFile on disk and
 * CStringFile in memory. The disk tests write through the class and compare the raw bytes, or lay
 * down raw bytes and read them through it, so a mistake made alike in both directions still shows.
 * The memory tests compare the content after writing and the lines or characters read from it, two
 * of them through CBetterTextArchiver and CEnhArchiver.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sys/stat.h>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "StringFile.h"
#include "WinFile.h"
#include "archiveerror.h"
#include "diskfaults.h"
#include "filebytes.h"

namespace {
// Reads until ReadLine returns false, through the base class, so it serves both kinds of file. An
// empty line is kept as an empty entry, which lets the tests tell skipped lines from blank ones.
QStringList ReadAllLines(CAbstractFile& file)
{
    QStringList lines;
    QString line;
    while (file.ReadLine(line))
        lines << line;
    return lines;
}

class WinFileTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Googletest builds a new fixture for each test, so each starts in an empty folder, which goes
    // when the fixture does.
    QTemporaryDir m_dir;
};
} // namespace

// A new file takes the mode the user's umask gives new files; one asked for
// as the user's alone (it holds passwords) gets 0600, written whole or not.
TEST_F(WinFileTest, NewFilesTakeTheUmasksModeUnlessOwnerOnly)
{
    // The umask belongs to the whole process, so it is fixed for known results and put back at the
    // end: 0666 without the bits of 022 is 0644.
    const mode_t saved = ::umask(022);
    for (const bool atomic : {false, true}) {
        for (const bool ownerOnly : {false, true}) {
            SCOPED_TRACE(std::string(atomic ? "atomic" : "plain") + (ownerOnly ? ", owner only" : ""));
            // Each combination gets its own name, because a file that already exists keeps its
            // mode.
            const QString path = Path(QStringLiteral("new-%1-%2.txt").arg(atomic).arg(ownerOnly));
            CWinFile file;
            file.SetOwnerOnly(ownerOnly);
            ASSERT_TRUE(atomic ? file.CreateFileAtomic(path) : file.CreateFileW(path));
            EXPECT_TRUE(file.WriteString("x\n"));
            EXPECT_TRUE(file.Commit());
            struct stat info = {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, ownerOnly ? 0600u : 0644u);
        }
    }
    ::umask(saved);
}

TEST_F(WinFileTest, WritesUtf8WithCrLfLineEnds)
{
    CWinFile file;
    ASSERT_TRUE(file.CreateFileW(Path("w.txt")));
    EXPECT_TRUE(file.WriteString(QString::fromUtf8("Grüße\n")));
    EXPECT_TRUE(file.WriteString(QString::fromUtf8("\xF0\x9F\x98\x80 two\n\nthree")));
    EXPECT_TRUE(file.WriteString(QString(QChar(0xD800)) + "x")); // a lone surrogate
    // A length of zero writes nothing, not even a line end, with text behind the pointer or,
    // further down, a null one.
    EXPECT_TRUE(file.Write(0, "not written"));
    EXPECT_TRUE(file.Write(3, "raw\n"));
    EXPECT_TRUE(file.WriteUTF8(0, nullptr));
    EXPECT_TRUE(file.WriteUTF8(4, "b\nc\n"));
    // The three texts take 9, 17 and 4 bytes, the lone surrogate counting as the three bytes of
    // U+FFFD; raw with its line end takes 5 and the last call 6, together 41.
    EXPECT_EQ(file.GetCurPos(), 41);
    file.Close();
    // The literal is split before the e because a hex escape takes in each hex digit after it, and
    // \x9Fe would be one character.
    EXPECT_EQ(ReadBytes(Path("w.txt")),
              QByteArray("Gr\xC3\xBC\xC3\x9F"
                         "e\r\n\xF0\x9F\x98\x80 two\r\n\r\nthree\xEF\xBF\xBDxraw\r\nb\r\nc\r\n"));
    EXPECT_EQ(file.GetLengthReqdForData(QString::fromUtf8("aü€\xF0\x9F\x98\x80")), 1 + 2 + 3 + 4);
}

TEST_F(WinFileTest, AnAtomicWriteReplacesTheFileOnlyWhenCommitted)
{
    const QString path = Path("a.txt");
    const QByteArray old = "old\r\n";
    struct SCase
    {
        const char* what;
        bool commit;
        QByteArray expected;
    };
    const SCase cases[] = {{"closed without commit", false, old}, {"committed", true, "new\r\nline\r\n"}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(old);
        }
        // Group and others get read access, so a replacement file left at 0600 would be caught by
        // the mode check at the end of the loop.
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
        CWinFile file;
        ASSERT_TRUE(file.CreateFileAtomic(path));
        EXPECT_TRUE(file.WriteString("new\nline\n"));
        // The position counts the bytes as written: 3 + 2 + 4 + 2, with each line feed as CR LF.
        EXPECT_EQ(file.GetCurPos(), 11);
        EXPECT_EQ(ReadBytes(path), old);
        if (test.commit) {
            EXPECT_TRUE(file.Commit());
        }
        file.Close();
        EXPECT_EQ(ReadBytes(path), test.expected);
        // Hidden files are listed too, so a temporary file under a dotted name would show.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
        // The file keeps its mode, written or not.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::ReadOther | QFileDevice::ReadGroup);
    }
    // A plain write is ended by Commit too; nothing is left to commit after.
    CWinFile plain;
    ASSERT_TRUE(plain.CreateFileW(Path("p.txt")));
    EXPECT_TRUE(plain.WriteString("p\n"));
    EXPECT_TRUE(plain.Commit());
    EXPECT_EQ(ReadBytes(Path("p.txt")), QByteArray("p\r\n"));
    EXPECT_FALSE(plain.Commit());
}

// The text stays in the file's buffer until its end, so a disk that is full
// or a file-size limit shows only at the final flush: Commit says so, and an
// atomic write leaves the old file byte for byte.
TEST_F(WinFileTest, AFailedFinalFlushFailsTheCommit)
{
    const QString path = Path("style.zqsl");
    const QByteArray old = "the old style\r\n";
    // With its CR LF the text has 3002 bytes, more than the limit of 2048, yet small enough for
    // the buffer, so WriteString still succeeds.
    const QString text = QString(3000, u'x') + "\n";
    for (const bool atomic : {true, false}) {
        SCOPED_TRACE(atomic ? "atomic" : "plain");
        WriteBytes(path, old);
        CWinFile file;
        {
            CFileSizeLimit limit(2048);
            ASSERT_TRUE(atomic ? file.CreateFileAtomic(path) : file.CreateFileW(path));
            EXPECT_TRUE(file.WriteString(text));
            EXPECT_FALSE(file.Commit());
        }
        EXPECT_TRUE(file.HasWriteFailed());
        if (atomic) {
            EXPECT_EQ(ReadBytes(path), old);
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"style.zqsl"});
        }

        // A plain write that is only closed keeps the failure for the caller.
        {
            CFileSizeLimit limit(2048);
            ASSERT_TRUE(file.CreateFileW(path));
            EXPECT_TRUE(file.WriteString(text));
            file.Close();
        }
        EXPECT_TRUE(file.HasWriteFailed());

        const QString full = FullDevicePath();
        if (full.isEmpty())
            continue;
        ASSERT_TRUE(atomic ? file.CreateFileAtomic(full) : file.CreateFileW(full));
        EXPECT_TRUE(file.WriteString("a short text\n"));
        EXPECT_FALSE(file.Commit());
        // The device must still be a device: an atomic write may not put an ordinary file in its
        // place.
        EXPECT_FALSE(QFileInfo(full).isFile());
    }
}

TEST_F(WinFileTest, WritesMixedTextsOfEveryLength)
{
    // Short and long runs of ASCII between line feeds and wider characters,
    // so every position of a character inside an eight-unit block occurs.
    const QString pool[] = {"a",
                            "Z",
                            " ",
                            "\n",
                            "\r",
                            QString(QChar(0xE9)),
                            QString(QChar(0x7FF)),
                            QString(QChar(0x800)),
                            QString(QChar(0x20AC)),
                            QString::fromUtf8("\xF0\x9F\x98\x80")};
    QRandomGenerator random(4711);
    CWinFile file;
    ASSERT_TRUE(file.CreateFileW(Path("mixed.txt")));
    QByteArray expected;
    QString all;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = random.bounded(40);
        for (int k = 0; k < length; ++k) {
            // Mostly ASCII letters, as in real archives.
            const int pick = random.bounded(30);
            // Picks 0 to 19 give the letters a to t, and 20 to 29 the ten pool entries, among them
            // U+07FF and U+0800, where UTF-8 goes from two bytes to three.
            text += pick < 20 ? QString(QChar(u'a' + pick)) : pool[pick - 20];
        }
        ASSERT_TRUE(file.WriteString(text));
        QByteArray bytes = text.toUtf8();
        // A carriage return from the pool stays, so CR LF in the text becomes CR CR LF in the
        // file.
        bytes.replace("\n", "\r\n");
        expected += bytes;
        all += text;
    }
    file.Close();
    EXPECT_EQ(ReadBytes(Path("mixed.txt")), expected);

    // And back, line by line, without the trailing white space.
    QStringList lines = all.split(u'\n');
    for (QString& line : lines) {
        // ReadLine trims the end of a line, and of the characters used here only these two are
        // white space before a line feed.
        while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\r'))
            line.chop(1);
    }
    // Splitting after a final line feed leaves one empty entry, which ReadLine does not return as
    // a line.
    if (all.endsWith(u'\n'))
        lines.removeLast();
    ASSERT_TRUE(file.OpenFileForReading(Path("mixed.txt"), false));
    EXPECT_EQ(ReadAllLines(file), lines);
}

TEST_F(WinFileTest, LargeWritesRoundTrip)
{
    // Longer than the write buffer, with surrogate pairs everywhere, so one
    // straddles every chunk boundary somewhere.
    QString text;
    // Each three steps add 3 + 4 + 4 = 11 bytes, so the text comes to 733333 bytes before its
    // tail.
    for (int i = 0; i < 200000; ++i)
        text += QString::fromUtf8(i % 3 ? "\xF0\x9F\x98\x80" : "a\xC3\xA9");
    text += "\nend";
    CWinFile file;
    ASSERT_TRUE(file.CreateFileW(Path("big.txt")));
    ASSERT_TRUE(file.WriteString(text));
    file.Close();
    QByteArray expected = text.toUtf8();
    expected.replace("\n", "\r\n");
    EXPECT_EQ(ReadBytes(Path("big.txt")), expected);
}

TEST_F(WinFileTest, ReadLineTrimsAndCutsAt65535Bytes)
{
    const QByteArray longLine(70000, 'x');
    WriteBytes(Path("r.txt"), "first \t\r\n\r\n  indented\n" + longLine + "\r\n\xC3\xA9t\xC3\xA9\r\nlast");
    CWinFile file;
    ASSERT_TRUE(file.OpenFileForReading(Path("r.txt"), false));
    const QStringList lines = ReadAllLines(file);
    // The file has six lines; the long one comes in two pieces, of 65535 and 4465 bytes.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], ""); // the file reader does not skip blank lines
    EXPECT_EQ(lines[2], "  indented");
    EXPECT_EQ(lines[3], QString(65535, u'x'));
    EXPECT_EQ(lines[4], QString(70000 - 65535, u'x'));
    EXPECT_EQ(lines[5], QString::fromUtf8("été"));
    EXPECT_EQ(lines[6], "last");
    EXPECT_TRUE(file.IsEof());
    QString line = "unchanged";
    EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(WinFileTest, Utf16FilesCountCodeUnits)
{
    QString text = "one\r\n" + QString(65540, u'y') + "\r\n" + QString::fromUtf8("\xF0\x9F\x98\x80z");
    QByteArray bytes("\xFF\xFE", 2);
    // Low byte first, to match the mark FF FE, whatever the byte order of the machine.
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    WriteBytes(Path("u.txt"), bytes);
    CWinFile file;
    ASSERT_TRUE(file.OpenFileForReading(Path("u.txt"), false));
    EXPECT_EQ(file.GetCurPos(), 2); // after the mark
    QString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(file.ReadLine(line));
    // The cut falls after 65535 code units, not bytes, and leaves 5 of the 65540 for the next
    // call.
    EXPECT_EQ(line.size(), 65535);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "yyyyy");
    const qint64 before = file.GetCurPos();
    ASSERT_TRUE(file.Read(2, line));
    EXPECT_EQ(line, QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(file.SetCurPos(before));
    ASSERT_TRUE(file.Read(10, line)); // fewer left than asked for
    EXPECT_EQ(line, QString::fromUtf8("\xF0\x9F\x98\x80z"));
    // A short read still succeeds; only a read with nothing left fails.
    EXPECT_FALSE(file.Read(1, line));
}

TEST_F(WinFileTest, RawReadsPositionsAndTextMode)
{
    WriteBytes(Path("t.txt"), "ab\r\ncd\xC3\xA9\r\n");
    CWinFile file;
    ASSERT_TRUE(file.OpenFileForReading(Path("t.txt"), false));
    QString text = "x";
    EXPECT_TRUE(file.Read(0, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(file.Read(4, text));
    EXPECT_EQ(text, "ab\r\n");
    EXPECT_EQ(file.GetCurPos(), 4);
    EXPECT_EQ(file.GetNextChar(), u'c');
    file.UnGetChar();
    // Five bytes for four read, so the zero left at the end closes the string.
    char bytes[5] = {};
    EXPECT_TRUE(file.ReadUTF8(4, bytes));
    EXPECT_EQ(QByteArray(bytes), "cd\xC3\xA9");
    EXPECT_TRUE(file.SetCurPos(0));
    // The file has 10 bytes. A refused move leaves the position alone, since the next line read is
    // still the first.
    EXPECT_FALSE(file.SetCurPos(1000));
    EXPECT_TRUE(file.ReadLine(text));
    EXPECT_EQ(text, "ab");
    file.Close();

    // Text mode reads CR LF as one line feed.
    ASSERT_TRUE(file.OpenFileForReading(Path("t.txt"), true));
    // Seven counts UTF-8 bytes after the line end is folded: 2 + 1 + 2 + 2.
    EXPECT_TRUE(file.Read(7, text));
    EXPECT_EQ(text, QString::fromUtf8("ab\ncd\xC3\xA9"));
    // Only the last line end is left, so one empty line comes before the end of the file.
    EXPECT_TRUE(file.ReadLine(text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(file.IsEof());
    file.Close();

    EXPECT_FALSE(file.OpenFileForReading(Path("missing.txt"), false));
    EXPECT_FALSE(file.CreateFileW(Path("no/such/folder/f.txt")));
    EXPECT_FALSE(file.WriteString("nothing open"));
}

// ---------------------------------------------------------------- memory file

TEST(StringFileTest, EveryWrittenLineIsFollowedByAnEmptyLine)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver a(&archiver);
    EXPECT_EQ(ErrorOf([&] {
                  a.StartSavingObject("State", 2);
                  a.Save("n", qint32(3));
                  a.Save("text", QString("one\n\nthree"));
                  CStringArrayEx items{"i"};
                  a.Save("items", &items);
                  a.EndSavingObject("State");
              }),
              0);
    // The count after "text:" is the number of lines, with the empty one included. Each line
    // written ends in two line feeds, so that empty line shows as four in a row.
    EXPECT_EQ(file.GetContent(), "State.2{\n\nn:3\n\ntext:3\n\none\n\n\n\nthree\n\n---|||StringEnd|||---\n\n"
                                 "CStringArrayEx.1{\n\nnitems:1\n\nstring:1\n\ni\n\n}\n\n}\n\n");

    // Read back from the text, without a header: the empty line is lost.
    CStringFile reader;
    reader.InitContent(file.GetContent());
    CBetterTextArchiver readArchiver(&reader, QString());
    CEnhArchiver r(&readArchiver);
    int version = 0;
    qint32 n = 0;
    QString text;
    CStringArrayEx items;
    EXPECT_EQ(ErrorOf([&] {
                  r.StartLoadingObject("State", &version);
                  r.Load("n", n);
                  r.Load("text", text);
                  r.Load("items", &items);
                  r.EndLoadingObject("State");
              }),
              0);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(text, "one\nthree");
    EXPECT_EQ(items, CStringArrayEx({"i"}));
}

TEST(StringFileTest, ReadLineRules)
{
    CStringFile file;
    file.InitContent("\nfirst  \r\n\r\n\nsecond\nthird");
    // The search for the line feed starts one past the position, so a line
    // feed right at the start belongs to the first line.
    QStringList lines = ReadAllLines(file);
    EXPECT_EQ(lines, QStringList({"\nfirst", "second", "third"}));
    QString line;
    EXPECT_FALSE(file.ReadLine(line));

    EXPECT_TRUE(file.OpenFileForReading("ignored", false));
    EXPECT_EQ(file.GetCurPos(), 0);
    file.SetCurPos(1);
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "first");
    // After "first" the reader also passes the blank CR LF and LF at 10 to 12, and stops on the s
    // of "second".
    EXPECT_EQ(file.GetCurPos(), 13);
}

TEST(StringFileTest, CharactersAndRawOperations)
{
    CStringFile file;
    EXPECT_TRUE(file.CreateFileW("ignored"));
    EXPECT_TRUE(file.WriteString("abc"));
    // The position is that of the last character, the line feed at index 3, not the length of 4.
    EXPECT_EQ(file.GetCurPos(), 3);
    EXPECT_EQ(file.GetContent(), "abc\n");
    file.SetCurPos(0);
    // The position is that of the character read last.
    EXPECT_EQ(file.GetNextChar(), u'b');
    EXPECT_EQ(file.GetNextChar(), u'c');
    EXPECT_FALSE(file.IsEof());
    // Moving onto the last character, index 3, is already the end; stepping back by one undoes
    // that.
    EXPECT_EQ(file.GetNextChar(), u'\n');
    EXPECT_TRUE(file.IsEof());
    file.UnGetChar();
    EXPECT_FALSE(file.IsEof());

    // Raw data is not carried by a memory file.
    QString text = "kept";
    // The call reports success but leaves text as it was, and the writes below likewise store
    // nothing.
    EXPECT_TRUE(file.Read(5, text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(file.WriteUTF8(3, "xyz"));
    EXPECT_TRUE(file.Write(3, "xyz"));
    EXPECT_EQ(file.GetContent(), "abc\n");
}

TEST(StringFileTest, EmbeddedDataIsNotCarried)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    WriteBytes(logo, "data");
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    archiver.SetIntegrateExternalFiles(1, dir.filePath("recreated"));
    CEnhArchiver a(&archiver);
    EXPECT_EQ(ErrorOf([&] { a.SaveFile("logo", logo); }), 0);
    EXPECT_EQ(file.GetContent(), "logo:1\n\n" + logo + "\n\nlogo:9\n\n---|||StringEnd|||---\n\n");

    // With the source gone, the path below can only come from the archive text, and a copy could
    // only come from embedded data.
    ASSERT_TRUE(QFile::remove(logo));
    CStringFile reader;
    reader.InitContent(file.GetContent());
    CBetterTextArchiver readArchiver(&reader, QString());
    readArchiver.SetIntegrateExternalFiles(1, dir.filePath("recreated"));
    CEnhArchiver r(&readArchiver);
    QString path;
    EXPECT_EQ(ErrorOf([&] { r.LoadFile("logo", path); }), 0);
    EXPECT_EQ(path, logo);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("recreated")));
}
