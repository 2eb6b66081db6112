/*
 * Feeds small wiki texts to CWikiToHTML::ConvertToHtmlTable and checks the HTML that comes back.
 * The two larger texts are compared with a golden file first and then probed for single features,
 * so a failure also tells which feature changed. The last test holds the inputs that come back as
 * they went in, next to the shortest ones that do not.
 */
#include <gtest/gtest.h>

#include "WikiToHTML.h"
#include "golden.h"
#include "qtprinters.h"

namespace {
const QString kContainer = QStringLiteral("<div class='bvn_table_container'>\r\n");
const QString kTableStart = QStringLiteral("<table cellspacing='0' cellpadding='5'>");
const QString kTrailer = QStringLiteral("</div>\r\n<p > </p>\r\n");
} // namespace

TEST(WikiToHTMLTest, FieldLinesGiveOneTableWithNameAndValueCells)
{
    CWikiToHTML converter;
    const QString html = converter.ConvertToHtmlTable(QStringLiteral("Name\t| %name%\nEmail\t| %email%"));
    ExpectMatchesGolden(QStringLiteral("scriptgen/wiki/two-fields.html"), html);
    EXPECT_EQ(html.count(kTableStart), 1);
    EXPECT_EQ(html.count(QStringLiteral("<tr >")), 2);
    EXPECT_TRUE(html.startsWith(kContainer)) << html.toStdString();
    EXPECT_TRUE(html.endsWith(kTrailer)) << html.toStdString();
}

TEST(WikiToHTMLTest, HeadingsSplitTablesAndMarkupPassesThrough)
{
    CWikiToHTML converter;
    const QString html = converter.ConvertToHtmlTable(QStringLiteral(
        "--- Page 1\r\nName | %name%\n\n  ---- Small  \n-- Big\nNote|\n|plain <b>x</b>\nA|b&c|d"));
    ExpectMatchesGolden(QStringLiteral("scriptgen/wiki/headings.html"), html);

    // The number of dashes is the heading level: three give h3, four h4, two h2. Spaces before the
    // dashes and after the title do not matter.
    EXPECT_TRUE(html.contains(QStringLiteral("<h3 > Page 1</h3>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<h4 > Small</h4>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<h2 > Big</h2>"))) << html.toStdString();
    // The heading closes the first table; the next row opens another one.
    EXPECT_EQ(html.count(kTableStart), 3);
    // Name, Note and A each open a table, because headings and the "|plain" text line end the one
    // before.
    EXPECT_EQ(html.count(QStringLiteral("</table>")), 3);
    EXPECT_LT(html.indexOf(QStringLiteral("</table>")), html.indexOf(QStringLiteral("<h4 >")));
    // With nothing behind its bar, a row becomes one cell across the table.
    EXPECT_TRUE(html.contains(QStringLiteral("<td colspan='100%'>Note</td>"))) << html.toStdString();
    // A leading "|" is text, not a row; cell text is not escaped.
    EXPECT_TRUE(html.contains(QStringLiteral("|plain <b>x</b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<td class='FieldValue'>b&c</td>"))) << html.toStdString();
    // Only the second cell carries the FieldValue class; a third is plain.
    EXPECT_TRUE(html.contains(QStringLiteral("<td >d</td>"))) << html.toStdString();
    EXPECT_TRUE(html.endsWith(kTrailer)) << html.toStdString();
}

TEST(WikiToHTMLTest, SingleLinesStayUnlessTheyStartWithBar)
{
    CWikiToHTML converter;
    // Without a line break even a text with a bar in it is returned unchanged.
    for (const QString& text :
         {QStringLiteral("%_bvn_all_fields_%"), QStringLiteral("Name | %name%"), QString()})
        EXPECT_EQ(converter.ConvertToHtmlTable(text), text);

    // A division holding only text is written on one line by the tag writer.
    EXPECT_EQ(converter.ConvertToHtmlTable(QStringLiteral("|x")),
              QStringLiteral("<div class='bvn_table_container'>|x</div>\r\n<p > </p>\r\n"));
    // A lone line feed is enough to get the container, here with nothing in it.
    EXPECT_EQ(converter.ConvertToHtmlTable(QStringLiteral("\n")),
              QStringLiteral("<div class='bvn_table_container'></div>\r\n<p > </p>\r\n"));
}
