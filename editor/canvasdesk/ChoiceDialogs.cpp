/*
 * Lets the user edit check boxes, list boxes and single items of radio or check-box groups.
 * AddControls builds the controls of a dialog, Load copies the element into them and Save writes
 * them back, so Load and Save rely on the controls being there. Some edits don't wait for Save:
 * captions and item labels go to the element and the canvas while they are typed, and a group
 * rename is recorded as its own change. The radio and check-box group dialogs share one base and
 * differ in texts, in the element type they list and in what follows a saved item.
 */
#include "ChoiceDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CheckboxGroup.h"
#include "CommandEvent.h"
#include "DiagramInterfaces.h"
#include "ElementRename.h"
#include "ElementSnapshots.h"
#include "ExportedEditorUtils.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "GroupItemObjects.h"
#include "IValidationErrorHandler.h"
#include "ItemListHandlers.h"
#include "ListElements.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "ReportCtrl.h"
#include "SingleCheckBox.h"
#include "StringTable.h"
#include "Utils.h"

CPropsDlgCheckbox::CPropsDlgCheckbox(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Checkbox Properties"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-chkbox-single.html"), QString(), handler, parent)
{
}

void CPropsDlgCheckbox::AddControls(QVBoxLayout* body)
{
    m_caption = AddEdit<QLineEdit>(body, IDC_CHOICE_CAPTION, QStringLiteral("Caption:"));
    m_value = AddEdit<QLineEdit>(
        body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Value:"),
        QStringLiteral("This value will appear in the mail if this checkbox is selected by your visitor"));
    m_checked = AddCheckBox(body, IDC_CHOICE_CHECKED, QStringLiteral("&Checked by default"));
    // textChanged also fires when setText is called from code, so the handler has to tell Load's
    // filling from the user's typing; m_loading does that. Without it, opening the dialog would
    // write the caption back and redraw.
    connect(m_caption, &QLineEdit::textChanged, this, [this](const QString& caption) {
        CFormElement* element = GetFormElement();
        if (m_loading || !element)
            return;
        element->SetCaption(caption);
        Redraw();
    });
}

// An element of another type is turned down before a control is touched, so the dialog keeps what
// it showed.
bool CPropsDlgCheckbox::Load(CFormElement* element)
{
    auto* box = dynamic_cast<CSingleCheckBox*>(element);
    if (!box)
        return false;
    QString value;
    int checked = 0;
    box->GetCheckBoxData(value, checked);
    // Covers the whole filling; it must be cleared again before returning, or later typing in the
    // caption would no longer reach the canvas.
    m_loading = true;
    GetNameEdit()->setText(box->GetName());
    m_caption->setText(box->GetCaption());
    m_value->setText(value);
    m_checked->setChecked(checked != 0);
    m_loading = false;
    return true;
}

// The name goes first because it is the part that can be refused: when UpdateName fails, caption,
// value and tick are not written. The caption is set again here although typing has already passed
// it on.
bool CPropsDlgCheckbox::Save(CFormElement* element, CVisualFormElement*)
{
    if (!UpdateName(GetNameEdit()))
        return false;
    auto* box = dynamic_cast<CSingleCheckBox*>(element);
    if (!box)
        return false;
    box->SetCaption(m_caption->text());
    box->SetCheckBoxData(m_value->text(), m_checked->isChecked() ? 1 : 0);
    return true;
}

// --- list box ---

CPropsDlgListbox::CPropsDlgListbox(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Listbox Properties"), QStringLiteral("&Close"),
                     QStringLiteral("propsdlg-listbox.html"), QString(), handler, parent)
{
}

// Defined here because the header only forward-declares the two handler classes, and unique_ptr
// needs their full types to delete them. m_handler is declared after m_mover and so is destroyed
// first, which suits the raw pointer to the mover that it was given.
CPropsDlgListbox::~CPropsDlgListbox() = default;

