// The troubleshooting and security panels of the processing options page on
// their own, loaded from and stored into a form's processing settings as a
// user drives them.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ColorFactoryScope.h"
#include "CommonDialogIds.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "FormSecurity.h"
#include "ProcPageGenSettings.h"
#include "ProcPageGeneral.h"
#include "ProcPageSecurity.h"
#include "ProcPageTroubleshoot.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "ServerSideData.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "testsettings.h"

namespace {
// Controls are found by object name, which is the decimal text of their id. A miss is recorded as
// a non-fatal failure that names the id, and null comes back, so a caller that goes on to use the
// result will dereference null.
template <typename T = QWidget> T* PanelControl(QWidget* panel, int id)
{
    T* control = panel->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The lookup here is for a plain QWidget, so one helper serves both panel and dialog buttons. The
// click lands at the widget's centre; the check boxes and radio buttons in these tests are clicked
// near their left edge instead.
void PanelClick(QWidget* panel, int id)
{
    QTest::mouseClick(PanelControl(panel, id), Qt::LeftButton);
}

// A form and a window that hosts one panel, created and loaded.
class ProcPanelsTest : public ::testing::Test
{
protected:
    // The prompt recorder is shared between tests, so it is cleared both before and after each
    // one. An answer left queued by one test would otherwise be given to a dialog of the next.
    void SetUp() override
    {
        BvnTestPrompts().Reset();
        host.resize(600, 400);
    }
    void TearDown() override { BvnTestPrompts().Reset(); }

    // The order matters: Create builds the controls that LoadSettings fills, and the host has to
    // be shown before isVisible on a control can be true. Once this returns, a control that
    // reports itself invisible was hidden by the panel, not by its window.
    void Open(CProcPageBase& panel)
    {
        panel.Create(&host);
        host.show();
        panel.LoadSettings();
    }
    CServerSideData* Data() { return form.GetServerSideData(); }
    CFormSecurityData* Security() { return Data()->GetSecurityData(); }

    // Members are destroyed in reverse order, so the host window goes first, then the form, and
    // the colour scope last. Panels are locals of the test bodies and are gone before any of
    // these.
    CColorFactoryScope colours;
    CFormData form;
    QWidget host;
};

// None of the panels gets a Create call here, so there are no controls to read from or write to.
// Loading and then storing must leave the settings as they were, because a store that took missing
// controls for empty ones would wipe them.
TEST_F(ProcPanelsTest, PanelsWithoutWindowLoadAndStoreNothing)
{
    Data()->EnableLogging(1);
    Data()->SetErrorEmail(QStringLiteral("errors@example.org"));
    Data()->SetDefaultTimeZone(QStringLiteral("Europe/Berlin"));
    Data()->SetFormProcessingOptions(1, 1, 1, 1);
    Security()->SetBanSomeIPs(true);
    CProcPageGeneral general(&form, Data(), nullptr);
    CProcPageGenSettings settings(Data());
    CProcPageTroubleshoot troubleshoot(Data());
    CProcPageSecurity security(Security(), &form);
    // The element type is spelled out because the four pointers have different types, from which a
    // braced list could not deduce a common one.
    for (CProcPageBase* panel :
         std::initializer_list<CProcPageBase*>{&general, &settings, &troubleshoot, &security}) {
        panel->LoadSettings();
        panel->StoreSettings();
    }
    EXPECT_EQ(Data()->IsLoggingEnabledW(), 1);
    EXPECT_EQ(Data()->GetErrorEmail(), "errors@example.org");
    EXPECT_EQ(Data()->GetDefaultTimeZone(), "Europe/Berlin");
    EXPECT_EQ(Data()->IsFormMailEnabled(), 1);
    EXPECT_TRUE(Security()->IsSomeIPsBanned());
}

TEST_F(ProcPanelsTest, TroubleshootingShowsAndStoresLoggingDebugModeAndTheTrimmedErrorAddress)
{
    // The two rows start from opposite check box states, so each box is seen going both from on to
    // off and from off to on. The typed addresses cover trimming at both ends and blanks alone,
    // which must be stored as an empty address.
    const struct
    {
        int logging, debug;
        const char* stored;
        const char* typed;
        const char* expected;
    } cases[] = {
        {1, 0, "errors@example.org", "  admin@example.org  ", "admin@example.org"},
        {0, 1, "", "   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Data()->EnableLogging(c.logging);
        Data()->SetDebugMode(c.debug);
        Data()->SetErrorEmail(QString::fromLatin1(c.stored));
        CProcPageTroubleshoot panel(Data());
        Open(panel);
        auto* logging = PanelControl<CXCheckBox>(&panel, CProcPageTroubleshoot::IDC_CHECK_LOGGING);
        auto* debug = PanelControl<CXCheckBox>(&panel, CProcPageTroubleshoot::IDC_CHECK_DEBUG_MODE);
        auto* email = PanelControl<QLineEdit>(&panel, CProcPageTroubleshoot::IDC_EDIT_ERROR_EMAIL);
        EXPECT_EQ(logging->isChecked(), c.logging == 1);
        EXPECT_EQ(debug->isChecked(), c.debug == 1);
        EXPECT_EQ(email->text(), c.stored);
        // The host is already visible at this point, so this proves that the panel itself hides
        // the group control.
        EXPECT_FALSE(PanelControl(&panel, CProcPageTroubleshoot::IDC_GROUP)->isVisible());
        QStringList texts;
        for (const QLabel* label : panel.findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains("All activities in the form are logged to a text file. \n"
                                   "You can download the log from the Form Maintenance page"))
            << texts.join('|').toStdString();
        // The picture is taken for the first case only and before the clicks, so it shows the
        // panel as loaded, with logging on.
        if (c.logging == 1)
            BvnSaveWidgetPicture(&panel, "handlingpanel", "troubleshooting");

        // The click is aimed 4 pixels from the left edge at mid height, at the box end of the
        // control. The centre of a check box stretched wider than its text may not react to the
        // mouse.
        QTest::mouseClick(logging, Qt::LeftButton, {}, QPoint(4, logging->height() / 2));
        QTest::mouseClick(debug, Qt::LeftButton, {}, QPoint(4, debug->height() / 2));
        // Selecting everything first makes the typed text replace the loaded address instead of
        // being added to it.
        email->selectAll();
        QTest::keyClicks(email, QString::fromLatin1(c.typed));
        panel.StoreSettings();
        // One click inverts each box, so the expected value is the opposite of the one loaded:
        // logging 1 is stored as 0, and debug mode 0 as 1.
        EXPECT_EQ(Data()->IsLoggingEnabledW(), c.logging == 1 ? 0 : 1);
        EXPECT_EQ(Data()->IsDebugMode(), c.debug == 1 ? 0 : 1);
        EXPECT_EQ(Data()->GetErrorEmail(), c.expected);
    }
}

TEST_F(ProcPanelsTest, TheAddressBookFillsTheErrorAddressWithTheChosenAddress)
{
    // Semicolons separate the address book's entries, and an entry may carry a display name before
    // the address. This value therefore gives the two rows that the dialog is checked for.
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("EmailsList"),
                                              QStringLiteral("Ann <ann@example.org>;bob@example.org"));
    CProcPageTroubleshoot panel(Data());
    Open(panel);
    // The answer has to be queued before the button is clicked, because the dialog is handled
    // while the click is still being processed. The lambda returns nothing, which ASSERT_EQ
    // requires since it leaves the function on failure.
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* list = PanelControl<CReportCtrl>(shown, IDC_LIST_ADDRESSES);
        ASSERT_EQ(list->GetItemCount(), 2);
        // Rows count from 0, so this selects the second entry, bob. Space then marks the selected
        // row as the choice that OK passes back to the panel.
        list->SelectItem(1);
        QTest::keyClick(list, Qt::Key_Space);
        PanelClick(shown, IDOK);
    });
    PanelClick(&panel, CProcPageTroubleshoot::IDC_BUTTON_ADDRESS_BOOK);
    // No pending answer means that the dialog really opened and used up the queued handler.
    // Without this check, the handler's own expectations could be skipped unnoticed.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(PanelControl<QLineEdit>(&panel, CProcPageTroubleshoot::IDC_EDIT_ERROR_EMAIL)->text(),
              "bob@example.org");
    panel.StoreSettings();
    EXPECT_EQ(Data()->GetErrorEmail(), "bob@example.org");
}

