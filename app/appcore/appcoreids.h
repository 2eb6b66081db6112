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
    // The quick-set editor.
    IDC_QS_FILE_PATH = 7080,
    IDC_QS_LOAD = 7029,
    IDC_QS_SAVE_AS = 7087,
    IDC_QS_SET_DEFAULT = 7056,
    IDC_QS_TYPE_LIST = 7062,
    IDC_QS_ENTRY_LIST = 7085,
    IDC_QS_ADD = 7026,
    IDC_QS_REMOVE = 7051,
    // The add-quick-set-element dialog.
    IDC_QS_SOURCE_ELEMENT = 7066,
    IDC_QS_DISPLAY_NAME = 7073,
    IDC_QS_CAPTION = 7067,
    // The option pages.
    IDC_OPTS_BROWSE = 7029,
    IDC_OPTS_THANKYOU_TEMPLATE = 7188,
    IDC_OPTS_OUTPUT_FOLDER = 7189,
    IDC_OPTS_DOCTYPE = 7190,
    IDC_OPTS_FROM_FIELD = 7191,
    IDC_OPTS_POS_INLINE = 7192,
    IDC_OPTS_POS_CSS = 7193,
};
