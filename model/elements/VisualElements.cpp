/*
 * Draws the decorations of a form, lines and boxes, as HTML with inline styles. GenerateCode
 * places a decoration in a table row of its own, while GenerateDivBasedCode puts it at a rectangle
 * on the page. CVisualElement holds the name, which becomes the HTML id, and the rectangle; line
 * and box elements each add a style object that they own. Writing an element follows a fixed
 * order: open the tag, set the id, position it if needed, fill the inline style, add the style
 * attribute, close the tag. Saving runs from the derived class down to CFormElement, and loading
 * has to follow the same order.
 */
#include "VisualElements.h"

#include "ColorObjects.h"
#include "ControlStyles.h"
#include "ElementCodeGen.h"
#include "EnhArchiver.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"

namespace {
// Shared by the classes in this group, so raising it for one changes the number written for all of
// them. The Load methods read the stored version but do not branch on it.
const int kVisualElementsObjectVersion = 1;

// Every decoration row spans both columns of the table layout.
void StartFullRow(IElementCodeGen* writer)
{
    writer->StartRow();
    writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
}

// Closes what StartFullRow opened, the inner column first. The two calls have to stay paired
// around the content.
void EndFullRow(IElementCodeGen* writer)
{
    writer->EndColumn();
    writer->EndRow();
}
// A shape drawn over fields on the page (a box around them, a line between
// them) takes none of their clicks.
void LetClicksThrough(IStyleCodeGen* style)
{
    style->AddAttribute(QStringLiteral("pointer-events"), QStringLiteral("none"));
}

} // namespace

// --- CVisualElement ---

CVisualElement::~CVisualElement() = default;

// Each class closes its own object before its base writes the next one.
int CVisualElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kVisualElementsObjectVersion);
    ar.Save(QStringLiteral("Name"), m_strName);
    m_rect.Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return CFormElement::Save(archiver);
}

int CVisualElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Loading mirrors Save step by step: name, rectangle, end of this object, and only then the
    // CFormElement part. Reading the base part earlier would not match the order in which it was
    // written.
    int version = kVisualElementsObjectVersion;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("Name"), m_strName);
    m_rect.Load(archiver);
    ar.EndLoadingObject(GetObjectName());
    return CFormElement::Load(archiver);
}

QString CVisualElement::GetName()
{
    return m_strName;
}

void CVisualElement::SetName(const QString& name)
{
    m_strName = name;
}

// These elements keep no caption: SetCaption drops its argument and this returns an empty string.
// The title of a box is a separate field.
QString CVisualElement::GetCaption()
{
    return QString();
}

void CVisualElement::SetCaption(const QString& /*caption*/) {}

// The name is copied along with the rectangle. As it also serves as the HTML id, one of the two
// has to be renamed if both end up on the same page. Copying onto itself counts as success and
// changes nothing.
int CVisualElement::CopyTo(CFormElement* target)
{
    auto* element = dynamic_cast<CVisualElement*>(target);
    if (element == nullptr)
        return 0;
    if (element == this)
        return 1;
    element->m_strName = m_strName;
    element->m_rect = m_rect;
    return 1;
}

int CVisualElement::IsCloneable()
{
    return 1;
}

CElementRect CVisualElement::GetElementRect()
{
    return m_rect;
}

// Hands out the member itself, unlike GetElementRect, which returns a copy. Changes through the
// pointer alter the element, and the pointer is valid only as long as the element lives.
CElementRect* CVisualElement::GetElementRectPtr()
{
    return &m_rect;
}

void CVisualElement::SetElementRect(int left, int top, int right, int bottom)
{
    m_rect.SetRect(left, top, right, bottom);
}

// Any visual element with the same name and rectangle passes here; the derived classes first check
// their own type and style and then call this.
bool CVisualElement::Compare(CFormElement* other)
{
    auto* element = dynamic_cast<CVisualElement*>(other);
    if (element == nullptr)
        return false;
    return m_strName == element->m_strName && m_rect.Compare(element->m_rect);
}

// --- CLineElement ---

CLineElement::CLineElement() : m_pStyle(std::make_unique<CSimpleBorderStyle>())
{
    // A new line starts out black with a width of 2. The style object is created with the element,
    // and the other methods use it without a null check.
    m_pStyle->SetWidth(2);
    m_pStyle->GetColor()->SetRGB(0, 0, 0);
}

// Defined here because the unique_ptr member can delete the style only where CSimpleBorderStyle is
// a complete type.
CLineElement::~CLineElement() = default;

int CLineElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kVisualElementsObjectVersion);
    m_pStyle->Save(archiver);
    ar.EndSavingObject(GetObjectName());
    return CVisualElement::Save(archiver);
}

int CLineElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kVisualElementsObjectVersion;
    ar.StartLoadingObject(GetObjectName(), &version);
    m_pStyle->Load(archiver);
    ar.EndLoadingObject(GetObjectName());
    return CVisualElement::Load(archiver);
}

