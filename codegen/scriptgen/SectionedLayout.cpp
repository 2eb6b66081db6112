#include "SectionedLayout.h"

#include "CheckboxGroup.h"
#include "ElementCodeWriter.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormPages.h"
#include "GroupItems.h"
#include "HTMLCodeGen.h"
#include "StyleCodeGen.h"

namespace {

// Elements that only show something: boxes, lines, pictures, texts and
// labels. They never take a field's click: they do not lift their division,
// and where they run out of it they let clicks through.
bool IsDecoration(CFormElement* element)
{
    switch (element->GetElementType()) {
    case eSubHeading:
    case eSeperator:
    case eTextBlock:
    case eImage:
    case eFieldLabel:
    case eTextBlockBox:
    case eHeading:
    case eFormPageNumber:
    case ePageProgressBox:
    case eFormPageTitle:
    case eHorizLine:
    case eVertLine:
    case eBoxElement:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CMultiSectionFormMaker

CMultiSectionFormMaker::CMultiSectionFormMaker(CFormCodeGenHelper* context) : CDivFormMaker(context) {}

CMultiSectionFormMaker::~CMultiSectionFormMaker() = default;

QString CMultiSectionFormMaker::GetSectionDivID(int top)
{
    return QStringLiteral("formsection_%1_%2").arg(m_nPageIndex).arg(top);
}

void CMultiSectionFormMaker::PlaceElements(CElementCodeGen* elementGen, CFormElementContainer* elements)
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    CFormPage* page = pages ? pages->GetPage(m_nPageIndex) : nullptr;
    m_arrPlacedElements.RemoveAll();
    if (!page) {
        CDivFormMaker::PlaceElements(elementGen, elements);
        return;
    }

    if (page->IsSectionsOverlapping())
        elementGen->AddError(
            QStringLiteral("Page %1: Sections are overlapping. The form sections should not overlap.")
                .arg(m_nPageIndex + 1));

    // The gaps before, between and after the sections become divisions too.
    page->SortPageSections();
    int width = 0;
    int height = 0;
    GetFormSize(&width, &height);
    QList<int> boundaries;
    boundaries.append(0);
    for (int i = 0; i < page->GetSectionCount(); ++i) {
        boundaries.append(page->GetSectionTop(i));
        boundaries.append(page->GetSectionBottom(i));
    }
    boundaries.append(height);

    m_nDivisions = 0;
    for (int i = 0; i + 1 < boundaries.size(); ++i)
        m_nDivisions += boundaries.at(i) != boundaries.at(i + 1) ? 1 : 0;

    int index = 0;
    for (int i = 0; i + 1 < boundaries.size(); ++i) {
        const int top = boundaries.at(i);
        const int bottom = boundaries.at(i + 1);
        if (top == bottom)
            continue;
        const int after = m_nDivisions - ++index;
        const CRect division(0, top, width, bottom);
        const QString id = GetSectionDivID(top);
        m_pCodeGen->StartTag(QStringLiteral("div"));
        m_pCodeGen->AddAttribute(QStringLiteral("id"), id);
        IStyleCodeGen* style = elementGen->GetInlineStyleGen(id, true);
        style->AddAttribute(QStringLiteral("width"), width, QStringLiteral("px"));
        style->AddAttribute(QStringLiteral("height"), bottom - top, QStringLiteral("px"));
        style->AddAttribute(QStringLiteral("position"), QStringLiteral("relative"));
        // A division holding a field that runs out of its bottom stands
        // above the divisions after it, which would otherwise take the
        // clicks on that part; of two such divisions the upper one.
        style->AddAttribute(QStringLiteral("z-index"),
                            HasFieldRunningOut(division, elements) ? 1000 + after : 1000, QString());
        elementGen->AddStyleAttribute();
        PlaceElementsInSection(page, division, elementGen, elements);
        m_pCodeGen->EndTag();
    }

    PlaceRemainingElements(page, elementGen, elements);
    AddSectionScripts(page, elementGen, elements);
}

void CMultiSectionFormMaker::PlaceElementsInSection(CFormPage* /*page*/, const CRect& section,
                                                    CElementCodeGen* elementGen,
                                                    CFormElementContainer* elements)
{
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        // The page container's test also holds for a form of one page whose
        // page does not list its elements.
        if (!element || !IsElementOnPage(element))
            continue;
        const CElementRect rect = element->GetElementRect();
        if (rect.IsNullRect())
            continue;
        elementGen->SetOffseElementTop(section.top);
        bool placed = false;
        // Every element, and each item of a group, belongs to the division
        // its top lies in, wherever its sides are: it moves with that division
        // and is hidden with it. One whose top lies on a boundary belongs to
        // the division below.
        if (element->IsGroupElement()) {
            if (auto* group = dynamic_cast<CGroupElement*>(element))
                placed = group->PlaceElementsInSection(elementGen, section);
        } else if (rect.StartsIn(section) && m_arrPlacedElements.FindElement(element) < 0) {
            PlaceElement(element, IsDecoration(element) && !rect.DoesFitInside(section), elementGen);
            placed = true;
        }
        // A group may place items in several sections.
        if (placed && m_arrPlacedElements.FindElement(element) < 0)
            m_arrPlacedElements.Add(element);
    }
}

void CMultiSectionFormMaker::PlaceElement(CFormElement* element, bool letClicksThrough,
                                          CElementCodeGen* elementGen)
{
    if (!letClicksThrough) {
        element->GenerateDivBasedCode(elementGen);
        return;
    }
    // It lies over fields of the divisions after it, and over those that
    // move up when a section above them is hidden: a division around it
    // that takes no pointer gives their clicks to them.
    const QString id = element->GetName() + QStringLiteral("_clickthrough");
    m_pCodeGen->StartTag(QStringLiteral("div"));
    m_pCodeGen->AddAttribute(QStringLiteral("id"), id);
    elementGen->GetInlineStyleGen(id, true)->AddAttribute(QStringLiteral("pointer-events"),
                                                          QStringLiteral("none"));
    elementGen->AddStyleAttribute();
    element->GenerateDivBasedCode(elementGen);
    m_pCodeGen->EndTag();
}

bool CMultiSectionFormMaker::HasFieldRunningOut(const CRect& division, CFormElementContainer* elements)
{
    const auto runsOut = [&division](const CElementRect& rect) {
        return !rect.IsNullRect() && rect.StartsIn(division) && rect.GetBottom() > division.bottom;
    };
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element || !IsElementOnPage(element) || IsDecoration(element))
            continue;
        // A group's items are placed one by one, each in the division its
        // top lies in.
        CGroupItemArray* items = element->IsGroupElement() ? element->GetGroupItemArray() : nullptr;
        if (items) {
            for (int j = 0; j < items->GetSize(); ++j) {
                if (runsOut(items->GetAt(j)->GetElementRect()))
                    return true;
            }
        } else if (runsOut(element->GetElementRect())) {
            return true;
        }
    }
    return false;
}

