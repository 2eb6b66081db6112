// The menus of the background box's "Select >" button and of the section
// header's states, registered when the library loads.
#include "MenuTable.h"
#include "lookbenchids.h"

namespace {
// Ties each menu id to one submenu that holds the commands. The command ids are what a chosen item
// is known by, so captions can change without them.
void RegisterLookbenchResources()
{
    using namespace lookbench;
    BvnRegisterMenus({
        {IDR_MENU_IMAGE,
         {SMenuItem::SubMenu("Image", {SMenuItem::Command("&None", ID_IMAGE_NONE), SMenuItem::Separator(),
                                       SMenuItem::Command("Select From Gallery ...", ID_IMAGE_GALLERY),
                                       SMenuItem::Command("Browse ...", ID_IMAGE_BROWSE)})}},
        {IDR_MENU_ADD_STATE,
         {SMenuItem::SubMenu("Add Style",
                             {SMenuItem::Command("  Hover ( Mouse Over )", ID_STATE_HOVER),
                              SMenuItem::Command("  Focussed", ID_STATE_FOCUS),
                              SMenuItem::Command("  Required Field", ID_STATE_REQUIRED),
                              SMenuItem::Command("  A Custom CSS Class ...", ID_STATE_CUSTOM_CLASS)})}},
    });
}

// The comma operator runs the registration and then yields true, so initialising this constant
// makes the call. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool s_lookbenchResources = (RegisterLookbenchResources(), true);
} // namespace
