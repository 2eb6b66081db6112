#pragma once

#include <memory>

#include "DiagramPropertyDlg.h"

class CDlgConditions;
class CFormData;
class CFormSectionData;

// The property box of a page section: the conditions under which the section
// is shown, in the condition pane. Close writes them and records one
// undoable step when they changed; a box hidden any other way (Esc, or
// another box opening) drops the edits and leaves the section as it was.
class CPropsDlgSection : public CDiagramPropertyDlg
{
    Q_OBJECT
public:
    // Both borrowed; the section object owns this dialog.
    CPropsDlgSection(CFormSectionData* section, CFormData* document, QWidget* parent = nullptr);
    ~CPropsDlgSection() override;

    // Fills the pane and keeps a copy of the section as it was shown.
    void SetValues() override;
    void OnHiding() override;

    CDlgConditions* GetConditionsPane() const { return m_pane.get(); }

protected:
    void OnInitDialog() override;

private:
    // The pane changes the section's conditions as the user edits them: the
    // copy taken at showing puts them back.
    void DropEdits();

    CFormSectionData* m_section;
    std::unique_ptr<CFormSectionData> m_before;
    std::unique_ptr<CDlgConditions> m_pane;
};
