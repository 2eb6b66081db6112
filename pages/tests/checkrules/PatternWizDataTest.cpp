/*
 * Checks CPatternWizData in both directions: a set of characters and ranges is built into an
 * expression of the form ^[...]*$, and such an expression is parsed back into the set. Tables of
 * cases pin the exact text each way. The range test goes further and runs PHP and Node as child
 * processes, so that what an expression matches is measured with real engines and not just
 * compared as text. Both programs therefore have to be on the PATH for that test to pass.
 */
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

#include "PatternWizData.h"

namespace {
struct SBuildCase
{
    int allow;
    QString characters;
    QStringList ranges;
    QString expected;
};

// For each expression, the printable ASCII characters that a tool's own
// regular expressions accept, each tested alone against the whole expression
// (one line each; one run for all, since each run costs its start-up).
QStringList AcceptedBy(const QString& program, const QString& code, const QStringList& regExps)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " not found on PATH";
        return QStringList();
    }
    QProcess process;
    // PHP takes inline code after -r, Node after -e. The "--" ends the interpreter's own options,
    // so that what follows reaches the code as arguments.
    process.start(path, QStringList{program == QLatin1String("php") ? "-r" : "-e", code, "--"} + regExps);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The code prints a line feed after each line, so n expressions give n + 1 entries, the last
    // one empty. Callers have to expect that extra entry.
    return QString::fromLatin1(process.readAllStandardOutput()).split(u'\n');
}

// Element 0 of $argv is not an expression, hence the slice from 1. preg_match returns false for an
// expression that does not compile, and the comparison with === 1 keeps that from counting as a
// match.
QStringList AcceptedByPhp(const QStringList& regExps)
{
    // chr(1) as the delimiter: no expression of the wizard holds it.
    return AcceptedBy(
        QStringLiteral("php"),
        QStringLiteral("foreach (array_slice($argv, 1) as $e) { $r = chr(1) . $e . chr(1); $o = '';"
                       "for ($c = 32; $c < 127; $c++) if (preg_match($r, chr($c)) === 1) $o .= chr($c);"
                       "echo $o, \"\\n\"; }"),
        regExps);
}

QStringList AcceptedByBrowserEngine(const QStringList& regExps)
{
    // With -e there is no script path in process.argv, so the expressions start at index 1 and not
    // at 2. An invalid expression makes the RegExp constructor throw, which ends the run with a
    // non-zero exit code.
    return AcceptedBy(
        QStringLiteral("node"),
        QStringLiteral("for (const e of process.argv.slice(1)) { const r = new RegExp(e); let o = '';"
                       "for (let c = 32; c < 127; c++) if (r.test(String.fromCharCode(c))) o += "
                       "String.fromCharCode(c);"
                       "process.stdout.write(o + '\\n'); }"),
        regExps);
}

QString CharactersFromTo(QChar from, QChar to)
{
    QString characters;
    // Both ends are included: from '{' to '}' gives "{|}".
    for (char16_t c = from.unicode(); c <= to.unicode(); ++c)
        characters += QChar(c);
    return characters;
}
} // namespace

TEST(PatternWizData, BuildsTheSetWithEscapedCharactersAndRangesInOrder)
{
    // Characters come first, then the ranges in list order. Blanks inside a range label are
    // dropped, so "0 - 9" becomes 0-9, and the label "spaces" becomes \s.
    const SBuildCase cases[] = {
        {1, "abc", {"0 - 9", "spaces"}, "^[abc0-9\\s]*$"},
        {0, "<>", {}, "^[^<>]*$"},
        {1, "a.b", {}, "^[a\\.b]*$"},
        // The backslash is escaped first, so the bracket's is not doubled.
        {1, "\\]", {}, "^[\\\\\\]]*$"},
        {1, "", {"a - z", "A-Z"}, "^[a-zA-Z]*$"},
        {0, "", {}, "^[^]*$"},
    };
    for (const SBuildCase& c : cases) {
        CPatternWizData data;
        data.m_bAllow = c.allow;
        data.m_strCharacters = c.characters;
        data.m_arrRanges = c.ranges;
        EXPECT_EQ(data.BuildRegExp(), c.expected) << c.characters.toStdString();
    }
    QString all = QString::fromLatin1(kRegExpSpecialChars);
    EscapeSpecialChars(all);
    EXPECT_EQ(all, "\\\\\\|\\(\\)\\[\\]\\{\\}\\^\\$\\*\\+\\?\\.\\-");
}

