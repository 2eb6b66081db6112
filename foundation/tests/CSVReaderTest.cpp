#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>

#include "CSVReader.h"
#include "ItemsNValues.h"
#include "filebytes.h"
#include "qtprinters.h"

namespace {
using Rows = QList<QStringList>;

Rows RowsOf(const CCSVRecords& records)
{
    Rows rows;
    for (int i = 0; i < records.GetSize(); ++i)
        rows.append(*records.GetAt(i));
    return rows;
}

Rows Parse(const QString& text, bool trim = false)
{
    CCSVRecords records;
    CCSVFacade facade;
    facade.SetTrimSpaces(trim);
    EXPECT_TRUE(facade.ParseCSVString(text, &records));
    return RowsOf(records);
}

std::string Show(const Rows& rows)
{
    std::string out;
    for (const QStringList& row : rows) {
        out += "[";
        for (const QString& field : row)
            out += "<" + field.toStdString() + ">";
        out += "]";
    }
    return out;
}

QByteArray Utf16WithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}
} // namespace

TEST(CSVParserTest, RowsAndFields)
{
    const struct
    {
        QString text;
        Rows rows;
    } cases[] = {
        {"a,b\n", {{"a", "b"}}},
        {"a,b", {{"a", "b"}}}, // no final line feed: the same row
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"", {}},
        {"\n", {{""}}}, // a blank line is one empty field
        {"\n\n", {{""}, {""}}},
        {"a,,b", {{"a", "", "b"}}},
        {"a,", {{"a", ""}}},
        {"a,\n", {{"a", ""}}},
        // A row whose last field is quoted ends with one more, empty, field.
        {"\"a\",\"b\"\n", {{"a", "b", ""}}},
        {"\"a\",\"b\"", {{"a", "b", ""}}},
        {"\"\"", {{"", ""}}},
        // Line feeds and commas inside quotes belong to the field.
        {"\"a\nb\",c\n", {{"a\nb", "c"}}},
        {"\"1,2\",3", {{"1,2", "3"}}},
        // A doubled quote is one quote.
        {"\"x\"\"y\",z", {{"x\"y", "z"}}},
        {"\"\"\"\",z", {{"\"", "z"}}},
        // Blanks after the closing quote, and one comma, are skipped.
        {"\"a\"   ,b", {{"a", "b"}}},
        {"\"a\",,b", {{"a", "", "b"}}},
        // Text before an opening quote is dropped; text after a closing one
        // starts a new field.
        {"pre\"q\",b", {{"q", "b"}}},
        {"\"q\"post,b", {{"q", "post", "b"}}},
        {"\"q\" post", {{"q", "post"}}},
        // An unterminated quote runs to the end of the text.
        {"\"abc,def\nghi", {{"abc,def\nghi", ""}}},
        {"a,\"b", {{"a", "b", ""}}},
        // Carriage returns outside quotes are dropped; inside they stay.
        {"a\r,b\r\n", {{"a", "b"}}},
        {"\"a\r\nb\"\r\n", {{"a\r\nb", ""}}},
        // Text beyond Latin-1, a surrogate pair included, passes untouched.
        {QString::fromUtf8("Größe,\xF0\x9F\x98\x80\n"),
         {{QString::fromUtf8("Größe"), QString::fromUtf8("\xF0\x9F\x98\x80")}}},
    };
    for (const auto& c : cases) {
        const Rows rows = Parse(c.text);
        EXPECT_EQ(rows, c.rows) << "input: " << c.text.toStdString() << "\ngot: " << Show(rows);
    }
}

TEST(CSVParserTest, CarriageReturnLineFeedCountsAsLineFeed)
{
    const QString lf = "name,value\nRed,1\n\n  Blue , 2 \n\"x,y\",z\n";
    QString crlf = lf;
    crlf.replace("\n", "\r\n");
    for (bool trim : {false, true}) {
        const Rows expected = Parse(lf, trim);
        EXPECT_EQ(expected.size(), 5);
        EXPECT_EQ(Parse(crlf, trim), expected) << trim;
    }
}

TEST(CSVParserTest, TrimmingTakesOnlyUnquotedFields)
{
    const QString text = "  a  , \" b \" ,\tc \n";
    EXPECT_EQ(Parse(text, true), Rows({{"a", " b ", "c"}}));
    EXPECT_EQ(Parse(text, false), Rows({{"  a  ", " b ", "\tc "}}));
}

TEST(CSVParserTest, ParserHandsEachRowToItsReceiver)
{
    class CCountingReceiver : public ICSVOutputReceiver
    {
    public:
        void ReceiveRow(CStringArrayEx& row) override { rows.append(row.join("|")); }
        QStringList rows;
    } receiver;
    CStringStream stream("a,b\nc\n");
    CCSVParser parser(&stream, &receiver);
    parser.Parse();
    EXPECT_EQ(receiver.rows, QStringList({"a|b", "c"}));

    // The stream is used up; another pass finds nothing.
    parser.Parse();
    EXPECT_EQ(receiver.rows.size(), 2);
}

