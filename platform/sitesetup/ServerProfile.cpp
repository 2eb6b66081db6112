/*
 * Keeps the user's server profiles in memory and carries them to and from an archive file. The
 * setters bring addresses, flags, enum values and publish folders into one normal form, and
 * loading passes the two enum numbers through those same setters, so a stored value outside the
 * known ones ends up as a default. The array owns its profiles and treats a name as the key
 * without regard to letter case. Its changes reach the disk only when its Save is called.
 */
#include "ServerProfile.h"

#include <QRegularExpression>

#include "EnhArchiver.h"
#include "Logger.h"
#include "PasswordCipher.h"
#include "PathParts.h"
#include "SiteFiles.h"
#include "StringUtils.h"

namespace {
const QString kArrayName = QStringLiteral("CServerProfileArray");
const QString kFileName = QStringLiteral("ServerProfiles.dat");
const QString kFileSign = QStringLiteral("bvn_server_profiles");
// Version 2 added the FTP security choice.
constexpr int kProfileVersion = 2;

bool HasScheme(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(address).hasMatch();
}

} // namespace

// ---------------------------------------------------------------------------
// CServerProfile

CServerProfile::CServerProfile() = default;
CServerProfile::~CServerProfile() = default;

int CServerProfile::Save(CAbstractArchiver* archiver)
{
    // Only a password the user chose to remember is stored, and only
    // enciphered; without the cipher it is not stored at all.
    QString stored;
    if (m_nRememberPassword && !m_strPassword.isEmpty() && !EncryptText(m_strPassword, stored)) {
        // Whatever the failed call left in the text must not reach the archive. The remember flag
        // is still saved as set, so the profile comes back with the flag on and an empty password.
        stored.clear();
        CLogger::Log(QStringLiteral("The password of the server profile %1 could not be enciphered and is "
                                    "not stored")
                         .arg(m_strProfileName));
    }
    CEnhArchiver a(archiver);
    a.StartSavingObject(GetClassNameW(), kProfileVersion);
    a.Save(QStringLiteral("ProfileName"), m_strProfileName);
    a.Save(QStringLiteral("WebAddress"), m_strWebAddress);
    a.Save(QStringLiteral("UploadType"), qint32(m_eUploadType));
    a.Save(QStringLiteral("Server"), m_strServer);
    a.Save(QStringLiteral("User"), m_strUser);
    a.Save(QStringLiteral("Password"), stored);
    a.Save(QStringLiteral("RememberPassword"), qint32(m_nRememberPassword));
    a.Save(QStringLiteral("Passive"), qint32(m_nPassive));
    a.Save(QStringLiteral("PublishRoot"), m_strPublishRoot);
    a.Save(QStringLiteral("PublishFolder"), m_strPublishFolder);
    a.Save(QStringLiteral("NotAGeneralPublishFolder"), qint32(m_nNotAGeneralPublishFolder));
    a.Save(QStringLiteral("FTPSecurity"), qint32(m_eFTPSecurity));
    a.EndSavingObject(GetClassNameW());
    return 1;
}

// Reads the fields in the order Save writes them. A field added to Save needs a higher version and
// a default here for older archives.
int CServerProfile::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver a(archiver);
    int version = 1;
    a.StartLoadingObject(GetClassNameW(), &version);
    qint32 number = 0;
    QString stored;
    a.Load(QStringLiteral("ProfileName"), m_strProfileName);
    a.Load(QStringLiteral("WebAddress"), m_strWebAddress);
    a.Load(QStringLiteral("UploadType"), number);
    SetUploadType(number);
    a.Load(QStringLiteral("Server"), m_strServer);
    a.Load(QStringLiteral("User"), m_strUser);
    a.Load(QStringLiteral("Password"), stored);
    a.Load(QStringLiteral("RememberPassword"), number);
    m_nRememberPassword = number ? 1 : 0;
    a.Load(QStringLiteral("Passive"), number);
    m_nPassive = number ? 1 : 0;
    a.Load(QStringLiteral("PublishRoot"), m_strPublishRoot);
    a.Load(QStringLiteral("PublishFolder"), m_strPublishFolder);
    a.Load(QStringLiteral("NotAGeneralPublishFolder"), number);
    m_nNotAGeneralPublishFolder = number ? 1 : 0;
    // Replaces the number left over from the previous field. A version 1 archive has no
    // FTPSecurity entry, so this default is what it gets.
    number = eFTPTLSIfOffered;
    if (version >= 2)
        a.Load(QStringLiteral("FTPSecurity"), number);
    SetFTPSecurity(number);
    a.EndLoadingObject(GetClassNameW());

    // The object may hold a password from before the load. One that can't be deciphered leaves the
    // password empty, and the rest of the profile still loads.
    m_strPassword.clear();
    if (m_nRememberPassword && !stored.isEmpty() && !DecryptText(stored, m_strPassword))
        m_strPassword.clear();
    return 1;
}

void CServerProfile::CreateServerProfileNameIfEmpty()
{
    if (!m_strProfileName.trimmed().isEmpty())
        return;
    // When no host is found, the text before the first "/" serves: "myserver/forms" gives
    // "myserver". With an empty web address the name stays empty.
    QString host = CStringUtils::GetHostFromURL(m_strWebAddress);
    if (host.isEmpty())
        host = GetWebAddressNoScheme().section(u'/', 0, 0);
    m_strProfileName = host;
}

