/*
 * Ties the checkboxes and radio buttons drawn on the canvas to the items of the document's groups:
 * one object shows one item, and several objects can share one group element. A placed item sits
 * in its group's array; a loose one is owned by its object, and a flag tells which. The group has
 * an owner flag too, set for a private copy such as the clipboard's. Placing an object therefore
 * settles the group first and the item second, and removal goes the other way round. Item
 * snapshots hold an item copy and a group name, from which undo finds or remakes the group.
 */
#include "GroupItemObjects.h"

#include <QPainter>

#include "CanvasDesk.h"
#include "CheckboxGroup.h"
#include "ChoiceDialogs.h"
#include "ChoiceObjects.h"
#include "DiagramHelpers.h"
#include "ElementRename.h"
#include "ElementSnapshots.h"
#include "ExportedEditorUtils.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormStyle2.h"
#include "GroupItems.h"
#include "PromptService.h"
#include "StyleDrawObject.h"

using namespace DiagramHelpers;

namespace {
// The last number CreateNewGroup tries after a group's name.
constexpr int kLastGroupNumber = 9999;
} // namespace

CVisualGroupElement::CVisualGroupElement(CFormData* document, IDiagramEditor* editor,
                                         IValidationErrorHandler* handler)
    : CVisualFormElement(document, handler), m_editor(editor)
{
}

CVisualGroupElement::~CVisualGroupElement()
{
    DropItem();
}

void CVisualGroupElement::DropItem()
{
    // An item in a group's array belongs to that group, so the pointer is merely forgotten. A
    // loose item has no other holder and goes with the object.
    if (m_itemOwned)
        delete m_item;
    m_item = nullptr;
    m_itemOwned = false;
}

CRect CVisualGroupElement::GetDefaultRect()
{
    return CRect(0, 0, 100, 18);
}

CGroupElement* CVisualGroupElement::GetGroup() const
{
    // Null when there is no element or it is not a group; the callers test for that.
    return dynamic_cast<CGroupElement*>(const_cast<CVisualGroupElement*>(this)->GetFormElement());
}

IDiagramEditor* CVisualGroupElement::GetEditor() const
{
    return m_editor ? m_editor : CVisualFormElement::GetEditor();
}

// Gives the object a loose item of its own, so that it has a caption to draw before it has a
// group. Binding to an existing item later drops this one.
void CVisualGroupElement::Init(const QString& caption)
{
    DropItem();
    m_item = new CGroupItem(0, caption, QString());
    m_itemOwned = true;
}

QString CVisualGroupElement::GetLabel() const
{
    return m_item ? m_item->GetCaption() : QString();
}

bool CVisualGroupElement::IsChecked() const
{
    return m_item && m_item->IsChecked() != 0;
}

// --- binding ---

void CVisualGroupElement::InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>* extra,
                                            const QPoint* point)
{
    SetFormElement(element);
    // Copied because InitFromGroupItem moves the point down after each item; the caller's point
    // stays as it was.
    QPoint at = point ? *point : QPoint();
    InitGroupItems(extra, point ? &at : nullptr);
    SetElementOwner(false);
    OnInit();
}

// This object shows the first item, and a new object is made for each further one. Those go to the
// caller through extra, which then has to place or delete them. An empty group leaves this
// object's loose item as it is.
void CVisualGroupElement::InitGroupItems(std::vector<CDiagramEntity*>* extra, QPoint* point)
{
    CGroupElement* group = GetGroup();
    if (!group)
        return;
    CGroupItemArray* items = group->GetGroupItemArray();
    for (int i = 0; i < items->GetSize(); ++i) {
        if (i == 0) {
            InitFromGroupItem(items->GetAt(i), point);
            continue;
        }
        CVisualGroupElement* object = CreateObject();
        object->InitFromGroupItem(items->GetAt(i), point);
        object->SetFormElement(group);
        if (extra)
            extra->push_back(object);
        else
            delete object; // it holds nothing of the group's
    }
}