void CPropsDlgListbox::AddControls(QVBoxLayout* body)
{
    m_multiSelect = AddCheckBox(body, IDC_LIST_MULTISELECT, QStringLiteral("Allow &multiple select"));
    auto* group = new QGroupBox(QStringLiteral("Listbox Items"), this);
    auto* groupRow = new QHBoxLayout(group);
    m_items = new CReportCtrl(group);
    m_items->setObjectName(QString::number(IDC_LIST_ITEMS));
    m_items->setMinimumSize(270, 150);
    // Sends the key presses of the item table through eventFilter before the table handles them
    // itself.
    m_items->installEventFilter(this);
    groupRow->addWidget(m_items, 1);
    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](int id, const QString& text) {
        auto* button = new QPushButton(text, group);
        button->setObjectName(QString::number(id));
        buttons->addWidget(button);
        return button;
    };
    // Add and the file button stay local, since no handler is given them. The other four are
    // members because Load passes them to the handlers.
    QPushButton* add = addButton(IDC_LIST_ADD, QStringLiteral("A&dd"));
    m_remove = addButton(IDC_LIST_REMOVE, QStringLiteral("R&emove"));
    m_removeAll = addButton(IDC_LIST_REMOVE_ALL, QStringLiteral("Remove &All"));
    m_moveUp = addButton(IDC_LIST_MOVE_UP, QStringLiteral("Move &Up"));
    m_moveDown = addButton(IDC_LIST_MOVE_DOWN, QStringLiteral("&Move Down"));
    QPushButton* load = addButton(IDC_LIST_LOAD_FILE, QStringLiteral("Load the items &from a file ..."));
    buttons->addStretch(1);
    groupRow->addLayout(buttons);
    body->addWidget(group, 1);
    // Without an address the link's click comes to the dialog as a command.
    auto* howTo = new CQletHyperLink(QStringLiteral("See how to ..."), this);
    howTo->setObjectName(QString::number(IDC_LIST_HOW_TO));
    howTo->SetURL(QString());
    COpener::HideWithoutHelpSite(howTo);
    body->addWidget(howTo, 0, Qt::AlignLeft);
    setMinimumWidth(480);

    // Commands arriving before the first load do nothing.
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_handler)
            m_handler->OnButtonAdd();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_handler)
            m_handler->OnButtonRemove();
    });
    connect(m_removeAll, &QPushButton::clicked, this, [this] {
        if (m_handler)
            m_handler->OnButtonRemoveAll();
    });
    connect(load, &QPushButton::clicked, this, [this] {
        if (m_handler)
            m_handler->OnButtonLoadFromFile();
    });
    // The two move buttons go to m_mover and the rest to m_handler. Each lambda looks its pointer
    // up at the click, so the connections made once here keep working after Load has replaced the
    // handlers.
    connect(m_moveUp, &QPushButton::clicked, this, [this] {
        if (m_mover)
            m_mover->OnButtonMoveUp();
    });
    connect(m_moveDown, &QPushButton::clicked, this, [this] {
        if (m_mover)
            m_mover->OnButtonMoveDown();
    });
    connect(m_items, &QTableWidget::itemChanged, this, [this] {
        if (m_handler)
            m_handler->UpdateButtonState();
    });
    connect(m_items, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_handler)
            m_handler->UpdateButtonState();
    });
    connect(m_items, &CReportCtrl::EditCommitted, this, [this] {
        if (m_handler)
            m_handler->OnEditCommited();
    });
    // clicked is emitted for the user's clicks but not for setChecked, which is why the mode is
    // also set by hand here for the start and in Load after the box is filled.
    connect(m_multiSelect, &QCheckBox::clicked, this, &CPropsDlgListbox::SetSelectionMode);
    SetSelectionMode();
}

void CPropsDlgListbox::SetSelectionMode()
{
    m_items->SetCheckboxStyle(m_multiSelect->isChecked() ? CReportCtrl::kCheckboxes
                                                         : CReportCtrl::kSingleCheckbox);
}