TEST_F(ProcPanelsTest, SecurityValidationsAreNeverOfferedOrStoredForAnImportedForm)
{
    // An imported form is one with parsed set to 1. For it the box is hidden and storing switches
    // the validations off even if they were on, as the third row shows: stored true becomes false.
    // For other forms the stored value is shown and survives unchanged.
    const struct
    {
        int parsed;
        bool stored;
        bool shown, checked, storedAfter;
    } cases[] = {
        {0, true, true, true, true},
        {0, false, true, false, false},
        {1, true, false, false, false},
        {1, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "parsed " << c.parsed << " stored " << c.stored);
        form.SetIsParsed(c.parsed);
        Security()->EnableSecurityValidations(c.stored);
        CProcPageSecurity panel(Security(), &form);
        Open(panel);
        auto* validations =
            PanelControl<CXCheckBox>(&panel, CProcPageSecurity::IDC_CHECK_SECURITY_VALIDATIONS);
        EXPECT_EQ(validations->isVisible(), c.shown);
        // The checked state counts only while the box is visible. A hidden box may hold either
        // state, so the test does not pin it down.
        EXPECT_EQ(validations->isVisible() && validations->isChecked(), c.checked);
        panel.StoreSettings();
        EXPECT_EQ(Security()->IsSecurityValidationsEnabled(), c.storedAfter);
    }
}

