#pragma once

#include "ProcPageBase.h"

class CFormData;
class CFormSecurityData;
class CXCheckBox;
class QPushButton;

// The "Security" panel: the anti-spam checks (not offered for an imported
// form) and the banned visitor addresses.
class CProcPageSecurity : public CProcPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6077;
    enum EControlId : unsigned {
        IDC_GROUP = 6067,
        IDC_CHECK_SECURITY_VALIDATIONS = 6080,
        IDC_CHECK_BAN_IPS = 6081,
        IDC_BUTTON_EDIT_BANNED = 6082,
    };

    // security and form are borrowed.
    CProcPageSecurity(CFormSecurityData* security, CFormData* form);
    ~CProcPageSecurity() override;

    void LoadSettings() override;
    void StoreSettings() override;

protected:
    bool OnInitDialog() override;

private:
    void OnBanClicked();
    void OnEditBannedList();

    CFormSecurityData* m_pSecurity;
    CFormData* m_pForm;
    CXCheckBox* m_pValidations = nullptr;
    CXCheckBox* m_pBanIPs = nullptr;
    QPushButton* m_pEditBanned = nullptr;
};
