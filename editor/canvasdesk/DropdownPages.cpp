/*
 * Edits a drop-down list on two tabs: one for its name, database loading and parent list, the
 * other for its items, typed, read from a file or copied from another list. A page makes its
 * controls in OnInitDialog, takes values from the list in Load and writes them back in Save, while
 * Validate refuses a missing choice. The base page finds the other lists in the document's element
 * container and keeps pointers to them as combo box data. The dialog saves the general page first;
 * the items page then hands its items to the lists that copy from the edited one.
 */
#include "DropdownPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CommonUIUtils.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "IValidationErrorHandler.h"
#include "IconTable.h"
#include "ListElements.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "XPictureCtrl.h"

namespace {
// Control ids. DropdownNamed turns them into object names, so two controls of one page must not
// share a number. kIdiListLoadFile differs: it is the icon id given to BvnLoadIcon.
constexpr int kIdcListLoadFromDB = 4993;
constexpr int kIdcListLoadFromDBPicture = 4998;
constexpr int kIdcListCascaded = 5000;
constexpr int kIdcListCascadedPicture = 4997;
constexpr int kIdcListParentLabel = 5001;
constexpr int kIdcListParent = 4999;
constexpr int kIdcListCascadeNote = 5005;
constexpr int kIdcListNeedsDBNote = 5006;
constexpr int kIdcListItemsGroup = 5008;
constexpr int kIdcListItems = 5002;
constexpr int kIdcListExamples = 4950;
constexpr int kIdcListLoadFile = 4864;
constexpr int kIdcListOrGroup = 5007;
constexpr int kIdcListCopy = 5004;
constexpr int kIdcListSource = 5003;
constexpr int kIdiListLoadFile = 4982;

// Returns the widget it was given, so that a control can be created, named and stored in a single
// expression. The object name is the id in decimal: 4993 becomes "4993".
template <class TWidget> TWidget* DropdownNamed(TWidget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

CXComboBox* MakeListCombo(QWidget* parent, int id)
{
    auto* combo = DropdownNamed(new CXComboBox(parent), id);
    // Not editable, so currentText is either the name of an offered list or empty when nothing is
    // selected. The Validate methods rely on that emptiness.
    combo->setEditable(false);
    combo->setMinimumWidth(160);
    return combo;
}

// Rich text for the examples label. In the cascaded form a parent item ends in ">" and its child
// items stand between braces; the plain form shows bare items and "item,value" pairs.
QString ListExamplesText(bool cascaded)
{
    const QString example =
        cascaded
            ? QStringLiteral(" parent item 1<strong>&gt;</strong><br> {<br> child item 1.1<br> child item "
                             "1.2<br> }<br> fixed item 1<br> fixed item 2")
            : QStringLiteral(" Item 1<br> Item 2<br> Item 3<br><br> Item 1,value 1<br> Item 2,value 2");
    QString text =
        QStringLiteral("Examples:<br><br><font face='Courier'>") + example + QStringLiteral("</font>");
    // More examples are on the help web site.
    if (COpener::HasHelpSite())
        text += QStringLiteral("<br><br> <a href='examples'>More examples</a>");
    return text;
}
} // namespace

// --- base ---

CDropdownPageBase::CDropdownPageBase(int templateId, const QString& caption, const QSize& size,
                                     CFormData* document, IValidationErrorHandler* handler)
    : CPropsPageBase(templateId, caption, size, document, handler)
{
}

// Accepts every list by default, so the general page may offer a list that copies its items as a
// parent. The items page narrows this.
bool CDropdownPageBase::IsListUsable(CDropdownList*)
{
    return true;
}

// Narrows the base page's element to a drop-down list. It is null when no element is set or the
// element is of another class, which the callers test before using it.
CDropdownList* CDropdownPageBase::GetElement() const
{
    return dynamic_cast<CDropdownList*>(CPropsPageBase::GetElement());
}

CFormElementContainer* CDropdownPageBase::GetElementContainer() const
{
    return GetFormData() ? GetFormData()->GetElementContainer() : nullptr;
}

// The dynamic_cast alone would also let through subclasses that report another element type, so
// the type is tested as well. Comparing names leaves out the edited list itself together with any
// other list of the same name. The item data is a bare pointer, good only while the container
// keeps that list.
void CDropdownPageBase::FillListCombo(QComboBox* combo)
{
    // Clearing and filling change the current index several times; the blocker keeps those changes
    // from reaching connected slots until the function returns.
    const QSignalBlocker quiet(combo);
    combo->clear();
    CDropdownList* edited = GetElement();
    CFormElementContainer* container = GetElementContainer();
    if (!edited || !container)
        return;
    for (int i = 0; i < container->GetElementCount(); ++i) {
        auto* list = dynamic_cast<CDropdownList*>(container->GetElementAt(i));
        if (!list || list->GetElementType() != eDropdownList || list->GetName() == edited->GetName() ||
            !IsListUsable(list))
            continue;
        combo->addItem(list->GetName(), QVariant::fromValue(static_cast<void*>(list)));
    }
    // Orders the entries by name. The pointer is stored on the same row as the name, so the two
    // stay together through the sort.
    combo->model()->sort(0);
    // Adding the first item to an empty combo box makes it current. Without this reset an
    // arbitrary list would appear chosen, and Validate would not notice that the user had picked
    // none.
    combo->setCurrentIndex(-1);
}

// Climbs the parent chain because a page's direct parent is the stack inside the tab widget, not
// the tab widget itself. Stops at the nearest tab widget and does nothing when there is none.
void CDropdownPageBase::MakeActive()
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* sheet = qobject_cast<QTabWidget*>(up)) {
            sheet->setCurrentWidget(this);
            return;
        }
}

