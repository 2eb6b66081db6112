/*
 * Keeps what is known about a form's installations and checks one by asking the form itself over
 * the web. The list by form URL and the last installation hold separate copies, so a change meant
 * for both has to be made twice. PingInstallForm sends a signed command, reads the JSON reply and
 * marks only the record it was given; storing that record is SetLastInstall's work. The result,
 * error, details and warning describe the latest check and are cleared when the next one starts.
 */
#include "SingleScriptInstaller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "Logger.h"
#include "ServerSideData.h"
#include "SiteRequest.h"

namespace {

// Makes a short excerpt for the error details. The bytes are cut before decoding, so a large page
// is not converted whole; then tags go and white space shrinks: "<h1>Not  found</h1>" gives "Not
// found". A tag that ends past the first 400 bytes stays in the text.
QString BeginningOf(const QByteArray& body)
{
    QString text = QString::fromUtf8(body.left(400));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified().left(200);
}

} // namespace

CSingleScriptInstaller::CSingleScriptInstaller(CFormData* form) : m_pForm(form) {}

CSingleScriptInstaller::~CSingleScriptInstaller() = default;

// Load reads in exactly this order: the count, that many records, a 0 or 1 flag, and the last
// installation only after a 1. The last one is written whole, not as an index, because one without
// a form URL is not in the list.
int CSingleScriptInstaller::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    a.StartSavingObject(GetClassNameW(), 1);
    a.Save(QStringLiteral("nrecords"), qint32(m_arrInstallRecords.GetSize()));
    for (int i = 0; i < m_arrInstallRecords.GetSize(); ++i)
        m_arrInstallRecords.GetAt(i)->Save(archiver);
    a.Save(QStringLiteral("HasLastInstall"), qint32(m_pLastInstall ? 1 : 0));
    if (m_pLastInstall)
        m_pLastInstall->Save(archiver);
    a.EndSavingObject(GetClassNameW());
    return 1;
}

int CSingleScriptInstaller::Load(CAbstractArchiver* archiver)
{
    // Empties everything first, so that nothing held before, the unsaved draft included, mixes
    // with what is loaded.
    ReInit();
    CEnhArchiver a(archiver);
    int version = 1;
    a.StartLoadingObject(GetClassNameW(), &version);
    qint32 count = 0;
    a.Load(QStringLiteral("nrecords"), count);
    for (qint32 i = 0; i < count; ++i) {
        // The unique_ptr frees a record whose Load throws; the array gets it only once it is
        // complete.
        auto record = std::make_unique<CInstallRecordEx>();
        record->Load(archiver);
        m_arrInstallRecords.SetRecord(record.release());
    }
    qint32 hasLast = 0;
    a.Load(QStringLiteral("HasLastInstall"), hasLast);
    if (hasLast) {
        auto last = std::make_unique<CInstallRecordEx>();
        last->Load(archiver);
        m_pLastInstall = std::move(last);
    }
    a.EndLoadingObject(GetClassNameW());
    return 1;
}

void CSingleScriptInstaller::ReInit()
{
    m_arrInstallRecords.RemoveAll();
    m_pLastInstall.reset();
    m_pDraftInstall.reset();
}

bool CSingleScriptInstaller::IsFormInstalled() const
{
    for (int i = 0; i < m_arrInstallRecords.GetSize(); ++i) {
        if (m_arrInstallRecords.GetAt(i)->IsInstalled())
            return true;
    }
    return false;
}

bool CSingleScriptInstaller::IsInstalledManally() const
{
    return m_pLastInstall && m_pLastInstall->IsInstalled() &&
           m_pLastInstall->GetUploadMethod() == eUploadManual;
}

void CSingleScriptInstaller::SetLastInstall(CInstallRecordEx* record)
{
    if (!record)
        return;
    auto last = std::make_unique<CInstallRecordEx>();
    record->CopyTo(last.get());
    m_pLastInstall = std::move(last);
    m_pDraftInstall.reset();
    if (record->GetFormURL().isEmpty())
        return;
    auto listed = std::make_unique<CInstallRecordEx>();
    record->CopyTo(listed.get());
    m_arrInstallRecords.SetRecord(listed.release());
}

