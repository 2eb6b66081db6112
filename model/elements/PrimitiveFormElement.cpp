/*
 * Holds what the input fields of a form have in common, such as name, caption, validations,
 * rectangle and tab index, and writes the frame around each field. GenerateCode builds table rows
 * and calls GenerateElementTag for the field, whereas GenerateDivBasedCode builds a positioned div
 * and calls StartElementTag and EndElementTag. Those hooks are empty here, so a derived class
 * supplies the tag itself. Saving, loading, comparing and copying cover the shared part, and
 * derived classes call them from their own versions.
 */
#include "PrimitiveFormElement.h"

#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "ValidationGen.h"

namespace {
const char kPrimitiveFormElementObjectName[] = "PrimitiveFormElement";
// Load compares the stored number with this history of the format: the rectangle needs 2, the tab
// index 3. Raise it when a field is added, and guard the new field in Load.
const int kPrimitiveFormElementObjectVersion = 3;
} // namespace

CPrimitiveFormElement::~CPrimitiveFormElement() = default;

int CPrimitiveFormElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kPrimitiveFormElementObjectName), kPrimitiveFormElementObjectVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.Save(QStringLiteral("caption"), m_strCaption);
    ar.Save(QStringLiteral("placeCaption"), static_cast<qint32>(m_ePlaceCaption));
    ar.Save(QStringLiteral("showHelpTip"), static_cast<qint32>(m_nShowHelpTip));
    m_helpTip.Save(archiver);
    m_validations.Save(archiver);
    m_rect.Save(archiver);
    ar.Save(QStringLiteral("TabIndex"), static_cast<qint32>(m_nTabIndex));
    ar.EndSavingObject(QLatin1String(kPrimitiveFormElementObjectName));
    return 1;
}

int CPrimitiveFormElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(QLatin1String(kPrimitiveFormElementObjectName), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.Load(QStringLiteral("caption"), m_strCaption);
    qint32 value = 0;
    ar.Load(QStringLiteral("placeCaption"), value);
    // The number is taken over unchecked; GenerateCode writes nothing for a placement it has no
    // case for.
    m_ePlaceCaption = static_cast<EPlaceCaption>(value);
    // Cleared so that a load that leaves its argument alone cannot hand the caption placement on
    // to the help tip flag.
    value = 0;
    ar.Load(QStringLiteral("showHelpTip"), value);
    m_nShowHelpTip = value;
    m_helpTip.Load(archiver);
    m_validations.Load(archiver);
    // Fields of older documents had no position and no tab order.
    if (version >= 2) {
        m_rect.Load(archiver);
    }
    if (version >= 3) {
        value = 0;
        ar.Load(QStringLiteral("TabIndex"), value);
        m_nTabIndex = value;
    }
    ar.EndLoadingObject(QLatin1String(kPrimitiveFormElementObjectName));
    return 1;
}

void CPrimitiveFormElement::Destroy()
{
    // Only the validations are released; name, caption and rectangle stay.
    m_validations.Destroy();
}

QString CPrimitiveFormElement::GetName()
{
    return m_strName;
}

void CPrimitiveFormElement::SetName(const QString& name)
{
    m_strName = name;
}

void CPrimitiveFormElement::SetCaption(const QString& caption)
{
    m_strCaption = caption;
}

QString CPrimitiveFormElement::GetCaption()
{
    return m_strCaption;
}

CValidationContainer* CPrimitiveFormElement::GetValidationContainer()
{
    // Still owned by the element, so the caller must not delete it or keep it beyond the element's
    // life.
    return &m_validations;
}

void CPrimitiveFormElement::GenerateCode(IElementCodeGen* writer)
{
    // The table has two columns, and each placement has to fill them so that fields line up below
    // one another.
    switch (m_ePlaceCaption) {
    case ePlaceCaptionLeft:
        writer->StartRow();
        CreateCaptionColumn(writer, 0, IElementCodeGen::eAlignRight, GetPlaceLeftVAlignment());
        CreateElementColumn(writer, IElementCodeGen::eAlignNone);
        writer->EndRow();
        break;
    case ePlaceCaptionAbove:
        writer->StartRow();
        // The caption takes both columns of its own row and sits at the bottom, right above the
        // field.
        CreateCaptionColumn(writer, 2, IElementCodeGen::eAlignLeft, IElementCodeGen::eValignBottom);
        writer->EndRow();
        writer->StartRow();
        // An empty first cell pushes the field into the second column, where it stands under
        // fields whose caption is on the left.
        writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        writer->EndColumn();
        CreateElementColumn(writer, IElementCodeGen::eAlignNone);
        writer->EndRow();
        break;
    case ePlaceCaptionRight:
        writer->StartRow();
        // Field and caption swap cells here: the field is aligned right and the caption left, so
        // the two meet at the column border.
        CreateElementColumn(writer, IElementCodeGen::eAlignRight);
        CreateCaptionColumn(writer, 0, IElementCodeGen::eAlignLeft, IElementCodeGen::eValignNone);
        writer->EndRow();
        break;
    default:
        break;
    }
}