bool CPropsDlgListbox::event(QEvent* event)
{
    // The type is tested before the cast, as only an event of kType is known to be a
    // CCommandEvent. Other commands go on to the base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LIST_HOW_TO) {
        COpener::ShowHelpPage(QStringLiteral("list-files.html"));
        return true;
    }
    return CInputFieldDlg::event(event);
}

// Offers a key first to the item handler and then to the mover; the first that returns true uses
// it up, and the table never sees it. Testing m_handler is enough for both, because Load makes the
// mover before the handler.
bool CPropsDlgListbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_items && event->type() == QEvent::KeyPress && m_handler) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_handler->OnKeydownListboxItems(key) || m_mover->OnKeydownListboxItems(key))
            return true;
    }
    return CInputFieldDlg::eventFilter(watched, event);
}

bool CPropsDlgListbox::Load(CFormElement* element)
{
    auto* list = dynamic_cast<CListBoxElement*>(element);
    if (!list)
        return false;
    // The old handler goes before the mover is replaced, because it was given a raw pointer to
    // that mover. The new mover then has to exist before the new handler can be given it.
    m_handler.reset();
    m_mover = std::make_unique<CGroupItemEditHandler>(m_items, m_moveUp, m_moveDown);
    m_handler = std::make_unique<CListItemDlgHandler>(list, m_items, *m_remove, *m_removeAll, m_mover.get());
    // The dialog can be loaded more than once, so the rows of the earlier element are cleared
    // before Init.
    m_items->DeleteAllItems();
    m_handler->Init();
    m_handler->UpdateButtonState();
    GetNameEdit()->setText(list->GetName());
    m_multiSelect->setChecked(list->IsMultiSelect() != 0);
    SetSelectionMode();
    return true;
}

// Items are checked first, and the base check is skipped when they fail. Before the first load
// there is no handler and only the base check counts.
bool CPropsDlgListbox::Validate()
{
    return (!m_handler || m_handler->Validate()) && CInputFieldDlg::Validate();
}

bool CPropsDlgListbox::Save(CFormElement* element, CVisualFormElement*)
{
    auto* list = dynamic_cast<CListBoxElement*>(element);
    // The tests run from left to right, so UpdateName is reached only with a list and a handler at
    // hand. If it refuses, neither the selection mode nor the items are written.
    if (!list || !m_handler || !UpdateName(GetNameEdit()))
        return false;
    list->SetMultiSelect(m_multiSelect->isChecked() ? 1 : 0);
    // The number of rows shown is the add dialog's to set: it stays.
    return m_handler->Commit();
}

// --- group items ---

CPropsDlgGroup::CPropsDlgGroup(CFormData* document, IValidationErrorHandler* handler, const QString& helpFile)
    : CTextElementDlg(IDD, QStringLiteral("Group Item Properties"), helpFile, handler, nullptr),
      m_document(document)
{
}

