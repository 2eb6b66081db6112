#pragma once

#include "ProcPageBase.h"

class CServerSideData;
class CXCheckBox;
class CXEdit;

// The "Troubleshooting" panel: logging, debug mode and the address that
// receives the form processor's error mails.
class CProcPageTroubleshoot : public CProcPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6074;
    enum EControlId : unsigned {
        IDC_BUTTON_ADDRESS_BOOK = 6056,
        IDC_CHECK_LOGGING = 6057,
        IDC_GROUP = 6067,
        IDC_EDIT_ERROR_EMAIL = 6070,
        IDC_CHECK_DEBUG_MODE = 6073,
    };

    // data is borrowed.
    explicit CProcPageTroubleshoot(CServerSideData* data);
    ~CProcPageTroubleshoot() override;

    void LoadSettings() override;
    void StoreSettings() override;

protected:
    bool OnInitDialog() override;

private:
    void OnAddressBook();

    CServerSideData* m_pData;
    CXCheckBox* m_pLogging = nullptr;
    CXCheckBox* m_pDebugMode = nullptr;
    CXEdit* m_pErrorEmail = nullptr;
};
