#pragma once

#include <QString>

#include <memory>
#include <vector>

class CAbstractArchiver;

// How the generated files reach a server.
enum EUploadType : int {
    eUploadTypeFTP = 1,
    eUploadTypeCopyToFolder = 2,
};

// Whether an FTP connection is encrypted.
enum EFTPSecurity : int {
    eFTPPlain = 0,        // never
    eFTPTLSIfOffered = 1, // when the server offers it
    eFTPTLSRequired = 2,  // or not at all
};

// A web server the user installs forms on: its web address, how files reach
// it, the FTP login and the web publish folder. The password is kept in
// memory as typed; it is stored (enciphered) only when the user chose to
// remember it. The server address is kept as typed: a ":port" after the
// host names the FTP port. The publish folder of an FTP server is relative
// to the FTP home folder; that of a folder copy is a local path.
class CServerProfile
{
public:
    CServerProfile();
    CServerProfile(const CServerProfile&) = default;
    CServerProfile& operator=(const CServerProfile&) = default;
    virtual ~CServerProfile();

    // Archive failures pass through as CArchiverExcepion*.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    void CopyFrom(const CServerProfile& other) { *this = other; }

    QString GetProfileName() const { return m_strProfileName; }
    void SetProfileName(const QString& name) { m_strProfileName = name; }
    // The host of the web address, when no name is set yet.
    void CreateServerProfileNameIfEmpty();

    // With its scheme; an address typed without one gets "http://".
    QString GetWebAddress() const { return m_strWebAddress; }
    QString GetWebAddressNoScheme() const;
    void SetWebAddress(const QString& address);

    EUploadType GetUploadType() const { return m_eUploadType; }
    void SetUploadType(int type);
    bool IsUploadMethodFTP() const { return m_eUploadType == eUploadTypeFTP; }

    void GetFTPLoginInfo(QString& server, QString& user, QString& password, int& remember,
                         int& passive) const;
    void SetFTPLoginInfo(const QString& server, const QString& user, const QString& password, int remember,
                         int passive);
    QString GetServerName() const { return m_strServer; }
    QString GetUserNameW() const { return m_strUser; }
    QString GetPwd() const { return m_strPassword; }
    void SetPwd(const QString& password) { m_strPassword = password; }
    void SetRememberPassword(int remember) { m_nRememberPassword = remember ? 1 : 0; }
    // The password is remembered and there is one.
    bool IsPasswordSaved() const { return m_nRememberPassword != 0 && !m_strPassword.isEmpty(); }
    bool IsPassiveMode() const { return m_nPassive != 0; }

    EFTPSecurity GetFTPSecurity() const { return m_eFTPSecurity; }
    void SetFTPSecurity(int security);

    // The FTP home folder the publish folder was chosen under.
    QString GetWebPublishRoot() const { return m_strPublishRoot; }
    QString GetWebPublishFolder() const { return m_strPublishFolder; }
    // folder may be given whole (below root) or relative to root; it is kept
    // relative to root, without leading or trailing "/".
    void SetWebPublishFolder(const QString& root, const QString& folder);
    // A folder-copy server: the local folder is the publish folder.
    void GenerateFoldersFromWebPublishFolder(const QString& folder);
    void SetNotAGeneralPublishFolder(int notGeneral) { m_nNotAGeneralPublishFolder = notGeneral ? 1 : 0; }
    bool IsNotAGeneralPublishFolder() const { return m_nNotAGeneralPublishFolder != 0; }

    // The publish folder, "/" and the form's name.
    QString MakeInstallFolder(const QString& formName) const;

    static QString GetClassNameW() { return QStringLiteral("CServerProfile"); }

private:
    QString m_strProfileName;
    QString m_strWebAddress;
    EUploadType m_eUploadType = eUploadTypeFTP;
    QString m_strServer;
    QString m_strUser;
    QString m_strPassword; // plain, in memory only
    int m_nRememberPassword = 0;
    int m_nPassive = 1;
    EFTPSecurity m_eFTPSecurity = eFTPTLSIfOffered;
    QString m_strPublishRoot;
    QString m_strPublishFolder;
    int m_nNotAGeneralPublishFolder = 0;
};

// The saved server profiles, in an archive file of the user's data folder
// (written atomically, readable by the user alone).
class CServerProfileArray
{
public:
    CServerProfileArray();
    CServerProfileArray(const CServerProfileArray&) = delete;
    CServerProfileArray& operator=(const CServerProfileArray&) = delete;
    virtual ~CServerProfileArray();

    // Replaces the list with the saved one; 1 also when nothing was saved
    // yet. A damaged file throws CArchiverExcepion*.
    int Load();
    // 1; a failure throws CArchiverExcepion*, and the saved list stays.
    int Save();
    static QString GetFilePath();

    int GetSize() const { return int(m_profiles.size()); }
    // Null for an index outside the list; stays valid until the profile is
    // removed or replaced.
    CServerProfile* GetAt(int index);
    CServerProfile* ElementAt(int index) { return GetAt(index); }
    // The profile of that name (letter case ignored), or null.
    CServerProfile* FindProfile(const QString& name);
    // Its index, or -1.
    int Find(const QString& name) const;
    // A copy of the profile; one of the same name is replaced. Its index.
    int AddProfile(const CServerProfile& profile);
    void Remove(int index);

private:
    std::vector<std::unique_ptr<CServerProfile>> m_profiles;
};
