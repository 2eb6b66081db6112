#pragma once

#include <QList>
#include <QString>

#include "FormElementContainer.h"
#include "FormMakers.h"
#include "Rect.h"

class CFormPage;

// The positioned maker for a page with sections: every section, and every
// gap before, between and after them, becomes a relatively positioned
// division of its own height, whose elements are placed relative to it, so
// that a section's show-function can hide it as a whole. An element belongs
// to the division its top lies in; only elements beside the page keep their
// page positions. Decorations (boxes, lines, pictures, texts) never take a
// field's click.
class CMultiSectionFormMaker : public CDivFormMaker
{
public:
    explicit CMultiSectionFormMaker(CFormCodeGenHelper* context);
    ~CMultiSectionFormMaker() override;

    void PlaceElements(CElementCodeGen* elementGen, CFormElementContainer* elements) override;

    // "formsection_<page index>_<top>".
    QString GetSectionDivID(int top);

protected:
    void PlaceElementsInSection(CFormPage* page, const CRect& section, CElementCodeGen* elementGen,
                                CFormElementContainer* elements);
    void PlaceRemainingElements(CFormPage* page, CElementCodeGen* elementGen,
                                CFormElementContainer* elements);
    void AddSectionScripts(CFormPage* page, CElementCodeGen* elementGen, CFormElementContainer* elements);
    // Whether a field (not a decoration) placed in the division runs out of
    // its bottom.
    bool HasFieldRunningOut(const CRect& division, CFormElementContainer* elements);
    // Writes the element; one that lets clicks through in a division of its
    // own that takes no pointer.
    void PlaceElement(CFormElement* element, bool letClicksThrough, CElementCodeGen* elementGen);

private:
    CFormElementArray m_arrPlacedElements; // refers to the form's elements
    int m_nDivisions = 0;                  // of the page being placed
};

// Writes section divisions for a given list of boundaries (y positions, top
// to bottom); each pair of consecutive boundaries is one division holding
// the elements that fit inside it.
class CSectionCodegen
{
public:
    // None of the arguments is owned; the boundaries must outlive the writer.
    CSectionCodegen(const QList<int>* boundaries, CFormElementContainer* elements,
                    CElementCodeGen* elementGen, int width);
    CSectionCodegen(const CSectionCodegen&) = delete;
    CSectionCodegen& operator=(const CSectionCodegen&) = delete;
    virtual ~CSectionCodegen();

    virtual bool GenerateCode();
    // "section_<top>".
    virtual QString GetSectionID(int top);
    virtual bool IsElementRequired(CFormElement* element);

    // The division of this index gets no height.
    void SetFreeHeightSection(int index) { m_nFreeHeightSection = index; }

protected:
    void StartSectionDiv(int index, int top, int bottom);
    void EndSectionDiv();
    void PlaceElementsInThisSection(const CRect& section);

private:
    const QList<int>* m_pBoundaries;
    CFormElementContainer* m_pElements;
    CElementCodeGen* m_pElementGen;
    int m_nWidth;
    int m_nFreeHeightSection = -1;
};
