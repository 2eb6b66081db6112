#pragma once

#include <memory>
#include <vector>

#include "CanvasDeskEvents.h"
#include "VisualFormObject.h"

class CFormData;
class CFormPage;
class CFormSectionData;
class CPropsDlgSection;

// A conditional section of a page on the canvas: a band as wide as the page
// that the user moves and resizes only vertically, that carries the form
// elements lying inside it when it moves, and that keeps other objects from
// straddling its top and bottom edges.
//
// The section's data (top, bottom, conditions) belongs to the document page's
// section list while the section is on the canvas; a new section, a removed
// one and a copy own their data (the owning flag) and delete it with
// themselves.
class CFormSection : public CVisualFormObject, public ICanvasDeskEvents
{
public:
    // With no data the section makes its own, which it owns.
    CFormSection(CFormPage* page, CFormData* document, CFormSectionData* section = nullptr);
    ~CFormSection() override;

    // Across the canvas (its width) from the data's top to its bottom.
    void PlaceLoadedSection();
    CFormSectionData* GetSectionData() const { return m_section; }
    CFormPage* GetFormPage() const { return m_page; }
    bool IsDataOwner() const { return m_owning; }
    // Made when not made yet.
    CPropsDlgSection* GetSectionDialog()
    {
        GetPropertyDialog();
        return m_dialog.get();
    }

    // --- CDiagramEntity ---
    // A copy of the data, owned by the copy until it enters a page.
    CDiagramEntity* Clone() override;
    // Only the top and bottom widen the page's bounding rectangle.
    void IncludeInRect(CRect& rect) const override;
    void Draw(QPainter* painter, const CRect& rect) override;
    // The left and right middle handles give no cursor, the others the
    // north-south one.
    Qt::CursorShape GetCursor(int hit) const override;
    // The start of a gesture: the form elements inside the section are
    // collected and save their rectangles too.
    void SaveRect() override;
    void ClearSavedRect() override;
    void ChangeProperties(IEntityPropertyContainer* properties) override;
    // A move records the carried elements in moves (or moves them at once
    // without moves).
    void BeforeMove(CRect& newRect, CObjectMoveArray* moves) override;
    void DrawSelectionMarkers(QPainter* painter, const CRect& rect) override;
    // Handles twice the marker size, outside the band; none at the sides.
    CRect GetSelectionMarkerRect(int hit, const CRect& rect) const override;

    // --- CVisualFormObject ---
    bool IsFormElement() override { return false; }
    bool IsSection() override { return true; }
    bool IsVerticalResizePossible() override { return true; }
    bool IsHorizontalResizePossible() override { return false; }
    // The data enters the section list of the document page the section
    // lands on.
    void OnAddObjectToCanvas() override;
    void OnRemoveObjectFromCanvas() override;
    // Full width, the data follows, and a move carries the contents.
    void OnRectUpdate() override;
    ICanvasDeskEvents* GetEditorEventReceiver() override { return this; }
    QString GetName() const override;

    // --- ICanvasDeskEvents ---
    // Pulls an element wholly inside or outside the band and keeps another
    // section off it.
    void BeforeMovingObject(CDiagramEntity* object, CRect& rect) override;

private:
    void ApplyFullWidthAndData();
    // The form elements of the page whose top lies in the band, as the page
    // is written.
    void CollectContainedObjects();
    // True when rect is reference moved up or down (dy, which may be 0), not
    // resized.
    static bool IsVerticalMove(const CRect& reference, const CRect& rect, int& dy);

    std::vector<CDiagramEntity*> m_contained;
    CFormSectionData* m_section;
    CFormPage* m_page;
    bool m_owning;
    // The place the section had in its page's list when it left the page
    // (-1: none): an undo puts it back there.
    int m_sectionAt = -1;
    CFormData* m_document;
    CRect m_previous;
    // Edits the conditions of m_section; registered as the property box.
    std::unique_ptr<CPropsDlgSection> m_dialog;
};