TEST_F(ProcPanelsTest, TheBannedListButtonFollowsTheBanCheckBoxAndEditsTheListInPlace)
{
    Security()->SetBanSomeIPs(false);
    // The getter hands out the form's own list, so this append changes the settings directly. The
    // same access is used later to see what the dialog did.
    Security()->GetBannedIPList()->append(QStringLiteral("192.168.1.1"));
    CProcPageSecurity panel(Security(), &form);
    Open(panel);
    auto* ban = PanelControl<CXCheckBox>(&panel, CProcPageSecurity::IDC_CHECK_BAN_IPS);
    auto* edit = PanelControl<QPushButton>(&panel, CProcPageSecurity::IDC_BUTTON_EDIT_BANNED);
    EXPECT_FALSE(ban->isChecked());
    EXPECT_FALSE(edit->isVisible());
    QTest::mouseClick(ban, Qt::LeftButton, {}, QPoint(4, ban->height() / 2));
    EXPECT_TRUE(edit->isVisible());
    BvnSaveWidgetPicture(&panel, "handlingpanel", "security");

    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "Banned IP Address List");
        auto* list = PanelControl<CReportCtrl>(shown, IDC_LIST_VALUES);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "IP Addresses");
        PanelClick(shown, IDC_BUTTON_ADD);
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "0.0.0.0");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "10.0.*.*");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        PanelClick(shown, IDOK);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    // The list already holds the new address before StoreSettings is called, because the dialog's
    // OK writes it straight to the security data. The ban flag behaves differently and reaches the
    // settings only with the store below.
    EXPECT_EQ(*Security()->GetBannedIPList(), (CStringArrayEx{"192.168.1.1", "10.0.*.*"}));

    panel.StoreSettings();
    EXPECT_TRUE(Security()->IsSomeIPsBanned());
    QTest::mouseClick(ban, Qt::LeftButton, {}, QPoint(4, ban->height() / 2));
    EXPECT_FALSE(edit->isVisible());
    panel.StoreSettings();
    EXPECT_FALSE(Security()->IsSomeIPsBanned());
}

