/*
 * Writes and stores the look of the page body and of the block around the form. Both styles add a
 * rule for the class "form_outer_div": the form block gives alignment, border and background, the
 * page style gives the font. Each saves its parts inside its own versioned object, then lets the
 * base save the global-style flag, and loads in the same order.
 */
#include "FormBoxStyles.h"

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"
#include "VisualFormStyle.h"

CFormStyleObj::CFormStyleObj(IFormStyle2* container)
    : CElementStyle(container), m_pBackground(std::make_unique<CBackgroundStyle>()),
      m_pAlignment(std::make_unique<CHorizAlignment>()), m_pBorder(std::make_unique<CSimpleBorderStyle>())
{
    m_pAlignment->Set(CHorizAlignment::eLeft);
    // Width 0 means no border until one is set, imported or loaded.
    m_pBorder->SetWidth(0);
}

CFormStyleObj::~CFormStyleObj() = default;

void CFormStyleObj::Import(CFormStyle* formStyle)
{
    // Takes border and background colour from the visual style held by the form style. The colours
    // are copied into this object's own parts, so later changes to the source have no effect here;
    // alignment and margin stay as they are.
    CVisualFormStyle* visual = formStyle->GetVisualFormStyle();
    m_pBorder->SetWidth(visual->GetFormBorderThickness());
    visual->GetFormBorderColor()->CopyTo(m_pBorder->GetColor());
    visual->GetFormBgColor()->CopyTo(m_pBackground->GetBgColor());
}

void CFormStyleObj::GenerateCode(IStyleCodeGen* writer)
{
    writer->StartClass(QStringLiteral("form_outer_div"));
    switch (m_pAlignment->Get()) {
    // Centred: equal automatic side margins split the space left over beside the block.
    case 2:
        writer->AddAttribute(QStringLiteral("margin"), QStringLiteral("0 auto"));
        break;
    case 3:
        writer->AddAttribute(QStringLiteral("float"), QStringLiteral("right"));
        break;
    default: // left: the block's natural place
        break;
    }
    m_pBorder->GenerateCode(writer, QString());
    m_pBackground->GenerateCode(writer);
    writer->EndClass();
}

int CFormStyleObj::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    m_pBackground->Save(archiver);
    m_pAlignment->Save(archiver);
    ar.Save(QStringLiteral("Margin"), qint32(m_nMargin));
    m_pBorder->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CFormStyleObj::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBackground->Load(archiver);
    m_pAlignment->Load(archiver);
    // The first version stored the margin under the name of the alignment.
    qint32 margin = m_nMargin;
    // The name has to follow the version, or the margin of an old file would be looked up under a
    // name it was not stored with.
    ar.Load(version > 1 ? QStringLiteral("Margin") : QStringLiteral("Align"), margin);
    m_nMargin = margin;
    m_pBorder->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

CPageStyle::CPageStyle(IFormStyle2* container)
    : CElementStyle(container), m_pBackground(std::make_unique<CBackgroundStyle>()),
      m_pFont(std::make_unique<CHTMLFont>())
{
    m_pBackground->GetBgColor()->SetTransparent();
    // Inheriting text styles fall back to this font, so it has to carry real values itself.
    m_pFont->SetIsInherit(false);
    m_pFont->SetColor(0x00000000);
    m_pFont->SetFontFace(QStringLiteral("Arial"));
    m_pFont->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
}

CPageStyle::~CPageStyle() = default;

void CPageStyle::GenerateCode(IStyleCodeGen* writer)
{
    // The form name keeps the ids of different forms apart: a form named "contact" gives
    // "bvn_contact_body".
    writer->StartID(QStringLiteral("bvn_") + writer->GetFormName() + QStringLiteral("_body"),
                    QStringLiteral("body"));
    m_pBackground->GenerateCode(writer);
    m_pFont->GenerateStyle(writer);
    // Overrides the margin that browsers put around the body by default.
    writer->AddAttribute(QStringLiteral("margin"), 0, QStringLiteral("px"));
    writer->EndID();

    // Repeats the font on the form block, so the form gets it from its own rule and not just by
    // inheritance from the body.
    writer->StartClass(QStringLiteral("form_outer_div"));
    m_pFont->GenerateStyle(writer);
    writer->EndClass();
}

int CPageStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    m_pBackground->Save(archiver);
    m_pFont->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CPageStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBackground->Load(archiver);
    // Version 1 objects hold no font; a newly built style then keeps Arial at 12 px from the
    // constructor.
    if (version > 1)
        m_pFont->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}
