// The thank-you step in a project's wizard: the address or the page, the
// checks on the way forward with the main window's save request, the page
// made from the installed template (inside the form's page template), what
// is stored for each choice, and loading a page from a file.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "MainWindowRequests.h"
#include "PageThankYou.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "TemplatePageTestSupport.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "diskfaults.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace thankyoutest {
using namespace templatepagetest;
using CThanksPage = CPageThankYou;
// The step's index in the wizard; Enter moves to it, and the backward check compares the current
// index with it.
constexpr int kThanksStep = CQuilletPageContainer::kThankYouIndex;
using SThanksRequest = CRecordingMainWindow::SRequest;

// Finds a control by its object name, which is its id in decimal digits. The search also matches
// on T, so a control of another class counts as not found. A miss is only recorded as a failure
// and null is returned, while callers use the result at once, so the id must exist on the page.
template <class T = QWidget> T* ThanksControl(CThanksPage* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// A form named contact that is processed on the server, without mail.
class ThankYouPage : public ::testing::Test
{
public:
    // Runs once, before the first fixture is constructed, so the editor library is set up before a
    // wizard member exists.
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    // Prepares the template file, the setting that names it and the form. It does not enter the
    // step: each test first stores its own thank-you choice and then calls Enter, because the page
    // shows what is stored when it is entered.
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without its template file.
        ASSERT_TRUE(m_files.isValid());
        m_templatePath = m_files.filePath("thanks.html");
        // Title and body carry different words, so a test can tell whether the body alone went
        // into the page.
        templatepagetest::WriteTextFile(
            m_templatePath,
            "<html><head><title>Template title</title></head><body><p>Thanks a lot!</p></body></html>");
        BvnSetAppSettingValue(CThanksPage::kTemplateSetting, m_templatePath);
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        Server()->SetFormProcessingOptions(0, 0, 0, 0);
        // The names matter later: a field goes into the page as its name between percent signs, so
        // Email becomes %Email%. The tests look for that text.
        genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
        genfixtures::AddTextBox(&data, "Email", "Your email", 20, 60);
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 100);
        data.InitVisualStyleForAllElements();
    }
    void TearDown() override
    {
        // Settings and prompts are reached through global functions and outlive the fixture.
        // Without the two resets the next test would find a template path in a deleted directory,
        // or answers that were queued here and not used.
        BvnResetSettings();
        BvnTestPrompts().Reset();
    }

    // The data belongs to the wizard's form. Tests write it before entering the step and read it
    // back after SaveProject.
    CServerSideData* Server() { return m_wizard.Data().GetServerSideData(); }
    // Moves to the step; a marker is waited for in the editor.
    CThanksPage* Enter(const char* marker = nullptr)
    {
        // The checks here do not stop the function, because gtest's ASSERT macros need a void
        // function. A null page can therefore be returned, and each test asserts on it before use.
        EXPECT_TRUE(m_wizard.MoveTo(kThanksStep));
        auto* page = m_wizard.Page<CThanksPage>(kThanksStep);
        EXPECT_NE(page, nullptr);
        if (page)
            WaitForEditorLoad(page->GetEditor());
        // Called for the wait alone; the returned content is not used.
        if (page && marker)
            ContentWith(page->GetEditor(), marker);
        return page;
    }
    // Reads the editor's content after waiting for the marker, since the editor loads and changes
    // pages asynchronously. Callers still check the returned text for what they need.
    QString Content(CThanksPage* page, const QString& marker)
    {
        return ContentWith(page->GetEditor(), marker);
    }
    void Click(CThanksPage* page, unsigned id) { QTest::mouseClick(ThanksControl(page, id), Qt::LeftButton); }
    // Picks the save requests out of everything the main window recorded. Nothing clears that
    // record during a test, so the list is a running total: one request made earlier is still
    // counted later.
    QList<SThanksRequest> SaveRequests()
    {
        QList<SThanksRequest> saves;
        for (const SThanksRequest& request : m_wizard.MainWindow().Requests())
            if (request.message == WM_ASKSAVEDOCUMENT)
                saves << request;
        return saves;
    }

    // Declared before the wizard and so destroyed after it; the template file is there for the
    // wizard's whole life.
    QTemporaryDir m_files;
    QString m_templatePath;
    CProjectTestWizard m_wizard;
};
} // namespace thankyoutest
using namespace thankyoutest;

