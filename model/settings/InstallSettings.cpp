/*
 * Holds what is needed to generate a form's code and install it on a server: output folders and
 * file names, mail sending, the database and the admin page. CServerInstallSettings owns one
 * object for each of these four parts and passes Save, Load and CopyTo on to them in a fixed
 * order. Passwords enter through StorePassword and leave through PlainPassword, so members,
 * archives and copies carry the enciphered text. CCodeGenOptions also works out paths: it finds a
 * default output folder for a form, turns a stored folder into a full path or explains why it
 * cannot, and joins its subfolders to the output folder.
 */
#include "InstallSettings.h"

#include <QDir>

#include "ArchiveReading.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "PasswordCipher.h"
#include "QletConfigControl.h"
#include "Utils.h"

namespace {
// Two layouts have grown: version 2 of the install settings added the admin page part, and version
// 2 of the admin page replaced its on/off switch by a status. The Load methods of both classes
// test for this, so a number may only be raised together with a matching branch there.
const int kServerInstallSettingsVersion = 2;
const int kCodeGenOptionsVersion = 1;
const int kServerEmailSettingsVersion = 1;
const int kDBSettingsVersion = 1;
const int kAdminPageSettingsVersion = 2;

// Stores a password only in its enciphered form. An empty password clears the
// stored one; when the cipher fails the stored one stays, so nothing ever
// holds a plain or a wrongly emptied password.
bool StorePassword(const QString& plain, QString& stored)
{
    // An empty password is a valid wish to have none, so it skips the cipher and counts as
    // success.
    if (plain.isEmpty()) {
        stored.clear();
        return true;
    }
    // The cipher writes into a local text, so a failed call cannot spoil the stored password. The
    // caller learns of the failure from the false result.
    QString enciphered;
    if (!EncryptText(plain, enciphered)) {
        return false;
    }
    stored = enciphered;
    return true;
}

// The way back from StorePassword. The stored text is deciphered anew on each call and itself
// stays enciphered.
QString PlainPassword(const QString& stored)
{
    QString plain;
    DecryptText(stored, plain);
    return plain;
}

} // namespace

// ---------------------------------------------------------------------------
// CCodeGenOptions

CCodeGenOptions::CCodeGenOptions()
    : m_strFormDataFolder(QStringLiteral("formdata")), m_strImagesFolder(QStringLiteral("images")),
      m_strJSFolder(QStringLiteral("scripts")), m_strCSSFolder(QStringLiteral("style")),
      m_strServerScriptFolder(QStringLiteral("includes")), m_strTemplatesFolder(QStringLiteral("templ")),
      m_strTemplFileExtension(QStringLiteral("txt"))
{
}

// CCodeGenOptions holds its folders as plain names such as "images" and joins them to the output
// folder when a path is asked for. A changed output folder therefore moves all the paths with it.
CCodeGenOptions::~CCodeGenOptions() = default;

int CCodeGenOptions::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kCodeGenOptionsVersion);
    // The key texts are part of the archive format, odd spellings such as "IntergratePear" and
    // "SeperateTemplateFiles" included. Correcting one here or in Load would cut the link to
    // archives already written.
    ar.Save(QStringLiteral("IntergratePear"), static_cast<qint32>(m_nIntegratePear));
    ar.Save(QStringLiteral("FormProcFileName"), m_strFormProcFileName);
    ar.Save(QStringLiteral("FormDataFolder"), m_strFormDataFolder);
    ar.Save(QStringLiteral("ImagesFolder"), m_strImagesFolder);
    ar.Save(QStringLiteral("JSFolder"), m_strJSFolder);
    ar.Save(QStringLiteral("CSSFolder"), m_strCSSFolder);
    ar.Save(QStringLiteral("ServerScriptFolder"), m_strServerScriptFolder);
    ar.Save(QStringLiteral("TemplatesFolder"), m_strTemplatesFolder);
    ar.Save(QStringLiteral("OutputFolder"), m_strOutputFolder);
    ar.Save(QStringLiteral("SeperateTemplateFiles"), static_cast<qint32>(m_nSeperateTemplateFiles));
    ar.Save(QStringLiteral("TemplFileExtension"), m_strTemplFileExtension);
    ar.Save(QStringLiteral("ScriptStyle"), static_cast<qint32>(m_nScriptStyle));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CCodeGenOptions::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    // Integers are saved as qint32 and come back through LoadInt into int members; texts are read
    // directly.
    ArchiveReading::LoadInt(ar, QStringLiteral("IntergratePear"), m_nIntegratePear);
    ar.Load(QStringLiteral("FormProcFileName"), m_strFormProcFileName);
    ar.Load(QStringLiteral("FormDataFolder"), m_strFormDataFolder);
    ar.Load(QStringLiteral("ImagesFolder"), m_strImagesFolder);
    ar.Load(QStringLiteral("JSFolder"), m_strJSFolder);
    ar.Load(QStringLiteral("CSSFolder"), m_strCSSFolder);
    ar.Load(QStringLiteral("ServerScriptFolder"), m_strServerScriptFolder);
    ar.Load(QStringLiteral("TemplatesFolder"), m_strTemplatesFolder);
    ar.Load(QStringLiteral("OutputFolder"), m_strOutputFolder);
    ArchiveReading::LoadInt(ar, QStringLiteral("SeperateTemplateFiles"), m_nSeperateTemplateFiles);
    ar.Load(QStringLiteral("TemplFileExtension"), m_strTemplFileExtension);
    ArchiveReading::LoadInt(ar, QStringLiteral("ScriptStyle"), m_nScriptStyle);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Seven texts in a row, so the compiler cannot notice two swapped arguments: after the file name
