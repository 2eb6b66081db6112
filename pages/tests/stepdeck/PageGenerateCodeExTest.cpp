// The generate-code step in a project's wizard: the output folder it offers,
// generation into it with the build tree's installation files, opening the
// generated form or folder, and what the project file keeps of it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgErrors.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "MainWindowRequests.h"
#include "PageGenerateCodeEx.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "accounts.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// The step's index in the page container, used both to move to the step and to fetch its page, so
// the two can't drift apart.
constexpr int kCodeStep = CQuilletPageContainer::kGenerateCodeIndex;
using CCodePage = CPageGenerateCodeEx;

// A form named contact without server-side processing: two text fields and
// a submit button in the table layout.
void MakeContactForm(CFormData& data)
{
    data.SetFormName("contact");
    data.SetVisualEdit(0);
    // The step is enabled just for forms without server-side processing, so with this flag set the
    // wizard could not be moved to it.
    data.SetSeverSideProcessingReqd(0);
    genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
    genfixtures::AddTextBox(&data, "comments", "Comments", 20, 60);
    genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 100);
    // Comes after the elements are added, because it works on the elements the form holds at that
    // moment.
    data.InitVisualStyleForAllElements();
}

template <class T = QWidget> T* CodePageControl(CCodePage* page, unsigned id)
{
    // Controls carry their decimal id as object name. A missing one is recorded as a failure but
    // does not stop the test: the null pointer is still returned to the caller.
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

CXEdit* FolderEdit(CCodePage* page)
{
    return CodePageControl<CXEdit>(page, CCodePage::IDC_EDIT_OUTPUT_FOLDER);
}

// Replaces the folder edit's text as the user does: select all, then type.
void TypeFolder(CCodePage* page, const QString& text)
{
    CXEdit* edit = FolderEdit(page);
    edit->setFocus();
    // Select all and Delete go ahead of the typing so that an empty text works too: keyClicks then
    // sends nothing and the edit is left empty, which the tests of the disabled buttons need.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ClickCodeButton(CCodePage* page, unsigned id)
{
    QTest::mouseClick(CodePageControl(page, id), Qt::LeftButton);
}

// Whether "&Generate Code", "&Open the form " and "Open O&utput Folder" are
// enabled, as "111".
QString CodeButtonsEnabled(CCodePage* page)
{
    // One character per button, in the order of the list below: "100" means that generating is
    // possible and neither open button is.
    QString enabled;
    for (unsigned id :
         {CCodePage::IDC_BUTTON_GENERATE, CCodePage::IDC_BUTTON_OPEN_FORM, CCodePage::IDC_BUTTON_OPEN_FOLDER})
        enabled += CodePageControl(page, id)->isEnabled() ? '1' : '0';
    return enabled;
}

// The contact form in a project's wizard with the build tree's installation
// files, and a folder to generate into.
class GenerateCodePage : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs and resets the settings.
    // The wizard is a member and so already exists when the settings are applied; the form is put
    // into it before any test moves to the step.
    void SetUp() override
    {
        const auto settings = genfixtures::RuntimeSettings();
        ASSERT_FALSE(settings.isEmpty()) << BVN_APP_SETTINGS_FILE;
        for (const auto& [name, value] : settings)
            BvnSetAppSettingValue(name, value);
        ASSERT_TRUE(m_temp.isValid());
        MakeContactForm(m_wizard.Data());
    }
    void TearDown() override { BvnResetSettings(); }

    // Moves to the step with Next; the page.
    CCodePage* Enter(CProjectTestWizard& wizard)
    {
        // These checks record a failure without stopping, so the page may come back null. That is
        // why the tests assert on the result before they use it.
        EXPECT_TRUE(wizard.MoveTo(kCodeStep));
        auto* page = wizard.Page<CCodePage>(kCodeStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    CCodePage* Enter() { return Enter(m_wizard); }

    // Types the folder and clicks "&Generate Code"; the success message is
    // answered with OK.
    void GenerateInto(CCodePage* page, const QString& folder)
    {
        // The answer is queued before the click because the message box is shown and answered
        // inside it. When this returns, generation is over and its outcome can be read from the
        // page, the prompts and the disk.
        TypeFolder(page, folder);
        BvnTestPrompts().QueueButton(IDOK);
        ClickCodeButton(page, CCodePage::IDC_BUTTON_GENERATE);
    }

    QString Folder(const QString& name) const { return m_temp.filePath(name); }

    // Members are destroyed in reverse order, so the wizard goes before the temporary folder does.
    QTemporaryDir m_temp;
    CProjectTestWizard m_wizard;
};
} // namespace

TEST_F(GenerateCodePage, ANewFormIsOfferedItsCodeFolderBelowMyFormsAndNothingToOpen)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    // The last but one part of the path is the form's name, "contact", as given by
    // MakeContactForm.
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/BrevantoForms/MyForms/contact/code";
    EXPECT_EQ(FolderEdit(page)->text(), expected);
    // The edit is filled, yet both open buttons are off: a folder the page merely offers does not
    // enable them, whereas one typed by the user does, as the later tests show.
    EXPECT_EQ(CodeButtonsEnabled(page), "100");
    EXPECT_FALSE(QFileInfo::exists(expected)) << "entering the page makes no folder";

    EXPECT_EQ(page->GetLabel(), "Generate Code");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Generate Code");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7629u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "generate-code-page.html");
    EXPECT_EQ(page->objectName(), "7621");
    EXPECT_EQ(CodePageControl<QPushButton>(page, CCodePage::IDC_BUTTON_GENERATE)->text(), "&Generate Code");
    // Next, clicked in an active window, keeps the focus and is the default
    // button while it has it; with the focus in the page Generate Code is.
    FolderEdit(page)->setFocus();
    EXPECT_TRUE(CodePageControl<QPushButton>(page, CCodePage::IDC_BUTTON_GENERATE)->isDefault());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "before").isEmpty());

    // The step belongs to forms without server-side processing only.
    for (const int serverSide : {1, 0}) {
        // Ends with 0, the value the form was made with.
        m_wizard.Data().SetSeverSideProcessingReqd(serverSide);
        EXPECT_EQ(page->IsPageEnabled(), serverSide ? 0 : 1);
    }
}

