// The install wizard's code generation, upload method, manual upload and
// result pages, inside the wizard as the user drives them, and the message
// of a successful installation.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "CommonDialogIds.h"
#include "DlgCopyCode.h"
#include "DlgErrorWithDetails.h"
#include "DlgFormInstallSuccess.h"
#include "DlgInstrns.h"
#include "HTMLStaticEx2.h"
#include "InstallSettings.h"
#include "InstallWizFixture.h"
#include "InstallWizRun.h"
#include "PageTTCEmail.h"
#include "PageTTCFailed.h"
#include "PageTTCGenerateCode.h"
#include "PageTTCUploadMethod.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "WizStepView.h"
#include "deploydeskids.h"
#include "filetestutils.h"

namespace {
// Controls carry their numeric id, written in decimal, as object name. EXPECT is used because
// ASSERT cannot stand in a function that returns a value, so a missing control is reported with
// its id and null still goes back to the caller.
template <class T> T* ResultPageControl(QWidget* page, int id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks 4 pixels from the left edge at half height, not in the centre: a label or radio button
// can be wider than its text, and its centre may then lie beside the link or the button.
void ClickResultControl(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// Leaves out dialogs and folder choosers, so a test can compare the whole list of messages at
// once; an empty list means that no message box came up since the last Reset().
QStringList ResultMessageTexts()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}

// The wizard's data, form and record come from the fixture base; this class adds a scratch folder
// and clean prompt and opener recorders for each test.
class InstallResultPagesTest : public ::testing::Test, public CInstallWizFixture
{
protected:
    InstallResultPagesTest()
    {
        // Both recorders are reached through free functions and outlast a single test, so what an
        // earlier test left there must go before anything is counted.
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
        // A form that needs nothing on the server but its log, for a web
        // site that names the form page.
        m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        m_data.SelectWebsite("www.example.com");
    }
    ~InstallResultPagesTest() override
    {
        // An answer still queued means that a prompt the test expected never came up. The check
        // has to stand before the Reset().
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnTestPrompts().Reset();
        // The setting is stored outside the test object. Emptying it puts the root back to
        // MyForms, so a custom root set by one test does not reach the next.
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("CodeOutputFolder"), QString());
    }
    // The root that applies while the CodeOutputFolder setting is empty. GetUserDataPath hands the
    // path back through its second argument.
    QString DefaultRoot() const
    {
        QString root;
        CUtils::GetUserDataPath(QStringLiteral("MyForms"), root);
        return root;
    }
    // Works only while the generate code page is the one shown, since the box is looked up in the
    // current page.
    QString OutputFolderShown(CInstallWizRun& run)
    {
        return ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_OUTPUT_FOLDER)->text();
    }
    // Types key by key as a user would. QLineEdit::setText() would not emit textEdited, so a page
    // listening for that signal would miss the change.
    void TypeOutputFolder(CInstallWizRun& run, const QString& folder)
    {
        auto* edit = ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_OUTPUT_FOLDER);
        edit->clear();
        QTest::keyClicks(edit, folder);
    }
    // A new folder for each test, deleted with everything in it when the fixture goes. Paths the
    // tests build in it start out absent unless the test makes them.
    QTemporaryDir m_work;
};
} // namespace

// The cases together give the rule: a stored full path is kept if it exists, if its parent exists,
// or if it lies inside the root in force. Thus "gone" is kept because its parent is the scratch
// folder, while "gone/code" has no parent left and gives way to the root plus "/contact/code".
TEST_F(InstallResultPagesTest, GenerateCodePageKeepsAStoredFolderOnlyWhereTheUserCouldStillMeanIt)
{
    const QString existing = m_work.filePath("existing");
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString custom = m_work.filePath("custom root");
    const struct
    {
        const char* name;
        QString stored;
        QString root; // the user setting; empty for MyForms
        QString shown;
    } cases[] = {
        {"existing folder", existing, {}, existing},
        {"deleted folder, parent left", m_work.filePath("gone"), {}, m_work.filePath("gone")},
        {"parent gone too", m_work.filePath("gone/code"), {}, DefaultRoot() + "/contact/code"},
        {"parent gone, inside the default root",
         DefaultRoot() + "/old/form/code",
         {},
         DefaultRoot() + "/old/form/code"},
        {"nothing stored", {}, {}, DefaultRoot() + "/contact/code"},
        {"nothing stored, root of the user's own", {}, custom, custom + "/contact/code"},
        {"parent gone, inside the user's root", custom + "/x/y", custom, custom + "/x/y"},
        // An earlier version could store a relative folder: it lies under the
        // form's default folder, never under the current folder (where a
        // folder of that name stands).
        {"relative folder", "images", {}, DefaultRoot() + "/contact/code/images"},
        {"relative folder, root of the user's own", "./images/", custom, custom + "/contact/code/images"},
    };
    // Puts the working folder back in its destructor, so it also happens when an ASSERT leaves the
    // test early, and before the fixture deletes the scratch folder the process would otherwise be
    // standing in.
    struct SCurrentFolder
    {
        const QString saved = QDir::currentPath();
        ~SCurrentFolder() { QDir::setCurrent(saved); }
    } restore;
    // With this folder in place the stored text "images" names something that exists as seen from
    // the working folder, so a plain existence check on it would succeed and the case would catch
    // that.
    ASSERT_TRUE(QDir().mkpath(m_work.filePath("current/images")));
    ASSERT_TRUE(QDir::setCurrent(m_work.filePath("current")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting and the record are written before the run is made, and each case gets a new
        // run, so no page can show what it read for the case before.
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("CodeOutputFolder"), c.root);
        m_record.SetOutputPath(c.stored);
        CInstallWizRun run(&m_data);
        run.GoTo(CInstallWizRun::kGenerateCodePage);
        // Cleaning both sides compares places and not spelling: "./images/" under the code folder
        // and ".../code/images" count as the same path.
        EXPECT_EQ(QDir::cleanPath(OutputFolderShown(run)), QDir::cleanPath(c.shown));
        // Nothing is made for a path that is only shown.
        EXPECT_FALSE(QDir(DefaultRoot() + "/contact").exists());
    }
}

