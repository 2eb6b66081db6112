// The prompts and list texts of the element dialogs, registered when the
// library loads.
#include "IconPack.h"
#include "StringTable.h"
#include "partdialogsids.h"

namespace {
// The comma operator below calls this once per load, before any dialog can ask for a text.
// InitCommonResDll comes first because the element icons these dialogs share are registered there,
// not here.
void RegisterPartDialogsResources()
{
    // The element icons, 2267 and 2268 come from the shared module.
    InitCommonResDll();
    // Each text is found by its id, so ids must stay unique within the table. In the new-row texts
    // a semicolon parts the cells: ";Item %d;" has an empty mark, a caption and an empty value, so
    // the third row added gets the caption "Item 3". The column texts name their columns in that
    // same order, and both must change together.
    BvnRegisterStrings({
        {IDS_FAILED_OPENING_FILE, "Failed opening the file"},
        {IDS_LISTBOX_NEW_ROW, ";Item %d;"},
        {IDS_LISTBOX_COLUMNS, "Selected,60;Caption,130;Value,60"},
        {IDS_OPEN_ITEM_FILE_TITLE, "Open the text file containing the list items"},
        {IDS_EMPTY_LIST_QUESTION,
         "There are no items in the list...! \n Do you want to Proceed ?\n\n Click 'Yes' if you want to add "
         "an "
         "empty list box. \n You can click 'No' and press the 'Add' button to add items to the list box."},
        {IDS_REMOVE_ALL_QUESTION, "Are you sure you want to remove all the items in the list?"},
        {IDS_RADIO_NEW_ROW, ";Radio %d;"},
        {IDS_RADIO_COLUMNS, "Selected,60;Caption,130;Value,60"},
        {IDS_CHECKBOX_NEW_ROW, ";Check %d;"},
        {IDS_COLUMNS_NOT_POSITIVE, "The number of columns should be more than 0"},
        {IDS_CHECKBOX_GROUP_EMPTY,
         "The checkbox group has no items! Press the Add button to add items to the group."},
        {IDS_INVALID_NAME_CHARS,
         "The name can contain alpha-numeric characters or underscore ( _ ) only. No spaces and no special "
         "characters. This is because the browser and the scripts make such a restriction to identify the "
         "names."},
        {IDS_RADIO_GROUP_EMPTY,
         "There are no radio buttons in the group! Click the 'Add' button to add radio buttons."},
        {IDS_SIZE_NOT_POSITIVE, "The size should be greater than zero ...!"},
        {IDS_PAGE_FILES_FILTER,
         "HTML files (*.htm;*.html) |*.htm;*.html|PHP files (*.php;*.phtml)|*.php;*.phtml|"
         "ASP files (*.asp)|*.asp|All Files (*.*) |*.*||"},
        {IDS_HTML_PAGES_FILTER, "HTML Pages|*.htm;*.html|All Files|*.*||"},
        {IDS_CHECKBOX_COLUMNS, "Checked,60;Caption,130;Value,60"},
        {IDS_ROWS_NOT_POSITIVE, "The number of rows should be more than zero"},
        {IDS_REMOVE_ELEMENTS_QUESTION, "Are you sure you want to remove the selected elements?"},
    });
}

// Nothing reads the flag; its initialiser exists to make the call. The order of static
// initialisation across source files is not fixed, so another file's static initialiser must not
// rely on these texts.
[[maybe_unused]] const bool s_partDialogsResources = (RegisterPartDialogsResources(), true);
} // namespace