void CSingleScriptInstaller::SetDraftInstall(const CInstallRecordEx* record)
{
    if (!record)
        return;
    auto draft = std::make_unique<CInstallRecordEx>();
    record->CopyTo(draft.get());
    m_pDraftInstall = std::move(draft);
}

// The last installation and its entry in the list are separate copies, so both are told.
void CSingleScriptInstaller::ForgetInstalledFiles(const QString& formURL)
{
    if (m_pLastInstall && m_pLastInstall->GetFormURL() == formURL)
        m_pLastInstall->ForgetInstalledFiles();
    if (CInstallRecordEx* listed = m_arrInstallRecords.GetAt(m_arrInstallRecords.Find(formURL)))
        listed->ForgetInstalledFiles();
}

int CSingleScriptInstaller::PingInstallForm(CInstallRecordEx* record)
{
    m_eInstallResult = eInstallResultNone;
    m_strError.clear();
    m_strErrorDetails.clear();
    m_strWarning.clear();
    if (!record || record->GetFormURL().trimmed().isEmpty()) {
        m_strError = QStringLiteral("The address of the form page is not known.");
        return 0;
    }
    const QString key = m_pForm ? m_pForm->GetServerSideData()->GetEncrPwd() : QString();
    // Without a form the key is empty too, so both cases end here before any request goes out.
    if (key.isEmpty()) {
        m_strError = QStringLiteral("The form has no key to sign its check with.");
        return 0;
    }
    const QUrl url = SiteCommand::MakeSignedUrl(record->GetFormURL(), key, QStringLiteral("ping"));
    // An address that does not parse is told as it was typed.
    QString address = SiteCommand::ForMessages(url);
    if (address.isEmpty())
        address = record->GetFormURL().trimmed();
    CLogger::Log(QStringLiteral("Checking the installed form at ") + address);

    CSiteRequest request;
    const SSiteAnswer answer = request.Get(url);
    if (!answer.IsSuccess()) {
        // Refusal gives no text for the kind "key", so a 403 of that kind falls through to the
        // advice to upload again. The order matters: a missing answer is told before any status,
        // and the form's own words come before the bare number.
        const QString refused = SiteCommand::Refusal(answer);
        if (!answer.received)
            m_strError = QStringLiteral("The form page %1 could not be reached.").arg(address);
        else if (!refused.isEmpty())
            m_strError = QStringLiteral("The form page %1 refused the check: %2").arg(address, refused);
        else if (answer.status == 403)
            m_strError =
                QStringLiteral("The form page %1 refused the check: it does not know this form's key. "
                               "Upload the form again.")
                    .arg(address);
        else
            m_strError =
                QStringLiteral("The form page %1 answered with status %2.").arg(address).arg(answer.status);
        m_strErrorDetails = SiteCommand::DescribeFailure(url, answer);
        CLogger::Log(QStringLiteral("The check failed: ") + m_strError);
        return 0;
    }

    QJsonParseError parseError;
    // A body that is not JSON, or is JSON but no object, gives an empty object here, so an
    // ordinary web page with status 200 fails the test of "answer".
    const QJsonObject reply = QJsonDocument::fromJson(answer.body, &parseError).object();
    if (parseError.error != QJsonParseError::NoError ||
        reply.value(QStringLiteral("answer")).toString() != "ok" ||
        !reply.contains(QStringLiteral("result"))) {
        m_strError =
            QStringLiteral("The page at %1 is not the form's processor: it did not answer the check.")
                .arg(address);
        m_strErrorDetails = QStringLiteral("Address: %1\nStatus: %2\nThe page begins: %3")
                                .arg(address)
                                .arg(answer.status)
                                .arg(BeginningOf(answer.body));
        CLogger::Log(QStringLiteral("The check failed: ") + m_strError);
        return 0;
    }

    // Zero alone is a pass. A result that is no number becomes -1 and fails; 1 and 2 are handed on
    // as the kind of problem, while another value, say 7, leaves eInstallResultNone with just the
    // error text.
    const int result = reply.value(QStringLiteral("result")).toInt(-1);
    if (result != 0) {
        if (result == eInstallResultDBLogin || result == eInstallResultMailSettings)
            m_eInstallResult = EInstallResult(result);
        m_strError = reply.value(QStringLiteral("error")).toString();
        if (m_strError.isEmpty())
            m_strError = QStringLiteral("The installed form reported a problem with its settings.");
        m_strErrorDetails = reply.value(QStringLiteral("details")).toString();
        CLogger::Log(QStringLiteral("The check failed: ") + m_strError);
        return 0;
    }

    // Reached only after a zero result, so a failed check leaves the record's time and files as
    // they were.
    record->SetInstallTime(QDateTime::currentDateTimeUtc());
    record->ConfirmInstalledFiles();
    QString formName = reply.value(QStringLiteral("form")).toString();
    if (formName.isEmpty() && m_pForm)
        formName = m_pForm->GetFormName();
    CheckDataFolder(record, formName);
    CLogger::Log(QStringLiteral("The form at %1 passed its check").arg(address));
    return 1;
}

