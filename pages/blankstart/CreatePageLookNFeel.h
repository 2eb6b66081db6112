#pragma once

#include "CreatePageTab.h"
#include "RadioIndex.h"

// Whether the form has look-and-feel support: standard, custom or (hidden)
// none. A click on a radio is stored at once, since the look-and-feel steps
// are there only for the custom style.
class CCreatePageLookNFeel : public CCreatePageTab
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3118;

    // formData and owner are borrowed.
    CCreatePageLookNFeel(CFormData* formData, CQuilletPage* owner);
    ~CCreatePageLookNFeel() override;

    int IsControlHavingCustomCtlColor(unsigned id) override;

protected:
    bool OnInitDialog() override;
    void DoLoad() override;
    void DoStore() override;

private:
    // Standard, Custom, None.
    CRadioIndex m_looks;
};
