/*
 * Tests the list of ready-made expressions, first the reading of its text file and then the dialog
 * that offers the records. A helper writes a temporary file and points the application setting at
 * it, which is how the dialog finds its data; the setting outlives a dialog, so tests set or
 * remove it themselves. For the modal dialog a handler is queued before DoModal and acts on the
 * shown controls. The chosen expression is read from m_strRegExp afterwards.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingPrompts.h"
#include "RegExpListDlg.h"
#include "WidgetPictures.h"
#include "checkrulesids.h"
#include "testsettings.h"

namespace {
// A list file of these bytes named by the application setting.
class CRegExpListFile
{
public:
    // The file is closed before its path is published, so that its content is fully written when a
    // dialog loads it.
    explicit CRegExpListFile(const QByteArray& content)
    {
        const QString path = m_dir.filePath(QStringLiteral("regexps.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), path);
    }

private:
    // Deletes the directory with the file when this object is destroyed, so the object has to live
    // until loading is done.
    QTemporaryDir m_dir;
};

QStringList RecordTexts(const CRegExpListDlg& dialog)
{
    // Joins each record as name|expression|description, in the order of the file and not in the
    // sorted order of the dialog.
    QStringList texts;
    for (const CRegExpListDlg::SRegExpData& record : dialog.GetRecords())
        texts << record.strName + u'|' + record.strRegExp + u'|' + record.strDesc;
    return texts;
}

// Zip comes first on purpose: in the file it is record 0 and Email record 1, but sorted by name
// they change places.
const QByteArray kZipAndEmail = "EXPNAME=Zip\nREGEXP=^[0-9]{5}$\nDESC=Five digits\n"
                                "EXPNAME=Email\nREGEXP=^.+@.+$\nDESC=An address\n";

// Controls carry their numeric id, written in decimal, as object name.
template <typename T> T* ListControl(QWidget* window, int id)
{
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}
} // namespace

TEST(RegExpListFile, RecordsCompleteOnceTheirThreeKeysAreSetInAnyOrder)
{
    // A record is finished as soon as name, expression and description all have a value, whichever
    // comes last; what is unfinished at the end of the file is dropped. Blanks before a key are
    // skipped but those after a value belong to it, so "^[0-9]*$  " keeps its two. Each byte
    // becomes one character, which turns \xe9 into U+00E9.
    struct SCase
    {
        const char* name;
        QByteArray content;
        QStringList records;
    } cases[] = {
        {"comment first",
         "; ready-made\nEXPNAME=Digits\nREGEXP=^[0-9]*$\nDESC=Only digits\n",
         {"Digits|^[0-9]*$|Only digits"}},
        {"other order",
         "DESC=Only digits\nREGEXP=^[0-9]*$\nEXPNAME=Digits\n",
         {"Digits|^[0-9]*$|Only digits"}},
        {"indented key, trailing blanks kept",
         "EXPNAME=Digits\n \t REGEXP=^[0-9]*$  \nDESC=Only digits",
         {"Digits|^[0-9]*$  |Only digits"}},
        {"keys are case-sensitive", "EXPNAME=Digits\nregexp=^[0-9]*$\nDESC=Only digits\n", {}},
        {"an empty value completes nothing",
         "EXPNAME=Digits\nREGEXP=^[0-9]*$\nDESC=\n; DESC=later\nDESC=Only digits\n",
         {"Digits|^[0-9]*$|Only digits"}},
        {"a key again replaces its value",
         "EXPNAME=First\nEXPNAME=Second\nREGEXP=x\nDESC=d\n",
         {"Second|x|d"}},
        {"a comment is not a key", "EXPNAME=a\nREGEXP=b\n;DESC=c\n", {}},
        {"carriage returns end lines, bytes are characters",
         "EXPNAME=Caf\xe9\r\nREGEXP=^[a-z]*$\r\nDESC=No \xbf\r\n",
         {"Caf\u00e9|^[a-z]*$|No \u00bf"}},
        {"a byte-order mark is text",
         "\xef\xbb\xbf"
         "EXPNAME=a\nREGEXP=b\nDESC=c\n",
         {}},
        {"two records, the last one unfinished",
         kZipAndEmail + "EXPNAME=Lost\nREGEXP=y\n",
         {"Zip|^[0-9]{5}$|Five digits", "Email|^.+@.+$|An address"}},
    };
    for (const SCase& c : cases) {
        // Has to stay alive for both loads below, as its destructor removes the file.
        const CRegExpListFile file(c.content);
        CRegExpListDlg dialog;
        EXPECT_TRUE(dialog.LoadRegExpFile()) << c.name;
        EXPECT_EQ(RecordTexts(dialog), c.records) << c.name;
        // Loading again starts from an empty list.
        EXPECT_TRUE(dialog.LoadRegExpFile()) << c.name;
        EXPECT_EQ(RecordTexts(dialog), c.records) << c.name;
    }
}

TEST(RegExpListFile, AMissingSettingOrFileGivesNoRecords)
{
    CRegExpListDlg dialog;
    // First a setting that names a file which does not exist, then no setting at all; both make
    // loading return false.
    BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), QStringLiteral("/nonexistent/regexps.txt"));
    EXPECT_FALSE(dialog.LoadRegExpFile());
    BvnRemoveAppSettingValue(QStringLiteral("RegExpFilePath"));
    EXPECT_FALSE(dialog.LoadRegExpFile());
    EXPECT_TRUE(dialog.GetRecords().isEmpty());
}

TEST(RegExpListFile, TheInstalledListHoldsValidExpressions)
{
    // Reads the settings file named at build time and takes the list's path from its "values"
    // object, so this test checks the list that the application is configured with and not a
    // sample.
    QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QJsonObject values =
        QJsonDocument::fromJson(settings.readAll()).object().value("values").toObject();
    BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), values.value("RegExpFilePath").toString());
    CRegExpListDlg dialog;
    // Stops here if the file cannot be loaded, since the loop over no records would find nothing
    // to check.
    ASSERT_TRUE(dialog.LoadRegExpFile());
    EXPECT_GE(dialog.GetRecords().size(), 5);
    for (const CRegExpListDlg::SRegExpData& record : dialog.GetRecords())
        EXPECT_TRUE(QRegularExpression(record.strRegExp).isValid()) << record.strName.toStdString();
}

TEST(RegExpListDlg, ListsNamesSortedAndSelectsTheRecordOfTheCurrentPattern)
{
    const CRegExpListFile file(kZipAndEmail);
    CRegExpListDlg dialog;
    // The expression of the Email record, which makes that line the current one when the dialog
    // opens.
    dialog.m_strRegExp = QStringLiteral("^.+@.+$");
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* list = ListControl<QListWidget>(shown, IDC_LIST_REGEXPS);
        // An ASSERT in the handler leaves only the handler; it protects the item(0) and item(1)
        // calls below from a shorter list.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Email");
        EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 1);
        EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 0);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(ListControl<QLabel>(shown, IDC_STATIC_REGEXP_HELP)->text(), "An address");
        BvnSaveWidgetPicture(shown, "checkrules");
        // Another line shows its record; an edited expression is taken as typed.
        list->setCurrentRow(1);
        auto* edit = ListControl<QLineEdit>(shown, IDC_EDIT_REGEXP);
        EXPECT_EQ(edit->text(), "^[0-9]{5}$");
        EXPECT_EQ(ListControl<QLabel>(shown, IDC_STATIC_REGEXP_HELP)->text(), "Five digits");
        // The keys are added behind the record's expression. The blank at the end is intended: it
        // has to survive, as the result is not trimmed.
        QTest::keyClicks(edit, "(-[0-9]{4})? ");
        QTest::mouseClick(ListControl<QPushButton>(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strRegExp, "^[0-9]{5}$(-[0-9]{4})? ");
}

TEST(RegExpListDlg, AnEmptyEditTakesTheSelectedRecordOrAsksForOne)
{
    const CRegExpListFile file(kZipAndEmail);
    CRegExpListDlg dialog;
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        // No current pattern: the first line.
        auto* list = ListControl<QListWidget>(shown, IDC_LIST_REGEXPS);
        // In sorted order the first line is Email, which is why its expression is expected below
        // and not that of Zip.
        EXPECT_EQ(list->currentRow(), 0);
        ListControl<QLineEdit>(shown, IDC_EDIT_REGEXP)->clear();
        // With the edit box empty, OK falls back on the selected line and the dialog still closes
        // as accepted.
        QTest::mouseClick(ListControl<QPushButton>(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strRegExp, "^.+@.+$");

    // The order matters: the first round still uses the file from the top of the test, the second
    // removes the setting and gets an empty list.
    for (const bool missingSetting : {false, true}) {
        if (missingSetting)
            BvnRemoveAppSettingValue(QStringLiteral("RegExpFilePath"));
        CRegExpListDlg asking;
        BvnTestPrompts().QueueDialog([missingSetting](QDialog* shown) {
            auto* list = ListControl<QListWidget>(shown, IDC_LIST_REGEXPS);
            EXPECT_EQ(list->count(), missingSetting ? 0 : 2);
            // This removes the selection but not the current row, so OK has to go by the selection
            // to notice that nothing is chosen.
            list->clearSelection();
            ListControl<QLineEdit>(shown, IDC_EDIT_REGEXP)->clear();
            // Queued ahead of the click, because the message box opens during it and needs its
            // answer.
            BvnTestPrompts().QueueButton(IDOK);
            QTest::mouseClick(ListControl<QPushButton>(shown, IDOK), Qt::LeftButton);
            // The refused OK must leave the dialog open; it is ended by Cancel below.
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, CRegExpListDlg::kSelectText);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
            if (missingSetting)
                BvnSaveWidgetPicture(shown, "checkrules", "empty");
            QTest::mouseClick(ListControl<QPushButton>(shown, IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(asking.DoModal(), QDialog::Rejected);
        // Only the one message: loading without a setting says nothing.
        EXPECT_EQ(BvnTestPrompts().Records().size(), missingSetting ? 5 : 3);
    }
}
