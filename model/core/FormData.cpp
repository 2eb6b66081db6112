/*
 * Holds one form document together: it sets the defaults, answers questions by combining its
 * parts, and writes and reads the whole as one versioned archive object. Save and Load go through
 * the parts in the same order, and Load uses the stored versions to skip what older files do not
 * have. After reading, Load settles old condition limits and then prepares the elements' visual
 * styles, which needs the styles, elements and locale in place. LoadDocument wraps Load and turns
 * its known exceptions into a text for the user and a log line. Destroy leaves several owned parts
 * null, so InitAll must run before the document is used again.
 */
#include "FormData.h"

#include "ArchiveReading.h"
#include "CustomPageCode.h"
#include "ElementRename.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormLocale.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "FormStyle2.h"
#include "InvalidArgException.h"
#include "Logger.h"
#include "ParseInfo.h"
#include "TextBlock.h"

namespace {

const char kObjectName[] = "formdata";
// Written into each saved object and compared in Load step by step. A value added to Save needs a
// higher number here and a matching version check there, or files already stored would be read
// wrongly.
const int kObjectVersion = 12;

using ArchiveReading::IsAtLeast;
using ArchiveReading::LoadInt;

QString FormDataErrorText(CFormDataException::EError code)
{
    switch (code) {
    case CFormDataException::eNameNotUnique:
        return QStringLiteral("two elements have the same name");
    case CFormDataException::eNewerFileVersion:
        return QStringLiteral("the file was written by a newer version of the program");
    case CFormDataException::eWrongFileType:
        return QStringLiteral("the file is of another type");
    }
    // Reached for a code outside the three cases, so the caller still gets a readable reason.
    return QStringLiteral("the document is not valid");
}

} // namespace

CAbstractDataStore::~CAbstractDataStore() = default;

CFormData::CFormData()
{
    // Made once here and not in InitAll, which is why ReInitialize keeps the same page container.
    m_pPageContainer = std::make_unique<CFormPageContainer>();
    InitAll();
}

CFormData::~CFormData()
{
    // The elements go first and the page container is released after them.
    Destroy();
    m_pPageContainer.reset();
}

// Replaces the owned parts with new ones and sets the plain values. It does not touch the page
// container, the old form style, the processing settings or the output configuration.
void CFormData::InitAll()
{
    m_eLookNFeel = eLookNFeelStandard;
    m_nServerSideProcessing = 1;
    m_nMethod = 0;
    m_eWhen2Validate = eValidateByRuleKind;
    m_strFormHeading.clear();
    m_strActionURL.clear();
    m_strEncType.clear();
    m_nParsed = 0;
    m_pParseInfo.reset();
    m_eValidationMsgStyle = eValidationMsgNextToInput;
    m_eMessagePos = eValidationMsgBeside;
    m_nVisualEdit = 1;
    m_nFormWidth = 300;
    m_nFormHeight = 400;
    m_pFormStyle2 = std::make_unique<CFormStyle2>();
    m_pCustomCode = std::make_unique<CCustomClientSideCode>();
    m_pPersistData = std::make_unique<CFormPersistenceData>();
    m_pLocaleInfo = std::make_unique<CLocaleInfo>();
    // Runs last, so the method ends as 1 (post) and not as the 0 set above.
    Init();
}

// Shared by InitAll and Destroy, so a destroyed document is already without a name and set to
// post.
void CFormData::Init()
{
    m_strFormName.clear();
    m_bFormNameUpdateBlocked = false;
    m_nMethod = 1;
}

// The getters for the per-kind styles, custom code, save-and-resume data and locale return null
// from here until InitAll, and pointers borrowed earlier are dangling. Save and Load use these
// parts without a null check, so neither may be called in between.
void CFormData::Destroy()
{
    m_pParseInfo.reset();
    m_ElementContainer.Destroy();
    m_pFormStyle2.reset();
    m_pCustomCode.reset();
    m_pPersistData.reset();
    m_pLocaleInfo.reset();
    Init();
}

void CFormData::ReInitialize()
{
    Destroy();
    InitAll();
}

// --- the document interface

void CFormData::GetFormName(QString& name)
{
    name = m_strFormName;
}

int CFormData::GetFormMethod()
{
    return m_nMethod;
}

void CFormData::SetFormName(const QString& name)
{
    m_strFormName = name;
}

void CFormData::SetFormMethod(int method)
{
    m_nMethod = method;
}

void CFormData::SetFormOptions(int lookNFeel, int serverSideProcessing)
{
    m_eLookNFeel = static_cast<ELookNFeelSupport>(lookNFeel);
    m_nServerSideProcessing = serverSideProcessing;
}

