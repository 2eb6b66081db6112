// Main of the test programs with windows: a QApplication on the offscreen
// platform, the private folders of every test process (testfolders.h), and
// the recording prompt service and opener installed, checked after each test.
#include <QApplication>
#include <gtest/gtest.h>

#include "ProcessSetup.h"
#include "RecordingPrompts.h"
#include "testfolders.h"

namespace {
// Runs before the result printer, so that its failures belong to the test.
class CPromptCheck : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (BvnTestPrompts().PendingAnswers() > 0)
            ADD_FAILURE() << BvnTestPrompts().PendingAnswers() << " queued answer(s) were never asked for";
        BvnTestPrompts().Reset();
    }
};
} // namespace

int main(int argc, char** argv)
{
    // Set up as the program sets itself up (a write past a file-size
    // limit fails rather than ending the process).
    BvnPrepareProcess();
    const CBvnTestFolders folders;
    QApplication app(argc, argv);
    CBvnTestFolders::InitSettingKeys();
    BvnSetPromptService(&BvnTestPrompts());
    BvnSetOpener(&BvnTestOpener());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new CPromptCheck);
    if (printer)
        listeners.Append(printer);
    return RUN_ALL_TESTS();
}
