/*
 * Keeps a list widget and the document's element container in step while the user adds, edits,
 * duplicates, removes and reorders form elements. Each row holds a raw pointer to its element;
 * special fields get no row, so a row number is not a container index and has to go through
 * GetElementIndex. OnInit comes first, as it loads the icons and rows the other methods work on.
 * Changes reach the container before the row. A new or converted element is held by a smart
 * pointer until the container has accepted it.
 */
#include "FormElementEditor.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <memory>

#include "ElementRename.h"
#include "ErrorHandler.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormUIUtils.h"
#include "PromptService.h"
#include "StringTable.h"
#include "UIClassFactory.h"
#include "Utils.h"
#include "partdialogsids.h"

#include <QDialog>

namespace {
// The element icons in the order of their indices (CUIClassFactory).
constexpr unsigned kElementIcons[] = {2346, 2338, 2339, 2349, 2340, 2347, 2273,
                                      2345, 2281, 2278, 2270, 2280, 2279, 2282};

// Deleter for elements that the container does not own yet. Destroy has to run before delete, the
// same order ModifyElement uses for an element it has replaced.
struct SDestroyElement
{
    void operator()(CFormElement* element) const
    {
        element->Destroy();
        delete element;
    }
};
} // namespace

CFormElementEditor::CFormElementEditor(CFormData* document, QTreeWidget* list)
    : m_pDocument(document), m_pList(list)
{
}

CFormElementEditor::~CFormElementEditor() = default;

void CFormElementEditor::OnInit()
{
    // The icons are loaded before the rows, because RefreshItem looks up each row's icon in
    // m_images and would find none in an empty list.
    CreateImageListForListbox();
    m_pList->setColumnCount(1);
    m_pList->setHeaderLabels({QStringLiteral("Element")});
    m_pList->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pList->header()->setStretchLastSection(false);
    m_pList->setColumnWidth(0, 150);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setIconSize(QSize(16, 16));
    FillElementList();
}

void CFormElementEditor::CreateImageListForListbox()
{
    // An icon's position in m_images is its image index, so a second run has to start from an
    // empty list instead of appending.
    m_images.clear();
    for (const unsigned icon : kElementIcons)
        AddIconToList(icon);
}

void CFormElementEditor::AddIconToList(unsigned iconId)
{
    CFormUIUtils::AddIconToList(&m_images, iconId);
}

void CFormElementEditor::FillElementList()
{
    // This deletes the row items only; the elements they point to stay with the container.
    m_pList->clear();
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    // Rows count the listed elements only: with a special field at container index 0 and fields at
    // 1 and 2, the fields get rows 0 and 1.
    for (int i = 0; i < container->GetElementCount(); ++i)
        if (CFormElement* element = container->GetElementAt(i); !element->IsSpecialField())
            InsertElementInList(element, m_pList->topLevelItemCount());
}

void CFormElementEditor::InsertElementInList(CFormElement* element, int row)
{
    auto* item = new QTreeWidgetItem;
    // The pointer is stored before RefreshItem runs, since that reads the element back from the
    // row. It is kept as void*, the type GetFormElementAt asks for.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(element)));
    m_pList->insertTopLevelItem(row, item);
    RefreshItem(row);
}

void CFormElementEditor::RefreshItem(int row)
{
    QTreeWidgetItem* item = m_pList->topLevelItem(row);
    CFormElement* element = GetFormElementAt(row);
    if (!item || !element)
        return;
    item->setText(0, element->GetName());
    const int image = CUIClassFactory::GetImageIdxFromType(element->GetElementType());
    item->setIcon(0, image < m_images.size() ? m_images[image] : QIcon());
}

