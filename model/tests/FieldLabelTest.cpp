/*
 * Checks the form's two text elements, CFieldLabel and CHeading: their defaults, the markup and
 * CSS they write, how they take a style, and how they save, load, copy and compare. Page output is
 * compared as whole strings, so a changed space or line ending fails a test. The writers play the
 * page, supplying the form name and the elements a label can point to. A label keeps a style
 * object of its own, while a heading points into the form's style once InitVisualStyle has run.
 * Archive tests load saved lines into a fresh element, in one case after cutting them back to an
 * older version.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "CheckboxGroup.h"
#include "ColorObjects.h"
#include "FieldLabel.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TextBox.h"
#include "TextKindStyles.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveObject;
using ModelTest::RemoveTextKey;

class FieldLabelTest : public ::testing::Test
{
protected:
    // The document type is a stored setting that affects generated markup, so it is fixed before
    // each test. A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL)); }

    // As a fixture member, the scope outlives the labels and styles that the test bodies create as
    // locals.
    const CColorFactoryScope m_colors;
};

// A label with its own look, placed at (10, 20) and 200 by 30.
void FillLabel(CFieldLabel& label)
{
    label.SetName("label1");
    label.SetText("Your name");
    label.SetLabelFor("fullname");
    // The arguments are left, top, right and bottom: 210 - 10 gives the width 200 and 50 - 20 the
    // height 30.
    label.SetElementRect(10, 20, 210, 50);
    // Of this rectangle the expected markup shows just the top, as top:7px; the horizontal
    // placement follows from the alignment.
    label.SetTextBoundingRect(0, 7, 120, 25);
    // With the global style off, the label writes CSS rules under its own id; with it on, it
    // writes none.
    label.GetStyle()->SetUseGlobalStyle(false);
    // The font still inherits at this point, so Verdana stays out of the CSS until
    // SetIsInherit(false), although GetFontName already returns it.
    label.GetStyle()->GetFont()->SetFontFace("Verdana");
}

} // namespace

// These are the values before InitVisualStyle: the label already has a style object and follows
// the global style, but that style has no container yet.
TEST_F(FieldLabelTest, LabelKindFactsAndDefaults)
{
    CFieldLabel label;
    EXPECT_EQ(label.GetElementType(), eFieldLabel);
    EXPECT_EQ(label.GetElementNamePrefix(), "label");
    EXPECT_EQ(CFieldLabel::GetObjectName(), "FieldLabel");
    EXPECT_EQ(label.IsCloneable(), 1);
    QString text;
    label.GetText(text);
    EXPECT_EQ(text, "Label");
    EXPECT_EQ(label.GetHorizAlign(), CTextBlock::eHAlignRight);
    EXPECT_EQ(label.GetInnerObjTag(), "label");
    EXPECT_EQ(label.GetGlobalStyleClass(), "bvn_form_label");
    // The class goes on the container div alone; the inner label tag is written without one. A
    // heading differs and repeats its class on the inner tag.
    EXPECT_FALSE(label.UseGlobalStyleClass());
    EXPECT_TRUE(label.GetLabelFor().isEmpty());
    ASSERT_NE(label.GetStyle(), nullptr);
    EXPECT_EQ(label.GetStyle()->GetContainer(), nullptr);
    EXPECT_TRUE(label.IsUsingGlobalStyle());
    EXPECT_EQ(label.GetTextStyle()->GetFontRef()->GetFontName(), "Arial");
}

// The attribute needs a name that the writer's container can resolve and an element that is no
// radio or checkbox group. Both groups are present under matching names, so their cases fail on
// the kind and not on the lookup.
TEST_F(FieldLabelTest, ForAttributeOnlyForAnExistingFieldThatIsNoGroup)
{
    CTextBox textBox;
    textBox.SetName("fullname");
    CRadioGroup radio;
    radio.SetName("gender");
    CCheckboxGroup checks;
    checks.SetName("topics");
    CTestElementContainer container;
    // The container receives addresses of locals. They are declared before it, so they are
    // destroyed after it.
    container.Add(&textBox);
    container.Add(&radio);
    container.Add(&checks);

    struct SCase
    {
        const char* labelFor;
        bool hasFor;
    } cases[] = {{"fullname", true}, {"gender", false}, {"topics", false}, {"missing", false}, {"", false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.labelFor);
        CFieldLabel label;
        label.SetName("label1");
        label.SetLabelFor(c.labelFor);
        CRecordingElementWriter writer;
        writer.SetElementContainer(&container);
        label.AddAdditionalAttributes(&writer);
        EXPECT_EQ(writer.GetCalls().contains(QString("AddAttribute(for,%1)").arg(c.labelFor)), c.hasFor);
        // Counting all AddAttribute calls also catches a duplicate, or a "for" written with some
        // other value, which the exact match above would miss.
        EXPECT_EQ(writer.GetCalls().filter("AddAttribute").size(), c.hasFor ? 1 : 0);
    }

    // A writer without an element list gives no "for" and no crash.
    CFieldLabel label;
    label.SetLabelFor("fullname");
    CRecordingElementWriter bare;
    label.AddAdditionalAttributes(&bare);
    EXPECT_TRUE(bare.GetCalls().filter("AddAttribute").isEmpty());
}

TEST_F(FieldLabelTest, LabelPositionedMarkup)
{
    CTextBox textBox;
    textBox.SetName("fullname");
    CTestElementContainer container;
    container.Add(&textBox);

    // Right and left alignment pin the text to that side with an offset of 0. Centring instead
    // stretches the label to the full width, so that text-align has room to work in.
    struct SCase
    {
        CTextBlock::EHAlign align;
        const char* innerStyle;
    } cases[] = {
        {CTextBlock::eHAlignRight, "position:absolute;top:7px;right:0px;text-align:right"},
        {CTextBlock::eHAlignLeft, "position:absolute;top:7px;left:0px;text-align:left"},
        {CTextBlock::eHAlignCenter, "position:absolute;top:7px;left:0px;width:100%;text-align:center"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.innerStyle);
        CFieldLabel label;
        FillLabel(label);
        label.SetText("Name & \"title\"");
        label.SetHorizAlign(c.align);
        // Each case needs a new writer, because the HTML is compared as a whole and would
        // otherwise still hold the previous case.
        CPageElementWriter writer("order");
        // The label finds "fullname" through the writer, which is what puts the for attribute into
        // the markup. The text box is a local shared by all three cases.
        writer.AddBorrowedElement(&textBox);
        // The offset is taken off the top only: 20 - 5 gives top:15px, while left stays 10px.
        writer.SetSectionOffset(5);
        label.GenerateDivBasedCode(&writer);
        const QString expected =
            QString("<div id='label1_container' class='bvn_form_label' style='position:absolute;left:10px;"
                    "top:15px;width:200px;height:30px'>\r\n"
                    "   <label id='label1' for='fullname' style='%1'>Name &amp; &quot;title&quot;</label>\r\n"
                    "</div>\r\n")
                .arg(c.innerStyle);
        EXPECT_EQ(writer.GetHtml(), expected);
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST_F(FieldLabelTest, OwnLabelStyleWritesRulesByIdIntoTheCommonSheet)
{
    // Follows the form's style: no rules of its own.
    {
        CFieldLabel label;
        FillLabel(label);
        // FillLabel turned the global style off, so it has to be turned on again after the call,
        // not before.
        label.GetStyle()->SetUseGlobalStyle(true);
        CPageElementWriter writer("order");
        label.GenerateDivBasedCode(&writer);
        EXPECT_TRUE(writer.GetCommonCSSCode().isEmpty());
    }
    // Own style, transparent background, inheriting font: only the inner id's rule.
    {
        CFieldLabel label;
        FillLabel(label);
        CPageElementWriter writer("order");
        // The id rule is written even with nothing in it: the inheriting font contributes no
        // lines, hence the empty braces expected below.
        label.GenerateDivBasedCode(&writer);
        // The page's common rules sit under the form's id.
        EXPECT_EQ(writer.GetCommonCSSCode(), "#order #label1\r\n{\r\n}\r\n");
    }
    // Own background and font: the container's rule, then the label's.
    {
        CFieldLabel label;
        FillLabel(label);
        // All three colour bytes are equal, so this case says nothing about their order in the
        // number.
        label.GetStyle()->GetBgColor()->SetColor(0x00EEEEEE);
        // Ending the inheritance is what brings the face, size and colour into the CSS.
        label.GetStyle()->GetFont()->SetIsInherit(false);
        label.GetStyle()->GetFont()->SetFontSize("11", "px");
        CPageElementWriter writer("order");
        label.GenerateDivBasedCode(&writer);
        // The label style's font has its own colour, black.
        const QString font = "    font-family:Verdana;\r\n    font-size:11px;\r\n    color:#000000;\r\n";
        // The font lines appear in both rules, the container's and the label's, but the background
        // only in the container's.
        EXPECT_EQ(writer.GetCommonCSSCode(),
                  "#order #label1_container\r\n{\r\n    background-color:#eeeeee;\r\n" + font +
                      "}\r\n#order #label1\r\n{\r\n" + font + "}\r\n");
    }
}

// The last argument of InitVisualStyle decides how much the label takes over. With false it is
// only linked to the set and keeps its own values; with true it also copies the set's label style,
// including the flag for the global style.
TEST_F(FieldLabelTest, LabelTakesTheStyleSetAsContainerAndCopiesItsLabelStyleOnRequest)
{
    CFormStyle2 set;
    auto* setLabel = dynamic_cast<CLabelStyle*>(set.GetElementStyle(CFormStyle2::eLabelStyle));
    // The cast gives null if the set returns a different kind of style, so this must stop the test
    // before the pointer is used.
    ASSERT_NE(setLabel, nullptr);
    setLabel->GetFont()->SetFontFace("Georgia");
    setLabel->SetUseGlobalStyle(false);

    // Declared after the set, the label is destroyed first and its container pointer stays valid
    // for its whole life.
    CFieldLabel label;
    label.InitVisualStyle(nullptr, &set, false);
    EXPECT_EQ(label.GetStyle()->GetContainer(), &set);
    EXPECT_EQ(label.GetStyle()->GetFont()->GetFontName(), "Arial");
    EXPECT_TRUE(label.IsUsingGlobalStyle());

    label.InitVisualStyle(nullptr, &set, true);
    EXPECT_EQ(label.GetStyle()->GetContainer(), &set);
    EXPECT_EQ(label.GetStyle()->GetFont()->GetFontName(), "Georgia");
    EXPECT_FALSE(label.IsUsingGlobalStyle());
}

TEST_F(FieldLabelTest, LabelSavesAndLoads)
{
    CFieldLabel label;
    FillLabel(label);
    label.GetStyle()->GetBgColor()->SetColor(0x00123456);
    CTestArchive archive;
    archive.Save(&label);
    const QStringList body = archive.BodyLines();
    // An object opens with its name, a dot, its version and a brace. The text block is nested
    // directly inside the label's object.
    EXPECT_EQ(body.first(), "FieldLabel.3{");
    EXPECT_EQ(body.at(1), "textblock.2{");

    CFieldLabel loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&label));
    EXPECT_EQ(loaded.GetLabelFor(), "fullname");
    EXPECT_FALSE(loaded.IsUsingGlobalStyle());
    EXPECT_EQ(loaded.GetStyle()->GetBgColor()->GetColor(), 0x00123456u);
}

// Builds older bodies by cutting down a current one. Loading must accept them and leave the
// members they lack at the constructor's defaults.
TEST_F(FieldLabelTest, OlderLabelsKeepTheDefaultsOfLaterMembers)
{
    CFieldLabel label;
    FillLabel(label);
    CTestArchive archive;
    archive.Save(&label);
    QStringList withoutStyle = archive.BodyLines();
    // The version number and the content have to change together, since the version tells the
    // loader which members to expect.
    SetObjectVersion(withoutStyle, "FieldLabel", 2);
    RemoveObject(withoutStyle, "CLabelStyle");
    RemoveObject(withoutStyle, "CGenericTextStyle");
    RemoveObject(withoutStyle, "CElementStyle");

    // Version 2: the label-for, the default style.
    ASSERT_TRUE(archive.SetBodyLines(withoutStyle));
    CFieldLabel two;
    archive.Load(&two);
    EXPECT_EQ(two.GetLabelFor(), "fullname");
    EXPECT_TRUE(two.IsUsingGlobalStyle());
    EXPECT_EQ(two.GetStyle()->GetFont()->GetFontName(), "Arial");
    EXPECT_EQ(two.GetName(), "label1");

    // Version 1: neither.
    QStringList one = withoutStyle;
    // This starts from the version 2 lines, so the style objects are already gone and only the
    // label-for is left to remove.
    SetObjectVersion(one, "FieldLabel", 1);
    RemoveTextKey(one, "LabelFor");
    ASSERT_TRUE(archive.SetBodyLines(one));
    CFieldLabel first;
    archive.Load(&first);
    EXPECT_TRUE(first.GetLabelFor().isEmpty());
    EXPECT_TRUE(first.IsUsingGlobalStyle());
    QString text;
    first.GetText(text);
    // The text survives both cuts because it belongs to the text block's object, which is left
    // untouched.
    EXPECT_EQ(text, "Your name");
}

TEST_F(FieldLabelTest, LabelCopyAndCompare)
{
    CFieldLabel label;
    FillLabel(label);
    CFieldLabel copy;
    EXPECT_EQ(label.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&label));
    EXPECT_EQ(copy.GetStyle()->GetFont()->GetFontName(), "Verdana");
    // Equal values but different pointers: the style is duplicated, so a later change to one
    // label's style leaves the other alone.
    EXPECT_NE(copy.GetStyle(), label.GetStyle());

    CFieldLabel constructed(label);
    EXPECT_TRUE(constructed.Compare(&label));
    EXPECT_NE(constructed.GetStyle(), label.GetStyle());

    // The name differs from the original in letter case only, so the comparison must be
    // case-sensitive.
    copy.SetLabelFor("FullName");
    EXPECT_FALSE(copy.Compare(&label));
    // Copying again undoes the previous change, so each failed comparison below has a single
    // cause.
    label.CopyTo(&copy);
    copy.GetStyle()->GetFont()->SetBold(true);
    EXPECT_FALSE(copy.Compare(&label));
    label.CopyTo(&copy);
    copy.SetText("Name");
    EXPECT_FALSE(copy.Compare(&label)); // the text block's part counts too

    CHeading heading;
    // Copying to another element kind is refused with 0, and comparing with one gives false.
    EXPECT_EQ(label.CopyTo(&heading), 0);
    EXPECT_FALSE(label.Compare(&heading));
}

TEST_F(FieldLabelTest, HeadingKindFactsAndStylePointer)
{
    CHeading heading;
    EXPECT_EQ(heading.GetElementType(), eHeading);
    EXPECT_EQ(heading.GetElementNamePrefix(), "heading");
    EXPECT_EQ(CHeading::GetObjectName(), "heading");
    EXPECT_EQ(heading.GetClassNameW(), "form_subheading");
    QString text;
    heading.GetText(text);
    EXPECT_EQ(text, "Heading");
    EXPECT_EQ(heading.GetHorizAlign(), CTextBlock::eHAlignLeft);
    EXPECT_EQ(heading.GetTextStyle(), nullptr);

    CFormStyle formStyle;
    heading.InitVisualStyle(&formStyle, nullptr, false);
    // The heading points at the form style's own member and makes no copy, so a change to the form
    // style reaches it directly.
    EXPECT_EQ(heading.GetTextStyle(), &formStyle.m_FormHeadingStyle);

    CHeading copy;
    EXPECT_EQ(heading.CopyTo(&copy), 1);
    // A copied heading shares this pointer, in contrast to a copied label, which gets its own
    // style object.
    EXPECT_EQ(copy.GetTextStyle(), &formStyle.m_FormHeadingStyle);
    EXPECT_TRUE(copy.Compare(&heading));
    CFieldLabel label;
    EXPECT_EQ(heading.CopyTo(&label), 0);
}

TEST_F(FieldLabelTest, HeadingUsesTheSubheadingClassOnContainerAndH2)
{
    CHeading heading;
    heading.SetName("heading1");
    heading.SetText("About <you>");
    // The bottom is 80 and the top 40, so the container is 40 high; the width is 300 - 0.
    heading.SetElementRect(0, 40, 300, 80);
    heading.SetTextBoundingRect(0, 4, 300, 30);
    CPageElementWriter writer("order");
    heading.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetHtml(),
              "<div id='heading1_container' class='form_subheading' "
              "style='position:absolute;left:0px;top:40px;width:300px;height:40px'>\r\n"
              "   <h2 id='heading1' class='form_subheading' "
              "style='position:absolute;top:4px;left:0px;text-align:left'>About &lt;you&gt;</h2>\r\n"
              "</div>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
    // The look comes entirely from the form_subheading class, so a heading adds no rule by id.
    EXPECT_TRUE(writer.GetCommonCSSCode().isEmpty());

    // The table layout is the text block's row.
    CPageElementWriter table("order");
    heading.GenerateCode(&table);
    EXPECT_EQ(table.GetHtml(), "<tr >\r\n"
                               "   <td colspan='2' class='form_txtblock'>About <you></td>\r\n"
                               "</tr>\r\n");
}

TEST_F(FieldLabelTest, HeadingSavesTheTextBlockInsideItsOwnObject)
{
    CHeading heading;
    heading.SetName("heading1");
    heading.SetText("About you");
    heading.SetElementRect(0, 40, 300, 80);
    CTestArchive archive;
    archive.Save(&heading);
    const QStringList body = archive.BodyLines();
    EXPECT_EQ(body.first(), "heading.1{");
    EXPECT_EQ(body.at(1), "textblock.2{");
    // The closing brace comes last, so nothing is written after the heading's own object.
    EXPECT_EQ(body.last(), "}");

    CHeading loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&heading));
    EXPECT_EQ(loaded.GetName(), "heading1");
    EXPECT_EQ(loaded.GetTextStyle(), nullptr); // InitVisualStyle sets it after loading
}
