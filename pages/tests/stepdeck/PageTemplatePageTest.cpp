// The page template step in a project's wizard: loading the user's page with
// its links made absolute, marking the place of the generated code, the full
// editor's round trip and what the document keeps.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgHTMLEditor.h"
#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HTMLPageGen.h"
#include "OutputConfig.h"
#include "PageCreateFormEx.h"
#include "PageGenerateCodeEx.h"
#include "PageTemplatePage.h"
#include "ProjectTestWizard.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "RichpadIds.h"
#include "TemplatePageTestSupport.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "XHTMLEditor.h"
#include "blankstartids.h"
#include "diskfaults.h"
#include "qtprinters.h"
#include "testsettings.h"
#include "testwaits.h"

namespace pagetemplatetest {
using namespace templatepagetest;
// The tests use this index both to open the step and to read the result of Press: getting the same
// index back means the wizard refused to leave the step.
constexpr int kTemplateStep = CQuilletPageContainer::kPageTemplateIndex;
using CLayoutPage = CPageTemplatePage;
// Searched for in the editor's content, the stored template and the generated file, so it must
// match, character for character, what the insert button puts into the page.
const QString kPlaceholder = QStringLiteral("{_PLACE_GENERATED_CODE_HERE_}");

// Controls carry their numeric id, written in decimal, as object name. A miss is recorded as a
// test failure but still returns null, because an ASSERT cannot be used in a function that returns
// a value; a caller that needs the pointer later has to check it.
template <class T = QWidget> T* LayoutControl(QWidget* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Whether "&Insert code placeholder", "&Load file ..." and "&Editor ..." are
// enabled, as "111".
QString LayoutButtonsEnabled(CLayoutPage* page)
{
    // The digits follow the order of the ids in the loop, so "010" means that loading is enabled
    // while inserting and the full editor are not.
    QString enabled;
    for (unsigned id : {CLayoutPage::IDC_BUTTON_INSERT_PLACEHOLDER, CLayoutPage::IDC_BUTTON_LOAD_FILE,
                        CLayoutPage::IDC_BUTTON_EDITOR})
        enabled += LayoutControl(page, id)->isEnabled() ? '1' : '0';
    return enabled;
}

// The embedded editor stands in the group, shown and grown with the page.
void ExpectEditorFillsGroup(CLayoutPage* page)
{
    QWidget* group = LayoutControl(page, CLayoutPage::IDC_GROUP_TEMPLATE);
    CDlgInplaceEditor* editor = page->GetEditor();
    EXPECT_TRUE(editor->isVisible());
    // A widget's geometry is relative to its parent, so the editor's rectangle is shifted by the
    // group's position before the two are compared. With the group at (10, 20) and the editor at
    // (5, 5) inside it, the editor is tested at (15, 25).
    EXPECT_TRUE(group->geometry().contains(editor->geometry().translated(group->pos())));
    EXPECT_GT(editor->height(), page->height() / 2);
}

// The ASSERT needs a void function and leaves just this helper, so a caller carries on after a
// failed open. The file is closed when the QFile goes out of scope, which puts the whole text on
// disk before the page under test reads it.
void WriteLayoutFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// An imported form with server-side processing (the options step, one
// before this one, clears the template requirement of a form without it)
// that sits in a common page template.
class PageTemplatePage : public ::testing::Test
{
protected:
    // Runs once for the whole suite, not per test. The end-to-end test below does not use this
    // fixture and makes the same call itself.
    static void SetUpTestSuite() { InitEditorDll(); }
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_files.isValid());
        m_wizard.Data().SetFormName("site");
        m_wizard.Data().SetIsParsed(1);
        m_wizard.Data().SetFormOptions(1, 1);
        m_wizard.Data().GetOutputConfig()->SetPageTemplateRequired(1);
        // The prompt recorder is shared by the tests, so answers and messages left by an earlier
        // one are dropped here.
        BvnTestPrompts().Reset();
    }
    void TearDown() override { BvnResetSettings(); }