void CMultiSectionFormMaker::PlaceRemainingElements(CFormPage* /*page*/, CElementCodeGen* elementGen,
                                                    CFormElementContainer* elements)
{
    QList<CFormElement*> remaining;
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element || !IsElementOnPage(element) || element->GetElementRect().IsNullRect())
            continue;
        if (m_arrPlacedElements.FindElement(element) < 0)
            remaining.append(element);
    }
    if (remaining.isEmpty())
        return;

    // Elements outside every division (above or below the page) keep their
    // page positions. The divisions stand above the page (z-index 1000 and up)
    // and would take every click on them: they go into a division of no
    // size at the page's corner that stands above the divisions.
    const QString id = QStringLiteral("formsection_%1_across").arg(m_nPageIndex);
    m_pCodeGen->StartTag(QStringLiteral("div"));
    m_pCodeGen->AddAttribute(QStringLiteral("id"), id);
    IStyleCodeGen* style = elementGen->GetInlineStyleGen(id, true);
    style->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
    style->AddAttribute(QStringLiteral("left"), 0, QStringLiteral("px"));
    style->AddAttribute(QStringLiteral("top"), 0, QStringLiteral("px"));
    style->AddAttribute(QStringLiteral("z-index"), 1000 + m_nDivisions, QString());
    elementGen->AddStyleAttribute();
    elementGen->SetOffseElementTop(0);
    for (CFormElement* element : remaining)
        PlaceElement(element, IsDecoration(element), elementGen);
    m_pCodeGen->EndTag();
}

