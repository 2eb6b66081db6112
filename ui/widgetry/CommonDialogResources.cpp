// The prompts of the common dialogs, registered when the library loads.
#include "CommonDialogIds.h"
#include "StringTable.h"

namespace {
void RegisterCommonDialogResources()
{
    // An ampersand in a text marks the letter after it as the shortcut.
    BvnRegisterStrings({
        {IDS_CLEAR_EMAILS_QUESTION, "Do you want to clear all the email addresses from the list above?"},
        {IDS_EMPTY_EMAIL, "The email address field is empty! Please provide a valid email address."},
        {IDS_LESS, "Less"},
        {IDS_MORE, "More"},
        {IDS_SHOW_DETAILS, "Show &Details >>"},
        {IDS_HIDE_DETAILS, "<< Hide &Details"},
    });
}

// Initialising this constant is what runs the registration; the comma expression then yields true.
// CDlgAddEmail, for one, loads IDS_EMPTY_EMAIL from these strings.
[[maybe_unused]] const bool s_commonDialogResources = (RegisterCommonDialogResources(), true);
} // namespace