    // Reports a failed move or a missing page without stopping the test, so callers follow it with
    // their own ASSERT_NE on the result.
    CLayoutPage* Enter()
    {
        EXPECT_TRUE(m_wizard.MoveTo(kTemplateStep));
        auto* page = m_wizard.Page<CLayoutPage>(kTemplateStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Click(CLayoutPage* page, unsigned id) { QTest::mouseClick(LayoutControl(page, id), Qt::LeftButton); }
    // Presses Next or Back; the index of the step shown afterwards.
    int Press(CWizsheetUIInterface::EButtonType button)
    {
        // Goes through the real button, so the step's own checks run. A message they raise must
        // have its answer queued before this call.
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
        return m_wizard.GetCurrentIndex();
    }
    // A site page in its own folder naming a picture and a style sheet that
    // both exist there; the page's path.
    QString WriteSitePage()
    {
        // Opening a file for writing does not create its folder, so img has to exist before the
        // picture is written.
        QDir(m_files.path()).mkpath("img");
        WriteLayoutFile(m_files.filePath("img/logo.png"), "png");
        WriteLayoutFile(m_files.filePath("site.css"), "body { color: navy; }");
        const QString path = m_files.filePath("site.html");
        // Both links are relative on purpose: the loading test expects them to come back with this
        // folder's full path in front.
        WriteLayoutFile(path, "<html><head><link rel=\"stylesheet\" href=\"site.css\"></head><body>"
                              "<p><img src=\"img/logo.png\"></p><p>Welcome to my site</p></body></html>");
        return path;
    }
    // Loads the site page through "&Load file ..."; its content once shown.
    QString LoadSitePage(CLayoutPage* page)
    {
        // The path is queued before the click because the file prompt opens, and wants its answer,
        // while the click is being handled.
        BvnTestPrompts().QueuePath(WriteSitePage());
        Click(page, CLayoutPage::IDC_BUTTON_LOAD_FILE);
        EXPECT_TRUE(WaitForEditorLoad(page->GetEditor()));
        return ContentWith(page->GetEditor(), "Welcome to my site");
    }

    // Declared before the wizard and so destroyed after it: the folder with the loaded page and
    // its picture outlives the editor showing them.
    QTemporaryDir m_files;
    CProjectTestWizard m_wizard;
};
} // namespace pagetemplatetest
using namespace pagetemplatetest;

TEST_F(PageTemplatePage, AnEmptyTemplateOffersOnlyLoadingAndCannotBeLeftForward)
{
    CLayoutPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLabel(), "Page Template");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Load common page template");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7632u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "page-template-edit.html");
    EXPECT_EQ(LayoutButtonsEnabled(page), "010");
    auto* html = page->GetEditor()->findChild<CXHTMLEditor*>();
    // A missing, hidden or disabled editor control all pass; what must not happen is one that is
    // both visible and enabled.
    EXPECT_FALSE(html && html->isVisible() && html->isEnabled()) << "the embedded editor is disabled";
    // In its place the disabled text box is drawn.
    ExpectEditorFillsGroup(page);
    auto* textBox = page->GetEditor()->findChild<QWidget*>(QString::number(IDC_HTMLEDIT_TEXTBOX));
    ASSERT_NE(textBox, nullptr);
    EXPECT_TRUE(textBox->isVisible() && !textBox->isEnabled());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "template-empty").isEmpty());

    // Next is expected to raise the message below, so its OK has to be waiting before the button
    // is pressed.
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(Press(CWizsheetUIInterface::ButtonNext), kTemplateStep);
    EXPECT_EQ(MessagesShown(), QStringList{"The page template is empty! \n Press the 'Load file ...' button "
                                           "to load the template page."});
    // Drops the message recorded for Next, so the emptiness check below judges Back alone.
    BvnTestPrompts().Reset();
    EXPECT_EQ(Press(CWizsheetUIInterface::ButtonBack), CQuilletPageContainer::kParsedFormIndex);
    EXPECT_TRUE(MessagesShown().isEmpty()) << "going back checks nothing";
}

