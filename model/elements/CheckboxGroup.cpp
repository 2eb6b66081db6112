#include "CheckboxGroup.h"

#include "EnhArchiver.h"
#include "ValidationGen.h"

namespace {
const int kGroupVersion = 1;

// The items of the table layout, each in a span, on lines of their own when
// the placement asks for it.
template <class WriteItem>
void WriteItemsInCell(IElementCodeGen* writer, CGroupItemArray& items, bool onePerLine, WriteItem writeItem)
{
    for (int i = 0; i < items.GetSize(); ++i) {
        writer->StartTag(QStringLiteral("span"));
        writeItem(items.GetAt(i), i);
        writer->EndTag();
        if (onePerLine) {
            writer->AddLineBreak();
        }
    }
}

// One item's absolutely placed container with its input and label.
template <class WriteItem>
void WriteItemContainer(IElementCodeGen* writer, const QString& containerId, CGroupItem* item, int index,
                        WriteItem writeItem)
{
    writer->StartTag(QStringLiteral("div"));
    writer->SwitchIndentation(0);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, item->GetElementRect(), true, true, true);
    writeItem(item, index);
    writer->SwitchIndentation(1);
    writer->EndTag();
}

template <class GenerateItem>
bool PlaceItems(CGroupItemArray& items, const CRect& section, GenerateItem generateItem)
{
    bool placed = false;
    for (int i = 0; i < items.GetSize(); ++i) {
        if (items.GetAt(i)->GetElementRect().DoesTopPartFitInside(section)) {
            generateItem(i);
            placed = true;
        }
    }
    return placed;
}

// The item's input after its tag is open: id, value, its own tab position and
// the attribute that checks it (asked of the writer only then).
template <class ChosenAttribute>
void WriteItemAttributes(IElementCodeGen* writer, const QString& fieldName, const QString& itemId,
                         CGroupItem* item, int tabIndex, ChosenAttribute chosenAttribute)
{
    writer->AddAttribute(QStringLiteral("id"), itemId);
    writer->AddAttribute(QStringLiteral("value"), item->GetValue());
    writer->AddTabIndex(tabIndex);
    const QString chosen = chosenAttribute();
    const QString value = writer->GetElementValueString(fieldName, item->GetValue(), chosen);
    if (!value.isEmpty()) {
        writer->AddAttribute(value);
    }
    writer->CloseTag();
}
} // namespace

// ---------------------------------------------------------------------------
// CGroupElement

CGroupElement::~CGroupElement() = default;

int CGroupElement::IsGroupElement()
{
    return 1;
}

// ---------------------------------------------------------------------------
// CCheckboxGroup

CCheckboxGroup::~CCheckboxGroup() = default;

int CCheckboxGroup::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kGroupVersion);
    CPrimitiveFormElement::Save(archiver);
    m_items.Save(archiver);
    ar.Save(QStringLiteral("placement"), static_cast<qint32>(m_ePlacement));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CCheckboxGroup::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    m_items.Load(archiver);
    qint32 value = m_ePlacement;
    ar.Load(QStringLiteral("placement"), value);
    m_ePlacement = static_cast<EPlacement>(value);
    ar.EndLoadingObject(GetElementName());
    return 1;
}

void CCheckboxGroup::Destroy()
{
    CPrimitiveFormElement::Destroy();
    m_items.RemoveAllItems();
}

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

int CCheckboxGroup::IsField()
{
    return 1;
}

void CCheckboxGroup::GenerateValidations(IValidationGen* writer)
{
    // The browser checks the inputs by the name they carry in the page; the
    // form processor gets the values under the plain name.
    writer->SetElementName(writer->IsServerSide() ? GetName() : GetGroupTypeName());
    GetValidationContainer()->GenerateValidations(writer);
}

int CCheckboxGroup::IsCloneable()
{
    return 1;
}

QString CCheckboxGroup::GetTypeString()
{
    return QStringLiteral("chk_group");
}

