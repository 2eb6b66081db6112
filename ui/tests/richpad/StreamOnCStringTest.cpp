// The byte stream over a text through which the editor's HTML moves.
#include <QtEndian>
#include <gtest/gtest.h>

#include "HtmlEditCtrl2.h"

namespace {
using CStream = CHtmlEditCtrl2::CStreamOnCString;

// The low byte comes first whatever the host's byte order, so "a" gives 61 00. A character outside
// the basic plane is two QChars and gives four bytes.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        char unit[2];
        qToLittleEndian(c.unicode(), unit);
        bytes.append(unit, 2);
    }
    return bytes;
}

// Each chunk is a Write of its own, so a case can mix encodings from one chunk to the next. Every
// Write must report the whole chunk as taken.
QString Written(const QList<QByteArray>& chunks)
{
    CStream stream;
    for (const QByteArray& chunk : chunks) {
        quint32 written = 0;
        EXPECT_EQ(S_OK, stream.Write(chunk.constData(), quint32(chunk.size()), &written));
        EXPECT_EQ(quint32(chunk.size()), written);
    }
    return stream.GetText();
}
} // namespace

TEST(HtmlStream, ReadServesConsecutiveBytesInSmallChunksThenFalse)
{
    // 15 UTF-16 units with the emoji counted as two, so 30 bytes. Chunks of five cut units in
    // half, which the stream must allow, and the seventh read finds the end.
    const QString text = QStringLiteral("<p>Grüße 😀</p>");
    CStream stream(text);
    QByteArray served;
    char chunk[5];
    // Starts at a value no read here can give, so the 0 checked after the loop was stored by the
    // stream.
    quint32 read = 99;
    HRESULT result;
    while ((result = stream.Read(chunk, sizeof chunk, &read)) == S_OK) {
        ASSERT_GT(read, 0u);
        ASSERT_LE(read, 5u);
        served.append(chunk, read);
    }
    EXPECT_EQ(S_FALSE, result);
    EXPECT_EQ(0u, read);
    EXPECT_EQ(Utf16Le(text), served);
    EXPECT_EQ(S_FALSE, stream.Read(chunk, sizeof chunk, &read));
}

TEST(HtmlStream, ReadOfNothingOrIntoNoBuffer)
{
    CStream stream(QStringLiteral("abc"));
    char chunk[4];
    quint32 read = 99;
    EXPECT_EQ(E_POINTER, stream.Read(nullptr, 4, &read));
    EXPECT_EQ(0u, read);
    // Takes four of the six bytes; two are left, so the next request comes before the end.
    ASSERT_EQ(S_OK, stream.Read(chunk, 4, &read));
    // A request of zero bytes before the end starts reading over.
    EXPECT_EQ(S_FALSE, stream.Read(chunk, 0, &read));
    // Without the restart this would give "c", the last character.
    ASSERT_EQ(S_OK, stream.Read(chunk, 2, &read));
    EXPECT_EQ('a', chunk[0]);
    EXPECT_EQ(S_FALSE, CStream().Read(chunk, 4, &read));
}

TEST(HtmlStream, WriteTellsUtf16FromUtf8ByEachChunk)
{
    const QByteArray bom("\xFF\xFE", 2);
    struct SCase
    {
        const char* name;
        QList<QByteArray> chunks;
        QString text;
    };
    // The UTF-8 literal is split before "e" because a hex escape would take that letter as another
    // digit. The text with a zero byte needs its length of 5, or QByteArray would stop at "ab".
    const SCase cases[] = {
        {"mark skipped", {bom + Utf16Le(QStringLiteral("Grüße €"))}, QStringLiteral("Grüße €")},
        {"UTF-16 of ASCII without mark", {Utf16Le(QStringLiteral("<b>x</b>"))}, QStringLiteral("<b>x</b>")},
        {"UTF-8",
         {QByteArray("Gr\xC3\xBC\xC3\x9F"
                     "e \xE2\x82\xAC")},
         QStringLiteral("Grüße €")},
        {"chunks appended", {QByteArray("ab"), bom + Utf16Le(QStringLiteral("cd"))}, QStringLiteral("abcd")},
        {"UTF-8 up to a zero byte", {QByteArray("ab\0cd", 5)}, QStringLiteral("ab")},
        {"UTF-16 up to a zero character",
         {bom + Utf16Le(QStringLiteral("ab")) + QByteArray(2, '\0') + Utf16Le("c")},
         QStringLiteral("ab")},
        {"mark alone", {bom}, QString()},
        {"nothing", {QByteArray()}, QString()},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.text, Written(c.chunks)) << c.name;
}

TEST(HtmlStream, WriteOfNoDataWithACountFails)
{
    CStream stream;
    quint32 written = 99;
    EXPECT_EQ(E_POINTER, stream.Write(nullptr, 4, &written));
    EXPECT_EQ(0u, written);
    EXPECT_TRUE(stream.GetText().isEmpty());
}
