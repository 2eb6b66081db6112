// The menu of the background box's "Select >" button, registered when the
// library loads.
#include "MenuTable.h"
#include "lookbenchids.h"

namespace {
void RegisterLookbenchResources()
{
    using namespace lookbench;
    BvnRegisterMenus({
        {IDR_MENU_IMAGE,
         {SMenuItem::SubMenu("Image", {SMenuItem::Command("&None", ID_IMAGE_NONE), SMenuItem::Separator(),
                                       SMenuItem::Command("Select From Gallery ...", ID_IMAGE_GALLERY),
                                       SMenuItem::Command("Browse ...", ID_IMAGE_BROWSE)})}},
    });
}

[[maybe_unused]] const bool s_lookbenchResources = (RegisterLookbenchResources(), true);
} // namespace
