#pragma once

#include "XDialog.h"

class CFormData;
class CInstallRecordEx;
class CXMultiLineEdit;

// "Integrate the form" for a form imported from an existing page: the short
// code that makes the user's own page use the installed form processor.
class CDlgCopyCodeParsedForm : public CXDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5621;

    // record and form are borrowed.
    CDlgCopyCodeParsedForm(CInstallRecordEx* record, CFormData* form, QWidget* parent = nullptr);
    ~CDlgCopyCodeParsedForm() override;

    void OnCopyCode();

    static constexpr const char* kIntroText =
        "Use the following code to change the behaviour of your current form.\nJust Copy and paste the code "
        "below to your existing form page, between the <head> and </head> tags. ";

protected:
    bool OnInitDialog() override;

private:
    CInstallRecordEx* m_pRecord;
    CFormData* m_pForm;
    CXMultiLineEdit* m_pCode = nullptr;
};
