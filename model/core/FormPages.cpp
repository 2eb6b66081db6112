/*
 * Models the pages of a form: a page lists its elements by name, owns its sections and conditions,
 * and has an id that its elements carry too. The elements live in a separate container, which
 * methods needing the objects take as a parameter. Because the id decides membership first and the
 * name is only a fallback, adding elements to a page or renewing its id also writes the id into
 * them. The page container keeps the pages in order, finds the page of an element, sorts elements
 * by page and position, and separates pages that share an id.
 */
#include "FormPages.h"

#include <QHash>
#include <QSet>

#include "Conditions.h"
#include "ElementCodeGen.h"
#include "ElementContainerIntf.h"
#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "Utils.h"

// --- CPageElement ---

CPageElement::~CPageElement() = default;

int CPageElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("FormElementName"), m_strElementName);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CPageElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("FormElementName"), m_strElementName);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

int CPageElementArray::Save(CAbstractArchiver* archiver)
{
    SaveItems(archiver, _getClassName(), 1);
    return 1;
}

int CPageElementArray::Load(CAbstractArchiver* archiver)
{
    LoadItems(archiver, _getClassName());
    return 1;
}

// --- CFormSectionData ---

CFormSectionData::CFormSectionData() : m_pConditions(std::make_unique<CConditions>()) {}

// The source gets a fresh empty CConditions because the methods here use the pointer without
// testing it, so a moved-from section must still have one.
CFormSectionData::CFormSectionData(CFormSectionData&& other) noexcept
    : m_nTopY(other.m_nTopY), m_nBottomY(other.m_nBottomY), m_pConditions(std::move(other.m_pConditions))
{
    other.m_pConditions = std::make_unique<CConditions>();
}

CFormSectionData& CFormSectionData::operator=(CFormSectionData&& other) noexcept
{
    // Without this test a self-move would end by replacing the section's own conditions with empty
    // ones.
    if (this != &other) {
        m_nTopY = other.m_nTopY;
        m_nBottomY = other.m_nBottomY;
        m_pConditions = std::move(other.m_pConditions);
        other.m_pConditions = std::make_unique<CConditions>();
    }
    return *this;
}

CFormSectionData::~CFormSectionData() = default;

int CFormSectionData::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("TopY"), static_cast<qint32>(m_nTopY));
    ar.Save(QStringLiteral("BottomY"), static_cast<qint32>(m_nBottomY));
    m_pConditions->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

// Reads in the order Save writes, with the conditions nested inside the section's object.
int CFormSectionData::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 value = 0;
    ar.Load(QStringLiteral("TopY"), value);
    m_nTopY = value;
    ar.Load(QStringLiteral("BottomY"), value);
    m_nBottomY = value;
    m_pConditions->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// Does not reorder the values: top has to be the smaller one, as the overlap test and
// GetSectionOfElement take it to be.
void CFormSectionData::SetRect(int top, int bottom)
{
    m_nTopY = top;
    m_nBottomY = bottom;
}

// The target keeps its own CConditions object, which is filled, not replaced.
void CFormSectionData::CopyTo(CFormSectionData* target) const
{
    target->m_nTopY = m_nTopY;
    target->m_nBottomY = m_nBottomY;
    m_pConditions->CopyTo(target->m_pConditions.get());
}

// The caller owns the copy; CFormPage::CopyTo passes it on to the target's section list.
CFormSectionData* CFormSectionData::Clone() const
{
    auto* copy = new CFormSectionData;
    CopyTo(copy);
    return copy;
}

bool CFormSectionData::Compare(const CFormSectionData* other) const
{
    return other && m_nTopY == other->m_nTopY && m_nBottomY == other->m_nBottomY &&
           m_pConditions->Compare(other->m_pConditions.get());
}

// Writes the script that ties a section's div to its conditions. A section without conditions adds
// neither includes nor code to the page.
void CFormSectionData::GenerateCode(const QString& name, const QString& divId, IElementContainer* elements,
                                    IElementCodeGen* writer)
{
    if (m_pConditions->GetCount() <= 0)
        return;
    writer->AddGlobalize();
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("CalcJSFolder"), folder);
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(CUtils::CombinePath(folder, QStringLiteral("jquery.zun.FormCalc.js")), false);
    AddJSFunction(name, divId, elements, writer);
}

