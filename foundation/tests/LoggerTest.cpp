// The application log, the exception object and the string table.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <climits>

#include "Logger.h"
#include "QletException.h"
#include "StringTable.h"

namespace {
// A time-stamped line: local date and time with seconds, a tab, the text.
const QRegularExpression kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t)");

// Starts and ends each test without a logger or a log file. CLogger keeps its state in static
// members, so a logger left over from one test would otherwise write into the next.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLogger::Destroy();
        m_path = QDir(qEnvironmentVariable("BREVANTO_LOG_DIR")).filePath("zqsapp.log");
        // With an empty variable the path would be relative to the current folder, so the test
        // stops here.
        ASSERT_FALSE(qEnvironmentVariable("BREVANTO_LOG_DIR").isEmpty());
        QFile::remove(m_path);
    }
    void TearDown() override
    {
        CLogger::Destroy();
        QFile::remove(m_path);
    }

    QByteArray Contents() const
    {
        QFile file(m_path);
        // A file that cannot be opened reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The text of the last line, its time stamp checked and removed.
    QString LastText() const
    {
        QString text = QString::fromUtf8(Contents());
        EXPECT_TRUE(text.endsWith('\n'));
        // Without the final line feed, the last one remaining is the one before the last line. If
        // there is none, lastIndexOf gives -1 and the line starts at 0.
        text.chop(1);
        QString line = text.mid(text.lastIndexOf('\n') + 1);
        EXPECT_TRUE(kStamp.match(line).hasMatch()) << line.toStdString();
        return line.remove(kStamp);
    }

    void WriteFileOfSize(qint64 size)
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(QByteArray(size, 'a')), size);
    }

    QString m_path;
};

TEST_F(LoggerTest, NothingIsWrittenBeforeInitOrAfterDestroy)
{
    CLogger::Log("before init");
    // Both forms of Log, plain text and format with a number, have to stay silent without a
    // logger.
    CLogger::Log("%s %d", 1);
    EXPECT_FALSE(QFile::exists(m_path));

    ASSERT_EQ(CLogger::Init(), 1);
    ASSERT_NE(CLogger::m_pLogTrace, nullptr);
    CLogger::Destroy();
    EXPECT_EQ(CLogger::m_pLogTrace, nullptr);
    // Init has already written its banner, so the file is removed to make a later write visible.
    QFile::remove(m_path);
    CLogger::Log("after destroy");
    CLogger::Log("%d", 2);
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(LoggerTest, InitWritesABannerAndEachLineIsStampedUtf8WithLineFeeds)
{
    ASSERT_EQ(CLogger::Init(), 1);
    CLogger::Log(QString::fromUtf8("Grüße – upload started"));

    const QByteArray bytes = Contents();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.endsWith(QString::fromUtf8("\tGrüße – upload started\n").toUtf8()));

    const QString text = QString::fromUtf8(bytes);
    const QString stars(42, '*');
    const QStringList lines = text.split('\n');
    // The asterisk line stands alone after a blank separation; the title line
    // carries the program's name and its own time stamp.
    ASSERT_GE(lines.size(), 8);
    ASSERT_FALSE(QCoreApplication::applicationName().isEmpty());
    EXPECT_TRUE(kStamp.match(lines[0]).hasMatch());
    EXPECT_EQ(lines[0].mid(lines[0].indexOf('\t')), "\t");
    EXPECT_EQ(lines[2], stars);
    EXPECT_TRUE(
        QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\t)" +
                           QRegularExpression::escape(QCoreApplication::applicationName()) +
                           R"( Log Trace \d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)")
            .match(lines[5])
            .hasMatch())
        << lines[5].toStdString();
    EXPECT_EQ(LastText(), QString::fromUtf8("Grüße – upload started"));
}

TEST_F(LoggerTest, EachInitAddsABannerToTheSameFile)
{
    CLogger::Init();
    CLogger::Log("first run");
    // Called without Destroy in between; the second banner must follow the first run's text, not
    // replace it.
    CLogger::Init();
    CLogger::Log("second run");
    const QString text = QString::fromUtf8(Contents());
    EXPECT_EQ(text.count(QString(42, '*')), 2);
    EXPECT_EQ(text.count(" Log Trace "), 2);
    EXPECT_LT(text.indexOf("first run"), text.lastIndexOf(QString(42, '*')));
    EXPECT_EQ(LastText(), "second run");
}

