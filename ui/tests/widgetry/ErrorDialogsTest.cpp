// The errors dialog, the error dialog with details, the solution-search link
// and the error message box: what they show, what Ignore and the details
// toggle do, and the solution-search request they open.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "CommonDialogTestUtils.h"
#include "DlgErrorWithDetails.h"
#include "DlgErrors.h"
#include "RecordingPrompts.h"
#include "SolutionSearchLink.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {
// Kept without the closing slash: SetUp stores the site with one added, while the expected
// addresses below append paths that begin with their own slash.
const QString kErrSite = QStringLiteral("https://maker.example.org");
const QString kErrSearchPage = kErrSite + "/forms/troubleshoot/checksol.php?err=";

// The text the "err" value of a solution-search address carries.
QString ErrSearchedText(const QString& address)
{
    // An address of another form comes back inside a marker text, so the comparison in the test
    // fails and prints the whole address instead of a cut-off piece of it.
    if (!address.startsWith(kErrSearchPage))
        return QStringLiteral("<not a solution search: %1>").arg(address);
    QByteArray value = address.mid(kErrSearchPage.size()).toLatin1();
    // The plus signs have to go before the percent decoding. A real plus travels as %2B, so
    // "a%2Bb+c" first becomes "a%2Bb c" and then "a+b c"; in the other order both would end up as
    // spaces.
    value.replace('+', ' ');
    return QUrl::fromPercentEncoding(value);
}

// How far the window's outer bottom edge lies below the control's.
int ErrBottomGap(QWidget* window, QWidget* control)
{
    // The frame rectangle of a top-level window is in screen coordinates, hence the mapping of the
    // control to the screen. Adding y and height avoids QRect::bottom(), which is one less. With a
    // frame at y 100 and 200 high, and a control at screen y 265 and 25 high, the gap is 300 - 290
    // = 10.
    const QRect frame = window->frameGeometry();
    return frame.y() + frame.height() - (control->mapToGlobal(QPoint(0, 0)).y() + control->height());
}

} // namespace

// Gives the tests a known web site, which the search and help addresses are built from. A test
// queues its callback or button first and then opens the dialog or box: the queued step runs while
// the modal call is still waiting, and has to close the dialog itself. What was shown and which
// addresses were opened is read afterwards from the shared recorders.
class ErrorDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnSetAppSettingValue("MakerSiteURL", kErrSite + "/"); }
    // The value is removed rather than emptied, because an empty site is a state of its own that
    // hides the links. This also undoes the empty value some tests leave behind.
    void TearDown() override { BvnRemoveAppSettingValue("MakerSiteURL"); }
};

