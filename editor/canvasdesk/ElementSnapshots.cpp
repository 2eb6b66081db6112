/*
 * Decides whether an edit changed anything by comparing the before and after snapshots of an
 * object. Each IsDifferent first casts the other snapshot to its own class, so a null or a
 * snapshot of another kind counts as different. Contents are compared only after that.
 */
#include "ElementSnapshots.h"

#include "FormElement.h"
#include "FormPages.h"
#include "GroupItems.h"

#include <utility>

CElementWrapper::CElementWrapper(CFormElement* element, CListCopies copies)
    : m_element(element), m_copies(std::move(copies))
{
}

CElementWrapper::~CElementWrapper()
{
    if (m_element) {
        m_element->Destroy();
        delete m_element;
    }
}

bool CElementWrapper::IsDifferent(IEntityPropertyContainer* other)
{
    auto* wrapper = dynamic_cast<CElementWrapper*>(other);
    // With an element missing on either side the pointers decide: two nulls are equal, one null is
    // a difference. Past this test both can be dereferenced.
    if (!wrapper || !m_element || !wrapper->m_element)
        return !wrapper || m_element != wrapper->m_element;
    return !m_element->Compare(wrapper->m_element) || m_copies != wrapper->m_copies;
}

CGroupItemWrapper::CGroupItemWrapper(CGroupItem* item, const QString& groupName)
    : m_item(item), m_groupName(groupName)
{
}

// Defined here because unique_ptr needs the complete CGroupItem to delete it, and the header only
// declares it.
CGroupItemWrapper::~CGroupItemWrapper() = default;

bool CGroupItemWrapper::IsDifferent(IEntityPropertyContainer* other)
{
    auto* wrapper = dynamic_cast<CGroupItemWrapper*>(other);
    if (!wrapper)
        return true;
    const bool sameItems =
        m_item && wrapper->m_item ? m_item->Compare(wrapper->m_item.get()) : m_item == wrapper->m_item;
    return !sameItems || m_groupName != wrapper->m_groupName;
}

bool CGroupRenameWrapper::IsDifferent(IEntityPropertyContainer* other)
{
    auto* wrapper = dynamic_cast<CGroupRenameWrapper*>(other);
    // The caption takes no part: the same name with another caption is no difference.
    return !wrapper || m_groupName != wrapper->m_groupName;
}

CPagePropertyContainer::CPagePropertyContainer(CFormPage* page) : m_page(page) {}

CPagePropertyContainer::~CPagePropertyContainer() = default;

CSectionPropertyContainer::CSectionPropertyContainer(CFormSectionData* section) : m_section(section) {}

CSectionPropertyContainer::~CSectionPropertyContainer() = default;
