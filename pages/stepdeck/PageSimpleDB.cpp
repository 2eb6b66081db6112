/*
 * Moves the name and columns of the form's CSimpleDBTable into an edit box and a three-column grid
 * and back. Load shows what the table proposes for the current form, Validate checks the controls,
 * and Save rebuilds the table's columns from the grid rows. Typed names, types and sizes stay in
 * the controls until Save, but Load and both buttons change the table's removed list at once. A
 * table not yet set up is copied at Load and put back at Save if its columns still match the
 * proposal. OnInitDialog has to create the grid first, and Save stores nothing unless Load has
 * run.
 */
#include "PageSimpleDB.h"

#include <memory>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "DatabaseSettings.h"
#include "DlgErrorWithDetails.h"
#include "DlgListOfValues.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "GridCtrl.h"
#include "NameValidator.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "ServerSideData.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
// The type list of the type cells, in order; the two dashed entries head
// the generic and the database's own types.
const char* const kSimpleDBTypeList[] = {
    "----Generic----", "Number",   "String",  "BigText", "----Advanced----", "SMALLINT", "INT",
    "FLOAT",           "DOUBLE",   "DECIMAL", "DATE",    "DATETIME",         "VARCHAR",  "TEXT",
    "MEDIUMTEXT",      "LONGTEXT", "BLOB",
};
// Each heading must be spelled exactly as in the type list. IsColumnType tells headings from types
// by comparing these texts, and AddRow passes them to the combo cell as its headings.
const char* const kSimpleDBTypeHeadings[] = {"----Generic----", "----Advanced----"};

// The number at the start of text (after blanks), digits only; 0 when there
// is none.
int LeadingWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // The limit of nine digits keeps the value within an int: the largest is 999999999, and
    // further digits are dropped. isDigit also accepts digits of other scripts, so the test
    // against 128 leaves only ASCII ones. "250 chars" gives 250, while "-5" and "abc" give 0.
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() &&
           trimmed.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

// A size cell's text: "size,precision", "size", or nothing.
QString SizeCellText(int size, int precision)
{
    // This is the form GetGridRow reads back. Size 10 with precision 2 becomes "10,2", size 50
    // alone becomes "50", and two zeros leave the cell empty, which is read as 0 again.
    if (precision > 0)
        return QStringLiteral("%1,%2").arg(size).arg(precision);
    return size > 0 ? QString::number(size) : QString();
}
} // namespace

CPageSimpleDB::CPageSimpleDB(CFormData* formData) : CQuilletPage(IDD), m_pFormData(formData) {}

CPageSimpleDB::~CPageSimpleDB() = default;

QStringList CPageSimpleDB::GetTypeList()
{
    QStringList types;
    for (const char* type : kSimpleDBTypeList)
        types << QString::fromLatin1(type);
    return types;
}

bool CPageSimpleDB::IsColumnType(const QString& type)
{
    // Headings are refused first because they are also entries of the type list and would pass the
    // second loop. The comparison is exact, so "VARCHAR" is a type but "varchar" and an empty text
    // are not.
    for (const char* heading : kSimpleDBTypeHeadings)
        if (type == QLatin1String(heading))
            return false;
    for (const char* each : kSimpleDBTypeList)
        if (type == QLatin1String(each))
            return true;
    return false;
}

bool CPageSimpleDB::IsSQLKeyword(const QString& word)
{
    return CSimpleDBTable::IsReservedWord(word);
}

