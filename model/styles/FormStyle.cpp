/*
 * Holds the form-wide look: text styles for labels, headings, fields, errors and tips, plus
 * colours, line and border settings, the visual form style and the image button. The constructor
 * sets defaults, which also stand in for whatever an older archive lacks. Saving and loading work
 * on an open archive, and the file methods wrap them in a signed file. Output goes two ways: text
 * styles become CSS classes, while border and background become an HTML table around the form,
 * opened and closed by a matching pair of calls.
 */
#include "FormStyle.h"

#include "ArchiveReading.h"
#include "BetterTextArchiver.h"
#include "ColorObjects.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "SignedFile.h"
#include "StyleCodeGen.h"
#include "VisualFormStyle.h"

namespace {

// Written into form-style files and compared when loading, so changing it would stop existing
// files from being recognised.
const QString kFormStyleFileSign = QStringLiteral("formstyle");
const QString kTemplateSign = QStringLiteral("quillworks_template");
// Major and minor version put into new form-style files. Load decides by the file version which
// parts to expect, so a new part that depends on it needs a higher number here and a matching
// check there.
const unsigned kFormStyleFileMajor = 1;
const unsigned kFormStyleFileMinor = 5;

void InitTextStyle(CTextStyle& textStyle, const QString& face, const QString& sizePx, bool bold)
{
    // Works on the font inside the given style, so the change is made in place. Colour is not
    // touched; callers that want another one set it afterwards.
    CHTMLFont* font = textStyle.GetFontRef();
    font->SetFontFace(face);
    font->SetFontSize(sizePx, QStringLiteral("px"));
    font->SetBold(bold);
}

// The same object is read from form-style files, projects and templates; each
// kind gained parts of it at its own file version.
bool FormStyleIsAtLeast(CAbstractArchiver* archiver, const char* styleFile, const char* project,
                        const char* templ)
{
    // The signature tells the kind of file and thereby which of the three version numbers applies,
    // since the kinds count their versions separately.
    const QString sign = archiver->GetFileSign();
    const QString version = archiver->GetFileVersion();
    if (sign == kFormStyleFileSign)
        return CEnhArchiver::IsNewerVersion(QString::fromLatin1(styleFile), version);
    if (sign == QLatin1String(ArchiveReading::kProjectSign))
        return CEnhArchiver::IsNewerVersion(QString::fromLatin1(project), version);
    if (sign == kTemplateSign)
        return CEnhArchiver::IsNewerVersion(QString::fromLatin1(templ), version);
    // With an unknown signature the optional parts count as absent and are not read.
    return false;
}

} // namespace

CFormStyle::CFormStyle()
    : m_pBorderColor(CFormObjectMaker::CreateNewColorObject()),
      m_pBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pLineColor(CFormObjectMaker::CreateNewColorObject()),
      m_pBlankSeperatorBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pVisualFormStyle(std::make_unique<CVisualFormStyle>())
{
    m_pBorderColor->SetRGB(0, 0, 0);
    m_pBgColor->SetTransparent();
    m_pLineColor->SetRGB(0, 0, 0);
    m_pBlankSeperatorBgColor->SetTransparent();

    const QString arial = QStringLiteral("Arial");
    // Error texts use Verdana at 10 px; the other text styles set here use Arial, from 12 to 20
    // px.
    InitTextStyle(m_RequiredFieldStyle, arial, QStringLiteral("12"), true);
    m_RequiredFieldStyle.GetModifiableTextColor()->SetRGB(102, 0, 0);
    InitTextStyle(m_NormalFieldStyle, arial, QStringLiteral("12"), false);
    InitTextStyle(m_ElementLabelStyle, arial, QStringLiteral("12"), false);
    InitTextStyle(m_FormHeadingStyle, arial, QStringLiteral("20"), true);
    m_FormHeadingStyle.GetModifiableTextColor()->SetRGB(0, 0, 102);
    InitTextStyle(m_SubHeadingStyle, arial, QStringLiteral("14"), true);
    m_SubHeadingStyle.GetModifiableTextColor()->SetRGB(0, 0, 102);
    InitTextStyle(m_TextBlockStyle, arial, QStringLiteral("12"), false);
    InitTextStyle(m_ErrorStringStyle, QStringLiteral("Verdana"), QStringLiteral("10"), false);
    m_ErrorStringStyle.GetModifiableTextColor()->SetRGB(102, 0, 0);
    InitTextStyle(m_HelpTipStyle, arial, QStringLiteral("12"), false);

    // Points into the button style itself, so the font and colours set below take effect without
    // being handed back.
    CTextStyle* buttonText = m_ImageButtonStyle.GetTextStyle();
    InitTextStyle(*buttonText, arial, QStringLiteral("12"), true);
    buttonText->GetModifiableTextColor()->SetRGB(0, 0, 0);
    buttonText->GetModifiableBgColor()->SetRGB(230, 230, 250);
    m_ImageButtonStyle.SetBorder(2);
    m_ImageButtonStyle.GetBorderColor()->SetRGB(127, 127, 127);
    m_ImageButtonStyle.SetCurve(85);
}

