/*
 * Checks how CPostDataMaker builds the text of a form post. AddField appends name=value pairs,
 * joined by & in the order of the calls, and GetPostData returns what has been gathered so far, so
 * more fields can follow. The key given to the constructor decides what happens to a value:
 * without one it is escaped, with one it is enciphered as EncryptWithKey does.
 */
#include <gtest/gtest.h>

#include "PasswordCipher.h"
#include "PostDataMaker.h"
#include "qtprinters.h"

TEST(PostDataMakerTest, EncodesNamesAndValues)
{
    const struct
    {
        QString name;
        QString value;
        // Tab, vertical tab, form feed and space each become +, while CR and LF are escaped as %0D
        // and %0A. Even - _ . and ~ are escaped. Code 233 gives the single %E9, but the euro sign,
        // code 8364, gives three UTF-8 bytes.
        QString pair;
    } cases[] = {
        {"err", "File not found: a.txt", "err=File+not+found%3A+a%2Etxt"},
        {"err", "line1\r\nline2", "err=line1%0D%0Aline2"},
        {"blanks", "a\tb\vc\fd e", "blanks=a+b+c+d+e"},
        {"my name", "x=1&y=2?", "my+name=x%3D1%26y%3D2%3F"},
        {"safe", "AZaz09-_.~%+", "safe=AZaz09%2D%5F%2E%7E%25%2B"},
        {"empty", "", "empty="},
        {"", "v", "=v"},
        // Codes up to 255 as their own code, above that as UTF-8 bytes.
        {"latin", QString::fromUtf8("\xC3\xA9\xC2\xA0"), "latin=%E9%A0"},
        {"euro", QString::fromUtf8("\xE2\x82\xAC"), "euro=%E2%82%AC"},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), "emoji=%F0%9F%98%80"},
        {"nul", QString(QChar(0)), "nul=%00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair.toStdString());
        // The braces matter: with QString() in their place this would declare a function.
        CPostDataMaker maker(QString{});
        maker.AddField(c.name, c.value);
        EXPECT_EQ(maker.GetPostData(), c.pair);
    }
}

TEST(PostDataMakerTest, JoinsPairsInOrder)
{
    CPostDataMaker maker("");
    EXPECT_EQ(maker.GetPostData(), QString());
    maker.AddField("b", "2");
    EXPECT_EQ(maker.GetPostData(), QString("b=2"));
    maker.AddField("a", "1");
    maker.AddField("b", "3");
    EXPECT_EQ(maker.GetPostData(), QString("b=2&a=1&b=3"));
}

TEST(PostDataMakerTest, KeyEnciphersEveryValue)
{
    const QString key = "request key";
    CPostDataMaker maker(key);
    maker.AddField("user name", QString::fromUtf8("J\xC3\xBCrgen"));
    maker.AddField("blank", "");
    const QStringList pairs = maker.GetPostData().split(u'&');
    ASSERT_EQ(pairs.size(), 2);

    // The hex cipher text needs no escaping, and the name stays plain.
    ASSERT_TRUE(pairs[0].startsWith("user+name="));
    const QString hex = pairs[0].mid(QString("user+name=").size());
    QString expected;
    ASSERT_EQ(EncryptWithKey(QString::fromUtf8("J\xC3\xBCrgen"), key, expected), 1);
    EXPECT_EQ(hex, expected);
    QString plain;
    ASSERT_EQ(DecryptWithKey(hex, key, plain), 1);
    EXPECT_EQ(plain, QString::fromUtf8("J\xC3\xBCrgen"));

    // An empty value stays empty under a key as well and does not become a block of padding.
    EXPECT_EQ(pairs[1], QString("blank="));
}
