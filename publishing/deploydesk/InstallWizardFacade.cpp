#include "InstallWizardFacade.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

#include "DlgCopyCode.h"
#include "DlgCopyCodeParsedForm.h"
#include "DlgErrorWithDetails.h"
#include "DlgFormInstallSuccess.h"
#include "DlgGenericWizard.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "InstallWizardPages.h"
#include "SingleScriptInstaller.h"
#include "SwiftInstallWrapper.h"
#include "Utils.h"
#include "WebsiteProfile.h"

namespace {
// Reads the saved web sites. A damaged list is reported with its file name
// and moved aside as "<file>.bad", so that the run goes on as with no saved
// web sites and a later save cannot overwrite what the user may still need.
// False when the damaged file could not be moved: nothing may be saved then.
bool LoadWebsitesOrSetAside(CInstallWizData* data)
{
    try {
        data->LoadWebsiteProfiles();
        return true;
    } catch (CArchiverExcepion* error) {
        delete error;
    } catch (CFormDataException* error) {
        delete error;
    }
    const QString path = CWebsiteProfileArray::GetFilePath();
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
    const bool moved = QFile::rename(path, aside);
    CUtils::ShowErrorBox(
        moved
            ? QStringLiteral("The list of web sites \"%1\" is damaged and could not be read. It was kept as "
                             "\"%2\"; the wizard goes on without the saved web sites.")
                  .arg(path, aside)
            : QStringLiteral("The list of web sites \"%1\" is damaged and could not be read. The wizard goes "
                             "on without the saved web sites and leaves the file as it is.")
                  .arg(path));
    return moved;
}
} // namespace

bool CInstallWizardFacade::ShowTakeTheCode(CFormData* form, CSingleScriptInstaller* installer,
                                           CInstallRecordEx* record, bool reinstall)
{
    auto working = std::make_unique<CInstallRecordEx>();
    auto data = std::make_unique<CInstallWizData>(working.get(), form, installer);
    const bool websitesWritable = LoadWebsitesOrSetAside(data.get());
    // A new installation starts from what the user chose in one left
    // unfinished, else from the last one.
    if (record)
        record->CopyTo(working.get());
    else if (installer->GetDraftInstall())
        installer->GetDraftInstall()->CopyTo(working.get());
    else if (installer->GetLastInstall())
        installer->GetLastInstall()->CopyTo(working.get());
    // This run's record counts as installed only once this run's check of
    // the installed form passed, which sets its own time.
    working->SetInstallTime(QDateTime());

    // The pages outlive the wizard, which hands them back when it goes.
    std::vector<std::unique_ptr<CGenericWizardPage>> pages = BvnCreateInstallWizardPages(data.get());
    auto wizard = std::make_unique<CDlgGenericWizard>(QStringLiteral("Take the Code!"));
    for (auto& page : pages)
        wizard->AddPage(page.get());

    // Taken before the re-install flag is set, so that it reflects the
    // form's settings and the record's upload method alone.
    const QString enabledPages = wizard->GetPageEnabledStates();
    working->SetEnabledPages(enabledPages);

    bool runWizard = true;
    if (reinstall && record && record->GetUploadMethod() == eUploadAutomatic) {
        const QString storedPages = record->GetEnabledPages();
        if (!storedPages.isEmpty() && !enabledPages.isEmpty() && storedPages == enabledPages) {
            switch (ReInstall(data.get())) {
            case eReinstallDone: {
                CDlgFormInstallSuccess success(working->GetFormURL(), eMsgTypeForm);
                success.DoModal();
                data->ShowInstallWarning();
                runWizard = false;
                break;
            }
            case eReinstallFailed:
                runWizard = false;
                break;
            case eReinstallRunWizard:
                break;
            }
        }
    }
    if (runWizard) {
        data->SetReinstall(reinstall);
        wizard->DoModal();
    }
    // An attempt that failed or was cancelled after it began to send files
    // may have replaced any of them: the kept records of that address no
    // longer count a file as on the server (an installation there that
    // passed its check since replaces them anyway).
    for (const QString& url : data->GetTouchedFormURLs()) {
        if (!data->IsInstalled() || url != working->GetFormURL())
            installer->ForgetInstalledFiles(url);
    }
    // Only an installation that passed its check is recorded; a failed or
    // unfinished attempt leaves the earlier records as they were.
    if (data->IsInstalled()) {
        installer->SetLastInstall(working.get());
        // A damaged list that could not be kept aside is never overwritten.
        // A list that cannot be saved is told and costs nothing else.
        if (websitesWritable)
            data->SaveWebsiteProfile();
    } else if (!record) {
        installer->SetDraftInstall(working.get());
    }
    wizard.reset();
    pages.clear();
    return true;
}

bool CInstallWizardFacade::ShowCopyCodeSheet(CFormData* form, CInstallRecordEx* record)
{
    if (form->IsParsed()) {
        CDlgCopyCodeParsedForm dialog(record, form);
        dialog.DoModal();
    } else {
        CDlgCopyCode dialog(record, form);
        dialog.DoModal();
    }
    return true;
}

EReinstallResult CInstallWizardFacade::ReInstall(CInstallWizData* data)
{
    CInstallRecordEx* record = data->GetInstallRecord();
    data->SelectWebsite(record->GetWebsiteName());
    // A relative folder stored by an earlier version lies under the form's
    // default folder, never under the current folder; with none stored the
    // wizard asks for one.
    const QString stored = record->GetOutputPath();
    const QString outputPath =
        stored.trimmed().isEmpty()
            ? QString()
            : CCodeGenOptions::ResolveOutputFolder(stored, data->GetFormData()->GetFormName());
    if (outputPath.isEmpty() || !QDir(outputPath).exists())
        return eReinstallRunWizard;
    if (!data->GenerateCode(outputPath))
        return eReinstallFailed;
    CSwiftInstallWrapper wrapper(nullptr);
    switch (wrapper.ReInstall(data)) {
    case eReinstallCodeInstalled:
        data->SetInstalled(true);
        return eReinstallDone;
    case eReinstallNoServer:
        return eReinstallRunWizard;
    case eReinstallCodeCancelled:
        return eReinstallFailed;
    case eReinstallCodeFailed: {
        data->SetInstalled(false);
        QString message = QStringLiteral("Error re-installing the form");
        // Only what the attempt did: a re-install that changed no file of
        // the form left it as it was.
        if (wrapper.IsServerFormIncomplete())
            message += QStringLiteral(". The form on the server may now be incomplete: %1. Re-install the "
                                      "form once the cause below is put right; every file of the form is "
                                      "sent again then.")
                           .arg(wrapper.AreServerFilesReplaced()
                                    ? QStringLiteral("some of its files may be new and others old")
                                    : QStringLiteral("some of its files may be cut"));
        // The cause, and what was left, below the message itself.
        if (!wrapper.GetError().isEmpty())
            message += QStringLiteral("\n\n") + wrapper.GetError();
        CDlgErrorWithDetails error(message, wrapper.GetErrorLog(), QString());
        error.DoModal();
        return eReinstallFailed;
    }
    }
    return eReinstallFailed;
}
