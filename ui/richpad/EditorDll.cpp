/*
 * Fills the program's shared menu, string and icon tables with the HTML editor's entries, then
 * starts the editing engine if asked. The editors look these entries up by id while they run, so
 * registration does not depend on whether the engine starts now or later. Teardown stops the
 * engine only and leaves the tables as they are.
 */
#include "EditorDll.h"

#include "HtmlEditEngine.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "RichpadIds.h"
#include "StringTable.h"

namespace {
void RegisterEditorResources()
{
    BvnRegisterMenus({
        {IDR_MENU_HTMLEDIT,
         {SMenuItem::SubMenu("HtmlEdit",
                             {SMenuItem::Command("  Undo", ID_HTMLEDIT_UNDO), SMenuItem::Separator(),
                              SMenuItem::Command("  Cut", ID_HTMLEDIT_CUT),
                              SMenuItem::Command("  Copy", ID_HTMLEDIT_COPY),
                              SMenuItem::Command("  Paste", ID_HTMLEDIT_PASTE),
                              SMenuItem::Command("  Delete", ID_HTMLEDIT_DELETE)})}},
    });
    // The first five texts reuse the command ids of the menu above, so one id leads to both a menu
    // item and its description. The "%s" in the temporary file message is replaced as literal text
    // by CDlgInplaceEditor::SetContent, so it must stay spelled that way.
    BvnRegisterStrings({
        {ID_HTMLEDIT_UNDO, "Undo last change"},
        {ID_HTMLEDIT_CUT, "Cut the selected text"},
        {ID_HTMLEDIT_COPY, "Copy the selected text"},
        {ID_HTMLEDIT_PASTE, "Paste to the current selection"},
        {ID_HTMLEDIT_DELETE, "Delete the selected text"},
        {IDS_HTMLEDIT_TEMP_FILE_FAILED, "Failed Creating Temp File \n\n %s"},
        {IDS_HTMLEDIT_TEMP_NAME_FAILED, "Error Creating Temp File Name"},
        {IDS_HTMLEDIT_DESIGN, "Design"},
        {IDS_HTMLEDIT_SOURCE, "Source"},
        {IDS_HTMLEDIT_TITLE, "Template Editor"},
    });
    // Builds an entry that has a theme name and no resource path; the two list icons below give
    // both, and the line icon gives only a resource.
    const auto theme = [](const char* name) { return SIconSource{QString::fromLatin1(name), QString()}; };
    BvnRegisterIcons({
        {IDI_HTMLEDIT_SAVE, theme("document-save")},
        {IDI_HTMLEDIT_CENTER, theme("format-justify-center")},
        {IDI_HTMLEDIT_LEFT, theme("format-justify-left")},
        {IDI_HTMLEDIT_RIGHT, theme("format-justify-right")},
        {IDI_HTMLEDIT_BOLD, theme("format-text-bold")},
        {IDI_HTMLEDIT_UNDERLINE, theme("format-text-underline")},
        {IDI_HTMLEDIT_PASTE, theme("edit-paste")},
        {IDI_HTMLEDIT_CUT, theme("edit-cut")},
        {IDI_HTMLEDIT_COPY, theme("edit-copy")},
        {IDI_HTMLEDIT_ITALICS, theme("format-text-italic")},
        {IDI_HTMLEDIT_OLIST, {QStringLiteral("view-list-ordered"), QStringLiteral(":/richpad/olist.svg")}},
        {IDI_HTMLEDIT_ULIST, {QStringLiteral("view-list-bullet"), QStringLiteral(":/richpad/ulist.svg")}},
        {IDI_HTMLEDIT_LINE, {QString(), QStringLiteral(":/richpad/hline.svg")}},
        {IDI_HTMLEDIT_UNDO, theme("edit-undo")},
        {IDI_HTMLEDIT_REDO, theme("edit-redo")},
        {IDI_HTMLEDIT_DIALOG, theme("text-html")},
        {IDI_HTMLEDIT_HYPERLINK, theme("insert-link")},
    });
}
} // namespace

void InitEditorDll(bool startEngine)
{
    // Comes first because starting the engine can already show a message box when its module fails
    // to load.
    RegisterEditorResources();
    if (startEngine)
        BvnStartEditEngine();
}

void TerminateDll()
{
    // Does nothing if the engine's module was never asked for: stopping does not load it.
    BvnStopEditEngine();
}
