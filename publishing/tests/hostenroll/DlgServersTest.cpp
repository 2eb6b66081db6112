// "My Servers" over an array of server profiles: what it shows, what the
// user's clicks change, and what its run reports to the caller.
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include "DlgServers.h"
#include "HostEnrollFixture.h"
#include "WidgetPictures.h"

namespace {
// Drives the server list dialog with real mouse and key events and checks its widgets, its return
// values, the caller's array and the stored file. A test queues a handler with QueueDialog and
// then calls DoModal, which runs the handler while the dialog is open, so the handler must end by
// closing the dialog. Answers to message boxes and handlers for nested wizards are queued just
// before the click that brings them up. The dialog works on the fixture's m_profiles through a
// pointer, so its edits can be checked there after DoModal returns.
const QString kServerPictures = QStringLiteral("hostenroll");

// What the detail fields show, gathered in one value so that a single EXPECT_EQ compares all four.
// The label is part of it because it changes with the profile's kind: "User Name:" for FTP,
// "Publish Folder:" for a copy to a folder.
struct SDetails
{
    QString server;
    QString label;
    QString userOrFolder;
    QString webAddress;
    bool operator==(const SDetails&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable fields when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SDetails& d)
{
    return out << d.server.toStdString() << " | " << d.label.toStdString() << " | "
               << d.userOrFolder.toStdString() << " | " << d.webAddress.toStdString();
}

SDetails ShownDetails(QWidget* dialog)
{
    return {Control<QLineEdit>(dialog, IDC_EDIT_SERVER)->text(),
            Control<QLabel>(dialog, IDC_STATIC_USER_OR_FOLDER)->text(),
            Control<QLineEdit>(dialog, IDC_EDIT_USER_OR_FOLDER)->text(),
            Control<QLineEdit>(dialog, IDC_EDIT_SERVER_WEB_ADDRESS)->text()};
}

QListWidget* ServerList(QWidget* dialog)
{
    return Control<QListWidget>(dialog, IDC_LIST_SERVERS);
}

QStringList ListedNames(QWidget* dialog)
{
    QStringList names;
    for (int i = 0; i < ServerList(dialog)->count(); ++i)
        names << ServerList(dialog)->item(i)->text();
    return names;
}

// Clicks through the viewport because an item view takes its mouse events there, and
// visualItemRect gives viewport coordinates. Selection then changes by the list's own handling, as
// for a user, not by a setCurrentRow call. The row must exist.
void ClickEntry(QWidget* dialog, int row)
{
    QListWidget* list = ServerList(dialog);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A file that cannot be opened reads as empty bytes.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const SDetails kFtpDetails{"ftp.example.org", "User Name:", "webmaster", "http://www.example.org"};
// The server shown is the host of the web address, not the "old.example.org" stored in the
// profile's login info.
const SDetails kFolderDetails{"intranet.example.org", "Publish Folder:", "/srv/www",
                              "http://intranet.example.org/forms"};
} // namespace

// GoogleTest builds a new fixture object for each test, so m_profiles starts empty unless the test
// calls AddProfiles.
class DlgServersTest : public CHostEnrollTest
{
protected:
    // An FTP profile, a folder profile and a third FTP one, saved.
    void AddProfiles()
    {
        CServerProfile ftp;
        ftp.SetProfileName("Main site");
        ftp.SetWebAddress("www.example.org");
        ftp.SetFTPLoginInfo("ftp.example.org", "webmaster", "secret", 0, 1);
        m_profiles.AddProfile(ftp);
        CServerProfile folder;
        folder.SetProfileName("Intranet");
        folder.SetWebAddress("intranet.example.org/forms");
        folder.SetUploadType(eUploadTypeCopyToFolder);
        // A server name that differs from the web address's host, so the tests can tell which of
        // the two the details and the removal question use.
        folder.SetFTPLoginInfo("old.example.org", "", "", 0, 1);
        folder.GenerateFoldersFromWebPublishFolder("/srv/www");
        m_profiles.AddProfile(folder);
        CServerProfile third;
        third.SetProfileName("Shop");
        third.SetWebAddress("shop.example.org");
        third.SetFTPLoginInfo("ftp.shop.example.org", "owner", "", 0, 1);
        m_profiles.AddProfile(third);
        // Puts the three profiles on disk before a dialog opens, which gives the Escape test a
        // stored file to compare with.
        m_profiles.Save();
    }
};

TEST_F(DlgServersTest, EmptyArrayShowsNothingAndCloseStoresIt)
{
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "My Servers");
        EXPECT_EQ(shown->objectName(), "1556");
        EXPECT_EQ(ServerList(shown)->count(), 0);
        EXPECT_EQ(ShownDetails(shown), SDetails({"", "User Name:", "", ""}));
        // Nothing to act on: no question, no wizard.
        ClickButton(shown, IDC_BUTTON_MODIFY);
        ClickButton(shown, IDC_BUTTON_DELETE);
        ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLastSelectedServerIndex(), -1);
    EXPECT_EQ(dialog.IsModified(), 0);
    // The one record is the dialog itself, so neither Modify nor Delete asked or opened anything.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    // SetUp removes the file, so its existence here shows that OK wrote even an empty array.
    EXPECT_TRUE(QFile::exists(CServerProfileArray::GetFilePath()));
}

