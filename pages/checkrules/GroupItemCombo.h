#pragma once

#include <QString>

class CGroupElement;
class CGroupItem;
class QComboBox;

// The drop-down lists of a group's items on the detail pages: "Select ..."
// first (no item), then each item's caption with the item as its data.
void BvnFillGroupItemCombo(QComboBox* combo, CGroupElement* group);
// Selects the first entry that begins with name, case-insensitively; "Select
// ..." when none does.
void BvnSelectGroupItemByName(QComboBox* combo, const QString& name);
// The item of the selected entry; null for "Select ...".
CGroupItem* BvnSelectedGroupItem(const QComboBox* combo);