TEST_F(InstallResultPagesTest, GenerateCodePageGeneratesOnceAndNeverOnTheWayBack)
{
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "generate-code");

    // A blank folder is refused with the focus on it.
    TypeOutputFolder(run, "   ");
    // The answer must be waiting before the click, because the message box comes up and is closed
    // inside it.
    BvnTestPrompts().QueueButton(IDOK);
    run.Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(run.ShownId(), unsigned(CPageTTCGenerateCode::IDD));
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Please select the folder to save the generated code");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(QApplication::focusWidget(), ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_OUTPUT_FOLDER));

    // Back never generates.
    BvnTestPrompts().Reset();
    const QString folder = m_work.filePath("out");
    // The blanks around the path are deliberate. The later check that the form page starts with
    // the bare folder plus "/" would fail if they were kept.
    TypeOutputFolder(run, " " + folder + " ");
    run.Click(CWizsheetUIInterface::ButtonBack);
    EXPECT_NE(run.ShownId(), unsigned(CPageTTCGenerateCode::IDD));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_FALSE(m_data.IsCodeGenerated());
    EXPECT_FALSE(QDir(folder).exists());

    // "Generate Code " writes the code into the trimmed folder.
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    BvnTestPrompts().QueueButton(IDOK);
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_GENERATE));
    EXPECT_EQ(ResultMessageTexts(), QStringList{"Generated code successfully!"});
    // Takes the path the generator recorded, then checks both that it lies in the typed folder and
    // that the file is really there.
    const QString formPage = m_record.GetCodeGenOutput()->GetFormPagePath();
    EXPECT_TRUE(formPage.startsWith(folder + "/")) << formPage.toStdString();
    EXPECT_TRUE(QFile::exists(formPage));
    EXPECT_TRUE(m_data.IsCodeGenerated());

    // Next then goes on without generating again.
    ASSERT_TRUE(QFile::remove(formPage));
    BvnTestPrompts().Reset();
    run.Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(run.ShownId(), unsigned(CPageTTCUploadMethod::IDD));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_FALSE(QFile::exists(formPage));
}

// A folder typed as a shell takes it: "~/" is the home folder, and the box
// then shows where it leads; a relative path would lead below a working
// folder the user never sees, so it is refused and nothing is generated.
TEST_F(InstallResultPagesTest, ATypedOutputFolderStartingWithATildeIsInTheHomeFolder)
{
    // Lies in the real home folder because that is where "~/" has to lead. QTemporaryDir replaces
    // the XXXXXX with random characters and removes the folder at the end.
    QTemporaryDir home(QDir::homePath() + "/bvn-tilde-XXXXXX");
    ASSERT_TRUE(home.isValid());
    // Only the last part of the path, so the same name serves twice: name + "/out" is a relative
    // path, and "~/" + name + "/out" is the full path home.path() + "/out".
    const QString name = QFileInfo(home.path()).fileName();
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    auto* generate = ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_GENERATE);

    TypeOutputFolder(run, name + "/out");
    BvnTestPrompts().QueueButton(IDOK);
    ClickResultControl(generate);
    EXPECT_EQ(ResultMessageTexts(), QStringList{"The path \"" + name +
                                                "/out\" is not a full path. Please type a path that starts "
                                                "with \"/\", such as " +
                                                QDir::homePath() +
                                                "/forms, or with \"~/\" for your home "
                                                "folder."});
    EXPECT_EQ(QApplication::focusWidget(), ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_OUTPUT_FOLDER));
    EXPECT_FALSE(m_data.IsCodeGenerated());
    // A relative QDir is resolved against the working folder, so this shows that the refused path
    // left nothing behind there.
    EXPECT_FALSE(QDir(name).exists());

    // Drops the refusal from the records, so the list compared next holds the success message
    // alone.
    BvnTestPrompts().Reset();
    TypeOutputFolder(run, "~/" + name + "/out");
    BvnTestPrompts().QueueButton(IDOK);
    ClickResultControl(generate);
    EXPECT_EQ(ResultMessageTexts(), QStringList{"Generated code successfully!"});
    EXPECT_EQ(OutputFolderShown(run), home.path() + "/out");
    const QString formPage = m_record.GetCodeGenOutput()->GetFormPagePath();
    EXPECT_TRUE(formPage.startsWith(home.path() + "/out/")) << formPage.toStdString();
    EXPECT_TRUE(QFile::exists(formPage));
    // A tilde taken literally would have made a folder named "~" in the working folder.
    EXPECT_FALSE(QDir("~").exists());
}