TEST_F(DlgServersTest, ShowsTheSelectedProfileByItsKind)
{
    AddProfiles();
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([&dialog](QDialog* shown) {
        EXPECT_EQ(ListedNames(shown), QStringList({"Main site", "Intranet", "Shop"}));
        EXPECT_EQ(ServerList(shown)->currentRow(), 0);
        EXPECT_EQ(ShownDetails(shown), kFtpDetails);
        // Selecting the first entry on opening is not counted as a change.
        EXPECT_EQ(dialog.IsModified(), 0);
        BvnSaveWidgetPicture(shown, kServerPictures, "ftp");

        // A mere click on another entry counts as a change.
        ClickEntry(shown, 1);
        EXPECT_EQ(ShownDetails(shown), kFolderDetails);
        EXPECT_NE(dialog.IsModified(), 0);
        BvnSaveWidgetPicture(shown, kServerPictures, "folder");

        // F1 opens the dialog's help page.
        QTest::keyClick(ServerList(shown), Qt::Key_F1);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_TRUE(BvnTestOpener().Records()[0].url.toString().endsWith("/my-servers-dialog.html"));
        ClickButton(shown, IDOK);
    });
    // Set after the handler is queued but still in time for F1, as the handler does not run before
    // DoModal.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org/");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLastSelectedServerIndex(), 1);
}

TEST_F(DlgServersTest, DeleteAsksByServerNameAndSelectsTheNeighbour)
{
    AddProfiles();
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        // No keeps the profile.
        ClickEntry(shown, 1);
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        BvnTestPrompts().QueueButton(IDNO);
        ClickButton(shown, IDC_BUTTON_DELETE);
        // A folder profile is named by its server name too.
        EXPECT_EQ(LastMessageBox().text, "Do you want to remove the server old.example.org from the list?");
        EXPECT_EQ(LastMessageBox().buttons, EMessageButtons::YesNo);
        EXPECT_EQ(LastMessageBox().icon, EMessageIcon::None);
        EXPECT_EQ(ServerList(shown)->count(), 3);

        // The second entry goes: the first is selected and shown.
        BvnTestPrompts().QueueButton(IDYES);
        // Row 1 is still selected after the No, so this removes "Intranet" without another click
        // on it.
        ClickButton(shown, IDC_BUTTON_DELETE);
        EXPECT_EQ(ListedNames(shown), QStringList({"Main site", "Shop"}));
        EXPECT_EQ(ServerList(shown)->currentRow(), 0);
        // Qt keeps the current row and the selection apart, so both are checked.
        EXPECT_TRUE(ServerList(shown)->item(0)->isSelected());
        EXPECT_EQ(ShownDetails(shown), kFtpDetails);

        // The first entry goes: the new first one is selected and shown.
        BvnTestPrompts().QueueButton(IDYES);
        ClickButton(shown, IDC_BUTTON_DELETE);
        EXPECT_EQ(LastMessageBox().text, "Do you want to remove the server ftp.example.org from the list?");
        EXPECT_EQ(ListedNames(shown), QStringList{"Shop"});
        EXPECT_TRUE(ServerList(shown)->item(0)->isSelected());
        EXPECT_EQ(ShownDetails(shown),
                  SDetails({"ftp.shop.example.org", "User Name:", "owner", "http://shop.example.org"}));

        // The last one goes: nothing is left to show.
        BvnTestPrompts().QueueButton(IDYES);
        ClickButton(shown, IDC_BUTTON_DELETE);
        EXPECT_EQ(ServerList(shown)->count(), 0);
        EXPECT_EQ(ShownDetails(shown), SDetails({"", "User Name:", "", ""}));
        ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLastSelectedServerIndex(), -1);
    EXPECT_EQ(m_profiles.GetSize(), 0);
    // A fresh array loaded from the file shows that the removals were stored on OK, not just made
    // in memory.
    CServerProfileArray stored;
    stored.Load();
    EXPECT_EQ(stored.GetSize(), 0);
}

