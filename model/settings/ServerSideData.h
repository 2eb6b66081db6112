#pragma once

#include <memory>

#include <QString>

#include "EmailSettings.h"
#include "HandlingOptions.h"

class CAbstractArchiver;
class CConfirmPageData;
class CFormSecurityData;
class CIntegratedWebServices;
class CSimpleDBTable;

// The format of both e-mails.
enum EEmailFormat : int {
    eEmailFormatText = 1,
    eEmailFormatHTML = 2,
};

// The thank-you page after a submission: 0 a redirect to a URL, any other
// value a page the form processor makes from the stored content.
enum EThankYouPageType : int {
    eThankYouPageURL = 0,
    eThankYouPageLocalFile = 1,
    eThankYouPageContent = 2,
};

// The form's processing settings: which steps the form processor runs on a
// submission, the two e-mails, the thank-you and error pages, the form's
// identity and key, the time zone and the security settings. One belongs to
// each form document and is saved inside it as "server_side_data". Never
// copied: it owns four objects through pointers.
class CServerSideData
{
public:
    CServerSideData();
    CServerSideData(const CServerSideData&) = delete;
    CServerSideData& operator=(const CServerSideData&) = delete;
    virtual ~CServerSideData();
    // Archive failures pass through as CArchiverExcepion*; a failed load
    // leaves the object partly loaded. A template is meant for sharing: it is
    // written without the form's key and id (empty values), and a form read
    // from one gets a key and id of its own, whatever the file holds.
    virtual int Save(CAbstractArchiver* archiver, int templateFlag = 0);
    virtual int Load(CAbstractArchiver* archiver, int templateFlag = 0);

    static QString GetClassNameW() { return QStringLiteral("server_side_data"); }
    // A new random UUID text: 36 characters, lower case, without braces.
    static QString GenerateUniqueID();

    // --- the processing steps
    int IsShowConfirmPageEnabled() const { return m_nShowConfirmPage; }
    void SetConfirmationPage(int show) { m_nShowConfirmPage = show; }
    int IsFormMailEnabled() const { return m_nFormMail; }
    int IsSave2FileEnabled() const { return m_nSave2File; }
    int IsAutoResponseEnabled() const { return m_nAutoResponse; }
    void SetFormProcessingOptions(int showConfirmPage, int formMail, int save2File, int autoResponse);
    int IsServerSideVdnsEnabled() const { return m_nServerSideValidations; }

    // --- the e-mails
    EEmailFormat GetMailFormat() const { return m_eMailFormat; }
    // Converts both mails' contents when the format changes.
    void SetMailFormat(EEmailFormat format);
    CEmailInfo* GetMail2OwnerObject() { return &m_Mail2Owner; }
    CEmailInfo* GetMail2VisitorObject() { return &m_Mail2Visitor; }
    int IsUploadAttachToMailToOwnerEnabled() const { return m_nAttachUploads; }
    void EnableUploadAttachToMailToOwner(int enable) { m_nAttachUploads = enable; }
    QString GetFormToMailFieldSign() const { return m_strFormToMailFieldSign; }
    void SetFormToMailFieldSign(const QString& sign) { m_strFormToMailFieldSign = sign; }

    CForm2File* GetForm2File() { return &m_Form2File; }

    // --- pages
    void SetThankYouPage(EThankYouPageType type, const QString& page);
    void GetThankYouPage(EThankYouPageType& type, QString& page) const;
    QString GetThankYouPage() const { return m_strThankYouPage; }
    bool IsThankyouPageLocalFile() const { return m_eThankYouPageType != eThankYouPageURL; }
    void SetErrorPage(const QString& page) { m_strErrorPage = page; }
    void GetErrorPage(QString& page) const { page = m_strErrorPage; }
    void GenerateThankyouPage() {}