bool CPageSimpleDB::OnInitDialog()
{
    // AddRow gives this list to each type cell, so it has to be filled before Load adds the first
    // row.
    m_types = GetTypeList();

    auto* tableGroup = new CQletGroupBox(QString(), this);
    tableGroup->setObjectName(QString::number(IDC_GROUP_TABLE));
    auto* nameLabel = new QLabel(QStringLiteral("Table Name:"), tableGroup);
    nameLabel->setObjectName(QString::number(IDC_STATIC_TABLE_NAME));
    m_pTableName = new CXEdit(tableGroup);
    m_pTableName->setObjectName(QString::number(IDC_EDIT_TABLE_NAME));
    nameLabel->setBuddy(m_pTableName);
    // The link hands its click to the page, which opens the help page.
    m_pTableCreate = new CQletHyperLink(
        QStringLiteral("The table will be created in the Database by Brevanto Forms"), tableGroup);
    m_pTableCreate->setObjectName(QString::number(IDC_LINK_TABLE_CREATE));
    COpener::HideWithoutHelpSite(m_pTableCreate);
    m_pTableCreate->SetURL(QString(), QString());
    m_pTableCreate->SetBackgroundColor(0xFFFFFF);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_pTableName, 1);
    auto* inTable = new QVBoxLayout(tableGroup);
    inTable->addLayout(nameRow);
    inTable->addWidget(m_pTableCreate, 0, Qt::AlignLeft);
    // The link has no address of its own, so its click arrives as a command. This call brings the
    // group's commands to the page, where OnCommand answers the link's id.
    ReceiveCommandsOf(tableGroup);

    auto* fieldsGroup = new CQletGroupBox(QStringLiteral("Fields"), this);
    fieldsGroup->setObjectName(QString::number(IDC_GROUP_FIELDS));
    auto* add = new CQletButton(QStringLiteral("&Add Field ..."), fieldsGroup);
    add->setObjectName(QString::number(IDC_BUTTON_ADD_FIELD));
    auto* remove = new CQletButton(QStringLiteral("&Remove Field"), fieldsGroup);
    remove->setObjectName(QString::number(IDC_BUTTON_REMOVE_FIELD));
    for (CQletButton* button : {add, remove})
        button->setFixedSize(110, 26);
    // The grid takes the place of its placeholder.
    auto* place = new QLabel(QStringLiteral("Static"), fieldsGroup);
    place->setObjectName(QString::number(IDC_STATIC_GRID_PLACE));
    place->hide();
    m_pGrid = new CGridCtrl(0, 0, 0, 0);
    m_pGrid->Create(QRect(0, 0, 400, 200), fieldsGroup, IDC_GRID_FIELDS,
                    CGridCtrl::kStyleChild | CGridCtrl::kStyleVisible | CGridCtrl::kStyleTabStop);
    m_pGrid->SetBkColor(0xFFFFFF);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* inFields = new QVBoxLayout(fieldsGroup);
    inFields->addLayout(buttons);
    inFields->addWidget(m_pGrid, 1);

    // The grid takes the room the page gains.
    auto* page = new QVBoxLayout(this);
    page->addWidget(tableGroup);
    page->addWidget(fieldsGroup, 1);

    connect(add, &QPushButton::clicked, this, &CPageSimpleDB::OnButtonAddField);
    connect(remove, &QPushButton::clicked, this, &CPageSimpleDB::OnButtonRemoveField);
    // Leaves the grid with its header row only; the field rows come with Load. From here on
    // m_pGrid is set, which Load, Save and Validate take as the sign that the page has been built.
    SetupGrid();
    return true;
}

bool CPageSimpleDB::OnCommand(int commandId)
{
    if (commandId != IDC_LINK_TABLE_CREATE)
        return false;
    OnStaticTableCreate();
    return true;
}

CSimpleDBTable* CPageSimpleDB::GetSimpleDB()
{
    return m_pFormData->GetServerSideData()->GetSimpleDB();
}

// Row 0 holds the headings and is fixed, so field rows start at 1. The loops in SaveDataFromGrid
// and ValidateGridInput and the guard in OnButtonRemoveField depend on that.
void CPageSimpleDB::SetupGrid()
{
    m_pGrid->SetColumnCount(3);
    m_pGrid->SetRowCount(1);
    m_pGrid->SetItemText(0, kNameColumn, QStringLiteral("Field Name"));
    m_pGrid->SetItemText(0, kTypeColumn, QStringLiteral("Field Type"));
    m_pGrid->SetItemText(0, kSizeColumn, QStringLiteral("Size"));
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(1);
}