void CFormSectionData::AddJSFunction(const QString& /*name*/, const QString& divId,
                                     IElementContainer* /*elements*/, IElementCodeGen* writer)
{
    const QString formName = writer->GetFormName();
    // All three are single-quoted script strings; for ordinary conditions the
    // escaper only puts a backslash before each quote.
    const QString code = CStringUtils::EscapeJSString(
        m_pConditions->GenerateClientSideCode(formName, writer->GetLocaleInfo()));
    // The "#" makes the div's id a jQuery selector.
    const QString selector = CStringUtils::EscapeJSString(QLatin1Char('#') + divId);
    // One arg call with three values fills the places in a single pass, so a "%1" or "%2" inside
    // the condition code stays as it is. Chained calls would replace it.
    writer->AddJavaScriptCode(QStringLiteral("$('%1').dispCondition('%2','%3');")
                                  .arg(selector, code, CStringUtils::EscapeJSString(formName)));
}

int CFormSectionArray::Save(CAbstractArchiver* archiver)
{
    SaveItems(archiver, _getClassName(), 1);
    return 1;
}

int CFormSectionArray::Load(CAbstractArchiver* archiver)
{
    LoadItems(archiver, _getClassName());
    return 1;
}

// --- CFormPage ---

quint32 CFormPage::NextID()
{
    // Increments first, so m_snIDTop is the last id given out. DoesElementBelongToThisPage reads
    // an element id of 0 as "none set", so 0 must not become the id of a page.
    return ++m_snIDTop;
}

CFormPage::CFormPage()
    : m_pElements(std::make_unique<CPageElementArray>()), m_pSections(std::make_unique<CFormSectionArray>()),
      m_pConditions(std::make_unique<CConditions>()), m_nPageID(NextID())
{
}

// The id moves along because the elements carry it and must still match. The source gets new empty
// lists and conditions, which its methods use without a null test.
CFormPage::CFormPage(CFormPage&& other) noexcept
    : m_strPageTitle(other.m_strPageTitle), m_pElements(std::move(other.m_pElements)),
      m_pSections(std::move(other.m_pSections)), m_bShowOnCondition(other.m_bShowOnCondition),
      m_pConditions(std::move(other.m_pConditions)), m_nPageID(other.m_nPageID), m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight)
{
    other.m_pElements = std::make_unique<CPageElementArray>();
    other.m_pSections = std::make_unique<CFormSectionArray>();
    other.m_pConditions = std::make_unique<CConditions>();
}

CFormPage& CFormPage::operator=(CFormPage&& other) noexcept
{
    // As with sections, the test keeps a self-move from emptying the page.
    if (this != &other) {
        m_strPageTitle = other.m_strPageTitle;
        m_pElements = std::move(other.m_pElements);
        m_pSections = std::move(other.m_pSections);
        m_bShowOnCondition = other.m_bShowOnCondition;
        m_pConditions = std::move(other.m_pConditions);
        m_nPageID = other.m_nPageID;
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        other.m_pElements = std::make_unique<CPageElementArray>();
        other.m_pSections = std::make_unique<CFormSectionArray>();
        other.m_pConditions = std::make_unique<CConditions>();
    }
    return *this;
}

CFormPage::~CFormPage() = default;

int CFormPage::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Load branches on this number: 4 brought the page size and 5 the id. A further field needs a
    // higher number here and a test for it there.
    ar.StartSavingObject(_getClassName(), 5);
    m_pElements->Save(archiver);
    m_pSections->Save(archiver);
    ar.Save(QStringLiteral("PageTitle"), m_strPageTitle);
    ar.Save(QStringLiteral("ShowOnCondition"), static_cast<qint32>(m_bShowOnCondition ? 1 : 0));
    m_pConditions->Save(archiver);
    ar.Save(QStringLiteral("PageWidth"), static_cast<qint32>(m_nWidth));
    ar.Save(QStringLiteral("PageHeight"), static_cast<qint32>(m_nHeight));
    // Stored as signed; Load casts back to unsigned, so the upper half of the id range survives
    // the round trip.
    ar.Save(QStringLiteral("InternalID"), static_cast<qint32>(m_nPageID));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormPage::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pElements->Load(archiver);
    m_pSections->Load(archiver);
    ar.Load(QStringLiteral("PageTitle"), m_strPageTitle);
    qint32 value = 0;
    ar.Load(QStringLiteral("ShowOnCondition"), value);
    m_bShowOnCondition = value != 0;
    m_pConditions->Load(archiver);
    // Cleared before the version test, so a page from a version below 4 ends up with size 0 by 0
    // and not with what the object held before.
    m_nWidth = 0;
    m_nHeight = 0;
    if (version >= 4) {
        ar.Load(QStringLiteral("PageWidth"), value);
        m_nWidth = value;
        ar.Load(QStringLiteral("PageHeight"), value);
        m_nHeight = value;
    }
    // A page from an older version keeps the id its constructor gave it. Otherwise the counter is
    // raised when the loaded id is above it: with the counter at 3 and a loaded id of 7 it becomes
    // 8, and the next new page gets 9. An equal id needs no raise, since NextID increments first.
    if (version >= 5) {
        ar.Load(QStringLiteral("InternalID"), value);
        m_nPageID = static_cast<quint32>(value);
        // New pages must not take an id that a loaded page holds.
        if (m_snIDTop < m_nPageID)
            m_snIDTop = m_nPageID + 1;
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

void CFormPage::SetPageSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
}

