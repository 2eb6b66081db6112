#pragma once

#include "CreatePageTab.h"
#include "RadioIndex.h"

class CXCheckBox;

// Whether the generated pages share a common page template, and (in a group
// that stays hidden) whether the form gets a new page or goes into an
// existing one. Each click is stored at once: the page-template step depends
// on it.
class CCreatePageBlend : public CCreatePageTab
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3116;

    // formData and owner are borrowed.
    CCreatePageBlend(CFormData* formData, CQuilletPage* owner);
    ~CCreatePageBlend() override;

    int IsControlHavingCustomCtlColor(unsigned id) override;

protected:
    bool OnInitDialog() override;
    void DoLoad() override;
    void DoStore() override;

private:
    CXCheckBox* m_pPageTemplate = nullptr;
    // New page, existing page.
    CRadioIndex m_formPage;
};
