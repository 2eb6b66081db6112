#pragma once

#include <QString>
#include <QStringList>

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
};

// Registers the texts above once; every user of them calls it first.
void RegisterAppcoreStrings();

// The text of id with its "%s" and "%d" filled, in order, with args.
QString FormatAppcoreString(unsigned id, const QStringList& args);
