#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class CArchiverExcepion;

// The texts the project document shows, by string id (with the two refusals
// of ProjectFile.h).
enum EAppcoreStringId : unsigned {
    IDS_MISSING_SOURCE_PAGE = 6891,
    IDS_FORM_ERRORS_CORRECT = 6911,
    IDS_LOAD_ERROR = 6929,
    IDS_SAVE_ERROR = 6931,
    IDS_PROJECT_FILE_FILTER = 6947,
    IDS_SOURCE_MERGED = 6960,
    IDS_PARSE_ERRORS_TITLE = 6984,
    IDS_SAVE_CHANGES_TO = 6990,
    IDS_SAVE_CHANGES_UNNAMED = 6991,
    // The program's start-up and its start view.
    IDS_FORM_NAMES_NOT_UNIQUE = 6898,
    IDS_UNNAMED_FORMS = 6900,
    IDS_NO_FORMS_IN_FILE = 6906,
    IDS_STYLE_FILE_OPENED = 6915,
    IDS_FAILED_PARSING_FILE = 6926,
    IDS_TIP_CREATE_BLANK_FORM = 7196,
    IDS_TIP_OPEN_PROJECT = 7202,
    // The quick-set editor: the element types' texts, its lists and messages.
    IDS_QS_CHECKBOX_GROUP = 6876,
    IDS_QS_ALL = 6877,
    IDS_QS_SINGLE_CHECKBOX = 6878,
    IDS_QS_FILE = 6879,
    IDS_QS_HIDDEN = 6880,
    IDS_QS_LISTBOX = 6881,
    IDS_QS_MULTILINE = 6882,
    IDS_QS_RADIO_GROUP = 6883,
    IDS_QS_RESET = 6884,
    IDS_QS_SUBMIT = 6885,
    IDS_QS_TEXTBOX = 6886,
    IDS_QS_DECIMAL = 7018,
    IDS_QS_NAME_MISSING = 6933,
    IDS_QS_SELECT_ELEMENT = 6935,
    IDS_QS_FILE_FILTER = 6946,
    IDS_QS_COLUMNS = 6992,
    IDS_QS_SELECT = 6994,
    IDS_QS_LOAD_DEFAULT_ERROR = 2265, // the common resources' text
    // The form templates.
    IDS_TEMPLATE_READ_ERROR = 6913,
    IDS_TEMPLATE_FILE_FILTER = 6939,
};

// Registers the texts above once; every user of them calls it first.
void RegisterAppcoreStrings();

// The menus of the main window (100) and of the start view's buttons (7218,
// 7220), and the icons of the tool bar and the start view, once.
void RegisterShellResources();

// The text of id with its "%s" and "%d" filled, in order, with args.
QString FormatAppcoreString(unsigned id, const QStringList& args);

// The error box of a failed archive read or write: the text of id filled with
// the path, the error's text and its code.
void BvnShowArchiveError(unsigned id, const QString& path, const CArchiverExcepion& error);
// What a save that ended whole tells its saver (a copy of the file another
// account's cut save kept, which stays beside it), or what an open finds of
// a cut save: a warning box, none when notice is empty.
void BvnShowSaveNotice(const QString& notice);
// Runs a read of the file at path; every failure of it (an archive error, a
// file of another type or a newer version, a damaged count) ends in one error
// box and false.
bool BvnReadReportingFailures(const QString& path, const std::function<bool()>& read);
