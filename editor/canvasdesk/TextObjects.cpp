/*
 * Draws the text objects of a form canvas and keeps each element's record of where its text sits.
 * A paint resolves a font and a background, from the element's own style or from the document's
 * style for that kind, places the text by the element's alignments and, except for free labels,
 * stores the measured place when the conditions for it are met. What is drawn comes from the
 * virtual GetLabelText, so the page number can fill placeholders and the page title can read the
 * shown page while measuring and drawing still agree. The objects register a property dialog in
 * their constructor and release it in their destructor. Form elements are created through
 * CreateFormElement, and much of the code copes with an object that has no element yet by using
 * sample text and centred alignment.
 */
#include "TextObjects.h"

#include <QFont>
#include <QPainter>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DiagramHelpers.h"
#include "DrawingHelpers.h"
#include "ElementPageIds.h"
#include "ElementPropertyPages.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "HTMLFont.h"
#include "HyperLink.h"
#include "ImageButtonStyles.h"
#include "ImageDisplayObject.h"
#include "InputFieldDialogs.h"
#include "PageElements.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"
#include "TextBlockBox.h"
#include "TextDialogs.h"
#include "TextKindStyles.h"
#include "Utils.h"
#include "VisualFormStyle.h"
#include "VisualPage.h"

using namespace DiagramHelpers;

namespace {
// The document's style of a text kind; null when it has none.
CGenericTextStyle* KindTextStyle(CFormData* document, CFormStyle2::EElement kind)
{
    // A style of another class fails the cast and also counts as none, so callers pass the result
    // through FontOf and BackgroundOf, which accept null.
    if (!document || !document->GetFormStyle2())
        return nullptr;
    return dynamic_cast<CGenericTextStyle*>(document->GetFormStyle2()->GetElementStyle(kind));
}

CHTMLFont* FontOf(CGenericTextStyle* style)
{
    // The cascaded font is asked for, not just what this style sets itself; a null style gives a
    // null font, which DrawEx hands on.
    return style ? style->GetCascadedFont() : nullptr;
}

CAbstractColor* BackgroundOf(CGenericTextStyle* style)
{
    return style ? style->GetBgColor() : nullptr;
}

// The alignment code of a text block's alignments; centred both ways without
// one.
unsigned AlignCode(CTextBlock* block)
{
    // The high digit of the code is horizontal and the low digit vertical, so 0x33 means centred
    // on both axes.
    if (!block)
        return 0x33;
    // The tables are indexed by the alignment values, where 0 and 1 share a code. Horizontal 2
    // with vertical 1 gives 0x20 | 1 = 0x21. The clamp below keeps a stray value inside the
    // tables: 7 is read as 3.
    static const unsigned horizontal[] = {0x10, 0x10, 0x20, 0x30};
    static const unsigned vertical[] = {1, 1, 2, 3};
    const int h = qBound(0, int(block->GetHorizAlign()), 3);
    const int v = qBound(0, int(block->GetVerticalAlign()), 3);
    return horizontal[h] | vertical[v];
}

// Where text goes in box: measured wrapped to the box's width in the
// painter's font, grown by 3 and placed by the block's alignments; and the
// flags that draw it aligned there.
void PlaceAlignedText(QPainter* painter, const QString& text, CTextBlock* block, const CRect& box,
                      CRect& result, int& drawFlags)
{
    // The painter must already carry the font the text will be drawn in, since the measurement
    // uses whatever is set.
    const CRect measured = MeasureTextInRect(painter, text, box.Width(), Qt::TextWordWrap | Qt::AlignHCenter);
    // Three units on each side: a text measuring 40 x 14 gets a 46 x 20 rectangle. It starts at
    // the origin because only its size matters until AlignRect moves it into box.
    result = CRect(0, 0, measured.Width() + 6, measured.Height() + 6);
    const unsigned code = AlignCode(block);
    CUtils::AlignRect(box, result, code);
    drawFlags = CStyleDrawObject::GetTextFlags(code);
}

CVisualPage* CurrentVisualPage(IDiagramEditor* canvas)
{
    // A container that is not a CVisualPage gives null just as a missing canvas does, so callers
    // have one case to check.
    return canvas ? dynamic_cast<CVisualPage*>(canvas->GetCurrentContainer()) : nullptr;
}

CRect Deflated(const CRect& r, int d)
{
    return Inflate(r, -d, -d);
}
} // namespace

