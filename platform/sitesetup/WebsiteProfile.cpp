/*
 * Carries a web site's installation settings between an install record, a profile object and the
 * user's archive file. Saving from a record fills the profile, the list writes its profiles to the
 * file, and after the list is loaded again a profile can fill the next record. The archive
 * overloads write and read the fields in one order, so a field added to one belongs at the same
 * place in the other. A flag kept with the settings decides whether a record gets more than the
 * web site's name. The list owns the profiles and hands out plain pointers to them.
 */
#include "WebsiteProfile.h"

#include "EnhArchiver.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "SiteFiles.h"

namespace {
// Reading and writing the list both use these three values, so a changed one no longer matches the
// files users already have.
const QString kWebsiteProfileArrayName = QStringLiteral("CWebsiteProfileArray");
const QString kWebsiteProfileFileName = QStringLiteral("WebsiteProfiles.dat");
const QString kWebsiteProfileFileSign = QStringLiteral("bvn_website_profiles");
} // namespace

// ---------------------------------------------------------------------------
// CWebsiteProfile

CWebsiteProfile::CWebsiteProfile() : CWebsiteProfile(QString()) {}

// The three settings objects are made here and not replaced later, which is why the other methods
// use them without a null test.
CWebsiteProfile::CWebsiteProfile(const QString& name)
    : m_strName(name), m_nUploadMethod(eUploadAutomatic), m_pEmail(std::make_unique<CServerEmailSettings>()),
      m_pDatabase(std::make_unique<CDBSettings>()), m_pAdmin(std::make_unique<CAdminPageSettings>())
{
    // The folder names and script style start from those of fresh options. The page's file name
    // comes with them only because the getter fills all seven values; it is dropped.
    const CCodeGenOptions defaults;
    QString fileName;
    defaults.GetFolderSetting(fileName, m_strImagesFolder, m_strJSFolder, m_strCSSFolder, m_strFormDataFolder,
                              m_strServerScriptFolder, m_strTemplatesFolder);
    m_nScriptStyle = defaults.GetScriptStyle();
}

// Defaulted here and not in the header, where the settings classes are only declared: unique_ptr
// needs the whole type to delete its object.
CWebsiteProfile::~CWebsiteProfile() = default;

int CWebsiteProfile::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    a.StartSavingObject(GetClassNameW(), 1);
    a.Save(QStringLiteral("Name"), m_strName);
    a.Save(QStringLiteral("HasDefaults"), qint32(m_bHasDefaults ? 1 : 0));
    a.Save(QStringLiteral("UploadMethod"), qint32(m_nUploadMethod));
    a.Save(QStringLiteral("InstallProfileName"), m_strInstallProfileName);
    a.Save(QStringLiteral("InstallFolder"), m_strInstallFolder);
    a.Save(QStringLiteral("ScriptStyle"), qint32(m_nScriptStyle));
    a.Save(QStringLiteral("ImagesFolder"), m_strImagesFolder);
    a.Save(QStringLiteral("JSFolder"), m_strJSFolder);
    a.Save(QStringLiteral("CSSFolder"), m_strCSSFolder);
    a.Save(QStringLiteral("FormDataFolder"), m_strFormDataFolder);
    a.Save(QStringLiteral("ServerScriptFolder"), m_strServerScriptFolder);
    a.Save(QStringLiteral("TemplatesFolder"), m_strTemplatesFolder);
    // The settings write themselves through the same archiver, inside this object's start and end,
    // so their place after the folders is part of the format.
    m_pEmail->Save(archiver);
    m_pDatabase->Save(archiver);
    m_pAdmin->Save(archiver);
    a.EndSavingObject(GetClassNameW());
    return 1;
}

int CWebsiteProfile::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    int version = 1;
    a.StartLoadingObject(GetClassNameW(), &version);
    qint32 number = 0;
    a.Load(QStringLiteral("Name"), m_strName);
    a.Load(QStringLiteral("HasDefaults"), number);
    m_bHasDefaults = number != 0;
    a.Load(QStringLiteral("UploadMethod"), number);
    // A number other than the manual method's becomes automatic, so a value unknown to this code
    // does not get into the profile.
    m_nUploadMethod = number == eUploadManual ? eUploadManual : eUploadAutomatic;
    a.Load(QStringLiteral("InstallProfileName"), m_strInstallProfileName);
    a.Load(QStringLiteral("InstallFolder"), m_strInstallFolder);
    a.Load(QStringLiteral("ScriptStyle"), number);
    m_nScriptStyle = number;
    a.Load(QStringLiteral("ImagesFolder"), m_strImagesFolder);
    a.Load(QStringLiteral("JSFolder"), m_strJSFolder);
    a.Load(QStringLiteral("CSSFolder"), m_strCSSFolder);
    a.Load(QStringLiteral("FormDataFolder"), m_strFormDataFolder);
    a.Load(QStringLiteral("ServerScriptFolder"), m_strServerScriptFolder);
    a.Load(QStringLiteral("TemplatesFolder"), m_strTemplatesFolder);
    m_pEmail->Load(archiver);
    m_pDatabase->Load(archiver);
    m_pAdmin->Load(archiver);
    a.EndLoadingObject(GetClassNameW());
    return 1;
}

