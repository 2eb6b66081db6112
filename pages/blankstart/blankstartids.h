/*
 * Numbers 3115 to 3151, each used once, shared by the code that builds the create-form widgets and
 * the code that finds or answers them. A control's number becomes its objectName as decimal text,
 * so changing a value also changes the name the widget is found by.
 */
#pragma once

// The templates, controls and strings of the create-form page and its tabs.
// Each control's objectName is its id.

// Templates.
constexpr unsigned IDD_CREATE_PAGE_BASIC = 3115;
constexpr unsigned IDD_CREATE_PAGE_BLEND = 3116;
constexpr unsigned IDD_CREATE_PAGE_FORM_PROC = 3117;
constexpr unsigned IDD_CREATE_PAGE_LOOK_N_FEEL = 3118;
// The same number stands as a literal in CPageCreateFormEx::IDD, so the two must change together.
constexpr unsigned IDD_PAGE_CREATE_FORM_EX = 3119;
constexpr unsigned IDD_CREATE_PAGE_LOCALIZATION = 3121;
// CPageLocalDate::IDD repeats this number as a literal; keep both equal.
constexpr unsigned IDD_PAGE_LOCAL_DATE = 3145;

// Strings.
constexpr unsigned IDS_CREATE_FORM_LABEL = 3120;
constexpr unsigned IDS_CREATE_FORM_TITLE = 3122;

// Controls.
constexpr unsigned IDC_CHECK_PAGE_TEMPLATE = 3123;
constexpr unsigned IDC_EDIT_ACTION_URL = 3124;
constexpr unsigned IDC_EDIT_FORM_NAME = 3125;
constexpr unsigned IDC_EDIT_FORM_HEADING = 3126;
constexpr unsigned IDC_LINK_LOOK_N_FEEL = 3127;
constexpr unsigned IDC_RADIO_NEW_PAGE = 3128;
constexpr unsigned IDC_RADIO_METHOD_GET = 3129;
constexpr unsigned IDC_RADIO_EXISTING_PAGE = 3130;
constexpr unsigned IDC_RADIO_LOOK_CUSTOM = 3131;
constexpr unsigned IDC_RADIO_LOOK_NONE = 3132;
constexpr unsigned IDC_RADIO_LOOK_STANDARD = 3133;
constexpr unsigned IDC_RADIO_METHOD_POST = 3134;
constexpr unsigned IDC_STATIC_ACTION_URL = 3135;
constexpr unsigned IDC_GROUP_FIRST = 3136;
constexpr unsigned IDC_GROUP_SECOND = 3137;
constexpr unsigned IDC_GROUP_THIRD = 3138;
constexpr unsigned IDC_LINK_BLENDING = 3139;
constexpr unsigned IDC_LINK_FORM_PAGE = 3140;
constexpr unsigned IDC_LINK_MORE_INFO = 3141;
constexpr unsigned IDC_STATIC_SHEET_PLACE = 3142;
constexpr unsigned IDC_STATIC_FORM_HEADING = 3143;
constexpr unsigned IDC_CHECK_CLIENT_SIDE_ONLY = 3144;
constexpr unsigned IDC_COMBO_LOCALE = 3146;
constexpr unsigned IDC_BUTTON_EDIT_LOCALE = 3147;
constexpr unsigned IDC_GROUP_LOCALE = 3148;
constexpr unsigned IDC_EDIT_DATE_FORMAT = 3149;
constexpr unsigned IDC_COMBO_FIRST_DAY = 3150;
// Serves twice in CPageLocalDate: as the link's objectName and as the command id that customEvent
// compares before it opens the help page.
constexpr unsigned IDC_LINK_DATE_FORMAT = 3151;
