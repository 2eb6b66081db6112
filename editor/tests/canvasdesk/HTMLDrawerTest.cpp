// The label HTML drawer: runs and their font states, lines and breaks,
// alignment, entities, colours, sizes, wrapping and the link colour.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "HTMLDrawer.h"
#include "PaintRecorder.h"

namespace {
// Lays html out in box on a 96-dpi picture; the drawer keeps the runs.
class CHtmlLayoutFixture
{
public:
    // The painter is opened on m_picture while the members are initialised, so m_picture must stay
    // declared before m_painter. Destruction runs the other way round, and the painter ends before
    // its picture goes.
    CHtmlLayoutFixture() : m_picture(BlankPicture(400, 300)), m_painter(&m_picture) {}

    // Returns what the drawer returns, which the tests read as the bottom of the laid-out text.
    // The runs describe the latest call, so one fixture can lay out several texts in turn.
    int Layout(const QString& html, const CRect& box = CRect(0, 0, 400, 300), int alignment = 0)
    {
        return drawer.Layout(&m_painter, html, CHTMLFontVisual(), box, alignment);
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 0; i < drawer.GetAtomCount(); ++i)
            texts.append(drawer.GetAtom(i)->m_strText);
        return texts;
    }
    // The pointer is dereferenced unchecked, so index must be below GetAtomCount().
    const CHTMLAtom& Atom(int index) const { return *drawer.GetAtom(index); }
    QPainter& Painter() { return m_painter; }

    CHTMLDrawer drawer;

private:
    QImage m_picture;
    QPainter m_painter;
};
} // namespace

TEST(HTMLDrawer, BoldTextAndPlainTextAreTwoRunsOnOneLine)
{
    CHtmlLayoutFixture html;
    html.Layout("<b>A</b>B");
    ASSERT_EQ(html.Texts(), QStringList({"A", "B"}));
    EXPECT_TRUE(html.Atom(0).m_font.m_bBold);
    EXPECT_FALSE(html.Atom(1).m_font.m_bBold);
    EXPECT_EQ(html.Atom(0).m_nLineNumber, html.Atom(1).m_nLineNumber);
    // The second run starts exactly where the first ends, with no gap between them.
    EXPECT_EQ(html.Atom(1).m_rect.left, html.Atom(0).m_rect.right);
}

// A br leaves a run holding one blank, which gives an otherwise empty line its height. Visible
// text is then followed through p tags by its line number.
TEST(HTMLDrawer, BreaksMakeBlankLinesAndParagraphsBreakOnlyAfterText)
{
    CHtmlLayoutFixture html;
    html.Layout("<br><br>");
    ASSERT_EQ(html.Texts(), QStringList({" ", " "}));
    const QFontMetrics metrics(CHTMLDrawer::MakeFont(CHTMLFontVisual(), &html.Painter()),
                               html.Painter().device());
    EXPECT_EQ(html.Atom(0).m_rect.Height(), metrics.height());
    EXPECT_EQ(html.Atom(0).m_rect.Width(), metrics.horizontalAdvance(' '));
    // Lines follow each other at the font height plus one pixel.
    EXPECT_EQ(html.Atom(1).m_rect.top - html.Atom(0).m_rect.top, metrics.height() + 1);

    const struct
    {
        const char* html;
        QList<int> lines;
    } cases[] = {
        {"<p>Text", {0}},        {"One<p>Two", {0, 1}}, {"One<p align=right>Two</p>Three", {0, 1, 2}},
        {"One<pre>Two", {0, 1}}, // any tag starting with p
        {"One<br/>Two", {0, 0}}, // a br with a slash is ignored
    };
    for (const auto& c : cases) {
        html.Layout(c.html);
        QList<int> lines;
        // A break can leave runs of a single blank, as seen above. They are skipped so that the
        // list holds the lines of the words alone.
        for (int i = 0; i < html.drawer.GetAtomCount(); ++i)
            if (html.Atom(i).m_strText != " ")
                lines.append(html.Atom(i).m_nLineNumber);
        EXPECT_EQ(lines, c.lines) << c.html;
    }
}