// The page is brought to the front first, since a control on a hidden tab cannot take the keyboard
// focus at once. A null control skips the focus step.
void CDropdownPageBase::ShowPageError(const QString& text, QWidget* control)
{
    MakeActive();
    if (control)
        control->setFocus();
    CUtils::ShowErrorBox(text);
}

// --- general page ---

CDropdownPageGeneral::CDropdownPageGeneral(CFormData* document, IValidationErrorHandler* handler)
    : CDropdownPageBase(IDD, QStringLiteral("Dropdown - General"), QSize(462, 278), document, handler)
{
}

void CDropdownPageGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name:"), this));
    m_name = DropdownNamed(new CXEdit(this), IDC_INPUT_NAME);
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);

    // Builds one row of a check box and its picture, and hands back the box so that the caller can
    // keep it. It captures by reference, which works because it is called only while this function
    // runs.
    const auto addOption = [&](int id, const QString& text, int pictureId, const QString& picture) {
        auto* row = new QHBoxLayout;
        auto* box = DropdownNamed(new QCheckBox(text, this), id);
        row->addWidget(box);
        auto* image = DropdownNamed(new CXPictureCtrl(this), pictureId);
        image->setFixedSize(120, 48);
        image->SetPicture(picture);
        row->addWidget(image);
        row->addStretch(1);
        layout->addLayout(row);
        return box;
    };
    m_loadFromDB = addOption(kIdcListLoadFromDB, QStringLiteral("Load from database"),
                             kIdcListLoadFromDBPicture, QStringLiteral("list-load-fromdb.png"));
    layout->addWidget(new QLabel(
        QStringLiteral("( Allows you to edit the list directly in the 'form admin' page )"), this));
    m_cascaded = addOption(kIdcListCascaded, QStringLiteral("Cascaded list"), kIdcListCascadedPicture,
                           QStringLiteral("cascaded-list.png"));
    auto* parentRow = new QHBoxLayout;
    m_parentLabel = DropdownNamed(new QLabel(QStringLiteral("Parent List:"), this), kIdcListParentLabel);
    parentRow->addWidget(m_parentLabel);
    m_parent = MakeListCombo(this, kIdcListParent);
    parentRow->addWidget(m_parent);
    parentRow->addStretch(1);
    layout->addLayout(parentRow);
    m_cascadeNote =
        DropdownNamed(new QLabel(QStringLiteral("( Selection in another list reloads this list.  )"), this),
                      kIdcListCascadeNote);
    layout->addWidget(m_cascadeNote);
    m_needsDBNote =
        DropdownNamed(new QLabel(QStringLiteral("Requires 'load from database' (above) enabled"), this),
                      kIdcListNeedsDBNote);
    layout->addWidget(m_needsDBNote);
    layout->addStretch(1);

    // The clicked signal comes from the user, not from setChecked, so Load has to call ApplyRules
    // itself after setting the boxes.
    connect(m_loadFromDB, &QCheckBox::clicked, this, [this] { ApplyRules(); });
    connect(m_cascaded, &QCheckBox::clicked, this, [this] { ApplyRules(); });
    ApplyRules();
}

