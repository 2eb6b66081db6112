#pragma once

#include "DlgVCondn.h"

class QComboBox;
class QRadioButton;

// The page of check-box groups, radio groups, list boxes, drop-down lists
// and multi-select boxes: one of the element's items is selected or not.
class CDlgVCondnSelected : public CDlgVCondn
{
    Q_OBJECT
public:
    static constexpr int IDD = 2886;

    explicit CDlgVCondnSelected(QWidget* parent = nullptr);
    ~CDlgVCondnSelected() override;

    // Lists the element's items by caption.
    void SetElement(CFormElement* element) override;
    bool LoadCondition(CConditionalValidation* condition) override;
    bool SaveCondition(CConditionalValidation* condition) override;

protected:
    void CreateControls() override;

private:
    CFormElement* m_pElement = nullptr;
    QComboBox* m_pItems = nullptr; // item data: the CGroupItem*
    QRadioButton* m_pSelected = nullptr;
    QRadioButton* m_pNotSelected = nullptr;
};