// come images, scripts, style, formdata, includes and templates. GetFolderSetting uses the same
// order. The output folder is not among them and is set separately.
void CCodeGenOptions::SetFolderSetting(const QString& fileName, const QString& images, const QString& scripts,
                                       const QString& style, const QString& formdata, const QString& includes,
                                       const QString& templ)
{
    m_strFormProcFileName = fileName;
    m_strImagesFolder = images;
    m_strJSFolder = scripts;
    m_strCSSFolder = style;
    m_strFormDataFolder = formdata;
    m_strServerScriptFolder = includes;
    m_strTemplatesFolder = templ;
}

void CCodeGenOptions::GetFolderSetting(QString& fileName, QString& images, QString& scripts, QString& style,
                                       QString& formdata, QString& includes, QString& templ) const
{
    fileName = m_strFormProcFileName;
    images = m_strImagesFolder;
    scripts = m_strJSFolder;
    style = m_strCSSFolder;
    formdata = m_strFormDataFolder;
    includes = m_strServerScriptFolder;
    templ = m_strTemplatesFolder;
}

QString CCodeGenOptions::GetDefaultOutputRoot()
{
    QString root;
    // The user's own setting wins, but an empty one counts as not set.
    if (CQletConfigControl().GetUserSettingValue(QStringLiteral("CodeOutputFolder"), root) && !root.isEmpty())
        return root;
    // Drops whatever the lookup may have left in the text before the default place, "MyForms"
    // under the user's data path, is asked for.
    root.clear();
    CUtils::GetUserDataPath(QStringLiteral("MyForms"), root);
    return root;
}

QString CCodeGenOptions::GetDefaultOutputFolder(const QString& formName)
{
    const QString root = GetDefaultOutputRoot();
    // For a form named "contact" the folder ends in "contact/code". Without a root the result is
    // empty, not the relative path "contact/code", so callers can tell that there is no default.
    return root.isEmpty() ? QString() : CUtils::CombinePath(root, formName + QStringLiteral("/code"));
}

// Returns a cleaned path, or an empty text when none can be given; then the reason goes to problem
// if the caller passed one. On success problem is left untouched, so the result is what to test. A
// full path is taken as it is, an empty folder means the form's default folder, and a relative one
// is placed under that default.
QString CCodeGenOptions::ResolveOutputFolder(const QString& folder, const QString& formName, QString* problem)
{
    // Trimming first makes a folder of blanks count as empty.
    const QString stored = folder.trimmed();
    // A Windows drive or server ("C:\\forms", "\\\\server") is no relative folder.
    const bool relative = !stored.isEmpty() && stored.at(0) != u'/' && stored.at(0) != u'\\' &&
                          (stored.size() < 2 || stored.at(1) != u':');
    if (!stored.isEmpty() && !relative)
        return QDir::cleanPath(stored);
    // From here on the folder is empty or relative, so both cases need the form's default folder.
    const QString base = GetDefaultOutputFolder(formName);
    // A relative base would make the result depend on the program's current directory, so it is
    // refused just like a missing one. The message depends on whether the user gave a folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        if (problem)
            *problem =
                stored.isEmpty()
                    ? QStringLiteral("No output folder is set for the generated code, and there is no "
                                     "default folder for it: choose the folder to generate the code into.")
                    : QStringLiteral("The output folder \"%1\" is not a full path, and there is no default "
                                     "folder to take it under: choose a full path for the generated code.")
                          .arg(stored);
        return QString();
    }
    // Cleaned before use, because the test below compares texts and needs both sides in the same
    // form.
    const QString root = QDir::cleanPath(base);
    if (stored.isEmpty())
        return root;
    // Cleaning resolves the ".." parts. With the root "/home/u/MyForms/contact/code", "php/../out"
    // becomes "out" under that root, while "../x" becomes "/home/u/MyForms/contact/x" and is
    // refused below.
    const QString path = QDir::cleanPath(root + u'/' + stored);
    // The added slash matters: "../code2" gives ".../contact/code2", which begins with the text of
    // the root but lies beside it. The separate equality test lets "." through, which cleans to
    // the root itself.
    if (path != root && !path.startsWith(root + u'/')) {
        if (problem)
            *problem =
                QStringLiteral("The output folder \"%1\" is not a full path and leads out of the form's "
                               "default folder %2: choose a full path for the generated code.")
                    .arg(stored, root);
        return QString();
    }
    return path;
}

