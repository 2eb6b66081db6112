/*
 * Describes each of the two cell kinds by one constant holding a name and a factory function, and
 * lets a cell report the one it belongs to. CGridCtrl::SetCellType tells kinds apart by comparing
 * the addresses of these constants, so each kind must keep exactly one.
 */
#include "GridCell.h"

namespace {
// The number kept with a cell, under a role of its own so that it never
// mixes with the text.
constexpr int kItemDataRole = Qt::UserRole + 1;

CGridCellBase* CreateTextCell()
{
    return new CGridCell;
}

CGridCellBase* CreateComboCell()
{
    return new CGridCellCombo;
}

const SGridCellClass kTextCellClass{"CGridCell", &CreateTextCell};
const SGridCellClass kComboCellClass{"CGridCellCombo", &CreateComboCell};
} // namespace

CGridCellBase::CGridCellBase() : QTableWidgetItem(QTableWidgetItem::UserType) {}

CGridCellBase::~CGridCellBase() = default;

qintptr CGridCellBase::GetData() const
{
    // A cell whose number was never set holds nothing under the role, which reads as 0.
    return data(kItemDataRole).value<qintptr>();
}

void CGridCellBase::SetData(qintptr data)
{
    setData(kItemDataRole, QVariant::fromValue(data));
}

CGridCell::CGridCell() = default;

CGridCell::~CGridCell() = default;

const SGridCellClass* CGridCell::GetThisClass()
{
    return &kTextCellClass;
}

const SGridCellClass* CGridCell::GetRuntimeClass() const
{
    return GetThisClass();
}

QTableWidgetItem* CGridCell::clone() const
{
    return new CGridCell(*this);
}

CGridCellCombo::CGridCellCombo() = default;

CGridCellCombo::~CGridCellCombo() = default;

const SGridCellClass* CGridCellCombo::GetThisClass()
{
    return &kComboCellClass;
}

const SGridCellClass* CGridCellCombo::GetRuntimeClass() const
{
    return GetThisClass();
}

QTableWidgetItem* CGridCellCombo::clone() const
{
    // The copy constructor takes the options, headings and style along.
    return new CGridCellCombo(*this);
}
