#pragma once

// Dialog templates and control ids of the condition dialogs; each control's
// objectName is its id. Where a radio group numbers only its first button,
// the others take free numbers of the same range.

// The conditions panel: match all or any, "Add new ..." and the list.
constexpr int IDD_CONDITIONS = 2880;
constexpr int IDC_LIST_CONDITIONS = 2881;
constexpr int IDC_RADIO_MATCH_ALL = 2882;
constexpr int IDC_RADIO_MATCH_ANY = 2883;
constexpr int IDC_BUTTON_ADD_CONDITION = 2884;

// The pop-up window of the panel: where the panel goes; Close is IDOK.
constexpr int IDD_CONDITIONS_POPUP = 2904;
constexpr int IDC_STATIC_CONDITIONS_PLACE = 2909;

// The single-condition dialog: the element, the finder and where the pages go.
constexpr int IDD_VALIDATION_CONDITION = 2885;
constexpr int IDC_COMBO_ELEMENT = 2889;
constexpr int IDC_BUTTON_FIND_ELEMENT = 2910;
constexpr int IDC_STATIC_PAGE_PLACE = 2903;

// The condition pages.
constexpr int IDD_VCONDN_SELECTED = 2886;
constexpr int IDD_VCONDN_CHECKBOX = 2887;
constexpr int IDD_VCONDN_TEXTBOX = 2888;
constexpr int IDD_VCONDN_SUBMISSION_DATE = 2893;

// Text page: the six operators in their order, and the value.
constexpr int IDC_RADIO_IS = 2897;
constexpr int IDC_RADIO_CONTAINS = 2899;
constexpr int IDC_RADIO_GREATER_THAN = 2900;
constexpr int IDC_RADIO_LESS_THAN = 2901;
constexpr int IDC_RADIO_IS_EMPTY = 2902;
constexpr int IDC_RADIO_IS_NOT_EMPTY = 2896;
constexpr int IDC_EDIT_VALUE = 2891;

// Check-box page.
constexpr int IDC_RADIO_CHECKED = 2892;
constexpr int IDC_RADIO_NOT_CHECKED = 2894;

// Item page: the item and whether it is selected.
constexpr int IDC_COMBO_ITEM = 2890;
constexpr int IDC_RADIO_SELECTED = 2898;
constexpr int IDC_RADIO_NOT_SELECTED = 2895;

// Submission date page: the period, the number (a spin box: the arrows are
// its own) and the unit.
constexpr int IDC_COMBO_PERIOD = 2908;
constexpr int IDC_EDIT_NUMBER = 2905;
constexpr int IDC_COMBO_UNIT = 2907;

// Icons of the buttons (iconpack).
constexpr unsigned IDI_ADD_CONDITION = 2312;
constexpr unsigned IDI_FIND_ELEMENT = 2358;
