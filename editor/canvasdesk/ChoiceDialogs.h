#pragma once

#include "InputFieldDialogs.h"

// "Checkbox Properties": the name, the caption (shown on the canvas at once),
// the value submitted when ticked and whether it is ticked by default.
class CPropsDlgCheckbox : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_CHECKBOX;
    explicit CPropsDlgCheckbox(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    QLineEdit* m_caption = nullptr;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_checked = nullptr;
    // Set while Load fills the controls.
    bool m_loading = false;
};