TEST(CSVParserTest, StringStreamGetAndPeek)
{
    CStringStream stream("ab");
    QChar c;
    ASSERT_TRUE(stream.Peek(c));
    EXPECT_EQ(c, u'a');
    ASSERT_TRUE(stream.Get(c));
    EXPECT_EQ(c, u'a');
    ASSERT_TRUE(stream.Get(c));
    EXPECT_EQ(c, u'b');
    EXPECT_FALSE(stream.Peek(c));
    EXPECT_FALSE(stream.Get(c));
}

TEST(CSVParserTest, HugeFieldsAndManyRows)
{
    const QString big(200000, u'x');
    QString text = "\"" + big + "\"\"" + big + "\",end\n";
    for (int i = 0; i < 20000; ++i)
        text += "r,";
    const Rows rows = Parse(text);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({big + "\"" + big, "end"}));
    EXPECT_EQ(rows[1].size(), 20001);
    EXPECT_EQ(rows[1].last(), "");
}

TEST(CSVParserTest, RowsAfterAWideRowKeepOnlyTheirOwnSize)
{
    // A wide row must not leave its buffer size to the rows after it: each
    // stored row's capacity stays proportional to its own field count.
    const int wide = 20000;
    QString text = QString("x,").repeated(wide - 1) + "x\n";
    const QString shortRow = "a,b,c\n";
    for (int i = 0; i < 50; ++i)
        text += shortRow;
    text += "\"q\",last"; // a quoted field and no final line feed

    CCSVRecords records;
    ASSERT_TRUE(CCSVFacade().ParseCSVString(text, &records));
    ASSERT_EQ(records.GetSize(), 52);
    EXPECT_EQ(records.GetAt(0)->size(), wide);
    qsizetype largest = 0;
    for (int i = 1; i < records.GetSize(); ++i) {
        ASSERT_LE(records.GetAt(i)->size(), 3) << i;
        largest = std::max(largest, records.GetAt(i)->capacity());
    }
    EXPECT_LT(largest, 64);
}

TEST(CSVFacadeTest, FilesInUtf8AndUtf16AppendTheirRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QString::fromUtf8("Land,Zeitzone\n\"Österreich, Wien\",+01:00\r\n");
    const Rows expected = {{"Land", "Zeitzone"}, {QString::fromUtf8("Österreich, Wien"), "+01:00"}};
    const QString utf8 = dir.filePath("list-utf8.csv");
    const QString utf16 = dir.filePath("list-utf16.csv");
    WriteBytes(utf8, text.toUtf8());
    WriteBytes(utf16, Utf16WithMark(text));

    for (const QString& path : {utf8, utf16}) {
        CCSVRecords records;
        CStringArrayEx first = {"kept"};
        records.AddRow(first);
        CCSVFacade facade;
        ASSERT_TRUE(facade.ParseCSVFile(path, &records)) << path.toStdString();
        Rows all = {{"kept"}};
        all.append(expected);
        EXPECT_EQ(RowsOf(records), all) << path.toStdString();
    }
}

TEST(CSVFacadeTest, UnreadableFileIsReportedAndAddsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CCSVRecords records;
    CCSVFacade facade;
    EXPECT_FALSE(facade.ParseCSVFile(dir.filePath("missing.csv"), &records));
    EXPECT_FALSE(facade.ParseCSVFile(dir.path(), &records)); // a folder
    EXPECT_EQ(records.GetSize(), 0);

    // An empty file is read and has no rows.
    const QString empty = dir.filePath("empty.csv");
    WriteBytes(empty, QByteArray());
    EXPECT_TRUE(facade.ParseCSVFile(empty, &records));
    EXPECT_EQ(records.GetSize(), 0);
}

TEST(CSVRecordsTest, AddDeleteDestroy)
{
    CCSVRecords records;
    CStringArrayEx row = {"a", "b"};
    records.AddRow(row);
    row[0] = "changed"; // the records keep their own copy
    CStringArrayEx second = {"c"};
    records.AddRow(second);
    CStringArrayEx third = {"d"};
    records.AddRow(third);
    EXPECT_EQ(RowsOf(records), Rows({{"a", "b"}, {"c"}, {"d"}}));
    EXPECT_EQ(records.GetAt(-1), nullptr);
    EXPECT_EQ(records.GetAt(3), nullptr);

    records.DeleteAt(1);
    EXPECT_EQ(RowsOf(records), Rows({{"a", "b"}, {"d"}}));
    records.DeleteAt(5); // outside: nothing
    records.DeleteAt(-1);
    EXPECT_EQ(records.GetCount(), 2);
    records.Destroy();
    EXPECT_EQ(records.GetSize(), 0);
}

