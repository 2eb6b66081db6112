/*
 * Keeps a form's elements in one ordered array and answers questions about them by walking it, or
 * from a temporary index while a CNameIndexScope lives. AddElement checks or generates the name
 * before it appends, InsertElementAt takes the element as it is, and both keep a living index
 * current. Operations that remove, replace or reorder entries drop the index, and NameIndex makes
 * it again at the next question that needs it. Load empties the list, recreates the elements from
 * the archive and then supplies special fields that older file versions lack.
 */
#include "FormElementContainer.h"

#include "Buttons.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <QHash>
#include <QSet>
#include <QStringList>

#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormElement.h"
#include "FormElementFactory.h"
#include "SpecialFields.h"

namespace {

const char kFormElementContainerObjectName[] = "elements";
const int kFormElementContainerObjectVersion = 3;

// Frees an element the way the list does, for elements not (yet) in it.
struct SElementDeleter
{
    void operator()(CFormElement* element) const
    {
        // Destroy has to run while the object is still whole, so it precedes delete, as in
        // RemoveElement.
        element->Destroy();
        delete element;
    }
};
using ElementPtr = std::unique_ptr<CFormElement, SElementDeleter>;

} // namespace

// --- CFormElementArray

int CFormElementArray::Add(CFormElement* element)
{
    m_elements.push_back(element);
    return GetSize() - 1;
}

void CFormElementArray::InsertAt(int index, CFormElement* element)
{
    // Keeps the iterator inside the vector: with three entries, index 9 becomes 3 and appends, and
    // index -4 becomes 0 and inserts at the front.
    index = std::clamp(index, 0, GetSize());
    m_elements.insert(m_elements.begin() + index, element);
}

void CFormElementArray::RemoveAt(int index)
{
    // The index is not checked here; the caller must pass one that is in the array.
    m_elements.erase(m_elements.begin() + index);
}

int CFormElementArray::FindElement(CFormElement* element) const
{
    if (element == nullptr) {
        return -1;
    }
    const QString name = element->GetName();
    for (int i = 0; i < GetSize(); ++i) {
        CFormElement* entry = m_elements[static_cast<size_t>(i)];
        // A different object with the same name satisfies the search, because pointers are not
        // compared. Null entries are skipped.
        if (entry != nullptr && entry->GetName() == name) {
            return i;
        }
    }
    return -1;
}

// --- CFormElementContainer

struct CFormElementContainer::SNameIndex
{
    // The index can be relied on only while indicesStale is false, the element pointer only while
    // firstsStale is false.
    struct SFirst
    {
        int index;
        CFormElement* element;
    };
    // Each name folded to its case-free form, with the first element of that
    // name and its index.
    QHash<QString, SFirst> firstOfName;
    // Lets ContainsElement answer by pointer, whatever the elements are called.
    QSet<const CFormElement*> members;
    // CountSimilarElements reads this, and AssignUniqueName starts its numbering from it.
    QHash<int, int> countOfType;
    // Set once an indexed element has a tab index above 0; it becomes false again only with a
    // newly made index.
    bool tabOrdered = false;
    // An element was inserted before others since the indices were taken:
    // the names are all there, their indices are taken again when asked.
    bool indicesStale = false;
    // An element was inserted before others under a name already indexed:
    // which of them comes first is known again once the indices are taken.
    bool firstsStale = false;

