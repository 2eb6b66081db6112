/*
 * Builds the canvas objects for form elements by looking them up in two tables. Each row pairs a
 * key, an element type id or a component's object name, with a maker function; small templates
 * give constructors with different parameters one common signature, so a lookup can call a row
 * without knowing its class. A document element is sorted by type first: list boxes and components
 * need a closer look at the element, the rest go straight to the type table. Previews use that
 * table too, except the error box, which paints itself from the document's style.
 */
#include "VisualElementFactory.h"

#include "BoxStyles.h"
#include "ButtonObjects.h"
#include "CalcField.h"
#include "Captcha.h"
#include "ChoiceObjects.h"
#include "ComponentObjects.h"
#include "ControlStyles.h"
#include "DatePicker.h"
#include "DiagramHelpers.h"
#include "FormComponent.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "GroupItemObjects.h"
#include "InputFieldObjects.h"
#include "ListElements.h"
#include "ShapeObjects.h"
#include "StyleDrawObject.h"
#include "TextObjects.h"
#include "Utils.h"

namespace {
using FMakeObject = CVisualFormElement* (*)(CFormData*, IValidationErrorHandler*, IDiagramEditor*);

// The kinds made on the document and the handler, on the document alone, and
// on the document and the editor.
template <class TKind>
CVisualFormElement* Make(CFormData* document, IValidationErrorHandler* handler, IDiagramEditor*)
{
    return new TKind(document, handler);
}

// Drops the handler and the editor. A kind whose constructor takes the handler as an optional
// argument would still compile with this maker, but would be made without one, so pick the maker
// by the constructor's full parameter list.
template <class TKind>
CVisualFormElement* MakeOn(CFormData* document, IValidationErrorHandler*, IDiagramEditor*)
{
    return new TKind(document);
}

template <class TKind>
CVisualFormElement* MakeWithEditor(CFormData* document, IValidationErrorHandler*, IDiagramEditor* editor)
{
    return new TKind(document, editor);
}

// The group items, made on the document, the handler and the editor.
template <class TKind>
CVisualFormElement* MakeItem(CFormData* document, IValidationErrorHandler* handler, IDiagramEditor* editor)
{
    return new TKind(document, handler, editor);
}

// The object of each element type id. A null maker stands for a kind the
// form editor does not draw yet.
const struct
{
    // CreateBasicElement takes the first row whose id matches, so a second row with the same id
    // would not be reached. eListBox and eCaptcha have no row, because CreateVisualElement deals
    // with them itself.
    int type;
    FMakeObject make;
} kKinds[] = {
    {eTextBox, &Make<CVisualTextBox>},
    {eSingleCheckBox, &Make<CVisualCheckbox>},
    {eCheckboxGroup, &MakeItem<CVisualCheckboxGroupElement>},
    {eRadioGroup, &MakeItem<CVisualRadiobutton>},
    {eMultilineText, &Make<CVisualMultiline>},
    {eFileUpload, &Make<CVisualFileUpload>},
    {eHidden, &Make<CVisualHiddenElement>},
    {eSubmitButton, &Make<CVisualSubmitButton>},
    {eResetButton, &Make<CVisualResetButton>},
    {eTextBlock, &MakeOn<CVisualLabel>},
    {eImage, &Make<CVisualImage>},
    {eDecimalField, &Make<CVisualDecimalField>},
    {eFieldLabel, &MakeOn<CVisualFieldLabel>},
    {eTextBlockBox, &MakeOn<CVisualTextBlock>},
    {eHeading, &MakeOn<CVisualHeading>},
    {eHyperLink, &MakeOn<CVisualLink>},
    {eNextButton, &Make<CVisualNextButton>},
    {ePrevButton, &Make<CVisualPrevButton>},
    {eSaveAndCloseButton, &Make<CVisualSaveNCloseButton>},
    {eFormPageNumber, &MakeWithEditor<CVisualFormPageNumber>},
    {ePageProgressBox, &MakeWithEditor<CVisualPageProgressBox>},
    {eFormPageTitle, &MakeWithEditor<CVisualFormPageTitle>},
    {eDropdownList, &Make<CVisualDropDown>},
    {eFileUploadEx, &Make<CVisualFileUploadEx>},
    {eCalcField, &Make<CVisualCalcField>},
    {eHorizLine, &MakeOn<CVisualHorizLine>},
    {eVertLine, &MakeOn<CVisualVertLine>},
    {eBoxElement, &MakeOn<CVisualBoxElement>},
    {eMultiSelectBox, &Make<CVisualMultiSelect>},
    {eDatePicker, &Make<CVisualCalendar>},
    {eCustomFormWidget, &Make<CVisualCustomWidget>},
};

// The components by object name, in the order they are compared.
struct SComponent
{
    // The address of the name function, not its text: the name is asked for only while
    // CreateComponent compares, so the table builds no string at program start.
    QString (*name)();
    FMakeObject make;
};
const SComponent kComponents[] = {
    {&CCaptcha::GetObjectName, &Make<CVisualCaptcha>},
    {&CCalcField::GetObjectName, &Make<CVisualCalcField>},
    {&CDatePicker::GetObjectName, &Make<CVisualCalendar>},
};

// The list box and the drop-down list, and the check box group.
constexpr FMakeObject kListbox = &Make<CVisualListbox>;
// The same makers as in the eDropdownList and eCheckboxGroup rows of kKinds; a new class for
// either kind has to go in at both places.
constexpr FMakeObject kDropDown = &Make<CVisualDropDown>;
constexpr FMakeObject kCheckboxGroup = &MakeItem<CVisualCheckboxGroupElement>;

} // namespace

