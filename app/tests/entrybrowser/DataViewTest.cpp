// The data viewer's window: the grid of the downloaded submissions, the
// detail page of the focus row, its links, the copy button, the keys and
// the window's place.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "ColorFactoryScope.h"
#include "DlgDataView.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormLocale.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "StringArrayEx.h"
#include "VirtualGridCtrl.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {

// Writes text as UTF-8 without a mark, or as UTF-16 with one, and answers true only if the file
// opened and took each byte. An existing file of that name is replaced. The folder must be there
// already, since opening a file does not create it.
bool WriteDataFile(const QString& path, const QString& text, bool utf16 = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = text.toUtf8();
    if (utf16) {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        // The encoder is made without the flag that writes a mark, so FF FE is put in front by
        // hand. The UTF-8 bytes made above are dropped here.
        bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
    }
    return file.write(bytes) == bytes.size();
}

// The texts of one grid row as the grid shows them, column by column, so that a whole row compares
// with one list. Row 0 is the heading row. A field beyond the grid's last column is not seen here.
QStringList GridRow(CVirtualGridCtrl* grid, int row)
{
    QStringList cells;
    for (int column = 0; column < grid->GetColumnCount(); ++column)
        cells.append(grid->GetItemText(row, column));
    return cells;
}

// Each test writes data files into its own temporary folder, opens the viewer on them with Open
// and then drives the real child widgets with clicks and keys. The form, the file list and the
// attachments folder belong to the fixture and must outlive the viewer, which is handed all three.
// A test that needs something of the form, such as its locale, sets it on m_form before Open.
class DataViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder the viewer is told to take uploads from. It lies inside m_dir, so a file
        // written straight into m_dir is next to the attachments but not one of them.
        m_attachments = m_dir.filePath(QStringLiteral("attachments"));
        ASSERT_TRUE(QDir().mkpath(m_attachments));
    }
    void TearDown() override
    {
        // Only the help test sets this address. It is removed after each test, also when an
        // assertion ended the test early, so that it does not reach the next one.
        BvnRemoveAppSettingValue(QStringLiteral("MakerSiteURL"));
        // The viewer goes while the form, the files and the folder it was opened with still exist.
        m_view.reset();
    }

    QString DataFile(const QString& name, const QString& text, bool utf16 = false)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteDataFile(path, text, utf16));
        return path;
    }
    // Opens the viewer of these files (kept by the fixture, as the caller
    // keeps them).
    CDlgDataView* Open(const QStringList& files)
    {
        // On a second Open in one test the new viewer is built while the earlier one still exists;
        // the earlier one is deleted by the assignment below. Widget pointers taken before that
        // are dangling afterwards, so fetch them again with Grid() and the like.
        m_files = CStringArrayEx(files);
        m_view = std::make_unique<CDlgDataView>(m_files, m_attachments, &m_form);
        m_view->show();
        return m_view.get();
    }
    // The child widgets carry their control numbers as object names. Each call looks the widget up
    // in the present viewer and gives null if there is none; Open must have been called before.
    CVirtualGridCtrl* Grid() const { return m_view->findChild<CVirtualGridCtrl*>(QStringLiteral("7003")); }
    QTextBrowser* Browser() const { return m_view->findChild<QTextBrowser*>(QStringLiteral("3563")); }
    QTabBar* Tabs() const { return m_view->findChild<QTabBar*>(QStringLiteral("7001")); }
    QPushButton* Button(int id) const { return m_view->findChild<QPushButton*>(QString::number(id)); }
    // Clicks the row once and then double-clicks it, as a hand does. The row is counted as the
    // grid shows it at that moment: 0 is the headings and 1 the first submission in the present
    // sort order. The grid must be in front, so a test that has shown the details goes back to the
    // first tab before it calls this again.
    void DoubleClickRow(int row)
    {
        CVirtualGridCtrl* grid = Grid();
        const QRect cell = grid->GetCellRect(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_attachments;
    CFormData m_form;
    CStringArrayEx m_files;
    // Declared last and so destroyed first, before the members the viewer was opened with.
    std::unique_ptr<CDlgDataView> m_view;
};

TEST_F(DataViewTest, FilesWithTheSameHeadingGiveOneHeadingRowAndAllSubmissionsInOrder)
{
    // The file's heading holds the element's internal name, while the grid is to show the name the
    // form gives the element. It is asked from the form here, so the test does not depend on the
    // wording.
    CFormElement* time =
        m_form.GetElementContainer()->GetElementByInternalName(QStringLiteral("_bvn_form_submision_time_"));
    ASSERT_NE(time, nullptr);
    const QString first =
        DataFile(QStringLiteral("first.csv"),
                 QStringLiteral("Name,Comments,_bvn_form_submision_time_\r\n"
                                "Anna,\"Grüße, \"\"quoted\"\"\",noon\r\nBen,=1+1,night\r\n"));
    // This file differs from the first in two ways: it is UTF-16, and its row has a fourth field
    // for which there is no heading.
    const QString second = DataFile(QStringLiteral("second.csv"),
                                    QStringLiteral("Name,Comments,_bvn_form_submision_time_\r\nCara,from the "
                                                   "backup,dawn,extra field\r\n"),
                                    true);
    // The missing file between the two must neither stop the reading nor leave an empty row.
    Open({first, m_dir.filePath(QStringLiteral("missing.csv")), second});
    CVirtualGridCtrl* grid = Grid();
    ASSERT_NE(grid, nullptr);
    // One heading row, two submissions of the first file and one of the second; the second file's
    // own heading row is not shown.
    ASSERT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    EXPECT_EQ(GridRow(grid, 0), (QStringList{"Name", "Comments", time->GetName()}));
    // The comma inside the quotes stays in the field, and each doubled quote is read as one.
    EXPECT_EQ(GridRow(grid, 1), (QStringList{"Anna", "Grüße, \"quoted\"", "noon"}));
    EXPECT_EQ(GridRow(grid, 2), (QStringList{"Ben", "=1+1", "night"}));
    EXPECT_EQ(GridRow(grid, 3), (QStringList{"Cara", "from the backup", "dawn"}));
    // The item data is the submission's number in the order of the files, counted from 1. It
    // equals the grid row only as long as nothing is sorted.
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(grid->GetItemData(row, 0), row);
    // The focus starts on the first submission, not on the headings, and the selection covers the
    // whole row: the first and the last cell are both selected.
    EXPECT_EQ(grid->GetFocusCell().row, 1);
    EXPECT_EQ(grid->GetFocusCell().col, 0);
    EXPECT_TRUE(grid->IsCellSelected(1, 0));
    EXPECT_TRUE(grid->IsCellSelected(1, 2));
    EXPECT_TRUE(grid->GetHeaderSort());
    EXPECT_FALSE(grid->IsEditable());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(Browser()->isVisible());
    EXPECT_EQ(Button(CDlgDataView::IDC_COPY)->text(), QStringLiteral("C&opy Row"));
    EXPECT_FALSE(BvnSaveWidgetPicture(m_view.get(), QStringLiteral("entrybrowser")).isEmpty());
}

// The data file of a form that gained "phone" and lost "city" was backed
// up by the server: the grid, a sort by a column and the detail page show
// each row under its own file's headings.
TEST_F(DataViewTest, RotatedFilesShowEachRowUnderItsOwnHeadingsInTheGridTheSortAndTheDetailPage)
{
    const QString older =
        DataFile(QStringLiteral("contact-2026-01-01-100000.csv"),
                 QStringLiteral("name,city,message\r\nAnna,Paris,hello\r\nBen,Athens,hi\r\n"));
    const QString newer = DataFile(QStringLiteral("contact.csv"),
                                   QStringLiteral("name,phone,message,UniqueID\r\nCara,555-0101,hey,u1\r\n"));
    Open({older, newer});
    CVirtualGridCtrl* grid = Grid();
    ASSERT_EQ(grid->GetRowCount(), 4);
    // The columns of both files are joined: "phone", which only the newer file has, comes before
    // "city", which only the older one has, and the columns they share appear once.
    EXPECT_EQ(GridRow(grid, 0), (QStringList{"name", "phone", "city", "message", "UniqueID"}));
    EXPECT_EQ(GridRow(grid, 1), (QStringList{"Anna", "", "Paris", "hello", ""}));
    EXPECT_EQ(GridRow(grid, 3), (QStringList{"Cara", "555-0101", "", "hey", "u1"}));

    // A click on "city" sorts by cities, the row without one first.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->GetCellRect(0, 2).center());
    // In the order of the files the cities are Paris, Athens and none, so this order can only come
    // from the sort.
    EXPECT_EQ((QStringList{grid->GetItemText(1, 2), grid->GetItemText(2, 2), grid->GetItemText(3, 2)}),
              (QStringList{"", "Athens", "Paris"}));
    // The double click below relies on this submission being in row 1 now.
    ASSERT_EQ(grid->GetItemText(1, 0), QStringLiteral("Cara"));

    DoubleClickRow(1);
    ASSERT_TRUE(Browser()->isVisible());
    const QString shown = Browser()->toPlainText();
    // Name and value may be parted by a tab or a line break in the browser's plain text; either
    // will do.
    EXPECT_TRUE(shown.contains(QStringLiteral("phone\t555-0101")) ||
                shown.contains(QStringLiteral("phone\n555-0101")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("UniqueID\tu1")) ||
                shown.contains(QStringLiteral("UniqueID\nu1")))
        << shown.toStdString();
    // The second field is "city" in the older file and "phone" in the newer one. Read by position
    // under the older headings, the number would stand beside "city".
    EXPECT_FALSE(shown.contains(QStringLiteral("city\t555")) || shown.contains(QStringLiteral("city\n555")))
        << shown.toStdString();
    EXPECT_FALSE(BvnSaveWidgetPicture(m_view.get(), QStringLiteral("entrybrowser-rotated")).isEmpty());
}

// A German form's amounts sort as the form reads them: "1.500" is fifteen
// hundred, "0,5", "12,5" and "1.234,5" are numbers ("12.5" is none there and
// sorts with the texts); the other way round on the next click.
TEST_F(DataViewTest, AGermanFormsAmountsSortAsTheFormReadsThem)
{
    m_form.GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    Open({DataFile(QStringLiteral("order.csv"),
                   QStringLiteral("name,amount\r\nA,1.500\r\nB,\"0,5\"\r\nC,\"12,5\"\r\nD,\"1.234,5\"\r\nE,2\r\n"
                                  "F,12.5\r\nG,\"\u2212\u20ac 3,00\"\r\n"))});
    CVirtualGridCtrl* grid = Grid();
    ASSERT_EQ(grid->GetRowCount(), 8);
    // The amounts as shown, from the first submission down. Sorting moves the texts but leaves
    // them as the file has them.
    const auto amounts = [grid] {
        QStringList shown;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            shown << grid->GetItemText(row, 1);
        return shown;
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->GetCellRect(0, 1).center());
    // As numbers these are -3, 0.5, 2, 12.5, 1234.5 and 1500, followed by the one text. The minus
    // sign and the euro sign in front do not keep the first from counting as a number. Sorted as
    // texts, "1.234,5" would come before "2".
    EXPECT_EQ(amounts(), (QStringList{"\u2212\u20ac 3,00", "0,5", "2", "12,5", "1.234,5", "1.500", "12.5"}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->GetCellRect(0, 1).center());
    // The exact reverse, so the text that is no number now comes first.
    EXPECT_EQ(amounts(), (QStringList{"12.5", "1.500", "1.234,5", "12,5", "2", "0,5", "\u2212\u20ac 3,00"}));
}

// Uploads are stored under a random part and their visitor's name: the
// grid shows and sorts by the visitors' names, the detail page links the
// stored file.
TEST_F(DataViewTest, UploadsShowAndSortByTheVisitorsNamesAndTheDetailPageLinksTheStoredFile)
{
    // A stored name is sixteen hexadecimal digits, a hyphen and the visitor's name, in which a
    // hyphen with two digits stands for one byte: "-C3-A9" is shown as "é" and "-2C" as a comma.
    const QString resume = QStringLiteral("d88990cd7ca56ab0-R-C3-A9sum-C3-A9-20-22final-22-2C-20v2.pdf");
    ASSERT_TRUE(WriteDataFile(m_attachments + u'/' + resume, QStringLiteral("%PDF")));
    // The one argument fills both places marked %1, so Ben and Cara name the same stored file.
    Open({DataFile(QStringLiteral("data.csv"), QStringLiteral("name,files\r\n"
                                                              "Anna,0123456789abcdef-zebra.txt\r\n"
                                                              "Ben,%1\r\n"
                                                              "Cara,\"ffffffffffffffff-b-3E.txt,%1\"\r\n"
                                                              "Dan,ffffffffffffffff-not a stored name\r\n")
                                                   .arg(resume))});
    CVirtualGridCtrl* grid = Grid();
    ASSERT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(grid->GetItemText(1, 1), QStringLiteral("zebra.txt"));
    EXPECT_EQ(grid->GetItemText(2, 1), QStringLiteral("Résumé \"final\", v2.pdf"));
    // A field with several uploads parts them with commas. The comma inside the visitor's file
    // name is written as "-2C" in the stored name, so it does not split the field.
    EXPECT_EQ(grid->GetItemText(3, 1), QStringLiteral("b>.txt\nRésumé \"final\", v2.pdf"));
    // The blanks keep this from being a stored name, so the field is shown whole, with its digits.
    EXPECT_EQ(grid->GetItemText(4, 1), QStringLiteral("ffffffffffffffff-not a stored name"));
    // The row of two files shows both, one a line, once it is shown; the
    // others stay one line high, before and after a sort moves them.
    const int line = grid->fontMetrics().height();
    const auto heights = [grid] {
        QList<int> rows;
        for (int row = 1; row < grid->GetRowCount(); ++row)
            rows << grid->GetCellRect(row, 1).height();
        return rows;
    };
    // Painting the grid once brings the row on the screen; its height may follow only later, hence
    // the wait.
    grid->grab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->GetCellRect(3, 1).height() >= 2 * line; }, 60000));
    EXPECT_LT(grid->GetCellRect(1, 1).height(), 2 * line);
    EXPECT_FALSE(
        BvnSaveWidgetPicture(m_view.get(), QStringLiteral("entrybrowser"), QStringLiteral("two-uploads")).isEmpty());

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->GetCellRect(0, 1).center());
    // The names compared are "b>.txt", "ffffffffffffffff-not a stored name", "Résumé..." and
    // "zebra.txt". By the stored names Anna's, which begins with 0, would come first.
    EXPECT_EQ((QStringList{grid->GetItemText(1, 0), grid->GetItemText(2, 0), grid->GetItemText(3, 0),
                           grid->GetItemText(4, 0)}),
              (QStringList{"Cara", "Dan", "Ben", "Anna"}));
    // The list starts with grid row 1, so its first entry is Cara's row with the two files. The
    // height has to move with the row: before the sort it belonged to row 3.
    const QList<int> sorted = heights();
    EXPECT_GE(sorted.value(0), 2 * line);
    for (int row = 1; row < sorted.size(); ++row)
        EXPECT_LT(sorted.value(row), 2 * line) << row;
    // Row 3 is Ben's after the sort, the submission with just the one stored file.
    DoubleClickRow(3);
    ASSERT_TRUE(Browser()->isVisible());
    // The link may be written as an encoded file address or as the plain path; both lead to the
    // stored file, whose name differs from the one shown.
    EXPECT_TRUE(Browser()->toHtml().contains(
                    QUrl::fromLocalFile(m_attachments + u'/' + resume).toString(QUrl::FullyEncoded)) ||
                Browser()->toHtml().contains(m_attachments + u'/' + resume))
        << Browser()->toHtml().toStdString();
    EXPECT_TRUE(Browser()->toPlainText().contains(QStringLiteral("Résumé \"final\", v2.pdf")));
}

