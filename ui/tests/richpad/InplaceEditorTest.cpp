// The in-place editor on a page: content before and after it is created,
// the generated empty page, plain-text mode, enabling, switching the type,
// the temporary files and the small pages of CreateHTML.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "EditorTestSupport.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "XHTMLEditor.h"

namespace {
// The editor's protected helpers, for their own tests.
class CInplaceEditorProbe : public CDlgInplaceEditor
{
public:
    using CDlgInplaceEditor::ReplaceDocType;
};

// A page with a placeholder the editor is laid over.
struct SInplacePage
{
    // The labels are children of the page and are deleted with it. With the page at 420 by 260,
    // the placeholder's 10 + 400 and 30 + 220 leave a margin of 10 at the right and at the bottom.
    SInplacePage()
    {
        page.resize(420, 260);
        auto* caption = new QLabel(QStringLiteral("Thank-you page:"), &page);
        caption->move(10, 8);
        placeholder = new QLabel(&page);
        placeholder->setGeometry(10, 30, 400, 220);
        // A child widget reports isVisible() only while its window is shown, so the visibility
        // checks in the tests depend on this call.
        page.show();
    }
    // Tests declare the page before the editor. The editor is then destroyed first and has left
    // the page's child list before the page deletes its remaining children; the other order could
    // delete a stack object.
    QWidget page;
    QLabel* placeholder = nullptr;
};

// Writes the user setting that CreateHTML reads: "1" leaves the transparent background out of the
// body tag, "0" keeps it. The value outlives the call, so the fixture puts it back after each
// test.
void SetNoBodyTransparentStyle(const char* value)
{
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("NoBodyTransparentStyle"),
                                              QString::fromLatin1(value));
}
} // namespace

class InplaceEditor : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    // Runs after a failed ASSERT as well, so a setting left by one test cannot change the page
    // generated in the next.
    void TearDown() override { SetNoBodyTransparentStyle(""); }

    // Finds the control by its id among the editor's children. After Create this control and the
    // text box both exist whatever the type, and the type decides which one is visible, so tests
    // may query the hidden one too.
    static CXHTMLEditor* Html(CDlgInplaceEditor& e)
    {
        return BvnControl<CXHTMLEditor>(&e, IDC_HTMLEDIT_EDITOR);
    }
    static CXMultiLineEdit* Text(CDlgInplaceEditor& e)
    {
        return BvnControl<CXMultiLineEdit>(&e, IDC_HTMLEDIT_TEXTBOX);
    }
    // Waits until no page is loading and the editor is in design mode.
    static bool WaitForPage(CDlgInplaceEditor& e)
    {
        // The pending flag is static and shared by all editors, so this also waits for a load
        // started by another one. Design mode is asked of this editor's own control. The result is
        // false when the time runs out, which is why callers wrap it in ASSERT_TRUE.
        return BvnWaitUntil(
            [&] { return !CDlgInplaceEditor::m_bNavigatePending && Html(e)->IsDesignMode() == 1; });
    }
};

TEST_F(InplaceEditor, CreateHTMLBuildsTheSmallPage)
{
    struct SCase
    {
        const char* setting;
        const char* body;
        const char* title;
        const char* style;
        const char* expected;
    };
    // The comparison is exact, down to the blanks inside the tags. A given style replaces the
    // default font rule as a whole, and the setting affects nothing but the body tag's style
    // attribute.
    const SCase cases[] = {
        {"", "", "", "",
         "<html><head><title></title><style type=\"text/css\">body,td{font-family:Arial;font-size "
         ":12px;}</style>"
         "</head><body style='background-color:transparent' ></body></html>"},
        {"1", "", "", "",
         "<html><head><title></title><style type=\"text/css\">body,td{font-family:Arial;font-size "
         ":12px;}</style>"
         "</head><body></body></html>"},
        {"0", "<p>Hi</p>", "Thanks", "p{color:red}",
         "<html><head><title>Thanks</title><style type=\"text/css\" >p{color:red}</style>"
         "</head><body style='background-color:transparent' ><p>Hi</p></body></html>"},
    };
    for (const SCase& c : cases) {
        // Set again for each row, since the setting persists and a row would otherwise run with
        // the value of the one before.
        SetNoBodyTransparentStyle(c.setting);
        EXPECT_EQ(CDlgInplaceEditor::CreateHTML(QString::fromLatin1(c.body), QString::fromLatin1(c.title),
                                                QString::fromLatin1(c.style)),
                  QString::fromLatin1(c.expected));
    }
}