void CPrimitiveFormElement::CreateElementColumn(IElementCodeGen* writer, IElementCodeGen::EAlignment align)
{
    writer->StartColumn(0, align, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    // Comes before the tag but inside the cell, so the placeholder stays next to its field.
    AddErrorPlaceholder(writer);
    GenerateElementTag(writer);
    writer->EndColumn();
}

void CPrimitiveFormElement::GenerateValidations(IValidationGen* writer)
{
    // The name has to be set first, because the rules written next refer to the writer's current
    // element.
    writer->SetElementName(GetName());
    m_validations.GenerateValidations(writer);
}

int CPrimitiveFormElement::IsValidationsPresent()
{
    return m_validations.GetCount() > 0 ? 1 : 0;
}

// Entry point for callers that know only the general element type. It checks that the target is a
// field, then calls the virtual overload, so the most derived class does the copying. A null
// target or one that is not a field gives 0.
int CPrimitiveFormElement::CopyTo(CFormElement* target)
{
    auto* field = dynamic_cast<CPrimitiveFormElement*>(target);
    if (field == nullptr) {
        return 0;
    }
    return CopyTo(field);
}

int CPrimitiveFormElement::CopyTo(CPrimitiveFormElement* target)
{
    if (target == nullptr) {
        return 0;
    }
    if (target == this) {
        return 1;
    }
    target->m_strName = m_strName;
    target->m_strCaption = m_strCaption;
    target->m_ePlaceCaption = m_ePlaceCaption;
    // Goes into the target's own container, unlike the plain assignments around it.
    m_validations.CopyTo(&target->m_validations);
    target->m_rect = m_rect;
    target->m_nTabIndex = m_nTabIndex;
    return 1;
}

CElementRect CPrimitiveFormElement::GetElementRect()
{
    return m_rect;
}

CElementRect* CPrimitiveFormElement::GetElementRectPtr()
{
    // Gives direct access to the member, so a change made through the pointer does not pass
    // through SetElementRect.
    return &m_rect;
}

void CPrimitiveFormElement::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

void CPrimitiveFormElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const CElementRect rect = GetElementRect();
    writer->StartTag(QStringLiteral("div"));
    const QString containerId = GetContainerID();
    writer->AddAttribute(QStringLiteral("id"), containerId);
    // The outer div carries the position, while the field inside gets its size from FloatElement
    // below.
    writer->PositionElement(containerId, rect, true, false, true);

    // From here to EndElementTag the field's tag must stay open, because tab index, class and size
    // are added to it as attributes. An override that closed its tag early would put them in the
    // wrong place.
    StartElementTag(writer);
    AddTabIndex(writer);
    QString className;
    // The name is used only when the override returns true; a text area, for instance, gives
    // "bvn_textarea".
    if (GetCSSClassName(className)) {
        writer->AddAttribute(QStringLiteral("class"), className);
    }
    writer->FloatElement(GetName(), rect, GetBoxStyle(), NeedHeightInCode(), true);
    EndElementTag(writer);

    writer->EndTag();
}

bool CPrimitiveFormElement::SuggestSaving()
{
    return true;
}

// Covers name, caption, placement and rectangle. Tab index, help tip and validations are left out,
// so a change to those alone does not make two fields differ.
bool CPrimitiveFormElement::Compare(CFormElement* other)
{
    auto* field = dynamic_cast<CPrimitiveFormElement*>(other);
    if (field == nullptr) {
        return false;
    }
    return m_strName == field->m_strName && m_strCaption == field->m_strCaption &&
           m_ePlaceCaption == field->m_ePlaceCaption && m_rect.Compare(field->m_rect);
}

int CPrimitiveFormElement::GetTabIndex()
{
    return m_nTabIndex;
}

void CPrimitiveFormElement::SetTabIndex(int tabIndex)
{
    m_nTabIndex = tabIndex;
}

bool CPrimitiveFormElement::IsTabIndexSupported()
{
    return true;
}

void CPrimitiveFormElement::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onchange"), script);
}