namespace {
// Whether a generated file below folder holds text.
bool GeneratedCodeHolds(const QString& folder, const QString& text)
{
    // Searches all levels, comparing raw bytes with the UTF-8 form of the text. A missing or empty
    // folder gives no files and so the answer false.
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        if (ReadBytes(it.next()).contains(text.toUtf8()))
            return true;
    }
    return false;
}
} // namespace

// Back to the mail settings after the code was generated: a changed sender
// makes Next generate the code again, so that the code uploaded is never
// stale; with nothing changed it is not generated again.
TEST_F(InstallResultPagesTest, GoingBackAndChangingTheSenderGeneratesTheCodeAgain)
{
    SendMailOnly();
    CEmailInfo* mail = m_form.GetServerSideData()->GetMail2OwnerObject();
    mail->SetEmailInfo(QString(), "New submission", "A new submission");
    mail->GetEmailAddresses()->AddEmail("Owner", "owner@example.com");
    // The signature stored with the mail is the form's current one, so the two agree when the
    // wizard starts.
    m_form.GetServerSideData()->SetFormToMailFieldSign(m_form.GetFieldListSignature());
    // GoTo() takes a page's index in the wizard, while ShownId() gives its dialog id. The two
    // numberings are separate; the visits below confirm the page by its id.
    constexpr int kEmailPage = 2;
    const QString folder = m_work.filePath("out");
    CInstallWizRun run(&m_data);
    run.GoTo(kEmailPage);
    // Looks the box up anew on each call in the page then shown, so it may be called only while
    // the mail page is up.
    const auto typeSender = [&](const QString& sender) {
        auto* from = ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_FROM);
        from->clear();
        QTest::keyClicks(from, sender);
    };
    typeSender("first@example.com");
    run.Click(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(run.ShownId(), unsigned(CPageTTCGenerateCode::IDD));
    TypeOutputFolder(run, folder);
    BvnTestPrompts().QueueButton(IDOK);
    run.Click(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(run.ShownId(), unsigned(CPageTTCUploadMethod::IDD));
    EXPECT_TRUE(GeneratedCodeHolds(folder, "first@example.com"));

    // The order matters: the unchanged sender is tried while the first code is still in the
    // folder, and the changed one comes last so that the final check can look for leftovers of the
    // first.
    const struct
    {
        const char* sender;
        bool generated;
    } visits[] = {{"first@example.com", false}, {"second@example.com", true}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.sender);
        BvnTestPrompts().Reset();
        // Two steps back: from the upload method page to the generate code page, and from there to
        // the mail page.
        run.Click(CWizsheetUIInterface::ButtonBack);
        run.Click(CWizsheetUIInterface::ButtonBack);
        ASSERT_EQ(run.ShownId(), unsigned(CPageTTCEmail::IDD));
        typeSender(visit.sender);
        run.Click(CWizsheetUIInterface::ButtonNext);
        // Queued only if a message is due; an answer nobody takes would make the fixture's
        // destructor report it. It is queued after the mail page has been left, so it is meant for
        // the generation alone.
        if (visit.generated)
            BvnTestPrompts().QueueButton(IDOK);
        run.Click(CWizsheetUIInterface::ButtonNext);
        ASSERT_EQ(run.ShownId(), unsigned(CPageTTCUploadMethod::IDD));
        EXPECT_EQ(ResultMessageTexts(),
                  visit.generated ? QStringList{"Generated code successfully!"} : QStringList());
        EXPECT_TRUE(GeneratedCodeHolds(folder, visit.sender));
    }
    // The second generation must replace the old sender in every file, not just add the new one
    // somewhere.
    EXPECT_FALSE(GeneratedCodeHolds(folder, "first@example.com"));
}

// One click does two things here: it generates, with a message that the queued OK closes, and then
// it moves on to the upload method page.
TEST_F(InstallResultPagesTest, NextOnTheGenerateCodePageGeneratesWhenNothingWasGeneratedYet)
{
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    TypeOutputFolder(run, m_work.filePath("out"));
    BvnTestPrompts().QueueButton(IDOK);
    run.Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(ResultMessageTexts(), QStringList{"Generated code successfully!"});
    EXPECT_TRUE(QFile::exists(m_record.GetCodeGenOutput()->GetFormPagePath()));
    EXPECT_EQ(run.ShownId(), unsigned(CPageTTCUploadMethod::IDD));
}