void CVisualGroupElement::InitFromGroupItem(CGroupItem* item, QPoint* point)
{
    DropItem();
    // The item gets the default size at the point, which then moves down by the item's height:
    // from (10, 20), at 100 by 18, the first item spans y 20 to 38 and the next starts at 38.
    // Without a point the item's stored rectangle is kept.
    if (point) {
        const CRect size = GetDefaultRect();
        item->SetElementRect(point->x(), point->y(), point->x() + size.Width(), point->y() + size.Height());
        point->ry() += size.Height();
    }
    m_item = item;
    m_itemOwned = false;
    const CElementRect rect = item->GetElementRect();
    SafeSetRect(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
}

// --- on the page ---

void CVisualGroupElement::OnAddObjectToCanvas()
{
    // A private copy is first exchanged for a placed group of the same name and kind. After that a
    // missing group is made, one absent from the container is added, and one already there is
    // shared.
    CGroupElement* group = JoinPlacedGroup();
    if (!group)
        group = AddNewGroupElement(QString());
    else if (!IsElementPresentInContainer())
        AddElementObjectToContainer();
    else
        // Another item of the group brought it back first (an undo of a
        // deletion of several items): the document's list owns it once.
        SetElementOwner(false);
    if (!group || !m_item)
        return;
    UpdateItemRect();
    CGroupItemArray* items = group->GetGroupItemArray();
    // The search by pointer keeps the item from entering the array twice. An item that was removed
    // goes back at the index noted then, which restores its place in the group; the index is
    // cleared below so that a later placement does not reuse it.
    if (items->FindItemByPtr(m_item) < 0)
        items->InsertItem(m_itemAt, m_item);
    m_itemAt = -1;
    m_itemOwned = false;
}

void CVisualGroupElement::OnRemoveObjectFromCanvas()
{
    CGroupElement* group = GetGroup();
    if (!group || !m_item)
        return;
    // The index has to be read while the item is still in the array. The object becomes the item's
    // owner when the array reports the removal; until then the group holds it.
    const int at = group->GetGroupItemArray()->FindItemByPtr(m_item);
    if (group->GetGroupItemArray()->RemoveItem(m_item)) {
        m_itemOwned = true;
        m_itemAt = at;
    }
    // With items left, other objects still use the group; with the last one gone, the element
    // leaves the container.
    if (group->GetItemCount() > 0)
        return;
    RemoveElementObjectFromContainer();
}

// Brings pasted items together again. Say two objects each own a copy of the group "Choice" and
// the document has none: the first finds no match and its copy is added, the second finds that
// one, deletes its own copy and shares the placed group.
CGroupElement* CVisualGroupElement::JoinPlacedGroup()
{
    CGroupElement* group = GetGroup();
    CFormElementContainer* container = GetElementContainer();
    if (!group || !IsElementOwner() || !container)
        return group;
    auto* placed = dynamic_cast<CGroupElement*>(container->GetElementByName(group->GetName()));
    if (!placed || placed == group || placed->GetElementType() != group->GetElementType())
        return group;
    group->Destroy();
    delete group;
    SetFormElement(placed);
    SetElementOwner(false);
    return placed;
}

void CVisualGroupElement::TakeGroupCopy(CGroupElement* group)
{
    auto* copy = dynamic_cast<CGroupElement*>(group->Clone());
    if (!copy)
        return;
    // The items are the objects': each brings its own when it is placed.
    copy->RemoveAllItems();
    // OnAddingToClipboard marks the document's group just before it is cloned; the mark is meant
    // for that group, so the copy starts without it.
    copy->SetClipBoardReferred(false);
    SetFormElement(copy);
    SetElementOwner(true);
}

CGroupElement* CVisualGroupElement::AddNewGroupElement(const QString& name)
{
    auto* group = dynamic_cast<CGroupElement*>(CreateFormElement());
    if (!group)
        return nullptr;
    // An empty name leaves the element the name it was made with.
    if (!name.isEmpty())
        group->SetName(name);
    if (CFormElementContainer* container = GetElementContainer())
        container->AddElement(group);
    SetElementOwner(false);
    return group;
}

void CVisualGroupElement::UpdateItemRect()
{
    if (!m_item)
        return;
    // The object's rectangle may have its sides swapped; the item stores it in order.
    const CRect rect = Normalized(GetRect());
    m_item->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
}

void CVisualGroupElement::OnRectUpdate()
{
    UpdateItemRect();
}

void CVisualGroupElement::SaveZorder(int zorder)
{
    // The depth is kept in the item, not in the group, since items of one group can lie at
    // different depths.
    if (m_item)
        m_item->GetElementRectPtr()->SetZorder(zorder);
}

int CVisualGroupElement::GetZOrder()
{
    return m_item ? m_item->GetElementRect().GetZorder() : 0;
}

bool CVisualGroupElement::Validate()
{
    // No item, a check that is switched off, or a value that is present passes without a message.
    if (!m_item || !CExportedEditorUtils::IsGroupItemValueValidationEnabled() ||
        !m_item->GetValue().isEmpty())
        return true;
    BvnMessageBox(QStringLiteral("For element '%1': Please provide a value. (Double click to open the "
                                 "properties. Then provide a value for the field)")
                      .arg(m_item->GetCaption()),
                  EMessageButtons::OK, EMessageIcon::Error);
    return false;
}

// --- groups ---

bool CVisualGroupElement::SwitchGroup(const QString& name)
{
    // Letter case counts here. A false result below comes before the object's group or item is
    // exchanged.
    CGroupElement* old = GetGroup();
    if (old && old->GetName() == name)
        return true;
    CFormElementContainer* container = GetElementContainer();
    if (!container)
        return false;
    CGroupElement* target = nullptr;
    if (CFormElement* found = container->GetElementByName(name)) {
        target = dynamic_cast<CGroupElement*>(found);
        // Only a group of the same kind can take the item.
        if (!target || target->GetElementType() != GetGroupType())
            return false;
        if (target == old)
            return true; // the same group in another letter case
    } else {
        // The group this item left, when the editor took it out since.
        if (auto* canvas = dynamic_cast<CCanvasDesk*>(GetEditor()))
            target = canvas->RestoreRemovedGroup(name, GetGroupType());
        if (!target)
            target = AddNewGroupElement(name);
        if (!target)
            return false;
    }
    SetFormElement(target);
    SetElementOwner(false);
    // The same item object changes arrays, so m_item stays valid. It is added to the target after
    // the old group has given it up, which keeps it out of two arrays at once.
    if (!m_item)
        return true;
    // A loose item joins its group when the object enters a page.
    if (old && old->GetGroupItemArray()->RemoveItem(m_item))
        target->GetGroupItemArray()->AddItem(m_item);
    return true;
}

bool CVisualGroupElement::SwitchGroup(CGroupItemWrapper* snapshot)
{
    CGroupElement* group = GetGroup();
    // No snapshot, or one naming the present group, counts as success with nothing to do.
    if (!snapshot || (group && group->GetName() == snapshot->GetGroupName()))
        return true;
    return SwitchGroup(snapshot->GetGroupName());
}

void CVisualGroupElement::UpdateItemProperties(CGroupItemWrapper* snapshot)
{
    if (!snapshot || !snapshot->GetItem())
        return;
    // Cloned so that the same snapshot can be applied again by a later undo or redo. A placed item
    // is exchanged within its group's array; otherwise the object owns the clone until it is
    // placed.
    CGroupItem* clone = snapshot->GetItem()->Clone();
    CGroupElement* group = GetGroup();
    if (m_item && !m_itemOwned && group && group->GetGroupItemArray()->ReplaceItem(m_item, clone)) {
        m_item = clone;
    } else {
        DropItem();
        m_item = clone;
        m_itemOwned = true;
    }
    // The object's place is the item's place, whatever the snapshot holds.
    UpdateItemRect();
}

void CVisualGroupElement::CreateNewGroup()
{
    CGroupElement* old = GetGroup();
    CFormElementContainer* container = GetElementContainer();
    IDiagramEditor* editor = GetEditor();
    if (!old || !container || !editor)
        return;
    QString name;
    // Takes the first free number: with "Choice1" in use, the items of "Choice" move to "Choice2".
    for (int i = 1; i <= kLastGroupNumber; ++i) {
        name = old->GetName() + QString::number(i);
        if (!container->GetElementByName(name))
            break;
    }
    // This object first: it makes the new group the others then find.
    if (!SwitchGroup(name))
        return;
    // The old element's pointer still identifies the objects left behind after this one has moved.
    // Each finds the new group by name, so items that were together stay together.
    for (int i = 0; i < editor->GetObjectCount(); ++i) {
        auto* object = dynamic_cast<CVisualGroupElement*>(editor->GetObjectAt(i));
        if (object && object != this && object->GetFormElement() == old)
            object->SwitchGroup(name);
    }
}

void CVisualGroupElement::AfterAddingElementsToCanvas()
{
    CGroupElement* group = GetGroup();
    IDiagramEditor* editor = GetEditor();
    CFormData* document = GetFormData();
    if (!group || !editor || !document || !document->GetPageContainer())
        return;
    // Items that land on another page than their group's, such as page 1 when the group is on page
    // 0, are split off into a new group. A negative page means the group was not found, and
    // nothing changes.
    const int page = document->GetPageContainer()->GetPageOfElement(group);
    if (page >= 0 && page != editor->GetCurrentPageIndex())
        CreateNewGroup();
}

void CVisualGroupElement::OnAddingToClipboard()
{
    CGroupElement* group = GetGroup();
    // An object that owns its group already has its private copy, so a second call neither marks
    // nor copies.
    if (!group || IsElementOwner())
        return;
    // The group the items came from stays in the document while it is held,
    // even without items; the clipboard keeps a copy of its own, so nothing
    // it holds depends on the document's group living on.
    group->SetClipBoardReferred(true);
    TakeGroupCopy(group);
}

void CVisualGroupElement::OnRemovingFromClipboard()
{
    CGroupElement* copy = GetGroup();
    CFormElementContainer* container = GetElementContainer();
    if (!copy || !container)
        return;
    // The object holds just its copy by now, so the document's group is looked up by name and kind
    // to clear its mark.
    auto* placed = dynamic_cast<CGroupElement*>(container->GetElementByName(copy->GetName()));
    if (placed && placed != copy && placed->GetElementType() == copy->GetElementType())
        placed->SetClipBoardReferred(false);
}

// --- snapshots and copies ---

IEntityPropertyContainer* CVisualGroupElement::CreateDataElementSnapshot()
{
    CGroupElement* group = GetGroup();
    // The group is recorded by name rather than by pointer, so the snapshot stays usable after the
    // group has been taken out and restored or made anew.
    return new CGroupItemWrapper(m_item ? m_item->Clone() : new CGroupItem,
                                 group ? group->GetName() : QString());
}

void CVisualGroupElement::ChangeProperties(IEntityPropertyContainer* properties)
{
    auto* snapshot = dynamic_cast<IGroupPropertyContainer*>(properties);
    if (!snapshot)
        return;
    if (snapshot->GetKind() == IGroupPropertyContainer::eGroupItem) {
        auto* item = static_cast<CGroupItemWrapper*>(snapshot);
        // The group comes first: the item then sits in the target's array, where the next call can
        // exchange it.
        SwitchGroup(item);
        UpdateItemProperties(item);
    } else if (snapshot->GetKind() == IGroupPropertyContainer::eGroupRename) {
        if (CGroupElement* group = GetGroup()) {
            // Undoing or redoing a rename takes the references along, as the
            // rename did.
            auto* rename = static_cast<CGroupRenameWrapper*>(snapshot);
            const QString oldName = group->GetName();
            group->SetName(rename->GetGroupName());
            // A null caption means the snapshot carries none; an empty one is a value and is set.
            if (!rename->GetCaption().isNull())
                group->SetCaption(rename->GetCaption());
            BvnCarryElementRename(GetFormData(), group, oldName);
        }
    }
    if (IDiagramEditor* editor = GetEditor())
        editor->EntityPropertiesUpdated();
}

CDiagramEntity* CVisualGroupElement::Clone()
{
    CVisualGroupElement* clone = CreateObject();
    clone->Copy(this);
    return clone;
}

void CVisualGroupElement::Copy(CDiagramEntity* source)
{
    // Goes straight to CVisualFormObject, because the group and its ownership are settled below.
    CVisualFormObject::Copy(source);
    auto* other = dynamic_cast<CVisualGroupElement*>(source);
    if (!other || !other->GetGroup())
        return;
    CopyFirstZorder(other);
    // A copy of a group that the source owns (the clipboard's) is the copy's
    // own; a placed group is shared.
    if (other->IsElementOwner())
        TakeGroupCopy(other->GetGroup());
    else {
        SetFormElement(other->GetGroup());
        SetElementOwner(false);
    }
    DropItem();
    // The copy has an item of its own, in no group's array until the object is placed. With a
    // shared item, moving one object would change the other's stored rectangle.
    m_item = other->m_item ? other->m_item->Clone() : nullptr;
    m_itemOwned = m_item != nullptr;
}

// --- the kinds ---

namespace {
CHTMLFont* GroupItemFont(CFormData* document)
{
    return ChoiceCaptionFont(document ? document->GetFormStyle2() : nullptr);
}
} // namespace

CVisualCheckboxGroupElement::CVisualCheckboxGroupElement(CFormData* document,
                                                         IValidationErrorHandler* handler,
                                                         IDiagramEditor* editor)
    : CVisualGroupElement(document, editor, handler)
{
    // The maker refers to m_dialog and holds copies of both pointers, so nothing is built until
    // the dialog is asked for, and the destructor has to unregister it while m_dialog still
    // exists.
    SetOwnedDialogMaker<CPropsDlgCheckboxGroup>(this, m_dialog, CPropsDlgGroup::IDD, {}, document, handler);
    SetupKind(QStringLiteral("CheckboxGroup"), QSize(80, 22), QSize(20, 18), QSize(-1, -1));
    Init(QStringLiteral("checkbox"));
}

CVisualCheckboxGroupElement::~CVisualCheckboxGroupElement()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualCheckboxGroupElement::CreateFormElement()
{
    return MakeFormElement(eCheckboxGroup);
}

void CVisualCheckboxGroupElement::Draw(QPainter* painter, const CRect& rect)
{
    CVisualCheckbox::Draw(painter, GetFormData() ? GetFormData()->GetFormStyle2() : nullptr, rect, GetLabel(),
                          IsChecked());
}

CVisualGroupElement* CVisualCheckboxGroupElement::CreateObject()
{
    // The editor is passed on so that a clone, or the object for a further item, has it from the
    // start.
    return new CVisualCheckboxGroupElement(GetFormData(), GetErrorHandler(), GetEditor());
}

CVisualRadiobutton::CVisualRadiobutton(CFormData* document, IValidationErrorHandler* handler,
                                       IDiagramEditor* editor)
    : CVisualGroupElement(document, editor, handler)
{
    SetOwnedDialogMaker<CPropsDlgRadioButton>(this, m_dialog, CPropsDlgGroup::IDD, {}, document, handler);
    SetupKind(QStringLiteral("Radiobutton"), QSize(100, 18), QSize(20, 18), QSize(-1, -1));
    Init(QStringLiteral("radio button"));
}

CVisualRadiobutton::~CVisualRadiobutton()
{
    ReleaseOwnedDialog(this, m_dialog);
}

CFormElement* CVisualRadiobutton::CreateFormElement()
{
    // The element stands for the whole group, while this object shows a single button of it.
    return MakeFormElement(eRadioGroup);
}

void CVisualRadiobutton::Draw(QPainter* painter, const CRect& rect)
{
    CStyleDrawObject draw(painter);
    draw.DrawRadioButton(GetLabel(), GroupItemFont(GetFormData()), Normalized(rect), IsChecked());
}

CVisualGroupElement* CVisualRadiobutton::CreateObject()
{
    return new CVisualRadiobutton(GetFormData(), GetErrorHandler(), GetEditor());
}
