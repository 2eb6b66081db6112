/*
 * Fills the string, menu and icon tables once and turns failed reads and saves into message boxes.
 * FormatAppcoreString and BvnReadReportingFailures register the texts before they look one up, so
 * their callers need no setup. A read failure arrives as an exception in BvnReadReportingFailures,
 * which picks the wording, shows the box, frees an exception thrown by pointer and answers false.
 * Archive failures of reads and saves alike go through BvnShowArchiveError, which takes the first
 * wording that fits.
 */
#include "AppcoreStrings.h"

#include "ArchiveWriteError.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "IconPack.h"
#include "IconTable.h"
#include "InvalidArgException.h"
#include "MenuTable.h"
#include "ProjectFile.h"
#include "PromptService.h"
#include "StringFormat.h"
#include "StringTable.h"

void RegisterAppcoreStrings()
{
    // The function-local static runs the lambda on the first call alone, and C++ makes other
    // threads wait until it is done. Nothing inside may call RegisterAppcoreStrings again, because
    // re-entering the initialisation of a static is undefined behaviour. If the lambda throws, the
    // static stays uninitialised and the next call runs the whole block again.
    static const bool registered = [] {
        // Callers pass arguments in the order of the "%s" and "%d" marks, so a reworded text must
        // keep their sequence and number: IDS_SOURCE_MERGED takes the removed count first, then
        // the added one. The filter texts pair a label with its pattern between bars and end in
        // two bars. IDS_QS_COLUMNS describes two columns, parted by a semicolon, which must match
        // the two texts the quick-set editor gives each row.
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
            {IDS_FORM_NAMES_NOT_UNIQUE,
             "The form names in the page are not unique. ( name %s repeats )\n  Please "
             "assign unique names to the forms."},
            {IDS_UNNAMED_FORMS,
             "Some of the forms in the page does not have name. \n Please assign unique names "
             "to the forms in the page."},
            {IDS_NO_FORMS_IN_FILE, "No forms were found in the file: %s"},
            {IDS_STYLE_FILE_OPENED,
             "You have tried to open a form style file. This file can not be opened directly. \n In Brevanto "
             "Forms' 'Look and Feel' page, click on the 'Load style' button to open this file."},
            {IDS_FAILED_PARSING_FILE, "Failed parsing the file: %s"},
            {IDS_TIP_CREATE_BLANK_FORM, "Create a complete form. Visually design a form, choose processing "
                                        "options (like form submission "
                                        "email, save to database etc) and integrate with your website."},
            {IDS_TEMPLATE_READ_ERROR, "Error Reading Template File: %s \n%s\n(Error Code: %d)"},
            {IDS_TEMPLATE_FILE_FILTER, "Form Template (*.ftpl)|*.ftpl||"},
            {IDS_TIP_OPEN_PROJECT,
             "Open a previously saved Brevanto Forms project. After opening, you can make changes and "
             "re-install the form or do maintenance operations like view form submissions, view form log "
             "etc"},
            {IDS_QS_CHECKBOX_GROUP, "CheckboxGroup"},
            {IDS_QS_ALL, "All"},
            {IDS_QS_SINGLE_CHECKBOX, "Checkbox - Single"},
            {IDS_QS_FILE, "File"},
            {IDS_QS_HIDDEN, "Hidden"},
            {IDS_QS_LISTBOX, "Listbox"},
            {IDS_QS_MULTILINE, "Multiline"},
            {IDS_QS_RADIO_GROUP, "Radio Group"},
            {IDS_QS_RESET, "Reset"},
            {IDS_QS_SUBMIT, "Submit"},
            {IDS_QS_TEXTBOX, "Textbox"},
            {IDS_QS_DECIMAL, "Decimal Field"},
            {IDS_QS_NAME_MISSING, "Please give a name to the element to use in the Quick set menu"},
            {IDS_QS_SELECT_ELEMENT, "Please select one form element to use as the 'modal'"},
            {IDS_QS_FILE_FILTER, "Brevanto Forms' Quickset file(*.fqst)|*.fqst||"},
            {IDS_QS_COLUMNS, "Display Name,100;Type,130"},
            {IDS_QS_SELECT, "Select ..."},
        });
        // IDS_QS_LOAD_DEFAULT_ERROR is not in the table above but counts among the common
        // resources' texts. Being inside the lambda, this call also runs just once.
        InitCommonResDll();
        return true;
    }();
    Q_UNUSED(registered);
}

