#pragma once

#include <QString>

// Narrows the form elements that the condition dialogs offer. A dialog
// without a filter offers every element of a kind it has a page for, but
// never the submission time and date fields.
class IConditionDlgFilter
{
public:
    virtual ~IConditionDlgFilter() = default;
    // Whether the element of that name may be offered.
    virtual bool IncludeElement(const QString& elementName) = 0;
    // Whether the submission time and date fields are offered.
    virtual bool IncludeSubmissionDate() = 0;
};
