#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

#include "DiagramInterfaces.h"

class CFormElement;
class CFormPage;
class CFormSectionData;
class CGroupItem;

// The property snapshots of the form editor's objects: self-contained copies
// taken before and after an edit; undo and redo hand them to the object's
// ChangeProperties. Each owns what it holds.

// A clone of a form element, and the items of the lists that copy another
// list: a list's dialog passes its new items on to the lists that copy it,
// and its step restores them with the list.
class CElementWrapper : public IEntityPropertyContainer
{
public:
    // List name and item text of each list that copies another one.
    using CListCopies = QList<QPair<QString, QString>>;

    // Takes element (may be null).
    explicit CElementWrapper(CFormElement* element, CListCopies copies = {});
    ~CElementWrapper() override;
    CElementWrapper(const CElementWrapper&) = delete;
    CElementWrapper& operator=(const CElementWrapper&) = delete;
    // The elements compare unequal, or a copying list's items differ.
    bool IsDifferent(IEntityPropertyContainer* other) override;
    CFormElement* GetElement() const { return m_element; }
    const CListCopies& GetListCopies() const { return m_copies; }

private:
    CFormElement* m_element;
    CListCopies m_copies;
};

// The snapshots of check-box and radio groups, told apart by their kind.
class IGroupPropertyContainer : public IEntityPropertyContainer
{
public:
    enum EKind : int { eGroupItem = 1, eGroupRename = 2 };
    virtual int GetKind() = 0;
};

// A clone of one item of a group and the name of the group it belongs to.
class CGroupItemWrapper : public IGroupPropertyContainer
{
public:
    // Takes item.
    CGroupItemWrapper(CGroupItem* item, const QString& groupName);
    ~CGroupItemWrapper() override;
    // The items differ or the group names differ (letter case counts).
    bool IsDifferent(IEntityPropertyContainer* other) override;
    int GetKind() override { return eGroupItem; }
    CGroupItem* GetItem() const { return m_item.get(); }
    QString GetGroupName() const { return m_groupName; }
    void SetGroupName(const QString& groupName) { m_groupName = groupName; }

private:
    std::unique_ptr<CGroupItem> m_item;
    QString m_groupName;
};

// The name of a group, with its caption when that is known (a rename may
// change the caption the program gave with the name).
class CGroupRenameWrapper : public IGroupPropertyContainer
{
public:
    explicit CGroupRenameWrapper(const QString& groupName, const QString& caption = QString())
        : m_groupName(groupName), m_caption(caption)
    {
    }
    // The names differ (letter case counts).
    bool IsDifferent(IEntityPropertyContainer* other) override;
    int GetKind() override { return eGroupRename; }
    QString GetGroupName() const { return m_groupName; }
    // A null text when not known.
    QString GetCaption() const { return m_caption; }

private:
    QString m_groupName;
    QString m_caption;
};

// A clone of a form page. Made only once the page is known to have changed,
// so it always differs.
class CPagePropertyContainer : public IEntityPropertyContainer
{
public:
    // Takes page.
    explicit CPagePropertyContainer(CFormPage* page);
    ~CPagePropertyContainer() override;
    bool IsDifferent(IEntityPropertyContainer*) override { return true; }
    CFormPage* GetPage() const { return m_page.get(); }

private:
    std::unique_ptr<CFormPage> m_page;
};

// A clone of a page section's data; always differs, as the page's.
class CSectionPropertyContainer : public IEntityPropertyContainer
{
public:
    // Takes section.
    explicit CSectionPropertyContainer(CFormSectionData* section);
    ~CSectionPropertyContainer() override;
    bool IsDifferent(IEntityPropertyContainer*) override { return true; }
    CFormSectionData* GetSection() const { return m_section.get(); }

private:
    std::unique_ptr<CFormSectionData> m_section;
};
