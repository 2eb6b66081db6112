/*
 * Stores the parts of a style that vary by interaction state, and the array that owns them. The
 * text-box variant archives its border, background and font as one object, then lets the base
 * write the state number and class name as a second. Load must follow that order. The array takes
 * over raw pointers and deletes their objects on RemoveAll or destruction.
 */
#include "SubStyle.h"

#include <string>

#include "BoxStyles.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "InvalidArgException.h"

CSubStyle::~CSubStyle() = default;

int CSubStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save("class", qint32(m_nState));
    ar.Save("ClassName", m_strClassName);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CSubStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 state = m_nState;
    ar.Load("class", state);
    m_nState = state;
    ar.Load("ClassName", m_strClassName);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

CTextBoxSubStyle::CTextBoxSubStyle()
    : m_pBorderStyle(std::make_unique<CBorderStyle>()), m_pBgStyle(std::make_unique<CBackgroundStyle>()),
      m_pFont(std::make_unique<CHTMLFont>())
{
}

CTextBoxSubStyle::~CTextBoxSubStyle() = default;

int CTextBoxSubStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBorderStyle->Save(archiver);
    m_pBgStyle->Save(archiver);
    m_pFont->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CSubStyle::Save(archiver);
}

int CTextBoxSubStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBorderStyle->Load(archiver);
    m_pBgStyle->Load(archiver);
    m_pFont->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CSubStyle::Load(archiver);
}

CSubStyleArray::~CSubStyleArray() = default;

CSubStyle* CSubStyleArray::GetAt(int index) const
{
    // With three items, indexes 0 to 2 pass and -1 or 3 throws.
    if (index < 0 || size_t(index) >= m_items.size())
        throw CInvalidArgException("sub-style index " + std::to_string(index) + " outside the array");
    return m_items[size_t(index)].get();
}

void CSubStyleArray::Add(CSubStyle* subStyle)
{
    // The pointer must come from new and be added once only, since the array will delete it.
    m_items.emplace_back(subStyle);
}

void CSubStyleArray::RemoveAll()
{
    // Pointers got earlier from GetAt dangle after this.
    m_items.clear();
}
