#include "AppcoreStrings.h"

#include "ProjectFile.h"
#include "StringFormat.h"
#include "StringTable.h"

void RegisterAppcoreStrings()
{
    static const bool registered = [] {
        BvnRegisterStrings({
            {ProjectFile::IDS_NEWER_PROJECT_FILE,
             "The file you tried to open was created using a newer version of Brevanto Forms. \n This file "
             "can't be opened using this version of Brevanto Forms."},
            {ProjectFile::IDS_NOT_A_PROJECT_FILE,
             "The file you tried to open is not a valid Brevanto Form file."},
            {IDS_MISSING_SOURCE_PAGE,
             "Could not find the source file:\n \"%s\"\n from where the form \"%s\" was "
             "parsed out.\n\n Do you want to browse and find the file?"},
            {IDS_FORM_ERRORS_CORRECT, "There are some errors in the form. Please correct and try again"},
            {IDS_LOAD_ERROR, "Error while loading the file ( %s ). \n%s\n Error Code: %d."},
            {IDS_SAVE_ERROR, "Error while saving the file (%s).\n%s\n Error Code: %d."},
            {IDS_PROJECT_FILE_FILTER, "BrevantoForms' Files (*.zqt)|*.zqt|All Files (*.*)|*.*||"},
            {IDS_SOURCE_MERGED, "The form in the source file was modified after last parse.\n Removed %d "
                                "element(s) and added %d element(s)"},
            {IDS_PARSE_ERRORS_TITLE, "Found errors while parsing the form"},
            {IDS_SAVE_CHANGES_TO, "Do you want to save the changes to %s?"},
            {IDS_SAVE_CHANGES_UNNAMED, "Do you want to save changes to a Brevanto Forms project file?"},
        });
        return true;
    }();
    Q_UNUSED(registered);
}

QString FormatAppcoreString(unsigned id, const QStringList& args)
{
    RegisterAppcoreStrings();
    // Numbers arrive as text: "%d" is filled like "%s".
    return BvnFillStringArgs(BvnLoadString(id).replace(QLatin1String("%d"), QLatin1String("%s")), args);
}
