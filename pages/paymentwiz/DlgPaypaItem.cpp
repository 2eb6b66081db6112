/*
 * Builds one product row that lives as a child widget inside another page's panel: three edits
 * with field pickers, a wrapped hint and up to two buttons. The controls are made on the first
 * show. The owner tells the row its index and its place in the list; the place decides which
 * buttons show and what the second one does. Clicks go out through the events interface with the
 * stored index, so the owner has to renumber the rows whenever the list changes. Menu commands
 * from the pickers arrive as custom events and are handed back to them.
 */
#include "DlgPaypaItem.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "FieldPickers.h"
#include "QletButton.h"
#include "Rect.h"
#include "XEdit.h"
#include "paymentwizids.h"

namespace {
// Side of the button icons in pixels; the minimum width of the buttons is worked out from it too.
constexpr int kItemIconSize = 16;
}

IDlgPaypaItemEvents::~IDlgPaypaItemEvents() = default;

CDlgPaypaItem::CDlgPaypaItem(CFormData* form, IDlgPaypaItemEvents* events)
    : CXDialog(IDD), m_pEvents(events), m_pPickers(std::make_unique<CFieldPickers>(form, this))
{
}

// Defined here because the header only declares CFieldPickers, and unique_ptr needs the full type
// to delete it.
CDlgPaypaItem::~CDlgPaypaItem() = default;

bool CDlgPaypaItem::Create(QWidget* parent)
{
    // Qt::Widget drops the window flag, so that the dialog is laid inside the panel instead of
    // opening as a window of its own.
    setParent(parent, Qt::Widget);
    // Showing it makes its controls; the panel shows and hides it from then on.
    if (!IsInitialised())
        setVisible(true);
    return true;
}

// Takes the larger of the minimum width and the panel's width less the scroll bar. With a minimum
// of 300 and a scroll bar of 16, a panel of 400 gives 384, while a panel of 200 gives 300, not
// 184. Without a layout that trades height for width, the present height is used.
void CDlgPaypaItem::GetRect(CRect& rect)
{
    // As wide as the panel leaves beside its scroll bar, and as high as the
    // wrapped hint needs there.
    int w = minimumSizeHint().width();
    if (QWidget* panel = parentWidget())
        w = std::max(w, panel->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int h = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : height();
    rect = CRect(0, 0, w, h);
}

bool CDlgPaypaItem::OnInitDialog()
{
    auto* grid = new QGridLayout;
    m_pName = m_pPickers->AddRow(grid, 0, QStringLiteral("Item Name:"), IDC_EDIT_ITEM_NAME,
                                 IDC_BUTTON_FIELD_ITEM_NAME);
    m_pUnitPrice = m_pPickers->AddRow(grid, 1, QStringLiteral("Unit Price:"), IDC_EDIT_UNIT_PRICE,
                                      IDC_BUTTON_FIELD_UNIT_PRICE);
    m_pQuantity = m_pPickers->AddRow(grid, 2, QStringLiteral("Quantity:"), IDC_EDIT_QUANTITY,
                                     IDC_BUTTON_FIELD_QUANTITY);
    grid->setColumnStretch(1, 1);

    auto* hint = new QLabel(QStringLiteral("You can have a fixed value, or a value from the form. Press the "
                                           "'>>' button to select a form field."),
                            this);
    // Plain text keeps Qt from reading the '>>' as markup; the word wrap is what makes the row's
    // height depend on its width in GetRect.
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);

    m_pRemove = new CQletButton(QStringLiteral("Remove Item"), this);
    m_pRemove->setObjectName(QString::number(IDC_BUTTON_REMOVE_ITEM));
    // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter in an edit
    // could then press one.
    m_pRemove->setAutoDefault(false);
    m_pRemove->SetIconResource(IDI_REMOVE_ITEM, kItemIconSize, kItemIconSize);
    m_pAddOrRemove = new CQletButton(QStringLiteral("Add more items"), this);
    m_pAddOrRemove->setObjectName(QString::number(IDC_BUTTON_ADD_ITEM));
    m_pAddOrRemove->setAutoDefault(false);
    connect(m_pRemove, &QPushButton::clicked, this, &CDlgPaypaItem::OnRemoveClicked);
    connect(m_pAddOrRemove, &QPushButton::clicked, this, &CDlgPaypaItem::OnAddOrRemoveClicked);

    // Both buttons keep their places while hidden, so that the rows line up.
    for (QWidget* button : {static_cast<QWidget*>(m_pRemove), static_cast<QWidget*>(m_pAddOrRemove)}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        // Measured on the longer of the two captions, so the width holds when ApplyPlaceKind swaps
        // the text. A caption 90 pixels wide gives 90 + 3 * 16 = 138.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Add more items")) +
                                kItemIconSize * 3);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pRemove);
    buttons->addWidget(m_pAddOrRemove);

    // A line under each row keeps the rows apart.
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(hint);
    main->addLayout(buttons);
    main->addWidget(line);
    // A place kind set before the buttons existed was only stored, so it is applied here, ahead of
    // the sizing.
    ApplyPlaceKind();
    adjustSize();
    return true;
}

