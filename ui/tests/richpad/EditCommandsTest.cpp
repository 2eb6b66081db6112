// The editing commands on the real engine: what reaches the document, the
// status bits, the commands without a counterpart and the address prompt.
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "HtmlEditCtrl2.h"
#include "RecordingPrompts.h"
#include "RichpadIds.h"
#include "StringArrayEx.h"
#include "WidgetPictures.h"

// Runs the editing commands against a loaded page and checks the result code, the status bits and
// the HTML they leave behind. Most tests share the suite's editor: they set a body, place a caret
// or selection, run the command and read the document back. Two tests make a control of their own,
// because they need the time before its first load or a page with scripts. A dialog that a command
// opens is answered by a handler, which has to be queued before the command runs.
class HtmlEditCommands : public CEditorSuite
{
protected:
    // Reads the whole document, not just the body. The two zeros leave the change flag alone and
    // skip the standard rewrite, so the text is the markup as the engine gives it.
    static QString Html()
    {
        QString html;
        Editor().GetDocumentHTML(html, 0, 0);
        return html;
    }
};

namespace {
// Answers the address prompt with address (OK), or cancels it when address
// is null; writes its picture.
void AnswerAddressPrompt(const QString& address)
{
    // The handler runs once a dialog opens, when this function has already returned, so the
    // address is captured by value. A reference to the caller's temporary string would dangle by
    // then.
    BvnTestPrompts().QueueDialog([address](QDialog* dialog) {
        // The controls carry their resource id in decimal as object name. A failed ASSERT in here
        // leaves only the lambda, not the test that queued it.
        auto* edit = dialog->findChild<QLineEdit*>(QString::number(IDC_HTMLEDIT_ADDRESS));
        ASSERT_NE(nullptr, edit);
        // Null and empty differ: QString() cancels, while an empty but non-null string would go on
        // to OK with nothing typed.
        if (address.isNull()) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDCANCEL)), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(edit, address);
        // Taken before OK is clicked, while the dialog still shows the typed address. The window
        // title is passed along to keep the Hyperlink and Image pictures apart.
        BvnSaveWidgetPicture(dialog, QStringLiteral("richpad"), dialog->windowTitle());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
}
} // namespace

// An editor of its own, made without a document.
TEST_F(HtmlEditCommands, CallsFailUntilTheLoadCompletesThenReachTheDocument)
{
    // Declared before the editor so that it is destroyed after it: the page's folder has to
    // outlast the control that shows the page.
    QTemporaryDir folder;
    CHtmlEditCtrl2 editor;
    editor.resize(300, 200);
    editor.show();
    // These two answer with a plain 0 for no, whereas the commands below answer with an HRESULT,
    // in which 0 is S_OK.
    EXPECT_EQ(0, editor.CanPaste());
    EXPECT_EQ(0, editor.IsDesignMode());
    EXPECT_EQ(E_FAIL, editor.Bold());
    EXPECT_EQ(E_FAIL, editor.QueryStatus(IDM_BOLD));
    // Starts as true, so the false checked below must have been written by the call, which
    // succeeds even before a document is there.
    bool latched = true;
    EXPECT_EQ(S_OK, editor.GetShowAllTags(latched));
    EXPECT_FALSE(latched);
    QString html = QStringLiteral("kept?");
    EXPECT_EQ(E_FAIL, editor.GetDocumentHTML(html, 0, 0));
    // GetIsDirty has three answers: E_FAIL without a document, S_FALSE for unchanged and S_OK for
    // changed. S_FALSE is a success code too, so SUCCEEDED cannot tell the last two apart.
    EXPECT_EQ(E_FAIL, editor.GetIsDirty());

    ASSERT_TRUE(BvnLoadEditorPage(editor, folder, BvnEditorPage(QStringLiteral("<p>Hello world</p>"))));
    // The page as loaded is no change.
    EXPECT_EQ(S_FALSE, editor.GetIsDirty());
    // Loading leaves design mode off; it has to be switched on before a command may edit.
    EXPECT_EQ(0, editor.IsDesignMode());
    EXPECT_EQ(1, editor.SetDesignMode(1));
    EXPECT_EQ(1, editor.IsDesignMode());
    // The search selects what it finds, so Bold wraps just this word and not the text before it.
    ASSERT_EQ(S_OK, editor.MoveCursorPosToString(QStringLiteral("world")));
    EXPECT_EQ(S_OK, editor.Bold());
    EXPECT_NE(0, editor.IsBold());
    EXPECT_EQ(QStringLiteral("Hello <b>world</b>"),
              BvnEditorBody(editor).remove(QLatin1String("<p>")).remove(QLatin1String("</p>")));
    EXPECT_EQ(S_OK, editor.GetIsDirty());
}

