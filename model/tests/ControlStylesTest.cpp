/*
 * Checks default values, generated CSS and the saved form of the flag, drop-down, text box,
 * floating error box, box element and file upload styles. A typical test builds a fresh style,
 * changes a few parts through its getters, then hands it to a writer or to a test archive. The
 * three writers give three views of the same output: full rules with selectors, bare declarations
 * joined by semicolons, and a list of recorded calls. The archive exposes a saved object as text
 * lines, so tests can pin the section order and then load the lines into a second object. Colour
 * numbers keep red in the lowest byte, so 0x000000FF comes out as #ff0000.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "VisualFormStyle.h"
#include "testsettings.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so the colour scope opens before a test body
// starts and closes after its local styles are gone. A test that makes styles here needs TEST_F; a
// plain TEST would run without the scope.
class ControlStylesTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

// --- default-style flag and drop-down list ---

TEST_F(ControlStylesTest, DefaultStyleFlagSavesAndLoads)
{
    CDefaultStyleFlag flag;
    EXPECT_FALSE(flag.IsDefaultStyle());
    flag.SetDefaultStyle(true);

    // The archive text has a header of class name, dot and version, then one "name:value" line per
    // field, then a closing brace. The later tests search for these headers to find sections.
    CTestArchive file;
    file.Save(&flag);
    EXPECT_EQ(file.BodyLines(), QStringList({"CDefaultStyleFlag.1{", "DefaultStyle:1", "}"}));
    CDefaultStyleFlag loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.IsDefaultStyle());
}

TEST_F(ControlStylesTest, NewDropdownListKeepsTheBrowserLook)
{
    // A bare CDefaultStyleFlag starts as false, but the drop-down turns its own flag on while it
    // is built. The style's IsDefaultStyle and the flag object have to agree.
    CDropdownListStyle style(nullptr);
    EXPECT_TRUE(style.IsDefaultStyle());
    EXPECT_TRUE(style.GetDefaultStyleFlag()->IsDefaultStyle());
    EXPECT_EQ(style.GetHeight(), 22);
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(style.GetFont()->GetFontName(), "Arial");
    EXPECT_EQ(style.GetFont()->GetFontSize() + style.GetFont()->GetFontSizeUnits(), "12px");
    EXPECT_TRUE(style.GetFont()->IsInherit());
    EXPECT_EQ(style.GetBorder()->GetWidth(), 1);
    EXPECT_EQ(style.GetBorder()->GetColor()->GetCSSColor(), "#8e8f8f");

    // With the default look on, GenerateCode must not call the writer at all. The recorder shows
    // this more strictly than an empty text would, since even an opened and closed rule would
    // leave a call in the list.
    CRecordingStyleCodeGen writer;
    style.GenerateCode(&writer);
    EXPECT_TRUE(writer.GetCalls().isEmpty());
}

TEST_F(ControlStylesTest, DropdownHeightFollowsTheFontWithoutTheDefaultLook)
{
    struct Case
    {
        const char* number;
        const char* unit;
        int expected;
    };
    // Without the default look the height is the font size in pixels plus 4, but at least 22. So
    // 12px gives 16 and is raised to 22, 18px lands on 22 exactly, and 30px gives 34. A size word
    // such as "large" gives no number to add to and ends at the minimum.
    const Case cases[] = {
        {"30", "px", 34}, // 30 + 4
        {"18", "px", 22}, // exactly the minimum
        {"12", "px", 22}, // below the minimum
        {"24", "pt", 34}, // 24pt are 30 pixels
        {"large", "", 22},
    };
    for (const Case& c : cases) {
        // Each case needs its own style, because the flag is switched off halfway through. A
        // reused object would enter the next round without the default look and the first height
        // check would fail for 30px.
        CDropdownListStyle style(nullptr);
        style.GetFont()->SetFontSize(c.number, c.unit);
        EXPECT_EQ(style.GetHeight(), 22) << "default look: " << c.number << c.unit;
        style.SetDefaultStyle(false);
        EXPECT_EQ(style.GetHeight(), c.expected) << c.number << c.unit;
    }
}

TEST_F(ControlStylesTest, DropdownWritesASelectRule)
{
    // The font still inherits here, so the select rule holds no font lines, only background and
    // border.
    CDropdownListStyle style(nullptr);
    style.SetDefaultStyle(false);
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_EQ(css.GenerateCode(), "select\r\n{\r\n"
                                  "    background-color:#ffffff;\r\n"
                                  "    border:1px solid #8e8f8f;\r\n"
                                  "}\r\n");

    // Once inheritance is off, family, size and text colour appear between background and border.
    // A transparent background is still written out, as the word "transparent", unlike the title
    // background of the box element, which is left out.
    style.GetFont()->SetIsInherit(false);
    style.GetBgColor()->SetTransparent();
    CInlineStyleCodeGen inlineWriter;
    style.GenerateCode(&inlineWriter);
    EXPECT_EQ(inlineWriter.GetCode(), "background-color:transparent;font-family:Arial;font-size:12px;"
                                      "color:#000000;border:1px solid #8e8f8f");
}

TEST_F(ControlStylesTest, DropdownSavesFontColourAndFlagButNotTheBorder)
{
    CDropdownListStyle source(nullptr);
    source.SetDefaultStyle(false);
    source.SetUseGlobalStyle(false);
    source.GetBgColor()->SetColor(0x00ABCDEFu);
    source.GetFont()->SetFontFace("Tahoma");
    source.GetFont()->SetIsInherit(false);
    // The border is changed only to show that it gets lost: the saved text has no border section,
    // so the loaded object keeps the 1 pixel #8e8f8f border it was built with.
    source.GetBorder()->SetWidth(5);
    source.GetBorder()->GetColor()->SetColor(0x000000FFu);

    CTestArchive file;
    file.Save(&source);
    const QStringList body = file.BodyLines();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body.at(0), "CDropdownListStyle.1{");
    EXPECT_EQ(body.at(1), "htmlfont.3{");
    EXPECT_EQ(body.count("CSimpleBorderStyle.1{"), 0);
    // indexOf gives -1 for a missing header, so the assertion stops the test before mid is used
    // with a bad position. Of the two closing braces, the first ends the flag and the second the
    // drop-down's own section; the base class section follows as a sibling and is not nested.
    const qsizetype flag = body.indexOf("CDefaultStyleFlag.1{");
    ASSERT_GT(flag, 1);
    EXPECT_EQ(body.mid(flag, 5),
              QStringList({"CDefaultStyleFlag.1{", "DefaultStyle:0", "}", "}", "CElementStyle.2{"}));

    CDropdownListStyle loaded(nullptr);
    file.Load(&loaded);
    EXPECT_FALSE(loaded.IsDefaultStyle());
    EXPECT_FALSE(loaded.UseGlobalStyle());
    EXPECT_EQ(loaded.GetBgColor()->GetColor(), 0x00ABCDEFu);
    EXPECT_TRUE(loaded.GetFont()->Compare(source.GetFont()));
    EXPECT_EQ(loaded.GetBorder()->GetWidth(), 1);
    EXPECT_EQ(loaded.GetBorder()->GetColor()->GetCSSColor(), "#8e8f8f");
}

// --- text box ---

TEST_F(ControlStylesTest, TextboxHeightIsClampedAndIgnoredForTheDefaultLook)
{
    // GetHeightOriginal returns the stored height, which SetHeight raises to 15 if it is lower.
    // GetHeight ignores the stored value and answers 20 while the default look is on.
    CTextboxStyleEx style(nullptr);
    EXPECT_TRUE(style.IsDefaultStyle());
    EXPECT_EQ(style.GetHeightOriginal(), 20);

    style.SetHeight(10);
    EXPECT_EQ(style.GetHeightOriginal(), 15);
    style.SetHeight(15);
    EXPECT_EQ(style.GetHeightOriginal(), 15);
    style.SetHeight(34);
    EXPECT_EQ(style.GetHeightOriginal(), 34);

    // The total adds the border at top and bottom: 20 + 2 * 3 = 26 with the default look, then 34
    // + 2 * 3 = 40 once the stored height counts.
    style.GetBorder()->SetWidth(3);
    EXPECT_EQ(style.GetHeight(), 20);
    EXPECT_EQ(style.GetTotalHeight(), 26);
    style.SetDefaultStyle(false);
    EXPECT_EQ(style.GetHeight(), 34);
    EXPECT_EQ(style.GetTotalHeight(), 40);
}

TEST_F(ControlStylesTest, TextboxWritesTheInputRuleWithItsHeight)
{
    CTextboxStyleEx style(nullptr);
    style.SetHeight(28);
    // One writer serves both passes. The first must leave nothing behind, because the second
    // comparison expects the text to hold exactly one rule.
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_TRUE(css.GenerateCode().isEmpty());

    style.SetDefaultStyle(false);
    style.GenerateCode(&css);
    // The height is written twice, as height and as line-height, and does not include the border.
    // Corner lines are written even for a radius of 0.
    EXPECT_EQ(css.GenerateCode(), "input[type='text'],input[type='password']\r\n{\r\n"
                                  "    background-color:#ffffff;\r\n"
                                  "    border:1px solid #888888;\r\n"
                                  "    border-radius:0px;\r\n"
                                  "    -moz-border-radius:0px;\r\n"
                                  "    -webkit-border-radius:0px;\r\n"
                                  "    height:28px;\r\n"
                                  "    line-height:28px;\r\n"
                                  "}\r\n");
}

TEST_F(ControlStylesTest, TextboxSavesItsHeightBeforeTheGenericBox)
{
    CTextboxStyleEx source(nullptr);
    source.SetHeight(31);
    source.SetDefaultStyle(false);
    source.GetBorder()->SetWidth(2);
    source.GetFont()->SetFontFace("Georgia");

    CTestArchive file;
    file.Save(&source);
    // The text box closes its own section before the generic text box section opens, so the height
    // can be read without touching the generic part. The base section comes last and takes three
    // lines: header, one field and brace.
    const QStringList body = file.BodyLines();
    ASSERT_GE(body.size(), 4);
    EXPECT_EQ(body.mid(0, 4),
              QStringList({"CTextboxStyleEx.1{", "Height:31", "}", "CGenericTextboxStyle.1{"}));
    EXPECT_EQ(body.at(body.size() - 3), "CElementStyle.2{");

    CTextboxStyleEx loaded(nullptr);
    file.Load(&loaded);
    EXPECT_EQ(loaded.GetHeightOriginal(), 31);
    EXPECT_FALSE(loaded.IsDefaultStyle());
    EXPECT_EQ(loaded.GetBorder()->GetWidth(), 2);
    EXPECT_EQ(loaded.GetFont()->GetFontName(), "Georgia");
    // Stored height 31 plus a 2 pixel border on both sides: 31 + 2 * 2 = 35. This holds only if
    // height, border and the cleared flag were all loaded.
    EXPECT_EQ(loaded.GetTotalHeight(), 35);
}

// --- floating error box ---

TEST_F(ControlStylesTest, FloatingErrorboxWritesBothClasses)
{
    // The font does not inherit from the start, so its lines appear in both rules. The close box
    // rule repeats only the font part. With width 0 the border is written as "border:0" and again
    // as "border:none" after the shadow.
    CFloatingErrorboxStyle style;
    EXPECT_FALSE(style.GetFont()->IsInherit());
    EXPECT_EQ(style.GetBorder()->GetWidth(), 0);
    EXPECT_TRUE(style.GetBorder()->GetColor()->IsTransparent());
    EXPECT_EQ(style.GetCurve()->GetCurve(), 4);
    EXPECT_TRUE(style.GetCurve()->IsPixelRadius());

    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_EQ(css.GenerateCode(), ".bvn_float_error_box\r\n{\r\n"
                                  "    font-family:Verdana;\r\n"
                                  "    font-size:12px;\r\n"
                                  "    color:#eeeeee;\r\n"
                                  "    background:none repeat scroll 0 0 #333333;\r\n"
                                  "    border:0;\r\n"
                                  "    border-radius:4px;\r\n"
                                  "    -moz-border-radius:4px;\r\n"
                                  "    -webkit-border-radius:4px;\r\n"
                                  "    box-shadow:0 0 4px #333;\r\n"
                                  "    border:none;\r\n"
                                  "}\r\n"
                                  ".bvn_close_box\r\n{\r\n"
                                  "    font-family:Verdana;\r\n"
                                  "    font-size:12px;\r\n"
                                  "    color:#eeeeee;\r\n"
                                  "}\r\n");
    EXPECT_TRUE(css.IsClassAdded("bvn_float_error_box"));
    EXPECT_TRUE(css.IsClassAdded("bvn_close_box"));
}

TEST_F(ControlStylesTest, FloatingErrorboxWritesAVisibleBorderAfterTheShadow)
{
    CFloatingErrorboxStyle style;
    style.GetBorder()->SetWidth(2);
    style.GetBorder()->GetColor()->SetColor(0x000000FFu);
    style.GetBgColor()->SetColor(0x00102030u);
    CRecordingStyleCodeGen writer;
    style.GenerateCode(&writer);
    const QStringList& calls = writer.GetCalls();
    // The visible border must come directly after the shadow. In CSS a later declaration of the
    // same property in a rule wins, so this position decides which border is shown.
    const qsizetype shadow = calls.indexOf("AddAttribute(box-shadow,0 0 4px #333)");
    ASSERT_GE(shadow, 0) << calls.join("\n").toStdString();
    EXPECT_EQ(calls.at(shadow + 1), "AddAttribute(border,2px solid #ff0000)");
    EXPECT_TRUE(calls.contains("AddAttribute(background,none repeat scroll 0 0 #302010)"));
}

TEST_F(ControlStylesTest, FloatingErrorboxRoundTripAndVersionOneKeepsBorderAndCorner)
{
    CFloatingErrorboxStyle source;
    source.GetFont()->SetFontFace("Tahoma");
    source.GetBgColor()->SetColor(0x00445566u);
    source.GetBorder()->SetWidth(3);
    source.GetBorder()->GetColor()->SetColor(0x00010203u);
    source.GetCurve()->SetCurve(9);
    source.SetUseGlobalStyle(false);

    CTestArchive file;
    file.Save(&source);
    // Not const, because the lines are edited below to build a version 1 object.
    QStringList body = file.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.at(0), "CFloatingErrorboxStyle.2{");

    CFloatingErrorboxStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.GetFont()->Compare(source.GetFont()));
    EXPECT_EQ(loaded.GetBgColor()->GetColor(), 0x00445566u);
    EXPECT_TRUE(loaded.GetBorder()->Compare(source.GetBorder()));
    EXPECT_TRUE(loaded.GetCurve()->Compare(source.GetCurve()));
    EXPECT_FALSE(loaded.UseGlobalStyle());

    // A version-1 object ends after the colour: no border, no corner.
    const qsizetype border = body.indexOf("CSimpleBorderStyle.1{");
    // The base section starts right after the brace that closes the error box section, so base - 1
    // is that brace. The erase stops before it and removes just the border and corner sections.
    // Both positions are taken before the erase, which shifts the lines behind it.
    const qsizetype base = body.indexOf("CElementStyle.2{");
    ASSERT_GT(border, 0);
    ASSERT_GT(base, border);
    body[0] = "CFloatingErrorboxStyle.1{";
    body.erase(body.begin() + border, body.begin() + base - 1); // keep the closing "}"
    file.SetBodyLines(body);

    // A new object is needed to see what loading leaves alone: width 0, transparent and curve 4
    // come from its constructor, while the source had 3, a colour and 9. The base section must
    // still be read after the shorter body, which the global style flag confirms.
    CFloatingErrorboxStyle old;
    file.Load(&old);
    EXPECT_EQ(old.GetFont()->GetFontName(), "Tahoma");
    EXPECT_EQ(old.GetBgColor()->GetColor(), 0x00445566u);
    EXPECT_EQ(old.GetBorder()->GetWidth(), 0);
    EXPECT_TRUE(old.GetBorder()->GetColor()->IsTransparent());
    EXPECT_EQ(old.GetCurve()->GetCurve(), 4);
    EXPECT_TRUE(old.GetCurve()->IsPixelRadius());
    EXPECT_FALSE(old.UseGlobalStyle());
}

TEST_F(ControlStylesTest, FloatingErrorboxImportsTheOldErrorBox)
{
    CFormStyle oldStyle;
    CBoxStyle* errorBox = oldStyle.GetVisualFormStyle()->GetErrorBoxStyle();
    errorBox->SetBorder(3);
    errorBox->GetBorderColor()->SetColor(0x00112233u);
    errorBox->GetTextStyle()->GetFontRef()->SetFontFace("Georgia");
    errorBox->GetTextStyle()->GetFontRef()->SetIsInherit(false);
    // The old box keeps the text colour in its text style, next to the font. Import has to move it
    // into the new style's font, where it is checked below.
    errorBox->GetTextStyle()->GetModifiableTextColor()->SetColor(0x00445566u);
    errorBox->GetTextStyle()->GetModifiableBgColor()->SetColor(0x00778899u);
    errorBox->SetCurve(40);

    CFloatingErrorboxStyle style;
    style.Import(&oldStyle);
    EXPECT_EQ(style.GetBorder()->GetWidth(), 3);
    EXPECT_EQ(style.GetBorder()->GetColor()->GetColor(), 0x00112233u);
    EXPECT_EQ(style.GetFont()->GetFontName(), "Georgia");
    EXPECT_EQ(style.GetFont()->GetColor()->GetColor(), 0x00445566u);
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0x00778899u);
    EXPECT_EQ(style.GetCurve()->GetCurve(), 4); // the old box's curve is not taken over
}

// --- box element ---

TEST_F(ControlStylesTest, BoxElementWritesIntoTheCallersRule)
{
    CBoxElementStyle style;
    EXPECT_EQ(style.GetContainer(), nullptr);
    EXPECT_EQ(style.GetTitlePadding(), 4);

    // The box element opens no rule of its own; the caller supplies the selector. The order is
    // border, background, then corner.
    CInlineStyleCodeGen writer;
    style.GenerateCode(&writer);
    EXPECT_EQ(writer.GetCode(), "border:1px solid #000000;background-color:transparent;"
                                "border-radius:10px;-moz-border-radius:10px;-webkit-border-radius:10px");

    // Empties the writer, so that the next comparison sees only the title's declarations and not
    // the box's as well.
    writer.ResetCode(QString());
    style.GenerateTitleStyle(&writer);
    EXPECT_EQ(writer.GetCode(),
              "font-family:Arial;font-size:20px;font-weight:bold;padding-left:4px;padding-top:4px");

    // A transparent title background writes nothing, as the text above shows. With a colour set,
    // the line appears between font and padding, and 0x00CCBBAA reads as #aabbcc.
    style.GetTitleBgColor()->SetColor(0x00CCBBAAu);
    writer.ResetCode(QString());
    style.GenerateTitleStyle(&writer);
    EXPECT_EQ(writer.GetCode(), "font-family:Arial;font-size:20px;font-weight:bold;background-color:#aabbcc;"
                                "padding-left:4px;padding-top:4px");

    // Every recorded call has to be an AddAttribute. Opening or closing a rule from here would
    // break the one the caller is still filling.
    CRecordingStyleCodeGen recorder;
    style.GenerateCode(&recorder);
    style.GenerateTitleStyle(&recorder);
    for (const QString& call : recorder.GetCalls())
        EXPECT_TRUE(call.startsWith("AddAttribute(")) << call.toStdString();
}

TEST_F(ControlStylesTest, BoxElementCopyCompareSaveAndLoad)
{
    CBoxElementStyle source;
    source.GetBorderStyle()->SetWidth(4);
    source.GetBgStyle()->GetBgColor()->SetColor(0x00010101u);
    source.GetCurve()->SetCurve(20);
    source.GetTitleFont()->SetItalic(true);
    source.GetTitleBgColor()->SetColor(0x00020202u);

    CBoxElementStyle copy;
    // The two must differ first; otherwise a Compare that accepts everything would pass the check
    // after the copy.
    EXPECT_FALSE(copy.Compare(&source));
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&source));

    // Each of the five parts counts in Compare.
    const auto differs = [&source](auto change) {
        // Starts from an equal copy each time, so a true result can come only from the one part
        // that was changed. The new values must differ from the source, such as width 5 against 4
        // or curve 21 against 20.
        CBoxElementStyle other;
        source.CopyTo(&other);
        change(other);
        return !other.Compare(&source);
    };
    EXPECT_TRUE(differs([](CBoxElementStyle& s) { s.GetBorderStyle()->SetWidth(5); }));
    EXPECT_TRUE(differs([](CBoxElementStyle& s) { s.GetBgStyle()->SetRepeat(true, false); }));
    EXPECT_TRUE(differs([](CBoxElementStyle& s) { s.GetCurve()->SetCurve(21); }));
    EXPECT_TRUE(differs([](CBoxElementStyle& s) { s.GetTitleFont()->SetBold(false); }));
    EXPECT_TRUE(differs([](CBoxElementStyle& s) { s.GetTitleBgColor()->SetTransparent(); }));

    CTestArchive file;
    file.Save(&source);
    const QStringList body = file.BodyLines();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body.mid(0, 2), QStringList({"CBoxElementStyle.1{", "CSimpleBorderStyle.1{"}));
    const qsizetype background = body.indexOf("CBackgroundStyle.1{");
    const qsizetype corner = body.indexOf("CCurvyCornerStyle.2{");
    const qsizetype font = body.indexOf("htmlfont.3{");
    const qsizetype base = body.indexOf("CElementStyle.2{");
    // A missing section has position -1 and breaks the chain, so this checks presence as well as
    // order.
    EXPECT_TRUE(1 < background && background < corner && corner < font && font < base);

    CBoxElementStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&source));
    EXPECT_EQ(loaded.GetTitleBgColor()->GetColor(), 0x00020202u);
}

// --- multi-file upload ---

TEST_F(ControlStylesTest, FileUploadBoxesHaveTheirFixedLook)
{
    // The greys and white used here have three equal bytes, so these checks do not depend on the
    // byte order of colours. Button and file box share font size and weight but are opposites
    // elsewhere: the button fits its text, has padding and no border, while the file box has a
    // border and no padding.
    CFileUploadExStyle style;
    CBoxStyle2* main = style.GetMainBox();
    EXPECT_EQ(main->GetBgStyle()->GetBgColor()->GetColor(), 0xFFFFFFu);
    EXPECT_FALSE(main->GetBorderStyle()->IsDetailed());
    EXPECT_EQ(main->GetBorderStyle()->GetCommonBorder()->GetColor()->GetColor(), 0xDDDDDDu);
    EXPECT_EQ(main->GetBorderStyle()->GetCommonBorder()->GetWidth(), 1);

    CBoxedTextStyle* button = style.GetButton();
    EXPECT_TRUE(button->IsFitToText());
    EXPECT_EQ(button->GetBgStyle()->GetBgColor()->GetColor(), 0x666666u);
    EXPECT_TRUE(button->IsBorderNone());
    EXPECT_EQ(button->GetTextStyle()->GetColor()->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(button->GetPadding()->GetLeft(), 10);
    EXPECT_EQ(button->GetPadding()->GetRight(), 10);
    EXPECT_EQ(button->GetPadding()->GetTop(), 5);
    EXPECT_EQ(button->GetPadding()->GetBottom(), 5);
    EXPECT_EQ(button->GetTextStyle()->GetFontSize() + button->GetTextStyle()->GetFontSizeUnits(), "12px");
    EXPECT_TRUE(button->GetTextStyle()->IsBold());

    CBoxedTextStyle* fileBox = style.GetFileBox();
    EXPECT_FALSE(fileBox->IsFitToText());
    EXPECT_EQ(fileBox->GetBgStyle()->GetBgColor()->GetColor(), 0xFFFFFFu);
    EXPECT_FALSE(fileBox->IsBorderNone());
    EXPECT_EQ(fileBox->GetBorderStyle()->GetCommonBorder()->GetColor()->GetColor(), 0x888888u);
    EXPECT_EQ(fileBox->GetBorderStyle()->GetCommonBorder()->GetWidth(), 1);
    EXPECT_EQ(fileBox->GetTextStyle()->GetColor()->GetColor(), 0xEEEEEEu);
    EXPECT_EQ(fileBox->GetTextStyle()->GetFontSize() + fileBox->GetTextStyle()->GetFontSizeUnits(), "12px");
    EXPECT_TRUE(fileBox->GetTextStyle()->IsBold());
    EXPECT_FALSE(fileBox->GetPadding()->IsPaddingRequired());
}

TEST_F(ControlStylesTest, FileUploadIconsLieUnderTheScriptFolder)
{
    // The folder is tried with and without its final slash, and both must give the same path with
    // a single slash at the joint. The setting is made before the style is built.
    for (const char* folder : {"/opt/brevanto/js", "/opt/brevanto/js/"}) {
        BvnSetAppSettingValue("JSFilesLocation", folder);
        CFileUploadExStyle style;
        EXPECT_EQ(style.GetDocIconPath(), "/opt/brevanto/js/upload/css/images/1325057384_document.png")
            << folder;
        EXPECT_EQ(style.GetTickIconPath(), "/opt/brevanto/js/upload/css/images/1325479145_tick.png")
            << folder;
    }
    // The setting outlives the style objects, so it is removed for the tests that follow. The
    // checks in the loop are EXPECT and not ASSERT, because a failing ASSERT would return early
    // and skip this line.
    BvnRemoveAppSettingValue("JSFilesLocation");
}

} // namespace