void CFormData::GetFormOptions(int& lookNFeel, int& serverSideProcessing)
{
    lookNFeel = m_eLookNFeel;
    serverSideProcessing = m_nServerSideProcessing;
}

void CFormData::SetFormHeading(const QString& heading)
{
    m_strFormHeading = heading;
}

QString CFormData::GetFormHeading()
{
    return m_strFormHeading;
}

void CFormData::SetActionURL(const QString& url)
{
    m_strActionURL = url;
}

CVariableNameSettings* CFormData::GetVarNameSettings()
{
    return m_ServerSideData.GetVarNameSettings();
}

void CFormData::GetFormSize(int* width, int* height)
{
    // Either pointer may be null when the caller wants only one of the sizes.
    if (width != nullptr) {
        *width = m_nFormWidth;
    }
    if (height != nullptr) {
        *height = m_nFormHeight;
    }
}

void CFormData::SetFormSize(int width, int height)
{
    m_nFormWidth = width;
    m_nFormHeight = height;
}

// --- parse info

CFormParseInfo* CFormData::CreateParseInfo()
{
    // Assigning the new object frees the previous one, so a pointer from an earlier call is no
    // longer valid.
    m_pParseInfo = std::make_unique<CFormParseInfo>();
    return m_pParseInfo.get();
}

void CFormData::DeleteParseInfo()
{
    m_pParseInfo.reset();
}

void CFormData::SetParsedSourcePage(const QString& path)
{
    if (m_pParseInfo) {
        m_pParseInfo->SetParsedSourcePage(path);
    }
}

QString CFormData::GetParsedSourcePage()
{
    return m_pParseInfo ? m_pParseInfo->GetParsedSourcePagePath() : QString();
}

// --- derived questions

bool CFormData::IsElementsPresent()
{
    // Counts user fields, so the answer depends on that count and not on the number of elements in
    // the container.
    return m_ElementContainer.GetUserFieldCount() > 0;
}

int CFormData::IsFileUploadPresent()
{
    return m_ElementContainer.IsFileUploadPresent();
}

int CFormData::IsSubmitButtonPresent()
{
    return m_ElementContainer.IsSubmitButtonPresent();
}

int CFormData::IsSave2FileEnabled()
{
    // With server-side processing off the answer is 0 whatever the stored setting says. The
    // setting itself stays and counts again once processing is switched on.
    return m_nServerSideProcessing != 0 ? m_ServerSideData.IsSave2FileEnabled() : 0;
}

int CFormData::IsSimpleDBEnabled()
{
    return m_nServerSideProcessing != 0 ? m_ServerSideData.IsSimpleDBEnabled() : 0;
}

int CFormData::NeedInstallation()
{
    // Either reason is enough: a file upload field requires installation even when the processing
    // settings do not.
    return (m_ServerSideData.NeedInstallation() != 0 || IsFileUploadPresent() != 0) ? 1 : 0;
}

bool CFormData::IsDBSupportRequired()
{
    return m_ServerSideData.IsDBSupportRequired() || m_ElementContainer.IsDBSupportRequired();
}

bool CFormData::IsAdminPageRequired()
{
    // Database support brings the admin page with it, whether it comes from the settings or from
    // an element.
    return IsDBSupportRequired() || m_ServerSideData.IsAdminPageRequired();
}

int CFormData::IsPageTemplateRequired()
{
    return m_OutputConfig.IsPageTemplateRequired();
}

bool CFormData::HasPages()
{
    return m_pPageContainer->HasPages();
}

void CFormData::GetMaxFormSize(int& width, int& height)
{
    // Once the page container is set up, the form's own width and height are ignored and the
    // largest page decides.
    if (m_pPageContainer->IsInited()) {
        m_pPageContainer->GetLargetPageSize(width, height);
    } else {
        width = m_nFormWidth;
        height = m_nFormHeight;
    }
}

QString CFormData::GetFieldListSignature()
{
    return m_ElementContainer.GetFieldListSignature();
}

void CFormData::InitVisualStyleForAllElements()
{
    // Hands both style models to the elements. Load calls this only after both are read or
    // imported.
    m_ElementContainer.InitVisualStyleForAllElements(&m_FormStyle, m_pFormStyle2.get());
}

// --- archive

