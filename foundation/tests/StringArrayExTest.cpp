/*
 * Pins down how CStringArrayEx searches, sorts and copies its strings, comparing the results with
 * plain QStringList contents. Each test builds its own arrays, so the order of the tests does not
 * matter. The copy tests change or destroy one side and then check the other, which would reveal
 * strings still shared between the two.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StringArrayEx.h"

TEST(StringArrayExTest, FindIsExactAndCaseSensitive)
{
    const CStringArrayEx items{"ABC", "abc", "abc"};
    EXPECT_EQ(items.Find("abc"), 1);
    EXPECT_EQ(items.Find("ABC"), 0);
    EXPECT_EQ(items.Find("Abc"), -1);
    EXPECT_EQ(items.Find("ab"), -1);
    EXPECT_EQ(CStringArrayEx().Find("abc"), -1);
    // An empty string is an element that can be found: index 0 here, not -1.
    EXPECT_EQ(CStringArrayEx{""}.Find(""), 0);
}

TEST(StringArrayExTest, SortIsOrdinalByCodeUnit)
{
    // 'B' is 0x42 and 'a' is 0x61, so upper case comes before lower case; the empty string sorts
    // before both.
    CStringArrayEx items{"b", "B", "a", ""};
    items.Sort();
    EXPECT_EQ(items, QStringList({"", "B", "a", "b"}));

    // Code-unit order, not code-point or locale order: a surrogate pair
    // (U+1F600, first unit 0xD83D) sorts before U+FF21, and "é" after "z".
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fullwidthA = QString(QChar(0xFF21));
    CStringArrayEx mixed{fullwidthA, QString::fromUtf8("\xC3\xA9"), emoji, "z", "Z", "ab", "a"};
    mixed.Sort();
    EXPECT_EQ(mixed, QStringList({"Z", "a", "ab", "z", QString::fromUtf8("\xC3\xA9"), emoji, fullwidthA}));
}

TEST(StringArrayExTest, CopiesAreIndependent)
{
    CStringArrayEx source{"one", "two"};

    // The target starts with more rows than the source, so a Copy that merely overwrote from the
    // front would leave "rows" behind.
    CStringArrayEx copied{"old", "stale", "rows"};
    EXPECT_EQ(copied.Copy(source), 1);
    EXPECT_EQ(copied, QStringList({"one", "two"}));
    copied[0] = "changed";
    copied.append("three");
    EXPECT_EQ(source, QStringList({"one", "two"}));

    CStringArrayEx assigned;
    assigned = source;
    source.removeFirst();
    EXPECT_EQ(assigned, QStringList({"one", "two"}));

    CStringArrayEx constructed(assigned);
    assigned.clear();
    EXPECT_EQ(constructed, QStringList({"one", "two"}));

    // Copying an array onto itself keeps its strings.
    CStringArrayEx& self = constructed;
    EXPECT_EQ(constructed.Copy(self), 1);
    constructed = self;
    EXPECT_EQ(constructed, QStringList({"one", "two"}));
}

TEST(StringArrayExTest, HeapArrayFilledAndDeletedByAnotherOwner)
{
    auto items = std::make_unique<CStringArrayEx>();
    items->append("x");
    CStringArrayEx other;
    other.Copy(*items);
    items.reset();
    EXPECT_EQ(other, QStringList({"x"}));
}
