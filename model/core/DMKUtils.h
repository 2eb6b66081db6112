#pragma once

#include <QString>

// Escapers the script writers of the model share, for JavaScript strings and
// regular expressions. Each returns a new string and keeps its exact output:
// generated pages and stored scripts depend on it.
class CDMKUtils
{
public:
    virtual ~CDMKUtils();

    // Backslashes doubled, then double quotes preceded by a backslash.
    static QString AddSlashes(const QString& text);
    // Double quotes (and single quotes when singleQuotes) preceded by a backslash.
    static QString EscapeQuotes(const QString& text, bool singleQuotes);
    // Carriage returns removed, line feeds written as a backslash and "n".
    static QString EscapeSlashn(const QString& text);
    // AddSlashes, then the characters [ ] ( ) - . ? * preceded by a backslash.
    static QString AddSlashesRE(const QString& text);
    // AddSlashes enclosed in double quotes.
    static QString Slashify(const QString& text);
    // Double quotes escaped, enclosed in double quotes; backslashes and line
    // breaks stay as they are.
    static QString Stringyfy(const QString& text);
    // Any text as the inside of a double-quoted script string that may sit in
    // an inline script block: backslash and double quote escaped, carriage
    // returns dropped, line feeds (and the two Unicode line separators)
    // written as escapes, and "</" as "<\/" so the block cannot be ended.
    static QString EscapeScriptString(const QString& text);
    // Script code (whose string literals are escaped already) that sits in an
    // inline script block: "</" written as "<\/".
    static QString GuardScriptBlockEnd(QString code);
};
