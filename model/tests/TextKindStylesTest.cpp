/*
 * Checks the four text style kinds (headings, page headings, labels and page numbers) from
 * construction to storage. A table of factories drives the checks that hold for each kind, while
 * separate tests cover what differs: the font a heading derives from the page font, the CSS calls,
 * and the exchange with the old CFormStyle. The CSS checks play a style to a recording writer and
 * compare the whole list of calls, so order counts as much as content. The archive checks look at
 * the saved lines and then load them into a new object.
 */
#include <QStringList>
#include <clocale>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ColorObjects.h"
#include "FormStyle.h"
#include "FormStyle2Intf.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "TextKindStyles.h"
#include "VisualFormStyle.h"
#include "localescope.h"

namespace {

class TextKindStylesTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

// A style set that only has a page font.
class CPageFontHolder : public IFormStyle2
{
public:
    CPageFontHolder() { m_font.SetIsInherit(false); }
    CHTMLFont* GetPageFont() override { return &m_font; }
    CHTMLFont m_font;
};

struct SKind
{
    const char* archiveName;
    QString cssClass;
    QString size;
    quint32 color;
    // Hands over a new object that the caller must delete. The container may be null, as in the
    // archive test, which needs no page font.
    std::function<CGenericTextStyle*(IFormStyle2*)> make;
};

// The order is shared with the heads array in SaveAndLoadEveryKind, which is read by a running
// index, so a new kind needs an entry at the same place in both.
const SKind kTextKinds[] = {
    {"CHeadingStyle", "form_subheading", "20px", 0x333333,
     [](IFormStyle2* c) { return new CHeadingStyle(c); }},
    {"CPageHeadingStyle", "page_heading", "20px", 0x333333,
     [](IFormStyle2* c) { return new CPageHeadingStyle(c); }},
    {"CLabelStyle", "bvn_form_label", "12px", 0x000000, [](IFormStyle2* c) { return new CLabelStyle(c); }},
    {"CPageNumberStyle", "page_number", "12px", 0x000000,
     [](IFormStyle2* c) { return new CPageNumberStyle(c); }},
};

QString FontSize(const CHTMLFont* font)
{
    return font->GetFontSize() + font->GetFontSizeUnits();
}

TEST_F(TextKindStylesTest, InitialValuesAndNames)
{
    EXPECT_EQ(CHeadingStyle::_getClassName(), "CHeadingStyle");
    EXPECT_EQ(CPageHeadingStyle::_getClassName(), "CPageHeadingStyle");
    EXPECT_EQ(CLabelStyle::_getClassName(), "CLabelStyle");
    EXPECT_EQ(CPageNumberStyle::_getClassName(), "CPageNumberStyle");
    CPageFontHolder container;
    for (const SKind& kind : kTextKinds) {
        SCOPED_TRACE(kind.archiveName);
        std::unique_ptr<CGenericTextStyle> style(kind.make(&container));
        EXPECT_EQ(style->GetContainer(), &container);
        EXPECT_EQ(style->GetCSSClassName(), kind.cssClass);
        EXPECT_EQ(style->GetFont()->GetFontName(), "Arial");
        EXPECT_EQ(FontSize(style->GetFont()), kind.size);
        EXPECT_EQ(style->GetFont()->GetColor()->GetColor(), kind.color);
        // A new style inherits, so its Arial and size are start values that reach the CSS once
        // inheriting is turned off.
        EXPECT_TRUE(style->GetFont()->IsInherit());
        EXPECT_FALSE(style->GetFont()->IsBold());
        EXPECT_TRUE(style->GetBgColor()->IsTransparent());
        EXPECT_TRUE(style->UseGlobalStyle());
    }
}

TEST_F(TextKindStylesTest, HeadingFontIsTheLargerBoldPageFont)
{
    const CGermanLocaleScope german;
    // Sizes must be written with a decimal point even when the C locale uses a comma. Without the
    // German locale the rows below could pass without showing that, so the test stops here.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "locale de_DE.UTF-8 is missing";
    const struct
    {
        QString number;
        QString unit;
        // The 15 px row is 1.5 times 12 pt. Exact conversion would give 11.25 pt and so 16.875 pt,
        // which means that a change to unrounded points breaks this row.
        QString expected;
    } cases[] = {
        {"12", "px", "13.500000pt"}, // 12 px are 9 points
        {"12", "pt", "18.000000pt"},
        {"large", "", "21.000000pt"},
        {"15", "px", "18.000000pt"},
    };
    CPageFontHolder container;
    container.m_font.SetFontFace("Georgia");
    container.m_font.SetItalic(true);
    for (CHeadingStyle* heading : {static_cast<CHeadingStyle*>(new CHeadingStyle(&container)),
                                   static_cast<CHeadingStyle*>(new CPageHeadingStyle(&container))}) {
        std::unique_ptr<CHeadingStyle> owner(heading);
        for (const auto& c : cases) {
            // The page font changes under a heading that already exists, so the derived font must
            // be worked out at each call. A result kept from the first row would show 13.5 pt
            // again in the second.
            container.m_font.SetFontSize(c.number, c.unit);
            CHTMLFont* font = heading->GetCascadedFont();
            ASSERT_NE(font, nullptr);
            EXPECT_NE(font, heading->GetFont());
            EXPECT_NE(font, &container.m_font);
            EXPECT_EQ(FontSize(font), c.expected) << c.number.toStdString() << c.unit.toStdString();
            EXPECT_TRUE(font->IsBold());
            EXPECT_EQ(font->GetFontName(), "Georgia");
            EXPECT_TRUE(font->IsItalic());
        }
        // The page font itself is left alone.
        EXPECT_FALSE(container.m_font.IsBold());
        EXPECT_EQ(FontSize(&container.m_font), "15px");
    }
}

// Deriving a font needs both the inherit flag and a container. With either one lacking, the
// heading returns its own font object unscaled, which the pointer comparison shows.
TEST_F(TextKindStylesTest, HeadingKeepsItsOwnFontWithoutInheritingOrContainer)
{
    CPageFontHolder container;
    CHeadingStyle own(&container);
    own.GetFont()->SetIsInherit(false);
    EXPECT_EQ(own.GetCascadedFont(), own.GetFont());

    CHeadingStyle alone;
    EXPECT_EQ(alone.GetCascadedFont(), alone.GetFont());

    // The other text kinds inherit the page font as it is.
    CLabelStyle label(&container);
    EXPECT_EQ(label.GetCascadedFont(), &container.m_font);
}

// The inherit flag decides whether font attributes are written at all, even for a bold font.
// Without inheriting, a bold font adds its weight next to the colour, before margin and padding,
// whereas a normal one gets an explicit normal weight as the last attribute.
TEST_F(TextKindStylesTest, HeadingClassesEndWithTheirExtraAttributes)
{
    const QStringList fontCalls = {"AddAttribute(font-family,Arial)", "AddAttribute(font-size,20px)",
                                   "AddAttribute(color,#333333)"};
    const struct
    {
        bool inherit;
        bool bold;
        QStringList font;
        QStringList extra;
    } cases[] = {
        {true, false, {}, {}},
        {true, true, {}, {}},
        {false, false, fontCalls, {"AddAttribute(font-weight,normal)"}},
        {false, true, fontCalls + QStringList{"AddAttribute(font-weight,bold)"}, {}},
    };
    for (const auto& c : cases) {
        for (bool page : {false, true}) {
            std::unique_ptr<CHeadingStyle> style(page ? new CPageHeadingStyle : new CHeadingStyle);
            style->GetFont()->SetIsInherit(c.inherit);
            style->GetFont()->SetBold(c.bold);
            CRecordingStyleCodeGen writer;
            style->GenerateCode(&writer);
            const QStringList expected =
                QStringList{page ? "StartClass(page_heading)" : "StartClass(form_subheading)",
                            "AddAttribute(background-color,transparent)"} +
                c.font + QStringList{"AddAttribute(margin,0)", "AddAttribute(padding,0)"} + c.extra +
                QStringList{"EndClass()"};
            EXPECT_EQ(writer.GetCalls(), expected) << c.inherit << c.bold << page;
        }
    }
}

TEST_F(TextKindStylesTest, PageNumberWritesOnlyItsClass)
{
    CPageNumberStyle style;
    style.GetFont()->SetIsInherit(false);
    style.GetBgColor()->SetRGB(255, 255, 255);
    CRecordingStyleCodeGen writer;
    style.GenerateCode(&writer);
    EXPECT_EQ(writer.GetCalls(),
              QStringList({"StartClass(page_number)", "AddAttribute(background-color,#ffffff)",
                           "AddAttribute(font-family,Arial)", "AddAttribute(font-size,12px)",
                           "AddAttribute(color,#000000)", "EndClass()"}));
}

TEST_F(TextKindStylesTest, LabelWritesTwoEqualClasses)
{
    CLabelStyle style;
    style.GetFont()->SetIsInherit(false);
    style.GetFont()->SetUnderline(true);
    const QStringList declarations = {"AddAttribute(background-color,transparent)",
                                      "AddAttribute(font-family,Arial)", "AddAttribute(font-size,12px)",
                                      "AddAttribute(color,#000000)",
                                      "AddAttribute(text-decoration,underline)"};
    CRecordingStyleCodeGen writer;
    style.GenerateCode(&writer);
    const QStringList expected = QStringList{"StartClass(bvn_form_label)"} + declarations +
                                 QStringList{"EndClass()", "StartClass(element_label)"} + declarations +
                                 QStringList{"EndClass()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    CRecordingStyleCodeGen only;
    style.GenerateStyleOnly(&only);
    EXPECT_EQ(only.GetCalls(), declarations);

    // The inline writer joins the same calls with semicolons and puts none after the last one.
    CInlineStyleCodeGen inlineWriter;
    style.GenerateStyleOnly(&inlineWriter);
    EXPECT_EQ(inlineWriter.GetCode(), "background-color:transparent;font-family:Arial;font-size:12px;"
                                      "color:#000000;text-decoration:underline");
}

// Both heading kinds read the single form heading of the old style, while the label reads the form
// label text style inside the visual form style. Face, inherit flag, text colour and background
// must all arrive.
TEST_F(TextKindStylesTest, ImportFromTheOldFormStyle)
{
    CFormStyle old;
    CTextStyle* heading = &old.m_FormHeadingStyle;
    heading->GetFontRef()->SetFontFace("Garamond");
    heading->GetFontRef()->SetIsInherit(false);
    heading->GetModifiableTextColor()->SetRGB(1, 2, 3);
    heading->GetModifiableBgColor()->SetRGB(4, 5, 6);
    CTextStyle* label = old.GetVisualFormStyle()->GetFormLabelTextStyle();
    label->GetFontRef()->SetFontFace("Tahoma");
    label->GetFontRef()->SetIsInherit(false);
    label->GetModifiableTextColor()->SetRGB(7, 8, 9);
    label->GetModifiableBgColor()->SetRGB(10, 11, 12);

    const struct
    {
        CGenericTextStyle* style;
        QString face;
        // Red sits in the low byte, so SetRGB(1, 2, 3) reads back as 0x030201. Different numbers
        // for each channel and source make a swap show.
        quint32 text;
        quint32 background;
    } cases[] = {
        {new CHeadingStyle, "Garamond", 0x030201, 0x060504},
        {new CPageHeadingStyle, "Garamond", 0x030201, 0x060504},
        {new CLabelStyle, "Tahoma", 0x090807, 0x0C0B0A},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CGenericTextStyle> owner(c.style);
        c.style->Import(&old);
        EXPECT_EQ(c.style->GetFont()->GetFontName(), c.face);
        EXPECT_FALSE(c.style->GetFont()->IsInherit());
        EXPECT_EQ(c.style->GetFont()->GetColor()->GetColor(), c.text);
        EXPECT_EQ(c.style->GetBgColor()->GetColor(), c.background);
    }

    // The page number has nothing to take over.
    CPageNumberStyle number;
    number.Import(&old);
    EXPECT_EQ(number.GetFont()->GetFontName(), "Arial");
    EXPECT_TRUE(number.GetBgColor()->IsTransparent());
}

TEST_F(TextKindStylesTest, LabelWritesBackIntoBothLabelTextStyles)
{
    CFormStyle old;
    CLabelStyle label;
    label.GetFont()->SetFontFace("Verdana");
    label.GetFont()->SetIsInherit(false);
    // The low byte is red, so this value comes out as #ff0000 below.
    label.GetFont()->SetColor(0x0000FF);
    label.GetBgColor()->SetRGB(0, 255, 0);
    label.UpdateOldFormStyle(&old);

    CVisualFormStyle* visual = old.GetVisualFormStyle();
    for (CTextStyle* text : {visual->GetFormLabelTextStyle(), visual->GetElementLabelTextStyle()}) {
        EXPECT_EQ(text->GetFontRef()->GetFontName(), "Verdana");
        EXPECT_EQ(text->GetModifiableTextColor()->GetCSSColor(), "#ff0000");
        EXPECT_EQ(text->GetModifiableBgColor()->GetCSSColor(), "#00ff00");
    }
    // The classic heading is not the label's.
    EXPECT_EQ(old.m_FormHeadingStyle.GetFontRef()->GetFontName(), "Arial");

    // What went out comes back the same.
    CLabelStyle again;
    again.Import(&old);
    EXPECT_TRUE(again.Compare(&label));
}

// Each class writes a block of its own, from the most derived class to CElementStyle, and these
// blocks follow one another instead of nesting. The kinds add no keys, so their blocks are empty
// and the values sit in the blocks from CGenericTextStyle on.
TEST_F(TextKindStylesTest, SaveAndLoadEveryKind)
{
    const QStringList own = {"CHeadingStyle.1{", "}"};
    const QStringList heads[] = {own,
                                 QStringList{"CPageHeadingStyle.2{", "}"} + own,
                                 {"CLabelStyle.1{", "}"},
                                 {"CPageNumberStyle.1{", "}"}};
    int i = 0;
    for (const SKind& kind : kTextKinds) {
        SCOPED_TRACE(kind.archiveName);
        std::unique_ptr<CGenericTextStyle> saved(kind.make(nullptr));
        saved->GetFont()->SetFontFace("Courier");
        saved->GetFont()->SetFontSize("3", "em");
        saved->GetFont()->SetIsInherit(false);
        saved->GetBgColor()->SetRGB(9, 9, 9);
        saved->SetUseGlobalStyle(false);
        CTestArchive file;
        file.Write([&](CAbstractArchiver* ar) { EXPECT_EQ(saved->Save(ar), 1); });

        const QStringList body = file.BodyLines();
        const QStringList& head = heads[i++];
        ASSERT_GE(body.size(), head.size() + 1);
        EXPECT_EQ(body.mid(0, head.size()), head);
        EXPECT_EQ(body[head.size()], "CGenericTextStyle.1{");
        EXPECT_EQ(body.mid(body.size() - 3), QStringList({"CElementStyle.2{", "UseGlobal:0", "}"}));

        std::unique_ptr<CGenericTextStyle> loaded(kind.make(nullptr));
        file.Read([&](CAbstractArchiver* ar) { EXPECT_EQ(loaded->Load(ar), 1); });
        EXPECT_TRUE(loaded->Compare(saved.get()));
        EXPECT_EQ(FontSize(loaded->GetFont()), "3em");
    }
}

// In version 1 the page heading's block is followed directly by the generic text block. Such a
// file is made by saving the current form, cutting out the empty CHeadingStyle block at indexes 2
// and 3, and lowering the version in the header.
TEST_F(TextKindStylesTest, PageHeadingOfTheFirstVersionHasNoHeadingObject)
{
    CPageHeadingStyle saved;
    saved.GetFont()->SetFontFace("Impact");
    saved.GetBgColor()->SetRGB(1, 1, 1);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
    QStringList lines = file.BodyLines();
    ASSERT_EQ(lines.mid(0, 4), QStringList({"CPageHeadingStyle.2{", "}", "CHeadingStyle.1{", "}"}));
    lines.remove(2, 2);
    lines[0] = "CPageHeadingStyle.1{";
    ASSERT_TRUE(file.SetBodyLines(lines));

    CPageHeadingStyle loaded;
    file.Read([&](CAbstractArchiver* ar) { EXPECT_EQ(loaded.Load(ar), 1); });
    EXPECT_EQ(loaded.GetFont()->GetFontName(), "Impact");
    EXPECT_TRUE(loaded.Compare(&saved));
}

} // namespace
