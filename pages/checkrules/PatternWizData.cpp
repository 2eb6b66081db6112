/*
 * Turns a set of characters and ranges into an expression of the form "^[" set "]*$" and reads one
 * back. BuildRegExp writes the escaped characters first and then one piece for each range, taken
 * from GetRangeRegExp. ParseRegExp goes through the text from left to right, gathers its findings
 * in locals and hands them to the members only on success. Both directions take their special
 * characters from the same list, so they agree on what needs a backslash.
 */
#include "PatternWizData.h"

#include <cstring>

namespace {
bool IsSpecialChar(QChar c)
{
    // The zero test is needed because strchr also finds the list's terminating zero. The limit of
    // 128 keeps the cast to char from folding other characters onto a special one: U+012E would
    // become 0x2E, the ".".
    return c.unicode() < 128 && c.unicode() != 0 &&
           std::strchr(kRegExpSpecialChars, char(c.unicode())) != nullptr;
}

bool HasSpecialChar(const QString& text)
{
    for (const QChar c : text)
        if (IsSpecialChar(c))
            return true;
    return false;
}

QString EscapedChar(QChar c)
{
    QString piece(c);
    EscapeSpecialChars(piece);
    return piece;
}

// One end of a range at i: a plain character that is not special, or an
// escaped one other than "\s" (a class, not a character). Its length, 0 when
// none stands there.
int ReadRangeEnd(const QString& text, qsizetype i, QChar& end)
{
    if (i >= text.size())
        return 0;
    if (text[i] == u'\\') {
        if (i + 1 >= text.size() || text[i + 1] == u's')
            return 0;
        end = text[i + 1];
        return 2;
    }
    if (IsSpecialChar(text[i]))
        return 0;
    end = text[i];
    return 1;
}
} // namespace

CPatternWizData::CPatternWizData() = default;
CPatternWizData::~CPatternWizData() = default;

void EscapeSpecialChars(QString& text)
{
    // The backslash has to be the first character replaced: in a later pass it would double the
    // backslashes put in for the others. "a.\" becomes "a.\\" and then "a\.\\".
    for (const char* special = kRegExpSpecialChars; *special; ++special) {
        const QChar c = QLatin1Char(*special);
        text.replace(c, QString(u'\\') + c);
    }
}

const QList<std::pair<QString, QString>>& CharacterRangeTable()
{
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("a - z"), QStringLiteral("a - z")},
        {QStringLiteral("A - Z"), QStringLiteral("A - Z")},
        {QStringLiteral("0 - 9"), QStringLiteral("0 - 9")},
        {QStringLiteral("Space & Tab"), QString::fromLatin1(kSpacesRange)},
    };
    return table;
}

// With m_bAllow 1, the characters "a." and the ranges "0 - 9" and "spaces" the result is
// "^[a\.0-9\s]*$"; with m_bAllow 0 it starts with "^[^".
QString CPatternWizData::BuildRegExp() const
{
    QString regExp = QStringLiteral("^[");
    if (m_bAllow == 0)
        regExp += u'^';
    if (!m_strCharacters.isEmpty()) {
        QString characters = m_strCharacters;
        if (HasSpecialChar(characters))
            EscapeSpecialChars(characters);
        regExp += characters;
    }
    for (int i = 0; i < m_arrRanges.size(); ++i)
        regExp += GetRangeRegExp(i);
    regExp += QStringLiteral("]*$");
    return regExp;
}

QString CPatternWizData::GetRangeRegExp(int index) const
{
    // An index outside the list adds nothing to the expression, just like an empty range text.
    if (index < 0 || index >= m_arrRanges.size())
        return QString();
    const QString& range = m_arrRanges[index];
    if (range == QLatin1String(kSpacesRange))
        return QStringLiteral("\\s");
    if (range.isEmpty())
        return QString();
    // The ends stand first and last ("a - z", a-z); escaped, so that ends
    // such as "]" or "^" keep their meaning of plain characters.
    return EscapedChar(range.front()) + u'-' + EscapedChar(range.back());
}

bool CPatternWizData::ParseRegExp(const QString& text)
{
    const qsizetype n = text.size();
    if (n < 3 || !text.startsWith(QLatin1String("^[")))
        return false;
    // A "^" right after the bracket negates the set, so the set itself starts at 3 instead of 2.
    const bool allow = text[2] != u'^';
    qsizetype i = allow ? 2 : 3;
    if (i >= n)
        return false;
    QString characters;
    QStringList ranges;
    // Returns how many characters the dash and the further end take up, or 0 when no range stands
    // there: 2 for "-z", 3 for "-\]". The caller adds the length of the first end itself.
    const auto readRangeAfter = [&](QChar from, qsizetype dash) {
        // A range when "-" and a further end follow the first end.
        QChar to;
        if (dash >= n || text[dash] != u'-')
            return qsizetype(0);
        const int length = ReadRangeEnd(text, dash + 1, to);
        if (length == 0)
            return qsizetype(0);
        ranges.append(QString(from) + u'-' + to);
        return qsizetype(1 + length);
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 >= n) {
                characters += c;
                ++i;
                continue;
            }
            const QChar next = text[i + 1];
            if (next == u's') {
                ranges.append(QString::fromLatin1(kSpacesRange));
                i += 2;
                continue;
            }
            // An escaped first end: in "\+-z" the dash is at i + 2, rest is 2 and i moves on by 4.
            // Without a range the escaped character is kept without its backslash, as BuildRegExp
            // adds it again.
            if (const qsizetype rest = readRangeAfter(next, i + 2)) {
                i += 2 + rest;
                continue;
            }
            characters += next;
            i += 2;
            continue;
        }
        if (c == u']') {
            if (i + 1 < n && text[i + 1] == u'*') {
                // The members are first written here, which is why a failure further up leaves the
                // old data whole.
                m_bAllow = allow ? 1 : 0;
                m_strCharacters = characters;
                m_arrRanges = ranges;
                return true;
            }
            return false;
        }
        // Outside a range a special character must be escaped; a bare one means a form the wizard
        // cannot show.
        if (IsSpecialChar(c))
            return false;
        if (i + 1 < n && text[i + 1] == u'-') {
            if (i + 2 >= n)
                return false;
            if (const qsizetype rest = readRangeAfter(c, i + 1)) {
                i += 1 + rest;
                continue;
            }
            // A plain last end of any kind, as the form always read it.
            ranges.append(text.mid(i, 3));
            i += 3;
            continue;
        }
        characters += c;
        ++i;
    }
    // The text ended before a closing "]*" was found.
    return false;
}

QString CPatternWizData::GetSummary() const
{
    QString summary = m_bAllow ? QStringLiteral("Allow \r\n") : QStringLiteral("Disallow \r\n");
    if (!m_strCharacters.isEmpty())
        summary += QStringLiteral("characters:\r\n") + m_strCharacters + QStringLiteral("\r\n\r\n");
    if (!m_arrRanges.isEmpty())
        summary += QStringLiteral("character ranges:\r\n") + m_arrRanges.join(QStringLiteral(", ")) +
                   QStringLiteral("\r\n");
    return summary;
}

int CPatternWizData::FindRange(const QString& range) const
{
    return int(m_arrRanges.indexOf(range));
}
