#pragma once

#include <QString>

class QComboBox;
class QTreeWidget;

// Helpers for combo boxes (whose item data is an int) and lists, and the
// pictures of the application's image folder.
class CCommonUIUtils
{
public:
    virtual ~CCommonUIUtils() = default;

    // Selects the last item whose data is data; no change when none has it.
    static void SelectItemWithData(QComboBox* combo, int data);
    // The data of the selected item; 0 when none is selected.
    static int GetSelectedItemData(const QComboBox* combo);
    // Selects the first item whose text is text, letter case included, and
    // answers its index; -1 (selection unchanged) when there is none.
    static int SelectExactItem(QComboBox* combo, const QString& text);
    // One left-aligned column without a header text, as wide as the list,
    // and whole rows selected.
    static void MakeSingleColumnList(QTreeWidget* list);
    // The file of the application's image folder (the application setting
    // "AppImagesLocation"); empty when the setting is missing or empty.
    static QString GetAppImagePath(const QString& fileName);
};