CFormStyle::~CFormStyle() = default;

int CFormStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The object version is 2 because of the image button at the end; Load reads that part only
    // above version 1. A further part needs a new version and a check of its own.
    ar.StartSavingObject(GetClassNameW(), 2);
    ar.Save(QStringLiteral("border"), qint32(m_nBorderThickness));
    m_pBorderColor->Save(archiver);
    m_pBgColor->Save(archiver);
    m_RequiredFieldStyle.Save(archiver);
    m_NormalFieldStyle.Save(archiver);
    m_ElementLabelStyle.Save(archiver);
    m_FormHeadingStyle.Save(archiver);
    m_SubHeadingStyle.Save(archiver);
    m_TextBlockStyle.Save(archiver);
    m_HelpTipStyle.Save(archiver);
    ar.Save(QStringLiteral("linethickness"), qint32(m_nLineThickness));
    m_pLineColor->Save(archiver);
    m_pBlankSeperatorBgColor->Save(archiver);
    m_ErrorStringStyle.Save(archiver);
    ar.Save(QStringLiteral("mandatory_indicator"), m_strMandatoryIndicator);
    m_pVisualFormStyle->Save(archiver);
    m_ImageButtonStyle.Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CFormStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    // One variable serves both numbers, so it is reset to the matching member before each read.
    qint32 value = m_nBorderThickness;
    ar.Load(QStringLiteral("border"), value);
    m_nBorderThickness = value;
    m_pBorderColor->Load(archiver);
    m_pBgColor->Load(archiver);
    m_RequiredFieldStyle.Load(archiver);
    m_NormalFieldStyle.Load(archiver);
    m_ElementLabelStyle.Load(archiver);
    m_FormHeadingStyle.Load(archiver);
    m_SubHeadingStyle.Load(archiver);
    m_TextBlockStyle.Load(archiver);
    m_HelpTipStyle.Load(archiver);
    value = m_nLineThickness;
    ar.Load(QStringLiteral("linethickness"), value);
    m_nLineThickness = value;
    m_pLineColor->Load(archiver);
    m_pBlankSeperatorBgColor->Load(archiver);
    // The error style and the mandatory indicator came in together, so one check covers both. A
    // form-style file at 1.0 is below 1.1 and below the 1.2 asked for next, so it gives neither
    // these nor the visual style, and the current values remain.
    if (FormStyleIsAtLeast(archiver, "1.1", "1.3", "1.3")) {
        m_ErrorStringStyle.Load(archiver);
        ar.Load(QStringLiteral("mandatory_indicator"), m_strMandatoryIndicator);
    }
    if (FormStyleIsAtLeast(archiver, "1.2", "1.16", "1.4"))
        m_pVisualFormStyle->Load(archiver);
    // Depends on the version of this object and not of the file, so one test serves all three
    // kinds of file.
    if (version > 1)
        m_ImageButtonStyle.Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