TEST_F(PageTemplatePage, AStoredTemplateIsKeptWhenTheStepIsLeftBeforeTheEditorShowsIt)
{
    // The text is not empty and already holds the placeholder, so Next has neither of the two
    // reasons for refusing that the other tests provoke.
    const QString stored = "<html><body><p>Saved site</p>" + kPlaceholder + "</body></html>";
    const struct
    {
        const char* name;
        CWizsheetUIInterface::EButtonType button;
    } cases[] = {
        {"back", CWizsheetUIInterface::ButtonBack},
        {"next", CWizsheetUIInterface::ButtonNext},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored afresh on each pass, since both cases share one wizard and the second would
        // otherwise start from whatever the first left behind.
        m_wizard.Data().GetOutputConfig()->SetPageTemplateContent(stored);
        ASSERT_NE(Enter(), nullptr);
        // Pressed at once: the editor's engine has not loaded the page yet.
        EXPECT_NE(Press(c.button), kTemplateStep);
        EXPECT_TRUE(MessagesShown().isEmpty());
        // Compares the whole text, not a part of it: leaving early must not replace the template
        // with an empty page or with the editor's own rewriting of it.
        EXPECT_EQ(m_wizard.Data().GetOutputConfig()->GetPageTemplateContent(), stored);
        BvnTestPrompts().Reset();
    }
}

TEST_F(PageTemplatePage, ALoadedPageHasAbsoluteLinksAndNeedsThePlaceholderOnce)
{
    CLayoutPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // A file that is gone, and one whose read fails after the open (a
    // failing disk): the system's reason is told and nothing is loaded.
    const QString missing = m_files.filePath("gone.html");
    const struct
    {
        QString path;
        QString reason;
    } failures[] = {{missing, "No such file or directory"}, {UnreadableFilePath(), "Input/output error"}};
    for (const auto& failure : failures) {
        // An empty path means there is no unreadable file to test with, and that case is passed
        // over.
        if (failure.path.isEmpty())
            continue;
        SCOPED_TRACE(failure.path.toStdString());
        // The check below compares against a list of exactly one message, so the previous pass's
        // record has to go first.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueuePath(failure.path);
        BvnTestPrompts().QueueButton(IDOK);
        Click(page, CLayoutPage::IDC_BUTTON_LOAD_FILE);
        EXPECT_EQ(MessagesShown(),
                  QStringList{"Failed Opening the file " + failure.path + " : " + failure.reason});
        EXPECT_EQ(LayoutButtonsEnabled(page), "010");
    }

    BvnTestPrompts().Reset();
    const QString loaded = LoadSitePage(page);
    // The reset just before the loading makes the first record the prompt raised by the load
    // button.
    EXPECT_EQ(BvnTestPrompts().Records().first().kind, EPromptKind::OpenFile);
    for (const char* link : {"/img/logo.png", "/site.css"})
        EXPECT_TRUE(loaded.contains("file://localhost" + m_files.path() + link)) << link << "\n"
                                                                                 << loaded.toStdString();
    EXPECT_EQ(LayoutButtonsEnabled(page), "111");
    ExpectEditorFillsGroup(page);
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "template-loaded").isEmpty());

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    // The page is loaded but unmarked, so the step is not left, and the complaint is now about the
    // placeholder instead of an empty template.
    EXPECT_EQ(Press(CWizsheetUIInterface::ButtonNext), kTemplateStep);
    EXPECT_EQ(MessagesShown(),
              QStringList{"Code placeholder not inserted. \nThe 'code placeholder' is the location in your "
                          "template page to put the generated code ( the form for example )\n\nMove the "
                          "cursor to the location in the page and press the 'insert code placeholder' "
                          "button."});

    // Pressed twice on purpose: the second press must not add another placeholder, which the count
    // of 1 below verifies.
    Click(page, CLayoutPage::IDC_BUTTON_INSERT_PLACEHOLDER);
    Click(page, CLayoutPage::IDC_BUTTON_INSERT_PLACEHOLDER);
    const QString marked = ContentWith(page->GetEditor(), kPlaceholder);
    EXPECT_EQ(marked.count(kPlaceholder), 1) << marked.toStdString();
    EXPECT_TRUE(marked.contains("Welcome to my site"));

    // Clears the earlier refusal, so that the empty message list proves this Next raised nothing.
    BvnTestPrompts().Reset();
    EXPECT_NE(Press(CWizsheetUIInterface::ButtonNext), kTemplateStep);
    EXPECT_TRUE(MessagesShown().isEmpty());
    // The editor's content and the stored template are checked separately, because it is the
    // stored one that the wizard's data carries on to later steps.
    const QString stored = m_wizard.Data().GetOutputConfig()->GetPageTemplateContent();
    EXPECT_EQ(stored.count(kPlaceholder), 1) << stored.toStdString();
    EXPECT_TRUE(stored.contains("Welcome to my site"));
}

