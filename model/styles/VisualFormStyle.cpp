/*
 * Holds the look of a form in the positioned layout, archives it and turns it into CSS. The
 * constructor fills in fonts, colours and box sizes, and Load later replaces them with archived
 * values, so the defaults survive for parts that an older archive lacks. GenerateCSSCode opens and
 * closes its own rules and calls GenerateErrorStringCSS between them, while GenerateFormStyle adds
 * declarations to a rule that is already open. Save and Load have to visit the members in the same
 * order.
 */
#include "VisualFormStyle.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "StyleCodeGen.h"

namespace {

// Sets a text style's own font face and pixel size.
void SetFont(CTextStyle& textStyle, const QString& face, const QString& sizePx)
{
    CHTMLFont* font = textStyle.GetFontRef();
    font->SetFontFace(face);
    font->SetFontSize(sizePx, QStringLiteral("px"));
}

} // namespace

CVisualFormStyle::CVisualFormStyle()
    : m_pFormBorderColor(CFormObjectMaker::CreateNewColorObject()),
      m_pFormBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pErrorBorderColor(CFormObjectMaker::CreateNewColorObject())
{
    m_pFormBorderColor->SetTransparent();
    m_pFormBgColor->SetTransparent();

    InitDefaults(m_FormLabelTextStyle);
    InitDefaults(m_ElementLabelTextStyle);
    // The shared defaults must come first: the next two lines replace Arial 12 and the transparent
    // text colour, while the normal weight and transparent background stay.
    InitDefaults(m_ErrorTextStyle);
    SetFont(m_ErrorTextStyle, QStringLiteral("Verdana"), QStringLiteral("10"));
    m_ErrorTextStyle.GetModifiableTextColor()->SetRGB(102, 0, 0);

    m_pErrorBorderColor->SetRGB(0, 0, 0);

    CTextStyle* errorBoxText = m_ErrorBoxStyle.GetTextStyle();
    SetFont(*errorBoxText, QStringLiteral("Verdana"), QStringLiteral("10"));
    // Colour numbers keep red in the lowest byte, so 0x00000066 is #660000 and 0x0066FFFF is
    // #ffff66.
    errorBoxText->GetModifiableTextColor()->SetColor(0x00000066);
    errorBoxText->GetModifiableBgColor()->SetColor(0x0066FFFF);
    m_ErrorBoxStyle.SetBorder(1);
    m_ErrorBoxStyle.GetBorderColor()->SetColor(0x00000066);

    // InitDefaults is not run on this style, so its weight and both colours are set here along
    // with the font.
    SetFont(m_ErrorTextStyle2, QStringLiteral("Verdana"), QStringLiteral("10"));
    m_ErrorTextStyle2.GetFontRef()->SetBold(true);
    m_ErrorTextStyle2.GetModifiableTextColor()->SetRGB(255, 255, 255);
    m_ErrorTextStyle2.GetModifiableBgColor()->SetColor(0x00000066);

    m_TextBoxStyle.SetBorder(1);
    m_TextBoxStyle.SetPadding(2);
    m_TextAreaStyle.SetBorder(1);
    m_TextAreaStyle.SetPadding(2);
}

// Defaulted here and not in the header, which merely forward-declares CAbstractColor: unique_ptr
// needs the complete type to delete it.
CVisualFormStyle::~CVisualFormStyle() = default;

void CVisualFormStyle::InitDefaults(CTextStyle& textStyle)
{
    SetFont(textStyle, QStringLiteral("Arial"), QStringLiteral("12"));
    textStyle.GetFontRef()->SetBold(false);
    textStyle.GetModifiableTextColor()->SetTransparent();
    textStyle.GetModifiableBgColor()->SetTransparent();
}