CElementRect CCheckboxGroup::GetElementRect()
{
    return m_items.GetBoundingRect();
}

void CCheckboxGroup::GenerateDivBasedCode(IElementCodeGen* writer)
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        GenerateItemCode(writer, i);
    }
}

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
    return m_ePlacement == group->m_ePlacement && m_items.Compare(&group->m_items) &&
           CPrimitiveFormElement::Compare(other);
}

void CCheckboxGroup::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        m_items.GetAt(i)->UpdateValue(updater, name);
    }
}

int CCheckboxGroup::GetTabIndexIncremenet()
{
    return m_items.GetSize();
}

void CCheckboxGroup::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    // A form reaches its inputs by id as well as by name; the ids stay the
    // same whatever the number of items.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        writer->AddOnChangeEventHandler(GetItemID(i), QStringLiteral("onclick"), script);
    }
}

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
    group->m_ePlacement = m_ePlacement;
    m_items.CopyTo(&group->m_items);
    return CPrimitiveFormElement::CopyTo(target);
}

void CCheckboxGroup::GenerateElementTag(IElementCodeGen* writer)
{
    WriteItemsInCell(writer, m_items, m_ePlacement == ePlacementOnePerLine,
                     [this, writer](CGroupItem* item, int i) { AddCheckboxItemCode(writer, item, i); });
}

IElementCodeGen::EValignment CCheckboxGroup::GetPlaceLeftVAlignment()
{
    return IElementCodeGen::eValignTop;
}

int CCheckboxGroup::GetItemCount()
{
    return m_items.GetSize();
}

bool CCheckboxGroup::PlaceElementsInSection(IElementCodeGen* writer, const CRect& section)
{
    return PlaceItems(m_items, section, [this, writer](int i) { GenerateItemCode(writer, i); });
}

CGroupItem* CCheckboxGroup::AddItem(int checked, const QString& caption, const QString& value)
{
    return m_items.AddItem(checked, caption, value);
}

void CCheckboxGroup::ReadItem(int index, int& checked, QString& caption, QString& value)
{
    m_items.ReadItem(index, checked, caption, value);
}

void CCheckboxGroup::RemoveAllItems()
{
    m_items.RemoveAllItems();
}

QString CCheckboxGroup::GetGroupTypeName()
{
    return m_items.GetSize() > 1 ? GetName() + QStringLiteral("[]") : GetName();
}

void CCheckboxGroup::AddCheckboxItemCode(IElementCodeGen* writer, CGroupItem* item, int index)
{
    const QString itemId = GetItemID(index);
    writer->StartInputTag(QStringLiteral("checkbox"), GetGroupTypeName(), false);
    WriteItemAttributes(writer, GetName(), itemId, item, GetTabIndex() + index,
                        [writer, item] { return writer->GetShortTagAttrib(item->GetDefaultString()); });
    AddLabel(writer, itemId, item->GetCaption());
}

void CCheckboxGroup::GenerateItemCode(IElementCodeGen* writer, int index)
{
    CGroupItem* item = m_items.GetAt(index);
    if (item == nullptr) {
        return;
    }
    WriteItemContainer(writer, GetContainerDivID(index), item, index,
                       [this, writer](CGroupItem* it, int i) { AddCheckboxItemCode(writer, it, i); });
}

QString CCheckboxGroup::GetContainerDivID(int index)
{
    return GetName() + QLatin1Char('_') + QString::number(index) + QStringLiteral("_container");
}

QString CCheckboxGroup::GetItemID(int index)
{
    return GetName() + QStringLiteral("_item_") + QString::number(index);
}

// ---------------------------------------------------------------------------
// CRadioGroup

CRadioGroup::~CRadioGroup() = default;

