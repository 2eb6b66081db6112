/*
 * Numbers the form editor's property dialogs, their controls and the texts of the group item
 * dialogs as compile-time constants. The values follow no order and the three kinds are
 * interleaved, so a new number has to be compared with the whole list. Two values occur twice,
 * 4862 and 4973, each for controls of different dialogs; a search by objectName must therefore
 * start at the dialog concerned, not at a parent common to both.
 */
#pragma once

// Dialog templates and control ids of the form editor's windows; each
// control's objectName is its id.

// The tabbed property dialog: caption "Properties", the place of its sheet
// and its Close button (IDOK).
constexpr int IDD_PROPS_TABBED = 5022;
constexpr int IDC_PROPS_PLACEHOLDER = 4858;

// The property dialogs of the input fields and components, and their
// controls.
constexpr int IDD_PROPS_TEXTBOX = 4914;
constexpr int IDD_PROPS_MULTILINE = 4874;
constexpr int IDD_PROPS_DECIMAL = 4916;
constexpr int IDD_PROPS_HIDDEN = 4880;
constexpr int IDD_PROPS_FILEUPLOAD = 4875;
constexpr int IDD_PROPS_CALCFIELD = 4882;
constexpr int IDD_PROPS_DATEPICKER = 4883;
constexpr int IDD_PROPS_FILEUPLOADEX = 4990;
constexpr int IDD_PAGE_UPLOAD_GENERAL = 4992;
constexpr int IDD_PAGE_UPLOAD_LABELS = 4994;
constexpr int IDC_INPUT_NAME = 4891;
constexpr int IDC_INPUT_DEFAULT_VALUE = 4894;
constexpr int IDC_INPUT_PASSWORD = 4905;
constexpr int IDC_INPUT_AUTOHIDE = 5049;
constexpr int IDC_INPUT_DEFAULT_TEXT = 4922;
constexpr int IDC_INPUT_RIGHT_ALIGN = 5033;
constexpr int IDC_UPLOAD_PREFER_NEW = 5053;
constexpr int IDC_CALC_FORMULA = 4933;
constexpr int IDC_CALC_EDIT_FORMULA = 4934;
constexpr int IDC_CALC_HIDDEN = 4935;
constexpr int IDC_CALC_READONLY = 4936;
constexpr int IDC_CALC_CURRENCY = 5016;
constexpr int IDC_DATE_SMART_INIT = 5030;
constexpr int IDC_DATE_SMART_INIT_INFO = 5028;
constexpr int IDC_DATE_ICON_PLACE = 5031;
constexpr int IDC_DATE_YEAR_RANGE = 5032;
constexpr int IDC_DATE_YEAR_RANGE_INFO = 5029;
// Shares 4973 with IDC_LINK_PANE_PLACE, so the number alone does not identify the control.
constexpr int IDC_UPLOAD_SHEET_PLACE = 4973;
// The three label ids are not consecutive: 4896, between 4895 and 4898, is a text id. Code that
// handles all three has to name each one.
constexpr int IDC_UPLOAD_BUTTON_LABEL = 4893;
constexpr int IDC_UPLOAD_DROPZONE_LABEL = 4895;
constexpr int IDC_UPLOAD_ERRORBOX_LABEL = 4898;