TEST_F(GenerateCodePage, GeneratingAsksToSaveFirstThenWritesTheFormPageWithAnInputPerField)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const QString folder = Folder("site");
    const QString formPage = folder + "/contact.html";
    // What has happened when the save request arrives.
    QList<std::pair<qsizetype, bool>> atRequest;
    // For each request this notes how many prompts have been shown and whether the page file
    // exists. A single entry {0, false} therefore proves that saving is asked for before a message
    // appears and before the file is written.
    m_wizard.MainWindow().SetOnRequest([&](const CRecordingMainWindow::SRequest&) {
        atRequest.append({BvnTestPrompts().Records().size(), QFileInfo::exists(formPage)});
    });

    // The blanks around the folder are there for the checks further down, which expect the path
    // without them in the page and in the opener's record.
    GenerateInto(page, "  " + folder + " ");
    ASSERT_EQ(m_wizard.MainWindow().Requests(),
              (QList<CRecordingMainWindow::SRequest>{{WM_ASKSAVEDOCUMENT, 2266, 0}}));
    EXPECT_EQ(atRequest, (QList<std::pair<qsizetype, bool>>{{0, false}})) << "the request comes first";
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Code generated successfully!");
    // OK is the sole answer the message offers.
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.Answers(), QList<int>{IDOK});

    EXPECT_EQ(page->GetOutputFolder(), folder) << "the folder is taken trimmed";
    // The page file is the form's name with ".html", directly in the output folder.
    EXPECT_EQ(page->GetFormPagePath(), formPage);
    EXPECT_EQ(page->IsCodeGenerated(), 1);
    QFile file(formPage);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << formPage.toStdString();
    // The file is read back from disk and parsed, so the test depends on the fields and their
    // types, not on the exact wording of the generated HTML.
    const e2e::SHtmlForm form = e2e::ParseForm(QString::fromUtf8(file.readAll()));
    ASSERT_TRUE(form.found);
    for (const char* field : {"name", "comments"}) {
        const e2e::SInput* input = form.Find(field);
        ASSERT_NE(input, nullptr) << field;
        EXPECT_EQ(input->type, "text") << field;
    }
    ASSERT_NE(form.Find("Submit"), nullptr);
    EXPECT_EQ(form.Find("Submit")->type, "submit");
    EXPECT_EQ(CodeButtonsEnabled(page), "111");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "after").isEmpty());

    // The open buttons hand the generated page and the typed folder, without
    // its blanks, to the opener, the folder under the wait cursor.
    ClickCodeButton(page, CCodePage::IDC_BUTTON_OPEN_FORM);
    ClickCodeButton(page, CCodePage::IDC_BUTTON_OPEN_FOLDER);
    // The form arrives as a file URL and the folder as a plain path with the explore flag set, so
    // each is read from a different member of its record. The count is asserted before the list is
    // indexed.
    const QList<CRecordingOpener::SRecord>& opened = BvnTestOpener().Records();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_FALSE(opened[0].explore);
    EXPECT_EQ(opened[0].url.toLocalFile(), formPage);
    EXPECT_TRUE(opened[1].explore);
    EXPECT_EQ(opened[1].folder, folder);
    EXPECT_TRUE(opened[1].busy);
}

