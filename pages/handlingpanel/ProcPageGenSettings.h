#pragma once

#include <QStringList>

#include "ProcPageBase.h"
#include "RadioIndex.h"

class CServerSideData;
class CXCheckBox;
class QComboBox;

// The "General Settings" panel: the format of the mails, the processor's
// default time zone and whether a form takes initial values from its URL.
// The time zones come from the list file the application settings name,
// after the server's default and UTC.
class CProcPageGenSettings : public CProcPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6093;
    enum EControlId : unsigned {
        IDC_RADIO_HTML = 6063,
        IDC_RADIO_PLAIN_TEXT = 6065,
        IDC_SEPARATOR_MAIL_FORMAT = 6112,
        IDC_COMBO_TIME_ZONE = 6118,
        IDC_SEPARATOR_TIME_ZONE = 6119,
        IDC_SEPARATOR_INITIAL_VALUES = 6120,
        IDC_CHECK_LOAD_FROM_URL = 6121,
    };

    // data is borrowed.
    explicit CProcPageGenSettings(CServerSideData* data);
    ~CProcPageGenSettings() override;

    void LoadSettings() override;
    void StoreSettings() override;

protected:
    bool OnInitDialog() override;

private:
    void FillTimeZones();

    CServerSideData* m_pData;
    // The identifiers of the combo box's entries, in its order.
    QStringList m_timeZones;
    // 0 plain text, 1 HTML; -1 before the first load.
    int m_nMailFormat = -1;
    CRadioIndex m_mailFormatRadios;
    QComboBox* m_pTimeZone = nullptr;
    CXCheckBox* m_pLoadFromURL = nullptr;
};