TEST_F(LoggerTest, AFileOverTheLimitIsEmptiedBeforeTheNextLine)
{
    CLogger::Init();
    // The limit is 102400 bytes, or 100 * 1024. A file of exactly that size is kept and one byte
    // more empties it. The size is looked at before writing, so the new line itself may take the
    // file past the limit.
    const struct
    {
        qint64 size;
        bool emptied;
    } cases[] = {{102401, true}, {102400, false}, {500000, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFileOfSize(c.size);
        CLogger::Log("next line");
        const QByteArray bytes = Contents();
        const qsizetype kept = c.emptied ? 0 : c.size;
        EXPECT_EQ(bytes.left(kept), QByteArray(kept, 'a'));
        const QByteArray line = bytes.mid(kept);
        EXPECT_TRUE(kStamp.match(QString::fromUtf8(line)).hasMatch());
        EXPECT_TRUE(line.endsWith("\tnext line\n"));
        // Emptying the file does not bring the banner back; the new line is all that is added.
        EXPECT_EQ(line.count('\n'), 1);
    }
}

// The first supported integer conversion takes the value, and later ones stay as text. Conversions
// for other types, and those with a "*" width, are copied unchanged and do not use the value up,
// so "%s failed with %d" still fills in the number. "%%" becomes a single percent sign.
TEST_F(LoggerTest, TheFormatTakesOneIntegerAndKeepsOtherConversionsAsWritten)
{
    CLogger::Init();
    const struct
    {
        const char* format;
        // Narrowed to the type the conversion names: "%hd" turns 70000 into 70000 - 65536 = 4464,
        // and "%d" turns 4294967297, which is 2^32 + 1, into 1, while "%lld" keeps it whole.
        long value;
        // Flags follow the printf rules: a precision switches zero padding off, so "%08.3d" with
        // -7 gives four spaces and "-007", and the width of "%#010x" includes the "0x".
        const char* expected;
    } cases[] = {
        {"Uploaded %d files", 5, "Uploaded 5 files"},
        {"no placeholder here", 7, "no placeholder here"},
        {"%s", 1, "%s"},
        {"%s failed with %d", 3, "%s failed with 3"},
        {"%d of %d", 4, "4 of %d"},
        {"100%% done, code %d", 1, "100% done, code 1"},
        {"%n %p %5.2f %ls %i", 9, "%n %p %5.2f %ls 9"},
        {"%*d and %d", 6, "%*d and 6"},
        {"%05d|%-4d|", 42, "00042|%-4d|"},
        {"[%-4d]", 42, "[42  ]"},
        {"%+d %.3d", 5, "+5 %.3d"},
        {"%.3d", 7, "007"},
        {"%x", 255, "ff"},
        {"%#X", 255, "0XFF"},
        {"%o", 8, "10"},
        {"%#o", 8, "010"},
        {"%#x", 0, "0"},
        {"%#010x", 255, "0x000000ff"},
        {"%-+6d|", 5, "+5    |"},
        {"% d", 5, " 5"},
        {"%.0d|", 0, "|"},
        {"%08.3d", -7, "    -007"},
        {"%d", -2147483648L, "-2147483648"},
        {"%lld", LONG_MIN, "-9223372036854775808"},
        {"%3c|", 66, "  B|"},
        {"%u", -1, "4294967295"},
        {"%X", -1, "FFFFFFFF"},
        {"%hd", 70000, "4464"},
        {"%ld", -123, "-123"},
        {"%d", 4294967297L, "1"},
        {"%lld", 4294967297L, "4294967297"},
        {"%c!", 65, "A!"},
        {"trailing %", 1, "trailing %"},
        {"%y %d", 2, "%y 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CLogger::Log(c.format, c.value);
        EXPECT_EQ(LastText(), QString(c.expected));
    }
}

TEST_F(LoggerTest, TheLogFolderIsBesideTheProgramUnlessMoved)
{
    const QByteArray moved = qgetenv("BREVANTO_LOG_DIR");
    // The variable is absent only while this object is created and named, and is back before the
    // path is compared. The folder must therefore be settled by the end of SetLogFileName.
    qunsetenv("BREVANTO_LOG_DIR");
    CLogTrace trace;
    trace.SetLogFileName("zqsapp.log");
    qputenv("BREVANTO_LOG_DIR", moved);
    // The build tree's program folder is writable.
    EXPECT_EQ(trace.GetLogFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath("zqsapp.log"));

    CLogTrace movedTrace;
    movedTrace.SetLogFileName("zqsapp.log");
    EXPECT_EQ(movedTrace.GetLogFilePath(), m_path);
}

// --- the exception object and the string table ---

TEST(QletExceptionTest, TheTextComesFromTheStringTableOrTheCaller)
{
    BvnRegisterStrings({{61001, "The file could not be opened."}, {61002, "first"}});
    // Registering a number again replaces its text and leaves the other entries alone.
    BvnRegisterStrings({{61002, "replaced"}});

    EXPECT_EQ(CQletException().GetError(), "");
    EXPECT_EQ(CQletException(61001).GetError(), "The file could not be opened.");
    EXPECT_EQ(CQletException(61002).GetError(), "replaced");
    EXPECT_EQ(CQletException(61999).GetError(), "");

    CQletException error(61001);
    // A number without a text clears the earlier message instead of keeping it.
    error.SetError(61999);
    EXPECT_EQ(error.GetError(), "");
    error.SetError(QString("Own text"));
    EXPECT_EQ(error.GetError(), "Own text");

    // The copies are made before the original changes, so they show that each object keeps its own
    // text.
    const CQletException copy(error);
    CQletException assigned;
    assigned = error;
    error.SetError(QString("changed"));
    EXPECT_EQ(copy.GetError(), "Own text");
    EXPECT_EQ(assigned.GetError(), "Own text");

    try {
        // The text has to survive the trip through throw and catch, not just direct use.
        throw CQletException(61001);
    } catch (const CQletException& caught) {
        EXPECT_EQ(caught.GetError(), "The file could not be opened.");
    }
}
} // namespace
