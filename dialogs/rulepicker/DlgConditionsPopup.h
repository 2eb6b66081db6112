#pragma once

#include "DialogBase.h"

class CConditions;
class CDlgConditions;
class CFormData;
class IConditionDlgFilter;

// The conditions panel in a resizable window of its own, "Conditions".
// Conditions added, edited or removed change the list at once, so Cancel
// drops only a changed match choice; Close stores it.
class CDlgConditionsPopup : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2904;

    // All borrowed, as the panel takes them.
    CDlgConditionsPopup(CConditions* conditions, CFormData* formData, IConditionDlgFilter* filter);
    ~CDlgConditionsPopup() override;

    CDlgConditions* GetPanel() const { return m_pPanel; }

    void setVisible(bool visible) override;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CDlgConditions* m_pPanel; // a child of the popup
};
