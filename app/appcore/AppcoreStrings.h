#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

// The text of a form-file refusal by its code (CFormDataException).
QString FormDataErrorText(int code);

// The error box of an archive failure: id's text with the path, the error's
// text and its code.
void ShowArchiveError(unsigned id, const QString& path, const CArchiverExcepion& error);

// Runs a read of the file at path; every failure of it (a damaged or refused
// file) ends in one error box and false, never past this point.
bool ReadReportingFailures(const QString& path, const std::function<bool()>& read);