// Returns 0 only without a record. A profile that was only named sets the name and leaves the
// record's other settings as they are.
int CWebsiteProfile::Load(CInstallRecordEx* record) const
{
    if (!record)
        return 0;
    record->SetWebsiteName(m_strName);
    if (!m_bHasDefaults)
        return 1;
    record->SetUploadMethod(m_nUploadMethod);
    record->SetInstallProfile(m_strInstallProfileName, m_strInstallFolder);
    CCodeGenOptions* options = record->GetCodegenOptions();
    options->SetScriptStyle(m_nScriptStyle);
    // The setter takes all seven names, so the record's own page file name is read first and
    // handed back unchanged. The six folder names read with it are only placeholders.
    QString fileName, images, scripts, style, formdata, includes, templ;
    options->GetFolderSetting(fileName, images, scripts, style, formdata, includes, templ);
    options->SetFolderSetting(fileName, m_strImagesFolder, m_strJSFolder, m_strCSSFolder, m_strFormDataFolder,
                              m_strServerScriptFolder, m_strTemplatesFolder);
    m_pEmail->CopyTo(record->GetServerEmailSettings());
    m_pDatabase->CopyTo(record->GetDBSettings());
    m_pAdmin->CopyTo(record->GetAdminPageSettings());
    return 1;
}

// The profile's name is not taken from the record, as GetProfile finds the profile by it. Only the
// object changes here; the list's Save brings it to the file.
int CWebsiteProfile::Save(CInstallRecordEx* record)
{
    if (!record)
        return 0;
    m_nUploadMethod = record->GetUploadMethod();
    record->GetInstallProfile(m_strInstallProfileName, m_strInstallFolder);
    const CCodeGenOptions* options = record->GetCodegenOptions();
    m_nScriptStyle = options->GetScriptStyle();
    QString fileName;
    options->GetFolderSetting(fileName, m_strImagesFolder, m_strJSFolder, m_strCSSFolder, m_strFormDataFolder,
                              m_strServerScriptFolder, m_strTemplatesFolder);
    record->GetServerEmailSettings()->CopyTo(m_pEmail.get());
    record->GetDBSettings()->CopyTo(m_pDatabase.get());
    record->GetAdminPageSettings()->CopyTo(m_pAdmin.get());
    // From here on the record overload of Load hands out the settings too, not just the name.
    m_bHasDefaults = true;
    return 1;
}

// ---------------------------------------------------------------------------
// CWebsiteProfileArray

CWebsiteProfileArray::CWebsiteProfileArray() = default;
CWebsiteProfileArray::~CWebsiteProfileArray() = default;

QString CWebsiteProfileArray::GetFilePath()
{
    return SiteFiles::ProfilePath(kWebsiteProfileFileName);
}

int CWebsiteProfileArray::Load()
{
    SiteFiles::ReadList(GetFilePath(), kWebsiteProfileFileSign, kWebsiteProfileArrayName, m_profiles);
    return 1;
}

int CWebsiteProfileArray::Save()
{
    SiteFiles::WriteList(GetFilePath(), kWebsiteProfileFileSign, kWebsiteProfileArrayName, m_profiles);
    return 1;
}

CWebsiteProfile* CWebsiteProfileArray::GetAt(int index) const
{
    // The bounds are tested while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    return index >= 0 && index < GetSize() ? m_profiles[size_t(index)].get() : nullptr;
}

// With "Shop" in the list, "shop" finds it and the stored spelling stays. An added profile has no
// settings yet and reaches the file only with Save. The pointer outlasts later additions, because
// the vector moves its unique_ptrs and not the profiles.
CWebsiteProfile* CWebsiteProfileArray::GetProfile(const QString& name)
{
    for (const auto& profile : m_profiles) {
        if (profile->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return profile.get();
    }
    m_profiles.push_back(std::make_unique<CWebsiteProfile>(name));
    return m_profiles.back().get();
}
