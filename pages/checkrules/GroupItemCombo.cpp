/*
 * Ties the entries of a combo box to a group's items by storing each item's address as the entry's
 * data. The addresses are borrowed, so the box has to be filled again before use once the group's
 * items are deleted or replaced.
 */
#include "GroupItemCombo.h"

#include <QComboBox>

#include "CheckboxGroup.h"
#include "GroupItems.h"

void BvnFillGroupItemCombo(QComboBox* combo, CGroupElement* group)
{
    combo->clear();
    combo->addItem(QStringLiteral("Select ..."), QVariant::fromValue<quintptr>(0));
    CGroupItemArray* items = group ? group->GetGroupItemArray() : nullptr;
    for (int i = 0; items && i < items->GetSize(); ++i) {
        CGroupItem* item = items->GetAt(i);
        combo->addItem(item->GetCaption(), QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    }
    combo->setCurrentIndex(0);
}

void BvnSelectGroupItemByName(QComboBox* combo, const QString& name)
{
    // Starts at 1 so that a name can't match the prompt.
    for (int i = 1; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(name, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(0);
}

CGroupItem* BvnSelectedGroupItem(const QComboBox* combo)
{
    if (combo->currentIndex() <= 0)
        return nullptr;
    return reinterpret_cast<CGroupItem*>(combo->currentData().value<quintptr>());
}
