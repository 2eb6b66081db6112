/*
 * Defines the text kinds of a form, namely headings, page headings, labels and page numbers, as
 * thin layers over CGenericTextStyle. The constructors get their starting font and background from
 * InitTextKind, and each Save puts an empty, versioned object before the base's data, which Load
 * reads back in the same order. Headings can also derive a font from the page font, and labels
 * exchange theirs with the older form style.
 */
#include "TextKindStyles.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "FormStyle2Intf.h"
#include "HTMLFont.h"
#include "StyleCodeGen.h"
#include "VisualFormStyle.h"

namespace {

// Text kinds start transparent with an inheriting font of their own size and
// colour, so they follow the page font until the author sets one.
void InitTextKind(CGenericTextStyle* style, const QString& sizePx, quint32 color)
{
    CHTMLFont* font = style->GetFont();
    // Size, face and colour are stored even though the font inherits, ready for when the flag is
    // cleared.
    font->SetColor(color);
    font->SetFontFace(QStringLiteral("Arial"));
    font->SetFontSize(sizePx, QStringLiteral("px"));
    font->SetIsInherit(true);
    style->GetBgColor()->SetTransparent();
}

// Each text kind writes an empty object of its own before its base's objects.
void SaveEmptyObject(CAbstractArchiver* archiver, const QString& name, int version)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(name, version);
    ar.EndSavingObject(name);
}

int LoadEmptyObject(CAbstractArchiver* archiver, const QString& name)
{
    CEnhArchiver ar(archiver);
    // Stays 1 unless StartLoadingObject sets it; CPageHeadingStyle uses the result to choose how
    // to read on.
    int version = 1;
    ar.StartLoadingObject(name, &version);
    ar.EndLoadingObject(name);
    return version;
}

} // namespace

CHeadingStyle::CHeadingStyle(IFormStyle2* container)
    : CGenericTextStyle(container), m_pComputedFont(std::make_unique<CHTMLFont>())
{
    InitTextKind(this, QStringLiteral("20"), 0x00333333);
}

CHeadingStyle::~CHeadingStyle() = default;

void CHeadingStyle::Import(CFormStyle* formStyle)
{
    formStyle->m_FormHeadingStyle.Export(GetFont(), GetBgColor());
}

int CHeadingStyle::Save(CAbstractArchiver* archiver)
{
    SaveEmptyObject(archiver, _getClassName(), 1);
    return CGenericTextStyle::Save(archiver);
}

int CHeadingStyle::Load(CAbstractArchiver* archiver)
{
    LoadEmptyObject(archiver, _getClassName());
    return CGenericTextStyle::Load(archiver);
}

CHTMLFont* CHeadingStyle::GetCascadedFont()
{
    CHTMLFont* own = GetFont();
    CHTMLFont* pageFont = GetContainer() != nullptr ? GetContainer()->GetPageFont() : nullptr;
    // A font that does not inherit wins, and without a container or page font there is nothing to
    // derive from.
    if (!own->IsInherit() || pageFont == nullptr)
        return own;
    // Copying first leaves the page font untouched and makes each call start from its size: 12 pt
    // gives 18 pt on every call, not 27 on the second. The result belongs to this style and a
    // later call may overwrite it, so callers must not delete it.
    pageFont->CopyTo(m_pComputedFont.get());
    const double points = m_pComputedFont->GetPointSize() * 1.5;
    m_pComputedFont->SetFontSize(QString::number(points, 'f', 6), QStringLiteral("pt"));
    m_pComputedFont->SetBold(true);
    return m_pComputedFont.get();
}

void CHeadingStyle::AddAdditionalAttribs(IStyleCodeGen* writer)
{
    writer->AddAttribute(QStringLiteral("margin"), QStringLiteral("0"));
    writer->AddAttribute(QStringLiteral("padding"), QStringLiteral("0"));
    const CHTMLFont* own = GetFont();
    // Browsers show HTML heading elements in bold by default, so an own font that is not bold has
    // to say so.
    if (!own->IsInherit() && !own->IsBold())
        writer->AddAttribute(QStringLiteral("font-weight"), QStringLiteral("normal"));
}

CPageHeadingStyle::CPageHeadingStyle(IFormStyle2* container) : CHeadingStyle(container) {}

CPageHeadingStyle::~CPageHeadingStyle() = default;

int CPageHeadingStyle::Save(CAbstractArchiver* archiver)
{
    // Version 2 tells Load that a CHeadingStyle object follows. Writing 1 here would make Load go
    // straight to the generic text data and meet the wrong object.
    SaveEmptyObject(archiver, _getClassName(), 2);
    return CHeadingStyle::Save(archiver);
}

int CPageHeadingStyle::Load(CAbstractArchiver* archiver)
{
    // Version 1 files had no heading object between this one and the base's.
    if (LoadEmptyObject(archiver, _getClassName()) > 1)
        return CHeadingStyle::Load(archiver);
    return CGenericTextStyle::Load(archiver);
}

CLabelStyle::CLabelStyle(IFormStyle2* container) : CGenericTextStyle(container)
{
    InitTextKind(this, QStringLiteral("12"), 0x00000000);
}

CLabelStyle::~CLabelStyle() = default;

void CLabelStyle::GenerateCode(IStyleCodeGen* writer)
{
    // Form labels and element labels have separate class names but receive the same declarations.
    writer->StartClass(QStringLiteral("bvn_form_label"));
    GenerateStyleOnly(writer);
    writer->EndClass();
    writer->StartClass(QStringLiteral("element_label"));
    GenerateStyleOnly(writer);
    writer->EndClass();
}

void CLabelStyle::GenerateStyleOnly(IStyleCodeGen* writer)
{
    // Opens no rule itself, so the caller must have started one.
    writer->AddAttribute(QStringLiteral("background-color"), GetBgColor()->GetCSSColor());
    GetFont()->GenerateStyle(writer);
}

void CLabelStyle::Import(CFormStyle* formStyle)
{
    formStyle->GetVisualFormStyle()->GetFormLabelTextStyle()->Export(GetFont(), GetBgColor());
}

void CLabelStyle::UpdateOldFormStyle(CFormStyle* formStyle)
{
    CVisualFormStyle* visual = formStyle->GetVisualFormStyle();
    // Import uses the form label text alone, while this sets both label kinds, so a difference
    // between the two in the old style is not kept.
    visual->GetFormLabelTextStyle()->Import(GetFont(), GetBgColor());
    visual->GetElementLabelTextStyle()->Import(GetFont(), GetBgColor());
}

int CLabelStyle::Save(CAbstractArchiver* archiver)
{
    SaveEmptyObject(archiver, _getClassName(), 1);
    return CGenericTextStyle::Save(archiver);
}

int CLabelStyle::Load(CAbstractArchiver* archiver)
{
    LoadEmptyObject(archiver, _getClassName());
    return CGenericTextStyle::Load(archiver);
}

CPageNumberStyle::CPageNumberStyle(IFormStyle2* container) : CGenericTextStyle(container)
{
    // Same starting look as a label: 12 px, black, on a transparent background.
    InitTextKind(this, QStringLiteral("12"), 0x00000000);
}

CPageNumberStyle::~CPageNumberStyle() = default;

int CPageNumberStyle::Save(CAbstractArchiver* archiver)
{
    SaveEmptyObject(archiver, _getClassName(), 1);
    return CGenericTextStyle::Save(archiver);
}

int CPageNumberStyle::Load(CAbstractArchiver* archiver)
{
    LoadEmptyObject(archiver, _getClassName());
    return CGenericTextStyle::Load(archiver);
}
