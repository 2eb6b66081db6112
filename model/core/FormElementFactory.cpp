/*
 * Turns an element kind, given as a number or as a stored tag, into a newly allocated element by
 * finding its row in one constant table and calling that row's creator. Creation by number and by
 * tag share the static look-ups but obey different flags: byNumber is tested after the row is
 * found, byName during the search. DoConversions builds on creation by number to swap a loaded
 * element for one of another kind. The component factory consults neither flag and matches a short
 * list of kinds by exact tag.
 */
#include "FormElementFactory.h"

#include <iterator>

#include "Buttons.h"
#include "CalcField.h"
#include "Captcha.h"
#include "CheckboxGroup.h"
#include "DatePicker.h"
#include "FieldLabel.h"
#include "FileUpload.h"
#include "FormComponent.h"
#include "FormElement.h"
#include "HiddenElement.h"
#include "HyperLink.h"
#include "ImageElement.h"
#include "ListElements.h"
#include "MultilineText.h"
#include "PageElements.h"
#include "ScriptButton.h"
#include "SingleCheckBox.h"
#include "SpecialFields.h"
#include "SubHeading.h"
#include "TextBlock.h"
#include "TextBlockBox.h"
#include "TextBox.h"
#include "VisualElements.h"

namespace {

// Gives each element class a plain function of one signature, so that its address fits the create
// column of the table. T must derive from CFormElement and have a default constructor.
template <class T> CFormElement* Make()
{
    return new T;
}

// Every kind of element, in number order.
const SElementKindInfo kKinds[] = {
    {eTextBox, "Textbox", "textbox", 3, true, true, &Make<CTextBox>},
    {eSingleCheckBox, "CheckBoxSingle", "singlecheckbox", 2, true, true, &Make<CSingleCheckBox>},
    {eCheckboxGroup, "CheckboxGroup", "checkboxgroup", 1, true, true, &Make<CCheckboxGroup>},
    {eRadioGroup, "RadioGroup", "radiogroup", 1, true, true, &Make<CRadioGroup>},
    {eListBox, "Listbox", "listbox", 1, true, true, &Make<CListBoxElement>},
    {eMultilineText, "Multiline", "multilinetext", 3, true, true, &Make<CMultilineTextElement>},
    {eFileUpload, "FileUpload", "fileupload", 1, true, true, &Make<CFileElement>},
    {eHidden, "Hidden", "hidden", 1, true, true, &Make<CHiddenElement>},
    {eSubmitButton, "Submit", "submit", 1, true, true, &Make<CSubmitButton>},
    {eResetButton, "Reset", "reset", 1, true, true, &Make<CResetButton>},
    {eGeneralButton, "Button", "generalbutton", 1, true, true, &Make<CGeneralButton>},
    {eSubHeading, "SubHeading", "subheading", 1, true, true, &Make<CSubHeading>},
    {eSeperator, "Separator", "separator", 1, true, true, &Make<CSeperator>},
    {eTextBlock, "TextBlock", "textblock", 2, true, true, &Make<CTextBlock>},
    {eCaptcha, "Captcha", "CCaptcha", 3, false, true, &Make<CCaptcha>},
    {eImage, "Image", "CImageElement", 2, true, true, &Make<CImageElement>},
    {eSpecialField, "Special", "CSpecialField", 1, false, false, nullptr},
    {eDecimalField, "NumberField", "decimalfield", 4, true, true, &Make<CDecimalField>},
    {eFieldLabel, "label", "FieldLabel", 3, true, true, &Make<CFieldLabel>},
    {eTextBlockBox, "label", "TextblockBox", 2, true, true, &Make<CTextBlockBox>},
    {eHeading, "heading", "heading", 1, true, true, &Make<CHeading>},
    {eVisitorIP, "Special", "CVisitorIP", 2, true, true, &Make<CVisitorIP>},
    {eFormSubmissionTime, "Special", "CFormSubmissionTime", 2, true, true, &Make<CFormSubmissionTime>},
    {ePrintButton, "button", "printbutton", 1, false, false, &Make<CPrintButton>},
    {eRefererPage, "Special", "CRefererPage", 2, true, true, &Make<CRefererPage>},
    {eUserAgent, "Special", "CUserAgent", 2, true, true, &Make<CUserAgent>},
    {eUsersOperatingSystem, "Special", "CUsersOperatingSystem", 2, true, true, &Make<CUsersOperatingSystem>},
    {eVisitorsBrowser, "Special", "CVisitorsBrowser", 2, true, true, &Make<CVisitorsBrowser>},
    {eFormSubmissionDate, "Special", "CFormSubmissionDate", 2, true, true, &Make<CFormSubmissionDate>},
    {eHyperLink, "HyperLink", "DocModelHyperLink", 3, true, true, &Make<CDocModelHyperLink>},
    {eNextButton, "bvn_next_page", "NextButton", 1, true, true, &Make<CNextButton>},
    {ePrevButton, "bvn_prev_page", "PrevButton", 1, true, true, &Make<CPrevButton>},
    {eSaveAndCloseButton, "bvn_save_n_close", "SaveAndCloseButton", 1, true, true,
     &Make<CSaveAndCloseButton>},
    {eFormPageNumber, "formpage", "FormPageNumber", 1, true, true, &Make<CFormPageNumber>},
    {ePageProgressBox, "PageProgress", "CPageProgressBox", 3, true, true, &Make<CPageProgressBox>},
    {eFormPageTitle, "PageTitle", "PageTitle", 1, true, true, &Make<CFormPageTitle>},
    {eGeneralButtonEx, "Button", "CGeneralButtonEx", 1, false, false, &Make<CGeneralButtonEx>},
    {eDropdownList, "DropdownList", "CDropdownList", 1, true, true, &Make<CDropdownList>},
    {eFileUploadEx, "upload", "CFileUploadEx", 2, true, true, &Make<CFileUploadEx>},
    {eCalcField, "CalculatedField", "CCalcField", 5, false, true, &Make<CCalcField>},
    {eUniqueID, "Special", "CUniqueID", 2, true, true, &Make<CUniqueID>},
    {eHorizLine, "horiz_line", "CHorizLine", 1, true, true, &Make<CHorizLine>},
    {eVertLine, "vert_line", "CVertLine", 1, true, true, &Make<CVertLine>},
    {eBoxElement, "box_element", "CBoxElement", 1, true, true, &Make<CBoxElement>},
    {eMultiSelectBox, "MultiSelect", "CMultiSelectBox", 1, true, true, &Make<CMultiSelectBox>},
    {eDatePicker, "DatePicker", "CDatePicker", 4, false, true, &Make<CDatePicker>},
    {eCustomFormWidget, "Custom", "CCustomFormWidget", 1, true, true, &Make<CCustomFormWidget>},
};

// Old documents stored the separator under this spelling.
const char kOldSeparatorTag[] = "seperator";

// The components, created by their exact tag when a component clones itself.
const EElementType kComponents[] = {eCaptcha, eCalcField, eDatePicker, eCustomFormWidget};

} // namespace

