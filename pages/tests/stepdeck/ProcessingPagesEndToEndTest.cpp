// The table and the data file decided on their steps, generated and
// submitted to the generated processor under PHP's server with a private
// MariaDB server: the table's column types, the row it keeps, and the data
// file's line.
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "DatabaseSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormLocale.h"
#include "GenerationFixtures.h"
#include "GridCtrl.h"
#include "InstallSettings.h"
#include "PageSaveData2File.h"
#include "PageSimpleDB.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace processingpagese2etest {
// The point is in the viewport's coordinates, so mouse events that use it must go to the grid's
// viewport and not to the grid.
QPoint GridCellCentre(CGridCtrl* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Double-clicks the named field's cell in the column; the editor that opens.
QWidget* EditCell(CGridCtrl* grid, const QString& field, int column)
{
    // Looks for the name in column 0, starting below row 0. If it is not there, row ends equal to
    // the row count, and the check after the loop reports the field.
    int row = 1;
    while (row < grid->GetRowCount() && grid->GetItemText(row, 0) != field)
        ++row;
    EXPECT_LT(row, grid->GetRowCount()) << field.toStdString();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, GridCellCentre(grid, row, column));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, GridCellCentre(grid, row, column));
    // Null when no editor opened in the cell; SetColumn asserts on that.
    return grid->indexWidget(grid->model()->index(row, column));
}