int CRadioGroup::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kGroupVersion);
    CPrimitiveFormElement::Save(archiver);
    m_items.Save(archiver);
    ar.Save(QStringLiteral("placement"), static_cast<qint32>(m_ePlacement));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CRadioGroup::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    m_items.Load(archiver);
    qint32 value = m_ePlacement;
    ar.Load(QStringLiteral("placement"), value);
    m_ePlacement = static_cast<EPlacement>(value);
    ar.EndLoadingObject(GetElementName());
    return 1;
}

void CRadioGroup::Destroy()
{
    CPrimitiveFormElement::Destroy();
    m_items.RemoveAllItems();
}

EElementType CRadioGroup::GetElementType()
{
    return eRadioGroup;
}

QString CRadioGroup::GetElementNamePrefix()
{
    return QStringLiteral("RadioGroup");
}

int CRadioGroup::IsField()
{
    return 1;
}

int CRadioGroup::IsCloneable()
{
    return 1;
}

QString CRadioGroup::GetTypeString()
{
    return QStringLiteral("radio_group");
}

CElementRect CRadioGroup::GetElementRect()
{
    return m_items.GetBoundingRect();
}

void CRadioGroup::GenerateDivBasedCode(IElementCodeGen* writer)
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        GenerateItemCode(writer, i);
    }
}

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
    return m_ePlacement == group->m_ePlacement && m_items.Compare(&group->m_items);
}

void CRadioGroup::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        m_items.GetAt(i)->UpdateValue(updater, name);
    }
}

int CRadioGroup::GetTabIndexIncremenet()
{
    return m_items.GetSize();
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
    group->m_ePlacement = m_ePlacement;
    m_items.CopyTo(&group->m_items);
    return CPrimitiveFormElement::CopyTo(target);
}

void CRadioGroup::GenerateElementTag(IElementCodeGen* writer)
{
    WriteItemsInCell(writer, m_items, m_ePlacement == ePlacementOnePerLine,
                     [this, writer](CGroupItem* item, int i) { AddRadioTag(writer, item, i); });
}

IElementCodeGen::EValignment CRadioGroup::GetPlaceLeftVAlignment()
{
    return IElementCodeGen::eValignTop;
}

int CRadioGroup::GetItemCount()
{
    return m_items.GetSize();
}

bool CRadioGroup::PlaceElementsInSection(IElementCodeGen* writer, const CRect& section)
{
    return PlaceItems(m_items, section, [this, writer](int i) { GenerateItemCode(writer, i); });
}

CGroupItem* CRadioGroup::AddItem(int checked, const QString& caption, const QString& value)
{
    return m_items.AddItem(checked, caption, value);
}

void CRadioGroup::ReadItem(int index, int& checked, QString& caption, QString& value)
{
    m_items.ReadItem(index, checked, caption, value);
}

void CRadioGroup::RemoveAllItems()
{
    m_items.RemoveAllItems();
}

void CRadioGroup::AddRadioTag(IElementCodeGen* writer, CGroupItem* item, int index)
{
    const QString itemId = GetItemID(index);
    writer->StartInputTag(QStringLiteral("radio"), GetName(), false);
    WriteItemAttributes(writer, GetName(), itemId, item, GetTabIndex() + index, [writer, item] {
        return item->IsChecked() != 0 ? writer->GetShortTagAttrib(QStringLiteral("checked")) : QString();
    });
    AddLabel(writer, itemId, item->GetCaption());
}

void CRadioGroup::GenerateItemCode(IElementCodeGen* writer, int index)
{
    CGroupItem* item = m_items.GetAt(index);
    if (item == nullptr) {
        return;
    }
    WriteItemContainer(writer, GetContainerID(index), item, index,
                       [this, writer](CGroupItem* it, int i) { AddRadioTag(writer, it, i); });
}

QString CRadioGroup::GetContainerID(int index)
{
    return GetName() + QLatin1Char('_') + QString::number(index) + QStringLiteral("_container");
}

QString CRadioGroup::GetItemID(int index)
{
    return GetName() + QStringLiteral("_radio_") + QString::number(index);
}