void CMultiSectionFormMaker::AddSectionScripts(CFormPage* page, CElementCodeGen* elementGen,
                                               CFormElementContainer* elements)
{
    for (int i = 0; i < page->GetSectionCount(); ++i) {
        CFormSectionData* section = page->GetSection(i);
        if (!section)
            continue;
        const int top = section->GetTopY();
        section->GenerateCode(QStringLiteral("ShowFormSection_%1_%2").arg(m_nPageIndex).arg(top),
                              QStringLiteral("formsection_%1_%2").arg(m_nPageIndex).arg(top), elements,
                              elementGen);
    }
}

// ---------------------------------------------------------------------------
// CSectionCodegen

CSectionCodegen::CSectionCodegen(const QList<int>* boundaries, CFormElementContainer* elements,
                                 CElementCodeGen* elementGen, int width)
    : m_pBoundaries(boundaries), m_pElements(elements), m_pElementGen(elementGen), m_nWidth(width)
{
}

CSectionCodegen::~CSectionCodegen() = default;

QString CSectionCodegen::GetSectionID(int top)
{
    return QStringLiteral("section_%1").arg(top);
}

bool CSectionCodegen::IsElementRequired(CFormElement* /*element*/)
{
    return true;
}

bool CSectionCodegen::GenerateCode()
{
    if (!m_pBoundaries || m_pBoundaries->size() < 2)
        return true;
    for (int i = 0; i + 1 < m_pBoundaries->size(); ++i) {
        const int top = m_pBoundaries->at(i);
        const int bottom = m_pBoundaries->at(i + 1);
        StartSectionDiv(i, top, bottom);
        PlaceElementsInThisSection(CRect(0, top, m_nWidth, bottom));
        EndSectionDiv();
    }
    return true;
}

void CSectionCodegen::StartSectionDiv(int index, int top, int bottom)
{
    const QString id = GetSectionID(top);
    m_pElementGen->StartTag(QStringLiteral("div"));
    m_pElementGen->AddAttribute(QStringLiteral("id"), id);
    IStyleCodeGen* style = m_pElementGen->GetInlineStyleGen(id, true);
    style->AddAttribute(QStringLiteral("width"), m_nWidth, QStringLiteral("px"));
    if (index != m_nFreeHeightSection)
        style->AddAttribute(QStringLiteral("height"), bottom - top, QStringLiteral("px"));
    style->AddAttribute(QStringLiteral("position"), QStringLiteral("relative"));
    m_pElementGen->AddStyleAttribute();
}

void CSectionCodegen::EndSectionDiv()
{
    m_pElementGen->EndTag();
}

void CSectionCodegen::PlaceElementsInThisSection(const CRect& section)
{
    if (!m_pElements)
        return;
    for (int i = 0; i < m_pElements->GetElementCount(); ++i) {
        CFormElement* element = m_pElements->GetElementAt(i);
        if (!element || !IsElementRequired(element))
            continue;
        CElementRect* rect = element->GetElementRectPtr();
        if (!rect || !rect->DoesFitInside(section))
            continue;
        m_pElementGen->SetOffseElementTop(section.top);
        element->GenerateDivBasedCode(m_pElementGen);
    }
}
