#pragma once

// Templates and control ids of the style page and dialog and of the tabbed
// element dialogs; each control's objectName is its id.
constexpr int IDC_ELEMENT_PLACEHOLDER = 4973;

// Style page and style dialog
constexpr int IDD_PROPS_STYLE = 5018;
constexpr int IDD_PAGE_STYLE = 5019;
constexpr int IDC_STYLE_USE_GLOBAL = 5047;
constexpr int IDC_STYLE_GLOBAL_HINT = 5048;

// Pages of the tabbed element dialogs
constexpr int IDD_PAGE_BOX_GENERAL = 5023;
constexpr int IDC_BOX_TITLE = 5020;
constexpr int IDD_PAGE_PROGRESS_GENERAL = 5024;
constexpr int IDC_PROGRESS_TEXT = 4963;
constexpr int IDD_PAGE_CUSTOM_HTML = 5025;
constexpr int IDC_CUSTOM_HTML = 5038;
constexpr int IDC_CUSTOM_NAME = 5039;
constexpr int IDD_PAGE_CUSTOM_SCRIPT = 5026;
constexpr int IDC_CUSTOM_JS_FILE = 5036;
constexpr int IDC_CUSTOM_JS_BROWSE = 5034;
constexpr int IDC_CUSTOM_CSS_FILE = 4985;
constexpr int IDC_CUSTOM_CSS_BROWSE = 5035;
constexpr int IDC_CUSTOM_INIT_CODE = 5037;
constexpr int IDD_PAGE_LABEL_GENERAL = 5027;
constexpr int IDC_LABEL_TEXT = 4907;
constexpr int IDC_LABEL_FOR = 4965;
constexpr int IDC_LABEL_FIND = 5046;
constexpr int IDC_LABEL_LEFT = 5040;
constexpr int IDC_LABEL_RIGHT = 5041;
constexpr int IDC_LABEL_CENTER = 5042;
constexpr int IDC_LABEL_TOP = 5043;
constexpr int IDC_LABEL_BOTTOM = 5044;
constexpr int IDC_LABEL_MIDDLE = 5045;
constexpr int IDI_LABEL_FIND = 2358;
constexpr int IDD_PAGE_SAVE_MESSAGES = 4984;
constexpr int IDC_SAVED_MESSAGE = 5009;

// The field label's dialog is registered under this id.
constexpr int IDD_PROPS_FIELD_LABEL = 4918;
// The save-and-close button's dialog
constexpr int IDD_PROPS_SAVE_BUTTON = 4988;