QString CServerProfile::GetWebAddressNoScheme() const
{
    const qsizetype separator = m_strWebAddress.indexOf(QLatin1String("://"));
    return HasScheme(m_strWebAddress) ? m_strWebAddress.mid(separator + 3) : m_strWebAddress;
}

void CServerProfile::SetWebAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    m_strWebAddress = trimmed.isEmpty() || HasScheme(trimmed) ? trimmed : QStringLiteral("http://") + trimmed;
}

void CServerProfile::SetUploadType(int type)
{
    m_eUploadType = type == eUploadTypeCopyToFolder ? eUploadTypeCopyToFolder : eUploadTypeFTP;
}

void CServerProfile::GetFTPLoginInfo(QString& server, QString& user, QString& password, int& remember,
                                     int& passive) const
{
    server = m_strServer;
    user = m_strUser;
    password = m_strPassword;
    remember = m_nRememberPassword;
    passive = m_nPassive;
}

void CServerProfile::SetFTPLoginInfo(const QString& server, const QString& user, const QString& password,
                                     int remember, int passive)
{
    m_strServer = server;
    m_strUser = user;
    m_strPassword = password;
    m_nRememberPassword = remember ? 1 : 0;
    m_nPassive = passive ? 1 : 0;
}

void CServerProfile::SetFTPSecurity(int security)
{
    // A number outside 0 to 2 becomes the middle choice, so 7 turns into TLS when offered, not
    // into a plain connection.
    m_eFTPSecurity =
        security >= eFTPPlain && security <= eFTPTLSRequired ? EFTPSecurity(security) : eFTPTLSIfOffered;
}

void CServerProfile::SetWebPublishFolder(const QString& root, const QString& folder)
{
    m_strPublishRoot = root;
    QStringList parts = PathParts(folder);
    const QStringList rootParts = PathParts(root);
    const QString normalized = QString(folder).replace(u'\\', u'/');
    // Only a folder with a leading slash is taken as whole. Comparing whole names keeps root
    // "/home/u" from matching "/home/user". With that root, "/home/u/www/" becomes "www", while
    // "home/u/www" is already relative and keeps all its parts.
    if (normalized.startsWith(u'/') && parts.mid(0, rootParts.size()) == rootParts)
        parts = parts.mid(rootParts.size());
    m_strPublishFolder = parts.join(u'/');
}

void CServerProfile::GenerateFoldersFromWebPublishFolder(const QString& folder)
{
    QString path = folder.trimmed();
    // Stops at one character, so the folder "/" stays "/" and does not become empty.
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    m_strPublishRoot.clear();
    m_strPublishFolder = path;
}

QString CServerProfile::MakeInstallFolder(const QString& formName) const
{
    if (m_strPublishFolder.isEmpty())
        return formName;
    // A publish folder of "/" already ends in a slash: form "contact" gives "/contact", not
    // "//contact".
    if (m_strPublishFolder.endsWith(u'/') || m_strPublishFolder.endsWith(u'\\'))
        return m_strPublishFolder + formName;
    return m_strPublishFolder + u'/' + formName;
}

// ---------------------------------------------------------------------------
// CServerProfileArray

CServerProfileArray::CServerProfileArray() = default;
CServerProfileArray::~CServerProfileArray() = default;

QString CServerProfileArray::GetFilePath()
{
    return SiteFiles::ProfilePath(kFileName);
}

int CServerProfileArray::Load()
{
    SiteFiles::ReadList(GetFilePath(), kFileSign, kArrayName, m_profiles);
    return 1;
}

int CServerProfileArray::Save()
{
    SiteFiles::WriteList(GetFilePath(), kFileSign, kArrayName, m_profiles);
    return 1;
}

CServerProfile* CServerProfileArray::GetAt(int index)
{
    return index >= 0 && index < GetSize() ? m_profiles[size_t(index)].get() : nullptr;
}

int CServerProfileArray::Find(const QString& name) const
{
    for (size_t i = 0; i < m_profiles.size(); ++i) {
        if (m_profiles[i]->GetProfileName().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

CServerProfile* CServerProfileArray::FindProfile(const QString& name)
{
    // A name not found gives -1, which GetAt turns into null.
    return GetAt(Find(name));
}

// Replacing assigns into the existing object, so the profile keeps its index and its address.
int CServerProfileArray::AddProfile(const CServerProfile& profile)
{
    const int index = Find(profile.GetProfileName());
    if (index >= 0) {
        *m_profiles[size_t(index)] = profile;
        return index;
    }
    // The vector holds pointers, so its growth does not move profiles that GetAt has handed out.
    m_profiles.push_back(std::make_unique<CServerProfile>(profile));
    return GetSize() - 1;
}

// Profiles after the removed one move down by one index. An index outside the list changes
// nothing.
void CServerProfileArray::Remove(int index)
{
    if (index >= 0 && index < GetSize())
        m_profiles.erase(m_profiles.begin() + index);
}
