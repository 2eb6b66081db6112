#pragma once

// Control ids of appcore's dialogs; each control's objectName is its id.
enum EAppcoreControlId : int {
    // The import-form dialog.
    IDC_IMPORT_FROM_URL = 6791,  // radio index 0
    IDC_IMPORT_FILE_PATH = 6792, // edit
    IDC_IMPORT_FROM_FILE = 6793, // radio index 1
    IDC_IMPORT_BROWSE = 7029,
    IDC_IMPORT_PASTE = 7049,
    IDC_IMPORT_URL = 7084, // edit
    // The select-form dialog.
    IDC_SELECT_FORM_LIST = 7063,
};