TEST(HTMLDrawer, CentredAndRightAlignedLinesAndTheDefaultAfterwards)
{
    CHtmlLayoutFixture html;
    const CRect box(0, 0, 300, 200);
    html.Layout("x<center>mid</center>y<p align=right>end", box);
    ASSERT_EQ(html.Texts(), QStringList({"x", "mid", "y", "end"}));
    const CRect mid = html.Atom(1).m_rect;
    // The box is 300 wide, so its middle is 150. The tolerance absorbs the whole-pixel rounding of
    // an odd text width.
    EXPECT_NEAR(mid.left + mid.Width() / 2.0, 150, 1.5);
    // After the closing tag the line falls back to the alignment passed to Layout, here the
    // default 0, which starts at the left edge.
    EXPECT_EQ(html.Atom(2).m_rect.left, 0);
    EXPECT_EQ(html.Atom(2).m_nLineNumber, 2);
    // The right edge stops one pixel inside the box, at 299 for a box ending at 300.
    EXPECT_EQ(html.Atom(3).m_rect.right, 299);
}

// Size 3 stands for the 10 points of the default font. Signed sizes count from there: +2 gives 5
// and 15 points, -1 gives 2 and 8 points. Above 7 the threefold size of 7 grows in proportion, so
// 9 gives 10 * 9 / 7 * 3, about 38.6 points. A value that is no number is kept as 0 and leaves the
// points alone.
TEST(HTMLDrawer, FontSizesScaleThePointsAndTheEndTagRestoresThem)
{
    const struct
    {
        const char* html;
        int htmlSize;
        double points;
    } cases[] = {
        {"<font size=+2>A</font>B", 5, 15.0},    {"<font size=7>A</font>B", 7, 30.0},
        {"<font size=\"-1\">A</font>B", 2, 8.0}, {"<font size=9>A</font>B", 9, 10.0 * 9 / 7.0 * 3},
        {"<font size=x>A</font>B", 0, 10.0},     {"<font size= 4 >A</font>B", 4, 11.25},
    };
    for (const auto& c : cases) {
        CHtmlLayoutFixture html;
        html.Layout(c.html);
        ASSERT_EQ(html.Texts(), QStringList({"A", "B"})) << c.html;
        EXPECT_EQ(html.Atom(0).m_font.m_nHTMLSize, c.htmlSize) << c.html;
        EXPECT_DOUBLE_EQ(html.Atom(0).m_font.m_dPointSize, c.points) << c.html;
        EXPECT_DOUBLE_EQ(html.Atom(1).m_font.m_dPointSize, 10.0) << c.html;
        EXPECT_EQ(html.Atom(1).m_font.m_nHTMLSize, 3) << c.html;
    }
    // An end tag without a start tag changes nothing.
    CHtmlLayoutFixture html;
    // One end tag comes before any start tag and another after the pair is closed. B must
    // therefore be back at the default face.
    html.Layout("</font><font face=Serif>A</font></font>B");
    EXPECT_EQ(html.Atom(0).m_font.m_strFaceName, "Serif");
    EXPECT_EQ(html.Atom(1).m_font.m_strFaceName, "Times New Roman");
}

// Colours are stored with red in the lowest byte, so red is 0x0000FF and navy 0x800000. Short
// values are not doubled digit by digit: #F00 acts like 000F00 and gives a dark green. Digits
// after the sixth are ignored, and an unknown name or a value without # gives 0.
TEST(HTMLDrawer, ColoursByNameOrByHexadecimalDigits)
{
    const struct
    {
        const char* value;
        quint32 colour;
    } cases[] = {
        {"red", 0x0000FF},         {"#FF0000", 0x0000FF}, {"#F00", 0x000F00},      {"RED", 0x0000FF},
        {"gray", 0x808080},        {"grey", 0},           {"00FF00", 0},           {"#1g2233", 0x332201},
        {"\"#00ff00\"", 0x00FF00}, {"navy", 0x800000},    {"#12345678", 0x563412},
    };
    for (const auto& c : cases) {
        CHtmlLayoutFixture html;
        html.Layout(QStringLiteral("<font color=%1>A").arg(c.value));
        ASSERT_EQ(html.drawer.GetAtomCount(), 1) << c.value;
        EXPECT_EQ(html.Atom(0).m_font.m_crColor, c.colour) << c.value;
    }
}