    // The element now at index, the last one when appended.
    void Add(CFormElement* element, int index, bool appended)
    {
        const QString name = element->GetName().toCaseFolded();
        // An insertion before the end moves the later entries up by one, so their recorded indices
        // no longer fit.
        if (!appended)
            indicesStale = true;
        members.insert(element);
        // When an appended element repeats a name, the recorded holder is still the first one. An
        // inserted element may stand before or after that holder, so the question is left open
        // until TakeIndices walks the list.
        if (!firstOfName.contains(name))
            firstOfName.insert(name, {index, element});
        else if (!appended)
            firstsStale = true;
        ++countOfType[element->GetElementType()];
        if (element->GetTabIndex() > 0)
            tabOrdered = true;
    }
    void TakeIndices(const CFormElementArray& elements)
    {
        // Only the names depend on position; members, countOfType and tabOrdered remain right and
        // are kept.
        firstOfName.clear();
        for (int i = 0; i < elements.GetSize(); ++i) {
            CFormElement* element = elements.GetAt(i);
            const QString name = element->GetName().toCaseFolded();
            // Walking from the front and keeping the entry already there gives a repeated name its
            // lowest index.
            if (!firstOfName.contains(name))
                firstOfName.insert(name, {i, element});
        }
        indicesStale = false;
        firstsStale = false;
    }
};

CFormElementContainer::CNameIndexScope::CNameIndexScope(CFormElementContainer* container)
    : m_container(container)
{
    // Only counts the scope. The index itself is made at the first question, so a scope in which
    // none is asked costs no walk.
    if (m_container)
        ++m_container->m_nameIndexScopes;
}

CFormElementContainer::CNameIndexScope::~CNameIndexScope()
{
    // The null test must come first, as the decrement goes through the pointer. An inner scope
    // that ends leaves the index to the outer one.
    if (m_container && --m_container->m_nameIndexScopes == 0)
        m_container->DropNameIndex();
}

CFormElementContainer::SNameIndex* CFormElementContainer::NameIndex()
{
    if (m_nameIndexScopes == 0)
        return nullptr;
    if (!m_nameIndex) {
        // Must be set before the loop, because IndexAppended does nothing without an index. Taking
        // the entries in order as appended ones leaves both stale flags false.
        m_nameIndex = std::make_unique<SNameIndex>();
        m_nameIndex->firstOfName.reserve(m_elements.GetSize());
        m_nameIndex->members.reserve(m_elements.GetSize());
        for (int i = 0; i < m_elements.GetSize(); ++i)
            IndexAppended(i);
    }
    return m_nameIndex.get();
}

void CFormElementContainer::IndexAppended(int index)
{
    // With no index there is nothing to update: the next one made reads the whole list, this
    // element included.
    if (m_nameIndex && IsValidIndex(index))
        m_nameIndex->Add(m_elements.GetAt(index), index, true);
}

bool CFormElementContainer::MayHaveTabOrder()
{
    const SNameIndex* index = NameIndex();
    // True without an index means only that nothing is known, so the caller cannot rule out a tab
    // order.
    return !index || index->tabOrdered;
}

void CFormElementContainer::DropNameIndex()
{
    m_nameIndex.reset();
}

CFormElementContainer::CFormElementContainer()
{
    // The fields are added here without asking NeedSpecialFields; Load is the one that consults
    // it.
    AddSpecialFields();
}

CFormElementContainer::~CFormElementContainer()
{
    Destroy();
}

void CFormElementContainer::Init()
{
    AddSpecialFields();
}

int CFormElementContainer::GetElementCount()
{
    return m_elements.GetSize();
}

CFormElement* CFormElementContainer::GetElementAt(int index)
{
    return IsValidIndex(index) ? m_elements.GetAt(index) : nullptr;
}

CFormElement* CFormElementContainer::GetElementByName(const QString& name)
{
    // The element needs no index: elements put back one by one before
    // others (an undo) ask for groups by name without the indices taken anew.
    if (const SNameIndex* index = name.isEmpty() ? nullptr : NameIndex(); index && !index->firstsStale)
        return index->firstOfName.value(name.toCaseFolded(), {-1, nullptr}).element;
    // Reached for an empty name, outside a scope, or when firstsStale is set. In the last case
    // GetElementIndexByName takes the indices anew, which settles which element comes first.
    // GetElementAt turns -1 into null.
    return GetElementAt(GetElementIndexByName(name));
}

