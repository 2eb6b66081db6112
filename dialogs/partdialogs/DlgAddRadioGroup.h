/*
 * Declares the dialog for a radio group, with its item table, the two helpers that work on it and
 * the placement choice.
 */
#pragma once

#include <memory>

#include "DlgAddElement.h"

class CGroupItemEditHandler;
class CRadioGroup;
class CRadioItemDlgHandler;
class QRadioButton;
struct SItemListArea;

// A radio group: its radio buttons (one may be selected) and whether they
// stand vertically or horizontally.
class CDlgAddRadioGroup : public CDlgAddElement
{
    Q_OBJECT
public:
    static constexpr int IDD = 1232;

    CDlgAddRadioGroup(CRadioGroup* element, CErrorHandler* handler, QWidget* parent = nullptr);
    ~CDlgAddRadioGroup() override;
    QString GetHelpPageFileName() override { return QStringLiteral("addradio.html"); }

protected:
    bool OnInitDialog() override;
    bool ValidateFields() override;
    void StoreFields() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CRadioGroup* m_pGroup;
    // Members are destroyed in reverse order, so the item handler goes first, then the mover, then
    // the list area whose table both use. Keep this order of declaration.
    std::unique_ptr<SItemListArea> m_pList;
    std::unique_ptr<CGroupItemEditHandler> m_pMover;
    std::unique_ptr<CRadioItemDlgHandler> m_pItems;
    QRadioButton* m_pVertical = nullptr;
    QRadioButton* m_pHorizontal = nullptr;
};
