/*
 * Shows a manager's categories as tabs and the current category's items as table rows with live
 * editors. An editor writes the user's change into its item first and then calls its callback,
 * which runs the manager's OnDataChanged and, in the base class, comes back to RefreshItem for
 * that row. The manager owns the categories and they own the items, while editors and callbacks
 * hold plain pointers, so the items must outlive the rows that show them.
 */
#include "PropertyList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ColorButton.h"
#include "DlgSelectFont.h"
#include "PromptService.h"

CPropertyItem::CPropertyItem(const QString& label) : m_strLabel(label) {}

CPropertyItem::~CPropertyItem() = default;

void CPropertyItemString::GetData(int& value) const
{
    // The leading decimal number, as "%d" reads it.
    const QString text = m_strData.trimmed();
    int end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // "12px" is cut to "12" and gives 12. The conversion fails for an empty prefix, a lone sign or
    // a number outside the range of int, and each of these gives 0.
    bool ok = false;
    value = text.left(end).toInt(&ok);
    if (!ok)
        value = 0;
}

QWidget* CPropertyItemString::CreateEditor(QWidget* parent, std::function<void()> changed)
{
    auto* edit = new QLineEdit(m_strData, parent);
    edit->setFrame(false);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit, changed] {
        // The signal can come on Enter and again when the focus leaves, so comparing with the
        // stored text keeps one edit from being reported twice.
        if (edit->text() == m_strData)
            return;
        m_strData = edit->text();
        changed();
    });
    return edit;
}

