/*
 * Keeps the choices of a form's list fields and turns them into page code: a select tag for the
 * list box and the drop-down, a scrolling set of check boxes for the multi-select box. The three
 * classes build on each other, and each one saves, loads, copies and compares its own fields or
 * hands the call down to its base. Items typed in the designer are written straight into the page;
 * a list loaded from the database gets a script that asks the form processor for them. The
 * drop-down keeps its items twice, as text and as parsed items, and SetItems fills both. The
 * field's name in the page comes from GetGroupTypeName, which depends on the list type and the
 * multi-select flag.
 */
#include "ListElements.h"

#include <algorithm>

#include "BVNConfigSettings.h"
#include "EnhArchiver.h"
#include "ItemsNValues.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"
#include "Utils.h"
#include "ValidationGen.h"

namespace {
// Shared by the objects of all three classes. The Load methods read the number back but do not
// branch on it; the list box goes by the version of the whole file instead.
const int kListObjectVersion = 1;
// Used both for the style rules in AddCommonStyles and for the class attribute of the container,
// so the two stay in step.
const char kMultiSelectClass[] = "bvn_multiselect";
// The client script of lists the form processor fills.
const char kListsScript[] = "jquery.zun.lists.js";

// A field of the item text: quoted when it holds a quote, a comma or a line
// break, with its quotes doubled.
QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char(',')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    // The inner quotes are doubled before the outer ones are added, or the outer ones would be
    // doubled too. The text 5" pipe becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Text placed inside a single-quoted script string.
QString JS(const QString& text)
{
    return CStringUtils::EscapeJSString(text);
}
} // namespace

// ---------------------------------------------------------------------------
// CListBoxElement

CListBoxElement::~CListBoxElement() = default;

int CListBoxElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kListObjectVersion);
    // The base class part and the items are nested inside the list box's own object, ahead of its
    // settings. Load has to read them at the same place.
    CPrimitiveFormElement::Save(archiver);
    m_items.Save(archiver);
    ar.Save(QStringLiteral("listboxtype"), static_cast<qint32>(m_eListType));
    ar.Save(QStringLiteral("allowmultiselect"), static_cast<qint32>(m_nMultiSelect));
    ar.Save(QStringLiteral("visibleitems"), static_cast<qint32>(m_nVisibleItems));
    ar.Save(QStringLiteral("NameNeedsToChange"), static_cast<qint32>(m_nNameNeedsChange));
    ar.Save(QStringLiteral("NameAttribStart"), static_cast<qint32>(m_nNameAttribStart));
    ar.Save(QStringLiteral("NameAttribEnd"), static_cast<qint32>(m_nNameAttribEnd));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CListBoxElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    m_items.Load(archiver);
    // Starts from the member's present value, so that the setting stays as it was if the load
    // leaves the variable alone. The same is done for the next two settings.
    qint32 value = m_eListType;
    ar.Load(QStringLiteral("listboxtype"), value);
    m_eListType = static_cast<EListBoxType>(value);
    value = m_nMultiSelect;
    ar.Load(QStringLiteral("allowmultiselect"), value);
    m_nMultiSelect = value;
    value = m_nVisibleItems;
    ar.Load(QStringLiteral("visibleitems"), value);
    m_nVisibleItems = value;
    // Documents before 1.2 could not rename the lists of an imported page.
    if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.2"), ar.GetFileVersion())) {
        // The variable still holds the visible item count here; without the reset a count such as
        // 4 could end up as the rename flag.
        value = 0;
        ar.Load(QStringLiteral("NameNeedsToChange"), value);
        m_nNameNeedsChange = value;
        LoadValueOffsets(ar, QStringLiteral("NameAttribStart"), m_nNameAttribStart,
                         QStringLiteral("NameAttribEnd"), m_nNameAttribEnd);
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

void CListBoxElement::Destroy()
{
    CPrimitiveFormElement::Destroy();
    m_items.RemoveAllItems();
}