TEST_F(ThankYouPage, TheAddressIsCheckedAndLeavingForwardAsksToSave)
{
    // Stored before Enter: the page takes its choice from here, which is why the address button is
    // found checked below.
    Server()->SetThankYouPage(eThankYouPageURL, "");
    CThanksPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7626");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "\"Thank You !\" Page");
    EXPECT_TRUE(ThanksControl<QRadioButton>(page, CThanksPage::IDC_RADIO_URL)->isChecked());
    auto* url = ThanksControl<CXEdit>(page, CThanksPage::IDC_EDIT_URL);

    // The passing address must stay last. It adds a save request, and the refused rounds expect
    // the running list of requests to be empty.
    const struct
    {
        const char* typed;
        const char* message; // the start of the message; null: passes
    } cases[] = {
        {"", "Please provide the URL of the page to display once the form is successfully submitted"},
        {"thanks", "Please provide a proper URL."},
        {"http://www.example.com/thanks.html", nullptr},
    };
    for (const auto& c : cases) {
        // Clears the messages of the round before, so that the count of one below is for this
        // address alone.
        BvnTestPrompts().Reset();
        url->setFocus();
        // Select and delete empties the field whatever the last round typed. For the empty case no
        // key follows, so it stays empty.
        url->selectAll();
        QTest::keyClick(url, Qt::Key_Delete);
        QTest::keyClicks(url, c.typed);
        // An answer is queued only where a message is expected.
        if (c.message)
            BvnTestPrompts().QueueButton(IDOK);
        // Moves the focus away from the address first. Otherwise the later focus check would pass
        // even if Validate had not put the focus back.
        ThanksControl(page, CThanksPage::IDC_COMBO_FIELDS)->setFocus();
        // Validate gives 0 to refuse and 1 to pass: "thanks" gives 0, the full http address gives
        // 1.
        EXPECT_EQ(page->Validate(0), c.message ? 0 : 1) << c.typed;
        if (!c.message) {
            EXPECT_TRUE(MessagesShown().isEmpty());
            continue;
        }
        // Fatal, because taking the first entry of an empty list is not allowed.
        ASSERT_EQ(MessagesShown().size(), 1) << c.typed;
        EXPECT_TRUE(MessagesShown().first().startsWith(c.message)) << MessagesShown().first().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), url) << c.typed;
        EXPECT_TRUE(SaveRequests().isEmpty()) << "refused: no save";
    }
    EXPECT_TRUE(MessagesShown().isEmpty());
    // The whole list is compared, so a second request or different parameters would fail as well.
    const QList<SThanksRequest> oneSave{{WM_ASKSAVEDOCUMENT, 2300, 0}};
    EXPECT_EQ(SaveRequests(), oneSave);

    // Leaving backward checks nothing and asks for nothing.
    url->clear();
    // The address is empty now and would be refused on the way forward, so leaving the step shows
    // that going back skips the check.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kThanksStep);
    // Still the one request from the forward pass.
    EXPECT_EQ(SaveRequests().size(), 1);
}

TEST_F(ThankYouPage, AnEmptyPageIsRefused)
{
    // No page template is set here, unlike in the next test, so the step opens with an empty page
    // and Validate has something to refuse.
    Server()->SetThankYouPage(eThankYouPageContent, "");
    CThanksPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ThanksControl<QRadioButton>(page, CThanksPage::IDC_RADIO_CONTENT_PAGE)->isChecked());
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(page->Validate(0), 0);
    EXPECT_EQ(MessagesShown(),
              QStringList{
                  "Please provide the content for the page to display when the form is successfully "
                  "submitted. \n Press Auto generate button to generate a sample page or click Load File to "
                  "load an existing page."});
    EXPECT_TRUE(SaveRequests().isEmpty());
}