TEST(PatternWizData, ReadsOnlyExpressionsOfItsOwnForm)
{
    // The reader wants "^[" at the start and "]*" right after the set, but tolerates other text
    // behind that: "^[a-z]*x" is read, "^[a-z]+$" is not. A bare special character in the set, as
    // in "a|b", is refused, and so is a set that ends before its bracket.
    struct SCase
    {
        QString text;
        bool read;
        int allow;
        QString characters;
        QStringList ranges;
    } cases[] = {
        {"^[a-z0-9]*$", true, 1, "", {"a-z", "0-9"}},
        {"^[^\\s]*$", true, 0, "", {"spaces"}},
        {"^[a-z]*x", true, 1, "", {"a-z"}},
        {"^[abc0-9\\s]*$", true, 1, "abc", {"0-9", "spaces"}},
        {"^[\\\\\\]\\-]*$", true, 1, "\\]-", {}},
        {"^[x]*", true, 1, "x", {}},
        {"^[a-z]+$", false, 0, "", {}},
        {"^[ab\\", false, 0, "", {}},
        {"^[", false, 0, "", {}},
        {"^[^", false, 0, "", {}},
        {"[a-z]*$", false, 0, "", {}},
        {"^[a|b]*$", false, 0, "", {}},
        {"^[a-z", false, 0, "", {}},
        {"^[a-", false, 0, "", {}},
    };
    for (const SCase& c : cases) {
        CPatternWizData data;
        data.m_bAllow = 0;
        // A successful read has to replace these values and not add to them; otherwise "kept" and
        // "0 - 9" would turn up in the results.
        data.m_strCharacters = QStringLiteral("kept");
        data.m_arrRanges = {QStringLiteral("0 - 9")};
        EXPECT_EQ(data.ParseRegExp(c.text), c.read) << c.text.toStdString();
        if (c.read) {
            EXPECT_EQ(data.m_bAllow, c.allow) << c.text.toStdString();
            EXPECT_EQ(data.m_strCharacters, c.characters) << c.text.toStdString();
            EXPECT_EQ(data.m_arrRanges, c.ranges) << c.text.toStdString();
        } else {
            // A failed read leaves the data as it was.
            EXPECT_EQ(data.m_bAllow, 0) << c.text.toStdString();
            EXPECT_EQ(data.m_strCharacters, "kept") << c.text.toStdString();
            EXPECT_EQ(data.m_arrRanges, QStringList{"0 - 9"}) << c.text.toStdString();
        }
    }
}

TEST(PatternWizData, ARangeOfSpecialEndsReadsBackAndMatchesExactlyItsCharacters)
{
    // (from, to) as the from-to boxes give them, the smaller first.
    const std::pair<char, char> ends[] = {{']', '^'}, {'\\', '^'}, {'[', ']'}, {'-', '.'}, {'$', '+'},
                                          {'a', 'z'}, {'0', '9'},  {'{', '}'}, {' ', '!'}};
    QStringList regExps, accepted;
    for (const auto& [from, to] : ends) {
        const QString fromText(QLatin1Char{from}), toText(QLatin1Char{to});
        const QString label = fromText + QStringLiteral(" - ") + toText;
        CPatternWizData data;
        data.m_strCharacters = QStringLiteral("#");
        // The range stands between a plain character and \s, so an end that was escaped wrongly
        // would also spoil its neighbours when read back.
        data.m_arrRanges = {label, QStringLiteral("spaces")};
        const QString regExp = data.BuildRegExp();

        CPatternWizData reread;
        ASSERT_TRUE(reread.ParseRegExp(regExp)) << regExp.toStdString();
        EXPECT_EQ(reread.m_strCharacters, "#") << regExp.toStdString();
        EXPECT_EQ(reread.m_arrRanges, QStringList({fromText + u'-' + toText, QStringLiteral("spaces")}))
            << regExp.toStdString();
        // Reading drops the blanks of the label ("a - z" returns as "a-z"), yet building again
        // must give the identical expression.
        EXPECT_EQ(reread.BuildRegExp(), regExp);

        // Blank (the only printable white space), "#" and the range.
        QString expected = CharactersFromTo(QLatin1Char(from), QLatin1Char(to));
        for (const QChar extra : {QChar(u' '), QChar(u'#')})
            if (!expected.contains(extra))
                expected += extra;
        // The engines are fed the codes from 32 upward, so their lines come out in code order. The
        // extras were appended at the end and have to move into place, such as "#" before "a".
        std::sort(expected.begin(), expected.end());
        regExps << regExp;
        accepted << expected;
    }
    // Matches the empty entry that follows the last line feed in the output of both programs.
    accepted << QString();
    EXPECT_EQ(AcceptedByPhp(regExps), accepted) << regExps.join(u' ').toStdString();
    EXPECT_EQ(AcceptedByBrowserEngine(regExps), accepted) << regExps.join(u' ').toStdString();
}

TEST(PatternWizData, SumsUpTheSetAndFindsRangesByTheirExactText)
{
    CPatternWizData data;
    // A new object allows, and a section without content is left out of the summary.
    EXPECT_EQ(data.GetSummary(), "Allow \r\n");
    data.m_bAllow = 0;
    data.m_strCharacters = QStringLiteral("<>");
    data.m_arrRanges = {QStringLiteral("a - z"), QStringLiteral("a-z"), QStringLiteral("spaces")};
    EXPECT_EQ(data.GetSummary(),
              "Disallow \r\ncharacters:\r\n<>\r\n\r\ncharacter ranges:\r\na - z, a-z, spaces\r\n");
    // The search compares labels as written: "a - z" at 0 and "a-z" at 1 are separate entries
    // although both build the same range.
    EXPECT_EQ(data.FindRange(QStringLiteral("a-z")), 1);
    EXPECT_EQ(data.FindRange(QStringLiteral("spaces")), 2);
    EXPECT_EQ(data.FindRange(QStringLiteral("A - Z")), -1);
    EXPECT_EQ(data.GetRangeRegExp(2), "\\s");
    // An index just past the three ranges gives an empty string.
    EXPECT_EQ(data.GetRangeRegExp(3), "");
}
