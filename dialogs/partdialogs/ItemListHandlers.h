#pragma once

#include <QString>

class CListBoxElement;
class CRadioGroup;
class CReportCtrl;
class QAbstractButton;
class QKeyEvent;
class QWidget;

// The handlers that drive the item list of a group or list element: rows of
// a mark, a caption and a value. The element's items are untouched until
// Commit.

// Fills an empty value with its row's caption.
class CReportCtrlUtil
{
public:
    explicit CReportCtrlUtil(CReportCtrl* report);
    CReportCtrlUtil(const CReportCtrlUtil& other) = default;
    CReportCtrlUtil& operator=(const CReportCtrlUtil& other) = default;
    virtual ~CReportCtrlUtil();

    void UpdateEmptyValue(int row);
    void UpdateEmptyValues();
    void UpdateCurrentEmptyValue();

private:
    CReportCtrl* m_pReport;
};

// Moves the selected row up and down, by its buttons and by Ctrl+arrows.
class CGroupItemEditHandler
{
public:
    CGroupItemEditHandler(CReportCtrl* report, QAbstractButton* moveUp, QAbstractButton* moveDown);
    CGroupItemEditHandler(const CGroupItemEditHandler& other) = default;
    CGroupItemEditHandler& operator=(const CGroupItemEditHandler& other) = default;
    virtual ~CGroupItemEditHandler();

    virtual void OnButtonMoveDown();
    virtual void OnButtonMoveUp();
    void UpdateButtonState();
    // Ctrl+Up and Ctrl+Down move; true when the key was taken.
    bool OnKeydownListboxItems(QKeyEvent* event);

private:
    CReportCtrl* m_pReport;
    QAbstractButton* m_pMoveUp;
    QAbstractButton* m_pMoveDown;
};

// The rules every item list shares; the handlers and the check-box group
// dialog build on them.
namespace ItemList {
// Columns from the column text, the mark mode and in-place editing.
void Setup(CReportCtrl* report, int columnsStringId, bool singleMark);
// Appends a row from the new-row text (its non-empty cells formatted with
// the row's 1-based number), scrolls to it and edits its caption.
int AddNewRow(CReportCtrl* report, int newRowStringId);
// Appends a row with a mark.
int AppendRow(CReportCtrl* report, bool marked, const QString& caption, const QString& value);
// Removes the selected row; false when none is selected.
bool RemoveSelected(CReportCtrl* report);
// Delete removes the selected row, F2 edits its caption: true when taken.
bool HandleEditKeys(CReportCtrl* report, QKeyEvent* event);
// Ends a running edit keeping its text and fills every empty value.
void FinishEditing(CReportCtrl* report);

template <typename TElement> void Fill(CReportCtrl* report, TElement* element)
{
    for (int i = 0; i < element->GetItemCount(); ++i) {
        int selected = 0;
        QString caption, value;
        element->ReadItem(i, selected, caption, value);
        AppendRow(report, selected != 0, caption, value);
    }
}

// Rebuilds the element's items from the rows.
template <typename TElement> void Collect(CReportCtrl* report, TElement* element);
} // namespace ItemList

// The items of a list box, with loading from a text file.
class CListItemDlgHandler
{
public:
    CListItemDlgHandler(CListBoxElement* list, CReportCtrl* report, QAbstractButton& remove,
                        QAbstractButton& removeAll, CGroupItemEditHandler* mover);
    CListItemDlgHandler(const CListItemDlgHandler& other) = default;
    CListItemDlgHandler& operator=(const CListItemDlgHandler& other) = default;
    virtual ~CListItemDlgHandler();

    void Init();
    void UpdateButtonState();
    void OnButtonAdd();
    void OnButtonRemove();
    void OnButtonRemoveAll();
    bool OnKeydownListboxItems(QKeyEvent* event);
    void OnEditCommited();
    bool Validate();
    bool Commit();
    void OnButtonLoadFromFile();

    static constexpr const char* kItemFileFilter = "Text files (*.txt)|*.txt|All Files(*.*)|*.*||";

protected:
    void FillItemList();
    void AddListItem(const QString& caption, const QString& value);
    void CollectItemsFromList();
    bool LoadFromFile(const QString& path);

private:
    CListBoxElement* m_pList;
    CReportCtrl* m_pReport;
    QAbstractButton* m_pRemove;
    QAbstractButton* m_pRemoveAll;
    CGroupItemEditHandler* m_pMover;
};

// The radio buttons of a radio group.
class CRadioItemDlgHandler
{
public:
    CRadioItemDlgHandler(CRadioGroup* group, QAbstractButton& remove, CReportCtrl& report,
                         CGroupItemEditHandler* mover);
    CRadioItemDlgHandler(const CRadioItemDlgHandler& other) = default;
    CRadioItemDlgHandler& operator=(const CRadioItemDlgHandler& other) = default;
    virtual ~CRadioItemDlgHandler();

    void Init();
    void FillItemList();
    void UpdateButtons();
    void OnButtonAdd();
    void OnButtonRemove();
    bool OnKeydownListRadioButtons(QKeyEvent* event);
    void OnEditCommitted();
    void OnItemchangedListRadioButtons();
    void Commit();
    void CollectItemsFromList();

private:
    CRadioGroup* m_pGroup;
    QAbstractButton* m_pRemove;
    CReportCtrl* m_pReport;
    CGroupItemEditHandler* m_pMover;
};
