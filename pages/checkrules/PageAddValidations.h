#pragma once

#include <QList>

#include "QuilletPage.h"
#include "ValidationUpdateInterface.h"

class CFormData;
class CFormElement;
class CQletHyperLink;
class CToolButton;
class CValPage;
class CValPageDate;
class CValPageEditValidation;
class CValPageForm;
class CValPageListBox;
class CValPageMultiline;
class CValPageNoValidation;
class CValPageRadioButton;
class CValPageSingleCheckBox;
class CValPageTextbox;
class CValidation;
class CValidationContainer;
class CValpageChkGroup;
class CValpageDecimal;
class CValpageFileInput;
class CXTreeCtrl;
class QLabel;
class QTreeWidgetItem;

enum ETreeElementDataType : int {
    TreeDataForm = 0,
    TreeDataElement = 1,
    TreeDataValidation = 2,
};

// The record behind one item of the element tree: the form, an element or a
// rule.
struct STreeElementData
{
    ETreeElementDataType m_nType = TreeDataForm;
    void* m_pData = nullptr;
};

// The "Input Validations" step: the form as a tree of its elements that can
// carry rules and, below each, its rules; beside the tree the detail page of
// the selected item. Every change made on a detail page is stored into the
// document at once and shown in the tree.
class CPageAddValidations : public CQuilletPage, public CValidationUpdateInterface
{
    Q_OBJECT
public:
    static constexpr int IDD = 9918;

    enum EControlId : unsigned {
        IDC_STATIC_PLACEHOLDER = 10023,
        IDC_TREE_ELEMENTS = 10027,
        IDC_BUTTON_FIND = 10046,
        IDC_BUTTON_OPTIONS = 10047,
        IDC_LINK_ERROR_MSGS = 10053,
        IDC_LINK_CONDITIONAL = 10054,
    };
    enum ECommand : int {
        ID_REMOVE_VALIDATION = 100,
        ID_CONDITIONAL_VALIDATION = 101,
        ID_REMOVE_ALL_VALIDATIONS = 102,
    };
    // The tree's pictures, in the order of the icon table.
    static constexpr int kRuleImage = 14;
    static constexpr int kFormImage = 15;
    static constexpr const char* kErrorMsgsHelp = "how_to_edit_the_validation_err.html";
    static constexpr const char* kConditionalHelp = "how_to_add_a_conditional_valid.html";

    // formData is borrowed.
    explicit CPageAddValidations(CFormData* formData, QWidget* parent = nullptr);
    ~CPageAddValidations() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    void OnDeactivate() override;
    // The step is not left while the shown page refuses to be (a number it
    // cannot read).
    int Validate(int goingBack) override;
    // The shown rule's boxes (a range that is no number) are checked as
    // when the page is left.
    int CanStore() override;
    QString GetLabel() override;
    QString GetTitle() override;
    QString GetHelpFileName() override;
    unsigned GetIconBitmapID() override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

    void OnValidationUpdate() override;

    // The icon ids of the tree's pictures, in picture order.
    static const QList<unsigned>& TreeIconIds();

    void FillTree();
    CXTreeCtrl* GetTree() const { return m_pTree; }
    STreeElementData* GetSelectedItemData() const;
    CValPage* GetCurrentPage() const { return m_pCurrentPage; }
    CValPage* GetValPageForElement(int kind) const;
    CValPage* GetValPageForElement(CFormElement* element) const;
    CValPage* GetValidationPageForNode(STreeElementData* data) const;
    bool IsHavingValidation(CFormElement* element) const;
    CFormElement* GetParentElement(QTreeWidgetItem* item) const;
    // How many node records exist (freed together by DestroyNodes).
    qsizetype GetNodeCount() const { return m_nodes.size(); }

    void OnRemoveValidation();
    void OnConditionalValidation();
    void OnRemoveAllValidations();
    void OnButtonFind();
    void OnButtonOptions();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreatePages();
    QTreeWidgetItem* CreateRootElement();
    void AddFormElements(QTreeWidgetItem* root);
    void InsertValidationNodes(QTreeWidgetItem* item, CFormElement* element);
    void CreateValidationNodes(CValidationContainer* container, QTreeWidgetItem* item);
    QTreeWidgetItem* CreateValidationNode(CValidation* rule, QTreeWidgetItem* parent);
    // A rule's item text: its name as the form writes numbers, and its
    // condition.
    QString RuleLabel(CValidation* rule) const;
    QTreeWidgetItem* InsertItem(const QString& text, int image, STreeElementData* data,
                                QTreeWidgetItem* parent);
    STreeElementData* CreateNodeData(ETreeElementDataType type, void* object);
    void DestroyNodes();
    static void DeleteChildItems(QTreeWidgetItem* item);
    static STreeElementData* ItemData(QTreeWidgetItem* item);
    void SaveCurrentPage();
    void LoadCurrentPage();
    void ShowSelectedItemPage(bool saveCurrent);
    void SaveAndHideCurrentPage();
    void OnSelChanged();
    void OnHighlightChanged();
    void OnRightClick(const QPoint& pos);
    // Selects item while the tree's selection signal is held, so that no
    // page is stored or shown for it.
    void SelectQuietly(QTreeWidgetItem* item);
    // The item whose page is shown; null when none is.
    QTreeWidgetItem* CurrentItem() const;

    CFormData* m_pFormData;
    QList<STreeElementData*> m_nodes;
    CValPageSingleCheckBox* m_pSingleCheckBoxPage;
    CValPageEditValidation* m_pEditValidationPage;
    CValPageTextbox* m_pTextboxPage;
    CValpageChkGroup* m_pChkGroupPage;
    CValPageRadioButton* m_pRadioPage;
    CValPageListBox* m_pListBoxPage;
    CValPageMultiline* m_pMultilinePage;
    CValpageFileInput* m_pFileInputPage;
    CValPageNoValidation* m_pNoValidationPage;
    CValPageForm* m_pFormPage;
    CValpageDecimal* m_pDecimalPage;
    CValPageDate* m_pDatePage;
    CValPage* m_pCurrentPage = nullptr;
    STreeElementData* m_pCurrentData = nullptr;
    QWidget* m_pPlaceholder = nullptr;
    CXTreeCtrl* m_pTree = nullptr;
    CToolButton* m_pOptions = nullptr;
    CToolButton* m_pFind = nullptr;
    CQletHyperLink* m_pErrorMsgsLink = nullptr;
    CQletHyperLink* m_pConditionalLink = nullptr;
};
