/*
 * Keeps what is known of each installation of a form, saves and loads it, and decides which
 * generated files a re-upload may leave out. Digests of the generated files are first noted, then
 * count as on the server once a check has passed, and are compared with fresh digests before the
 * next upload. The confirmation time ties these steps together: an upload attempt begun at or
 * after it makes the counted files worthless. The array at the end owns the records and finds them
 * by form URL.
 */
#include "InstallRecord.h"

#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "PathParts.h"
#include "ServerProfile.h"
#include "ServerSideData.h"
#include "ServerWriteNotes.h"
#include "StringUtils.h"

namespace {
// These names mark the nested objects in the archive; records already saved are read back by them,
// so they must not change.
const QString kOutputName = QStringLiteral("CCodegenOutput");
const QString kNotedFilesName = QStringLiteral("NotedFiles");
const QString kInstalledFilesName = QStringLiteral("InstalledFiles");

// The wrapping object gives each file list a name of its own, which keeps the lists of one record
// apart in the archive.
void SaveFiles(CAbstractArchiver* archiver, const QString& name, CGeneratedFileArray* files)
{
    CEnhArchiver a(archiver);
    a.StartSavingObject(name, 1);
    files->Save(archiver);
    a.EndSavingObject(name);
}

void LoadFiles(CAbstractArchiver* archiver, const QString& name, CGeneratedFileArray* files)
{
    CEnhArchiver a(archiver);
    int version = 1;
    a.StartLoadingObject(name, &version);
    // The record may already hold files when it is loaded, so the old entries go first.
    files->Destroy();
    files->Load(archiver);
    a.EndLoadingObject(name);
}

void CopyFiles(const CGeneratedFileArray* from, CGeneratedFileArray* to)
{
    from->CopyTo(to);
}
} // namespace

// ---------------------------------------------------------------------------
// CInstallRecordEx

CInstallRecordEx::CInstallRecordEx()
    : m_pSettings(std::make_unique<CServerInstallSettings>()), m_pOutput(std::make_unique<CCodegenOutput>()),
      m_pNotedFiles(std::make_unique<CGeneratedFileArray>()),
      m_pInstalledFiles(std::make_unique<CGeneratedFileArray>())
{
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
CInstallRecordEx::~CInstallRecordEx() = default;

// Load reads the same names in the same order, so a value added here has to be added there at the
// same place.
int CInstallRecordEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    a.StartSavingObject(GetClassNameW(), 1);
    a.Save(QStringLiteral("MasterScriptVersion"), qint32(m_nMasterScriptVersion));
    a.Save(QStringLiteral("WebsiteName"), m_strWebsiteName);
    a.Save(QStringLiteral("UploadMethod"), qint32(m_eUploadMethod));
    a.Save(QStringLiteral("FormURL"), m_strFormURL);
    a.Save(QStringLiteral("OutputPath"), m_strOutputPath);
    a.Save(QStringLiteral("InstallProfileName"), m_strInstallProfileName);
    a.Save(QStringLiteral("InstallFolder"), m_strInstallFolder);
    a.Save(QStringLiteral("EnabledPages"), m_strEnabledPages);
    a.Save(QStringLiteral("CopyCodeDlgState"), m_strCopyCodeDlgState);
    // Stored in UTC with milliseconds, because after loading it is compared with the time of the
    // last upload attempt. A form that never passed its check gets an empty text, which Load turns
    // back into an invalid time.
    a.Save(QStringLiteral("InstallTime"),
           m_installTime.isValid() ? m_installTime.toUTC().toString(Qt::ISODateWithMs) : QString());
    a.Save(QStringLiteral("SavesToFile"), qint32(m_bSavesToFile ? 1 : 0));
    a.Save(QStringLiteral("LoggingEnabled"), qint32(m_bLoggingEnabled ? 1 : 0));
    a.Save(QStringLiteral("SavesToDatabase"), qint32(m_bSavesToDatabase ? 1 : 0));
    m_pSettings->Save(archiver);

    a.StartSavingObject(kOutputName, 1);
    a.Save(QStringLiteral("FormPagePath"), m_pOutput->GetFormPagePath());
    a.Save(QStringLiteral("FormdataFolderName"), m_pOutput->GetFormdataFolderName());
    m_pOutput->GetGeneratedFileArray()->Save(archiver);
    a.EndSavingObject(kOutputName);
    SaveFiles(archiver, kNotedFilesName, m_pNotedFiles.get());
    SaveFiles(archiver, kInstalledFilesName, m_pInstalledFiles.get());
    a.EndSavingObject(GetClassNameW());
    return 1;
}

int CInstallRecordEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    int version = 1;
    a.StartLoadingObject(GetClassNameW(), &version);
    qint32 number = 0;
    a.Load(QStringLiteral("MasterScriptVersion"), number);
    m_nMasterScriptVersion = number;
    a.Load(QStringLiteral("WebsiteName"), m_strWebsiteName);
    a.Load(QStringLiteral("UploadMethod"), number);
    // Goes through the setter so that a number other than the manual method's becomes automatic
    // instead of an enum value that does not exist.
    SetUploadMethod(number);
    a.Load(QStringLiteral("FormURL"), m_strFormURL);
    a.Load(QStringLiteral("OutputPath"), m_strOutputPath);
    a.Load(QStringLiteral("InstallProfileName"), m_strInstallProfileName);
    a.Load(QStringLiteral("InstallFolder"), m_strInstallFolder);
    a.Load(QStringLiteral("EnabledPages"), m_strEnabledPages);
    a.Load(QStringLiteral("CopyCodeDlgState"), m_strCopyCodeDlgState);
    QString time;
    a.Load(QStringLiteral("InstallTime"), time);
    m_installTime = time.isEmpty() ? QDateTime() : QDateTime::fromString(time, Qt::ISODate);
    a.Load(QStringLiteral("SavesToFile"), number);
    m_bSavesToFile = number != 0;
    a.Load(QStringLiteral("LoggingEnabled"), number);
    m_bLoggingEnabled = number != 0;
    a.Load(QStringLiteral("SavesToDatabase"), number);
    m_bSavesToDatabase = number != 0;
    m_pSettings->Load(archiver);

    // The file list below is loaded without being emptied first, so it needs a new output.
    // Pointers taken earlier from GetCodeGenOutput are dead from here on.
    ReInitCodeOutput();
    a.StartLoadingObject(kOutputName, &version);
    QString text;
    a.Load(QStringLiteral("FormPagePath"), text);
    m_pOutput->SetFormPagePath(text);
    a.Load(QStringLiteral("FormdataFolderName"), text);
    m_pOutput->SetFormdataFolderName(text);
    m_pOutput->GetGeneratedFileArray()->Load(archiver);
    a.EndLoadingObject(kOutputName);
    LoadFiles(archiver, kNotedFilesName, m_pNotedFiles.get());
    LoadFiles(archiver, kInstalledFilesName, m_pInstalledFiles.get());
    // The confirmation time has no archive value of its own; the install time stands in for it. If
    // that is invalid, any recorded upload attempt makes FilterOutUploadedFiles send everything.
    m_installedFilesTime = m_installTime;
    a.EndLoadingObject(GetClassNameW());
    return 1;
}

void CInstallRecordEx::CopyTo(CInstallRecordEx* other) const
{
    // Copying a record onto itself has to stop here: the ReInitCodeOutput below would throw away
    // the very output that is to be copied.
    if (!other || other == this)
        return;
    other->m_nMasterScriptVersion = m_nMasterScriptVersion;
    other->m_strWebsiteName = m_strWebsiteName;
    other->m_eUploadMethod = m_eUploadMethod;
    other->m_strFormURL = m_strFormURL;
    other->m_strOutputPath = m_strOutputPath;
    other->m_strInstallProfileName = m_strInstallProfileName;
    other->m_strInstallFolder = m_strInstallFolder;
    other->m_strEnabledPages = m_strEnabledPages;
    other->m_strCopyCodeDlgState = m_strCopyCodeDlgState;
    other->m_installTime = m_installTime;
    other->m_bSavesToFile = m_bSavesToFile;
    other->m_bLoggingEnabled = m_bLoggingEnabled;
    other->m_bSavesToDatabase = m_bSavesToDatabase;
    m_pSettings->CopyTo(other->m_pSettings.get());
    other->ReInitCodeOutput();
    m_pOutput->CopyTo(other->m_pOutput.get());
    other->m_pOutput->SetFormdataFolderName(m_pOutput->GetFormdataFolderName());
    CopyFiles(m_pNotedFiles.get(), other->m_pNotedFiles.get());
    CopyFiles(m_pInstalledFiles.get(), other->m_pInstalledFiles.get());
    other->m_installedFilesTime = m_installedFilesTime;
}

void CInstallRecordEx::SetUploadMethod(int method)
{
    m_eUploadMethod = method == eUploadManual ? eUploadManual : eUploadAutomatic;
}

