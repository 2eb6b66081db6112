#pragma once

#include <QString>

// Turns the plain-text field table of the field-table dialog (one
// "label | value" line per field, lines of dashes for headings) into HTML
// tables inside a container division.
class CWikiToHTML
{
public:
    virtual ~CWikiToHTML();

    QString ConvertToHtmlTable(QString text);
};
