#pragma once

#include <QPoint>

#include <memory>

#include "VisualFormElement.h"

class CGroupElement;
class CGroupItem;
class CGroupItemWrapper;
class CPropsDlgGroup;

// One item of a check box or radio group on the canvas. Every item is an
// object of its own, placed, moved and selected by itself; all items of one
// group are bound to the same group element, which enters the document with
// the first of them that enters a page and leaves it with the last that
// leaves.
//
// The item is owned by the object while it is loose (new, a copy, or taken
// off the page) and by its group's item list while it is placed.
class CVisualGroupElement : public CVisualFormElement
{
public:
    // editor may be null (the object then finds the editor it was added to).
    CVisualGroupElement(CFormData* document, IDiagramEditor* editor,
                        IValidationErrorHandler* handler = nullptr);
    ~CVisualGroupElement() override;

    // A new unbound object of the same kind on the same document, handler
    // and editor.
    virtual CVisualGroupElement* CreateObject() = 0;
    // The size an item gets when a group is dropped at a point.
    virtual CRect GetDefaultRect();

    // --- CVisualFormElement ---
    // Binds to a group of the document: this object takes the first item,
    // a new object each further one (appended to extra). With a point the
    // items stack downwards from it in the default size.
    void InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>* extra = nullptr,
                           const QPoint* point = nullptr) override;
    // The item (cloned) and its group's name.
    IEntityPropertyContainer* CreateDataElementSnapshot() override;
    bool IsHavingAssociatedFormElement() override { return false; }
    int GetZOrder() override;

    // --- CVisualFormObject ---
    void SaveZorder(int zorder) override;
    // An empty value fails unless the user turned the check off.
    bool Validate() override;
    void OnAddObjectToCanvas() override;
    void OnRemoveObjectFromCanvas() override;
    // The item's rectangle follows the object's.
    void OnRectUpdate() override;

    // --- CDiagramEntity ---
    // A new object of the kind (CreateObject), a copy of this one.
    CDiagramEntity* Clone() override;
    // The same placed group, or a copy of its own of a group the source owns,
    // and a clone of the source's item.
    void Copy(CDiagramEntity* source) override;
    // A group item snapshot switches the group and takes the item; a rename
    // snapshot renames the group.
    void ChangeProperties(IEntityPropertyContainer* properties) override;
    // Pasted onto a page other than its group's: the items of that group
    // on this page go into a new group.
    void AfterAddingElementsToCanvas() override;
    // The clipboard's object owns a copy of its group; placed, it joins the
    // document's group of that name and kind when there is one.
    void OnAddingToClipboard() override;
    void OnRemovingFromClipboard() override;

    // A new loose item with caption, unchecked and without value.
    void Init(const QString& caption);
    QString GetLabel() const;
    bool IsChecked() const;
    CGroupItem* GetGroupItem() const { return m_item; }
    CGroupElement* GetGroup() const;
    IDiagramEditor* GetEditor() const;
    // A new group of the object's kind, named name when it is not empty,
    // in the document; the object is bound to it.
    CGroupElement* AddNewGroupElement(const QString& name);
    // Moves the item into the group named name (made when there is none).
    // False, and nothing changed, when name belongs to an element that is
    // not a group of the object's kind.
    bool SwitchGroup(const QString& name);
    bool SwitchGroup(CGroupItemWrapper* snapshot);
    void UpdateItemRect();
    void UpdateItemProperties(CGroupItemWrapper* snapshot);
    // Takes item (placed); at a point the item gets the default size there
    // and the point moves down by its height.
    void InitFromGroupItem(CGroupItem* item, QPoint* point);
    void InitGroupItems(std::vector<CDiagramEntity*>* extra, QPoint* point);
    // The group's name followed by the first number that names no element.
    void CreateNewGroup();

protected:
    // The element type of the object's groups.
    virtual EElementType GetGroupType() const = 0;

private:
    void DropItem();
    // An owned group gives way to the document's group of its name and
    // kind, which the object then shares; the group the object is bound to.
    CGroupElement* JoinPlacedGroup();
    // Binds the object to a copy of group without items, which it owns.
    void TakeGroupCopy(CGroupElement* group);

    IDiagramEditor* m_editor;
    CGroupItem* m_item = nullptr;
    bool m_itemOwned = false;
    // The place the item had in its group when the object left the page
    // (-1: none): an undo puts it back there.
    int m_itemAt = -1;
};

// An item of a check box group.
class CVisualCheckboxGroupElement : public CVisualGroupElement
{
public:
    CVisualCheckboxGroupElement(CFormData* document, IValidationErrorHandler* handler,
                                IDiagramEditor* editor);
    ~CVisualCheckboxGroupElement() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CVisualGroupElement* CreateObject() override;

protected:
    EElementType GetGroupType() const override { return eCheckboxGroup; }

private:
    std::unique_ptr<CPropsDlgGroup> m_dialog;
};

// An item of a radio group.
class CVisualRadiobutton : public CVisualGroupElement
{
public:
    CVisualRadiobutton(CFormData* document, IValidationErrorHandler* handler, IDiagramEditor* editor);
    ~CVisualRadiobutton() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CVisualGroupElement* CreateObject() override;

protected:
    EElementType GetGroupType() const override { return eRadioGroup; }

private:
    std::unique_ptr<CPropsDlgGroup> m_dialog;
};