TEST_F(InstallResultPagesTest, ClearOutputFolderEmptiesTheFolderOnlyAfterYes)
{
    const QString folder = m_work.filePath("out");
    // One file directly in the folder and one in a subfolder, so that emptying it has to reach
    // below the top level.
    ASSERT_TRUE(WriteBytes(folder + "/contact.php", "<?php"));
    ASSERT_TRUE(WriteBytes(folder + "/images/logo.png", "png"));
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    TypeOutputFolder(run, folder);
    auto* clear = ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_CLEAR_OUTPUT);

    // No is tried first, since after Yes there would be no files left to show that No keeps them.
    BvnTestPrompts().QueueButton(IDNO);
    ClickResultControl(clear);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "This will delete all the contents in folder " + folder + " \n Do you want to proceed?");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
    EXPECT_TRUE(QFile::exists(folder + "/images/logo.png"));

    BvnTestPrompts().QueueButton(IDYES);
    ClickResultControl(clear);
    EXPECT_TRUE(QDir(folder).exists());
    // Hidden entries count too, and the folder itself has to remain: only what is in it goes.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(InstallResultPagesTest, ClearOutputFolderRefusesTheRootTheHomeFolderAndWhatHoldsIt)
{
    // A home of the test's own, with a file that must survive.
    const QByteArray realHome = qgetenv("HOME");
    const QString home = m_work.filePath("home/user");
    ASSERT_TRUE(WriteBytes(home + "/Documents/letter.txt", "keep me"));
    // On Unix QDir::homePath() reads HOME, so from here on the home folder is the scratch one.
    // encodeName() gives the path in the encoding used for file names.
    qputenv("HOME", QFile::encodeName(home));
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    // The message names the folder as the box then shows it: cleaned, "~"
    // the home folder.
    for (const QString& folder :
         {home, home + "/", m_work.filePath("home"), m_work.filePath("home/../home/user"),
          QStringLiteral("/"), QStringLiteral("~")}) {
        SCOPED_TRACE(folder.toStdString());
        // Each round starts from empty records, so the single record demanded below belongs to
        // this folder.
        BvnTestPrompts().Reset();
        TypeOutputFolder(run, folder);
        BvnTestPrompts().QueueButton(IDOK);
        ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_CLEAR_OUTPUT));
        // Exactly one prompt, and an error: the refusal takes the place of the Yes/No question and
        // does not follow it.
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        // cleanPath() drops a trailing slash and resolves "..", so home + "/" and
        // "home/../home/user" both become the home folder. It does not expand "~", which is
        // therefore mapped by hand.
        const QString shown = folder == "~" ? home : QDir::cleanPath(folder);
        EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.contains(shown + " is not cleared"))
            << BvnTestPrompts().Last().messageBox.text.toStdString();
        EXPECT_EQ(OutputFolderShown(run), shown);
        // Read again in every round, so a failure points at the folder that let the file be lost.
        EXPECT_EQ(ReadBytes(home + "/Documents/letter.txt"), "keep me");
    }
    // The environment belongs to the whole process, so later tests would otherwise go on seeing
    // the scratch home.
    qputenv("HOME", realHome);
}

TEST_F(InstallResultPagesTest, GenerateCodePageOpensTheFolderTheChooserAndTheOptionSheet)
{
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kGenerateCodePage);
    // Before the first generation the output folder is not there: that is
    // what the user is told, not that the desktop failed to open it.
    const QString first = m_work.filePath("not generated yet");
    TypeOutputFolder(run, first);
    BvnTestPrompts().QueueButton(IDOK);
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_OPEN_OUTPUT));
    // Nothing may reach the desktop for a missing folder; the message stands in its place.
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "This folder does not exist (yet), so there is nothing to show in it:\n\n" + first);

    const QString chosen = m_work.filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    // The queued path is the folder chooser's answer. It has to replace the typed folder in the
    // box, which the next click on the open button then uses.
    BvnTestPrompts().QueuePath(chosen);
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_BROWSE_OUTPUT));
    EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Select output folder");
    EXPECT_EQ(OutputFolderShown(run), chosen);
    // By now the default root exists, although the box names folders elsewhere.
    EXPECT_TRUE(QDir(DefaultRoot()).exists());

    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_OPEN_OUTPUT));
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_TRUE(BvnTestOpener().Records()[0].explore);
    EXPECT_EQ(BvnTestOpener().Records()[0].folder, chosen);

    // The sheet works on the record's options: the script name typed there
    // is the record's.
    BvnTestPrompts().QueueDialog([](QDialog* sheet) {
        // Runs while the sheet is open. An ASSERT in here leaves only this function, not the test
        // around it.
        EXPECT_EQ(sheet->windowTitle(), "Code generation settings");
        auto* tabs = sheet->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(1);
        auto* script = sheet->findChild<QLineEdit*>(QString::number(IDC_EDIT_SCRIPT_FILE));
        ASSERT_NE(script, nullptr);
        script->setText("enquiry.php");
        // OK is what ends the sheet with its changes accepted; the script name is looked for in
        // the record only after that.
        QTest::mouseClick(sheet->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_ADVANCED_OPTIONS));
    EXPECT_EQ(m_record.GetCodegenOptions()->GetFormPageFileName(), "enquiry.php");
}

