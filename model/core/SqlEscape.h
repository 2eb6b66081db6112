#pragma once

#include <QString>

// Text that lands in generated MySQL statements. One place for every writer,
// so a value never changes the statement around it.
class CSqlEscape
{
public:
    virtual ~CSqlEscape();

    // Backslash, both quotes, NUL, CR and LF escaped with a backslash, for use
    // inside a quoted string literal (quotes not added).
    static QString EscapeStringLiteral(const QString& text);
    // The escaped text enclosed in single quotes.
    static QString QuoteStringLiteral(const QString& text);
    // EscapeStringLiteral, and "%" and "_" escaped as well, so the text
    // matches itself inside a LIKE pattern (quotes not added).
    static QString EscapeLikeText(const QString& text);
    // A decimal number (optional sign, digits, fraction, exponent; blanks
    // around it dropped) as it is; any other text as a quoted string literal.
    static QString NumberOrStringLiteral(const QString& text);
    static bool IsNumber(const QString& text);
    // A table or column name: a plain name (ASCII letters, digits, "_" and
    // "$", not digits only) as it is; any other non-empty text between
    // backquotes, its backquotes doubled.
    static QString QuoteIdentifier(const QString& name);
    static bool IsPlainIdentifier(const QString& name);
};
