/*
 * Writes check box and radio button groups and keeps their items. The shared base class does the
 * storing, comparing, copying, placing and drawing, and asks the derived class for the item array
 * and for the markup of a single input. Items can be written as a flow of spans, as separately
 * positioned blocks, or only as far as they start in a given section; all three ways end in
 * WriteItemInput, so ids, names and tab positions come out the same.
 */
#include "CheckboxGroup.h"

#include "EnhArchiver.h"
#include "ValidationGen.h"

namespace {
// Only one layout exists so far: LoadGroup reads the version but does not branch on it.
const int kGroupVersion = 1;

// The item's input after its tag is open: id, value, its own tab position and
// the attribute that checks it (asked of the writer only then).
template <class ChosenAttribute>
void WriteItemAttributes(IElementCodeGen* writer, const QString& fieldName, const QString& itemId,
                         CGroupItem* item, int tabIndex, ChosenAttribute chosenAttribute)
{
    // The caller has already opened the input tag, and the tag is closed at the end of this
    // function, so nothing can be added to it afterwards.
    writer->AddAttribute(QStringLiteral("id"), itemId);
    writer->AddAttribute(QStringLiteral("value"), item->GetValue());
    writer->AddTabIndex(tabIndex);
    const QString chosen = chosenAttribute();
    // The writer has the last word on the choice: it sees the field's plain name, the item's value
    // and the proposed attribute, and an empty answer leaves the attribute out.
    const QString value = writer->GetElementChoiceString(fieldName, item->GetValue(), chosen);
    if (!value.isEmpty()) {
        writer->AddAttribute(value);
    }
    writer->CloseTag();
}
} // namespace

// ---------------------------------------------------------------------------
// CGroupElement

CGroupElement::~CGroupElement() = default;

void CGroupElement::Destroy()
{
    CPrimitiveFormElement::Destroy();
    GetGroupItemArray()->RemoveAllItems();
}

int CGroupElement::IsGroupElement()
{
    return 1;
}

int CGroupElement::IsField()
{
    return 1;
}

int CGroupElement::IsCloneable()
{
    return 1;
}

// The rectangle is worked out from the items on each call, so moving an item also changes the
// group's bounds.
CElementRect CGroupElement::GetElementRect()
{
    return GetGroupItemArray()->GetBoundingRect();
}

// Each item becomes a block with its own position, so the group itself has no container apart from
// the optional fieldset.
void CGroupElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    const bool box = StartGroupBox(writer);
    for (int i = 0; i < GetItemCount(); ++i) {
        GenerateItemCode(writer, i);
    }
    if (box) {
        writer->EndTag();
    }
}

// Returns true when a fieldset has been left open, which the caller must then close with one
// EndTag. With a blank caption or no items it writes nothing and returns false.
bool CGroupElement::StartGroupBox(IElementCodeGen* writer)
{
    const QString caption = GetCaption();
    if (caption.trimmed().isEmpty() || GetItemCount() == 0) {
        return false;
    }
    // The box draws nothing and takes no room: the items keep their places.
    writer->StartTag(QStringLiteral("fieldset"));
    // Browsers give a fieldset a border, spacing and a minimum width taken from its content; these
    // values switch all of that off.
    writer->AddAttribute(QStringLiteral("style"), QStringLiteral("border:0;margin:0;padding:0;min-width:0"));
    // The legend is clipped to a single pixel instead of hidden with display:none, so it is not
    // seen but screen readers can still announce it as the name of the group.
    writer->StartTag(QStringLiteral("legend"));
    writer->AddAttribute(QStringLiteral("style"),
                         QStringLiteral("position:absolute;width:1px;height:1px;overflow:hidden;"
                                        "clip:rect(0 0 0 0);white-space:nowrap"));
    // The caption is the author's markup.
    writer->AddText(caption);
    // Closes only the legend; the fieldset stays open for the items.
    writer->EndTag();
    return true;
}

