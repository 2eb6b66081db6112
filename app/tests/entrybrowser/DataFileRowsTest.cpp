// The data viewer's rows read from the data files where they lie: each row
// as the CSV reader reads the whole file, whatever its quoting, line ends
// and encoding; the heading row once over several files, each file's rows
// under its own headings; a column read in order for sorting.

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CSVReader.h"
#include "DataFileRows.h"

namespace {

class DataFileRowsTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    // Every row as the reader gives the whole files, the heading row once.
    static QList<QStringList> WholeFiles(const QStringList& paths)
    {
        CCSVRecords all;
        for (const QString& path : paths) {
            CCSVRecords records;
            if (CCSVFacade().ParseCSVFile(path, &records))
                all.AppendRecords(&records, all.GetSize() > 0 ? 1 : 0);
        }
        QList<QStringList> rows;
        for (int i = 0; i < all.GetSize(); ++i)
            rows.append(*all.GetAt(i));
        return rows;
    }
    static QList<QStringList> Rows(const CDataFileRows& rows)
    {
        QList<QStringList> read;
        if (!rows.GetHeadings().isEmpty())
            read.append(rows.GetHeadings());
        for (int record = 0; record < rows.GetRecordCount(); ++record)
            read.append(rows.GetRecord(record));
        return read;
    }

    QTemporaryDir m_dir;
};

TEST_F(DataFileRowsTest, EachRowReadsAsTheWholeFileReadsIt)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"line feeds", "Name,Comments\nAnna,first\nBen,second\n"},
        {"CR LF, no last line end", "Name,Comments\r\nAnna,first\r\nBen,second"},
        {"quoted commas, quotes and line breaks",
         "Name,Comments\r\n\"Anna, A.\",\"two\r\nlines, \"\"quoted\"\"\"\r\nBen,\"\"\r\n"},
        {"an unclosed quote runs to the end", "Name,Comments\nAnna,\"open\nBen,x\n"},
        {"empty lines and carriage returns at the end", "Name\n\nAnna\n\r\r"},
        {"text after a closing quote, blanks after it", "Name,Comments\nx\"Anna\"  ,b\"c\"d\n"},
        {"UTF-8 with its mark and beyond Latin", "\xEF\xBB\xBFName,Gr\xC3\xBC\xC3\x9F"
                                                 "e\n\xE6\x97\xA5,\xF0\x9F\x98\x80\n"},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFE", 2) + QByteArray(utf16(u"Name,Note\r\n\"Zoë\n2\",x\r\nB,\"y\"\r\n"))},
        {"the text ends at a zero", QByteArray("Name\nAnna\n\0Ben\n", 15)},
        {"carriage returns inside fields", "Name,Comments\nAn\rna,\r\"x\"\r,y\r\n\"q\"\r\r\n"},
        {"heading only", "Name,Comments\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QStringLiteral("data.csv"), c.bytes);
        CDataFileRows rows;
        rows.Open({path});
        const QList<QStringList> whole = WholeFiles({path});
        EXPECT_EQ(Rows(rows), whole);
        // Each column read for sorting holds the rows' fields.
        for (int column = 0; column < 5; ++column) {
            QStringList expected;
            for (qsizetype row = 1; row < whole.size(); ++row)
                expected << whole[row].value(column);
            QStringList read;
            rows.ReadColumn(column, [&](int, const QString& text) { read << text; });
            EXPECT_EQ(read, expected) << "column " << column;
        }
    }
}

TEST_F(DataFileRowsTest, LaterFilesGiveTheirRowsWithoutTheirHeadingRowAndColumnsReadInOrder)
{
    const QString first = Write(QStringLiteral("first.csv"), "Name,Amount\r\nAnna,10\r\nBen,9\r\n");
    const QString empty = Write(QStringLiteral("empty.csv"), "");
    const QString second = Write(QStringLiteral("second.csv"), "Name,Amount\nCara,\"1,5\"\nDan\n");
    const QStringList paths{empty, m_dir.filePath(QStringLiteral("missing.csv")), first, second};
    CDataFileRows rows;
    rows.Open(paths);
    EXPECT_EQ(rows.GetHeadings(), (QStringList{"Name", "Amount"}));
    ASSERT_EQ(rows.GetRecordCount(), 4);
    EXPECT_EQ(Rows(rows), WholeFiles(paths));
    // A quoted last field is followed by an empty one, as the reader has it.
    EXPECT_EQ(rows.GetRecord(2), (QStringList{"Cara", "1,5", ""}));
    EXPECT_EQ(rows.GetRecord(4), QStringList());
    EXPECT_EQ(rows.GetRecord(-1), QStringList());

    QStringList column;
    rows.ReadColumn(
        1, [&](int record, const QString& text) { column << QString::number(record) + u'=' + text; });
    EXPECT_EQ(column, (QStringList{"0=10", "1=9", "2=1,5", "3="}));

    rows.Close();
    EXPECT_EQ(rows.GetRecordCount(), 0);
    EXPECT_TRUE(rows.GetHeadings().isEmpty());
    EXPECT_EQ(rows.GetRecord(0), QStringList());
}