// The data folder is protected by its ".htaccess" file only where the web
// server reads such files: asked for its index page or the data file, a
// protected folder refuses.
void CSingleScriptInstaller::CheckDataFolder(CInstallRecordEx* record, const QString& formName)
{
    if (record->GetCodeGenOutput()->GetFormdataFolderName().isEmpty())
        return;
    QString fileName, images, scripts, style, formdata, includes, templ;
    record->GetCodegenOptions()->GetFolderSetting(fileName, images, scripts, style, formdata, includes,
                                                  templ);
    // Brings the setting to single forward slashes with none at the ends: data\forms/ becomes
    // data/forms. A setting of slashes alone comes out empty and is not probed.
    const QString folder = formdata.replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts).join(u'/');
    if (folder.isEmpty())
        return;
    const QUrl page(record->GetFormURL().trimmed());
    // The folder is taken relative to the page: for /a/form.php and the folder data the base is
    // /a/data/. Without the closing slash, resolving index.html would replace "data" instead of
    // going into it. Encoding keeps a '?' or '#' in the folder's name from starting a query or
    // fragment.
    const QUrl base = page.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
                          .resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(folder, "/")) + u'/'));
    const QList<QUrl> probes = {
        base.resolved(QUrl(QStringLiteral("index.html"))),
        base.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(formName)) + QStringLiteral(".csv"))),
    };
    CSiteRequest request;
    // A protected folder may redirect to a login page; if that were followed, its status 200 would
    // look like an open folder.
    request.SetFollowRedirects(false);
    for (const QUrl& probe : probes) {
        if (request.Get(probe).IsSuccess()) {
            m_strWarning =
                QStringLiteral(
                    "Submissions lie open: the web server hands out the form's data folder (%1) to "
                    "anyone who asks for it, because it ignores the \".htaccess\" file that should "
                    "protect the folder. Protect the folder in the web server's settings (or ask "
                    "your host to allow \".htaccess\" files) before the form takes submissions.")
                    .arg(SiteCommand::ForMessages(base));
            CLogger::Log(m_strWarning);
            return;
        }
    }
}

CQuilletInstaller::~CQuilletInstaller() = default;

int CQuilletInstaller::Load(CAbstractArchiver* archiver)
{
    QString name;
    if (!archiver->ReadNextClassName(name))
        return 1;
    // The name just read tells the archiver which object to pass over, so nothing of the old
    // section has to be understood.
    CEnhArchiver(archiver).SkipObject(name);
    return 1;
}
