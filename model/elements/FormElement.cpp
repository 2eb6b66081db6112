/*
 * Gives form elements their rectangle, their help tip and the default behaviour that the kinds
 * build on. Many defaults answer with an empty name, zero, null or no output, so a kind overrides
 * just what it supports. Some call other virtual methods and change with them, as Clone does with
 * IsCloneable, GetElementType and CopyTo. Rectangle, help tip and element each save an archive
 * object of their own and read its values back in the same order.
 */
#include "FormElement.h"

#include "EnhArchiver.h"
#include "FormElementFactory.h"

// CElementRect

CElementRect::CElementRect(int left, int top, int right, int bottom)
    : m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
}

CElementRect::~CElementRect() = default;

int CElementRect::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject("CElementRect", 1);
    ar.Save("left", qint32(m_left));
    ar.Save("top", qint32(m_top));
    ar.Save("right", qint32(m_right));
    ar.Save("bottom", qint32(m_bottom));
    ar.Save("zorder", qint32(m_zorder));
    ar.EndSavingObject("CElementRect");
    return 1;
}

int CElementRect::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject("CElementRect", &version);
    ar.Load("left", m_left);
    ar.Load("top", m_top);
    ar.Load("right", m_right);
    ar.Load("bottom", m_bottom);
    ar.Load("zorder", m_zorder);
    ar.EndLoadingObject("CElementRect");
    return 1;
}

// Resets the z-order, which SetRect alone would leave at its old value.
void CElementRect::CopyFromRect(const CRect& rect)
{
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    m_zorder = 0;
}

void CElementRect::SetRect(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

bool CElementRect::Compare(const CElementRect& other) const
{
    return m_left == other.m_left && m_top == other.m_top && m_right == other.m_right &&
           m_bottom == other.m_bottom && m_zorder == other.m_zorder;
}

// Null means all four sides at 0, whatever the z-order; an empty rectangle such as 5, 5, 5, 5 is
// not null.
bool CElementRect::IsNullRect() const
{
    return m_left == 0 && m_top == 0 && m_right == 0 && m_bottom == 0;
}

// Moves each side inward by n, so width and height shrink by twice that: 10, 10, 50, 30 with n = 5
// becomes 15, 15, 45, 25. A negative n grows the rectangle.
void CElementRect::DeflateRect(int n)
{
    m_left += n;
    m_top += n;
    m_right -= n;
    m_bottom -= n;
}

// Borders count as inside, so a rectangle with the same four sides as rect fits.
bool CElementRect::DoesFitInside(const CRect& rect) const
{
    return m_left >= rect.left && m_right <= rect.right && m_top >= rect.top && m_top <= rect.bottom &&
           m_bottom >= rect.top && m_bottom <= rect.bottom;
}

// Leaves the bottom side out: with rect running from 0 to 100, an element from 90 to 130 passes
// here but fails DoesFitInside. The full width must still fit.
bool CElementRect::DoesTopPartFitInside(const CRect& rect) const
{
    return m_left >= rect.left && m_right <= rect.right && m_top >= rect.top && m_top <= rect.bottom;
}

// The bottom edge is excluded, so of two stacked divisions only one claims an element: with 0 to
// 100 and 100 to 200, a top of 100 belongs to the second. Left and right are ignored.
bool CElementRect::StartsIn(const CRect& division) const
{
    return m_top >= division.top && m_top < division.bottom;
}

// CHelpTip

CHelpTip::~CHelpTip() = default;

int CHelpTip::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject("helptip", 1);
    ar.Save("format", qint32(m_format));
    ar.Save("string", m_text);
    ar.EndSavingObject("helptip");
    return 1;
}

int CHelpTip::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject("helptip", &version);
    qint32 format = m_format;
    ar.Load("format", format);
    m_format = format;
    ar.Load("string", m_text);
    ar.EndLoadingObject("helptip");
    return 1;
}

void CHelpTip::SetHelpTip(EHelpTipFormat format, const QString& text)
{
    m_format = format;
    m_text = text;
}

void CHelpTip::GetHelpTip(EHelpTipFormat& format, QString& text) const
{
    format = m_format;
    text = m_text;
}

// CFormElement

CFormElement::~CFormElement() = default;

int CFormElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject("FormElement", 1);
    // The id is stored as a signed 32-bit value and cast back in Load, which restores large ids
    // too: 4294967295 is stored as -1 and read as 4294967295.
    ar.Save("PageID", qint32(m_nPageID));
    ar.EndSavingObject("FormElement");
    return 1;
}