TEST_F(GenerateCodePage, AFailedGenerationShowsTheGeneratorsErrorsAndIsRememberedAllTheSame)
{
    for (const bool earlierSuccess : {false, true}) {
        SCOPED_TRACE(earlierSuccess ? "after a success" : "first generation");
        BvnTestPrompts().Reset();
        // Each round has a wizard of its own instead of the fixture's, so the second does not
        // inherit a remembered folder or flag from the first. The recorded prompts are shared
        // between the rounds and have to be reset by hand.
        CProjectTestWizard wizard;
        MakeContactForm(wizard.Data());
        CCodePage* page = Enter(wizard);
        ASSERT_NE(page, nullptr);
        if (earlierSuccess)
            GenerateInto(page, Folder("good"));

        // The generator rejects this name, which starts with a digit. The field is added after the
        // earlier generation, so the same form first succeeds and then fails.
        genfixtures::AddTextBox(&wizard.Data(), "1abc", "Bad name", 20, 140);
        // The second round uses another folder than both the first round and its own successful
        // run. A contact.html found there could come from nothing but the failed generation.
        const QString folder = Folder(earlierSuccess ? "bad-after" : "bad");
        TypeFolder(page, folder);
        QString shownText;
        // Starts as the opposite of what is expected, so the check below fails if the dialog is
        // never shown.
        bool ignoreOffered = true;
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            auto* errors = qobject_cast<CDlgErrors*>(dialog);
            ASSERT_NE(errors, nullptr);
            shownText = errors->GetText();
            ignoreOffered = errors->IsIgnoreAllowed();
            // Closes the dialog so that the click which opened it can return.
            dialog->reject();
        });
        ClickCodeButton(page, CCodePage::IDC_BUTTON_GENERATE);

        EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
        EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2596");
        EXPECT_TRUE(shownText.contains("1abc")) << shownText.toStdString();
        EXPECT_FALSE(ignoreOffered);
        EXPECT_FALSE(QFileInfo::exists(folder + "/contact.html"));
        // The attempted folder and page path replace the earlier ones even though nothing was
        // written, while the flag keeps its value: 0 in the first round, 1 after a success. The
        // buttons follow suit, "100" and "111", although the text in the edit was typed both
        // times.
        EXPECT_EQ(page->GetOutputFolder(), folder);
        EXPECT_EQ(page->GetFormPagePath(), folder + "/contact.html");
        EXPECT_EQ(page->IsCodeGenerated(), earlierSuccess ? 1 : 0);
        EXPECT_EQ(CodeButtonsEnabled(page), earlierSuccess ? "111" : "100");
    }
}

