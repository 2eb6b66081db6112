/*
 * Draws a form's input fields on the editor canvas and links each visual object to its form
 * element and its property dialog. A constructor sets the kind's size limits and registers the
 * dialog, CreateFormElement makes the data, and the destructor releases the dialog. The Draw
 * methods that show values look the element up on every call and fall back to sample or empty
 * content without one, so an object can also be painted as a preview. Text box and number field
 * share the document's text box style: its height is read at construction and again when the
 * editor is entered.
 */
#include "InputFieldObjects.h"

#include <QPainter>
#include <QWidget>

#include <memory>

#include "BoxStyles.h"
#include "ControlStyles.h"
#include "DiagramHelpers.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "InputBoxStyles.h"
#include "InputFieldDialogs.h"
#include "MultilineText.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"
#include "TextBox.h"

using namespace DiagramHelpers;

namespace {
// The height of a text box without a style of the document.
constexpr int kTextboxHeight = 22;

// Equal minimum and maximum heights pin the height; the width starts at 20 and -1 leaves it
// without an upper limit.
void SetTextboxConstraints(CVisualFormElement* object, int height)
{
    object->SetConstraints(QSize(20, height), QSize(-1, height));
}
} // namespace

// Null also when the style found is of another type. The style is only borrowed from the document,
// so callers check for null and do not delete it.
CTextboxStyleEx* DocumentTextboxStyle(CFormData* document)
{
    if (!document || !document->GetFormStyle2())
        return nullptr;
    return dynamic_cast<CTextboxStyleEx*>(
        document->GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
}

int TextboxHeight(CFormData* document)
{
    const CTextboxStyleEx* style = DocumentTextboxStyle(document);
    return style ? style->GetTotalHeight() : kTextboxHeight;
}

// Half of the difference goes to each side. A box from 100 to 122 that must become 30 high has
// grow = 4 and ends up from 96 to 126. With the height already right, neither the rectangle nor
// the constraints are touched.
void KeepTextboxHeight(CVisualFormElement* object, int height)
{
    CRect rect = Normalized(object->GetRect());
    if (rect.Height() == height)
        return;
    const int grow = (height - rect.Height()) / 2;
    rect.top -= grow;
    rect.bottom += grow;
    // The new limits go in before the new rectangle; until then the object still carries those of
    // the old height.
    SetTextboxConstraints(object, height);
    object->SetRect(rect);
}

namespace {
// One sample file of the multiple-file upload.
void DrawFileTile(CStyleDrawObject& draw, CFileUploadExStyle* style, const CRect& tile)
{
    // Tiles are 120 x 105. With the top at 0, the icon area runs from 20 to 85 and the strip under
    // it, shrunk by 2 on each side, from 88 to 103. The tick takes the 16 pixels at the strip's
    // left, the size text the 50 at its right.
    draw.DrawWindowBox(style->GetFileBox(), QStringLiteral("SomeFile.ext"), tile);
    const CRect iconArea(tile.left, tile.top + 20, tile.right, tile.bottom - 20);
    CBackgroundStyle document;
    // Without an icon path no image is set, and the background is drawn without one.
    if (const QString path = style->GetDocIconPath(); !path.isEmpty())
        document.SetSingleBgImage(path, CBackgroundStyle::ePosCenterCenter);
    draw.DrawBackGround(&document, iconArea);

    const CRect strip = Inflate(CRect(tile.left, iconArea.bottom + 1, tile.right, tile.bottom), -2, -2);
    CBackgroundStyle tick;
    tick.SetSingleBgImage(style->GetTickIconPath(), CBackgroundStyle::ePosCenterCenter);
    draw.DrawBackGround(&tick, CRect(strip.left, strip.top, strip.left + 16, strip.bottom));
    CHTMLFont size;
    size.SetBold(true);
    size.SetFontSize(QStringLiteral("11"), QStringLiteral("px"));
    draw.DrawTextW(QStringLiteral("1228 KB"), &size,
                   CRect(strip.right - 50, strip.top, strip.right, strip.bottom), 0);
}
} // namespace

// --- text box ---

CVisualTextBox::CVisualTextBox(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    const int height = TextboxHeight(document);
    SetupKind(QStringLiteral("Textbox"), QSize(120, height), QSize(20, height), QSize(-1, height));
    SetOwnedDialogMaker<CPropsDlgTextBox>(this, m_dialog, CPropsDlgTextBox::IDD, {}, handler);
}

// Defined here and not in the header: the header only declares the dialog class, and the
// unique_ptr needs the complete type to delete it. The same holds for the other destructors below.
CVisualTextBox::~CVisualTextBox()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualTextBox::CreateFormElement()
{
    return MakeFormElement(eTextBox);
}

void CVisualTextBox::Draw(QPainter* painter, const CRect& rect)
{
    // The sample word appears only without an element. A password box shows five dots whatever its
    // default value is, so neither the value nor its length can be read off the canvas.
    QString text = QStringLiteral("Textbox");
    if (auto* box = dynamic_cast<CTextBox*>(GetFormElement()))
        text = box->IsPasswordField() ? QString(5, QChar(0x25CF)) : box->GetDefaultValue();
    CStyleDrawObject draw(painter);
    draw.DrawTextbox(GetTextboxStyle(), Normalized(rect), text, 0x13);
}

CDiagramEntity* CVisualTextBox::Clone()
{
    return CloneAs<CVisualTextBox>();
}

void CVisualTextBox::DisplayPreview(QPainter* painter, const CRect& rect)
{
    Draw(painter, Inflate(rect, -4, -2));
}

void CVisualTextBox::OnMovingIntoEditor()
{
    // The height is asked for again because the constraints still hold the one that was valid when
    // they were last set.
    KeepTextboxHeight(this, TextboxHeight(GetFormData()));
}

CTextboxStyleEx* CVisualTextBox::GetTextboxStyle()
{
    return DocumentTextboxStyle(GetFormData());
}

// Changes the limits only; the rectangle stays as it is, unlike with KeepTextboxHeight.
void CVisualTextBox::UpdateConstraints(int height)
{
    SetTextboxConstraints(this, height);
}

QString CVisualTextBox::GetDefaultValue()
{
    auto* box = dynamic_cast<CTextBox*>(GetFormElement());
    return box ? box->GetDefaultValue() : QString();
}

// Without an element, or with one of another type, the value is dropped silently.
void CVisualTextBox::SetDefaultValue(const QString& value)
{
    if (auto* box = dynamic_cast<CTextBox*>(GetFormElement()))
        box->SetDefaultValue(value);
}

// Works on any kind of element, so no cast is needed. The name is passed on without a check here.
void CVisualTextBox::SetName(const QString& name)
{
    if (CFormElement* element = GetFormElement())
        element->SetName(name);
}

// --- number field ---

CVisualDecimalField::CVisualDecimalField(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    const int height = TextboxHeight(document);
    SetupKind(QStringLiteral("Decimal"), QSize(120, height), QSize(20, height), QSize(-1, height));
    // The document goes along as an extra argument for the dialog, which shows and reads the
    // default value in the number format of the document's culture.
    SetOwnedDialogMaker<CPropsDlgDecimalField>(this, m_dialog, CPropsDlgDecimalField::IDD, {}, handler,
                                               document);
}

CVisualDecimalField::~CVisualDecimalField()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualDecimalField::CreateFormElement()
{
    CFormElement* element = MakeFormElement(eDecimalField);
    // The cast of a null element gives null, so a failed creation skips the setup and is returned
    // to the caller as null.
    if (auto* field = dynamic_cast<CDecimalField*>(element))
        field->InitValidation();
    return element;
}

void CVisualDecimalField::Draw(QPainter* painter, const CRect& rect)
{
    auto* field = dynamic_cast<CDecimalField*>(GetFormElement());
    CFormData* document = GetFormData();
    // The value is written with the document's locale, or with a null locale when there is no
    // document; without an element the box stays empty.
    const QString text =
        field ? field->GetDefaultValueString(document ? document->GetLocaleInfoW() : nullptr) : QString();
    // Only a field set to right alignment gets the other flags; otherwise they are the ones the
    // text box uses.
    const unsigned align = field && field->IsRightAlign() ? 0x23 : 0x13;
    CStyleDrawObject draw(painter);
    draw.DrawTextbox(DocumentTextboxStyle(GetFormData()), Normalized(rect), text, align);
}

CDiagramEntity* CVisualDecimalField::Clone()
{
    return CloneAs<CVisualDecimalField>();
}

void CVisualDecimalField::OnMovingIntoEditor()
{
    KeepTextboxHeight(this, TextboxHeight(GetFormData()));
}

// --- multi-line box ---

CVisualMultiline::CVisualMultiline(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    // Unlike the one-line fields, both maximum sizes are open, so the user can resize the box in
    // both directions from 40 x 40 up.
    SetupKind(QStringLiteral("Multiline"), QSize(80, 40), QSize(40, 40), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgMultiline>(this, m_dialog, CPropsDlgMultiline::IDD, {}, handler);
}

CVisualMultiline::~CVisualMultiline()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualMultiline::CreateFormElement()
{
    CFormElement* element = MakeFormElement(eMultilineText);
    if (auto* text = dynamic_cast<CMultilineTextElement*>(element))
        text->SetData(0, 0, QString());
    return element;
}

void CVisualMultiline::Draw(QPainter* painter, const CRect& rect)
{
    auto* element = dynamic_cast<CMultilineTextElement*>(GetFormElement());
    // The three sample lines are for drawing without an element; an element with no default text
    // gives an empty box.
    const QString text =
        element ? element->GetDefaultText() : QStringLiteral("Multiline Textbox\nLine1\nLine2");
    CMultilineboxStyle* style = nullptr;
    if (CFormData* document = GetFormData(); document && document->GetFormStyle2())
        style = dynamic_cast<CMultilineboxStyle*>(
            document->GetFormStyle2()->GetElementStyle(CFormStyle2::eMultilineboxStyle));
    // The default look is the browser's, whatever the style holds.
    std::unique_ptr<CMultilineboxStyle> fresh;
    // From here on style is not null. The replacement is held by fresh, declared outside this
    // block, because style points into it until the drawing ends.
    if (!style || style->IsDefaultStyle()) {
        fresh = std::make_unique<CMultilineboxStyle>(nullptr);
        style = fresh.get();
    }

    CStyleDrawObject draw(painter);
    const CRect box = Normalized(rect);
    CBackgroundStyle background;
    background.SetSolidBg(style->GetBgColor());
    CCurvyCornerStyle* corner = style->GetCorner();
    // A round box is filled and framed in one call, since the fill has to follow the corners. A
    // square one is filled first, so that the border lies on top.
    if (corner->IsCurvyCorner()) {
        draw.DrawRoundRect(style->GetBorder(), &background, corner, box);
    } else {
        draw.DrawBackGround(&background, box, nullptr);
        draw.DrawBorder(style->GetBorder(), box);
    }
    // For a box 200 wide and 100 high at 0,0 with a border of 1, the inner area is 1 to 199, the
    // scroll bar 182 to 198 and the text 2 to 180 across.
    const int border = style->GetBorder()->GetWidth();
    const CRect inner = Inflate(box, -border, -border);
    const CRect strip(box.right - 17 - border, box.top + 1, box.right - 1 - border, box.bottom - 1);
    // The scroll bar is clipped to the inner area with its corners, so that it does not stick out
    // of a rounded box.
    draw.SetClipRect(inner, corner);
    draw.DrawScrollbar(strip);
    const CRect textArea = Inflate(CRect(inner.left, inner.top, strip.left - 1, inner.bottom), -1, -1);
    // The narrower clip keeps long lines from running into the scroll bar.
    draw.SetClipRect(textArea);
    draw.DrawTextW(text, style->GetFont(), textArea, 0);
}

CDiagramEntity* CVisualMultiline::Clone()
{
    return CloneAs<CVisualMultiline>();
}

void CVisualMultiline::DisplayPreview(QPainter* painter, const CRect& rect)
{
    // A preview 300 wide is drawn from 40 to 260. One of 220 or less is used in full, without the
    // 2 pixels taken off at top and bottom.
    CRect preview = rect;
    if (preview.Width() > 220) {
        preview.left += (preview.Width() - 220) / 2;
        preview.right = preview.left + 220;
        preview.top += 2;
        preview.bottom -= 2;
    }
    Draw(painter, preview);
}

// --- hidden field ---

CVisualHiddenElement::CVisualHiddenElement(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    // The width is open, while the height may go from 10 to 22.
    SetupKind(QStringLiteral("Hidden"), QSize(40, 18), QSize(10, 10), QSize(-1, 22));
    SetOwnedDialogMaker<CPropsDlgHiddenField>(this, m_dialog, CPropsDlgHiddenField::IDD, {}, handler);
}

CVisualHiddenElement::~CVisualHiddenElement()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualHiddenElement::CreateFormElement()
{
    return MakeFormElement(eHidden);
}

void CVisualHiddenElement::Draw(QPainter* painter, const CRect& rect)
{
    // Only the outline is drawn, not the value. Saving and restoring keeps the dotted pen from
    // reaching whatever is painted next.
    painter->save();
    painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    PaintRectangle(painter, Normalized(rect));
    painter->restore();
}

CDiagramEntity* CVisualHiddenElement::Clone()
{
    return CloneAs<CVisualHiddenElement>();
}

// --- file upload ---

CVisualFileUpload::CVisualFileUpload(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    // Default, minimum and maximum are the same size, which fixes the field.
    SetupKind(QStringLiteral("FileUpload"), QSize(220, 24), QSize(220, 24), QSize(220, 24));
    SetOwnedDialogMaker<CPropsDlgFileUpload>(this, m_dialog, CPropsDlgFileUpload::IDD, {}, handler);
}

CVisualFileUpload::~CVisualFileUpload()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualFileUpload::CreateFormElement()
{
    CFormElement* element = MakeFormElement(eFileUpload);
    if (auto* file = dynamic_cast<CFileElement*>(element))
        file->SetData(0);
    return element;
}

void CVisualFileUpload::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    // In a width of 220 the field runs from 0 to 146 and the button from 148 to 220, which leaves
    // a gap of 2.
    const CRect field(r.left, r.top, r.right - 74, r.bottom);
    const CRect button(r.right - 72, r.top + 1, r.right, r.bottom);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QColor(171, 173, 179));
    painter->setBrush(Qt::white);
    PaintRectangle(painter, field);
    painter->setPen(QColor(112, 112, 112));
    painter->setBrush(QColor(236, 236, 236));
    PaintRectangle(painter, button);
    // The caption takes the canvas widget's font; when the editor is no widget, the painter's
    // current font stays.
    if (auto* canvas = dynamic_cast<QWidget*>(GetEditor()))
        painter->setFont(canvas->font());
    painter->setPen(Qt::black);
    painter->drawText(button.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Browse..."));
    painter->restore();
}

CDiagramEntity* CVisualFileUpload::Clone()
{
    return CloneAs<CVisualFileUpload>();
}

// --- multiple-file upload ---

CVisualFileUploadEx::CVisualFileUploadEx(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler)
{
    SetupKind(QStringLiteral("FileUploadEx"), QSize(180, 170), QSize(165, 170), QSize(-1, 170));
    SetOwnedDialogMaker<CPropsDlgFileUploadEx>(this, m_dialog, CPropsDlgFileUploadEx::IDD, {}, handler);
}

CVisualFileUploadEx::~CVisualFileUploadEx()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualFileUploadEx::CreateFormElement()
{
    CFormElement* element = MakeFormElement(eFileUploadEx);
    // Remembered until the object enters the canvas, where OnAddObjectToCanvas sets the default
    // limits. Clearing it there makes this happen once per created element.
    m_newElement = element != nullptr;
    return element;
}

void CVisualFileUploadEx::OnAddObjectToCanvas()
{
    CVisualFormElement::OnAddObjectToCanvas();
    // Only for an element made here: the limits of a pasted copy, or of an
    // element that an undo brings back, are the user's.
    if (!m_newElement)
        return;
    m_newElement = false;
    if (auto* upload = dynamic_cast<CFileUploadEx*>(GetFormElement()))
        upload->Initialize();
}

void CVisualFileUploadEx::Draw(QPainter* painter, const CRect& rect)
{
    // Without an element (a preview) the look of a new one.
    CFileUploadEx defaults;
    auto* upload = dynamic_cast<CFileUploadEx*>(GetFormElement());
    if (!upload)
        upload = &defaults;
    CFileUploadExStyle* style = upload->GetStyle();
    const CRect r = Normalized(rect);

    CStyleDrawObject draw(painter);
    draw.DrawBox(style->GetMainBox(), r);
    CRect button = r;
    // The tiles are placed 10 below the bottom of the rectangle left in button.
    draw.DrawBoxedText(style->GetButton(), upload->GetButtonLabel(), r, &button);
    draw.SetClipRect(r);
    // The tiles start at 10, 135, 260, 385 and 510 from the left edge. At the default width of 180
    // only the first fits whole and the second in part; the clip set above cuts off the rest.
    for (int k = 0; k < 5; ++k) {
        const int left = r.left + 10 + 125 * k;
        const int top = button.bottom + 10;
        DrawFileTile(draw, style, CRect(left, top, left + 120, top + 105));
    }
}

CDiagramEntity* CVisualFileUploadEx::Clone()
{
    return CloneAs<CVisualFileUploadEx>();
}