TEST_F(HtmlEditCommands, StatusBitsComeFromTheBrowser)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    // ENABLED needs design mode, and LATCHED is added once the selection already has the format,
    // as the second query shows.
    EXPECT_EQ(OLECMDF_SUPPORTED | OLECMDF_ENABLED, Editor().QueryStatus(IDM_BOLD));
    ASSERT_EQ(S_OK, Editor().Bold());
    EXPECT_EQ(OLECMDF_SUPPORTED | OLECMDF_ENABLED | OLECMDF_LATCHED, Editor().QueryStatus(IDM_BOLD));
    EXPECT_EQ(S_OK, Editor().Italic());
    EXPECT_EQ(S_OK, Editor().Underline());
    EXPECT_EQ(S_OK, Editor().StrikeOut());
    // The selection survives each command, so all three formats lie on the same word and can be
    // asked for together.
    EXPECT_NE(0, Editor().IsItalic());
    EXPECT_NE(0, Editor().IsUnderline());
    EXPECT_NE(0, Editor().IsStrikeOut());
    // Off again.
    EXPECT_EQ(S_OK, Editor().Bold());
    // The command is a toggle: a second Bold on the same selection takes the format away.
    EXPECT_EQ(0, Editor().IsBold());
    // Out of design mode nothing is editable.
    ASSERT_EQ(1, Editor().SetDesignMode(0));
    // The browser still knows the command, so the status is not 0. A caller has to test for
    // ENABLED, since a nonzero status does not mean that the command will run.
    EXPECT_EQ(OLECMDF_SUPPORTED, Editor().QueryStatus(IDM_BOLD));
    EXPECT_EQ(E_FAIL, Editor().Bold());
}

TEST_F(HtmlEditCommands, CommandsWithoutACounterpartAreNotSupported)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    // Status 0 means not supported, unlike a disabled command, which keeps SUPPORTED. The same
    // setup gives IDM_BOLD the ENABLED bit in the test above, so neither the selection nor the
    // mode explains the zeros.
    for (int command : {IDM_PRINT, IDM_PRINTPREVIEW, IDM_SHOWIEOPTIONSDIALOG, IDM_SAVEAS, IDM_FIND, IDM_FONT,
                        IDM_ADDTOGLYPHTABLE, IDM_EMPTYGLYPHTABLE, IDM_COMPOSESETTINGS, IDM_SHOWALLTAGS,
                        IDM_2D_POSITION, IDM_ATOMICSELECTION, IDM_OVERWRITE, IDM_BOOKMARK, IDM_GETBLOCKFMTS})
        EXPECT_EQ(0, Editor().QueryStatus(command)) << command;
    EXPECT_EQ(E_FAIL, Editor().PrintDocument());
    EXPECT_EQ(E_FAIL, Editor().Find());
    EXPECT_EQ(E_FAIL, Editor().SaveAs(QStringLiteral("copy.html")));
    EXPECT_EQ(E_FAIL, Editor().SetShowAllTags(true));
    // Switches sent without a status check fail in the command itself.
    EXPECT_EQ(E_FAIL, Editor().Set2DPosition(true));
    EXPECT_EQ(E_FAIL, Editor().SetAtomicSelection(true));
    EXPECT_EQ(E_FAIL, Editor().SetDefaultComposeSettings(QStringLiteral("Arial"), 3, 0xFF, 0xFF000000u, true,
                                                         false, false));
    CStringArrayEx names;
    EXPECT_EQ(E_FAIL, Editor().GetBlockFormatNames(names));
    // SetShowAllTags(true) was refused above, and the control must not remember the refused value.
    bool latched = true;
    EXPECT_EQ(S_OK, Editor().GetShowAllTags(latched));
    EXPECT_FALSE(latched);
    // Nothing of it changed the document.
    EXPECT_EQ(QStringLiteral("<p>Hello world</p>"), BvnEditorBody(Editor()));
}

TEST_F(HtmlEditCommands, GlyphTableEntriesAreCheckedFirst)
{
    SetBody(QStringLiteral("<p>x</p>"));
    const QString tag = QStringLiteral("b");
    const QString image = QStringLiteral("b.png");
    struct SCase
    {
        QString tag, image;
        // Unsigned, so only the upper limits need a case.
        quint16 tagType, alignment, position, direction;
        HRESULT result;
    };
    // The result code tells who refused: E_INVALIDARG comes from the argument check, E_FAIL from
    // the browser. The last row holds the largest accepted numbers, 2, 3, 3 and 4, and the first
    // four rows each go one past one of them. A null tag or image is refused as well.
    const SCase cases[] = {
        {tag, image, 3, 0, 0, 0, E_INVALIDARG},
        {tag, image, 0, 4, 0, 0, E_INVALIDARG},
        {tag, image, 0, 0, 4, 0, E_INVALIDARG},
        {tag, image, 0, 0, 0, 5, E_INVALIDARG},
        {QString(), image, 0, 0, 0, 0, E_INVALIDARG},
        {tag, QString(), 0, 0, 0, 0, E_INVALIDARG},
        // Valid, but the browser has no glyph table.
        {tag, image, 2, 3, 3, 4, E_FAIL},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.result, Editor().AddToGlyphTable(c.tag, c.image, c.tagType, c.alignment, c.position,
                                                     c.direction, 16, 16))
            << c.tagType << " " << c.alignment << " " << c.position << " " << c.direction;
}