TEST_F(InstallResultPagesTest, AClickOnAnUploadMethodMakesItsPageTheNextOne)
{
    // Sets a known start, so the first click in the list below is a real change, from manual to
    // swift.
    m_record.SetUploadMethod(eUploadManual);
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kUploadMethodPage);
    auto* swift = ResultPageControl<QRadioButton>(run.Shown(), IDC_RADIO_SWIFT_UPLOAD);
    auto* manual = ResultPageControl<QRadioButton>(run.Shown(), IDC_RADIO_MANUAL_UPLOAD);
    EXPECT_TRUE(manual->isChecked());
    EXPECT_FALSE(swift->isChecked());
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "upload-method");

    // Swift comes twice so that the choice is switched in both directions, and it comes last so
    // that Next must lead to the swift upload page.
    const struct
    {
        QRadioButton* choice;
        EUploadMethod method;
        int next;
    } cases[] = {{swift, eUploadAutomatic, CInstallWizRun::kSwiftUploadPage},
                 {manual, eUploadManual, CInstallWizRun::kManualUploadPage},
                 {swift, eUploadAutomatic, CInstallWizRun::kSwiftUploadPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        ClickResultControl(c.choice);
        // The click stores the choice at once: the step list sees it.
        EXPECT_EQ(m_record.GetUploadMethod(), c.method);
        EXPECT_EQ(run.IsPageEnabled(c.next), 1);
        // The other method's page must be off: for swift that is the manual upload page, and the
        // other way round. Exactly one of the two is therefore enabled after each click.
        EXPECT_EQ(run.IsPageEnabled(c.next == CInstallWizRun::kSwiftUploadPage
                                        ? CInstallWizRun::kManualUploadPage
                                        : CInstallWizRun::kSwiftUploadPage),
                  0);
    }
    run.Click(CWizsheetUIInterface::ButtonNext);
    // Compares the page object itself with the one the sheet holds at that index, so no dialog id
    // is needed.
    EXPECT_EQ(run.Shown(), run.Wizard()->GetSheetHandler()->GetPage(CInstallWizRun::kSwiftUploadPage));
}

TEST_F(InstallResultPagesTest, VideoLinksOpenTheMakersPagesAndAreHiddenWithoutASite)
{
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kUploadMethodPage);
    // The opener only records the address, and it does so in click order, which is why the swift
    // link is expected at index 0 and the manual link at index 1.
    ClickResultControl(ResultPageControl<QLabel>(run.Shown(), IDC_LINK_SWIFT_VIDEO));
    ClickResultControl(ResultPageControl<QLabel>(run.Shown(), IDC_LINK_MANUAL_VIDEO));
    ASSERT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example/forms/videos/swift-install.html");
    EXPECT_EQ(BvnTestOpener().Records()[1].url.toString(),
              "https://maker.example/forms/videos/manual-install.html");

    // The setting is emptied before the second run is made, so that run's pages are built without
    // a site.
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QString());
    CInstallWizRun noSite(&m_data);
    noSite.GoTo(CInstallWizRun::kUploadMethodPage);
    for (const int link : {IDC_LINK_SWIFT_VIDEO, IDC_LINK_MANUAL_VIDEO})
        EXPECT_FALSE(ResultPageControl<QLabel>(noSite.Shown(), link)->isVisible()) << link;
    EXPECT_FALSE(BvnSaveWidgetPicture(noSite.Wizard(), "deploydesk", "upload-method-nosite").isEmpty());
}