TEST_F(DataViewTest, HeadingOnlyGivesNoDataRowAndNoFileAnEmptyGrid)
{
    Open({DataFile(QStringLiteral("empty.csv"), QStringLiteral("Name,Comments\r\n"))});
    EXPECT_EQ(Grid()->GetRowCount(), 1);
    EXPECT_EQ(GridRow(Grid(), 0), (QStringList{"Name", "Comments"}));
    EXPECT_TRUE(Grid()->selectionModel()->selectedIndexes().isEmpty());
    // Without a row to show, the detail view stays empty.
    Tabs()->setCurrentIndex(1);
    // A detail page is made for the focus row, and with headings alone there is none, so turning
    // to the details writes no page.
    EXPECT_TRUE(m_view->GetPagePaths().isEmpty());

    Open({});
    EXPECT_EQ(Grid()->GetRowCount(), 0);
}

TEST_F(DataViewTest, DoubleClickAfterSortingShowsTheFocusRowsSubmissionAndCopyTakesThePage)
{
    Open({DataFile(QStringLiteral("data.csv"),
                   QStringLiteral("Name,Comments\r\nBen,second\r\nAnna,first\r\nCara,third\r\n"))});
    CVirtualGridCtrl* grid = Grid();
    // A click on the heading sorts by names: Anna, Ben, Cara.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->GetCellRect(0, 0).center());
    ASSERT_EQ(grid->GetItemText(1, 0), QStringLiteral("Anna"));
    // Anna is the second submission in the file and keeps that number although the sort moved her
    // to row 1.
    ASSERT_EQ(grid->GetItemData(1, 0), 2);

    DoubleClickRow(3);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_FALSE(grid->isVisible());
    ASSERT_TRUE(Browser()->isVisible());
    const QString shown = Browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("third"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("second")));
    EXPECT_EQ(Button(CDlgDataView::IDC_COPY)->text(), QStringLiteral("C&opy Details"));

    // With the details in front, the button copies the page both as HTML and as plain text, and
    // the plain text must hold no tags.
    QTest::mouseClick(Button(CDlgDataView::IDC_COPY), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_TRUE(copied->html().contains(QStringLiteral("third")));
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Cara")));
    EXPECT_FALSE(copied->text().contains(u'<'));

    Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(Browser()->isVisible());
    EXPECT_EQ(Button(CDlgDataView::IDC_COPY)->text(), QStringLiteral("C&opy Row"));
    QTest::mouseClick(Button(CDlgDataView::IDC_COPY), Qt::LeftButton);
    // Going to the details and back leaves the focus on Cara's row, so the same button now copies
    // that row, its cells parted by tabs and closed with a line end.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Cara\tthird\r\n"));
}