int CLineElement::CopyTo(CFormElement* target)
{
    auto* line = dynamic_cast<CLineElement*>(target);
    if (line == nullptr)
        return 0;
    if (line == this)
        return 1;
    // The values go into the target's own style object, so afterwards each line can be restyled
    // without affecting the other.
    m_pStyle->CopyTo(line->m_pStyle.get());
    return CVisualElement::CopyTo(target);
}

bool CLineElement::Compare(CFormElement* other)
{
    auto* line = dynamic_cast<CLineElement*>(other);
    if (line == nullptr)
        return false;
    return m_pStyle->Compare(line->m_pStyle.get()) && CVisualElement::Compare(other);
}

// Writes an empty div whose single visible border is the line. The caller picks the side through
// attributeName and passes a rectangle whose edge on that side lies where the line should appear.
void CLineElement::WriteLine(IElementCodeGen* writer, const CElementRect& rect, const QString& attributeName)
{
    const QString name = GetName();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->PositionElement(name, rect, false, true, true);
    IStyleCodeGen* style = writer->GetInlineStyleGen(name, false);
    // Only the one side carries the line.
    style->AddAttribute(QStringLiteral("border"), QStringLiteral("none"));
    // Has to follow the "border: none" above. In CSS that shorthand resets all four sides, so
    // placed after this call it would remove the line again.
    m_pStyle->GenerateCode(style, attributeName);
    LetClicksThrough(style);
    writer->AddStyleAttribute();
    writer->EndTag();
}

// --- CHorizLine ---

CHorizLine::~CHorizLine() = default;

int CHorizLine::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The object has no fields, but Load opens and closes one at the same place, so dropping it
    // from only one of the two would put reading out of step.
    ar.StartSavingObject(GetObjectName(), kVisualElementsObjectVersion);
    ar.EndSavingObject(GetObjectName());
    return CLineElement::Save(archiver);
}

int CHorizLine::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kVisualElementsObjectVersion;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.EndLoadingObject(GetObjectName());
    return CLineElement::Load(archiver);
}

EElementType CHorizLine::GetElementType()
{
    return eHorizLine;
}

QString CHorizLine::GetElementNamePrefix()
{
    return QStringLiteral("horiz_line");
}

void CHorizLine::GenerateCode(IElementCodeGen* writer)
{
    const QString name = GetName();
    StartFullRow(writer);
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), name);
    // The second argument is true here because no PositionElement call came before; in the
    // positioned variants, which do make that call, it is false.
    IStyleCodeGen* style = writer->GetInlineStyleGen(name, true);
    style->AddAttribute(QStringLiteral("border"), QStringLiteral("none"));
    GetStyle()->GenerateCode(style, QStringLiteral("border-top"));
    writer->AddStyleAttribute();
    writer->EndTag();
    EndFullRow(writer);
}

void CHorizLine::GenerateDivBasedCode(IElementCodeGen* writer)
{
    // The line is the top border of the rectangle's lower half.
    CElementRect rect = GetElementRect();
    // For top 10 and bottom 30 the new top is 10 + 20 / 2 = 20, so the line runs through the
    // middle. Integer division rounds down for odd heights: 10 to 15 gives 12. The rectangle is a
    // local copy, so the element keeps its full height.
    rect.SetRect(rect.GetLeft(), rect.GetTop() + (rect.GetBottom() - rect.GetTop()) / 2, rect.GetRight(),
                 rect.GetBottom());
    WriteLine(writer, rect, QStringLiteral("border-top"));
}

// --- CVertLine ---

CVertLine::~CVertLine() = default;

int CVertLine::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kVisualElementsObjectVersion);
    ar.EndSavingObject(GetObjectName());
    return CLineElement::Save(archiver);
}

int CVertLine::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kVisualElementsObjectVersion;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.EndLoadingObject(GetObjectName());
    return CLineElement::Load(archiver);
}

EElementType CVertLine::GetElementType()
{
    return eVertLine;
}

QString CVertLine::GetElementNamePrefix()
{
    return QStringLiteral("vert_line");
}

void CVertLine::GenerateDivBasedCode(IElementCodeGen* writer)
{
    // The line is the left border of the rectangle's right half.
    CElementRect rect = GetElementRect();
    // Only the left edge moves: 40 to 100 becomes 40 + 60 / 2 = 70 to 100, which puts the left
    // border at the middle of the width.
    rect.SetRect(rect.GetLeft() + (rect.GetRight() - rect.GetLeft()) / 2, rect.GetTop(), rect.GetRight(),
                 rect.GetBottom());
    WriteLine(writer, rect, QStringLiteral("border-left"));
}

// --- CBoxElement ---

CBoxElement::CBoxElement() : m_pStyle(std::make_unique<CBoxElementStyle>()) {}

