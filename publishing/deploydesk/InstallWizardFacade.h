#pragma once

class CFormData;
class CInstallRecordEx;
class CInstallWizData;
class CSingleScriptInstaller;

// What a re-install without the wizard came to.
enum EReinstallResult : int {
    eReinstallRunWizard = 1,
    eReinstallDone = 2,
    eReinstallFailed = 3, // failed or stopped by the user
};

// The entry of the publishing windows: the "Take the Code!" wizard that
// installs a form on a web server, and the dialogs with the code to embed
// an installed form.
class CInstallWizardFacade
{
public:
    CInstallWizardFacade() = default;
    virtual ~CInstallWizardFacade() = default;

    // record: the installation to start from, or null for a new one, which
    // starts from the installer's draft (what a new one left unfinished
    // held) or else its last one. reinstall: a re-upload, which skips the
    // wizard when nothing changed since. True in every case.
    bool ShowTakeTheCode(CFormData* form, CSingleScriptInstaller* installer, CInstallRecordEx* record,
                         bool reinstall);
    bool ShowCopyCodeSheet(CFormData* form, CInstallRecordEx* record);

protected:
    EReinstallResult ReInstall(CInstallWizData* data);
};
