#include "WikiToHTML.h"

#include <QStringList>

#include "HTMLCodeGen.h"
#include "StringUtils.h"

CWikiToHTML::~CWikiToHTML() = default;

QString CWikiToHTML::ConvertToHtmlTable(QString text)
{
    // A lone template variable, or any single line that could only be one
    // row, is inserted as it is; only a leading "|" makes a one-line text
    // plain text inside the container.
    if (!text.contains(u'\n') && text.indexOf(u'|') != 0)
        return text;

    CHTMLCodeGen writer;
    writer.StartTag(QStringLiteral("div"));
    writer.AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_table_container"));

    QStringList lines;
    CStringUtils::SplitString(text, lines, u'\n', 0);
    bool tableOpen = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // A "|" at the very start never makes a row.
        if (line.indexOf(u'|') >= 1) {
            if (!tableOpen) {
                writer.StartTag(QStringLiteral("table"));
                writer.AddAttribute(QStringLiteral("cellspacing"), 0);
                writer.AddAttribute(QStringLiteral("cellpadding"), 5);
                writer.StartTag(QStringLiteral("tbody"));
                tableOpen = true;
            }
            AddTableRow(&writer, line);
        } else {
            if (tableOpen) {
                writer.EndTag(); // tbody
                writer.EndTag(); // table
                tableOpen = false;
            }
            AddFormattedText(&writer, line);
        }
    }
    if (tableOpen) {
        writer.EndTag();
        writer.EndTag();
    }
    writer.EndTag(); // div

    writer.StartTag(QStringLiteral("p"));
    writer.AddText(QStringLiteral(" "));
    writer.EndTag();
    return writer.GenerateCode();
}

void CWikiToHTML::AddTableRow(CHTMLCodeGen* writer, QString line)
{
    QStringList parts;
    CStringUtils::SplitString(line, parts, u'|', 0);
    writer->StartTag(QStringLiteral("tr"));
    for (int i = 0; i < parts.size(); ++i) {
        writer->StartTag(QStringLiteral("td"));
        if (parts.size() == 1)
            writer->AddAttribute(QStringLiteral("colspan"), QStringLiteral("100%"));
        else if (i == 0)
            writer->AddAttribute(QStringLiteral("class"), QStringLiteral("FieldName"));
        else if (i == 1)
            writer->AddAttribute(QStringLiteral("class"), QStringLiteral("FieldValue"));
        AddFormattedText(writer, parts.at(i));
        writer->EndTag();
    }
    writer->EndTag();
}

void CWikiToHTML::AddFormattedText(CHTMLCodeGen* writer, QString text)
{
    // Descriptions may hold HTML and template variables on purpose: no
    // escaping here.
    text = text.trimmed();
    QString heading;
    int prefix = 0;
    if (text.startsWith(QStringLiteral("----"))) {
        heading = QStringLiteral("h4");
        prefix = 4;
    } else if (text.startsWith(QStringLiteral("---"))) {
        heading = QStringLiteral("h3");
        prefix = 3;
    } else if (text.startsWith(QStringLiteral("--"))) {
        heading = QStringLiteral("h2");
        prefix = 2;
    }
    if (heading.isEmpty()) {
        writer->AddText(text);
        return;
    }
    writer->StartTag(heading);
    writer->AddText(text.mid(prefix));
    writer->EndTag();
}
