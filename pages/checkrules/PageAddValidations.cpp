/*
 * Shows the form, its elements and their rules as a tree, beside a detail page that edits whatever
 * the selected item stands for. Each item carries a small node, owned by m_nodes, that points to a
 * borrowed form object; m_pCurrentPage and m_pCurrentData name the shown page and the node it
 * edits, and are set and cleared together. A new selection runs through OnSelChanged, which asks
 * the old page whether it can be left, saves it, then loads the new one. OnInitDialog has to build
 * the widgets before Load can fill the tree.
 */
#include "PageAddValidations.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "DlgFindField.h"
#include "FormComponent.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "IconTable.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "UIClassFactory.h"
#include "ValPageDate.h"
#include "ValPageEditValidation.h"
#include "ValPageForm.h"
#include "ValPageListBox.h"
#include "ValPageMultiline.h"
#include "ValPageNoValidation.h"
#include "ValPageRadioButton.h"
#include "ValPageSingleCheckBox.h"
#include "ValPageTextbox.h"
#include "Validation.h"
#include "ValpageChkGroup.h"
#include "ValpageDecimal.h"
#include "ValpageFileInput.h"
#include "XTreeCtrl.h"

namespace {
constexpr int kValTreeIconSide = 16;
constexpr unsigned kFindIcon = 2358;
constexpr unsigned kOptionsIcon = 2359;
constexpr unsigned kValidationsPageIcon = 9939;
} // namespace

// The form is borrowed and read at once by some of the rule pages' arguments, so it must not be
// null. The pages are made here but get their place in the window later, in CreatePages.
CPageAddValidations::CPageAddValidations(CFormData* formData, QWidget* /*parent*/)
    : CQuilletPage(IDD), m_pFormData(formData), m_pSingleCheckBoxPage(new CValPageSingleCheckBox),
      m_pEditValidationPage(new CValPageEditValidation(formData->GetElementContainer(), formData->GetLocaleInfoW())),
      m_pTextboxPage(new CValPageTextbox(formData)), m_pChkGroupPage(new CValpageChkGroup),
      m_pRadioPage(new CValPageRadioButton), m_pListBoxPage(new CValPageListBox),
      m_pMultilinePage(new CValPageMultiline), m_pFileInputPage(new CValpageFileInput),
      m_pNoValidationPage(new CValPageNoValidation), m_pFormPage(new CValPageForm),
      m_pDecimalPage(new CValpageDecimal(formData)), m_pDatePage(new CValPageDate(formData))
{
}

CPageAddValidations::~CPageAddValidations()
{
    if (m_pTree) {
        // Clearing the tree can change its current item. With its signals held, OnSelChanged does
        // not run and load a page in the middle of destruction.
        const QSignalBlocker hold(m_pTree);
        m_pTree->clear();
    }
    DestroyNodes();
    // Once laid out, the pages are also children of the placeholder. Deleting them here removes
    // them from it, so Qt does not delete them a second time when it destroys this page's child
    // widgets.
    delete m_pDatePage;
    delete m_pDecimalPage;
    delete m_pFormPage;
    delete m_pNoValidationPage;
    delete m_pFileInputPage;
    delete m_pMultilinePage;
    delete m_pListBoxPage;
    delete m_pRadioPage;
    delete m_pChkGroupPage;
    delete m_pTextboxPage;
    delete m_pEditValidationPage;
    delete m_pSingleCheckBoxPage;
}

const QList<unsigned>& CPageAddValidations::TreeIconIds()
{
    // The position in this list is the image number that InsertItem receives, so the order must
    // match kFormImage, kRuleImage and the numbers from CUIClassFactory. Image 0 is icon 2346 and
    // image 10 is icon 2270.
    static const QList<unsigned> ids = {2346, 2338, 2339, 2349, 2340, 2347, 2273, 2345, 2281, 2278,
                                        2270, 2280, 2279, 2282, 2357, 2356, 2348, 2317, 2289};
    return ids;
}

