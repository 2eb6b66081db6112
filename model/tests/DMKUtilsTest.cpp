/*
 * Checks the text escapers of CDMKUtils against fixed outputs, and the list that applies
 * positioned edits to a text. CUpdateInfoArray sorts its edits by falling position and applies
 * them from the end, so that an insertion does not move the places still to be edited. The tests
 * observe this through a small insert class that logs each application and deletion. That log has
 * to outlive the list, which deletes its edits when it is destroyed.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "DMKUtils.h"
#include "UpdateInfo.h"

namespace {

// A plain function pointer is enough to hold an escaper, but it says nothing useful in a failure
// message, so the name is kept beside it.
struct EscapeCase
{
    QString (*escape)(const QString&);
    const char* name;
    QString input;
    QString expected;
};

TEST(DMKUtilsTest, EscapersKeepTheirDefinedOutput)
{
    // Raw strings show input and output as they really are. The escapers differ in what they leave
    // alone: Slashify doubles backslashes and escapes quotes, Stringyfy only escapes the quotes,
    // and EscapeSlashn drops carriage returns and turns each line feed into the two characters \n.
    const EscapeCase cases[] = {
        {CDMKUtils::AddSlashes, "AddSlashes", R"(a\b"c)", R"(a\\b\"c)"},
        {CDMKUtils::AddSlashes, "AddSlashes", R"(\")",
         R"(\\\")"}, // backslashes first, so the quote's own is not doubled
        {CDMKUtils::AddSlashes, "AddSlashes", "it's", "it's"},
        {CDMKUtils::Slashify, "Slashify", R"(a\b"c)", R"("a\\b\"c")"},
        {CDMKUtils::Slashify, "Slashify", "", R"("")"},
        {CDMKUtils::EscapeSlashn, "EscapeSlashn", "a\r\nb", R"(a\nb)"},
        {CDMKUtils::EscapeSlashn, "EscapeSlashn", "a\rb\n\nc\n", R"(ab\n\nc\n)"},
        {CDMKUtils::EscapeSlashn, "EscapeSlashn", "a\rb", "ab"},
        {CDMKUtils::EscapeSlashn, "EscapeSlashn", "plain", "plain"},
        // Each character that ends or breaks a script's string literal, alone.
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", "plain <b", "plain <b"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", "x</script>", R"(x<\/script>)"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", QString::fromUtf16(u"a\u2028b"), R"(a\u2028b)"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", QString::fromUtf16(u"a\u2029b"), R"(a\u2029b)"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", "a\rb", "ab"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", "a\nb", R"(a\nb)"},
        {CDMKUtils::EscapeScriptString, "EscapeScriptString", R"(a\b"c)", R"(a\\b\"c)"},
        {CDMKUtils::AddSlashesRE, "AddSlashesRE", "1.5-2", R"(1\.5\-2)"},
        {CDMKUtils::AddSlashesRE, "AddSlashesRE", R"([a](b)?*\)", R"(\[a\]\(b\)\?\*\\)"},
        {CDMKUtils::AddSlashesRE, "AddSlashesRE", "a+b^c$", "a+b^c$"}, // only the listed characters
        {CDMKUtils::Stringyfy, "Stringyfy", R"(a\b)", R"("a\b")"},
        {CDMKUtils::Stringyfy, "Stringyfy", "say \"hi\"\nit's", "\"say \\\"hi\\\"\nit's\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.escape(c.input), c.expected) << c.name << " of " << c.input.toStdString();
}

TEST(DMKUtilsTest, EscapeQuotesSingleQuotesOnlyWhenAsked)
{
    // The backslash at the end stays single in both modes, as only quotes are touched here.
    const QString text = R"(a"b'c\)";
    EXPECT_EQ(CDMKUtils::EscapeQuotes(text, false), R"(a\"b'c\)");
    EXPECT_EQ(CDMKUtils::EscapeQuotes(text, true), R"(a\"b\'c\)");
}

// Inserts its text at its position, failing beyond the end of the text or when
// told to, and
// logs each application and its own deletion.
class CTestInsert : public CUpdateInfo
{
public:
    CTestInsert(quint32 position, QString text, QStringList* log, bool fails = false)
        : CUpdateInfo(position), m_text(std::move(text)), m_log(log), m_fails(fails)
    {
    }
    // Writes to the log while being destroyed, so a test must declare its log before the array.
    ~CTestInsert() override { m_log->append("deleted " + m_text); }
    int Apply(QString* text) override
    {
        // Logged before the check, so an edit that fails is in the log too.
        m_log->append(m_text);
        // A position equal to the length is allowed and appends; only a greater one fails.
        if (m_fails || m_nPosition > quint32(text->size()))
            return 0;
        text->insert(qsizetype(m_nPosition), m_text);
        return 1;
    }

private:
    QString m_text;
    // Belongs to the test, which reads it after the edits are gone.
    QStringList* m_log;
    bool m_fails;
};

TEST(UpdateInfoArrayTest, AppliesFromTheEndBackwards)
{
    QStringList log;
    CUpdateInfoArray updates;
    updates.Add(new CTestInsert(10, "<A>", &log));
    updates.Add(new CTestInsert(30, "<B>", &log));
    QString text = QString(40, QLatin1Char('.'));
    // The two letters mark the characters that the edits were aimed at, so that they can be found
    // again after the text has grown.
    text[10] = QLatin1Char('x');
    text[30] = QLatin1Char('y');

    EXPECT_EQ(updates.ApplyUpdates(&text), 1);
    // No deletions are logged: applying the edits does not use them up.
    EXPECT_EQ(log, QStringList({"<B>", "<A>"}));
    // Both edits land at the positions of the text as it was read.
    EXPECT_EQ(text.indexOf("<A>x"), 10);
    // The three characters of <A> went in further ahead, so y moved from 30 to 33. Applied front
    // to back, <B> would have landed three characters before y.
    EXPECT_EQ(text.indexOf("<B>y"), 33);
    // The edits stay in the list, sorted.
    ASSERT_EQ(updates.GetSize(), 2);
    EXPECT_EQ(updates.GetAt(0)->GetPosition(), 30u);
    EXPECT_EQ(updates.GetAt(1)->GetPosition(), 10u);
}

TEST(UpdateInfoArrayTest, EqualPositionsKeepTheOrderTheExchangeSortLeaves)
{
    // [5a, 5b, 10]: 10 is exchanged with 5a into first place, 5b and 5a are
    // equal and stay: 10, 5b, 5a.
    QStringList log;
    CUpdateInfoArray updates;
    updates.Add(new CTestInsert(5, "a", &log));
    updates.Add(new CTestInsert(5, "b", &log));
    updates.Add(new CTestInsert(10, "c", &log));
    QString text = "0123456789";
    // c is appended at 10, then b goes in at 5, then a at the same place and so in front of b.
    // With equal positions, the edit applied last stands first in the text.
    EXPECT_EQ(updates.ApplyUpdates(&text), 1);
    EXPECT_EQ(log, QStringList({"c", "b", "a"}));
    EXPECT_EQ(text, "01234ab56789c");
}

TEST(UpdateInfoArrayTest, StopsAtTheFirstFailingUpdate)
{
    // Sorted: 8, 5 (fails), 2; the text keeps the edit made before the failure.
    QStringList log;
    CUpdateInfoArray updates;
    updates.Add(new CTestInsert(2, "never", &log));
    updates.Add(new CTestInsert(8, "X", &log));
    updates.Add(new CTestInsert(5, "fails", &log, true));
    QString text = "0123456789";
    // The result is 0 as soon as one edit fails. There is no rollback, and the edit at 2 is not
    // tried.
    EXPECT_EQ(updates.ApplyUpdates(&text), 0);
    EXPECT_EQ(log, QStringList({"X", "fails"}));
    EXPECT_EQ(text, "01234567X89");
}

TEST(UpdateInfoArrayTest, MixedPositionsAndTheNeutralBaseUpdate)
{
    QStringList log;
    CUpdateInfoArray updates;
    updates.Add(new CTestInsert(1, "a", &log));
    updates.Add(new CTestInsert(3, "b", &log));
    updates.Add(new CTestInsert(2, "c", &log));
    updates.Add(new CUpdateInfo(0)); // the base edits nothing and succeeds
    updates.Add(new CTestInsert(4, "d", &log));
    QString text = "0123";
    // Step by step: 0123d, 012b3d, 01c2b3d, 0a1c2b3d. The base edit at 0 comes last and leaves no
    // trace in the log.
    EXPECT_EQ(updates.ApplyUpdates(&text), 1);
    EXPECT_EQ(log, QStringList({"d", "b", "c", "a"}));
    EXPECT_EQ(text, "0a1c2b3d");
}

TEST(UpdateInfoArrayTest, OwnsItsUpdates)
{
    QStringList log;
    {
        // The inner block ends the life of the array while the log is still there to be read.
        CUpdateInfoArray updates;
        updates.Add(new CTestInsert(1, "a", &log));
        updates.Add(new CTestInsert(2, "b", &log));
        // Deletes the edits at once, in the order they were added, and leaves the array ready for
        // new ones.
        updates.RemoveAll();
        EXPECT_EQ(updates.GetSize(), 0);
        EXPECT_EQ(log, QStringList({"deleted a", "deleted b"}));
        updates.Add(new CTestInsert(3, "c", &log));
    }
    // This edit was never removed, so its deletion comes from the destructor of the array.
    EXPECT_EQ(log.last(), "deleted c");
}

} // namespace