void CPageSimpleDB::Load(CAbstractDataStore*)
{
    if (!m_pGrid)
        return;
    CSimpleDBTable* table = GetSimpleDB();
    // A table never set up is shown as proposed, and stays as it is until
    // the user changes what is shown: generation takes the same proposal.
    if (table->IsSetUp()) {
        m_pUnsetTable.reset();
    } else {
        m_pUnsetTable = std::make_unique<CSimpleDBTable>();
        // The copy has to be taken before LoadElementGrid runs, because that overwrites the
        // removed list of the real table. Save compares against this copy and restores the table
        // from it.
        m_pUnsetTable->CopyFrom(*table);
    }
    CSimpleDBTable proposed;
    // The proposal is a separate object, so working out the name and columns to show does not
    // write them into the form's table.
    table->Propose(m_pFormData, &proposed);
    m_pTableName->setText(proposed.GetTableName());
    LoadElementGrid(proposed);
    m_bLoaded = 1;
}

void CPageSimpleDB::LoadElementGrid(const CSimpleDBTable& proposed)
{
    // The page can be loaded many times, so old rows are dropped and the header is built again
    // before the new rows are appended.
    m_pGrid->DeleteAllItems();
    SetupGrid();
    CDBFieldArray* columns = proposed.GetDBFields();
    for (int i = 0; i < columns->GetSize(); ++i) {
        const CDBField* column = columns->GetAt(i);
        AddRow(column->GetFieldName(), column->GetFieldType(), column->GetSize(), column->GetPrecision());
    }
    // The fields not proposed are offered by "Add Field".
    *GetSimpleDB()->GetRemovedFields() = *proposed.GetRemovedFields();
    m_pGrid->ExpandColumnsToFit(true);
}

void CPageSimpleDB::AddRow(const QString& name, const QString& type, int size, int precision)
{
    // The new row goes to the end, and the returned index addresses its three cells. Rows
    // therefore keep the order of the calls, which is also the order in which Save stores the
    // columns.
    const int row = m_pGrid->InsertRow(QString(), -1);
    m_pGrid->SetItemText(row, kNameColumn, name);
    // The cell must become a combo cell before it can take options and headings. The type text is
    // written only when both the change of cell type and the cast succeed.
    if (m_pGrid->SetCellType(row, kTypeColumn, CGridCellCombo::GetThisClass())) {
        if (auto* combo = dynamic_cast<CGridCellCombo*>(m_pGrid->GetCell(row, kTypeColumn))) {
            combo->SetOptions(m_types);
            QStringList headings;
            for (const char* heading : kSimpleDBTypeHeadings)
                headings << QString::fromLatin1(heading);
            combo->SetHeadings(headings);
            combo->SetStyle(CGridCellCombo::kDropDownList);
            m_pGrid->SetItemText(row, kTypeColumn, type);
        }
    }
    m_pGrid->SetCellType(row, kSizeColumn, CGridCell::GetThisClass());
    m_pGrid->SetItemText(row, kSizeColumn, SizeCellText(size, precision));
}

// Uses the element's own type and size, with no precision. The new column exists only in the grid
// until Save, whereas the name leaves the removed list at once, so "Add Field" stops offering it.
void CPageSimpleDB::AddElementToGrid(CFormElement* element)
{
    const QString name = element->GetName();
    QString type;
    int size = 0;
    element->GetFieldType(type, size);
    AddRow(name, type, size, 0);
    GetSimpleDB()->RemoveFromRemovedFields(name);
    RedrawGrid();
}

bool CPageSimpleDB::IsSaveableField(CFormElement* element)
{
    // The document's own rule: fields, special fields and the file upload.
    return element->IsSaveableField();
}

void CPageSimpleDB::GetGridRow(int row, QString& name, QString& type, int& size, int& precision) const
{
    name = m_pGrid->GetItemText(row, kNameColumn);
    type = m_pGrid->GetItemText(row, kTypeColumn).trimmed();
    const QString sizeText = m_pGrid->GetItemText(row, kSizeColumn).trimmed();
    const qsizetype comma = sizeText.indexOf(u',');
    // "10,2" gives size 10 and precision 2. "50" has no comma and gives 50 and 0. A text that
    // starts with a comma, such as ",2", has no size in front of it and gives 0 for both.
    if (comma > 0) {
        size = LeadingWholeNumber(sizeText.left(comma));
        precision = LeadingWholeNumber(sizeText.mid(comma + 1));
    } else {
        size = LeadingWholeNumber(comma == 0 ? QString() : sizeText);
        precision = 0;
    }
}