bool CPageAddValidations::OnInitDialog()
{
    auto* label = new QLabel(QStringLiteral("Form elements an&d validations:"), this);
    m_pTree = new CXTreeCtrl(this);
    m_pTree->setObjectName(QString::number(IDC_TREE_ELEMENTS));
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pTree->setIconSize(QSize(kValTreeIconSide, kValTreeIconSide));
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pTree->setMinimumWidth(200);
    label->setBuddy(m_pTree);

    m_pFind = new CToolButton(QStringLiteral("Find ..."), this);
    m_pFind->setObjectName(QString::number(IDC_BUTTON_FIND));
    m_pFind->SetIconResource(kFindIcon, kValTreeIconSide, kValTreeIconSide);
    m_pFind->setToolTip(QStringLiteral("Search for an Element  Ctrl+F"));
    m_pOptions = new CToolButton(QStringLiteral("Options"), this);
    m_pOptions->setObjectName(QString::number(IDC_BUTTON_OPTIONS));
    m_pOptions->SetIconResource(kOptionsIcon, kValTreeIconSide, kValTreeIconSide);
    m_pOptions->setToolTip(QStringLiteral("Validation Options"));

    m_pErrorMsgsLink = new CQletHyperLink(QStringLiteral("How to Edit error messages"), this);
    m_pErrorMsgsLink->setObjectName(QString::number(IDC_LINK_ERROR_MSGS));
    m_pConditionalLink = new CQletHyperLink(QStringLiteral("Create conditional validations"), this);
    m_pConditionalLink->setObjectName(QString::number(IDC_LINK_CONDITIONAL));
    for (CQletHyperLink* link : {m_pErrorMsgsLink, m_pConditionalLink}) {
        link->SetURL(QString());
        link->SetBackgroundColor(0xFFFFFF);
        COpener::HideWithoutHelpSite(link);
    }

    // The detail area: the rule pages are laid out in it, one shown at a
    // time, beside the tree.
    m_pPlaceholder = new QWidget(this);
    m_pPlaceholder->setObjectName(QString::number(IDC_STATIC_PLACEHOLDER));
    m_pPlaceholder->setMinimumSize(360, 300);
    auto* details = new QGridLayout(m_pPlaceholder);
    details->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pFind);
    buttons->addWidget(m_pOptions);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_pTree, 1);
    left->addLayout(buttons);
    left->addWidget(m_pErrorMsgsLink);
    left->addWidget(m_pConditionalLink);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(m_pPlaceholder, 3);
    resize(layout->sizeHint());

    // Needs the placeholder and its grid layout from above. The tree's signals are connected after
    // this, so a selection can't reach a rule page that has not been created.
    CreatePages();
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, &CPageAddValidations::OnSelChanged);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CPageAddValidations::OnHighlightChanged);
    connect(m_pTree, &QWidget::customContextMenuRequested, this, &CPageAddValidations::OnRightClick);
    connect(m_pFind, &QAbstractButton::clicked, this, &CPageAddValidations::OnButtonFind);
    connect(m_pOptions, &QAbstractButton::clicked, this, &CPageAddValidations::OnButtonOptions);
    return true;
}

void CPageAddValidations::CreatePages()
{
    // Every rule page fills the detail area; the hidden ones take no room.
    auto* details = static_cast<QGridLayout*>(m_pPlaceholder->layout());
    // All pages share cell 0,0 of the grid, so whichever is shown takes the whole area. A new rule
    // page has to be added here as well as to the constructor, the destructor and the choice of
    // page for a node.
    for (CValPage* page : std::initializer_list<CValPage*>{
             m_pSingleCheckBoxPage, m_pEditValidationPage, m_pTextboxPage, m_pChkGroupPage, m_pRadioPage,
             m_pListBoxPage, m_pMultilinePage, m_pFileInputPage, m_pNoValidationPage, m_pFormPage,
             m_pDecimalPage, m_pDatePage}) {
        page->Create(m_pPlaceholder, nullptr, this);
        details->addWidget(page, 0, 0);
    }
}

int CPageAddValidations::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_ERROR_MSGS || id == IDC_LINK_CONDITIONAL ? 1 : 0;
}

QString CPageAddValidations::GetLabel()
{
    return QStringLiteral("Input Validations");
}

QString CPageAddValidations::GetTitle()
{
    return QStringLiteral("Add Input Validations");
}

QString CPageAddValidations::GetHelpFileName()
{
    return QStringLiteral("add-validations-page.html");
}