// The items get the plain group name, even where a check box group carries the [] suffix in the
// page.
void CGroupElement::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    CGroupItemArray* items = GetGroupItemArray();
    for (int i = 0; i < items->GetSize(); ++i) {
        items->GetAt(i)->UpdateValue(updater, name);
    }
}

// Each item takes a tab position of its own, the group's plus its index. A group of three at
// position 5 uses 5, 6 and 7, so the next free one is 8.
int CGroupElement::GetTabIndexIncremenet()
{
    return GetItemCount();
}

// Flow layout: the items follow each other in spans. With one item per line a break comes after
// each of them, the last included.
void CGroupElement::GenerateElementTag(IElementCodeGen* writer)
{
    CGroupItemArray* items = GetGroupItemArray();
    const bool onePerLine = m_ePlacement == ePlacementOnePerLine;
    const bool box = StartGroupBox(writer);
    for (int i = 0; i < items->GetSize(); ++i) {
        writer->StartTag(QStringLiteral("span"));
        WriteItemInput(writer, items->GetAt(i), i);
        writer->EndTag();
        if (onePerLine) {
            writer->AddLineBreak();
        }
    }
    if (box) {
        writer->EndTag();
    }
}

IElementCodeGen::EValignment CGroupElement::GetPlaceLeftVAlignment()
{
    return IElementCodeGen::eValignTop;
}

int CGroupElement::GetItemCount()
{
    return GetGroupItemArray()->GetSize();
}

// Goes by each item's own rectangle, so one group can be spread over several sections. No fieldset
// is opened here. The result tells whether at least one item was written.
bool CGroupElement::PlaceElementsInSection(IElementCodeGen* writer, const CRect& section)
{
    CGroupItemArray* items = GetGroupItemArray();
    bool placed = false;
    for (int i = 0; i < items->GetSize(); ++i) {
        if (items->GetAt(i)->GetElementRect().StartsIn(section)) {
            // Passes the index within the whole group, so ids and tab positions do not depend on
            // the section.
            GenerateItemCode(writer, i);
            placed = true;
        }
    }
    return placed;
}

CGroupItem* CGroupElement::AddItem(int checked, const QString& caption, const QString& value)
{
    return GetGroupItemArray()->AddItem(checked, caption, value);
}

void CGroupElement::ReadItem(int index, int& checked, QString& caption, QString& value)
{
    GetGroupItemArray()->ReadItem(index, checked, caption, value);
}

void CGroupElement::RemoveAllItems()
{
    GetGroupItemArray()->RemoveAllItems();
}

// Writes nothing when the array gives no item for the index.
void CGroupElement::GenerateItemCode(IElementCodeGen* writer, int index)
{
    CGroupItem* item = GetGroupItemArray()->GetAt(index);
    if (item == nullptr) {
        return;
    }
    const QString containerId = GetItemContainerID(index);
    writer->StartTag(QStringLiteral("div"));
    // Indentation is set to 0 around the input and its label and back to 1 before the closing tag;
    // the two calls belong together.
    writer->SwitchIndentation(0);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, item->GetElementRect(), true, true, true);
    WriteItemInput(writer, item, index);
    writer->SwitchIndentation(1);
    writer->EndTag();
}

// The first item of Colors gets Colors_0_container, which cannot clash with the ids of the inputs,
// such as Colors_item_0.
QString CGroupElement::GetItemContainerID(int index)
{
    return GetName() + QLatin1Char('_') + QString::number(index) + QStringLiteral("_container");
}

// The base data, the items and the placement are nested inside one object under the derived
// class's name. LoadGroup must read them in the same order.
int CGroupElement::SaveGroup(CAbstractArchiver* archiver, const QString& name)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(name, kGroupVersion);
    CPrimitiveFormElement::Save(archiver);
    GetGroupItemArray()->Save(archiver);
    ar.Save(QStringLiteral("placement"), static_cast<qint32>(m_ePlacement));
    ar.EndSavingObject(name);
    return 1;
}