void CPageSimpleDB::Save(CAbstractDataStore* store)
{
    // A step never loaded shows nothing of the table: saving its empty grid
    // would wipe the table's columns.
    if (m_pGrid && m_bLoaded) {
        // Stored as the name check read it: blanks around a table name would
        // make a name the database refuses.
        const QString tableName = m_pTableName->text().trimmed();
        CSimpleDBTable* table = GetSimpleDB();
        table->SetTableName(tableName);
        // The columns must be stored before the comparison below, since HasSameColumns is asked of
        // the table as the grid now describes it.
        SaveDataFromGrid();
        CSimpleDBTable proposed;
        // The proposal is made again from the untouched copy, not from the table, which by now
        // holds the grid's columns. Only then does a match mean that the user left the proposed
        // columns alone.
        if (m_pUnsetTable)
            m_pUnsetTable->Propose(m_pFormData, &proposed);
        if (m_pUnsetTable && table->HasSameColumns(proposed)) {
            // Only looked at: the table stays unset, and the form's name free.
            table->CopyFrom(*m_pUnsetTable);
        } else {
            // From here the table counts as the user's own, so later saves no longer compare it
            // with a proposal. An empty table name is still stored, but it does not fix the form's
            // name.
            m_pUnsetTable.reset();
            if (!tableName.isEmpty())
                m_pFormData->BlockFormNameUpdate(true);
            // The signature records the field list that these columns were saved for, so it is
            // taken in the same step as the columns.
            table->SetFieldSignature(m_pFormData->GetFieldListSignature());
        }
    }
    CQuilletPage::Save(store);
}

bool CPageSimpleDB::SaveDataFromGrid()
{
    CSimpleDBTable* table = GetSimpleDB();
    CDBFieldArray* columns = table->GetDBFields();
    // The columns are rebuilt from nothing, so the grid alone decides which ones exist and in what
    // order. With no rows below the header, the table ends up without columns.
    columns->Destroy();
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        QString name;
        QString type;
        int size = 0;
        int precision = 0;
        GetGridRow(row, name, type, size, precision);
        columns->AddField(name, type, size, precision);
    }
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    for (int index = 0; index < elements->GetElementCount(); ++index) {
        CFormElement* element = elements->GetElementAt(index);
        const QString name = element->GetName();
        // Runs after the columns are rebuilt, because it looks for fields that have neither a
        // column nor a place on the removed list. Adding them to the list means each saveable
        // field is in one of the two, and "Add Field" can offer it.
        if (IsSaveableField(element) && !columns->FindField(name) && !table->IsRemovedField(name))
            table->AddToRemovedFields(name);
    }
    return true;
}

// Going back is always allowed, even with incomplete input. Going forward checks the table name
// before the grid and stops at the first problem, so the user sees one message at a time.
int CPageSimpleDB::Validate(int goingBack)
{
    if (goingBack || !m_pGrid)
        return 1;
    const QString tableName = m_pTableName->text();
    CNameValidator validator;
    if (!validator.Validate(tableName, QStringLiteral("table"))) {
        RefuseTableName(validator.GetErrorMessage());
        return 0;
    }
    const QString trimmed = tableName.trimmed();
    // The reserved word test uses the trimmed name because Save stores it trimmed: " select " has
    // to be judged as "select".
    if (IsSQLKeyword(trimmed)) {
        RefuseTableName(QStringLiteral("The table name '%1' is a reseved word required by the database "
                                       "system. Please use a different table name")
                            .arg(trimmed));
        return 0;
    }
    return ValidateGridInput() ? 1 : 0;
}

void CPageSimpleDB::RefuseTableName(const QString& message)
{
    CDlgErrorWithDetails(message, QString(), QString(), nullptr).DoModal();
    m_pTableName->setFocus(Qt::OtherFocusReason);
}

