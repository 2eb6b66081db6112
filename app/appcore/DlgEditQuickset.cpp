/*
 * Edits a quick set in memory and writes it to disk only on a save. OnInitDialog builds the
 * controls and tries the default file; after that a change of type, an added or removed entry and
 * a newly loaded file end in FillList, which rebuilds the rows from m_pQuickSet. OnAdd gets its
 * element and name from the second dialog. The path field is shared state: it names the file that
 * loading, saving and setting the default start from, and while it is empty accept asks for a
 * path.
 */
#include "DlgEditQuickset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppcoreStrings.h"
#include "DialogUnits.h"
#include "ElementTypes.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "InvalidArgException.h"
#include "PromptService.h"
#include "QuickSets.h"
#include "ReportCtrl.h"
#include "StringTable.h"
#include "Utils.h"
#include "XComboBox.h"
#include "appcoreids.h"

namespace {
// Ties a text to a type id, so the type list and GetTypeText draw on one table and a type added
// there shows up in both.
struct SQuicksetTypeName
{
    unsigned stringId;
    int type;
};
// The element types the editor names, with their texts' string ids.
constexpr SQuicksetTypeName kQuicksetTypeNames[] = {
    {IDS_QS_TEXTBOX, eTextBox},
    {IDS_QS_SINGLE_CHECKBOX, eSingleCheckBox},
    {IDS_QS_CHECKBOX_GROUP, eCheckboxGroup},
    {IDS_QS_RADIO_GROUP, eRadioGroup},
    {IDS_QS_LISTBOX, eListBox},
    {IDS_QS_MULTILINE, eMultilineText},
    {IDS_QS_FILE, eFileUpload},
    {IDS_QS_HIDDEN, eHidden},
    {IDS_QS_SUBMIT, eSubmitButton},
    {IDS_QS_RESET, eResetButton},
    {IDS_QS_DECIMAL, eDecimalField},
};
// Type ids count up from 0, so -1 cannot be mistaken for one of them.
constexpr int kAllTypes = -1;

// Makes a button owned by parent and named by its control id in decimal. Buttons in a QDialog are
// auto-default unless told otherwise; turning that off keeps Enter from pressing the focused one
// instead of "Save & Close".
QPushButton* QsButton(QWidget* parent, const char* text, int id)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}
} // namespace

// The quick set starts empty but never null, so the other methods use m_pQuickSet without a check,
// even when no file could be loaded.
CDlgEditQuickset::CDlgEditQuickset(CFormElementContainer* elements, QWidget* parent)
    : CDialogBase(IDD, parent), m_pQuickSet(std::make_unique<CQuickSet>()), m_pElements(elements)
{
    RegisterAppcoreStrings();
    setWindowTitle(QStringLiteral("Quick Set"));
}

// Defined here because the header only forward-declares CQuickSet, and unique_ptr needs the full
// type to delete it.
CDlgEditQuickset::~CDlgEditQuickset() = default;

// Registers the texts itself because it is static and may be called before any dialog exists.
QString CDlgEditQuickset::GetTypeText(int type)
{
    RegisterAppcoreStrings();
    for (const SQuicksetTypeName& name : kQuicksetTypeNames) {
        if (name.type == type)
            return BvnLoadString(name.stringId);
    }
    return QString();
}

