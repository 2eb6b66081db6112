/*
 * Keeps the choices of a group or list field in an ordered list that owns its items, and stores,
 * copies and compares them. Two virtual methods keep the kind of item right: CreateNewItem()
 * decides what loading and adding by values make, and Clone() decides what copying makes. Raw
 * pointers cross the interface, so ownership moves by call: adding, inserting and replacing take
 * an item over, removing hands it back, and lookups only lend it. An item also remembers where its
 * attribute lies in an imported page, which UpdateValue() uses to write the current state back
 * there.
 */
#include "GroupItems.h"

#include <algorithm>

#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {
// Raise this when Save() gains a field, and let Load() read that field only from the new version
// on, as it does for the rectangle (2) and for the offsets and default string (3).
const int kGroupItemVersion = 3;
const int kGroupItemsVersion = 1;
} // namespace

// ---------------------------------------------------------------------------
// CGroupItem

CGroupItem::CGroupItem(int checked, const QString& caption, const QString& value)
    : m_nChecked(checked), m_strCaption(caption), m_strValue(value),
      m_strDefaultString(QStringLiteral("checked"))
{
}

CGroupItem::~CGroupItem() = default;

int CGroupItem::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kGroupItemVersion);
    ar.Save(QStringLiteral("checked"), static_cast<qint32>(m_nChecked));
    ar.Save(QStringLiteral("caption"), m_strCaption);
    ar.Save(QStringLiteral("value"), m_strValue);
    m_rect.Save(archiver);
    // The offsets are unsigned but travel as qint32; Load() casts them back, so 4294967295 is
    // stored as -1 and comes back as 4294967295.
    ar.Save(QStringLiteral("ValueStartOffset"), static_cast<qint32>(m_nValueStartOffset));
    ar.Save(QStringLiteral("ValueEndOffset"), static_cast<qint32>(m_nValueEndOffset));
    ar.Save(QStringLiteral("DefaultString"), m_strDefaultString);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CGroupItem::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    qint32 value = 0;
    ar.Load(QStringLiteral("checked"), value);
    m_nChecked = value;
    ar.Load(QStringLiteral("caption"), m_strCaption);
    ar.Load(QStringLiteral("value"), m_strValue);
    // Items of older documents had no place of their own, and no page
    // positions or chosen-attribute word.
    if (version >= 2) {
        m_rect.Load(archiver);
    }
    if (version >= 3) {
        // Cleared before each read, so that the number read for an earlier key cannot pass for
        // this one if the load leaves it untouched.
        value = 0;
        ar.Load(QStringLiteral("ValueStartOffset"), value);
        m_nValueStartOffset = static_cast<quint32>(value);
        value = 0;
        ar.Load(QStringLiteral("ValueEndOffset"), value);
        m_nValueEndOffset = static_cast<quint32>(value);
        ar.Load(QStringLiteral("DefaultString"), m_strDefaultString);
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

CGroupItem* CGroupItem::Clone() const
{
    return new CGroupItem(*this);
}

// Leaves the rectangle, the page offsets and the default string as they were.
void CGroupItem::Set(int checked, const QString& caption, const QString& value)
{
    m_nChecked = checked;
    m_strCaption = caption;
    m_strValue = value;
}

void CGroupItem::Get(int& checked, QString& caption, QString& value) const
{
    checked = m_nChecked;
    caption = m_strCaption;
    value = m_strValue;
}

void CGroupItem::SetValueOffsets(quint32 start, quint32 end)
{
    m_nValueStartOffset = start;
    m_nValueEndOffset = end;
}

void CGroupItem::GetValueOffsets(quint32& start, quint32& end) const
{
    start = m_nValueStartOffset;
    end = m_nValueEndOffset;
}

QString CGroupItem::GetDefaultString() const
{
    // Any nonzero flag counts as checked. The stored word stays while the item is unchecked, so
    // checking it again brings the word back.
    return m_nChecked != 0 ? m_strDefaultString : QString();
}

bool CGroupItem::Compare(const CGroupItem* other) const
{
    if (other == nullptr) {
        return false;
    }
    // The flags are compared as numbers, so 1 and 2 differ although both mean checked.
    return m_nChecked == other->m_nChecked && m_strCaption == other->m_strCaption &&
           m_strValue == other->m_strValue && m_rect.Compare(other->m_rect);
}

// An unchecked item hands over an empty default string. The offsets are passed as stored and not
// changed here, so they must fit the page that the updater holds at the time of the call.
void CGroupItem::UpdateValue(IElementTagUpdater* updater, const QString& fieldName)
{
    const QString text = updater->GetChoiceString(fieldName, m_strValue, GetDefaultString());
    updater->ReplaceValue(text, m_nValueStartOffset, m_nValueEndOffset, fieldName, m_strValue);
}

// ---------------------------------------------------------------------------
// CChekboxGroupItem

CChekboxGroupItem::~CChekboxGroupItem() = default;

// Without this override the inherited Clone() would turn each copied check box item into a plain
// one.
CGroupItem* CChekboxGroupItem::Clone() const
{
    return new CChekboxGroupItem(*this);
}

// ---------------------------------------------------------------------------
// CGroupItemArray

CGroupItemArray::CGroupItemArray(const CGroupItemArray& other)
{
    other.CopyTo(this);
}

CGroupItemArray& CGroupItemArray::operator=(const CGroupItemArray& other)
{
    // Assigning a list to itself changes nothing, because CopyTo() returns at once for that case.
    other.CopyTo(this);
    return *this;
}

CGroupItemArray::~CGroupItemArray() = default;

int CGroupItemArray::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kGroupItemsVersion);
    ar.Save(QStringLiteral("count"), static_cast<qint32>(m_items.size()));
    for (const auto& item : m_items) {
        item->Save(archiver);
    }
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CGroupItemArray::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    RemoveAllItems();
    // A stored count of zero or below leaves the list empty.
    qint32 count = 0;
    ar.Load(QStringLiteral("count"), count);
    // One item at a time: a damaged count fails on the first missing item
    // instead of making that many items up front.
    for (qint32 i = 0; i < count; ++i) {
        // Both kinds of item are stored under the same object name, so the archive does not tell
        // them apart: the list's own CreateNewItem() picks the kind. The unique_ptr frees the item
        // if its load throws, and an item joins the list only after it has been loaded.
        std::unique_ptr<CGroupItem> item(CreateNewItem());
        item->Load(archiver);
        m_items.push_back(std::move(item));
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

CGroupItem* CGroupItemArray::CreateNewItem()
{
    return new CGroupItem();
}

CGroupItem* CGroupItemArray::CreateNewItem(int checked, const QString& caption, const QString& value)
{
    return new CGroupItem(checked, caption, value);
}

CGroupItem* CGroupItemArray::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

CGroupItem* CGroupItemArray::AddItem(int checked, const QString& caption, const QString& value)
{
    return AddItem(CreateNewItem(checked, caption, value));
}

// The item must not stand in a list already: a list frees what it holds, so two owners would free
// it twice.
CGroupItem* CGroupItemArray::AddItem(CGroupItem* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    m_items.emplace_back(item);
    return item;
}

CGroupItem* CGroupItemArray::InsertItem(int index, CGroupItem* item)
{
    // With three items, 0 to 2 insert before that item, while 3, -1 or 7 append. A null item is
    // refused by AddItem() and comes back as null.
    if (item == nullptr || index < 0 || index >= GetSize()) {
        return AddItem(item);
    }
    m_items.emplace(m_items.begin() + index, item);
    return item;
}

void CGroupItemArray::ReadItem(int index, int& checked, QString& caption, QString& value) const
{
    if (const CGroupItem* item = GetAt(index)) {
        item->Get(checked, caption, value);
    }
}

QString CGroupItemArray::GetCaption(int index) const
{
    const CGroupItem* item = GetAt(index);
    return item != nullptr ? item->GetCaption() : QString();
}

// Matches by address, not by content: an equal copy of a listed item gives -1.
int CGroupItemArray::FindItemByPtr(const CGroupItem* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CGroupItemArray::RemoveItem(CGroupItem* item)
{
    const int index = item != nullptr ? FindItemByPtr(item) : -1;
    if (index < 0) {
        return false;
    }
    // Gives up ownership before the slot is erased; otherwise erase() would free the item that the
    // caller is about to own.
    m_items[static_cast<size_t>(index)].release();
    m_items.erase(m_items.begin() + index);
    return true;
}

bool CGroupItemArray::ReplaceItem(CGroupItem* oldItem, CGroupItem* newItem)
{
    const int index = oldItem != nullptr ? FindItemByPtr(oldItem) : -1;
    if (index < 0 || newItem == nullptr) {
        return false;
    }
    if (newItem != oldItem && FindItemByPtr(newItem) >= 0) {
        return false; // one item cannot stand in the list twice
    }
    // Resetting a slot to the pointer it already holds would free the item and keep the dead
    // pointer, so replacing an item by itself succeeds without touching the slot.
    if (newItem != oldItem) {
        m_items[static_cast<size_t>(index)].reset(newItem);
    }
    return true;
}

void CGroupItemArray::RemoveAllItems()
{
    m_items.clear();
}

void CGroupItemArray::UnselectAllItems()
{
    for (const auto& item : m_items) {
        item->SetChecked(0);
    }
}

void CGroupItemArray::CopyTo(CGroupItemArray* target) const
{
    // Copying onto itself must stop here, since the next step would free the very items that are
    // to be cloned.
    if (target == nullptr || target == this) {
        return;
    }
    target->RemoveAllItems();
    for (const auto& item : m_items) {
        // The clone follows the kind of the source item, whatever the target's CreateNewItem()
        // would make.
        target->m_items.emplace_back(item->Clone());
    }
}

bool CGroupItemArray::Compare(const CGroupItemArray* other) const
{
    if (other == nullptr || other->m_items.size() != m_items.size()) {
        return false;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Only the data counts: a plain item equals a check box item that holds the same data.
        if (!m_items[i]->Compare(other->m_items[i].get())) {
            return false;
        }
    }
    return true;
}

CElementRect CGroupItemArray::GetBoundingRect() const
{
    // Start values for coordinates from 0 to 9999. Items at (10, 20, 110, 40) and (15, 50, 150,
    // 70) give left 10, top 20, right 150 and bottom 70.
    int left = 9999;
    int top = 9999;
    int right = 0;
    int bottom = 0;
    for (const auto& item : m_items) {
        const CElementRect rect = item->GetElementRect();
        left = std::min(left, rect.GetLeft());
        top = std::min(top, rect.GetTop());
        right = std::max(right, rect.GetRight());
        bottom = std::max(bottom, rect.GetBottom());
    }
    return CElementRect(left, top, right, bottom);
}

int CGroupItemArray::GetValueMaxLength() const
{
    int length = 0;
    for (const auto& item : m_items) {
        // Lengths are in UTF-16 code units, as QString counts them: the values "a" and "blue" give
        // 4, an empty list gives 0.
        length = std::max(length, static_cast<int>(item->GetValue().size()));
    }
    return length;
}

// ---------------------------------------------------------------------------
// CCheckBoxGroupItemArray

CCheckBoxGroupItemArray::CCheckBoxGroupItemArray(const CCheckBoxGroupItemArray& other) : CGroupItemArray()
{
    // The base part was made empty, so the items are cloned just once, here.
    other.CopyTo(this);
}

CCheckBoxGroupItemArray& CCheckBoxGroupItemArray::operator=(const CCheckBoxGroupItemArray& other)
{
    other.CopyTo(this);
    return *this;
}

CCheckBoxGroupItemArray::~CCheckBoxGroupItemArray() = default;

// The inherited Load() gets here through the virtual call, so a loaded check box list holds check
// box items.
CGroupItem* CCheckBoxGroupItemArray::CreateNewItem()
{
    return new CChekboxGroupItem();
}

CGroupItem* CCheckBoxGroupItemArray::CreateNewItem(int checked, const QString& caption, const QString& value)
{
    return new CChekboxGroupItem(checked, caption, value);
}