// Generating into a shared folder over a page whose write another account
// cut short: the page is whole again, the older text that account kept
// stays (this account may not remove it), and the success says so once.
TEST_F(GenerateCodePage, TheSuccessNamesTheCopyAnotherAccountsCutGenerationLeftThatStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: generation runs as the page's owner, the kept copy is another account's.";
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const QString team = BvnMakeTeamFolder(m_temp.path());
    ASSERT_FALSE(team.isEmpty());
    const QString formPage = team + "/contact.html";
    // Breaks off inside the form tag, so if generation left this text in place, the parse at the
    // end would not find the "comments" field.
    const QByteArray cut = "<html><body><form name='contact'";
    QFile planted(formPage);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    ASSERT_EQ(planted.write(cut), cut.size());
    planted.close();
    // Returns the path of the kept copy, which the expected message has to name and whose content
    // is compared at the end.
    const QString kept = BvnPlantNobodysKeptCopy(formPage, "<html><body>the older page</body></html>");
    ASSERT_FALSE(kept.isEmpty());

    // The sentence has to match in full, including the system's own text for the refused
    // operation.
    const QString stays =
        formPage + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    // The function runs in a child process under the other account, so a failed EXPECT in it would
    // not count in this process. All conditions are therefore folded into the one result that
    // comes back, and the text shown is logged when they don't hold.
    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        BvnTestPrompts().Reset();
        GenerateInto(page, team);
        const QString text = BvnTestPrompts().Last().messageBox.text;
        // A single prompt must carry both pieces of news: it starts with the usual success text,
        // holds the sentence exactly once and has a warning icon. The page must still count the
        // code as generated.
        const bool told = BvnTestPrompts().Records().size() == 1 &&
                          text.startsWith("Code generated successfully!\n\n") && text.count(stays) == 1 &&
                          BvnTestPrompts().Last().messageBox.icon == EMessageIcon::Warning &&
                          page->IsCodeGenerated() == 1;
        if (!told)
            qWarning().noquote() << "shown:" << text;
        return told;
    })) << "the copy that stays was not told once with the success";
    BvnTestPrompts().Reset(); // the answer queued was the child's to take
    // What the child did to its page object is lost with it, so from here on just the files on
    // disk are examined.
    QFile written(formPage);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const e2e::SHtmlForm form = e2e::ParseForm(QString::fromUtf8(written.readAll()));
    EXPECT_TRUE(form.found && form.Find("comments")) << "the page is whole";
    QFile older(kept);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "<html><body>the older page</body></html>");
}

TEST_F(GenerateCodePage, TheProjectKeepsFolderPageAndFlagAndAReopenedPageShowsTheSavedFolder)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const QString folder = Folder("kept");
    GenerateInto(page, folder);
    const QString text = m_wizard.SaveProject();

    // The page's object, then the page object.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    const qsizetype at = lines.indexOf("CPageGenerateCodeEx.1{");
    ASSERT_GE(at, 0);
    // The eight lines add up as follows: two for the folder, its name and then its value, one for
    // the flag, two for the page path, the closing brace, and the first two lines of the object
    // after it. A new setting or a changed order shifts them and breaks files saved earlier, so
    // this test pins the layout.
    EXPECT_EQ(lines.mid(at + 1, 8),
              (QStringList{"CodeOutputFolder:1", folder, "CodeGenerated:1", "FormPagePath:1",
                           folder + "/contact.html", "}", "quillet_page.1{", "loaded:1"}));

    CProjectTestWizard reopened;
    // The text goes into a second wizard that has generated nothing, so what its page shows can
    // come from the project alone. With a new form the buttons read "100"; here they read "111".
    ASSERT_EQ(reopened.OpenProject(text), 0u);
    CCodePage* again = Enter(reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(FolderEdit(again)->text(), folder);
    EXPECT_EQ(again->GetFormPagePath(), folder + "/contact.html");
    EXPECT_EQ(CodeButtonsEnabled(again), "111");
}

TEST_F(GenerateCodePage, TheOpenCommandsOpenOnlyWhatIsKnown)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    // No page remembered: typing a folder enables the button, which asks the
    // opener nothing.
    TypeFolder(page, Folder("typed"));
    // Typing enables all three buttons although the folder does not exist and no code was
    // generated, so the command itself has to cope with having no page to open.
    ASSERT_EQ(CodeButtonsEnabled(page), "111");
    ClickCodeButton(page, CCodePage::IDC_BUTTON_OPEN_FORM);
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());

    // An empty edit: the saved folder is explored (the command is called
    // directly, since its button is then disabled).
    const QString saved = Folder("saved");
    // Generating is what makes the page remember the folder; emptying the edit afterwards does not
    // clear it, and the command falls back on it.
    GenerateInto(page, saved);
    TypeFolder(page, QString());
    ASSERT_EQ(CodeButtonsEnabled(page), "000");
    page->OnOpenOutputFolder();
    // The earlier click on the form button left no record, so this is the first one.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].folder, saved);
}