int CGroupElement::LoadGroup(CAbstractArchiver* archiver, const QString& name)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(name, &version);
    CPrimitiveFormElement::Load(archiver);
    GetGroupItemArray()->Load(archiver);
    // Starts from the current placement, which therefore stays if the archiver does not change the
    // variable.
    qint32 value = m_ePlacement;
    ar.Load(QStringLiteral("placement"), value);
    m_ePlacement = static_cast<EPlacement>(value);
    ar.EndLoadingObject(name);
    return 1;
}

// The argument must not be null; the Compare methods check this with their cast before they call.
bool CGroupElement::CompareGroup(CGroupElement* other)
{
    return m_ePlacement == other->m_ePlacement && GetGroupItemArray()->Compare(other->GetGroupItemArray());
}

// The callers have already ruled out a null target and a copy onto itself.
int CGroupElement::CopyGroupTo(CGroupElement* target)
{
    target->m_ePlacement = m_ePlacement;
    GetGroupItemArray()->CopyTo(target->GetGroupItemArray());
    // The class name in front makes this a direct call. A plain virtual call would lead back to
    // the derived CopyTo and from there to this method without end.
    return CPrimitiveFormElement::CopyTo(target);
}

// ---------------------------------------------------------------------------
// CCheckboxGroup

CCheckboxGroup::~CCheckboxGroup() = default;

int CCheckboxGroup::Save(CAbstractArchiver* archiver)
{
    return SaveGroup(archiver, GetElementName());
}

int CCheckboxGroup::Load(CAbstractArchiver* archiver)
{
    return LoadGroup(archiver, GetElementName());
}

// The page uses the name with the suffix, so code that looks for the field by name in the page has
// to ask for this one.
QString CCheckboxGroup::GetNameInTheFormCode()
{
    return GetGroupTypeName();
}

EElementType CCheckboxGroup::GetElementType()
{
    return eCheckboxGroup;
}

QString CCheckboxGroup::GetElementNamePrefix()
{
    return QStringLiteral("CheckboxGroup");
}

// With three items in Colors the browser rules are set on Colors[] and the server rules on Colors.
void CCheckboxGroup::GenerateValidations(IValidationGen* writer)
{
    // The browser checks the inputs by the name they carry in the page; the
    // form processor gets the values under the plain name.
    writer->SetElementName(writer->IsServerSide() ? GetName() : GetGroupTypeName());
    GetValidationContainer()->GenerateValidations(writer);
}

QString CCheckboxGroup::GetTypeString()
{
    return QStringLiteral("chk_group");
}

// Several boxes can be checked at once, so the combined value has no fixed length; the size is
// left as the caller set it.
void CCheckboxGroup::GetFieldType(QString& type, int& /*size*/)
{
    type = QStringLiteral("BigText");
}

bool CCheckboxGroup::Compare(CFormElement* other)
{
    auto* group = dynamic_cast<CCheckboxGroup*>(other);
    if (group == nullptr) {
        return false;
    }
    return CompareGroup(group) && CPrimitiveFormElement::Compare(other);
}

void CCheckboxGroup::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    // A form reaches its inputs by id as well as by name; the ids stay the
    // same whatever the number of items.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        writer->AddOnChangeEventHandler(GetItemID(i), QStringLiteral("onclick"), script);
    }
}

// The base class uses this pointer without a null check, so an override has to return a real
// array. Here it is a member that lives as long as the group.
CGroupItemArray* CCheckboxGroup::GetGroupItemArray()
{
    return &m_items;
}

int CCheckboxGroup::CopyTo(CPrimitiveFormElement* target)
{
    auto* group = dynamic_cast<CCheckboxGroup*>(target);
    if (group == nullptr) {
        return 0;
    }
    if (group == this) {
        return 1;
    }
    return CopyGroupTo(group);
}

// By PHP convention a name ending in [] collects all the checked values in an array, where a plain
// name would keep only the last. Three items in Colors give Colors[]; a single item, or none,
// gives the plain name.
QString CCheckboxGroup::GetGroupTypeName()
{
    return m_items.GetSize() > 1 ? GetName() + QStringLiteral("[]") : GetName();
}