CFormElement* CFormElementEditor::GetFormElementAt(int row) const
{
    const QTreeWidgetItem* item = m_pList->topLevelItem(row);
    return item ? static_cast<CFormElement*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Searches the container for the row's element, so the answer stays right wherever special fields
// stand. A row outside the list gives -1.
int CFormElementEditor::GetElementIndex(int row) const
{
    CFormElement* element = GetFormElementAt(row);
    return element ? m_pDocument->GetElementContainer()->GetElementIndex(element) : -1;
}

void CFormElementEditor::AddElement(CFormElement* element)
{
    // The container goes first: if it throws, no row is made and the caller still owns the
    // element.
    m_pDocument->GetElementContainer()->AddElement(element);
    InsertElementInList(element, m_pList->topLevelItemCount());
}

void CFormElementEditor::ShowErrorStringForException(CFormDataException* exception)
{
    // The error is turned into an int so that the bare value 2 can stand as a case beside the
    // named one.
    switch (static_cast<int>(exception->GetError())) {
    case CFormDataException::eNameNotUnique:
        CUtils::ShowErrorBox(IDS_ELEMENT_NAME_NOT_UNIQUE);
        break;
    case 2: // an empty name
        CUtils::ShowErrorBox(IDS_EMPTY_ELEMENT_NAME);
        break;
    default:
        CUtils::ShowErrorBox(QString::fromLatin1(kOtherExceptionText).arg(int(exception->GetError())));
        break;
    }
}

void CFormElementEditor::ShowElementDlg(EElementType type)
{
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    CFormDataValidator validator(container, m_pDocument);
    CErrorHandler handler(&validator, -1);
    CFormElementFactory factory;
    std::unique_ptr<CFormElement, SDestroyElement> element(factory.CreateFormElement(type));
    if (!element)
        return;
    // Declared after the validator, the handler and the element it is given, so that it is
    // destroyed before them on return.
    const std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(element.get(), &handler));
    if (!dialog || BvnPrompts().RunModal(dialog.get()) != QDialog::Accepted)
        return;
    // Made as the kind a project reads it back as (a list box of one row is
    // a drop-down list), so that it is saved as that kind.
    element.reset(factory.DoConversions(element.release()));
    // The smart pointer lets go only after AddElement has returned. If the container throws, the
    // element is still held here and is destroyed at the end of the method. The exception arrives
    // as a pointer, so the handler deletes it.
    try {
        AddElement(element.get());
        element.release();
    } catch (CFormDataException* exception) {
        ShowErrorStringForException(exception);
        delete exception;
    }
}

void CFormElementEditor::ModifyElement(CFormElement* element, int row)
{
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    CFormDataValidator validator(container, m_pDocument);
    CErrorHandler handler(&validator, container->GetElementIndex(element));
    const std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(element, &handler));
    // Taken before the dialog runs, because the dialog can change the name and the references
    // still go by the old one.
    const QString oldName = element->GetName();
    if (!dialog || BvnPrompts().RunModal(dialog.get()) != QDialog::Accepted)
        return;
    // A rename here carries into every reference, as on the canvas.
    BvnCarryElementRename(m_pDocument, element, oldName);
    // A list box made one row becomes the drop-down list it is read back as.
    if (element->NeedConversion() != eNoConversion) {
        // The order matters: the new element is loaded from the old one, then takes its place in
        // the container, and the old one is destroyed last because both steps use it. If a step
        // fails, the old element stays where it is and the smart pointer destroys the converted
        // one.
        std::unique_ptr<CFormElement, SDestroyElement> converted(
            CFormElementFactory().CreateFormElement(element->NeedConversion()));
        if (converted && converted->LoadFrom(element) &&
            container->ReplaceElementEx(element, converted.get())) {
            // Without this the row would go on pointing at the element deleted below, and
            // RefreshItem would read it.
            m_pList->topLevelItem(row)->setData(0, Qt::UserRole,
                                                QVariant::fromValue(static_cast<void*>(converted.get())));
            converted.release();
            element->Destroy();
            delete element;
        }
    }
    RefreshItem(row);
}

CFormElement* CFormElementEditor::GetSingleSelectedItem(int* row)
{
    const QList<int> rows = GetCurrentSelectionArray();
    if (rows.isEmpty())
        return nullptr;
    if (row)
        *row = rows.front();
    return GetFormElementAt(rows.front());
}

QList<int> CFormElementEditor::GetCurrentSelectionArray() const
{
    QList<int> rows;
    CFormUIUtils::GetCurrentSelectionArray(m_pList, rows);
    return rows;
}

void CFormElementEditor::SelectElement(int row, bool select)
{
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row))
        item->setSelected(select);
}

void CFormElementEditor::OnButtonModify()
{
    int row = -1;
    if (CFormElement* element = GetSingleSelectedItem(&row))
        ModifyElement(element, row);
}

void CFormElementEditor::RemoveItem(int row)
{
    // The container index is found through the row's pointer, so the element is removed while the
    // row is still there. Taking the row out first would make the same number mean the next row.
    // takeTopLevelItem hands the item over, hence the delete.
    m_pDocument->GetElementContainer()->RemoveElement(GetElementIndex(row), true);
    delete m_pList->takeTopLevelItem(row);
}

