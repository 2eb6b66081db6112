/*
 * Provides the common behaviour of element styles: saving the global-style flag, keeping one
 * sub-style per state, and passing calls on to a whole set. A derived style saves its own object
 * first and then calls the base, which adds a separate object after it; loading follows the same
 * order. The array owns its styles and runs each broadcast in the order in which they were added.
 */
#include "ElementStyle.h"

#include "InvalidArgException.h"

#include "EnhArchiver.h"

CElementStyle::~CElementStyle() = default;

// The empty bodies let a derived style override just the steps it needs, while the array can still
// call them on each member.
void CElementStyle::GenerateCode(IStyleCodeGen* writer) {}

void CElementStyle::Import(CFormStyle* formStyle) {}

void CElementStyle::UpdateOldFormStyle(CFormStyle* formStyle) {}

int CElementStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    ar.Save("UseGlobal", qint32(m_bUseGlobalStyle ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CElementStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    // Version 1 objects have no flag, so the current value stays, which is true for a new style.
    if (version >= 2) {
        qint32 use = m_bUseGlobalStyle ? 1 : 0;
        ar.Load("UseGlobal", use);
        m_bUseGlobalStyle = use != 0;
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// The copy ends up pointing to the same container, which neither style owns.
void CElementStyle::CopyTo(CElementStyle* other) const
{
    other->m_pContainer = m_pContainer;
    other->m_bUseGlobalStyle = m_bUseGlobalStyle;
}

// The container is left out, so styles from different sets can compare equal.
bool CElementStyle::Compare(const CElementStyle* other) const
{
    return m_bUseGlobalStyle == other->m_bUseGlobalStyle;
}

CElementStyleWithStates::CElementStyleWithStates(CSubStyle* first)
{
    m_arrSubStyles.Add(first);
}

CElementStyleWithStates::~CElementStyleWithStates() = default;

void CElementStyleWithStates::Init()
{
    m_arrSubStyles.RemoveAll();
}

CSubStyle* CElementStyleWithStates::GetCreateStateStyle(int state)
{
    // Asking for 0 and then for 1 gives the same object: the first call creates it with state 1,
    // the second finds it.
    if (state == 0)
        state = 1;
    for (int i = 0; i < m_arrSubStyles.GetSize(); ++i) {
        CSubStyle* subStyle = m_arrSubStyles.GetAt(i);
        if (subStyle->GetState() == state)
            return subStyle;
    }
    CSubStyle* subStyle = CreateSubStyle();
    // Must be set before the next lookup, since the search above matches on the state alone.
    subStyle->SetState(state);
    m_arrSubStyles.Add(subStyle);
    return subStyle;
}

int CElementStyleWithStates::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save("nitems", qint32(m_arrSubStyles.GetSize()));
    for (int i = 0; i < m_arrSubStyles.GetSize(); ++i)
        m_arrSubStyles.GetAt(i)->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CElementStyleWithStates::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    // Replaces the list instead of adding to it, so sub-style pointers fetched before a load must
    // not be used afterwards.
    m_arrSubStyles.RemoveAll();
    qint32 count = 0;
    ar.Load("nitems", count);
    for (qint32 i = 0; i < count; ++i) {
        // Owned here until loaded, so a failing load does not leak it.
        std::unique_ptr<CSubStyle> subStyle(CreateSubStyle());
        subStyle->Load(archiver);
        m_arrSubStyles.Add(subStyle.release());
    }
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

CElementStyleArray::~CElementStyleArray() = default;

CElementStyle* CElementStyleArray::GetAt(int index) const
{
    // Tested while still signed: cast to size_t, -1 would turn into a huge index.
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException("element style index out of range");
    return m_items[size_t(index)].get();
}

void CElementStyleArray::Add(CElementStyle* style)
{
    // Do not add null or the same pointer twice: broadcasts call through each entry, and each
    // entry deletes its style.
    m_items.emplace_back(style);
}

void CElementStyleArray::RemoveAll()
{
    m_items.clear();
}

void CElementStyleArray::GenerateCode(IStyleCodeGen* writer)
{
    // Order matters for CSS, where the later of two equally specific rules wins.
    for (const auto& style : m_items)
        style->GenerateCode(writer);
}

void CElementStyleArray::Import(CFormStyle* formStyle)
{
    for (const auto& style : m_items)
        style->Import(formStyle);
}

void CElementStyleArray::UpdateOldFormStyle(CFormStyle* formStyle)
{
    for (const auto& style : m_items)
        style->UpdateOldFormStyle(formStyle);
}