// Cascading depends on loading from the database, so without the latter the cascade box is greyed
// and the note explaining this appears. The parent row follows the cascade box alone: a box that
// is ticked but greyed still shows its parent list, and its tick is kept for when database loading
// is turned on again.
void CDropdownPageGeneral::ApplyRules()
{
    const bool cascaded = m_cascaded->isChecked();
    const bool fromDB = m_loadFromDB->isChecked();
    m_parentLabel->setVisible(cascaded);
    m_parent->setVisible(cascaded);
    m_cascaded->setEnabled(fromDB);
    m_cascadeNote->setEnabled(fromDB);
    m_needsDBNote->setVisible(!fromDB);
}

// Before OnInitDialog has run the controls are null, and the test on m_name stands for all of
// them. The combo box must be filled before the stored parent can be selected in it; a list
// without a parent leaves it with no selection.
bool CDropdownPageGeneral::Load(CFormElement*)
{
    CDropdownList* list = GetElement();
    if (!list || !m_name)
        return true;
    m_name->setText(list->GetName());
    m_cascaded->setChecked(list->IsCascaded());
    m_loadFromDB->setChecked(list->IsLoadFromDB());
    FillListCombo(m_parent);
    if (!list->GetParentList().isEmpty())
        CCommonUIUtils::SelectExactItem(m_parent, list->GetParentList());
    ApplyRules();
    return true;
}

// A page without controls has nothing to refuse. The parent is demanded only when both boxes are
// ticked, so a cascade tick left over while database loading is off does not block the user.
bool CDropdownPageGeneral::Validate(IValidationErrorHandler* handler)
{
    if (!IsCreated())
        return true;
    if (handler && !handler->ValidateElementName(m_name->text(), m_name, CPropsPageBase::GetElement())) {
        MakeActive();
        return false;
    }
    if (m_loadFromDB->isChecked() && m_cascaded->isChecked() && m_parent->currentText().isEmpty()) {
        ShowPageError(QStringLiteral("Please select the parent list"), m_parent);
        return false;
    }
    return true;
}

bool CDropdownPageGeneral::Save(CFormElement*)
{
    CDropdownList* list = GetElement();
    if (!list || !m_name)
        return true;
    if (!CFormElementPropertyDlg::UpdateElementName(GetErrorHandler(), m_name, list))
        return false;
    // Both flags and the parent name are stored as shown, independently of one another. Unticking
    // the cascade box therefore does not erase the parent name, which can be selected again at the
    // next Load.
    list->SetCascaded(m_cascaded->isChecked());
    list->SetLoadFromDB(m_loadFromDB->isChecked());
    list->SetParentList(m_parent->currentIndex() >= 0 ? m_parent->currentText() : QString());
    return true;
}

// --- items page ---

CDropdownPageItems::CDropdownPageItems(CFormData* document)
    : CDropdownPageBase(IDD, QStringLiteral("List Items"), QSize(456, 400), document)
{
}

// Refuses lists that are copies themselves. Save passes items on by one step only, so a copy of a
// copy would not receive later changes to the first list.
bool CDropdownPageItems::IsListUsable(CDropdownList* candidate)
{
    return !candidate->IsCopyFromAnother();
}

