#pragma once

#include <QEvent>

// Resource ids of the HTML editor library.

// The editing control's context menu: its first pop-up holds the commands,
// whose prompt strings have the commands' ids.
inline constexpr unsigned IDR_MENU_HTMLEDIT = 4020;
inline constexpr int ID_HTMLEDIT_COPY = 4028;
inline constexpr int ID_HTMLEDIT_CUT = 4029;
inline constexpr int ID_HTMLEDIT_PASTE = 4030;
inline constexpr int ID_HTMLEDIT_DELETE = 4031;
inline constexpr int ID_HTMLEDIT_UNDO = 4032;

// Icons of the editor's tool bar and dialog.
inline constexpr unsigned IDI_HTMLEDIT_SAVE = 4002;
inline constexpr unsigned IDI_HTMLEDIT_CENTER = 4004;
inline constexpr unsigned IDI_HTMLEDIT_LEFT = 4005;
inline constexpr unsigned IDI_HTMLEDIT_RIGHT = 4006;
inline constexpr unsigned IDI_HTMLEDIT_BOLD = 4007;
inline constexpr unsigned IDI_HTMLEDIT_UNDERLINE = 4008;
inline constexpr unsigned IDI_HTMLEDIT_PASTE = 4010;
inline constexpr unsigned IDI_HTMLEDIT_CUT = 4011;
inline constexpr unsigned IDI_HTMLEDIT_COPY = 4012;
inline constexpr unsigned IDI_HTMLEDIT_ITALICS = 4022;
inline constexpr unsigned IDI_HTMLEDIT_OLIST = 4023;
inline constexpr unsigned IDI_HTMLEDIT_ULIST = 4024;
inline constexpr unsigned IDI_HTMLEDIT_LINE = 4025;
inline constexpr unsigned IDI_HTMLEDIT_UNDO = 4026;
inline constexpr unsigned IDI_HTMLEDIT_REDO = 4027;
inline constexpr unsigned IDI_HTMLEDIT_DIALOG = 4034;
inline constexpr unsigned IDI_HTMLEDIT_HYPERLINK = 4036;

// The address prompt of the link and image commands (the browser's own
// dialog had no ids; these are ours). OK and Cancel are IDOK and IDCANCEL.
inline constexpr int IDD_HTMLEDIT_ADDRESS = 4090;
inline constexpr int IDC_HTMLEDIT_ADDRESS = 4091;

// The control's private message that shows its context menu (WM_USER + 98):
// the type keeps that number above QEvent::User.
inline constexpr QEvent::Type kHtmlEditShowContextMenuEvent = QEvent::Type(QEvent::User + 0x462);

// The editor dialogs.
inline constexpr int IDD_DLG_INPLACE_EDITOR = 4013;
inline constexpr int IDD_DLG_HTML_EDITOR = 4014;
inline constexpr int IDD_DLG_INSERT_HYPERLINK = 4035;

// Controls of the editor dialogs.
inline constexpr int IDC_HTMLEDIT_COPY = 3978;
inline constexpr int IDC_HTMLEDIT_FONT = 3977;
inline constexpr int IDC_HTMLEDIT_TEXTBOX = 3979;
inline constexpr int IDC_HTMLEDIT_FIELDS = 3980;
inline constexpr int IDC_HTMLEDIT_INSERT_FIELD = 3981;
inline constexpr int IDC_HTMLEDIT_SIZE = 3982;
inline constexpr int IDC_HTMLEDIT_BOLD = 3983;
inline constexpr int IDC_HTMLEDIT_ITALICS = 3984;
inline constexpr int IDC_HTMLEDIT_UNDERLINE = 3985;
inline constexpr int IDC_HTMLEDIT_IMAGE = 3986;
inline constexpr int IDC_HTMLEDIT_LINE = 3987;
inline constexpr int IDC_HTMLEDIT_EDITOR = 3988;
inline constexpr int IDC_HTMLEDIT_UNDO = 3989;
inline constexpr int IDC_HTMLEDIT_REDO = 3990;
inline constexpr int IDC_HTMLEDIT_COLOR = 3991;
inline constexpr int IDC_HTMLEDIT_CUT = 3992;
inline constexpr int IDC_HTMLEDIT_PASTE = 3993;
inline constexpr int IDC_HTMLEDIT_OLIST = 3994;
inline constexpr int IDC_HTMLEDIT_ULIST = 3995;
inline constexpr int IDC_HTMLEDIT_LEFT = 3996;
inline constexpr int IDC_HTMLEDIT_CENTER = 3997;
inline constexpr int IDC_HTMLEDIT_RIGHT = 3998;
inline constexpr int IDC_HTMLEDIT_SOURCE = 3999;
inline constexpr int IDC_HTMLEDIT_PLACEHOLDER = 4000;
inline constexpr int IDC_HTMLEDIT_SAVE = 4001;
inline constexpr int IDC_HTMLEDIT_HYPERLINK = 4003;
inline constexpr int IDC_HTMLEDIT_TABS = 2500;
inline constexpr int IDC_HYPERLINK_URL = 4037;

// Strings of the editor dialogs.
inline constexpr unsigned IDS_HTMLEDIT_TEMP_FILE_FAILED = 4016;
inline constexpr unsigned IDS_HTMLEDIT_TEMP_NAME_FAILED = 4017;
inline constexpr unsigned IDS_HTMLEDIT_DESIGN = 4018;
inline constexpr unsigned IDS_HTMLEDIT_SOURCE = 4019;
inline constexpr unsigned IDS_HTMLEDIT_TITLE = 4021;
