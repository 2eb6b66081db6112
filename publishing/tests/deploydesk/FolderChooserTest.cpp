// The remote folder chooser over a real FTP server: the tree is read one
// level at a time, and the chosen item's path starts at the publish folder.
#include <QTreeWidget>

#include "DlgFolderList.h"
#include "FTPClient.h"
#include "FTPUploadAdapter.h"
#include "FolderTree.h"
#include "RecordingPrompts.h"
#include "SwiftInstallFixture.h"
#include "SwiftInstallWrapper.h"
#include "WidgetPictures.h"
#include "deploydeskids.h"

namespace {
// Looks at direct children only and compares the whole text of the first column; gives null when
// none matches.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    return nullptr;
}

// In name order: servers list folders in any order.
QStringList ChildNames(QTreeWidgetItem* parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names.append(parent->child(i)->text(0));
    names.sort();
    return names;
}

// The tree keeps the reading state of a folder on its item. An item without such data gives 0, as
// toInt does for an empty variant.
int ItemMark(QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}
} // namespace

// Each test runs the chooser against the FTP server of the base fixture. The checks sit in a
// queued lambda that works on the open dialog and closes it, and the returned path is compared
// afterwards. The server's command log tells whether a folder was read again.
class FolderChooserTest : public CSwiftInstallFixture
{
protected:
    void SetUp() override
    {
        CSwiftInstallFixture::SetUp();
        BvnTestPrompts().Reset();
        // A fatal failure inside StartServers ends only that function; this macro ends SetUp as
        // well, before m_ftp is used.
        ASSERT_NO_FATAL_FAILURE(StartServers());
        // mkpath makes the parents too, so "forms" and "contact" each have a sub-folder, while
        // "empty" has none.
        for (const char* folder : {"public_html/forms/contact/old", "public_html/empty"})
            ASSERT_TRUE(QDir(m_ftp->Root()).mkpath(QString::fromLatin1(folder)));
    }
    void TearDown() override
    {
        // Checked before the reset: an answer still waiting means a dialog never opened, and then
        // the checks in its lambda never ran.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnTestPrompts().Reset();
        CSwiftInstallFixture::TearDown();
    }
    // How many commands the server received on that folder.
    int TimesEntered(const QString& folder) const
    {
        // The space before and the line end after make the whole path match, so a command on
        // "/public_html/forms/contact" is not counted for "/public_html/forms".
        return int(m_ftp->CommandLog().count(u' ' + folder + u'\n'));
    }
};

TEST_F(FolderChooserTest, ReadsFoldersWhenFirstExpandedAndGivesTheChosenPath)
{
    CSwiftInstallWrapper wrapper(nullptr);
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgFolderList::IDD));
        EXPECT_EQ(dialog->windowTitle(), "Select Folder");
        EXPECT_FALSE(wrapper.GetProgressDialog()->isVisible());
        auto* tree = dialog->findChild<CFolderTree*>(QString::number(IDC_TREE_FOLDERS));
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), "[ public_html ]");
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(ChildNames(root), (QStringList{"empty", "forms"}));

        QTreeWidgetItem* forms = ChildNamed(root, QStringLiteral("forms"));
        QTreeWidgetItem* empty = ChildNamed(root, QStringLiteral("empty"));
        ASSERT_TRUE(forms && empty);
        // A folder that has sub-folders holds this one placeholder until it is expanded, which
        // gives the item something to expand.
        EXPECT_EQ(ChildNames(forms), QStringList{"Loading ..."});
        EXPECT_EQ(ItemMark(forms), CFolderTree::kSubFoldersNotRead);
        EXPECT_FALSE(forms->isExpanded());
        EXPECT_EQ(empty->childCount(), 0);
        EXPECT_EQ(ItemMark(empty), CFolderTree::kSubFoldersRead);

        // Expanding reads the folder once; a folder without sub-folders is
        // never read again.
        const int emptyEntered = TimesEntered(QStringLiteral("/public_html/empty"));
        forms->setExpanded(true);
        empty->setExpanded(true);
        EXPECT_GT(TimesEntered(QStringLiteral("/public_html/forms")), 0);
        EXPECT_EQ(TimesEntered(QStringLiteral("/public_html/empty")), emptyEntered);
        // The children are there as soon as setExpanded returns, and the placeholder is gone.
        EXPECT_EQ(ChildNames(forms), QStringList{"contact"});
        EXPECT_EQ(ItemMark(forms), CFolderTree::kSubFoldersRead);
        QTreeWidgetItem* contact = ChildNamed(forms, QStringLiteral("contact"));
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(ChildNames(contact), QStringList{"Loading ..."});
        // Closing and opening again must use the items already in the tree, so the server's count
        // has to stay the same.
        forms->setExpanded(false);
        const int formsEntered = TimesEntered(QStringLiteral("/public_html/forms"));
        forms->setExpanded(true);
        EXPECT_EQ(TimesEntered(QStringLiteral("/public_html/forms")), formsEntered);

        tree->setCurrentItem(contact);
        BvnSaveWidgetPicture(dialog, QStringLiteral("deploydesk"));
        dialog->accept();
    });
    // Starts with a text of its own, so that the assignment by the call can be seen.
    QString folder = QStringLiteral("before");
    EXPECT_TRUE(wrapper.ShowSelectFolderDlg(&m_profile, folder));
    EXPECT_EQ(folder, "/public_html/forms/contact");
}