QString CCodeGenOptions::GetFormPagePath() const
{
    // The form page lies directly in the output folder. This and the other path getters use the
    // stored output folder as it stands; they do not call ResolveOutputFolder.
    return CUtils::CombinePath(m_strOutputFolder, m_strFormProcFileName);
}

QString CCodeGenOptions::GetImagesPath() const
{
    return CUtils::CombinePath(m_strOutputFolder, m_strImagesFolder);
}

QString CCodeGenOptions::GetCSSFilePath() const
{
    return CUtils::CombinePath(m_strOutputFolder, m_strCSSFolder);
}

QString CCodeGenOptions::GetJSFolderPath() const
{
    return CUtils::CombinePath(m_strOutputFolder, m_strJSFolder);
}

QString CCodeGenOptions::GetServerScriptFolderPath() const
{
    return CUtils::CombinePath(m_strOutputFolder, m_strServerScriptFolder);
}

QString CCodeGenOptions::GetFormdataFolderPath() const
{
    return CUtils::CombinePath(m_strOutputFolder, m_strFormDataFolder);
}

// Maps a file type to the folder its files go to. An unlisted type gives an empty path, which
// callers have to expect. The form data folder has no case here and is reached through
// GetFormdataFolderPath.
QString CCodeGenOptions::GetFolderPath(int type) const
{
    switch (type) {
    case eFileImages:
        return GetImagesPath();
    case eFileCSS:
        return GetCSSFilePath();
    case eFileJS:
        return GetJSFolderPath();
    case eFileTemplates:
        // Templates have no path getter of their own in this switch, so the path is joined here.
        return CUtils::CombinePath(m_strOutputFolder, m_strTemplatesFolder);
    case eFileServerScripts:
        return GetServerScriptFolderPath();
    default:
        return QString();
    }
}

// Clears the two values that belong to one form and keeps the folder names and other options. The
// empty file name also lets InitForm choose a new one.
void CCodeGenOptions::ClearFormSpecificFields()
{
    m_strFormProcFileName.clear();
    m_strOutputFolder.clear();
}

void CCodeGenOptions::InitForm(CFormData* form, int force)
{
    // A file name that is already set is kept, whether it was loaded or chosen, so repeated calls
    // change nothing.
    if (form == nullptr || !m_strFormProcFileName.isEmpty()) {
        return;
    }
    // A nonzero force gives an HTML page without asking the form. Otherwise the form decides:
    // "contact" becomes "contact.php" when it needs processing on the server and "contact.html"
    // when it does not.
    const bool htmlPage = force != 0 || form->NeedServerSideProcessing() == 0;
    m_strFormProcFileName =
        form->GetFormName() + (htmlPage ? QStringLiteral(".html") : QStringLiteral(".php"));
}

bool CCodeGenOptions::IsWebVisibleFolder(const QString& path) const
{
    // An exact text comparison: the path has to be written as the path getters build it, and a
    // subfolder of the images folder does not match. The folders for server scripts, form data and
    // templates give false.
    return path == m_strOutputFolder || path == GetImagesPath() || path == GetCSSFilePath() ||
           path == GetJSFolderPath();
}

void CCodeGenOptions::CopyTo(CCodeGenOptions* other) const
{
    // A null target or the object itself is quietly ignored. Otherwise the assignment takes over
    // the whole set, the form's own file name and output folder included.
    if (other == nullptr || other == this) {
        return;
    }
    *other = *this;
}

