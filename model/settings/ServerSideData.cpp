/*
 * Holds what the server side of a form does with a submission: mails, saving to a file or
 * database, the confirmation and thank-you pages, error reports and payment. The constructor makes
 * the IDs and the owned parts, on which the setters, queries and Save and Load then rely without
 * null tests. Features are switched by integer flags, where non-zero means on, and the query
 * methods derive from them what an installation needs. Load copes with older data by two measures,
 * the version of this object and that of the file, and a field it skips keeps the value it had.
 */
#include "ServerSideData.h"

#include <QUuid>

#include "ArchiveReading.h"
#include "DatabaseSettings.h"
#include "EnhArchiver.h"
#include "FormSecurity.h"
#include "PayPalSettings.h"

namespace {

// Written with the object and compared in Load, where the steps up to 7 are told apart: TimeZone
// and AllowLoadFromURL, for example, are read above 6. A further field needs 8 here and a test for
// more than 7 there.
const int kServerSideDataObjectVersion = 7;

// Whether text holds the placeholder past its very start; a placeholder put
// in as a template variable stands after its "%".
bool HoldsAutoFieldTable(const QString& text)
{
    // indexOf gives -1 when the text is absent and 0 at the very start, so both fail; in
    // "%_bvn_non_blank_field_table_" the placeholder is at 1 and counts.
    return text.indexOf(QLatin1String("_bvn_non_blank_field_table_")) > 0;
}

} // namespace

CServerSideData::CServerSideData()
{
    GenerateUniqueIDs();
    m_pSimpleDBTable = std::make_unique<CSimpleDBTable>();
    m_pConfirmPageData = std::make_unique<CConfirmPageData>();
    m_pSecurityData = std::make_unique<CFormSecurityData>();
    // Works from the form ID, so GenerateUniqueIDs has to run before this line.
    m_pSecurityData->GenerateHiddenInputTrapVarName(m_strFormID);
    m_pWebServices = std::make_unique<CIntegratedWebServices>();
    m_strTimeZone = QStringLiteral("default");
    m_bAllowLoadFromURL = false;
}

CServerSideData::~CServerSideData() = default;

QString CServerSideData::GenerateUniqueID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// One ID being set is enough to leave both alone, so a further call does not change the identity
// of an existing form. The loop draws the form ID again until it differs from the key.
void CServerSideData::GenerateUniqueIDs()
{
    if (!m_strEncrKey.isEmpty() || !m_strFormID.isEmpty()) {
        return;
    }
    m_strEncrKey = GenerateUniqueID();
    do {
        m_strFormID = GenerateUniqueID();
    } while (m_strFormID == m_strEncrKey);
}

// Both are cleared first, since GenerateUniqueIDs does nothing while either is set.
void CServerSideData::RenewUniqueIDs()
{
    m_strEncrKey.clear();
    m_strFormID.clear();
    GenerateUniqueIDs();
}

void CServerSideData::SetFormProcessingOptions(int showConfirmPage, int formMail, int save2File,
                                               int autoResponse)
{
    m_nShowConfirmPage = showConfirmPage;
    m_nFormMail = formMail;
    m_nSave2File = save2File;
    m_nAutoResponse = autoResponse;
}

// The early return keeps a conversion from running on mails that are already in the wanted format.
// Both mails are converted before the new format is stored, so they and the flag agree; a format
// other than HTML takes the text branch.
void CServerSideData::SetMailFormat(EEmailFormat format)
{
    if (format == m_eMailFormat) {
        return;
    }
    if (format == eEmailFormatHTML) {
        m_Mail2Owner.ConvertFromText2HTML();
        m_Mail2Visitor.ConvertFromText2HTML();
    } else {
        m_Mail2Owner.ConvertFromHTML2Text();
        m_Mail2Visitor.ConvertFromHTML2Text();
    }
    m_eMailFormat = format;
}

void CServerSideData::SetThankYouPage(EThankYouPageType type, const QString& page)
{
    m_eThankYouPageType = type;
    m_strThankYouPage = page;
}

void CServerSideData::GetThankYouPage(EThankYouPageType& type, QString& page) const
{
    type = m_eThankYouPageType;
    page = m_strThankYouPage;
}

