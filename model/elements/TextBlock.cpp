/*
 * Keeps a static text with its style, alignments and two rectangles, and turns it into page
 * markup. In the positioned layout an outer div takes the element's rectangle and an inner one
 * takes the measured text bounds; the tags, ids, rectangles and styles come from virtual methods,
 * so a derived kind can change one step and keep the sequence. PlaceInputs condenses what those
 * bounds depend on into one string, which is compared with an earlier one to tell whether they
 * still fit. Members are copied by hand in three places, so a new one has to be added to each.
 */
#include "TextBlock.h"

#include <QStringList>

#include "ColorObjects.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "StyleCodeGen.h"

namespace {
// An object of version 1 ends after the name; Load reads alignments, rectangles and style only
// from higher versions.
const int kTextBlockObjectVersion = 2;
} // namespace

// These defaults also show after loading a version-1 object into a new block: Load skips the style
// there, so the text stays 9pt Arial on a transparent background.
CTextBlock::CTextBlock()
{
    CHTMLFont* font = m_TextStyle.GetFontRef();
    font->SetFontFace(QStringLiteral("Arial"));
    font->SetFontSize(QStringLiteral("9"), QStringLiteral("pt"));
    m_TextStyle.GetModifiableBgColor()->SetTransparent();
}

CTextBlock::CTextBlock(const CTextBlock& other)
    : CFormElement(other), m_strText(other.m_strText), m_strName(other.m_strName),
      m_eHorizAlign(other.m_eHorizAlign), m_eVertAlign(other.m_eVertAlign), m_rect(other.m_rect),
      m_boundsRect(other.m_boundsRect), m_strPlacedFor(other.m_strPlacedFor)
{
    // The default constructor's body does not run for a copy, so without this call the new block
    // would have neither the source's font nor the Arial default.
    other.m_TextStyle.CopyTo(&m_TextStyle);
}

CTextBlock& CTextBlock::operator=(const CTextBlock& other)
{
    if (this != &other) {
        CFormElement::operator=(other);
        m_strText = other.m_strText;
        m_strName = other.m_strName;
        other.m_TextStyle.CopyTo(&m_TextStyle);
        m_eHorizAlign = other.m_eHorizAlign;
        m_eVertAlign = other.m_eVertAlign;
        m_rect = other.m_rect;
        m_boundsRect = other.m_boundsRect;
        // Travels with the bounds it describes, so the copy's place counts as current or stale
        // just as the source's does.
        m_strPlacedFor = other.m_strPlacedFor;
    }
    return *this;
}

CTextBlock::~CTextBlock() = default;

int CTextBlock::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kTextBlockObjectVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("text"), m_strText);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.Save(QStringLiteral("HorizAlign"), qint32(m_eHorizAlign));
    ar.Save(QStringLiteral("VertAlign"), qint32(m_eVertAlign));
    m_rect.Save(archiver);
    m_TextStyle.Save(archiver);
    m_boundsRect.Save(archiver);
    // m_strPlacedFor is left out of the archive: it is a note about the measurement, taken anew
    // when a document loads.
    ar.EndSavingObject(GetObjectName());
    return 1;
}

int CTextBlock::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("text"), m_strText);
    ar.Load(QStringLiteral("name"), m_strName);
    if (version > 1) {
        qint32 align = m_eHorizAlign;
        ar.Load(QStringLiteral("HorizAlign"), align);
        m_eHorizAlign = EHAlign(align);
        // Reset before the second read, so that the horizontal value cannot end up as the vertical
        // one if the read leaves the variable alone.
        align = m_eVertAlign;
        ar.Load(QStringLiteral("VertAlign"), align);
        m_eVertAlign = EVAlign(align);
        m_rect.Load(archiver);
        m_TextStyle.Load(archiver);
        m_boundsRect.Load(archiver);
    }
    ar.EndLoadingObject(GetObjectName());
    return 1;
}

QString CTextBlock::GetName()
{
    return m_strName;
}

EElementType CTextBlock::GetElementType()
{
    return eTextBlock;
}

QString CTextBlock::GetElementNamePrefix()
{
    return QStringLiteral("TextBlock");
}

void CTextBlock::SetName(const QString& name)
{
    m_strName = name;
}

void CTextBlock::SetCaption(const QString& /*caption*/) {}

QString CTextBlock::GetCaption()
{
    return m_strName;
}

// Uses none of the block's own style, alignments or rectangles; in the table layout the row's look
// comes from the style type.
void CTextBlock::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eFormTxtblock);
    // The author writes markup here on purpose.
    writer->AddText(m_strText);
    writer->EndColumn();
    writer->EndRow();
}