CFormElement* CFormElementContainer::GetElementByInternalName(const QString& name)
{
    if (name.isEmpty()) {
        return nullptr;
    }
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        CFormElement* element = m_elements.GetAt(i);
        // Internal names are not in the name index, so this walks the list even while a scope
        // lives.
        if (element->GetInternalName().compare(name, Qt::CaseInsensitive) == 0) {
            return element;
        }
    }
    return nullptr;
}

void CFormElementContainer::GenerateValidations(IValidationGen* writer)
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        m_elements.GetAt(i)->GenerateValidations(writer);
    }
}

CFormElement* CFormElementContainer::CreateElement(const QString& kindName)
{
    CFormElementFactory factory;
    return factory.CreateFormElement(kindName);
}

bool CFormElementContainer::NeedSpecialFields()
{
    return true;
}

int CFormElementContainer::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kFormElementContainerObjectName), kFormElementContainerObjectVersion);
    // Load reads in this same order: the count bounds its loop, and the upload count follows the
    // last element.
    ar.Save(QStringLiteral("count"), static_cast<qint32>(m_elements.GetSize()));
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        m_elements.GetAt(i)->Save(archiver);
    }
    ar.Save(QStringLiteral("upload_elements"), static_cast<qint32>(m_nUploadElements));
    ar.EndSavingObject(QLatin1String(kFormElementContainerObjectName));
    return 1;
}

int CFormElementContainer::Load(CAbstractArchiver* archiver)
{
    // Frees the old elements before anything is read, so a failure further on cannot leave old and
    // new ones mixed.
    Destroy();

    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(QLatin1String(kFormElementContainerObjectName), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("count"), count);

    CFormElementFactory factory;
    for (qint32 i = 0; i < count; ++i) {
        QString kindName;
        ar.ReadNextClassName(kindName);
        // Held by a smart pointer so that the element is freed if its Load throws.
        ElementPtr element(CreateElement(kindName));
        if (!element) {
            // The unknown object is left unread, so every later pass would meet
            // it again and add nothing; the read of "upload_elements" below
            // then fails on it.
            break;
        }
        element->Load(archiver);
        // The element returned by DoConversions is the one listed, so the pointer passed in must
        // not be used afterwards. Names are taken as stored, without the uniqueness check of
        // AddElement.
        m_elements.Add(factory.DoConversions(element.release()));
    }
    // The loop added to the array without indexing, so an index made before it would lack these
    // elements.
    DropNameIndex();

    qint32 uploads = 0;
    ar.Load(QStringLiteral("upload_elements"), uploads);
    // The loop does not count uploads, so the stored number supplies the count.
    m_nUploadElements = uploads;
    ar.EndLoadingObject(QLatin1String(kFormElementContainerObjectName));

    if (NeedSpecialFields()) {
        // A version 1 list without special fields gets the full set, which includes the unique id.
        // A version 1 list that has some, or a version 2 list, gets the unique id alone; version 3
        // gets nothing.
        if (version < 2 && !IsSpecialFieldsPresent()) {
            AddSpecialFields();
        } else if (version < 3) {
            // The unique id came with version 3.
            ElementPtr uniqueId(new CUniqueID);
            // AddElement throws when the name is taken, and the pointer must still own the element
            // then so that it is freed. Hence release comes only after the call.
            AddElement(uniqueId.get());
            uniqueId.release();
        }
    }
    return 1;
}

int CFormElementContainer::AddElement(CFormElement* element)
{
    if (element == nullptr) {
        return -1;
    }
    const QString name = element->GetName();
    if (name.isEmpty()) {
        AssignUniqueName(element);
    } else if (!IsNameUnique(name, -1)) {
        // Thrown before the upload count and the list are touched, so a refused element leaves
        // both as they were.
        throw new CFormDataException(CFormDataException::eNameNotUnique);
    }
    if (element->GetElementType() == eFileUpload) {
        ++m_nUploadElements;
    }
    const int index = m_elements.Add(element);
    // Comes after the name is final, because the index records the name the element has at this
    // moment.
    IndexAppended(index);
    return index;
}

