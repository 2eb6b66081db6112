#pragma once

// Ids of the common dialogs (e-mail addresses and the address book, user
// logins, errors, field and value pickers): each control's objectName is its
// id as text. OK and Cancel are IDOK and IDCANCEL (PromptService.h).

// Shared by several dialogs
inline constexpr int IDC_FRAME_LIST = 2630;         // the frame around a list
inline constexpr int IDC_FRAME_TOP = 2631;          // the frame around a description
inline constexpr int IDC_STATIC_DESCRIPTION = 2632; // the description of a list
inline constexpr int IDC_BUTTON_ADD = 2636;         // "Add ..." ("Insert Field ..." of the field table)
inline constexpr int IDC_BUTTON_REMOVE = 2637;      // also the address book's "Remove ..." command
inline constexpr int IDC_BUTTON_EDIT = 2639;
inline constexpr int IDC_LINK_SOLUTIONS = 2621;

// CDlgAddEmail
inline constexpr int IDC_EDIT_NAME = 2628;
inline constexpr int IDC_EDIT_EMAIL = 2629;
// CDlgAddressbook
inline constexpr int IDC_LIST_ADDRESSES = 2641;
// CDlgEmail
inline constexpr int IDC_BUTTON_CLEARLIST = 2603;
inline constexpr int IDC_BUTTON_MORE = 2605;
inline constexpr int IDC_CHECK_DISABLE_AUTOCOMPLETE = 2606;
inline constexpr int IDC_COMBO_EMAIL = 2607;
inline constexpr int IDC_COMBO_NAME = 2608;
inline constexpr int IDC_GROUP_AUTOCOMPLETE = 2612;
inline constexpr int IDC_FRAME_EMAIL = 2613;
inline constexpr unsigned IDS_CLEAR_EMAILS_QUESTION = 2597;
inline constexpr unsigned IDS_EMPTY_EMAIL = 2598;
inline constexpr unsigned IDS_LESS = 2599;
inline constexpr unsigned IDS_MORE = 2600;

// CDlgAddUser
inline constexpr int IDC_EDIT_USERNAME = 2647;
inline constexpr int IDC_EDIT_PASSWORD = 2648;
inline constexpr int IDC_CHECK_SHOWPASSWORD = 2649;
// CDlgUsersList
inline constexpr int IDC_LIST_USERS = 2650;

// CDlgErrors
inline constexpr int IDC_BUTTON_IGNORE = 2583;
inline constexpr int IDC_EDIT_ERRORS = 2609;
inline constexpr int IDC_STATIC_HEADING = 2614;
// CDlgErrorWithDetails
inline constexpr int IDC_BUTTON_DETAILS = 2602;
inline constexpr int IDC_EDIT_DETAILS = 2615;
inline constexpr int IDC_STATIC_DETAILS = 2616;
inline constexpr int IDC_STATIC_ICON = 2617;
inline constexpr int IDC_EDIT_MESSAGE = 2618;
inline constexpr int IDC_LINK_TROUBLESHOOT = 2619;
inline constexpr unsigned IDS_SHOW_DETAILS = 2622;
inline constexpr unsigned IDS_HIDE_DETAILS = 2623;

// CDlgFindField
inline constexpr int IDC_LIST_FIELDS = 2651;
inline constexpr int IDC_EDIT_FIND = 2652;
// CDlgInsertFieldTable2
inline constexpr int IDC_RADIO_AUTOTABLE = 2660;
inline constexpr int IDC_RADIO_FORMATTED = 2661;
inline constexpr int IDC_EDIT_FIELDTABLE = 2664;
inline constexpr int IDC_STATIC_SYNTAX = 2666;
inline constexpr int IDC_STATIC_SAMPLE = 2668;
inline constexpr int IDC_FRAME_FIELDTABLE = 2669;
inline constexpr int IDC_CHECK_PAGENUMBERS = 2670;
inline constexpr int IDC_CHECK_PAGETITLES = 2671;
inline constexpr int IDC_BUTTON_REGENERATE = 2672;
inline constexpr unsigned IDI_INSERT_FIELD = 2358;
inline constexpr unsigned IDI_REGENERATE = 2365;
// CDlgListOfValues and CDlgListOfValuesEditable
inline constexpr int IDC_FRAME_VALUES = 2625;
inline constexpr int IDC_LIST_VALUES = 2638;
inline constexpr int IDC_STATIC_LISTDESCR = 2643;