TEST_F(InstallResultPagesTest, ManualUploadNeedsAURLThatPassesTheCheck)
{
    m_record.SetUploadMethod(eUploadManual);
    m_record.Commit(QString(), &m_form);
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kManualUploadPage);
    EXPECT_EQ(
        ResultPageControl<QLabel>(run.Shown(), IDC_STATIC_URL_HINT)->text(),
        "After uploading the files, provide the URL ( link ) of the  file contact.php in the box below");
    auto* url = ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_FORM_URL);

    // Blanks alone must count as no address. The page then stays, with the focus on the box, and
    // the URL is not checked.
    url->setText("  ");
    BvnTestPrompts().QueueButton(IDOK);
    run.Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Please provide the URL of the form processor script");
    EXPECT_EQ(QApplication::focusWidget(), url);
    EXPECT_EQ(run.ShownId(), 5525u);

    // Nothing answers on port 1.
    url->setText("http://127.0.0.1:1/forms/contact.php");
    // Declared outside the callback because the dialog's boxes can no longer be read once the
    // click has returned.
    QString message;
    QString details;
    // The callback has to close the dialog as well as read it, since the click does not return
    // while the dialog is open.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgErrorWithDetails::IDD));
        message = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_MESSAGE))->toPlainText();
        details = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_DETAILS))->toPlainText();
        dialog->accept();
    });
    run.Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(message,
              "Error while accessing the form processor URL. Please make sure that the URL is correct");
    EXPECT_TRUE(details.endsWith("(Manual Installation)")) << details.toStdString();
    // The closing marker is 21 characters long, so the details must have at least 23. That rules
    // out a text made of the marker and a separator with no reason before it.
    EXPECT_GT(details.size(), QString("(Manual Installation)").size() + 1);
    // The address is kept in the record although the check failed. Only the installed state
    // depends on the check, and with it Finish stays disabled while Cancel remains usable.
    EXPECT_EQ(m_record.GetFormURL(), "http://127.0.0.1:1/forms/contact.php");
    EXPECT_EQ(run.ShownId(), 5525u);
    EXPECT_FALSE(m_data.IsInstalled());
    EXPECT_FALSE(run.Button(CWizsheetUIInterface::ButtonFinish)->isEnabled());
    EXPECT_TRUE(run.Button(CWizsheetUIInterface::ButtonCancel)->isEnabled());

    // An address typed without its scheme, as the page's example shows one,
    // is checked as a web address, and the message names it.
    url->setText("127.0.0.1:1/forms/contact.php");
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        details = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_DETAILS))->toPlainText();
        dialog->accept();
    });
    run.Click(CWizsheetUIInterface::ButtonNext);
    // The scheme is added in the box itself, so the user sees the address that was really tried,
    // and the record holds the same text.
    EXPECT_EQ(url->text(), "http://127.0.0.1:1/forms/contact.php");
    EXPECT_TRUE(
        details.startsWith("The form page http://127.0.0.1:1/forms/contact.php could not be reached."))
        << details.toStdString();
    EXPECT_TRUE(details.contains("Address: http://127.0.0.1:1/forms/contact.php\nNo answer: "))
        << details.toStdString();
    // The address has to fail for want of an answer and not because of its form, which would mean
    // that it was never tried.
    EXPECT_FALSE(details.contains("not an http or https address")) << details.toStdString();
    EXPECT_EQ(m_record.GetFormURL(), "http://127.0.0.1:1/forms/contact.php");

    // Back checks nothing.
    BvnTestPrompts().Reset();
    // The box still holds the address that just failed, so a check made on Back would bring the
    // error dialog up again.
    run.Click(CWizsheetUIInterface::ButtonBack);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(InstallResultPagesTest, ManualStepsNumberTheDataFolderStepOnlyWhenThereIsOne)
{
    m_record.SetUploadMethod(eUploadManual);
    // Gives the link to the output folder a known target, which is checked at the end of each
    // round.
    m_record.GetCodegenOptions()->SetOutputFolder(m_work.path());
    const struct
    {
        const char* dataFolder;
        const char* urlNumber;
    } cases[] = {{"", "2."}, {"contact_data", "3."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataFolder);
        // This name alone decides the number of steps: empty leaves two, and the URL step is "2.";
        // "contact_data" puts the folder step in as "2." and moves the URL step to "3.".
        m_record.GetCodeGenOutput()->SetFormdataFolderName(c.dataFolder);
        CInstallWizRun run(&m_data);
        run.GoTo(CInstallWizRun::kManualUploadPage);
        QWidget* page = run.Shown();
        auto* folderStep = ResultPageControl<QLabel>(page, IDC_STATIC_STEP_FOLDER);
        // Looks at the first character: the empty string has only its terminator there, which
        // gives false.
        const bool three = *c.dataFolder != 0;
        // isVisibleTo() asks whether the label would show if the page did, so the result does not
        // depend on the page's own state on the screen.
        EXPECT_EQ(folderStep->isVisibleTo(page), three);
        EXPECT_EQ(ResultPageControl<QLabel>(page, IDC_STATIC_STEP_FOLDER_NO)->isVisibleTo(page), three);
        if (three) {
            EXPECT_EQ(folderStep->text(),
                      "Update the permissions of the folder 'contact_data' to make it writeable");
            EXPECT_EQ(ResultPageControl<QLabel>(page, IDC_STATIC_STEP_FOLDER_NO)->text(), "2.");
        }
        EXPECT_EQ(ResultPageControl<QLabel>(page, IDC_STATIC_STEP_URL_NO)->text(), c.urlNumber);
        EXPECT_EQ(ResultPageControl<QLabel>(page, IDC_STATIC_STEP_URL)->text(),
                  "Provide the URL (link) to the page 'contact.php' in the box below and press next");
        // Every step whole in the box that holds them, none cut off.
        QWidget* steps = page->findChild<QWidget*>(QString::number(CDlgInstrns::IDD));
        ASSERT_NE(steps, nullptr);
        QWidget* box = steps->parentWidget();
        for (const int id : {IDC_STATIC_STEP_FOLDER, IDC_STATIC_STEP_URL}) {
            auto* step = ResultPageControl<QLabel>(page, id);
            // A hidden step takes up no place the user could miss, so its geometry is not checked.
            if (!step->isVisibleTo(page))
                continue;
            // The label is nested more than one level deep, so its corner is mapped into the box's
            // coordinates before it is compared with box->rect(), which starts at 0,0.
            const QRect shown(step->mapTo(box, QPoint(0, 0)), step->size());
            EXPECT_TRUE(box->rect().contains(shown))
                << id << ": " << shown.bottom() << " below " << box->height();
        }
        BvnSaveWidgetPicture(run.Wizard(), "deploydesk", three ? "manual-three-steps" : "manual-two-steps");

        // Without this the second round would count the link opened in the first one too.
        BvnTestOpener().Reset();
        ClickResultControl(ResultPageControl<QLabel>(page, IDC_LINK_OPEN_OUTPUT));
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].folder, m_work.path());
    }
}

TEST_F(InstallResultPagesTest, PastePutsTheClipboardOverTheWholeURL)
{
    m_record.SetUploadMethod(eUploadManual);
    CInstallWizRun run(&m_data);
    run.GoTo(CInstallWizRun::kManualUploadPage);
    auto* url = ResultPageControl<QLineEdit>(run.Shown(), IDC_EDIT_FORM_URL);
    EXPECT_EQ(url->text(), "https://www.example.com/forms/contact/contact.php");
    url->setCursorPosition(3);
    QGuiApplication::clipboard()->setText("http://forms.example.org/contact.php");
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_PASTE));
    EXPECT_EQ(url->text(), "http://forms.example.org/contact.php");
}