// Works on a copy, because replace changes its string in place. A CR without an LF after it is
// left alone.
void CServerSideData::SetConfirmPageTemplate(const QString& pageTemplate)
{
    // Kept with the line ends a saved project reads back (LF), so that an
    // unchanged form generates the same bytes before and after a reopen.
    m_pConfirmPageData->SetConfirmPageTemplate(
        QString(pageTemplate).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString CServerSideData::GetConfirmPageTemplate() const
{
    return m_pConfirmPageData->GetConfirmPageTemplate();
}

void CServerSideData::SetConfPageFieldSign(const QString& sign)
{
    m_pConfirmPageData->SetFieldSignOnConfirmPage(sign);
}

QString CServerSideData::GetConfPageFieldSign() const
{
    return m_pConfirmPageData->GetFieldSignOnConfirmPage();
}

void CServerSideData::SetConfirmButtonLabel(const QString& label)
{
    m_pConfirmPageData->SetConfirmButtonLabel(label);
}

QString CServerSideData::GetConformButtonLabel() const
{
    return m_pConfirmPageData->GetConfirmButtonLabel();
}

bool CServerSideData::AreExtensionModulesPresent()
{
    return m_ExtensionModules.GetModuleCount() > 0;
}

void CServerSideData::ReInit()
{
    m_pSimpleDBTable->ReInit();
}

bool CServerSideData::IsAnyEmailEnabled() const
{
    return m_nFormMail != 0 || m_nAutoResponse != 0;
}

// Looks at files alone: with saving to file and logging off but the simple database on, this gives
// 0 while IsAdminPageRequired gives true.
int CServerSideData::NeedInstallation() const
{
    return (m_nSave2File != 0 || m_nLogging != 0) ? 1 : 0;
}

bool CServerSideData::IsDBSupportRequired() const
{
    return m_nSimpleDB != 0 || m_pWebServices->IsPayPalStdEnabled();
}

bool CServerSideData::IsAdminPageRequired() const
{
    return m_nSave2File != 0 || IsDBSupportRequired();
}

// Searches both mails, the confirmation page and the thank-you page, stopping at the first hit.
// The enable flags are not asked, so the text of a mail that is switched off still counts.
bool CServerSideData::IsAutoFieldTableUsed()
{
    QString content;
    m_Mail2Owner.GetContent(content);
    if (HoldsAutoFieldTable(content)) {
        return true;
    }
    // Keeps the first mail's text out of the second search, even if GetContent were to add to the
    // string.
    content.clear();
    m_Mail2Visitor.GetContent(content);
    if (HoldsAutoFieldTable(content)) {
        return true;
    }
    return HoldsAutoFieldTable(GetConfirmPageTemplate()) || HoldsAutoFieldTable(m_strThankYouPage);
}

// A non-zero templateFlag blanks both IDs but still writes their keys, so projects and templates
// have the same layout and Load needs no separate path to read them.
int CServerSideData::Save(CAbstractArchiver* archiver, int templateFlag)
{
    CEnhArchiver ar(archiver);
    const QString name = GetClassNameW();
    ar.StartSavingObject(name, kServerSideDataObjectVersion);
    ar.Save(QStringLiteral("ShowConfirmPage"), static_cast<qint32>(m_nShowConfirmPage));
    ar.Save(QStringLiteral("EnableFormMail"), static_cast<qint32>(m_nFormMail));
    ar.Save(QStringLiteral("Save2File"), static_cast<qint32>(m_nSave2File));
    ar.Save(QStringLiteral("SendAutoResponse"), static_cast<qint32>(m_nAutoResponse));
    ar.Save(QStringLiteral("ServerSideValidations"), static_cast<qint32>(m_nServerSideValidations));
    ar.Save(QStringLiteral("MailFormat"), static_cast<qint32>(m_eMailFormat));
    ar.Save(QStringLiteral("ThankYouPageType"), static_cast<qint32>(m_eThankYouPageType));
    ar.Save(QStringLiteral("ThankYouPage"), m_strThankYouPage);
    ar.Save(QStringLiteral("ErrorPage"), m_strErrorPage);

    m_Mail2Owner.Save(archiver);
    m_Form2File.Save(archiver);
    m_Mail2Visitor.Save(archiver);
    m_VarNameSettings.Save(archiver);

    // The key signs the designer's requests to the installed form: it never
    // leaves the project.
    ar.Save(QStringLiteral("EncrKey"), templateFlag ? QString() : m_strEncrKey);
    ar.Save(QStringLiteral("FormID"), templateFlag ? QString() : m_strFormID);
    ar.Save(QStringLiteral("LoggingEnabled"), static_cast<qint32>(m_nLogging));
    ar.Save(QStringLiteral("ErrorEmail"), m_strErrorEmail);
    ar.Save(QStringLiteral("DebugMode"), static_cast<qint32>(m_nDebugMode));
    ar.Save(QStringLiteral("EnableExtensionModules"), static_cast<qint32>(m_nExtensionModules));

    m_ExtensionModules.Save(archiver);
    ar.Save(QStringLiteral("EnableSimpleDBSupport"), static_cast<qint32>(m_nSimpleDB));
    m_pSimpleDBTable->Save(archiver);

    ar.Save(QStringLiteral("AttachUploadsToMail2Owner"), static_cast<qint32>(m_nAttachUploads));
    ar.Save(QStringLiteral("FieldSignOnForm2Mail"), m_strFormToMailFieldSign);

    m_pConfirmPageData->Save(archiver);
    m_pSecurityData->Save(archiver);
    m_pWebServices->Save(archiver);

    ar.Save(QStringLiteral("TimeZone"), m_strTimeZone);
    ar.Save(QStringLiteral("AllowLoadFromURL"), static_cast<qint32>(m_bAllowLoadFromURL ? 1 : 0));
    ar.EndSavingObject(name);
    return 1;
}

int CServerSideData::Load(CAbstractArchiver* archiver, int templateFlag)
{
    CEnhArchiver ar(archiver);
    const QString name = GetClassNameW();
    int version = 1;
    ar.StartLoadingObject(name, &version);
    const QString fileVersion = ar.GetFileVersion();
    const bool isProject = ar.GetFileSign() == QLatin1String(ArchiveReading::kProjectSign);

    m_nShowConfirmPage = ArchiveReading::LoadInt(ar, "ShowConfirmPage");
    m_nFormMail = ArchiveReading::LoadInt(ar, "EnableFormMail");
    m_nSave2File = ArchiveReading::LoadInt(ar, "Save2File");
    m_nAutoResponse = ArchiveReading::LoadInt(ar, "SendAutoResponse");
    m_nServerSideValidations = ArchiveReading::LoadInt(ar, "ServerSideValidations");
    // Set directly and not through SetMailFormat: the mails read below were saved in this format
    // and must not be converted.
    m_eMailFormat = static_cast<EEmailFormat>(ArchiveReading::LoadInt(ar, "MailFormat"));

    // Before version 5 the confirmation page's settings were keys of this
    // object; they move into the confirm page data below.
    QString oldTemplate;
    QString oldButtonLabel;
    QString oldFieldSign;
    if (version < 5) {
        ar.Load(QStringLiteral("ConfirmPageTemplate"), oldTemplate);
        if (ArchiveReading::IsAtLeast(fileVersion, "1.5")) {
            ar.Load(QStringLiteral("ConfirmButtonLabel"), oldButtonLabel);
        }
    }

    m_eThankYouPageType = static_cast<EThankYouPageType>(ArchiveReading::LoadInt(ar, "ThankYouPageType"));
    ar.Load(QStringLiteral("ThankYouPage"), m_strThankYouPage);
    ar.Load(QStringLiteral("ErrorPage"), m_strErrorPage);
    m_Mail2Owner.Load(archiver);
    m_Form2File.Load(archiver);
    m_Mail2Visitor.Load(archiver);

    // Without this block, the IDs made by the constructor stay in force for a new object.
    if (ArchiveReading::IsAtLeast(fileVersion, "1.3")) {
        m_VarNameSettings.Load(archiver);
        ar.Load(QStringLiteral("EncrKey"), m_strEncrKey);
        ar.Load(QStringLiteral("FormID"), m_strFormID);
    }
    // Skipped just for a project older than 1.7: a project at 1.6 keeps what the object held,
    // while a file of another kind at 1.6 still has both keys read. The extension modules below
    // follow the same pattern with 1.11.
    if (!(isProject && !ArchiveReading::IsAtLeast(fileVersion, "1.7"))) {
        m_nLogging = ArchiveReading::LoadInt(ar, "LoggingEnabled");
        ar.Load(QStringLiteral("ErrorEmail"), m_strErrorEmail);
    }
    if (version > 1) {
        m_nDebugMode = ArchiveReading::LoadInt(ar, "DebugMode");
    }
    if (!(isProject && !ArchiveReading::IsAtLeast(fileVersion, "1.11"))) {
        m_nExtensionModules = ArchiveReading::LoadInt(ar, "EnableExtensionModules");
        m_ExtensionModules.Load(archiver);
    }
    if (version > 2) {
        m_nSimpleDB = ArchiveReading::LoadInt(ar, "EnableSimpleDBSupport");
        m_pSimpleDBTable->Load(archiver);
    }
    if (version > 3) {
        m_nAttachUploads = ArchiveReading::LoadInt(ar, "AttachUploadsToMail2Owner");
        ar.Load(QStringLiteral("FieldSignOnForm2Mail"), m_strFormToMailFieldSign);
        // The confirmation page's field sign is a key of this object in version 4 alone. From 5 on
        // it comes with the confirm page data; before 4, an empty string is passed on below.
        if (version > 4) {
            m_pConfirmPageData->Load(archiver);
        } else if (version == 4) {
            ar.Load(QStringLiteral("FieldSignOnConfirmPage"), oldFieldSign);
        }
    }
    if (version < 5) {
        m_pConfirmPageData->SetConfirmPageTemplate(oldTemplate);
        m_pConfirmPageData->SetFieldSignOnConfirmPage(oldFieldSign);
        m_pConfirmPageData->SetConfirmButtonLabel(oldButtonLabel);
    }
    if (version > 5) {
        m_pSecurityData->Load(archiver);
        m_pWebServices->Load(archiver);
    }
    // When version 6 or lower is loaded into a new object, the time zone stays at the "default"
    // set by the constructor.
    if (version > 6) {
        ar.Load(QStringLiteral("TimeZone"), m_strTimeZone);
        m_bAllowLoadFromURL = ArchiveReading::LoadInt(ar, "AllowLoadFromURL") != 0;
    }
    ar.EndLoadingObject(name);
    // Every form made from one template would otherwise share its key, and
    // anyone holding the template could sign requests to all of them.
    if (templateFlag)
        RenewUniqueIDs();
    return 1;
}
