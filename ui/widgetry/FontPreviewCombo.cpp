/*
 * Keeps a line edit and a sorted list of font names in step. A row chosen by the user arrives in
 * OnRowChanged and typing in OnEdited; both can emit SelectionChanged. Changes made by code block
 * the list's signals, so they emit nothing. AddFont fixes an item's font and height when it is
 * inserted, so a new height or style shows in existing rows only after Refill.
 */
#include "FontPreviewCombo.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

CFontPreviewCombo::CFontPreviewCombo(QLineEdit* edit, QListWidget* list, QWidget* parent)
    : QWidget(parent), m_pEdit(edit), m_pList(list)
{
    m_pEdit->setParent(this);
    m_pList->setParent(this);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setUniformItemSizes(false);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CFontPreviewCombo::OnRowChanged);
    // textEdited fires for the user's typing but not for setText, so writing the edit from code
    // does not lead back into OnEdited.
    connect(m_pEdit, &QLineEdit::textEdited, this, &CFontPreviewCombo::OnEdited);
    Layout();
}

CFontPreviewCombo::~CFontPreviewCombo() = default;

void CFontPreviewCombo::SetFontHeight(int height, bool refill)
{
    m_nFontHeight = height;
    if (refill)
        Refill();
}

void CFontPreviewCombo::SetPreviewStyle(int style, bool refill)
{
    m_nPreviewStyle = style;
    if (refill)
        Refill();
}

void CFontPreviewCombo::Refill()
{
    ResetContent();
    FillFonts();
    // An empty list gets -1, which also leaves the edit empty.
    SetCurSel(GetCount() > 0 ? 0 : -1);
}

void CFontPreviewCombo::FillFonts()
{
    for (const QString& family : QFontDatabase::families())
        AddFont(family);
}

void CFontPreviewCombo::ResetContent()
{
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    m_pEdit->clear();
}

int CFontPreviewCombo::AddFont(const QString& face)
{
    // Steps past equal names too, so a duplicate lands after the one already there: "courier"
    // added to Arial, Courier, Times gets index 2.
    int index = 0;
    while (index < m_pList->count() &&
           QString::compare(m_pList->item(index)->text(), face, Qt::CaseInsensitive) <= 0)
        ++index;
    auto* item = new QListWidgetItem(face);
    if (m_nPreviewStyle != kPlainNames) {
        QFont preview(face);
        // Three quarters of the row height, so 16 gives 12. The lower limit of 1 matters because
        // Qt does not accept a pixel size of zero.
        preview.setPixelSize(std::max(1, m_nFontHeight * 3 / 4));
        item->setFont(preview);
        item->setSizeHint(QSize(0, m_nFontHeight));
    }
    const QSignalBlocker blocker(m_pList);
    m_pList->insertItem(index, item);
    return index;
}

int CFontPreviewCombo::GetCount() const
{
    return m_pList->count();
}

int CFontPreviewCombo::FindStringExact(int start, const QString& text) const
{
    const int count = m_pList->count();
    for (int i = 0; i < count; ++i) {
        // The remainder wraps the search: with 5 faces and start 3 it visits 3, 4, 0, 1, 2. An
        // empty list never enters the loop, so there is no division by zero.
        const int index = (std::max(start, 0) + i) % count;
        if (QString::compare(m_pList->item(index)->text(), text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

void CFontPreviewCombo::SetCurSel(int index)
{
    const QSignalBlocker blocker(m_pList);
    m_pList->setCurrentRow(index);
    if (index < 0)
        m_pList->clearSelection();
    m_pEdit->setText(GetSelectedFont());
}

int CFontPreviewCombo::GetCurSel() const
{
    QListWidgetItem* item = m_pList->currentItem();
    // An item can stay current after its selection is cleared, so both are checked.
    return item && item->isSelected() ? m_pList->row(item) : -1;
}

QString CFontPreviewCombo::GetLBText(int index) const
{
    QListWidgetItem* item = m_pList->item(index);
    return item ? item->text() : QString();
}

QString CFontPreviewCombo::GetSelectedFont() const
{
    return GetLBText(GetCurSel());
}

void CFontPreviewCombo::OnRowChanged(int row)
{
    m_pEdit->setText(GetLBText(row));
    emit SelectionChanged();
}

void CFontPreviewCombo::OnEdited(const QString& text)
{
    // Every face starts with an empty text, so clearing the edit would otherwise jump to the first
    // one.
    if (text.isEmpty())
        return;
    for (int i = 0; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            {
                // Without the blocker OnRowChanged would replace the typed "Ti" with the full face
                // name in the middle of typing.
                const QSignalBlocker blocker(m_pList);
                m_pList->setCurrentRow(i);
            }
            m_pList->scrollToItem(m_pList->item(i));
            emit SelectionChanged();
            return;
        }
    }
}

void CFontPreviewCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CFontPreviewCombo::Layout()
{
    const int editHeight = m_pEdit->sizeHint().height();
    m_pEdit->setGeometry(1, 1, std::max(0, width() - 2), editHeight);
    // Leaves one pixel between edit and list and one at the bottom: at height 100 with an edit of
    // 20, the list starts at 22 and is 77 high.
    m_pList->setGeometry(1, editHeight + 2, std::max(0, width() - 2), std::max(0, height() - editHeight - 3));
}