// A missing type or size ends the check at the first such row and puts the focus on the cell.
// Reserved field names are collected over all rows instead and shown in one message, since they
// have to be changed on another page.
bool CPageSimpleDB::ValidateGridInput()
{
    QString reservedNames;
    for (int row = 1; row < m_pGrid->GetRowCount(); ++row) {
        QString name;
        QString type;
        int size = 0;
        int precision = 0;
        GetGridRow(row, name, type, size, precision);
        // A heading of the type list, or a text from an older file that is
        // no type, is no type at all.
        if (!IsColumnType(type)) {
            CUtils::ShowErrorBox(QStringLiteral("The field type can't be empty!"));
            m_pGrid->SetFocusCell(row, kTypeColumn);
            return false;
        }
        // The number has been parsed already, so a size text without leading digits, such as
        // "abc", counts as 0 and is refused here like an empty cell.
        if (!ValidateLength(type, size)) {
            CUtils::ShowErrorBox(
                QStringLiteral("The size of the field can't be empty for field type %1").arg(type));
            m_pGrid->SetFocusCell(row, kSizeColumn);
            return false;
        }
        if (IsSQLKeyword(name))
            reservedNames += u'\'' + name + QStringLiteral("'\r\n");
    }
    if (!reservedNames.isEmpty()) {
        CDlgErrorWithDetails(
            QStringLiteral("The following field names are reseved words required by the database "
                           "system:\r\n%1 Please rename these input fields.(You can rename the input "
                           "fields in the 'Draw the form' page) ")
                .arg(reservedNames),
            QString(), QString(), nullptr)
            .DoModal();
        return false;
    }
    return true;
}

bool CPageSimpleDB::ValidateLength(const QString& type, int size)
{
    // Only VARCHAR and String need a size. Other types, DECIMAL among them, pass with an empty
    // size cell.
    return !((type == QLatin1String("VARCHAR") || type == QLatin1String("String")) && size == 0);
}

int CPageSimpleDB::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() ? m_pFormData->GetServerSideData()->IsSimpleDBEnabled()
                                                   : 0;
}

QString CPageSimpleDB::GetLabel()
{
    return QStringLiteral("Save to Database");
}

QString CPageSimpleDB::GetTitle()
{
    return QStringLiteral("Select Database Fields");
}

unsigned CPageSimpleDB::GetIconBitmapID()
{
    return 7711;
}

QString CPageSimpleDB::GetHelpFileName()
{
    return QStringLiteral("save-to-db-page.html");
}

int CPageSimpleDB::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_TABLE_CREATE ? 1 : 0;
}

void CPageSimpleDB::OnButtonAddField()
{
    // Only names whose field still exists: a field deleted or renamed after
    // it was taken out cannot be put back, and its name stays on the list.
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    CStringArrayEx offered;
    for (const QString& name : std::as_const(*GetSimpleDB()->GetRemovedFields()))
        if (elements->GetElementByName(name))
            offered.append(name);
    // The dialog gets a pointer to the filtered list, which therefore has to live until the dialog
    // is done.
    CDlgListOfValues dialog(QStringLiteral("Select the field to add"), &offered, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog returns a name, so the element is looked up again, and nothing is added when no
    // element matches.
    if (CFormElement* element = elements->GetElementByName(dialog.GetSelectedItem()))
        AddElementToGrid(element);
}

void CPageSimpleDB::OnButtonRemoveField()
{
    const CCellID focus = m_pGrid->GetFocusCell();
    // Without a focused cell, or with the focus in the header, there is no field to remove. Row 0
    // must stay, as the other methods count on it.
    if (!focus.IsValid() || focus.row < m_pGrid->GetFixedRowCount())
        return;
    // The name has to be read before DeleteRow, after which the same index would mean the next row
    // or none.
    const QString name = m_pGrid->GetItemText(focus.row, kNameColumn);
    CSimpleDBTable* table = GetSimpleDB();
    // The column is taken out of the table at once, not at Save. The name goes on the removed
    // list, which keeps the field out of later proposals until it is added back.
    table->GetDBFields()->RemoveField(name);
    table->AddToRemovedFields(name);
    m_pGrid->DeleteRow(focus.row);
    RedrawGrid();
}

void CPageSimpleDB::OnStaticTableCreate()
{
    COpener::ShowHelpPage(QString::fromLatin1(kTableCreateHelpPage));
}

void CPageSimpleDB::RedrawGrid()
{
    // A scrolling widget paints its content on the viewport, so the update is asked of that and
    // not of the grid itself. update() only schedules the repaint.
    m_pGrid->viewport()->update();
}
