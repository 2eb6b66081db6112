/*
 * Checks the older form style: its defaults, its own style files, loading from files of several
 * kinds and versions, and the CSS and framing table it generates. Change moves a style away from
 * its defaults, ExpectParts compares two styles part by part, and SetHeader and OlderBody rewrite
 * a saved file so that it looks like one of another kind or age. Loading depends on two separate
 * versions: the one in the file header decides on the error text, the indicator and the visual
 * style, and the one on the object decides on the image button.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "RecordingStyleCodeGen.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "VisualFormStyle.h"
#include "WinFile.h"

namespace {

using ModelTest::FormDataErrorOf;
using ModelTest::ObjectEnd;

class FormStyleTest : public ::testing::Test
{
protected:
    // Styles make colours; the factory is left as it was found.
    const CColorFactoryScope m_colors;
};

// The eight text styles in the order of the table layout's classes.
std::vector<CTextStyle*> TextStyles(CFormStyle& style)
{
    // The pointers lead into the given style and are valid as long as it lives. Two lists are
    // compared index by index, so the order must be the same for every style.
    return {&style.m_RequiredFieldStyle, &style.m_NormalFieldStyle, &style.m_ElementLabelStyle,
            &style.m_FormHeadingStyle,   &style.m_SubHeadingStyle,  &style.m_TextBlockStyle,
            &style.m_ErrorStringStyle,   &style.m_HelpTipStyle};
}

// Every member set away from its default.
void Change(CFormStyle& style)
{
    style.SetBorderThickness(4);
    style.GetBorderColor()->SetRGB(1, 2, 3);
    style.GetBgColor()->SetRGB(4, 5, 6);
    int n = 0;
    // Numbering from 1 gives each text style its own face, size and colours, so swapped styles are
    // noticed. The fourth, the form heading, gets Face4, 4pt, red 4 on green 4.
    for (CTextStyle* text : TextStyles(style)) {
        ++n;
        text->GetFontRef()->SetFontFace(QStringLiteral("Face%1").arg(n));
        text->GetFontRef()->SetFontSize(QString::number(n), "pt");
        text->GetModifiableTextColor()->SetRGB(quint8(n), 0, 0);
        text->GetModifiableBgColor()->SetRGB(0, quint8(n), 0);
    }
    style.SetMandatoryIndicator("(required)");
    style.m_nLineThickness = 3;
    style.GetLineColor()->SetRGB(7, 8, 9);
    style.GetBlankSeperatorBgColor()->SetRGB(10, 11, 12);
    style.m_ImageButtonStyle.SetBorder(5);
    style.m_ImageButtonStyle.SetCurve(30);
    style.m_ImageButtonStyle.GetTextStyle()->GetFontRef()->SetFontFace("Impact");
    // ExpectParts looks at these two values to decide whether the visual style was loaded, so both
    // must differ from their defaults.
    style.GetVisualFormStyle()->SetFormBorderThickness(6);
    style.GetVisualFormStyle()->GetTextBoxStyle()->SetPadding(9);
}

// Which of the gated parts two styles share.
struct SParts
{
    // With the defaults, an empty pair of braces at the call means that the two styles agree in
    // every gated part.
    bool errorAndIndicator = true;
    bool visual = true;
    bool imageButton = true;
};

// A false flag demands a difference; it does not skip the comparison. One of the two styles must
// therefore have been through Change, or a part left at its default would look equal and fail.
void ExpectParts(CFormStyle& a, CFormStyle& b, SParts parts)
{
    // Always read.
    EXPECT_EQ(a.GetBorderThickness(), b.GetBorderThickness());
    EXPECT_TRUE(a.GetBorderColor()->Compare(b.GetBorderColor()));
    EXPECT_TRUE(a.GetBgColor()->Compare(b.GetBgColor()));
    const auto textA = TextStyles(a);
    const auto textB = TextStyles(b);
    for (size_t i = 0; i < textA.size(); ++i) {
        // The error text belongs to the gated parts and is compared further down against its flag.
        if (textA[i] != &a.m_ErrorStringStyle) {
            EXPECT_TRUE(textA[i]->Compare(textB[i])) << "text style " << i;
        }
    }
    EXPECT_EQ(a.m_nLineThickness, b.m_nLineThickness);
    EXPECT_TRUE(a.GetLineColor()->Compare(b.GetLineColor()));
    EXPECT_TRUE(a.GetBlankSeperatorBgColor()->Compare(b.GetBlankSeperatorBgColor()));
    // Gated.
    EXPECT_EQ(a.m_ErrorStringStyle.Compare(&b.m_ErrorStringStyle), parts.errorAndIndicator);
    EXPECT_EQ(a.GetMandatoryIndicator() == b.GetMandatoryIndicator(), parts.errorAndIndicator);
    CVisualFormStyle* va = a.GetVisualFormStyle();
    CVisualFormStyle* vb = b.GetVisualFormStyle();
    // The two values are joined into one result, so a false flag needs just one of them to differ.
    EXPECT_EQ(va->GetFormBorderThickness() == vb->GetFormBorderThickness() &&
                  va->GetTextBoxStyle()->GetPadding() == vb->GetTextBoxStyle()->GetPadding(),
              parts.visual);
    EXPECT_EQ(a.m_ImageButtonStyle.Compare(&b.m_ImageButtonStyle), parts.imageButton);
}

// Replaces the header's sign and version (each a one-line text after its key).
void SetHeader(CTestArchive& file, const QString& sign, const QString& version)
{
    // Finds the lines by their keys, not by their old values, so it can be applied to the same
    // file again and again. The fatal assertions require a function that returns void.
    QStringList lines = file.Lines();
    const qsizetype signAt = lines.indexOf("sign:1");
    const qsizetype versionAt = lines.indexOf("version:1");
    // The first closing brace ends the header. Both keys must come before it, or lines of the body
    // would be overwritten.
    ASSERT_TRUE(signAt > 0 && versionAt > signAt && versionAt < lines.indexOf("}"));
    lines[signAt + 1] = sign;
    lines[versionAt + 1] = version;
    ASSERT_TRUE(file.SetLines(lines));
}

// The body of a saved object without the parts an older file lacks.
QStringList OlderBody(QStringList body, bool errorAndIndicator, bool visual)
{
    // Takes the body by value and edits that copy. It returns a value, so its checks use EXPECT; a
    // fatal assertion would not compile here.
    if (!visual) {
        const qsizetype at = body.indexOf("CVisualFormStyle.4{");
        EXPECT_GT(at, 0);
        // ObjectEnd gives the index of the closing brace, and the added 1 makes the erased range
        // include it.
        body.erase(body.begin() + at, body.begin() + ObjectEnd(body, at) + 1);
    }
    if (!errorAndIndicator) {
        const qsizetype indicator = body.indexOf(QRegularExpression("^mandatory_indicator:\\d+$"));
        // Searching backwards from the indicator finds the nearest text style before it, the one
        // for error strings. The first match from the top would be a different text style.
        const qsizetype text = body.lastIndexOf("textstyle.1{", indicator);
        EXPECT_GT(text, 0);
        body.erase(body.begin() + text, body.begin() + indicator + 2); // a one-line indicator
    }
    return body;
}

TEST_F(FormStyleTest, Defaults)
{
    EXPECT_EQ(CFormStyle::GetClassNameW(), "formstyle");
    CFormStyle style;
    EXPECT_EQ(style.GetBorderThickness(), 0);
    EXPECT_EQ(style.GetBorderColor()->GetColor(), 0x000000u);
    // Transparent and unknown are separate states: the form's background starts transparent, those
    // of the text styles unknown.
    EXPECT_TRUE(style.GetBgColor()->IsTransparent());
    EXPECT_EQ(style.GetMandatoryIndicator(), "*");
    EXPECT_EQ(style.m_nLineThickness, 1);
    EXPECT_EQ(style.GetLineColor()->GetColor(), 0x000000u);
    EXPECT_TRUE(style.GetBlankSeperatorBgColor()->IsTransparent());
    ASSERT_NE(style.GetVisualFormStyle(), nullptr);

    const struct
    {
        CTextStyle* text;
        QString face;
        QString size;
        bool bold;
        // The lowest byte is red: 0x000066 is written as #660000, a dark red, and 0x660000 as
        // #000066, a dark blue.
        quint32 color;
    } cases[] = {
        {&style.m_RequiredFieldStyle, "Arial", "12px", true, 0x000066},
        {&style.m_NormalFieldStyle, "Arial", "12px", false, kColorUnknown},
        {&style.m_ElementLabelStyle, "Arial", "12px", false, kColorUnknown},
        {&style.m_FormHeadingStyle, "Arial", "20px", true, 0x660000},
        {&style.m_SubHeadingStyle, "Arial", "14px", true, 0x660000},
        {&style.m_TextBlockStyle, "Arial", "12px", false, kColorUnknown},
        {&style.m_ErrorStringStyle, "Verdana", "10px", false, 0x000066},
        {&style.m_HelpTipStyle, "Arial", "12px", false, kColorUnknown},
    };
    for (const auto& c : cases) {
        CHTMLFont* font = c.text->GetFontRef();
        SCOPED_TRACE((font->GetFontName() + font->GetFontSize()).toStdString());
        EXPECT_EQ(font->GetFontName(), c.face);
        EXPECT_EQ(font->GetFontSize() + font->GetFontSizeUnits(), c.size);
        EXPECT_EQ(font->IsBold(), c.bold);
        // The fonts have a face and a size and yet inherit; these values reach the CSS once the
        // flag is cleared.
        EXPECT_TRUE(font->IsInherit());
        EXPECT_EQ(c.text->GetModifiableTextColor()->GetColor(), c.color);
        EXPECT_TRUE(c.text->GetModifiableBgColor()->IsUnknown());
    }

    CTextStyle* button = style.m_ImageButtonStyle.GetTextStyle();
    EXPECT_EQ(button->GetFontRef()->GetFontName(), "Arial");
    EXPECT_EQ(button->GetFontRef()->GetFontSize() + button->GetFontRef()->GetFontSizeUnits(), "12px");
    EXPECT_TRUE(button->GetFontRef()->IsBold());
    EXPECT_EQ(button->GetModifiableTextColor()->GetColor(), 0x000000u);
    EXPECT_EQ(button->GetModifiableBgColor()->GetCSSColor(), "#e6e6fa");
    EXPECT_EQ(style.m_ImageButtonStyle.GetBorderThickness(), 2);
    EXPECT_EQ(style.m_ImageButtonStyle.GetBorderColor()->GetCSSColor(), "#7f7f7f");
    EXPECT_EQ(style.m_ImageButtonStyle.GetCurve(), 85);
}

TEST_F(FormStyleTest, StyleFileWrittenAndReadBackIsEqual)
{
    CFormStyle saved;
    Change(saved);
    CTestArchive file("look.zqsl");
    CWinFile out;
    EXPECT_EQ(saved.SaveToFile(file.Path(), &out), 1);

    const QStringList lines = file.Lines();
    ASSERT_GT(lines.size(), 9);
    EXPECT_EQ(lines.mid(1, 6),
              QStringList({"sign:1", "formstyle", "version:1", "1.5", "progname:1", "Brevanto Forms"}));
    EXPECT_EQ(lines[8], "formstyle.2{");
    EXPECT_EQ(lines.last(), "}");

    CFormStyle loaded;
    CWinFile in;
    // A second file object is used, so the style is read back from disk and not from anything the
    // first one still holds.
    EXPECT_EQ(loaded.LoadFromFile(file.Path(), &in), 1);
    ExpectParts(saved, loaded, {});
    EXPECT_EQ(loaded.GetMandatoryIndicator(), "(required)");
    EXPECT_EQ(loaded.GetVisualFormStyle()->GetTextBoxStyle()->GetPadding(), 9);
}

TEST_F(FormStyleTest, OtherFilesAndNewerVersionsAreRefusedUntouched)
{
    CFormStyle source;
    Change(source);
    CTestArchive file("look.zqsl");
    CWinFile out;
    source.SaveToFile(file.Path(), &out);

    // Versions are compared part by part: 1.10 is newer than 1.5 because 10 is greater than 5,
    // although it is smaller as a decimal number. The sign must match in case too, so FormStyle is
    // a wrong type even with an old version.
    const struct
    {
        QString sign;
        QString version;
        int code;
    } cases[] = {
        {"formstyle", "1.6", CFormDataException::eNewerFileVersion},
        {"formstyle", "2.0", CFormDataException::eNewerFileVersion},
        {"formstyle", "1.10", CFormDataException::eNewerFileVersion},
        {"quillworks", "1.5", CFormDataException::eWrongFileType},
        {"quillworks", "9.9", CFormDataException::eWrongFileType}, // the kind is checked first
        {"FormStyle", "1.0", CFormDataException::eWrongFileType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sign + " " + c.version).toStdString());
        // The header is rewritten in the same file for each case, while the body stays that of the
        // changed style.
        SetHeader(file, c.sign, c.version);
        CFormStyle target;
        CWinFile in;
        EXPECT_EQ(FormDataErrorOf([&] { target.LoadFromFile(file.Path(), &in); }), c.code);
        EXPECT_TRUE(in.IsEof()); // closed: nothing left buffered
        CFormStyle fresh;
        // The body holds changed values, so a target that still equals a fresh style shows that
        // the refusal came before any of them was read.
        ExpectParts(fresh, target, {});
    }
}

TEST_F(FormStyleTest, ArchiveErrorsInAStyleFilePassThroughAfterClosing)
{
    CFormStyle source;
    Change(source);
    CTestArchive file("look.zqsl");
    CWinFile out;
    source.SaveToFile(file.Path(), &out);
    QStringList lines = file.Lines();
    const qsizetype at = lines.indexOf(QRegularExpression("^linethickness:\\d+$"));
    ASSERT_GT(at, 0);
    // The loader expects its keys by name, so renaming this one breaks the load in the middle of
    // the object.
    lines[at] = "linewidth:1";
    ASSERT_TRUE(file.SetLines(lines));

    // Unlike a refused header, this failure leaves the target partly loaded. The form heading is
    // read before the line thickness and is the fourth text style, hence Face4 below.
    CFormStyle target;
    CWinFile in;
    EXPECT_EQ(ArchiveErrorOf([&] { target.LoadFromFile(file.Path(), &in); }), eArchiverLoad);
    EXPECT_TRUE(in.IsEof());
    // What was read before the failure stays read.
    EXPECT_EQ(target.m_FormHeadingStyle.GetFontRef()->GetFontName(), "Face4");

    // A file that cannot be opened gives a different code from one that opens but does not parse.
    CWinFile missing;
    EXPECT_EQ(ArchiveErrorOf([&] { target.LoadFromFile(file.Path() + ".none", &missing); }),
              eArchiverOpenFile);
}

TEST_F(FormStyleTest, PartsReadByKindAndVersionOfTheFile)
{
    CFormStyle saved;
    Change(saved);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) { EXPECT_EQ(saved.Save(ar), 1); });
    const QStringList current = file.BodyLines();

    const struct
    {
        // The sign selects the limits. A formstyle file has the error text and indicator from 1.1
        // and the visual style from 1.2; quillworks has them from 1.3 and 1.16,
        // quillworks_template from 1.3 and 1.4. With another sign neither is read, even at 9.9.
        QString sign;
        QString version;
        bool errorAndIndicator;
        bool visual;
    } cases[] = {
        {"formstyle", "1.0", false, false},
        {"formstyle", "1.1", true, false},
        {"formstyle", "1.2", true, true},
        {"formstyle", "1.5", true, true},
        {"quillworks", "1.2", false, false},
        {"quillworks", "1.3", true, false},
        {"quillworks", "1.4", true, false}, // older than 1.16
        {"quillworks", "1.15", true, false},
        {"quillworks", "1.16", true, true},
        {"quillworks", "2.0", true, true},
        {"quillworks_template", "1.2", false, false},
        {"quillworks_template", "1.3", true, false},
        {"quillworks_template", "1.4", true, true},
        {"modeltest", "9.9", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.sign + " " + c.version).toStdString());
        // The body must lack exactly the parts that the header's version says are absent. The
        // empty object added after it marks where loading has to stop.
        ASSERT_TRUE(file.SetBodyLines(OlderBody(current, c.errorAndIndicator, c.visual) +
                                      QStringList{"after.1{", "}"}));
        SetHeader(file, c.sign, c.version);
        CFormStyle loaded;
        file.Read([&](CAbstractArchiver* ar) {
            EXPECT_EQ(loaded.Load(ar), 1);
            QString next;
            // Reading goes on from where Load stopped. Finding the marker's name shows that Load
            // took its own object up to the closing brace and nothing more.
            CEnhArchiver(ar).ReadNextClassName(next);
            EXPECT_EQ(next, "after");
        });
        // The object's own version stays at 2 in these cases, so the image button is expected
        // whatever the header says.
        ExpectParts(saved, loaded, {c.errorAndIndicator, c.visual, true});
        CFormStyle fresh;
        // Parts absent from the file keep what the constructor gave them: the default error text,
        // the indicator "*" and, for the visual style, a padding of 2.
        if (!c.errorAndIndicator) {
            EXPECT_TRUE(loaded.m_ErrorStringStyle.Compare(&fresh.m_ErrorStringStyle));
            EXPECT_EQ(loaded.GetMandatoryIndicator(), "*");
        }
        if (!c.visual) {
            EXPECT_EQ(loaded.GetVisualFormStyle()->GetTextBoxStyle()->GetPadding(), 2);
        }
    }
}

TEST_F(FormStyleTest, FirstObjectVersionHasNoImageButtonStyle)
{
    CFormStyle saved;
    Change(saved);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
    QStringList body = file.BodyLines();
    ASSERT_EQ(body.first(), "formstyle.2{");
    body.first() = "formstyle.1{";
    // The search runs from the end because the image button's box is the last one in the body.
    const qsizetype button = body.lastIndexOf("CBoxStyle.3{");
    ASSERT_GT(button, body.indexOf("CVisualFormStyle.4{"));
    // The box's closing brace must be the last line but one, directly before the brace that ends
    // the form style. Erasing from the box up to the last line then removes this member alone.
    ASSERT_EQ(ObjectEnd(body, button), body.size() - 2);
    body.erase(body.begin() + button, body.end() - 1);
    ASSERT_TRUE(file.SetBodyLines(body));
    // With this header both gated parts are read, so the missing image button can be due to the
    // object's version alone.
    SetHeader(file, "quillworks", "1.16");

    CFormStyle loaded;
    file.Read([&](CAbstractArchiver* ar) { EXPECT_EQ(loaded.Load(ar), 1); });
    ExpectParts(saved, loaded, {true, true, false});
    CFormStyle fresh;
    EXPECT_TRUE(loaded.m_ImageButtonStyle.Compare(&fresh.m_ImageButtonStyle));
}

TEST_F(FormStyleTest, TableLayoutClasses)
{
    CFormStyle style;
    // The recorder keeps the calls themselves, so the list fixes their order as well as their
    // values. The separator's class is opened and closed even though its transparent background
    // adds no attribute.
    CRecordingStyleCodeGen writer;
    style.GenerateCSSCode(&writer);
    // Fonts start inheriting, so only colours are written; a text colour that
    // was never set still writes black, an unset background nothing.
    const QStringList expected = {
        "StartClass(required_field)",
        "AddAttribute(color,#660000)",
        "EndClass()",
        "StartClass(normal_field)",
        "AddAttribute(color,#000000)",
        "EndClass()",
        "StartClass(error_strings)",
        "AddAttribute(color,#660000)",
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
        "StartClass(element_label)",
        "AddAttribute(color,#000000)",
        "EndClass()",
        "StartClass(form_heading)",
        "AddAttribute(color,#000066)",
        "EndClass()",
        "StartClass(form_subheading)",
        "AddAttribute(color,#000066)",
        "EndClass()",
        "StartClass(form_txtblock)",
        "AddAttribute(color,#000000)",
        "EndClass()",
        "StartClass(form_helptip)",
        "AddAttribute(color,#000000)",
        "EndClass()",
        "StartClass(blank_seperator)",
        "EndClass()",
    };
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(FormStyleTest, EditedFontsAndSeparatorBackgroundAreWritten)
{
    CFormStyle style;
    // Clearing the flag is enough to write the heading's default font: Arial, 20px, bold. The
    // other text styles still inherit and write no font.
    style.m_FormHeadingStyle.GetFontRef()->SetIsInherit(false);
    style.m_FormHeadingStyle.GetModifiableBgColor()->SetRGB(255, 255, 0);
    style.GetBlankSeperatorBgColor()->SetRGB(0, 0, 255);
    CCSSCodeGen css(nullptr, nullptr);
    style.GenerateCSSCode(&css);
    const QString code = css.GenerateCode();
    EXPECT_TRUE(code.contains(".form_heading\r\n{\r\n"
                              "    font-family:Arial;\r\n"
                              "    font-size:20px;\r\n"
                              "    font-weight:bold;\r\n"
                              "    color:#000066;\r\n"
                              "    background-color:#ffff00;\r\n"
                              "}\r\n"))
        << code.toStdString();
    // The separator's class comes last, so the text must end with it.
    EXPECT_TRUE(code.endsWith(".blank_seperator\r\n{\r\n    background-color:#0000ff;\r\n}\r\n"))
        << code.toStdString();
}

TEST_F(FormStyleTest, FramingTableOnlyWhenTheFormHasBorderOrBackground)
{
    const QStringList close = {"EndColumn()", "EndRow()", "EndTag()"};
    const struct
    {
        // The table is opened when the thickness is above 0 or the background is not white. A
        // thickness of -2 counts as no border. A transparent background does open the table but
        // adds no bgcolor, so a fresh style is framed. For 0x00EEDDCC the low byte is red, which
        // gives #ccddee.
        int thickness;
        quint32 background;
        QStringList open;
    } cases[] = {
        {0, 0x00FFFFFF, {}},
        {-2, 0x00FFFFFF, {}},
        {0,
         kColorTransparent,
         {"StartTag(table)", "AddAttribute(cellspacing,0)", "AddAttribute(cellpadding,10)",
          "AddAttribute(border,0)", "AddAttribute(bordercolor,#000000)", "StartRow()", "StartColumn(0,0,0)"}},
        {3,
         0x00FFFFFF,
         {"StartTag(table)", "AddAttribute(cellspacing,0)", "AddAttribute(cellpadding,10)",
          "AddAttribute(border,3)", "AddAttribute(bordercolor,#000000)", "AddAttribute(bgcolor,#ffffff)",
          "StartRow()", "StartColumn(0,0,0)"}},
        {0,
         0x00EEDDCC,
         {"StartTag(table)", "AddAttribute(cellspacing,0)", "AddAttribute(cellpadding,10)",
          "AddAttribute(border,0)", "AddAttribute(bordercolor,#000000)", "AddAttribute(bgcolor,#ccddee)",
          "StartRow()", "StartColumn(0,0,0)"}},
    };
    for (const auto& c : cases) {
        CFormStyle style;
        style.SetBorderThickness(c.thickness);
        style.GetBgColor()->SetColor(c.background);
        CRecordingElementWriter start;
        style.StartFormContainerBox(&start);
        EXPECT_EQ(start.GetCalls(), c.open) << c.thickness << " " << c.background;
        // The closing calls must appear in exactly the cases that had opening calls, or the page
        // would get unbalanced tags. The style must therefore not change between the two calls.
        CRecordingElementWriter end;
        style.EndFormContainerBox(&end);
        EXPECT_EQ(end.GetCalls(), c.open.isEmpty() ? QStringList() : close)
            << c.thickness << " " << c.background;
    }
}

} // namespace