// ---------------------------------------------------------------------------
// CServerEmailSettings

CServerEmailSettings::CServerEmailSettings() = default;

// CServerEmailSettings keeps the sender address and the SMTP access data. The password member
// holds enciphered text, which Save and Load pass through unchanged and only the SMTP getter and
// setter convert.
CServerEmailSettings::~CServerEmailSettings() = default;

int CServerEmailSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kServerEmailSettingsVersion);
    ar.Save(QStringLiteral("FromAddress"), m_strFromAddress);
    ar.Save(QStringLiteral("UseSMTP"), static_cast<qint32>(m_nUseSMTP));
    ar.Save(QStringLiteral("SMTPHost"), m_strSMTPHost);
    ar.Save(QStringLiteral("SMTPUName"), m_strSMTPUserName);
    // Written just as it is held, already enciphered.
    ar.Save(QStringLiteral("SMTPPWD"), m_strSMTPPassword);
    ar.Save(QStringLiteral("Port"), static_cast<qint32>(m_nPort));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CServerEmailSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("FromAddress"), m_strFromAddress);
    ArchiveReading::LoadInt(ar, QStringLiteral("UseSMTP"), m_nUseSMTP);
    ar.Load(QStringLiteral("SMTPHost"), m_strSMTPHost);
    ar.Load(QStringLiteral("SMTPUName"), m_strSMTPUserName);
    // Read straight into the member; sending it through StorePassword would encipher it a second
    // time.
    ar.Load(QStringLiteral("SMTPPWD"), m_strSMTPPassword);
    ArchiveReading::LoadInt(ar, QStringLiteral("Port"), m_nPort);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Host, user name and port are taken over before the password is tried. A false result thus means
// that these three are new while the earlier password still stands.
bool CServerEmailSettings::SetSMTPSettings(const QString& host, const QString& userName,
                                           const QString& password, int port)
{
    m_strSMTPHost = host;
    m_strSMTPUserName = userName;
    m_nPort = port;
    return StorePassword(password, m_strSMTPPassword);
}

void CServerEmailSettings::GetSMTPSettings(QString& host, QString& userName, QString& password,
                                           int& port) const
{
    host = m_strSMTPHost;
    userName = m_strSMTPUserName;
    // The one value here that is converted on the way out: the caller gets the plain password.
    password = PlainPassword(m_strSMTPPassword);
    port = m_nPort;
}

void CServerEmailSettings::CopyTo(CServerEmailSettings* other) const
{
    // The password is copied in its enciphered form, so copying needs no cipher and cannot fail
    // there.
    if (other == nullptr || other == this) {
        return;
    }
    *other = *this;
}

// ---------------------------------------------------------------------------
// CDBSettings

CDBSettings::CDBSettings() = default;

// CDBSettings treats its password as the mail settings do: enciphered in the member and the
// archive, plain at the getters and setters.
CDBSettings::~CDBSettings() = default;

int CDBSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kDBSettingsVersion);
    ar.Save(QStringLiteral("ServerName"), m_strServerName);
    ar.Save(QStringLiteral("DBName"), m_strDBName);
    ar.Save(QStringLiteral("UserName"), m_strUserName);
    // The enciphered text again; Load puts it back without deciphering.
    ar.Save(QStringLiteral("Pwd"), m_strPassword);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CDBSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("ServerName"), m_strServerName);
    ar.Load(QStringLiteral("DBName"), m_strDBName);
    ar.Load(QStringLiteral("UserName"), m_strUserName);
    ar.Load(QStringLiteral("Pwd"), m_strPassword);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

bool CDBSettings::SetDBSettings(const QString& serverName, const QString& dbName, const QString& userName,
                                const QString& password)
{
    m_strServerName = serverName;
    m_strDBName = dbName;
    m_strUserName = userName;
    // The cipher comes last, so on a false result the server, database and user names have already
    // changed and the old password remains.
    return StorePassword(password, m_strPassword);
}

void CDBSettings::GetDBSettings(QString& serverName, QString& dbName, QString& userName,
                                QString& password) const
{
    serverName = m_strServerName;
    dbName = m_strDBName;
    userName = m_strUserName;
    // Goes through GetPassword, so both ways of reading the password decipher it alike.
    password = GetPassword();
}

QString CDBSettings::GetPassword() const
{
    return PlainPassword(m_strPassword);
}

void CDBSettings::CopyTo(CDBSettings* other) const
{
    if (other == nullptr || other == this) {
        return;
    }
    *other = *this;
}

