#pragma once

#include "DialogBase.h"
#include "InputFieldDialogs.h"
#include "TextDialogs.h"

class CFormData;
class CGroupItem;
class CGroupItemEditHandler;
class CListItemDlgHandler;
class CReportCtrl;
class QPushButton;
class QComboBox;
class QLabel;

// "Checkbox Properties": the name, the caption (shown on the canvas at once),
// the value submitted when ticked and whether it is ticked by default.
class CPropsDlgCheckbox : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_CHECKBOX;
    explicit CPropsDlgCheckbox(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    QLineEdit* m_caption = nullptr;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_checked = nullptr;
    // Set while Load fills the controls.
    bool m_loading = false;
};

// "Listbox Properties": the name, multiple selection and the items of a
// list box. The number of rows shown stays as the list has it.
class CPropsDlgListbox : public CInputFieldDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_LISTBOX;
    explicit CPropsDlgListbox(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    ~CPropsDlgListbox() override;
    bool Load(CFormElement* element) override;
    // The items, then the name.
    bool Validate() override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Any number of items ticked with multiple selection, else one.
    void SetSelectionMode();

    QCheckBox* m_multiSelect = nullptr;
    CReportCtrl* m_items = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_removeAll = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_moveDown = nullptr;
    // Made anew at each load.
    std::unique_ptr<CGroupItemEditHandler> m_mover;
    std::unique_ptr<CListItemDlgHandler> m_handler;
};

// One item of a radio group or of a check-box group: its label (shown on the
// canvas at once), its value, whether it is selected by default and the
// group of the same page it belongs to. The group is made, and the item
// moved, only when the dialog saves; a rename is a step of its own at once.
class CPropsDlgGroup : public CTextElementDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_GROUP_ITEM;
    bool Load(CFormElement* element) override;
    // An empty value is refused unless the user turned the check off.
    bool Validate() override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

    virtual void OnItemSaved(CGroupItem* item) = 0;
    virtual int GetGroupElementType() = 0;
    virtual QString GetRenameTitle() = 0;
    virtual QString GetGroupLabel() = 0;
    virtual QString GetGroupHint() = 0;
    virtual QString GetValueHint() = 0;
    virtual QString GetDialogTitle() = 0;

protected:
    CPropsDlgGroup(CFormData* document, IValidationErrorHandler* handler, const QString& helpFile);
    void AddControls(QVBoxLayout* body) override;
    CGroupItem* GetShownItem();

private:
    void FillGroupList();
    void OnAddGroup();
    void OnRename();

    CFormData* m_document;
    // The name of the item's group when the dialog loaded.
    QString m_loadedGroup;
    // The value edit repeats the label (until the user types a value).
    bool m_follow = false;
    bool m_loading = false;
    QComboBox* m_groups = nullptr;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_groupHint = nullptr;
    QLabel* m_valueHint = nullptr;
    QLineEdit* m_label = nullptr;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_selected = nullptr;
};

// "Radio Button Properties": a selected item unselects the others.
class CPropsDlgRadioButton : public CPropsDlgGroup
{
    Q_OBJECT
public:
    CPropsDlgRadioButton(CFormData* document, IValidationErrorHandler* handler);
    void OnItemSaved(CGroupItem* item) override;
    int GetGroupElementType() override;
    QString GetRenameTitle() override;
    QString GetGroupLabel() override;
    QString GetGroupHint() override;
    QString GetValueHint() override;
    QString GetDialogTitle() override;
};

// "Checkbox Group Properties".
class CPropsDlgCheckboxGroup : public CPropsDlgGroup
{
    Q_OBJECT
public:
    CPropsDlgCheckboxGroup(CFormData* document, IValidationErrorHandler* handler);
    void OnItemSaved(CGroupItem* item) override;
    int GetGroupElementType() override;
    QString GetRenameTitle() override;
    QString GetGroupLabel() override;
    QString GetGroupHint() override;
    QString GetValueHint() override;
    QString GetDialogTitle() override;
};

// "Add new group" (or the caption given): asks for a group name; OK closes
// on a name the checker allows for a new element, or, given the group that
// is renamed, for that group (so a change of letter case is allowed), and
// on a name of the groups offered (SetOfferedNames): those are chosen, not
// made.
class CDlgGroupName : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_GROUP_NAME;
    CDlgGroupName(IValidationErrorHandler* handler, const QString& caption, QWidget* parent = nullptr,
                  CFormElement* renamed = nullptr);
    QString GetGroupName() const { return m_name; }
    void SetGroupName(const QString& name) { m_name = name; }
    void SetOfferedNames(const QStringList& names) { m_offered = names; }
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    IValidationErrorHandler* m_handler;
    CFormElement* m_renamed;
    QString m_caption;
    QString m_name;
    QStringList m_offered;
    QLineEdit* m_edit = nullptr;
};