QString CListBoxElement::GetNameInTheFormCode()
{
    return GetGroupTypeName();
}

EElementType CListBoxElement::GetElementType()
{
    return eListBox;
}

QString CListBoxElement::GetElementNamePrefix()
{
    return QStringLiteral("Listbox");
}

int CListBoxElement::IsField()
{
    return 1;
}

void CListBoxElement::GenerateValidations(IValidationGen* writer)
{
    // The browser checks the list by the name it carries in the page; the
    // form processor gets the values under the plain name.
    writer->SetElementName(writer->IsServerSide() ? GetName() : GetGroupTypeName());
    GetValidationContainer()->GenerateValidations(writer);
}

int CListBoxElement::IsCloneable()
{
    return 1;
}

int CListBoxElement::NeedNameUpdateInPage()
{
    return m_nNameNeedsChange;
}

void CListBoxElement::GetNameUpdateInfo(QString& name, quint32& start, quint32& end)
{
    // The name is the one for the page, brackets included, because it replaces the name attribute
    // found between the two offsets.
    name = GetGroupTypeName();
    start = m_nNameAttribStart;
    end = m_nNameAttribEnd;
}

QString CListBoxElement::GetTypeString()
{
    return QStringLiteral("listbox");
}

void CListBoxElement::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    // The field is never narrower than 100: a longest value of 12 gives 100, one of 140 gives 140.
    size = std::max(m_items.GetValueMaxLength(), 100);
}

bool CListBoxElement::Compare(CFormElement* other)
{
    auto* list = dynamic_cast<CListBoxElement*>(other);
    // The cast alone is not enough, because a drop-down or a multi-select box is also a
    // CListBoxElement. Comparing the element types keeps a plain list box from matching one of
    // them with the same settings.
    if (list == nullptr || list->GetElementType() != GetElementType()) {
        return false;
    }
    return m_eListType == list->m_eListType && m_nMultiSelect == list->m_nMultiSelect &&
           m_nVisibleItems == list->m_nVisibleItems && m_nNameNeedsChange == list->m_nNameNeedsChange &&
           m_nNameAttribStart == list->m_nNameAttribStart && m_nNameAttribEnd == list->m_nNameAttribEnd &&
           m_items.Compare(&list->m_items) && CPrimitiveFormElement::Compare(other);
}

void CListBoxElement::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        m_items.GetAt(i)->UpdateValue(updater, name);
    }
}

CGroupItemArray* CListBoxElement::GetGroupItemArray()
{
    // Hands out the array itself, not a copy. Items changed through it do not alter the item text
    // that a drop-down keeps beside them.
    return &m_items;
}

EElementType CListBoxElement::NeedConversion()
{
    // A list box set to the drop-down type asks to be turned into a real drop-down, which LoadFrom
    // of CDropdownList then fills from it. CDropdownList overrides this to answer that no
    // conversion is needed, so the result is not converted again.
    return m_eListType == eListTypeDropDown ? eDropdownList : eNoConversion;
}

// Copies this level's settings and items, then lets the base class copy its part. The rename flag
// and its offsets are left out, as they belong to the tag of one particular imported page;
// LoadFrom carries them over itself.
int CListBoxElement::CopyTo(CPrimitiveFormElement* target)
{
    auto* list = dynamic_cast<CListBoxElement*>(target);
    if (list == nullptr) {
        return 0;
    }
    if (list == this) {
        return 1;
    }
    list->m_eListType = m_eListType;
    list->m_nMultiSelect = m_nMultiSelect;
    list->m_nVisibleItems = m_nVisibleItems;
    m_items.CopyTo(&list->m_items);
    return CPrimitiveFormElement::CopyTo(target);
}

void CListBoxElement::GenerateElementTag(IElementCodeGen* writer)
{
    StartElementTag(writer);
    EndElementTag(writer);
}

