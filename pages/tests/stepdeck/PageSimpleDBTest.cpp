// The database table step in a project's wizard: the table name it offers
// and checks, the column grid built from the form's fields and the stored
// columns, types and sizes chosen in the grid, fields taken out and put
// back, and what the table settings keep.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "DatabaseSettings.h"
#include "ElementTypes.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "GridCtrl.h"
#include "PageSimpleDB.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace simpledbpagetest {
constexpr int kTableStep = CQuilletPageContainer::kSimpleDBIndex;
using CTablePage = CPageSimpleDB;

// The fields the server fills in, which every form has, in their order.
const QStringList kServerFields = {
    "FormSubmissionTime", "FormSubmissionDate",      "VisitorsIP",      "FormRefererPage",
    "UserAgent",          "VisitorsOperatingSystem", "VisitorsBrowser", "UniqueID"};

// The names of the list besides the server's fields.
QStringList FormFieldsOf(const QStringList& names)
{
    QStringList fields;
    for (const QString& name : names)
        if (!kServerFields.contains(name))
            fields << name;
    return fields;
}

// A grid row as "name|type|size".
QString RowText(CGridCtrl* grid, int row)
{
    return QStringList{grid->GetItemText(row, 0), grid->GetItemText(row, 1), grid->GetItemText(row, 2)}.join(
        u'|');
}

QStringList GridRows(CGridCtrl* grid)
{
    QStringList rows;
    for (int row = 1; row < grid->GetRowCount(); ++row)
        rows << RowText(grid, row);
    return rows;
}

// The stored column of that name as "name|type|size|precision"; empty when
// there is none.
QString StoredColumn(CSimpleDBTable* table, const QString& name)
{
    const CDBField* field = table->GetDBFields()->FindField(name);
    return field ? QStringLiteral("%1|%2|%3|%4")
                       .arg(field->GetFieldName(), field->GetFieldType())
                       .arg(field->GetSize())
                       .arg(field->GetPrecision())
                 : QString();
}

// The stored columns as "name|type|size|precision".
QStringList StoredColumns(CSimpleDBTable* table)
{
    QStringList columns;
    for (int i = 0; i < table->GetDBFields()->GetSize(); ++i)
        columns << StoredColumn(table, table->GetDBFields()->GetAt(i)->GetFieldName());
    return columns;
}

