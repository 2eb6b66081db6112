#include "FormSection.h"

#include <QPainter>

#include <utility>

#include "DiagramHelpers.h"
#include "ElementSnapshots.h"
#include "FormElement.h"
#include "FormPages.h"
#include "ObjectMoveArray.h"
#include "PageDialogIds.h"
#include "PropsDlgSection.h"
#include "VisualPage.h"

using namespace DiagramHelpers;

namespace {
// Whether the band's rows hold y; the sides play no part (a field may run
// past the page's right side).
bool InRows(const CRect& band, int y)
{
    return y >= band.top && y < band.bottom;
}

CRect WithTop(const CRect& r, int top)
{
    return Offset(r, 0, top - r.top);
}

CRect WithBottom(const CRect& r, int bottom)
{
    return Offset(r, 0, bottom - r.bottom);
}
} // namespace

CFormSection::CFormSection(CFormPage* page, CFormData* document, CFormSectionData* section)
    : m_section(section ? section : new CFormSectionData), m_page(page), m_owning(section == nullptr),
      m_document(document)
{
    SetConstraints(QSize(10, 10), QSize(-1, -1));
    // Not through the rectangle update: a section made on loaded data must
    // not write this first rectangle into it.
    SafeSetRect(0, 0, 120, 100);
    CDiagramEntity::SetName(QStringLiteral("Section"));
    SetType(QStringLiteral("Section"));
    SetPropertyDialogMaker(
        [this, document] {
            m_dialog = std::make_unique<CPropsDlgSection>(m_section, document);
            return m_dialog.get();
        },
        IDD_PROPS_SECTION);
}

CFormSection::~CFormSection()
{
    // The box borrows the data.
    SetPropertyDialog(nullptr, 0);
    m_dialog.reset();
    if (m_owning)
        delete m_section;
}

void CFormSection::PlaceLoadedSection()
{
    const int width = GetEditor() ? GetEditor()->GetCanvasWidth() : int(GetRight());
    SafeSetRect(0, m_section->GetTopY(), width, m_section->GetBottomY());
}

CDiagramEntity* CFormSection::Clone()
{
    auto* clone = new CFormSection(m_page, m_document, m_section->Clone());
    clone->m_owning = true;
    clone->Copy(this);
    return clone;
}

void CFormSection::IncludeInRect(CRect& rect) const
{
    rect.top = qMin(rect.top, Rnd(qMin(GetTop(), GetBottom())));
    rect.bottom = qMax(rect.bottom, Rnd(qMax(GetTop(), GetBottom())));
}

void CFormSection::Draw(QPainter* painter, const CRect& rect)
{
    const CRect r = Normalized(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(QRectF(r.left, r.top, r.Width(), r.Height()), QColor(0, 0, 255, 14));
    // Pixel centres lie on whole coordinates, as the vector drawing has them.
    const auto line = [painter](const QColor& colour, double width, double x1, double y, double x2) {
        painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPointF(x1 + 0.5, y + 0.5), QPointF(x2 + 0.5, y + 0.5));
    };
    const QColor edge(0x66, 0x66, 0x66);
    const QColor band(0xCC, 0xCC, 0xCC);
    line(edge, 1, r.left, r.top, r.right);
    line(edge, 1, r.left, r.bottom, r.right);
    line(band, 3, r.left + 1, r.top + 2, r.right - 1);
    line(band, 3, r.left + 1, r.bottom - 2, r.right - 1);
    painter->restore();
}

Qt::CursorShape CFormSection::GetCursor(int hit) const
{
    return hit == DEHT_LEFTMIDDLE || hit == DEHT_RIGHTMIDDLE ? Qt::BlankCursor : Qt::SizeVerCursor;
}

void CFormSection::SaveRect()
{
    CollectContainedObjects();
    for (CDiagramEntity* object : m_contained)
        object->SaveRect();
    CVisualFormObject::SaveRect();
}

void CFormSection::ClearSavedRect()
{
    // A selected element is the canvas's own: its saved rectangle still
    // has to reach the canvas's record of the gesture.
    for (CDiagramEntity* object : m_contained)
        if (!object->IsSelected())
            object->ClearSavedRect();
    m_contained.clear();
    CVisualFormObject::ClearSavedRect();
    m_previous = CRect();
}

void CFormSection::ChangeProperties(IEntityPropertyContainer* properties)
{
    auto* snapshot = dynamic_cast<CSectionPropertyContainer*>(properties);
    if (!snapshot || !snapshot->GetSection())
        return;
    snapshot->GetSection()->CopyTo(m_section);
    if (IDiagramEditor* editor = GetEditor())
        editor->EntityPropertiesUpdated();
}

void CFormSection::BeforeMove(CRect& newRect, CObjectMoveArray* moves)
{
    int dy = 0;
    if (!IsVerticalMove(Normalized(GetRect()), Normalized(newRect), dy))
        return;
    for (CDiagramEntity* object : m_contained) {
        // Another selected section over the same rows carries it already:
        // recorded twice, its second record would hold the rectangle the
        // first one cleared.
        if (object->IsSelected() || (moves && moves->Holds(object)))
            continue;
        const CRect moved = Offset(Normalized(object->GetRect()), 0, dy);
        if (moves)
            moves->Add(object, moved);
        else
            object->SetRect(moved);
    }
    if (!moves)
        return;
    // The recorded step carries them from now on; carried again when the
    // step sets this section's rectangle they would move twice.
    for (CDiagramEntity* object : m_contained)
        if (!object->IsSelected())
            object->ClearSavedRect();
    m_contained.clear();
}

