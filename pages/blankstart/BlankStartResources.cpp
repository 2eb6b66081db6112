// The strings of the create-form page, registered when the library loads.
#include "StringTable.h"
#include "blankstartids.h"

namespace {
void RegisterBlankStartResources()
{
    BvnRegisterStrings({
        {IDS_CREATE_FORM_LABEL, "Form: General"},
        {IDS_CREATE_FORM_TITLE, "Configure General Form Properties"},
    });
}

[[maybe_unused]] const bool s_blankStartResources = (RegisterBlankStartResources(), true);
} // namespace