// ReplaceDocType edits the string in place and returns 1 even when there was nothing to remove, so
// its result does not tell whether the text changed.
TEST_F(InplaceEditor, ReplaceDocTypeRemovesTheFirstDeclaration)
{
    struct SCase
    {
        const char* text;
        const char* expected;
    };
    // Only the declaration itself goes, up to its closing bracket. In the second row the line
    // breaks before and after it both stay, which leaves two in a row ahead of the html tag.
    const SCase cases[] = {
        {"<!DOCTYPE html><html><body>x</body></html>", "<html><body>x</body></html>"},
        {"\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html>", "\r\n\r\n<html>"},
        {"<!DOCTYPE a><!DOCTYPE b>", "<!DOCTYPE b>"},
        {"<html>no declaration</html>", "<html>no declaration</html>"},
        // Without its end the declaration stays, and nothing is doubled.
        {"<p>a</p><!DOCTYPE html", "<p>a</p><!DOCTYPE html"},
    };
    for (const SCase& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(1, CInplaceEditorProbe::ReplaceDocType(text));
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST_F(InplaceEditor, ContentGivenBeforeCreateIsShownWithoutItsDocType)
{
    // Declared before the editor so that the redirected folder is still in place when the editor's
    // destructor removes its files.
    CTempFolderRedirect temp;
    SInplacePage page;
    CDlgInplaceEditor editor;
    EXPECT_EQ(0, editor.IsCreated());
    // Before Create the text is just held and the call still reports success; Create then loads it
    // into the control.
    EXPECT_EQ(1, editor.SetContent(
                     QStringLiteral("<!DOCTYPE html><html><head><title>T</title></head><body><p>Thank you, "
                                    "[Name]!</p></body></html>")));
    EXPECT_TRUE(temp.EditorFiles().isEmpty()) << "nothing is written before the window exists";
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    EXPECT_EQ(1, editor.IsCreated());
    EXPECT_EQ(editor.objectName(), "4013");
    EXPECT_EQ(editor.geometry(), page.placeholder->geometry());
    EXPECT_FALSE(page.placeholder->isVisible());
    ASSERT_TRUE(WaitForPage(editor));
    EXPECT_TRUE(Html(editor)->isVisible());
    EXPECT_FALSE(Text(editor)->isVisible());
    EXPECT_EQ(Html(editor)->geometry(), editor.rect());
    EXPECT_EQ(BvnEditorText(*Html(editor)).trimmed(), "Thank you, [Name]!");
    // Read from the control and not through GetContent, to see what was really loaded and not the
    // text the editor was given.
    QString html;
    Html(editor)->GetDocumentHTML(html, 0, 0);
    EXPECT_FALSE(html.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_EQ(0, editor.IsEmpty());
    QString content;
    EXPECT_EQ(1, editor.GetContent(content));
    // The match starts at the closing bracket of the p tag, so attributes on that tag do not
    // matter.
    EXPECT_TRUE(content.contains(QLatin1String(">Thank you, [Name]!</p>"))) << content.toStdString();
    BvnSaveWidgetPicture(&page.page, QStringLiteral("richpad"), QStringLiteral("html"));
}

TEST_F(InplaceEditor, BeforeCreateTheContentIsTheOneGiven)
{
    // For HTML, emptiness is judged by the body: a page with a title but a blank body counts as
    // empty and reads back as an empty string. Plain text made of blanks and line breaks is
    // treated the same way.
    const struct
    {
        int type;
        const char* given;
        const char* content;
        int empty;
    } cases[] = {
        {CDlgInplaceEditor::kHTML, "<html><body><p>Hi</p></body></html>",
         "<html><body><p>Hi</p></body></html>", 0},
        {CDlgInplaceEditor::kHTML, "<html><head><title>T</title></head><body> </body></html>", "", 1},
        {CDlgInplaceEditor::kHTML, "", "", 1},
        {CDlgInplaceEditor::kPlainText, "line 1\nline 2", "line 1\nline 2", 0},
        {CDlgInplaceEditor::kPlainText, "  \n ", "", 1},
    };
    for (const auto& c : cases) {
        CDlgInplaceEditor editor;
        editor.SetEditorType(c.type);
        editor.SetContent(QString::fromLatin1(c.given));
        // A non-empty start value shows that GetContent overwrites its output even when there is
        // no content to return.
        QString content = QStringLiteral("stale");
        EXPECT_EQ(1, editor.GetContent(content));
        EXPECT_EQ(content, QString::fromLatin1(c.content)) << c.given;
        EXPECT_EQ(editor.IsEmpty(), c.empty) << c.given;
        EXPECT_EQ(0, editor.IsCreated());
    }
}

TEST_F(InplaceEditor, AnEmptyContentShowsTheGeneratedPageOnce)
{
    CTempFolderRedirect temp;
    SInplacePage page;
    CDlgInplaceEditor editor;
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));
    // Create loads a generated page through a temporary file when no content was given, so one
    // file exists before the first SetContent.
    ASSERT_EQ(temp.EditorFiles().size(), 1);
    EXPECT_EQ(1, editor.SetContent(QString()));
    EXPECT_EQ(temp.EditorFiles().size(), 1) << "a second empty content loads nothing";
    QString body;
    Html(editor)->GetDocumentBody(body, 0);
    EXPECT_TRUE(body.contains(QLatin1String("background-color:transparent"))) << body.toStdString();
    EXPECT_EQ(1, editor.IsEmpty());
    QString content = QStringLiteral("stale");
    EXPECT_EQ(1, editor.GetContent(content));
    EXPECT_TRUE(content.isEmpty());

    // Content clears the empty-page mark.
    ASSERT_EQ(1, editor.SetContent(QStringLiteral("<p>x</p>")));
    // SetContent returns before the page is loaded, so the state of the control is read only after
    // this wait.
    ASSERT_TRUE(WaitForPage(editor));
    EXPECT_EQ(0, editor.IsEmpty());
    // The next empty content is shown again.
    ASSERT_EQ(1, editor.SetContent(QString()));
    ASSERT_TRUE(WaitForPage(editor));
    // One file each for the page made by Create, the paragraph and the second generated page.
    // Earlier files are not removed when a new page is loaded.
    EXPECT_EQ(temp.EditorFiles().size(), 3);
    EXPECT_EQ(1, editor.IsEmpty());
}

// The text box holds line ends as CR LF, while GetContent returns plain LF. The given text mixes
// both, and each break comes out uniform on either side. No page wait is needed here, as the text
// is in the box when Create returns.
TEST_F(InplaceEditor, PlainTextModeKeepsLinesAndIgnoresInsertOnce)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    editor.SetEditorType(CDlgInplaceEditor::kPlainText);
    editor.SetContent(QStringLiteral("Dear [Name],\r\nthank you.\nBye"));
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    EXPECT_TRUE(Text(editor)->isVisible());
    EXPECT_FALSE(Html(editor)->isVisible());
    EXPECT_EQ(Text(editor)->GetWindowText(), "Dear [Name],\r\nthank you.\r\nBye");
    QString content;
    EXPECT_EQ(1, editor.GetContent(content));
    EXPECT_EQ(content, "Dear [Name],\nthank you.\nBye");

    // The token is already in the text, so the content must stay the same although the call
    // returns 1.
    EXPECT_EQ(1, editor.InsertStringOnce(QStringLiteral("[Name]")));
    editor.GetContent(content);
    EXPECT_EQ(content, "Dear [Name],\nthank you.\nBye");

    // InsertString works at the cursor, so the cursor is moved to the end first to get the new
    // line after "Bye".
    QTextCursor end = Text(editor)->textCursor();
    end.movePosition(QTextCursor::End);
    Text(editor)->setTextCursor(end);
    EXPECT_EQ(1, editor.InsertString(QStringLiteral("\n[Email]")));
    editor.GetContent(content);
    EXPECT_EQ(content, "Dear [Name],\nthank you.\nBye\n[Email]");
    // Asks the page for its focus child and not the application for its focus widget, so the check
    // does not need the test window to be active.
    EXPECT_EQ(page.page.focusWidget(), Text(editor));
    EXPECT_EQ(0, editor.IsEmpty());
    editor.SetContent(QStringLiteral(" \r\n "));
    EXPECT_EQ(1, editor.IsEmpty());
    editor.SetContent(QStringLiteral("Dear [Name],\nthank you."));
    BvnSaveWidgetPicture(&page.page, QStringLiteral("richpad"), QStringLiteral("plain"));
}

