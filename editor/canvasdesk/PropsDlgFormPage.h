#pragma once

#include <memory>

#include "DiagramPropertyDlg.h"

class CDlgConditions;
class CFormData;
class CFormPage;
class CVisualPage;
class QCheckBox;
class QGroupBox;
class QLineEdit;

// The property box of a form page: its title, whether it is shown only when
// its conditions are met, and the conditions themselves in the condition
// pane. Closing writes everything into the page and, when the title changed,
// records one undoable step through the visual page.
class CPropsDlgFormPage : public CDiagramPropertyDlg
{
    Q_OBJECT
public:
    // All borrowed; the visual page owns this dialog.
    CPropsDlgFormPage(CFormData* document, CFormPage* page, CVisualPage* visualPage,
                      QWidget* parent = nullptr);
    ~CPropsDlgFormPage() override;

    // Fills the controls and keeps a copy of the page as it was shown.
    void SetValues() override;
    // Writes the controls into the page and records the change. Without a
    // copy from SetValues (the box was closed already) it does nothing.
    void OnHiding() override;

    CDlgConditions* GetConditionsPane() const { return m_pane.get(); }

protected:
    void OnInitDialog() override;
    // Tells the canvas that the page's box closed.
    void OnOK() override;

private:
    // The conditions show with the check box ticked; the dialog grows and
    // shrinks with them.
    void UpdateLayout();

    CFormPage* m_page;
    CVisualPage* m_visualPage;
    std::unique_ptr<CFormPage> m_before;
    std::unique_ptr<CDlgConditions> m_pane;
    QLineEdit* m_title = nullptr;
    QCheckBox* m_showOnCondition = nullptr;
    QGroupBox* m_outerGroup = nullptr;
    QGroupBox* m_conditionsGroup = nullptr;
};