// The property dialogs of the texts and images, and their controls.
constexpr int IDD_PROPS_HEADING = 4923;
constexpr int IDD_PROPS_IMAGE = 4881;
constexpr int IDC_TEXT_HORIZ_ALIGN = 4901;
constexpr int IDC_TEXT_VERT_ALIGN = 4903;
constexpr int IDC_TEXT_EDIT = 4907;
constexpr int IDC_IMAGE_FILE = 4930;
constexpr int IDC_IMAGE_BROWSE = 4931;
constexpr int IDC_IMAGE_DESCRIPTION = 4932;
constexpr int IDD_PROPS_HYPERLINK = 4925;
constexpr int IDC_LINK_URL = 4968;
constexpr int IDC_LINK_PASTE = 4970;
constexpr int IDC_LINK_TEXT_TYPE = 4966;
constexpr int IDC_LINK_IMAGE_TYPE = 4967;
constexpr int IDC_LINK_PANE_PLACE = 4973;
// The numeric order differs from the order here: subtracting 5010 would give 2 for the same page,
// 0 for the new window and 1 for the popup. A choice has to be mapped by name.
constexpr int IDC_LINK_SAME_PAGE = 5012;
constexpr int IDC_LINK_NEW_WINDOW = 5010;
constexpr int IDC_LINK_POPUP = 5011;
constexpr int IDC_LINK_WIDTH_LABEL = 5014;
constexpr int IDC_LINK_WIDTH = 5013;
constexpr int IDC_LINK_HEIGHT_LABEL = 5015;
constexpr int IDC_LINK_HEIGHT = 4986;
constexpr int IDD_PROPS_LABEL = 4909;
constexpr int IDD_PROPS_TEXTBLOCK = 4920;
constexpr int IDC_TEXTBLOCK_TEXT = 4963;
constexpr int IDC_TEXT_FONT = 4899;
constexpr int IDC_TEXT_FONT_BUTTON = 4911;
constexpr int IDC_TEXT_BG_COLOR = 4917;
constexpr int IDC_TEXT_COLOR = 4915;
constexpr int IDC_TEXTBLOCK_BORDER_COLOR = 4921;
// The hex fields match the colour controls by name, not by a fixed distance: 4917 goes with 4960,
// 4915 with 4959 and 4921 with 4961.
constexpr int IDC_TEXTBLOCK_BG_HEX = 4960;
constexpr int IDC_TEXTBLOCK_COLOR_HEX = 4959;
constexpr int IDC_TEXTBLOCK_BORDER_HEX = 4961;
constexpr int IDC_TEXTBLOCK_THICKNESS = 4962;
constexpr int IDC_TEXTBLOCK_SCROLLBAR = 5050;
constexpr int IDD_PROPS_CHECKBOX = 4872;
constexpr int IDC_CHOICE_CAPTION = 4919;
constexpr int IDC_CHOICE_CHECKED = 4869;
constexpr int IDD_PROPS_GROUP_ITEM = 4879;
constexpr int IDD_GROUP_NAME = 4877;
constexpr int IDC_GROUP_COMBO = 4924;
// Equal to IDC_LIST_ADD, so a handler for 4862 must know which dialog it serves.
constexpr int IDC_GROUP_ADD = 4862;
constexpr int IDC_GROUP_RENAME = 4863;
constexpr int IDC_GROUP_LABEL = 4927;
constexpr int IDC_GROUP_HINT = 4928;
constexpr int IDC_GROUP_VALUE_HINT = 4929;
constexpr int IDC_GROUP_SELECTED = 4926;
constexpr int IDD_PROPS_LISTBOX = 4873;
constexpr int IDC_LIST_MULTISELECT = 4861;
constexpr int IDC_LIST_ITEMS = 4871;
constexpr int IDC_LIST_ADD = 4862;
constexpr int IDC_LIST_REMOVE = 4867;
constexpr int IDC_LIST_REMOVE_ALL = 4868;
constexpr int IDC_LIST_MOVE_UP = 4866;
constexpr int IDC_LIST_MOVE_DOWN = 4865;
constexpr int IDC_LIST_LOAD_FILE = 4864;
constexpr int IDC_LIST_HOW_TO = 4870;

// The texts of the group item dialogs.
constexpr unsigned IDS_RADIO_RENAME_TITLE = 4889;
// Text ids are unsigned while dialog and control ids are int, yet they share one range: 4890 is a
// text and 4891 a control.
constexpr unsigned IDS_RADIO_GROUP_LABEL = 4890;
constexpr unsigned IDS_RADIO_GROUP_HINT = 4892;
constexpr unsigned IDS_RADIO_VALUE_HINT = 4896;
constexpr unsigned IDS_RADIO_DIALOG_TITLE = 4900;
// The check box texts mirror the five radio texts, but at no constant offset: 4889 pairs with
// 4902, 13 higher, and 4900 with 4910, 10 higher. Each set has to be chosen by name.
constexpr unsigned IDS_CHECKBOX_RENAME_TITLE = 4902;
constexpr unsigned IDS_CHECKBOX_GROUP_LABEL = 4904;
constexpr unsigned IDS_CHECKBOX_GROUP_HINT = 4906;
constexpr unsigned IDS_CHECKBOX_VALUE_HINT = 4908;
constexpr unsigned IDS_CHECKBOX_DIALOG_TITLE = 4910;