IElementCodeGen::EValignment CListBoxElement::GetPlaceLeftVAlignment()
{
    // The label is aligned to the top only beside a list that is visibly tall: 3 rows or more.
    // With 2 rows, or as a drop-down, the alignment is left alone.
    return m_eListType == eListTypeMultiRow && m_nVisibleItems > 2 ? IElementCodeGen::eValignTop
                                                                   : IElementCodeGen::eValignNone;
}

void CListBoxElement::StartElementTag(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("select"));
    writer->AddAttribute(QStringLiteral("name"), GetGroupTypeName());
    // The id stays without the brackets the name may have: brackets have a meaning of their own in
    // a script selector, and the loading script finds the list by this id.
    writer->AddAttribute(QStringLiteral("id"), GetName());
    writer->AddAccessibleName(GetName(), GetCaption());
    if (m_eListType == eListTypeDropDown) {
        writer->AddAttribute(QStringLiteral("size"), 1);
    } else if (m_eListType == eListTypeMultiRow) {
        // A count below 1 is written as 2, since a size of 0 would not give a multi-row list. A
        // count of 1 is written as it is.
        writer->AddAttribute(QStringLiteral("size"), m_nVisibleItems < 1 ? 2 : m_nVisibleItems);
        // Only with the name[] of GetGroupTypeName: without it the processor
        // would keep just one of the chosen values.
        if (m_nMultiSelect == 1) {
            writer->AddAttribute(writer->GetShortTagAttrib(QStringLiteral("multiple")));
        }
    }
}

void CListBoxElement::EndElementTag(IElementCodeGen* writer)
{
    // The options have to be added while the select tag is still open. For a drop-down loaded from
    // the database this step writes no options and adds the script instead.
    AddListItems(writer);
    writer->EndTag();
}

void CListBoxElement::AddListItems(IElementCodeGen* writer)
{
    const QString name = GetName();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CGroupItem* item = m_items.GetAt(i);
        writer->StartTag(QStringLiteral("option"));
        writer->AddAttribute(QStringLiteral("value"), item->GetValue());
        const QString chosen =
            item->IsChecked() != 0 ? writer->GetShortTagAttrib(QStringLiteral("selected")) : QString();
        // The item's designed state goes in only as the default, and the writer decides what ends
        // up in the tag. The plain name is used because submitted values are kept under it,
        // without brackets.
        const QString value = writer->GetElementChoiceString(name, item->GetValue(), chosen);
        if (!value.isEmpty()) {
            writer->AddAttribute(value);
        }
        writer->SetText(item->GetCaption());
        writer->EndTag();
    }
}

CGroupItem* CListBoxElement::AddItem(int checked, const QString& caption, const QString& value)
{
    CGroupItem* item = m_items.AddItem(checked, caption, value);
    // Marks the item with the attribute that chooses an option in a select tag. The multi-select
    // box shares these items but writes check boxes, so WriteItem uses its own attribute text.
    item->SetDefaultString(QStringLiteral("selected"));
    return item;
}

void CListBoxElement::ReadItem(int index, int& checked, QString& caption, QString& value)
{
    m_items.ReadItem(index, checked, caption, value);
}

void CListBoxElement::RemoveAllItems()
{
    m_items.RemoveAllItems();
}

int CListBoxElement::GetItemCount()
{
    return m_items.GetSize();
}

void CListBoxElement::SetData(EListBoxType type, int multiSelect, int visibleItems)
{
    m_eListType = type;
    m_nMultiSelect = multiSelect;
    m_nVisibleItems = visibleItems;
}

void CListBoxElement::GetData(EListBoxType& type, int& multiSelect, int& visibleItems)
{
    type = m_eListType;
    multiSelect = m_nMultiSelect;
    visibleItems = m_nVisibleItems;
}

