/*
 * Gives names to the numbers that tie the element dialogs to their resources: dialog templates,
 * the controls in them, message texts, icons and menu commands. The constants are inline
 * constexpr, so several sources can include the header without clashing definitions, and the
 * values can stand in case labels and other constant expressions. The groups interleave in one
 * number range, yet no value occurs twice in the header. A new entry therefore needs a number that
 * is free in all the groups, not just in its own.
 */
#pragma once

// Dialog templates, controls, strings and icons of the element dialogs. Each
// control's objectName is its id as text.

// Templates.
inline constexpr int IDD_ADD_CHECKBOX = 1224;
inline constexpr int IDD_ADD_CHECKBOX_GROUP = 1225;
inline constexpr int IDD_ADD_FILEBOX = 1226;
inline constexpr int IDD_ADD_GENERAL_BUTTON = 1227;
inline constexpr int IDD_ADD_SUBHEADING = 1228;
inline constexpr int IDD_ADD_HIDDEN_FIELD = 1229;
inline constexpr int IDD_ADD_LISTBOX = 1230;
inline constexpr int IDD_ADD_MULTILINE = 1231;
inline constexpr int IDD_ADD_RADIO_GROUP = 1232;
inline constexpr int IDD_ADD_SEPARATOR = 1233;
inline constexpr int IDD_ADD_TEXTBLOCK = 1234;
inline constexpr int IDD_ADD_TEXTBOX = 1235;
inline constexpr int IDD_ELEMENT_COMMON = 1236;
// Counting on from IDD_ELEMENT_COMMON would collide: 1237 to 1246 are strings, controls lie
// between 1251 and 1297, and 1305 to 1307 are a string and two icons.
inline constexpr int IDD_CUSTOM_HTML_CODE = 1332;
inline constexpr int IDD_CUSTOM_CSS_CODE = 1333;
// The numbers 1334 and 1336, just below this one, are taken by the controls IDC_EDIT_HEADER and
// IDC_EDIT_FOOTER.
inline constexpr int IDD_CUSTOM_JS_CODE = 1337;

// Controls.
inline constexpr int IDC_PLACEHOLDER_COMMON = 1214;
// As the objectName is the number in decimal, this control is named "1251". Changing a value
// renames the control as well, so a lookup that spells out the old text would no longer find it.
inline constexpr int IDC_CHECK_MULTISELECT = 1251;
inline constexpr int IDC_BUTTON_LOAD_FROM_FILE = 1255;
inline constexpr int IDC_BUTTON_MOVEDOWN = 1256;
inline constexpr int IDC_BUTTON_MOVEUP = 1257;
inline constexpr int IDC_BUTTON_REMOVE = 1258;
inline constexpr int IDC_BUTTON_REMOVE_ALL = 1259;
// The entries are not sorted by value: 1253 stands after 1259 here. The line above a new entry
// therefore does not tell which number is free.
inline constexpr int IDC_BUTTON_ADD = 1253;
inline constexpr int IDC_CHECK_CHECKED = 1260;
inline constexpr int IDC_CHECK_PASSWORD = 1261;
inline constexpr int IDC_EDIT_CAPTION = 1264;
inline constexpr int IDC_EDIT_COLUMNS = 1266;
inline constexpr int IDC_EDIT_DEFAULT_TEXT = 1267;
inline constexpr int IDC_EDIT_SUBHEADING = 1268;
inline constexpr int IDC_EDIT_SCRIPT = 1269;
inline constexpr int IDC_EDIT_LABEL = 1270;
inline constexpr int IDC_EDIT_NAME = 1271;
inline constexpr int IDC_EDIT_VISIBLE_ITEMS = 1272;
inline constexpr int IDC_EDIT_ROWS = 1273;
inline constexpr int IDC_EDIT_SIZE = 1274;
inline constexpr int IDC_EDIT_TEXT = 1275;
inline constexpr int IDC_EDIT_VALUE = 1276;
inline constexpr int IDC_LINK_LIST_FILE = 1277;
inline constexpr int IDC_LINK_SAMPLE_FILEBOX = 1278;
inline constexpr int IDC_LINK_SAMPLE_LISTBOX = 1279;
inline constexpr int IDC_LINK_SAMPLE_MULTILINE = 1280;
inline constexpr int IDC_LINK_SAMPLE_TEXTBOX = 1281;
inline constexpr int IDC_LIST_CHECKBOXES = 1282;
inline constexpr int IDC_LIST_RADIO_BUTTONS = 1283;
inline constexpr int IDC_LIST_LISTBOX_ITEMS = 1284;
inline constexpr int IDC_RADIO_BLANK = 1285;
inline constexpr int IDC_RADIO_DROPDOWN = 1286;
inline constexpr int IDC_RADIO_LINE = 1287;
inline constexpr int IDC_RADIO_LISTBOX = 1288;
inline constexpr int IDC_RADIO_PLACE_COLUMN = 1289;
inline constexpr int IDC_RADIO_PLACE_ROW = 1290;
inline constexpr int IDC_SPIN_COLUMNS = 1291;
inline constexpr int IDC_SPIN_VISIBLE_ITEMS = 1292;
inline constexpr int IDC_SPIN_ROWS = 1293;
inline constexpr int IDC_SPIN_SIZE = 1294;
inline constexpr int IDC_LINK_SAMPLE_CHECKBOXES = 1295;
inline constexpr int IDC_LINK_SAMPLE_RADIO = 1296;
inline constexpr int IDC_STATIC_VISIBLE_ITEMS = 1297;
// 1338 follows directly on the template IDD_CUSTOM_JS_CODE, 1337, so this block and the last
// templates share one run of numbers.
inline constexpr int IDC_EDIT_HEAD_TAGS = 1338;
inline constexpr int IDC_EDIT_HEADER = 1334;
inline constexpr int IDC_EDIT_FOOTER = 1336;
inline constexpr int IDC_FRAME_CODE = 1339;
inline constexpr int IDC_FRAME_NOTE = 1340;
inline constexpr int IDC_STATIC_NOTE = 1341;
inline constexpr int IDC_EDIT_CSS = 1342;
inline constexpr int IDC_LINK_JS_EVENTS = 1351;

