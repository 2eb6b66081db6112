#pragma once

#include <memory>
#include <vector>

#include "DlgPaypaItem.h"
#include "PaypalWizPage.h"

class CExpanderControl;
class CPaypalProductSettings;
class QLabel;

// The item dialogs of the products page, in order; owned.
using CPaypalItemDlgArray = std::vector<std::unique_ptr<CDlgPaypaItem>>;

// The products of a product payment: one item dialog a row, stacked in a
// panel that scrolls; rows are added and removed by their own buttons.
class CPageProducts : public CPaypalWizPage, public IDlgPaypaItemEvents
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8929;

    CPageProducts(CFormData* form, CPaypalStdDS* settings);
    ~CPageProducts() override;

    // Rows missing a name or a unit price are dropped.
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    void OnAddItem() override;
    void OnRemoveItem(int index) override;

    int GetItemDlgCount() const { return int(m_arrItems.size()); }
    CDlgPaypaItem* GetItemDlg(int index) const { return m_arrItems[size_t(index)].get(); }
    CExpanderControl* GetExpander() const { return m_pExpander.get(); }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddItemDlg();
    // Takes the dialog at index out of the panel and the array; null for an
    // index outside the array.
    std::unique_ptr<CDlgPaypaItem> TakeItemDlg(int index);
    // Numbers the rows 0 to n-1, gives each its place kind and re-arranges
    // the panel.
    void UpdateItemDlgs();

    CPaypalProductSettings* m_pProducts;
    QLabel* m_pPlace = nullptr;
    std::unique_ptr<CExpanderControl> m_pExpander;
    CPaypalItemDlgArray m_arrItems;
};