void CDropdownPageItems::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_itemsGroup = DropdownNamed(
        new QGroupBox(QStringLiteral("Enter the initial list of items in the box below. One item per line"),
                      this),
        kIdcListItemsGroup);
    auto* groupRow = new QHBoxLayout(m_itemsGroup);
    auto* examples = DropdownNamed(new QLabel(m_itemsGroup), kIdcListExamples);
    examples->setTextFormat(Qt::RichText);
    examples->setContentsMargins(3, 3, 3, 3);
    // The handler ignores the link's target, so the "examples" in the label's markup is only a
    // marker and the help page is fixed here.
    connect(examples, &QLabel::linkActivated, this,
            [] { COpener::ShowHelpPage(QStringLiteral("list_items_format.html")); });
    // The text arrives later, in Load, so room for ten lines is reserved now.
    examples->setMinimumHeight(examples->fontMetrics().lineSpacing() * 10);
    m_examples = examples;
    groupRow->addWidget(examples, 1);
    m_loadFile = DropdownNamed(new QPushButton(QStringLiteral("Load &from a file ..."), m_itemsGroup),
                               kIdcListLoadFile);
    m_loadFile->setIcon(BvnLoadIcon(kIdiListLoadFile));
    groupRow->addWidget(m_loadFile, 0, Qt::AlignTop);
    layout->addWidget(m_itemsGroup);

    m_items = DropdownNamed(new CXMultiLineEdit(this), kIdcListItems);
    // Captioned by the group above it, which it does not sit in.
    m_items->setAccessibleName(QStringLiteral("List items, one per line"));
    m_items->setMinimumHeight(100);
    // Without wrapping, one line on the screen is one item, however long it is.
    m_items->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_items->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_items, 1);

    m_orGroup = DropdownNamed(new QGroupBox(QStringLiteral("OR"), this), kIdcListOrGroup);
    // Leaves just enough height for the title, so the group box acts as a captioned divider. A
    // font height of 16 gives a box 20 high.
    m_orGroup->setFixedHeight(m_orGroup->fontMetrics().height() + 4);
    layout->addWidget(m_orGroup);
    auto* copyRow = new QHBoxLayout;
    m_copy = DropdownNamed(new QCheckBox(QStringLiteral("Load items from another list"), this), kIdcListCopy);
    copyRow->addWidget(m_copy);
    m_source = MakeListCombo(this, kIdcListSource);
    copyRow->addWidget(m_source);
    copyRow->addStretch(1);
    layout->addLayout(copyRow);

    connect(m_loadFile, &QPushButton::clicked, this, &CDropdownPageItems::OnLoadFromFile);
    connect(m_copy, &QCheckBox::clicked, this, [this] {
        ApplyCopyRule();
        FillItems();
    });
    // activated is sent for the user's picks and not for setCurrentIndex, so Load fills the items
    // itself once the source is selected.
    connect(m_source, &QComboBox::activated, this, [this] { FillItems(); });
}

// While copying, the text box is greyed but stays visible to show the source's items, and
// everything that helps with typing is hidden. The "OR" divider needs both ways of entry on offer,
// hence the database test.
void CDropdownPageItems::ApplyCopyRule()
{
    CDropdownList* list = GetElement();
    const bool fromDB = list && list->IsLoadFromDB();
    const bool copy = m_copy->isChecked();
    m_items->setEnabled(!copy);
    m_examples->setVisible(!copy);
    m_loadFile->setVisible(!copy);
    m_itemsGroup->setVisible(!copy);
    m_orGroup->setVisible(fromDB && !copy);
}

// Shows the items of whichever list supplies them. Turning copying off brings back the edited
// list's stored items, replacing any text typed since; copying with no source chosen empties the
// box.
void CDropdownPageItems::FillItems()
{
    if (!m_copy->isChecked()) {
        if (CDropdownList* list = GetElement())
            m_items->SetMultiLineText(list->GetItems());
        return;
    }
    auto* source = m_source->currentIndex() >= 0
                       ? static_cast<CDropdownList*>(m_source->currentData().value<void*>())
                       : nullptr;
    m_items->SetMultiLineText(source ? source->GetItems() : QString());
}

bool CDropdownPageItems::Load(CFormElement*)
{
    CDropdownList* list = GetElement();
    if (!list || !m_items)
        return true;
    // The steps depend on one another: FillItems reads both the copy box and the selected source,
    // so those are set before it runs.
    m_copy->setChecked(list->IsCopyFromAnother());
    FillListCombo(m_source);
    if (!list->GetSourceList().isEmpty())
        CCommonUIUtils::SelectExactItem(m_source, list->GetSourceList());
    static_cast<QLabel*>(m_examples)->setText(ListExamplesText(list->IsCascaded()));
    // Copying from another list is offered only to a list already stored as loading from the
    // database. The test reads the list, not the check box on the general page.
    m_copy->setVisible(list->IsLoadFromDB());
    m_source->setVisible(list->IsLoadFromDB());
    ApplyCopyRule();
    FillItems();
    return true;
}

