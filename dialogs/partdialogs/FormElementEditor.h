#pragma once

#include <QIcon>
#include <QList>

#include "ElementTypes.h"

class CFormData;
class CFormDataException;
class CFormElement;
class QTreeWidget;
class QTreeWidgetItem;

// The form's elements as a flat list in a wizard page's list: one row per
// element that is not a special field, with its icon and name. Each row
// carries its element, and every operation finds the element's place in the
// container from it, so rows stand for the elements they show even when
// special fields come first in the container.
class CFormElementEditor
{
public:
    // Both borrowed.
    CFormElementEditor(CFormData* document, QTreeWidget* list);
    virtual ~CFormElementEditor();

    // The icons, the one column "Element" and the rows.
    void OnInit();
    // Appends element to the container (which owns it from then on) and a
    // row for it; the container's exception passes through.
    void AddElement(CFormElement* element);
    // Creates an element of type and runs its add dialog; OK adds it.
    void ShowElementDlg(EElementType type);
    void OnButtonModify();
    void OnButtonRemove();
    void OnDuplicateElement();
    void OnButtonMoveup();
    void OnButtonMovedown();
    // Runs the element's dialog; OK refreshes the row.
    void ModifyElement(CFormElement* element, int row);
    // The element of the first selected row (its row through row), or null.
    CFormElement* GetSingleSelectedItem(int* row);

    // The element a row shows; null outside the list.
    CFormElement* GetFormElementAt(int row) const;

    static constexpr const char* kOtherExceptionText = "The element could not be added (error code %1).";

private:
    void ShowErrorStringForException(CFormDataException* exception);
    QList<int> GetCurrentSelectionArray() const;
    void SelectElement(int row, bool select);
    void InsertElementInList(CFormElement* element, int row);
    void AddIconToList(unsigned iconId);
    void RemoveItem(int row);
    void RefreshItem(int row);
    void FillElementList();
    void MoveElementUp(int row);
    void MoveElementDown(int row);
    void CreateImageListForListbox();
    int GetElementIndex(int row) const;

    CFormData* m_pDocument;
    QTreeWidget* m_pList;
    QList<QIcon> m_images;
};