void CListBoxElement::SetVisibleItemCount(int count, bool adjustType)
{
    m_nVisibleItems = count;
    if (adjustType) {
        // With adjustType set, the count decides the kind of list: 1 gives a drop-down, 4 a
        // multi-row list. Without it the type stays as it was, whatever the count.
        m_eListType = count < 2 ? eListTypeDropDown : eListTypeMultiRow;
    }
}

void CListBoxElement::SetNameNeedsChange(int flag, quint32 start, quint32 end)
{
    m_nNameNeedsChange = flag;
    m_nNameAttribStart = start;
    m_nNameAttribEnd = end;
}

QString CListBoxElement::GetGroupTypeName()
{
    // Both conditions are needed: a drop-down that still has the multi-select flag set keeps its
    // plain name. With both met, colors becomes colors[], so that several chosen values can arrive
    // under one name.
    if (m_eListType == eListTypeMultiRow && m_nMultiSelect == 1) {
        return GetName() + QStringLiteral("[]");
    }
    return GetName();
}

// ---------------------------------------------------------------------------
// CDropdownList

CDropdownList::CDropdownList()
{
    // The base class leaves the type open, so it is fixed here; CMultiSelectBox changes it again
    // in its own constructor, which runs afterwards.
    SetListType(eListTypeDropDown);
    SetVisibleItemCount(1, false);
}

CDropdownList::~CDropdownList() = default;

int CDropdownList::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kListObjectVersion);
    // The drop-down's own object is complete before the list box part begins. They stand one after
    // the other, not nested, and Load depends on that order.
    ar.Save(QStringLiteral("IsCascaded"), static_cast<qint32>(m_bCascaded ? 1 : 0));
    ar.Save(QStringLiteral("ParentList"), m_strParentList);
    ar.Save(QStringLiteral("LoadType"), static_cast<qint32>(m_eLoadType));
    ar.Save(QStringLiteral("Items"), m_strItems);
    ar.Save(QStringLiteral("CopyItemsFromAnotherList"), static_cast<qint32>(m_bCopyFromAnother ? 1 : 0));
    ar.Save(QStringLiteral("SourceList"), m_strSourceList);
    ar.EndSavingObject(GetObjectName());
    return CListBoxElement::Save(archiver);
}

int CDropdownList::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    qint32 value = 0;
    ar.Load(QStringLiteral("IsCascaded"), value);
    m_bCascaded = value != 0;
    ar.Load(QStringLiteral("ParentList"), m_strParentList);
    value = m_eLoadType;
    ar.Load(QStringLiteral("LoadType"), value);
    m_eLoadType = static_cast<ELoadType>(value);
    // The text only: the items themselves follow in the list box part.
    ar.Load(QStringLiteral("Items"), m_strItems);
    value = 0;
    ar.Load(QStringLiteral("CopyItemsFromAnotherList"), value);
    m_bCopyFromAnother = value != 0;
    ar.Load(QStringLiteral("SourceList"), m_strSourceList);
    ar.EndLoadingObject(GetObjectName());
    return CListBoxElement::Load(archiver);
}

EElementType CDropdownList::GetElementType()
{
    return eDropdownList;
}

QString CDropdownList::GetElementNamePrefix()
{
    return QStringLiteral("DropdownList");
}

QString CDropdownList::GetTypeString()
{
    // Tells the form processor's side apart by where the items come from, so a drop-down with
    // typed items is treated like a plain list box.
    return IsLoadFromDB() ? QStringLiteral("db_loadedlist") : QStringLiteral("listbox");
}

bool CDropdownList::Compare(CFormElement* other)
{
    auto* list = dynamic_cast<CDropdownList*>(other);
    if (list == nullptr) {
        return false;
    }
    return m_bCascaded == list->m_bCascaded && m_strParentList == list->m_strParentList &&
           m_eLoadType == list->m_eLoadType && m_strItems == list->m_strItems &&
           m_bCopyFromAnother == list->m_bCopyFromAnother && m_strSourceList == list->m_strSourceList &&
           CListBoxElement::Compare(other);
}

