/*
 * Gives the validation windows one list of numbers for their templates and controls. Pages turn a
 * control's number into decimal text for its objectName, and page classes repeat their template
 * number in an IDD constant of their own. Both sorts of number come from the same range and aren't
 * sorted, so a new one has to be compared with the whole list. Two values occur twice under
 * different names, so a search by objectName has to start from the page that is meant.
 */
#pragma once

// Templates and controls of the validation windows. Each control's
// objectName is its id as text.

// The pattern wizard.
inline constexpr int IDD_PATTERNWIZ_CHARACTERS = 9919;
inline constexpr int IDD_PATTERNWIZ_SELECTTYPE = 9920;
inline constexpr int IDD_PATTERNWIZ_SUMMARY = 9921;
inline constexpr int IDC_BUTTON_ADD_PREDEFINED = 9945;
inline constexpr int IDC_BUTTON_ADD_FROMTO = 9946;
inline constexpr int IDC_BUTTON_REMOVE = 9951;
inline constexpr int IDC_CHECK_ALL_CHARACTERS = 9952;
inline constexpr int IDC_COMBO_PREDEFINED_RANGES = 9971;
inline constexpr int IDC_EDIT_CHARACTERS = 9976;
inline constexpr int IDC_EDIT_RANGE_FROM = 9986;
inline constexpr int IDC_EDIT_RANGE_TO = 9987;
inline constexpr int IDC_EDIT_SUMMARY_REGEXP = 9988;
inline constexpr int IDC_EDIT_SUMMARY = 9991;
inline constexpr int IDC_LIST_RANGES = 9995;
inline constexpr int IDC_RADIO_ALLOW = 9997;
inline constexpr int IDC_RADIO_DISALLOW = 9998;

// The wizard's own buttons (a property sheet's ids in wizard mode).
inline constexpr int ID_WIZBACK = 0x3023;
// Written in hex, but an objectName made with QString::number is decimal: 0x3024 becomes 12324.
inline constexpr int ID_WIZNEXT = 0x3024;
inline constexpr int ID_WIZFINISH = 0x3025;

// The regular-expression list.
inline constexpr int IDD_REGEXP_LIST = 9917;
inline constexpr int IDC_EDIT_REGEXP = 9990;
inline constexpr int IDC_LIST_REGEXPS = 9996;
inline constexpr int IDC_STATIC_REGEXP_HELP = 10024;

// The validation detail pages.
inline constexpr int IDD_VALPAGE_NOVALIDATION = 9929;
// CValPageSingleCheckBox declares the same 9931 as its IDD. Nothing links the two constants, so a
// change to one needs the same change to the other.
inline constexpr int IDD_VALPAGE_SINGLECHECKBOX = 9931;
inline constexpr int IDC_CHECK_SHOULD_NOT_SELECT = 9968;
// The check-box group page gives this id to the box of its minimum limit; its rule for a box to
// select is a combo under IDC_COMBO_SHOULD_SELECT.
inline constexpr int IDC_CHECK_SHOULD_SELECT = 9969;
// Has the same value as IDC_GROUP_CUSTOM_FUNCTION, 10012, so the objectName alone doesn't tell the
// two groups apart.
inline constexpr int IDC_GROUP_NOVALIDATION = 10012;
inline constexpr int IDD_VALPAGE_RADIOBUTTON = 9930;
inline constexpr int IDC_CHECK_REQUIRED = 9964;
inline constexpr int IDC_COMBO_SHOULD_NOT_SELECT = 9973;
inline constexpr int IDC_COMBO_SHOULD_SELECT = 9974;
inline constexpr int IDD_VALPAGE_CHKGROUP = 9923;
inline constexpr int IDC_EDIT_SELMIN = 9983;
// Shared by two pages: the check-box group uses it for its minimum limit, the file upload for the
// group with the required box and the number of files.
inline constexpr int IDC_GROUP_MINIMUM = 10013;
// Shared in the same way: the maximum limit of a check-box group and the file size group of an
// upload.
inline constexpr int IDC_GROUP_MAXIMUM = 10015;
inline constexpr int IDC_CHECK_SELMAX = 10032;
inline constexpr int IDC_EDIT_SELMAX = 10036;

