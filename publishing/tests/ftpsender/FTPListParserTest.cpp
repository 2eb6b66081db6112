/*
 * Runs single listing lines through the parser and compares what it fills in: name, marks, size,
 * time and id. The tests share one helper that copies the line to the heap, parses the copy with a
 * fixed "now" and checks that a name lies inside it. The entry points into that copy instead of
 * owning text, so the two travel together in one result. Tables of lines cover the formats,
 * shortened lines and the numeric fields.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <memory>
#include <string>

#include "FTPListParser.h"

namespace {
// 2024-06-01 00:00 UTC: the "now" of dates without a year.
constexpr qint64 kJune2024 = 1717200000;

// The parse of the line's first length bytes (all when -1), copied into a
// block of exactly that size so that a read past it is caught.
struct SListParse
{
    int result = 0;
    SFTPListEntry entry;
    // The entry's name and id point into this block, so it must live as long as they are read.
    // Returning the struct by value is fine: moving the unique_ptr leaves the heap block at its
    // address.
    std::unique_ptr<char[]> block;
    int length = 0;

    // The name is not zero-terminated, so its length must be used. "(none)" keeps a missing name
    // apart from an empty one.
    std::string Name() const
    {
        return entry.m_pName ? std::string(entry.m_pName, size_t(entry.m_nNameLen)) : std::string("(none)");
    }
};

// A length of -1 takes the whole line. The fixed default for now keeps dates without a year from
// depending on the day the test runs.
SListParse ParseListLine(const char* line, int length = -1, qint64 now = kJune2024)
{
    SListParse parse;
    parse.length = length < 0 ? int(std::strlen(line)) : length;
    parse.block.reset(new char[size_t(parse.length) + 1]);
    std::memcpy(parse.block.get(), line, size_t(parse.length));
    parse.result = CFTPListParser::Parse(&parse.entry, parse.block.get(), parse.length, now);
    if (parse.entry.m_pName) {
        // The name must start and end within the parsed bytes; its end may equal the end of the
        // line, as the name is the last field in most of these formats.
        EXPECT_GE(parse.entry.m_pName, parse.block.get());
        EXPECT_LE(parse.entry.m_pName + parse.entry.m_nNameLen, parse.block.get() + parse.length);
    }
    return parse;
}
} // namespace

// A result of 0 does not mean an untouched entry. The VMS line with the month XYZ still leaves the
// name CORE and the enterable mark, so a caller has to look at the result before using the rest.
TEST(FTPListParserTest, NamesAndMarksOfEachFormat)
{
    const struct
    {
        const char* line;
        int result;
        // The text after " -> " is cut off for a link only: "bin -> usr/bin" gives bin, while the
        // plain file a->b keeps its whole name. Blanks inside a name survive, as in "two
        // blanks.txt".
        const char* name; // "(none)" when no name is set
        // A link carries both marks, since its target may be a folder or a file, and the device
        // line carries neither. CORE.DIR;1 becomes the enterable CORE, but .DIR;1 has nothing
        // before the suffix and stays the retrievable .DIR.
        int enterable;
        int retrievable;
    } cases[] = {
        // Unix
        {"-rw-r--r--   1 root     other        531 Jan 29 03:26 README", 1, "README", 0, 1},
        {"dr-xr-xr-x   2 root     other        512 Apr  8  1994 etc", 1, "etc", 1, 0},
        {"-rw-r--r--   1 owner        531 Jan 29 03:26 nogroup.txt", 1, "nogroup.txt", 0, 1},
        {"lrwxrwxrwx   1 root     other          7 Jan 25 00:17 bin -> usr/bin", 1, "bin", 1, 1},
        {"-rw-r--r--   1 ftp      ftp           12 Mar  3  2020 two  blanks.txt", 1, "two  blanks.txt", 0, 1},
        {"-rw-r--r--   1 ftp      ftp           12 Mar  3  2020 a->b", 1, "a->b", 0, 1},
        {"crw-rw-rw-   1 root     root      1,   3 Jun 21  1999 null", 1, "null", 0, 0},
        {"-rw-r--r--   1 root     other        531 JAN 29 03:26 capitals", 1, "capitals", 0, 1},
        {"-rw-r--r--   1 root     other        531 jan 29 03:26 lower", 1, "lower", 0, 1},
        {"-rw-r--r--   1 root     other        531 jAn 29 03:26 mixed", 1, "mixed", 0, 1},
        {"total 14786", 0, "(none)", 0, 0},
        {"drwxr-xr-x   2 root     other        512", 0, "(none)", 1, 0},
        {"-rw-r--r--   1 root     other        531 Jan 29 3 short-time", 0, "(none)", 0, 1},
        // NetWare and NetPresenz
        {"d [R----F--] supervisor            512       Jan 16 18:53    login", 1, "login", 1, 0},
        {"- [R----F--] rhesus             214059       Oct 20 15:27    cx.exe", 1, "cx.exe", 0, 1},
        {"drwxrwxr-x               folder        2 May 10  1996 network", 1, "network", 1, 0},
        {"-------r--         326  1391972  1392298 Nov 22  1995 MegaPhone.sit", 1, "MegaPhone.sit", 0, 1},
        // MS-DOS
        {"04-27-00  09:09PM       <DIR>          licensed", 1, "licensed", 1, 0},
        {"07-18-00  10:16AM                 9834 form.php", 1, "form.php", 0, 1},
        {"04-27-00  09:09PM       <DIR>", 0, "(none)", 1, 0},
        {"04-27-00  09:09", 0, "(none)", 0, 0},
        // MultiNet and VMS
        {"CORE.DIR;1      1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)", 1, "CORE", 1, 0},
        {"00README.TXT;1      2 30-DEC-1996 17:44 [SYSTEM] (RWED,RWED,RE,RE)", 1, "00README.TXT", 0, 1},
        {"CORE.DIR;1      1  8-XYZ-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)", 0, "CORE", 1, 0},
        {"CORE.DIR;1      1  8-SEP-1996 16:09", 0, "CORE", 1, 0},
        {".DIR;1      1  8-SEP-1996 16:09 [SYSTEM]", 1, ".DIR", 0, 1},
        // EPLF
        {"+i8388621.29609,m824255902,/,\tdev", 1, "dev", 1, 0},
        {"+i8388621.44468,m839956783,r,s10376,\tRFCEPLF", 1, "RFCEPLF", 0, 1},
        {"+i8388621.29609,m824255902,/,dev", 0, "(none)", 1, 0},
        // Too short, or of no known format
        {"d", 0, "(none)", 0, 0},
        {"", 0, "(none)", 0, 0},
        {"Volume in drive C has no label", 0, "(none)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SListParse parse = ParseListLine(c.line);
        EXPECT_EQ(parse.result, c.result);
        EXPECT_EQ(parse.Name(), c.name);
        // The marks are compared as yes or no, so another nonzero value would also count as set.
        EXPECT_EQ(parse.entry.m_nEnterable != 0, c.enterable != 0);
        EXPECT_EQ(parse.entry.m_nRetrievable != 0, c.retrievable != 0);
    }
}

// Shortens one Unix line at its end. Three bytes less leave README as REA, still a valid line;
// seven less also remove the blank after 03:26, so no name is left and the result is 0.
TEST(FTPListParserTest, ReadsNoByteBeyondTheLength)
{
    const char* const line = "-rw-r--r--   1 root     other        531 Jan 29 03:26 README";
    const struct
    {
        int length;
        int result;
        const char* name;
    } cases[] = {
        {int(std::strlen(line)) - 3, 1, "REA"},
        {int(std::strlen(line)) - 7, 0, "(none)"}, // ends with the time: no blank, no name
        {1, 0, "(none)"},
        {0, 0, "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const SListParse parse = ParseListLine(line, c.length);
        EXPECT_EQ(parse.result, c.result);
        EXPECT_EQ(parse.Name(), c.name);
    }
    // Every line ending (for every format) cuts cleanly.
    for (const char* full : {"04-27-00  09:09PM       <DIR>          licensed",
                             "CORE.DIR;1      1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)",
                             "+i8388621.29609,m824255902,/,\tdev"}) {
        // Tries each length from 0 to the full line. The results are not compared, because a cut
        // line may or may not parse; the helper still checks that a name stays inside.
        for (int length = 0; length <= int(std::strlen(full)); ++length)
            ParseListLine(full, length);
    }
}

TEST(FTPListParserTest, SizesTimesAndIds)
{
    const struct
    {
        const char* line;
        // Decides the year when the line has none. For Jan 29 seen on 1 June 2024, 2023 lies 489
        // days back and is refused, so 2024 is taken. Seen on 10 January 2024, 2023 is only 346
        // days back and stays. Dec 25 seen on 20 December 2024 gives 2024, five days ahead.
        qint64 now;
        // 1 when the line gives a size, otherwise 0, as for a <DIR> line and the VMS line.
        int sizeKind;
        // Needs 64 bits: the row with 4294967296, which is 2 to the power of 32, would become 0 in
        // a 32-bit integer.
        qint64 size;
        // Tells how exact the time is: 1 for the seconds of an EPLF line, 2 for a date with hour
        // and minute, 3 for a day alone, whose time is then midnight.
        int timeKind;
        // Seconds since 1970, with the line's clock read as UTC. 12:05AM is five minutes past
        // midnight: 09:09PM of that day less 21 hours and 240 seconds leaves 300 seconds into the
        // day.
        qint64 time;
        const char* id;
    } cases[] = {
        {"dr-xr-xr-x   2 root     other        512 Apr  8  1994 etc", kJune2024, 1, 512, 3, 765763200, ""},
        // A date without a year: the first year from last year on that puts
        // it less than 350 days before now.
        {"-rw-r--r--   1 root     other        531 Jan 29 03:26 README", kJune2024, 1, 531, 2, 1706498760,
         ""},
        {"-rw-r--r--   1 root     other        531 Jan 29 03:26 README", 1704844800, 1, 531, 2, 1674962760,
         ""},
        {"-rw-r--r--   1 root     other        531 Dec 25  4:05 gift", 1734652800, 1, 531, 2, 1735099500, ""},
        {"-rw-r--r--   1 root     other  4294967296 Apr  8  1994 big", kJune2024, 1, 4294967296, 3, 765763200,
         ""},
        {"drwxrwxr-x               folder        2 May 10  1996 network", kJune2024, 1, 2, 3, 831686400, ""},
        {"04-27-00  09:09PM       <DIR>          licensed", kJune2024, 0, 0, 2, 956869740, ""},
        {"04-27-00  12:05AM                 9834 form.php", kJune2024, 1, 9834, 2,
         956869740 - 21 * 3600 - 240, ""},
        {"CORE.DIR;1      1  8-SEP-1996 16:09 [SYSTEM] (RWE,RWE,RE,RE)", kJune2024, 0, 0, 2, 842198940, ""},
        {"+i8388621.44468,m839956783,r,s10376,\tRFCEPLF", kJune2024, 1, 10376, 1, 839956783, "8388621.44468"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SListParse parse = ParseListLine(c.line, -1, c.now);
        EXPECT_EQ(parse.result, 1);
        EXPECT_EQ(parse.entry.m_nSizeKind, c.sizeKind);
        EXPECT_EQ(parse.entry.m_nSize, c.size);
        EXPECT_EQ(parse.entry.m_nTimeKind, c.timeKind);
        EXPECT_EQ(parse.entry.m_nTime, c.time);
        const std::string id =
            parse.entry.m_pId ? std::string(parse.entry.m_pId, size_t(parse.entry.m_nIdLen)) : "";
        EXPECT_EQ(id, c.id);
        // The id kind must agree with the id: 1 for the EPLF row, whose id stops before the comma,
        // and 0 where no id is expected.
        EXPECT_EQ(parse.entry.m_nIdKind, *c.id ? 1 : 0);
    }
}
