#pragma once

class CFormData;
class CResetButton;
class CSubmitButton;

// Services of the canvas that other parts of the designer call without a
// canvas of their own.
class CExportedEditorUtils
{
public:
    CExportedEditorUtils() = default;
    CExportedEditorUtils(const CExportedEditorUtils&) = default;
    CExportedEditorUtils& operator=(const CExportedEditorUtils&) = default;
    virtual ~CExportedEditorUtils();

    // Renders the picture of an image button of the document (nothing for
    // another look) after taking the document's current image button style
    // into the button; the button keeps the picture's path.
    static void CreateButtonImages(CFormData* document, CSubmitButton* button);
    static void CreateButtonImages(CFormData* document, CResetButton* button);
    // The same for every submit and reset button of the document that is an
    // image button.
    static void GenerateButtonImagesForAllButtons(CFormData* document);
    // Whether the items of a group must have a value: on unless the user
    // setting "DisableGroupItemValueValidation" is exactly "1".
    static bool IsGroupItemValueValidationEnabled();
};