TEST_F(DlgServersTest, EscapeAfterARemovalStoresNothing)
{
    AddProfiles();
    // Read before the dialog runs, to be compared byte for byte afterwards.
    const QByteArray before = FileText(CServerProfileArray::GetFilePath());
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        BvnTestPrompts().QueueButton(IDYES);
        // No entry was clicked, so the removal hits the first one, selected on opening.
        ClickButton(shown, IDC_BUTTON_DELETE);
        QTest::keyClick(ServerList(shown), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Two entries remain in the list, yet a cancelled run reports no selection.
    EXPECT_EQ(dialog.GetLastSelectedServerIndex(), -1);
    EXPECT_NE(dialog.IsModified(), 0);
    // The caller's array keeps the removal; the stored file does not.
    EXPECT_EQ(m_profiles.GetSize(), 2);
    EXPECT_EQ(FileText(CServerProfileArray::GetFilePath()), before);
}

TEST_F(DlgServersTest, DoubleClickModifiesAndAddAppendsThroughTheWizard)
{
    AddProfiles();
    QTemporaryDir published;
    // Serves the very folder that is typed into the wizard below as the copy target, so what is
    // copied there can be reached at the web address entered.
    ASSERT_TRUE(m_web.Start(published.path(), "stock"));
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        // The modify wizard opens on the entry double-clicked; Cancel there
        // changes nothing.
        BvnTestPrompts().QueueDialog([](QDialog* wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Modify server wizard : Server Info");
            EXPECT_EQ(PageControl(wizard, IDC_EDIT_WEB_ADDRESS)->text(), "shop.example.org");
            ClickCancel(wizard);
        });
        QListWidget* list = ServerList(shown);
        // As a window system delivers a double click: press, release, press,
        // double click, release.
        const QPoint at = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(dialog.IsModified(), 1); // by the click's selection

        BvnTestPrompts().QueueDialog([&](QDialog* wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Add Server Wizard : Server Info");
            EXPECT_EQ(PageControl(wizard, IDC_EDIT_WEB_ADDRESS)->text(), "");
            SetText(wizard, IDC_EDIT_WEB_ADDRESS, WebAddressNoScheme());
            QTest::mouseClick(PageControl<QRadioButton>(wizard, IDC_RADIO_COPY), Qt::LeftButton);
            ClickNext(wizard);
            SetText(wizard, IDC_EDIT_FOLDER, published.path());
            // Next on the folder page brings up this warning, so its answer must be waiting before
            // the click.
            BvnTestPrompts().QueueButton(IDOK); // the data-folder warning
            ClickNext(wizard);
            ClickFinish(wizard);
        });
        ClickButton(shown, IDC_BUTTON_ADD);
        // The new entry is named by the host alone, without the port, and goes to the end.
        EXPECT_EQ(ListedNames(shown), QStringList({"Main site", "Intranet", "Shop", "127.0.0.1"}));
        EXPECT_EQ(ServerList(shown)->currentRow(), 3);
        EXPECT_EQ(ShownDetails(shown),
                  SDetails({"127.0.0.1", "Publish Folder:", published.path(), m_web.Address()}));
        ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLastSelectedServerIndex(), 3);
    // The cancelled wizard left the third profile's address as it was.
    EXPECT_EQ(m_profiles.GetAt(2)->GetWebAddress(), "http://shop.example.org");
}

TEST_F(DlgServersTest, CloseWithAnArrayThatCannotBeSavedStillEndsWithOk)
{
    // Puts a plain file where the profiles' folder belongs, so saving fails on the path itself;
    // TearDown removes that file.
    BlockProfilesFolder();
    CDlgServers dialog(&m_profiles);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        // Answers the error box that the failed save raises while the dialog is closing.
        BvnTestPrompts().QueueButton(IDOK);
        ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Compares just the start of the text, up to the system's wording for a path component that is
    // not a folder.
    EXPECT_TRUE(LastMessageBox().text.startsWith("Error saving server list (" +
                                                 CServerProfileArray::GetFilePath() + "): Not a directory"))
        << LastMessageBox().text.toStdString();
    EXPECT_EQ(LastMessageBox().icon, EMessageIcon::Error);
}