void CFormPage::AddElement(CFormElement* element)
{
    // Set before the search for the name, so an element that is already listed still gets this
    // page's id.
    element->SetPageID(m_nPageID);
    const QString name = element->GetName();
    for (int i = 0; i < m_pElements->GetSize(); ++i) {
        if (m_pElements->GetAt(i)->GetElementName() == name)
            return;
    }
    m_pElements->Add(new CPageElement(name));
}

// Replaces the whole list, in the order given. Gives the same result as AddElement for each
// element in turn, but finds repeated names through a hash set instead of searching the list every
// time.
void CFormPage::SetElements(const std::vector<CFormElement*>& elements)
{
    m_pElements->RemoveAll();
    QSet<QString> listed;
    listed.reserve(qsizetype(elements.size()));
    for (CFormElement* element : elements) {
        // Also done for an element whose name is already listed, as in AddElement.
        element->SetPageID(m_nPageID);
        QString name = element->GetName();
        if (listed.contains(name))
            continue;
        m_pElements->Add(new CPageElement(name));
        // The name is moved away only here, after the entry has been made from it.
        listed.insert(std::move(name));
    }
}

// The page knows its elements by name only, so it has to be told of a rename; otherwise the entry
// no longer leads to the element. The old name is matched in any case, and all matching entries
// are changed.
void CFormPage::RenameElement(const QString& oldName, const QString& newName)
{
    for (int i = 0; i < m_pElements->GetSize(); ++i) {
        CPageElement* entry = m_pElements->GetAt(i);
        if (entry && entry->GetElementName().compare(oldName, Qt::CaseInsensitive) == 0)
            entry->SetElementName(newName);
    }
}

void CFormPage::ClearElements()
{
    m_pElements->RemoveAll();
}

int CFormPage::GetElementCount() const
{
    return m_pElements->GetSize();
}

// Null has three causes: no entry at the index, no container, or a name the container does not
// know.
CFormElement* CFormPage::GetElementAt(IElementContainer* elements, int index) const
{
    CPageElement* entry = m_pElements->GetAt(index);
    if (!entry || !elements)
        return nullptr;
    return elements->GetElementByName(entry->GetElementName());
}

// The result has one place per listed name, in list order, with null where the element is missing,
// so callers must test each pointer. The container is indexed once, which saves a search through
// it for every name.
std::vector<CFormElement*> CFormPage::GetElements(IElementContainer* elements) const
{
    std::vector<CFormElement*> found(size_t(m_pElements->GetSize()), nullptr);
    if (!elements)
        return found;
    // As the container's own look-up: names compared without case, the
    // first element of a name wins.
    QHash<QString, CFormElement*> byName;
    const int count = elements->GetElementCount();
    byName.reserve(count);
    for (int i = 0; i < count; ++i) {
        CFormElement* element = elements->GetElementAt(i);
        const QString name = element ? element->GetName().toCaseFolded() : QString();
        if (!name.isEmpty() && !byName.contains(name))
            byName.insert(name, element);
    }
    for (int i = 0; i < m_pElements->GetSize(); ++i)
        found[size_t(i)] = byName.value(m_pElements->GetAt(i)->GetElementName().toCaseFolded());
    return found;
}

