#pragma once

#include <QString>

#include <memory>
#include <vector>

class CAbstractArchiver;
class CAdminPageSettings;
class CDBSettings;
class CInstallRecordEx;
class CServerEmailSettings;

// A web site the user installs forms on, with the settings of its last
// installation that the next form there starts from: upload method, server
// profile and folder, mail, database and administration settings, script
// style and folder names (not the form page's name, which is the form's).
// Passwords stay enciphered, as the settings keep them.
class CWebsiteProfile
{
public:
    CWebsiteProfile();
    explicit CWebsiteProfile(const QString& name);
    CWebsiteProfile(const CWebsiteProfile&) = delete;
    CWebsiteProfile& operator=(const CWebsiteProfile&) = delete;
    virtual ~CWebsiteProfile();

    // Archive failures pass through as CArchiverExcepion*.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Puts the web site's name and, once it has any, its settings into the
    // record.
    int Load(CInstallRecordEx* record) const;
    // Takes the record's settings as this web site's.
    int Save(CInstallRecordEx* record);

    QString GetName() const { return m_strName; }
    // Whether settings were stored (a web site only named has none).
    bool HasDefaults() const { return m_bHasDefaults; }

    static QString GetClassNameW() { return QStringLiteral("CWebsiteProfile"); }

private:
    QString m_strName;
    bool m_bHasDefaults = false;
    int m_nUploadMethod;
    QString m_strInstallProfileName;
    QString m_strInstallFolder;
    int m_nScriptStyle;
    // Images, JS, CSS, form-data, server script and templates folders.
    QString m_strImagesFolder;
    QString m_strJSFolder;
    QString m_strCSSFolder;
    QString m_strFormDataFolder;
    QString m_strServerScriptFolder;
    QString m_strTemplatesFolder;
    std::unique_ptr<CServerEmailSettings> m_pEmail;
    std::unique_ptr<CDBSettings> m_pDatabase;
    std::unique_ptr<CAdminPageSettings> m_pAdmin;
};

// The web sites, in an archive file of the user's data folder (written
// atomically, readable by the user alone).
class CWebsiteProfileArray
{
public:
    CWebsiteProfileArray();
    CWebsiteProfileArray(const CWebsiteProfileArray&) = delete;
    CWebsiteProfileArray& operator=(const CWebsiteProfileArray&) = delete;
    virtual ~CWebsiteProfileArray();

    // Replaces the list with the saved one; 1 also when nothing was saved
    // yet. A damaged file throws CArchiverExcepion*.
    int Load();
    // 1; a failure throws CArchiverExcepion*, and the saved list stays.
    int Save();
    static QString GetFilePath();

    int GetSize() const { return int(m_profiles.size()); }
    // Null for an index outside the list.
    CWebsiteProfile* GetAt(int index) const;
    // The web site of that name (letter case ignored); a new name is added.
    // Never null.
    CWebsiteProfile* GetProfile(const QString& name);

private:
    std::vector<std::unique_ptr<CWebsiteProfile>> m_profiles;
};
