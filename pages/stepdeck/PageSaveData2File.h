#pragma once

#include <QList>
#include <QString>

#include "QuilletPage.h"

class CFormData;
class CFormElementContainer;
class CStringArrayEx;
class CXEdit;
class QListWidget;

// The step that decides which fields the form processor appends to its data
// file, in which order, and the file size (in kilobytes) at which the file
// is backed up and started anew. The fields not saved are listed on the
// left, those saved on the right in column order; each entry keeps its
// element's index, so a field's current name is stored.
class CPageSaveData2File : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7625;

    enum EControlId : unsigned {
        IDC_GROUP_SAVED = 7636,
        IDC_BUTTON_MOVE_DOWN = 7651,
        IDC_BUTTON_MOVE_UP = 7652,
        IDC_EDIT_SIZE_LIMIT = 7664,
        IDC_LIST_SAVED = 7671,
        IDC_LIST_NOT_SAVED = 7672,
        IDC_STATIC_SIZE_LIMIT = 7684,
        IDC_STATIC_EXPLANATION = 7690,
        IDC_STATIC_KB = 7691,
        IDC_BUTTON_ADD = 7738,
        IDC_BUTTON_REMOVE = 7769,
    };

    // formData is borrowed.
    explicit CPageSaveData2File(CFormData* formData);
    ~CPageSaveData2File() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    // Both lists from the stored names and the current fields; the stored
    // size limit.
    void Load(CAbstractDataStore* store) override;
    // The fields of both lists in their order, and the size limit; an empty
    // size limit keeps the stored one.
    void Save(CAbstractDataStore* store) override;
    // 1 for a form with server-side processing that keeps a data file.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;

    // Both lists as the data file stands: the stored choice, the fields
    // added since placed as their defaults.
    void FillExistingSelection();
    static void AddString2List(QListWidget* list, const QString& text, int elementIndex);
    // The current names of the list's elements, top to bottom.
    static void SaveFromList(CStringArrayEx* names, QListWidget* list, CFormElementContainer* elements);
    // Moves the selected entries to the end of to, selected there.
    static void ExchangeSelectedElements(QListWidget* from, QListWidget* to);
    // The selected rows in ascending order; nonzero when there is one.
    static int GetCurSelArray(QListWidget* list, QList<int>& rows);
    // Exchanges the right list's entries a and b; the selection goes from a
    // to b.
    void SwapElements(int a, int b);

    // The commands of the buttons.
    void OnButtonAdd();
    void OnButtonRemove();
    void OnButtonMoveUp();
    void OnButtonMoveDown();

protected:
    bool OnInitDialog() override;

private:
    CFormData* m_pFormData;
    int m_nSizeLimit = 0;
    int m_bLoaded = 0;
    // Whether the owner moved a field since the lists were filled.
    bool m_bListsChanged = false;
    QListWidget* m_pNotSaved = nullptr;
    QListWidget* m_pSaved = nullptr;
    CXEdit* m_pSizeLimit = nullptr;
};