int CFormData::Save(CAbstractArchiver* archiver, int templateFlag)
{
    CEnhArchiver ar(archiver);
    const QString name = QLatin1String(kObjectName);
    // Load asks for the values and parts in the order they are written here, so an entry moved
    // here must move there as well.
    ar.StartSavingObject(name, kObjectVersion);
    ar.Save(QStringLiteral("formname"), m_strFormName);
    ar.Save(QStringLiteral("formheading"), m_strFormHeading);
    ar.Save(QStringLiteral("looknfeel_support"), static_cast<qint32>(m_eLookNFeel));
    ar.Save(QStringLiteral("need_server_side_proc"), static_cast<qint32>(m_nServerSideProcessing));
    ar.Save(QStringLiteral("custom_action_url"), m_strActionURL);
    ar.Save(QStringLiteral("method"), static_cast<qint32>(m_nMethod));
    ar.Save(QStringLiteral("custom_validation"), m_strCustomValidation);
    ar.Save(QStringLiteral("when2validate"), static_cast<qint32>(m_eWhen2Validate));

    m_ElementContainer.Save(archiver);
    m_FormStyle.Save(archiver);
    m_ServerSideData.Save(archiver, templateFlag);
    m_OutputConfig.Save(archiver);

    ar.Save(QStringLiteral("enctype"), m_strEncType);
    // A parsed flag without positions would promise an object that is not
    // there; the document is then stored as not imported.
    const bool withParseInfo = m_nParsed != 0 && m_pParseInfo;
    ar.Save(QStringLiteral("isparsed"), static_cast<qint32>(withParseInfo ? m_nParsed : 0));
    // The object is written exactly when the flag above is non-zero, because Load takes a non-zero
    // flag as the sign that it follows.
    if (withParseInfo) {
        m_pParseInfo->Save(archiver);
    }

    ar.Save(QStringLiteral("ValidationMessageStyle"), static_cast<qint32>(m_eValidationMsgStyle));
    ar.Save(QStringLiteral("FormWidth"), static_cast<qint32>(m_nFormWidth));
    ar.Save(QStringLiteral("FormHeight"), static_cast<qint32>(m_nFormHeight));
    ar.Save(QStringLiteral("EnableVisualEdit"), static_cast<qint32>(m_nVisualEdit));
    ar.Save(QStringLiteral("ValidationMessagePos"), static_cast<qint32>(m_eMessagePos));

    m_pPageContainer->Save(archiver);
    m_pFormStyle2->Save(archiver);
    m_pCustomCode->Save(archiver);
    m_pPersistData->Save(archiver);

    ar.Save(QStringLiteral("BlockFormNameUpdate"), static_cast<qint32>(m_bFormNameUpdateBlocked ? 1 : 0));
    m_pLocaleInfo->Save(archiver);
    ar.EndSavingObject(name);
    return 1;
}

