/*
 * Draws the box, line and image objects of a form and ties each to its form element and property
 * dialog. Draw reads the style or picture file from the element each time, so a saved change shows
 * at the next repaint. A titled box is laid out from its measured text: the title sits across the
 * top edge, the outline is left open there, and the resulting rectangles are stored in the
 * element. The image leaves its picture to a display object and, while being resized, lets one
 * side lead and derives the other.
 */
#include "ShapeObjects.h"

#include <QPainter>

#include <cstdlib>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "ControlStyles.h"
#include "DiagramHelpers.h"
#include "ElementPageIds.h"
#include "ElementPropertyPages.h"
#include "ImageDisplayObject.h"
#include "ImageElement.h"
#include "InputFieldDialogs.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"
#include "StylePropertyPages.h"
#include "TextDialogs.h"
#include "VisualElements.h"

using namespace DiagramHelpers;

namespace {
// Gives null when there is no element or when it is not a line.
CSimpleBorderStyle* LineStyleOf(CFormElement* element)
{
    auto* line = dynamic_cast<CLineElement*>(element);
    return line ? line->GetStyle() : nullptr;
}

// A quarter arc in the square of size at x, y from start, in degrees
// clockwise from three o'clock as the screen shows them.
void AddArc(QPainterPath& path, double x, double y, double size, double start)
{
    // Qt counts arc angles counter-clockwise, hence the minus signs: start 270 becomes -270, the
    // top of the circle, and the sweep of -90 runs clockwise to its right side. arcTo also joins
    // the current point to the arc's start with a straight line, so the outline stays connected.
    path.arcTo(QRectF(x, y, size, size), -start, -90);
}
} // namespace

// --- box ---