TEST_F(ThankYouPage, WithAPageTemplateThePageIsMadeFromTheInstalledTemplateWithoutAsking)
{
    COutputConfig* output = m_wizard.Data().GetOutputConfig();
    // The page template must be in place before Enter, since the page is made on entry when the
    // stored one is empty.
    output->SetPageTemplateRequired(1);
    output->SetPageTemplateContent(
        "<html><head></head><body><div id=\"frame\">{_PLACE_GENERATED_CODE_HERE_}</div></body></html>");
    Server()->SetThankYouPage(eThankYouPageContent, "");
    CThanksPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    QString content = Content(page, "Thanks a lot!");
    // Accepts either kind of quote around the id, so the check does not depend on how the editor
    // writes attributes.
    const qsizetype frame = content.indexOf(QRegularExpression(R"(id=["']frame["'])"));
    EXPECT_GE(frame, 0) << content.toStdString();
    // The text must come after the frame's opening. If it were missing, its index would be -1 and
    // this would fail too.
    EXPECT_GT(content.indexOf("Thanks a lot!"), frame) << "in the placeholder";
    EXPECT_FALSE(content.contains("Template title")) << "only the template's body";
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "thankyou-page").isEmpty());

    // An edited page is replaced without a question.
    SetContentAndWait(page->GetEditor(), "<html><body><p>Edited</p></body></html>", "Edited");
    Click(page, CThanksPage::IDC_BUTTON_AUTOGEN);
    content = Content(page, "Thanks a lot!");
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_TRUE(content.contains("Thanks a lot!")) << content.toStdString();
    EXPECT_FALSE(content.contains("Edited"));

    // Without the setting the editor stays as it is.
    SetContentAndWait(page->GetEditor(), "<html><body><p>Edited</p></body></html>", "Edited");
    // Removed only after the edited page has loaded, so the text found at the end is the one the
    // failed attempt left alone.
    BvnRemoveAppSettingValue(CThanksPage::kTemplateSetting);
    BvnTestPrompts().QueueButton(IDOK);
    Click(page, CThanksPage::IDC_BUTTON_AUTOGEN);
    EXPECT_EQ(MessagesShown(), QStringList{"Could not load the template file for the 'thank you' page"});
    EXPECT_TRUE(Content(page, "Edited").contains("Edited"));
}

TEST_F(ThankYouPage, ChoosingTheAddressDisablesThePageToolsAndDropsThePage)
{
    Server()->SetThankYouPage(eThankYouPageContent, "<html><body><p>Old page</p></body></html>");
    CThanksPage* page = Enter("Old page");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Content(page, "Old page").contains("Old page"));
    ClickRadioMark(ThanksControl(page, CThanksPage::IDC_RADIO_URL));
    // The three tools that work with the address are on, and the four that work on the page are
    // off.
    const struct
    {
        unsigned id;
        bool enabled;
    } states[] = {
        {CThanksPage::IDC_EDIT_URL, true},
        {CThanksPage::IDC_COMBO_FIELDS, true},
        {CThanksPage::IDC_BUTTON_INSERT_FIELD, true},
        {CThanksPage::IDC_BUTTON_AUTOGEN, false},
        {CThanksPage::IDC_BUTTON_EDIT, false},
        {CThanksPage::IDC_BUTTON_LOAD_FILE, false},
        {CThanksPage::IDC_BUTTON_FIELD_TABLE, false},
    };
    for (const auto& state : states)
        EXPECT_EQ(ThanksControl(page, state.id)->isEnabled(), state.enabled) << state.id;
    EXPECT_EQ(QApplication::focusWidget(), ThanksControl(page, CThanksPage::IDC_EDIT_URL));
    QTest::keyClicks(ThanksControl(page, CThanksPage::IDC_EDIT_URL), "http://www.example.com/done");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "thankyou-url").isEmpty());
    m_wizard.SaveProject();
    // Starts as the other choice, so a call that left it untouched would fail the check.
    EThankYouPageType type = eThankYouPageContent;
    QString text;
    Server()->GetThankYouPage(type, text);
    EXPECT_EQ(type, eThankYouPageURL);
    EXPECT_EQ(text, "http://www.example.com/done");

    // Back to the page: the editor's buttons again, and type 2 stored.
    ClickRadioMark(ThanksControl(page, CThanksPage::IDC_RADIO_CONTENT_PAGE));
    EXPECT_TRUE(ThanksControl(page, CThanksPage::IDC_BUTTON_AUTOGEN)->isEnabled());
    EXPECT_FALSE(ThanksControl(page, CThanksPage::IDC_EDIT_URL)->isEnabled());
    m_wizard.SaveProject();
    Server()->GetThankYouPage(type, text);
    EXPECT_EQ(type, eThankYouPageContent);
    // The stored text was the address a moment ago, so the page's text survived the switch and was
    // stored again.
    EXPECT_TRUE(text.contains("Old page"));
}