int CTextBlock::CopyTo(CFormElement* target)
{
    // Accepts any kind derived from CTextBlock and copies only the text block's part. A null
    // target or another kind of element gives 0. Unlike operator=, this leaves the target's
    // CFormElement part as it was.
    auto* block = dynamic_cast<CTextBlock*>(target);
    if (block == nullptr) {
        return 0;
    }
    if (block == this) {
        return 1;
    }
    block->m_strText = m_strText;
    block->m_strName = m_strName;
    m_TextStyle.CopyTo(&block->m_TextStyle);
    block->m_eHorizAlign = m_eHorizAlign;
    block->m_eVertAlign = m_eVertAlign;
    block->m_rect = m_rect;
    block->m_boundsRect = m_boundsRect;
    block->m_strPlacedFor = m_strPlacedFor;
    return 1;
}

int CTextBlock::IsCloneable()
{
    return 1;
}

CElementRect CTextBlock::GetElementRect()
{
    return m_rect;
}

CElementRect* CTextBlock::GetElementRectPtr()
{
    // Points at the live member, so it is valid only while the block exists. A size changed
    // through it makes a noted place stale, because PlaceInputs reads the rectangle afresh.
    return &m_rect;
}

void CTextBlock::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

// The order is the nesting: the first two steps each leave a tag open, the content goes into the
// inner one, and the two end tags close them from the inside out.
void CTextBlock::GenerateDivBasedCode(IElementCodeGen* writer)
{
    GenerateOuterDiv(writer);
    GenerateInnerDiv(writer);
    GenerateInsideContent(writer);
    writer->EndTag(); // inner
    writer->EndTag(); // outer
}

// Leaves out the CFormElement part and the noted place, so two blocks that differ only there are
// equal. Null or an element of another kind is unequal.
bool CTextBlock::Compare(CFormElement* other)
{
    auto* block = dynamic_cast<CTextBlock*>(other);
    if (block == nullptr) {
        return false;
    }
    return m_strText == block->m_strText && m_strName == block->m_strName &&
           m_eHorizAlign == block->m_eHorizAlign && m_eVertAlign == block->m_eVertAlign &&
           m_TextStyle.Compare(&block->m_TextStyle) && m_rect.Compare(block->m_rect) &&
           m_boundsRect.Compare(block->m_boundsRect);
}

CTextStyle* CTextBlock::GetTextStyle()
{
    return &m_TextStyle;
}

void CTextBlock::AddAdditionalAttributes(IElementCodeGen* /*writer*/) {}

void CTextBlock::GenerateOuterDivStyle(IStyleCodeGen* writer)
{
    // The background belongs to the outer div, which has the element's full rectangle, so it fills
    // the whole box and not just the area behind the text.
    m_TextStyle.GenerateBgStyle(writer);
}

void CTextBlock::GenerateInnerDivStyle(IStyleCodeGen* writer)
{
    m_TextStyle.GenerateStyle(writer);
}

CElementRect CTextBlock::GetOuterDivRect()
{
    return m_rect;
}

CElementRect CTextBlock::GetInnerDivRect()
{
    return GetNormalizedBoundsRect();
}

QString CTextBlock::GetInnerObjTag()
{
    return QStringLiteral("div");
}

QString CTextBlock::GetInnerObjID()
{
    return m_strName;
}

QString CTextBlock::GetOuterObjID()
{
    // Built on the virtual inner id, so a kind that overrides that one changes both: "Title" gives
    // "Title" and "Title_container".
    return GetInnerObjID() + QStringLiteral("_container");
}

// A kind that returns true here must also supply a name from GetGlobalStyleClass, since
// GenerateInnerDiv then writes that class in place of the inline text style.
bool CTextBlock::UseGlobalStyleClass()
{
    return false;
}

QString CTextBlock::GetGlobalStyleClass()
{
    return QString();
}

void CTextBlock::GenerateInsideContent(IElementCodeGen* writer)
{
    writer->SetText(m_strText);
}

void CTextBlock::SetTextStyle(const CTextStyle* style)
{
    style->CopyTo(&m_TextStyle);
}

void CTextBlock::SetTextBoundingRect(int left, int top, int right, int bottom)
{
    // Leaves the noted place untouched: after setting newly measured bounds, call
    // NotePlaceMeasured, or IsPlaceCurrent goes on judging them by the earlier note.
    m_boundsRect.SetRect(left, top, right, bottom);
}

QString CTextBlock::GetPlaceInputs(CFormStyle2* styles)
{
    return PlaceInputs(styles, m_strText);
}