CVisualElementFactory::CVisualElementFactory(CFormData* document, IValidationErrorHandler* handler,
                                             IDiagramEditor* editor)
    : m_document(document), m_handler(handler), m_editor(editor)
{
}

CVisualElementFactory::~CVisualElementFactory() = default;

CVisualFormElement* CVisualElementFactory::CreateBasicElement(int type)
{
    for (const auto& kind : kKinds)
        if (kind.type == type)
            return kind.make ? kind.make(m_document, m_handler, m_editor) : nullptr;
    return nullptr;
}

CVisualFormElement* CVisualElementFactory::CreateListbox(bool dropDown)
{
    return (dropDown ? kDropDown : kListbox)(m_document, m_handler, m_editor);
}

CVisualFormElement* CVisualElementFactory::CreateChkgroup()
{
    return kCheckboxGroup(m_document, m_handler, m_editor);
}

CVisualFormElement* CVisualElementFactory::CreateComponent(const QString& name)
{
    for (const SComponent& component : kComponents)
        if (name == component.name())
            return component.make ? component.make(m_document, m_handler, m_editor) : nullptr;
    return nullptr;
}

CVisualFormElement* CVisualElementFactory::CreateVisualElement(CFormElement* element)
{
    if (!element)
        return nullptr;
    switch (element->GetElementType()) {
    case eListBox: {
        auto* list = dynamic_cast<CListBoxElement*>(element);
        // When the cast fails, list is null and the test gives false, so an eListBox element of
        // another class still gets a list box object instead of none.
        return CreateListbox(list && list->GetListType() == CListBoxElement::eListTypeDropDown);
    }
    case eCaptcha: {
        // For this type the component's name decides, so the result may be a captcha, a calculated
        // field or a date picker.
        auto* component = dynamic_cast<CFormComponent*>(element);
        return component ? CreateComponent(component->GetComponentName()) : nullptr;
    }
    default:
        return CreateBasicElement(element->GetElementType());
    }
}

IPreviewElement* CVisualElementFactory::CreatePreviewElement(int type)
{
    // Tested before the type table, so this id gives the error box whatever the table holds.
    if (type == kErrorboxPreview)
        return new CVisualErrorbox(m_document);
    return CreateBasicElement(type);
}

void CVisualElementFactory::ReleasePreviewElement(IPreviewElement* element)
{
    delete element;
}

void CVisualErrorbox::DisplayPreview(QPainter* painter, const CRect& rect)
{
    if (!m_document || !m_document->GetFormStyle2())
        return;
    auto* style = dynamic_cast<CFloatingErrorboxStyle*>(
        m_document->GetFormStyle2()->GetElementStyle(CFormStyle2::eFloatingErrorboxStyle));
    if (!style)
        return;
    CStyleDrawObject draw(painter);
    CBackgroundStyle background;
    background.SetSolidBg(style->GetBgColor());

    const QString message = QStringLiteral("A sample error message");
    CRect text;
    draw.MeasureText(message, style->GetFont(), rect, text, 0);
    // With a measured text of (0, 0, 100, 16), the text becomes (-2, -1, 102, 17) and the box
    // (-12, -6, 142, 22). The wide margin of 40 on the right leaves room for the close mark.
    text = CRect(text.left - 2, text.top - 1, text.right + 2, text.bottom + 1);
    CRect box(text.left - 10, text.top - 5, text.right + 40, text.bottom + 5);
    CUtils::AlignRect(rect, box, 0x33);
    // AlignRect may have moved the box, so the text follows it with the same margins: for a box at
    // (50, 40, 204, 68) it lands at (60, 45, 164, 63).
    text = Offset(text, box.left + 10 - text.left, box.top + 5 - text.top);

    CRect close;
    draw.MeasureText(QStringLiteral("X"), style->GetFont(), box, close, 0);
    // Only the size of the measured X counts; its right edge goes 10 inside the box and its top
    // level with the text.
    close = Offset(close, box.right - 10 - close.right, box.top + 5 - close.top);

    // The filled box comes first, or it would cover the message and the mark.
    draw.DrawRoundRect(style->GetBorder(), &background, style->GetCurve(), box);
    draw.DrawTextW(message, style->GetFont(), text, 0x13);
    draw.DrawTextW(QStringLiteral("X"), style->GetFont(), close, 0x13);
}
