/*
 * Chooses dialogs and icons by switching on the element type. GetDialogForElement creates the
 * dialog for an element, passing captchas on to GetDialogForComponent, which checks further before
 * casting. GetImageIdxFromType is independent of both and covers some types that have no dialog
 * here, such as eCalcField. A new element type needs its own case in each switch, or it gets a
 * null dialog and the default icon.
 */
#include "UIClassFactory.h"

#include "Buttons.h"
#include "Captcha.h"
#include "CheckboxGroup.h"
#include "DlgAddButton.h"
#include "DlgAddCaptcha.h"
#include "DlgAddCheckBoxGroup.h"
#include "DlgAddFileBox.h"
#include "DlgAddGeneralButton.h"
#include "DlgAddHiddenField.h"
#include "DlgAddListBox.h"
#include "DlgAddMultiline.h"
#include "DlgAddRadioGroup.h"
#include "DlgAddSeparator.h"
#include "DlgAddSingleCheckBox.h"
#include "DlgAddSubHeading.h"
#include "DlgAddTextBlock.h"
#include "DlgAddTextBox.h"
#include "ErrorHandler.h"
#include "FileUpload.h"
#include "HiddenElement.h"
#include "ListElements.h"
#include "MultilineText.h"
#include "ScriptButton.h"
#include "SingleCheckBox.h"
#include "SubHeading.h"
#include "TextBlock.h"
#include "TextBox.h"

CUIClassFactory::~CUIClassFactory() = default;

QDialog* CUIClassFactory::GetDialogForElement(CFormElement* element, CErrorHandler* handler)
{
    if (!element)
        return nullptr;
    // The static casts trust the reported type, so each case must name the class that really
    // returns it; a mismatch would be undefined behaviour.
    switch (element->GetElementType()) {
    case eTextBox:
        return new CDlgAddTextBox(static_cast<CTextBox*>(element), handler);
    case eSingleCheckBox:
        return new CDlgAddSingleCheckBox(static_cast<CSingleCheckBox*>(element), handler);
    case eCheckboxGroup:
        return new CDlgAddCheckBoxGroup(static_cast<CCheckboxGroup*>(element), handler);
    case eRadioGroup:
        return new CDlgAddRadioGroup(static_cast<CRadioGroup*>(element), handler);
    case eListBox:
    case eDropdownList: // what a list box of one row becomes
        return new CDlgAddListBox(static_cast<CListBoxElement*>(element), handler);
    case eMultilineText:
        return new CDlgAddMultiline(static_cast<CMultilineTextElement*>(element), handler);
    case eFileUpload:
        return new CDlgAddFileBox(static_cast<CFileElement*>(element), handler);
    case eHidden:
        return new CDlgAddHiddenField(static_cast<CHiddenElement*>(element), handler);
    case eSubmitButton:
    // Submit and reset buttons share a class and a dialog. The image button choice has to be
    // hidden before the caller shows the dialog.
    case eResetButton: {
        auto* dialog = new CDlgAddButton(handler, static_cast<CFormButton*>(element), nullptr, false);
        dialog->SetHideImageButton(true);
        return dialog;
    }
    case eGeneralButton:
        return new CDlgAddGeneralButton(static_cast<CGeneralButton*>(element), handler);
    case eSubHeading:
        return new CDlgAddSubHeading(static_cast<CSubHeading*>(element));
    case eSeperator:
        return new CDlgAddSeparator(static_cast<CSeperator*>(element));
    case eTextBlock:
        return new CDlgAddTextBlock(static_cast<CTextBlock*>(element));
    case eCaptcha:
        return GetDialogForComponent(element, handler);
    default:
        return nullptr;
    }
}

QDialog* CUIClassFactory::GetDialogForComponent(CFormElement* element, CErrorHandler*)
{
    // Only the captcha has a dialog.
    auto* component = element ? dynamic_cast<CFormComponent*>(element) : nullptr;
    // The null test must come first, since it also covers a null element. Type and component name
    // must both match before the cast to CCaptcha below.
    if (!component || element->GetElementType() != eCaptcha ||
        component->GetComponentName() != CCaptcha::GetObjectName())
        return nullptr;
    // The error handler is not passed on; the captcha dialog gets null for its other two
    // arguments.
    return new CDlgAddCaptcha(static_cast<CCaptcha*>(element), nullptr, nullptr);
}

int CUIClassFactory::GetImageIdxFromType(EElementType type)
{
    // For the first group the enum value is itself the image index, so reordering either the enum
    // or the image lists would show wrong icons. The types after it have values that do not match
    // their image and are mapped by hand.
    switch (type) {
    case eTextBox:
    case eSingleCheckBox:
    case eCheckboxGroup:
    case eRadioGroup:
    case eListBox:
    case eMultilineText:
    case eFileUpload:
    case eHidden:
    case eSubmitButton:
    case eResetButton:
    case eSubHeading:
    case eSeperator:
    case eTextBlock:
        return static_cast<int>(type);
    case eDropdownList:
        return 4;
    case eDecimalField:
        return 16;
    case eFileUploadEx:
        return 17;
    case eCalcField:
        return 18;
    default:
        // The shared icon for the types not named above, among them eGeneralButton and eCaptcha.
        return 10;
    }
}
