#pragma once

#include <memory>

#include "DialogBase.h"

class CConditions;
class CDlgConditions;
class CFormData;
class CSimpleEmailAddress;
class CXCheckBox;
class CXEdit;
class QLabel;

// One recipient of the owner's mail: name, address, and the conditions under
// which it gets the mail. The conditions are edited on a copy, which
// replaces the recipient's own only on OK.
class CDlgRecipient : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 7839;
    enum EControlId : unsigned {
        IDC_GROUP_RECIPIENT = 7844,
        IDC_EDIT_NAME = 7841,
        IDC_EDIT_EMAIL = 7842,
        IDC_CHECK_CONDITIONAL = 7843,
        IDC_STATIC_CONDITIONS = 7831,
    };

    // Both borrowed.
    CDlgRecipient(CSimpleEmailAddress* recipient, CFormData* formData, QWidget* parent = nullptr);
    ~CDlgRecipient() override;

    CDlgConditions* GetConditionList() const { return m_pConditionList; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void UpdateConditionList();

    CSimpleEmailAddress* m_pRecipient;
    CFormData* m_pFormData;
    std::unique_ptr<CConditions> m_pConditions; // the copy edited
    CDlgConditions* m_pConditionList = nullptr;
    CXEdit* m_pName = nullptr;
    CXEdit* m_pEmail = nullptr;
    CXCheckBox* m_pConditional = nullptr;
    QLabel* m_pPlaceholder = nullptr;
};
