#pragma once

#include <QString>

#include <memory>

#include "InstallRecord.h"

class CAbstractArchiver;
class CFormData;

// What the check of an installed form found wrong with its settings.
enum EInstallResult : int {
    eInstallResultNone = 0,
    eInstallResultDBLogin = 1,      // the database login fails
    eInstallResultMailSettings = 2, // no valid sender, or SMTP refuses the login
};

// The installations of one form document: saved with the project as its
// installation section, after the wizard pages. Checks installed forms by
// asking their form processor, signed with the form's key.
class CSingleScriptInstaller
{
public:
    explicit CSingleScriptInstaller(CFormData* form);
    CSingleScriptInstaller(const CSingleScriptInstaller&) = delete;
    CSingleScriptInstaller& operator=(const CSingleScriptInstaller&) = delete;
    virtual ~CSingleScriptInstaller();

    // Nonzero on success; archive failures throw CArchiverExcepion*.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Forgets every installation (the copy of a project saved under a new
    // name is not installed).
    void ReInit();
    // A record passed its check.
    bool IsFormInstalled() const;
    // The last installation passed its check and was uploaded by the user.
    bool IsInstalledManally() const;
    // Owned here; null when there is none.
    CInstallRecordEx* GetLastInstall() const { return m_pLastInstall.get(); }
    // Keeps a copy, and a copy in the records in place of the one of the
    // same form URL (a record without a form URL is not listed). The draft
    // is dropped.
    void SetLastInstall(CInstallRecordEx* record);
    // What the user chose in an installation left unfinished (cancelled or
    // failed) since the last one that passed: the next run starts from it.
    // Kept for the session only, never saved; null when there is none.
    CInstallRecordEx* GetDraftInstall() const { return m_pDraftInstall.get(); }
    // Keeps a copy.
    void SetDraftInstall(const CInstallRecordEx* record);
    // The kept records of that form URL forget which files are on the server
    // (CInstallRecordEx::ForgetInstalledFiles).
    void ForgetInstalledFiles(const QString& formURL);

    // Asks the form at the record's form URL whether it is installed and
    // works. Nonzero when it answers so: the record's install time is set
    // and its noted files count as installed. Otherwise GetInstallResult,
    // GetError and GetErrorDetails say why. A form that passes while the
    // web server hands out its data folder passes with GetWarning set.
    int PingInstallForm(CInstallRecordEx* record);
    EInstallResult GetInstallResult() const { return m_eInstallResult; }
    QString GetError() const { return m_strError; }
    QString GetErrorDetails() const { return m_strErrorDetails; }
    QString GetWarning() const { return m_strWarning; }

    CFormData* GetFormData() const { return m_pForm; }

    static QString GetClassNameW() { return QStringLiteral("CSingleScriptInstaller"); }

    // The form's installations, one per form URL.
    CInstallRecordArrayEx m_arrInstallRecords;

private:
    void CheckDataFolder(CInstallRecordEx* record, const QString& formName);

    CFormData* m_pForm; // borrowed
    std::unique_ptr<CInstallRecordEx> m_pLastInstall;
    std::unique_ptr<CInstallRecordEx> m_pDraftInstall;
    EInstallResult m_eInstallResult = eInstallResultNone;
    QString m_strError;
    QString m_strErrorDetails;
    QString m_strWarning;
};

// The installer section of project files older than version 1.3: read past
// and dropped, so such a project starts without installations.
class CQuilletInstaller
{
public:
    virtual ~CQuilletInstaller();
    // Skips the next object whole; nonzero also when nothing follows.
    // Failures throw CArchiverExcepion*.
    virtual int Load(CAbstractArchiver* archiver);
};
