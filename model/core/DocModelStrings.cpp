#include "DocModelStrings.h"

#include "StringTable.h"

namespace {
bool RegisterStrings()
{
    BvnRegisterStrings({
        {kIdsSubmit, "submit"},
        {kIdsReset, "reset"},
        {kIdsMoreInfo, "More Info"},
    });
    return true;
}

// Registers when the library loads, whichever library loads first.
[[maybe_unused]] const bool s_registered = RegisterStrings();
} // namespace