int CFormStyle::SaveToFile(const QString& path, CAbstractFile* file)
{
    // The helper deals with the file and its signature and calls back with an archiver for the
    // content. The result below is a constant 1, so it tells a caller nothing about a failure.
    BvnWriteSignedFile(file, path, kFormStyleFileSign, kFormStyleFileMajor, kFormStyleFileMinor,
                       QStringLiteral("Brevanto Forms"), false,
                       [this](CBetterTextArchiver& archiver) { Save(&archiver); });
    return 1;
}

int CFormStyle::LoadFromFile(const QString& path, CAbstractFile* file)
{
    // The signature and version numbers are the same constants that SaveToFile writes. The text
    // passed to the callback is not needed, as Load asks the archiver for sign and version itself.
    BvnReadSignedFile(file, path, kFormStyleFileSign, kFormStyleFileMajor, kFormStyleFileMinor,
                      [this](CBetterTextArchiver& archiver, const QString&) { Load(&archiver); });
    return 1;
}

void CFormStyle::GenerateCSSCode(IStyleCodeGen* writer)
{
    // Opens and closes one rule per call, so properties of one text style cannot run into the next
    // rule.
    auto writeClass = [writer](const char* className, const CTextStyle& textStyle) {
        writer->StartClass(QString::fromLatin1(className));
        textStyle.GenerateStyle(writer);
        writer->EndClass();
    };
    writeClass("required_field", m_RequiredFieldStyle);
    writeClass("normal_field", m_NormalFieldStyle);
    // Kept as a method of its own because the error part has two sources, the class written here
    // and the rules of the visual style.
    GenerateErrorStringCSS(writer);
    writeClass("element_label", m_ElementLabelStyle);
    writeClass("form_heading", m_FormHeadingStyle);
    writeClass("form_subheading", m_SubHeadingStyle);
    writeClass("form_txtblock", m_TextBlockStyle);
    writeClass("form_helptip", m_HelpTipStyle);

    writer->StartClass(QStringLiteral("blank_seperator"));
    // A transparent background adds no property, but the rule is still opened and closed, leaving
    // it empty.
    if (!m_pBlankSeperatorBgColor->IsTransparent())
        writer->AddAttribute(QStringLiteral("background-color"), m_pBlankSeperatorBgColor->GetCSSColor());
    writer->EndClass();
}

void CFormStyle::GenerateErrorStringCSS(IStyleCodeGen* writer)
{
    writer->StartClass(QStringLiteral("error_strings"));
    m_ErrorStringStyle.GenerateStyle(writer);
    writer->EndClass();
    m_pVisualFormStyle->GenerateErrorStringCSS(writer);
}

bool CFormStyle::HasFormContainerBox() const
{
    // Either condition is enough: a border of 1 gives true whatever the colour, and with no border
    // the result rests on the colour value alone.
    return m_nBorderThickness > 0 || m_pBgColor->GetColor() != 0x00FFFFFFu;
}

// Leaves a table cell open for the form's content, so each call needs a later EndFormContainerBox.
// Both ask HasFormContainerBox again, so border thickness and background colour must not change in
// between, or the tags would no longer match.
void CFormStyle::StartFormContainerBox(IElementCodeGen* writer)
{
    if (!HasFormContainerBox())
        return;
    writer->StartTag(QStringLiteral("table"));
    writer->AddAttribute(QStringLiteral("cellspacing"), 0);
    writer->AddAttribute(QStringLiteral("cellpadding"), 10);
    writer->AddAttribute(QStringLiteral("border"), m_nBorderThickness);
    // Written even when the thickness is 0, as the table may be there for its background alone.
    m_pBorderColor->AddAsAttribute(QStringLiteral("bordercolor"), writer);
    // Transparency is expressed by leaving the attribute out.
    if (!m_pBgColor->IsTransparent())
        m_pBgColor->AddAsAttribute(QStringLiteral("bgcolor"), writer);
    writer->StartRow();
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
}

void CFormStyle::EndFormContainerBox(IElementCodeGen* writer)
{
    if (!HasFormContainerBox())
        return;
    // Closes in reverse order of opening: cell, row, then table.
    writer->EndColumn();
    writer->EndRow();
    writer->EndTag();
}
