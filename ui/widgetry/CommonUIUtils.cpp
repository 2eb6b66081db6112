/*
 * Selects and reads combo box items by data or text, sets up one-column lists and builds paths
 * into the image folder. The functions keep no state.
 */
#include "CommonUIUtils.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "BVNConfigSettings.h"
#include "Utils.h"

void CCommonUIUtils::SelectItemWithData(QComboBox* combo, int data)
{
    int last = -1;
    // The loop runs to the end so that the last match wins: with data 3, 5, 3, a search for 3
    // selects index 2. An item without data reads as 0 and so matches 0.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == data)
            last = i;
    if (last >= 0)
        combo->setCurrentIndex(last);
}

int CCommonUIUtils::GetSelectedItemData(const QComboBox* combo)
{
    const int selected = combo->currentIndex();
    // A result of 0 can also be the data of a selected item.
    return selected < 0 ? 0 : combo->itemData(selected).toInt();
}

int CCommonUIUtils::SelectExactItem(QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

void CCommonUIUtils::MakeSingleColumnList(QTreeWidget* list)
{
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnWidth(0, list->viewport()->width());
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
}

QString CCommonUIUtils::GetAppImagePath(const QString& fileName)
{
    const QString folder = CBVNConfigSettings::GetAppImagesFolder();
    return folder.isEmpty() ? QString() : CUtils::CombinePath(folder, fileName);
}
