// The about box, the string dictionary editor and the message decoder.
#include <QTest>
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "BVNConfigSettings.h"
#include "PasswordCipher.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "ShellDialogs.h"
#include "WidgetPictures.h"
#include "testsettings.h"

// Drives the shell dialogs through scripted answers. A dialog test queues a lambda and then calls
// DoModal; the lambda inspects the live dialog, clicks the button that ends it and leaves what it
// saw in captured locals, which are checked after DoModal returns. The lambda therefore has to be
// queued first. The message decoder needs no dialog: its texts go through EncryptText and back
// through DecryptMessageText under a key set for the test.
TEST(ShellDialogs, TheAboutBoxNamesTheProgramAndItsVersionAndOKClosesIt)
{
    BvnTestPrompts().Reset();
    QString shownText;
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        // Controls carry their numeric id as object name, so a lookup turns the id into decimal
        // text first.
        for (const int id :
             {CAboutDlg::IDC_ABOUT_TOP, CAboutDlg::IDC_ABOUT_MIDDLE, CAboutDlg::IDC_ABOUT_BOTTOM}) {
            auto* area = shown->findChild<QLabel*>(QString::number(id));
            ASSERT_NE(area, nullptr) << id;
            shownText += area->text();
        }
        auto* icon = shown->findChild<QLabel*>(QString::number(CAboutDlg::IDC_ABOUT_ICON));
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_FALSE(BvnSaveWidgetPicture(shown, "appcore", "about").isEmpty());
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    CAboutDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "About Brevanto Forms");
    EXPECT_TRUE(shownText.contains("Brevanto Forms"));
    // An empty version would let the next check pass for whatever text is shown, since a string
    // contains the empty string.
    ASSERT_FALSE(CBVNConfigSettings::GetProgramVersion().isEmpty());
    EXPECT_TRUE(shownText.contains(CBVNConfigSettings::GetProgramVersion())) << shownText.toStdString();
    EXPECT_EQ(dialog.findChild<QPushButton*>(QString::number(IDCANCEL)), nullptr);
}

TEST(ShellDialogs, TheStringEditorShowsItsTwoColumnsAndBothButtonsOnlyClose)
{
    const struct
    {
        int button;
        const char* text;
        int result;
    } buttons[] = {{IDOK, "&Save && Close", QDialog::Accepted},
                   {IDCANCEL, "&Ignore Changes && Close", QDialog::Rejected}};
    for (const auto& test : buttons) {
        SCOPED_TRACE(test.text);
        BvnTestPrompts().Reset();
        // A settings file that cannot be opened counts as empty bytes, so one absent both before
        // and after compares equal.
        const QByteArray settingsBefore = [] {
            QFile file(BvnSettingsFilePath(false));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            auto* list = shown->findChild<CReportCtrl*>(QString::number(CDlgStringEditor::IDC_STRING_LIST));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->columnCount(), 2);
            EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Default String");
            EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Updated string");
            EXPECT_EQ(list->columnWidth(0), 240);
            EXPECT_EQ(list->columnWidth(1), 240);
            EXPECT_EQ(list->GetItemCount(), 0);
            EXPECT_FALSE(BvnSaveWidgetPicture(shown, "appcore", "string-editor").isEmpty());
            auto* button = shown->findChild<QPushButton*>(QString::number(test.button));
            ASSERT_NE(button, nullptr);
            // text() returns the raw label: the single ampersand marks the shortcut key, the
            // doubled one is drawn as one ampersand, and both belong to the comparison.
            EXPECT_EQ(button->text(), test.text);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        CDlgStringEditor dialog;
        EXPECT_EQ(dialog.DoModal(), test.result);
        EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Edit Script String Dictionary");
        QFile after(BvnSettingsFilePath(false));
        // Accepted and Rejected differ only in the result; the settings file has to keep its bytes
        // either way.
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), settingsBefore);
    }
}

TEST(ShellDialogs, MessageTextsAreDecipheredWithTheirLineBreaks)
{
    // In C++ source "a\\nb" is four characters, with a backslash and an n, and has to come back as
    // three with a real line break. The last row holds a real break and a backslash followed by a
    // space, and both stay as they are.
    const struct
    {
        QString plain;
        QString shown;
    } texts[] = {
        {"a\\nb", "a\nb"},
        {"no breaks here", "no breaks here"},
        {"two\\nlines\\n", "two\nlines\n"},
        {"a real\nbreak and a \\ alone", "a real\nbreak and a \\ alone"},
    };
    BvnSetAppSettingValue("PasswordCipherKey", "a key of the test");
    for (const auto& test : texts) {
        QString hex;
        ASSERT_EQ(EncryptText(test.plain, hex), 1) << test.plain.toStdString();
        EXPECT_EQ(DecryptMessageText(hex), test.shown) << test.plain.toStdString();
    }
    // Not a cipher text: nothing to show.
    EXPECT_EQ(DecryptMessageText("not hex"), "");
    BvnRemoveAppSettingValue("PasswordCipherKey");
}