// --- text base ---

CVisualTextElement::CVisualTextElement(CFormData* document) : CVisualFormElement(document) {}

CVisualTextElement::~CVisualTextElement() = default;

CTextStyle* CVisualTextElement::GetTextStyle()
{
    CTextBlock* block = GetTextblock();
    return block ? block->GetTextStyle() : nullptr;
}

CTextBlock* CVisualTextElement::GetTextblock()
{
    // An element of another class is treated like no element at all; the text, style and alignment
    // code relies on this null.
    return dynamic_cast<CTextBlock*>(GetFormElement());
}

// Virtual, and used by Draw, DrawEx and StoreTextBounds alike: an override changes the drawn text
// and the measured text together.
QString CVisualTextElement::GetLabelText()
{
    CTextBlock* block = GetTextblock();
    if (!block)
        return QStringLiteral("Some Text");
    QString text;
    block->GetText(text);
    return text;
}

QString CVisualTextElement::GetLabelTextToEdit()
{
    // Differs from the drawn text only where a class overrides it, as the page number does to keep
    // its placeholders.
    return GetLabelText();
}

void CVisualTextElement::SaveLabelText(const QString& text)
{
    if (CTextBlock* block = GetTextblock())
        block->SetText(text);
}

void CVisualTextElement::Draw(QPainter* painter, const CRect& rect)
{
    // The font has to be on the painter before GetAlignedTextRect measures with it, and the
    // background has to be down before the text. The save and restore pair keeps the font and pen
    // from leaking into the next object's paint.
    const CRect r = Normalized(rect);
    painter->save();
    QFont font;
    UpdateFont(painter, font);
    painter->setFont(font);
    DrawLabelRect(painter, r);
    CTextStyle* style = GetTextStyle();
    // The mask keeps the three low colour bytes and drops the top byte: 0x01FF8040 becomes
    // 0xFF8040.
    painter->setPen(style ? BvnColorFromRef(style->GetTextColor()->GetColor() & 0xFFFFFFu)
                          : QColor(Qt::black));
    const CRect box = m_margin > 0 ? Deflated(r, m_margin) : r;
    CRect placed;
    int flags = 0;
    GetAlignedTextRect(painter, box, placed, flags);
    // The place is stored relative to r and not to box, so a margin is part of the stored offsets.
    StoreTextBounds(r, placed, style ? style->GetFont() : nullptr);
    DrawTextInRect(painter, GetLabelText(), placed, flags | Qt::TextWordWrap, true);
    painter->restore();
}

void CVisualTextElement::UpdateFont(QPainter* painter, QFont& font)
{
    CTextStyle* style = GetTextStyle();
    FillLogFontFromHTMLFont(painter->device(), font, style ? style->GetFont() : nullptr);
}

void CVisualTextElement::DrawLabelRect(QPainter* painter, const CRect& rect)
{
    FillTextStyleBackground(painter, rect, GetTextStyle());
}

void CVisualTextElement::GetAlignedTextRect(QPainter* painter, const CRect& box, CRect& result,
                                            int& drawFlags)
{
    PlaceAlignedText(painter, GetLabelText(), GetTextblock(), box, result, drawFlags);
}

void CVisualTextElement::DrawEx(QPainter* painter, CHTMLFont* font, CAbstractColor* background,
                                const CRect& rect)
{
    // The drawing object lives for this call only; a caller that has set a clip or drawn through
    // its own object uses the other overload.
    CStyleDrawObject draw(painter);
    DrawEx(&draw, font, background, rect);
}

