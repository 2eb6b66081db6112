#pragma once

#include <QString>

#include "GroupItems.h"
#include "PrimitiveFormElement.h"
#include "Rect.h"

// A field made of several items that the visual editor places one by one.
// The check box and radio groups share the storing, the placement and the
// item layout; each kind holds its items (GetGroupItemArray, never null) and
// says how one item's input is written.
class CGroupElement : public CPrimitiveFormElement
{
public:
    enum EPlacement : int {
        ePlacementSideBySide = 1,
        ePlacementOnePerLine = 2,
    };

    CGroupElement() = default;
    CGroupElement(const CGroupElement& other) = default;
    CGroupElement& operator=(const CGroupElement& other) = default;
    ~CGroupElement() override;

    void Destroy() override; // the field base, then the items
    int IsGroupElement() override;
    int IsField() override;
    int IsCloneable() override;
    CElementRect GetElementRect() override; // the items' bounding rectangle
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    int GetTabIndexIncremenet() override;
    // The table layout: each item in a span, on lines of their own when the
    // placement asks for it.
    void GenerateElementTag(IElementCodeGen* writer) override;
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override;

    virtual int GetItemCount();
    // Writes the positioned container of every item whose top part fits the
    // section; true when at least one was written.
    virtual bool PlaceElementsInSection(IElementCodeGen* writer, const CRect& section);

    CGroupItem* AddItem(int checked, const QString& caption, const QString& value);
    void ReadItem(int index, int& checked, QString& caption, QString& value);
    void RemoveAllItems();
    void SetPlacement(EPlacement placement) { m_ePlacement = placement; }
    EPlacement GetPlacement() const { return m_ePlacement; }
    // One item's positioned container.
    void GenerateItemCode(IElementCodeGen* writer, int index);

    // Set while the visual editor's clipboard refers to the group's items.
    void SetClipBoardReferred(bool referred) { m_bClipBoardReferred = referred; }
    bool IsClipBoardReferred() const { return m_bClipBoardReferred; }

protected:
    // Opens the fieldset that names the items by the group's caption, in a
    // legend only screen readers meet (the page shows the caption where the
    // form places it); false, with nothing written, for a group without one
    // or without items.
    bool StartGroupBox(IElementCodeGen* writer);

    // One item's input and label.
    virtual void WriteItemInput(IElementCodeGen* writer, CGroupItem* item, int index) = 0;
    // The id of one item's positioned container: name_index_container.
    QString GetItemContainerID(int index);

    // The kind's object: the field base, the items and the placement.
    int SaveGroup(CAbstractArchiver* archiver, const QString& name);
    int LoadGroup(CAbstractArchiver* archiver, const QString& name);
    // Placement and items.
    bool CompareGroup(CGroupElement* other);
    // Placement and items (clones), then the field base.
    int CopyGroupTo(CGroupElement* target);

private:
    EPlacement m_ePlacement = ePlacementOnePerLine;
    bool m_bClipBoardReferred = false; // not stored
};

// Check boxes of which the visitor may check any number. With more than one
// item the inputs are named name[] so the page submits every checked value.
class CCheckboxGroup : public CGroupElement
{
public:
    CCheckboxGroup() = default;
    CCheckboxGroup(const CCheckboxGroup& other) = default;
    CCheckboxGroup& operator=(const CCheckboxGroup& other) = default;
    ~CCheckboxGroup() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetNameInTheFormCode() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void GenerateValidations(IValidationGen* writer) override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    // One "onclick" handler per item, reaching the item by its id: with
    // several items the inputs are named name[], which a handler on the
    // plain name would not reach.
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;
    CGroupItemArray* GetGroupItemArray() override;

    using CPrimitiveFormElement::CopyTo;
    // Placement and items (clones), then the field base; 0 for a target that
    // is not a check box group.
    int CopyTo(CPrimitiveFormElement* target) override;

    // The name of the inputs: the name, with "[]" when there are several items.
    QString GetGroupTypeName();
    // One item's check box and label.
    void AddCheckboxItemCode(IElementCodeGen* writer, CGroupItem* item, int index);
    QString GetContainerDivID(int index);
    QString GetItemID(int index);

    static QString GetElementName() { return QStringLiteral("checkboxgroup"); }

protected:
    void WriteItemInput(IElementCodeGen* writer, CGroupItem* item, int index) override;

private:
    CCheckBoxGroupItemArray m_items;
};

// Radio buttons of which the visitor chooses one.
class CRadioGroup : public CGroupElement
{
public:
    CRadioGroup() = default;
    CRadioGroup(const CRadioGroup& other) = default;
    CRadioGroup& operator=(const CRadioGroup& other) = default;
    ~CRadioGroup() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    // Placement and items only: name, caption, caption placement and
    // rectangle do not count.
    bool Compare(CFormElement* other) override;
    // One "onclick" handler per item, on name[i].
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;
    CGroupItemArray* GetGroupItemArray() override;

    using CPrimitiveFormElement::CopyTo;
    // Placement and items (clones), then the field base; 0 for a target that
    // is not a radio group.
    int CopyTo(CPrimitiveFormElement* target) override;

    // One item's radio button and label.
    void AddRadioTag(IElementCodeGen* writer, CGroupItem* item, int index);
    using CPrimitiveFormElement::GetContainerID;
    QString GetContainerID(int index);
    QString GetItemID(int index);

    static QString GetElementName() { return QStringLiteral("radiogroup"); }

protected:
    void WriteItemInput(IElementCodeGen* writer, CGroupItem* item, int index) override;

private:
    CGroupItemArray m_items;
};