TEST(HTMLDrawer, TheColourNamesAreTheStyleSheetKeywordsWithoutTheGreySpellings)
{
    QSet<QString> expected;
    for (const QString& name : QColor::colorNames())
        if (!name.contains("grey") && name != "transparent" && name != "rebeccapurple")
            expected.insert(name);
    // Qt knows the 147 SVG colour names, seven of them spelled with grey, which leaves 140. The
    // count also guards against a Qt version that adds names.
    ASSERT_EQ(expected.size(), 140);
    for (const QString& name : expected) {
        const QColor colour(name);
        // The drawer answers in capital hexadecimal digits while QColor::name() writes small ones,
        // hence toUpper().
        EXPECT_EQ(CHTMLDrawer::GetNamedColour(name), colour.name().toUpper()) << name.toStdString();
    }
    EXPECT_EQ(CHTMLDrawer::GetNamedColour("darkslategrey"), QString());
    // Names are matched without regard to case.
    EXPECT_EQ(CHTMLDrawer::GetNamedColour("DarkSlateGray"), "#2F4F4F");
}

// Tags are recognised before the entities become text, so a decoded &lt;b&gt; never turns bold on.
// Decoding repeats on its own result: &amp;lt; becomes &lt; and then a single <. Entity names may
// be written in capitals.
TEST(HTMLDrawer, EntitiesAreDecodedOnceTheSearchStartsOver)
{
    const struct
    {
        const char* html;
        const char* text;
        bool bold;
    } cases[] = {
        {"&lt;b&gt;A", "<b>A", false},                                // a bold tag shown as text
        {"&amp;lt;", "<", false},                                     // the decoded & starts another entity
        {"a&nbsp;b", "ab", false},                                    // unknown entities disappear
        {"&QUOT;x&quot;", "\"x\"", false}, {"a & b", "a & b", false}, // no semicolon after it
        {"a <b>c", "a ", false},                                      // the text before the tag
    };
    for (const auto& c : cases) {
        CHtmlLayoutFixture html;
        html.Layout(c.html);
        ASSERT_GE(html.drawer.GetAtomCount(), 1) << c.html;
        // The first run is enough here; in the last case the bold c follows in a second run that
        // is not checked.
        EXPECT_EQ(html.Atom(0).m_strText, c.text) << c.html;
        EXPECT_EQ(html.Atom(0).m_font.m_bBold, c.bold) << c.html;
    }
    // A "<" without a ">" stays text.
    CHtmlLayoutFixture html;
    html.Layout("a < b");
    EXPECT_EQ(html.Texts(), QStringList({"a < b"}));
}

TEST(HTMLDrawer, AWordWiderThanTheBoxIsSplitByCharactersAndBlanksWrapBetweenWords)
{
    CHtmlLayoutFixture html;
    const CRect narrow(0, 0, 30, 300);
    html.Layout("WWWWWWWW", narrow);
    ASSERT_GT(html.drawer.GetAtomCount(), 1);
    QString joined;
    for (int i = 0; i < html.drawer.GetAtomCount(); ++i) {
        EXPECT_FALSE(html.Atom(i).m_strText.isEmpty());
        // Each piece fills a line of its own, so run and line numbers agree.
        EXPECT_EQ(html.Atom(i).m_nLineNumber, i);
        joined += html.Atom(i).m_strText;
    }
    // Joining the pieces proves that splitting neither drops nor repeats a character.
    EXPECT_EQ(joined, "WWWWWWWW");

    const QFontMetrics metrics(CHTMLDrawer::MakeFont(CHTMLFontVisual(), &html.Painter()),
                               html.Painter().device());
    // Measured with the drawer's own font, so the first two words and their blanks fit on any
    // machine, with two pixels to spare.
    const CRect box(0, 0, metrics.horizontalAdvance("alpha beta ") + 2, 300);
    html.Layout("alpha beta gamma  delta", box);
    // Blanks stay at the end of the line they follow, both of them after gamma, and a new line
    // starts with a word.
    EXPECT_EQ(html.Texts(), QStringList({"alpha beta ", "gamma  ", "delta"}));
    EXPECT_EQ(html.Atom(2).m_nLineNumber, 2);
}

