/*
 * Fills the program's shared tables of prompts, icons and menus with entries that are looked up by
 * number. Loading the library initialises s_registered, which calls InitCommonResDll; a once flag
 * there lets the first call through to mount the embedded pictures and then register the three
 * tables. Later explicit calls find the flag set and return without registering again. An icon
 * entry is only a pair of strings, a theme name or the path of an embedded SVG, built by two small
 * helpers. No picture is opened here, which matters because the initialiser can run before main
 * has made its QApplication.
 */
#include "IconPack.h"

#include <QHash>

#include <mutex>

#include "IconTable.h"
#include "MenuTable.h"
#include "StringTable.h"

namespace {
// Fills only the first string of the pair and leaves the path empty; Ours does the reverse. An
// entry of the table thus names one source, and which string is empty tells the two kinds apart.
SIconSource Theme(const char* name)
{
    // Only the name is stored. Whether the desktop's theme has such an icon is not checked here,
    // so a misspelt name goes unnoticed at registration.
    return {QString::fromLatin1(name), QString()};
}

// Our own pictures of form elements, which no icon theme has.
SIconSource Ours(const char* name)
{
    // The name goes in without folder or extension: "quickset" gives
    // ":/iconpack/icons/quickset.svg". A name with no such file in the resources still registers
    // without an error.
    return {QString(), QStringLiteral(":/iconpack/icons/%1.svg").arg(QLatin1String(name))};
}

// The numbers are the contract with the code that looks them up: a text or picture can be changed
// here alone, a number cannot. No number is listed twice within a table. 2297 and 2298 stand both
// among the icons and as the menu's commands, so renumbering one means changing both places.
void RegisterCommonResources()
{
    // The %s of 2265 is a placeholder for the caller's text and has to survive any rewording. The
    // two literals of 2268 are joined by the compiler, so the blank that ends the first keeps its
    // sentences apart.
    BvnRegisterStrings({
        {2265, "Error loading Quick set file: %s"},
        {2266, "It is recommended that you save the Brevanto Form file before generating the code. Save?"},
        {2267, "The name of the element should not be empty!"},
        {2268, "The name of the element should be unique for a form. The name is repeated for this element. "
               "Please select a unique name."},
        {2300, "It is recommended that you save the Brevanto Form file before proceeding further. Save?"},
    });
    // Ids without a described use show a plain document.
    BvnRegisterIcons({
        // The quick-set buttons beside the element buttons and in the palette.
        {1306, Ours("quickset")},
        {1307, Ours("quickset-palette")},
        {2269, Ours("textbox")},
        {2270, Ours("button")},
        {2271, Theme("text-x-generic")},
        {2272, Theme("text-x-generic")},
        {2273, Ours("upload")},
        {2274, Ours("hidden")},
        {2275, Ours("listbox")},
        {2276, Ours("multiline")},
        {2277, Ours("radio-group")},
        {2278, Ours("reset")},
        {2279, Ours("separator")},
        {2280, Ours("subheading")},
        {2281, Ours("submit")},
        {2282, Ours("textblock")},
        {2283, Theme("text-x-generic")},
        {2284, Theme("text-x-generic")},
        {2285, Ours("textblock")},
        {2286, Ours("heading")},
        {2287, Theme("image-x-generic")},
        {2288, Ours("captcha")},
        {2289, Theme("accessories-calculator")},
        {2290, Theme("x-office-calendar")},
        {2291, Ours("form")},
        {2292, Theme("view-more")},
        {2293, Theme("document-edit")},
        {2296, Ours("duplicate")},
        // The buttons of the check-box tool bar 2294, by their commands.
        {2297, Ours("checkbox-group")},
        {2298, Ours("checkbox")},
        {2299, Theme("preferences-system")},
        {2301, Theme("edit-paste")},
        {2302, Theme("edit-cut")},
        {2303, Theme("edit-copy")},
        {2304, Theme("edit-undo")},
        {2305, Theme("edit-redo")},
        {2306, Theme("text-x-generic")},
        {2307, Theme("text-x-generic")},
        {2308, Theme("text-x-generic")},
        {2309, Theme("text-x-generic")},
        {2310, Theme("text-x-generic")},
        {2311, Theme("go-next")},
        {2312, Theme("list-add")},
        {2313, Theme("list-remove")},
        {2314, Ours("payment")},
        {2315, Theme("system-run")},
        {2316, Ours("payment")},
        {2317, Ours("upload")},
        {2318, Theme("edit-copy")},
        {2319, Theme("text-x-generic")},
        {2320, Ours("align-middle")},
        {2321, Ours("align-left")},
        {2322, Ours("align-top")},
        {2323, Ours("align-right")},
        {2324, Ours("align-bottom")},
        {2325, Ours("space-across")},
        {2326, Ours("space-down")},
        {2327, Theme("go-top")},
        {2328, Theme("go-up")},
        {2329, Theme("go-down")},
        {2330, Theme("go-bottom")},
        {2331, Theme("document-new")},
        {2332, Theme("edit-delete")},
        {2333, Theme("document-properties")},
        {2334, Theme("list-add")},
        {2335, Ours("same-height")},
        {2336, Ours("same-width")},
        {2337, Ours("multiselect")},
        {2338, Ours("checkbox")},
        {2339, Ours("checkbox-group")},
        {2340, Ours("dropdown")},
        {2341, Ours("vline")},
        {2342, Ours("hline")},
        {2343, Ours("box")},
        {2344, Theme("insert-link")},
        {2345, Ours("hidden")},
        {2346, Ours("textbox")},
        {2347, Ours("multiline")},
        {2348, Ours("number")},
        {2349, Ours("radio-on")},
        {2350, Ours("reset")},
        {2351, Ours("submit")},
        {2352, Theme("text-x-generic")},
        {2353, Theme("text-x-generic")},
        {2354, Theme("text-x-generic")},
        {2355, Ours("custom-widget")},
        {2356, Ours("form")},
        {2357, Theme("object-select")},
        {2358, Theme("edit-find")},
        {2359, Theme("preferences-other")},
        {2360, Theme("x-office-spreadsheet")},
        {2361, Theme("insert-text")},
        {2362, Theme("accessories-text-editor")},
        {2363, Theme("system-run")},
        {2364, Theme("document-open")},
        {2365, Theme("x-office-spreadsheet")},
        {2366, Theme("document-save")},
        {2367, Theme("document-open")},
        {2368, Theme("view-refresh")},
        {2369, Theme("system-users")},
        {2370, Theme("view-more")},
        {2371, Theme("web-browser")},
        {2372, Theme("x-office-document")},
        {2373, Ours("check-off")},
        {2374, Ours("check-on")},
        {2375, Theme("text-x-script")},
        {2376, Ours("scroll-down")},
        {2377, Ours("radio-off")},
        {2378, Ours("scroll-up")},
        {2379, Theme("document-open-recent")},
        // The program's own icon.
        {100, Ours("program")},
        // The arrow of a drop-down list on the canvas.
        {4878, Ours("scroll-down")},
        // The grid and tab-order buttons above the canvas.
        {4341, Ours("grid")},
        {4344, Ours("tab-order")},
        // The picture of the installation maintenance view.
        {6836, Ours("maintenance")},
        // "Load from a file" of the drop-down list's items.
        {4982, Theme("document-open")},
    });
    // The check-box drop-down of the element palette.
    BvnRegisterMenus({
        {2295,
         {SMenuItem::SubMenu("Checkbox", {SMenuItem::Command("&Single Check Box", 2298),
                                          SMenuItem::Command("&Check Box Group", 2297)})}},
    });
}

// Registers when the library loads.
[[maybe_unused]] const bool s_registered = (InitCommonResDll(), true);
} // namespace

// Defined outside the unnamed namespace because Q_INIT_RESOURCE declares a function of the global
// namespace and does not work inside another one.
void InitCommonResDll()
{
    // The pictures of ours live in this library's resources.
    static std::once_flag once;
    // A second thread arriving during the first call waits until the tables are filled. The lambda
    // must not lead back to InitCommonResDll, since it would then wait for itself. If it throws,
    // the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        // The argument has to match the base name of the .qrc file. Mounted first, so the
        // ":/iconpack" paths can be opened by the time the entries naming them are registered.
        Q_INIT_RESOURCE(iconpack);
        RegisterCommonResources();
    });
}
