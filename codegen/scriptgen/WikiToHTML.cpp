#include "WikiToHTML.h"

#include <QStringList>

#include "HTMLCodeGen.h"
#include "StringUtils.h"

namespace {

// The table is laid out as the tag writer lays out readable code: each tag
// on a line of its own, indented three blanks a level, a content of one
// line kept between its tags. A field table has a row for each field of the
// form, so it is written straight into one text rather than as a tree of
// tags.
constexpr int kIndentStep = 3;
const QString kLineBreak = QStringLiteral("\r\n");

class CTableText
{
public:
    QString& Out() { return m_out; }

    // Writes <name attributes>content</name> at indent blanks, content
    // written by fill. attributes: each with a blank before it, or empty.
    template <typename Fill> void Tag(int indent, QStringView name, QStringView attributes, Fill fill)
    {
        m_out.resize(m_out.size() + indent, u' ');
        m_out += u'<';
        m_out += name;
        if (attributes.isEmpty())
            m_out += u' ';
        else
            m_out += attributes;
        m_out += u'>';
        const qsizetype breakStart = m_out.size();
        m_out += kLineBreak;
        fill();
        BvnLayOutTagContent(m_out, breakStart, kLineBreak, indent);
        m_out += QLatin1String("</");
        m_out += name;
        m_out += u'>';
        m_out += kLineBreak;
    }

    // A heading for a text led by dashes ("--" h2, "---" h3, "----" h4),
    // else the text. Descriptions may hold HTML and template variables on
    // purpose: no escaping here.
    void FormattedText(int indent, QString text)
    {
        text = text.trimmed();
        QStringView heading;
        int prefix = 0;
        if (text.startsWith(QLatin1String("----"))) {
            heading = u"h4";
            prefix = 4;
        } else if (text.startsWith(QLatin1String("---"))) {
            heading = u"h3";
            prefix = 3;
        } else if (text.startsWith(QLatin1String("--"))) {
            heading = u"h2";
            prefix = 2;
        }
        if (heading.isEmpty()) {
            m_out += text;
            return;
        }
        Tag(indent, heading, {}, [&] { m_out += QStringView(text).sliced(prefix); });
    }

    // A row of cells split at "|": a lone cell spans the row, the first two
    // are the field's name and value.
    void Row(int indent, const QString& line)
    {
        QStringList parts;
        CStringUtils::SplitString(line, parts, u'|', 0);
        Tag(indent, u"tr", {}, [&] {
            for (int i = 0; i < parts.size(); ++i) {
                QStringView attributes;
                if (parts.size() == 1)
                    attributes = u" colspan='100%'";
                else if (i == 0)
                    attributes = u" class='FieldName'";
                else if (i == 1)
                    attributes = u" class='FieldValue'";
                Tag(indent + kIndentStep, u"td", attributes,
                    [&] { FormattedText(indent + 2 * kIndentStep, parts.at(i)); });
            }
        });
    }

private:
    QString m_out;
};

} // namespace

CWikiToHTML::~CWikiToHTML() = default;

QString CWikiToHTML::ConvertToHtmlTable(QString text)
{
    // A lone template variable, or any single line that could only be one
    // row, is inserted as it is; only a leading "|" makes a one-line text
    // plain text inside the container.
    if (!text.contains(u'\n') && text.indexOf(u'|') != 0)
        return text;

    QStringList lines;
    CStringUtils::SplitString(text, lines, u'\n', 0);
    CTableText table;
    // About four times the text's length: the tags of a row and its indents.
    table.Out().reserve(text.size() * 4 + 256);
    table.Tag(0, u"div", u" class='bvn_table_container'", [&] {
        // Rows that follow each other make one table; a line of text or a
        // heading between them ends it. A "|" at the very start never makes
        // a row.
        for (qsizetype i = 0; i < lines.size();) {
            const QString line = lines.at(i).trimmed();
            if (line.isEmpty()) {
                ++i;
                continue;
            }
            if (line.indexOf(u'|') < 1) {
                table.FormattedText(kIndentStep, line);
                ++i;
                continue;
            }
            table.Tag(kIndentStep, u"table", u" cellspacing='0' cellpadding='5'", [&] {
                table.Tag(2 * kIndentStep, u"tbody", {}, [&] {
                    for (; i < lines.size(); ++i) {
                        const QString row = lines.at(i).trimmed();
                        if (row.isEmpty())
                            continue;
                        if (row.indexOf(u'|') < 1)
                            break;
                        table.Row(3 * kIndentStep, row);
                    }
                });
            });
        }
    });
    table.Tag(0, u"p", {}, [&] { table.Out() += u' '; });
    return table.Out();
}
