// The texts of the form editor's dialogs, registered when the library
// loads.
#include "StringTable.h"
#include "canvasdeskids.h"

namespace {
void RegisterCanvasDeskResources()
{
    BvnRegisterStrings({
        {IDS_RADIO_RENAME_TITLE, "Rename radio group"},
        {IDS_RADIO_GROUP_LABEL, "Radio group:"},
        {IDS_RADIO_GROUP_HINT, "Choose the radio group to which this radio button belongs.At a time only one "
                               "radio button could be selected from a given group."},
        {IDS_RADIO_VALUE_HINT,
         "If this radio buton is selected, you will see this value in the submitted form data."},
        {IDS_RADIO_DIALOG_TITLE, "Radio Button Properties"},
        // The check-box group's rename title reads the same as the radio group's.
        {IDS_CHECKBOX_RENAME_TITLE, "Rename radio group"},
        {IDS_CHECKBOX_GROUP_LABEL, "Checkbox Group:"},
        {IDS_CHECKBOX_GROUP_HINT, "Choose the checkbox group to which this checkbox belongs."},
        {IDS_CHECKBOX_VALUE_HINT,
         "If this checkbox  is selected, you will see this value in the submitted form data."},
        {IDS_CHECKBOX_DIALOG_TITLE, "Checkbox Group Properties"},
    });
}

[[maybe_unused]] const bool s_canvasDeskResources = (RegisterCanvasDeskResources(), true);
} // namespace