// Strings.
inline constexpr int IDS_FAILED_OPENING_FILE = 1215;
// The run of list and radio texts ends at 1223, directly below the first template, 1224, and
// cannot grow upwards.
inline constexpr int IDS_LISTBOX_NEW_ROW = 1217;
inline constexpr int IDS_LISTBOX_COLUMNS = 1218;
inline constexpr int IDS_OPEN_ITEM_FILE_TITLE = 1219;
inline constexpr int IDS_EMPTY_LIST_QUESTION = 1220;
inline constexpr int IDS_REMOVE_ALL_QUESTION = 1221;
inline constexpr int IDS_RADIO_NEW_ROW = 1222;
inline constexpr int IDS_RADIO_COLUMNS = 1223;
inline constexpr int IDS_CHECKBOX_NEW_ROW = 1237;
inline constexpr int IDS_COLUMNS_NOT_POSITIVE = 1238;
inline constexpr int IDS_CHECKBOX_GROUP_EMPTY = 1239;
inline constexpr int IDS_INVALID_NAME_CHARS = 1240;
inline constexpr int IDS_RADIO_GROUP_EMPTY = 1241;
inline constexpr int IDS_SIZE_NOT_POSITIVE = 1242;
inline constexpr int IDS_PAGE_FILES_FILTER = 1243;
inline constexpr int IDS_HTML_PAGES_FILTER = 1244;
inline constexpr int IDS_CHECKBOX_COLUMNS = 1245;
inline constexpr int IDS_ROWS_NOT_POSITIVE = 1246;
inline constexpr int IDS_REMOVE_ELEMENTS_QUESTION = 1305;
// Of the program's shared module (iconpack).
inline constexpr int IDS_EMPTY_ELEMENT_NAME = 2267;
// The numbers of the shared module must agree with that module's own, so they cannot be changed
// here alone.
inline constexpr int IDS_ELEMENT_NAME_NOT_UNIQUE = 2268;
inline constexpr int IDS_QUICKSET_LOAD_ERROR = 2265;

// Icons of the shared module: the quick-set buttons.
inline constexpr unsigned IDI_QUICKSET = 1306;
// The icon ids are unsigned while the other ids are int, which matters where a type is deduced
// from the constant or the two kinds are compared.
inline constexpr unsigned IDI_QUICKSET_PALETTE = 1307;

// Commands of the quick-set menus: entry k is kQuickSetFirstCommand + k.
inline constexpr int kQuickSetFirstCommand = 3000;
