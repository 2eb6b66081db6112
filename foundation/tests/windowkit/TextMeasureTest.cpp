// Text measures. They depend on the fonts installed, so the tests compare
// measures with each other, never with pixel counts.
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

#include "Utils.h"

namespace {
QFont TestFont(bool italic = false)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    font.setItalic(italic);
    return font;
}

int Advance(const QString& text, const QFont& font = TestFont())
{
    return QFontMetrics(font).horizontalAdvance(text);
}
} // namespace

TEST(TextInkExtent, EndsAtTheLastInkedPixel)
{
    int w = 0, h = 0;
    CUtils::GetTextInkExtent(w, h, TestFont(), "Hello ");
    EXPECT_LT(w, Advance("Hello "));
    EXPECT_EQ(h, QFontMetrics(TestFont()).height());
    int wNoSpace = 0, hNoSpace = 0;
    CUtils::GetTextInkExtentForFont(wNoSpace, hNoSpace, TestFont(), "Hello");
    EXPECT_EQ(w, wNoSpace);
    EXPECT_GT(w, Advance("Hell"));

    // Ink beyond the advance counts: an italic f leans out.
    int wItalic = 0, hItalic = 0;
    CUtils::GetTextInkExtent(wItalic, hItalic, TestFont(true), "f");
    EXPECT_GT(wItalic, Advance("f", TestFont(true)));
}

TEST(TextInkExtent, AnEmptyTextHasTheFontsHeightAndABlankOneWidthOne)
{
    int w = -1, h = -1;
    CUtils::GetTextInkExtent(w, h, TestFont(), "");
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, QFontMetrics(TestFont()).height());
    CUtils::GetTextInkExtent(w, h, TestFont(), "   ");
    EXPECT_EQ(w, 1);
}

TEST(TextInkExtent, AtMiddleScansTheMiddleRowOfTheTextOnItsBlackCell)
{
    QGuiApplication::clipboard()->clear();
    int w = 0, h = 0;
    CUtils::GetTextInkExtentAtMiddle(w, h, TestFont(), "Hello ", false);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    // The background fills the text's whole cell, trailing space included.
    EXPECT_EQ(w, Advance("Hello "));
    EXPECT_EQ(h, QFontMetrics(TestFont()).height());

    CUtils::GetTextInkExtentAtMiddle(w, h, TestFont(), "Hi", true);
    const QImage drawn = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.height(), h);
    EXPECT_GE(drawn.width(), w);
}

TEST(CalcTextRect, WrapsAWideTextIntoLinesOfTheBoxHeight)
{
    const QString text = "A caption that needs some room";
    int tw = 0, th = 0;
    CUtils::GetTextInkExtentForFont(tw, th, TestFont(), text);
    ASSERT_GT(tw, 20);

    // Three and a half times as wide as the box: four lines.
    const int bw = tw * 2 / 7;
    CRect out(5, 7, 0, 0);
    CUtils::CalcTextRect(text, TestFont(), CRect(0, 0, bw, 18), out);
    EXPECT_EQ(out, CRect(5, 7, 5 + bw, 7 + 4 * 18));

    // A box as wide as the text or wider keeps it on one line at its own size.
    for (int width : {tw, tw + 50}) {
        out = CRect(5, 7, 0, 0);
        CUtils::CalcTextRect(text, TestFont(), CRect(0, 0, width, 18), out);
        EXPECT_EQ(out, CRect(5, 7, 5 + tw, 7 + th));
    }
    // A box without width (or a negative one) has no lines to wrap into.
    for (const CRect& box : {CRect(10, 0, 10, 18), CRect(10, 0, 0, 18)}) {
        out = CRect(5, 7, 0, 0);
        CUtils::CalcTextRect(text, TestFont(), box, out);
        EXPECT_EQ(out, CRect(5, 7, 5 + tw, 7 + th));
    }
}

TEST(TextExtentWithOverhang, AnItalicLastCharacterThatLeansOutWidensTheText)
{
    int w = 0, h = 0;
    double overhang = 99;
    CUtils::GetTextExtentWithOverhang(w, h, overhang, TestFont(true), "Self", true);
    EXPECT_LT(overhang, 0);
    EXPECT_EQ(w, Advance("Self", TestFont(true)) + int(-overhang));
    EXPECT_GT(w, Advance("Self", TestFont(true)));
    EXPECT_EQ(h, QFontMetrics(TestFont(true)).height());

    // Without the flag (or for an empty text) the width is the extent and the
    // overhang is not touched.
    overhang = 99;
    CUtils::GetTextExtentWithOverhangForFont(w, h, overhang, TestFont(true), "Self", false);
    EXPECT_EQ(w, Advance("Self", TestFont(true)));
    EXPECT_EQ(overhang, 99);
    CUtils::GetTextExtentWithOverhang(w, h, overhang, TestFont(true), "", true);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(overhang, 99);

    // An upright H ends inside its advance: no widening.
    CUtils::GetTextExtentWithOverhang(w, h, overhang, TestFont(), "H", true);
    EXPECT_GE(overhang, 0);
    EXPECT_EQ(w, Advance("H"));
}

TEST(TextExtentWithOverhang, ReadsTheOverhangOfALastCharacterBeyondTheFirst256AndOutsideTheBasicPlane)
{
    int w = 0, h = 0;
    double overhang = 99;
    // U+0192 (latin small f with hook) leans out in the oblique face.
    CUtils::GetTextExtentWithOverhang(w, h, overhang, TestFont(true), QString::fromUtf8("a\u0192"), true);
    EXPECT_NE(overhang, 99);
    EXPECT_GE(w, Advance(QString::fromUtf8("a\u0192"), TestFont(true)));

    overhang = 99;
    const QString astral = QString::fromUtf8("x\U0001D453"); // mathematical italic small f
    CUtils::GetTextExtentWithOverhang(w, h, overhang, TestFont(true), astral, true);
    EXPECT_NE(overhang, 99);
    EXPECT_TRUE(std::isfinite(overhang));
    EXPECT_EQ(w, Advance(astral, TestFont(true)) + (overhang < 0 ? int(-overhang) : 0));
}