int CFormElementContainer::InsertElementAt(int index, CFormElement* element)
{
    if (element == nullptr) {
        return 0;
    }
    if (element->GetElementType() == eFileUpload) {
        ++m_nUploadElements;
    }
    m_elements.InsertAt(index, element);
    // The names stay indexed: a page's elements put back one by one (an
    // undo) ask for each one's name.
    if (m_nameIndex && IsValidIndex(index))
        m_nameIndex->Add(element, index, index == m_elements.GetSize() - 1);
    return 1;
}

void CFormElementContainer::RemoveElement(int index, bool bDelete)
{
    if (!IsValidIndex(index)) {
        return;
    }
    CFormElement* element = m_elements.GetAt(index);
    if (element->GetElementType() == eFileUpload) {
        --m_nUploadElements;
    }
    m_elements.RemoveAt(index);
    // The index holds bare element pointers, so it has to go before the element is freed below.
    // With bDelete false the element passes to the caller, who must then free it.
    DropNameIndex();
    if (bDelete) {
        element->Destroy();
        delete element;
    }
}

void CFormElementContainer::RemoveElement(CFormElement* element, bool bDelete)
{
    // An element that is not in the list gives -1, which the other overload ignores.
    RemoveElement(GetElementIndex(element), bDelete);
}

void CFormElementContainer::Destroy()
{
    // Going from the back, no remaining entry has to move and the indices still to come stay
    // valid.
    for (int i = m_elements.GetSize() - 1; i >= 0; --i) {
        RemoveElement(i, true);
    }
}

int CFormElementContainer::ReplaceElement(int index, CFormElement* element)
{
    if (!IsValidIndex(index) || element == nullptr) {
        return 0;
    }
    CFormElement* old = m_elements.GetAt(index);
    // Replacing an element with itself succeeds and changes nothing; without this test it would be
    // freed and then listed again.
    if (old != element) {
        old->Destroy();
        delete old;
        m_elements.SetAt(index, element);
        DropNameIndex();
    }
    return 1;
}

int CFormElementContainer::ReplaceElementEx(CFormElement* oldElement, CFormElement* newElement)
{
    const int index = GetElementIndex(oldElement);
    // On 0 the list is unchanged and newElement still belongs to the caller.
    if (index < 0 || newElement == nullptr) {
        return 0;
    }
    m_elements.SetAt(index, newElement);
    DropNameIndex();
    return 1;
}

int CFormElementContainer::GetElementIndex(CFormElement* element)
{
    if (element == nullptr) {
        return -1;
    }
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i) == element) {
            return i;
        }
    }
    return -1;
}

bool CFormElementContainer::ContainsElement(CFormElement* element)
{
    if (const SNameIndex* index = element ? NameIndex() : nullptr)
        return index->members.contains(element);
    return GetElementIndex(element) >= 0;
}

int CFormElementContainer::GetElementIndexByName(const QString& name)
{
    if (name.isEmpty()) {
        return -1;
    }
    if (SNameIndex* index = NameIndex()) {
        if (index->indicesStale)
            index->TakeIndices(m_elements);
        // An unknown name falls back to the default pair and gives -1, as the walk below does.
        return index->firstOfName.value(name.toCaseFolded(), {-1, nullptr}).index;
    }
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->GetName().compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool CFormElementContainer::IsNameUnique(const QString& name, int skipIndex)
{
    // The index knows one holder per name, so it cannot tell whether an element other than the one
    // at skipIndex also has it; that question needs the walk. Stale positions do no harm here,
    // since only the presence of the name counts.
    if (const SNameIndex* index = skipIndex < 0 ? NameIndex() : nullptr) {
        return !index->firstOfName.contains(name.toCaseFolded());
    }
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (i != skipIndex && m_elements.GetAt(i)->GetName().compare(name, Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return true;
}

CFormElement* CFormElementContainer::FindElementByType(EElementType type)
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->GetElementType() == type) {
            return m_elements.GetAt(i);
        }
    }
    return nullptr;
}