// An element's own page id settles the matter when it is set. The name list is asked only for an
// ordinary element with id 0; a special field with id 0 is compared by id and so belongs to no
// page with a real id.
bool CFormPage::DoesElementBelongToThisPage(CFormElement* element) const
{
    if (element->GetPageID() != 0 || element->IsSpecialField())
        return element->GetPageID() == m_nPageID;
    const QString name = element->GetName();
    for (int i = 0; i < m_pElements->GetSize(); ++i) {
        if (m_pElements->GetAt(i)->GetElementName() == name)
            return true;
    }
    return false;
}

// The page takes over the section. An index equal to the count puts it last, and so does any index
// out of range, such as -1.
void CFormPage::AddSection(CFormSectionData* section, int index)
{
    for (int i = 0; i < m_pSections->GetSize(); ++i) {
        if (m_pSections->GetAt(i) == section)
            return; // held once: freed once
    }
    if (index >= 0 && index <= m_pSections->GetSize())
        m_pSections->InsertAt(index, section);
    else
        m_pSections->Add(section);
}

// Gives the section back without deleting it, so it is the caller's again. Returns the index it
// had, which AddSection accepts to put it back, or -1 when the page does not hold it.
int CFormPage::RemoveSection(CFormSectionData* section)
{
    int removed = -1;
    // Runs backwards because detaching shifts the sections behind it.
    for (int i = m_pSections->GetSize() - 1; i >= 0; --i) {
        if (m_pSections->GetAt(i) == section) {
            static_cast<void>(m_pSections->DetachAt(i));
            removed = i;
        }
    }
    return removed;
}

void CFormPage::ClearSections()
{
    m_pSections->RemoveAll();
}

int CFormPage::GetSectionCount() const
{
    return m_pSections->GetSize();
}

CFormSectionData* CFormPage::GetSection(int index) const
{
    return m_pSections->GetAt(index);
}

// Gives 0 when there is no section at the index, which cannot be told from a section that starts
// at 0.
int CFormPage::GetSectionTop(int index) const
{
    const CFormSectionData* section = GetSection(index);
    return section ? section->GetTopY() : 0;
}

int CFormPage::GetSectionBottom(int index) const
{
    const CFormSectionData* section = GetSection(index);
    return section ? section->GetBottomY() : 0;
}

// Takes each pair once and tests whether the top or bottom of the later section lies strictly
// inside the earlier one. Sections that merely touch, such as 0 to 100 and 100 to 200, therefore
// do not count.
bool CFormPage::IsSectionsOverlapping() const
{
    const int count = GetSectionCount();
    for (int i = 0; i < count; ++i) {
        const int top = GetSectionTop(i);
        const int bottom = GetSectionBottom(i);
        for (int j = i + 1; j < count; ++j) {
            const int otherTop = GetSectionTop(j);
            const int otherBottom = GetSectionBottom(j);
            if ((otherTop > top && otherTop < bottom) || (otherBottom > top && otherBottom < bottom))
                return true;
        }
    }
    return false;
}

// Puts at each place the smallest top of those remaining: 200, 50, 120 becomes 50, 200, 120 and
// then 50, 120, 200. Section indexes held from before are no longer valid afterwards.
void CFormPage::SortPageSections()
{
    const int count = GetSectionCount();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (GetSectionTop(j) < GetSectionTop(i))
                m_pSections->Swap(i, j);
        }
    }
}

// The element must lie wholly in the section, with the top edge included and the bottom edge not:
// in a section from 100 to 200, an element from 100 to 199 is inside and one that ends at 200 is
// not. The first section that fits wins.
CFormSectionData* CFormPage::GetSectionOfElement(CFormElement* element) const
{
    if (!DoesElementBelongToThisPage(element))
        return nullptr;
    const CElementRect rect = element->GetElementRect();
    // An element without a rectangle has no position to compare, so it is in no section.
    if (rect.IsNullRect())
        return nullptr;
    for (int i = 0; i < GetSectionCount(); ++i) {
        CFormSectionData* section = GetSection(i);
        if (rect.GetTop() >= section->GetTopY() && rect.GetBottom() < section->GetBottomY())
            return section;
    }
    return nullptr;
}

// Takes a new id and hands it to the listed elements. Without a container they keep the old id
// and, as the id goes before the name, no longer count as belonging to this page.
void CFormPage::UpdateID(IElementContainer* elements)
{
    m_nPageID = NextID();
    if (!elements)
        return;
    for (int i = 0; i < m_pElements->GetSize(); ++i) {
        if (CFormElement* element = elements->GetElementByName(m_pElements->GetAt(i)->GetElementName()))
            element->SetPageID(m_nPageID);
    }
}