TEST_F(InstallResultPagesTest, FailedPageShowsTheLogToItsLastLine)
{
    QString log;
    // Sixty lines are more than the box can show at once, and the error follows as the last line,
    // so it is out of sight unless the page scrolls down to it.
    for (int i = 1; i <= 60; ++i)
        log += QStringLiteral("Uploading file %1 of 60\n").arg(i);
    log += "Error uploading file contact.php";
    m_data.SetFailureLog(log);
    CInstallWizRun run(&m_data);
    // The failure log set before the run decides which ending the wizard has: with it the failed
    // page is enabled and the copy code page is not.
    EXPECT_EQ(run.IsPageEnabled(CInstallWizRun::kFailedPage), 1);
    EXPECT_EQ(run.IsPageEnabled(CInstallWizRun::kCopyCodePage), 0);
    run.GoTo(CInstallWizRun::kFailedPage);
    auto* edit = ResultPageControl<QPlainTextEdit>(run.Shown(), IDC_EDIT_FAILURE_LOG);
    EXPECT_EQ(edit->toPlainText(), log);
    EXPECT_TRUE(edit->isReadOnly());
    // Needed for the next comparison to mean anything: in a box without a scroll range both values
    // would be 0 and would match unscrolled.
    EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
    // Nothing follows a failure: only Back and Cancel lead on.
    EXPECT_FALSE(run.Button(CWizsheetUIInterface::ButtonNext)->isEnabled());
    EXPECT_TRUE(run.Button(CWizsheetUIInterface::ButtonBack)->isEnabled());
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "failed");
    run.Click(CWizsheetUIInterface::ButtonBack);
    EXPECT_NE(run.ShownId(), unsigned(CPageTTCFailed::IDD));
    EXPECT_TRUE(run.Button(CWizsheetUIInterface::ButtonNext)->isEnabled());
    // Back is a new try: the failed step leaves the step list.
    EXPECT_FALSE(m_data.HasFailureLog());
    EXPECT_EQ(run.IsPageEnabled(CInstallWizRun::kFailedPage), 0);
    auto* steps = run.Wizard()->findChild<CWizStepView*>();
    ASSERT_NE(steps, nullptr);
    // The list drawn beside the pages is checked as well as the page's enabled state, since the
    // step could be disabled and still be shown.
    for (int i = 0; i < steps->GetVisibleButtonCount(); ++i)
        EXPECT_NE(steps->GetVisibleButton(i)->GetLabel(), "Failed");
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "back-from-failed");
}

TEST_F(InstallResultPagesTest, CopyFormCodeOpensTheCopyCodeDialogForTheWorkingRecord)
{
    CInstallWizRun run(&m_data);
    // With no failure log set, the copy code page is the one that ends the wizard.
    EXPECT_EQ(run.IsPageEnabled(CInstallWizRun::kCopyCodePage), 1);
    run.GoTo(CInstallWizRun::kCopyCodePage);
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "copy-code");
    QString code;
    // The dialog is known by its object name, the decimal id. It must be accepted here, or the
    // click would not return.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgCopyCode::IDD));
        dialog->accept();
    });
    ClickResultControl(ResultPageControl<QPushButton>(run.Shown(), IDC_BUTTON_COPY_FORM_CODE));
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
}

TEST_F(InstallResultPagesTest, TheLastPageSaysUploadedOnlyWhenTheProgramUploaded)
{
    const struct
    {
        int method;
        const char* text;
    } cases[] = {
        {eUploadAutomatic,
         "You have successfully uploaded the form\nNow you can integrate the form with your website."},
        {eUploadManual, "Your form is installed and working at its address\nNow you can integrate the form "
                        "with your website."},
    };
    for (const auto& c : cases) {
        // Set before the run is made, so the pages of each run are built for the method under
        // test.
        m_record.SetUploadMethod(c.method);
        CInstallWizRun run(&m_data);
        run.GoTo(CInstallWizRun::kCopyCodePage);
        bool found = false;
        // Compares the text of every label on the page, because this one is not looked up by an
        // id. Once found, the result stays true whatever the remaining labels hold.
        for (auto* label : run.Shown()->findChildren<QLabel*>())
            found = found || label->text() == c.text;
        EXPECT_TRUE(found) << c.method;
        if (c.method == eUploadManual)
            BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "copy-code-manual");
    }
}