QPoint CellCentre(CGridCtrl* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// A click on the cell, as a user puts the focus on a row.
void ClickCell(CGridCtrl* grid, int row, int column)
{
    grid->scrollTo(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
}

// Opens the cell's editor with a double click; the editor.
QWidget* OpenCellEditor(CGridCtrl* grid, int row, int column)
{
    ClickCell(grid, row, column);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
    return grid->indexWidget(grid->model()->index(row, column));
}

// Enter in the cell's editor: the grid takes the value from the event loop.
void EndEdit(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Picks the type in the row's drop-down and ends the edit.
void ChooseType(CGridCtrl* grid, int row, const QString& type)
{
    auto* box = qobject_cast<QComboBox*>(OpenCellEditor(grid, row, 1));
    ASSERT_NE(box, nullptr) << "no drop-down on row " << row;
    const int index = box->findText(type);
    ASSERT_GE(index, 0) << type.toStdString();
    box->setCurrentIndex(index);
    EndEdit(box);
}

// Types the size cell's text over what it held and ends the edit.
void TypeSize(CGridCtrl* grid, int row, const QString& text)
{
    auto* editor = qobject_cast<QLineEdit*>(OpenCellEditor(grid, row, 2));
    ASSERT_NE(editor, nullptr) << "no editor on row " << row;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    EndEdit(editor);
}

int RowOf(CGridCtrl* grid, const QString& name)
{
    for (int row = 1; row < grid->GetRowCount(); ++row)
        if (grid->GetItemText(row, 0) == name)
            return row;
    return -1;
}

// Queues the error dialog with details, kept in message when it shows.
void ExpectErrorDialog(QString& message)
{
    BvnTestPrompts().QueueDialog([&message](QDialog* shown) {
        auto* text = shown->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_MESSAGE));
        ASSERT_NE(text, nullptr);
        message = text->toPlainText();
        shown->accept();
    });
}

// A processed form that stores its submissions in a table: a text field, a
// multi-line text, a date and a hidden field (saveable, but not suggested).
class SimpleDBPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFormData& data = Data();
        data.SetFormName("contact");
        data.SetSeverSideProcessingReqd(1);
        data.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        data.GetServerSideData()->EnableSimpleDB(1);
        for (const auto& [kind, name] : {std::pair{"textbox", "name"},
                                         {"multilinetext", "notes"},
                                         {"CDatePicker", "delivery"},
                                         {"hidden", "secret"}})
            AddField(kind, QString::fromLatin1(name));
        // Taken out earlier, so the grid shows the form's own fields.
        for (const QString& name : kServerFields)
            Table()->AddToRemovedFields(name);
    }

    QStringList Removed() { return FormFieldsOf(*Table()->GetRemovedFields()); }

    CFormData& Data() { return m_wizard.Data(); }
    CSimpleDBTable* Table() { return Data().GetServerSideData()->GetSimpleDB(); }

    // kind: the element's tag.
    CFormElement* AddField(const char* kind, const QString& name)
    {
        CFormElement* element = CFormElementFactory().CreateFormElement(QString::fromLatin1(kind));
        element->SetName(name);
        Data().GetElementContainer()->AddElement(element);
        return element;
    }

    // Moves to the step: with Next, or with Back from a later step.
    CTablePage* Enter()
    {
        for (int i = 0; i < 20 && m_wizard.IsStarted() && m_wizard.GetCurrentIndex() > kTableStep; ++i)
            QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
        EXPECT_TRUE(m_wizard.MoveTo(kTableStep));
        auto* page = m_wizard.Page<CTablePage>(kTableStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    // Next from the step: true when the wizard moved on.
    bool LeaveForward()
    {
        Press(CWizsheetUIInterface::ButtonNext);
        return m_wizard.GetCurrentIndex() != kTableStep;
    }
    // Back and forth again: the step is stored and loaded anew.
    void Revisit()
    {
        Press(CWizsheetUIInterface::ButtonBack);
        ASSERT_NE(m_wizard.GetCurrentIndex(), kTableStep);
        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_EQ(m_wizard.GetCurrentIndex(), kTableStep);
    }
    CXEdit* NameEdit(CTablePage* page) { return StepControl<CXEdit>(page, CTablePage::IDC_EDIT_TABLE_NAME); }
    void TypeTableName(CTablePage* page, const QString& text)
    {
        CXEdit* edit = NameEdit(page);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    CProjectTestWizard m_wizard;
};

TEST_F(SimpleDBPage, TheDefaultTableNameIsTheFormsNamePrefixedWhenTheDatabaseReservesIt)
{
    const struct
    {
        const char* form;
        const char* table;
    } cases[] = {
        {"select", "T_select"}, {"Select", "T_Select"}, {"Order", "T_Order"}, {"contact", "contact"}};
    for (const auto& c : cases) {
        CProjectTestWizard wizard;
        wizard.Data().SetFormName(c.form);
        wizard.Data().SetSeverSideProcessingReqd(1);
        wizard.Data().GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        wizard.Data().GetServerSideData()->EnableSimpleDB(1);
        wizard.AddElement(eTextBox, "name");
        wizard.AddElement(eSubmitButton, "send");
        ASSERT_TRUE(wizard.MoveTo(kTableStep)) << c.form;
        auto* page = wizard.Page<CTablePage>(kTableStep);
        EXPECT_EQ(StepControl<CXEdit>(page, CTablePage::IDC_EDIT_TABLE_NAME)->text(), c.table) << c.form;
    }
    // A stored name is shown as it is.
    Table()->SetTableName("T_orders");
    EXPECT_EQ(NameEdit(Enter())->text(), "T_orders");
}

TEST_F(SimpleDBPage, ANewFormListsTheSuggestedFieldsAndDropsColumnsOfGoneFields)
{
    Table()->GetRemovedFields()->clear();
    Table()->GetDBFields()->AddField("gone", "INT", 0, 0);
    Table()->GetDBFields()->AddField("notes", "TEXT", 0, 0);
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    CGridCtrl* grid = page->GetGrid();
    EXPECT_EQ(grid->objectName(), "7005");
    EXPECT_EQ(RowText(grid, 0), "Field Name|Field Type|Size");
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    // A stored column keeps its type; the other fields get their defaults.
    EXPECT_EQ(GridRows(grid),
              (QStringList{"FormSubmissionTime|DATETIME|", "VisitorsIP|String|45", "UniqueID|String|35",
                           "name|String|100", "notes|TEXT|", "delivery|DATE|"}));
    EXPECT_EQ(*Table()->GetRemovedFields(),
              (QStringList{"FormSubmissionDate", "FormRefererPage", "UserAgent", "VisitorsOperatingSystem",
                           "VisitorsBrowser", "secret"}));

    // Shown, not stored: the table is set up once the user changes it.
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(StoredColumns(Table()), (QStringList{"gone|INT|0|0", "notes|TEXT|0|0"}));
    EXPECT_EQ(Table()->GetTableName(), "");
    EXPECT_TRUE(Table()->GetRemovedFields()->isEmpty());
    Enter();
    TypeTableName(page, "contacts");
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(
        StoredColumns(Table()),
        (QStringList{"FormSubmissionTime|DATETIME|0|0", "VisitorsIP|String|45|0", "UniqueID|String|35|0",
                     "name|String|100|0", "notes|TEXT|0|0", "delivery|DATE|0|0"}));
    EXPECT_EQ(Table()->GetTableName(), "contacts");
    EXPECT_EQ(Table()->GetFieldSignature(), Data().GetFieldListSignature());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// A look at the step of a table never set up stores nothing and leaves the
// form's name free; the generated processor has the table the step shows,
// before and after the look. A change on the step sets the table up.
TEST_F(SimpleDBPage, ALookAtATableNeverSetUpStoresNothingAndTheGeneratedTableIsTheOneShown)
{
    AddField("submit", "send");
    m_wizard.MarkAllStepsSeen();
    const QString before = m_wizard.SaveProject();
    const QMap<QString, QByteArray> generated = e2e::GeneratedFiles(Data());
    ASSERT_FALSE(generated.contains("errors")) << generated.value("errors").toStdString();
    const QByteArray config = generated.value("1contact.php");
    EXPECT_TRUE(config.contains("new FM_SimpleDB('contact')")) << config.left(400).toStdString();
    EXPECT_TRUE(config.contains("AddField('name','VARCHAR(100)')"));
    EXPECT_TRUE(config.contains("AddField('delivery','DATE')"));
    EXPECT_FALSE(config.contains("AddField('secret'"));

    for (const auto button : {CWizsheetUIInterface::ButtonNext, CWizsheetUIInterface::ButtonBack}) {
        SCOPED_TRACE(button == CWizsheetUIInterface::ButtonNext ? "left with Next" : "left with Back");
        CTablePage* page = Enter();
        ASSERT_NE(page, nullptr);
        BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "simpledb-never-set-up");
        EXPECT_EQ(NameEdit(page)->text(), "contact");
        EXPECT_EQ(GridRows(page->GetGrid()),
                  (QStringList{"name|String|100", "notes|BigText|", "delivery|DATE|"}));
        Press(button);
        ASSERT_NE(m_wizard.GetCurrentIndex(), kTableStep);
        EXPECT_EQ(m_wizard.ChangesSince(before), "");
        EXPECT_FALSE(Data().IsFormNameUpdateBlocked());
    }
    EXPECT_EQ(e2e::ChangedFiles(generated, e2e::GeneratedFiles(Data())), "");

    // A type chosen sets the table up as shown, with the form's name locked.
    CGridCtrl* grid = Enter()->GetGrid();
    ChooseType(grid, RowOf(grid, "notes"), "TEXT");
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(Table()->GetTableName(), "contact");
    EXPECT_EQ(StoredColumns(Table()),
              (QStringList{"name|String|100|0", "notes|TEXT|0|0", "delivery|DATE|0|0"}));
    EXPECT_TRUE(Data().IsFormNameUpdateBlocked());
}

TEST_F(SimpleDBPage, TypesAndSizesChosenInTheGridAreCheckedAndStored)
{
    const struct
    {
        const char* type;
        const char* size;
        const char* refusal; // empty: accepted
        const char* stored;
    } cases[] = {
        {"VARCHAR", "", "The size of the field can't be empty for field type VARCHAR", ""},
        {"String", "", "The size of the field can't be empty for field type String", ""},
        {"String", "x", "The size of the field can't be empty for field type String", ""},
        {"DECIMAL", "", "", "name|DECIMAL|0|0"},
        {"DECIMAL", "10,2", "", "name|DECIMAL|10|2"},
        {"DECIMAL", ",2", "", "name|DECIMAL|0|0"},
        {"String", " 30 ", "", "name|String|30|0"},
        {"Number", "", "", "name|Number|0|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.size + "'");
        CProjectTestWizard wizard;
        CFormData& data = wizard.Data();
        data.SetFormName("contact");
        data.SetSeverSideProcessingReqd(1);
        data.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        data.GetServerSideData()->EnableSimpleDB(1);
        wizard.AddElement(eTextBox, "name");
        ASSERT_TRUE(wizard.MoveTo(kTableStep));
        CGridCtrl* grid = wizard.Page<CTablePage>(kTableStep)->GetGrid();
        const int row = RowOf(grid, "name");
        ChooseType(grid, row, QString::fromLatin1(c.type));
        TypeSize(grid, row, QString::fromLatin1(c.size));
        ClickCell(grid, row, 0);
        if (*c.refusal)
            BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        if (*c.refusal) {
            EXPECT_EQ(wizard.GetCurrentIndex(), kTableStep);
            ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.refusal);
            EXPECT_EQ(grid->GetFocusCell().row, row);
            EXPECT_EQ(grid->GetFocusCell().col, 2) << "the focus goes to the size cell";
        } else {
            EXPECT_NE(wizard.GetCurrentIndex(), kTableStep);
            EXPECT_EQ(StoredColumn(data.GetServerSideData()->GetSimpleDB(), "name"), c.stored);
        }
        BvnTestPrompts().Reset();
    }
}

TEST_F(SimpleDBPage, HeadingsOfTheTypeListCannotBeChosenAndAreRefusedFromAFile)
{
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    CGridCtrl* grid = page->GetGrid();
    const int notes = RowOf(grid, "notes");
    auto* box = qobject_cast<QComboBox*>(OpenCellEditor(grid, notes, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 17);
    EXPECT_EQ(box->isEditable(), false) << "no free text";
    EXPECT_EQ(box->currentText(), "BigText");
    // Down from the last generic type steps over the heading.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "SMALLINT");
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    ASSERT_NE(items, nullptr);
    for (const char* heading : {"----Generic----", "----Advanced----"})
        EXPECT_FALSE(items->item(box->findText(heading))->isEnabled()) << heading;
    EndEdit(box);
    EXPECT_EQ(grid->GetItemText(notes, 1), "SMALLINT");

    // A heading stored by an older file is no type.
    Press(CWizsheetUIInterface::ButtonBack);
    Table()->GetDBFields()->FindField("delivery")->SetFieldType("----Advanced----");
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kTableStep);
    const int delivery = RowOf(grid, "delivery");
    EXPECT_EQ(grid->GetItemText(delivery, 1), "----Advanced----");
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(LeaveForward());
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "The field type can't be empty!");
    EXPECT_EQ(grid->GetFocusCell().row, delivery);
    EXPECT_EQ(grid->GetFocusCell().col, 1);
}

TEST_F(SimpleDBPage, TableNamesAndFieldNamesTheDatabaseReservesAreRefused)
{
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"order",
         "The table name 'order' is a reseved word required by the database system. Please use a different "
         "table name"},
        {" Select ",
         "The table name 'Select' is a reseved word required by the database system. Please use a different "
         "table name"},
        {"my table", "The table name can contain only the letters a-z and A-Z, "
                     "the digits 0-9 and _ (underscore). The first character should not be a digit"},
        {"  ", "Please provide the table name."},
    };
    for (const auto& c : cases) {
        TypeTableName(page, QString::fromLatin1(c.name));
        QString message;
        ExpectErrorDialog(message);
        EXPECT_FALSE(LeaveForward()) << c.name;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(m_wizard.Host().focusWidget(), NameEdit(page)) << c.name;
    }

    // Two field names the database reserves, in one message; the fields are
    // drawn while another step is shown.
    TypeTableName(page, "contacts");
    Press(CWizsheetUIInterface::ButtonBack);
    AddField("textbox", "select");
    AddField("textbox", "from");
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kTableStep);
    QString message;
    ExpectErrorDialog(message);
    EXPECT_FALSE(LeaveForward());
    const QString expected =
        "The following field names are reseved words required by the database "
        "system:\r\n'select'\r\n'from'\r\n "
        "Please rename these input fields.(You can rename the input fields in the 'Draw the form' page) ";
    // The dialog's text box shows each "\r\n" as one line break.
    EXPECT_EQ(message, QString(expected).replace("\r\n", "\n")) << message.toStdString();
}