// The target keeps its own id, so the two pages stay distinct. Its lists are emptied before they
// are filled, so the target must not be this page itself.
void CFormPage::CopyTo(CFormPage* target) const
{
    target->m_strPageTitle = m_strPageTitle;
    target->m_pElements->RemoveAll();
    for (int i = 0; i < m_pElements->GetSize(); ++i)
        target->m_pElements->Add(new CPageElement(*m_pElements->GetAt(i)));
    target->m_pSections->RemoveAll();
    for (int i = 0; i < m_pSections->GetSize(); ++i)
        target->m_pSections->Add(m_pSections->GetAt(i)->Clone());
    target->m_bShowOnCondition = m_bShowOnCondition;
    m_pConditions->CopyTo(target->m_pConditions.get());
    target->m_nWidth = m_nWidth;
    target->m_nHeight = m_nHeight;
}

// The copy has a new id from its constructor and lists the same names, yet elements that carry the
// original's id still belong to the original.
CFormPage* CFormPage::Clone() const
{
    auto* copy = new CFormPage;
    CopyTo(copy);
    return copy;
}

// Covers the page's own settings and conditions; its id, element names and sections are left out.
bool CFormPage::Compare(const CFormPage* other) const
{
    return other && m_strPageTitle == other->m_strPageTitle && m_nWidth == other->m_nWidth &&
           m_nHeight == other->m_nHeight && m_bShowOnCondition == other->m_bShowOnCondition &&
           m_pConditions->Compare(other->m_pConditions.get());
}

int CPageArray::Save(CAbstractArchiver* archiver)
{
    SaveItems(archiver, _getClassName(), 1);
    return 1;
}

int CPageArray::Load(CAbstractArchiver* archiver)
{
    LoadItems(archiver, _getClassName());
    return 1;
}

// --- CFormPageContainer ---

CFormPageContainer::CFormPageContainer() : m_pPages(std::make_unique<CPageArray>()) {}

// The source gets a new empty page list, so it can still be used as a container without pages.
CFormPageContainer::CFormPageContainer(CFormPageContainer&& other) noexcept
    : m_pPages(std::move(other.m_pPages)), m_bLoaded(other.m_bLoaded)
{
    other.m_pPages = std::make_unique<CPageArray>();
}

CFormPageContainer& CFormPageContainer::operator=(CFormPageContainer&& other) noexcept
{
    if (this != &other) {
        m_pPages = std::move(other.m_pPages);
        m_bLoaded = other.m_bLoaded;
        other.m_pPages = std::make_unique<CPageArray>();
    }
    return *this;
}

CFormPageContainer::~CFormPageContainer() = default;

int CFormPageContainer::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    m_pPages->Save(archiver);
    ar.Save(QStringLiteral("IsLoaded"), static_cast<qint32>(m_bLoaded ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormPageContainer::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pPages->Load(archiver);
    // Version 1 did not store the flag, so such a document counts as loaded.
    if (version > 1) {
        qint32 value = 0;
        ar.Load(QStringLiteral("IsLoaded"), value);
        m_bLoaded = value != 0;
    } else {
        m_bLoaded = true;
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

int CFormPageContainer::AddPage()
{
    return m_pPages->Add(new CFormPage);
}

CFormPage* CFormPageContainer::GetPage(int index) const
{
    return m_pPages->GetAt(index);
}

// Creates a page only for index 0 of an empty container. Any other index without a page gives
// null, so a wrong index cannot add pages.
CFormPage* CFormPageContainer::GetCreatePage(int index)
{
    CFormPage* page = GetPage(index);
    if (!page && index == 0 && GetPageCount() == 0)
        page = GetPage(AddPage());
    return page;
}

int CFormPageContainer::GetPageCount() const
{
    return m_pPages->GetSize();
}

void CFormPageContainer::InsertPage(int index, CFormPage* page)
{
    m_pPages->InsertAt(index, page);
}

// The page is detached and returned, which leaves deleting it to the caller.
CFormPage* CFormPageContainer::RemovePage(int index)
{
    return m_pPages->DetachAt(index);
}

void CFormPageContainer::RemoveAll()
{
    m_pPages->DetachAll();
}

// A form with a single page counts as having none; DoesElementBelongsToPage relies on this.
bool CFormPageContainer::HasPages() const
{
    return GetPageCount() >= 2;
}

bool CFormPageContainer::IsInited() const
{
    const CFormPage* first = GetPage(0);
    return first && first->IsPageSizeInitialized();
}

// The first page that claims the element wins. The result is -1 when no page does, as for special
// fields without a page id.
int CFormPageContainer::GetPageOfElement(CFormElement* element) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->DoesElementBelongToThisPage(element))
            return i;
    }
    return -1;
}