void CInstallRecordEx::SetOutputPath(const QString& path)
{
    // The path is held twice, here and in the settings, and this setter keeps the two equal.
    m_strOutputPath = path;
    m_pSettings->SetOutputFolder(path);
}

void CInstallRecordEx::SetInstallProfile(const QString& profileName, const QString& folder)
{
    m_strInstallProfileName = profileName;
    m_strInstallFolder = folder;
}

void CInstallRecordEx::GetInstallProfile(QString& profileName, QString& folder) const
{
    profileName = m_strInstallProfileName;
    folder = m_strInstallFolder;
}

CCodeGenOptions* CInstallRecordEx::GetCodegenOptions() const
{
    return m_pSettings->GetCodegenOptions();
}

CServerEmailSettings* CInstallRecordEx::GetServerEmailSettings() const
{
    return m_pSettings->GetEmailSettings();
}

CDBSettings* CInstallRecordEx::GetDBSettings() const
{
    return m_pSettings->GetDBSettings();
}

CAdminPageSettings* CInstallRecordEx::GetAdminPageSettings() const
{
    return m_pSettings->GetAdminPageSettings();
}

void CInstallRecordEx::ReInitCodeOutput()
{
    m_pOutput = std::make_unique<CCodegenOutput>();
}

QString CInstallRecordEx::MakeFormURL(CServerProfile* profile, const QString& folder) const
{
    if (!profile)
        return QString();
    QString address = profile->GetWebAddress().trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    // The folder below the publish folder, which may be named from the FTP
    // home folder on.
    QStringList parts = PathParts(folder);
    const QStringList publish = PathParts(profile->GetWebPublishFolder());
    const QStringList whole = PathParts(profile->GetWebPublishRoot()) + publish;
    // Strips the longer prefix first. With root "home/u" and publish folder "www", both
    // "home/u/www/forms" and "www/forms" leave "forms". A folder shorter than a prefix cannot
    // match it, and one that matches neither goes into the address whole. An empty publish folder
    // removes nothing more.
    if (parts.mid(0, whole.size()) == whole)
        parts = parts.mid(whole.size());
    else if (parts.mid(0, publish.size()) == publish)
        parts = parts.mid(publish.size());
    QStringList url{address};
    url += parts;
    // The page name comes from the code options, so these must be set before Commit fixes the URL.
    // Without a name the address ends at the folder.
    const QString page = PathParts(GetCodegenOptions()->GetFormPageFileName()).join(u'/');
    if (!page.isEmpty())
        url.append(page);
    return url.join(u'/');
}

void CInstallRecordEx::Commit(CServerProfile* profile, const QString& folder, CFormData* form)
{
    m_strFormURL = MakeFormURL(profile, folder);
    TakeFlags(form);
}

void CInstallRecordEx::Commit(const QString& url, CFormData* form)
{
    m_strFormURL = url.trimmed();
    TakeFlags(form);
}

void CInstallRecordEx::TakeFlags(CFormData* form)
{
    // Without a form the flags keep their earlier values, though Commit has already changed the
    // URL.
    if (!form)
        return;
    m_bSavesToFile = form->IsSave2FileEnabled() != 0;
    // The server side data is asked only when the form needs processing there; otherwise logging
    // counts as off.
    m_bLoggingEnabled = form->NeedServerSideProcessing() && form->GetServerSideData()->IsLoggingEnabledW();
    m_bSavesToDatabase = form->IsSimpleDBEnabled() != 0;
}

void CInstallRecordEx::RecordInstalledFiles()
{
    // Replaces any earlier note that was never confirmed. The digests are taken on the noted list
    // after the copy, and the counted list stays as it was until the check passes.
    CopyFiles(m_pOutput->GetGeneratedFileArray(), m_pNotedFiles.get());
    m_pNotedFiles->UpdateAllMD5();
}

void CInstallRecordEx::ConfirmInstalledFiles()
{
    // Merged, not copied: after FilterOutUploadedFiles the note lists only the files that were
    // sent again, and the entries of those left out must survive. The note is then emptied, so it
    // cannot be counted twice.
    m_pInstalledFiles->MergeFrom(m_pNotedFiles.get());
    m_pNotedFiles->Destroy();
    m_installedFilesTime = QDateTime::currentDateTimeUtc();
}