void CVisualTextElement::DrawEx(CStyleDrawObject* draw, CHTMLFont* font, CAbstractColor* background,
                                const CRect& rect)
{
    // The background goes first or it would cover the text. DrawAlignedText reports through placed
    // where the text landed, and StoreTextBounds records exactly that instead of measuring a
    // second time.
    const CRect r = Normalized(rect);
    draw->DrawBackground(background, r);
    CRect placed;
    draw->DrawAlignedText(GetLabelText(), font, r, AlignCode(GetTextblock()), &placed);
    StoreTextBounds(r, placed, font);
}

namespace {
// Whether a measured text place is to be stored: on a change of what it was
// measured for, and at the first paint only where the element holds none.
bool TakesMeasuredPlace(QString& measuredFor, const QString& now, bool holdsPlace)
{
    // A null string marks "never painted"; MeasuredFor cannot return one, as its result has at
    // least the separators. The new key is remembered even when the answer is no. An element that
    // arrives with a place therefore keeps it on the first paint and on repaints with the same
    // key, and gives it up once the text, font, size, alignment or margin differs. After the first
    // paint holdsPlace no longer counts.
    const bool first = measuredFor.isNull();
    const bool changed = measuredFor != now;
    measuredFor = now;
    return first ? !holdsPlace : changed;
}

QString MeasuredFor(const QString& text, const CHTMLFont* font, const CRect& rect, unsigned align, int margin)
{
    // Only the width and height go in, not the position, so moving an object does not cause a new
    // measurement. The alignment code prints in decimal: 0x33 appears as 51.
    return QStringLiteral("%1|%2|%3x%4|%5|%6")
        .arg(text, font ? font->ToString() : QString())
        .arg(rect.Width())
        .arg(rect.Height())
        .arg(align)
        .arg(margin);
}
} // namespace

void CVisualTextElement::StoreTextBounds(const CRect& rect, const CRect& placed, const CHTMLFont* font)
{
    CTextBlock* block = GetTextblock();
    if (!block)
        return;
    // Built from the text as drawn, so a page number whose filled text changes with the page gets
    // a new key.
    const QString now = MeasuredFor(GetLabelText(), font, rect, AlignCode(block), m_margin);
    CFormStyle2* styles = GetFormData() ? GetFormData()->GetFormStyle2() : nullptr;
    // An empty rectangle means nothing was stored yet; a place measured under other conditions
    // counts as not held, so the first paint replaces it.
    const bool holdsPlace = !block->GetTextBoundingRect().IsNullRect() && block->IsPlaceCurrent(styles);
    if (!TakesMeasuredPlace(m_measuredFor, now, holdsPlace))
        return;
    // Offsets from the object's corner stay valid when the object moves: a text at left 30 in a
    // rectangle at left 10 is stored as 20.
    block->SetTextBoundingRect(placed.left - rect.left, placed.top - rect.top, placed.right - rect.left,
                               placed.bottom - rect.top);
    // Measured for the text drawn, which a page title's element takes from
    // its page only as the step is left.
    block->NotePlaceMeasured(styles, GetLabelTextToEdit());
}

bool CVisualTextElement::HoldsStalePlace()
{
    CTextBlock* block = GetTextblock();
    CFormStyle2* styles = GetFormData() ? GetFormData()->GetFormStyle2() : nullptr;
    // Without a text block there is no place to be stale, so the answer is false.
    return block && !block->IsPlaceCurrent(styles);
}

// --- free label ---

CVisualLabel::CVisualLabel(CFormData* document) : CVisualFormElement(document)
{
    SetOwnedDialogMaker<CPropsDlgLabel>(this, m_dialog, CPropsDlgLabel::IDD, {});
    SetupKind(QStringLiteral("Label"), QSize(60, 20), QSize(20, 20), QSize(-1, -1));
}