CBoxElement::~CBoxElement() = default;

int CBoxElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kVisualElementsObjectVersion);
    m_pStyle->Save(archiver);
    ar.Save(QStringLiteral("Title"), m_strTitle);
    ar.EndSavingObject(GetObjectName());
    return CVisualElement::Save(archiver);
}

int CBoxElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kVisualElementsObjectVersion;
    ar.StartLoadingObject(GetObjectName(), &version);
    m_pStyle->Load(archiver);
    ar.Load(QStringLiteral("Title"), m_strTitle);
    ar.EndLoadingObject(GetObjectName());
    return CVisualElement::Load(archiver);
}

EElementType CBoxElement::GetElementType()
{
    return eBoxElement;
}

QString CBoxElement::GetElementNamePrefix()
{
    return QStringLiteral("box_element");
}

// Neither Save nor CopyTo carries these two rectangles, so they have to be set again on a loaded
// or copied box.
void CBoxElement::SetRects(int outerLeft, int outerTop, int outerRight, int outerBottom, int titleLeft,
                           int titleTop, int titleRight, int titleBottom)
{
    m_outerRect = CElementRect(outerLeft, outerTop, outerRight, outerBottom);
    m_titleRect = CElementRect(titleLeft, titleTop, titleRight, titleBottom);
}

// Writes a fieldset with the title in its legend, for both layouts. Only a positioned box can lie
// over other fields, so only then is it given a rectangle and made to let clicks through. In a
// table row it stands alone.
void CBoxElement::WriteTitledBox(IElementCodeGen* writer, bool positioned)
{
    const QString name = GetName();
    writer->StartTag(QStringLiteral("fieldset"));
    writer->AddAttribute(QStringLiteral("id"), name);
    if (positioned)
        writer->PositionElement(name, GetElementRect(), false, true, true);
    IStyleCodeGen* style = writer->GetInlineStyleGen(name, !positioned);
    m_pStyle->GenerateCode(style);
    if (positioned)
        LetClicksThrough(style);
    // Takes no name, so it is called while the fieldset is still the tag being written, before the
    // legend opens.
    writer->AddStyleAttribute();

    // The legend needs an id of its own for its separate style: a box named "box1" gets
    // "box1_title".
    const QString titleId = name + QStringLiteral("_title");
    writer->StartTag(QStringLiteral("legend"));
    writer->AddAttribute(QStringLiteral("id"), titleId);
    m_pStyle->GenerateTitleStyle(writer->GetInlineStyleGen(titleId, true));
    writer->AddStyleAttribute();
    writer->SetText(m_strTitle);
    writer->EndTag();

    writer->EndTag();
}

void CBoxElement::GenerateCode(IElementCodeGen* writer)
{
    // An untitled box writes nothing in the table layout, not even an empty row. It appears only
    // in the positioned output.
    if (m_strTitle.isEmpty())
        return;
    StartFullRow(writer);
    WriteTitledBox(writer, false);
    EndFullRow(writer);
}

// A titled box is placed by the element's own rectangle. The frame set through SetRects matters
// only for the plain div below.
void CBoxElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    if (!m_strTitle.isEmpty()) {
        WriteTitledBox(writer, true);
        return;
    }
    const QString name = GetName();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), name);
    // The frame the editor drew wins over the element's rectangle; the
    // stacking order stays the element's.
    CElementRect rect = GetElementRect();
    if (!m_outerRect.IsNullRect()) {
        // Assigning m_outerRect replaces the whole rectangle, stacking order included, so the
        // element's order is saved first and put back afterwards.
        const int zorder = rect.GetZorder();
        rect = m_outerRect;
        rect.SetZorder(zorder);
    }
    writer->PositionElement(name, rect, false, true, true);
    IStyleCodeGen* style = writer->GetInlineStyleGen(name, false);
    m_pStyle->GenerateCode(style);
    LetClicksThrough(style);
    writer->AddStyleAttribute();
    writer->EndTag();
}

int CBoxElement::CopyTo(CFormElement* target)
{
    auto* box = dynamic_cast<CBoxElement*>(target);
    if (box == nullptr)
        return 0;
    if (box == this)
        return 1;
    // The style is copied by value into the target's own object. The base call at the end adds the
    // name and rectangle, and its result is returned.
    m_pStyle->CopyTo(box->m_pStyle.get());
    box->m_strTitle = m_strTitle;
    return CVisualElement::CopyTo(target);
}

bool CBoxElement::Compare(CFormElement* other)
{
    auto* box = dynamic_cast<CBoxElement*>(other);
    if (box == nullptr)
        return false;
    // The base comparison comes last, so name and rectangle are looked at only when style and
    // title already match.
    return m_pStyle->Compare(box->m_pStyle.get()) && m_strTitle == box->m_strTitle &&
           CVisualElement::Compare(other);
}