// Chooses the field's type and types its size ("" leaves the cell empty).
void SetColumn(CGridCtrl* grid, const QString& field, const QString& type, const QString& size)
{
    // The cast gives null for a missing editor and for one of another class. The assertion leaves
    // only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto* box = qobject_cast<QComboBox*>(EditCell(grid, field, CPageSimpleDB::kTypeColumn));
    ASSERT_NE(box, nullptr) << field.toStdString();
    box->setCurrentIndex(box->findText(type));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the value from the event loop
    // The size cell is opened only after the type has been taken, so the two edits do not overlap.
    auto* sizeEdit = qobject_cast<QLineEdit*>(EditCell(grid, field, CPageSimpleDB::kSizeColumn));
    ASSERT_NE(sizeEdit, nullptr) << field.toStdString();
    sizeEdit->selectAll();
    QTest::keyClick(sizeEdit, Qt::Key_Delete);
    QTest::keyClicks(sizeEdit, size);
    QTest::keyClick(sizeEdit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The first row whose text matches exactly, or -1 if there is none.
int ListRow(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return row;
    return -1;
}

// Clicks an entry as a user would. A plain click starts a new selection, and one with Control adds
// to it.
void ClickEntry(QListWidget* list, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const int row = ListRow(list, text);
    ASSERT_GE(row, 0) << text.toStdString();
    // Brings the row into view first; a click outside the visible part of the list would miss it.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(list->item(row)).center());
}

// Takes a form from its wizard steps to a running processor. The base class supplies the output
// directory and the PHP server, and this class adds the database and a wizard holding an order
// form. The order is fixed: choices are made on the steps, the database settings are stored, the
// form is generated, the server is started, and only then is the form fetched and submitted.
class ProcessingPagesEndToEnd : public e2e::CServedFormTest
{
protected:
    void SetUp() override
    {
        e2e::CServedFormTest::SetUp();
        QString error;
        m_db = e2e::SharedMariaDb(&error);
        ASSERT_NE(m_db, nullptr) << error.toStdString();
        // The database server is shared, so a T_order left by an earlier run could hide the column
        // types chosen here.
        m_db->DropTables();

        CFormData& data = m_wizard.Data();
        data.SetFormName("order");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        // The date format decides how the posted delivery date is read: 24.12.2026 becomes
        // 2026-12-24 in the table.
        data.GetLocaleInfoW()->SetDateFormatEx("dd.MM.yyyy");
        CServerSideData* server = data.GetServerSideData();
        server->SetFormProcessingOptions(0, 0, 1, 0);
        server->EnableSimpleDB(1);
        // Elements are stacked downwards: the four text boxes at 20, 50, 80 and 110, notes from
        // 140 to 200, delivery from 210 to 232, and the button at 250.
        int top = 20;
        for (const char* name : {"name", "price", "tip", "qty"}) {
            genfixtures::AddTextBox(&data, name, name, 150, top);
            top += 30;
        }
        genfixtures::AddElement(&data, eMultilineText, "notes", 150, top, 350, top + 60)->SetCaption("Notes");
        top += 70;
        genfixtures::AddElement(&data, eDatePicker, "delivery", 150, top, 330, top + 22)
            ->SetCaption("Delivery");
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 150, top + 40);
        data.InitVisualStyleForAllElements();
    }

    // Clicks the real button, so the page may refuse to be left; the test checks the step index
    // afterwards.
    void Next()
    {
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    }

    // The rows of the CSV files the processor wrote.
    QList<QStringList> DataFileRows() const
    {
        QList<QStringList> rows;
        // Searches the whole output tree and joins the rows of every CSV file, so a second file
        // would show up as extra rows.
        QDirIterator it(m_out, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            rows += e2e::ParseCsv(QString::fromUtf8(ReadBytes(it.next())));
        return rows;
    }

    // Points to the shared server, which this class does not own; it is set in SetUp.
    e2e::CMariaDbServer* m_db = nullptr;
    CProjectTestWizard m_wizard;
    CServerInstallSettings m_install;
};

TEST_F(ProcessingPagesEndToEnd, TheTableAndTheDataFileHoldWhatTheStepsChose)
{
    // The table: types and sizes chosen in the grid.
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kSimpleDBIndex));
    auto* dbPage = m_wizard.Page<CPageSimpleDB>(CQuilletPageContainer::kSimpleDBIndex);
    ASSERT_NE(dbPage, nullptr);
    CGridCtrl* grid = dbPage->GetGrid();
    ASSERT_NO_FATAL_FAILURE(SetColumn(grid, "name", "String", "40"));
    // The size is typed as digits and decimals with a comma and should come back as decimal(10,2).
    // For tip it is left empty.
    ASSERT_NO_FATAL_FAILURE(SetColumn(grid, "price", "DECIMAL", "10,2"));
    ASSERT_NO_FATAL_FAILURE(SetColumn(grid, "tip", "DECIMAL", ""));
    ASSERT_NO_FATAL_FAILURE(SetColumn(grid, "qty", "Number", ""));
    Next();
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kSaveData2FileIndex)
        << BvnTestPrompts().Records().size();
    // No table name was entered; it is made from the form's name, order.
    EXPECT_EQ(m_wizard.Data().GetServerSideData()->GetSimpleDB()->GetTableName(), "T_order");

    // The data file: the form's fields without tip, notes first.
    auto* filePage = m_wizard.Page<CPageSaveData2File>(CQuilletPageContainer::kSaveData2FileIndex);
    auto* saved = StepControl<QListWidget>(filePage, CPageSaveData2File::IDC_LIST_SAVED);
    // The plain click selects tip alone, and the Control clicks add three more entries, so one
    // press of the button removes all four.
    ClickEntry(saved, "tip");
    for (const char* special : {"FormSubmissionTime", "VisitorsIP", "UniqueID"})
        ClickEntry(saved, special, Qt::ControlModifier);
    StepClick(filePage, CPageSaveData2File::IDC_BUTTON_REMOVE);
    // Six form fields less tip leave five.
    ASSERT_EQ(saved->count(), 5);
    ClickEntry(saved, "notes");
    // Notes stands fourth, after name, price and qty, so three moves put it first. It is clicked
    // once only, so the selection has to move with it.
    for (int i = 0; i < 3; ++i)
        StepClick(filePage, CPageSaveData2File::IDC_BUTTON_MOVE_UP);
    Next();
    ASSERT_NE(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kSaveData2FileIndex);

    // Must come before the generation, which is given these settings.
    ASSERT_TRUE(m_install.GetDBSettings()->SetDBSettings(m_db->Socket(), m_db->Database(), m_db->User(),
                                                         m_db->Password()));
    const QString errors = e2e::GenerateForm(&m_wizard.Data(), &m_install, m_out, 1);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString error = m_server->Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    // The form is fetched first because the submission has to send back its hidden inputs with the
    // values the page gave them.
    const e2e::SHttpResponse page = e2e::HttpRequest(m_server->Port(), "GET", "/order.php");
    ASSERT_EQ(page.status, 200) << page.Text().left(2000).toStdString() << m_server->Log();
    QList<QPair<QString, QString>> fields;
    for (const e2e::SInput& input : e2e::ParseForm(page.Text()).inputs)
        if (input.type == QLatin1String("hidden") && !input.name.isEmpty())
            fields.append({input.name, input.value});
    fields += QList<QPair<QString, QString>>{
        {"name", "Ann Lee"},     {"price", "12.50"},         {"tip", "7"},      {"qty", "3"},
        {"notes", "Ring twice"}, {"delivery", "24.12.2026"}, {"Submit", "Send"}};
    const e2e::SHttpResponse done =
        e2e::HttpRequest(m_server->Port(), "POST", "/order.php",
                         {{"Content-Type", "application/x-www-form-urlencoded"}}, e2e::FormBody(fields));
    ASSERT_EQ(done.status, 200) << done.Text().left(2000).toStdString() << m_server->Log();

    QMap<QString, QString> types;
    // COLUMN_TYPE is read because it includes the size, as in varchar(40).
    for (const QStringList& column :
         m_db->Query(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE "
                                    "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'T_order'")))
        types.insert(column.value(0), column.value(1));
    EXPECT_EQ(types.value("name"), "varchar(40)");
    EXPECT_EQ(types.value("price"), "decimal(10,2)");
    // MariaDB uses 10 digits and no decimals for a DECIMAL without a size.
    EXPECT_EQ(types.value("tip"), "decimal(10,0)");
    // Only the start is compared, since the server may add a display width, as in int(11).
    EXPECT_TRUE(types.value("qty").startsWith("int")) << types.value("qty").toStdString();
    EXPECT_EQ(types.value("notes"), "mediumtext");
    EXPECT_EQ(types.value("delivery"), "date");
    // Comparing the full result also proves that there is exactly one row. The price keeps its two
    // decimals, and tip reads 7 because its column has none.
    EXPECT_EQ(m_db->Query("SELECT name, price, tip, qty, notes, delivery FROM T_order"),
              (QList<QStringList>{{"Ann Lee", "12.50", "7", "3", "Ring twice", "2026-12-24"}}))
        << m_server->Log();

    // The data file: a heading row and the submission's line, the fields in
    // the chosen order.
    EXPECT_EQ(DataFileRows(), (QList<QStringList>{{"notes", "name", "price", "qty", "delivery"},
                                                  {"Ring twice", "Ann Lee", "12.50", "3", "24.12.2026"}}))
        << m_server->Log();
}
} // namespace processingpagese2etest
