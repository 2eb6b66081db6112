// The main window's private requests: sent and answered at once, or posted
// and handled from the event loop; nothing without a main window.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "RecordingMainWindow.h"
#include "StepdeckTestPages.h"

namespace {
using SRequest = CRecordingMainWindow::SRequest;

// Clicks a button of a page.
void ClickOn(CSamplePage& page, unsigned id)
{
    QTest::mouseClick(page.Control<QPushButton>(id), Qt::LeftButton);
}

// A main window that is not a recording one: a plain object and a handler.
class CCountingHandler : public IMainWindowRequestHandler
{
public:
    int calls = 0;
    qintptr OnMainWindowRequest(unsigned, quintptr, qintptr) override { return ++calls; }
};
} // namespace

TEST(MainWindowRequest, APageSendsTheSaveRequestAndGetsTheAnswer)
{
    CRecordingMainWindow mainWindow;
    mainWindow.SetAnswer(WM_ASKSAVEDOCUMENT, 6);
    CSamplePage page;
    SHostedPages shown({&page});
    ClickOn(page, IDC_SAMPLE_SAVE);
    EXPECT_EQ(mainWindow.Requests(), QList<SRequest>({{WM_ASKSAVEDOCUMENT, 2300, 0}}));
    EXPECT_EQ(page.saveAnswer, 6);
}

TEST(MainWindowRequest, APostedRequestArrivesOnlyFromTheEventLoop)
{
    CRecordingMainWindow mainWindow;
    CSamplePage page;
    SHostedPages shown({&page});
    ClickOn(page, IDC_SAMPLE_PREVIEW);
    EXPECT_TRUE(mainWindow.Requests().isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mainWindow.Requests(), QList<SRequest>({{WM_SHOWPREVIEW, 0, 0}}));
}

TEST(MainWindowRequest, WithoutAMainWindowNothingHappensAndASendAnswersZero)
{
    ASSERT_EQ(BvnGetMainWindow(), nullptr);
    CSamplePage page;
    SHostedPages shown({&page});
    ClickOn(page, IDC_SAMPLE_SAVE);
    EXPECT_EQ(page.saveAnswer, 0);
    ClickOn(page, IDC_SAMPLE_PREVIEW);
    // A main window that comes later gets nothing of what was posted before.
    CRecordingMainWindow mainWindow;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(mainWindow.Requests().isEmpty());
}

TEST(MainWindowRequest, OnlyTheLastRegisteredWindowGetsRequestsUntilItIsDestroyed)
{
    CCountingHandler first, second;
    QObject firstWindow;
    auto secondWindow = std::make_unique<QObject>();
    BvnRegisterMainWindow(&firstWindow, &first);
    BvnRegisterMainWindow(secondWindow.get(), &second);
    EXPECT_EQ(BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 2), 1);
    EXPECT_EQ(first.calls, 0);
    // An event sent straight to the first window no longer reaches its handler.
    CMainWindowRequestEvent direct(WM_SWITCHVIEWMODE, 1, 0);
    QCoreApplication::sendEvent(&firstWindow, &direct);
    EXPECT_EQ(first.calls, 0);

    secondWindow.reset();
    EXPECT_EQ(BvnGetMainWindow(), nullptr);
    EXPECT_EQ(BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 2), 0);
    EXPECT_EQ(second.calls, 1);
}