// Turns each "%d" into "%s" first, so one text-only filler serves both marks and args stays a
// plain string list. IDS_LOAD_ERROR with {"a.zqt", "Disk full", "5"} becomes "Error while loading
// the file ( a.zqt )." followed by a line "Disk full" and a line "Error Code: 5.". Numbers must be
// turned into text by the caller.
QString FormatAppcoreString(unsigned id, const QStringList& args)
{
    RegisterAppcoreStrings();
    // Numbers arrive as text: "%d" is filled like "%s".
    return BvnFillStringArgs(BvnLoadString(id).replace(QLatin1String("%d"), QLatin1String("%s")), args);
}

void RegisterShellResources()
{
    // The same once-only static as in RegisterAppcoreStrings, but independent of it: registering
    // the menus does not register the texts, nor the other way round.
    static const bool registered = [] {
        using Item = SMenuItem;
        // The first number of each entry is the menu's own id, and the number after a label is the
        // command it sends. In the labels a single & marks the access key, && shows one ampersand,
        // and the part after the tab is the shortcut text.
        BvnRegisterMenus({
            {100,
             {Item::SubMenu("&File",
                            {Item::Command("&New\tCtrl+N", 57600), Item::Command("&Open...\tCtrl+O", 57601),
                             Item::Command("&Save\tCtrl+S", 57603), Item::Command("Save &As...", 57604),
                             Item::Command("Save As Form Template", 7119), Item::Separator(),
                             Item::Command("Recent File", 57616), Item::Separator(),
                             Item::Command("E&xit", 57665)}),
              Item::SubMenu("&View", {Item::Command("&Toolbar", 59392), Item::Command("&Status Bar", 59393),
                                      Item::Command("&Preview", 7128),
                                      Item::Command("&Installation Maintenance", 7127)}),
              Item::SubMenu("&Tools", {Item::Command("&Options", 7163)}),
              Item::SubMenu("&Help", {Item::Command("&Contents", 7120), Item::Separator(),
                                      Item::Command("Support &Page", 7166),
                                      Item::Command("&Brevanto Forms Online", 7122), Item::Separator(),
                                      Item::Command("C&heck for Updates ...", 7159), Item::Separator(),
                                      Item::Command("&About Brevanto Forms...", 57664)})}},
            {7218,
             {Item::SubMenu(
                 "Create Form",
                 {Item::Command("Create new form using a &template", 7219),
                  Item::Command("Import a form page, add validations && form processing support", 7221),
                  Item::Command("Create a new form that &submits to your custom script", 7223)})}},
            // Filled with the older recent projects each time it opens.
            {7220, {Item::SubMenu("MRU", {Item::Command("Recent", 4000)})}},
        });
        // Builds a source from an icon theme name alone and leaves the second field empty. The
        // names are ASCII literals, so fromLatin1 loses nothing.
        auto theme = [](const char* name) { return SIconSource{QString::fromLatin1(name), QString()}; };
        // The tool bar's icons are keyed by the same command numbers as the File, View and Help
        // entries above, for example 57600 for New. A command renumbered in the menu must be
        // renumbered here too, or its icon is no longer found under it.
        BvnRegisterIcons({
            // The tool bar, by command.
            {57600, theme("document-new")},
            {57601, theme("document-open")},
            {57603, theme("document-save")},
            {7119, theme("document-save-as")},
            {7127, theme("preferences-system")},
            {7128, theme("document-print-preview")},
            {7120, theme("help-browser")},
            // The start view's buttons and picture links.
            {6838, theme("document-new")},
            {7174, theme("document-open")},
            {7215, theme("mail-message-new")},
            {7216, theme("web-browser")},
        });
        return true;
    }();
    Q_UNUSED(registered);
}