// Belongs before RecordInstalledFiles: the note should hold what is really sent, and forgetting
// the files in here would also wipe a fresh note.
void CInstallRecordEx::FilterOutUploadedFiles()
{
    CGeneratedFileArray* files = m_pOutput->GetGeneratedFileArray();
    // The comparison below needs the digests of the files as they are now.
    files->UpdateAllMD5();
    const QString page = m_pOutput->GetFormPagePath();
    // An attempt began to send files to this address after the count: what
    // is on the server is not known.
    const QDateTime written = CServerWriteNotes::LastWriting(m_strFormURL);
    // The confirmation must be strictly later than the last attempt. Confirmed at 10:00 with an
    // attempt begun at 10:05, everything is forgotten and goes again; confirmed at 10:07, the
    // count holds. Equal times or a missing confirmation time also forget, while without any
    // recorded attempt the count stands.
    if (written.isValid() && !(m_installedFilesTime.isValid() && m_installedFilesTime > written))
        ForgetInstalledFiles();
    CGeneratedFileArray kept;
    for (int i = 0; i < files->GetSize(); ++i) {
        const CGeneratedFile* file = files->GetAt(i);
        bool unchanged = false;
        // Folders, files without a digest and the form page skip the comparison and so are kept in
        // every case.
        if (!file->IsFolder && !file->Signature.isEmpty() &&
            file->FilePath.compare(page, Qt::CaseInsensitive) != 0) {
            const int installed = m_pInstalledFiles->Find(file->FilePath);
            // A path not counted yet gives a negative index and is sent as new; a known path is
            // left out only if its digest is the same.
            unchanged = installed >= 0 && m_pInstalledFiles->GetAt(installed)->Signature == file->Signature;
        }
        if (unchanged)
            continue;
        const int index = file->IsFolder ? kept.AddFolder(file->FilePath, file->MakeWriteable)
                                         : kept.AddFile(file->FilePath, file->MakeWriteable);
        // AddFile and AddFolder are given only the path and the writeable flag, so the digest is
        // carried over by hand.
        kept.GetAt(index)->Signature = file->Signature;
    }
    // The kept files take the place of the full list only now, since the loop still walks that
    // list by index.
    kept.CopyTo(files);
}

void CInstallRecordEx::ForgetInstalledFiles()
{
    m_pNotedFiles->Destroy();
    m_pInstalledFiles->Destroy();
    // The install time is left alone, so IsInstalled still tells of the last good install.
    m_installedFilesTime = QDateTime();
}

bool CInstallRecordEx::IsBadFromField() const
{
    QString name;
    QString address;
    CStringUtils::ParseEmailAddress(GetServerEmailSettings()->GetFromAddress().trimmed(), name, address);
    const QString host = CStringUtils::RemoveWWWPrefix(CStringUtils::GetHostFromURL(m_strFormURL).toLower());
    return host.isEmpty() || !address.trimmed().endsWith(u'@' + host, Qt::CaseInsensitive);
}

bool CInstallRecordEx::IsSMTPEnabled() const
{
    return GetServerEmailSettings()->IsUseSMTP();
}

// ---------------------------------------------------------------------------
// CInstallRecordArrayEx

CInstallRecordArrayEx::~CInstallRecordArrayEx()
{
    RemoveAll();
}

CInstallRecordEx* CInstallRecordArrayEx::GetAt(int index) const
{
    return index >= 0 && index < m_records.size() ? m_records.at(index) : nullptr;
}

int CInstallRecordArrayEx::Find(const QString& formURL) const
{
    for (int i = 0; i < m_records.size(); ++i) {
        // Exact comparison: addresses that differ only in letter case or a final slash are
        // separate installations.
        if (m_records.at(i)->GetFormURL() == formURL)
            return i;
    }
    return -1;
}

// The record must not be null and needs its final URL beforehand, as the URL is looked up only
// here. A replacement keeps the old index, but pointers to the old record, such as those in a
// filled combo box, become invalid.
int CInstallRecordArrayEx::SetRecord(CInstallRecordEx* record)
{
    const int index = Find(record->GetFormURL());
    if (index >= 0) {
        // Setting the record that already stands there must not delete it.
        if (m_records.at(index) != record)
            delete m_records.at(index);
        m_records[index] = record;
        return index;
    }
    m_records.append(record);
    return int(m_records.size()) - 1;
}

void CInstallRecordArrayEx::RemoveAll()
{
    qDeleteAll(m_records);
    // Clearing drops the dead pointers, so the destructor can call this again after an earlier
    // RemoveAll.
    m_records.clear();
}
