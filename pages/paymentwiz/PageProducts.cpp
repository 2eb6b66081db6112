/*
 * Keeps a list of product rows in step with a scrolling panel and with the stored product items.
 * The array owns the row dialogs, while the panel is handed plain pointers to them. Rows call back
 * through OnAddItem and OnRemoveItem, and after each change UpdateItemDlgs renumbers them, because
 * a row reports its stored index. Save rebuilds the stored items from the rows, and Load fits the
 * rows to the stored items.
 */
#include "PageProducts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "ColorRef.h"
#include "DialogUnits.h"
#include "ExpanderControl.h"
#include "PayPalSettings.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "paymentwizids.h"

// The settings are read right here, so they must not be null, and the product settings they return
// must outlive the page.
CPageProducts::CPageProducts(CFormData* form, CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("Products"), QStringLiteral("Setup Product/Service"), form,
                     settings),
      m_pProducts(settings->GetProductSettings())
{
}

CPageProducts::~CPageProducts()
{
    // The rows go before the panel that holds them.
    m_arrItems.clear();
    m_pExpander.reset();
}

int CPageProducts::IsPageEnabled()
{
    return IsEnabledForType(CPaypalStdDS::eProduct);
}

bool CPageProducts::OnInitDialog()
{
    m_pPlace = new QLabel(this);
    m_pPlace->setObjectName(QString::number(IDC_STATIC_PLACE));
    m_pPlace->setMinimumSize(BvnDialogUnits(this, 280, 160));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pPlace);
    // Runs the layout now, so that the placeholder has its real geometry when the panel is created
    // from it.
    layout->activate();

    m_pExpander = std::make_unique<CExpanderControl>(BvnColorToRef(palette().color(QPalette::Button)));
    m_pExpander->SetMargin(0);
    m_pExpander->Create(CRect::FromQRect(m_pPlace->geometry()), this);
    m_pExpander->setMinimumSize(m_pPlace->minimumSize());
    // The panel takes the placeholder's place and follows the page's size.
    delete layout->replaceWidget(m_pPlace, m_pExpander.get());
    // replaceWidget hands back the old layout item, which the delete frees; the label itself is
    // still a child of the page.
    m_pPlace->hide();
    AddItemDlg();
    UpdateItemDlgs();
    return true;
}

// A resize can come before OnInitDialog has made the panel, hence the test.
void CPageProducts::resizeEvent(QResizeEvent* event)
{
    CPaypalWizPage::resizeEvent(event);
    // The rows take the panel's new width.
    if (m_pExpander)
        m_pExpander->ReArrange();
}

// The new row has no proper index or buttons until the caller runs UpdateItemDlgs.
void CPageProducts::AddItemDlg()
{
    m_arrItems.push_back(std::make_unique<CDlgPaypaItem>(m_pForm, this));
    m_pExpander->AddFixedPanel(m_arrItems.back().get());
}

std::unique_ptr<CDlgPaypaItem> CPageProducts::TakeItemDlg(int index)
{
    if (index < 0 || index >= GetItemDlgCount() || !m_arrItems[size_t(index)])
        return nullptr;
    std::unique_ptr<CDlgPaypaItem> dialog = std::move(m_arrItems[size_t(index)]);
    m_arrItems.erase(m_arrItems.begin() + index);
    // The pane is looked up by its dialog, so its number need not equal the row's index.
    const int pane = m_pExpander->FindIndexOf(dialog.get());
    if (pane >= 0)
        m_pExpander->RemovePane(pane);
    return dialog;
}

// With two rows the kinds are first and last; eBetween needs at least three.
void CPageProducts::UpdateItemDlgs()
{
    const int count = GetItemDlgCount();
    for (int i = 0; i < count; ++i) {
        CDlgPaypaItem* dialog = m_arrItems[size_t(i)].get();
        dialog->SetIndex(i);
        if (count == 1)
            dialog->SetPlaceKind(CDlgPaypaItem::eOnlyItem);
        else if (i == 0)
            dialog->SetPlaceKind(CDlgPaypaItem::eFirstOfSeveral);
        else if (i == count - 1)
            dialog->SetPlaceKind(CDlgPaypaItem::eLastOfSeveral);
        else
            dialog->SetPlaceKind(CDlgPaypaItem::eBetween);
    }
    m_pExpander->ReArrange();
    for (const auto& dialog : m_arrItems)
        dialog->update();
}

void CPageProducts::OnAddItem()
{
    AddItemDlg();
    UpdateItemDlgs();
}

void CPageProducts::OnRemoveItem(int index)
{
    std::unique_ptr<CDlgPaypaItem> dialog = TakeItemDlg(index);
    if (!dialog)
        return;
    UpdateItemDlgs();
    // The row's own button asked for this: the dialog goes once the click is
    // over, and meanwhile belongs to the page, hidden.
    dialog->hide();
    dialog->setParent(this, Qt::Widget);
    // release() gives up ownership first; otherwise the unique_ptr would delete the row at the end
    // of this function, with its click still running.
    dialog.release()->deleteLater();
}

void CPageProducts::Save(CAbstractDataStore* store)
{
    // A page never shown has no rows and keeps the stored items.
    if (!m_pExpander) {
        CPaypalWizPage::Save(store);
        return;
    }
    // The stored list is rebuilt in row order. Rows ("Pen", "2", "") and ("", "5", "1") leave just
    // the pen, with an empty quantity, as a missing quantity drops nothing.
    m_pProducts->RemoveAllItems();
    for (const auto& dialog : m_arrItems) {
        const QString name = dialog->GetItemName().trimmed();
        const QString unitPrice = dialog->GetUnitPrice().trimmed();
        if (!name.isEmpty() && !unitPrice.isEmpty())
            m_pProducts->AddItem(name, unitPrice, dialog->GetQuantity().trimmed());
    }
    CPaypalWizPage::Save(store);
}

void CPageProducts::Load(CAbstractDataStore* store)
{
    if (!m_pExpander) {
        CPaypalWizPage::Load(store);
        return;
    }
    const int count = m_pProducts->GetItemCount();
    // Rows are reused when the counts match. With no stored items and one row on screen, 0 differs
    // from 1, so the row is replaced by max(0, 1) = 1 blank one, and the loop below fills nothing.
    if (GetItemDlgCount() != count) {
        while (GetItemDlgCount() > 0)
            TakeItemDlg(GetItemDlgCount() - 1);
        for (int i = 0; i < std::max(count, 1); ++i)
            AddItemDlg();
        UpdateItemDlgs();
    }
    for (int i = 0; i < count; ++i) {
        m_arrItems[size_t(i)]->SetValues(m_pProducts->GetItemName(i), m_pProducts->GetItemUnitPrice(i),
                                         m_pProducts->GetItemQuantity(i));
    }
    m_pExpander->ReArrange();
    update();
    for (const auto& dialog : m_arrItems)
        dialog->update();
    CPaypalWizPage::Load(store);
}
