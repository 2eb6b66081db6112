/*
 * Turns a width and a colour into one CSS border declaration, and archives, copies and compares
 * that pair. The width starts at 0, so a new border counts as not drawn until SetWidth or Load
 * gives it a positive width.
 */
#include "SimpleBorderStyle.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "StyleCodeGen.h"

CSimpleBorderStyle::CSimpleBorderStyle() : m_pColor(CFormObjectMaker::CreateNewColorObject())
{
    m_pColor->SetRGB(51, 51, 51);
}

CSimpleBorderStyle::~CSimpleBorderStyle() = default;

void CSimpleBorderStyle::GenerateCode(IStyleCodeGen* writer, const QString& attributeName)
{
    // No visible border: switch every side off, whichever side was asked for.
    if (m_pColor->IsTransparent() || m_nWidth <= 0) {
        writer->AddAttribute("border", "none");
        return;
    }
    // Width 2 with the name "border-left" gives "2px solid" and the colour for that side alone.
    const QString value = QString::number(m_nWidth) + "px solid " + m_pColor->GetCSSColor();
    writer->AddAttribute(attributeName.isEmpty() ? QStringLiteral("border") : attributeName, value);
}

int CSimpleBorderStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pColor->Save(archiver);
    ar.Save("width", m_nWidth);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CSimpleBorderStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pColor->Load(archiver);
    ar.Load("width", m_nWidth);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

void CSimpleBorderStyle::CopyTo(CSimpleBorderStyle* other) const
{
    other->m_nWidth = m_nWidth;
    m_pColor->CopyTo(other->m_pColor.get());
}

bool CSimpleBorderStyle::Compare(const CSimpleBorderStyle* other) const
{
    // Stored values are compared, not the look: widths 0 and -1 both draw nothing yet count as
    // different.
    return m_nWidth == other->m_nWidth && m_pColor->Compare(other->m_pColor.get());
}