void CPropsDlgGroup::AddControls(QVBoxLayout* body)
{
    // This title and the label and hints below come from virtual methods of the subclass. A
    // constructor of this class could not ask for them, since the subclass part does not exist yet
    // at that point.
    setWindowTitle(GetDialogTitle());
    m_groupLabel = new QLabel(GetGroupLabel(), this);
    m_groupLabel->setObjectName(QString::number(IDC_GROUP_LABEL));
    body->addWidget(m_groupLabel);
    auto* groupRow = new QHBoxLayout;
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QString::number(IDC_GROUP_COMBO));
    groupRow->addWidget(m_groups, 1);
    auto* add = new QPushButton(QStringLiteral("&Add group"), this);
    add->setObjectName(QString::number(IDC_GROUP_ADD));
    groupRow->addWidget(add);
    auto* rename = new QPushButton(QStringLiteral("&Rename"), this);
    rename->setObjectName(QString::number(IDC_GROUP_RENAME));
    groupRow->addWidget(rename);
    body->addLayout(groupRow);
    m_groupHint = new QLabel(GetGroupHint(), this);
    m_groupHint->setObjectName(QString::number(IDC_GROUP_HINT));
    m_groupHint->setWordWrap(true);
    body->addWidget(m_groupHint);
    m_label = AddLineEdit(body, IDC_TEXT_EDIT, QStringLiteral("Label :"));
    m_value = AddLineEdit(body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Value:"));
    m_valueHint = new QLabel(GetValueHint(), this);
    m_valueHint->setObjectName(QString::number(IDC_GROUP_VALUE_HINT));
    m_valueHint->setWordWrap(true);
    body->addWidget(m_valueHint);
    m_selected = new QCheckBox(QStringLiteral("Selected by default"), this);
    m_selected->setObjectName(QString::number(IDC_GROUP_SELECTED));
    body->addWidget(m_selected);
    setMinimumWidth(420);

    connect(add, &QPushButton::clicked, this, &CPropsDlgGroup::OnAddGroup);
    connect(rename, &QPushButton::clicked, this, &CPropsDlgGroup::OnRename);
    // Only the user's edits count: the texts the dialog puts in itself
    // change neither the item nor the follow flag.
    connect(m_label, &QLineEdit::textEdited, this, [this](const QString& label) {
        CGroupItem* item = GetShownItem();
        if (!item)
            return;
        item->SetCaption(label);
        // setText does not emit textEdited, so copying the label leaves m_follow on and the value
        // keeps up with the next key as well.
        if (m_follow)
            m_value->setText(label);
        Redraw();
    });
    // One edit of the value by the user ends the following until the next Load works it out again,
    // even if the typed value equals the label.
    connect(m_value, &QLineEdit::textEdited, this, [this] { m_follow = false; });
}

// Looked up at each call instead of being kept. Null means the entity is not a group object or has
// no item, and callers must test for it.
CGroupItem* CPropsDlgGroup::GetShownItem()
{
    auto* object = dynamic_cast<CVisualGroupElement*>(GetEntity());
    return object ? object->GetGroupItem() : nullptr;
}