QString CPropertyItemColor::GetDisplayText() const
{
    // Only a noneable item reads this value as none; a plain colour item would show it as #000000.
    if (IsNoneable() && m_crColor == CPropertyItemColorNoneable::kNone)
        return QStringLiteral("None");
    // Red is in the lowest byte, so the bytes are written from low to high: 0x0000A0FF gives
    // "#FFA000".
    return QStringLiteral("#%1%2%3")
        .arg(m_crColor & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((m_crColor >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((m_crColor >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QWidget* CPropertyItemColor::CreateEditor(QWidget* parent, std::function<void()> changed)
{
    auto* button = new CColorButton(parent);
    button->SetHoverPreview(false);
    button->SetDefaultColor(CColorButton::kNoColor);
    // The popup's default entry gives the no-colour value: "None" where the
    // item allows it, else it leaves the colour as it was.
    button->SetDefaultText(IsNoneable() ? QStringLiteral("None") : QStringLiteral("Unchanged"));
    button->SetColor(m_crColor);
    QObject::connect(button, &CColorButton::ColorChosen, button, [this, button, changed](quint32 color, int) {
        if (color == CColorButton::kNoColor && !IsNoneable()) {
            // This item must have a colour, so the button returns to the stored one and no change
            // is reported.
            button->SetColor(m_crColor);
            return;
        }
        if (color == m_crColor)
            return;
        m_crColor = color;
        changed();
    });
    return button;
}

void CPropertyItemFont::SetItemData(const QString& face, const QString& size, int bold, int italic,
                                    int underline)
{
    m_strFace = face;
    m_strSize = size;
    // The flags are kept as given; the display text treats any nonzero value as on.
    m_nBold = bold;
    m_nItalic = italic;
    m_nUnderline = underline;
}

void CPropertyItemFont::GetItemData(QString& face, QString& size, int& bold, int& italic,
                                    int& underline) const
{
    face = m_strFace;
    size = m_strSize;
    bold = m_nBold;
    italic = m_nItalic;
    underline = m_nUnderline;
}

QString CPropertyItemFont::GetDisplayText() const
{
    // Gives for example "Arial, 12pt, bold, underline"; flags that are off add nothing.
    QString text = m_strFace + QStringLiteral(", ") + m_strSize;
    if (m_nBold)
        text += QStringLiteral(", bold");
    if (m_nItalic)
        text += QStringLiteral(", italic");
    if (m_nUnderline)
        text += QStringLiteral(", underline");
    return text;
}

QWidget* CPropertyItemFont::CreateEditor(QWidget* parent, std::function<void()> changed)
{
    auto* button = new QPushButton(GetDisplayText(), parent);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
    QObject::connect(button, &QPushButton::clicked, button, [this, button, changed] {
        CDlgSelectFont dialog(button->window());
        dialog.SetFontData(m_strFace, m_strSize, m_nBold, m_nItalic, m_nUnderline);
        if (dialog.DoModal() != IDOK)
            return;
        QString face, size;
        int bold = 0, italic = 0, underline = 0;
        dialog.GetFontData(face, size, bold, italic, underline);
        // Accepting the dialog with all five values as they were is not a change, so the callback
        // is not called.
        if (face == m_strFace && size == m_strSize && bold == m_nBold && italic == m_nItalic &&
            underline == m_nUnderline)
            return;
        SetItemData(face, size, bold, italic, underline);
        // RefreshItem updates only colour buttons, so the font button has to renew its own text
        // here.
        button->setText(GetDisplayText());
        changed();
    });
    return button;
}

CPropertyItemCategory::CPropertyItemCategory(const QString& label) : m_strLabel(label) {}

CPropertyItemCategory::~CPropertyItemCategory() = default;

void CPropertyItemCategory::AddPropertyItem(CPropertyItem* item)
{
    // The list deletes the item, so it must come from new and be added only once.
    m_items.emplace_back(item);
}

// A position is the index of the next item plus one, so that null ends.
PROPERTY_POSITION CPropertyItemCategory::GetHeadPosition() const
{
    return m_items.empty() ? nullptr : reinterpret_cast<PROPERTY_POSITION>(quintptr(1));
}

CPropertyItem* CPropertyItemCategory::GetNext(PROPERTY_POSITION& pos) const
{
    // pos must not be null, as the index would wrap around. With two items the head position is 1:
    // the first call returns item 0 and sets pos to 2, the second returns item 1 and sets pos to
    // null.
    const auto index = size_t(reinterpret_cast<quintptr>(pos)) - 1;
    pos = index + 1 < m_items.size() ? reinterpret_cast<PROPERTY_POSITION>(quintptr(index + 2)) : nullptr;
    return m_items[index].get();
}

CPropertyItemManager::CPropertyItemManager() = default;

CPropertyItemManager::~CPropertyItemManager() = default;

CPropertyItemCategory* CPropertyItemManager::AddNewTab(const QString& label)
{
    // The returned pointer stays valid when more tabs are added, because the vector moves only the
    // owning pointers. A list already showing this manager gets the new tab only when the manager
    // is set again.
    m_tabs.push_back(std::make_unique<CPropertyItemCategory>(label));
    return m_tabs.back().get();
}

void CPropertyItemManager::OnDataChanged(CPropertyItem*, CPropertyListCtrl* list, int index)
{
    // index is a row of the tab the list shows now, not a number across all tabs.
    if (list)
        list->RefreshItem(index);
}

CPropertyListCtrl::CPropertyListCtrl(QWidget* parent) : QWidget(parent)
{
    m_pTabs = new QTabBar(this);
    m_pTabs->setExpanding(false);
    m_pTabs->setUsesScrollButtons(true);
    m_pTable = new QTableWidget(0, 2, this);
    m_pTable->horizontalHeader()->hide();
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pTable);
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int tab) { ShowTab(tab); });
}

CPropertyListCtrl::~CPropertyListCtrl() = default;

void CPropertyListCtrl::SetPropertyItemManager(CPropertyItemManager* manager)
{
    m_pManager = manager;
    // Removing and adding tabs changes the current index, and each change would run ShowTab on a
    // half-built bar. The signals stay blocked to the end of the method, which is why ShowTab is
    // called directly below.
    const QSignalBlocker block(m_pTabs);
    while (m_pTabs->count())
        m_pTabs->removeTab(0);
    if (manager)
        for (int i = 0; i < manager->GetTabCount(); ++i) {
            m_pTabs->addTab(manager->GetTab(i)->GetLabel());
            m_pTabs->setTabEnabled(i, manager->GetTab(i)->IsEnabled());
        }
    m_pTabs->setCurrentIndex(manager && manager->GetTabCount() ? 0 : -1);
    // Without tabs the index is -1, and ShowTab then only empties the table.
    ShowTab(m_pTabs->currentIndex());
}

int CPropertyListCtrl::GetCurrentTab() const
{
    return m_pTabs->currentIndex();
}

void CPropertyListCtrl::ShowTab(int tab)
{
    // The old rows go before the check, so a null manager or an invalid tab leaves an empty table.
    m_pTable->clearContents();
    m_pTable->setRowCount(0);
    if (!m_pManager || tab < 0 || tab >= m_pManager->GetTabCount())
        return;
    CPropertyItemCategory* category = m_pManager->GetTab(tab);
    m_pTable->setRowCount(category->GetCount());
    for (int row = 0; row < category->GetCount(); ++row) {
        CPropertyItem* item = category->GetItem(row);
        auto* label = new QTableWidgetItem(item->GetLabel());
        label->setFlags(Qt::ItemIsEnabled);
        m_pTable->setItem(row, 0, label);
        // The callback keeps the item and its row number, which belong together only until the
        // rows are built again.
        QWidget* editor = item->CreateEditor(m_pTable, [this, item, row] {
            if (m_pManager)
                m_pManager->OnDataChanged(item, this, row);
        });
        // The property id as object name lets an editor be looked up by its item's id.
        editor->setObjectName(QString::number(item->GetPropertyID()));
        // An item in a disabled category is disabled too. Both flags are read only while the rows
        // are built, so a later SetEnabled shows after the next ShowTab.
        editor->setEnabled(item->IsEnabled() && category->IsEnabled());
        m_pTable->setCellWidget(row, 1, editor);
    }
}

void CPropertyListCtrl::RefreshItem(int index)
{
    const int tab = m_pTabs->currentIndex();
    if (!m_pManager || tab < 0 || index < 0 || index >= m_pTable->rowCount())
        return;
    CPropertyItem* item = m_pManager->GetTab(tab)->GetItem(index);
    // Text and font editors already show what the user entered, so only colour rows need work. The
    // cast below relies on colour buttons being made by CPropertyItemColor; another item class
    // that uses one as its editor must derive from it.
    if (auto* colour = qobject_cast<CColorButton*>(m_pTable->cellWidget(index, 1))) {
        quint32 value = 0;
        static_cast<CPropertyItemColor*>(item)->GetData(value);
        colour->SetColor(value);
    }
}
