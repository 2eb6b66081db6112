#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "OwningArray.h"

class CAbstractArchiver;
class CConditions;
class CFormElement;
class CFormElementContainer;
class IElementCodeGen;
class IElementContainer;

// One element name in a page's list of elements.
class CPageElement
{
public:
    CPageElement() = default;
    explicit CPageElement(const QString& name) : m_strElementName(name) {}
    CPageElement(const CPageElement& other) = default;
    CPageElement& operator=(const CPageElement& other) = default;
    virtual ~CPageElement();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetElementName() const { return m_strElementName; }
    void SetElementName(const QString& name) { m_strElementName = name; }

    static QString _getClassName() { return QStringLiteral("CPageElement"); }

private:
    QString m_strElementName;
};

class CPageElementArray : public COwningPtrArray<CPageElement>
{
public:
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded names after those already held.
    virtual int Load(CAbstractArchiver* archiver);
    static QString _getClassName() { return QStringLiteral("CPageElementArray"); }
};

// A horizontal band of a page, from top y to bottom y, shown only while its
// conditions hold.
class CFormSectionData
{
public:
    CFormSectionData();
    CFormSectionData(CFormSectionData&& other) noexcept;            // moves the conditions
    CFormSectionData& operator=(CFormSectionData&& other) noexcept; // moves the conditions
    CFormSectionData(const CFormSectionData&) = delete;
    CFormSectionData& operator=(const CFormSectionData&) = delete;
    virtual ~CFormSectionData();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetRect(int top, int bottom);
    int GetTopY() const { return m_nTopY; }
    int GetBottomY() const { return m_nBottomY; }
    CConditions* GetConditions() const { return m_pConditions.get(); } // borrowed

    void CopyTo(CFormSectionData* target) const;
    CFormSectionData* Clone() const; // caller owns the result
    bool Compare(const CFormSectionData* other) const;

    // Writes the section's show/hide script for the section's container with
    // the id divId; nothing when the section has no condition. name and
    // elements are not used.
    void GenerateCode(const QString& name, const QString& divId, IElementContainer* elements,
                      IElementCodeGen* writer);

    static QString _getClassName() { return QStringLiteral("CFormSectionData"); }

protected:
    void AddJSFunction(const QString& name, const QString& divId, IElementContainer* elements,
                       IElementCodeGen* writer);

private:
    int m_nTopY = 0;
    int m_nBottomY = 0;
    std::unique_ptr<CConditions> m_pConditions;
};

class CFormSectionArray : public COwningPtrArray<CFormSectionData>
{
public:
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded sections after those already held.
    virtual int Load(CAbstractArchiver* archiver);
    static QString _getClassName() { return QStringLiteral("CFormSectionArray"); }
};

// One page of a multi-page form: title, size, show-on-condition rule,
// sections and the names of the elements it holds. Every page has an id
// unique in its document.
class CFormPage
{
public:
    CFormPage(); // takes the next id
    // Move the element names, sections and conditions (the source is left
    // with empty ones); title, flag, id and size are copied.
    CFormPage(CFormPage&& other) noexcept;
    CFormPage& operator=(CFormPage&& other) noexcept;
    CFormPage(const CFormPage&) = delete;
    CFormPage& operator=(const CFormPage&) = delete;
    virtual ~CFormPage();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetPageTitle() const { return m_strPageTitle; }
    void SetPageTitle(const QString& title) { m_strPageTitle = title; }
    bool IsShowOnCondition() const { return m_bShowOnCondition; }
    void SetShowOnCondition(bool show) { m_bShowOnCondition = show; }
    void SetPageSize(int width, int height);
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsPageSizeInitialized() const { return m_nWidth != 0 && m_nHeight != 0; }
    quint32 GetPageID() const { return m_nPageID; }
    CConditions* GetConditions() const { return m_pConditions.get(); } // borrowed

    // Ties the element to this page by id and by name.
    void AddElement(CFormElement* element);
    // The page's list becomes these elements, in order, each tied as
    // AddElement ties it (a name met again is listed once), without a walk
    // over the list per element.
    void SetElements(const std::vector<CFormElement*>& elements);
    void ClearElements();
    // The entry of oldName (compared without case), if any, takes newName.
    void RenameElement(const QString& oldName, const QString& newName);
    int GetElementCount() const;
    // The element of the index-th name, or null.
    CFormElement* GetElementAt(IElementContainer* elements, int index) const;
    // GetElementAt of every index, in order: the names are looked up in one
    // table of the container's names (a search per name made a full page's
    // loading quadratic).
    std::vector<CFormElement*> GetElements(IElementContainer* elements) const;
    bool DoesElementBelongToThisPage(CFormElement* element) const;