TEST_F(HtmlEditCommands, FontSizeAndColoursAreReadBack)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    // Starts at a value that is not expected below, so a read that writes nothing is noticed.
    short size = 0;
    EXPECT_EQ(S_OK, Editor().SetFontSize(5));
    EXPECT_EQ(S_OK, Editor().GetFontSize(size));
    EXPECT_EQ(5, size);
    EXPECT_TRUE(Html().contains(QLatin1String("<font size=\"5\">world</font>"))) << Html().toStdString();
    // 3 is the size of ordinary HTML text, for which a browser may drop the attribute, so only the
    // value is checked and not the markup.
    EXPECT_EQ(S_OK, Editor().SetFontSize(3));
    EXPECT_EQ(S_OK, Editor().GetFontSize(size));
    EXPECT_EQ(3, size);

    // COLORREF red is 0x0000FF.
    qint32 color = 0;
    EXPECT_EQ(S_OK, Editor().SetForeColor(qint32(0x0000FF)));
    EXPECT_EQ(S_OK, Editor().GetForeColor(color));
    EXPECT_EQ(0x0000FF, color);
    // The bytes are turned round on the way in: red is the lowest byte of the number but the first
    // pair of digits in HTML.
    EXPECT_TRUE(Html().contains(QLatin1String("color=\"#ff0000\""))) << Html().toStdString();
    // This setter takes an HTML colour while the getter gives a number. #00ff80 has red 00, green
    // ff and blue 80, which reads back as 0x80FF00.
    EXPECT_EQ(S_OK, Editor().SetBackColor(QStringLiteral("#00ff80")));
    EXPECT_EQ(S_OK, Editor().GetBackColor(color));
    EXPECT_EQ(0x80FF00, color);
    QString face;
    EXPECT_EQ(S_OK, Editor().SetFontFace(QStringLiteral("Courier New")));
    EXPECT_EQ(S_OK, Editor().GetFontFace(face));
    // Not compared for equality, as a browser may put quotes around a name with a blank in it.
    EXPECT_TRUE(face.contains(QLatin1String("Courier New"))) << face.toStdString();
}

