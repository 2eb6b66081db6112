#pragma once

// Services of the canvas that other parts of the designer call without a
// canvas of their own.
class CExportedEditorUtils
{
public:
    CExportedEditorUtils() = default;
    CExportedEditorUtils(const CExportedEditorUtils&) = default;
    CExportedEditorUtils& operator=(const CExportedEditorUtils&) = default;
    virtual ~CExportedEditorUtils();

    // Whether the items of a group must have a value: on unless the user
    // setting "DisableGroupItemValueValidation" is exactly "1".
    static bool IsGroupItemValueValidationEnabled();
};
