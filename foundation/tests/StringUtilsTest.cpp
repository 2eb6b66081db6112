/*
 * Fixes the exact results of the text, number, colour and digest helpers in CStringUtils and
 * CUtils, mostly through tables of inputs and expected outputs. Many helpers edit their argument
 * in place or fill an output argument, so the loops hand each call a fresh variable, and outputs
 * often start with stale content to show whether it is replaced or kept. Where two helpers are
 * inverses, such as splitting and joining or the two colour conversions, a round trip is checked
 * as well.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <climits>

#include "ColorText.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
// One character outside the 16-bit range: four bytes in UTF-8 but two QChars, a surrogate pair, in
// a QString.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
} // namespace

TEST(StringUtilsTest, Utf8Conversions)
{
    // The text mixes characters of one, two, three and four UTF-8 bytes, so each sequence length
    // is converted in both directions.
    const QString text = QString::fromUtf8("a\xC3\xA4\xE2\x82\xAC") + kEmoji;
    const QByteArray bytes("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(CStringUtils::MakeUtf8String(text), bytes);
    QByteArray out = "previous";
    CStringUtils::WideToUtf8(text, out);
    EXPECT_EQ(out, bytes);
    // A null QString must clear the output, not leave the bytes of the previous call in it.
    CStringUtils::WideToUtf8(QString(), out);
    EXPECT_TRUE(out.isEmpty());

    EXPECT_EQ(CStringUtils::Utf8StringToWide(bytes), text);
    QString wide = "previous";
    CStringUtils::Utf8ToWide(bytes.constData(), wide);
    EXPECT_EQ(wide, text);

    // Decoding stops at the first zero byte; invalid bytes become U+FFFD.
    EXPECT_EQ(CStringUtils::Utf8StringToWide(QByteArray("ab\0cd", 5)), QString("ab"));
    // 0xC3 opens a two-byte sequence that the end of the string cuts short; the broken byte turns
    // into one replacement character and the "x" before it survives.
    CStringUtils::Utf8ToWide("x\xC3", wide);
    EXPECT_EQ(wide, QString("x") + QChar(0xFFFD));
    // A UTF-8 mark is an ordinary character both ways.
    const QString marked = QChar(0xFEFF) + QString("x");
    EXPECT_EQ(CStringUtils::MakeUtf8String(marked), QByteArray("\xEF\xBB\xBFx"));
    EXPECT_EQ(CStringUtils::Utf8StringToWide("\xEF\xBB\xBFx"), marked);
    // A null pointer counts as empty text, and the output still holds the previous result here, so
    // it has to be cleared.
    CStringUtils::Utf8ToWide(nullptr, wide);
    EXPECT_TRUE(wide.isEmpty());
}

TEST(StringUtilsTest, TrimSlashes)
{
    const struct
    {
        const char* text;
        const char* trailing;
        const char* leading;
    } cases[] = {
        {" \\/\\// \t", "", ""},        {" \\/ \\ \t", "\\/ ", " \\"}, // white space inside stays
        {"  /a/b// ", "/a/b", "a/b//"}, {"\\\\server\\share\\", "\\\\server\\share", "server\\share\\"},
        {"a\\ /", "a\\ ", "a\\ /"}, // white space is trimmed first, only at the ends
        {"plain", "plain", "plain"},    {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString trailing = c.text;
        CStringUtils::TrimTrailingSlashes(trailing);
        EXPECT_EQ(trailing, QString(c.trailing));
        QString leading = c.text;
        CStringUtils::TrimLeadingSlashes(leading);
        EXPECT_EQ(leading, QString(c.leading));
    }
}

// The return value is the number of separators plus one, whether or not empty pieces are kept, so
// it can exceed the size of the list: "a,,b" without empty pieces returns 3 but yields two items.
// Empty text is the exception and returns 0 with no items, even when empty pieces are kept.
TEST(StringUtilsTest, SplitStringCountsEveryPiece)
{
    const struct
    {
        const char* text;
        int keepEmpty;
        int count;
        QStringList items;
    } cases[] = {
        {"", 1, 0, {}},
        {"abc", 0, 1, {"abc"}},
        {"a,,b", 0, 3, {"a", "b"}},
        {"a,,b", 1, 3, {"a", "", "b"}},
        {"a,", 0, 2, {"a"}},
        {"a,", 1, 2, {"a", ""}},
        {",", 0, 2, {}},
        {",", 1, 2, {"", ""}},
        {",x", 1, 2, {"", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " keep " + std::to_string(c.keepEmpty));
        // The old item must disappear, also for the empty text: the list is replaced, not
        // extended.
        QStringList items{"stale"};
        EXPECT_EQ(CStringUtils::SplitString(c.text, items, ',', c.keepEmpty), c.count);
        EXPECT_EQ(items, c.items);
    }
}

TEST(StringUtilsTest, JoinStringsEndsEveryElementWithTheSeparator)
{
    // The separator also follows the last element, which keeps an empty list (no text) distinct
    // from a list with one empty string (";").
    EXPECT_EQ(CStringUtils::JoinStrings({"a", "b"}, ','), QString("a,b,"));
    EXPECT_EQ(CStringUtils::JoinStrings({}, ','), QString());
    EXPECT_EQ(CStringUtils::JoinStrings({""}, ';'), QString(";"));

    const QString text = "one|two|three";
    QStringList items;
    ASSERT_EQ(CStringUtils::SplitString(text, items, '|', 0), 3);
    QString joined = CStringUtils::JoinStrings(items, '|');
    // Joining leaves one separator more than the split text had, so it is removed before the
    // comparison.
    joined.chop(1);
    EXPECT_EQ(joined, text);
}

TEST(StringUtilsTest, SearchHelpers)
{
    const QStringList items{"Abc", "abc", "abc"};
    EXPECT_EQ(CStringUtils::FindStringInArray(items, "abc"), 1);
    EXPECT_EQ(CStringUtils::FindStringInArray(items, "ABC"), -1);
    EXPECT_EQ(CStringUtils::FindStringInArray({}, ""), -1);

    // The result is the index of the first character outside the set. With an empty set that is
    // index 0, and -1 means that no such character exists, which includes empty text.
    EXPECT_EQ(CStringUtils::FindFirstNotOf("  x ", " "), 2);
    EXPECT_EQ(CStringUtils::FindFirstNotOf("abab", "ab"), -1);
    EXPECT_EQ(CStringUtils::FindFirstNotOf("", "ab"), -1);
    EXPECT_EQ(CStringUtils::FindFirstNotOf("x", ""), 0);

    // This is a test of characters, not of number syntax: digits, '.', '+' and '-' pass in any
    // arrangement, and so does empty text. An exponent, a comma or a space fails, so a true result
    // does not promise that the text parses as a number.
    for (const char* text : {"1-2+3", "", "12.5", "-.+", "0987654321"})
        EXPECT_TRUE(CStringUtils::IsNumericText(text)) << text;
    for (const char* text : {"1e5", " 1", "1,5", "x"})
        EXPECT_FALSE(CStringUtils::IsNumericText(text)) << text;
}

TEST(StringUtilsTest, EscapeHTML)
{
    // The double quote is escaped but the single quote is not, so the result does not fit inside a
    // single-quoted attribute.
    EXPECT_EQ(CStringUtils::EscapeHTML("a<b>&\"c'", false, false), QString("a&lt;b&gt;&amp;&quot;c'"));
    EXPECT_EQ(CStringUtils::EscapeHTML("&lt;", false, false), QString("&amp;lt;"));
    // The last flag turns line feeds into break tags and the one before it picks the form with the
    // closing slash; without the last flag the other has no effect on the line feed. Carriage
    // returns stay in the text.
    EXPECT_EQ(CStringUtils::EscapeHTML("a\r\nb\nc", true, true), QString("a\r<br />b<br />c"));
    EXPECT_EQ(CStringUtils::EscapeHTML("a\r\nb\nc", false, true), QString("a\r<br>b<br>c"));
    EXPECT_EQ(CStringUtils::EscapeHTML("a\nb", true, false), QString("a\nb"));
}

TEST(StringUtilsTest, EscapeJSString)
{
    // A line feed becomes a backslash and an "n", while a carriage return is dropped, so CR LF
    // gives a single escape.
    EXPECT_EQ(CStringUtils::EscapeJSString("l1\r\nl2\r\n"), QString("l1\\nl2\\n"));
    EXPECT_EQ(CStringUtils::EscapeJSString("it's \"x\""), QString("it\\'s \"x\""));
    // Backslashes first, so the escapes added later are not doubled.
    EXPECT_EQ(CStringUtils::EscapeJSString("a\\n\\'\n"), QString("a\\\\n\\\\\\'\\n"));
    EXPECT_EQ(CStringUtils::EscapeJSString("\r"), QString());
}

TEST(StringUtilsTest, MakeSafeNameKeepsLettersOfAnyAlphabet)
{
    // The space, the euro sign and the hyphen each become an underscore, hence three in a row;
    // letters, digits, the dot and existing underscores stay.
    EXPECT_EQ(CStringUtils::MakeSafeName(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                           "e \xE2\x82\xAC-1.x_y")),
              QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                "e___1.x_y"));
    const QString cyrillicCjk = QString::fromUtf8("\xD0\x98\xD0\xBC\xD1\x8F\xE5\x90\x8D\xD9\xA3");
    EXPECT_EQ(CStringUtils::MakeSafeName(cyrillicCjk), cyrillicCjk);
    const QString unsafe = "a/b\\c:d*e?f\"g<h>i|j k\tl";
    const QString safe = CStringUtils::MakeSafeName(unsafe);
    EXPECT_EQ(safe, QString("a_b_c_d_e_f_g_h_i_j_k_l"));
    // The length is counted in UTF-16 units and does not change: one for "x" and two for the
    // surrogate pair.
    EXPECT_EQ(CStringUtils::MakeSafeName("x" + kEmoji).size(), 3);
}

TEST(StringUtilsTest, IntegersAsText)
{
    EXPECT_EQ(CStringUtils::IntToString(-42), QString("-42"));
    EXPECT_EQ(CStringUtils::IntToString(INT_MIN), QString("-2147483648"));
    EXPECT_EQ(CStringUtils::IntToString(1234567), QString("1234567"));

    // Parsing skips leading white space, takes an optional sign and the digits right after it, and
    // stops at the first other character. Without digits the result is 0, so "- 5" gives 0, and a
    // caller cannot tell "abc" from "0".
    const struct
    {
        const char* text;
        int value;
    } ints[] = {{"12abc", 12},
                {"abc", 0},
                {"", 0},
                {"  -7x", -7},
                {"\t+5", 5},
                {"-", 0},
                {"- 5", 0},
                {"007", 7},
                {"1.9", 1},
                {"2147483647", INT_MAX},
                {"-2147483648", INT_MIN},
                {"x12", 0}};
    for (const auto& c : ints)
        EXPECT_EQ(CStringUtils::StringToInt(c.text), c.value) << c.text;
    // Far out of range: must not overflow into undefined behaviour.
    CStringUtils::StringToInt("99999999999999999999");

    // The result is the first number times 100 plus the second: "1.31" gives 1 * 100 + 31 = 131.
    // The second number is not scaled, so "0.9" gives 9, and a third part is ignored. White space
    // may precede a number, but the dot must directly follow the first one: "1 .5" gives 100.
    const struct
    {
        const char* text;
        int value;
    } versions[] = {{"1.31", 131},  {"2", 200},    {"abc", 0}, {"4.0", 400}, {"1.x", 100},
                    {" 3. 5", 305}, {"1 .5", 100}, {"0.9", 9}, {"", 0},      {"10.2.7", 1002}};
    for (const auto& c : versions)
        EXPECT_EQ(CStringUtils::VersionToNumber(c.text), c.value) << c.text;
}

TEST(StringUtilsTest, IsBlankTrimsInPlace)
{
    // The argument is changed even when the answer is false: it loses the white space at both ends
    // and keeps the space inside.
    QString text = " \t\r\n ";
    EXPECT_TRUE(CStringUtils::IsBlank(text));
    EXPECT_TRUE(text.isEmpty());
    text = "  a b \n";
    EXPECT_FALSE(CStringUtils::IsBlank(text));
    EXPECT_EQ(text, QString("a b"));
}

TEST(StringUtilsTest, ConvertToCRLFCountsEveryLineFeed)
{
    // A line feed that already follows a carriage return gets another one, so "b\r\n" becomes
    // "b\r\r\n". Converting the same text twice therefore doubles the carriage returns.
    QString text = "a\nb\r\nc\n";
    EXPECT_EQ(CStringUtils::ConvertToCRLF(text), 3);
    EXPECT_EQ(text, QString("a\r\nb\r\r\nc\r\n"));
    text = "none\r";
    EXPECT_EQ(CStringUtils::ConvertToCRLF(text), 0);
    EXPECT_EQ(text, QString("none\r"));
}

TEST(StringUtilsTest, GetWordBefore)
{
    // The position is the last character looked at, and it is moved to the white space before the
    // word, or to -1 at the start of the text. In "hello world", position 8 is the "r": the scan
    // back collects "wor" and stops on the space at 5. White space under the position is skipped
    // first, and a position past the end works like the last character.
    const struct
    {
        const char* text;
        int position;
        const char* word;
        int after;
    } cases[] = {
        {"hello world", 10, "world", 5},
        {"hello world", 8, "wor", 5},
        {"hello world", 4, "hello", -1},
        {"hello world", 5, "hello", -1},
        {"hello   ", 7, "hello", -1},
        {"a\tb", 2, "b", 1},
        {"   ", 2, "", -1},
        {"word", -1, "", -1},
        {"", 0, "", -1},
        {"one two", 99, "two", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.position));
        int position = c.position;
        EXPECT_EQ(CStringUtils::GetWordBefore(c.text, position), QString(c.word));
        EXPECT_EQ(position, c.after);
    }
}

TEST(StringUtilsTest, TrimScriptErrorLocation)
{
    // The cut starts at the white space before "file:" and runs to the end of the text, so only
    // the message remains.
    QString text = "Error: invalid value  \n file: /srv/form/bvn-lib.php\nline: 42";
    CUtils::TrimScriptErrorLocation(text);
    EXPECT_EQ(text, QString("Error: invalid value"));

    for (const char* unchanged : {"file: /srv/x-lib.php\nline: 1",         // location at the start
                                  "Error file: /srv/form.php\nline: 3",    // not a library file
                                  "Error -lib.php\nline: 3 file: x",       // library name before "file:"
                                  "Error file: /srv/x-lib.php line: 3"}) { // no line feed
        QString same = unchanged;
        CUtils::TrimScriptErrorLocation(same);
        EXPECT_EQ(same, QString(unchanged));
    }
}

TEST(StringUtilsTest, SortSmallArrays)
{
    // Duplicates must survive, and the two limits would expose a comparison by subtraction, which
    // overflows for them.
    QList<int> ints{3, -1, 2, -1, INT_MIN, INT_MAX, 0};
    CUtils::SortIntArray(ints);
    EXPECT_EQ(ints, QList<int>({INT_MIN, -1, -1, 0, 2, 3, INT_MAX}));
    // 32768 and 65535 would sort before 0 if the words were compared as signed 16-bit numbers.
    QList<quint16> words{65535, 0, 7, 32768, 7};
    CUtils::SortWordArray(words);
    EXPECT_EQ(words, QList<quint16>({0, 7, 7, 32768, 65535}));
    QList<int> empty;
    CUtils::SortIntArray(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(StringUtilsTest, ColoursAsHexText)
{
    // Red sits in the lowest byte of the colour but comes first in the text, so the bytes appear
    // reversed: 0x00123456 is written as 56, 34, 12.
    EXPECT_EQ(CUtils::ColorToHex(0x000000FF), QString("FF0000"));
    EXPECT_EQ(CUtils::ColorToHex(0x00FF0000), QString("0000FF"));
    EXPECT_EQ(CUtils::ColorToHex(0x00123456), QString("563412"));
    EXPECT_EQ(CUtils::ColorToHex(0), QString("000000"));
    // This value yields empty text, not the "000000" of black.
    EXPECT_EQ(CUtils::ColorToHex(0xFF000000), QString());

    quint32 colour = 1;
    ASSERT_TRUE(CUtils::HexToColor("FF0000", colour));
    EXPECT_EQ(colour, 0x000000FFu);
    ASSERT_TRUE(CUtils::HexToColor("563412", colour));
    EXPECT_EQ(colour, 0x00123456u);
    ASSERT_TRUE(CUtils::HexToColor("abcdef", colour));
    EXPECT_EQ(colour, 0x00EFCDABu);
    ASSERT_TRUE(CUtils::HexToColor("1 2 3", colour)); // each field skips white space
    EXPECT_EQ(colour, 0x00030201u);
    for (const quint32 value : {0x00000000u, 0x00FFFFFFu, 0x00A0B0C0u})
        ASSERT_TRUE(CUtils::HexToColor(CUtils::ColorToHex(value), colour) && colour == value) << value;

    // A failed read must leave the caller's colour alone, so the same start value is expected
    // after each bad text.
    colour = 0x00ABCDEF;
    for (const char* bad : {"", "FF00", "GG0000", "FF00ZZ", "#FF0000", "ABC"}) {
        EXPECT_FALSE(CUtils::HexToColor(bad, colour)) << bad;
        EXPECT_EQ(colour, 0x00ABCDEFu) << bad;
    }
}

// The names the style boxes use read and write the same texts.
TEST(StringUtilsTest, ColourTextNamesOfTheStyleBoxes)
{
    EXPECT_EQ(ColorToHexString(0x00FF8040), QString("4080FF"));
    EXPECT_EQ(ColorToHexString(0), QString("000000"));
    EXPECT_EQ(ColorToHexString(0xFF000000), QString());

    const struct
    {
        const char* text;
        bool read;
        quint32 colour;
    } cases[] = {
        {"FF8040", true, 0x004080FF}, {"F F F", true, 0x000F0F0F}, {"  0a0B0c", true, 0x000C0B0A},
        {"#FF8040", false, 0},        {"None", false, 0},          {"", false, 0},
        {"abc", false, 0}, // two fields, "ab" and "c"
    };
    for (const auto& c : cases) {
        quint32 colour = 0x00ABCDEF;
        EXPECT_EQ(HexStringToColor(c.text, colour), c.read) << c.text;
        // For texts that cannot be read, the table's colour is ignored and the start value is
        // expected.
        EXPECT_EQ(colour, c.read ? c.colour : 0x00ABCDEFu) << c.text;
    }
}

TEST(StringUtilsTest, MD5OfTextDigestsUtf8Bytes)
{
    EXPECT_EQ(CStringUtils::GetMD5OfText(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(CStringUtils::GetMD5OfText("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
    const QString text = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                           "e \xE2\x82\xAC") +
                         kEmoji;
    EXPECT_EQ(CStringUtils::GetMD5OfText(text), QString("e1678c65f64ec9f72476fbea4a671a4d"));

    // The same digest as the text saved as a UTF-8 file without a mark.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("t.txt");
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(path, text));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read back as raw bytes; a leading mark would add three bytes and change the
    // digest.
    EXPECT_EQ(CStringUtils::GetMD5OfText(text),
              QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
}
