/*
 * Lists the current page's elements that support a tab index and lets the user reorder them.
 * FillList sorts the elements into rows and remembers that order; the move buttons swap row
 * contents; accept compares the rows with the remembered order and renumbers the elements if they
 * differ. The rows themselves hold the working order, so the elements stay untouched until accept.
 */
#include "DlgTabOrder.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "CanvasDesk.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "Opener.h"
#include "Utils.h"
#include "XListControl.h"

namespace {
constexpr int kTabOrderColumnWidth = 150;
} // namespace

CDlgTabOrder::CDlgTabOrder(CCanvasDesk* canvas, CFormData* document, QWidget* parent)
    : CXDialog(IDD, parent), m_pCanvas(canvas), m_pDocument(document)
{
    setWindowTitle(QStringLiteral("Tab order"));
    setSizeGripEnabled(true);
}

CDlgTabOrder::~CDlgTabOrder() = default;

bool CDlgTabOrder::OnInitDialog()
{
    auto* box = new QGroupBox(QStringLiteral("Set the order in which the elements take the focus"), this);
    m_pList = new CXListControl(box);
    m_pList->setObjectName(QString::number(IDC_LIST_ELEMENTS));
    m_pList->setHeaderLabels({QStringLiteral("Element")});
    // Without this the single column would stretch over the list and the width set next would not
    // hold.
    m_pList->header()->setStretchLastSection(false);
    m_pList->setColumnWidth(0, kTabOrderColumnWidth);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_pList);

    auto* up = new QPushButton(QStringLiteral("Move Up"), this);
    up->setObjectName(QString::number(IDC_BUTTON_MOVE_UP));
    auto* down = new QPushButton(QStringLiteral("Move Down"), this);
    down->setObjectName(QString::number(IDC_BUTTON_MOVE_DOWN));
    connect(up, &QPushButton::clicked, this, &CDlgTabOrder::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CDlgTabOrder::OnMoveDown);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(up);
    bottom->addWidget(down);
    bottom->addStretch(1);
    bottom->addWidget(CreateButtonBox());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(bottom);
    resize(380, 340);

    FillList();
    // Comes after resize, so that the default size does not override a restored one.
    CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
    return CXDialog::OnInitDialog();
}

// An insertion sort into the list. Elements with indexes 2, 1, 2 in the container end up as 1, 2,
// 2, with the two equal ones in container order.
void CDlgTabOrder::FillList()
{
    CFormElementContainer* elements = m_pDocument->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element->IsTabIndexSupported() || !m_pCanvas->DoesElementBelongToCurrentPage(element))
            continue;
        // Before the first row of a greater index: equal indexes keep the
        // container's order.
        int row = 0;
        while (row < m_pList->topLevelItemCount() && RowElement(row)->GetTabIndex() <= element->GetTabIndex())
            ++row;
        auto* item = new QTreeWidgetItem({element->GetName()});
        // The row carries the element as a plain void pointer, which QVariant can hold without a
        // registered type; RowElement casts it back.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(element)));
        m_pList->insertTopLevelItem(row, item);
    }
    // Taken once the rows are complete, as accept measures changes against it.
    m_shownOrder = RowElements();
}

QList<CFormElement*> CDlgTabOrder::RowElements() const
{
    QList<CFormElement*> elements;
    for (int row = 0; row < m_pList->topLevelItemCount(); ++row)
        elements.append(RowElement(row));
    return elements;
}

// The row must exist: topLevelItem gives null outside the list, and the result is used unchecked.
CFormElement* CDlgTabOrder::RowElement(int row) const
{
    return static_cast<CFormElement*>(m_pList->topLevelItem(row)->data(0, Qt::UserRole).value<void*>());
}

// Rows come in ascending order, which the move handlers rely on for first(), last() and their
// direction of travel.
QList<int> CDlgTabOrder::SelectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_pList->topLevelItemCount(); ++row)
        if (m_pList->topLevelItem(row)->isSelected())
            rows.append(row);
    return rows;
}

// Exchanges contents and leaves the items in place, so both rows must exist. Text and element
// travel together, or a row would name one element and renumber another.
void CDlgTabOrder::MoveRow(int from, int to)
{
    QTreeWidgetItem* source = m_pList->topLevelItem(from);
    QTreeWidgetItem* target = m_pList->topLevelItem(to);
    const QString text = source->text(0);
    const QVariant element = source->data(0, Qt::UserRole);
    source->setText(0, target->text(0));
    source->setData(0, Qt::UserRole, target->data(0, Qt::UserRole));
    target->setText(0, text);
    target->setData(0, Qt::UserRole, element);
    source->setSelected(false);
    target->setSelected(true);
}

// Works from the top down, so each selected row moves into a place already vacated. With rows 1
// and 2 of A B C selected, the list becomes B A C and then B C A.
void CDlgTabOrder::OnMoveUp()
{
    const QList<int> rows = SelectedRows();
    // If the first selected row is already at the top, the whole selection stays put, which keeps
    // the spacing between its rows.
    if (!rows.isEmpty() && rows.first() > 0)
        for (int row : rows)
            MoveRow(row, row - 1);
    m_pList->setFocus();
}

// The mirror of OnMoveUp, from the bottom up. With rows 0 and 1 of A B C selected, the list
// becomes A C B and then C A B; going downwards would push A along twice.
void CDlgTabOrder::OnMoveDown()
{
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty() && rows.last() < m_pList->topLevelItemCount() - 1)
        for (auto row = rows.crbegin(); row != rows.crend(); ++row)
            MoveRow(*row, *row + 1);
    m_pList->setFocus();
}

void CDlgTabOrder::accept()
{
    // Only an order the user changed is written: the order shown at the
    // start leaves the elements their indexes (0, none, on a form never
    // ordered). A group takes one index per item.
    const bool changed = RowElements() != m_shownOrder;
    // Numbering starts at 1 and grows by what each element takes: increments of 1, 3 and 1 give
    // the indexes 1, 2 and 5. Rows moved and then moved back compare as unchanged.
    int index = 1;
    for (int row = 0; changed && row < m_pList->topLevelItemCount(); ++row) {
        CFormElement* element = RowElement(row);
        element->SetTabIndex(index);
        index += element->GetTabIndexIncremenet();
    }
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    CXDialog::accept();
}

// The window placement is kept on cancel as well; the order is not.
void CDlgTabOrder::reject()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    CXDialog::reject();
}

// Plain F1 opens the help page. F1 with a modifier and other keys go on to the base class.
void CDlgTabOrder::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CXDialog::keyPressEvent(event);
}