CFormPage* CFormPageContainer::GetPagePtrOfElement(CFormElement* element) const
{
    // The index may be -1 here, so GetPage has to answer null for it.
    return GetPage(GetPageOfElement(element));
}

// On a form with one page or none, page 0 holds all elements, whatever their ids and names say.
bool CFormPageContainer::DoesElementBelongsToPage(int index, CFormElement* element) const
{
    if (HasPages() || index != 0) {
        const CFormPage* page = GetPage(index);
        return page && page->DoesElementBelongToThisPage(element);
    }
    return true;
}

int CFormPageContainer::GetMaxNumElementsInPage() const
{
    int most = 0;
    for (int i = 0; i < GetPageCount(); ++i)
        most = qMax(most, GetPage(i)->GetElementCount());
    return most;
}

// The two maxima are taken separately, so the result can match no single page: 800 by 300 and 400
// by 900 give 800 by 900.
void CFormPageContainer::GetLargetPageSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        width = qMax(width, GetPage(i)->GetWidth());
        height = qMax(height, GetPage(i)->GetHeight());
    }
}

// Returns 1, -1 or 0 for the elements at two indexes of the container, by the first key that
// differs: page, tab index, bottom, left, top, then name. An element on no page has page -1 and so
// comes before those of page 0.
int CFormPageContainer::CompareElements(CFormElementContainer* elements, int a, int b) const
{
    CFormElement* first = elements->GetElementAt(a);
    CFormElement* second = elements->GetElementAt(b);
    const int page = GetPageOfElement(first);
    const CElementRect one = first->GetElementRect();
    const CElementRect other = second->GetElementRect();
    const int keys[5][2] = {
        {page, GetPageOfElement(second)},
        {first->GetTabIndex(), second->GetTabIndex()},
        {one.GetBottom(), other.GetBottom()},
        {one.GetLeft(), other.GetLeft()},
        {one.GetTop(), other.GetTop()},
    };
    // The fourth key is reached only when the pages are equal, so testing the first element's page
    // for "no page" covers both elements.
    for (int k = 0; k < 5; ++k) {
        // Elements on no page (the special fields) keep their order past
        // their tab index and bottom.
        if (k == 3 && page < 0)
            return 0;
        if (keys[k][0] > keys[k][1])
            return 1;
        if (keys[k][0] < keys[k][1])
            return -1;
    }
    // Names are unique whatever their case: the order of the elements of a
    // page follows from where they stand, never from the order they were
    // listed in before.
    const int names = first->GetName().toCaseFolded().compare(second->GetName().toCaseFolded());
    return names > 0 ? 1 : (names < 0 ? -1 : 0);
}

// One order for one set of elements where they stand, whatever order they
// were in; elements on no page keep their order past tab index and bottom.
void CFormPageContainer::SortElements(CFormElementContainer* elements)
{
    // Each pass carries the greatest element of the range to its end, so the next pass can stop
    // one place earlier. Only neighbours that compare as 1 change places, so elements that compare
    // as equal keep their order.
    for (int end = elements->GetElementCount(); end > 1; --end) {
        bool swapped = false;
        for (int i = 1; i < end; ++i) {
            if (CompareElements(elements, i - 1, i) == 1) {
                elements->SwapElements(i - 1, i);
                swapped = true;
            }
        }
        // A pass without a swap means the elements are already in order.
        if (!swapped)
            break;
    }
}

// Gives a page a new id when a later one has the same; the last page of such a group keeps the old
// id. With three pages of id 5 and the counter at 5, the first becomes 6, the second 7 and the
// third stays 5. The listed elements of a changed page get the new id with it.
void CFormPageContainer::FixPageUniqueIDs(IElementContainer* elements)
{
    const int count = GetPageCount();
    for (int i = 0; i + 1 < count; ++i) {
        CFormPage* page = GetPage(i);
        for (int j = i + 1; j < count; ++j) {
            // The page's id is read afresh each time, so after a change the remaining pages are
            // compared with the new one.
            if (GetPage(j)->GetPageID() == page->GetPageID())
                page->UpdateID(elements);
        }
    }
}