unsigned CPageAddValidations::GetIconBitmapID()
{
    return kValidationsPageIcon;
}

void CPageAddValidations::Save(CAbstractDataStore* store)
{
    // The shown page may hold edits that its object has not received yet, so they are written
    // before the base class saves.
    if (m_pCurrentPage)
        SaveCurrentPage();
    CQuilletPage::Save(store);
}

// Builds the tree anew from the form on each load, then opens the first listed element, or the
// form itself when no element is listed.
void CPageAddValidations::Load(CAbstractDataStore* store)
{
    if (m_pTree) {
        FillTree();
        QTreeWidgetItem* root = m_pTree->topLevelItem(0);
        QTreeWidgetItem* first = root && root->childCount() > 0 ? root->child(0) : root;
        SelectQuietly(first);
        m_pTree->setFocus();
        // SelectQuietly keeps OnSelChanged from running, so the page is opened here. Passing true
        // saves nothing in this case: FillTree has already reset the current page through
        // DestroyNodes.
        ShowSelectedItemPage(true);
    }
    CQuilletPage::Load(store);
}

void CPageAddValidations::OnDeactivate()
{
    // Also resets the current page and node, so a later Save has no hidden page to write back.
    SaveAndHideCurrentPage();
    CQuilletPage::OnDeactivate();
}

void CPageAddValidations::FillTree()
{
    // Comes first because the old items and the current node refer to the nodes that are freed
    // here.
    DestroyNodes();
    QTreeWidgetItem* root = CreateRootElement();
    AddFormElements(root);
    root->setExpanded(true);
}

QTreeWidgetItem* CPageAddValidations::CreateRootElement()
{
    {
        const QSignalBlocker hold(m_pTree);
        m_pTree->clear();
    }
    QString name;
    m_pFormData->GetFormName(name);
    // The form's item is the one top-level item; Load, Options and Find reach it as
    // topLevelItem(0).
    return InsertItem(name, kFormImage, CreateNodeData(TreeDataForm, m_pFormData), nullptr);
}

void CPageAddValidations::AddFormElements(QTreeWidgetItem* root)
{
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        // Elements with no rule page of their own get no item, so child positions under the root
        // do not match positions in the container.
        if (!IsHavingValidation(element))
            continue;
        QTreeWidgetItem* item =
            InsertItem(element->GetName(), CUIClassFactory::GetImageIdxFromType(element->GetElementType()),
                       CreateNodeData(TreeDataElement, element), root);
        InsertValidationNodes(item, element);
    }
}

void CPageAddValidations::InsertValidationNodes(QTreeWidgetItem* item, CFormElement* element)
{
    // Removes the items alone. Their nodes stay in m_nodes until the next DestroyNodes, so
    // repeated rebuilding adds nodes but leaves no node pointer dangling.
    DeleteChildItems(item);
    if (CValidationContainer* rules = element->GetValidationContainer()) {
        CreateValidationNodes(rules, item);
        item->setExpanded(true);
    }
}

void CPageAddValidations::CreateValidationNodes(CValidationContainer* container, QTreeWidgetItem* item)
{
    for (int i = 0; i < container->GetCount(); ++i)
        CreateValidationNode(container->GetAt(i), item);
}

QString CPageAddValidations::RuleLabel(CValidation* rule) const
{
    QString label = rule->GetValidationNameAsFormWrites(m_pFormData->GetLocaleInfoW());
    // The condition is appended to the rule's name. If the name is "Required" and the condition's
    // text is "Age > 5", the item reads "Required [when: Age > 5]".
    if (rule->IsConditionalValidation() && rule->GetValidationCondition())
        label += QStringLiteral(" [when: ") + rule->GetValidationCondition()->ToString(m_pFormData->GetLocaleInfoW()) + u']';
    return label;
}

QTreeWidgetItem* CPageAddValidations::CreateValidationNode(CValidation* rule, QTreeWidgetItem* parent)
{
    return InsertItem(RuleLabel(rule), kRuleImage, CreateNodeData(TreeDataValidation, rule), parent);
}