TEST_F(DataViewTest, ClickedLinksOpenOnlyWebAddressesAndAttachmentsAndThePageStays)
{
    QImage picture(1200, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(m_attachments + QStringLiteral("/photo.png")));
    ASSERT_TRUE(WriteDataFile(m_attachments + QStringLiteral("/report.pdf"), QStringLiteral("%PDF")));
    // This file exists, so when its link opens nothing below, the reason is its place outside the
    // attachments folder and not a missing file.
    ASSERT_TRUE(WriteDataFile(m_dir.filePath(QStringLiteral("outside.pdf")), QStringLiteral("secret")));
    Open({DataFile(QStringLiteral("data.csv"),
                   QStringLiteral("Name,photo,report\r\nAnna,photo.png,report.pdf\r\n"))});
    DoubleClickRow(1);
    QTextBrowser* browser = Browser();
    ASSERT_TRUE(browser->isVisible());
    // The address of the detail page: links are resolved against it, and after each click the
    // browser must still be at it.
    const QUrl page = browser->source();
    EXPECT_TRUE(browser->toHtml().contains(QStringLiteral("<img"))) << browser->toHtml().toStdString();
    EXPECT_FALSE(BvnSaveWidgetPicture(m_view.get(), QStringLiteral("entrybrowser")).isEmpty());

    const struct
    {
        QString link;
        QString opened; // empty: nothing opens
    } cases[] = {
        {m_attachments + QStringLiteral("/report.pdf"),
         QUrl::fromLocalFile(m_attachments + QStringLiteral("/report.pdf")).toString()},
        {QStringLiteral("https://example.com/x?a=1"), QStringLiteral("https://example.com/x?a=1")},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {m_dir.filePath(QStringLiteral("outside.pdf")), QString()},
        {m_attachments + QStringLiteral("/../outside.pdf"), QString()},
        {QStringLiteral("ftp://example.com/f"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Drops what the earlier cases opened, so the count below is this link's alone.
        BvnTestOpener().Reset();
        // The browser's own signal stands in for a click on a link, so links the page does not
        // contain can be tried too. The link is resolved against the page first, as one within the
        // page would be.
        emit browser->anchorClicked(page.resolved(QUrl(c.link)));
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
        } else {
            ASSERT_EQ(BvnTestOpener().Records().size(), 1);
            EXPECT_EQ(BvnTestOpener().Records().first().url.toString(), c.opened);
        }
        EXPECT_EQ(browser->source(), page);
        EXPECT_TRUE(browser->isVisible());
    }
}

TEST_F(DataViewTest, ColumnsShowTheirValuesUncutUpToAMostWidthAndTheLastFillsTheWindow)
{
    const QString longText = QStringLiteral("a comment that goes on and on ").repeated(8);
    Open({DataFile(QStringLiteral("data.csv"),
                   QStringLiteral("Name,Email,Comments,When\r\n"
                                  "Anna Lindqvist,anna.lindqvist@example.com,\"%1\",noon\r\n"
                                  "Ben,ben@example.com,short,2026-01-02 03:04:05\r\n")
                       .arg(longText))});
    // The widths are read only after the resize has been handled, since the last column depends on
    // the window's width.
    m_view->resize(1300, 600);
    QApplication::processEvents();
    CVirtualGridCtrl* grid = Grid();
    const QFontMetrics metrics(grid->font());
    for (const auto& [column, widest] :
         {std::pair{0, "Anna Lindqvist"}, std::pair{1, "anna.lindqvist@example.com"}}) {
        SCOPED_TRACE(widest);
        // Wider than the longest value, so nothing is cut, yet less than twice as wide, so no
        // space is wasted. Both limits are measured in the grid's own font and hold whatever font
        // the machine has.
        EXPECT_GT(grid->columnWidth(column), metrics.horizontalAdvance(QString::fromLatin1(widest)));
        EXPECT_LT(grid->columnWidth(column), 2 * metrics.horizontalAdvance(QString::fromLatin1(widest)));
    }
    // The long comment is cut at the most width; the window is not made of
    // one column.
    EXPECT_LT(grid->columnWidth(2), metrics.horizontalAdvance(longText));
    EXPECT_GT(grid->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("a comment that goes on")));
    EXPECT_LT(grid->columnWidth(2), grid->viewport()->width() / 3);
    // The last column takes the rest of the window.
    int total = 0;
    for (int column = 0; column < grid->GetColumnCount(); ++column)
        total += grid->columnWidth(column);
    // Equal to the pixel: the columns leave no gap at the right and need no sideways scrolling.
    EXPECT_EQ(total, grid->viewport()->width());
    EXPECT_GT(grid->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("2026-01-02 03:04:05")));
    EXPECT_FALSE(BvnSaveWidgetPicture(m_view.get(), QStringLiteral("entrybrowser")).isEmpty());
}