// Empty so that an element without a tag of its own still gets its cell in the table layout.
void CPrimitiveFormElement::GenerateElementTag(IElementCodeGen* /*writer*/) {}

IElementCodeGen::EValignment CPrimitiveFormElement::GetPlaceLeftVAlignment()
{
    return IElementCodeGen::eValignNone;
}

void CPrimitiveFormElement::AddErrorPlaceholder(IElementCodeGen* writer)
{
    // A field without rules needs no place for an error message.
    if (IsValidationsPresent()) {
        writer->AddCodeBeforeElementTag(GetName());
    }
}

void CPrimitiveFormElement::StartElementTag(IElementCodeGen* /*writer*/) {}

void CPrimitiveFormElement::EndElementTag(IElementCodeGen* /*writer*/) {}

CBoxStyle* CPrimitiveFormElement::GetBoxStyle()
{
    // Null tells FloatElement that there is no box style to take into account; the caller does not
    // own a style returned by an override.
    return nullptr;
}

bool CPrimitiveFormElement::GetCSSClassName(QString& /*className*/)
{
    return false;
}

bool CPrimitiveFormElement::NeedHeightInCode()
{
    return true;
}

void CPrimitiveFormElement::SetCommonFormElementData(const QString& name, const QString& caption,
                                                     EPlaceCaption placement, int showHelpTip)
{
    m_strCaption = caption;
    m_ePlaceCaption = placement;
    m_nShowHelpTip = showHelpTip;
    // Set through the virtual SetName and last, so an override already finds the new caption,
    // placement and help tip flag.
    SetName(name);
}

void CPrimitiveFormElement::GetCommonFormElementData(QString& name, QString& caption,
                                                     EPlaceCaption& placement, int& showHelpTip)
{
    name = m_strName;
    caption = m_strCaption;
    placement = m_ePlaceCaption;
    showHelpTip = m_nShowHelpTip;
}

void CPrimitiveFormElement::CreateCaptionColumn(IElementCodeGen* writer, int colspan,
                                                IElementCodeGen::EAlignment align,
                                                IElementCodeGen::EValignment valign)
{
    // The caption is the author's markup and goes into the cell as it is.
    const IElementCodeGen::EStyleType type =
        m_validations.IsMandatoryField() ? IElementCodeGen::eRequiredField : IElementCodeGen::eNormalField;
    writer->AddElementCaption(colspan, align, valign, type, m_strCaption, GetCaptionTargetId());
}

QString CPrimitiveFormElement::GetCaptionTargetId()
{
    // An empty id means the caption belongs to no single input, as in a group, where each item has
    // an id of its own.
    return IsGroupElement() ? QString() : GetName();
}

// Writes a label tied to one input by its id: for the target "opt1" it gets for="opt1" and the id
// "opt1_label".
void CPrimitiveFormElement::AddLabel(IElementCodeGen* writer, const QString& targetId, const QString& text)
{
    writer->StartTag(QStringLiteral("label"));
    writer->AddAttribute(QStringLiteral("for"), targetId);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    writer->AddAttribute(QStringLiteral("id"), targetId + QStringLiteral("_label"));
    writer->SetText(text);
    writer->EndTag();
}

void CPrimitiveFormElement::AddTabIndex(IElementCodeGen* writer)
{
    writer->AddTabIndex(GetTabIndex());
}

void CPrimitiveFormElement::AddAutoHideDefaultScript(IElementCodeGen* writer, const QString& defaultText)
{
    // Both scripts are requested before the call that relies on them is added.
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
    // The three values are filled in by one arg call, so a default text containing "%1" is kept as
    // typed and not replaced by the form name.
    writer->AddJQueryCode(QStringLiteral("bvn_init_default_text(%1,%2,%3);")
                              .arg(CDMKUtils::Stringyfy(writer->GetFormName()),
                                   CDMKUtils::Stringyfy(GetName()), CDMKUtils::Stringyfy(defaultText)));
}

// Reads two unsigned offsets that were stored as signed numbers. The casts undo the ones made on
// saving: 3000000000 is stored as -1294967296 and comes back as 3000000000. A key whose load
// leaves value alone gives 0, which UpdateValue of the text area treats as no offset.
void CPrimitiveFormElement::LoadValueOffsets(CEnhArchiver& ar, const QString& startKey, quint32& start,
                                             const QString& endKey, quint32& end)
{
    qint32 value = 0;
    ar.Load(startKey, value);
    start = static_cast<quint32>(value);
    value = 0;
    ar.Load(endKey, value);
    end = static_cast<quint32>(value);
}
