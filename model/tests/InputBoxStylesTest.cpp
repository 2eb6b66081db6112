/*
 * Checks the text box styles: the generic box with its background, border, corners and font, and
 * the multiline box that extends it. The generic box writes declarations but opens no CSS rule;
 * the multiline box puts such declarations into a textarea rule once its default flag is off. The
 * archive tests pin the order of the stored objects and rewrite stored lines to feed the loader
 * other flag values.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "HTMLFont.h"
#include "InputBoxStyles.h"
#include "ModelTestUtils.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"

namespace {

class InputBoxStylesTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

// One curve value gives three radius declarations. The text has no closing semicolon because the
// inline writer puts semicolons between declarations, not after the last.
const QString kDefaultBoxDeclarations = "background-color:#ffffff;border:1px solid #888888;"
                                        "border-radius:0px;-moz-border-radius:0px;-webkit-border-radius:0px";

TEST_F(InputBoxStylesTest, GenericBoxDefaults)
{
    CGenericTextboxStyle style;
    EXPECT_TRUE(style.IsDefaultStyle());
    EXPECT_TRUE(style.UseGlobalStyle());
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(style.GetFont()->GetFontName(), "Arial");
    EXPECT_EQ(style.GetFont()->GetFontSize(), "12");
    EXPECT_EQ(style.GetFont()->GetFontSizeUnits(), "px");
    // Colour 0 is black, which the CSS below writes as #000000.
    EXPECT_EQ(style.GetFont()->GetColor()->GetColor(), 0u);
    EXPECT_TRUE(style.GetFont()->IsInherit());
    EXPECT_EQ(style.GetBorder()->GetWidth(), 1);
    EXPECT_EQ(style.GetBorder()->GetColor()->GetCSSColor(), "#888888");
    EXPECT_TRUE(style.GetCorner()->IsPixelRadius());
    EXPECT_EQ(style.GetCorner()->GetCurve(), 0);
    EXPECT_EQ(CGenericTextboxStyle::_getClassName(), "CGenericTextboxStyle");
    EXPECT_EQ(CMultilineboxStyle::_getClassName(), "CMultilineboxStyle");

    // A box style of its own writes no rule; the kinds open theirs.
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_TRUE(css.GenerateCode().isEmpty());
}

TEST_F(InputBoxStylesTest, GenerateStyleWritesBackgroundBorderCornersThenFont)
{
    CGenericTextboxStyle style;
    CInlineStyleCodeGen writer;
    style.GenerateStyle(&writer);
    // The default flag does not matter here; an inheriting font writes nothing.
    EXPECT_EQ(writer.GetCode(), kDefaultBoxDeclarations);

    // These changes take the other forms of the output: "transparent" in place of a hex colour,
    // "border:none" without style or colour for width 0, and the curve 6 repeated in the three
    // radius properties.
    style.GetBgColor()->SetTransparent();
    style.GetBorder()->SetWidth(0);
    style.GetCorner()->SetCurve(6);
    // Switching inheritance off is what brings in the font family, size and colour; italic adds
    // its declaration at the end.
    style.GetFont()->SetIsInherit(false);
    style.GetFont()->SetItalic(true);
    // Empties the writer, so that the second comparison sees the second call's output alone.
    writer.ResetCode(QString());
    style.GenerateStyle(&writer);
    EXPECT_EQ(writer.GetCode(), "background-color:transparent;border:none;"
                                "border-radius:6px;-moz-border-radius:6px;-webkit-border-radius:6px;"
                                "font-family:Arial;font-size:12px;color:#000000;font-style:italic");
}

TEST_F(InputBoxStylesTest, MultilineBoxWritesATextareaRuleOnlyWithoutTheDefaultLook)
{
    CMultilineboxStyle style;
    // The multiline box replaces the generic font, Arial at 12px, with its own default.
    EXPECT_EQ(style.GetFont()->GetFontName(), "Courier New");
    EXPECT_EQ(style.GetFont()->GetFontSize(), "13");
    EXPECT_EQ(style.GetFont()->GetFontSizeUnits(), "px");
    EXPECT_EQ(style.GetFont()->GetColor()->GetColor(), 0u);

    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_TRUE(css.GenerateCode().isEmpty());

    style.SetDefaultStyle(false);
    // Needed for the last three declarations of the rule: a font that still inherits writes
    // nothing.
    style.GetFont()->SetIsInherit(false);
    // The generator from above is used again, which works because the first call left it empty.
    style.GenerateCode(&css);
    EXPECT_EQ(css.GenerateCode(), "textarea\r\n{\r\n"
                                  "    background-color:#ffffff;\r\n"
                                  "    border:1px solid #888888;\r\n"
                                  "    border-radius:0px;\r\n"
                                  "    -moz-border-radius:0px;\r\n"
                                  "    -webkit-border-radius:0px;\r\n"
                                  "    font-family:Courier New;\r\n"
                                  "    font-size:13px;\r\n"
                                  "    color:#000000;\r\n"
                                  "}\r\n");
}

TEST_F(InputBoxStylesTest, MultilineBoxSavesItsObjectThenTheGenericBoxThenTheBase)
{
    CTestArchive file;
    CMultilineboxStyle source;
    // The values are chosen unlike those of a new box, for example width 3 against 1 and curve 12
    // against 0, so that a member lost on the way shows up after loading.
    source.SetDefaultStyle(false);
    source.SetUseGlobalStyle(false);
    source.GetBgColor()->SetColor(0x00112233u);
    source.GetBorder()->SetWidth(3);
    source.GetBorder()->GetColor()->SetTransparent();
    source.GetFont()->SetFontFace("Verdana");
    source.GetFont()->SetIsInherit(false);
    source.GetCorner()->SetCurve(12);
    source.GetCorner()->SetCurveType(false);
    file.Save(&source);

    const QStringList body = file.BodyLines();
    ASSERT_GE(body.size(), 4);
    // The multiline object has no members of its own, so its braces are empty. The generic box
    // follows it as a neighbour, not nested inside.
    EXPECT_EQ(body.mid(0, 3), QStringList({"CMultilineboxStyle.1{", "}", "CGenericTextboxStyle.1{"}));
    EXPECT_EQ(body.at(3), "CSimpleBorderStyle.1{");
    const qsizetype font = body.indexOf("htmlfont.3{");
    const qsizetype corner = body.indexOf("CCurvyCornerStyle.2{");
    const qsizetype flag = body.indexOf("DefaultStyle:0");
    const qsizetype base = body.indexOf("CElementStyle.2{");
    // A missing line has index -1 and breaks the rising chain, so this proves presence as well as
    // order. On failure the whole body is printed.
    EXPECT_TRUE(3 < font && font < corner && corner < flag && flag < base) << body.join("|").toStdString();
    // The flag is the last member of the generic box object.
    EXPECT_EQ(body.at(flag + 1), "}");

    CMultilineboxStyle loaded;
    file.Load(&loaded);
    EXPECT_FALSE(loaded.IsDefaultStyle());
    EXPECT_FALSE(loaded.UseGlobalStyle());
    EXPECT_EQ(loaded.GetBgColor()->GetColor(), 0x00112233u);
    EXPECT_EQ(loaded.GetBorder()->GetWidth(), 3);
    EXPECT_TRUE(loaded.GetBorder()->GetColor()->IsTransparent());
    EXPECT_TRUE(loaded.GetFont()->Compare(source.GetFont()));
    EXPECT_TRUE(loaded.GetCorner()->Compare(source.GetCorner()));

    // Saving what was loaded gives the same object again.
    CTestArchive again;
    // Comparing the whole bodies also covers stored members that have no check of their own above.
    again.Save(&loaded);
    EXPECT_EQ(again.BodyLines(), body);
}

TEST_F(InputBoxStylesTest, AnyNonZeroDefaultStyleTurnsTheFlagOn)
{
    CTestArchive file;
    CGenericTextboxStyle source;
    file.Save(&source);
    QStringList body = file.BodyLines();
    // A new box has the flag on and so stores 1; this is the line rewritten in the loop.
    const qsizetype flag = body.indexOf("DefaultStyle:1");
    ASSERT_GE(flag, 0);

    for (const char* value : {"DefaultStyle:0", "DefaultStyle:7", "DefaultStyle:-1"}) {
        body[flag] = value;
        file.SetBodyLines(body);
        CGenericTextboxStyle loaded;
        // Starting from the opposite shows that the result comes from the file: the flag starts on
        // for 0, and off for 7 and -1.
        loaded.SetDefaultStyle(QString(value) == "DefaultStyle:0"); // the opposite of what follows
        file.Load(&loaded);
        EXPECT_EQ(loaded.IsDefaultStyle(), QString(value) != "DefaultStyle:0") << value;
    }
}

} // namespace
