#pragma once

// Ids of the code option sheet's pages and of the copy-code dialogs: each
// control's objectName is its id as text. Close is IDOK (PromptService.h).

// COptsCodegen
inline constexpr int IDC_RADIO_SEPARATE_FILES = 5570;
inline constexpr int IDC_RADIO_SINGLE_SCRIPT = 5571;
inline constexpr int IDC_RADIO_SEPARATE_TEMPLATES = 5572;
inline constexpr int IDC_RADIO_SINGLE_TEMPLATE = 5573;
inline constexpr int IDC_GROUP_TEMPLATES = 5574;

// COptsFoldersPage
inline constexpr int IDC_EDIT_SCRIPT_FILE = 5557;
inline constexpr int IDC_EDIT_IMAGES_FOLDER = 5558;
inline constexpr int IDC_EDIT_JS_FOLDER = 5505;
inline constexpr int IDC_EDIT_CSS_FOLDER = 5506;
inline constexpr int IDC_EDIT_FORMDATA_FOLDER = 5559;
inline constexpr int IDC_EDIT_INCLUDES_FOLDER = 5560;
inline constexpr int IDC_EDIT_TEMPLATES_FOLDER = 5561;

// COptsLibsPage
inline constexpr int IDC_RADIO_INTEGRATE_PEAR = 5555;
inline constexpr int IDC_RADIO_NO_PEAR = 5556;

// CDlgCopyCode and CDlgCopyCodeParsedForm
inline constexpr int IDC_PLACEHOLDER_PANES = 5508;
inline constexpr int IDC_PICTURE_CODE = 5588;
inline constexpr int IDC_LINK_HOW_TO_INTEGRATE = 5645;

// The code pages
inline constexpr int IDC_BUTTON_COPY_CODE = 5563;
inline constexpr int IDC_EDIT_CODE = 5564;
inline constexpr int IDC_EDIT_WIDTH = 5626;
inline constexpr int IDC_EDIT_HEIGHT = 5628;
inline constexpr int IDC_EDIT_POPUP_TITLE = 5630;
inline constexpr int IDC_BUTTON_SAMPLE_PAGE = 5631;
inline constexpr int IDC_STATIC_FULL_CODE_NOTE = 5638;
inline constexpr int IDC_LINK_FULL_CODE_INFO = 5641;