void CDlgPaypaItem::SetPlaceKind(int kind)
{
    m_nPlaceKind = kind;
    if (IsInitialised())
        ApplyPlaceKind();
}

// Of three rows, the first shows no button, the middle one shows only the second button, turned
// into "Remove Item", and the last shows both. A single row shows only "Add more items". Needs the
// buttons, so it may run only once OnInitDialog has made them.
void CDlgPaypaItem::ApplyPlaceKind()
{
    m_pRemove->setVisible(m_nPlaceKind == eLastOfSeveral);
    m_pAddOrRemove->setVisible(m_nPlaceKind != eFirstOfSeveral);
    if (m_nPlaceKind == eBetween) {
        m_pAddOrRemove->setText(QStringLiteral("Remove Item"));
        m_pAddOrRemove->SetIconResource(IDI_REMOVE_ITEM, kItemIconSize, kItemIconSize);
    } else {
        m_pAddOrRemove->setText(QStringLiteral("Add more items"));
        m_pAddOrRemove->SetIconResource(IDI_ADD_ITEM, kItemIconSize, kItemIconSize);
    }
}

void CDlgPaypaItem::OnRemoveClicked()
{
    if (m_pEvents)
        m_pEvents->OnRemoveItem(m_nIndex);
}

// Tests the same place kind that ApplyPlaceKind used for the caption, so the action matches what
// the button says. Adding passes no index.
void CDlgPaypaItem::OnAddOrRemoveClicked()
{
    if (!m_pEvents)
        return;
    if (m_nPlaceKind == eBetween)
        m_pEvents->OnRemoveItem(m_nIndex);
    else
        m_pEvents->OnAddItem();
}

QString CDlgPaypaItem::GetItemName() const
{
    return m_pName ? m_pName->GetMultiLineText() : QString();
}

QString CDlgPaypaItem::GetUnitPrice() const
{
    return m_pUnitPrice ? m_pUnitPrice->GetMultiLineText() : QString();
}

QString CDlgPaypaItem::GetQuantity() const
{
    return m_pQuantity ? m_pQuantity->GetMultiLineText() : QString();
}

// Values given before the controls exist are dropped, not kept for later.
void CDlgPaypaItem::SetValues(const QString& name, const QString& unitPrice, const QString& quantity)
{
    if (!IsInitialised())
        return;
    m_pName->SetMultiLineText(name);
    m_pUnitPrice->SetMultiLineText(unitPrice);
    m_pQuantity->SetMultiLineText(quantity);
}

// Enter and Escape are accepted here, so they reach neither the base dialog, which could close the
// row, nor the page around it.
void CDlgPaypaItem::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        CXDialog::keyPressEvent(event);
    }
}

// The pickers were given this dialog as owner, so the menu's commands arrive here; whatever they
// do not claim goes on to the base.
void CDlgPaypaItem::customEvent(QEvent* event)
{
    if (!m_pPickers->HandleCommandEvent(event))
        CXDialog::customEvent(event);
}
