#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class CAbstractArchiver;
class CAdminPageSettings;
class CCodeGenOptions;
class CCodegenOutput;
class CDBSettings;
class CFormData;
class CGeneratedFileArray;
class CServerEmailSettings;
class CServerInstallSettings;
class CServerProfile;

// How the generated files reach the web server.
enum EUploadMethod : int {
    eUploadAutomatic = 1, // uploaded and checked by the program
    eUploadManual = 2,    // uploaded by the user, then checked by its address
};

// One installation of a form: where it went and with which settings, the
// generated files, and when the installed form last passed its check. Its
// passwords stay enciphered in memory and in the archive (the settings'
// own). Copies go through CopyTo.
class CInstallRecordEx
{
public:
    // The form processor of our installations answers the designer's
    // requests, so an installation can be updated in place.
    static constexpr int kMasterScriptVersion = 2;

    CInstallRecordEx();
    CInstallRecordEx(const CInstallRecordEx&) = delete;
    CInstallRecordEx& operator=(const CInstallRecordEx&) = delete;
    virtual ~CInstallRecordEx();

    // Archive failures pass through as CArchiverExcepion*.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    // A deep copy of everything, settings and generated files included.
    void CopyTo(CInstallRecordEx* other) const;

    QString GetWebsiteName() const { return m_strWebsiteName; }
    void SetWebsiteName(const QString& name) { m_strWebsiteName = name; }
    EUploadMethod GetUploadMethod() const { return m_eUploadMethod; }
    void SetUploadMethod(int method);
    // The address of the installed form page; set by Commit.
    QString GetFormURL() const { return m_strFormURL; }
    // The local folder of the generated code; also the code options' output
    // folder.
    QString GetOutputPath() const { return m_strOutputPath; }
    void SetOutputPath(const QString& path);
    // The server profile and the remote folder of an automatic installation.
    void SetInstallProfile(const QString& profileName, const QString& folder);
    void GetInstallProfile(QString& profileName, QString& folder) const;
    // The install wizard's pages that were enabled, one "1" or "0" each.
    QString GetEnabledPages() const { return m_strEnabledPages; }
    void SetEnabledPages(const QString& pages) { m_strEnabledPages = pages; }
    // The copy-code dialog's size, sections and page options (archive text).
    QString GetCopyCodeDlgState() const { return m_strCopyCodeDlgState; }
    void SetCopyCodeDlgState(const QString& state) { m_strCopyCodeDlgState = state; }
    // When the installed form last passed its check; invalid before.
    QDateTime GetInstallTime() const { return m_installTime; }
    void SetInstallTime(const QDateTime& time) { m_installTime = time; }
    bool IsInstalled() const { return m_installTime.isValid(); }

    // Owned by the record.
    CServerInstallSettings* GetInstallSettings() const { return m_pSettings.get(); }
    CCodeGenOptions* GetCodegenOptions() const;
    CServerEmailSettings* GetServerEmailSettings() const;
    CDBSettings* GetDBSettings() const;
    CAdminPageSettings* GetAdminPageSettings() const;
    CCodegenOutput* GetCodeGenOutput() const { return m_pOutput.get(); }
    // A new, empty generation output; the notes of installed files stay.
    void ReInitCodeOutput();

    // The form page's address on the profile's web site: its web address,
    // the folder's part below the publish folder and the form page's file
    // name, joined with single "/".
    QString MakeFormURL(CServerProfile* profile, const QString& folder) const;
    // Fix the form URL (from the profile and remote folder, or as given) and
    // take the three flags from the form's processing settings.
    void Commit(CServerProfile* profile, const QString& folder, CFormData* form);
    void Commit(const QString& url, CFormData* form);

    // Notes every generated file with its digest, before an upload. The
    // note counts once a check of this record passed (ConfirmInstalledFiles).
    void RecordInstalledFiles();
    void ConfirmInstalledFiles();
    // Before a re-upload: drops the generated files that are unchanged since
    // the counted note; folders and the form page stay. The note counts only
    // when it is younger than the last time the designer began to send
    // files to this form URL (CServerWriteNotes): after an attempt that
    // never ended (a crash) every file goes again.
    void FilterOutUploadedFiles();
    // An upload that failed or was cancelled may have replaced any file it
    // sent: no file counts as on the server any more, so the next re-upload
    // sends every one. The rest of the record (the last good install) stays.
    void ForgetInstalledFiles();

    int GetInstalledMasterScriptVersion() const { return m_nMasterScriptVersion; }
    // The sender address is not on the form's web site: it does not end with
    // "@" and the form URL's host without "www." (letter case ignored).
    bool IsBadFromField() const;
    bool IsSMTPEnabled() const;

    bool IsSaveToFileEnabled() const { return m_bSavesToFile; }
    bool IsLoggingEnabled() const { return m_bLoggingEnabled; }
    bool IsSaveToDatabaseEnabled() const { return m_bSavesToDatabase; }

    static QString GetClassNameW() { return QStringLiteral("CInstallRecordEx"); }

    // What the installed form does with a submission, as committed.
    bool m_bSavesToFile = false;
    bool m_bLoggingEnabled = false;
    bool m_bSavesToDatabase = false;

private:
    void TakeFlags(CFormData* form);

    int m_nMasterScriptVersion = kMasterScriptVersion;
    QString m_strWebsiteName;
    EUploadMethod m_eUploadMethod = eUploadAutomatic;
    QString m_strFormURL;
    QString m_strOutputPath;
    QString m_strInstallProfileName;
    QString m_strInstallFolder;
    QString m_strEnabledPages;
    QString m_strCopyCodeDlgState;
    QDateTime m_installTime;
    std::unique_ptr<CServerInstallSettings> m_pSettings;
    std::unique_ptr<CCodegenOutput> m_pOutput;
    // The generated files noted before the last upload, and those counted
    // as on the server.
    std::unique_ptr<CGeneratedFileArray> m_pNotedFiles;
    std::unique_ptr<CGeneratedFileArray> m_pInstalledFiles;
    // When the files counted as on the server were confirmed: the install
    // time they were saved with, in memory to the millisecond.
    QDateTime m_installedFilesTime;
};

// The installations of one form, one record per form URL; owns its records.
class CInstallRecordArrayEx
{
public:
    CInstallRecordArrayEx() = default;
    CInstallRecordArrayEx(const CInstallRecordArrayEx&) = delete;
    CInstallRecordArrayEx& operator=(const CInstallRecordArrayEx&) = delete;
    virtual ~CInstallRecordArrayEx();

    int GetSize() const { return int(m_records.size()); }
    // Null for an index outside the array.
    CInstallRecordEx* GetAt(int index) const;
    // The index of the record of that form URL (exact text), or -1.
    int Find(const QString& formURL) const;
    // Takes the record; one of the same form URL is replaced (and deleted).
    // The record's index.
    int SetRecord(CInstallRecordEx* record);
    void RemoveAll();

private:
    QList<CInstallRecordEx*> m_records; // owned
};
