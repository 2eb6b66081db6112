/*
 * Exercises CTextArchiver on real files: values are written through one archiver, or as handmade
 * bytes, and then compared byte for byte or read back through a second archiver. Reading runs
 * forward through the tags, so the header comes first and values must be asked for in the order in
 * which they were written. In these tests 1 means success and 0 failure. The fixture gives each
 * test its own temporary directory and a single path that writers and readers share.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <limits>

#include "TaggedTextArchiver.h"
#include "WinFile.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

// The tagged archiver leaves string arrays and file references to a derived
// class; these tests need neither.
class CTaggedArchiver : public CTextArchiver
{
public:
    explicit CTaggedArchiver(CAbstractFile* file) : CTextArchiver(file) {}
    // Declaring Save and Load here hides the inherited overloads for texts and numbers; the using
    // declarations below bring them back.
    int Save(const QString&, CStringArrayEx*) override { return 0; }
    int SaveFile(const QString&, const QString&) override { return 0; }
    int Load(const QString&, CStringArrayEx*) override { return 0; }
    int LoadFile(const QString&, QString&) override { return 0; }
    using CTextArchiver::Load;
    using CTextArchiver::Save;
};

class TaggedTextArchiverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unusable path.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("tagged.txt");
    }

    // Writes a file through the archiver: the header, then whatever body does.
    void WriteFile(const std::function<void(CTaggedArchiver&)>& body)
    {
        // The file is declared before the archiver that receives its address, so it is destroyed
        // after it. Keep this order here and in the tests.
        CWinFile file;
        CTaggedArchiver archiver(&file);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // fails at its own checks.
        ASSERT_EQ(archiver.CreateFileW(m_path), 1);
        ASSERT_EQ(archiver.WriteHeader("persons", "1.2", "Brevanto Forms"), 1);
        body(archiver);
        // The archiver is closed before returning because callers open the same path again right
        // away.
        archiver.Close();
    }

    // Writes bytes as they are, for files made by hand.
    void WriteBytes(const QByteArray& bytes)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadBytes() const
    {
        // Opened without text mode, so CR LF pairs reach the comparison unchanged. A file that
        // cannot be opened gives empty bytes, which the callers' comparisons reject.
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

TEST_F(TaggedTextArchiverTest, WritesNestedTagsWithoutVersions)
{
    // Numbers ignore the user's locale.
    const CGermanLocaleScope german;
    WriteFile([](CTaggedArchiver& ar) {
        // The 7 is the object version; the expected bytes below do not contain it.
        EXPECT_EQ(ar.StartSavingObject("Person", 7), 1);
        EXPECT_EQ(ar.Save("age", qint32(-42)), 1);
        // Doubles are written with six decimals, and the separator must stay a point where German
        // notation would use a comma.
        EXPECT_EQ(ar.SaveDouble("height", 1.5), 1);
        EXPECT_EQ(ar.Save("name", QString("Ann")), 1);
        // An empty value still gets its pair of tags.
        EXPECT_EQ(ar.Save("empty", QString()), 1);
        EXPECT_EQ(ar.EndSavingObject("Person"), 1);
    });
    // The disk file writes every line feed as CR LF.
    EXPECT_EQ(ReadBytes(), QByteArray("<header>\r\n"
                                      "<sign>persons</sign>\r\n"
                                      "<version>1.2</version>\r\n"
                                      " <progname>Brevanto Forms</progname>\r\n"
                                      "</header>\r\n"
                                      "<Person>\r\n"
                                      "<age>-42</age>\r\n"
                                      "<height>1.500000</height>\r\n"
                                      "<name>Ann</name>\r\n"
                                      "<empty></empty>\r\n"
                                      "</Person>\r\n"));
}

TEST_F(TaggedTextArchiverTest, ValuesAndObjectsReadBack)
{
    const CGermanLocaleScope german;
    const qint32 extremes[] = {std::numeric_limits<qint32>::min(), 0, std::numeric_limits<qint32>::max()};
    WriteFile([&](CTaggedArchiver& ar) {
        ar.StartSavingObject("Person", 2);
        for (qint32 value : extremes)
            ar.Save("n", value);
        // -0.25 is exact in binary and fits into six decimals, so it can be compared for equality
        // after reading.
        ar.SaveDouble("ratio", -0.25);
        ar.Save("notes", QString("first words"));
        ar.StartSavingObject("Address", 1);
        ar.Save("city", QString("Linz"));
        ar.EndSavingObject("Address");
        ar.Save("after", qint32(5));
        ar.EndSavingObject("Person");
        ar.StartSavingObject("Next", 1);
        ar.EndSavingObject("Next");
    });

    CWinFile file;
    CTaggedArchiver ar(&file);
    ASSERT_EQ(ar.OpenFile(m_path), 1);
    QString sign, version, progname;
    ASSERT_EQ(ar.ReadHeader(sign, version, progname), 1);
    EXPECT_EQ(sign, "persons");
    EXPECT_EQ(version, "1.2");
    EXPECT_EQ(progname, "Brevanto Forms");
    // The sign and version from the header stay available from the archiver after ReadHeader has
    // returned them.
    EXPECT_EQ(ar.GetFileSign(), "persons");
    EXPECT_EQ(ar.GetFileVersion(), "1.2");

    // The version is not stored: the caller's value stays.
    int objectVersion = 9;
    ASSERT_EQ(ar.StartLoadingObject("Person", &objectVersion), 1);
    EXPECT_EQ(objectVersion, 9);
    // The same key was written three times; each Load consumes one tag, so the values come back in
    // the order in which they were saved.
    for (qint32 expected : extremes) {
        qint32 value = 1;
        ASSERT_EQ(ar.Load("n", value), 1);
        EXPECT_EQ(value, expected);
    }
    double ratio = 0;
    ASSERT_EQ(ar.LoadDouble("ratio", ratio), 1);
    EXPECT_EQ(ratio, -0.25);
    QString notes;
    ASSERT_EQ(ar.Load("notes", notes), 1);
    EXPECT_EQ(notes, "first words");

    // Peeking does not consume the object.
    QString next;
    ASSERT_EQ(ar.ReadNextClassName(next), 1);
    EXPECT_EQ(next, "Address");
    ASSERT_EQ(ar.ReadNextClassName(next), 1);
    EXPECT_EQ(next, "Address");
    ASSERT_EQ(ar.StartLoadingObject("Address", &objectVersion), 1);
    QString city;
    ASSERT_EQ(ar.Load("city", city), 1);
    EXPECT_EQ(city, "Linz");
    ASSERT_EQ(ar.EndLoadingObject("Address"), 1);

    // Ending an object skips what was not read of it.
    ASSERT_EQ(ar.EndLoadingObject("Person"), 1);
    // "after" was left unread inside Person. Finding Next here shows that the skip passed both
    // that value and the end tag of Person.
    ASSERT_EQ(ar.StartLoadingObject("Next", &objectVersion), 1);
    ASSERT_EQ(ar.EndLoadingObject("Next"), 1);
    ar.Close();
}

TEST_F(TaggedTextArchiverTest, SpecialCharactersAreEscapedAndRestored)
{
    // Reading must undo exactly one level of escaping. The fourth text already looks escaped, and
    // undoing a second level would shorten it, so it would no longer equal the original.
    const struct
    {
        QString text;
        QByteArray written;
    } cases[] = {
        {"a<b&c", "a&lt;b&amp;c"},
        {"&lt;", "&amp;lt;"}, // an entity in the text stays text
        {"x > y && z", "x &gt; y &amp;&amp; z"},
        {"&amp;gt;", "&amp;amp;gt;"},
        {"</v>", "&lt;/v&gt;"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        WriteFile([&](CTaggedArchiver& ar) { ar.Save("v", c.text); });
        EXPECT_TRUE(ReadBytes().contains("<v>" + c.written + "</v>\r\n"));

        CWinFile file;
        CTaggedArchiver ar(&file);
        ASSERT_EQ(ar.OpenFile(m_path), 1);
        QString sign, version, progname;
        ASSERT_EQ(ar.ReadHeader(sign, version, progname), 1);
        QString text;
        // Each case writes to the same path, so the value found right after the header must be
        // that of the current case, not of an earlier one.
        ASSERT_EQ(ar.Load("v", text), 1);
        EXPECT_EQ(text, c.text);
        ar.Close();
    }
}

TEST_F(TaggedTextArchiverTest, TagNamesMatchWithoutRegardToCase)
{
    WriteFile([](CTaggedArchiver& ar) {
        ar.StartSavingObject("Person", 1);
        ar.Save("Name", QString("Ann"));
        ar.Save("AGE", qint32(30));
        ar.EndSavingObject("Person");
    });
    CWinFile file;
    CTaggedArchiver ar(&file);
    ASSERT_EQ(ar.OpenFile(m_path), 1);
    QString sign, version, progname;
    ASSERT_EQ(ar.ReadHeader(sign, version, progname), 1);
    int objectVersion = 1;
    // Case is ignored for objects and values alike, and for start and end tags: the object saved
    // as "Person" is opened as "PERSON" and closed as "person".
    ASSERT_EQ(ar.StartLoadingObject("PERSON", &objectVersion), 1);
    QString name;
    ASSERT_EQ(ar.Load("name", name), 1);
    EXPECT_EQ(name, "Ann");
    qint32 age = 0;
    ASSERT_EQ(ar.Load("age", age), 1);
    EXPECT_EQ(age, 30);
    EXPECT_EQ(ar.EndLoadingObject("person"), 1);
}

TEST_F(TaggedTextArchiverTest, NestedTagsStayInsideTheText)
{
    WriteBytes("<outer>\r\n<a>1</a>tail</outer>\r\n<last>x</last>\r\n");
    CWinFile file;
    CTaggedArchiver ar(&file);
    ASSERT_EQ(ar.OpenFile(m_path), 1);
    QString tag;
    // ReadNextTag consumes the start tag, so the text read next begins directly behind it, with
    // the line break.
    ASSERT_EQ(ar.ReadNextTag(tag), 1);
    EXPECT_EQ(tag, "outer");
    QString text;
    // The inner tags are returned as part of the text, unparsed; only the end tag with the
    // requested name stops the read.
    ASSERT_EQ(ar.ReadTillClosingTag(text, "OUTER"), 1);
    EXPECT_EQ(text, "\r\n<a>1</a>tail");
    // The file stands after the end tag.
    QString last;
    ASSERT_EQ(ar.Load("last", last), 1);
    EXPECT_EQ(last, "x");
}

TEST_F(TaggedTextArchiverTest, ReadsFailOnOtherNamesBadNumbersAndTheEnd)
{
    WriteBytes("<header>\r\n<sign>s</sign>\r\n<version>1.0</version>\r\n <progname>p</progname>\r\n"
               "</header>\r\n<obj>\r\n<age>abc</age>\r\n<ratio>x1</ratio>\r\n<size> 12px</size>\r\n"
               "<open>never closed\r\n");
    CWinFile file;
    CTaggedArchiver ar(&file);
    ASSERT_EQ(ar.OpenFile(m_path), 1);
    QString sign, version, progname;
    ASSERT_EQ(ar.ReadHeader(sign, version, progname), 1);
    int objectVersion = 1;
    EXPECT_EQ(ar.StartLoadingObject("other", &objectVersion), 0);

    qint32 age = 7;
    // "abc" has no leading number, so the load fails and the variable keeps its old value.
    EXPECT_EQ(ar.Load("age", age), 0);
    EXPECT_EQ(age, 7);
    double ratio = 2;
    EXPECT_EQ(ar.LoadDouble("ratio", ratio), 0);
    EXPECT_EQ(ratio, 2);
    // A number followed by other text scans as far as it goes.
    qint32 size = 0;
    // Load accepts only the tag that comes next, so success here means that the failed calls above
    // have already moved past obj, age and ratio. A failed read is therefore not repeatable with
    // another name or type.
    EXPECT_EQ(ar.Load("size", size), 1);
    EXPECT_EQ(size, 12);

    QString tag;
    ASSERT_EQ(ar.ReadNextTag(tag), 1);
    EXPECT_EQ(tag, "open");
    QString text = "stale";
    // Unlike a failed Load, this clears the output text. The search for the missing end tag also
    // uses up the rest of the file, which is why no further tag is found below.
    EXPECT_EQ(ar.ReadTillClosingTag(text, "open"), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(ar.ReadNextTag(tag), 0);
}

TEST_F(TaggedTextArchiverTest, AKeyOtherThanTheNextOneFails)
{
    WriteFile([](CTaggedArchiver& ar) {
        ar.Save("first", QString("1"));
        ar.Save("second", QString("2"));
    });
    CWinFile file;
    CTaggedArchiver ar(&file);
    ASSERT_EQ(ar.OpenFile(m_path), 1);
    QString sign, version, progname;
    ASSERT_EQ(ar.ReadHeader(sign, version, progname), 1);
    QString text = "kept";
    // "second" does exist in the file, but Load does not search ahead: the next tag is "first", so
    // the call fails and the text stays as it was.
    EXPECT_EQ(ar.Load("second", text), 0);
    EXPECT_EQ(text, "kept");
}