TEST_F(HtmlEditCommands, ListsSetTheDivBlockFormatAfterwards)
{
    SetBody(QStringLiteral("<p>one</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("one")));
    // Two steps in one call: the list is made, then the block format is set to div. The format
    // reads back as div although the item's text stays directly in its li.
    EXPECT_EQ(S_OK, Editor().OrderList());
    QString format;
    EXPECT_EQ(S_OK, Editor().GetBlockFormat(format));
    EXPECT_EQ(QStringLiteral("div"), format);
    EXPECT_TRUE(BvnEditorBody(Editor()).contains(QLatin1String("<ol><li>one</li></ol>")))
        << BvnEditorBody(Editor()).toStdString();
    // The list command's own result is given.
    ASSERT_EQ(1, Editor().SetDesignMode(0));
    EXPECT_EQ(E_FAIL, Editor().UnorderList());
}

TEST_F(HtmlEditCommands, InsertsOfFormControlsAndFramesTakeTheirId)
{
    using FInsert = HRESULT (CHtmlEditCtrl2::*)(const QString&);
    struct SCase
    {
        FInsert insert;
        QString id;
        const char* html;
    };
    // A null id leaves the attribute out altogether, as the text area shows. In the last row the
    // quote must come back as &quot; because it would end the attribute, while < may stand in a
    // quoted value as it is.
    const SCase cases[] = {
        {&CHtmlEditCtrl2::CheckBox, QStringLiteral("agree"), "<input type=\"checkbox\" id=\"agree\">"},
        {&CHtmlEditCtrl2::InsInputPassword, QStringLiteral("pw"), "<input type=\"password\" id=\"pw\">"},
        {&CHtmlEditCtrl2::ListBox, QStringLiteral("items"),
         "<select multiple=\"multiple\" id=\"items\"></select>"},
        {&CHtmlEditCtrl2::TextArea, QString(), "<textarea></textarea>"},
        {&CHtmlEditCtrl2::Iframe, QStringLiteral("a\"b<c"), "<iframe id=\"a&quot;b<c\"></iframe>"},
    };
    for (const SCase& c : cases) {
        // A fresh body for each case, so a match cannot come from a control inserted earlier.
        SetBody(QStringLiteral("<p>x</p>"));
        ASSERT_EQ(S_OK, Editor().SetCursorPos(1));
        // The inner parentheses are needed: a call binds tighter than the member pointer operator.
        EXPECT_EQ(S_OK, (Editor().*c.insert)(c.id));
        EXPECT_TRUE(BvnEditorBody(Editor()).contains(QLatin1String(c.html)))
            << BvnEditorBody(Editor()).toStdString();
    }
}

TEST_F(HtmlEditCommands, HyperLinkWithAnAddressAsksNothing)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    EXPECT_EQ(S_OK, Editor().HyperLink(QStringLiteral("https://example.org/a?b=1&c=2")));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    // The & becomes &amp; only in the written HTML; the address of the link still has a plain &.
    EXPECT_EQ(QStringLiteral("<p>Hello <a href=\"https://example.org/a?b=1&amp;c=2\">world</a></p>"),
              BvnEditorBody(Editor()));
}

TEST_F(HtmlEditCommands, HyperLinkAndImageWithoutAnAddressAskForIt)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    // Queued first, because HyperLink returns only when the dialog has been answered, and the body
    // is read straight after it.
    AnswerAddressPrompt(QStringLiteral("https://example.org/"));
    EXPECT_EQ(S_OK, Editor().HyperLink());
    ASSERT_EQ(1, BvnTestPrompts().Records().size());
    EXPECT_EQ(QString::number(IDD_HTMLEDIT_ADDRESS), BvnTestPrompts().Last().dialogName);
    EXPECT_EQ(QStringLiteral("Hyperlink"), BvnTestPrompts().Last().dialogTitle);
    EXPECT_EQ(QStringLiteral("<p>Hello <a href=\"https://example.org/\">world</a></p>"),
              BvnEditorBody(Editor()));

    // Moves off the linked word, since inserting over a selection replaces it and the link would
    // be lost.
    ASSERT_EQ(S_OK, Editor().MoveCursorPosition(CHtmlEditCtrl2::kMoveToEnd, 0));
    AnswerAddressPrompt(QStringLiteral("pic.png"));
    EXPECT_EQ(S_OK, Editor().Image());
    EXPECT_EQ(QStringLiteral("Image"), BvnTestPrompts().Last().dialogTitle);
    // The address stays as typed and is not turned into a full one.
    EXPECT_TRUE(BvnEditorBody(Editor()).contains(QLatin1String("<img src=\"pic.png\">")))
        << BvnEditorBody(Editor()).toStdString();

    // Cancelled: nothing changes.
    const QString before = BvnEditorBody(Editor());
    AnswerAddressPrompt(QString());
    // A cancelled prompt gives S_FALSE, which passes SUCCEEDED. Only a comparison with S_OK tells
    // whether an image was inserted.
    EXPECT_EQ(S_FALSE, Editor().Image());
    EXPECT_EQ(before, BvnEditorBody(Editor()));
}

// An editor of its own, on a page with scripts and a link.
TEST_F(HtmlEditCommands, PageScriptsNeverRunAndTheEditorStaysOnItsFile)
{
    QTemporaryDir folder;
    // A real file beside the page, so that following the relative link would succeed and be
    // noticed rather than fail quietly.
    QFile other(folder.filePath(QStringLiteral("other.html")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><head><title>Other</title></head><body>other page</body></html>");
    other.close();
    CHtmlEditCtrl2 editor;
    editor.resize(300, 200);
    editor.show();
    // The title is the witness: both the script and the error handler of the missing image would
    // change it from Mail if they ran.
    ASSERT_TRUE(BvnLoadEditorPage(
        editor, folder,
        BvnEditorPage(QStringLiteral("<p id=\"p\"><a href=\"other.html\">link link link link</a></p>"
                                     "<img src=\"none.png\" onerror=\"document.title='error ran'\">"
                                     "<script>document.title='script ran';</script>"),
                      QStringLiteral("Mail"))));
    // Made after the page has loaded, so the signal of that first load is not counted.
    QSignalSpy loads(&editor, &CHtmlEditCtrl2::NavigateComplete2);
    // Out of design mode a click on a link would follow it in a browser.
    QTest::mouseClick(BvnEditorInput(editor), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    editor.Navigate(QStringLiteral("https://example.org/"));
    // The wait ends early only if a load completes, so a passing run spends the full 1500 ms here.
    EXPECT_FALSE(loads.wait(1500));
    QString title;
    EXPECT_EQ(S_OK, editor.GetDocumentTitle(title));
    EXPECT_EQ(QStringLiteral("Mail"), title);
    // The other page's body reads "other page", so this text shows that the document was not
    // replaced.
    EXPECT_TRUE(BvnEditorText(editor).startsWith(QLatin1String("link link")));
}
