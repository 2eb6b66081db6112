#pragma once

#include <QString>

#include "GroupItems.h"
#include "PrimitiveFormElement.h"
#include "Rect.h"

// A field made of several items that the visual editor places one by one.
class CGroupElement : public CPrimitiveFormElement
{
public:
    CGroupElement() = default;
    CGroupElement(const CGroupElement& other) = default;
    CGroupElement& operator=(const CGroupElement& other) = default;
    ~CGroupElement() override;

    int IsGroupElement() override;

    virtual int GetItemCount() = 0;
    // Writes the positioned container of every item whose top part fits the
    // section; true when at least one was written.
    virtual bool PlaceElementsInSection(IElementCodeGen* writer, const CRect& section) = 0;

    // Set while the visual editor's clipboard refers to the group's items.
    void SetClipBoardReferred(bool referred) { m_bClipBoardReferred = referred; }
    bool IsClipBoardReferred() const { return m_bClipBoardReferred; }

private:
    bool m_bClipBoardReferred = false; // not stored
};

// Check boxes of which the visitor may check any number. With more than one
// item the inputs are named name[] so the page submits every checked value.
class CCheckboxGroup : public CGroupElement
{
public:
    enum EPlacement : int {
        ePlacementSideBySide = 1,
        ePlacementOnePerLine = 2,
    };

    CCheckboxGroup() = default;
    CCheckboxGroup(const CCheckboxGroup& other) = default;
    CCheckboxGroup& operator=(const CCheckboxGroup& other) = default;
    ~CCheckboxGroup() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void Destroy() override;
    QString GetNameInTheFormCode() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    void GenerateValidations(IValidationGen* writer) override;
    int IsCloneable() override;
    QString GetTypeString() override;
    CElementRect GetElementRect() override; // the items' bounding rectangle
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    int GetTabIndexIncremenet() override;
    // One "onclick" handler per item, reaching the item by its id: with
    // several items the inputs are named name[], which a handler on the
    // plain name would not reach.
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;
    CGroupItemArray* GetGroupItemArray() override;

    using CPrimitiveFormElement::CopyTo;
    // Placement and items (clones), then the field base; 0 for a target that
    // is not a check box group.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override;

    int GetItemCount() override;
    bool PlaceElementsInSection(IElementCodeGen* writer, const CRect& section) override;

    CGroupItem* AddItem(int checked, const QString& caption, const QString& value);
    void ReadItem(int index, int& checked, QString& caption, QString& value);
    void RemoveAllItems();
    void SetPlacement(EPlacement placement) { m_ePlacement = placement; }
    EPlacement GetPlacement() const { return m_ePlacement; }
    // The name of the inputs: the name, with "[]" when there are several items.
    QString GetGroupTypeName();
    // One item's check box and label.
    void AddCheckboxItemCode(IElementCodeGen* writer, CGroupItem* item, int index);
    // One item's positioned container.
    void GenerateItemCode(IElementCodeGen* writer, int index);
    QString GetContainerDivID(int index);
    QString GetItemID(int index);

    static QString GetElementName() { return QStringLiteral("checkboxgroup"); }

private:
    CCheckBoxGroupItemArray m_items;
    EPlacement m_ePlacement = ePlacementOnePerLine;
};

// Radio buttons of which the visitor chooses one.
class CRadioGroup : public CGroupElement
{
public:
    enum EPlacement : int {
        ePlacementSideBySide = 1,
        ePlacementOnePerLine = 2,
    };

    CRadioGroup() = default;
    CRadioGroup(const CRadioGroup& other) = default;
    CRadioGroup& operator=(const CRadioGroup& other) = default;
    ~CRadioGroup() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void Destroy() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    CElementRect GetElementRect() override; // the items' bounding rectangle
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    void GetFieldType(QString& type, int& size) override;
    // Placement and items only: name, caption, caption placement and
    // rectangle do not count.
    bool Compare(CFormElement* other) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    int GetTabIndexIncremenet() override;
    // One "onclick" handler per item, on name[i].
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;
    CGroupItemArray* GetGroupItemArray() override;

    using CPrimitiveFormElement::CopyTo;
    // Placement and items (clones), then the field base; 0 for a target that
    // is not a radio group.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override;

    int GetItemCount() override;
    bool PlaceElementsInSection(IElementCodeGen* writer, const CRect& section) override;

    CGroupItem* AddItem(int checked, const QString& caption, const QString& value);
    void ReadItem(int index, int& checked, QString& caption, QString& value);
    void RemoveAllItems();
    void SetPlacement(EPlacement placement) { m_ePlacement = placement; }
    EPlacement GetPlacement() const { return m_ePlacement; }
    // One item's radio button and label.
    void AddRadioTag(IElementCodeGen* writer, CGroupItem* item, int index);
    // One item's positioned container.
    void GenerateItemCode(IElementCodeGen* writer, int index);
    using CPrimitiveFormElement::GetContainerID;
    QString GetContainerID(int index);
    QString GetItemID(int index);

    static QString GetElementName() { return QStringLiteral("radiogroup"); }

private:
    CGroupItemArray m_items;
    EPlacement m_ePlacement = ePlacementOnePerLine;
};