void CFormElementEditor::OnButtonRemove()
{
    const QList<int> rows = GetCurrentSelectionArray();
    if (rows.isEmpty())
        return;
    if (BvnMessageBox(BvnLoadString(IDS_REMOVE_ELEMENTS_QUESTION), EMessageButtons::YesNo,
                      EMessageIcon::Question, 0, m_pList->window()) == IDNO)
        return;
    // Goes from the last row to the first so that the remaining numbers stay valid: with rows 1
    // and 3 selected, removing row 1 first would turn row 3 into row 2.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        RemoveItem(*it);
    m_pList->clearSelection();
    // Selects the row that slid into the first gap. Removing rows 1 and 2 of five leaves three and
    // selects row 1; removing only the last row, 4, falls back to row 0.
    const int next = rows.front() < m_pList->topLevelItemCount() ? rows.front() : 0;
    if (QTreeWidgetItem* item = m_pList->topLevelItem(next)) {
        m_pList->setCurrentItem(item);
        item->setSelected(true);
    }
    m_pList->setFocus();
}

void CFormElementEditor::OnDuplicateElement()
{
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    // Copies are appended at the end of the list, so the row numbers collected before the loop
    // stay valid while it runs.
    for (const int row : GetCurrentSelectionArray()) {
        CFormElement* source = GetFormElementAt(row);
        std::unique_ptr<CFormElement, SDestroyElement> copy(source ? source->Clone() : nullptr);
        if (!copy)
            continue;
        // The copy still has its source's name here; it is saved because the next call replaces
        // it, and BvnCarryPastedNames needs the old name.
        const QString sourceName = copy->GetName();
        container->AssignSimilarUniqueName(copy.get());
        // The copy's own messages and caption go by its name, as after a rename.
        BvnCarryPastedNames(m_pDocument, {copy.get()}, {{copy.get(), sourceName}});
        // A copy the container refuses is reported and destroyed, and the loop goes on with the
        // next row.
        try {
            AddElement(copy.get());
            copy.release();
        } catch (CFormDataException* exception) {
            ShowErrorStringForException(exception);
            delete exception;
        }
    }
}

void CFormElementEditor::MoveElementUp(int row)
{
    if (row < 1 || row >= m_pList->topLevelItemCount())
        return;
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    // Past any special fields between the element and the row above.
    const int target = GetElementIndex(row - 1);
    // The container moves one place at a time. From index 5 with the row above at index 2, the
    // calls for 5, 4 and 3 bring the element to 2.
    for (int index = GetElementIndex(row); index > target; --index)
        container->MoveElementUp(index);
    // Taking the item does not delete it, so the same item goes back in with its element pointer.
    QTreeWidgetItem* item = m_pList->takeTopLevelItem(row);
    m_pList->insertTopLevelItem(row - 1, item);
    RefreshItem(row - 1);
    RefreshItem(row);
    SelectElement(row, false);
    SelectElement(row - 1, true);
}

void CFormElementEditor::MoveElementDown(int row)
{
    if (row < 0 || row + 1 >= m_pList->topLevelItemCount())
        return;
    CFormElementContainer* container = m_pDocument->GetElementContainer();
    // Fixed before the container changes. An element at index 2 whose next row is at index 4 takes
    // two steps, past the special field at 3.
    const int target = GetElementIndex(row + 1);
    for (int index = GetElementIndex(row); index < target; ++index)
        container->MoveElementDown(index);
    QTreeWidgetItem* item = m_pList->takeTopLevelItem(row);
    m_pList->insertTopLevelItem(row + 1, item);
    RefreshItem(row);
    RefreshItem(row + 1);
    SelectElement(row, false);
    SelectElement(row + 1, true);
}

void CFormElementEditor::OnButtonMoveup()
{
    const QList<int> rows = GetCurrentSelectionArray();
    // With the first row selected nothing moves at all, so a selection of several rows never
    // closes up against the top.
    if (rows.isEmpty() || rows.front() == 0)
        return;
    // Starts at the top so that the selected rows keep their order: rows 2 and 3 become 1 and 2.
    // Starting with row 3 would swap the two selected elements with each other.
    for (const int row : rows)
        MoveElementUp(row);
    m_pList->setFocus();
}

void CFormElementEditor::OnButtonMovedown()
{
    const QList<int> rows = GetCurrentSelectionArray();
    if (rows.isEmpty() || rows.back() == m_pList->topLevelItemCount() - 1)
        return;
    // Starts at the bottom for the same reason: rows 1 and 2 become 2 and 3 because row 2 makes
    // way first.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        MoveElementDown(*it);
    m_pList->setFocus();
}