    CConfirmPageData* GetConfirmPageData() { return m_pConfirmPageData.get(); }
    void SetConfirmPageTemplate(const QString& pageTemplate);
    QString GetConfirmPageTemplate() const;
    void SetConfPageFieldSign(const QString& sign);
    QString GetConfPageFieldSign() const;
    void SetConfirmButtonLabel(const QString& label);
    QString GetConformButtonLabel() const;

    CVariableNameSettings* GetVarNameSettings() { return &m_VarNameSettings; }

    // --- identity
    QString GetEncrPwd() const { return m_strEncrKey; }
    QString GetFormID() const { return m_strFormID; }

    // --- processing options
    int IsLoggingEnabledW() const { return m_nLogging; }
    void EnableLogging(int enable) { m_nLogging = enable; }
    const QString& GetErrorEmail() const { return m_strErrorEmail; }
    void SetErrorEmail(const QString& email) { m_strErrorEmail = email; }
    int IsDebugMode() const { return m_nDebugMode; }
    void SetDebugMode(int debug) { m_nDebugMode = debug; }
    int IsExtensionModulesEnabled() const { return m_nExtensionModules; }
    void EnableExtensionModules(int enable) { m_nExtensionModules = enable; }
    CExtensionModuleContainer* GetExtensionModuleContainer() { return &m_ExtensionModules; }
    bool AreExtensionModulesPresent();
    int IsSimpleDBEnabled() const { return m_nSimpleDB; }
    void EnableSimpleDB(int enable) { m_nSimpleDB = enable; }
    CSimpleDBTable* GetSimpleDB() { return m_pSimpleDBTable.get(); }
    // The copy of a document saved under a new name starts without a table
    // name.
    void ReInit();
    void SetDefaultTimeZone(const QString& timeZone) { m_strTimeZone = timeZone; }
    QString GetDefaultTimeZone() const { return m_strTimeZone; }
    bool IsLoadFromURLAllowed() const { return m_bAllowLoadFromURL; }
    void SetLoadFromURL(bool allow) { m_bAllowLoadFromURL = allow; }

    CFormSecurityData* GetSecurityData() { return m_pSecurityData.get(); }
    CIntegratedWebServices* GetIntegratedWebServices() { return m_pWebServices.get(); }

    // --- derived questions
    bool IsAnyEmailEnabled() const;
    int NeedInstallation() const;
    bool IsDBSupportRequired() const;
    bool IsAdminPageRequired() const;
    // Whether any mail, the confirmation page or the thank-you page uses the
    // table of the non-blank fields.
    bool IsAutoFieldTableUsed();

private:
    // Makes the key and the form id when both are empty.
    void GenerateUniqueIDs();
    // A new key and form id, whatever the form had.
    void RenewUniqueIDs();

    int m_nShowConfirmPage = 0;
    int m_nFormMail = 1;
    int m_nSave2File = 0;
    int m_nAutoResponse = 0;
    int m_nServerSideValidations = 1;
    EEmailFormat m_eMailFormat = eEmailFormatHTML;
    std::unique_ptr<CConfirmPageData> m_pConfirmPageData;
    int m_nAttachUploads = 1;
    CEmailInfo m_Mail2Owner;
    CEmailInfo m_Mail2Visitor;
    QString m_strFormToMailFieldSign;
    CForm2File m_Form2File;
    QString m_strThankYouPage;
    EThankYouPageType m_eThankYouPageType = eThankYouPageContent;
    QString m_strErrorPage;
    CVariableNameSettings m_VarNameSettings;
    QString m_strEncrKey;
    QString m_strFormID;
    int m_nLogging = 0;
    QString m_strErrorEmail;
    int m_nExtensionModules = 0;
    CExtensionModuleContainer m_ExtensionModules;
    int m_nDebugMode = 0;
    int m_nSimpleDB = 0;
    std::unique_ptr<CSimpleDBTable> m_pSimpleDBTable;
    std::unique_ptr<CFormSecurityData> m_pSecurityData;
    std::unique_ptr<CIntegratedWebServices> m_pWebServices;
    QString m_strTimeZone;
    bool m_bAllowLoadFromURL = false;
};