TEST_F(FolderChooserTest, OkWithoutASelectionGivesAnEmptyPathAndCancelKeepsTheFolder)
{
    // OK without a choice counts as success and overwrites the folder with an empty path; Cancel
    // gives false and leaves the caller's text alone.
    const struct
    {
        bool ok;
        bool result;
        const char* folder;
    } cases[] = {{true, true, ""}, {false, false, "before"}};
    for (const auto& c : cases) {
        CSwiftInstallWrapper wrapper(nullptr);
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>(QString::number(IDC_TREE_FOLDERS));
            tree->clearSelection();
            c.ok ? dialog->accept() : dialog->reject();
        });
        QString folder = QStringLiteral("before");
        EXPECT_EQ(wrapper.ShowSelectFolderDlg(&m_profile, folder), c.result) << c.ok;
        EXPECT_EQ(folder, c.folder) << c.ok;
    }
}

TEST_F(FolderChooserTest, ARootWrittenWithBackslashesIsListedAndJoinedWithSlashes)
{
    CFTPClient client(nullptr);
    ASSERT_EQ(client.Login(QString::fromLatin1(m_ftp->Address()), QString::fromLatin1(CFtpTestServer::kUser),
                           QString::fromLatin1(CFtpTestServer::kPassword), 1, 21),
              1);
    // The dialog uses the adapter and the adapter uses the client, so they are declared in that
    // order and destroyed in the reverse one.
    CFTPUploadAdapter uploader(&client);
    CDlgFolderList dialog(QStringLiteral("\\public_html\\forms"), &uploader, nullptr);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* tree = shown->findChild<QTreeWidget*>(QString::number(IDC_TREE_FOLDERS));
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // The root item shows the path as it was given; only the path put together for the caller
        // uses slashes.
        EXPECT_EQ(root->text(0), "[ \\public_html\\forms ]");
        ASSERT_EQ(ChildNames(root), QStringList{"contact"});
        root->child(0)->setExpanded(true);
        // Also guards the next line, which takes the first child without looking whether there is
        // one.
        ASSERT_EQ(ChildNames(root->child(0)), QStringList{"old"});
        tree->setCurrentItem(root->child(0)->child(0));
        shown->accept();
    });
    dialog.DoModal();
    // The root's backslashes become slashes and the names of the chosen branch are added:
    // "\public_html\forms", "contact" and "old" give this path.
    EXPECT_EQ(dialog.GetSelectedFolderPath(), "/public_html/forms/contact/old");
}

TEST_F(FolderChooserTest, MoreChoicesInOneSessionThanTheEngineHasChannelsEachListTheServer)
{
    // Each choice logs in with a client of its own, which the clean-up
    // thread ends: its channel must come back for the next ones.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        CSwiftInstallWrapper wrapper(nullptr);
        // Filled in the lambda but compared after the call, where an ASSERT ends the whole test at
        // the first bad round and not just the lambda.
        QStringList listed;
        BvnTestPrompts().QueueDialog([&listed](QDialog* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>(QString::number(IDC_TREE_FOLDERS));
            listed = ChildNames(tree->topLevelItem(0));
            dialog->reject();
        });
        QString folder;
        EXPECT_FALSE(wrapper.ShowSelectFolderDlg(&m_profile, folder));
        ASSERT_EQ(listed, (QStringList{"empty", "forms"})) << wrapper.GetErrorLog().toStdString();
    }
    // Only the choosers were shown: no engine failed to start.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 25);
}
