#pragma once

#include <memory>

#include "DlgAddElement.h"

class CCheckboxGroup;
class CGroupItemEditHandler;
class QRadioButton;
struct SItemListArea;

// A check-box group: its check boxes (several may be checked) and whether
// they stand in one column or one row.
class CDlgAddCheckBoxGroup : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1225;

    CDlgAddCheckBoxGroup(CCheckboxGroup* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddCheckBoxGroup() override;
    QString GetHelpPageFileName() override { return QStringLiteral("checkboxgroup.html"); }

    void OnButtonAdd();
    void OnButtonRemove();
    void OnButtonMoveUp();
    void OnButtonMoveDown();
    void OnItemchangedListCheckBoxes();
    void OnEditCommitted(int row, int column);

protected:
    bool OnInitDialog() override;
    bool ValidateFields() override;
    void StoreFields() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void FillItemList();
    void CollectItemsFromList();
    void UpdateButtonState();
    // Placement 2 is the column radio, 1 the row radio.
    int GetRadioValueFromPlacement(int placement) const;
    int GetPlacementFromRadio() const;
    bool OnKeydownListCheckBoxes(QKeyEvent* event);

private:
    CCheckboxGroup* m_pGroup;
    std::unique_ptr<SItemListArea> m_pList;
    std::unique_ptr<CGroupItemEditHandler> m_pMover;
    QRadioButton* m_pColumn = nullptr;
    QRadioButton* m_pRow = nullptr;
};