TEST(HTMLDrawer, EmptyTextLaysOutNothingAndTheBlockIsCentredInTheBoxHeight)
{
    CHtmlLayoutFixture html;
    EXPECT_EQ(html.Layout(""), 0);
    EXPECT_EQ(html.Layout("<b></b><i>"), 0);
    EXPECT_EQ(html.drawer.GetAtomCount(), 0);

    const int bottom = html.Layout("A", CRect(0, 0, 200, 100));
    const int height = html.Atom(0).m_rect.Height();
    // The vertical centring happens even though the alignment argument is 0: the room left over in
    // the 100 pixels is halved above the text.
    EXPECT_EQ(html.Atom(0).m_rect.top, (100 - height) / 2);
    EXPECT_EQ(bottom, html.Atom(0).m_rect.bottom);
    // Measured against the height, not the bottom: a box further down stays.
    EXPECT_EQ(html.Layout("A", CRect(0, 200, 200, 300)), 200 + height);
    EXPECT_EQ(html.Atom(0).m_rect.top, 200);
}

TEST(HTMLDrawer, OnlyTheTextOfALinkWithATargetTakesTheLinkColour)
{
    CHtmlLayoutFixture html;
    html.Layout("<a>no</a> <a href=\"http://x\">go</a> now");
    ASSERT_EQ(html.Texts(), QStringList({"no", " ", "go", " now"}));
    EXPECT_FALSE(html.Atom(0).m_bIsLink);
    EXPECT_TRUE(html.Atom(2).m_bIsLink);
    EXPECT_EQ(html.Atom(2).m_strLinkTarget, "http://x");

    CPaintRecorder recorder(QSize(400, 300));
    {
        QPainter painter(&recorder);
        // The colour again has red in the lowest byte, so 0xFF0000 is the pure blue looked for
        // below. The runs were laid out with the fixture's painter and are drawn here with
        // another.
        html.drawer.Draw(&painter, 0xFF0000, true);
    }
    QStringList blue;
    // The pen tells the runs apart: the anchor without a target and the text around the link must
    // not appear in the list.
    for (const SPaintCall& call : recorder.OfKind(SPaintCall::Text))
        if (call.pen.color() == QColor(0, 0, 255))
            blue.append(call.text);
    EXPECT_EQ(blue, QStringList({"go"}));

    QImage picture = BlankPicture(200, 40);
    {
        // The inner block ends the painter before the picture is saved. This part checks nothing;
        // it only produces a sample to look at.
        QPainter painter(&picture);
        CHTMLDrawer drawer;
        CHTMLFontVisual font;
        font.m_strFaceName = "DejaVu Sans";
        drawer.Layout(&painter, "Click <a href=\"#\">here</a> for a <b>new</b> code", font,
                      CRect(0, 0, 200, 40), 0);
        drawer.Draw(&painter, 0xFF0000, true);
    }
    SaveDrawnPicture(picture, "canvasdesk");
}

TEST(HTMLDrawer, FontsAreSizedForTheDeviceOrForNinetyDotsPerInch)
{
    CHtmlLayoutFixture html;
    CHTMLFontVisual state;
    state.m_bItalic = true;
    const QFont onDevice = CHTMLDrawer::MakeFont(state, &html.Painter());
    // 10 * 96 / 72 is 13.3, which becomes 13 pixels.
    EXPECT_EQ(onDevice.pixelSize(), 13); // 10 points at 96 dots per inch
    EXPECT_TRUE(onDevice.italic());
    // Without a painter 90 dots per inch are assumed: 10 * 90 / 72 is 12.5, and the half is not
    // rounded up.
    EXPECT_EQ(CHTMLDrawer::MakeFont(state, nullptr).pixelSize(), 12);
}