TEST_F(PageTemplatePage, TextTypedIntoTheEmbeddedEditorAndThePlaceholderAtTheCaretAreStored)
{
    CLayoutPage* page = Enter();
    ASSERT_NE(page, nullptr);
    LoadSitePage(page);
    // The keys go where the editor's engine takes its input.
    auto* html = page->GetEditor()->findChild<CXHTMLEditor*>();
    ASSERT_NE(html, nullptr);
    ASSERT_EQ(html->MoveCursorPosToString("Welcome"), S_OK);
    QWidget* input = html;
    // QTest delivers keys straight to the widget it is given and does not follow focus proxies, so
    // the chain is walked to its end first.
    while (input->focusProxy())
        input = input->focusProxy();
    QTest::keyClicks(input, "Opening hours");
    // The returned content is not used; the call waits until the typed text is in the page, so the
    // placeholder is not inserted ahead of it.
    ContentWith(page->GetEditor(), "Opening hours");
    Click(page, CLayoutPage::IDC_BUTTON_INSERT_PLACEHOLDER);
    ContentWith(page->GetEditor(), kPlaceholder);
    EXPECT_NE(Press(CWizsheetUIInterface::ButtonNext), kTemplateStep);
    // Traced through: "Welcome to my site" becomes "Opening hours to my site" once the selected
    // word is overtyped, and the placeholder then lands between "hours" and " to".
    const QString stored = m_wizard.Data().GetOutputConfig()->GetPageTemplateContent();
    // The found word was selected: the typed text stands in its place, and
    // the placeholder goes in at the caret after it.
    EXPECT_TRUE(stored.contains("Opening hours" + kPlaceholder + " to my site")) << stored.toStdString();
}