CVisualBoxElement::CVisualBoxElement(CFormData* document) : CVisualFormElement(document)
{
    SetupKind(QStringLiteral("BoxElement"), QSize(140, 140), QSize(5, 5), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgBoxElement2>(this, m_dialog, CPropsDlgBoxElement2::IDD, {}, document);
}

CVisualBoxElement::~CVisualBoxElement()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualBoxElement::CreateFormElement()
{
    return MakeFormElement(eBoxElement);
}

void CVisualBoxElement::Draw(QPainter* painter, const CRect& rect)
{
    auto* box = dynamic_cast<CBoxElement*>(GetFormElement());
    CBoxElementStyle* style = box ? box->GetStyle() : nullptr;
    if (!style)
        return;
    const CRect r = Normalized(rect);
    CCurvyCornerStyle* curve = style->GetCurve();
    const bool rounded = curve && curve->IsCurvyCorner();
    CStyleDrawObject draw(painter);
    const QString title = box->GetTitle();
    if (title.isEmpty()) {
        if (rounded) {
            draw.DrawRoundRect(style->GetBorderStyle(), style->GetBgStyle(), curve, r);
        } else {
            draw.DrawBackGround(style->GetBgStyle(), r);
            draw.DrawBorder(style->GetBorderStyle(), r);
        }
        return;
    }

    const int p = style->GetTitlePadding();
    const int c = rounded ? curve->GetCurve() : 0;
    CRect measured;
    draw.MeasureText(title, style->GetTitleFont(), r, measured, 0);
    const int w = measured.Width();
    const int h = measured.Height();
    // With the box at (0, 0), c 10, p 2 and a text of 60x16, the title spans 15 to 79 across and 0
    // to 20 down. The frame then starts at 10, so its top edge runs through the middle of the
    // title.
    const CRect titleRect(r.left + c + 5, r.top, r.left + c + 5 + w + 2 * p, r.top + h + 2 * p);
    const CRect frame(r.left, r.top + (h + 2 * p) / 2, r.right, r.bottom);

    // The outline needs a gap for the title and is drawn separately below, so the rounded fill
    // gets a border of width zero.
    if (rounded) {
        CSimpleBorderStyle none;
        none.SetWidth(0);
        draw.DrawRoundRect(&none, style->GetBgStyle(), curve, frame);
    } else {
        draw.DrawBackGround(style->GetBgStyle(), frame);
    }
    CSimpleBorderStyle* border = style->GetBorderStyle();
    // The full value is compared with the transparent marker first; the mask below then keeps only
    // the 24 colour bits.
    const quint32 colour = border->GetColor()->GetColor();
    if (border->GetWidth() > 0 && colour != kColorTransparent) {
        painter->setPen(QPen(BvnColorFromRef(colour & 0xFFFFFFu), border->GetWidth(), Qt::SolidLine,
                             Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(GetTitledFramePath(frame, titleRect.left, titleRect.right, c));
    }
    // Painted after the fill and outline but before the text, since each step covers what lies
    // beneath it.
    draw.DrawBackground(style->GetTitleBgColor(), titleRect);
    draw.DrawTextW(title, style->GetTitleFont(), Offset(titleRect, p, p), 0);
    // Drawing also writes to the element: these rectangles depend on the measured text and are
    // known only here.
    box->SetRects(frame.left, frame.top, frame.right, frame.bottom, titleRect.left, titleRect.top,
                  titleRect.right, titleRect.bottom);
}

QPainterPath CVisualBoxElement::GetTitledFramePath(const CRect& frame, int titleLeft, int titleRight, int c)
{
    const double l = frame.left;
    const double y = frame.top;
    const double r = frame.right;
    const double b = frame.bottom;
    QPainterPath path;
    // Square corners: the path starts right of the title, runs clockwise around the frame and
    // stops left of the title, never closed.
    if (c <= 0) {
        path.moveTo(titleRight, y);
        path.lineTo(r, y);
        path.lineTo(r, b);
        path.lineTo(l, b);
        path.lineTo(l, y);
        path.lineTo(titleLeft, y);
        return path;
    }
    // The arc's diameter is twice the radius but no more than the shorter side: c 10 gives 20, or
    // 12 in a frame of 100x12.
    const double d = qMin(2 * c, qMin(frame.Width(), frame.Height()));
    path.moveTo(titleRight, y);
    // A straight piece is added only where the title ends before the corner: with r 100 and c 10,
    // a title ending at 80 gets a line to 90, one ending at 95 gets none.
    if (titleRight < r - c)
        path.lineTo(r - c, y);
    AddArc(path, r - d - 1, y, d, 270);
    path.lineTo(r, y + c);
    path.lineTo(r, b - c);
    AddArc(path, r - d - 1, b - d - 1, d, 0);
    path.lineTo(r - c, b);
    path.lineTo(l + c, b);
    AddArc(path, l, b - d - 1, d, 90);
    path.lineTo(l, b - c);
    path.lineTo(l, y + c);
    AddArc(path, l, y, d, 180);
    if (l + c < titleLeft)
        path.lineTo(titleLeft, y);
    return path;
}

CDiagramEntity* CVisualBoxElement::Clone()
{
    return CloneWith<CVisualBoxElement>(GetFormData());
}

// --- lines ---

CVisualHorizLine::CVisualHorizLine(CFormData* document) : CVisualFormElement(document)
{
    SetupKind(QStringLiteral("HorizontalLine"), QSize(140, 10), QSize(5, 5), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgStyle>(this, m_dialog, IDD_PROPS_STYLE, {}, document);
}

CVisualHorizLine::~CVisualHorizLine()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualHorizLine::CreateFormElement()
{
    return MakeFormElement(eHorizLine);
}

void CVisualHorizLine::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    // Integer division drops an odd half: top 20 and bottom 31 put the line at 25.
    const int m = r.top + (r.bottom - r.top) / 2;
    CStyleDrawObject draw(painter);
    draw.DrawLine(LineStyleOf(GetFormElement()), r.left, m, r.right, m);
}

CDiagramEntity* CVisualHorizLine::Clone()
{
    return CloneWith<CVisualHorizLine>(GetFormData());
}

CVisualVertLine::CVisualVertLine(CFormData* document) : CVisualFormElement(document)
{
    SetupKind(QStringLiteral("VerticalLine"), QSize(10, 140), QSize(5, 5), QSize(-1, -1));
    // CPropsDlgStyle reads its title in OnInitDialog, so the title has to be set before the dialog
    // builds its controls.
    SetOwnedDialogMaker<CPropsDlgStyle>(
        this, m_dialog, IDD_PROPS_STYLE,
        [](CPropsDlgStyle* d) { d->SetTitle(QStringLiteral("Vertical Line Properties")); }, document);
}

CVisualVertLine::~CVisualVertLine()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualVertLine::CreateFormElement()
{
    return MakeFormElement(eVertLine);
}

void CVisualVertLine::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    const int m = r.left + (r.right - r.left) / 2;
    CStyleDrawObject draw(painter);
    draw.DrawLine(LineStyleOf(GetFormElement()), m, r.top, m, r.bottom);
}

CDiagramEntity* CVisualVertLine::Clone()
{
    return CloneWith<CVisualVertLine>(GetFormData());
}

// --- image ---

CVisualImage::CVisualImage(CFormData* document, IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler), m_image(std::make_unique<CImageDisplayObject>(this))
{
    SetupKind(QStringLiteral("Image"), QSize(140, 140), QSize(5, 10), QSize(-1, -1));
    SetOwnedDialogMaker<CPropsDlgImage>(this, m_dialog, CPropsDlgImage::IDD, {}, handler);
}

CVisualImage::~CVisualImage()
{
    ReleaseOwnedDialog(this, m_dialog);
}

void CVisualImage::LoadImageW(int resize)
{
    if (auto* image = dynamic_cast<CImageElement*>(GetFormElement()))
        m_image->Load(image->GetImageFile(), resize != 0);
}

void CVisualImage::UpdateForAspectRatio(CRect& rect, EMoveCode code)
{
    int w = 0;
    int h = 0;
    if (m_image->IsLoaded())
        m_image->GetLoadedImageSize(w, h);
    // Also guards the divisions below, as both sizes stay 0 while no picture is loaded.
    if (w <= 0 || h <= 0)
        return;
    // For a picture of 400x300, a width of 200 gives a height of 150, and a height of 150 gives a
    // width of 200. Multiplying before dividing keeps the ratio, and 64 bits keep the product from
    // overflowing.
    if (code == eMoveWidth)
        rect.bottom = rect.top + int(qint64(rect.right - rect.left) * h / w);
    else
        rect.right = rect.left + int(qint64(rect.bottom - rect.top) * w / h);
}

CFormElement* CVisualImage::CreateFormElement()
{
    return MakeFormElement(eImage);
}

void CVisualImage::Draw(QPainter* painter, const CRect& rect)
{
    auto* image = dynamic_cast<CImageElement*>(GetFormElement());
    m_image->Draw(painter, Normalized(rect), image ? image->GetImageFile() : QString());
}

CDiagramEntity* CVisualImage::Clone()
{
    return CloneAs<CVisualImage>();
}

void CVisualImage::InitEditor(IDiagramEditor* editor)
{
    CVisualFormElement::InitEditor(editor);
    m_image->SetEditor(editor);
}

void CVisualImage::BeforeMove(CRect& newRect, CObjectMoveArray* moves)
{
    CVisualFormElement::BeforeMove(newRect, moves);
    m_moveCode = eMoveNone;
}

void CVisualImage::OnMove(const CRect& oldRect, CRect& newRect)
{
    // The base goes first so that the proportions have the last word on newRect.
    CVisualFormElement::OnMove(oldRect, newRect);
    if (!m_image->IsLoaded())
        return;
    if (m_moveCode == eMoveNone) {
        const int dw = oldRect.Width() - newRect.Width();
        const int dh = oldRect.Height() - newRect.Height();
        // A plain move changes no size and leaves the leading side open for a later step.
        if (dw == 0 && dh == 0)
            return;
        // The side that changed more leads, and a tie goes to the height: changes of 10 and 4 pick
        // the width, 5 and 5 the height. The choice holds until the next BeforeMove, so the lead
        // cannot flip during a drag.
        m_moveCode = std::abs(dh) < std::abs(dw) ? eMoveWidth : eMoveHeight;
    }
    UpdateForAspectRatio(newRect, m_moveCode);
}
