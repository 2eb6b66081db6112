#pragma once

#include <QWidget>

#include "LinkListCtrl.h"

class CConditions;
class CFormData;
class CLocaleInfo;
class IConditionDlgFilter;
class QPushButton;
class QRadioButton;

// A panel that lists the conditions of one condition list, one row each
// with the links "Edit" and "Remove", with "Match all" or "Match any" and
// "Add new ...". Hosts embed it in their own windows. Adding, editing and
// removing change the list at once; the match choice waits for Save.
class CDlgConditions : public QWidget, public IListLinkClickEventHandler
{
    Q_OBJECT
public:
    static constexpr int IDD = 2880;
    static constexpr int kEditColumn = 1;
    static constexpr int kRemoveColumn = 2;

    // All borrowed: the list edited, the document whose elements the
    // conditions test, and the filter of the elements offered (may be null).
    CDlgConditions(CConditions* conditions, CFormData* formData, IConditionDlgFilter* filter,
                   QWidget* parent = nullptr);
    ~CDlgConditions() override;

    // Builds the panel's controls as a child of parent; the host then places
    // and shows it.
    virtual bool Create(QWidget* parent);
    // Makes conditions the list edited, then loads it.
    void Load(CConditions* conditions);
    // Fills the rows and the match choice from the list.
    void Load();
    // Stores the match choice: 1 for all, 2 for any.
    void Save();
    // Edits the condition of the row in the single-condition dialog.
    void ModifyItem(int row);
    // Removes and frees the condition of the row, without asking.
    void RemoveItem(int row);

    void OnListLinkClick(int row, int column) override;

    CLinkListCtrl* GetList() const { return m_pList; }

protected:
    void AddConditionToList(const QString& text);
    void LoadConditions();

private:
    // How the form writes numbers; null without a form.
    const CLocaleInfo* Locale() const;
    void CreateControls();
    void OnButtonAdd();

    CConditions* m_pConditions;
    CFormData* m_pFormData;
    IConditionDlgFilter* m_pFilter;
    int m_nMatchChoice = 0; // 0 "Match all", 1 "Match any"
    CLinkListCtrl* m_pList = nullptr;
    QRadioButton* m_pMatchAll = nullptr;
    QRadioButton* m_pMatchAny = nullptr;
    QPushButton* m_pAdd = nullptr;
};