void CCheckboxGroup::AddCheckboxItemCode(IElementCodeGen* writer, CGroupItem* item, int index)
{
    const QString itemId = GetItemID(index);
    writer->StartInputTag(QStringLiteral("checkbox"), GetGroupTypeName(), false);
    // The input carries the group type name, but the choice is looked up under the plain name.
    WriteItemAttributes(writer, GetName(), itemId, item, GetTabIndex() + index,
                        [writer, item] { return writer->GetShortTagAttrib(item->GetDefaultString()); });
    // The label gets the id of the input, and it can only follow now that the input tag is closed.
    AddLabel(writer, itemId, item->GetCaption());
}

QString CCheckboxGroup::GetContainerDivID(int index)
{
    return GetItemContainerID(index);
}

QString CCheckboxGroup::GetItemID(int index)
{
    return GetName() + QStringLiteral("_item_") + QString::number(index);
}

void CCheckboxGroup::WriteItemInput(IElementCodeGen* writer, CGroupItem* item, int index)
{
    AddCheckboxItemCode(writer, item, index);
}

// ---------------------------------------------------------------------------
// CRadioGroup

CRadioGroup::~CRadioGroup() = default;

int CRadioGroup::Save(CAbstractArchiver* archiver)
{
    return SaveGroup(archiver, GetElementName());
}

int CRadioGroup::Load(CAbstractArchiver* archiver)
{
    return LoadGroup(archiver, GetElementName());
}

EElementType CRadioGroup::GetElementType()
{
    return eRadioGroup;
}

QString CRadioGroup::GetElementNamePrefix()
{
    return QStringLiteral("RadioGroup");
}

QString CRadioGroup::GetTypeString()
{
    return QStringLiteral("radio_group");
}

// At most one button can be chosen, so a short string is enough for the value.
void CRadioGroup::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    size = 100;
}

bool CRadioGroup::Compare(CFormElement* other)
{
    auto* group = dynamic_cast<CRadioGroup*>(other);
    if (group == nullptr) {
        return false;
    }
    return CompareGroup(group);
}

void CRadioGroup::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    // The buttons share one name; the form gives them as a list.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        writer->AddOnChangeEventHandler(GetName() + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'),
                                        QStringLiteral("onclick"), script);
    }
}

CGroupItemArray* CRadioGroup::GetGroupItemArray()
{
    return &m_items;
}

int CRadioGroup::CopyTo(CPrimitiveFormElement* target)
{
    auto* group = dynamic_cast<CRadioGroup*>(target);
    if (group == nullptr) {
        return 0;
    }
    if (group == this) {
        return 1;
    }
    return CopyGroupTo(group);
}

// All buttons share the plain name, which is what makes the browser allow just one choice among
// them. An unchecked item proposes an empty attribute.
void CRadioGroup::AddRadioTag(IElementCodeGen* writer, CGroupItem* item, int index)
{
    const QString itemId = GetItemID(index);
    writer->StartInputTag(QStringLiteral("radio"), GetName(), false);
    WriteItemAttributes(writer, GetName(), itemId, item, GetTabIndex() + index, [writer, item] {
        return item->IsChecked() != 0 ? writer->GetShortTagAttrib(QStringLiteral("checked")) : QString();
    });
    AddLabel(writer, itemId, item->GetCaption());
}

QString CRadioGroup::GetContainerID(int index)
{
    return GetItemContainerID(index);
}

// The shared name cannot tell the buttons apart, so the index makes each id unique: Size_radio_0,
// Size_radio_1 and so on.
QString CRadioGroup::GetItemID(int index)
{
    return GetName() + QStringLiteral("_radio_") + QString::number(index);
}

void CRadioGroup::WriteItemInput(IElementCodeGen* writer, CGroupItem* item, int index)
{
    AddRadioTag(writer, item, index);
}