bool CDropdownList::IsDBSupportRequired()
{
    return IsLoadFromDB();
}

EElementType CDropdownList::NeedConversion()
{
    // Stops the base class answer, which would ask for a conversion because the type here is the
    // drop-down one.
    return eNoConversion;
}

// Takes over a plain list box that is to become a drop-down. Null, the element itself and the
// other list kinds are refused with false before anything is changed.
bool CDropdownList::LoadFrom(CFormElement* other)
{
    if (other == nullptr || other == this || other->GetElementType() != eListBox) {
        return false;
    }
    auto* list = dynamic_cast<CListBoxElement*>(other);
    if (list == nullptr) {
        return false;
    }
    // Runs the list box's CopyTo, which fills only the list box part of this object and below. It
    // also brings along the source's list type, so the settings further down must come after it.
    list->CopyTo(static_cast<CPrimitiveFormElement*>(this));

    // The new list stands in for the old one: it keeps the old one's page,
    // help tip and the renaming of its tag in an imported page, which a copy
    // leaves out.
    SetPageID(list->GetPageID());
    QString name, caption;
    EPlaceCaption placement = ePlaceCaptionLeft;
    int showHelpTip = 0;
    list->GetCommonFormElementData(name, caption, placement, showHelpTip);
    SetCommonFormElementData(name, caption, placement, showHelpTip);
    *GetHelpTipPtr() = *list->GetHelpTipPtr();
    QString unusedName;
    quint32 start = 0, end = 0;
    list->GetNameUpdateInfo(unusedName, start, end);
    // The offsets are those of the old list's tag, which the new list now answers for. Without
    // them an imported page would keep its old name attribute.
    SetNameNeedsChange(list->NeedNameUpdateInPage(), start, end);

    // A list box knows nothing of parents, database loading or copied lists, so these are set back
    // to a simple list with its own items.
    SetListType(eListTypeDropDown);
    m_bCascaded = false;
    m_strParentList.clear();
    m_eLoadType = eLoadFromItems;
    m_bCopyFromAnother = false;
    // Not SetItems: parsing again would drop the items' checked flags.
    m_strItems = CreateCSV();
    return true;
}

int CDropdownList::CopyTo(CPrimitiveFormElement* target)
{
    auto* list = dynamic_cast<CDropdownList*>(target);
    if (list == nullptr) {
        return 0;
    }
    if (list == this) {
        return 1;
    }
    // Fields are copied directly, the item text included. Going through SetItems would parse the
    // text anew, while the items with their checked flags are copied by the base class at the end.
    list->m_bCascaded = m_bCascaded;
    list->m_strParentList = m_strParentList;
    list->m_eLoadType = m_eLoadType;
    list->m_strItems = m_strItems;
    list->m_bCopyFromAnother = m_bCopyFromAnother;
    list->m_strSourceList = m_strSourceList;
    return CListBoxElement::CopyTo(target);
}

void CDropdownList::AddListItems(IElementCodeGen* writer)
{
    // Items kept in the element are written only when the list is not loaded from the database;
    // otherwise the select tag stays empty in the page and a script is added.
    if (!IsLoadFromDB()) {
        CListBoxElement::AddListItems(writer);
        return;
    }
    // The options come from the form processor when the page opens.
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder);
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);

    const QString name = GetName();
    // For a list city on a form contact this gives "#contact #city", which limits the search to
    // the list inside its own form.
    const QString selector = QLatin1Char('#') + writer->GetFormName() + QStringLiteral(" #") + name;
    const QString listName = GetServerListName();
    const QString url = writer->GetFormProcScriptURL();
    // One file has the plug-ins of every kind of list: a page links it once.
    writer->IncludeJSFile(CUtils::CombinePath(folder, QLatin1String(kListsScript)), false);
    QString script;
    if (!m_bCascaded) {
        // The values go in through a single arg call, which replaces the markers in one pass.
        // Chained calls could take a marker-like text inside an address or a value for one of
        // their own.
        script = QStringLiteral("$('%1').dynList({url:'%2',params:{bvn_getlist:'%3'},selected_val:'%4'});")
                     .arg(JS(selector), JS(url), JS(listName),
                          JS(writer->GetElementValueString(name, QString(), QString())));
    } else {
        // A cascading list also needs its parent's name and present value, so that it can ask for
        // the items that fit the parent's choice as soon as the page opens.
        script = QStringLiteral("$('%1').cascList({url:'%2',params:{bvn_getlist:'%3'},parent:'%4',"
                                "selected_val:'%5',parent_val:'%6'});")
                     .arg(JS(selector), JS(url), JS(listName), JS(m_strParentList),
                          JS(writer->GetElementValueString(name, QString(), QString())),
                          JS(writer->GetElementValueString(m_strParentList, QString(), QString())));
    }
    writer->AddJQueryCode(script);
}

