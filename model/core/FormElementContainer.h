#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "ElementContainerIntf.h"
#include "ElementTypes.h"

class CAbstractArchiver;
class CFormElement;
class CFormStyle;
class CFormStyle2;
class IValidationGen;

// A plain array of element pointers. It owns nothing: the element container
// uses one and frees its elements itself, the code generator uses others as
// views.
class CFormElementArray
{
public:
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_elements.empty(); }
    CFormElement* GetAt(int index) const { return m_elements[static_cast<size_t>(index)]; }
    void SetAt(int index, CFormElement* element) { m_elements[static_cast<size_t>(index)] = element; }
    CFormElement*& operator[](int index) { return m_elements[static_cast<size_t>(index)]; }
    CFormElement* operator[](int index) const { return GetAt(index); }
    int Add(CFormElement* element);
    void InsertAt(int index, CFormElement* element);
    void RemoveAt(int index);
    void RemoveAll() { m_elements.clear(); }

    // Index of the first entry named exactly like element (case counts), or -1.
    int FindElement(CFormElement* element) const;

private:
    std::vector<CFormElement*> m_elements;
};

// The ordered list of a form's elements. It owns them, keeps their names
// unique without regard to case, names new elements, and saves and loads them
// as the archive object "elements". A new list holds the eight server-filled
// special fields.
class CFormElementContainer : public IElementContainer
{
public:
    CFormElementContainer();
    CFormElementContainer(const CFormElementContainer&) = delete;
    CFormElementContainer& operator=(const CFormElementContainer&) = delete;
    ~CFormElementContainer() override;

    int GetElementCount() override;
    CFormElement* GetElementAt(int index) override;
    CFormElement* GetElementByName(const QString& name) override;
    virtual CFormElement* GetElementByInternalName(const QString& name);
    virtual void GenerateValidations(IValidationGen* writer);

protected:
    // A new element for a stored kind name, or null when the kind is unknown.
    virtual CFormElement* CreateElement(const QString& kindName);
    virtual bool NeedSpecialFields();

public:
    virtual int Save(CAbstractArchiver* archiver);
    // Replaces the list with the stored one. Archive failures pass through as
    // CArchiverExcepion*; elements read before a failure stay in the list.
    virtual int Load(CAbstractArchiver* archiver);

    // Takes ownership and returns the index. An element without a name gets a
    // generated one; a name already in the list throws CFormDataException*
    // (code 1), and the element then stays the caller's.
    int AddElement(CFormElement* element);
    // Takes ownership; no name check.
    int InsertElementAt(int index, CFormElement* element);
    void RemoveElement(int index, bool bDelete);
    void RemoveElement(CFormElement* element, bool bDelete);
    void Destroy();
    // Takes ownership of the new element and deletes the old one.
    int ReplaceElement(int index, CFormElement* element);
    // Takes ownership of the new element; the old one goes back to the caller.
    int ReplaceElementEx(CFormElement* oldElement, CFormElement* newElement);

    int GetElementIndex(CFormElement* element);
    // GetElementIndex(element) >= 0, from the name index while one lives.
    bool ContainsElement(CFormElement* element);
    int GetElementIndexByName(const QString& name);
    bool IsNameUnique(const QString& name, int skipIndex = -1);
    CFormElement* FindElementByType(EElementType type);

    int IsFileUploadPresent();
    int IsSubmitButtonPresent();
    int IsValidationsPresent();
    bool IsDBSupportRequired();
    bool IsSpecialFieldsPresent();
    int GetUserFieldCount();
    int FindAnEmailField();
    QString GetFieldListSignature();
    void InitVisualStyleForAllElements(CFormStyle* formStyle, CFormStyle2* formStyle2);
    int AssignSimilarUniqueName(CFormElement* element);

    void MoveElementUp(int index);
    void MoveElementDown(int index);
    // Throws std::invalid_argument for an index outside the list.
    void SwapElements(int first, int second);
    int SwitchElement(CFormElement* element, int newIndex);
    void SortBasedOnYAxis();

    void Init();

    // While one lives, the list answers the questions by name (IsNameUnique
    // of every element, GetElementIndexByName, GetElementByName), whether it
    // holds an element (ContainsElement) and the
    // naming of new elements from an index of its names (without regard to
    // case) and of the number of elements of each type, made once and kept
    // up to date as elements are added or inserted: adding many at once (a
    // paste, an undo) costs no walk over every element for each one. Any
    // other change of the list drops the index until the next question. The names
    // of elements in the list must not be changed behind its back meanwhile,
    // nor a tab index of 0 made another (MayHaveTabOrder). Scopes nest.
    // False only while an index is in use and no element had a tab index
    // above 0 when it was indexed: no element can be in a tab order then.
    bool MayHaveTabOrder();

    class CNameIndexScope
    {
    public:
        explicit CNameIndexScope(CFormElementContainer* container);
        ~CNameIndexScope();
        CNameIndexScope(const CNameIndexScope&) = delete;
        CNameIndexScope& operator=(const CNameIndexScope&) = delete;

    private:
        CFormElementContainer* m_container;
    };

protected:
    void AddSpecialFields();

private:
    struct SNameIndex;

    int CountSimilarElements(EElementType type);
    void AssignUniqueName(CFormElement* element);
    bool IsValidIndex(int index) const { return index >= 0 && index < m_elements.GetSize(); }
    // The index while a scope lives (made now when dropped); null otherwise.
    SNameIndex* NameIndex();
    void IndexAppended(int index);
    void DropNameIndex();

    CFormElementArray m_elements;
    int m_nUploadElements = 0;
    int m_nameIndexScopes = 0;
    std::unique_ptr<SNameIndex> m_nameIndex;
};