QTreeWidgetItem* CPageAddValidations::InsertItem(const QString& text, int image, STreeElementData* data,
                                                 QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    const QList<unsigned>& icons = TreeIconIds();
    // An image number outside the list leaves the item without an icon.
    if (image >= 0 && image < icons.size())
        item->setIcon(0, BvnLoadIcon(icons[image]));
    // The node is attached before the item enters the tree, so code that walks the tree finds a
    // node on each item.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(data)));
    const QSignalBlocker hold(m_pTree);
    if (parent)
        parent->addChild(item);
    else
        m_pTree->addTopLevelItem(item);
    return item;
}

// Makes a node that m_nodes owns, while the object it points to stays borrowed. The pointer
// travels as void*, so callers must pass exactly a CFormData*, CFormElement* or CValidation* to
// match the type, since those are the types it is cast back to. An unknown type stores null.
STreeElementData* CPageAddValidations::CreateNodeData(ETreeElementDataType type, void* object)
{
    auto* data = new STreeElementData;
    data->m_nType = type;
    const bool known = type == TreeDataForm || type == TreeDataElement || type == TreeDataValidation;
    data->m_pData = known ? object : nullptr;
    m_nodes.append(data);
    return data;
}

// Empties the tree before freeing the nodes, because the items hold plain pointers to them. The
// current page and node are dropped without saving, so a caller that wants the edits has to save
// first.
void CPageAddValidations::DestroyNodes()
{
    if (m_pTree) {
        const QSignalBlocker hold(m_pTree);
        m_pTree->clear();
    }
    qDeleteAll(m_nodes);
    m_nodes.clear();
    m_pCurrentPage = nullptr;
    m_pCurrentData = nullptr;
}

void CPageAddValidations::DeleteChildItems(QTreeWidgetItem* item)
{
    const QSignalBlocker hold(item->treeWidget());
    // takeChild detaches the item and hands over its ownership, hence the delete. Taking index 0
    // each time avoids skipping items as the rest move up.
    while (item->childCount() > 0)
        delete item->takeChild(0);
}