void CDropdownList::SetItems(const QString& text)
{
    // Unchanged text is not parsed again, which keeps the present items and their checked flags.
    if (text == m_strItems) {
        return;
    }
    m_strItems = text;
    // The old items must go first, because AddItem appends; otherwise the new ones would follow
    // the old.
    RemoveAllItems();
    // The parser is told whether the list cascades, so that flag has to be right before the text
    // is set: setting the same text later does not parse it again.
    CItemsNValues reader(m_bCascaded);
    reader.Parse(text);
    for (int i = 0; i < reader.GetItemCount(); ++i) {
        AddItem(reader.IsSelectedAt(i), reader.GetNameAt(i), reader.GetValueAt(i));
    }
}

QString CDropdownList::GetServerListName()
{
    // A list that copies another one has no list of its own on the server.
    return m_bCopyFromAnother ? m_strSourceList : GetName();
}

QString CDropdownList::GetDefaultItem()
{
    // A copied list has its items elsewhere, and an empty one has none to offer. Leaving early for
    // both also keeps the last line from asking for item 0 of an empty array.
    if (m_bCopyFromAnother || GetItemCount() == 0) {
        return QString();
    }
    CGroupItemArray& items = Items();
    for (int i = 0; i < items.GetSize(); ++i) {
        if (items.GetAt(i)->IsChecked() != 0) {
            return items.GetAt(i)->GetCaption();
        }
    }
    // With nothing checked the first item counts as chosen, as a browser shows it in a drop-down.
    // The caption is returned, not the value.
    return items.GetAt(0)->GetCaption();
}

