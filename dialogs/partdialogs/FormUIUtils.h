#pragma once

#include <QList>
#include <QString>

class CFormElement;
class CFormElementContainer;
class CQletHyperLink;
class CXEdit;
class QComboBox;
class QIcon;
class QTreeWidget;
class QWidget;

// Chooses which elements a field combo box lists.
class CFieldsFilterInterface
{
public:
    virtual ~CFieldsFilterInterface();
    virtual int IncludeField(QComboBox* combo, CFormElement* element) = 0;
    virtual int IncludeSpecialFields() { return 1; }
};

// Helpers of the element dialogs and of the wizard pages.
class CFormUIUtils
{
public:
    CFormUIUtils() = default;
    CFormUIUtils(const CFormUIUtils&) = default;
    virtual ~CFormUIUtils();

    // Lists the fields by name with their container index as item data;
    // special fields (when asked for and the filter allows) come last.
    // excludeIndex (negative: none) is never listed. False for an empty
    // combo box, else item 0 is selected.
    static bool AddFieldstoList(CFormElementContainer* container, QComboBox* combo,
                                CFieldsFilterInterface* filter, bool addSpecialFields, int excludeIndex,
                                bool resetFirst);
    // -2 without a selection (field unchanged); else the chosen element's
    // index, and for an index of 0 or more its template field "%name%".
    static int GetInsertField(QComboBox* combo, CFormElementContainer* container, QString& field);
    // Puts the chosen field's template field over the edit box's selection,
    // undoably; GetInsertField's result.
    static int InsertFieldInEditBox(QComboBox* combo, CFormElementContainer* container, CXEdit* edit);
    // Appends the selected rows, ascending.
    static void GetCurrentSelectionArray(QTreeWidget* list, QList<int>& rows);
    static void ShowDlgItem(QWidget* dialog, int id, bool show);
    // The open-file chooser of a page (HTML only, or HTML, PHP and ASP),
    // starting in the user's last page folder.
    static bool BrowseForHTMLPage(QString& path, bool htmlOnly);
    // Points the link at page in the samples folder; false (link unchanged)
    // without that folder.
    static bool SetSamplePageURL(CQletHyperLink* link, const QString& page);
    static void AddIconToList(QList<QIcon>* list, unsigned iconId);
};