TEST(CSVRecordsTest, AppendRecordsSkipsAtMostOneRow)
{
    CCSVRecords source;
    CCSVFacade().ParseCSVString("head\none\ntwo\n", &source);
    const struct
    {
        int skip;
        Rows rows;
    } cases[] = {
        {0, {{"x"}, {"head"}, {"one"}, {"two"}}},
        {1, {{"x"}, {"one"}, {"two"}}},
        {5, {{"x"}, {"one"}, {"two"}}},
        {-1, {{"x"}, {"one"}, {"two"}}},
    };
    for (const auto& c : cases) {
        CCSVRecords target;
        CStringArrayEx x = {"x"};
        target.AddRow(x);
        target.AppendRecords(&source, c.skip);
        EXPECT_EQ(RowsOf(target), c.rows) << c.skip;
    }
    EXPECT_EQ(source.GetSize(), 3); // the source is unchanged

    // Appending records to themselves doubles them once.
    source.AppendRecords(&source, 0);
    EXPECT_EQ(RowsOf(source), Rows({{"head"}, {"one"}, {"two"}, {"head"}, {"one"}, {"two"}}));
}

TEST(ItemsNValuesTest, NameValueAndSelectedOfALine)
{
    const struct
    {
        QString line;
        QString name;
        QString value;
        int selected;
    } cases[] = {
        {"Red", "Red", "Red", 0},
        {"Red,1,Selected", "Red", "1", 1},
        {"Red,\" \"", "Red", "Red", 0},   // a quoted blank value
        {"Red,\"  \"", "Red", "Red", 0},  // two blanks
        {"Red,\"   \"", "Red", "   ", 0}, // three blanks are a value
        {"Red,", "Red", "Red", 0},
        {"Red,,y", "Red", "Red", 1},
        {"  Red  ,  1  ", "Red", "1", 0},     // unquoted fields are trimmed
        {"\" Red \",\" 1\"", "Red", " 1", 0}, // the name is trimmed, a quoted value not
        {"Red,1,CHECKED", "Red", "1", 1},
        {"Red,1,s", "Red", "1", 1},
        {"Red,1,Y", "Red", "1", 1},
        {"Red,1,yes", "Red", "1", 0},
        {"Red,1,\"selected \"", "Red", "1", 0},
        {"Red,1,", "Red", "1", 0},
        {"\"Red, dark\",\"#800\",selected,extra", "Red, dark", "#800", 1},
    };
    for (const auto& c : cases) {
        CItemsNValues items(false);
        ASSERT_TRUE(items.Parse(c.line)) << c.line.toStdString();
        ASSERT_EQ(items.GetItemCount(), 1) << c.line.toStdString();
        EXPECT_EQ(items.GetNameAt(0), c.name) << c.line.toStdString();
        EXPECT_EQ(items.GetValueAt(0), c.value) << c.line.toStdString();
        EXPECT_EQ(items.IsSelectedAt(0), c.selected) << c.line.toStdString();
    }
}

TEST(ItemsNValuesTest, GroupRowsAreDroppedOnlyWhenAsked)
{
    const QString text = "Colours>\r\n{\r\nRed\r\n}\r\n";
    CItemsNValues grouped(true);
    ASSERT_TRUE(grouped.Parse(text));
    ASSERT_EQ(grouped.GetItemCount(), 1);
    EXPECT_EQ(grouped.GetNameAt(0), "Red");

    CItemsNValues plain(false);
    ASSERT_TRUE(plain.Parse(text));
    ASSERT_EQ(plain.GetItemCount(), 4);
    EXPECT_EQ(plain.GetNameAt(0), "Colours>");
    EXPECT_EQ(plain.GetNameAt(1), "{");

    // Blank lines, trimmed braces and headings with a blank before ">" go;
    // ">" inside a name and a quoted brace with text stay.
    CItemsNValues mixed(true);
    ASSERT_TRUE(mixed.Parse("Sizes >,x\n\n  {  \nS,1\na>b\n\"{ }\"\n,value\n }\nL\n"));
    QStringList names;
    for (int i = 0; i < mixed.GetItemCount(); ++i)
        names << mixed.GetNameAt(i);
    EXPECT_EQ(names, QStringList({"S", "a>b", "{ }", "L"}));
    EXPECT_EQ(mixed.GetValueAt(0), "1");
}

TEST(ItemsNValuesTest, ParseReplacesTheItemsAndReportsAnEmptyList)
{
    CItemsNValues items(true);
    ASSERT_TRUE(items.Parse("a\nb\n"));
    EXPECT_EQ(items.GetItemCount(), 2);
    EXPECT_FALSE(items.Parse("Group>\n{\n}\n\n"));
    EXPECT_EQ(items.GetItemCount(), 0);
    ASSERT_TRUE(items.Parse("c"));
    EXPECT_EQ(items.GetItemCount(), 1);
    EXPECT_EQ(items.GetNameAt(0), "c");

    CItemsNValues plain(false);
    EXPECT_FALSE(plain.Parse(""));
    EXPECT_TRUE(plain.Parse("\n")); // one blank item
    EXPECT_EQ(plain.GetNameAt(0), "");
}

TEST(ItemsNValuesTest, MissingRowsGiveEmptyAnswers)
{
    CItemsNValues items(false);
    items.Parse("Red,1,selected");
    for (int i : {-1, 1, 100}) {
        EXPECT_EQ(items.GetNameAt(i), "") << i;
        EXPECT_EQ(items.GetValueAt(i), "") << i;
        EXPECT_EQ(items.IsSelectedAt(i), 0) << i;
    }
}
