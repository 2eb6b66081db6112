/*
 * Gives dialogs that work on form elements their common steps: filling a combo box with fields,
 * turning the chosen one into template text, reading a list's selected rows, choosing a page and
 * loading icons. AddFieldstoList stores container indices in the combo box and GetInsertField
 * resolves them later, so the container must keep its order between the two.
 */
#include "FormUIUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QTreeWidget>

#include "FieldLists.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "IconTable.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "StringTable.h"
#include "Utils.h"
#include "XEdit.h"
#include "partdialogsids.h"

CFieldsFilterInterface::~CFieldsFilterInterface() = default;

CFormUIUtils::~CFormUIUtils() = default;

bool CFormUIUtils::AddFieldstoList(CFormElementContainer* container, QComboBox* combo,
                                   CFieldsFilterInterface* filter, bool addSpecialFields, int excludeIndex,
                                   bool resetFirst)
{
    if (resetFirst)
        combo->clear();
    const int count = container->GetElementCount();
    for (int i = 0; i < count; ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (i == excludeIndex || !element->IsField() || element->IsSpecialField() ||
            (filter && !filter->IncludeField(combo, element)))
            continue;
        // The item carries the container index, not its place in the combo box: if only elements 0
        // and 2 qualify, items 0 and 1 carry 0 and 2.
        combo->addItem(element->GetName(), i);
    }
    // The second pass puts special fields last wherever they stand in the container. IncludeField
    // is not asked about them.
    if (addSpecialFields && (!filter || filter->IncludeSpecialFields())) {
        for (int i = 0; i < count; ++i) {
            CFormElement* element = container->GetElementAt(i);
            if (i != excludeIndex && element->IsSpecialField())
                combo->addItem(element->GetName(), i);
        }
    }
    // Without resetFirst, items from before the call count too, so the result can be true although
    // nothing was added.
    if (combo->count() == 0)
        return false;
    combo->setCurrentIndex(0);
    return true;
}

int CFormUIUtils::GetInsertField(QComboBox* combo, CFormElementContainer* container, QString& field)
{
    if (combo->currentIndex() < 0)
        return -2;
    // Items added by other code need a number as data, because missing data reads as 0, a valid
    // index. A negative number is returned as it is and leaves field alone.
    const int index = combo->currentData().toInt();
    if (index >= 0)
        if (CFormElement* element = container->GetElementAt(index))
            field = CTemplateGen::MakeTemplateField(element);
    return index;
}

int CFormUIUtils::InsertFieldInEditBox(QComboBox* combo, CFormElementContainer* container, CXEdit* edit)
{
    QString field;
    const int result = GetInsertField(combo, container, field);
    if (result >= 0) {
        edit->ReplaceSelText(field);
        edit->setFocus();
    }
    return result;
}

void CFormUIUtils::GetCurrentSelectionArray(QTreeWidget* list, QList<int>& rows)
{
    QList<int> selected;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->isSelected())
            selected.append(row);
    rows.append(selected);
}

void CFormUIUtils::ShowDlgItem(QWidget* dialog, int id, bool show)
{
    if (!dialog)
        return;
    // Widgets are found by object name, which is the id in decimal: 1005 is looked up as "1005".
    // An id that is not found changes nothing.
    if (QWidget* item = dialog->findChild<QWidget*>(QString::number(id)))
        item->setVisible(show);
}

bool CFormUIUtils::BrowseForHTMLPage(QString& path, bool htmlOnly)
{
    return CUtils::BrowseForFile(QApplication::activeWindow(), nullptr,
                                 BvnLoadString(htmlOnly ? IDS_HTML_PAGES_FILTER : IDS_PAGE_FILES_FILTER),
                                 QStringLiteral("LastHTMLFileFolder"), QString(), &path);
}

bool CFormUIUtils::SetSamplePageURL(CQletHyperLink* link, const QString& page)
{
    QString folder;
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("SamplePagesFolder"), folder))
        return false;
    // CombinePath drops the leading backslash of names such as \textbox.html.
    const QString path = CUtils::CombinePath(folder, page);
    link->SetURL(path, path);
    return true;
}

void CFormUIUtils::AddIconToList(QList<QIcon>* list, unsigned iconId)
{
    list->append(BvnLoadIcon(iconId));
}