// The result is compared for equality with a noted one. It is never null, because the fixed
// entries are joined by line breaks, so a null note can stand for "never noted".
QString CTextBlock::PlaceInputs(CFormStyle2* styles, const QString& text)
{
    // A missing font still takes up an entry, "-", so a font that appears later changes the string
    // and the entries after it keep their positions.
    const auto fontOf = [](CHTMLFont* font) { return font ? font->ToString() : QStringLiteral("-"); };
    CTextStyle* own = GetTextStyle();
    // "Hi" in an 80 by 20 block, aligned right and vertically centred, starts with the entries Hi,
    // 80, 20, 2, 3, followed by the font. Left and top are absent on purpose of the comparison:
    // the bounds are relative to the element, so moving it does not make them stale.
    QStringList inputs{text,
                       QString::number(m_rect.GetWidth()),
                       QString::number(m_rect.GetHeight()),
                       QString::number(int(m_eHorizAlign)),
                       QString::number(int(m_eVertAlign)),
                       fontOf(own ? own->GetFont() : nullptr)};
    // With styles, four kinds add two entries each, 14 in all instead of 6. A place noted with
    // styles therefore has to be checked with styles too.
    if (styles) {
        for (const auto kind : {CFormStyle2::eLabelStyle, CFormStyle2::eHeadingStyle,
                                CFormStyle2::ePageHeadingStyle, CFormStyle2::ePageNumberStyle}) {
            auto* style = dynamic_cast<CGenericTextStyle*>(styles->GetElementStyle(kind));
            // The font as set and as it cascades: either may be the one
            // drawn.
            inputs.append(fontOf(style ? style->GetFont() : nullptr));
            inputs.append(fontOf(style ? style->GetCascadedFont() : nullptr));
        }
    }
    return inputs.join(u'\n');
}

void CTextBlock::GenerateOuterDiv(IElementCodeGen* writer)
{
    const QString id = GetOuterObjID();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), id);
    writer->PositionElement(id, GetOuterDivRect(), false, true, true);
    GenerateOuterDivStyle(writer->GetInlineStyleGen(id, false));
    writer->AddStyleAttribute();
}

void CTextBlock::GenerateInnerDiv(IElementCodeGen* writer)
{
    const QString id = GetInnerObjID();
    writer->StartTag(GetInnerObjTag());
    writer->AddAttribute(QStringLiteral("id"), id);
    AddAdditionalAttributes(writer);
    // Only the place inside the container: the text sizes the block.
    writer->PositionElement(id, GetInnerDivRect(), false, false, false);
    // Text alignment and position stay inline in either case below; only the rest of the text
    // style is replaced by the class.
    IStyleCodeGen* style = writer->GetInlineStyleGen(id, false);
    style->AddAttribute(QStringLiteral("text-align"), GetHorizAlignStr());
    if (UseGlobalStyleClass()) {
        writer->AddAttribute(QStringLiteral("class"), GetGlobalStyleClass());
    } else {
        GenerateInnerDivStyle(style);
    }
    writer->AddStyleAttribute();
}

void CTextBlock::PositionInnerRect(IElementCodeGen* writer, int top)
{
    IStyleCodeGen* style = writer->GetInlineStyleGen(GetInnerObjID(), true);
    style->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
    style->AddAttribute(QStringLiteral("top"), top, QStringLiteral("px"));
    // Pinned to the right, a longer text grows towards the left and keeps its right edge;
    // otherwise it grows from the left edge.
    if (m_eHorizAlign == eHAlignRight) {
        style->AddAttribute(QStringLiteral("right"), 0, QStringLiteral("px"));
    } else {
        style->AddAttribute(QStringLiteral("left"), 0, QStringLiteral("px"));
    }
    // An absolutely positioned block is only as wide as its content, which leaves text-align
    // nothing to centre within; the full width gives it the container's.
    if (m_eHorizAlign == eHAlignCenter) {
        style->AddAttribute(QStringLiteral("width"), 100, QStringLiteral("%"));
    }
    style->AddAttribute(QStringLiteral("text-align"), GetHorizAlignStr());
    writer->AddStyleAttribute();
}

// Only the right and bottom edges are pulled in; left and top pass through. In an element 100
// wide, a right edge of 120 becomes 99, while one of 80 stays. The stored bounds are not altered,
// so they apply again if the element grows.
CElementRect CTextBlock::GetNormalizedBoundsRect() const
{
    int right = m_boundsRect.GetRight();
    if (m_rect.GetWidth() < right) {
        right = m_rect.GetWidth() - 1;
    }
    int bottom = m_boundsRect.GetBottom();
    if (m_rect.GetHeight() < bottom) {
        bottom = m_rect.GetHeight() - 1;
    }
    return CElementRect(m_boundsRect.GetLeft(), m_boundsRect.GetTop(), right, bottom);
}

QString CTextBlock::GetHorizAlignStr() const
{
    switch (m_eHorizAlign) {
    case eHAlignLeft:
        return QStringLiteral("left");
    case eHAlignRight:
        return QStringLiteral("right");
    // Covers centre and also any number outside the enum, which Load's unchecked cast can bring
    // in.
    default:
        return QStringLiteral("center");
    }
}