// Number and length limits shared by several pages.
inline constexpr int IDC_CHECK_GREATER_THAN = 9958;
inline constexpr int IDC_CHECK_LESS_THAN = 9960;
inline constexpr int IDC_CHECK_MAX_LENGTH = 9961;
inline constexpr int IDC_CHECK_MIN_LENGTH = 9963;
inline constexpr int IDC_EDIT_GREATER_THAN = 9979;
inline constexpr int IDC_EDIT_LESS_THAN = 9980;
inline constexpr int IDC_EDIT_MAX_LENGTH = 9981;
inline constexpr int IDC_EDIT_MIN_LENGTH = 9985;

// The list, multi-line, file and date pages.
inline constexpr int IDD_VALPAGE_FILEINPUT = 9925;
inline constexpr int IDD_VALPAGE_LISTBOX = 9927;
inline constexpr int IDD_VALPAGE_MULTILINE = 9928;
// Template and control numbers run into each other here: 10039 is a template, while 10040 is a
// control of the date pages.
inline constexpr int IDD_VALPAGE_DATE = 10039;
// Equal to IDC_GROUP_CUSTOM_VALIDATION, 9940. A recursive findChild from a window that holds both
// groups could return either one.
inline constexpr int IDC_GROUP_DATE_BEFORE = 9940;
inline constexpr int IDC_BUTTON_SELECT_PATTERN = 9943;
inline constexpr int IDC_CHECK_DONT_SELECT_ITEM = 9956;
inline constexpr int IDC_CHECK_EXTENSIONS = 9957;
inline constexpr int IDC_CHECK_MAX_SIZE = 9962;
inline constexpr int IDC_CHECK_DATE_BEFORE = 9965;
inline constexpr int IDC_CHECK_DATE_AFTER = 9967;
inline constexpr int IDC_COMBO_DONT_SELECT_ITEM = 9972;
inline constexpr int IDC_EDIT_EXTENSIONS = 9978;
inline constexpr int IDC_EDIT_MAX_SIZE = 9982;
inline constexpr int IDC_RADIO_KB = 10008;
inline constexpr int IDC_RADIO_MB = 10009;
inline constexpr int IDC_GROUP_FILE_EXTENSION = 10014;
inline constexpr int IDC_EDIT_MULTILINE_PATTERN = 10030;
inline constexpr int IDC_GROUP_DATE_AFTER = 10031;
inline constexpr int IDC_COMBO_DATE_BEFORE = 10033;
inline constexpr int IDC_COMBO_DATE_AFTER = 10035;
inline constexpr int IDC_DATE_BEFORE = 10040;
inline constexpr int IDC_DATE_AFTER = 10042;
// The file upload page hides this box and its edit for an eFileUpload element, and shows
// IDC_STATIC_FILE_SIZE_NOTE in just that case.
inline constexpr int IDC_CHECK_MAX_FILES = 10043;
inline constexpr int IDC_EDIT_MAX_FILES = 10044;
inline constexpr int IDC_STATIC_FILE_SIZE_NOTE = 10045;