// Leaves the page id unchanged when the next object is not a "FormElement", which lets a caller
// try in two places, as CFormComponent does.
int CFormElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Documents older than the page id carry no "FormElement" object, and an
    // element may be the last thing in its file: neither is an error.
    QString next;
    if (!archiver->ReadNextClassName(next) || next != QLatin1String("FormElement"))
        return 1;
    int version = 1;
    ar.StartLoadingObject("FormElement", &version);
    qint32 pageId = qint32(m_nPageID);
    ar.Load("PageID", pageId);
    m_nPageID = quint32(pageId);
    ar.EndLoadingObject("FormElement");
    return 1;
}

void CFormElement::Destroy() {}

QString CFormElement::GetName()
{
    return QString();
}

QString CFormElement::GetInternalName()
{
    return GetName();
}

QString CFormElement::GetNameInTheFormCode()
{
    return GetName();
}

CValidationContainer* CFormElement::GetValidationContainer()
{
    return nullptr;
}

int CFormElement::IsField()
{
    return 0;
}

void CFormElement::GenerateCode(IElementCodeGen* writer) {}

void CFormElement::GenerateValidations(IValidationGen* writer) {}

int CFormElement::IsValidationsPresent()
{
    return 0;
}

// Null for a kind that does not allow cloning or that the factory cannot make. The kind's own
// CopyTo fills the clone; the default one copies nothing.
CFormElement* CFormElement::Clone()
{
    if (!IsCloneable())
        return nullptr;
    CFormElement* clone = CFormElementFactory().CreateFormElement(GetElementType());
    if (!clone)
        return nullptr;
    // The page id is not copied: the caller places the clone.
    CopyTo(clone);
    return clone;
}

int CFormElement::CopyTo(CFormElement* target)
{
    return 1;
}

int CFormElement::IsCloneable()
{
    return 0;
}

int CFormElement::NeedNameUpdateInPage()
{
    return 0;
}

// Writes to none of its arguments, so the caller gets back the values it passed in.
void CFormElement::GetNameUpdateInfo(QString& name, quint32& start, quint32& end) {}

QString CFormElement::GetTypeString()
{
    return QString();
}

QString CFormElement::GetExtraInfoString()
{
    return QString();
}

CElementRect CFormElement::GetElementRect()
{
    return CElementRect();
}

CElementRect* CFormElement::GetElementRectPtr()
{
    return nullptr;
}

void CFormElement::SetElementRect(int left, int top, int right, int bottom) {}

void CFormElement::GenerateDivBasedCode(IElementCodeGen* writer) {}

bool CFormElement::SuggestSaving()
{
    return false;
}

void CFormElement::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    size = 100;
}

bool CFormElement::IsSpecialField()
{
    return false;
}

// Nothing is compared at this level, not even the page id, so a difference has to be found by the
// kind's override.
bool CFormElement::Compare(CFormElement* other)
{
    return true;
}

void CFormElement::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) {}

void CFormElement::UpdateValue(IElementTagUpdater* updater) {}

int CFormElement::GetTabIndex()
{
    return 0;
}

void CFormElement::SetTabIndex(int tabIndex) {}

bool CFormElement::IsTabIndexSupported()
{
    return false;
}

int CFormElement::GetTabIndexIncremenet()
{
    return 1;
}

QString CFormElement::GetContainerID()
{
    return GetName() + QLatin1String("_container");
}

int CFormElement::IsGroupElement()
{
    return 0;
}

// Built on two virtual answers: a kind that reports itself as a field or as special is saveable
// without overriding this.
bool CFormElement::IsSaveableField()
{
    return IsField() != 0 || IsSpecialField();
}

void CFormElement::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) {}

bool CFormElement::IsDBSupportRequired()
{
    return false;
}

CGroupItemArray* CFormElement::GetGroupItemArray()
{
    return nullptr;
}

EElementType CFormElement::NeedConversion()
{
    return eNoConversion;
}

bool CFormElement::LoadFrom(CFormElement* other)
{
    return false;
}

int CFormElement::GetElementTop()
{
    // Only kinds with a rectangle are asked; a kind without one gives 0
    // instead of a null dereference.
    CElementRect* rect = GetElementRectPtr();
    return rect ? rect->GetTop() : 0;
}
