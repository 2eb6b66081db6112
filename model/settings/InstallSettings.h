#pragma once

#include <memory>

#include <QString>

class CAbstractArchiver;
class CFormData;

// How the form processor is laid out on the server.
enum EScriptStyle {
    eScriptSingleFile = 1,    // one server script holds everything
    eScriptMultipleFiles = 2, // main script, library file and templates (any value but 1)
};

// The folder kinds GetFolderPath answers for.
enum EFileType {
    eFileImages = 1,
    eFileCSS = 2,
    eFileJS = 3,
    eFileTemplates = 4,
    eFileServerScripts = 5,
};

// Admin page status values.
enum EAdminPageStatus {
    eAdminPageNotSet = 1,
    eAdminPageDisabled = 2,
    eAdminPageEnabled = 3,
};

// Output folder, file and folder names and script style of one generation.
class CCodeGenOptions
{
public:
    CCodeGenOptions();
    CCodeGenOptions(const CCodeGenOptions& other) = default;
    CCodeGenOptions& operator=(const CCodeGenOptions& other) = default;
    virtual ~CCodeGenOptions();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Arguments in this order: form processor file name, images, JS, CSS,
    // form-data, server script and templates folder.
    void SetFolderSetting(const QString& fileName, const QString& images, const QString& scripts,
                          const QString& style, const QString& formdata, const QString& includes,
                          const QString& templ);
    void GetFolderSetting(QString& fileName, QString& images, QString& scripts, QString& style,
                          QString& formdata, QString& includes, QString& templ) const;

    void SetOutputFolder(const QString& folder) { m_strOutputFolder = folder; }
    // The folder the forms' code goes into unless the user chose otherwise:
    // the one named in the options ("CodeOutputFolder"), else the per-user
    // forms folder; empty when there is none.
    static QString GetDefaultOutputRoot();
    // A form's own default output folder: the root above, the form's name,
    // "code". Empty when there is no root.
    static QString GetDefaultOutputFolder(const QString& formName);
    // The whole folder a generation of the form writes into for the folder
    // as stored: an empty one is the form's default folder, a relative one
    // lies under that default folder (never under the process's current
    // folder). Empty, with the reason in problem, for a relative folder that
    // climbs out of the default folder or when there is no default folder;
    // a folder at the root or a Windows drive comes back cleaned.
    static QString ResolveOutputFolder(const QString& folder, const QString& formName,
                                       QString* problem = nullptr);
    QString GetOutputFolder() const { return m_strOutputFolder; }
    QString GetFormPageFileName() const { return m_strFormProcFileName; }

    // The output folder joined with one name each.
    QString GetFormPagePath() const;
    QString GetImagesPath() const;
    QString GetCSSFilePath() const;
    QString GetJSFolderPath() const;
    QString GetServerScriptFolderPath() const;
    QString GetFormdataFolderPath() const;
    // Empty for a type outside EFileType.
    QString GetFolderPath(int type) const;

    bool IsSeperateTemplateFiles() const { return m_nSeperateTemplateFiles != 0; }
    void SetSeperateTemplFiles(bool separate) { m_nSeperateTemplateFiles = separate ? 1 : 0; }
    QString GetTemplFileExtension() const { return m_strTemplFileExtension; }
    int GetScriptStyle() const { return m_nScriptStyle; }
    void SetScriptStyle(int style) { m_nScriptStyle = style; }
    bool IsIntegrateWithPear() const { return m_nIntegratePear != 0; }
    void SetIntegrateWithPear(bool integrate) { m_nIntegratePear = integrate ? 1 : 0; }
    bool IsEncryptPasswords() const { return m_nEncryptPasswords != 0; }
    void SetEncryptPasswords(int encrypt) { m_nEncryptPasswords = encrypt; }

    // Empties the form processor file name and the output folder.
    void ClearFormSpecificFields();
    // Names the form processor file after the form when no name is set yet:
    // ".html" when force is non-zero or the form needs no server processing,
    // else ".php".
    void InitForm(CFormData* form, int force);
    // True for the output, images, CSS and JS folders (exact comparison).
    bool IsWebVisibleFolder(const QString& path) const;

    // Copies every field, the unarchived switch included.
    void CopyTo(CCodeGenOptions* other) const;

    static QString GetClassNameW() { return QStringLiteral("CCodeGenOptions"); }

private:
    int m_nIntegratePear = 1;
    QString m_strFormProcFileName;
    QString m_strFormDataFolder;
    QString m_strImagesFolder;
    QString m_strJSFolder;
    QString m_strCSSFolder;
    QString m_strServerScriptFolder;
    QString m_strTemplatesFolder;
    QString m_strOutputFolder;
    int m_nSeperateTemplateFiles = 1;
    QString m_strTemplFileExtension;
    int m_nScriptStyle = eScriptMultipleFiles;
    int m_nEncryptPasswords = 1; // not archived
};

