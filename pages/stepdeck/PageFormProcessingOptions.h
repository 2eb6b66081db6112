#pragma once

#include "QuilletPage.h"
#include "RadioIndex.h"

class CFormData;
class CQletButton;
class CQletGroupBox;
class CQletHyperLink;
class CServerSideData;
class CXCheckBox;
class CXEdit;

// An older step that switches the form's processing features on and off, one
// check box each (confirmation page, form mail, auto-response, data file,
// database, extension modules), and sets the mail format, logging, debug
// mode and the address that receives error mails. It writes straight into
// the form's processing settings; a feature switch is stored at once, since
// it decides which later steps there are. The controls stay centred at the
// top of the page.
class CPageFormProcessingOptions : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7620;

    enum EControlId : unsigned {
        IDC_GROUP_ERRORS = 7637,
        IDC_GROUP_EMAIL = 7639,
        IDC_BUTTON_ADDRESS_BOOK = 7640,
        IDC_CHECK_LOGGING = 7656,
        IDC_CHECK_FORM_MAIL = 7658,
        IDC_CHECK_DATA_FILE = 7659,
        IDC_CHECK_AUTO_RESPONSE = 7660,
        IDC_CHECK_EXTENSION_MODULES = 7661,
        IDC_CHECK_DATABASE = 7662,
        IDC_CHECK_CONFIRM_PAGE = 7663,
        IDC_RADIO_HTML = 7675,
        IDC_RADIO_PLAIN_TEXT = 7676,
        IDC_STATIC_MAIL_FORMAT = 7683,
        IDC_EDIT_ERROR_EMAIL = 7693,
        IDC_STATIC_ERROR_EMAIL = 7694,
        IDC_CHECK_DEBUG_MODE = 7698,
        IDC_LINK_MORE_INFO = 7717,
        IDC_GROUP_FEATURES = 7798,
    };
    static constexpr const char* kMoreInfoHelpPage = "extension-module.html";

    // formData is borrowed.
    explicit CPageFormProcessingOptions(CFormData* formData);
    ~CPageFormProcessingOptions() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    // 1 when the form has server-side processing.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;

private:
    // A feature switched: stored at once, the steps told.
    void OnFeatureClicked();
    // The address book on the error address.
    void OnAddressBook();

    CXCheckBox* m_pExtensionModules = nullptr;
    CXCheckBox* m_pDatabase = nullptr;
    CXCheckBox* m_pDebugMode = nullptr;
    CXCheckBox* m_pLogging = nullptr;
    CXCheckBox* m_pConfirmPage = nullptr;
    CXCheckBox* m_pAutoResponse = nullptr;
    CXCheckBox* m_pDataFile = nullptr;
    CXCheckBox* m_pFormMail = nullptr;
    CQletButton* m_pAddressBook = nullptr;
    CXEdit* m_pErrorEmail = nullptr;
    CQletGroupBox* m_pEmailGroup = nullptr;
    CQletGroupBox* m_pErrorsGroup = nullptr;
    CQletGroupBox* m_pFeaturesGroup = nullptr;
    CQletHyperLink* m_pMoreInfo = nullptr;
    // 0 plain text, 1 HTML, -1 none chosen.
    int m_nMailFormat = -1;
    CRadioIndex m_mailFormatRadios;
    CFormData* m_pFormData;
    CServerSideData* m_pServerSideData;
};