TEST_F(InplaceEditor, EnableZeroShowsTheDisabledTextBoxAndOneBringsTheEditorBack)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    editor.SetContent(QStringLiteral("<p>x</p>"));
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));
    // In HTML mode the disabled state is shown by swapping controls: the HTML control is hidden
    // and the text box appears greyed out in its place.
    editor.Enable(0);
    EXPECT_TRUE(Text(editor)->isVisible());
    EXPECT_FALSE(Text(editor)->isEnabled());
    EXPECT_FALSE(Html(editor)->isVisible());
    editor.Enable(1);
    EXPECT_TRUE(Html(editor)->isVisible());
    EXPECT_FALSE(Text(editor)->isVisible());
    // The text box must be enabled again even though it is hidden, or it would still be disabled
    // when the editor is switched to plain text.
    EXPECT_TRUE(Text(editor)->isEnabled());
}

TEST_F(InplaceEditor, ReadOnlyIgnoresTypingAndReleaseCaretKeepsDesignMode)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    // Called before the controls exist, so the editor has to remember it and apply it to the page
    // loaded later.
    editor.DisableModifiability();
    editor.SetContent(QStringLiteral("<p>fixed</p>"));
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));
    // Puts the cursor into the text first. Without a place for the keys to go, an unchanged body
    // would prove nothing.
    ASSERT_EQ(S_OK, Html(editor)->MoveCursorPosToString(QStringLiteral("fixed")));
    QTest::keyClicks(BvnEditorInput(*Html(editor)), QStringLiteral("zz"));
    // A fixed wait, because the expected outcome is that nothing changes and there is no condition
    // to poll for.
    QTest::qWait(200);
    EXPECT_EQ(BvnEditorBody(*Html(editor)), "<p>fixed</p>");
    editor.ReleaseCaret();
    EXPECT_EQ(1, Html(editor)->IsDesignMode());
}

