// The transfer progress window and the status window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DlgFTPProgress.h"
#include "StatusDisplay.h"
#include "WidgetPictures.h"
#include "qtprinters.h"

namespace {
// Drives a real transfer progress dialog and a real status window through their public calls, then
// checks their child controls, the log text and the event handling. The dialog tests follow the
// life of a transfer: BeforeConnect, reports, AfterDisConnect, and at the end a button click or
// the modal loop. Controls are looked up by their numeric ID, written in decimal as the object
// name. The control declared here only counts cancel requests, so a test can tell whether a cancel
// went to it or to the window. The status tests also destroy the window behind its holder's back.
class CCountingControl : public CAbstractFTPProgressControl
{
public:
    int cancels = 0;
    void OnCancel() override { ++cancels; }
};

// GoogleTest builds a new fixture for each test, so no log text or button state carries over from
// one test to the next.
class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test looks for controls in a dialog
        // that was not created.
        ASSERT_TRUE(m_dlg.Create(nullptr));
        m_dlg.setWindowTitle("Testing the publish folder ...");
    }
    // Both the type and the object name must match; findChild gives null when either differs.
    template <typename T> T* Control(int id) { return m_dlg.findChild<T*>(QString::number(id)); }
    QPushButton* CancelButton() { return Control<QPushButton>(CDlgFTPProgress::IDC_BUTTON_CANCEL); }
    QPushButton* CloseButton() { return Control<QPushButton>(CDlgFTPProgress::IDC_BUTTON_CLOSE); }
    QProgressBar* Bar() { return Control<QProgressBar>(CDlgFTPProgress::IDC_PROGRESS); }

    CDlgFTPProgress m_dlg;
};

TEST_F(ProgressWindowTest, TheLogCollectsProgressLinesAndErrors)
{
    // An error entry is an empty line, the heading and the text, each ended by CR LF, even when it
    // is the first entry.
    m_dlg.ReportError("x");
    EXPECT_EQ(m_dlg.GetErrorLog(), "\r\nError:\r\nx\r\n");

    // The log is compared as a whole below, so the first error has to be gone before the new lines
    // arrive.
    m_dlg.EmptyMessages();
    m_dlg.BeforeConnect(0);
    m_dlg.ReportProgress("Connecting to ftp.example.org ...");
    m_dlg.ReportProgress("Uploading contact.php");
    m_dlg.ReportError("The server refused the file: 550 Permission denied");
    // The three counting calls must leave the log alone: the expected text ends with the error
    // reported before them.
    m_dlg.StartReportInstallProgress(5);
    m_dlg.ReportInstallProgress(3);
    m_dlg.ReportTransferProgress(10, 100);
    EXPECT_EQ(m_dlg.GetErrorLog(),
              "Connecting to ftp.example.org ...\r\nUploading contact.php\r\n\r\nError:\r\n"
              "The server refused the file: 550 Permission denied\r\n");
    EXPECT_EQ(m_dlg.ProcessMessage(nullptr), 0);
    BvnSaveWidgetPicture(&m_dlg, "widgetry");

    // ShowMessage replaces the whole log and adds no line end, unlike ReportProgress.
    m_dlg.ShowMessage("Only this");
    EXPECT_EQ(m_dlg.GetErrorLog(), "Only this");
}

TEST_F(ProgressWindowTest, ALongLogShowsItsLastLine)
{
    m_dlg.BeforeConnect(0);
    for (int i = 0; i < 40; ++i)
        m_dlg.ReportProgress(QStringLiteral("Uploading file %1").arg(i));
    QScrollBar* bar = Control<QPlainTextEdit>(CDlgFTPProgress::IDC_EDIT_MESSAGES)->verticalScrollBar();
    // Without a scroll range the next check would pass as 0 == 0, so 40 lines must be more than
    // the box can show.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Scrolled to the top by hand, so that ReDisplay itself has to bring the last line back.
    bar->setValue(0);
    m_dlg.ReDisplay();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ProgressWindowTest, BeforeConnectShowsTheWindowWithCancelUnlessModeOne)
{
    for (int mode : {0, 1, 2, -1}) {
        SCOPED_TRACE(mode);
        // Starting the bar and ending the connection first leaves Close enabled and Cancel
        // disabled, so BeforeConnect has to set the buttons anew for each mode.
        m_dlg.StartReportInstallProgress(3);
        m_dlg.AfterDisConnect();
        m_dlg.BeforeConnect(mode);
        EXPECT_TRUE(m_dlg.isVisible());
        EXPECT_FALSE(Bar()->isVisible());
        EXPECT_FALSE(CloseButton()->isEnabled());
        EXPECT_EQ(CancelButton()->isEnabled(), mode != 1);
    }
    m_dlg.AfterDisConnect();
    EXPECT_TRUE(CloseButton()->isEnabled());
    EXPECT_FALSE(CancelButton()->isEnabled());
}