int CFormElementContainer::IsFileUploadPresent()
{
    // Looks for both upload types in the list itself, whereas m_nUploadElements counts only
    // eFileUpload.
    return (FindElementByType(eFileUpload) != nullptr || FindElementByType(eFileUploadEx) != nullptr) ? 1 : 0;
}

int CFormElementContainer::IsSubmitButtonPresent()
{
    return FindElementByType(eSubmitButton) != nullptr ? 1 : 0;
}

int CFormElementContainer::IsValidationsPresent()
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->IsValidationsPresent()) {
            return 1;
        }
    }
    return 0;
}

bool CFormElementContainer::IsDBSupportRequired()
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->IsDBSupportRequired()) {
            return true;
        }
    }
    return false;
}

bool CFormElementContainer::IsSpecialFieldsPresent()
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->IsSpecialField()) {
            return true;
        }
    }
    return false;
}

int CFormElementContainer::GetUserFieldCount()
{
    int count = 0;
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (!m_elements.GetAt(i)->IsSpecialField()) {
            ++count;
        }
    }
    return count;
}

// An element named "email" in whatever case wins over one whose name merely contains it in lower
// case, and the last match of each sort is kept. With "workemail", "Email" and "email_2" at 0 to
// 2, named is 1 and containing is 2, so the result is 1; with neither sort present it is -1.
int CFormElementContainer::FindAnEmailField()
{
    int named = -1;
    int containing = -1;
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        const QString name = m_elements.GetAt(i)->GetName();
        if (name.compare(QLatin1String("email"), Qt::CaseInsensitive) == 0) {
            named = i;
        }
        if (name.contains(QLatin1String("email"), Qt::CaseSensitive)) {
            containing = i;
        }
    }
    return named >= 0 ? named : containing;
}

QString CFormElementContainer::GetFieldListSignature()
{
    QStringList names;
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        CFormElement* element = m_elements.GetAt(i);
        if (element->SuggestSaving()) {
            names.append(element->GetName());
        }
    }
    // Plain code-unit order, so the signature does not depend on the locale.
    std::sort(names.begin(), names.end());
    // Sorted names make the signature independent of the element order: fields "b" and "a" give
    // "a;b;" whichever comes first. Each name is closed by a semicolon, and a list with nothing to
    // save gives an empty string.
    QString signature;
    for (const QString& name : names) {
        signature += name;
        signature += QLatin1Char(';');
    }
    return signature;
}

void CFormElementContainer::InitVisualStyleForAllElements(CFormStyle* formStyle, CFormStyle2* formStyle2)
{
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        m_elements.GetAt(i)->InitVisualStyle(formStyle, formStyle2, false);
    }
}

int CFormElementContainer::AssignSimilarUniqueName(CFormElement* element)
{
    const QString base = element->GetName();
    QString candidate = base;
    // Numbering starts at 2: with "Name" and "Name2" listed, a new "Name" becomes "Name3". An
    // element that is already in the list meets its own name here and gets a number too.
    for (long n = 2; !IsNameUnique(candidate, -1); ++n) {
        candidate = base + QString::number(n);
    }
    element->SetName(candidate);
    return 1;
}

void CFormElementContainer::MoveElementUp(int index)
{
    // The ends are handled here because SwapElements throws for an index outside the list.
    if (index <= 0 || !IsValidIndex(index)) {
        return;
    }
    SwapElements(index - 1, index);
}

void CFormElementContainer::MoveElementDown(int index)
{
    if (!IsValidIndex(index) || index == m_elements.GetSize() - 1) {
        return;
    }
    SwapElements(index, index + 1);
}

void CFormElementContainer::SwapElements(int first, int second)
{
    if (!IsValidIndex(first) || !IsValidIndex(second)) {
        throw std::invalid_argument("element index outside the list");
    }
    CFormElement* element = m_elements.GetAt(first);
    m_elements.SetAt(first, m_elements.GetAt(second));
    m_elements.SetAt(second, element);
    // The recorded indices no longer fit, and among elements that share a name the first may now
    // be another one.
    DropNameIndex();
}