// The file's text replaces the whole box. A cancelled choice, a failed read or an empty file
// leaves the present text alone, and nothing reaches the list before Save.
void CDropdownPageItems::OnLoadFromFile()
{
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("PredefinedListsFolder"), folder);
    SFileChooser chooser;
    chooser.parent = window();
    chooser.title = QStringLiteral("Load list");
    chooser.startFolder = folder;
    chooser.filters =
        CUtils::FilterToNameFilters(QStringLiteral("Text files (*.txt)|*.txt|All Files(*.*)|*.*||"));
    QString path;
    if (!BvnPrompts().ChooseOpenFile(chooser, path))
        return;
    QString text;
    if (CUtils::ReadFileToString(path, text) && !text.isEmpty())
        m_items->SetMultiLineText(text);
}

bool CDropdownPageItems::Validate(IValidationErrorHandler*)
{
    CDropdownList* list = GetElement();
    if (!IsCreated() || !list)
        return true;
    // A source is required only where the copy controls are shown, that is, for a list that loads
    // from the database.
    if (list->IsLoadFromDB() && m_copy->isChecked() && m_source->currentText().isEmpty()) {
        ShowPageError(QStringLiteral("Please select the source list"), m_source);
        return false;
    }
    return true;
}

bool CDropdownPageItems::Save(CFormElement*)
{
    CDropdownList* list = GetElement();
    if (!list || !m_items)
        return true;
    list->SetCopyFromAnotherList(m_copy->isChecked());
    list->SetSourceList(m_source->currentIndex() >= 0 ? m_source->currentText() : QString());
    // While copying, the box holds the source's items, so the list stores its own copy of them
    // beside the source's name.
    list->SetItems(m_items->GetMultiLineText());
    // A list that copies is not offered as a source, so there is nobody to pass its items on to.
    if (m_copy->isChecked())
        return true;
    // Refreshes the stored copies in lists that name this one as their source. For example, if B
    // copies from A, saving A with the items "x" and "y" gives B the same two. The source is
    // matched by name, not by pointer.
    CFormElementContainer* container = GetElementContainer();
    for (int i = 0; container && i < container->GetElementCount(); ++i) {
        auto* copier = dynamic_cast<CDropdownList*>(container->GetElementAt(i));
        if (copier && copier != list && copier->GetElementType() == eDropdownList &&
            copier->GetName() != list->GetName() && copier->IsCopyFromAnother() &&
            copier->GetSourceList() == list->GetName())
            copier->SetItems(list->GetItems());
    }
    return true;
}

// --- the dialog ---

CPropsDlgDropDown::CPropsDlgDropDown(CFormData* document, IValidationErrorHandler* handler,
                                     const QString& caption, QWidget* parent)
    : CPropsDlgTabbed(IDD, IDC_PROPS_PLACEHOLDER, QStringLiteral("&Close"), document, handler, parent),
      m_caption(caption)
{
}

CPropsDlgDropDown::~CPropsDlgDropDown() = default;

// The sheet takes ownership through addTab; the pointers are kept so that Save can call the pages
// in its own order. The error handler goes only to the page that edits a name.
void CPropsDlgDropDown::AddPages(QTabWidget* sheet)
{
    m_general = new CDropdownPageGeneral(GetFormData(), GetErrorHandler());
    m_items = new CDropdownPageItems(GetFormData());
    sheet->addTab(m_general, m_general->windowTitle());
    sheet->addTab(m_items, m_items->windowTitle());
}

// Nothing to connect, since edits on either page reach the list through Save.
void CPropsDlgDropDown::ConnectPages() {}

QString CPropsDlgDropDown::GetTitle()
{
    return m_caption.isEmpty() ? QStringLiteral("Dropdown Properties") : m_caption;
}

// The general page goes first, so a refused name stops the save before the items page has written
// anything. A page whose controls were not made is skipped, and the list keeps its values for that
// page.
bool CPropsDlgDropDown::Save(CFormElement* element, CVisualFormElement*)
{
    if (m_general && m_general->IsCreated() && !m_general->Save(element))
        return false;
    if (m_items && m_items->IsCreated())
        m_items->Save(element);
    return true;
}