TEST_F(GenerateCodePage, TheButtonsFollowTheFolderAndABlankFolderIsRefused)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const struct
    {
        // Blank and filled texts alternate, so the expected state flips with every row and a
        // button that misses an update is noticed. A text of nothing but blanks counts as empty,
        // while " out " counts as a folder.
        const char* typed;
        const char* enabled;
    } steps[] = {{"", "000"}, {"x", "111"}, {"   ", "000"}, {" out ", "111"}, {"\t", "000"}};
    for (const auto& step : steps) {
        TypeFolder(page, step.typed);
        EXPECT_EQ(CodeButtonsEnabled(page), step.enabled) << '"' << step.typed << '"';
    }

    // The folder of blanks left by the last step.
    BvnTestPrompts().QueueButton(IDOK);
    // Takes the focus away from the edit, so that finding it there afterwards shows that the
    // refusal put it back.
    m_wizard.Host().setFocus();
    // Called directly because the Generate button is disabled for a blank folder.
    page->OnGenerateCode();
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Please select the folder to save the generated code.");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(m_wizard.Host().focusWidget(), FolderEdit(page));
    // The refusal comes before anything else: no request to save goes out, and folder, page path
    // and flag stay as they were on a fresh page.
    EXPECT_TRUE(m_wizard.MainWindow().Requests().isEmpty());
    EXPECT_TRUE(page->GetOutputFolder().isEmpty());
    EXPECT_TRUE(page->GetFormPagePath().isEmpty());
    EXPECT_EQ(page->IsCodeGenerated(), 0);
}

TEST_F(GenerateCodePage, BrowseMakesAFolderBelowMyFormsAndPutsTheChosenFolderIntoTheEdit)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Read before the loop types over it; this is the folder below MyForms that the page offers
    // for a new form.
    const QString defaultFolder = FolderEdit(page)->text();
    const QString outside = Folder("elsewhere/out");
    const struct
    {
        QString shown;
        // Whether Browse creates the folder in the edit before the chooser opens. It does so for
        // the offered folder below MyForms but not for one elsewhere, even though the chooser is
        // given that path to start from as well.
        bool made;
    } cases[] = {{defaultFolder, true}, {outside, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        TypeFolder(page, c.shown);
        // Cancelling keeps the edit as it was, so the folder's existence can be checked on the
        // very path that was typed.
        BvnTestPrompts().QueueCancel();
        ClickCodeButton(page, CCodePage::IDC_BUTTON_BROWSE);
        EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Folder);
        EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Select output folder");
        EXPECT_EQ(BvnTestPrompts().Last().folderChooser.startSelection, c.shown);
        EXPECT_EQ(QFileInfo(c.shown).isDir(), c.made);
        EXPECT_EQ(FolderEdit(page)->text(), c.shown) << "a cancelled chooser changes nothing";
    }

    // Nothing creates this folder, so the edit must take the chooser's answer as it is.
    const QString chosen = Folder("chosen");
    BvnTestPrompts().QueuePath(chosen);
    ClickCodeButton(page, CCodePage::IDC_BUTTON_BROWSE);
    EXPECT_EQ(FolderEdit(page)->text(), chosen);
}

TEST_F(GenerateCodePage, TheControlsKeepTheirSizesCentredAtTheTopOfAWiderPage)
{
    CCodePage* page = Enter();
    ASSERT_NE(page, nullptr);
    QList<QWidget*> controls;
    for (unsigned id : {CCodePage::IDC_GROUP_READY, CCodePage::IDC_BUTTON_GENERATE,
                        CCodePage::IDC_BUTTON_OPEN_FORM, CCodePage::IDC_BUTTON_OPEN_FOLDER})
        controls.append(CodePageControl(page, id));
    QList<QRect> before;
    for (QWidget* control : controls)
        before.append(control->geometry());
    // Relative to the group box around the edit, so it has to stay the same while the group itself
    // moves.
    const QRect inGroup = CodePageControl(page, CCodePage::IDC_EDIT_OUTPUT_FOLDER)->geometry();

    // The controls move by 60, half of the added 120, and translated() leaves their sizes alone,
    // so a control stretched by the wider page fails too.
    page->resize(page->width() + 120, page->height() + 40);
    QApplication::processEvents();
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), before[i].translated(60, 0))
            << controls[i]->objectName().toStdString();
    EXPECT_EQ(CodePageControl(page, CCodePage::IDC_EDIT_OUTPUT_FOLDER)->geometry(), inGroup);
}