TEST_F(SimpleDBPage, ATableNameIsStoredWithoutBlanksAndLocksTheFormsName)
{
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Data().IsFormNameUpdateBlocked());
    TypeTableName(page, "  shop_orders ");
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(Table()->GetTableName(), "shop_orders");
    EXPECT_TRUE(Data().IsFormNameUpdateBlocked());
}

// A step made but never shown stores nothing: its grid is empty, and its
// save kept neither the table's name nor its columns.
TEST_F(SimpleDBPage, TheFieldSignatureIsStoredOnlyOnceThePageWasLoaded)
{
    Table()->SetTableName("contact");
    Table()->GetDBFields()->AddField("notes", "TEXT", 0, 0);
    ASSERT_TRUE(m_wizard.Start());
    auto* page = m_wizard.Page<CTablePage>(kTableStep);
    ASSERT_NE(page, nullptr);
    page->Save(static_cast<CAbstractDataStore*>(nullptr));
    EXPECT_TRUE(Table()->GetFieldSignature().isEmpty());
    EXPECT_EQ(Table()->GetTableName(), "contact");
    EXPECT_EQ(StoredColumns(Table()), (QStringList{"notes|TEXT|0|0"}));
    Enter();
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(Table()->GetFieldSignature(), Data().GetFieldListSignature());
}