TEST(InstallSuccessMessageTest, ShowsTheEscapedAddressAsTheLinkOfItsKindAndAsText)
{
    // Holds each of the characters that matter in HTML: "&", the double quote, "<" and ">". The
    // escaped form is expected twice, in the href, where a raw quote would end the attribute, and
    // in the text the user reads.
    const QString url = QStringLiteral("http://www.example.com/f/contact.php?a=1&b=\"x\"><script>");
    const QString escaped =
        QStringLiteral("http://www.example.com/f/contact.php?a=1&amp;b=&quot;x&quot;&gt;&lt;script&gt;");
    EXPECT_EQ(CDlgFormInstallSuccess::MakeHtml(url, eMsgTypeForm),
              "<b>Congratulations! The form is installed successfully!</b> <br><br><center><a href=\"" +
                  escaped + "\">Click here to open the form page</a><br>" + escaped + "</center>");
    EXPECT_EQ(CDlgFormInstallSuccess::MakeHtml(url, eMsgTypeReport),
              "<b>Congratulations! the report is installed successfully!</b> <br><br><center><a href=\"" +
                  escaped + "\">Click here to open the report</a><br>" + escaped + "</center>");
    // The value 3 is neither the form nor the report kind and gives no text at all. QString
    // compares null and empty as equal, so either would pass.
    EXPECT_EQ(CDlgFormInstallSuccess::MakeHtml(url, EMsgType(3)), QString());

    // The dialog's link opens the address it names.
    const QString address = QStringLiteral("http://www.example.com/f/contact.php?a=1&b=2");
    // This test does not use the fixture class, so it has to empty the recorders itself.
    BvnTestOpener().Reset();
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* html = dialog->findChild<CHTMLStaticEx2*>(QString::number(IDC_HTML_SUCCESS));
        ASSERT_NE(html, nullptr);
        EXPECT_FALSE(dialog->findChild<QLabel*>(QString::number(IDC_STATIC_SUCCESS_ICON))->pixmap().isNull());
        EXPECT_EQ(dialog->windowTitle(), "Installation Successful");
        BvnSaveWidgetPicture(dialog, "deploydesk", "success");
        // The link's target is the address, whole.
        QTextDocument text;
        // Lets Qt parse the label's HTML as it would for display, which undoes the escaping:
        // "&amp;" is "&" again, and the results can be compared with the plain address.
        text.setHtml(html->GetHtmlStatic()->text());
        QString href;
        // Goes through the paragraphs until one holds a link, and through the pieces of equal
        // format within each; the anchor's target is part of a piece's character format.
        for (QTextBlock block = text.begin(); block.isValid() && href.isEmpty(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isAnchor())
                    href = it.fragment().charFormat().anchorHref();
            }
        }
        EXPECT_EQ(href, address);
        // The user reads the address too.
        EXPECT_TRUE(text.toPlainText().contains(address)) << text.toPlainText().toStdString();
        // Sends the signal a click on the link would send, with the target just read, so the test
        // does not depend on where the link lies in the label.
        emit html->GetHtmlStatic()->linkActivated(href);
        dialog->accept();
    });
    CDlgFormInstallSuccess(address, eMsgTypeForm).DoModal();
    // DoModal() has returned by now, and one opened address is expected, unescaped.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(), address);
}

// The wizard from the keyboard: every page's access keys are its own, and
// Alt+N, Alt+B and Return in the site box move between the pages, typing
// nothing into it.
TEST_F(InstallResultPagesTest, EveryPagesAccessKeysAreItsOwnAndTheKeysMoveOnFromTheSiteBox)
{
    CInstallWizRun run(&m_data);
    // Collected over all the pages and compared once, so a failure lists every clash with the id
    // of its page instead of stopping at the first.
    QStringList clashes;
    for (int page = 0; page <= CInstallWizRun::kCopyCodePage; ++page) {
        run.GoTo(page);
        for (const QString& clash : BvnAccessKeyClashes(run.Wizard()))
            clashes.append(QString::number(run.ShownId()) + ": " + clash);
    }
    EXPECT_EQ(clashes.join("\n").toStdString(), "");

    run.GoTo(0);
    // Qt shortcuts work only in the active window, so the test cannot go on until the wizard has
    // become active.
    run.Wizard()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.Wizard()));
    auto* site = ResultPageControl<QComboBox>(run.Shown(), IDC_COMBO_WEBSITE);
    site->setFocus();
    site->clearEditText();
    QTest::keyClicks(site, "forms.example.net");
    // Sent to the box itself, the place where an unhandled key could end up as text. The unchanged
    // site name shows that no "n" was typed.
    QTest::keyClick(site, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(site->currentText(), "forms.example.net");
    // An ASSERT, because the way back tested next makes sense only if the first page was really
    // left.
    ASSERT_NE(run.ShownId(), 5510u);
    EXPECT_EQ(m_record.GetWebsiteName(), "forms.example.net");
    BvnSaveWidgetPicture(run.Wizard(), "deploydesk", "alt-n-from-site");
    // Goes to whatever control has the focus on the new page, as a key from the user would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(run.ShownId(), 5510u);
    // The focus is set again, so Return is tested from the site box and not from wherever Back
    // left the focus.
    site->setFocus();
    QTest::keyClick(site, Qt::Key_Return);
    EXPECT_NE(run.ShownId(), 5510u);
    EXPECT_EQ(site->currentText(), "forms.example.net");
    EXPECT_EQ(ResultMessageTexts(), QStringList{});
}

// Every control of every page is named to a screen reader by its label: the
// site box, the sender's address, the output folder and the rest.
TEST_F(InstallResultPagesTest, EveryControlOfEveryPageIsNamedByItsLabel)
{
    // The fixture's form has these four options off. With all of them on, the walk covers the
    // wizard of a form that uses them.
    m_form.GetServerSideData()->SetFormProcessingOptions(1, 1, 1, 1);
    CInstallWizRun run(&m_data);
    QStringList unnamed;
    for (int page = 0; page <= CInstallWizRun::kCopyCodePage; ++page) {
        run.GoTo(page);
        for (const QString& line : BvnUnnamedControls(run.Wizard()))
            unnamed.append(QString::number(run.ShownId()) + ": " + line);
    }
    // Each line starts with its page's id, so what is removed here is the same report repeated for
    // the same page.
    unnamed.removeDuplicates();
    EXPECT_EQ(unnamed.join("\n").toStdString(), "");
    run.GoTo(0);
    auto* site = ResultPageControl<QComboBox>(run.Shown(), IDC_COMBO_WEBSITE);
    // Asks Qt's accessibility interface for one control's name directly, so the test does not rest
    // on the helper alone.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(site)->text(QAccessible::Name).isEmpty());
}