// Builds the item text from the items, one line each, with the value added only if it differs from
// the caption. Red with the value Red gives Red; Dark, blue with the value b gives "Dark, blue",b.
// Checked flags are not part of the result.
QString CDropdownList::CreateCSV()
{
    QString text;
    CGroupItemArray& items = Items();
    for (int i = 0; i < items.GetSize(); ++i) {
        const CGroupItem* item = items.GetAt(i);
        text += CsvField(item->GetCaption());
        if (item->GetValue() != item->GetCaption()) {
            text += QLatin1Char(',') + CsvField(item->GetValue());
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// ---------------------------------------------------------------------------
// CMultiSelectBox

CMultiSelectBox::CMultiSelectBox()
{
    // Replaces the drop-down settings of the base constructor. The multi-row type together with
    // the multi-select flag makes GetGroupTypeName add the brackets that all the check boxes need.
    SetData(eListTypeMultiRow, 1, 2);
    SetItems(QStringLiteral("Option 1\nOption 2\nOption 3\n"));
}

CMultiSelectBox::~CMultiSelectBox() = default;

int CMultiSelectBox::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The object is empty but still has to be written, as Load expects it ahead of the drop-down's
    // and the list box's objects.
    ar.StartSavingObject(GetObjectName(), kListObjectVersion);
    ar.EndSavingObject(GetObjectName());
    return CDropdownList::Save(archiver);
}

int CMultiSelectBox::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.EndLoadingObject(GetObjectName());
    return CDropdownList::Load(archiver);
}

EElementType CMultiSelectBox::GetElementType()
{
    return eMultiSelectBox;
}

QString CMultiSelectBox::GetElementNamePrefix()
{
    return QStringLiteral("MultiSelect");
}

QString CMultiSelectBox::GetTypeString()
{
    return QStringLiteral("multiselect");
}

void CMultiSelectBox::GetFieldType(QString& type, int& /*size*/)
{
    // Any number of values can be chosen, so a sized string would not do. The size is left as the
    // caller passed it.
    type = QStringLiteral("BigText");
}

void CMultiSelectBox::GenerateDivBasedCode(IElementCodeGen* writer)
{
    AddCommonStyles(writer);
    const QString containerId = GetName() + QStringLiteral("_container");
    writer->StartTag(QStringLiteral("div"));
    writer->PositionElement(containerId, GetElementRect(), true, true, true);
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->AddAttribute(QStringLiteral("class"), QLatin1String(kMultiSelectClass) + QLatin1Char(' ') +
                                                      QStringLiteral("element_label"));
    WriteItems(writer);
    writer->EndTag();
    // Added after the container is closed; the script is given the container's id and the form's
    // name to find it by.
    if (IsLoadFromDB()) {
        AddLoadScript(writer);
    }
}

void CMultiSelectBox::GenerateElementTag(IElementCodeGen* writer)
{
    // The same scrolling list as the positioned layout, in the input cell
    // (which has the label class already), sized as designed when the
    // element has a size on the canvas.
    AddCommonStyles(writer);
    const QString containerId = GetName() + QStringLiteral("_container");
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->AddAttribute(QStringLiteral("class"), QLatin1String(kMultiSelectClass));
    const CElementRect rect = GetElementRect();
    // An element without a size on the canvas gets no style and takes its height from its items.
    // One of 180 by 90 gets a width of 180px and a height of 90px.
    if (rect.GetWidth() > 0 && rect.GetHeight() > 0) {
        if (IStyleCodeGen* style = writer->GetInlineStyleGen(containerId, true)) {
            style->AddAttribute(QStringLiteral("width"), rect.GetWidth(), QStringLiteral("px"));
            style->AddAttribute(QStringLiteral("height"), rect.GetHeight(), QStringLiteral("px"));
            writer->AddStyleAttribute();
        }
    }
    WriteItems(writer);
    writer->EndTag();
    if (IsLoadFromDB()) {
        AddLoadScript(writer);
    }
}

void CMultiSelectBox::AddCommonStyles(IElementCodeGen* writer)
{
    IStyleCodeGen* common = writer->GetCommonStyleGen();
    const QString className = QLatin1String(kMultiSelectClass);
    // Several multi-select boxes on one form share these rules, so only the first one adds them.
    // Without a common style writer nothing is added.
    if (common == nullptr || common->IsClassAdded(className)) {
        return;
    }
    common->StartClass(className);
    common->AddAttribute(QStringLiteral("border"), QStringLiteral("1px solid #ccc"));
    common->AddAttribute(QStringLiteral("overflow-x"), QStringLiteral("hidden"));
    common->AddAttribute(QStringLiteral("overflow-y"), QStringLiteral("scroll"));
    common->EndClass();
    common->StartClass(className + QStringLiteral(" ul"));
    common->AddAttribute(QStringLiteral("list-style"), QStringLiteral("none"));
    common->AddAttribute(QStringLiteral("margin"), QStringLiteral("0"));
    common->AddAttribute(QStringLiteral("padding"), QStringLiteral("0"));
    common->EndClass();
    common->StartClass(className + QStringLiteral(" ul li"));
    common->AddAttribute(QStringLiteral("padding"), QStringLiteral("3px 4px"));
    common->EndClass();
}

void CMultiSelectBox::WriteItems(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("ul"));
    writer->AddAttribute(QStringLiteral("id"), GetName() + QStringLiteral("_ul"));
    // Designed items are not written for a database list, even if the element has some; their
    // checked state is still used by AddLoadScript.
    if (IsLoadFromDB()) {
        // A stand-in until the script fills the list.
        WriteItem(writer, QStringLiteral("Select"), QStringLiteral("Select"), false);
    } else {
        CGroupItemArray& items = Items();
        for (int i = 0; i < items.GetSize(); ++i) {
            const CGroupItem* item = items.GetAt(i);
            WriteItem(writer, item->GetCaption(), item->GetValue(), item->IsChecked() != 0);
        }
    }
    writer->EndTag();
}