TEST_F(PageTemplatePage, TheFullEditorOffersThePlaceholderAndGivesBackOnlyWhatWasSaved)
{
    CLayoutPage* page = Enter();
    ASSERT_NE(page, nullptr);
    LoadSitePage(page);
    // The order matters: the unsaved case runs first, while the page still has no placeholder, so
    // a count of 0 shows that the discarded insertion did not come back.
    const struct
    {
        const char* name;
        bool save;
        bool placeholderAfter;
    } cases[] = {
        {"closed without saving", false, false},
        {"saved", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        QStringList fieldsShown;
        QString insertCaption;
        // Queued now but run while the click on the editor button further down has the dialog
        // open. It fills fieldsShown and insertCaption by reference, and they are checked after
        // that click. An ASSERT failing in here leaves the lambda, not the test.
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            auto* editor = d->findChild<CXHTMLEditor*>(QString::number(IDC_HTMLEDIT_EDITOR));
            ASSERT_NE(editor, nullptr);
            // The engine starts up asynchronously; the insert button is not pressed until the
            // editor reports design mode.
            ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->IsDesignMode() == 1; }, kBvnEngineWaitMs));
            auto* fields = d->findChild<QComboBox*>(QString::number(IDC_HTMLEDIT_FIELDS));
            auto* insert = d->findChild<QPushButton*>(QString::number(IDC_HTMLEDIT_INSERT_FIELD));
            ASSERT_NE(fields, nullptr);
            ASSERT_NE(insert, nullptr);
            for (int i = 0; i < fields->count(); ++i)
                fieldsShown << fields->itemText(i);
            insertCaption = insert->text();
            // Two presses again, this time in the full editor; the saved page must still come back
            // with one placeholder.
            QTest::mouseClick(insert, Qt::LeftButton);
            QTest::mouseClick(insert, Qt::LeftButton);
            // After a save no answer is queued for closing. Without one, closing asks about the
            // changes, and the No must be queued before close() is called.
            if (c.save)
                QTest::mouseClick(d->findChild<QWidget*>(QString::number(IDC_HTMLEDIT_SAVE)), Qt::LeftButton);
            else
                BvnTestPrompts().QueueButton(IDNO); // "Save Changes?"
            d->close();
        });
        Click(page, CLayoutPage::IDC_BUTTON_EDITOR);
        EXPECT_EQ(DialogsShown(), 1);
        EXPECT_EQ(fieldsShown, QStringList{"Code Placeholder"});
        EXPECT_EQ(insertCaption, "Insert");
        // The editor shows the new page once it has loaded it.
        QTest::qWait(200);
        ASSERT_TRUE(WaitForEditorLoad(page->GetEditor()));
        // The text waited for depends on the case: after closing without saving the placeholder is
        // not expected to appear, so the wait is for a word of the original page.
        const QString after = ContentWith(page->GetEditor(), c.placeholderAfter ? kPlaceholder : "Welcome");
        EXPECT_EQ(after.count(kPlaceholder), c.placeholderAfter ? 1 : 0) << after.toStdString();
        EXPECT_TRUE(after.contains("Welcome to my site"));
    }
}

