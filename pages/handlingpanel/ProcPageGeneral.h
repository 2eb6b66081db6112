#pragma once

#include <QList>

#include "ProcPageBase.h"

class CFormData;
class CQuilletPage;
class CServerSideData;
class CValidationContainer;
class CXCheckBox;

// The fixed panel at the top of the processing options page: what the form
// processor does with a submission. Every switch is stored at once and the
// steps are told, since the later steps follow these switches. A form with
// unique-value rules needs its database table.
class CProcPageGeneral : public CProcPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6075;
    enum EControlId : unsigned {
        IDC_CHECK_FORM_MAIL = 6058,
        IDC_CHECK_DATA_FILE = 6059,
        IDC_CHECK_AUTO_RESPONSE = 6060,
        IDC_CHECK_DATABASE = 6061,
        IDC_CHECK_CONFIRM_PAGE = 6062,
        IDC_CHECK_EXTENSION_MODULES = 6064,
        IDC_CHECK_PAYPAL = 6066,
        IDC_SEPARATOR_EMAILS = 6113,
        IDC_SEPARATOR_SAVE = 6114,
        IDC_SEPARATOR_PAYMENT = 6115,
        IDC_SEPARATOR_CUSTOM = 6116,
        IDC_LINK_EXTENSION_MODULES = 6117,
        IDC_PICTURE_DATABASE = 6122,
        IDC_PICTURE_EMAIL = 6123,
        IDC_PICTURE_PAYMENT = 6124,
        IDC_PICTURE_CONFIRM = 6125,
    };
    static constexpr const char* kExtensionModulesHelpPage = "extension-module.html";
    static constexpr const char* kUniqueCaption = "'Unique' validation requires DB";
    static constexpr const char* kUniqueText =
        "You have unique validations in this form. Unique validation requires Database support. Either "
        "enable 'Save form submissions to database' option or remove the unique validations";

    // All borrowed; page is told when a switch changes.
    CProcPageGeneral(CFormData* form, CServerSideData* data, CQuilletPage* page);
    ~CProcPageGeneral() override;

    void LoadSettings() override;
    void StoreSettings() override;
    // Leaving forward: passes with the database on or without unique-value
    // rules; otherwise asks whether to remove the rules (and pass) or stay.
    bool CheckUniqueValidations();

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;

private:
    // The rules of every element that has any.
    QList<CValidationContainer*> ElementRules();
    bool HasUniqueValidations();
    void OnSwitchClicked();

    CFormData* m_pForm;
    CServerSideData* m_pData;
    CQuilletPage* m_pPage;
    CXCheckBox* m_pConfirmPage = nullptr;
    CXCheckBox* m_pFormMail = nullptr;
    CXCheckBox* m_pAutoResponse = nullptr;
    CXCheckBox* m_pDatabase = nullptr;
    CXCheckBox* m_pDataFile = nullptr;
    CXCheckBox* m_pPaypal = nullptr;
    CXCheckBox* m_pExtensionModules = nullptr;
};