// Rebuilds the combo from the document, with the groups of the wanted type on the page of the
// item's own group. Without a document or an element the combo stays empty.
void CPropsDlgGroup::FillGroupList()
{
    m_groups->clear();
    CFormElement* own = GetFormElement();
    if (!m_document || !own)
        return;
    CFormPageContainer* pages = m_document->GetPageContainer();
    const int page = pages->GetPageOfElement(own);
    CFormElementContainer* container = m_document->GetElementContainer();
    for (int i = 0; i < container->GetElementCount(); ++i) {
        CFormElement* element = container->GetElementAt(i);
        if (element && int(element->GetElementType()) == GetGroupElementType() &&
            pages->GetPageOfElement(element) == page)
            m_groups->addItem(element->GetName());
    }
    // Case counts: "Colour" does not find "colour". If the own group is not in the list, findText
    // gives -1 and nothing is selected.
    m_groups->setCurrentIndex(m_groups->findText(own->GetName(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool CPropsDlgGroup::Load(CFormElement* element)
{
    CGroupItem* item = GetShownItem();
    if (!element || !item)
        return false;
    FillGroupList();
    m_loadedGroup = element->GetName();
    int checked = 0;
    QString label;
    QString value;
    item->Get(checked, label, value);
    value = value.trimmed();
    // The value follows the label if it is empty or repeats it. Label "Red" with value " Red " is
    // trimmed to "Red" and follows, so typing "Reds" as label changes both; with value "r1" only
    // the label changes.
    m_follow = value.isEmpty() || value == label;
    m_label->setText(label);
    m_value->setText(value);
    m_selected->setChecked(checked != 0);
    return true;
}

bool CPropsDlgGroup::Validate()
{
    // Spaces alone count as empty. With the setting off, an empty value passes as well.
    if (!CExportedEditorUtils::IsGroupItemValueValidationEnabled() || !m_value->text().trimmed().isEmpty())
        return true;
    CUtils::ShowErrorBox(
        QStringLiteral("The value should not be empty! Please provide a value for the field."));
    m_value->setFocus();
    return false;
}

// Writes the item first, then lets the subclass adjust the group, and last moves the item if
// another group was chosen.
bool CPropsDlgGroup::Save(CFormElement*, CVisualFormElement* object)
{
    CGroupItem* item = GetShownItem();
    if (!item)
        return false;
    item->Set(m_selected->isChecked() ? 1 : 0, m_label->text(), m_value->text());
    OnItemSaved(item);
    const QString group = m_groups->currentText();
    // An empty combo text means no group is selected, and the item stays where it is.
    if (!group.isEmpty() && group != m_loadedGroup)
        if (auto* visual = dynamic_cast<CVisualGroupElement*>(object))
            visual->SwitchGroup(group);
    return true;
}

// Only puts a name into the combo and selects it; no group element is made here.
void CPropsDlgGroup::OnAddGroup()
{
    CDlgGroupName dialog(GetErrorHandler(), QString());
    QStringList offered;
    // The names come from the combo and not from the document, so one added earlier in this
    // dialog, which has no element yet, can be entered again and is then chosen.
    for (int i = 0; i < m_groups->count(); ++i)
        offered.append(m_groups->itemText(i));
    dialog.SetOfferedNames(offered);
    if (dialog.DoModal() != IDOK)
        return;
    int index = m_groups->findText(dialog.GetGroupName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name already listed is selected instead of being added twice. addItem appends, so the new
    // entry is the last one.
    if (index < 0) {
        m_groups->addItem(dialog.GetGroupName());
        index = m_groups->count() - 1;
    }
    m_groups->setCurrentIndex(index);
}

// Renames the group element at once, for all its items, and records the change for undo. Cancel,
// an unchanged name or an old name that is not in the combo leaves everything as it was.
void CPropsDlgGroup::OnRename()
{
    CFormElement* group = GetFormElement();
    if (!group)
        return;
    const QString oldName = m_loadedGroup.isEmpty() ? group->GetName() : m_loadedGroup;
    CDlgGroupName dialog(GetErrorHandler(), GetRenameTitle(), nullptr, group);
    dialog.SetGroupName(oldName);
    if (dialog.DoModal() != IDOK)
        return;
    const QString newName = dialog.GetGroupName();
    if (newName == oldName || m_groups->findText(oldName, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return;
    // Read before SetName and again after it, so the two records hold the caption of their own
    // side even if the renaming changes it.
    const QString oldCaption = group->GetCaption();
    group->SetName(newName);
    // Runs after SetName and needs the old name as well, since the element itself now only knows
    // the new one.
    if (auto* visual = dynamic_cast<CVisualFormElement*>(GetEntity()))
        BvnCarryElementRename(visual->GetFormData(), group, oldName);
    if (IDiagramEditor* editor = GetOwner())
        editor->RecordPropertyChange(GetEntity(), new CGroupRenameWrapper(oldName, oldCaption),
                                     new CGroupRenameWrapper(newName, group->GetCaption()));
    // The rename is a step of its own: the opening's snapshot now names the
    // group by its new name, so closing records only the item's changes.
    if (auto* opened = dynamic_cast<CGroupItemWrapper*>(GetSnapshot()))
        opened->SetGroupName(newName);
    // The combo still shows the old name; filling it again lists the group under its new name and
    // selects it.
    FillGroupList();
}

CPropsDlgRadioButton::CPropsDlgRadioButton(CFormData* document, IValidationErrorHandler* handler)
    : CPropsDlgGroup(document, handler, QStringLiteral("propsdlg-radio.html"))
{
}

// Keeps a radio group to one selected item. An item saved without the tick changes nothing in the
// others, so a group may also have none selected.
void CPropsDlgRadioButton::OnItemSaved(CGroupItem* item)
{
    auto* group = dynamic_cast<CGroupElement*>(GetFormElement());
    if (!item->IsChecked() || !group)
        return;
    // This clears the saved item too, so its own tick must be set afterwards. With A selected and
    // B saved as selected, both are cleared and then B is set.
    group->GetGroupItemArray()->UnselectAllItems();
    item->SetChecked(1);
    Redraw();
}

int CPropsDlgRadioButton::GetGroupElementType()
{
    return eRadioGroup;
}

QString CPropsDlgRadioButton::GetRenameTitle()
{
    return BvnLoadString(IDS_RADIO_RENAME_TITLE);
}

QString CPropsDlgRadioButton::GetGroupLabel()
{
    return BvnLoadString(IDS_RADIO_GROUP_LABEL);
}

QString CPropsDlgRadioButton::GetGroupHint()
{
    return BvnLoadString(IDS_RADIO_GROUP_HINT);
}

QString CPropsDlgRadioButton::GetValueHint()
{
    return BvnLoadString(IDS_RADIO_VALUE_HINT);
}

QString CPropsDlgRadioButton::GetDialogTitle()
{
    return BvnLoadString(IDS_RADIO_DIALOG_TITLE);
}

CPropsDlgCheckboxGroup::CPropsDlgCheckboxGroup(CFormData* document, IValidationErrorHandler* handler)
    : CPropsDlgGroup(document, handler, QStringLiteral("propsdlg-chkbox-group.html"))
{
}

// Check boxes of a group are independent of each other, so a saved tick leaves the other items
// alone.
void CPropsDlgCheckboxGroup::OnItemSaved(CGroupItem*) {}

int CPropsDlgCheckboxGroup::GetGroupElementType()
{
    return eCheckboxGroup;
}

QString CPropsDlgCheckboxGroup::GetRenameTitle()
{
    return BvnLoadString(IDS_CHECKBOX_RENAME_TITLE);
}

QString CPropsDlgCheckboxGroup::GetGroupLabel()
{
    return BvnLoadString(IDS_CHECKBOX_GROUP_LABEL);
}

QString CPropsDlgCheckboxGroup::GetGroupHint()
{
    return BvnLoadString(IDS_CHECKBOX_GROUP_HINT);
}

QString CPropsDlgCheckboxGroup::GetValueHint()
{
    return BvnLoadString(IDS_CHECKBOX_VALUE_HINT);
}

QString CPropsDlgCheckboxGroup::GetDialogTitle()
{
    return BvnLoadString(IDS_CHECKBOX_DIALOG_TITLE);
}

// --- the group name ---

CDlgGroupName::CDlgGroupName(IValidationErrorHandler* handler, const QString& caption, QWidget* parent,
                             CFormElement* renamed)
    : CDialogBase(IDD, parent), m_handler(handler), m_renamed(renamed), m_caption(caption)
{
    setWindowTitle(QStringLiteral("Add new group"));
}

// Builds the controls when the dialog is shown. SetGroupName must therefore be called before
// DoModal to have its name appear in the edit.
bool CDlgGroupName::OnInitDialog()
{
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Group Name:"), this));
    m_edit = new QLineEdit(m_name, this);
    m_edit->setObjectName(QString::number(IDC_INPUT_NAME));
    row->addWidget(m_edit, 1);
    layout->addLayout(row);
    layout->addWidget(CreateButtonBox());
    setMinimumWidth(300);
    return true;
}

void CDlgGroupName::accept()
{
    // m_name changes only on acceptance, so a refused name keeps the dialog open and a cancelled
    // dialog still returns the name it was given.
    const QString name = m_edit->text();
    // Offered names skip the checker, which could otherwise refuse them as already in use. Without
    // a handler any name is accepted.
    if (!m_offered.contains(name) && m_handler && !m_handler->ValidateElementName(name, m_edit, m_renamed))
        return;
    m_name = name;
    CDialogBase::accept();
}
