#pragma once

#include <memory>
#include <utility>

#include <QString>
#include <QStringList>

#include "FormElementContainer.h"
#include "FormStyle.h"
#include "OutputConfig.h"
#include "ServerSideData.h"

class CAbstractArchiver;
class CCustomClientSideCode;
class CFormPageContainer;
class CFormParseInfo;
class CFormPersistenceData;
class CFormStyle2;
class CLocaleInfo;
class CVariableNameSettings;

// How much styling the generated form gets.
enum ELookNFeelSupport : int {
    eLookNFeelStandard = 1,
    eLookNFeelCustom = 2,
    eLookNFeelNone = 3,
};

// Where the browser shows validation messages.
enum EValidationMsgStyle : int {
    eValidationMsgBox = 1,
    eValidationMsgBoxEx = 2, // stored by older versions; read like 1
    eValidationMsgNextToInput = 3,
    eValidationMsgBoxAboveForm = 4,
};

// When the browser validates.
enum EWhen2Validate : int {
    eValidateOnSubmit = 1,
    eValidateOnChange = 2, // stored by older versions; read like 3
    eValidateByRuleKind = 3,
};

// Where a message next to its input stands (message style 3).
enum EValidationMessagePos : int {
    eValidationMsgBeside = 1,
    eValidationMsgAbove = 2,
};

// The document interface through which the wizard pages read and write the
// form.
class CAbstractDataStore
{
public:
    virtual void GetFormName(QString& name) = 0;
    virtual int GetFormMethod() = 0; // non-zero: post
    virtual void SetFormName(const QString& name) = 0;
    virtual void SetFormMethod(int method) = 0;
    virtual void SetFormOptions(int lookNFeel, int serverSideProcessing) = 0;
    virtual void GetFormOptions(int& lookNFeel, int& serverSideProcessing) = 0;
    virtual void SetFormHeading(const QString& heading) = 0;
    virtual QString GetFormHeading() = 0;
    virtual void SetActionURL(const QString& url) = 0;
    virtual ~CAbstractDataStore();
    virtual int Save(CAbstractArchiver* archiver, int templateFlag) = 0;
    virtual int Load(CAbstractArchiver* archiver, int templateFlag) = 0;
};

// The root of one form document. It owns the element list, both style models,
// the processing settings, the output configuration, the imported page's
// positions, the pages, the custom code, the save-and-resume data and the
// locale, lends them out as borrowed pointers, and saves and loads them all
// as the archive object "formdata".
class CFormData : public CAbstractDataStore
{
public:
    CFormData();
    CFormData(const CFormData&) = delete;
    CFormData& operator=(const CFormData&) = delete;
    ~CFormData() override;

    // --- the document interface
    void GetFormName(QString& name) override;
    int GetFormMethod() override;
    void SetFormName(const QString& name) override;
    void SetFormMethod(int method) override;
    void SetFormOptions(int lookNFeel, int serverSideProcessing) override;
    void GetFormOptions(int& lookNFeel, int& serverSideProcessing) override;
    void SetFormHeading(const QString& heading) override;
    QString GetFormHeading() override;
    void SetActionURL(const QString& url) override;
    // Archive failures pass through unchanged (CArchiverExcepion*,
    // CFormDataException*, CInvalidArgException); the document is then partly
    // loaded and meant to be discarded.
    int Save(CAbstractArchiver* archiver, int templateFlag) override;
    int Load(CAbstractArchiver* archiver, int templateFlag) override;

    // Load for callers that open documents the user chose: catches every
    // failure of a damaged or newer file, logs it and returns 0 with a text
    // for the user in errorText (when given); 1 on success.
    int LoadDocument(CAbstractArchiver* archiver, int templateFlag, QString* errorText = nullptr);
    // What the last Load read otherwise than the file's text might be taken
    // for (condition limits of earlier versions), for the user who opened
    // it; given once.
    QStringList TakeLoadNotes() { return std::exchange(m_loadNotes, {}); }

    // --- life
    // Destroy, then the defaults of a new document (without special fields);
    // the old form style, processing settings, output configuration and pages
    // are kept.
    void ReInitialize();
    // Frees the content: parse info, every element, the per-kind styles,
    // custom code, save-and-resume data and locale.
    void Destroy();

    // --- parts (borrowed)
    CFormElementContainer* GetElementContainer() { return &m_ElementContainer; }
    CFormStyle* GetFormStyle() { return &m_FormStyle; }
    CFormStyle2* GetFormStyle2() { return m_pFormStyle2.get(); }
    CServerSideData* GetServerSideData() { return &m_ServerSideData; }
    COutputConfig* GetOutputConfig() { return &m_OutputConfig; }
    CFormPageContainer* GetPageContainer() { return m_pPageContainer.get(); }
    CCustomClientSideCode* GetCustomClientsideCode() { return m_pCustomCode.get(); }
    CFormPersistenceData* GetFormPersistData() { return m_pPersistData.get(); }
    CLocaleInfo* GetLocaleInfoW() { return m_pLocaleInfo.get(); }
    CFormParseInfo* GetParseInfo() { return m_pParseInfo.get(); } // null unless imported
    CVariableNameSettings* GetVarNameSettings();