STreeElementData* CPageAddValidations::ItemData(QTreeWidgetItem* item)
{
    return item ? static_cast<STreeElementData*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

STreeElementData* CPageAddValidations::GetSelectedItemData() const
{
    return m_pTree ? ItemData(m_pTree->currentItem()) : nullptr;
}

// Gives the element a rule's item belongs to. For an element's item the parent is the form's node,
// so the result is null, as it is for the form's own item, which has no parent.
CFormElement* CPageAddValidations::GetParentElement(QTreeWidgetItem* item) const
{
    STreeElementData* parent = item ? ItemData(item->parent()) : nullptr;
    return parent && parent->m_nType == TreeDataElement ? static_cast<CFormElement*>(parent->m_pData)
                                                        : nullptr;
}

// Maps an element type to its page; several types share one. A type missing from the list gets
// m_pNoValidationPage, which IsHavingValidation treats as a reason to leave the element out of the
// tree.
CValPage* CPageAddValidations::GetValPageForElement(int kind) const
{
    switch (kind) {
    case eTextBox:
        return m_pTextboxPage;
    case eSingleCheckBox:
        return m_pSingleCheckBoxPage;
    case eCheckboxGroup:
    case eMultiSelectBox:
        return m_pChkGroupPage;
    case eRadioGroup:
        return m_pRadioPage;
    case eListBox:
    case eDropdownList:
        return m_pListBoxPage;
    case eMultilineText:
        return m_pMultilinePage;
    case eFileUpload:
    case eFileUploadEx:
        return m_pFileInputPage;
    case eDecimalField:
    case eCalcField:
        return m_pDecimalPage;
    case eDatePicker:
        return m_pDatePage;
    default:
        return m_pNoValidationPage;
    }
}

CValPage* CPageAddValidations::GetValPageForElement(CFormElement* element) const
{
    if (!element)
        return nullptr;
    int kind = element->GetElementType();
    // This type does not decide the page by itself: the component names the type whose rules it
    // takes. One that answers eTextBox gets the text box page, while eNoConversion, or an element
    // that is not a CFormComponent, gets no page.
    if (kind == eCaptcha) {
        auto* component = dynamic_cast<CFormComponent*>(element);
        kind = component ? component->GetValidationType() : eNoConversion;
        if (kind == eNoConversion)
            return nullptr;
    }
    return GetValPageForElement(kind);
}

bool CPageAddValidations::IsHavingValidation(CFormElement* element) const
{
    CValPage* page = GetValPageForElement(element);
    return page && page != m_pNoValidationPage;
}

// Picks the page by what the node stands for. All rules share one page whatever their kind, while
// an element's page depends on its type.
CValPage* CPageAddValidations::GetValidationPageForNode(STreeElementData* data) const
{
    if (!data)
        return nullptr;
    switch (data->m_nType) {
    case TreeDataForm:
        return m_pFormPage;
    case TreeDataElement:
        return GetValPageForElement(static_cast<CFormElement*>(data->m_pData));
    case TreeDataValidation:
        return m_pEditValidationPage;
    }
    return nullptr;
}

// Writes the shown page into the object of its own node, not of the selected item, since the
// selection may already have moved on. The node's type decides both the cast and the page method,
// so a new node type needs a case here and in LoadCurrentPage. It does not ask CanLeave; callers
// that care ask first.
void CPageAddValidations::SaveCurrentPage()
{
    if (!m_pCurrentPage || !m_pCurrentData)
        return;
    switch (m_pCurrentData->m_nType) {
    case TreeDataForm:
        m_pCurrentPage->SaveForm(static_cast<CFormData*>(m_pCurrentData->m_pData));
        break;
    case TreeDataElement:
        m_pCurrentPage->SaveElement(static_cast<CFormElement*>(m_pCurrentData->m_pData));
        break;
    case TreeDataValidation:
        m_pCurrentPage->SaveValidation(static_cast<CValidation*>(m_pCurrentData->m_pData));
        break;
    }
}

void CPageAddValidations::LoadCurrentPage()
{
    if (!m_pCurrentPage || !m_pCurrentData)
        return;
    switch (m_pCurrentData->m_nType) {
    case TreeDataForm:
        m_pCurrentPage->LoadForm(static_cast<CFormData*>(m_pCurrentData->m_pData));
        break;
    case TreeDataElement:
        m_pCurrentPage->LoadElement(static_cast<CFormElement*>(m_pCurrentData->m_pData));
        break;
    case TreeDataValidation:
        m_pCurrentPage->LoadValidation(static_cast<CValidation*>(m_pCurrentData->m_pData));
        break;
    }
}

void CPageAddValidations::SaveAndHideCurrentPage()
{
    if (m_pCurrentPage) {
        // The save needs both the page and its node, so it comes before they are cleared.
        SaveCurrentPage();
        m_pCurrentPage->HidePage();
    }
    m_pCurrentPage = nullptr;
    m_pCurrentData = nullptr;
}

// Opens the page for the selected item. With saveCurrent false the fields are loaded again from
// the object without being written into it first, which the remove commands need because the rules
// have just changed beneath the page. Without a selected node nothing changes, not even the shown
// page.
void CPageAddValidations::ShowSelectedItemPage(bool saveCurrent)
{
    STreeElementData* data = GetSelectedItemData();
    if (!data)
        return;
    CValPage* page = GetValidationPageForNode(data);
    if (saveCurrent)
        SaveAndHideCurrentPage();
    if (!page)
        return;
    m_pCurrentPage = page;
    m_pCurrentData = data;
    LoadCurrentPage();
    page->ShowPage();
}

void CPageAddValidations::OnSelChanged()
{
    // Asked before anything is saved. By now the tree has already moved to the new item, so a
    // refusal has to move it back.
    if (m_pCurrentPage && !m_pCurrentPage->CanLeave()) {
        // The page keeps its item: it told the user what to correct.
        if (QTreeWidgetItem* shown = CurrentItem())
            SelectQuietly(shown);
        return;
    }
    ShowSelectedItemPage(true);
    // Gives the keyboard back to the tree, so the arrow keys go on moving through its items.
    m_pTree->setFocus();
}

void CPageAddValidations::OnHighlightChanged()
{
    // A move the shown page refused leaves the current item where it was,
    // but the click that asked for it highlights the item clicked after
    // that: the highlight goes back to the item whose page is shown.
    QTreeWidgetItem* current = m_pTree->currentItem();
    if (current && !current->isSelected())
        SelectQuietly(current);
}

// Finds the item whose page is shown by comparing node addresses. This can differ from the tree's
// own current item while a change of selection is being refused. Null when no page is shown.
QTreeWidgetItem* CPageAddValidations::CurrentItem() const
{
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if (m_pCurrentData && ItemData(*it) == m_pCurrentData)
            return *it;
    }
    return nullptr;
}