// A form that gained a field and the unique id, then lost a field, left
// three files with other heading rows: every row stands under its own
// headings, in the records and in a column read for sorting; a column a
// file lacks is empty there.
TEST_F(DataFileRowsTest, FilesOfAFormThatGainedAndLostFieldsGiveEachRowUnderItsOwnHeadings)
{
    const QString oldest = Write(QStringLiteral("contact-2026-01-01-100000.csv"),
                                 "name,city,message\r\nAnna,Paris,hello\r\nBen,Rome,\"hi, there\"\r\n");
    const QString middle = Write(QStringLiteral("contact-2026-02-01-100000.csv"),
                                 "name,phone,city,message,UniqueID\r\nCara,555-0101,Berlin,hey,u1\r\n");
    const QString newest =
        Write(QStringLiteral("contact.csv"), "name,phone,message,UniqueID\r\nDan,555-0202,yo,u2\r\n");
    CDataFileRows rows;
    rows.Open({oldest, middle, newest});
    EXPECT_EQ(rows.GetHeadings(), (QStringList{"name", "phone", "city", "message", "UniqueID"}));
    EXPECT_EQ(Rows(rows), (QList<QStringList>{{"name", "phone", "city", "message", "UniqueID"},
                                              {"Anna", "", "Paris", "hello", ""},
                                              {"Ben", "", "Rome", "hi, there", ""},
                                              {"Cara", "555-0101", "Berlin", "hey", "u1"},
                                              {"Dan", "555-0202", "", "yo", "u2"}}));
    const auto column = [&](int index) {
        QStringList read;
        rows.ReadColumn(
            index, [&](int record, const QString& text) { read << QString::number(record) + u'=' + text; });
        return read;
    };
    EXPECT_EQ(column(2), (QStringList{"0=Paris", "1=Rome", "2=Berlin", "3="}));
    EXPECT_EQ(column(1), (QStringList{"0=", "1=", "2=555-0101", "3=555-0202"}));
    EXPECT_EQ(column(4), (QStringList{"0=", "1=", "2=u1", "3=u2"}));

    // Files in the other order, and a name twice in one heading row: the
    // second column of that name matches the other file's second.
    const QString twice = Write(QStringLiteral("twice.csv"), "name,note,note\r\nEve,a,b\r\n");
    const QString once = Write(QStringLiteral("once.csv"), "note,name\r\nc,Fay\r\n");
    rows.Open({newest, oldest});
    EXPECT_EQ(rows.GetHeadings(), (QStringList{"name", "city", "phone", "message", "UniqueID"}));
    EXPECT_EQ(rows.GetRecord(0), (QStringList{"Dan", "", "555-0202", "yo", "u2"}));
    EXPECT_EQ(rows.GetRecord(1), (QStringList{"Anna", "Paris", "", "hello", ""}));
    rows.Open({twice, once});
    EXPECT_EQ(rows.GetHeadings(), (QStringList{"name", "note", "note"}));
    EXPECT_EQ(Rows(rows),
              (QList<QStringList>{{"name", "note", "note"}, {"Eve", "a", "b"}, {"Fay", "c", ""}}));
}

// Rows longer than what is read at once, and many of them, keep their
// places.
TEST_F(DataFileRowsTest, LongRowsAndManyRowsKeepTheirPlaces)
{
    QByteArray bytes = "Name,Comments\n";
    const QByteArray longText = QByteArray(5 << 20, 'x');
    for (int row = 0; row < 50000; ++row) {
        bytes +=
            "Visitor " + QByteArray::number(row) + ",\"" + (row == 7 ? longText : "a, \"\"b\"\"\nc") + "\"\n";
    }
    const QString path = Write(QStringLiteral("big.csv"), bytes);
    CDataFileRows rows;
    rows.Open({path});
    ASSERT_EQ(rows.GetRecordCount(), 50000);
    EXPECT_EQ(rows.GetRecord(7).value(1).size(), longText.size());
    EXPECT_EQ(rows.GetRecord(49999), (QStringList{"Visitor 49999", "a, \"b\"\nc", ""}));
    int count = 0;
    bool inOrder = true;
    rows.ReadColumn(0, [&](int record, const QString& text) {
        inOrder = inOrder && record == count && text == QStringLiteral("Visitor %1").arg(record);
        ++count;
    });
    EXPECT_EQ(count, 50000);
    EXPECT_TRUE(inOrder);
}

} // namespace