void CFormSection::DrawSelectionMarkers(QPainter* painter, const CRect& rect)
{
    painter->setPen(QPen(QColor(51, 51, 153), 1));
    painter->setBrush(QColor(204, 204, 238));
    for (int hit :
         {DEHT_TOPMIDDLE, DEHT_BOTTOMMIDDLE, DEHT_TOPLEFT, DEHT_TOPRIGHT, DEHT_BOTTOMLEFT, DEHT_BOTTOMRIGHT})
        PaintRectangle(painter, GetSelectionMarkerRect(hit, rect));
}

CRect CFormSection::GetSelectionMarkerRect(int hit, const CRect& rect) const
{
    const int cx = GetMarkerSize().width();
    const int cy = GetMarkerSize().height();
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const int m = l + (r - l) / 2;
    switch (hit) {
    case DEHT_TOPLEFT:
        return CRect(l, t - 2 * cy, l + 2 * cx, t);
    case DEHT_TOPMIDDLE:
        return CRect(m - cx, t - 2 * cy, m + cx, t);
    case DEHT_TOPRIGHT:
        return CRect(r - 2 * cx, t - 2 * cy, r, t);
    case DEHT_BOTTOMLEFT:
        return CRect(l, b, l + 2 * cx, b + 2 * cy);
    case DEHT_BOTTOMMIDDLE:
        return CRect(m - cx, b, m + cx, b + 2 * cy);
    case DEHT_BOTTOMRIGHT:
        return CRect(r - 2 * cx, b, r, b + 2 * cy);
    case DEHT_LEFTMIDDLE:
    case DEHT_RIGHTMIDDLE:
        return CRect();
    default:
        return rect;
    }
}

void CFormSection::OnAddObjectToCanvas()
{
    // A pasted copy lands on the page it is pasted on, not on the page of
    // the section it was copied from.
    if (auto* page = dynamic_cast<CVisualPage*>(GetParent()))
        m_page = page->GetFormPage();
    if (!m_page)
        return;
    m_page->AddSection(m_section, std::exchange(m_sectionAt, -1));
    ApplyFullWidthAndData();
    m_owning = false;
}

void CFormSection::OnRemoveObjectFromCanvas()
{
    if (!m_page || m_owning)
        return;
    m_sectionAt = m_page->RemoveSection(m_section);
    m_owning = true;
}

void CFormSection::OnRectUpdate()
{
    ApplyFullWidthAndData();
    const CRect rect = Normalized(GetRect());
    const CRect reference = !IsEmpty(m_previous) ? m_previous : Normalized(GetSavedRect());
    int dy = 0;
    if (!IsEmpty(reference) && IsVerticalMove(reference, rect, dy) && dy != 0)
        for (CDiagramEntity* object : m_contained)
            if (!object->IsSelected())
                object->MoveRect(0, dy);
    m_previous = rect;
}

QString CFormSection::GetName() const
{
    return QStringLiteral("FormSection");
}

void CFormSection::BeforeMovingObject(CDiagramEntity* object, CRect& rect)
{
    if (!object)
        return;
    const CRect s = Normalized(GetRect());
    rect = Normalized(rect);
    auto* visual = dynamic_cast<CVisualFormObject*>(object);
    if (!visual)
        return;
    const bool topLeftInside = Contains(s, QPoint(rect.left, rect.top));
    const bool bottomRightInside = Contains(s, QPoint(rect.right, rect.bottom));
    if (visual->IsFormElement()) {
        // Across the top or bottom edge; a field running past the page's
        // side is no reason to move it up or down.
        const bool topInside = InRows(s, rect.top);
        const bool bottomInside = InRows(s, rect.bottom);
        if (topInside && !bottomInside)
            rect = WithBottom(rect, s.bottom - 2);
        else if (bottomInside && !topInside)
            rect = WithTop(rect, s.top + 2);
    } else if (visual->IsSection() && object != this) {
        if (topLeftInside)
            rect = WithTop(rect, s.bottom);
        else if (bottomRightInside)
            rect = WithBottom(rect, s.top);
        else if (Contains(rect, QPoint(s.left, s.top)))
            rect = WithTop(rect, s.bottom);
    }
}

void CFormSection::ApplyFullWidthAndData()
{
    const double top = qMin(GetTop(), GetBottom());
    const double bottom = qMax(GetTop(), GetBottom());
    if (IDiagramEditor* editor = GetEditor()) {
        const int width = editor->GetCanvasWidth();
        if (GetLeft() != 0 || GetRight() != width)
            SafeSetRect(0, top, width, bottom);
    }
    const CRect rect = Normalized(GetRect());
    m_section->SetRect(rect.top, rect.bottom);
}

void CFormSection::CollectContainedObjects()
{
    m_contained.clear();
    IDiagramEditor* editor = GetEditor();
    if (!editor)
        return;
    const CRect band = Normalized(GetRect());
    for (int i = 0; i < editor->GetObjectCount(); ++i) {
        CDiagramEntity* object = editor->GetObjectAt(i);
        auto* visual = dynamic_cast<CVisualFormObject*>(object);
        if (object == this || !visual || !visual->IsFormElement())
            continue;
        // The generated page writes an element, and each item of a group,
        // into the section its top lies in, whatever its sides and bottom:
        // the move carries what the page moves and hides with the section.
        const CRect r = Normalized(object->GetRect());
        if (CElementRect(r.left, r.top, r.right, r.bottom).StartsIn(band))
            m_contained.push_back(object);
    }
}

bool CFormSection::IsVerticalMove(const CRect& reference, const CRect& rect, int& dy)
{
    dy = rect.top - reference.top;
    return rect.bottom - reference.bottom == dy;
}