    // --- plain values
    QString GetFormName() { return m_strFormName; }
    QString GetEncType() { return m_strEncType; }
    void SetEncType(const QString& encType) { m_strEncType = encType; }
    QString GetActionURL() { return m_strActionURL; }
    QString GetCustomValidation() { return m_strCustomValidation; }
    void SetCustomValidation(const QString& code) { m_strCustomValidation = code; }
    void UnsetCustomValidation() { m_strCustomValidation.clear(); }
    bool IsCustomValidationPresent() { return !m_strCustomValidation.isEmpty(); }
    EWhen2Validate GetWhen2Validate() { return m_eWhen2Validate; }
    void SetWhen2Validate(EWhen2Validate when) { m_eWhen2Validate = when; }
    EValidationMsgStyle GetValidationMessageStyle() { return m_eValidationMsgStyle; }
    void SetValidationMessageStyle(EValidationMsgStyle style) { m_eValidationMsgStyle = style; }
    EValidationMessagePos GetMessagePos() { return m_eMessagePos; }
    void SetMessagePos(EValidationMessagePos pos) { m_eMessagePos = pos; }
    int IsVisualEditEnabled() { return m_nVisualEdit; }
    void SetVisualEdit(int enable) { m_nVisualEdit = enable; }
    void GetFormSize(int* width, int* height);
    void SetFormSize(int width, int height);
    int GetFormWidth() { return m_nFormWidth; }
    int GetFormHeight() { return m_nFormHeight; }
    int IsParsed() { return m_nParsed; }
    void SetIsParsed(int parsed) { m_nParsed = parsed; }
    ELookNFeelSupport GetLooknFeelSupport() { return m_eLookNFeel; }
    ELookNFeelSupport LookAndFeelRequired() { return m_eLookNFeel; }
    void SetLooknFeel(ELookNFeelSupport lookNFeel) { m_eLookNFeel = lookNFeel; }
    int NeedServerSideProcessing() { return m_nServerSideProcessing; }
    void SetSeverSideProcessingReqd(int required) { m_nServerSideProcessing = required; }
    int IsFormMethodPost() { return m_nMethod; }
    bool IsFormNameUpdateBlocked() { return m_bFormNameUpdateBlocked; }
    void BlockFormNameUpdate(bool block) { m_bFormNameUpdateBlocked = block; }

    // --- parse info of an imported page
    // Replaces any parse info with a new, empty one and returns it (borrowed).
    CFormParseInfo* CreateParseInfo();
    void DeleteParseInfo();
    // Both need the parse info; without one the path is dropped or empty.
    void SetParsedSourcePage(const QString& path);
    QString GetParsedSourcePage();

    // --- derived questions
    bool IsElementsPresent();
    int IsFileUploadPresent();
    int IsSubmitButtonPresent();
    int IsSave2FileEnabled();
    int IsSimpleDBEnabled();
    int NeedInstallation();
    bool IsDBSupportRequired();
    bool IsAdminPageRequired();
    int IsPageTemplateRequired();
    bool HasPages();
    void GetMaxFormSize(int& width, int& height);
    QString GetFieldListSignature();

    void InitVisualStyleForAllElements();

private:
    void InitAll();
    void Init();

    QStringList m_loadNotes;
    QString m_strFormName;
    bool m_bFormNameUpdateBlocked = false;
    QString m_strFormHeading;
    int m_nMethod = 1;
    ELookNFeelSupport m_eLookNFeel = eLookNFeelStandard;
    int m_nServerSideProcessing = 1;
    CFormStyle m_FormStyle;
    std::unique_ptr<CFormStyle2> m_pFormStyle2;
    CFormElementContainer m_ElementContainer;
    CServerSideData m_ServerSideData;
    COutputConfig m_OutputConfig;
    QString m_strCustomValidation;
    EValidationMsgStyle m_eValidationMsgStyle = eValidationMsgNextToInput;
    EWhen2Validate m_eWhen2Validate = eValidateByRuleKind;
    EValidationMessagePos m_eMessagePos = eValidationMsgBeside;
    QString m_strActionURL;
    QString m_strEncType;
    int m_nParsed = 0;
    std::unique_ptr<CFormParseInfo> m_pParseInfo;
    int m_nVisualEdit = 1;
    int m_nFormWidth = 300;
    int m_nFormHeight = 400;
    std::unique_ptr<CFormPageContainer> m_pPageContainer;
    std::unique_ptr<CCustomClientSideCode> m_pCustomCode;
    std::unique_ptr<CFormPersistenceData> m_pPersistData;
    std::unique_ptr<CLocaleInfo> m_pLocaleInfo;
};
