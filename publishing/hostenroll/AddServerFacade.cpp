/*
 * Runs the server wizard on a private profile object, so that this code changes the caller's array
 * only after the user has finished. Adding starts from a blank profile and puts it into the array;
 * modifying starts from a copy of the stored profile and copies the result back. Both then write
 * the array through the same save function, which reports a failed write in its own error box. The
 * texts for titles and messages are registered by a static initializer.
 */
#include "AddServerFacade.h"

#include "AddServerPageBasic.h"
#include "AddServerPageFTPFolder.h"
#include "AddServerPageFTPLogin.h"
#include "AddServerPageLocalFolder.h"
#include "AddServerPageSummary.h"
#include "ArchiveWriteError.h"
#include "DlgGenericWizard.h"
#include "EnhArchiver.h"
#include "PromptService.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "Utils.h"
#include "hostenrollids.h"

namespace {
bool RegisterHostEnrollStrings()
{
    // Each %s takes one value from the caller, so the number of %s in a text and the values passed
    // for it must change together. IDS_NOT_THE_PUBLISH_FOLDER and IDS_TESTED_SUCCESSFULLY, for
    // example, are formatted with one value, the folder.
    BvnRegisterStrings({
        {IDS_TITLE_SERVER_INFO, "Server Info"},
        {IDS_TITLE_FTP_FOLDER, "Publish Folder"},
        {IDS_TITLE_FTP_LOGIN, "FTP Login"},
        {IDS_TITLE_LOCAL_FOLDER, "Publish Folder"},
        {IDS_TITLE_SUMMARY, "Summary"},
        {IDS_ADD_SERVER_WIZARD, "Add Server Wizard"},
        {IDS_VERB_COPY, "copy"},
        {IDS_LOCAL_FOLDER_INSTRUCTIONS,
         "If a web page, say, page.html needs to be accessed using URL \n %s, \nin which folder will you %s "
         "page.html ? Select the folder below."},
        {IDS_SELECT_LOCAL_FOLDER, "Please select the folder where you publish your web pages."},
        {IDS_NOT_THE_PUBLISH_FOLDER,
         "Folder %s does not appear to be the web publish folder. ( Press the 'Show "
         "Details' button for more info.)"},
        {IDS_ERROR_SAVING_SERVERS, "Error saving server list"},
        {IDS_SERVER_NAME_EMPTY, "Server name is empty! Please provide the address of the server where you "
                                "want to upload the files."},
        {IDS_USER_NAME_EMPTY,
         "The user name is empty. Please provide the user name to be used for logging in to the server"},
        {IDS_SERVER_SUMMARY,
         "Server configuration summary:\n---------------------------------------------\nWeb "
         "site URL: %s\nFile Upload method: %s\nPublish Folder:%s"},
        {IDS_GETTING_FOLDERS, "Getting list of folders ..."},
        {IDS_GETTING_CWD, "Getting current directory ..."},
        {IDS_MODIFY_SERVER_WIZARD, "Modify server wizard"},
        {IDS_REMOVE_SERVER, "Do you want to remove the server %s from the list?"},
        {IDS_TESTED_SUCCESSFULLY, "Tested successfully; %s is the right web publish folder"},
        {IDS_REPLACE_PROFILE,
         "A profile with the same name (%s) exists. \nDo you want to replace the existing profile with the "
         "new "
         "one?\n \nIf you choose 'No' please change the profile name and press 'Finish'."},
        {IDS_LABEL_PUBLISH_FOLDER, "Publish Folder:"},
        {IDS_DONE, "Done ..!"},
        {IDS_CONNECTING, "Connecting ..."},
        {IDS_LOGGING_IN, "Logging in ..."},
        {IDS_TESTING_FOLDER, "Testing folder ..."},
        {IDS_LABEL_USER_NAME, "User Name:"},
        {IDS_SELECT_PUBLISH_FOLDER, "Select the publish folder "},
    });
    // The result only gives the constant below something to be initialized with; that
    // initialization is what makes the registration run.
    return true;
}

// Registers when the library loads.
[[maybe_unused]] const bool s_hostEnrollStrings = RegisterHostEnrollStrings();

// Runs the five pages on profile; true when the user finished.
bool RunWizard(unsigned titleId, CServerProfile* profile, CServerProfileArray* profiles,
               const QString& webAddress, CAddServerPageSummary::EMode mode)
{
    // The pages live on the stack and edit one shared profile, so what one page stores is there
    // for the next. The folder page borrows the login page, which is therefore built before it and
    // destroyed after it. The wizard is declared last, so it goes while the pages it was given
    // still exist.
    CAddServerPageBasic basic(profile, webAddress);
    CAddServerPageFTPLogin login(profile);
    CAddServerPageFTPFolder folder(profile, &login);
    CAddServerPageLocalFolder local(profile);
    CAddServerPageSummary summary(profile, profiles, mode);
    CDlgGenericWizard wizard(BvnLoadString(titleId));
    // All five pages are added whatever the upload method is. Whether a page applies is asked
    // later: the FTP folder page answers IsPageEnabled from the profile as it is at that moment.
    for (CGenericWizardPage* page :
         std::initializer_list<CGenericWizardPage*>{&basic, &login, &folder, &local, &summary})
        wizard.AddPage(page);
    return wizard.DoModal() == QDialog::Accepted;
}
} // namespace