// Checks the two-text form of SetErrors. The line break before "Warnings:" belongs to the warnings
// part, so a report of warnings alone starts with an empty line and a report of errors alone ends
// without a break. Line ends are evened out: CR LF stays, a lone LF becomes CR LF and a lone CR is
// dropped, which turns "a\r\nb\nc\rd" into "a\r\nb\r\ncd".
TEST_F(ErrorDialogsTest, TheReportOfErrorsAndWarningsHasCRLFLineEndsAndAnyErrorTakesIgnoreAway)
{
    const QString rule = QStringLiteral("-------------------------"); // 25 hyphens
    const struct
    {
        const char* name;
        QString errors, warnings;
        QString report;
        // Whether Ignore is offered depends on the errors text being empty, so it is also offered
        // when there is nothing to report.
        bool ignore;
    } cases[] = {
        {"both", "e", "w", "Errors:\r\n" + rule + "\r\ne\r\nWarnings:\r\n" + rule + "\r\nw", false},
        {"warnings alone", "", "w1\nw2", "\r\nWarnings:\r\n" + rule + "\r\nw1\r\nw2", true},
        {"errors alone, mixed line ends", "a\r\nb\nc\rd", "", "Errors:\r\n" + rule + "\r\na\r\nb\r\ncd",
         false},
        {"nothing", "", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgErrors dialog(true);
        dialog.SetErrors(c.errors, c.warnings);
        EXPECT_EQ(dialog.GetText(), c.report);
        // The callback can capture by reference because DoModal runs it within the same pass of
        // the loop, while the case and the dialog still exist.
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Errors/Warnings while generating the code");
            EXPECT_EQ(DlgControl<QLabel>(d, IDC_STATIC_HEADING)->text(),
                      "There were errors/warnings while generating the code.");
            QPlainTextEdit* text = DlgControl<QPlainTextEdit>(d, IDC_EDIT_ERRORS);
            EXPECT_TRUE(text->isReadOnly());
            // A copy, since QString::replace changes the string in place and the case is const.
            // The edit box hands its lines back with LF, so the CR LF of the report must be
            // reduced before comparing.
            QString shown = c.report;
            EXPECT_EQ(text->toPlainText(), shown.replace("\r\n", "\n"));
            // isVisible is true for a control only while its window is shown too, so this has to
            // be asked inside the callback and not after DoModal.
            EXPECT_EQ(DlgControl(d, IDC_BUTTON_IGNORE)->isVisible(), c.ignore);
            if (QString(c.name) == "both")
                BvnSaveWidgetPicture(d, "widgetry");
            QTest::mouseClick(DlgControl<QPushButton>(d, IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        // OK leaves the flag unset, even in the cases where Ignore was on offer.
        EXPECT_FALSE(dialog.IsIgnore());
    }
}

// Ignore and OK both make DoModal return Accepted, so a caller that wants to tell them apart has
// to ask IsIgnore afterwards.
TEST_F(ErrorDialogsTest, IgnoreClosesTheDialogAsOKAndIsRemembered)
{
    CDlgErrors dialog(true);
    dialog.SetErrors(QString(), QStringLiteral("The form has no submit button."));
    BvnTestPrompts().QueueDialog(
        [](QDialog* d) { QTest::mouseClick(DlgControl<QPushButton>(d, IDC_BUTTON_IGNORE), Qt::LeftButton); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsIgnore());
}

// In this form the first argument is the heading and the list makes up the report: one CR LF at
// the start, then CR LF CR LF after each entry. Unlike the two-text form it doesn't recognise an
// existing CR LF, so "Kept\r\nas is" comes out with two CRs before the LF.
TEST_F(ErrorDialogsTest, TheListFormEndsEachEntryWithAnEmptyLineAndNeverOffersIgnore)
{
    // The id has to be in the string table for the title to resolve to this text.
    BvnRegisterStrings({{62020, "Problems while opening the project"}});
    CDlgErrors dialog(true);
    dialog.SetTitle(62020);
    const CStringArrayEx list{"Missing file a.css", "Line one\nline two", "Kept\r\nas is"};
    dialog.SetErrors(QStringLiteral("These files could not be read:"), &list);
    // Only LF becomes CR LF: a CR before it stays.
    EXPECT_EQ(dialog.GetText(),
              "\r\nMissing file a.css\r\n\r\nLine one\r\nline two\r\n\r\nKept\r\r\nas is\r\n\r\n");
    EXPECT_FALSE(dialog.IsIgnoreAllowed());
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Problems while opening the project");
        EXPECT_EQ(DlgControl<QLabel>(d, IDC_STATIC_HEADING)->text(), "These files could not be read:");
        EXPECT_FALSE(DlgControl(d, IDC_BUTTON_IGNORE)->isVisible());
        d->reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
}

// The report holds an ampersand, quotes and a percent sign on purpose. Unescaped, the ampersand
// would end the "err" value early and "100% w" would read as a broken escape, so the decoded value
// equals the report only if the link escapes them.
TEST_F(ErrorDialogsTest, TheSolutionLinkSearchesForTheReportOnlyWhenClickedAndIsHiddenWithoutASite)
{
    CDlgErrors dialog(false);
    dialog.SetErrors(QStringLiteral("Field 'e-mail' & 'name': 100% wrong"), QString());
    BvnTestPrompts().QueueDialog([&](QDialog* d) {
        auto* link = DlgControl<CSolutionSearchLink>(d, IDC_LINK_SOLUTIONS);
        EXPECT_EQ(link->text(), "Click here for solutions");
        EXPECT_EQ(link->toolTip(), "Search Brevanto Forms Knowledgebase for solutions");
        EXPECT_EQ(ErrSearchedText(link->GetURL()), dialog.GetText());
        // Asked after GetURL and before the click: working out the address must not open it.
        EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        // FullyEncoded keeps the escapes in the address, so the helper decodes them exactly once.
        EXPECT_EQ(ErrSearchedText(BvnTestOpener().Records()[0].url.toString(QUrl::FullyEncoded)),
                  dialog.GetText());
        d->accept();
    });
    dialog.DoModal();

    // No web site: the link is not shown, and the report stays whole.
    BvnSetAppSettingValue("MakerSiteURL", "");
    CDlgErrors noSite(false);
    noSite.SetErrors(QStringLiteral("Upload failed"), QString());
    // Counted beforehand so that the check below allows for one new record, the dialog itself. A
    // message box about the empty site would make it two.
    const auto prompts = BvnTestPrompts().Records().size();
    BvnTestPrompts().QueueDialog([&](QDialog* d) {
        EXPECT_FALSE(DlgControl(d, IDC_LINK_SOLUTIONS)->isVisible());
        EXPECT_FALSE(BvnSaveWidgetPicture(d, "widgetry", "errors-nosite").isEmpty());
        d->accept();
    });
    noSite.DoModal();
    EXPECT_EQ(BvnTestPrompts().Records().size(), prompts + 1) << "no message about the missing site";
    // Still the one address from the click in the first dialog, as the recorder isn't reset in
    // between.
    EXPECT_EQ(BvnTestOpener().Records().size(), 1);

    // An empty text leaves a link as it was.
    CSolutionSearchLink link;
    link.SetError(QString());
    EXPECT_TRUE(link.GetURL().isEmpty());
}

// The third argument, the help page, is empty here, which keeps the troubleshoot link hidden
// although a web site is set. The toggle is pressed twice, so the layout is checked hidden, shown
// and hidden again.
TEST_F(ErrorDialogsTest, DetailsOpenHiddenAndTheToggleMovesTheButtonsBelowTheBoxThatStays)
{
    CDlgErrorWithDetails dialog(QStringLiteral("The upload failed."),
                                QStringLiteral("Connecting to ftp.example.org\r\n550 Permission denied\n"),
                                QString());
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* details = DlgControl<QPlainTextEdit>(d, IDC_EDIT_DETAILS);
        auto* message = DlgControl<QPlainTextEdit>(d, IDC_EDIT_MESSAGE);
        auto* button = DlgControl<QPushButton>(d, IDC_BUTTON_DETAILS);
        auto* ok = DlgControl<QPushButton>(d, IDOK);
        EXPECT_EQ(d->windowTitle(), "Error");
        EXPECT_EQ(message->toPlainText(), "The upload failed.");
        EXPECT_FALSE(DlgControl<QLabel>(d, IDC_STATIC_ICON)->pixmap().isNull());
        EXPECT_FALSE(DlgControl(d, IDC_LINK_TROUBLESHOOT)->isVisible());

        // The buttons and links 5 pixels below the box that stays, the
        // window's bottom 10 pixels below OK.
        const auto expectBelow = [&](QWidget* box) {
            // Hidden controls are included, so they have to move along with the rest.
            // QRect::bottom() is the last row inside the box, hence the + 1: a box at y 10 and 60
            // high has bottom() 69, and the controls start at 75. The cast gives the list a single
            // element type.
            for (int id : {int(IDOK), IDC_BUTTON_DETAILS, IDC_LINK_TROUBLESHOOT, IDC_LINK_SOLUTIONS})
                EXPECT_EQ(DlgControl(d, id)->y(), box->geometry().bottom() + 1 + 5) << id;
            EXPECT_EQ(ErrBottomGap(d, ok), 10);
        };
        EXPECT_FALSE(details->isVisible());
        EXPECT_FALSE(DlgControl(d, IDC_STATIC_DETAILS)->isVisible());
        EXPECT_EQ(button->text(), "Show &Details >>");
        expectBelow(message);
        BvnSaveWidgetPicture(d, "widgetry", "hidden");

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(details->isVisible());
        EXPECT_EQ(button->text(), "<< Hide &Details");
        // The details keep their closing line feed; just the CR LF is shown as LF.
        EXPECT_EQ(details->toPlainText(), "Connecting to ftp.example.org\n550 Permission denied\n");
        expectBelow(details);
        BvnSaveWidgetPicture(d, "widgetry", "shown");

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(details->isVisible());
        expectBelow(message);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
}

// Runs the dialog with a help page in three settings. The details decide whether there is a
// button, and the web site decides whether there are links.
TEST_F(ErrorDialogsTest, WithoutDetailsThereIsNoDetailsButtonAndTheLinksSearchAndHelp)
{
    const QString details = QStringLiteral("Server said:\r\n421 Too many users");
    struct
    {
        const char* name;
        QString details;
        bool button;
        bool site;
    } cases[] = {{"without details", QString(), false, true},
                 {"with details", details, true, true},
                 {"without a web site", details, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass expects exactly one opened address, so the records of the pass before have to
        // go.
        BvnTestOpener().Reset();
        // The empty site stays set until TearDown, so this case has to be the last in the table; a
        // case after it would find no links.
        if (!c.site)
            BvnSetAppSettingValue("MakerSiteURL", "");
        CDlgErrorWithDetails dialog(QStringLiteral("Could not connect."), c.details,
                                    QStringLiteral("ftp-problems.html"));
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            EXPECT_EQ(DlgControl(d, IDC_BUTTON_DETAILS)->isVisible(), c.button);
            EXPECT_FALSE(DlgControl(d, IDC_EDIT_DETAILS)->isVisible());
            if (!c.site) {
                // Neither the solution search nor the help page can be reached.
                EXPECT_FALSE(DlgControl(d, IDC_LINK_SOLUTIONS)->isVisible());
                EXPECT_FALSE(DlgControl(d, IDC_LINK_TROUBLESHOOT)->isVisible());
                EXPECT_FALSE(BvnSaveWidgetPicture(d, "widgetry", "error-details-nosite").isEmpty());
                d->accept();
                return;
            }
            // The search is for the details as given, a line feed and the message.
            auto* link = DlgControl<CSolutionSearchLink>(d, IDC_LINK_SOLUTIONS);
            // The line feed is there even when the details are empty, so the first case searches
            // for "\nCould not connect.". The CR LF inside the details is left as it is.
            EXPECT_EQ(ErrSearchedText(link->GetURL()), c.details + "\nCould not connect.");
            auto* troubleshoot = DlgControl(d, IDC_LINK_TROUBLESHOOT);
            ASSERT_TRUE(troubleshoot->isVisible());
            QTest::mouseClick(troubleshoot, Qt::LeftButton);
            ASSERT_EQ(BvnTestOpener().Records().size(), 1);
            // The page name given to the constructor is appended to the help folder of the site.
            EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
                      kErrSite + "/forms/help/v40/ftp-problems.html");
            d->accept();
        });
        dialog.DoModal();
    }
}

// Answers the box three times: search, OK, and OK without a web site. The custom buttons take
// their ids in order from IDCUSTOM1, while defaultButton counts from 0, so 1 is OK.
TEST_F(ErrorDialogsTest, TheErrorMessageBoxOffersTheSolutionSearchBesideTheDefaultOK)
{
    BvnTestPrompts().QueueButton(IDCUSTOM1);
    CXErrorMessageBox::ShowErrorMessage(QStringLiteral("Upload failed: 550 a/b"), true);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SMessageBox& box = BvnTestPrompts().Last().messageBox;
    EXPECT_EQ(box.caption, "Brevanto Forms: Error");
    EXPECT_EQ(box.text, "Upload failed: 550 a/b");
    EXPECT_EQ(box.icon, EMessageIcon::Warning);
    EXPECT_EQ(box.customButtons, (QStringList{"Search for Solutions", "OK"}));
    EXPECT_EQ(box.defaultButton, 1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    // The search carries the message alone, with no heading around it. Spaces become plus signs,
    // the colon %3A and the slash %2F.
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(QUrl::FullyEncoded),
              kErrSearchPage + "Upload+failed%3A+550+a%2Fb");

    // OK opens nothing; without a web site the box offers OK only.
    BvnTestPrompts().QueueButton(IDCUSTOM1 + 1);
    CXErrorMessageBox::ShowErrorMessage(QStringLiteral("Upload failed"), false);
    BvnSetAppSettingValue("MakerSiteURL", "");
    // With no custom buttons the box falls back to the standard OK, so the answer is IDOK here and
    // not an id counted from IDCUSTOM1.
    BvnTestPrompts().QueueButton(IDOK);
    CXErrorMessageBox::ShowErrorMessage(QStringLiteral("Upload failed"), false);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 3);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Upload failed");
    EXPECT_TRUE(BvnTestPrompts().Last().messageBox.customButtons.isEmpty());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::OK);
    // The single address is the one from the first box; neither of the later two added another.
    EXPECT_EQ(BvnTestOpener().Records().size(), 1);
}
