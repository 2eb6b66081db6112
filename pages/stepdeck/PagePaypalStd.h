#pragma once

#include "QuilletPage.h"

class CFormData;
class CIntegratedWebServices;
class CPaypalStdDS;
class CQletButton;
class CQletHyperLink;
class CXCheckBox;
class CXEdit;
class CXMultiLineEdit;

// The step that sets up PayPal payment: a summary of the form's PayPal
// settings, the payment wizard that edits them, and whether the processor
// sends the visitor to PayPal always or only when the stored conditions on
// the submitted values hold. The wizard and the conditions dialog write into
// the settings themselves; the page stores only the conditional switch.
class CPagePaypalStd : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7832;

    enum EControlId : unsigned {
        IDC_GROUP_PAYPAL = 7798,
        IDC_STATIC_PAYPAL_INFO = 7833,
        IDC_EDIT_SUMMARY = 7834,
        IDC_BUTTON_SETUP = 7835,
        IDC_CHECK_CONDITIONS = 7836,
        IDC_EDIT_CONDITIONS = 7837,
        IDC_BUTTON_CONDITIONS = 7838,
        IDC_LINK_HOWTO_PAYPAL = 7850,
    };
    static constexpr unsigned kSetupIcon = 2314;
    static constexpr unsigned kConditionsIcon = 2315;
    static constexpr const char* kHowToHelpPage = "how_to_accept_payements_throug.html";

    // formData is borrowed, and so are its PayPal settings, which the page
    // keeps.
    explicit CPagePaypalStd(CFormData* formData);
    ~CPagePaypalStd() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    // Stores the conditional switch and marks the page visited.
    void Save(CAbstractDataStore* store) override;
    // 1 for a form with server-side processing and PayPal switched on.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

    // The summary edit from the settings' summary.
    void UpdateSummary();
    // The conditions edit from the stored conditions.
    void UpdateConditionsSummary();
    // The conditions edit and button are shown while the check box is set.
    void ShowConditions();
    void OnBnClickedCheckConditions() { ShowConditions(); }
    // Runs the payment wizard; the summary shows what it stored, also after
    // a Cancel.
    void OnBnClickedButtonSetup();
    // Edits the stored conditions themselves.
    void OnBnClickedButtonConditions();
    void OnStnClickedLinkHowtoPaypal();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;

private:
    CFormData* m_pFormData;
    CIntegratedWebServices* m_pWebServices;
    CPaypalStdDS* m_pPaypalStd;
    CQletButton* m_pSetup = nullptr;
    CXMultiLineEdit* m_pSummary = nullptr;
    CXCheckBox* m_pConditional = nullptr;
    CXEdit* m_pConditions = nullptr;
    CQletButton* m_pEditConditions = nullptr;
    CQletHyperLink* m_pHowTo = nullptr;
};