// Numbers go through the wrapper and the members write themselves to the same archiver, so the
// call order is the stored layout. A new member belongs at the end, with a higher version here and
// a matching test in Load.
int CVisualFormStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 4);
    ar.Save(QStringLiteral("FormBorderThickness"), qint32(m_nFormBorderThickness));
    m_pFormBorderColor->Save(archiver);
    m_pFormBgColor->Save(archiver);
    m_FormLabelTextStyle.Save(archiver);
    m_ElementLabelTextStyle.Save(archiver);
    m_ErrorTextStyle.Save(archiver);
    ar.Save(QStringLiteral("ErrorBorderThickness"), qint32(m_nErrorBorderThickness));
    m_pErrorBorderColor->Save(archiver);
    m_ErrorBoxStyle.Save(archiver);
    m_ErrorTextStyle2.Save(archiver);
    m_TextBoxStyle.Save(archiver);
    m_TextAreaStyle.Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CVisualFormStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    // The archive reads into a qint32 reference, so the int member passes through a local that
    // starts with its present value.
    qint32 thickness = m_nFormBorderThickness;
    ar.Load(QStringLiteral("FormBorderThickness"), thickness);
    m_nFormBorderThickness = thickness;
    m_pFormBorderColor->Load(archiver);
    m_pFormBgColor->Load(archiver);
    m_FormLabelTextStyle.Load(archiver);
    m_ElementLabelTextStyle.Load(archiver);
    m_ErrorTextStyle.Load(archiver);
    thickness = m_nErrorBorderThickness;
    ar.Load(QStringLiteral("ErrorBorderThickness"), thickness);
    m_nErrorBorderThickness = thickness;
    m_pErrorBorderColor->Load(archiver);
    // Parts added later are read just from archives that contain them. A version 2 object, for
    // example, fills the error box and leaves the second error text and both input boxes as they
    // were.
    if (version >= 2)
        m_ErrorBoxStyle.Load(archiver);
    if (version >= 3)
        m_ErrorTextStyle2.Load(archiver);
    if (version >= 4) {
        m_TextBoxStyle.Load(archiver);
        m_TextAreaStyle.Load(archiver);
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

void CVisualFormStyle::GenerateErrorStringCSS(IStyleCodeGen* writer)
{
    // The box shows the stored font, padding and border colour, but always
    // grey text on no background and without a border.
    CBoxStyle box;
    // The overrides go into a copy, so the stored error box keeps its own colours and border for
    // saving and editing.
    m_ErrorBoxStyle.CopyTo(&box);
    box.GetTextStyle()->GetModifiableBgColor()->SetTransparent();
    box.GetTextStyle()->GetModifiableTextColor()->SetRGB(136, 136, 136);
    box.SetBorder(0);

    writer->StartClass(QStringLiteral("bvn_cr_box"));
    box.GenerateStyle(writer);
    writer->EndClass();

    // Browsers give links their own colour instead of the inherited one, so links need a separate
    // rule; #888888 equals the RGB 136 used for the box text.
    writer->StartClass(QStringLiteral("bvn_cr_box a"));
    writer->AddAttribute(QStringLiteral("color"), QStringLiteral("#888888"));
    writer->EndClass();
}

void CVisualFormStyle::GenerateCSSCode(IStyleCodeGen* writer)
{
    const QString px = QStringLiteral("px");

    writer->StartClass(QStringLiteral("element_label"));
    m_ElementLabelTextStyle.GenerateStyle(writer);
    m_ElementLabelTextStyle.GenerateBgStyle(writer);
    writer->EndClass();

    writer->StartClass(QStringLiteral("error_strings"));
    m_ErrorTextStyle.GenerateStyle(writer);
    m_ErrorTextStyle.GenerateBgStyle(writer);
    // The border is written whatever its thickness; the initial 0 gives a zero width, which draws
    // nothing.
    writer->AddAttribute(QStringLiteral("border-style"), QStringLiteral("solid"));
    writer->AddAttribute(QStringLiteral("border-width"), m_nErrorBorderThickness, px);
    writer->AddAttribute(QStringLiteral("border-color"), m_pErrorBorderColor->GetCSSColor());
    writer->EndClass();

    GenerateErrorStringCSS(writer);

    writer->StartClass(QStringLiteral("bvn_textbox"));
    // Padding is the sole value taken from the input box styles here; their border thickness is
    // not written.
    writer->AddAttribute(QStringLiteral("padding"), m_TextBoxStyle.GetPadding(), px);
    writer->EndClass();

    writer->StartClass(QStringLiteral("bvn_textarea"));
    writer->AddAttribute(QStringLiteral("padding"), m_TextAreaStyle.GetPadding(), px);
    writer->AddAttribute(QStringLiteral("resize"), QStringLiteral("none"));
    writer->EndClass();

    writer->StartClass(QStringLiteral("bvn_form_label"));
    // Unlike the element labels, no background is requested for form labels.
    m_FormLabelTextStyle.GenerateStyle(writer);
    writer->EndClass();

    for (const char* className : {"bvn_image_in_form", "bvn_captcha", "bvn_datepicker_icon"}) {
        writer->StartClass(QString::fromLatin1(className));
        writer->AddAttribute(QStringLiteral("border"), 0, QString());
        writer->EndClass();
    }
}

void CVisualFormStyle::GenerateFormStyle(IStyleCodeGen* writer)
{
    // A new object has thickness 0 and a transparent background, so it adds nothing to the
    // caller's rule.
    if (m_nFormBorderThickness > 0) {
        writer->AddAttribute(QStringLiteral("border-style"), QStringLiteral("solid"));
        writer->AddAttribute(QStringLiteral("border-width"), m_nFormBorderThickness, QStringLiteral("px"));
        writer->AddAttribute(QStringLiteral("border-color"), m_pFormBorderColor->GetCSSColor());
    }
    if (!m_pFormBgColor->IsTransparent() && !m_pFormBgColor->IsUnknown())
        writer->AddAttribute(QStringLiteral("background-color"), m_pFormBgColor->GetCSSColor());
}
