/*
 * Table-driven checks of the CStringUtils helpers that split "Name <address>" text, build it,
 * judge a bare address, and take or judge its domain. The expected values are literals, so the
 * tables pin the exact behaviour, lenient results included. The tests share no state and need no
 * order.
 */
#include <gtest/gtest.h>

#include "StringUtils.h"
#include "qtprinters.h"

TEST(EmailAddressTest, ParseEmailAddress)
{
    const struct
    {
        QString text;
        bool result;
        const char* name;
        QString address;
    } cases[] = {
        {"  John Doe  < john@example.com > trailing", true, "John Doe", "john@example.com"},
        {"Team <no-at-sign>", true, "Team", "no-at-sign"},
        {"<j@x.com>", true, "", "j@x.com"},
        {"j@x.com", true, "", "j@x.com"},
        {"  j@x.com ", true, "", "  j@x.com "},
        {"no address", false, "", "no address"},
        {"Name <j@x.com", true, "", "Name <j@x.com"},
        {"a > b < c", false, "", "a > b < c"},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starting from "old" proves that both outputs are assigned even on failure: "no address"
        // must give an empty name and the whole text as address.
        QString name = "old", address = "old";
        EXPECT_EQ(CStringUtils::ParseEmailAddress(c.text, name, address), c.result);
        EXPECT_EQ(name, QString(c.name));
        EXPECT_EQ(address, c.address);
    }
}

TEST(EmailAddressTest, MakeAndParseRoundTrip)
{
    EXPECT_EQ(CStringUtils::MakeEmailAddress("", "j@x.com"), QString("j@x.com"));
    EXPECT_EQ(CStringUtils::MakeEmailAddress("John Doe", "j@x.com"), QString("John Doe <j@x.com>"));
    // The bytes C3 BC are UTF-8 for one letter. The outer spaces must be gone after the round
    // trip, whichever call drops them.
    const QString made = CStringUtils::MakeEmailAddress(" J\xC3\xBCrgen ", " j@x.com ");
    QString name, address;
    ASSERT_TRUE(CStringUtils::ParseEmailAddress(made, name, address));
    EXPECT_EQ(name, QString("J\xC3\xBCrgen"));
    EXPECT_EQ(address, QString("j@x.com"));
}

TEST(EmailAddressTest, IsValidEmailAddress)
{
    const struct
    {
        // A QString, because one row ends in a NUL, where a C string would simply stop.
        QString text;
        bool valid;
    } cases[] = {
        {"john.doe@example.com", true},
        {"@", true},
        {"john doe@example.com", true},
        {" j@x.com ", true},
        {QString::fromUtf8("j\xC3\xBC@b\xC3\xA4r.de"), true},
        {"no-at-sign", false},
        {"", false},
        {"a,b@x.com", false},
        {"a@x,com", false},
        {"\"a\"@x.com", false},
        {"a'b@x.com", false},
        {"a+tag@x.com", false},
        {"a@b@x.com", false},
        {"a@x.com>", false},
        {"Name <a@x.com>", false},
        // Control characters would let an address reach into a mail header.
        {"a@x.com\r\nBcc: victim@y.com", false},
        {"a@x.com\n", false},
        {QString("a@x.com") + QChar(0), false},
        {"a\t@x.com", false},
        {QString("a@x") + QChar(0x85) + "com", false},
        {QString("a") + QChar(0x7F) + "@x.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CStringUtils::IsValidEmailAddress(c.text), c.valid);
    }
    // Each of the rejected characters on either side.
    for (const QChar c : CStringUtils::GetRejectedNameChars()) {
        SCOPED_TRACE(QString(c).toStdString());
        // The separator itself is left out on the left side only; on the right, "a@x@.com" has to
        // fail.
        if (c != u'@') {
            EXPECT_FALSE(CStringUtils::IsValidEmailAddress(QString("a") + c + "@x.com"));
        }
        EXPECT_FALSE(CStringUtils::IsValidEmailAddress(QString("a@x") + c + ".com"));
    }
}

// The split is at the first '@', so "j@x@y" gives "x@y". If either side is empty, the result is
// empty too.
TEST(EmailAddressTest, GetEmailDomain)
{
    EXPECT_EQ(CStringUtils::GetEmailDomain("j@x.com"), QString("x.com"));
    EXPECT_EQ(CStringUtils::GetEmailDomain("j@x@y"), QString("x@y"));
    EXPECT_EQ(CStringUtils::GetEmailDomain("j@"), QString());
    EXPECT_EQ(CStringUtils::GetEmailDomain("@x.com"), QString());
    EXPECT_EQ(CStringUtils::GetEmailDomain("x.com"), QString());
}

TEST(EmailAddressTest, IsMailDomain)
{
    const struct
    {
        const char* domain;
        bool mail;
    } cases[] = {
        {"example.com", true},
        {"mail.my-site.co.uk", true},
        {"xn--bcher-kva.example", true},
        {"127.0.0.1", false},
        {"10.0.0.256", false},
        {"localhost", false},
        {"[127.0.0.1]", false},
        {"::1", false},
        {"", false},
        {"example..com", false},
        {".example.com", false},
        {"example.com.", false},
        {"-a.com", false},
        {"a-.com", false},
        {"ex ample.com", false},
        {"b\u00fccher.de", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringUtils::IsMailDomain(QString::fromUtf8(c.domain)), c.mail) << c.domain;
}