CVisualLabel::~CVisualLabel()
{
    // The release runs in the destructor body because m_dialog still exists there; members are
    // destroyed only after the body ends.
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualLabel::CreateFormElement()
{
    // If the maker yields something other than a text block the cast gives null, and null is
    // returned without any set-up.
    auto* block = dynamic_cast<CTextBlock*>(MakeFormElement(eTextBlock));
    if (block) {
        InitGlobalStyle(block);
        block->SetHorizAlign(CTextBlock::eHAlignRight);
        block->SetText(QStringLiteral("Label"));
    }
    return block;
}

void CVisualLabel::InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>* extra,
                                     const QPoint* point)
{
    // The base runs first so that GetFormElement is asked only after the base has dealt with the
    // new element.
    CVisualFormElement::InitVisualElement(element, extra, point);
    if (auto* block = dynamic_cast<CTextBlock*>(GetFormElement()))
        InitGlobalStyle(block);
}

void CVisualLabel::Draw(QPainter* painter, const CRect& rect)
{
    // The block supplies only the text and alignments; font and background come from the
    // document's label style, so a change to that style shows at the next paint. The alignment is
    // already worked into placed, which is why the text is drawn with flags 0.
    const CRect r = Normalized(rect);
    const QString text = GetLabelText();
    CRect placed;
    int flags = 0;
    PlaceAlignedText(painter, text, dynamic_cast<CTextBlock*>(GetFormElement()), r, placed, flags);
    CGenericTextStyle* style = KindTextStyle(GetFormData(), CFormStyle2::eLabelStyle);
    CStyleDrawObject draw(painter);
    draw.DrawBackground(BackgroundOf(style), r);
    draw.DrawTextW(text, FontOf(style), placed, 0);
}

CDiagramEntity* CVisualLabel::Clone()
{
    return CloneWith<CVisualLabel>(GetFormData());
}

QString CVisualLabel::GetLabelText()
{
    auto* block = dynamic_cast<CTextBlock*>(GetFormElement());
    if (!block)
        return QStringLiteral("Label");
    QString text;
    block->GetText(text);
    return text;
}

void CVisualLabel::SetLabelText(const QString& text)
{
    if (auto* block = dynamic_cast<CTextBlock*>(GetFormElement()))
        block->SetText(text);
}

void CVisualLabel::InitGlobalStyle(CTextBlock* block)
{
    CFormData* document = GetFormData();
    // Leaves the block as it is if any link of the chain checked here is absent. GetFormStyle is
    // taken to return an object for every document.
    if (!block || !block->GetTextStyle() || !document || !document->GetFormStyle()->GetVisualFormStyle())
        return;
    block->GetTextStyle()->InitGlobalTextStyle(
        document->GetFormStyle()->GetVisualFormStyle()->GetFormLabelTextStyle());
}

// --- field label ---

