#pragma once

#include "PropertySheet.h"

class CLocaleInfo;
class CXComboBox;
class CXEdit;

// The date format and first day of the week of one locale of the list, for
// the form's locale. It opens with the form's own settings when the form has
// that locale (the format its dates are written in), else with the
// locale's. OK makes the locale the form's at once; settings equal to the
// locale's are kept as "the locale's own", and the form's own settings left
// as shown change nothing.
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
    // Whether the form has the entry's locale.
    bool IsFormsLocale() const;

    const CLocaleInfo* m_pEntry;
    CLocaleInfo* m_pFormLocale;
    CXEdit* m_pDateFormat = nullptr;
    CXComboBox* m_pFirstDay = nullptr;
    QString m_strShownFormat;
    int m_nShownDay = -1;
};