TEST_F(SimpleDBPage, ARemovedFieldStaysOutUntilItIsAddedBack)
{
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    CGridCtrl* grid = page->GetGrid();
    ChooseType(grid, RowOf(grid, "name"), "TEXT");
    ClickCell(grid, RowOf(grid, "name"), 2);
    StepClick(page, CTablePage::IDC_BUTTON_REMOVE_FIELD);
    EXPECT_EQ(GridRows(grid), (QStringList{"notes|BigText|", "delivery|DATE|"}));
    EXPECT_EQ(Removed(), (QStringList{"secret", "name"}));

    Revisit();
    EXPECT_EQ(GridRows(grid), (QStringList{"notes|BigText|", "delivery|DATE|"}));
    EXPECT_EQ(StoredColumns(Table()), (QStringList{"notes|BigText|0|0", "delivery|DATE|0|0"}));

    // A removed field whose element is gone is neither offered nor dropped.
    Table()->AddToRemovedFields("deleted");
    QStringList offered;
    BvnTestPrompts().QueueDialog([&offered](QDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "Select the field to add");
        auto* list = shown->findChild<QListWidget*>(QString::number(IDC_LIST_VALUES));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        list->setCurrentRow(int(offered.indexOf("name")));
        shown->accept();
    });
    StepClick(page, CTablePage::IDC_BUTTON_ADD_FIELD);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(FormFieldsOf(offered), (QStringList{"secret", "name"}));
    EXPECT_EQ(offered.size(), kServerFields.size() + 2);
    EXPECT_EQ(GridRows(grid), (QStringList{"notes|BigText|", "delivery|DATE|", "name|String|100"}))
        << "put back with its default type";
    ASSERT_TRUE(LeaveForward());
    EXPECT_EQ(Removed(), (QStringList{"secret", "deleted"}));
    EXPECT_EQ(StoredColumns(Table()).last(), "name|String|100|0");

    // Without a current cell nothing is removed.
    Enter();
    grid->setCurrentIndex(QModelIndex());
    StepClick(page, CTablePage::IDC_BUTTON_REMOVE_FIELD);
    EXPECT_EQ(grid->GetRowCount(), 4);
}

