#pragma once

#include "CopyCodePageBase.h"

class CHTMLStaticEx2;

// "Full Form Code": the raw HTML code of the form, or a note why there is
// none (a multi-page form, or security checks that need the form's page).
class CPageCopyFullFormCode : public CCopyCodePageBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5623;
    CPageCopyFullFormCode(CInstallRecordEx* record, CFormData* form);
    ~CPageCopyFullFormCode() override;

    // Copies the code edit as it is.
    void OnCopyCode() override;

    CHTMLStaticEx2* GetNote() const { return m_pNote; }

    static constexpr const char* kMultiPageNote =
        "<br>This form has multiple pages. <br>'Full form code' is not available in multi-page forms. ";
    static constexpr const char* kSecurityNote =
        "This form has certain security options enabled. 'Full Form code' will not work with those "
        "security checks.<br><br>If you want to disable those security checks, do this:<br>    go to: "
        "Form processing options page->Security <br>    uncheck 'Enable security validations to prevent "
        "spammers' option and <br>    re-upload the form";
    static constexpr const char* kRawCodeNote =
        "<font color='red'><u><b>Note:</b></u></font> the following is the raw HTML code of the form. If "
        "the code in your web page interferes with the form code, the form may not appear right. <br>You "
        "can use the iframe code or the Javascript code to embed the form as well. <br>If you want to "
        "customize the form you can always use the Custom code feature in the 'Draw the form' page.";
    static constexpr const char* kInfoHelpPage = "limitations_of_full_form_code_2.html";

protected:
    bool OnInitDialog() override;
    void customEvent(QEvent* event) override;

private:
    CHTMLStaticEx2* m_pNote = nullptr;
};
