#pragma once

// Told by a validation detail page after the user changed something on it.
class CValidationUpdateInterface
{
public:
    virtual ~CValidationUpdateInterface();
    virtual void OnValidationUpdate() = 0;
};