TEST(PageTemplateEndToEnd, TheGeneratedFormPageIsTheTemplateWithTheFormInPlaceOfThePlaceholder)
{
    // A plain TEST has no fixture, so the editor set-up, the folder, the wizard and the final
    // settings reset are all done in the body.
    InitEditorDll();
    for (const auto& [name, value] : genfixtures::RuntimeSettings())
        BvnSetAppSettingValue(name, value);
    ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue("EnableBlendingOption", "1"));
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    CProjectTestWizard wizard;
    CFormData& data = wizard.Data();
    data.SetFormName("contact");
    data.SetVisualEdit(0);
    data.SetSeverSideProcessingReqd(0);
    genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
    genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 60);
    data.InitVisualStyleForAllElements();

    // The create-form step: "Use a common page template for all generated
    // pages" ticked on its blending tab.
    ASSERT_TRUE(wizard.Start());
    auto* create = wizard.Page<CPageCreateFormEx>(CQuilletPageContainer::kCreateFormIndex);
    ASSERT_NE(create, nullptr);
    QTabBar* tabs = create->GetSheet().GetTabControl()->tabBar();
    // The blending tab is taken to be the last one. If a tab were added after it, the checkbox
    // lookup below would fail instead of ticking something else.
    const int blendTab = tabs->count() - 1;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(blendTab).center());
    auto* useTemplate = create->GetSheet().GetPage(blendTab)->findChild<CXCheckBox*>(
        QString::number(IDC_CHECK_PAGE_TEMPLATE));
    ASSERT_NE(useTemplate, nullptr);
    ASSERT_TRUE(useTemplate->isVisible());
    // Clicks near the left edge at mid-height, where the box itself is drawn, rather than in the
    // middle of the control.
    QTest::mouseClick(useTemplate, Qt::LeftButton, {}, QPoint(6, useTemplate->height() / 2));
    ASSERT_EQ(data.GetOutputConfig()->IsPageTemplateRequired(), 1);

    // The template step: the user's page loaded, the placeholder inserted.
    ASSERT_TRUE(wizard.MoveTo(kTemplateStep));
    auto* layout = wizard.Page<CLayoutPage>(kTemplateStep);
    ASSERT_NE(layout, nullptr);
    const QString sitePage = files.filePath("site.html");
    WriteLayoutFile(sitePage, "<html><head><title>My site</title></head><body><h1>Site header</h1>"
                              "<p id=\"slot\">Form below</p><p>Site footer</p></body></html>");
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueuePath(sitePage);
    QTest::mouseClick(LayoutControl(layout, CLayoutPage::IDC_BUTTON_LOAD_FILE), Qt::LeftButton);
    ASSERT_TRUE(WaitForEditorLoad(layout->GetEditor()));
    ContentWith(layout->GetEditor(), "Site footer");
    // The caret has not been moved since loading, so the placeholder goes to the start of the page
    // and not to the "slot" paragraph. The order checked at the end depends on this.
    QTest::mouseClick(LayoutControl(layout, CLayoutPage::IDC_BUTTON_INSERT_PLACEHOLDER), Qt::LeftButton);
    // Waits for the placeholder to show up in the content before the step is left, as leaving is
    // what stores the template.
    ContentWith(layout->GetEditor(), kPlaceholder);

    // The generate-code step.
    ASSERT_TRUE(wizard.MoveTo(CQuilletPageContainer::kGenerateCodeIndex));
    const QString stored = data.GetOutputConfig()->GetPageTemplateContent();
    ASSERT_EQ(stored.count(kPlaceholder), 1) << stored.toStdString();
    auto* code = wizard.Page<CPageGenerateCodeEx>(CQuilletPageContainer::kGenerateCodeIndex);
    ASSERT_NE(code, nullptr);
    auto* folderEdit = LayoutControl<CXEdit>(code, CPageGenerateCodeEx::IDC_EDIT_OUTPUT_FOLDER);
    ASSERT_NE(folderEdit, nullptr);
    // This names a folder that the test never creates; opening the generated file below succeeds
    // only if generating has made it.
    const QString folder = files.filePath("out");
    folderEdit->setFocus();
    // Selects and deletes the text already in the box, so the typed path does not get mixed with
    // it.
    QTest::keyClick(folderEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(folderEdit, Qt::Key_Delete);
    QTest::keyClicks(folderEdit, folder);
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(LayoutControl(code, CPageGenerateCodeEx::IDC_BUTTON_GENERATE), Qt::LeftButton);

    // The file takes its name from the form name "contact" set at the start.
    QFile file(folder + "/contact.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString generated = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(generated.contains(kPlaceholder));
    // The placeholder went in at the caret, the start of the page's heading:
    // the form stands there, the rest of the page around it as it was.
    const qsizetype heading = generated.indexOf("<h1");
    const qsizetype formStart = generated.indexOf("<form");
    const qsizetype formEnd = generated.indexOf("</form>");
    const qsizetype header = generated.indexOf("Site header");
    const qsizetype footer = generated.indexOf("Site footer");
    // indexOf gives -1 for a text that is not found. As heading must be at least 0 and each
    // position larger than the one before, the chain also proves that all five were found: a
    // missing "<form" would make heading < -1 false.
    EXPECT_TRUE(heading >= 0 && heading < formStart && formStart < formEnd && formEnd < header &&
                header < footer)
        << generated.toStdString();
    // Either quoting style is accepted, so the check depends on the field being there and not on
    // how the generator writes attributes.
    EXPECT_TRUE(generated.contains("name='name'") || generated.contains("name=\"name\""))
        << "the form's own field";
    BvnResetSettings();
}