int CPageAddValidations::CanStore()
{
    return !m_pCurrentPage || m_pCurrentPage->CanLeave() ? 1 : 0;
}

int CPageAddValidations::Validate(int goingBack)
{
    // The shown page can refuse in either direction; the base class is asked after it agrees.
    if (m_pCurrentPage && !m_pCurrentPage->CanLeave())
        return 0;
    return CQuilletPage::Validate(goingBack);
}

void CPageAddValidations::SelectQuietly(QTreeWidgetItem* item)
{
    // setCurrentItem also selects the item, so without the hold it would call OnSelChanged and
    // OnHighlightChanged again from within themselves. Callers that want another page shown must
    // do that themselves.
    const QSignalBlocker hold(m_pTree);
    m_pTree->setCurrentItem(item);
}

// Writes the shown page into the selected object, then brings the tree up to date. For an element
// the rule items are rebuilt, as rules may have come or gone; the element's own item stays
// selected. For a rule just the text changes, because rebuilding would delete the very item being
// edited. The form's node needs neither.
void CPageAddValidations::OnValidationUpdate()
{
    QTreeWidgetItem* selected = m_pTree ? m_pTree->currentItem() : nullptr;
    if (!m_pCurrentData || !selected || !m_pCurrentPage)
        return;
    STreeElementData* data = ItemData(selected);
    if (data->m_nType == TreeDataElement) {
        auto* element = static_cast<CFormElement*>(data->m_pData);
        m_pCurrentPage->SaveElement(element);
        InsertValidationNodes(selected, element);
    } else if (data->m_nType == TreeDataValidation) {
        auto* rule = static_cast<CValidation*>(data->m_pData);
        m_pCurrentPage->SaveValidation(rule);
        // The rule's item tells what changed where it stands.
        selected->setText(0, RuleLabel(rule));
    }
}

void CPageAddValidations::OnRightClick(const QPoint& pos)
{
    // The item under the pointer becomes current first, so the menu acts on what was clicked. The
    // shown page may refuse the move, which is why the node is read from the selection afterwards
    // and not from the item hit. A click on empty space keeps the current item.
    if (QTreeWidgetItem* hit = m_pTree->itemAt(pos))
        m_pTree->setCurrentItem(hit);
    STreeElementData* data = GetSelectedItemData();
    if (!data || data->m_nType == TreeDataForm)
        return;
    QMenu menu(this);
    if (data->m_nType == TreeDataValidation) {
        menu.addAction(QStringLiteral("Remove Validation"))->setData(int(ID_REMOVE_VALIDATION));
        menu.addAction(QStringLiteral("Conditional Validation..."))->setData(int(ID_CONDITIONAL_VALIDATION));
    } else {
        menu.addAction(QStringLiteral("Remove All Validations"))->setData(int(ID_REMOVE_ALL_VALIDATIONS));
    }
    SPopupMenu popup;
    popup.menu = &menu;
    // The position is relative to the viewport, not to the tree's frame, so it has to be mapped
    // from there.
    popup.screenPos = m_pTree->viewport()->mapToGlobal(pos);
    popup.owner = this;
    // A result of 0 means no command was chosen.
    if (const int command = BvnPrompts().TrackPopupMenu(popup))
        OnCommand(command);
}

bool CPageAddValidations::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_REMOVE_VALIDATION:
        OnRemoveValidation();
        return true;
    case ID_CONDITIONAL_VALIDATION:
        OnConditionalValidation();
        return true;
    case ID_REMOVE_ALL_VALIDATIONS:
        OnRemoveAllValidations();
        return true;
    case IDC_LINK_ERROR_MSGS:
        COpener::ShowHelpPage(QString::fromLatin1(kErrorMsgsHelp));
        return true;
    case IDC_LINK_CONDITIONAL:
        COpener::ShowHelpPage(QString::fromLatin1(kConditionalHelp));
        return true;
    default:
        // Commands not listed here belong to the base class, whose answer tells whether they were
        // handled.
        return CQuilletPage::OnCommand(commandId);
    }
}

