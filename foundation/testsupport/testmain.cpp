// Shared main of every test program without windows: each process gets its
// own private folders (testfolders.h).
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProcessSetup.h"
#include "testfolders.h"

int main(int argc, char** argv)
{
    // Set up as the program sets itself up (a write past a file-size
    // limit fails rather than ending the process).
    BvnPrepareProcess();
    const CBvnTestFolders folders;
    QCoreApplication app(argc, argv);
    CBvnTestFolders::InitSettingKeys();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
