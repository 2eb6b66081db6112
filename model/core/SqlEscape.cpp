/*
 * Turns names and values into pieces of MySQL text that can be put into a statement.
 * EscapeStringLiteral does the character work, and the quoting, LIKE and number-or-text helpers
 * build on it; names take a separate path with backquotes. The functions are static and share no
 * state.
 */
#include "SqlEscape.h"

#include <QRegularExpression>

CSqlEscape::~CSqlEscape() = default;

QString CSqlEscape::EscapeStringLiteral(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '\'':
            result += QLatin1String("\\'");
            break;
        case '"':
            result += QLatin1String("\\\"");
            break;
        case 0:
            result += QLatin1String("\\0");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        default:
            result += ch;
        }
    }
    return result;
}

QString CSqlEscape::QuoteStringLiteral(const QString& text)
{
    return QLatin1Char('\'') + EscapeStringLiteral(text) + QLatin1Char('\'');
}

QString CSqlEscape::EscapeLikeText(const QString& text)
{
    // The literal escaping has to come first: run after the wildcards it would double the
    // backslashes added here. 50% becomes 50\%, while the other order would give 50\\%.
    QString result = EscapeStringLiteral(text);
    result.replace(QLatin1Char('%'), QLatin1String("\\%"));
    result.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return result;
}

bool CSqlEscape::IsNumber(const QString& text)
{
    // Accepts 12, 12., .5 and -1.5e3; refuses an empty text, a lone point and 0x1F.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

QString CSqlEscape::NumberOrStringLiteral(const QString& text)
{
    if (IsNumber(text))
        return text.trimmed();
    return QuoteStringLiteral(text);
}

bool CSqlEscape::IsPlainIdentifier(const QString& name)
{
    // Digits alone do not count as plain, since MySQL would read 2024 as a number; an empty name
    // gives false too.
    bool hasNonDigit = false;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        if (!digit && !letter)
            return false;
        hasNonDigit = hasNonDigit || letter;
    }
    return hasNonDigit;
}

QString CSqlEscape::QuoteIdentifier(const QString& name)
{
    if (name.isEmpty() || IsPlainIdentifier(name))
        return name;
    // The name a`b becomes `a``b`.
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}