// Tries three wordings from the most specific to the most general and shows exactly one box. The
// general text is filled with path, error text and code in that order, so id must name a text with
// three marks in this sequence, as IDS_LOAD_ERROR, IDS_SAVE_ERROR and IDS_TEMPLATE_READ_ERROR do.
// The error is only read here; whoever caught it still has to delete it.
void BvnShowArchiveError(unsigned id, const QString& path, const CArchiverExcepion& error)
{
    // A save refused before anything was touched failed nothing: its text,
    // which says what to do, stands alone.
    if (BvnIsArchiveWriteRefusal(error)) {
        BvnMessageBox(BvnArchiveErrorText(error), EMessageButtons::OK, EMessageIcon::Warning);
        return;
    }
    // A write that failed with the system's reason: what the file on disk
    // holds and what to do, not the step of a file the user never sees.
    const QString failure = id == IDS_SAVE_ERROR ? BvnSaveFailureText(path, error) : QString();
    // Empty for every id but IDS_SAVE_ERROR, and also when BvnSaveFailureText has no wording for
    // this error; both cases fall through to the general text.
    if (!failure.isEmpty()) {
        BvnMessageBox(failure, EMessageButtons::OK, EMessageIcon::Error);
        return;
    }
    const QString text =
        FormatAppcoreString(id, {path, BvnArchiveErrorText(error), QString::number(int(error.GetError()))});
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}

void BvnShowSaveNotice(const QString& notice)
{
    // Savers may pass their notice on without testing it, since a save with nothing to tell leaves
    // it empty.
    if (!notice.isEmpty())
        BvnMessageBox(notice, EMessageButtons::OK, EMessageIcon::Warning);
}

namespace {
// Looks up registered texts without registering them itself, so RegisterAppcoreStrings must have
// run before. Any code but the two named ones gets the general sentence, which is a literal and
// needs no table.
QString FormDataErrorText(int code)
{
    switch (code) {
    case CFormDataException::eNewerFileVersion:
        return BvnLoadString(ProjectFile::IDS_NEWER_PROJECT_FILE);
    case CFormDataException::eWrongFileType:
        return BvnLoadString(ProjectFile::IDS_NOT_A_PROJECT_FILE);
    default:
        return QStringLiteral("An unknown error occurred while trying to open the file.");
    }
}
} // namespace

// Runs read inside the handlers and passes its result on. A read that returns false without
// throwing gives false with no box, so such a reader has to tell the user itself. What read had
// filled in before it threw is not undone here; a caller that wants to keep its old data should
// read into a fresh object, as the quick-set editor does. Exceptions of other types pass through
// to the caller.
bool BvnReadReportingFailures(const QString& path, const std::function<bool()>& read)
{
    // Needed before the handlers run, because FormDataErrorText relies on the table being filled.
    RegisterAppcoreStrings();
    try {
        return read();
    } catch (CArchiverExcepion* error) {
        BvnShowArchiveError(IDS_LOAD_ERROR, path, *error);
        // Thrown by pointer, so this handler owns the object. It is deleted after the box, which
        // still reads the error's text and code.
        delete error;
    } catch (CFormDataException* error) {
        BvnMessageBox(FormDataErrorText(error->GetError()), EMessageButtons::OK, EMessageIcon::Error);
        delete error;
    } catch (const CInvalidArgException&) {
        // A count or index no array can hold: a damaged file.
        BvnMessageBox(FormDataErrorText(0), EMessageButtons::OK, EMessageIcon::Error);
    }
    return false;
}