// Runs in three stages whose order matters: build the controls, fill them, connect the signals.
// FillList reads the type list and the quick set, so both must be ready before it is called.
bool CDlgEditQuickset::OnInitDialog()
{
    m_pFileEdit = new QLineEdit(this);
    m_pFileEdit->setObjectName(QString::number(IDC_QS_FILE_PATH));
    // The path changes through loading and saving alone, so the field does not drift from the file
    // the entries came from or went to.
    m_pFileEdit->setReadOnly(true);
    QPushButton* load = QsButton(this, "...", IDC_QS_LOAD);
    QPushButton* saveAs = QsButton(this, "&Save As ...", IDC_QS_SAVE_AS);
    QPushButton* setDefault = QsButton(this, "Set &Default", IDC_QS_SET_DEFAULT);
    m_pTypeList = new CXComboBox(this);
    m_pTypeList->setObjectName(QString::number(IDC_QS_TYPE_LIST));

    auto* group = new QGroupBox(QStringLiteral("Quick Set Elements"), this);
    m_pList = new CReportCtrl(group);
    m_pList->setObjectName(QString::number(IDC_QS_ENTRY_LIST));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows stay in type and index order. A sort on insertion could move a row before FillList has
    // stored its place in it.
    m_pList->setSortingEnabled(false);
    QPushButton* add = QsButton(group, "&Add ...", IDC_QS_ADD);
    QPushButton* remove = QsButton(group, "&Remove", IDC_QS_REMOVE);
    auto* groupButtons = new QVBoxLayout;
    groupButtons->addWidget(add);
    groupButtons->addWidget(remove);
    groupButtons->addStretch(1);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_pList, 1);
    groupLayout->addLayout(groupButtons);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Quickset File:"), this), 0, 0);
    grid->addWidget(m_pFileEdit, 0, 1);
    grid->addWidget(load, 0, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addStretch(1);
    fileButtons->addWidget(saveAs);
    fileButtons->addWidget(setDefault);
    grid->addLayout(fileButtons, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Element Type:"), this), 2, 0);
    grid->addWidget(m_pTypeList, 2, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Sa&ve && Close"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    // The pointer names QDialog::accept, but the call is virtual, so the override below runs and
    // saves before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);
    setMinimumSize(BvnDialogUnits(this, 280, 200));

    // The type list sorts by its texts; "All" stays first.
    for (const SQuicksetTypeName& name : kQuicksetTypeNames)
        m_pTypeList->addItem(BvnLoadString(name.stringId), name.type);
    // Sorting moves each item's data along with its text, and FillList reads the type from that
    // data, so a row's position carries no meaning. "All" is inserted afterwards, which puts it in
    // row 0 whatever the texts are.
    m_pTypeList->model()->sort(0);
    m_pTypeList->insertItem(0, BvnLoadString(IDS_QS_ALL), kAllTypes);
    m_pTypeList->setCurrentIndex(0);
    m_pList->SetColumnHeader(BvnLoadString(IDS_QS_COLUMNS));

    // The result is not needed: on failure the empty quick set from the constructor stays, the
    // path field stays empty, and the dialog is still usable for a new set.
    LoadInto(QString(), true);
    FillList();

    // Connected after the first fill, so that adding the types and choosing row 0 do not run
    // FillList while the dialog is still being built.
    connect(m_pTypeList, &QComboBox::currentIndexChanged, this, &CDlgEditQuickset::FillList);
    connect(add, &QPushButton::clicked, this, &CDlgEditQuickset::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CDlgEditQuickset::OnRemove);
    connect(load, &QPushButton::clicked, this, &CDlgEditQuickset::OnLoadFile);
    connect(saveAs, &QPushButton::clicked, this, &CDlgEditQuickset::OnSaveAs);
    connect(setDefault, &QPushButton::clicked, this, &CDlgEditQuickset::OnSetDefault);
    return true;
}

// Has two modes. With defaultFile, path is ignored and LoadDefaultFile supplies the path;
// otherwise BvnReadReportingFailures loads path and shows its own boxes. Both read into a fresh
// set, and the members change only after success.
bool CDlgEditQuickset::LoadInto(const QString& path, bool defaultFile)
{
    auto fresh = std::make_unique<CQuickSet>();
    QString loaded = path;
    if (defaultFile) {
        // Any failure of the default file is told by its path alone.
        bool named = false;
        // The handlers only free what was thrown by pointer; named stays false, and the one
        // message below covers each of these failures.
        try {
            named = fresh->LoadDefaultFile(&loaded);
        } catch (CArchiverExcepion* error) {
            delete error;
        } catch (CFormDataException* error) {
            delete error;
        } catch (const CInvalidArgException&) {
        }
        // With no path to name there is nothing to report, so an empty one fails without a box.
        if (!named) {
            if (!loaded.isEmpty())
                CUtils::ShowErrorBox(FormatAppcoreString(IDS_QS_LOAD_DEFAULT_ERROR, {loaded}));
            return false;
        }
    } else if (!BvnReadReportingFailures(path, [&] { return fresh->LoadFromFile(path) != 0; })) {
        return false;
    }
    // Assigning frees the old set, so no pointer into it may be kept across a load.
    m_pQuickSet = std::move(fresh);
    m_pFileEdit->setText(loaded);
    return true;
}

void CDlgEditQuickset::FillList()
{
    // Qt gives -1 when the box has no current item; the rows are then left as they are.
    const int current = m_pTypeList->currentIndex();
    if (current < 0)
        return;
    const unsigned chosen = unsigned(m_pTypeList->itemData(current).toInt());
    m_pList->setUpdatesEnabled(false);
    m_pList->DeleteAllItems();
    // "All" (-1 as unsigned) is above every type id.
    const bool all = chosen >= unsigned(CQuickSet::kKindCount);
    const int first = all ? 0 : int(chosen);
    // A single type makes both bounds equal, so type 5 runs the loop once, while "All" runs from 0
    // to kKindCount - 1. A kind missing from the name table would still be listed, with an empty
    // type text.
    const int last = all ? CQuickSet::kKindCount - 1 : int(chosen);
    for (int type = first; type <= last; ++type) {
        const QString typeText = GetTypeText(type);
        for (int index = 0; index < m_pQuickSet->GetCount(type); ++index) {
            const int row =
                m_pList->InsertItem(m_pList->GetItemCount(), {m_pQuickSet->GetAt(type, index), typeText});
            // Packs both coordinates into one int: index 2 of type 5 gives (2 << 16) | 5 = 131077.
            // This needs type ids below 65536 and indexes below 32768 to stay within a positive
            // int.
            m_pList->item(row, 0)->setData(Qt::UserRole, (index << kPlaceShift) | type);
        }
    }
    m_pList->setUpdatesEnabled(true);
}

void CDlgEditQuickset::OnAdd()
{
    CDlgAddQuicksetElement add(m_pElements);
    if (add.DoModal() != IDOK)
        return;
    // After OK the other dialog guarantees a non-empty trimmed name and an element that is not
    // null. With no form open its list offers only the "Select ..." row, so it cannot end with OK.
    m_pQuickSet->Add2QuickSet(add.GetDisplayName(), add.GetElement());
    FillList();
}

// Unpacks the place FillList stored: 131077 & 0xFFFF is type 5, and 131077 >> 16 is index 2. The
// list must be rebuilt afterwards, because later entries of that type move down by one and their
// rows would hold outdated indexes.
void CDlgEditQuickset::OnRemove()
{
    const int row = m_pList->GetFirstSelectedItem();
    if (row < 0)
        return;
    const int place = m_pList->item(row, 0)->data(Qt::UserRole).toInt();
    m_pQuickSet->RemoveAt(place & 0xFFFF, place >> kPlaceShift);
    FillList();
}

void CDlgEditQuickset::OnLoadFile()
{
    RegisterAppcoreStrings();
    SFileChooser chooser;
    chooser.parent = this;
    chooser.startFolder = m_pFileEdit->text();
    chooser.filters = CUtils::FilterToNameFilters(BvnLoadString(IDS_QS_FILE_FILTER));
    QString path = m_pFileEdit->text();
    if (!BvnPrompts().ChooseOpenFile(chooser, path))
        return;
    // Choosing the file already shown does not reload it, so entries added or removed since the
    // last save are kept.
    if (path != m_pFileEdit->text()) {
        if (!LoadInto(path, false))
            return;
        FillList();
    }
    m_pFileEdit->setText(path);
}

// Offers the current file as the start, so saving over it takes one confirmation. It only asks:
// neither the path field nor the quick set is touched, and the caller decides what to do with the
// path.
bool CDlgEditQuickset::ChooseSavePath(QString& path)
{
    SSaveChooser chooser;
    chooser.parent = this;
    chooser.startPath = m_pFileEdit->text();
    chooser.filters = CUtils::FilterToNameFilters(BvnLoadString(IDS_QS_FILE_FILTER));
    chooser.defaultSuffix = QStringLiteral("fqst");
    chooser.confirmOverwrite = true;
    return BvnPrompts().ChooseSaveFile(chooser, path);
}

// Takes the path as an argument rather than from the field, so OnSaveAs can save to a new name and
// show it only once the save has succeeded. The notice is shown before the result is returned,
// whatever that result is.
bool CDlgEditQuickset::SaveTo(const QString& path)
{
    try {
        QString notice;
        const bool saved = m_pQuickSet->SaveToFile(path, &notice) != 0;
        // A copy another account's cut save kept that stays beside the file
        // is told to this saver, who saved last.
        BvnShowSaveNotice(notice);
        return saved;
    } catch (CArchiverExcepion* error) {
        BvnShowArchiveError(IDS_SAVE_ERROR, path, *error);
        delete error;
    }
    return false;
}

// A cancelled chooser or a failed save leaves the old path in the field, so "Save & Close" goes on
// writing to the previous file.
void CDlgEditQuickset::OnSaveAs()
{
    QString path;
    if (ChooseSavePath(path) && SaveTo(path))
        m_pFileEdit->setText(path);
}

// Hands over the path alone; entries changed since the last save are not written here.
void CDlgEditQuickset::OnSetDefault()
{
    if (!m_pFileEdit->text().isEmpty())
        m_pQuickSet->SetDefaultFile(m_pFileEdit->text());
}

// Closes the dialog only through a successful save. A cancelled chooser or a failed save returns
// early, leaving the dialog open with its entries intact.
void CDlgEditQuickset::accept()
{
    QString path = m_pFileEdit->text();
    if (path.isEmpty() && !ChooseSavePath(path))
        return;
    if (!SaveTo(path))
        return;
    CDialogBase::accept();
}

CDlgAddQuicksetElement::CDlgAddQuicksetElement(CFormElementContainer* elements, QWidget* parent)
    : CDialogBase(IDD, parent), m_pElements(elements)
{
    RegisterAppcoreStrings();
    setWindowTitle(QStringLiteral("Add Quickset Element"));
}

CDlgAddQuicksetElement::~CDlgAddQuicksetElement() = default;

bool CDlgAddQuicksetElement::OnInitDialog()
{
    m_pSource = new QComboBox(this);
    m_pSource->setObjectName(QString::number(IDC_QS_SOURCE_ELEMENT));
    m_pDisplayName = new QLineEdit(this);
    m_pDisplayName->setObjectName(QString::number(IDC_QS_DISPLAY_NAME));
    m_pCaption = new QLineEdit(this);
    m_pCaption->setObjectName(QString::number(IDC_QS_CAPTION));
    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Source &Element:", m_pSource}, {"Display &Name:", m_pDisplayName}, {"&Caption", m_pCaption}};
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(QString::fromLatin1(rows[row].first), this);
        label->setBuddy(rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    setMinimumSize(BvnDialogUnits(this, 220, 90));

    // Row 0 carries a null pointer, which SelectedElement returns as "nothing chosen";
    // OnSourceChanged and accept both test for it.
    m_pSource->addItem(BvnLoadString(IDS_QS_SELECT), QVariant::fromValue<void*>(nullptr));
    if (m_pElements) {
        for (int index = 0; index < m_pElements->GetElementCount(); ++index) {
            CFormElement* element = m_pElements->GetElementAt(index);
            // The raw pointer is stored as the item's data, so the elements must stay alive and in
            // place while this dialog is open.
            m_pSource->addItem(element->GetName(), QVariant::fromValue<void*>(element));
        }
    }
    m_pSource->setCurrentIndex(0);
    connect(m_pSource, &QComboBox::currentIndexChanged, this, &CDlgAddQuicksetElement::OnSourceChanged);
    return true;
}

// The cast back from void* is valid because OnInitDialog stored each pointer as a CFormElement*
// first; storing another class's pointer there would break it.
CFormElement* CDlgAddQuicksetElement::SelectedElement() const
{
    return static_cast<CFormElement*>(m_pSource->currentData().value<void*>());
}

void CDlgAddQuicksetElement::OnSourceChanged(int index)
{
    CFormElement* element = SelectedElement();
    if (element == nullptr) {
        m_pDisplayName->clear();
        return;
    }
    if (index == m_nLastIndex)
        return;
    m_pDisplayName->setText(element->GetCaption());
    // Both fields start from the element's present caption, so the user may edit the menu name and
    // the form's caption separately.
    m_pCaption->setText(element->GetCaption());
    m_nLastIndex = index;
}

void CDlgAddQuicksetElement::accept()
{
    CFormElement* element = SelectedElement();
    if (element == nullptr) {
        CUtils::ShowErrorBox(BvnLoadString(IDS_QS_SELECT_ELEMENT));
        m_pSource->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty caption field leaves the element's own caption unchanged instead of clearing it.
    if (!m_pCaption->text().isEmpty())
        element->SetCaption(m_pCaption->text());
    const QString name = m_pDisplayName->text().trimmed();
    if (name.isEmpty()) {
        CUtils::ShowErrorBox(BvnLoadString(IDS_QS_NAME_MISSING));
        m_pDisplayName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The results are set only once both checks have passed, so GetElement stays null if the
    // dialog is cancelled.
    m_strDisplayName = name;
    m_pElement = element;
    CDialogBase::accept();
}
