/*
 * Renders the pictures of submit and reset buttons without an open canvas, and reads the user
 * setting for group item values. The public calls all end in one template, whose parameter is the
 * visual class that draws the button. The pass over a whole document picks the buttons out of its
 * element container and sends each to the overload for its type.
 */
#include "ExportedEditorUtils.h"

#include "ButtonObjects.h"
#include "Buttons.h"
#include "ErrorHandler.h"
#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElementContainer.h"
#include "QletConfigControl.h"

namespace {
// A temporary object of the kind on the button renders its picture; the
// button stays the document's.
template <class TVisual> void RenderButtonPicture(CFormData* document, CFormButton* button)
{
    if (!document || !button || button->GetVisualType() != CFormButton::eImageButton)
        return;
    // The handler keeps company with the validator and the visual with the handler, so they are
    // declared in this order and destroyed in reverse.
    CFormDataValidator validator(document->GetElementContainer(), document);
    CErrorHandler handler(&validator, -1);
    TVisual visual(document, &handler);
    visual.InitVisualElement(button, nullptr, nullptr);
    // The style has to be in the button before SaveImage, or the picture would be drawn with the
    // button's former style.
    button->InitVisualStyle(document->GetFormStyle(), document->GetFormStyle2(), true);
    visual.SaveImage();
}
} // namespace

CExportedEditorUtils::~CExportedEditorUtils() = default;

void CExportedEditorUtils::CreateButtonImages(CFormData* document, CSubmitButton* button)
{
    RenderButtonPicture<CVisualSubmitButton>(document, button);
}

void CExportedEditorUtils::CreateButtonImages(CFormData* document, CResetButton* button)
{
    RenderButtonPicture<CVisualResetButton>(document, button);
}

void CExportedEditorUtils::GenerateButtonImagesForAllButtons(CFormData* document)
{
    if (!document)
        return;
    CFormElementContainer* container = document->GetElementContainer();
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        auto* button = dynamic_cast<CFormButton*>(element);
        if (!button || button->GetVisualType() != CFormButton::eImageButton)
            continue;
        // The element type picks the overload and so the visual class; image buttons of other
        // types are passed over.
        if (element->GetElementType() == eSubmitButton)
            CreateButtonImages(document, static_cast<CSubmitButton*>(button));
        else if (element->GetElementType() == eResetButton)
            CreateButtonImages(document, static_cast<CResetButton*>(button));
    }
}

bool CExportedEditorUtils::IsGroupItemValueValidationEnabled()
{
    QString value;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("DisableGroupItemValueValidation"), value);
    // The setting turns validation off, so the test is inverted: "0" or "true" leaves it on.
    return value != QLatin1String("1");
}
