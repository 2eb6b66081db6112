#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// What the pattern wizard edits: a set of characters that an expression of
// the one form "^[" set "]*$" allows or refuses. Builds the expression,
// reads one back and sums the set up.
class CPatternWizData
{
public:
    CPatternWizData();
    virtual ~CPatternWizData();

    QString BuildRegExp() const;
    // Fills the data from text on success; leaves it untouched otherwise.
    bool ParseRegExp(const QString& text);
    QString GetSummary() const;
    // The position of the range with exactly this text, or -1.
    int FindRange(const QString& range) const;
    // The expression piece of the range at index.
    QString GetRangeRegExp(int index) const;

    // 1: only the set is allowed; 0: everything but the set.
    int m_bAllow = 1;
    QString m_strCharacters;
    // "a - z" (predefined or from-to), a-z (read back) or "spaces".
    QStringList m_arrRanges;
};

// A backslash in front of every special character of text.
void EscapeSpecialChars(QString& text);

// The special characters of regular expressions, backslash first.
inline constexpr char kRegExpSpecialChars[] = "\\|()[]{}^$*+?.-";
// The range text of blanks and tabs.
inline constexpr char kSpacesRange[] = "spaces";

// The predefined ranges: (shown text, range text).
const QList<std::pair<QString, QString>>& CharacterRangeTable();
