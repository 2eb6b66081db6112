// The services the application makes at start-up: the string table, the
// shell over the prompt service and the settings access.
#include <gtest/gtest.h>

#include "QletClassFactory.h"
#include "QletConfigControl.h"
#include "RecordingMainWindow.h"
#include "RecordingPrompts.h"

// Init for the test, Close after it.
class ClassFactoryTest : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs; that does no harm, as
    // Close also answers 1 without an Init.
    void SetUp() override { ASSERT_EQ(CQletClassFactory::Init(), 1); }
    void TearDown() override { CQletClassFactory::Close(); }
};

// Uses no fixture because it has to begin before any Init. The factory's state is static and
// shared by the whole process, so this also relies on other tests leaving it closed, as the
// fixture does.
TEST(ClassFactory, GettersAnswerOnlyBetweenInitAndClose)
{
    EXPECT_EQ(CQletClassFactory::Close(), 1); // without Init
    EXPECT_EQ(CQletClassFactory::GetStringTable(), nullptr);

    EXPECT_EQ(CQletClassFactory::Init(), 1);
    ASSERT_NE(CQletClassFactory::GetStringTable(), nullptr);
    EXPECT_EQ(CQletClassFactory::GetStringTable()->GetString(0x1001), "Please provide the form name.");
    // The cast gives nullptr both for a missing object and for one of another class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<CQletConfigControl*>(CQletClassFactory::GetConfigControl()), nullptr);
    EXPECT_NE(CQletClassFactory::GetOSShell(), nullptr);

    EXPECT_EQ(CQletClassFactory::Close(), 1);
    EXPECT_EQ(CQletClassFactory::GetStringTable(), nullptr);
    EXPECT_EQ(CQletClassFactory::GetOSShell(), nullptr);
    EXPECT_EQ(CQletClassFactory::GetConfigControl(), nullptr);
    EXPECT_EQ(CQletClassFactory::Close(), 1); // twice
}

TEST_F(ClassFactoryTest, TheStringTableHasFourTextsAndNothingElse)
{
    CAbstractStringTable* table = CQletClassFactory::GetStringTable();
    EXPECT_EQ(table->GetString(0x1000), "Select Output Folder");
    EXPECT_EQ(table->GetString(0x1002),
              "The form name can contain only the letters a-z and A-Z, "
              "the digits 0-9 and _ (underscore). The first character should not be a digit");
    // Last of the four ids, 0x1000 to 0x1003; 0x1001 is compared in the test above. The ids tried
    // next include 0x1004, the first past the end, and 0x2001, which shares its low bits with
    // 0x1001.
    EXPECT_FALSE(table->GetString(0x1003).isEmpty());
    // Ids whose low bits name an entry of the table but are not its ids.
    for (unsigned id : {0x1004u, 0x1FFFu, 0x2001u, 0x0001u, 0x0u})
        EXPECT_EQ(table->GetString(id), "") << std::hex << id;
}

TEST_F(ClassFactoryTest, TheShellsFolderChooserBelongsToTheMainWindow)
{
    // Never handed to the shell, which has to find it by itself as the parent of its prompts, so
    // it must exist before the first call.
    CRecordingMainWindow mainWindow;
    CAbstractOSShell* shell = CQletClassFactory::GetOSShell();
    // Filled beforehand to show that a cancelled chooser answers 0 and leaves the caller's path
    // alone, while a chosen folder answers 1 and replaces it.
    QString chosen = "/home/ann/forms";

    BvnTestPrompts().QueueCancel();
    EXPECT_EQ(shell->BrowseForFolder("Select Output Folder", "/home/ann/out", chosen), 0);
    EXPECT_EQ(chosen, "/home/ann/forms");
    const SPromptRecord& asked = BvnTestPrompts().Last();
    EXPECT_EQ(asked.kind, EPromptKind::Folder);
    EXPECT_EQ(asked.folderChooser.title, "Select Output Folder");
    EXPECT_EQ(asked.folderChooser.startSelection, "/home/ann/out");
    EXPECT_EQ(asked.folderChooser.parent, &mainWindow);

    BvnTestPrompts().QueuePath("/home/ann/site");
    EXPECT_EQ(shell->BrowseForFolder("Select Output Folder", "/home/ann/out", chosen), 1);
    EXPECT_EQ(chosen, "/home/ann/site");
}

TEST_F(ClassFactoryTest, TheShellShowsATextOfTheTableWithOK)
{
    CRecordingMainWindow mainWindow;
    BvnTestPrompts().QueueButton(IDOK);
    CQletClassFactory::GetOSShell()->ShowMessage(0x1002);
    // Checked first, so that Last() is known to be the one box this call raised.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SMessageBox& box = BvnTestPrompts().Last().messageBox;
    EXPECT_EQ(box.text, "The form name can contain only the letters a-z and A-Z, "
                        "the digits 0-9 and _ (underscore). The first character should not be a digit");
    // OK is the only answer the box offers.
    EXPECT_EQ(box.Answers(), QList<int>({IDOK}));
    EXPECT_EQ(box.parent, &mainWindow);
}
