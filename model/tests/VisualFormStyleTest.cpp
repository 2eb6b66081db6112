/*
 * Checks the default values, the CSS and the archive versions of the style that covers a whole
 * form. CSS tests send the style to CRecordingStyleCodeGen, which lists the calls it gets, or to
 * CCSSCodeGen for the finished text. Archive tests fill a style through Change, save it and
 * compare the loaded one with the two Expect helpers. Older files are made from current ones by
 * cutting objects off the end and lowering the version number, so the cuts depend on the order in
 * which the parts are saved.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "VisualFormStyle.h"

namespace {

using ModelTest::FindObject;
using ModelTest::ObjectEnd;

class VisualFormStyleTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

void SetFont(CTextStyle* textStyle, const QString& face, const QString& size, const QString& unit)
{
    // The font is changed in place inside the style. Size and unit are separate texts, so "13" and
    // "px" are stored apart and joined when needed.
    textStyle->GetFontRef()->SetFontFace(face);
    textStyle->GetFontRef()->SetFontSize(size, unit);
}

// Every stored field, set away from its initial value.
void Change(CVisualFormStyle& style)
{
    // The numbers differ from field to field: thicknesses and paddings run from 3 to 10, and the
    // colours count up from 1, 2, 3 to 19, 20, 21. Two fields swapped on saving or loading
    // therefore come out unequal.
    style.SetFormBorderThickness(3);
    style.GetFormBorderColor()->SetRGB(1, 2, 3);
    style.GetFormBgColor()->SetRGB(4, 5, 6);
    SetFont(style.GetFormLabelTextStyle(), "Tahoma", "13", "px");
    style.GetFormLabelTextStyle()->GetModifiableTextColor()->SetRGB(7, 8, 9);
    SetFont(style.GetElementLabelTextStyle(), "Georgia", "14", "px");
    style.GetElementLabelTextStyle()->GetModifiableBgColor()->SetRGB(10, 11, 12);
    SetFont(style.GetErrorTextStyle(), "Courier", "9", "pt");
    style.SetErrorBorderThickness(4);
    style.GetErrorBorderColor()->SetRGB(13, 14, 15);
    style.GetErrorBoxStyle()->SetBorder(5);
    style.GetErrorBoxStyle()->GetBorderColor()->SetRGB(16, 17, 18);
    SetFont(style.GetErrorBoxStyle()->GetTextStyle(), "Impact", "11", "px");
    style.GetErrorBoxStyle()->SetCurve(20);
    style.GetErrorBoxStyle()->SetPadding(6);
    SetFont(style.GetErrorTextStyle2(), "Symbol", "15", "px");
    style.GetErrorTextStyle2()->GetModifiableBgColor()->SetRGB(19, 20, 21);
    style.GetTextBoxStyle()->SetBorder(7);
    style.GetTextBoxStyle()->SetPadding(8);
    style.GetTextAreaStyle()->SetBorder(9);
    style.GetTextAreaStyle()->SetPadding(10);
}

// The three groups an older object may lack.
struct SParts
{
    // A flag states the expected result of a comparison, not just whether a part is present. The
    // same three flags are turned round when a loaded style is compared with a new one.
    bool errorBox;
    bool errorText2;
    bool inputBoxes;
};

// The parts every version holds are equal.
void ExpectSameBase(CVisualFormStyle& a, CVisualFormStyle& b)
{
    EXPECT_EQ(a.GetFormBorderThickness(), b.GetFormBorderThickness());
    EXPECT_TRUE(a.GetFormBorderColor()->Compare(b.GetFormBorderColor()));
    EXPECT_TRUE(a.GetFormBgColor()->Compare(b.GetFormBgColor()));
    EXPECT_TRUE(a.GetFormLabelTextStyle()->Compare(b.GetFormLabelTextStyle()));
    EXPECT_TRUE(a.GetElementLabelTextStyle()->Compare(b.GetElementLabelTextStyle()));
    EXPECT_TRUE(a.GetErrorTextStyle()->Compare(b.GetErrorTextStyle()));
    EXPECT_EQ(a.GetErrorBorderThickness(), b.GetErrorBorderThickness());
    EXPECT_TRUE(a.GetErrorBorderColor()->Compare(b.GetErrorBorderColor()));
}

// Whether each of the later parts is equal in both styles (the box styles'
// Compare leaves out the padding, so it is compared as well).
void ExpectLaterParts(CVisualFormStyle& a, CVisualFormStyle& b, SParts parts, const char* what)
{
    // The trace adds the purpose of the comparison to a failure message, because this helper runs
    // several times in one test.
    SCOPED_TRACE(what);
    // The flag is compared with the outcome, so false demands a real difference and a part that is
    // equal by mistake fails too. The box counts as equal when both Compare and the padding agree.
    EXPECT_EQ(a.GetErrorBoxStyle()->Compare(b.GetErrorBoxStyle()) &&
                  a.GetErrorBoxStyle()->GetPadding() == b.GetErrorBoxStyle()->GetPadding(),
              parts.errorBox)
        << "error box";
    EXPECT_EQ(a.GetErrorTextStyle2()->Compare(b.GetErrorTextStyle2()), parts.errorText2)
        << "second error text";
    // Member function pointers let one loop handle the text box and the text area. One flag serves
    // both, so they must be stored or missing together.
    for (auto box : {&CVisualFormStyle::GetTextBoxStyle, &CVisualFormStyle::GetTextAreaStyle}) {
        EXPECT_EQ((a.*box)()->Compare((b.*box)()) && (a.*box)()->GetPadding() == (b.*box)()->GetPadding(),
                  parts.inputBoxes)
            << "input box";
    }
}

TEST_F(VisualFormStyleTest, InitialValues)
{
    CVisualFormStyle style;
    EXPECT_EQ(CVisualFormStyle::_getClassName(), "CVisualFormStyle");
    EXPECT_EQ(style.GetFormBorderThickness(), 0);
    EXPECT_TRUE(style.GetFormBorderColor()->IsTransparent());
    EXPECT_TRUE(style.GetFormBgColor()->IsTransparent());
    EXPECT_EQ(style.GetErrorBorderThickness(), 0);
    EXPECT_EQ(style.GetErrorBorderColor()->GetColor(), 0x000000u);

    const struct
    {
        CTextStyle* textStyle;
        QString face;
        QString size;
        bool bold;
        // The lowest byte of a colour number is red. That is why 0x000066 here and #660000 in CSS
        // are the same dark red, and 0x66FFFF is the yellow #ffff66.
        quint32 text;
        quint32 background;
    } texts[] = {
        {style.GetFormLabelTextStyle(), "Arial", "12px", false, kColorTransparent, kColorTransparent},
        {style.GetElementLabelTextStyle(), "Arial", "12px", false, kColorTransparent, kColorTransparent},
        {style.GetErrorTextStyle(), "Verdana", "10px", false, 0x000066, kColorTransparent},
        {style.GetErrorTextStyle2(), "Verdana", "10px", true, 0xFFFFFF, 0x000066},
        {style.GetErrorBoxStyle()->GetTextStyle(), "Verdana", "10px", false, 0x000066, 0x66FFFF},
    };
    for (const auto& t : texts) {
        // Several rows share a font face, so the text colour is added to the trace to tell them
        // apart.
        SCOPED_TRACE(t.face.toStdString() + " " + std::to_string(t.text));
        CHTMLFont* font = t.textStyle->GetFontRef();
        EXPECT_EQ(font->GetFontName(), t.face);
        EXPECT_EQ(font->GetFontSize() + font->GetFontSizeUnits(), t.size);
        EXPECT_EQ(font->IsBold(), t.bold);
        EXPECT_EQ(t.textStyle->GetModifiableTextColor()->GetColor(), t.text);
        EXPECT_EQ(t.textStyle->GetModifiableBgColor()->GetColor(), t.background);
    }
    EXPECT_EQ(style.GetErrorBoxStyle()->GetBorderThickness(), 1);
    EXPECT_EQ(style.GetErrorBoxStyle()->GetBorderColor()->GetCSSColor(), "#660000");
    EXPECT_EQ(style.GetErrorBoxStyle()->GetTextStyle()->GetModifiableBgColor()->GetCSSColor(), "#ffff66");
    // The text box and the text area start with the same border and padding, so one loop checks
    // both.
    for (CBoxStyle* box : {style.GetTextBoxStyle(), style.GetTextAreaStyle()}) {
        EXPECT_EQ(box->GetBorderThickness(), 1);
        EXPECT_EQ(box->GetPadding(), 2);
    }
}

TEST_F(VisualFormStyleTest, CSSClassesInOrder)
{
    CVisualFormStyle style;
    // Fonts start inheriting and write nothing; let two of them speak.
    style.GetElementLabelTextStyle()->GetFontRef()->SetIsInherit(false);
    style.GetElementLabelTextStyle()->GetModifiableBgColor()->SetRGB(255, 255, 0);
    style.GetErrorTextStyle()->GetFontRef()->SetIsInherit(false);
    style.SetErrorBorderThickness(2);
    style.GetErrorBorderColor()->SetRGB(255, 0, 0);
    // Different paddings show that the two input classes are not filled from the same box.
    style.GetTextBoxStyle()->SetPadding(3);
    style.GetTextAreaStyle()->SetPadding(4);

    // The recorder keeps each call as text, so the test sees the order of classes and attributes
    // without depending on CSS layout.
    CRecordingStyleCodeGen writer;
    style.GenerateCSSCode(&writer);
    // A font that still inherits writes neither face nor size: bvn_form_label and bvn_cr_box get a
    // colour but no font lines. The input boxes store a border of 1, but just their padding is
    // written. The last three classes do not depend on the values set above.
    const QStringList expected = {
        "StartClass(element_label)",
        "AddAttribute(font-family,Arial)",
        "AddAttribute(font-size,12px)",
        "AddAttribute(color,transparent)",
        "AddAttribute(background-color,#ffff00)",
        "AddAttribute(background-color,#ffff00)",
        "EndClass()",
        "StartClass(error_strings)",
        "AddAttribute(font-family,Verdana)",
        "AddAttribute(font-size,10px)",
        "AddAttribute(color,#660000)",
        "AddAttribute(border-style,solid)",
        "AddAttribute(border-width,2,px)",
        "AddAttribute(border-color,#ff0000)",
        "EndClass()",
        "StartClass(bvn_cr_box)",
        "AddAttribute(color,#888888)",
        "AddAttribute(border-style,solid)",
        "AddAttribute(border-width,0,px)",
        "AddAttribute(border-color,#660000)",
        "AddAttribute(padding,0,px)",
        "EndClass()",
        "StartClass(bvn_cr_box a)",
        "AddAttribute(color,#888888)",
        "EndClass()",
        "StartClass(bvn_textbox)",
        "AddAttribute(padding,3,px)",
        "EndClass()",
        "StartClass(bvn_textarea)",
        "AddAttribute(padding,4,px)",
        "AddAttribute(resize,none)",
        "EndClass()",
        "StartClass(bvn_form_label)",
        "AddAttribute(color,transparent)",
        "EndClass()",
        "StartClass(bvn_image_in_form)",
        "AddAttribute(border,0,)",
        "EndClass()",
        "StartClass(bvn_captcha)",
        "AddAttribute(border,0,)",
        "EndClass()",
        "StartClass(bvn_datepicker_icon)",
        "AddAttribute(border,0,)",
        "EndClass()",
    };
    // The whole list is compared, so an additional call or a changed order fails as well as a
    // missing one.
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(VisualFormStyleTest, ErrorBoxShowsGreyTextWithoutBorderWhateverIsStored)
{
    CVisualFormStyle style;
    // The pointer refers to the box inside the style. The settings below therefore reach the
    // generator, and the checks at the end see whether generating changed them.
    CBoxStyle* stored = style.GetErrorBoxStyle();
    // Some stored values are overridden and others pass through. Border 6 becomes 0px, red text
    // becomes #888888 and the blue background is dropped, while the green border colour, the
    // padding of 5 and the Tahoma font appear as stored.
    stored->SetBorder(6);
    stored->SetPadding(5);
    stored->GetBorderColor()->SetRGB(0, 128, 0);
    CTextStyle* text = stored->GetTextStyle();
    text->GetFontRef()->SetIsInherit(false);
    text->GetFontRef()->SetFontFace("Tahoma");
    text->GetModifiableTextColor()->SetRGB(255, 0, 0);
    text->GetModifiableBgColor()->SetRGB(0, 0, 255);

    // The real CSS generator is used here, so the finished text with its line breaks and indents
    // is checked. Links inside the box get a rule of their own, since their colour would otherwise
    // come from the link style of the page or browser.
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateErrorStringCSS(&css);
    EXPECT_EQ(css.GenerateCode(), ".bvn_cr_box\r\n{\r\n"
                                  "    font-family:Tahoma;\r\n"
                                  "    font-size:10px;\r\n"
                                  "    color:#888888;\r\n"
                                  "    border-style:solid;\r\n"
                                  "    border-width:0px;\r\n"
                                  "    border-color:#008000;\r\n"
                                  "    padding:5px;\r\n"
                                  "}\r\n"
                                  ".bvn_cr_box a\r\n{\r\n"
                                  "    color:#888888;\r\n"
                                  "}\r\n");

    // The stored box is left as it was.
    EXPECT_EQ(stored->GetBorderThickness(), 6);
    // The grey belongs to the output alone. If it were written into the stored style, a later save
    // would lose the red and the blue.
    EXPECT_EQ(text->GetModifiableTextColor()->GetCSSColor(), "#ff0000");
    EXPECT_EQ(text->GetModifiableBgColor()->GetCSSColor(), "#0000ff");
}

TEST_F(VisualFormStyleTest, FormBoxDeclarations)
{
    const struct
    {
        // Border and background are decided separately. A thickness of 0 or less writes no border
        // lines, and a transparent or unknown background writes no colour. In the third case
        // 0x00336699 has red 0x99, green 0x66 and blue 0x33, which gives #996633.
        int thickness;
        quint32 background;
        QStringList expected;
    } cases[] = {
        {0, kColorTransparent, {}},
        {0, kColorUnknown, {}},
        {-1, 0x00336699, {"AddAttribute(background-color,#996633)"}},
        {2,
         kColorTransparent,
         {"AddAttribute(border-style,solid)", "AddAttribute(border-width,2,px)",
          "AddAttribute(border-color,#0000ff)"}},
        {1,
         0x00FFFFFF,
         {"AddAttribute(border-style,solid)", "AddAttribute(border-width,1,px)",
          "AddAttribute(border-color,#0000ff)", "AddAttribute(background-color,#ffffff)"}},
    };
    for (const auto& c : cases) {
        CVisualFormStyle style;
        style.SetFormBorderThickness(c.thickness);
        // The border colour is set in all the cases, so it is the thickness that keeps the border
        // lines out at 0 and -1.
        style.GetFormBorderColor()->SetRGB(0, 0, 255);
        style.GetFormBgColor()->SetColor(c.background);
        CRecordingStyleCodeGen writer;
        style.GenerateFormStyle(&writer);
        EXPECT_EQ(writer.GetCalls(), c.expected) << c.thickness << " " << c.background;
    }
}

TEST_F(VisualFormStyleTest, SaveAndLoad)
{
    CVisualFormStyle saved;
    Change(saved);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) { EXPECT_EQ(saved.Save(ar), 1); });

    const QStringList body = file.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "CVisualFormStyle.4{");
    EXPECT_EQ(body[1], "FormBorderThickness:3");
    // The closing line of the first object is the last line of the body. All parts of the style
    // are thus nested in one object, and the cutting in the next test relies on that.
    EXPECT_EQ(ObjectEnd(body, 0), body.size() - 1);

    CVisualFormStyle loaded;
    file.Read([&](CAbstractArchiver* ar) { EXPECT_EQ(loaded.Load(ar), 1); });
    ExpectSameBase(saved, loaded);
    // All three flags are true, so each later part must have come back from the current version.
    ExpectLaterParts(saved, loaded, {true, true, true}, "round trip");
}

TEST_F(VisualFormStyleTest, OlderObjectsKeepTheInitialValuesOfWhatTheyLack)
{
    CVisualFormStyle saved;
    Change(saved);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
    const QStringList current = file.BodyLines();

    // Version 1 ends before the error box, version 2 adds it, version 3 adds the second error
    // text, and the text box and text area arrive with version 4. Each row lists what is still
    // present.
    const struct
    {
        int version;
        SParts parts;
    } cases[] = {
        {3, {true, true, false}},
        {2, {true, false, false}},
        {1, {false, false, false}},
    };
    for (const auto& c : cases) {
        // Older objects end after their last part: cut what came later.
        QStringList lines = current;
        // Everything before the first CBoxStyle exists in all versions, so for version 1 this
        // index is already the place to cut.
        qsizetype cut = FindObject(lines, "CBoxStyle"); // the error box
        // ObjectEnd gives the closing line of the object at the index, and one more is the first
        // line after it. Version 2 moves the cut once, past the error box; version 3 moves it a
        // second time, past the error text that follows.
        if (c.version >= 2)
            cut = ObjectEnd(lines, cut) + 1;
        if (c.version >= 3)
            cut = ObjectEnd(lines, cut) + 1; // the second error text
        // An index of 0 or below would make the erase below take away the opening line of the
        // style itself.
        ASSERT_GT(cut, 0);
        // The last line stays because it closes the style object. Without it the shortened object
        // would have no end.
        lines.erase(lines.begin() + cut, lines.end() - 1);
        // The number in the opening line must match the shortened content, since it tells the load
        // how many parts to expect.
        lines[0] = QStringLiteral("CVisualFormStyle.%1{").arg(c.version);
        // Something after the object shows that nothing more was read.
        lines << "after.1{"
              << "}";
        ASSERT_TRUE(file.SetBodyLines(lines));

        CVisualFormStyle loaded;
        // The style is read first and then the name of the next object. Reading a part too many
        // would run into the appended object, and stopping early would leave the reader short of
        // it.
        file.Read([&](CAbstractArchiver* ar) {
            EXPECT_EQ(loaded.Load(ar), 1);
            QString next;
            CEnhArchiver(ar).ReadNextClassName(next);
            EXPECT_EQ(next, "after");
        });
        SCOPED_TRACE(c.version);
        ExpectSameBase(saved, loaded);
        ExpectLaterParts(saved, loaded, c.parts, "against the saved style");
        CVisualFormStyle initial;
        // The flags are inverted. Change moved each part away from its initial value, so a part
        // that was read differs from a new style, and one that was cut off must still equal it.
        // This tells kept defaults apart from values that are merely different from the saved
        // ones.
        ExpectLaterParts(initial, loaded, {!c.parts.errorBox, !c.parts.errorText2, !c.parts.inputBoxes},
                         "against a new style");
    }
}

} // namespace