TEST_F(SimpleDBPage, AFieldAddedAfterTheColumnsWereStoredAppearsWithItsDefaultType)
{
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LeaveForward());
    AddField("textbox", "phone");
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GridRows(page->GetGrid()).last(), "phone|String|100");
}

TEST_F(SimpleDBPage, TheLinkOpensTheHelpOnTableCreation)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsControlHavingCustomCtlColor(CTablePage::IDC_LINK_TABLE_CREATE), 1);
    EXPECT_EQ(page->IsControlHavingCustomCtlColor(CTablePage::IDC_EDIT_TABLE_NAME), 0);
    StepClick(page, CTablePage::IDC_LINK_TABLE_CREATE);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/save-to-db-page.html#tablecreate");
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST_F(SimpleDBPage, PictureOfAGridOfSeveralTypes)
{
    AddField("decimalfield", "price");
    Table()->GetDBFields()->AddField("price", "DECIMAL", 10, 2);
    CTablePage* page = Enter();
    ASSERT_NE(page, nullptr);
    TypeTableName(page, "T_contacts");
    EXPECT_EQ(GridRows(page->GetGrid()),
              (QStringList{"name|String|100", "notes|BigText|", "delivery|DATE|", "price|DECIMAL|10,2"}));
    EXPECT_FALSE(BvnSaveWidgetPicture(page, "stepdeck", "simpledb").isEmpty());
}
} // namespace simpledbpagetest
