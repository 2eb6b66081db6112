#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CFormData;
class CInstallRecordEx;
class CSingleScriptInstaller;
class CWebsiteProfile;
class CWebsiteProfileArray;

// The state of one run of the install wizard, shared by all its pages: the
// working record they fill, the form and its installer (all borrowed), the
// saved web sites and what happened so far in this run.
class CInstallWizData
{
public:
    CInstallWizData(CInstallRecordEx* record, CFormData* form, CSingleScriptInstaller* installer);
    CInstallWizData(const CInstallWizData&) = delete;
    CInstallWizData& operator=(const CInstallWizData&) = delete;
    virtual ~CInstallWizData();

    CInstallRecordEx* GetInstallRecord() const { return m_pRecord; }
    CFormData* GetFormData() const { return m_pForm; }
    CSingleScriptInstaller* GetInstaller() const { return m_pInstaller; }
    CWebsiteProfileArray* GetWebsiteProfiles() const { return m_pWebsites.get(); }
    // A damaged list file throws CArchiverExcepion*.
    void LoadWebsiteProfiles();
    CWebsiteProfile* GetSelectedWebsite() const { return m_pSelectedWebsite; }

    bool IsCodeGenerated() const { return m_bCodeGenerated; }
    void SetCodeGenerated(bool generated) { m_bCodeGenerated = generated; }
    // Code was generated in this run: it counts as generated from the
    // record's settings as they are now, and as not installed yet.
    void NoteCodeGenerated();
    // A run that failed: the output folder holds part of it at most, and the
    // last good run's state is gone, so nothing is uploaded before the code
    // is generated again.
    void NoteGenerationFailed();
    bool HasGenerationFailed() const { return m_bGenerationFailed; }
    // Code was generated in this run into folder, from the record's settings
    // as they are now: nothing it depends on changed since.
    bool IsGeneratedCodeCurrent(const QString& folder) const;
    bool IsInstalled() const { return m_bInstalled; }
    void SetInstalled(bool installed) { m_bInstalled = installed; }
    QString GetFailureLog() const { return m_strFailureLog; }
    void SetFailureLog(const QString& log) { m_strFailureLog = log; }
    bool HasFailureLog() const { return !m_strFailureLog.isEmpty(); }
    // An attempt of this run that failed or was cancelled sent files to the
    // form at that address: its kept records must no longer count any file
    // as on the server.
    void NoteServerTouched(const QString& formURL);
    QStringList GetTouchedFormURLs() const { return m_arrTouchedFormURLs; }
    bool IsReinstall() const { return m_bReinstall; }
    void SetReinstall(bool reinstall) { m_bReinstall = reinstall; }
    int GetUploadMethod() const;
    void SetUploadMethod(int method);

    // Chooses the web site of that name (a new name is added to the list);
    // another web site than the record's gives the record its defaults. The
    // form page's name is then set from the form in every case.
    void SelectWebsite(const QString& name);
    // The chosen web site keeps the record's settings, and the list is
    // saved; nothing without a chosen web site. false when the list could
    // not be saved, which the user is told.
    bool SaveWebsiteProfile();
    // Generates the form's code into folder; errors and warnings are shown,
    // and the user may ignore warnings. Whether the run may go on; only then
    // does the code count as generated (a failed run clears the last one's).
    bool GenerateCode(const QString& folder);
    // The warning the installer's last check of the form passed with (its
    // data folder may be readable from the web), in a warning box; nothing
    // without one.
    void ShowInstallWarning() const;

private:
    // What the generated code depends on besides the form, which cannot
    // change during a run: the record's output folder and install settings.
    QString GenerationInputs() const;

    CInstallRecordEx* m_pRecord;
    CFormData* m_pForm;
    CSingleScriptInstaller* m_pInstaller;
    std::unique_ptr<CWebsiteProfileArray> m_pWebsites;
    CWebsiteProfile* m_pSelectedWebsite = nullptr;
    bool m_bCodeGenerated = false;
    QString m_strGeneratedFrom; // GenerationInputs at the last generation
    bool m_bGenerationFailed = false;
    bool m_bInstalled = false;
    QString m_strFailureLog;
    bool m_bReinstall = false;
    QStringList m_arrTouchedFormURLs;
};