TEST_F(ProgressWindowTest, CountedStepsShowTheBarFromOne)
{
    m_dlg.BeforeConnect(0);
    EXPECT_FALSE(Bar()->isVisible());
    m_dlg.StartReportInstallProgress(5);
    EXPECT_TRUE(Bar()->isVisible());
    // Steps count from 1: five steps give the range 1 to 5, and the bar stands at 1 before any
    // step is reported.
    EXPECT_EQ(Bar()->minimum(), 1);
    EXPECT_EQ(Bar()->maximum(), 5);
    EXPECT_EQ(Bar()->value(), 1);
    m_dlg.ReportInstallProgress(4);
    EXPECT_EQ(Bar()->value(), 4);
    // ReDisplay also ends the counted display: it hides the bar and disables Cancel, which
    // BeforeConnect(0) had enabled.
    m_dlg.ReDisplay();
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_FALSE(CancelButton()->isEnabled());
}

TEST_F(ProgressWindowTest, CancelAsksTheProgressControlOrCancelsTheWindow)
{
    CCountingControl control;
    m_dlg.SetProgressControll(&control);
    m_dlg.BeforeConnect(0);
    m_dlg.ReportProgress("Uploading");
    QTest::mouseClick(CancelButton(), Qt::LeftButton);
    // Escape takes the same route as the button. With a control set, each asks it once, giving 2,
    // and the window stays open with its log unchanged.
    QTest::keyClick(&m_dlg, Qt::Key_Escape);
    EXPECT_EQ(control.cancels, 2);
    EXPECT_TRUE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.GetErrorLog(), "Uploading\r\n");

    // Without a control the same click rejects the dialog. This also drops the pointer to the
    // local control, which is destroyed before the fixture's dialog.
    m_dlg.SetProgressControll(nullptr);
    QTest::mouseClick(CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
    EXPECT_EQ(control.cancels, 2);
}

TEST_F(ProgressWindowTest, CloseHidesTheWindowKeepingItsLogAndEndsTheModalLoop)
{
    m_dlg.BeforeConnect(0);
    m_dlg.ReportError("Login failed");
    // Close is disabled from BeforeConnect until this call; without it the click below would do
    // nothing and the modal loop would not end.
    m_dlg.AfterDisConnect();
    bool closedInLoop = false;
    // Queued before the loop starts, because ShowModalLoop blocks; a zero timer fires only once
    // events are processed, so the click happens inside the loop.
    QTimer::singleShot(0, &m_dlg, [&] {
        closedInLoop = true;
        QTest::mouseClick(CloseButton(), Qt::LeftButton);
    });
    m_dlg.ShowModalLoop();
    EXPECT_TRUE(closedInLoop);
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_EQ(m_dlg.GetErrorLog(), "\r\nError:\r\nLogin failed\r\n");

    // On a hidden window it returns at once.
    bool ranInLoop = false;
    QTimer::singleShot(0, &m_dlg, [&] { ranInLoop = true; });
    m_dlg.ShowModalLoop();
    EXPECT_FALSE(ranInLoop);
    // The timer is still pending and its lambda refers to the local flag, so it has to fire before
    // the flag goes out of scope.
    QApplication::processEvents();
}

