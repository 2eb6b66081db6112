// The menu of the picture chooser's "Select >" button, registered when the
// library loads.
#include "MenuTable.h"
#include "WebPictureIds.h"

namespace {
void RegisterWebPictureResources()
{
    BvnRegisterMenus({
        {IDR_MENU_IMAGESELECT,
         {SMenuItem::SubMenu("ImageSelect",
                             {SMenuItem::Command("Select From &Gallery ...", ID_IMAGESELECT_GALLERY),
                              SMenuItem::Command("&Browse ...", ID_IMAGESELECT_BROWSE)})}},
    });
}

[[maybe_unused]] const bool s_webPictureResources = (RegisterWebPictureResources(), true);
} // namespace