int CFormElementContainer::SwitchElement(CFormElement* element, int newIndex)
{
    const int current = GetElementIndex(element);
    if (current < 0) {
        return 0; // not ours to move
    }
    if (current == newIndex) {
        return 1;
    }
    if (!IsValidIndex(newIndex)) {
        return 0;
    }
    if (newIndex > current) {
        // Inserted before the entry at newIndex, then taken out of its old
        // place: it ends one before newIndex.
        m_elements.InsertAt(newIndex, element);
        // Moving A to 2 in A B C D gives A B A C D and then B A C D, so A ends at 1. A newIndex of
        // current + 1 therefore leaves the order as it was.
        m_elements.RemoveAt(current);
    } else {
        // Moving towards the front, the removal shifts no entry before newIndex, so the element
        // lands exactly there: D moved to 1 in A B C D gives A D B C.
        m_elements.RemoveAt(current);
        m_elements.InsertAt(newIndex, element);
    }
    DropNameIndex();
    return 1;
}

// An exchange sort: after each round of i, the entry that belongs first among the rest stands at
// i. The tab index decides, so 0 comes before 1 wherever the elements lie, and the bottom edge is
// compared only between equal tab indices.
void CFormElementContainer::SortBasedOnYAxis()
{
    const int size = m_elements.GetSize();
    for (int i = 0; i < size; ++i) {
        for (int j = i + 1; j < size; ++j) {
            // Fetched again on each step, because a swap puts another element at i.
            CFormElement* a = m_elements.GetAt(i);
            CFormElement* b = m_elements.GetAt(j);
            const int tabA = a->GetTabIndex();
            const int tabB = b->GetTabIndex();
            const bool swap = tabA != tabB
                                  ? tabA > tabB
                                  : a->GetElementRect().GetBottom() > b->GetElementRect().GetBottom();
            if (swap) {
                SwapElements(i, j);
            }
        }
    }
}

int CFormElementContainer::CountSimilarElements(EElementType type)
{
    if (const SNameIndex* index = NameIndex()) {
        return index->countOfType.value(type, 0);
    }
    int count = 0;
    for (int i = 0; i < m_elements.GetSize(); ++i) {
        if (m_elements.GetAt(i)->GetElementType() == type) {
            ++count;
        }
    }
    return count;
}

void CFormElementContainer::AssignUniqueName(CFormElement* element)
{
    // The new element is not listed yet, so the first of its type gets the bare prefix. With
    // prefix "Text" and two of the type listed, "Text2" is tried first, then "Text3" if that is
    // taken. Starting at the count skips numbers that are probably in use.
    int n = CountSimilarElements(element->GetElementType());
    const QString prefix = element->GetElementNamePrefix();
    auto candidateFor = [&prefix](int number) {
        return number == 0 ? prefix : prefix + QString::number(number);
    };
    QString candidate = candidateFor(n);
    while (!IsNameUnique(candidate, -1)) {
        candidate = candidateFor(++n);
    }
    element->SetName(candidate);
    if (element->GetCaption().isEmpty()) {
        // A button's caption is its visible label: the number that tells
        // the second Submit from the first belongs in its name only.
        element->SetCaption(dynamic_cast<CFormButton*>(element) != nullptr ? prefix : candidate);
    }
}

void CFormElementContainer::AddSpecialFields()
{
    // The order in which a new form lists them.
    ElementPtr fields[] = {
        ElementPtr(new CFormSubmissionTime), ElementPtr(new CFormSubmissionDate),
        ElementPtr(new CVisitorIP),          ElementPtr(new CRefererPage),
        ElementPtr(new CUserAgent),          ElementPtr(new CUsersOperatingSystem),
        ElementPtr(new CVisitorsBrowser),    ElementPtr(new CUniqueID),
    };
    // Ownership passes one field at a time. If AddElement throws, the refused field and those
    // after it are freed with the array, while those already added belong to the list.
    for (ElementPtr& field : fields) {
        AddElement(field.get());
        field.release();
    }
}
