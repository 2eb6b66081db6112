#pragma once

// Helpers shared by the files that implement the rule kinds.

#include "FormElement.h"

class CValidation;

namespace ValidationKindHelpers {

// The element's name, or an empty text for a rule without an element.
inline QString NameOf(CFormElement* element)
{
    return element ? element->GetName() : QString();
}

// The target as the rule's own kind, or null when it is another kind.
template <typename Kind> Kind* SameKind(CValidation* target)
{
    return dynamic_cast<Kind*>(target);
}

} // namespace ValidationKindHelpers