TEST_F(InplaceEditor, SwitchingTheTypeCarriesTheContentOver)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    editor.SetContent(QStringLiteral("<html><body><p>Hello <b>you</b></p></body></html>"));
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));

    // Switching to plain text carries over the text of the page without its markup, so the bold
    // tag is lost.
    editor.SetEditorType(CDlgInplaceEditor::kPlainText);
    EXPECT_TRUE(Text(editor)->isVisible());
    QString content;
    editor.GetContent(content);
    EXPECT_EQ(content.trimmed(), "Hello you");

    editor.SetContent(QStringLiteral("line one\nline two"));
    editor.SetEditorType(CDlgInplaceEditor::kHTML);
    EXPECT_TRUE(Html(editor)->isVisible());
    // Going back to HTML loads a new page built from the text, with the line break turned into a
    // br tag, so the control is not ready until this wait ends.
    ASSERT_TRUE(WaitForPage(editor));
    EXPECT_EQ(BvnEditorBody(*Html(editor)), "line one<br>line two");
    // "one" already occurs in "line one", so the count stays at 1 and no second copy is inserted.
    editor.InsertStringOnce(QStringLiteral("one"));
    EXPECT_EQ(BvnEditorBody(*Html(editor)).count(QLatin1String("one")), 1);
}

TEST_F(InplaceEditor, DestroyingTheEditorRemovesEveryTemporaryFile)
{
    CTempFolderRedirect temp;
    SInplacePage page;
    {
        // The inner scope ends the editor's life while the redirected folder still exists, so the
        // folder can be looked at afterwards.
        CDlgInplaceEditor editor;
        ASSERT_EQ(1, editor.Create(&page.page, nullptr));
        for (const char* text : {"<p>1</p>", "<p>2</p>"}) {
            // Waits for the previous load before giving the next content, so that each page is
            // loaded on its own and the number of files is predictable.
            ASSERT_TRUE(WaitForPage(editor));
            ASSERT_EQ(1, editor.SetContent(QString::fromLatin1(text)));
        }
        ASSERT_TRUE(WaitForPage(editor));
        const QStringList files = temp.EditorFiles();
        ASSERT_EQ(files.size(), 3) << "the empty page and two contents";
        for (const QString& name : files)
            EXPECT_TRUE(name.startsWith(QLatin1String("brw")) && name.endsWith(QLatin1String(".html")));
        // Declared after the editor, so the file is closed before the editor's destructor deletes
        // it; some platforms refuse to delete an open file.
        QFile first(temp.Path() + u'/' + files.first());
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        // FF FE is the byte order mark of little-endian UTF-16, the encoding in which the page is
        // written.
        EXPECT_EQ(first.read(2), QByteArray("\xFF\xFE"));
    }
    EXPECT_TRUE(temp.EditorFiles().isEmpty());
}