CVisualFieldLabel::CVisualFieldLabel(CFormData* document) : CVisualTextElement(document)
{
    // Borrows the free label's 60 x 20 so that both kinds of label start at the same size.
    const CRect rect = CVisualLabel::GetDefaultRect();
    SetupKind(QStringLiteral("Label"), QSize(rect.Width(), rect.Height()), QSize(20, 20), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgLabelEx>(this, m_dialog, IDD_PROPS_FIELD_LABEL, {}, document);
}

CVisualFieldLabel::~CVisualFieldLabel()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualFieldLabel::CreateFormElement()
{
    return MakeFormElement(eFieldLabel);
}

QString CVisualFieldLabel::GetLabelText()
{
    return GetTextblock() ? CVisualTextElement::GetLabelText() : QStringLiteral("Sample Label");
}

void CVisualFieldLabel::Draw(QPainter* painter, const CRect& rect)
{
    auto* label = dynamic_cast<CFieldLabel*>(GetFormElement());
    CGenericTextStyle* style = label ? label->GetStyle() : nullptr;
    // The label's own style wins unless it is absent or set to follow the global one; then the
    // document's label style takes over. If that is absent too, DrawEx receives a null font and
    // background.
    if (!style || style->UseGlobalStyle())
        style = KindTextStyle(GetFormData(), CFormStyle2::eLabelStyle);
    DrawEx(painter, FontOf(style), BackgroundOf(style), rect);
}

CDiagramEntity* CVisualFieldLabel::Clone()
{
    return CloneWith<CVisualFieldLabel>(GetFormData());
}

// --- heading ---

CVisualHeading::CVisualHeading(CFormData* document) : CVisualTextElement(document)
{
    const CRect rect = GetDefaultRect();
    SetupKind(QStringLiteral("Heading"), QSize(rect.Width(), rect.Height()), QSize(20, 20), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgHeading>(this, m_dialog, CPropsDlgHeading::IDD, {});
}

CVisualHeading::~CVisualHeading()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualHeading::CreateFormElement()
{
    return MakeFormElement(eHeading);
}

QString CVisualHeading::GetLabelText()
{
    return GetTextblock() ? CVisualTextElement::GetLabelText() : QStringLiteral("Sample Heading");
}

void CVisualHeading::Draw(QPainter* painter, const CRect& rect)
{
    // Looked up on each paint and not cached, so an edited heading style reaches existing headings
    // without touching their elements.
    CGenericTextStyle* style = KindTextStyle(GetFormData(), CFormStyle2::eHeadingStyle);
    DrawEx(painter, FontOf(style), BackgroundOf(style), rect);
}

CDiagramEntity* CVisualHeading::Clone()
{
    return CloneWith<CVisualHeading>(GetFormData());
}

// --- boxed text block ---

CVisualTextBlock::CVisualTextBlock(CFormData* document) : CVisualTextElement(document)
{
    // The page number, a text block too, registers its own dialog after this.
    SetOwnedDialogMaker<CPropsDlgTextBlock>(this, m_dialog, CPropsDlgTextBlock::IDD, {});
    const CRect rect = GetDefaultRect();
    SetupKind(QStringLiteral("TextBlock"), QSize(rect.Width(), rect.Height()), QSize(20, 15), QSize(-1, -1));
}

CVisualTextBlock::~CVisualTextBlock()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualTextBlock::CreateFormElement()
{
    return MakeFormElement(eTextBlockBox);
}

void CVisualTextBlock::Draw(QPainter* painter, const CRect& rect)
{
    // The order matters: r starts as the whole box, is filled, then shrinks by the border and the
    // scroll bar, and what remains is the text's area.
    CRect r = Normalized(rect);
    auto* box = dynamic_cast<CTextBlockBox*>(GetFormElement());
    const QString text = GetLabelText();
    const int border = box ? box->GetBorder() : 0;
    CHTMLFont font;
    // Font and colour are local objects that Export fills from the element's style. Starting from
    // transparent means an object without element paints no background.
    const std::unique_ptr<CAbstractColor> background(CFormObjectMaker::CreateNewColorObject());
    background->SetTransparent();
    if (box)
        box->GetTextStyle()->Export(&font, background.get());

    CStyleDrawObject draw(painter);
    bool scrollbar = false;
    // The bar needs both the element's setting and a text too high for the box. In a 60 high box
    // with border 1 the limit is 60 - 1 - 17 = 42: a text 50 high gets the bar, one 42 high does
    // not.
    if (box && box->IsShowScrollbar()) {
        CRect measured;
        draw.MeasureText(text, &font, r, measured, 0);
        scrollbar = measured.Height() > r.Height() - border - 17;
    }
    if (!background->IsTransparent())
        draw.DrawColorBackground(background->GetColor(), r);
    // A border above 0 implies box is not null, because border stays 0 without it.
    if (border > 0) {
        CSimpleBorderStyle outline;
        outline.SetWidth(border);
        box->GetBorderColor()->CopyTo(outline.GetColor());
        draw.DrawBorder(&outline, r);
        r = Deflated(r, border);
    }
    if (scrollbar) {
        // The bar takes 17 and the text gives up 18, which leaves a gap of one. For a box from 0
        // to 160 with border 1, r runs from 1 to 159, the bar from 142 to 159, and r then ends at
        // 141; after the inset of 2 the text has 3 to 139.
        draw.DrawScrollbar(CRect(r.right - 17, r.top, r.right, r.bottom));
        r.right -= 18;
    }
    const CRect textRect = Deflated(r, 2);
    // With the bar showing, the text is higher than its area, and the clip stops it from running
    // over the border. It has to be set after the bar is drawn, as the bar lies outside textRect.
    if (scrollbar)
        draw.SetClipRect(textRect);
    // Passes the same drawing object on, so the clip just set applies to the text.
    DrawEx(&draw, &font, background.get(), textRect);
}

CDiagramEntity* CVisualTextBlock::Clone()
{
    return CloneWith<CVisualTextBlock>(GetFormData());
}

// --- link ---

CVisualLink::CVisualLink(CFormData* document)
    : CVisualTextElement(document), m_image(std::make_unique<CImageDisplayObject>(this))
{
    const CRect rect = GetDefaultRect();
    SetupKind(QStringLiteral("AnchorLink"), QSize(rect.Width(), rect.Height()), QSize(20, 20), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgHyperLink>(this, m_dialog, CPropsDlgHyperLink::IDD, {});
}

CVisualLink::~CVisualLink()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualLink::CreateFormElement()
{
    return MakeFormElement(eHyperLink);
}

void CVisualLink::Draw(QPainter* painter, const CRect& rect)
{
    auto* link = dynamic_cast<CDocModelHyperLink*>(GetFormElement());
    // An object without a link element takes the text path as well and shows the base's sample
    // text; every link type other than text is painted as a picture.
    if (!link || link->GetLinkType() == CDocModelHyperLink::eTextLink)
        CVisualTextElement::Draw(painter, rect);
    else
        m_image->Draw(painter, Normalized(rect), link->GetImageFilePath());
}

CDiagramEntity* CVisualLink::Clone()
{
    return CloneWith<CVisualLink>(GetFormData());
}

void CVisualLink::InitEditor(IDiagramEditor* editor)
{
    CVisualTextElement::InitEditor(editor);
    // The picture object keeps its own reference to the editor, so it has to be told along with
    // the base.
    m_image->SetEditor(editor);
}

void CVisualLink::LoadImageW()
{
    // The path is read from the element, so a new picture file must be set there before this is
    // called.
    if (auto* link = dynamic_cast<CDocModelHyperLink*>(GetFormElement()))
        m_image->Load(link->GetImageFilePath(), true);
}

// --- page number ---

CVisualFormPageNumber::CVisualFormPageNumber(CFormData* document, IDiagramEditor* canvas)
    : CVisualTextBlock(document), m_canvas(canvas)
{
    // The base constructor has already set the text block's size and dialog; these calls run later
    // and replace them with 80 x 18 and the heading dialog.
    SetupKind(QStringLiteral("TextBlock"), QSize(80, 18), QSize(20, 15), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgHeading>(this, m_dialog, CPropsDlgHeading::IDD, {},
                                          QStringLiteral("Page Number Properties"));
}

CVisualFormPageNumber::~CVisualFormPageNumber()
{
    // Releases this class's own m_dialog. The base has a separate private member of the same name,
    // which its destructor releases afterwards.
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualFormPageNumber::CreateFormElement()
{
    return MakeFormElement(eFormPageNumber);
}

QString CVisualFormPageNumber::GetLabelText()
{
    // Placeholders are filled on each call and the element is never changed, so the same element
    // reads differently from page to page.
    return ReplacePagePlaceholders(CVisualTextElement::GetLabelText(), m_canvas);
}

QString CVisualFormPageNumber::GetLabelTextToEdit()
{
    // Returning the filled text here would let an edit write one page's number over the
    // placeholders.
    return CVisualTextElement::GetLabelText();
}

void CVisualFormPageNumber::Draw(QPainter* painter, const CRect& rect)
{
    // Goes straight to DrawEx and past CVisualTextBlock::Draw, so no border or scroll bar is
    // painted for a page number.
    CGenericTextStyle* style = KindTextStyle(GetFormData(), CFormStyle2::ePageNumberStyle);
    DrawEx(painter, FontOf(style), BackgroundOf(style), rect);
}

CDiagramEntity* CVisualFormPageNumber::Clone()
{
    // The copy gets the same canvas pointer. Neither object deletes it, so the canvas must outlive
    // both.
    return CloneWith<CVisualFormPageNumber>(GetFormData(), m_canvas);
}

// --- page title ---

CVisualFormPageTitle::CVisualFormPageTitle(CFormData* document, IDiagramEditor* canvas)
    : CVisualTextElement(document), m_canvas(canvas)
{
    SetConstraints(QSize(20, 20), QSize(-1, -1));
    SetRect(0, 0, 160, 20);
    SetOwnedDialogMaker<CPropsDlgHeading>(this, m_dialog, CPropsDlgHeading::IDD, {});
}

CVisualFormPageTitle::~CVisualFormPageTitle()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualFormPageTitle::CreateFormElement()
{
    return MakeFormElement(eFormPageTitle);
}

QString CVisualFormPageTitle::GetLabelText()
{
    // The element's own text is not consulted for drawing; without a canvas, or with a container
    // that is no page, the title is an empty string.
    CVisualPage* page = CurrentVisualPage(m_canvas);
    return page ? page->GetPageTitle() : QString();
}

void CVisualFormPageTitle::SaveLabelText(const QString& text)
{
    // The page is written first because drawing reads it from there; the element is updated even
    // when no page is shown.
    if (CVisualPage* page = CurrentVisualPage(m_canvas))
        page->SetPageTitle(text);
    CVisualTextElement::SaveLabelText(text);
}

void CVisualFormPageTitle::OnMovingOutFromEditor()
{
    SaveTitleOf(CurrentVisualPage(m_canvas));
}

void CVisualFormPageTitle::SaveTitleOf(CVisualPage* page)
{
    // The qualified call bypasses the override in this class, which would also write the title to
    // the page the canvas shows, and that need not be the page passed in.
    if (page)
        CVisualTextElement::SaveLabelText(page->GetPageTitle());
}

void CVisualFormPageTitle::BeforeShowingProps(CDiagramPropertyDlg* dialog)
{
    // Uses the parent and not the canvas's current page, and does so before the base call, so the
    // element is up to date when the base handles the dialog.
    SaveTitleOf(dynamic_cast<CVisualPage*>(GetParent()));
    CVisualTextElement::BeforeShowingProps(dialog);
}

void CVisualFormPageTitle::ChangeProperties(IEntityPropertyContainer* properties)
{
    // The base has to apply the properties first: the element's text is then the restored title,
    // and it is copied from there to the page.
    CVisualTextElement::ChangeProperties(properties);
    auto* page = dynamic_cast<CVisualPage*>(GetParent());
    if (CTextBlock* block = GetTextblock(); page && block) {
        QString title;
        block->GetText(title);
        page->SetPageTitle(title);
    }
}

void CVisualFormPageTitle::Draw(QPainter* painter, const CRect& rect)
{
    CGenericTextStyle* style = KindTextStyle(GetFormData(), CFormStyle2::ePageHeadingStyle);
    DrawEx(painter, FontOf(style), BackgroundOf(style), rect);
}

CDiagramEntity* CVisualFormPageTitle::Clone()
{
    return CloneWith<CVisualFormPageTitle>(GetFormData(), m_canvas);
}

// --- progress box ---

CVisualPageProgressBox::CVisualPageProgressBox(CFormData* document, IDiagramEditor* canvas)
    : CVisualFormElement(document), m_canvas(canvas)
{
    SetupKind(QStringLiteral("ProgressBox"), QSize(150, 18), QSize(10, 10), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgProgressBox>(this, m_dialog, CPropsDlgProgressBox::IDD, {}, document);
}

CVisualPageProgressBox::~CVisualPageProgressBox()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualPageProgressBox::CreateFormElement()
{
    return MakeFormElement(ePageProgressBox);
}

void CVisualPageProgressBox::Draw(QPainter* painter, const CRect& rect)
{
    DrawBox(painter, rect, false);
}

CDiagramEntity* CVisualPageProgressBox::Clone()
{
    return CloneWith<CVisualPageProgressBox>(GetFormData(), m_canvas);
}

void CVisualPageProgressBox::DisplayPreview(QPainter* painter, const CRect& rect)
{
    CRect box(0, 0, 150, 20);
    // In a 300 x 100 area the 150 x 20 box lands at 75, 40.
    CUtils::AlignRect(Normalized(rect), box, 0x33);
    DrawBox(painter, box, true);
}

void CVisualPageProgressBox::DrawBox(QPainter* painter, const CRect& rect, bool preview)
{
    CFormData* document = GetFormData();
    auto* style = document && document->GetFormStyle2()
                      ? dynamic_cast<CProgressBoxStyle*>(
                            document->GetFormStyle2()->GetElementStyle(CFormStyle2::eProgressBoxStyle))
                      : nullptr;
    // All colours, borders and the font come from this style, so without it nothing is drawn and
    // no place is stored.
    if (!style)
        return;
    const CRect r = Normalized(rect);
    CStyleDrawObject draw(painter);
    draw.DrawBackground(style->GetOuterBgColor(), r);
    draw.DrawBorder(style->GetOuterBorderStyle(), r);

    const CRect inner = Deflated(r, 2);
    // Stays 0, an empty bar, when there is no canvas or it has no pages; the page count check also
    // prevents a division by zero. Multiplying before dividing keeps the integer result useful: a
    // box 150 wide has 146 inside, so the preview bar is 146 * 30 / 100 = 43, and index 2 of 5
    // pages gives 146 * 2 / 5 = 58.
    int bar = 0;
    if (preview)
        bar = inner.Width() * 30 / 100;
    else if (m_canvas && m_canvas->GetPageCount() > 0)
        bar = inner.Width() * m_canvas->GetCurrentPageIndex() / m_canvas->GetPageCount();
    draw.DrawBackGround(style->GetInnerBgStyle(),
                        CRect(inner.left, inner.top, inner.left + bar, inner.bottom));

    // The sample caption stands in only when there is no element; a preview of an object that has
    // one shows its real caption.
    auto* progress = dynamic_cast<CPageProgressBox*>(GetFormElement());
    const QString text =
        progress ? ReplacePagePlaceholders(progress->GetCaption(), m_canvas) : QStringLiteral("Progress 30%");
    CRect placed;
    draw.DrawAlignedText(text, style->GetTextStyle(), r, 0x33, &placed);
    // A preview is drawn in a rectangle that is not the object's, so it must not store a place. As
    // preview is tested first, it also leaves m_measuredFor untouched. Unlike StoreTextBounds, any
    // rectangle already held counts as a place here.
    if (!preview && progress &&
        TakesMeasuredPlace(m_measuredFor,
                           // The caption as written: the page shown changes
                           // no place.
                           MeasuredFor(progress->GetCaption(), style->GetTextStyle(), r, 0x33, 0),
                           !progress->GetTextRect().IsNullRect()))
        progress->SetTextRect(placed.left - r.left, placed.top - r.top, placed.right - r.left,
                              placed.bottom - r.top);
}