void CPageAddValidations::OnRemoveValidation()
{
    QTreeWidgetItem* selected = m_pTree->currentItem();
    STreeElementData* data = ItemData(selected);
    // Read while the rule's item is still selected; the selection moves to the element further
    // down.
    CFormElement* element = GetParentElement(selected);
    if (!data || data->m_nType != TreeDataValidation || !element)
        return;
    auto* rule = static_cast<CValidation*>(data->m_pData);
    // Both names go in with one arg call, so a rule name that itself contains "%2" is not filled
    // in by the element's name.
    const QString question =
        QStringLiteral("Do you want to remove the '%1' validation of the '%2' element?")
            .arg(rule->GetValidationNameAsFormWrites(m_pFormData->GetLocaleInfoW()), element->GetName());
    if (BvnMessageBox(question, EMessageButtons::YesNo, EMessageIcon::Question, 0, this) != IDYES)
        return;
    CValidationContainer* rules = element->GetValidationContainer();
    if (!rules)
        return;
    // Selecting the element comes before the removal, so that OnSelChanged can save and hide the
    // rule's page while the rule is still in its container.
    m_pTree->setCurrentItem(selected->parent());
    rules->RemoveValidation(rule);
    // Loads the element's page again from the reduced rules. OnValidationUpdate then saves those
    // fresh fields and rebuilds the child items; in the opposite order it would save fields that
    // predate the removal.
    ShowSelectedItemPage(false);
    OnValidationUpdate();
}

void CPageAddValidations::OnRemoveAllValidations()
{
    STreeElementData* data = GetSelectedItemData();
    if (!data || data->m_nType != TreeDataElement)
        return;
    auto* element = static_cast<CFormElement*>(data->m_pData);
    const QString question =
        QStringLiteral("Do you want to remove all the validations of the '%1' form element?")
            .arg(element->GetName());
    if (BvnMessageBox(question, EMessageButtons::YesNo, EMessageIcon::Question, 0, this) != IDYES)
        return;
    if (CValidationContainer* rules = element->GetValidationContainer())
        rules->RemoveAll();
    // Reloads before OnValidationUpdate saves, as in OnRemoveValidation, so the page's old fields
    // are not written back over the emptied rules.
    ShowSelectedItemPage(false);
    OnValidationUpdate();
}

void CPageAddValidations::OnConditionalValidation()
{
    // The condition is edited through the rule page, so the command does nothing while another
    // page is shown.
    if (m_pCurrentPage == m_pEditValidationPage)
        m_pEditValidationPage->EditConditionFromCommand();
}

void CPageAddValidations::OnButtonOptions()
{
    // The options are the form's own page, so selecting the root is enough: OnSelChanged saves the
    // old page and opens that one.
    if (QTreeWidgetItem* root = m_pTree->topLevelItem(0))
        m_pTree->setCurrentItem(root);
}

void CPageAddValidations::OnButtonFind()
{
    CDlgFindField dialog(m_pFormData->GetElementContainer(), this);
    if (dialog.DoModal() != IDOK)
        return;
    CFormElement* chosen = dialog.GetSelectedElement();
    QTreeWidgetItem* root = m_pTree->topLevelItem(0);
    if (!chosen || !root)
        return;
    // Searches the elements' items by exact name and selects the first match with signals on, so
    // its page opens too. An element that was left out of the tree is not found, and the selection
    // stays as it is.
    for (int i = 0; i < root->childCount(); ++i) {
        STreeElementData* data = ItemData(root->child(i));
        if (data && data->m_nType == TreeDataElement &&
            static_cast<CFormElement*>(data->m_pData)->GetName() == chosen->GetName()) {
            m_pTree->setCurrentItem(root->child(i));
            return;
        }
    }
}

void CPageAddValidations::keyPressEvent(QKeyEvent* event)
{
    // Compares the whole set of modifiers, so Ctrl+Shift+F is passed on to the base class.
    if (event->key() == Qt::Key_F && event->modifiers() == Qt::ControlModifier) {
        OnButtonFind();
        return;
    }
    CQuilletPage::keyPressEvent(event);
}