int CFormData::Load(CAbstractArchiver* archiver, int templateFlag)
{
    CEnhArchiver ar(archiver);
    const QString name = QLatin1String(kObjectName);
    // Object version before the archive reports one, which sends the checks below down their
    // oldest path.
    int version = 1;
    ar.StartLoadingObject(name, &version);
    // Two scales are in use: the file's version text decides about the encoding type, parse info
    // and message style, the object's number about the rest.
    const QString fileVersion = ar.GetFileVersion();
    // Templates of object versions before 6 carry no processing settings.
    const bool withProcessing = templateFlag == 0 || version >= 6;

    ar.Load(QStringLiteral("formname"), m_strFormName);
    ar.Load(QStringLiteral("formheading"), m_strFormHeading);
    m_eLookNFeel = static_cast<ELookNFeelSupport>(LoadInt(ar, "looknfeel_support"));
    // When skipped, the processing flag and address keep the values the document already had. A
    // template of version 5 skips them; one of version 6 reads them.
    if (withProcessing) {
        m_nServerSideProcessing = LoadInt(ar, "need_server_side_proc");
        ar.Load(QStringLiteral("custom_action_url"), m_strActionURL);
    }
    m_nMethod = LoadInt(ar, "method");
    ar.Load(QStringLiteral("custom_validation"), m_strCustomValidation);
    m_eWhen2Validate = static_cast<EWhen2Validate>(LoadInt(ar, "when2validate"));

    // The elements must be in place before the pages are loaded, since the page IDs are matched
    // against them below.
    m_ElementContainer.Load(archiver);
    m_FormStyle.Load(archiver);
    if (withProcessing) {
        m_ServerSideData.Load(archiver, templateFlag);
        m_OutputConfig.Load(archiver);
    }

    if (IsAtLeast(fileVersion, "1.2")) {
        ar.Load(QStringLiteral("enctype"), m_strEncType);
        m_nParsed = LoadInt(ar, "isparsed");
        if (m_nParsed != 0) {
            // Makes a fresh object first, so positions from an earlier import do not mix with the
            // loaded ones.
            CreateParseInfo()->Load(archiver);
        }
    }
    if (IsAtLeast(fileVersion, "1.3")) {
        m_eValidationMsgStyle = static_cast<EValidationMsgStyle>(LoadInt(ar, "ValidationMessageStyle"));
    }
    // Version 1 switches visual editing off and keeps the current size. Version 2 reads the size
    // but leaves the visual editing flag as it was, and from version 3 the flag is read too.
    if (version < 2) {
        m_nVisualEdit = 0;
    } else {
        m_nFormWidth = LoadInt(ar, "FormWidth");
        m_nFormHeight = LoadInt(ar, "FormHeight");
    }
    if (version >= 3) {
        m_nVisualEdit = LoadInt(ar, "EnableVisualEdit");
    }
    if (version >= 4) {
        m_eMessagePos = static_cast<EValidationMessagePos>(LoadInt(ar, "ValidationMessagePos"));
    }
    if (version >= 8) {
        m_pPageContainer->Load(archiver);
        // Needs both the loaded elements and the loaded pages, so it cannot move above either
        // load.
        m_pPageContainer->FixPageUniqueIDs(&m_ElementContainer);
        m_pFormStyle2->Load(archiver);
    }
    // Files up to version 10 take the per-kind styles from the old style model read above. A file
    // of version 8 to 10 first loads its own and then imports over them, so the order of the two
    // steps matters.
    if (version <= 10) {
        m_pFormStyle2->Import(&m_FormStyle);
    }
    if (version >= 7) {
        m_pCustomCode->Load(archiver);
    }
    if (version >= 9) {
        m_pPersistData->Load(archiver);
    }
    if (version >= 10) {
        m_bFormNameUpdateBlocked = LoadInt(ar, "BlockFormNameUpdate") != 0;
    }
    // A file before version 12 has no locale, so the document keeps the one it had, and the limits
    // below are settled in that culture.
    if (version >= 12) {
        m_pLocaleInfo->Load(archiver);
    }
    ar.EndLoadingObject(name);
    // Limits kept as typed are read as the version that wrote them read
    // them, in the culture loaded last.
    m_loadNotes = BvnSettleTypedConditionLimits(this);

    // Comes after the style import, so elements of older files get the imported styles too.
    InitVisualStyleForAllElements();
    // The places the texts hold were measured for what they are drawn with
    // now.
    for (int i = 0; i < m_ElementContainer.GetElementCount(); ++i) {
        // Elements of other kinds give null from the cast and are passed over.
        if (auto* text = dynamic_cast<CTextBlock*>(m_ElementContainer.GetElementAt(i)))
            text->NotePlaceMeasured(m_pFormStyle2.get());
    }
    // Reached only when nothing was thrown; failures leave as exceptions, never as a 0.
    return 1;
}

// Catches three kinds of exception and turns them into one message; another kind would pass on to
// the caller. After a 0 the document may hold a mix of old and new values, as nothing is rolled
// back here. On success errorText is left untouched.
int CFormData::LoadDocument(CAbstractArchiver* archiver, int templateFlag, QString* errorText)
{
    QString reason;
    try {
        Load(archiver, templateFlag);
        return 1;
    } catch (CArchiverExcepion* e) {
        reason = QStringLiteral("%1 (archive error %2)")
                     .arg(e->GetErrorString())
                     .arg(static_cast<int>(e->GetError()));
        // The exception arrives as a pointer, so this handler must free it, but only after its
        // text and code were read. The same holds for the next handler; the last one catches by
        // reference and frees nothing.
        delete e;
    } catch (CFormDataException* e) {
        reason = QStringLiteral("%1 (document error %2)")
                     .arg(FormDataErrorText(e->GetError()))
                     .arg(static_cast<int>(e->GetError()));
        delete e;
    } catch (const CInvalidArgException& e) {
        reason = QStringLiteral("%1 (invalid value)").arg(QString::fromStdString(e.what()));
    }
    const QString text = QStringLiteral("The form could not be loaded: %1").arg(reason);
    // The log also tells where in the file loading stopped.
    QString where = QStringLiteral(" [stopped at line %1").arg(archiver->GetReadLineNumber());
    const QString object = archiver->GetReadObjectName();
    // The name is added only when the archive reports one, so the log shows no empty quotes.
    if (!object.isEmpty())
        where += QStringLiteral(", reading object \"%1\"").arg(object);
    // The position goes to the log alone; the user's text carries just the reason.
    CLogger::Log(text + where + u']');
    if (errorText != nullptr) {
        *errorText = text;
    }
    return 0;
}