TEST_F(ProgressWindowTest, TheModalLoopEndsWhenTheWindowIsDestroyed)
{
    // QPointer turns null when the dialog is destroyed, so it can still be asked after the loop.
    QPointer<CDlgFTPProgress> dlg = new CDlgFTPProgress;
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->BeforeConnect(0);
    // Deletes the dialog from inside its own loop, so ShowModalLoop must return without touching
    // its members again.
    QTimer::singleShot(0, [&] { delete dlg.data(); });
    dlg->ShowModalLoop();
    EXPECT_TRUE(dlg.isNull());
}

class StatusDisplayTest : public ::testing::Test
{
protected:
    QProgressBar* Bar() const
    {
        return m_status.GetWindow()->findChild<QProgressBar*>(QString::number(CStatusDisplay::IDC_PROGRESS));
    }
    QString Text() const
    {
        return m_status.GetWindow()
            ->findChild<QLabel*>(QString::number(CStatusDisplay::IDC_STATIC_STATUS))
            ->text();
    }

    CStatusDisplay m_status;
};

TEST_F(StatusDisplayTest, ProgressStandsAtDoneTimesEightyOverTotalAndPumpsEvents)
{
    m_status.Show("Downloading submissions ...");
    ASSERT_NE(m_status.GetWindow(), nullptr);
    EXPECT_TRUE(m_status.GetWindow()->isVisible());
    EXPECT_EQ(Text(), "Downloading submissions ...");
    EXPECT_EQ(Bar()->minimum(), 0);
    EXPECT_EQ(Bar()->maximum(), 100);

    // The bar is done * 80 / total: 250 of 1000 gives 20. The order matters, since the case
    // without a total expects the 20 left by the case before it. The large cases need a product
    // wider than 32 bits: 100000000 * 80 is 8000000000, above the 32-bit limit of 4294967295.
    const struct
    {
        quint32 total;
        quint32 done;
        int bar;
    } cases[] = {
        {100, 100, 80},
        {1000, 250, 20},
        {0, 500, 20}, // no total: the bar stays
        {3000000000u, 1500000000u, 40},
        {200000000u, 100000000u, 40},
        {4294967295u, 4294967295u, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // A queued call runs only when events are processed, so the flag shows that OnProgress
        // itself pumps them.
        bool pumped = false;
        QMetaObject::invokeMethod(
            qApp, [&] { pumped = true; }, Qt::QueuedConnection);
        int cancel = 0;
        m_status.OnProgress(c.total, c.done, cancel);
        EXPECT_EQ(Bar()->value(), c.bar);
        EXPECT_EQ(cancel, 0);
        EXPECT_TRUE(pumped);
    }
    m_status.UpdateStatus("Saving the files ...");
    EXPECT_EQ(Text(), "Saving the files ...");
    BvnSaveWidgetPicture(m_status.GetWindow(), "widgetry");
}

TEST_F(StatusDisplayTest, ShowMakesANewWindowWhenItsWindowWentWithItsOwner)
{
    m_status.Show("First");
    EXPECT_EQ(m_status.GetWindow()->parentWidget(), nullptr);
    // The window is deleted directly, without telling m_status; the next Show has to notice and
    // make another.
    delete m_status.GetWindow();

    auto* main = new QMainWindow;
    main->show();
    m_status.Show("Second");
    ASSERT_NE(m_status.GetWindow(), nullptr);
    // The main window was not passed to Show, which still takes it as the parent.
    EXPECT_EQ(m_status.GetWindow()->parentWidget(), main);
    EXPECT_EQ(Text(), "Second");
    m_status.SetProgress(30);
    EXPECT_EQ(Bar()->value(), 30);

    // Qt deletes children with their parent, so the status window goes too and GetWindow() must
    // turn null.
    delete main;
    EXPECT_EQ(m_status.GetWindow(), nullptr);
    // Without a window both calls do nothing; the 50 is not kept for the next window, whose bar
    // starts at 0.
    m_status.SetProgress(50);
    m_status.UpdateStatus("No window");
    m_status.Show("Third");
    ASSERT_NE(m_status.GetWindow(), nullptr);
    EXPECT_EQ(Text(), "Third");
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_TRUE(m_status.GetWindow()->isVisible());
}
} // namespace
