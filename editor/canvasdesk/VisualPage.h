#pragma once

#include <QString>

#include <memory>

#include "DiagramEntityContainer.h"

class CFormData;
class CFormPage;
class CPropsDlgFormPage;
class QWidget;

// A page of the form editor: the canvas page of objects joined to one page of
// the form document, whose title and show-on-condition settings it edits.
//
// While the page is part of the form, the document's page list owns the
// document page; from the page's removal until it is put back or deleted for
// good, this object holds it (the holds-page flag) and deletes it with
// itself.
class CVisualPage : public CDiagramEntityContainer, public IObjectWithProprtiesBox
{
public:
    // Without a document page the visual page makes an empty one, untitled,
    // and holds it until the document takes it.
    CVisualPage(CFormData* document, IDiagramEditor* canvas, CDiagramClipboardHandler* clipboard,
                CActionDispatcher* dispatcher, CFormPage* page);
    ~CVisualPage() override;

    CFormPage* GetFormPage() const { return m_page; }
    // Empty without a document page.
    QString GetPageTitle() const;
    void SetPageTitle(const QString& title);
    void SetHoldsFormPage(bool holds) { m_holdsPage = holds; }
    bool IsHoldingFormPage() const { return m_holdsPage; }

    // Shows the page's property box beside parent, reporting to owner.
    void ShowProperties(QWidget* parent, IDiagramEditor* owner);
    // A box that was ever shown is hidden and commits its edits; owner
    // learns that it closed.
    void HidePropertiesBox(IDiagramEditor* owner) override;
    CPropsDlgFormPage* GetPropertyDialog() const { return m_dialog.get(); }
    // One undoable step from before to after (both are copied; the step is
    // applied at once), then the canvas repaints.
    void RecordPagePropertiesChange(CFormPage* before, CFormPage* after);
    // Applies a page snapshot: title, show-on-condition flag and conditions.
    // The sections and the element list stay as the canvas keeps them: the
    // section objects of the page hold the document's sections.
    void ChangeProperties(IEntityPropertyContainer* properties) override;

    CFormData* GetFormData() const { return m_document; }
    // Many objects at once (a paste, an undo putting them back): the
    // elements joining the form are named from an index of the form's names
    // made once, not by a walk over every element for each of them.
    void AddObjects(const CDiagramEntityArray& objects) override;
    void PutBack(const CDiagramEntityArray& objects, const std::vector<int>& places) override;

protected:
    // Pasted elements that got new names keep pointing at one another.
    void OnPasted(const CDiagramEntityArray& objects) override;

private:
    CFormData* m_document;
    CFormPage* m_page;
    bool m_holdsPage = false;
    std::unique_ptr<CPropsDlgFormPage> m_dialog;
};
