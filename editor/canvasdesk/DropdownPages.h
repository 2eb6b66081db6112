#pragma once

#include "PropsDlgTabbed.h"

class CDropdownList;
class CFormElementContainer;
class CXComboBox;
class CXEdit;
class CXMultiLineEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// A page of the drop-down list dialog: it edits one drop-down list (or
// multi-select list) and offers the document's other drop-down lists.
class CDropdownPageBase : public CPropsPageBase
{
    Q_OBJECT
public:
    CDropdownPageBase(int templateId, const QString& caption, const QSize& size, CFormData* document,
                      IValidationErrorHandler* handler = nullptr);

    // Whether candidate may be offered in the page's list combo.
    virtual bool IsListUsable(CDropdownList* candidate);

    CDropdownList* GetElement() const;
    CFormElementContainer* GetElementContainer() const;
    // Every other drop-down list of the document that IsListUsable accepts,
    // by name with the list as item data, in document order; none selected.
    void FillListCombo(QComboBox* combo);
    // Makes this page the active page of its sheet.
    void MakeActive();
    // Makes this page the active one, focuses control and shows text.
    void ShowPageError(const QString& text, QWidget* control);
};

// "Dropdown - General": the name, loading from the database and the parent
// list of a cascaded list.
class CDropdownPageGeneral : public CDropdownPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 4860;
    // handler checks the name when the page saves.
    explicit CDropdownPageGeneral(CFormData* document, IValidationErrorHandler* handler = nullptr);

    bool Validate(IValidationErrorHandler* handler) override;
    bool Load(CFormElement* element) override;
    // The name is checked as the editing dialogs check it (trimmed; an
    // unchanged name is not asked again); false, and nothing stored, when
    // the checker refuses.
    bool Save(CFormElement* element) override;

protected:
    void OnInitDialog() override;

private:
    void ApplyRules();

    CXEdit* m_name = nullptr;
    QCheckBox* m_loadFromDB = nullptr;
    QCheckBox* m_cascaded = nullptr;
    QWidget* m_parentLabel = nullptr;
    CXComboBox* m_parent = nullptr;
    QWidget* m_cascadeNote = nullptr;
    QWidget* m_needsDBNote = nullptr;
};

// "List Items": the item text, typed, loaded from a text file or copied
// from another list.
class CDropdownPageItems : public CDropdownPageBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 4981;
    explicit CDropdownPageItems(CFormData* document);

    // Lists that copy their items from another list are not offered.
    bool IsListUsable(CDropdownList* candidate) override;
    bool Validate(IValidationErrorHandler* handler) override;
    bool Load(CFormElement* element) override;
    // Also gives the items to the lists that copy from this one.
    bool Save(CFormElement* element) override;

protected:
    void OnInitDialog() override;

private:
    void ApplyCopyRule();
    void FillItems();
    void OnLoadFromFile();

    QGroupBox* m_itemsGroup = nullptr;
    CXMultiLineEdit* m_items = nullptr;
    QWidget* m_examples = nullptr;
    QPushButton* m_loadFile = nullptr;
    QGroupBox* m_orGroup = nullptr;
    QCheckBox* m_copy = nullptr;
    CXComboBox* m_source = nullptr;
};

// "Dropdown Properties" of a drop-down list and of a multi-select list: the
// general and the items page. The pages apply nothing at once.
class CPropsDlgDropDown : public CPropsDlgTabbed
{
    Q_OBJECT
public:
    static constexpr int IDD = 4859;
    // caption: empty keeps "Dropdown Properties".
    CPropsDlgDropDown(CFormData* document, IValidationErrorHandler* handler, const QString& caption,
                      QWidget* parent = nullptr);
    ~CPropsDlgDropDown() override;

    void AddPages(QTabWidget* sheet) override;
    void ConnectPages() override;
    QString GetTitle() override;
    // false when the general page refuses the name.
    bool Save(CFormElement* element, CVisualFormElement* object) override;

private:
    QString m_caption;
    // Made with the sheet, which owns them.
    CDropdownPageGeneral* m_general = nullptr;
    CDropdownPageItems* m_items = nullptr;
};