// ---------------------------------------------------------------------------
// CAdminPageSettings

CAdminPageSettings::CAdminPageSettings() = default;

// CAdminPageSettings keeps the login of the admin page and its status. It is the one part whose
// own layout has changed, so its Load has two branches.
CAdminPageSettings::~CAdminPageSettings() = default;

int CAdminPageSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kAdminPageSettingsVersion);
    ar.Save(QStringLiteral("UserName"), m_strUserName);
    ar.Save(QStringLiteral("Password"), m_strPassword);
    // Saving writes the status, not the old switch, so an archive in the first layout is brought
    // to the second by loading and saving it.
    ar.Save(QStringLiteral("AdminPageStatus"), static_cast<qint32>(m_nAdminPageStatus));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CAdminPageSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("UserName"), m_strUserName);
    ar.Load(QStringLiteral("Password"), m_strPassword);
    // The two layouts differ in the key as well as the meaning of the last value, so each branch
    // reads its own key.
    if (version > 1) {
        ArchiveReading::LoadInt(ar, QStringLiteral("AdminPageStatus"), m_nAdminPageStatus);
    } else {
        // The first layout kept only an on/off switch.
        int enabled = 0;
        ArchiveReading::LoadInt(ar, QStringLiteral("AdminPageEnabled"), enabled);
        // The old switch goes through EnableAdminPage and is not written to the status member
        // directly; any nonzero value counts as on.
        EnableAdminPage(enabled != 0);
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

bool CAdminPageSettings::SetPassword(const QString& password)
{
    // False means that the cipher failed and the earlier password is still in place.
    return StorePassword(password, m_strPassword);
}

QString CAdminPageSettings::GetPassword() const
{
    return PlainPassword(m_strPassword);
}

void CAdminPageSettings::CopyTo(CAdminPageSettings* other) const
{
    if (other == nullptr || other == this) {
        return;
    }
    *other = *this;
}

// ---------------------------------------------------------------------------
// CServerInstallSettings

CServerInstallSettings::CServerInstallSettings()
    : m_pCodeGenOptions(std::make_unique<CCodeGenOptions>()),
      m_pEmailSettings(std::make_unique<CServerEmailSettings>()),
      m_pDBSettings(std::make_unique<CDBSettings>()),
      m_pAdminPageSettings(std::make_unique<CAdminPageSettings>())
{
}

// The four parts are made in the constructor and live as long as this object. No method here
// replaces them, so the methods use them without a null test.
CServerInstallSettings::~CServerInstallSettings() = default;

int CServerInstallSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kServerInstallSettingsVersion);
    // The parts are saved inside this object's start and end marks. Their order is part of the
    // format, and Load follows it; a new part belongs at the end, behind a version test.
    m_pCodeGenOptions->Save(archiver);
    m_pEmailSettings->Save(archiver);
    m_pDBSettings->Save(archiver);
    m_pAdminPageSettings->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CServerInstallSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    // Loads into the part that already exists, so a pointer to it stays valid across a load.
    m_pCodeGenOptions->Load(archiver);
    m_pEmailSettings->Load(archiver);
    m_pDBSettings->Load(archiver);
    // Version 1 archives end after the database part. The admin page settings then keep the values
    // they had, which are the defaults in a new object.
    if (version > 1) {
        m_pAdminPageSettings->Load(archiver);
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

void CServerInstallSettings::SetOutputFolder(const QString& folder)
{
    // The folder belongs to the code generation options; this is a shortcut for callers that hold
    // only the whole set.
    m_pCodeGenOptions->SetOutputFolder(folder);
}

void CServerInstallSettings::CopyTo(CServerInstallSettings* other) const
{
    if (other == nullptr || other == this) {
        return;
    }
    // Copies the contents part by part and leaves the other object's own parts in place, so the
    // two sets share nothing and pointers into the target stay valid.
    m_pCodeGenOptions->CopyTo(other->m_pCodeGenOptions.get());
    m_pEmailSettings->CopyTo(other->m_pEmailSettings.get());
    m_pDBSettings->CopyTo(other->m_pDBSettings.get());
    m_pAdminPageSettings->CopyTo(other->m_pAdminPageSettings.get());
}

// Starts from a set with default parts and fills it through CopyTo, so a part added there is
// cloned too. The caller owns the result and has to delete it.
CServerInstallSettings* CServerInstallSettings::Clone() const
{
    auto* copy = new CServerInstallSettings();
    CopyTo(copy);
    return copy;
}
