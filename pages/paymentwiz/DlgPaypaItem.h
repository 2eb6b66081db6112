#pragma once

#include <memory>

#include "ChildDialog.h"
#include "XDialog.h"

class CFieldPickers;
class CFormData;
class CQletButton;
class CXEdit;
class QKeyEvent;

// What the products page hears from its item dialogs.
class IDlgPaypaItemEvents
{
public:
    virtual ~IDlgPaypaItemEvents();
    virtual void OnAddItem() = 0;
    virtual void OnRemoveItem(int index) = 0;
};

// One product row of the products page, stacked in its panel: name, unit
// price and quantity, each fixed or taken from a form field, and the buttons
// that add and remove rows as its place in the list allows.
class CDlgPaypaItem : public CXDialog, public IChildDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8931;

    // Where the row stands in the list; decides its buttons.
    enum EPlaceKind : int {
        eFirstOfSeveral = 1,
        eOnlyItem = 2,
        eBetween = 3,
        eLastOfSeveral = 4,
    };

    // form and events are borrowed.
    CDlgPaypaItem(CFormData* form, IDlgPaypaItemEvents* events);
    ~CDlgPaypaItem() override;

    // --- IChildDialog ---
    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    // Applied to the buttons at once once the window exists.
    void SetPlaceKind(int kind);
    int GetPlaceKind() const { return m_nPlaceKind; }

    QString GetItemName() const;
    QString GetUnitPrice() const;
    QString GetQuantity() const;
    void SetValues(const QString& name, const QString& unitPrice, const QString& quantity);

protected:
    bool OnInitDialog() override;
    // Enter and Escape close nothing here.
    void keyPressEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void ApplyPlaceKind();
    void OnRemoveClicked();
    void OnAddOrRemoveClicked();

    IDlgPaypaItemEvents* m_pEvents;
    int m_nIndex = 0;
    int m_nPlaceKind = eOnlyItem;
    std::unique_ptr<CFieldPickers> m_pPickers;
    CXEdit* m_pName = nullptr;
    CXEdit* m_pUnitPrice = nullptr;
    CXEdit* m_pQuantity = nullptr;
    CQletButton* m_pRemove = nullptr;
    CQletButton* m_pAddOrRemove = nullptr;
};