bool CAddServerFacade::ShowAddServerWizard(CServerProfileArray* profiles, int* newIndex,
                                           const QString& webAddress)
{
    CServerProfile profile;
    // Stays -1 when the user cancels, so a caller that passed newIndex gets a defined value on
    // both ways out.
    int index = -1;
    const bool finished =
        RunWizard(IDS_ADD_SERVER_WIZARD, &profile, profiles, webAddress, CAddServerPageSummary::eModeAdd);
    if (finished) {
        index = profiles->AddProfile(profile);
        // The result says that the user finished, not that the file was written. After a failed
        // write the profile is still in the array, its index is handed out and the answer is true.
        BvnSaveServerProfiles(profiles);
    }
    if (newIndex)
        *newIndex = index;
    return finished;
}

bool CAddServerFacade::ShowModifyServerWizard(CServerProfileArray* profiles, int index)
{
    CServerProfile* stored = profiles->GetAt(index);
    if (!stored)
        return false;
    // The pages write into their profile while the wizard is still open; a click on an upload
    // method does so at once. Working on a copy means that cancelling leaves the stored profile
    // untouched.
    CServerProfile profile;
    profile.CopyFrom(*stored);
    if (!RunWizard(IDS_MODIFY_SERVER_WIZARD, &profile, profiles, QString(),
                   CAddServerPageSummary::eModeModify))
        return false;
    // The pointer was fetched before the wizard ran, so the stored profile has to stay where it is
    // in the array for as long as the dialog is open.
    stored->CopyFrom(profile);
    BvnSaveServerProfiles(profiles);
    return true;
}

bool BvnSaveServerProfiles(CServerProfileArray* profiles)
{
    try {
        profiles->Save();
        return true;
    } catch (CArchiverExcepion* error) {
        // The system's reason, where the write knew it.
        QString text = BvnLoadString(IDS_ERROR_SAVING_SERVERS);
        // Only a write error carries the system's reason. For another archiver exception the cast
        // gives null, the reason stays empty and the box shows the plain text without the file
        // path.
        const auto* write = dynamic_cast<const CArchiveWriteError*>(error);
        const QString reason = write ? write->GetReason() : QString();
        // Both values go into one arg call, which replaces them in a single pass, so a "%2" inside
        // the path is not taken for a place to fill.
        if (!reason.isEmpty())
            text += QStringLiteral(" (%1): %2").arg(CServerProfileArray::GetFilePath(), reason);
        // The exception is thrown as a pointer, so the handler owns it. It may go only now,
        // because write points to the same object.
        delete error;
        BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error, IDS_ERROR_SAVING_SERVERS);
        return false;
    }
}