TEST_F(InplaceEditor, ANewPageWaitsForAnotherEditorsLoad)
{
    SInplacePage page;
    CDlgInplaceEditor first;
    CDlgInplaceEditor second;
    ASSERT_EQ(1, first.Create(&page.page, nullptr));
    ASSERT_EQ(1, second.Create(&page.page, nullptr));
    ASSERT_TRUE(WaitForPage(first));
    ASSERT_TRUE(WaitForPage(second));

    // Attached once both generated pages are loaded, so the count covers nothing but the load of
    // the first editor's new content.
    QSignalSpy firstLoaded(Html(first), &CHtmlEditCtrl2::NavigateComplete2);
    ASSERT_EQ(1, first.SetContent(QStringLiteral("<p>first</p>")));
    // Checked before any wait runs the event loop, since the end of the load clears the flag.
    EXPECT_EQ(1, CDlgInplaceEditor::m_bNavigatePending);
    QElapsedTimer timer;
    timer.start();
    // This call itself waits for the first editor's load, but for a limited time, so a load that
    // never ends cannot block the other editors for good.
    ASSERT_EQ(1, second.SetContent(QStringLiteral("<p>second</p>")));
    // Either the first page had loaded, or the wait gave up after its time.
    EXPECT_TRUE(firstLoaded.count() == 1 || timer.elapsed() >= 490) << timer.elapsed();
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_TRUE(WaitForPage(second));
}

TEST_F(InplaceEditor, ContentGivenWhileAnotherLoadsReadsBackAsGivenUntilTheUserTypes)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));
    // The second content comes while the first page still loads, as when a
    // step fills its editor twice on entry.
    const QString given = QStringLiteral("<html><body>We got your message, %name%.</body></html>");
    ASSERT_EQ(1, editor.SetContent(QStringLiteral("<p>first</p>")));
    ASSERT_EQ(1, editor.SetContent(given));
    // IsPageLoaded speaks for this editor's latest page, whereas the shared flag tells only that
    // some load is under way.
    ASSERT_TRUE(BvnWaitUntil([&] { return editor.IsPageLoaded(); })) << "the latest page ends its load";
    ASSERT_TRUE(WaitForPage(editor));
    EXPECT_EQ(BvnEditorText(*Html(editor)).trimmed(), "We got your message, %name%.");
    QString content;
    EXPECT_EQ(1, editor.GetContent(content));
    // As long as the user has changed nothing, GetContent returns the given string itself and not
    // the control's serialized document, so merely opening a page does not alter it.
    EXPECT_EQ(content, given) << "the engine's own rewrite is no change";

    ASSERT_EQ(S_OK, Html(editor)->MoveCursorPosToString(QStringLiteral("message")));
    QTest::keyClicks(BvnEditorInput(*Html(editor)), QStringLiteral("zq"));
    // Typed keys reach the page asynchronously, so the content is read repeatedly until they
    // appear. The last text read is printed on failure.
    EXPECT_TRUE(BvnWaitUntil([&] {
        editor.GetContent(content);
        return content.contains(QLatin1String("zq"));
    })) << content.toStdString();
}

// A new editor given its page at once, over and over, as the steps do when
// the user goes through them quickly: the editor's first, empty page is
// still loading each time. A load started during another was at times
// dropped by the engine, and the editor then never became ready.
TEST_F(InplaceEditor, ANewEditorGivenItsPageAtOnceIsReadyEveryTime)
{
    for (int round = 0; round < 12; ++round) {
        SInplacePage page;
        // Odd rounds run with the page hidden, so loading is tested both for a shown and for a
        // hidden window.
        if (round % 2)
            page.page.hide();
        CDlgInplaceEditor editor;
        // The text differs from round to round, "Page 0" up to "Page 11", and differs from the
        // generated empty page, so a wrong page cannot pass.
        const QString last = QStringLiteral("Page %1").arg(round);
        ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
        ASSERT_EQ(1, editor.SetContent(QStringLiteral("<html><body><p>%1</p></body></html>").arg(last)));
        ASSERT_TRUE(BvnWaitUntil([&] { return editor.IsPageLoaded() && !CDlgInplaceEditor::m_bNavigatePending; }))
            << "round " << round;
        ASSERT_TRUE(WaitForPage(editor));
        EXPECT_EQ(BvnEditorText(*Html(editor)).trimmed(), last);
    }
}