// The texts of the combo box's entries.
QStringList ZoneEntries(QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

TEST_F(ProcPanelsTest, TimeZonesComeFromTheListAfterTheServersDefaultAndUTC)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("zones.csv"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Of these four lines two become entries. Blanks around the first line's id and name are
    // trimmed, the second has no id and the third no name, so both are dropped, and the extra
    // column of the last is ignored. That leaves Berlin and Lima.
    file.write(" Europe/Berlin , Berlin \n,Nowhere\nAsia/Tokyo,\nAmerica/Lima,Lima,extra\n");
    // Closing flushes the text to disk, which must happen before a panel opens the file by its
    // path.
    file.close();
    const QStringList listed{"Server's default TimeZone", "UTC", "Berlin", "Lima"};
    const QStringList fixed{"Server's default TimeZone", "UTC"};
    // Listed zones start at index 2, after the two fixed entries. Ids are matched with case, so
    // europe/berlin is not found; like any unlisted zone it selects index 0 and is stored as
    // "default". A missing file still offers the fixed entries. With an empty path the combo box
    // stays empty at index -1, and storing then keeps the old zone.
    const struct
    {
        const char* path; // "list": the file above
        const char* stored;
        QStringList entries;
        int selected;
        const char* storedAfter;
    } cases[] = {
        {"list", "Europe/Berlin", listed, 2, "Europe/Berlin"},
        {"list", "America/Lima", listed, 3, "America/Lima"},
        {"list", "europe/berlin", listed, 0, "default"},
        {"list", "Asia/Tokyo", listed, 0, "default"},
        {"/nonexistent/zones.csv", "UTC", fixed, 1, "UTC"},
        {"/nonexistent/zones.csv", "Europe/Berlin", fixed, 0, "default"},
        {"", "Europe/Berlin", {}, -1, "Europe/Berlin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.stored);
        const QString path = QString::fromLatin1(c.path);
        BvnSetAppSettingValue(QStringLiteral("TimeZoneListFilePath"), path == "list" ? list : path);
        Data()->SetDefaultTimeZone(QString::fromLatin1(c.stored));
        CProcPageGenSettings panel(Data());
        Open(panel);
        auto* combo = PanelControl<QComboBox>(&panel, CProcPageGenSettings::IDC_COMBO_TIME_ZONE);
        EXPECT_EQ(ZoneEntries(combo), c.entries);
        EXPECT_EQ(combo->currentIndex(), c.selected);
        panel.StoreSettings();
        EXPECT_EQ(Data()->GetDefaultTimeZone(), c.storedAfter);
    }
    // The setting belongs to the application, not to the form, so it would otherwise outlive this
    // test and point later ones at the wrong file.
    BvnRemoveAppSettingValue(QStringLiteral("TimeZoneListFilePath"));
}

TEST_F(ProcPanelsTest, TheMailFormatIsStoredWithThePanelAndLoadingFromTheURLWithIt)
{
    Data()->SetMailFormat(eEmailFormatText);
    // Both bodies are plain text with one line break, so the conversion can be recognised later:
    // the break before %Name% has to turn into a br tag.
    Data()->GetMail2OwnerObject()->SetEmailInfo(QString(), QString(), QStringLiteral("Name:\n%Name%"));
    Data()->GetMail2VisitorObject()->SetEmailInfo(QString(), QString(), QStringLiteral("Thanks\n%Name%"));
    Data()->SetLoadFromURL(false);
    CProcPageGenSettings panel(Data());
    Open(panel);
    auto* plain = PanelControl<QRadioButton>(&panel, CProcPageGenSettings::IDC_RADIO_PLAIN_TEXT);
    auto* html = PanelControl<QRadioButton>(&panel, CProcPageGenSettings::IDC_RADIO_HTML);
    EXPECT_TRUE(plain->isChecked());
    BvnSaveWidgetPicture(&panel, "handlingpanel", "general-settings");

    QTest::mouseClick(html, Qt::LeftButton, {}, QPoint(4, html->height() / 2));
    auto* url = PanelControl<CXCheckBox>(&panel, CProcPageGenSettings::IDC_CHECK_LOAD_FROM_URL);
    QTest::mouseClick(url, Qt::LeftButton, {}, QPoint(4, url->height() / 2));
    EXPECT_EQ(Data()->GetMailFormat(), eEmailFormatText); // nothing before the store
    EXPECT_FALSE(Data()->IsLoadFromURLAllowed());
    panel.StoreSettings();
    EXPECT_EQ(Data()->GetMailFormat(), eEmailFormatHTML);
    // Storing the HTML format also rewrites the existing bodies of both mails, not just the format
    // value. A body left as plain text would lose its line breaks when shown as HTML.
    for (CEmailInfo* mail : {Data()->GetMail2OwnerObject(), Data()->GetMail2VisitorObject()}) {
        QString content;
        mail->GetContent(content);
        EXPECT_TRUE(content.startsWith("<html>")) << content.toStdString();
        EXPECT_TRUE(content.contains("<br>%Name%")) << content.toStdString();
    }
    EXPECT_TRUE(Data()->IsLoadFromURLAllowed());
}
} // namespace
