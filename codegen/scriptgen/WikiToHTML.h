#pragma once

#include <QString>

class CHTMLCodeGen;

// Turns the plain-text field table of the field-table dialog (one
// "label | value" line per field, lines of dashes for headings) into HTML
// tables inside a container division.
class CWikiToHTML
{
public:
    virtual ~CWikiToHTML();

    QString ConvertToHtmlTable(QString text);

protected:
    void AddTableRow(CHTMLCodeGen* writer, QString line);
    void AddFormattedText(CHTMLCodeGen* writer, QString text);
};
