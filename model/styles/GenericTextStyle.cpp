/*
 * Implements the shared part of the text-kind styles: one CSS class made of a background colour,
 * the style's own font and whatever a subclass adds. A font that inherits contributes no CSS,
 * while code that needs an actual font asks GetCascadedFont, which goes to the container. Saving,
 * loading, copying and comparing treat the style's own font and colour first and then call the
 * CElementStyle base.
 */
#include "GenericTextStyle.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle2Intf.h"
#include "HTMLFont.h"
#include "StyleCodeGen.h"

CGenericTextStyle::CGenericTextStyle(IFormStyle2* container)
    : CElementStyle(container), m_pFont(std::make_unique<CHTMLFont>()),
      m_pBgColor(CFormObjectMaker::CreateNewColorObject())
{
}

CGenericTextStyle::~CGenericTextStyle() = default;

void CGenericTextStyle::GenerateCode(IStyleCodeGen* writer)
{
    writer->StartClass(GetCSSClassName());
    writer->AddAttribute("background-color", m_pBgColor->GetCSSColor());
    // The own font, not the cascaded one: an inheriting font adds nothing and
    // the page font's rule applies.
    m_pFont->GenerateStyle(writer);
    // Subclass attributes must be added before EndClass to land in the same rule.
    AddAdditionalAttribs(writer);
    writer->EndClass();
}

void CGenericTextStyle::Import(CFormStyle* formStyle) {}

void CGenericTextStyle::UpdateOldFormStyle(CFormStyle* formStyle) {}

int CGenericTextStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pFont->Save(archiver);
    m_pBgColor->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

// Mirrors Save: this object's block is closed before the base reads its own.
int CGenericTextStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pFont->Load(archiver);
    m_pBgColor->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

// The result may be the page font shared by the whole set, so a change made through it reaches
// each style that inherits; use GetFont to edit this style alone.
CHTMLFont* CGenericTextStyle::GetCascadedFont()
{
    if (m_pFont->IsInherit() && GetContainer())
        return GetContainer()->GetPageFont();
    return m_pFont.get();
}

void CGenericTextStyle::AddAdditionalAttribs(IStyleCodeGen* writer) {}

void CGenericTextStyle::CopyTo(CGenericTextStyle* other) const
{
    m_pFont->CopyTo(other->m_pFont.get());
    m_pBgColor->CopyTo(other->m_pBgColor.get());
    CElementStyle::CopyTo(other);
}

// Compares the own fonts, so an inheriting style differs from one that states the page font's
// values itself.
bool CGenericTextStyle::Compare(const CGenericTextStyle* other) const
{
    return m_pFont->Compare(other->m_pFont.get()) && m_pBgColor->Compare(other->m_pBgColor.get()) &&
           CElementStyle::Compare(other);
}
