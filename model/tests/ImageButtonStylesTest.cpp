/*
 * Checks the image button and progress box styles: their defaults, the code they write, importing
 * and copying, and the trip through a CTestArchive. The archive tests save a style, look at or
 * edit the stored body lines, and load them again. Editing the text reaches states the setters do
 * not offer, such as another padding, or a file that holds no progress box object. Generated code
 * is seen either as a list of recorded calls or as finished CSS text.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"

namespace {

// googletest builds a new fixture object for every test, so the colour scope opens before the test
// body and closes after it. Styles created in a body are gone before the scope ends.
class ImageButtonStylesTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

// --- image button ---

TEST_F(ImageButtonStylesTest, ImageButtonDefaultsAndNoCSS)
{
    CImageButtonStyle style;
    EXPECT_EQ(style.GetBorder()->GetWidth(), 2);
    EXPECT_EQ(style.GetBorder()->GetColor()->GetCSSColor(), "#7f7f7f");
    EXPECT_FALSE(style.GetFont()->IsInherit());
    EXPECT_EQ(style.GetFont()->GetFontName(), "Arial");
    // Size and unit are separate strings; joining "12" and "px" checks both at once.
    EXPECT_EQ(style.GetFont()->GetFontSize() + style.GetFont()->GetFontSizeUnits(), "12px");
    EXPECT_TRUE(style.GetFont()->IsBold());
    EXPECT_EQ(style.GetFont()->GetColor()->GetCSSColor(), "#eeeeee");
    EXPECT_EQ(style.GetBgColor()->GetCSSColor(), "#333333");
    EXPECT_EQ(style.GetCorner()->GetCurve(), 85);
    EXPECT_FALSE(style.GetCorner()->IsPixelRadius());

    // The recorder must stay empty after GenerateCode(), and UpdateOldFormStyle() must come back
    // from a null form style.
    CRecordingStyleCodeGen writer;
    style.GenerateCode(&writer);
    style.UpdateOldFormStyle(nullptr);
    EXPECT_TRUE(writer.GetCalls().isEmpty());
}

TEST_F(ImageButtonStylesTest, ImageButtonImportsTheOldImageButtonBox)
{
    CFormStyle oldStyle;
    // A reference, so that the settings below land in the member Import() reads; a copy would
    // leave oldStyle at its defaults.
    CBoxStyle& box = oldStyle.m_ImageButtonStyle;
    box.SetBorder(5);
    // Border, text and background get three different colours, so a mix-up between them in
    // Import() fails one of the checks.
    box.GetBorderColor()->SetColor(0x000000FFu);
    box.SetCurve(30);
    box.GetTextStyle()->GetFontRef()->SetFontFace("Courier New");
    box.GetTextStyle()->GetFontRef()->SetIsInherit(false);
    box.GetTextStyle()->GetModifiableTextColor()->SetColor(0x00102030u);
    box.GetTextStyle()->GetModifiableBgColor()->SetColor(0x00405060u);

    CImageButtonStyle style;
    style.Import(&oldStyle);
    EXPECT_EQ(style.GetBorder()->GetWidth(), 5);
    EXPECT_EQ(style.GetBorder()->GetColor()->GetColor(), 0x000000FFu);
    EXPECT_EQ(style.GetCorner()->GetCurve(), 30);
    EXPECT_EQ(style.GetFont()->GetFontName(), "Courier New");
    EXPECT_EQ(style.GetFont()->GetColor()->GetColor(), 0x00102030u);
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0x00405060u);
}

TEST_F(ImageButtonStylesTest, ImageButtonSavesAndLoads)
{
    CImageButtonStyle source;
    // The values differ from the defaults pinned in the first test, such as width 7 against 2 and
    // curve 12 against 85, so a part that Load() skipped would show.
    source.GetBorder()->SetWidth(7);
    source.GetFont()->SetUnderline(true);
    source.GetBgColor()->SetTransparent();
    source.GetCorner()->SetCurve(12);
    source.GetCorner()->SetCurveType(true);
    source.SetUseGlobalStyle(false);

    CTestArchive file;
    file.Save(&source);
    const QStringList body = file.BodyLines();
    ASSERT_GE(body.size(), 2);
    EXPECT_EQ(body.mid(0, 2), QStringList({"CImageButtonStyle.1{", "CSimpleBorderStyle.1{"}));
    const qsizetype font = body.indexOf("htmlfont.3{");
    const qsizetype corner = body.indexOf("CCurvyCornerStyle.2{");
    const qsizetype base = body.indexOf("CElementStyle.2{");
    // indexOf() gives -1 for a missing header, which breaks the rising chain, so this one check
    // proves both presence and order. The 1 is the index of the border's header.
    EXPECT_TRUE(1 < font && font < corner && corner < base);

    CImageButtonStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.GetBorder()->Compare(source.GetBorder()));
    EXPECT_TRUE(loaded.GetFont()->Compare(source.GetFont()));
    EXPECT_TRUE(loaded.GetBgColor()->IsTransparent());
    EXPECT_TRUE(loaded.GetCorner()->Compare(source.GetCorner()));
    EXPECT_FALSE(loaded.UseGlobalStyle());
}

// --- progress box ---

const QString kDefaultProgressCSS = ".progress_box_container\r\n{\r\n"
                                    "    border:1px solid #8e8e8e;\r\n"
                                    "    background-color:#cccccc;\r\n"
                                    "    font-family:Arial;\r\n"
                                    "    font-size:10px;\r\n"
                                    "    color:#ffffff;\r\n"
                                    "    text-align:center;\r\n"
                                    "    vertical-align:middle;\r\n"
                                    "}\r\n"
                                    ".progress_box\r\n{\r\n"
                                    "    background-color:#333333;\r\n"
                                    "    width:2px;\r\n"
                                    "    float:left;\r\n"
                                    "    margin:2px;\r\n"
                                    "}\r\n";

TEST_F(ImageButtonStylesTest, ProgressBoxWritesContainerAndBarClasses)
{
    CProgressBoxStyle style;
    EXPECT_EQ(style.GetPadding(), 2);
    // The generator collects both rules and returns them as one text, so the comparison also pins
    // the order of the rules and of the declarations inside them.
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCode(&css);
    EXPECT_EQ(css.GenerateCode(), kDefaultProgressCSS);
}

TEST_F(ImageButtonStylesTest, ProgressBoxCopyToTakesEveryPartAndTheBase)
{
    CProgressBoxStyle source;
    // Each part is moved off its default, for example width 6 against 1 and Verdana against Arial;
    // otherwise a part that CopyTo() forgot would still compare equal.
    source.GetOuterBorderStyle()->SetWidth(6);
    source.GetOuterBgColor()->SetColor(0x00010203u);
    source.GetInnerBgStyle()->SetSingleBgImage("bar.png", CBackgroundStyle::ePosCenterCenter);
    source.GetTextStyle()->SetFontFace("Verdana");
    source.SetUseGlobalStyle(false);
    // Gives a non-null address that can be recognised again. No IFormStyle2 lives there, so
    // nothing may be called through the pointer.
    int anchor = 0;
    source.SetContainer(reinterpret_cast<IFormStyle2*>(&anchor)); // only the pointer is copied

    // The padding has no setter; it comes with a loaded object.
    CTestArchive file;
    file.Save(&source);
    QStringList body = file.BodyLines();
    // Relies on the default padding of 2. The fatal check keeps an index of -1 from being used to
    // write into the list.
    const qsizetype padding = body.indexOf("padding:2");
    ASSERT_GE(padding, 0);
    body[padding] = "padding:9";
    file.SetBodyLines(body);
    // The body holds source's own values apart from the padding, which goes from 2 to 9.
    file.Load(&source);
    ASSERT_EQ(source.GetPadding(), 9);

    CProgressBoxStyle target;
    source.CopyTo(&target);
    EXPECT_TRUE(target.GetOuterBorderStyle()->Compare(source.GetOuterBorderStyle()));
    EXPECT_EQ(target.GetOuterBgColor()->GetColor(), 0x00010203u);
    EXPECT_TRUE(target.GetInnerBgStyle()->Compare(source.GetInnerBgStyle()));
    EXPECT_TRUE(target.GetTextStyle()->Compare(source.GetTextStyle()));
    EXPECT_EQ(target.GetPadding(), 9);
    EXPECT_FALSE(target.UseGlobalStyle());
    EXPECT_EQ(target.GetContainer(), source.GetContainer());
}

TEST_F(ImageButtonStylesTest, ProgressBoxPaddingBecomesTheBarMargin)
{
    CProgressBoxStyle source;
    CTestArchive file;
    file.Save(&source);
    QStringList body = file.BodyLines();
    EXPECT_EQ(body.at(0), "CProgressBoxStyle.1{");
    const qsizetype padding = body.indexOf("padding:2");
    ASSERT_GE(padding, 0);
    // The padding is the last member of the style's own object. The base object follows as a
    // neighbour after the closing brace and is not nested.
    EXPECT_EQ(body.at(padding + 1), "}");
    EXPECT_EQ(body.at(padding + 2), "CElementStyle.2{");
    body[padding] = "padding:4";
    file.SetBodyLines(body);

    CProgressBoxStyle loaded;
    file.Load(&loaded);
    CRecordingStyleCodeGen writer;
    loaded.GenerateCode(&writer);
    // By default margin and width are both 2 and cannot be told apart. With a padding of 4 the
    // margin becomes 4 while the width stays 2, which shows that the padding feeds the margin
    // alone.
    EXPECT_TRUE(writer.GetCalls().contains("AddAttribute(margin,4,px)"));
    EXPECT_TRUE(writer.GetCalls().contains("AddAttribute(width,2,px)"));
}

TEST_F(ImageButtonStylesTest, ProgressBoxObjectIsReadByFileKindAndVersion)
{
    // One file header, and whether a file of that kind and version holds the progress box object.
    // The kind matters as well as the number: 1.4 has no object under "quillworks" but has one
    // under "quillworks_template".
    struct Case
    {
        const char* sign;
        const char* version;
        bool objectPresent;
    };
    // Versions compare number by number: 1.4 is older than 1.28.
    const Case cases[] = {
        {"quillworks", "1.27", false}, {"quillworks", "1.4", false}, {"quillworks", "1.28", true},
        {"quillworks", "1.31", true},  {"quillworks", "2.0", true},  {"quillworks_template", "1.4", true},
        {"formstyle", "1.5", true},
    };

    CProgressBoxStyle source;
    source.GetOuterBorderStyle()->SetWidth(8);
    source.GetTextStyle()->SetFontFace("Georgia");
    source.SetUseGlobalStyle(false);
    CTestArchive full;
    full.Save(&source);
    const QStringList fullBody = full.BodyLines();
    // The base object is the tail of the body, so cutting from its header on gives what a file
    // without the progress box object would hold.
    const qsizetype base = fullBody.indexOf("CElementStyle.2{");
    ASSERT_GT(base, 0);
    const QStringList baseOnly = fullBody.mid(base);

    for (const Case& c : cases) {
        CTestArchive file;
        file.SetFileSign(c.sign);
        file.SetFileVersion(c.version);
        file.Save(&source);
        // In such a file a loader that still expected the progress box object would meet the base
        // object's header first.
        if (!c.objectPresent)
            file.SetBodyLines(baseOnly);

        CProgressBoxStyle loaded;
        file.Load(&loaded);
        // This flag lives in the base object, which every case stores, so it is false throughout.
        // The width and the font tell whether the style's own object was read: 8 and Georgia if
        // so, the defaults 1 and Arial if not.
        EXPECT_FALSE(loaded.UseGlobalStyle()) << c.sign << " " << c.version;
        EXPECT_EQ(loaded.GetOuterBorderStyle()->GetWidth(), c.objectPresent ? 8 : 1)
            << c.sign << " " << c.version;
        EXPECT_EQ(loaded.GetTextStyle()->GetFontName(), c.objectPresent ? "Georgia" : "Arial")
            << c.sign << " " << c.version;
    }
}

} // namespace
