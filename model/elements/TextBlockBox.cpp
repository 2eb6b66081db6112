/*
 * Adds a border and an optional scroll bar to a text block and leaves the rest to CTextBlock.
 * Saving, loading, copying and comparing each handle the box's own three settings and call the
 * base for its share. In the generated page the border and overflow go on the outer div, while the
 * text becomes the inside content with its line ends turned into breaks. The border colour is a
 * separate object owned by the box, so a copy duplicates its contents and does not share the
 * pointer.
 */
#include "TextBlockBox.h"

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "StyleCodeGen.h"

namespace {
// Version 2 added ShowScrollbar. Raise the number when Save writes another key, and let Load read
// that key only from files new enough to hold it.
const int kTextBlockBoxObjectVersion = 2;
const quint32 kDefaultBorderColor = 0x00000080u; // RGB(128, 0, 0)
} // namespace

CTextBlockBox::CTextBlockBox() : m_pBorderColor(CFormObjectMaker::CreateNewColorObject())
{
    m_pBorderColor->SetColor(kDefaultBorderColor);
    SetText(QStringLiteral("text block"));
    SetHorizAlign(eHAlignLeft);
    SetVerticalAlign(eVAlignTop);
    // The box writes its own font instead of inheriting the page's.
    GetTextStyle()->GetFontRef()->SetIsInherit(false);
}

// The unique_ptr cannot be copied, so the new box makes its own colour object and the body fills
// it. Recolouring the copy then leaves the source alone.
CTextBlockBox::CTextBlockBox(const CTextBlockBox& other)
    : CTextBlock(other), m_nBorderWidth(other.m_nBorderWidth),
      m_pBorderColor(CFormObjectMaker::CreateNewColorObject()), m_bShowScrollbar(other.m_bShowScrollbar)
{
    other.m_pBorderColor->CopyTo(m_pBorderColor.get());
}

CTextBlockBox& CTextBlockBox::operator=(const CTextBlockBox& other)
{
    if (this != &other) {
        CTextBlock::operator=(other);
        m_nBorderWidth = other.m_nBorderWidth;
        other.m_pBorderColor->CopyTo(m_pBorderColor.get());
        m_bShowScrollbar = other.m_bShowScrollbar;
    }
    return *this;
}

CTextBlockBox::~CTextBlockBox() = default;

int CTextBlockBox::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kTextBlockBoxObjectVersion);
    CTextBlock::Save(archiver);
    ar.Save(QStringLiteral("BorderWidth"), qint32(m_nBorderWidth));
    m_pBorderColor->Save(archiver);
    ar.Save(QStringLiteral("ShowScrollbar"), qint32(m_bShowScrollbar ? 1 : 0));
    ar.EndSavingObject(GetObjectName());
    return 1;
}

// Reads in the order Save writes: base block, width, colour, scroll bar.
int CTextBlockBox::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CTextBlock::Load(archiver);
    qint32 width = m_nBorderWidth;
    ar.Load(QStringLiteral("BorderWidth"), width);
    m_nBorderWidth = width;
    m_pBorderColor->Load(archiver);
    // Version 1 files have no such key, so the box keeps the setting it had, which is off for a
    // new one.
    if (version > 1) {
        qint32 show = m_bShowScrollbar;
        ar.Load(QStringLiteral("ShowScrollbar"), show);
        m_bShowScrollbar = show != 0 ? 1 : 0;
    }
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

EElementType CTextBlockBox::GetElementType()
{
    return eTextBlockBox;
}

QString CTextBlockBox::GetElementNamePrefix()
{
    return QStringLiteral("label");
}

int CTextBlockBox::CopyTo(CFormElement* target)
{
    auto* box = dynamic_cast<CTextBlockBox*>(target);
    if (box == nullptr) {
        return 0;
    }
    if (box == this) {
        return 1;
    }
    m_pBorderColor->CopyTo(box->m_pBorderColor.get());
    box->m_nBorderWidth = m_nBorderWidth;
    box->m_bShowScrollbar = m_bShowScrollbar;
    return CTextBlock::CopyTo(target);
}

bool CTextBlockBox::Compare(CFormElement* other)
{
    auto* box = dynamic_cast<CTextBlockBox*>(other);
    if (box == nullptr) {
        return false;
    }
    return m_nBorderWidth == box->m_nBorderWidth && m_bShowScrollbar == box->m_bShowScrollbar &&
           m_pBorderColor->Compare(box->m_pBorderColor.get()) && CTextBlock::Compare(other);
}

void CTextBlockBox::GenerateOuterDivStyle(IStyleCodeGen* writer)
{
    // A width of 0 or less writes no border properties at all, not even the colour.
    if (m_nBorderWidth > 0) {
        writer->AddAttribute(QStringLiteral("border-width"), m_nBorderWidth, QStringLiteral("px"));
        writer->AddAttribute(QStringLiteral("border-style"), QStringLiteral("solid"));
        writer->AddAttribute(QStringLiteral("border-color"), m_pBorderColor->GetCSSColor());
    }
    if (m_bShowScrollbar) {
        writer->AddAttribute(QStringLiteral("overflow"), QStringLiteral("auto"));
    }
    CTextBlock::GenerateOuterDivStyle(writer);
}

void CTextBlockBox::GenerateInnerDivStyle(IStyleCodeGen* writer)
{
    CTextBlock::GenerateInnerDivStyle(writer);
}

void CTextBlockBox::GenerateInsideContent(IElementCodeGen* writer)
{
    QString text;
    GetText(text);
    // With "a\r\nb" the line feed becomes a break first, and the next step takes out the carriage
    // return left before it. A carriage return on its own vanishes without giving a break.
    text.replace(u'\n', CBVNConfigSettings::GetHTMLNewLine());
    text.remove(u'\r');
    // Added, not set: the breaks are markup, as is the author's text.
    writer->AddText(text);
}
