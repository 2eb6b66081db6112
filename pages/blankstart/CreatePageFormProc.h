#pragma once

#include "CreatePageTab.h"
#include "RadioIndex.h"

class CXCheckBox;
class CXEdit;
class QLabel;

// Whether the form is client-side only, with the address of the script that
// takes it then, and its method. A form with server-side processing keeps no
// action address. The client-side choice is stored at once, since the
// processing steps depend on it.
class CCreatePageFormProc : public CCreatePageTab
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 3117;

    // formData and owner are borrowed.
    CCreatePageFormProc(CFormData* formData, CQuilletPage* owner);
    ~CCreatePageFormProc() override;

    int IsControlHavingCustomCtlColor(unsigned id) override;

protected:
    bool OnInitDialog() override;
    void DoLoad() override;
    void DoStore() override;

private:
    void OnClientSideOnly();
    void ShowActionURL();

    CXCheckBox* m_pClientSideOnly = nullptr;
    QLabel* m_pActionURLLabel = nullptr;
    CXEdit* m_pActionURL = nullptr;
    // Get, Post.
    CRadioIndex m_methods;
};
