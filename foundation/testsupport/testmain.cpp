// Shared main of every test program without windows: each process gets its
// own private folders (testfolders.h). Built with BVN_TEST_GUI it makes a
// QGuiApplication on the offscreen platform, for programs that draw pictures
// with fonts but show no window.
#ifdef BVN_TEST_GUI
#include <QGuiApplication>
using BvnTestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BvnTestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

#include "ProcessSetup.h"
#include "testfolders.h"

int main(int argc, char** argv)
{
    // Set up as the program sets itself up (a write past a file-size
    // limit fails rather than ending the process).
    BvnPrepareProcess();
    const CBvnTestFolders folders;
    BvnTestApplication app(argc, argv);
    CBvnTestFolders::InitSettingKeys();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
