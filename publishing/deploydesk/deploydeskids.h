/*
 * Gives the controls of the code option pages, copy-code dialogs and install wizard fixed numbers,
 * so that code and forms name a control alike. A control with id 5570, for example, is looked up
 * by the text "5570". The compiler cannot compare a number here with the text in a form, so both
 * have to change together. No two constants share a number, and a new one should keep to that. The
 * numbers do not follow the grouping by page, so a range of them need not match one page.
 */
#pragma once

// Ids of the code option sheet's pages and of the copy-code dialogs: each
// control's objectName is its id as text. Close is IDOK (PromptService.h).

// COptsCodegen
inline constexpr int IDC_RADIO_SEPARATE_FILES = 5570;
inline constexpr int IDC_RADIO_SINGLE_SCRIPT = 5571;
inline constexpr int IDC_RADIO_SEPARATE_TEMPLATES = 5572;
inline constexpr int IDC_RADIO_SINGLE_TEMPLATE = 5573;
// The four radio ids above run from 5570 to 5573 without a gap and this group box takes the next
// number, so a range check over the radios has to stop at 5573.
inline constexpr int IDC_GROUP_TEMPLATES = 5574;

// COptsFoldersPage
inline constexpr int IDC_EDIT_SCRIPT_FILE = 5557;
inline constexpr int IDC_EDIT_IMAGES_FOLDER = 5558;
// This id and the next lie outside the run 5557 to 5561 that holds the page's other fields; a loop
// over that run would miss both.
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

// The install wizard's pages
inline constexpr int IDC_COMBO_WEBSITE = 5562;
inline constexpr int IDC_LINK_WHY_UPLOAD = 5643;
inline constexpr int IDC_EDIT_FROM = 5524;
inline constexpr int IDC_BUTTON_FROM_BOOK = 5531;
inline constexpr int IDC_CHECK_USE_SMTP = 5511;
inline constexpr int IDC_BUTTON_SMTP_SETTINGS = 5513;
inline constexpr int IDC_STATIC_FROM_HINT = 5594;
inline constexpr int IDC_STATIC_FROM_WARNING = 5595;
inline constexpr int IDC_LINK_FROM_INFO = 5644;
inline constexpr int IDC_EDIT_DB_SERVER = 5515;
// 5503 falls between two ids of the upload pages, 5502 and 5504, so a range over those would take
// in this field as well.
inline constexpr int IDC_EDIT_DB_NAME = 5503;
inline constexpr int IDC_EDIT_USER_NAME = 5516;
inline constexpr int IDC_EDIT_PWD = 5507;
inline constexpr int IDC_LINK_SHOW_PASSWORD = 5583;
inline constexpr int IDC_EDIT_MESSAGE_BOX = 5581;
inline constexpr int IDC_PICTURE_DB = 5585;
inline constexpr int IDC_LINK_WHY_DB_LOGIN = 5642;
inline constexpr int IDC_CHECK_ENABLE_ADMIN = 5602;
inline constexpr int IDC_GROUP_ADMIN_LOGIN = 5591;
inline constexpr int IDC_STATIC_ADMIN_USER = 5608;
inline constexpr int IDC_EDIT_ADMIN_USER = 5603;
inline constexpr int IDC_STATIC_ADMIN_PASSWORD = 5539;
// A different field from IDC_EDIT_PWD (5507); code that handles one password has to look up its
// own number.
inline constexpr int IDC_EDIT_ADMIN_PASSWORD = 5604;
inline constexpr int IDC_LINK_ADMIN_DETAILS = 5607;

// The password, database-login and SMTP dialogs
inline constexpr int IDC_EDIT_SERVER = 5532; // also the SMTP host name
inline constexpr int IDC_CHECK_REMEMBER = 5487;
inline constexpr int IDC_LINK_SEARCH_SOLUTIONS = 5601;
inline constexpr int IDC_EDIT_SMTP_PORT = 5536;
inline constexpr int IDC_CHECK_SMTP_AUTH = 5535;
inline constexpr int IDC_EDIT_SMTP_USER = 5533;
inline constexpr int IDC_GROUP_SMTP_SERVER = 5599;
inline constexpr int IDC_GROUP_SMTP_AUTH = 5600;

// CDlgFolderList
inline constexpr int IDC_GROUP_SELECT_FOLDER = 5492;
inline constexpr int IDC_TREE_FOLDERS = 5493;

// The code generation, upload and result pages of the install wizard
inline constexpr int IDC_STATIC_REMOTE_FOLDER = 5500;
inline constexpr int IDC_COMBO_SERVERS = 5501;
inline constexpr int IDC_BUTTON_CLEAR_OUTPUT = 5502;
// IDC_LINK_OPEN_OUTPUT (5565) is a separate control with its own number, so a handler meant for
// both has to be tied to both ids.
inline constexpr int IDC_BUTTON_OPEN_OUTPUT = 5504;
inline constexpr int IDC_STATIC_SELECT_SERVER = 5509;
inline constexpr int IDC_BUTTON_ADVANCED_OPTIONS = 5519;
inline constexpr int IDC_BUTTON_PASTE = 5520;
inline constexpr int IDC_EDIT_OUTPUT_FOLDER = 5526;
inline constexpr int IDC_BUTTON_BROWSE_OUTPUT = 5527;
inline constexpr int IDC_BUTTON_GENERATE = 5529;
inline constexpr int IDC_RADIO_SWIFT_UPLOAD = 5540;
inline constexpr int IDC_RADIO_MANUAL_UPLOAD = 5541;
inline constexpr int IDC_EDIT_FORM_URL = 5542;
inline constexpr int IDC_STATIC_URL_HINT = 5544;
inline constexpr int IDC_BUTTON_ADD_SERVER = 5547;
inline constexpr int IDC_BUTTON_MANAGE_SERVERS = 5548;
inline constexpr int IDC_BUTTON_UPLOAD = 5549;
inline constexpr int IDC_EDIT_REMOTE_FOLDER = 5550;
inline constexpr int IDC_BUTTON_CHANGE_FOLDER = 5551;
inline constexpr int IDC_STATIC_URL = 5553;
// Not to be mixed up with IDC_EDIT_FORM_URL (5542), the other URL field among these pages: setting
// one leaves the other as it was.
inline constexpr int IDC_EDIT_UPLOAD_URL = 5554;
inline constexpr int IDC_LINK_OPEN_OUTPUT = 5565;
inline constexpr int IDC_STATIC_STEP_FOLDER = 5566;
inline constexpr int IDC_STATIC_STEP_FOLDER_NO = 5567;
inline constexpr int IDC_STATIC_STEP_URL = 5568;
inline constexpr int IDC_STATIC_STEP_URL_NO = 5569;
inline constexpr int IDC_LINK_SWIFT_VIDEO = 5577;
inline constexpr int IDC_LINK_MANUAL_VIDEO = 5578;
inline constexpr int IDC_EDIT_FAILURE_LOG = 5587;
inline constexpr int IDC_BUTTON_COPY_FORM_CODE = 5636;

// CDlgFormInstallSuccess
inline constexpr int IDC_HTML_SUCCESS = 5497;
inline constexpr int IDC_STATIC_SUCCESS_ICON = 5498;
