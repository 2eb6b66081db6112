// The strings of the step pages, registered when the library loads.
#include "StringTable.h"
#include "stepdeckids.h"

namespace {
void RegisterStepDeckResources()
{
    BvnRegisterStrings({
        {IDS_THANKYOU_TEMPLATE_FAILED, "Could not load the template file for the 'thank you' page"},
    });
}

[[maybe_unused]] const bool s_stepDeckResources = (RegisterStepDeckResources(), true);
} // namespace
