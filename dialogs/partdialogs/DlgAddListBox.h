#pragma once

#include <memory>

#include "DlgAddElement.h"

class CGroupItemEditHandler;
class CListBoxElement;
class CListItemDlgHandler;
class CSpinEdit;
class QCheckBox;
class QLabel;
class QRadioButton;
struct SItemListArea;

// A list box: its items, drop-down list or list box, multiple selection and
// the number of visible items.
class CDlgAddListBox : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1230;

    CDlgAddListBox(CListBoxElement* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddListBox() override;
    QString GetHelpPageFileName() override { return QStringLiteral("addlistbox.html"); }

    void OnRadioListBox();
    void OnAllowMultiSelect();
    void OnUpdateEditNoOfVisibleItems();
    void OnLinkListFile();

protected:
    bool OnInitDialog() override;
    void StoreFields() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The address-less link's click.
    void customEvent(QEvent* event) override;

    // The mark mode of the item list: several only for a list box that
    // allows multiple selection.
    void UpdateMultiSelectStatus();
    // The visible-items and multiple-select controls only for a list box.
    void UpdateOptionWindowStates();

private:
    CListBoxElement* m_pListBox;
    std::unique_ptr<SItemListArea> m_pList;
    std::unique_ptr<CGroupItemEditHandler> m_pMover;
    std::unique_ptr<CListItemDlgHandler> m_pItems;
    QRadioButton* m_pDropDown = nullptr;
    QRadioButton* m_pMultiRow = nullptr;
    QCheckBox* m_pMultiSelect = nullptr;
    QLabel* m_pVisibleLabel = nullptr;
    CSpinEdit* m_pVisibleItems = nullptr;
    int m_nLoadedVisibleItems = 0; // the rows of the list as loaded
};