// Mail settings of the server. The SMTP password is held enciphered; only
// GetSMTPSettings returns it in plain.
class CServerEmailSettings
{
public:
    CServerEmailSettings();
    CServerEmailSettings(const CServerEmailSettings& other) = default;
    CServerEmailSettings& operator=(const CServerEmailSettings& other) = default;
    virtual ~CServerEmailSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Host, user name and port are always set. False when the password could
    // not be enciphered: the stored password then stays as it was. An empty
    // password clears the stored one.
    bool SetSMTPSettings(const QString& host, const QString& userName, const QString& password, int port);
    void GetSMTPSettings(QString& host, QString& userName, QString& password, int& port) const;

    void SetFromAddress(const QString& address) { m_strFromAddress = address; }
    QString GetFromAddress() const { return m_strFromAddress; }
    void SetUseSMTP(int use) { m_nUseSMTP = use; }
    bool IsUseSMTP() const { return m_nUseSMTP != 0; }
    QString GetSMTPServerName() const { return m_strSMTPHost; }

    // Copies every field, the password in its enciphered form.
    void CopyTo(CServerEmailSettings* other) const;

    static QString GetClassNameW() { return QStringLiteral("CServerEmailSettings"); }

private:
    QString m_strFromAddress;
    int m_nUseSMTP = 0;
    QString m_strSMTPHost;
    QString m_strSMTPUserName;
    QString m_strSMTPPassword; // enciphered
    int m_nPort = 25;
};

// The database login. The password is held enciphered.
class CDBSettings
{
public:
    CDBSettings();
    CDBSettings(const CDBSettings& other) = default;
    CDBSettings& operator=(const CDBSettings& other) = default;
    virtual ~CDBSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Server, database and user name are always set. False when the password
    // could not be enciphered: the stored password then stays as it was. An
    // empty password clears the stored one.
    bool SetDBSettings(const QString& serverName, const QString& dbName, const QString& userName,
                       const QString& password);
    void GetDBSettings(QString& serverName, QString& dbName, QString& userName, QString& password) const;
    QString GetPassword() const; // deciphered
    QString GetServerName() const { return m_strServerName; }
    QString GetDBName() const { return m_strDBName; }
    QString GetUserNameW() const { return m_strUserName; }

    void CopyTo(CDBSettings* other) const;

    static QString GetClassNameW() { return QStringLiteral("CDBSettings"); }

private:
    QString m_strServerName;
    QString m_strDBName;
    QString m_strUserName;
    QString m_strPassword; // enciphered
};

// The login of the generated admin page. The password is held enciphered.
class CAdminPageSettings
{
public:
    CAdminPageSettings();
    CAdminPageSettings(const CAdminPageSettings& other) = default;
    CAdminPageSettings& operator=(const CAdminPageSettings& other) = default;
    virtual ~CAdminPageSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetUsername(const QString& userName) { m_strUserName = userName; }
    QString GetUserNameW() const { return m_strUserName; }
    // False when the password could not be enciphered: the stored password
    // then stays as it was. An empty password clears the stored one.
    bool SetPassword(const QString& password);
    QString GetPassword() const; // deciphered
    void EnableAdminPage(bool enable)
    {
        m_nAdminPageStatus = enable ? eAdminPageEnabled : eAdminPageDisabled;
    }
    int GetAdminPageStatus() const { return m_nAdminPageStatus; }
    void ClearInstallSpecificFields() { m_nAdminPageStatus = eAdminPageNotSet; }

    void CopyTo(CAdminPageSettings* other) const;

    static QString GetClassNameW() { return QStringLiteral("CAdminPageSettings"); }

private:
    QString m_strUserName;
    QString m_strPassword; // enciphered
    int m_nAdminPageStatus = eAdminPageNotSet;
};

// What one installation of a form on a server needs besides the form. Owns
// its four parts; copies go through CopyTo and Clone only.
class CServerInstallSettings
{
public:
    CServerInstallSettings();
    CServerInstallSettings(const CServerInstallSettings&) = delete;
    CServerInstallSettings& operator=(const CServerInstallSettings&) = delete;
    virtual ~CServerInstallSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    CCodeGenOptions* GetCodegenOptions() const { return m_pCodeGenOptions.get(); }
    CServerEmailSettings* GetEmailSettings() const { return m_pEmailSettings.get(); }
    CDBSettings* GetDBSettings() const { return m_pDBSettings.get(); }
    CAdminPageSettings* GetAdminPageSettings() const { return m_pAdminPageSettings.get(); }

    void SetOutputFolder(const QString& folder);
    // Each part's CopyTo into the other's part.
    void CopyTo(CServerInstallSettings* other) const;
    // A new object filled by CopyTo; the caller owns it.
    CServerInstallSettings* Clone() const;

    static QString GetClassNameW() { return QStringLiteral("CServerInstallSettings"); }

private:
    std::unique_ptr<CCodeGenOptions> m_pCodeGenOptions;
    std::unique_ptr<CServerEmailSettings> m_pEmailSettings;
    std::unique_ptr<CDBSettings> m_pDBSettings;
    std::unique_ptr<CAdminPageSettings> m_pAdminPageSettings;
};