TEST_F(ThankYouPage, FieldsAndFilesGoIntoThePage)
{
    Server()->SetThankYouPage(eThankYouPageContent, "<html><body><p>Dear </p></body></html>");
    CThanksPage* page = Enter("Dear");
    ASSERT_NE(page, nullptr);
    auto* fields = ThanksControl<QComboBox>(page, CThanksPage::IDC_COMBO_FIELDS);
    // An unknown name would give index -1 and clear the choice, and %Email% would then not appear.
    fields->setCurrentIndex(fields->findText("Email"));
    Click(page, CThanksPage::IDC_BUTTON_INSERT_FIELD);
    EXPECT_TRUE(Content(page, "%Email%").contains("%Email%"));

    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    Click(page, CThanksPage::IDC_BUTTON_FIELD_TABLE);
    // Only Email was inserted by hand, so %name% can only have come from the field table.
    EXPECT_TRUE(Content(page, "%name%").contains("%name%"));

    // A file that is gone, and one whose read fails after the open (a
    // failing disk): the reason is told and the page stays.
    const QString missing = m_files.filePath("gone.html");
    // May be empty, in which case the loop skips this case.
    const QString unreadable = UnreadableFilePath();
    for (const QString& path : {missing, unreadable}) {
        if (path.isEmpty())
            continue;
        SCOPED_TRACE(path.toStdString());
        BvnTestPrompts().Reset();
        // The path answers the file choice and the button answers the failure message that
        // follows.
        BvnTestPrompts().QueuePath(path);
        BvnTestPrompts().QueueButton(IDOK);
        Click(page, CThanksPage::IDC_BUTTON_LOAD_FILE);
        // Exactly one message: a file that cannot be read is reported without the question about
        // replacing the page.
        ASSERT_EQ(MessagesShown().size(), 1);
        EXPECT_TRUE(MessagesShown().first().startsWith("Failed Opening the file " + path + " : "))
            << MessagesShown().first().toStdString();
        if (path == unreadable) {
            EXPECT_EQ(MessagesShown().first(), "Failed Opening the file " + path + " : Input/output error");
        }
        EXPECT_TRUE(Content(page, "%Email%").contains("%Email%"));
    }

    const QString file = m_files.filePath("mine.html");
    templatepagetest::WriteTextFile(file, "<html><body><p>From my file</p></body></html>");
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueuePath(file);
    // The file is readable this time, so the queued No answers the question about replacing the
    // page.
    BvnTestPrompts().QueueButton(IDNO);
    Click(page, CThanksPage::IDC_BUTTON_LOAD_FILE);
    EXPECT_EQ(MessagesShown(),
              QStringList{"This will replace the entire content with the new content. \n Proceed?"});
    EXPECT_TRUE(Content(page, "%Email%").contains("%Email%")) << "refused";
    BvnTestPrompts().QueuePath(file);
    BvnTestPrompts().QueueButton(IDYES);
    Click(page, CThanksPage::IDC_BUTTON_LOAD_FILE);
    EXPECT_TRUE(Content(page, "From my file").contains("From my file"));
}

TEST_F(ThankYouPage, TheFullEditorClosedUntouchedAsksNothingAndLeavesThePageAsItWas)
{
    // A page as users write them: an HTML5 document type and their own
    // line breaks, which the editor's read-back would change.
    const QString written = "<!DOCTYPE html>\n<html><head><title>Thanks</title></head>\n<body>\n"
                            "<p>Thank you, <b>%name%</b>.</p>\n</body></html>\n";
    Server()->SetThankYouPage(eThankYouPageContent, written);
    CThanksPage* page = Enter("%name%");
    ASSERT_NE(page, nullptr);
    // Taken after the step has loaded the page, so the comparison shows only what opening and
    // closing the full editor changed.
    const QString before = m_wizard.SaveProject();
    EXPECT_EQ(CloseFullEditorUntouched(page, CThanksPage::IDC_BUTTON_EDIT, "thankyou-full-editor"),
              QStringList{});
    EXPECT_EQ(m_wizard.ChangesSince(before), "");
    EThankYouPageType type = eThankYouPageURL;
    QString text;
    Server()->GetThankYouPage(type, text);
    // Compared in full, document type and line breaks included, where other tests only look for a
    // piece of the text.
    EXPECT_EQ(text, written);
}

// Bold switched off before Return and Bullets in the thank-you page's full
// editor: the list item is not bold in the project saved.
TEST_F(ThankYouPage, BoldSwitchedOffBeforeReturnAndBulletsLeavesTheItemPlainInTheSavedProject)
{
    Server()->SetThankYouPage(
        eThankYouPageContent,
        "<html><head><title>Thanks</title></head><body><p>Dear visitor</p></body></html>");
    CThanksPage* page = Enter("Dear visitor");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(BulletsAfterBoldInFullEditor(page, CThanksPage::IDC_BUTTON_EDIT, "Dear visitor"));
    // Checks the saved project and not the editor's view, so the formatting has to survive the
    // save.
    ExpectOnlyTheTypedBoldIsBold(m_wizard.SaveProject(), QStringLiteral("Dear visitor"));
}
