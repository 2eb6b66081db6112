/*
 * Checks how a form's outer box and the page around it are styled: starting values, generated CSS,
 * what is taken over from an older form style, and saving and loading. The styles go either to a
 * recording writer, which lists the calls it received, or to the CSS generator, whose text is
 * compared whole, so the order of attributes matters too. The archive tests save the box first and
 * the page second, and must load them in that order. One of them rewrites the saved lines between
 * the two steps to stand for the first version of both objects.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "VisualFormStyle.h"

namespace {

// GoogleTest builds a new fixture for each test, so the colour scope opens before the test body
// and closes after the body's local styles are destroyed.
class FormBoxStylesTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

TEST_F(FormBoxStylesTest, InitialValues)
{
    EXPECT_EQ(CFormStyleObj::_getClassName(), "CFormStyleObj");
    EXPECT_EQ(CPageStyle::_getClassName(), "CPageStyle");

    CFormStyleObj box;
    EXPECT_EQ(box.GetAlignment()->Get(), CHorizAlignment::eLeft);
    EXPECT_EQ(box.GetMargin(), 0);
    EXPECT_EQ(box.GetBorderStyle()->GetWidth(), 0);
    CBackgroundStyle background;
    // Compared with a fresh background instead of literal values; FormBoxByAlignment shows that
    // this default is written as #ffffff.
    EXPECT_TRUE(box.GetBgStyle()->Compare(&background));

    CPageStyle page;
    // Unlike the form box, which starts white, the page starts without a colour of its own.
    EXPECT_TRUE(page.GetBgStyle()->GetBgColor()->IsTransparent());
    CHTMLFont* font = page.GetFont();
    EXPECT_FALSE(font->IsInherit());
    EXPECT_EQ(font->GetColor()->GetColor(), 0x000000u);
    EXPECT_EQ(font->GetFontName(), "Arial");
    // The size and its unit are separate strings, so "12" and "px" are joined for the check.
    EXPECT_EQ(font->GetFontSize() + font->GetFontSizeUnits(), "12px");
}

TEST_F(FormBoxStylesTest, FormBoxByAlignment)
{
    const struct
    {
        CHorizAlignment::EAlignment alignment;
        QStringList placement;
    } cases[] = {
        {CHorizAlignment::eNone, {}},
        {CHorizAlignment::eLeft, {}},
        {CHorizAlignment::eCenter, {"AddAttribute(margin,0 auto)"}},
        {CHorizAlignment::eRight, {"AddAttribute(float,right)"}},
    };
    for (const auto& c : cases) {
        CFormStyleObj box;
        box.GetAlignment()->Set(c.alignment);
        // The 25 turns up in none of the expected calls; the centred box gets its fixed "0 auto"
        // instead.
        box.SetMargin(25); // stored only
        CRecordingStyleCodeGen writer;
        box.GenerateCode(&writer);
        // The placement goes between the start of the rule and the border. For eNone and eLeft the
        // list is empty, which leaves four calls; the other two alignments give five.
        const QStringList expected =
            QStringList{"StartClass(form_outer_div)"} + c.placement +
            QStringList{"AddAttribute(border,none)", "AddAttribute(background-color,#ffffff)", "EndClass()"};
        EXPECT_EQ(writer.GetCalls(), expected) << c.alignment;
    }
}

TEST_F(FormBoxStylesTest, FormBoxBorderAndBackground)
{
    CFormStyleObj box;
    box.GetBorderStyle()->SetWidth(2);
    box.GetBorderStyle()->GetColor()->SetRGB(255, 0, 0);
    box.GetBgStyle()->GetBgColor()->SetTransparent();
    // With neither a form nor a nested group id, the selector stays the bare class.
    // PageRuleForTheBodyThenTheFormFont shows the prefixed one.
    CCSSCodeGen css(nullptr, nullptr);
    box.GenerateCode(&css);
    // A width of 2 gives "2px solid" with the colour, where a width of 0 gives "none". A
    // transparent background is still written, by name.
    EXPECT_EQ(css.GenerateCode(), ".form_outer_div\r\n{\r\n"
                                  "    border:2px solid #ff0000;\r\n"
                                  "    background-color:transparent;\r\n"
                                  "}\r\n");
}

TEST_F(FormBoxStylesTest, FormBoxImportsTheVisualFormBox)
{
    CFormStyle old;
    CVisualFormStyle* visual = old.GetVisualFormStyle();
    visual->SetFormBorderThickness(3);
    visual->GetFormBorderColor()->SetRGB(1, 2, 3);
    visual->GetFormBgColor()->SetRGB(4, 5, 6);

    CFormStyleObj box;
    // Set before the import, so that the check further down shows the import leaves the alignment
    // alone.
    box.GetAlignment()->Set(CHorizAlignment::eRight);
    box.Import(&old);
    EXPECT_EQ(box.GetBorderStyle()->GetWidth(), 3);
    // Red is in the lowest byte of the packed colour, so SetRGB(1, 2, 3) reads back as 0x030201.
    EXPECT_EQ(box.GetBorderStyle()->GetColor()->GetColor(), 0x030201u);
    EXPECT_EQ(box.GetBgStyle()->GetBgColor()->GetColor(), 0x060504u);
    EXPECT_EQ(box.GetAlignment()->Get(), CHorizAlignment::eRight);

    // A new old style has a transparent, borderless form box.
    CFormStyle fresh;
    // The same box is imported into again, so width 3 and both colours must be overwritten. The
    // right alignment survives and still yields the float.
    box.Import(&fresh);
    CRecordingStyleCodeGen writer;
    box.GenerateCode(&writer);
    EXPECT_EQ(writer.GetCalls(), QStringList({"StartClass(form_outer_div)", "AddAttribute(float,right)",
                                              "AddAttribute(border,none)",
                                              "AddAttribute(background-color,transparent)", "EndClass()"}));

    // The page style takes nothing over.
    CPageStyle page;
    // The old style holds the form colour 4, 5, 6 by now, so a page that took it over would no
    // longer be transparent.
    page.Import(&old);
    EXPECT_TRUE(page.GetBgStyle()->GetBgColor()->IsTransparent());
}

TEST_F(FormBoxStylesTest, PageRuleForTheBodyThenTheFormFont)
{
    CPageStyle page;
    page.GetFont()->SetBold(true);
    page.GetBgStyle()->GetBgColor()->SetRGB(238, 238, 238);
    CFormData form;
    form.SetFormName("order");
    CCSSCodeGen css(nullptr, &form);
    css.SetNestedGroupID("bvn_order"); // the body rule is never nested
    page.GenerateCode(&css);
    // The font is written twice, once for the body and once for the form block, while background
    // and margin belong to the body alone. The group id prefixes only the second selector.
    EXPECT_EQ(css.GenerateCode(), "body#bvn_order_body\r\n{\r\n"
                                  "    background-color:#eeeeee;\r\n"
                                  "    font-family:Arial;\r\n"
                                  "    font-size:12px;\r\n"
                                  "    color:#000000;\r\n"
                                  "    font-weight:bold;\r\n"
                                  "    margin:0px;\r\n"
                                  "}\r\n"
                                  "#bvn_order .form_outer_div\r\n{\r\n"
                                  "    font-family:Arial;\r\n"
                                  "    font-size:12px;\r\n"
                                  "    color:#000000;\r\n"
                                  "    font-weight:bold;\r\n"
                                  "}\r\n");

    // An inheriting page font leaves the form block's rule empty.
    page.GetFont()->SetIsInherit(true);
    CRecordingStyleCodeGen writer;
    writer.SetFormName("order");
    page.GenerateCode(&writer);
    // The form name is asked for first because the body's id is built from it: "order" becomes
    // bvn_order_body. The four font attributes are gone from both rules, bold included, yet the
    // form block is still opened and closed.
    EXPECT_EQ(writer.GetCalls(),
              QStringList({"GetFormName()", "StartID(bvn_order_body,body)",
                           "AddAttribute(background-color,#eeeeee)", "AddAttribute(margin,0,px)", "EndID()",
                           "StartClass(form_outer_div)", "EndClass()"}));
}

TEST_F(FormBoxStylesTest, SaveAndLoad)
{
    CFormStyleObj box;
    box.GetBgStyle()->SetSingleBgImage("C:\\img\\back.png", CBackgroundStyle::ePosCenterTop);
    box.GetBgStyle()->GetBgColor()->SetRGB(1, 2, 3);
    box.GetAlignment()->Set(CHorizAlignment::eCenter);
    box.SetMargin(17);
    box.GetBorderStyle()->SetWidth(4);
    box.GetBorderStyle()->GetColor()->SetRGB(5, 6, 7);
    box.SetUseGlobalStyle(false);

    CPageStyle page;
    page.GetBgStyle()->GetBgColor()->SetRGB(8, 9, 10);
    page.GetFont()->SetFontFace("Georgia");
    page.GetFont()->SetFontSize("1.2", "em");
    page.SetUseGlobalStyle(false);

    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        EXPECT_EQ(box.Save(ar), 1);
        EXPECT_EQ(page.Save(ar), 1);
    });
    const QStringList body = file.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "CFormStyleObj.2{");
    EXPECT_TRUE(body.contains("Margin:17"));
    EXPECT_TRUE(body.contains("CPageStyle.2{"));
    EXPECT_EQ(body.count("CElementStyle.2{"), 2);

    CFormStyleObj loadedBox;
    CPageStyle loadedPage;
    // Reads must follow the order of the writes: box, then page.
    file.Read([&](CAbstractArchiver* ar) {
        EXPECT_EQ(loadedBox.Load(ar), 1);
        EXPECT_EQ(loadedPage.Load(ar), 1);
    });
    EXPECT_TRUE(loadedBox.GetBgStyle()->Compare(box.GetBgStyle()));
    EXPECT_EQ(loadedBox.GetAlignment()->Get(), CHorizAlignment::eCenter);
    EXPECT_EQ(loadedBox.GetMargin(), 17);
    EXPECT_TRUE(loadedBox.GetBorderStyle()->Compare(box.GetBorderStyle()));
    EXPECT_FALSE(loadedBox.UseGlobalStyle());
    EXPECT_TRUE(loadedPage.GetBgStyle()->Compare(page.GetBgStyle()));
    EXPECT_TRUE(loadedPage.GetFont()->Compare(page.GetFont()));
    EXPECT_FALSE(loadedPage.UseGlobalStyle());
}

TEST_F(FormBoxStylesTest, FirstVersionsTakeTheMarginFromAlignAndKeepThePageFont)
{
    CFormStyleObj box;
    box.SetMargin(12);
    box.GetBorderStyle()->SetWidth(6);
    CPageStyle page;
    page.GetBgStyle()->GetBgColor()->SetRGB(1, 1, 1);
    page.GetFont()->SetFontFace("Impact");
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        box.Save(ar);
        page.Save(ar);
    });

    QStringList lines = file.BodyLines();
    ASSERT_EQ(lines.first(), "CFormStyleObj.2{");
    // The file is saved in the current layout and then edited line by line into the older one.
    lines.first() = "CFormStyleObj.1{";
    const qsizetype margin = lines.indexOf("Margin:12");
    ASSERT_GE(margin, 0);
    // A version 1 box is read with its margin under this key, so the 12 must come back from
    // GetMargin.
    lines[margin] = "Align:12";
    // The first page object ends after its background.
    const qsizetype pageAt = lines.indexOf("CPageStyle.2{");
    // The search starts at the page object, so the font found is the one that follows it.
    const qsizetype fontAt = lines.indexOf("htmlfont.3{", pageAt);
    // Looking for the brace from the Inherit line onwards passes over braces that close objects
    // nested earlier in the font.
    const qsizetype fontEnd = lines.indexOf("}", lines.indexOf("Inherit:0", fontAt));
    // indexOf gives -1 when nothing matches; this stops the test before erase gets a bad range.
    ASSERT_TRUE(pageAt >= 0 && fontAt > pageAt && fontEnd > fontAt);
    // The end of the range is exclusive, so the + 1 takes the closing brace along. The lines
    // removed come after pageAt, which therefore stays a valid index.
    lines.erase(lines.begin() + fontAt, lines.begin() + fontEnd + 1);
    lines[pageAt] = "CPageStyle.1{";
    ASSERT_TRUE(file.SetBodyLines(lines));

    CFormStyleObj loadedBox;
    CPageStyle loadedPage;
    file.Read([&](CAbstractArchiver* ar) {
        EXPECT_EQ(loadedBox.Load(ar), 1);
        EXPECT_EQ(loadedPage.Load(ar), 1);
    });
    EXPECT_EQ(loadedBox.GetMargin(), 12);
    EXPECT_EQ(loadedBox.GetBorderStyle()->GetWidth(), 6);
    EXPECT_EQ(loadedPage.GetBgStyle()->GetBgColor()->GetColor(), 0x010101u);
    CPageStyle initial;
    // Impact was cut out of the file, so the loaded page must still have the font a new page
    // starts with.
    EXPECT_TRUE(loadedPage.GetFont()->Compare(initial.GetFont()));
}

} // namespace