CFormElementFactory::~CFormElementFactory() = default;

const SElementKindInfo* CFormElementFactory::GetKindTable(int& count)
{
    // Counted from the array itself, so a new row needs no change here.
    count = static_cast<int>(std::size(kKinds));
    return kKinds;
}

// Ignores both creation flags, so it also finds rows the factory will not create from, such as
// eSpecialField with its null creator. Callers that want to create must test the flags and the
// creator themselves.
const SElementKindInfo* CFormElementFactory::FindKind(EElementType type)
{
    for (const SElementKindInfo& kind : kKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

// Compares the tag column, as prefixes repeat: "Special" and "label" each stand in several rows.
const SElementKindInfo* CFormElementFactory::FindKindByTag(const QString& tag)
{
    // No row has an empty tag, so the search can be skipped.
    if (tag.isEmpty()) {
        return nullptr;
    }
    for (const SElementKindInfo& kind : kKinds) {
        // A row with byName false is passed over even when its tag matches: "printbutton" yields
        // null although the row has a creator.
        if (kind.byName && tag.compare(QLatin1String(kind.tag), Qt::CaseInsensitive) == 0) {
            return &kind;
        }
    }
    // Tried only after the table, so a real tag takes precedence. "Seperator" in any case leads to
    // the row whose own tag is "separator".
    if (tag.compare(QLatin1String(kOldSeparatorTag), Qt::CaseInsensitive) == 0) {
        return FindKind(eSeperator);
    }
    return nullptr;
}

CFormElement* CFormElementFactory::CreateFormElement(EElementType type)
{
    const SElementKindInfo* kind = FindKind(type);
    // Null is an ordinary answer here, for an unknown number, a kind closed to creation by number
    // such as eCaptcha, or a row without a creator. Callers have to test for it, as DoConversions
    // does.
    if (kind == nullptr || !kind->byNumber || kind->create == nullptr) {
        return nullptr;
    }
    return kind->create();
}

CFormElement* CFormElementFactory::CreateFormElement(const QString& tag)
{
    const SElementKindInfo* kind = FindKindByTag(tag);
    // FindKindByTag has already applied byName, so only the creator is left to test.
    if (kind == nullptr || kind->create == nullptr) {
        return nullptr;
    }
    return kind->create();
}

// Converts at most once: the new element is not asked whether it wants to become something else.
// The caller must put the returned pointer in place of the one it passed, which may be gone by
// then.
CFormElement* CFormElementFactory::DoConversions(CFormElement* element)
{
    if (element == nullptr) {
        return nullptr;
    }
    const EElementType target = element->NeedConversion();
    if (target == eNoConversion) {
        return element;
    }
    // Goes by number, so a target kind whose byNumber is false gives null and the element stays as
    // it is.
    CFormElement* converted = CreateFormElement(target);
    if (converted == nullptr) {
        // Nothing to convert into: keep what was loaded rather than lose it.
        return element;
    }
    // The new element reads from the old one, so the old one has to stay alive until this has
    // succeeded. On failure the half-filled new element is thrown away and the old one is still
    // whole to return.
    if (!converted->LoadFrom(element)) {
        // Destroy comes before delete for either element that is dropped.
        converted->Destroy();
        delete converted;
        return element;
    }
    element->Destroy();
    delete element;
    return converted;
}

CFormComponentFactory::~CFormComponentFactory() = default;

CFormElement* CFormComponentFactory::CreateComponent(const QString& tag)
{
    // The list holds kinds, not tags, so the tag text stays in the table alone. Three of the four
    // have byNumber false and could not be made through CreateFormElement by number.
    for (EElementType type : kComponents) {
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        // An exact comparison: "ccaptcha" gives null here, while CreateFormElement accepts it as a
        // tag.
        if (kind != nullptr && tag == QLatin1String(kind->tag)) {
            return kind->create != nullptr ? kind->create() : nullptr;
        }
    }
    return nullptr;
}
