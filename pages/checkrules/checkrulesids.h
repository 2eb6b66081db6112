#pragma once

// Templates and controls of the validation windows. Each control's
// objectName is its id as text.

// The pattern wizard.
inline constexpr int IDD_PATTERNWIZ_CHARACTERS = 9919;
inline constexpr int IDD_PATTERNWIZ_SELECTTYPE = 9920;
inline constexpr int IDD_PATTERNWIZ_SUMMARY = 9921;
inline constexpr int IDC_BUTTON_ADD_PREDEFINED = 9945;
inline constexpr int IDC_BUTTON_ADD_FROMTO = 9946;
inline constexpr int IDC_BUTTON_REMOVE_RANGE = 9951;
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
inline constexpr int ID_WIZNEXT = 0x3024;
inline constexpr int ID_WIZFINISH = 0x3025;

// The regular-expression list.
inline constexpr int IDD_REGEXP_LIST = 9917;
inline constexpr int IDC_EDIT_REGEXP = 9990;
inline constexpr int IDC_LIST_REGEXPS = 9996;
inline constexpr int IDC_STATIC_REGEXP_HELP = 10024;

// The validation detail pages.
inline constexpr int IDD_VALPAGE_NOVALIDATION = 9929;
inline constexpr int IDD_VALPAGE_SINGLECHECKBOX = 9931;
inline constexpr int IDC_CHECK_SHOULD_NOT_SELECT = 9968;
inline constexpr int IDC_CHECK_SHOULD_SELECT = 9969;
inline constexpr int IDC_GROUP_NOVALIDATION = 10012;
inline constexpr int IDD_VALPAGE_RADIOBUTTON = 9930;
inline constexpr int IDC_CHECK_REQUIRED_RADIO = 9964;
inline constexpr int IDC_COMBO_SHOULD_NOT_SELECT = 9973;
inline constexpr int IDC_COMBO_SHOULD_SELECT = 9974;
inline constexpr int IDD_VALPAGE_CHKGROUP = 9923;
inline constexpr int IDC_EDIT_SELMIN = 9983;
inline constexpr int IDC_GROUP_MINIMUM = 10013;
inline constexpr int IDC_GROUP_MAXIMUM = 10015;
inline constexpr int IDC_CHECK_SELMAX = 10032;
inline constexpr int IDC_EDIT_SELMAX = 10036;