// The textbox sheet, its tabs and the Add Comparison dialog.
inline constexpr int IDD_VALIDATION_ADD_COMPARISON = 9922;
// Repeated as CValPageTextbox::IDD; the tabs inside that sheet have template numbers of their own
// below.
inline constexpr int IDD_VALPAGE_TEXTBOX = 9932;
inline constexpr int IDD_TEXTBOX_BASIC = 9933;
inline constexpr int IDD_TEXTBOX_COMPARISON = 9934;
inline constexpr int IDD_TEXTBOX_PATTERN = 9935;
inline constexpr int IDD_TEXTBOX_SIZE = 9936;
inline constexpr int IDC_BUTTON_ADD_COMPARISON = 9944;
inline constexpr int IDC_BUTTON_SELECT_FROM_LIST = 9949;
inline constexpr int IDC_BUTTON_MAKE_PATTERN = 9950;
inline constexpr int IDC_CHECK_ALLOW_SPACES = 9953;
inline constexpr int IDC_CHECK_UNIQUE = 9966;
inline constexpr int IDC_COMBO_SECOND_ELEMENT = 9970;
inline constexpr int IDC_COMBO_INPUT_TYPE = 9975;
inline constexpr int IDC_EDIT_PATTERN = 9989;
inline constexpr int IDC_LIST_COMPARISONS = 9994;
inline constexpr int IDC_RADIO_EQUAL = 9999;
inline constexpr int IDC_RADIO_GREATER = 10000;
inline constexpr int IDC_RADIO_GREATER_OR_EQUAL = 10001;
inline constexpr int IDC_RADIO_LESS = 10002;
inline constexpr int IDC_RADIO_LESS_OR_EQUAL = 10003;
inline constexpr int IDC_RADIO_NOT_EQUAL = 10006;
inline constexpr int IDC_GROUP_COMPARE = 10017;
inline constexpr int IDC_GROUP_COMPARISONS = 10018;
inline constexpr int IDC_STATIC_COMPARISON = 10019;
inline constexpr int IDC_STATIC_FIRST_ELEMENT = 10021;
inline constexpr int IDC_GROUP_BASIC = 10025;
inline constexpr int IDC_GROUP_INPUT_TYPE = 10026;
inline constexpr int IDC_GROUP_UNIQUE = 10028;
inline constexpr int IDC_LINK_REQUIRES_DB = 10052;

// The number-field page and its Basic tab.
inline constexpr int IDD_VALPAGE_DECIMAL = 10037;
// The number of the tab alone; the sheet page around it is 10037, which CValpageDecimal repeats as
// its IDD.
inline constexpr int IDD_VALPAGE_DECIMAL_SIZE = 10038;

// The rule page.
inline constexpr int IDC_BUTTON_CONDITION = 9947;
inline constexpr int IDC_CHECK_CONDITIONAL = 9954;
inline constexpr int IDC_EDIT_ERROR_STRING = 9977;
inline constexpr int IDC_EDIT_CONDITION = 9993;
inline constexpr int IDC_GROUP_CONDITIONAL = 10020;
inline constexpr int IDC_GROUP_ERROR_STRING = 10022;

// The form options page and the custom validation dialog.
inline constexpr int IDD_CUSTOM_VALIDATION = 9916;
inline constexpr int IDD_VALPAGE_FORM = 9926;
// Shares 9940 with IDC_GROUP_DATE_BEFORE. The two names can't both be case labels of one switch,
// since equal labels don't compile.
inline constexpr int IDC_GROUP_CUSTOM_VALIDATION = 9940;
inline constexpr int IDC_GROUP_MESSAGE_PLACE = 9941;
inline constexpr int IDC_GROUP_WHEN_TO_VALIDATE = 9942;
inline constexpr int IDC_BUTTON_EDIT_CUSTOM = 9948;
inline constexpr int IDC_CHECK_CUSTOM_VALIDATION = 9955;
inline constexpr int IDC_EDIT_CUSTOM_FUNCTION = 9992;
inline constexpr int IDC_RADIO_MSG_BOX = 10004;
inline constexpr int IDC_RADIO_MSG_ABOVE_FORM = 10005;
inline constexpr int IDC_RADIO_MSG_NEXT_TO_INPUT = 10007;
inline constexpr int IDC_RADIO_BY_RULE_KIND = 10010;
inline constexpr int IDC_RADIO_ON_SUBMIT = 10011;
// Shares 10012 with IDC_GROUP_NOVALIDATION, so the two groups need separate parents wherever
// controls are looked up by objectName.
inline constexpr int IDC_GROUP_CUSTOM_FUNCTION = 10012;
inline constexpr int IDC_STATIC_FUNCTION_END = 10016;
inline constexpr int IDC_COMBO_MESSAGE_POS = 10034;
inline constexpr int IDC_PICTURE_OPTIONS = 10048;
inline constexpr int IDC_STATIC_OPTIONS_TITLE = 10049;
inline constexpr int IDC_LINK_RECOMMENDED = 10056;
