#pragma once

// Ids of the add-server wizard's pages, the server list and their strings:
// each control's objectName is its id as text. Close is IDOK
// (PromptService.h).

// Controls
inline constexpr int IDC_BUTTON_ADD = 1584;
inline constexpr int IDC_BUTTON_BROWSE = 1585;
inline constexpr int IDC_BUTTON_DELETE = 1586;
inline constexpr int IDC_BUTTON_LOGIN = 1587;
inline constexpr int IDC_BUTTON_MODIFY = 1588;
inline constexpr int IDC_BUTTON_TEST = 1589;
inline constexpr int IDC_CHECK_PASSIVE = 1590;
inline constexpr int IDC_CHECK_REMEMBER_PASSWORD = 1591;
inline constexpr int IDC_EDIT_INSTRUCTIONS = 1592;
inline constexpr int IDC_EDIT_FOLDER = 1593;
inline constexpr int IDC_EDIT_PROFILE_NAME = 1594;
inline constexpr int IDC_EDIT_PUBLISH_FOLDER = 1595;
inline constexpr int IDC_EDIT_PASSWORD = 1596;
inline constexpr int IDC_EDIT_SERVER = 1597;
inline constexpr int IDC_EDIT_SUMMARY = 1598;
inline constexpr int IDC_EDIT_USER_OR_FOLDER = 1599;
inline constexpr int IDC_EDIT_USER = 1600;
inline constexpr int IDC_EDIT_WEB_ADDRESS = 1601;
inline constexpr int IDC_EDIT_SERVER_WEB_ADDRESS = 1602;
inline constexpr int IDC_LIST_SERVERS = 1603;
inline constexpr int IDC_RADIO_COPY = 1604;
inline constexpr int IDC_RADIO_FTP = 1605;
inline constexpr int IDC_STATIC_USER_OR_FOLDER = 1606;
inline constexpr int IDC_TREE_FOLDERS = 1607;
inline constexpr int IDC_HTML_INSTRUCTIONS = 1609;
// The FTP security choice beside the passive mode box.
inline constexpr int IDC_RADIO_FTP_PLAIN = 1610;
inline constexpr int IDC_RADIO_FTP_TLS_IF_OFFERED = 1611;
inline constexpr int IDC_RADIO_FTP_TLS_REQUIRED = 1612;
// How a port is given, beside the FTP server's address.
inline constexpr int IDC_STATIC_SERVER_HINT = 1613;
// Shown after a login that went unencrypted because the server offers no TLS.
inline constexpr int IDC_STATIC_UNENCRYPTED_LOGIN = 1614;

// Strings
enum EHostEnrollString : unsigned {
    IDS_TITLE_SERVER_INFO = 1557,
    IDS_TITLE_FTP_FOLDER = 1558,
    IDS_TITLE_FTP_LOGIN = 1559,
    IDS_TITLE_LOCAL_FOLDER = 1560,
    IDS_TITLE_SUMMARY = 1561,
    IDS_ADD_SERVER_WIZARD = 1562,
    IDS_VERB_COPY = 1563,
    IDS_LOCAL_FOLDER_INSTRUCTIONS = 1564,
    IDS_SELECT_LOCAL_FOLDER = 1565,
    IDS_NOT_THE_PUBLISH_FOLDER = 1566,
    IDS_ERROR_SAVING_SERVERS = 1567,
    IDS_SERVER_NAME_EMPTY = 1568,
    IDS_USER_NAME_EMPTY = 1569,
    IDS_SERVER_SUMMARY = 1570,
    IDS_GETTING_FOLDERS = 1571,
    IDS_GETTING_CWD = 1572,
    IDS_MODIFY_SERVER_WIZARD = 1573,
    IDS_REMOVE_SERVER = 1574,
    IDS_TESTED_SUCCESSFULLY = 1575,
    IDS_REPLACE_PROFILE = 1576,
    IDS_LABEL_PUBLISH_FOLDER = 1577,
    IDS_DONE = 1578,
    IDS_CONNECTING = 1579,
    IDS_LOGGING_IN = 1580,
    IDS_TESTING_FOLDER = 1581,
    IDS_LABEL_USER_NAME = 1582,
    IDS_SELECT_PUBLISH_FOLDER = 1583,
};