    // Takes ownership; at index when that lies in the list or just after it,
    // else last. A section already in the list stays where it is.
    void AddSection(CFormSectionData* section, int index = -1);
    // Gives the section back to the caller; the index it had, or -1.
    int RemoveSection(CFormSectionData* section);
    void ClearSections(); // frees them
    int GetSectionCount() const;
    CFormSectionData* GetSection(int index) const; // null outside the list
    bool HasSections() const { return GetSectionCount() > 0; }
    int GetSectionTop(int index) const;    // 0 without a section there
    int GetSectionBottom(int index) const; // 0 without a section there
    bool IsSectionsOverlapping() const;
    void SortPageSections();
    CFormSectionData* GetSectionOfElement(CFormElement* element) const;

    // Gives the page a new id and moves its named elements to it.
    void UpdateID(IElementContainer* elements);

    void CopyTo(CFormPage* target) const; // the target keeps its id
    CFormPage* Clone() const;             // caller owns the result; new id
    // Title, size, the show-on-condition flag and the conditions.
    bool Compare(const CFormPage* other) const;

    static QString _getClassName() { return QStringLiteral("CFormPage"); }

    // The last id given to a page; a new page takes the next one.
    static inline quint32 m_snIDTop = 0;

private:
    static quint32 NextID();

    QString m_strPageTitle = QStringLiteral("Untitled Page");
    std::unique_ptr<CPageElementArray> m_pElements;
    std::unique_ptr<CFormSectionArray> m_pSections;
    bool m_bShowOnCondition = false;
    std::unique_ptr<CConditions> m_pConditions;
    quint32 m_nPageID = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CPageArray : public COwningPtrArray<CFormPage>
{
public:
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded pages after those already held.
    virtual int Load(CAbstractArchiver* archiver);
    static QString _getClassName() { return QStringLiteral("CPageArray"); }
};

// The pages of a form, owned by the document.
class CFormPageContainer
{
public:
    CFormPageContainer();
    // Moves the page list (the source is left with an empty one).
    CFormPageContainer(CFormPageContainer&& other) noexcept;
    CFormPageContainer& operator=(CFormPageContainer&& other) noexcept;
    CFormPageContainer(const CFormPageContainer&) = delete;
    CFormPageContainer& operator=(const CFormPageContainer&) = delete;
    virtual ~CFormPageContainer();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded pages after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    CFormPage* GetPage(int index) const; // null outside the list
    // As GetPage; index 0 of an empty list makes the first page.
    CFormPage* GetCreatePage(int index);
    int GetPageCount() const;
    void InsertPage(int index, CFormPage* page); // takes ownership
    // Takes the page out without freeing it: the caller owns it then. Null
    // when there is no page at the index.
    CFormPage* RemovePage(int index);
    // Empties the list without freeing: the caller must hold the pages.
    void RemoveAll();
    bool HasPages() const; // two or more pages
    bool IsInited() const;
    bool IsLoaded() const { return m_bLoaded; }
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }

    int GetPageOfElement(CFormElement* element) const; // -1 when on none
    CFormPage* GetPagePtrOfElement(CFormElement* element) const;
    bool DoesElementBelongsToPage(int index, CFormElement* element) const;
    // The largest width and the largest height over all pages, each on its own.
    void GetLargetPageSize(int& width, int& height) const;

    // Orders the elements by page, tab index, bottom, left, top and name.
    void SortElements(CFormElementContainer* elements);
    // Gives every page that shares its id with a later page a new id.
    void FixPageUniqueIDs(IElementContainer* elements);

    static QString _getClassName() { return QStringLiteral("CFormPageContainer"); }

protected:
    int AddPage(); // index of the new page
    int GetMaxNumElementsInPage() const;
    // 1 when the element at a sorts after the one at b, 0 when equal, else -1.
    int CompareElements(CFormElementContainer* elements, int a, int b) const;

private:
    std::unique_ptr<CPageArray> m_pPages;
    bool m_bLoaded = false;
};
