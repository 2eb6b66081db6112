#pragma once

#include <QString>

#include "GroupItems.h"
#include "PrimitiveFormElement.h"

// A "select" list of options. Its items carry the default string "selected".
class CListBoxElement : public CPrimitiveFormElement
{
public:
    enum EListBoxType : int {
        eListTypeDropDown = 1, // one visible row
        eListTypeMultiRow = 2, // several visible rows
    };

    CListBoxElement() = default;
    CListBoxElement(const CListBoxElement& other) = default;
    CListBoxElement& operator=(const CListBoxElement& other) = default;
    ~CListBoxElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void Destroy() override;
    QString GetNameInTheFormCode() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    void GenerateValidations(IValidationGen* writer) override;
    int IsCloneable() override;
    int NeedNameUpdateInPage() override;
    void GetNameUpdateInfo(QString& name, quint32& start, quint32& end) override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void UpdateValue(IElementTagUpdater* updater) override;
    CGroupItemArray* GetGroupItemArray() override;
    EElementType NeedConversion() override;

    using CPrimitiveFormElement::CopyTo;
    // List type, multiple flag, visible rows and the items (clones), then the
    // field base; the name-change data stay with the page they came from.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override;
    void StartElementTag(IElementCodeGen* writer) override;
    void EndElementTag(IElementCodeGen* writer) override;

    // The "option" tags.
    virtual void AddListItems(IElementCodeGen* writer);

    // Appends an item with the default string "selected"; returns it.
    CGroupItem* AddItem(int checked, const QString& caption, const QString& value);
    void ReadItem(int index, int& checked, QString& caption, QString& value);
    void RemoveAllItems();
    int GetItemCount();
    void SetData(EListBoxType type, int multiSelect, int visibleItems);
    void GetData(EListBoxType& type, int& multiSelect, int& visibleItems);
    void SetListType(EListBoxType type) { m_eListType = type; }
    EListBoxType GetListType() const { return m_eListType; }
    void SetMultiSelect(int multiSelect) { m_nMultiSelect = multiSelect; }
    int IsMultiSelect() const { return m_nMultiSelect; }
    int GetVisibleItemCount() const { return m_nVisibleItems; }
    // With adjustType the list type follows: one row or less is a drop-down.
    void SetVisibleItemCount(int count, bool adjustType);
    // Used by the page importer.
    void SetNameNeedsChange(int flag, quint32 start, quint32 end);
    // The name the page submits the list under: name[] for a list of several
    // rows that allows several selections, else the name.
    QString GetGroupTypeName();

    static QString GetElementName() { return QStringLiteral("listbox"); }

protected:
    CGroupItemArray& Items() { return m_items; }

private:
    CGroupItemArray m_items;
    EListBoxType m_eListType = eListTypeDropDown;
    int m_nMultiSelect = 0;
    int m_nVisibleItems = 2;
    int m_nNameNeedsChange = 0;
    quint32 m_nNameAttribStart = 0;
    quint32 m_nNameAttribEnd = 0;
};

// A drop-down list whose options come from a text of items or, at run time,
// from the form's database (its own list or another list's); it can depend on
// a parent list.
class CDropdownList : public CListBoxElement
{
public:
    enum ELoadType : int {
        eLoadFromDB = 1,
        eLoadFromItems = 2,
    };

    CDropdownList();
    CDropdownList(const CDropdownList& other) = default;
    CDropdownList& operator=(const CDropdownList& other) = default;
    ~CDropdownList() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetTypeString() override;
    bool Compare(CFormElement* other) override;
    bool IsDBSupportRequired() override;
    EElementType NeedConversion() override;
    // Takes over an old list box (kind 4); false, and nothing changed, for
    // any other element.
    bool LoadFrom(CFormElement* other) override;

    using CListBoxElement::CopyTo;
    // Cascading, parent, load type, item text, copy flag and source list, then
    // the list box part.
    int CopyTo(CPrimitiveFormElement* target) override;
    void AddListItems(IElementCodeGen* writer) override;

    // A changed text replaces the items with those it lists; the same text
    // again changes nothing.
    void SetItems(const QString& text);
    QString GetItems() const { return m_strItems; }
    void SetCascaded(bool cascaded) { m_bCascaded = cascaded; }
    bool IsCascaded() const { return m_bCascaded; }
    void SetParentList(const QString& name) { m_strParentList = name; }
    QString GetParentList() const { return m_strParentList; }
    void SetLoadFromDB(bool fromDB) { m_eLoadType = fromDB ? eLoadFromDB : eLoadFromItems; }
    bool IsLoadFromDB() const { return m_eLoadType == eLoadFromDB; }
    ELoadType GetLoadType() const { return m_eLoadType; }
    void SetCopyFromAnotherList(bool copy) { m_bCopyFromAnother = copy; }
    bool IsCopyFromAnother() const { return m_bCopyFromAnother; }
    void SetSourceList(const QString& name) { m_strSourceList = name; }
    QString GetSourceList() const { return m_strSourceList; }
    // The list the form processor serves this list's items as: the source
    // list for a copy, else this one.
    QString GetServerListName();
    // What the visual editor shows: the first checked item's caption, else
    // the first item's; empty for a list copied from another or without items.
    QString GetDefaultItem();
    // The items as an item text, one a line; the checked flags are left out.
    QString CreateCSV();

    static QString GetObjectName() { return QStringLiteral("CDropdownList"); }

private:
    bool m_bCascaded = false;
    QString m_strParentList;
    ELoadType m_eLoadType = eLoadFromItems;
    QString m_strItems;
    bool m_bCopyFromAnother = false;
    QString m_strSourceList;
};

// A scrolling list of check boxes.
class CMultiSelectBox : public CDropdownList
{
public:
    CMultiSelectBox();
    CMultiSelectBox(const CMultiSelectBox& other) = default;
    CMultiSelectBox& operator=(const CMultiSelectBox& other) = default;
    ~CMultiSelectBox() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    // Its items are check boxes with labels of their own.
    QString GetCaptionTargetId() override { return QString(); }
    // The table layout puts the same list of check boxes into the input cell.
    void GenerateElementTag(IElementCodeGen* writer) override;

    static QString GetObjectName() { return QStringLiteral("CMultiSelectBox"); }

private:
    // The shared rules of the scrolling list, once a page.
    void AddCommonStyles(IElementCodeGen* writer);
    void WriteItems(IElementCodeGen* writer);
    void WriteItem(IElementCodeGen* writer, const QString& caption, const QString& value, bool checked);
    void AddLoadScript(IElementCodeGen* writer);
};
