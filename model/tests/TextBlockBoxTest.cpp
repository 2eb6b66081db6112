/*
 * Checks the text block with a border, an optional scroll bar and its own font. Two helpers run
 * one stage of the positioned layout each, the outer style and the inside content, and a further
 * test checks both together in the full HTML. The rest covers saving, loading an older object
 * version, copying and comparing. Line breaks depend on the stored document type, so the fixture
 * stores XHTML before each test and some tests replace it.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "QletConfigControl.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "TextBlockBox.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

class TextBlockBoxTest : public ::testing::Test
{
protected:
    // The colour factory below is a member, so it is already in place when this runs and outlives
    // the boxes made in the test body.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL)); }

    const CColorFactoryScope m_colors;
};

// Collects the outer container's declarations on their own, without the position and size that the
// full layout puts in front of them.
QString OuterStyle(CTextBlockBox& box)
{
    CInlineStyleCodeGen style;
    box.GenerateOuterDivStyle(&style);
    return style.GetCode();
}

// Gives the text an open div to be written into and then cuts the div away. The opening tag takes
// 6 characters and the closing tag with its line end 8, hence 14: for the text one, html has 17
// characters and mid(6, 3) is left. The cut holds as long as the writer adds no line break or
// indent inside the div.
QString InsideContent(CTextBlockBox& box)
{
    CPageElementWriter writer("order");
    writer.StartTag("div");
    box.GenerateInsideContent(&writer);
    writer.EndTag();
    const QString html = writer.GetHtml();
    return html.mid(6, html.size() - 14); // between "<div >" and "</div>\r\n"
}

} // namespace

TEST_F(TextBlockBoxTest, KindFactsAndDefaults)
{
    // Several defaults differ from the plain text block, which starts empty and centred with
    // vertical alignment 3. The font is not inherited, so the box writes its font into the inner
    // style even when nothing was set.
    CTextBlockBox box;
    EXPECT_EQ(box.GetElementType(), eTextBlockBox);
    EXPECT_EQ(box.GetElementNamePrefix(), "label"); // as the field label's
    EXPECT_EQ(CTextBlockBox::GetObjectName(), "TextblockBox");
    EXPECT_EQ(box.IsCloneable(), 1);
    QString text;
    box.GetText(text);
    EXPECT_EQ(text, "text block");
    EXPECT_EQ(box.GetHorizAlign(), CTextBlock::eHAlignLeft);
    EXPECT_EQ(box.GetVerticalAlign(), 1);
    EXPECT_EQ(box.GetBorder(), 1);
    EXPECT_EQ(box.GetBorderColor()->GetCSSColor(), "#800000");
    EXPECT_FALSE(box.IsShowScrollbar());
    EXPECT_FALSE(box.GetTextStyle()->GetFontRef()->IsInherit());
}

TEST_F(TextBlockBoxTest, OuterStyleHasBorderScrollBarAndBackground)
{
    // Border, scroll bar and background are independent and come out in that order. A width of
    // zero or less drops all three border declarations, not just the width, so -2 with nothing
    // else gives an empty style.
    struct SCase
    {
        int border;
        bool scroll;
        bool background;
        const char* style;
    } cases[] = {
        {1, false, false, "border-width:1px;border-style:solid;border-color:#800000"},
        {3, true, true,
         "border-width:3px;border-style:solid;border-color:#800000;overflow:auto;"
         "background-color:#00ff00"},
        {0, true, false, "overflow:auto"},
        {0, false, true, "background-color:#00ff00"},
        {-2, false, false, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.style);
        CTextBlockBox box;
        box.SetBorder(c.border);
        box.EnableScrollbar(c.scroll);
        if (c.background)
            box.GetTextStyle()->GetModifiableBgColor()->SetColor(0x0000FF00);
        EXPECT_EQ(OuterStyle(box), c.style);
    }
}

TEST_F(TextBlockBoxTest, LineEndsBecomeOneBreakOfTheDocumentType)
{
    // Each line feed becomes one break and each carriage return is dropped, so a Windows line end
    // counts once and an empty line gives two breaks. In "a\rb\n" the lone carriage return
    // vanishes, which joins the letters, and the final line feed still gives a break.
    struct SCase
    {
        EDocType docType;
        const char* text;
        const char* markup;
    } cases[] = {
        {DOCTYPE_XHTML1_TRANSITIONAL, "one\r\ntwo\r\n\r\nthree", "one<br />two<br /><br />three"},
        {DOCTYPE_XHTML11, "a\nb", "a<br />b"},
        {DOCTYPE_HTML41_TRANSITIONAL, "one\r\ntwo", "one<br>two"},
        {DOCTYPE_HTML41_STRICT, "a\rb\n", "ab<br>"},
        // The author's markup stays markup.
        {DOCTYPE_HTML41_TRANSITIONAL, "<b>bold</b> & more", "<b>bold</b> & more"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.markup);
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(c.docType));
        CTextBlockBox box;
        box.SetText(c.text);
        EXPECT_EQ(InsideContent(box), c.markup);
    }
}

TEST_F(TextBlockBoxTest, DefaultDocumentTypeIsXhtml)
{
    // No document type chosen yet: the XHTML default.
    CQletConfigControl config;
    // SetUp has already stored a document type, so the setting is overwritten here; SetUp stores
    // one again before the next test.
    config.SaveUserSettingValue(QStringLiteral("HTMLDocType"), QString());
    ASSERT_TRUE(CBVNConfigSettings::IsXHTMLRequired());
    CTextBlockBox box;
    box.SetText("one\r\ntwo");
    EXPECT_EQ(InsideContent(box), "one<br />two");
}

TEST_F(TextBlockBoxTest, PositionedLayoutWritesTheBoxAroundItsOwnFont)
{
    CGermanLocaleScope german;
    CTextBlockBox box;
    box.SetName("label3");
    box.SetText("Line 1\r\nLine 2");
    box.SetBorder(2);
    box.GetBorderColor()->SetColor(0x00000000);
    box.EnableScrollbar(true);
    box.SetElementRect(5, 6, 105, 56);
    box.SetTextBoundingRect(1, 1, 90, 40);
    box.GetTextStyle()->GetModifiableTextColor()->SetColor(0x00333333);
    CPageElementWriter writer("order");
    box.GenerateDivBasedCode(&writer);
    // The outer size comes from the rectangle: 105 - 5 = 100 wide and 56 - 6 = 50 high. The inner
    // div takes left and top from the text bounds but no size. No background is written because
    // none was set.
    EXPECT_EQ(writer.GetHtml(), "<div id='label3_container' "
                                "style='position:absolute;left:5px;top:6px;width:100px;height:50px;border-"
                                "width:2px;border-style:solid;border-color:#000000;overflow:auto'>\r\n"
                                "   <div id='label3' "
                                "style='position:absolute;left:1px;top:1px;text-align:left;font-family:Arial;"
                                "font-size:9pt;color:#333333'>Line 1<br />Line 2</div>\r\n"
                                "</div>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(TextBlockBoxTest, SavesAndLoads)
{
    CTextBlockBox box;
    box.SetName("label3");
    box.SetText("Line 1\nLine 2");
    box.SetBorder(4);
    box.GetBorderColor()->SetColor(0x00102030);
    box.EnableScrollbar(true);
    box.SetElementRect(5, 6, 105, 56);
    CTestArchive archive;
    archive.Save(&box);
    const QStringList body = archive.BodyLines();
    EXPECT_EQ(body.first(), "TextblockBox.2{");
    EXPECT_EQ(body.at(1), "textblock.2{");
    const QStringList skeleton = ModelTest::Skeleton(body);
    // The box's own keys follow the whole text block base, so they are the last six entries,
    // closing brace included.
    EXPECT_EQ(skeleton.mid(skeleton.size() - 6),
              QStringList({"BorderWidth", "color.1{", "color", "}", "ShowScrollbar", "}"}))
        << skeleton.join(' ').toStdString();

    CTextBlockBox loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&box));
    EXPECT_EQ(loaded.GetBorder(), 4);
    EXPECT_EQ(loaded.GetBorderColor()->GetColor(), 0x00102030u);
    EXPECT_TRUE(loaded.IsShowScrollbar());
    QString text;
    loaded.GetText(text);
    EXPECT_EQ(text, "Line 1\nLine 2");
}

TEST_F(TextBlockBoxTest, VersionOneLoadsWithTheScrollBarOff)
{
    CTextBlockBox box;
    box.SetBorder(4);
    box.EnableScrollbar(true);
    CTestArchive archive;
    archive.Save(&box);
    QStringList body = archive.BodyLines();
    // Turns the saved body into a version 1 object: the version in the header is lowered and the
    // key that version 1 does not have is taken out. Both edits belong together, since the version
    // tells the loader which keys to expect.
    SetObjectVersion(body, "TextblockBox", 1);
    RemoveNumberKey(body, "ShowScrollbar");
    ASSERT_TRUE(archive.SetBodyLines(body));

    CTextBlockBox loaded;
    loaded.EnableScrollbar(false);
    archive.Load(&loaded);
    // The saved box had its scroll bar on, so this false cannot have come from the file. The
    // border shows that the other members were still read.
    EXPECT_FALSE(loaded.IsShowScrollbar());
    EXPECT_EQ(loaded.GetBorder(), 4);
}

TEST_F(TextBlockBoxTest, CopyAndCompare)
{
    CTextBlockBox box;
    box.SetName("label3");
    box.SetBorder(4);
    box.GetBorderColor()->SetColor(0x00102030);
    box.EnableScrollbar(true);

    CTextBlockBox copy;
    EXPECT_FALSE(copy.Compare(&box));
    EXPECT_EQ(box.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&box));
    EXPECT_NE(copy.GetBorderColor(), box.GetBorderColor());

    CTextBlockBox constructed(box);
    EXPECT_TRUE(constructed.Compare(&box));
    constructed.GetBorderColor()->SetColor(0);
    EXPECT_EQ(box.GetBorderColor()->GetColor(), 0x00102030u); // its own colour object
    EXPECT_FALSE(constructed.Compare(&box));

    // CopyTo makes the copy equal again before each further change, so each comparison fails
    // because of one member alone.
    copy.SetBorder(5);
    EXPECT_FALSE(copy.Compare(&box));
    box.CopyTo(&copy);
    copy.EnableScrollbar(false);
    EXPECT_FALSE(copy.Compare(&box));
    box.CopyTo(&copy);
    copy.SetName("label4");
    EXPECT_FALSE(copy.Compare(&box));

    CTextBlock plain;
    // A plain text block is the base class, not a box, so it is refused as a target with 0 and
    // compares as different.
    EXPECT_EQ(box.CopyTo(&plain), 0);
    EXPECT_FALSE(box.Compare(&plain));
}
