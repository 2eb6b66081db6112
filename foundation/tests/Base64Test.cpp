#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "Base64.h"

namespace {
class Base64Test : public ::testing::Test
{
protected:
    QByteArray Encode(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath("in.bin");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QByteArray out = "stale";
        const bool ok = CBase64::EncodeFile(path, out);
        EXPECT_EQ(ok, !bytes.isEmpty());
        return out;
    }

    QByteArray Decode(const QByteArray& text)
    {
        const QString path = m_dir.filePath("out.bin");
        EXPECT_TRUE(CBase64::DecodeToFile(text.constData(), text.size(), path));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(Base64Test, StandardVectors)
{
    const struct
    {
        QByteArray plain;
        QByteArray encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg==\n"},
        {"fo", "Zm8=\n"},
        {"foo", "Zm9v\n"},
        {"foob", "Zm9vYg==\n"},
        {"fooba", "Zm9vYmE=\n"},
        {"foobar", "Zm9vYmFy\n"},
        {QByteArray("\xFB\xFF\x00", 3), "+/8A\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain.toStdString());
        EXPECT_EQ(Encode(c.plain), c.encoded);
        EXPECT_EQ(Decode(c.encoded), c.plain);
    }
}

TEST_F(Base64Test, LinesOf72Characters)
{
    // 54 bytes fill one line exactly: its line feed and then the closing one,
    // so the full last line is followed by an empty line.
    const QByteArray full = Encode(QByteArray(54, '\x41'));
    EXPECT_EQ(full, QByteArray("QUFB").repeated(18) + "\n\n");
    // One byte more starts a second line that holds the padding.
    EXPECT_EQ(Encode(QByteArray(55, '\x41')), QByteArray("QUFB").repeated(18) + "\nQQ==\n");
    // A padded group that completes a line gets only the closing line feed.
    EXPECT_EQ(Encode(QByteArray(52, '\x41')), QByteArray("QUFB").repeated(17) + "QQ==\n");
    EXPECT_EQ(Encode(QByteArray(108, '\x41')),
              QByteArray("QUFB").repeated(18) + "\n" + QByteArray("QUFB").repeated(18) + "\n\n");
}

TEST_F(Base64Test, LargeBinaryRoundTripsAcrossBlocksAndSlices)
{
    QByteArray data(100003, Qt::Uninitialized);
    QRandomGenerator random(20240611);
    for (char& c : data)
        c = char(random.bounded(256));
    const QByteArray encoded = Encode(data);
    // Independent check of the alphabet and the padding.
    QByteArray joined = encoded;
    joined.replace("\n", "");
    EXPECT_EQ(joined, data.toBase64());
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 72);
    EXPECT_TRUE(encoded.endsWith("\n"));
    EXPECT_EQ(Decode(encoded), data);

    // Text that went through a text-mode stream, and stray characters.
    QByteArray noisy = encoded;
    noisy.replace("\n", "\r\n");
    noisy.insert(16383, "!* ");
    EXPECT_EQ(Decode(noisy), data);
}

TEST_F(Base64Test, CharactersOutsideTheAlphabetAreSkipped)
{
    EXPECT_EQ(Decode("Zm9v\r\n Ym\tFy\n=="), "foobar");
    EXPECT_EQ(Decode("Z=m=9=v"), "foo");
    EXPECT_EQ(Decode("Z"), ""); // six bits make no byte
    EXPECT_EQ(Decode("!!!"), "");
    EXPECT_EQ(Decode(""), "");
}

TEST_F(Base64Test, MissingFilesAndFolders)
{
    QByteArray out = "stale";
    EXPECT_FALSE(CBase64::EncodeFile(m_dir.filePath("missing.bin"), out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(CBase64::EncodeFile(m_dir.path(), out)); // a folder is not a readable file
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(CBase64::DecodeToFile("Zg==", 4, m_dir.filePath("no/folder/x.bin")));
}