TEST_F(DataViewTest, EscapeClosesTheViewerAsCloseDoes)
{
    Open({DataFile(QStringLiteral("data.csv"), QStringLiteral("Name\r\nAnna\r\n"))});
    DoubleClickRow(1);
    // The double click has written one detail page. Its path is taken now, to see after closing
    // that the file is gone.
    const QStringList pages = m_view->GetPagePaths();
    ASSERT_EQ(pages.size(), 1);
    Tabs()->setCurrentIndex(0);
    // A size the other tests do not use, so the check at the end cannot pass with a place kept
    // from one of them.
    m_view->resize(710, 430);
    QTest::keyClick(Grid(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->isVisible());
    // Escape ends the dialog as rejected, while the Close button ends it with IDOK; rows, pages
    // and the window's place are treated alike in both.
    EXPECT_EQ(m_view->result(), QDialog::Rejected);
    EXPECT_EQ(Grid()->GetRowCount(), 0) << "the rows are let go with the window";
    EXPECT_FALSE(QFileInfo::exists(pages.first()));

    Open({DataFile(QStringLiteral("data.csv"), QStringLiteral("Name\r\nAnna\r\n"))});
    // The new viewer takes its size from the place kept when the first was closed with Escape.
    EXPECT_EQ(m_view->size(), QSize(710, 430));
}

TEST_F(DataViewTest, EnterDoesNotCloseF1OpensHelpAndClosePlacesTheNextViewerAndDeletesPages)
{
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QStringLiteral("https://maker.example"));
    Open({DataFile(QStringLiteral("data.csv"), QStringLiteral("Name\r\nAnna\r\nBen\r\n"))});
    // The keys go to the grid, to the dialog itself and to the Close button. A dialog commonly
    // takes Enter as a press of its default or focused button, so each of them could close the
    // window.
    for (QWidget* target : {static_cast<QWidget*>(Grid()), static_cast<QWidget*>(m_view.get()),
                            static_cast<QWidget*>(Button(CDlgDataView::IDC_CLOSE))}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            EXPECT_TRUE(m_view->isVisible()) << key;
        }
    }
    QTest::keyClick(Grid(), Qt::Key_F1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    // The address is the site set above with the path of the viewer's help page after it.
    EXPECT_EQ(BvnTestOpener().Records().first().url.toString(),
              QStringLiteral("https://maker.example/forms/help/v40/data-viewer.html"));

    DoubleClickRow(2);
    Tabs()->setCurrentIndex(0);
    DoubleClickRow(1);
    const QStringList pages = m_view->GetPagePaths();
    // Each submission looked at has its own page file, and going back to the grid deletes none:
    // both are there until the window closes.
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages)
        EXPECT_TRUE(QFileInfo::exists(page));

    m_view->move(40, 30);
    m_view->resize(700, 420);
    QTest::mouseClick(Button(CDlgDataView::IDC_CLOSE), Qt::LeftButton);
    EXPECT_FALSE(m_view->isVisible());
    EXPECT_EQ(m_view->result(), IDOK);
    EXPECT_EQ(Grid()->GetRowCount(), 0) << "the rows are let go with the window";
    for (const QString& page : pages)
        EXPECT_FALSE(QFileInfo::exists(page)) << page.toStdString();
    QString placement;
    // Closing has stored the window's place among the user's settings, from which the next viewer
    // takes it.
    ASSERT_TRUE(CQletConfigControl().GetUserSettingValue(QString::fromLatin1(CDlgDataView::kPlacementKey),
                                                         placement));

    Open({DataFile(QStringLiteral("data.csv"), QStringLiteral("Name\r\nAnna\r\n"))});
    EXPECT_EQ(m_view->size(), QSize(700, 420));
}

} // namespace
