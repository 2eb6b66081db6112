#pragma once

#include "CreatePageTab.h"
#include "FormLocale.h"

class CXComboBox;

// The form's locale, for its date, number and currency formats, chosen from
// the locale list file (CBVNConfigSettings::GetLocaleListFilePath), which is
// read each time the tab's window is made. "Edit ..." sets the date format
// and first day of the week of the chosen locale. Only a locale the user
// chose is stored: the one shown since the load leaves the form as it is.
class CCreatePageLocalization : public CCreatePageTab
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3121;

    explicit CCreatePageLocalization(CFormData* formData);
    ~CCreatePageLocalization() override;

    // The locale chosen is stored with the page, not when the tab is left.
    void OnSetActive() override {}
    bool OnKillActive() override { return true; }

    // The list entry of the selected item; null when none is selected.
    const CLocaleInfo* GetSelectedLocale() const;
    // Shows the date page of the selected locale; nothing without one.
    void OnEditDateFormat();

protected:
    bool OnInitDialog() override;
    void DoLoad() override;
    void DoStore() override;

private:
    void FillLocaleList();

    CXComboBox* m_pLocales = nullptr;
    CLocaleInfoArray m_arrLocales;
    // The item selected by the last load; -1 for none.
    int m_nLoadedItem = -1;
};