void CMultiSelectBox::WriteItem(IElementCodeGen* writer, const QString& caption, const QString& value,
                                bool checked)
{
    writer->StartTag(QStringLiteral("li"));
    // Indentation is off while the label and its contents are written, so no extra white space
    // gets between the box and its caption. It is switched back on before the li is ended, and the
    // two calls must stay paired.
    writer->SwitchIndentation(0);
    writer->StartTag(QStringLiteral("label"));
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("checkbox"));
    // The boxes of one list share this name, and the brackets in it let the form send each checked
    // value instead of just one.
    writer->AddAttribute(QStringLiteral("name"), GetGroupTypeName());
    writer->AddAttribute(QStringLiteral("value"), value);
    // The items are a list's and carry "selected", which does not check a
    // check box.
    const QString chosen = checked ? writer->GetShortTagAttrib(QStringLiteral("checked")) : QString();
    const QString valueText = writer->GetElementChoiceString(GetName(), value, chosen);
    if (!valueText.isEmpty()) {
        writer->AddAttribute(valueText);
    }
    writer->CloseTag();
    // After the box, in the label: SetText would set the label's whole
    // content and could drop the box, so the caption is appended, escaped as
    // SetText escapes it.
    writer->AddText(CStringUtils::EscapeHTML(caption, CBVNConfigSettings::IsXHTMLRequired(), true));
    writer->EndTag(); // label
    writer->SwitchIndentation(1);
    writer->EndTag(); // li
}

void CMultiSelectBox::AddLoadScript(IElementCodeGen* writer)
{
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QLatin1String(kListsScript), true);
    const QString name = GetName();
    QString lastChecked;
    CGroupItemArray& items = Items();
    // Each checked item overwrites the one before it: with a, b and c, of which a and c are
    // checked, c is left. With none checked the text stays empty.
    for (int i = 0; i < items.GetSize(); ++i) {
        if (items.GetAt(i)->IsChecked() != 0) {
            lastChecked = items.GetAt(i)->GetValue();
        }
    }
    // The designed choice is only the default here; the writer is asked for the field's value
    // under its plain name.
    const QString selected = writer->GetElementValueString(name, QString(), lastChecked);
    QString options = QStringLiteral("url:'%1',params:{bvn_getlist:'%2'},chkname:'%3',selected:'%4'")
                          .arg(JS(writer->GetFormProcScriptURL()), JS(GetServerListName()),
                               JS(GetGroupTypeName()), JS(selected));
    // Without a parent these two options are left out altogether. They are appended with their own
    // leading comma, so they must follow the options built above.
    if (IsCascaded()) {
        options += QStringLiteral(",parent:'") + JS(GetParentList()) + QLatin1Char('\'');
        options += QStringLiteral(",parent_val:'") +
                   JS(writer->GetElementValueString(GetParentList(), QString(), QString())) +
                   QLatin1Char('\'');
    }
    // The options go in without escaping because each value in them was escaped when it was added;
    // escaping the whole again would spoil the quotes around them.
    writer->AddJQueryCode(
        QStringLiteral("new bvn_MultiSelect('%1','%2',{%3});")
            .arg(JS(name + QStringLiteral("_container")), JS(writer->GetFormName()), options));
}
