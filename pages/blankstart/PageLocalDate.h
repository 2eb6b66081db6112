#pragma once

#include "PropertySheet.h"

class CLocaleInfo;
class CXComboBox;
class CXEdit;

// The date format and first day of the week of one locale of the list, for
// the form's locale. It opens with the form's own settings when the form has
// that locale, else with the locale's. OK makes the locale the form's at
// once; settings equal to the locale's are kept as "the locale's own".
class CPageLocalDate : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3145;

    // Both borrowed: the list entry and the form's locale.
    CPageLocalDate(const CLocaleInfo* entry, CLocaleInfo* formLocale);
    ~CPageLocalDate() override;

    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void customEvent(QEvent* event) override;

private:
    const CLocaleInfo* m_pEntry;
    CLocaleInfo* m_pFormLocale;
    CXEdit* m_pDateFormat = nullptr;
    CXComboBox* m_pFirstDay = nullptr;
};