TEST_F(InplaceEditor, WithoutATemporaryFolderSetContentFails)
{
    SInplacePage page;
    CDlgInplaceEditor editor;
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_TRUE(WaitForPage(editor));
    // The folder is taken away only after Create has loaded its page, so the failure falls on
    // SetContent alone.
    CTempFolderRedirect missing(QStringLiteral("/nonexistent-bvn-temp"));
    // The answer is queued ahead because the message box is opened inside the SetContent call.
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(0, editor.SetContent(QStringLiteral("<p>x</p>")));
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Error Creating Temp File Name");
    // The control still holds the generated page from Create, so the editor goes on reporting
    // empty; the refused content leaves no trace.
    EXPECT_EQ(1, editor.IsEmpty()) << "the page shown stays";
}

// A page's content given before the editor is made (as a step gives its
// page) that cannot reach the control stays the content: read back as given,
// not empty, and told with what happens to it; typing into the empty control
// takes nothing from it. Content given once the folder takes files again
// loads as ever.
TEST_F(InplaceEditor, WithoutATemporaryFolderTheFirstContentGivenStaysTheContent)
{
    const QString kPage = QStringLiteral("<html><body><p>Thank you, %name%.</p></body></html>");
    SInplacePage page;
    CDlgInplaceEditor editor;
    editor.SetContent(kPage);
    {
        CTempFolderRedirect missing(QStringLiteral("/nonexistent-bvn-temp"));
        BvnTestPrompts().QueueButton(IDOK);
        // Create succeeds even though the page cannot be loaded: the editor window exists, one
        // message is shown, and the given text stays as the content.
        ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.startsWith(
            "The page cannot be shown in the editor: no temporary file can be made"));
        EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.contains("The page is kept as it was"));
        BvnSaveWidgetPicture(&page.page, "richpad", "inplace-editor-no-temp-folder");
        EXPECT_EQ(0, editor.IsEmpty());
        QString content;
        editor.GetContent(content);
        EXPECT_EQ(content, kPage);
        // The control shows no page that belongs to the content, so the insertion must not replace
        // or extend the text that was kept.
        editor.InsertString(QStringLiteral("<b>x</b>"));
        editor.GetContent(content);
        EXPECT_EQ(content, kPage) << "nothing inserted into a page that is not there";
    }
    // The first redirect ended with the block above, so the same editor can write files again and
    // needs no new Create.
    CTempFolderRedirect temp;
    ASSERT_EQ(1, editor.SetContent(QStringLiteral("<p>again</p>")));
    ASSERT_TRUE(WaitForPage(editor));
    QString content;
    editor.GetContent(content);
    EXPECT_EQ(content, "<p>again</p>");
}

TEST_F(InplaceEditor, AnEditorHiddenWhileItsPageLoadsIsReadyAtOnce)
{
    // The user moved on to another step before the step's page loaded.
    SInplacePage page;
    // Hidden before Create, so neither the generated page nor the given one is ever loaded in a
    // visible window.
    page.page.hide();
    CDlgInplaceEditor editor;
    const QString given = QStringLiteral("<html><body><p>Thank you.</p></body></html>");
    QElapsedTimer timer;
    // Started before Create so that the limit below covers both loads, the generated page and the
    // given one.
    timer.start();
    ASSERT_EQ(1, editor.Create(&page.page, page.placeholder));
    ASSERT_EQ(1, editor.SetContent(given));
    ASSERT_TRUE(
        BvnWaitUntil([&] { return editor.IsPageLoaded() && !CDlgInplaceEditor::m_bNavigatePending; }));
    // A wait for the page inside the load's handler froze the window until
    // it gave up, 10 s per page; a loaded machine takes over 5 s for the
    // load alone, so only the freeze's length tells them apart.
    EXPECT_LT(timer.elapsed(), 9500);
    EXPECT_EQ(Html(editor)->IsDesignMode(), 1);
    QString content;
    EXPECT_EQ(1, editor.GetContent(content));
    EXPECT_EQ(content, given);
}
