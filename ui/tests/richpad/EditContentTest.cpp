// The document's content on the real engine: its HTML in and out, the change
// flag, the body, images, insertion at the caret, searching and the copies.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "HTMLRewrite.h"
#include "HtmlEditCtrl2.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "StringUtils.h"

// Treats the document as data: HTML set and read back, the change flag, body attributes, image
// addresses, insertion, searching and the clipboard. A test sets a known page, places the caret or
// selection by position or by searched text, makes the call and compares the resulting HTML or
// text. The caret is made visible by pasting a marker at it, which alters the document, so that
// check comes last for each body. The clipboard is shared by the whole application, so its tests
// read it right after the copy they check.
class HtmlEditContent : public CEditorSuite
{
protected:
    // Marks the caret with "|" and gives the body's text.
    static QString TextWithCaret()
    {
        // The marker replaces a selection if there is one and stays in the text, so this is good
        // for one call per body. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_EQ(S_OK, Editor().PasteHTMLAtCurrentSelection(QStringLiteral("|"), 0));
        return BvnEditorText(Editor());
    }

    // The full address of a file beside the loaded page.
    static QString PageUrl(const QString& name)
    {
        // Gives the form in which the engine reports an image that the page names by a relative
        // address.
        return QUrl::fromLocalFile(Folder().filePath(name)).toString();
    }

    static void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

namespace {
// Reaches the control's own copy.
class CCopyingEditor : public CHtmlEditCtrl2
{
public:
    static HRESULT OwnCopy(CHtmlEditCtrl2& editor, int cut)
    {
        // A protected member may be named here only through the derived class. The pointer still
        // has the base class's type, because CopyEx is declared there, so it can be applied to a
        // plain CHtmlEditCtrl2 without casting the object.
        HRESULT (CHtmlEditCtrl2::*copy)(int) = &CCopyingEditor::CopyEx;
        return (editor.*copy)(cut);
    }
};

// The data belongs to the clipboard and may go away with its next change, so it is fetched anew
// for each check and not kept.
const QMimeData& Clipboard()
{
    return *QGuiApplication::clipboard()->mimeData();
}
} // namespace

TEST_F(HtmlEditContent, DocumentHtmlGoesInAndComesBackWithItsDocumentType)
{
    // The umlauts and the emoji, which takes two UTF-16 units, would show a lossy conversion on
    // the way in or out.
    const QString page = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
                                        "<html><head><title>Thank you</title></head>"
                                        "<body><p>Grüße, 😀 &amp; <b>more</b></p></body></html>");
    ASSERT_EQ(S_OK, Editor().SetDocumentHTML(page));
    QString html;
    ASSERT_EQ(S_OK, Editor().GetDocumentHTML(html, 0, 0));
    // The document type comes back on a line of its own: the CR LF after it was not in the page
    // that went in.
    EXPECT_EQ(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
                             "<html><head><title>Thank you</title></head>"
                             "<body><p>Grüße, 😀 &amp; <b>more</b></p></body></html>"),
              html);
    QString title;
    EXPECT_EQ(S_OK, Editor().GetDocumentTitle(title));
    EXPECT_EQ(QStringLiteral("Thank you"), title);
    QString body;
    // With 1 the body comes as plain text, without tags and with &amp; read as &. With 0 it comes
    // as HTML, including the body tag itself.
    EXPECT_EQ(S_OK, Editor().GetDocumentBody(body, 1));
    EXPECT_EQ(QStringLiteral("Grüße, 😀 & more"), body);
    EXPECT_EQ(S_OK, Editor().GetDocumentBody(body, 0));
    EXPECT_EQ(QStringLiteral("<body><p>Grüße, 😀 &amp; <b>more</b></p></body>"), body);

    ASSERT_EQ(S_OK, Editor().NewDocument());
    ASSERT_EQ(S_OK, Editor().GetDocumentHTML(html, 0, 0));
    // Neither the document type nor the title of the previous page is carried over.
    EXPECT_EQ(QStringLiteral("<html><head></head><body></body></html>"), html);
}

TEST_F(HtmlEditContent, StandardizingFollowsTheUserSetting)
{
    // Upper-case tags and an unquoted attribute give the rewrite something to work on.
    SetBody(QStringLiteral("<P ALIGN=center>Dear <B>%Name%</B><BR></P>"));
    QString own;
    ASSERT_EQ(S_OK, Editor().GetDocumentHTML(own, 0, 0));
    QString standard;
    ASSERT_TRUE(CStdHTMLMaker().ConvertToStdHTML(own, standard));
    // If both forms were equal, the cases below could not tell whether the rewrite had run.
    ASSERT_NE(own, standard);
    struct SCase
    {
        const char* setting;
        // A reference to one of the two strings above, which outlive the table.
        const QString& html;
    };
    // The setting switches the rewrite off: unset and "0" both leave it on, and "1" gives the
    // engine's own HTML.
    const SCase cases[] = {{nullptr, standard}, {"0", standard}, {"1", own}};
    for (const SCase& c : cases) {
        // A null setting becomes a null string, which stands for unset. The same editor follows
        // each change without a reload, so the value has to be looked up when the HTML is asked
        // for.
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("DisableStandardizationInEditor"),
                                                  QString::fromLatin1(c.setting));
        QString html;
        EXPECT_EQ(S_OK, Editor().GetDocumentHTML(html, 0, 1));
        EXPECT_EQ(c.html, html) << (c.setting ? c.setting : "unset");
    }
    // Put back to unset for the tests that follow. The loop uses EXPECT, so a failed comparison
    // does not skip this line.
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("DisableStandardizationInEditor"), QString());
}

TEST_F(HtmlEditContent, ChangeFlagIsClearedOnlyBySavingWithClearDirty)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    EXPECT_EQ(S_FALSE, Editor().GetIsDirty());
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    ASSERT_EQ(S_OK, Editor().Bold());
    EXPECT_EQ(S_OK, Editor().GetIsDirty());
    QString html;
    // Reading with 0 as second argument leaves the flag set; the same read with 1 below clears it.
    ASSERT_EQ(S_OK, Editor().GetDocumentHTML(html, 0, 0));
    EXPECT_EQ(S_OK, Editor().GetIsDirty());
    ASSERT_EQ(S_OK, Editor().GetDocumentHTML(html, 1, 0));
    EXPECT_EQ(S_FALSE, Editor().GetIsDirty());
    // The next edit must raise the flag again after it has been cleared.
    ASSERT_EQ(S_OK, Editor().PasteHTMLAtCurrentSelection(QStringLiteral("x"), 0));
    EXPECT_EQ(S_OK, Editor().GetIsDirty());
}

TEST_F(HtmlEditContent, BodyPropertiesAreRead)
{
    SetBody(QString());
    // The whole document is set, because the attributes under test sit on the body tag itself.
    ASSERT_EQ(S_OK, Editor().SetDocumentHTML(QStringLiteral(
                        "<html><body bgcolor=\"#ffeecc\" text=\"#112233\" background=\"paper.png\" "
                        "bgproperties=\"fixed\" style=\"margin: 0px;\"><p>x</p></body></html>")));
    QString value;
    EXPECT_EQ(S_OK, Editor().GetBodyBackgroundColor(value));
    EXPECT_EQ(QStringLiteral("#ffeecc"), value);
    EXPECT_EQ(S_OK, Editor().GetBodyTextColor(value));
    EXPECT_EQ(QStringLiteral("#112233"), value);
    // Given as written in the attribute, unlike GetURLsOfAllImages, which gives full addresses.
    EXPECT_EQ(S_OK, Editor().GetBodyBackgroundImage(value));
    EXPECT_EQ(QStringLiteral("paper.png"), value);
    // In spite of its name this reads the single attribute bgproperties.
    EXPECT_EQ(S_OK, Editor().GetBodyProperties(value));
    EXPECT_EQ(QStringLiteral("fixed"), value);
    // This is the body's inline style text, whether or not it says anything about a background.
    EXPECT_EQ(S_OK, Editor().GetBodyBackgroundCSSText(value));
    EXPECT_EQ(QStringLiteral("margin: 0px;"), value);
    EXPECT_EQ(S_OK, Editor().SetBodyBackgroundImage(QStringLiteral("stone.png")));
    EXPECT_EQ(S_OK, Editor().GetBodyBackgroundImage(value));
    EXPECT_EQ(QStringLiteral("stone.png"), value);
}

TEST_F(HtmlEditContent, ImageAddressesAreListedInOrderAndReplacedExactly)
{
    // The same image twice and one that differs only in case, to check order, duplicates and exact
    // matching at once.
    SetBody(QStringLiteral("<p><img src=\"a.png\"><img src=\"b.png\"></p><div><img src=\"A.png\">"
                           "<img src=\"a.png\"></div>"));
    // The entry put in beforehand must survive: the call appends to the list, so a caller who
    // wants a fresh list clears it first, as is done below.
    CStringArrayEx urls{QStringLiteral("kept")};
    ASSERT_EQ(S_OK, Editor().GetURLsOfAllImages(urls));
    const QString a = PageUrl(QStringLiteral("a.png"));
    EXPECT_EQ(QStringList({QStringLiteral("kept"), a, PageUrl(QStringLiteral("b.png")),
                           PageUrl(QStringLiteral("A.png")), a}),
              QStringList(urls));
    // The old address has to be the full one, while the new one may be relative to the page. Both
    // images with a.png change, the first and the fourth, and A.png stays because case counts.
    ASSERT_EQ(S_OK, Editor().ReplaceImageURL(a, QStringLiteral("c.png")));
    urls.clear();
    ASSERT_EQ(S_OK, Editor().GetURLsOfAllImages(urls));
    const QString c = PageUrl(QStringLiteral("c.png"));
    EXPECT_EQ(QStringList({c, PageUrl(QStringLiteral("b.png")), PageUrl(QStringLiteral("A.png")), c}),
              QStringList(urls));
}

TEST_F(HtmlEditContent, InsertOnceLeavesOneCopyAtTheCaret)
{
    SetBody(QStringLiteral("<p>Hello %Name%, dear <b>%NAME%</b>.</p><p>End</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("End")));
    // Turns the selection of "End" into a caret three characters on, just behind the word, so that
    // the word itself is not inserted over.
    ASSERT_EQ(S_OK, Editor().MoveCursorPosition(CHtmlEditCtrl2::kMoveByCount, 3));
    EXPECT_EQ(S_OK, Editor().InsertOnce(QStringLiteral("%Name%")));
    const QString text = BvnEditorText(Editor());
    // Both earlier copies are gone, whatever their case and even inside the bold text; the one
    // left is the new one.
    EXPECT_EQ(1, text.count(QLatin1String("%name%"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String("End%Name%"))) << text.toStdString();

    // Other strings go too; the inserted text need not be one of them.
    SetBody(QStringLiteral("<p>[a] x [b] y [A]</p>"));
    ASSERT_EQ(S_OK, Editor().SetCursorPos(0));
    // "[a]", "[b]" and "[A]" are all removed, the last because case is ignored here too. The
    // blanks around them stay, which leaves two between x and y.
    EXPECT_EQ(S_OK, Editor().InsertOnce(CStringArrayEx{QStringLiteral("[a]"), QStringLiteral("[b]")},
                                        QStringLiteral("<i>new</i>")));
    EXPECT_EQ(QStringLiteral("<p><i>new</i> x  y </p>"), BvnEditorBody(Editor()));
}

TEST_F(HtmlEditContent, PasteWithSelectBackPutsTheCaretBeforeTheText)
{
    struct SCase
    {
        int selectBack;
        const char* text;
    };
    // XYZ goes in between a and b. With 1 the caret ends up in front of it, with 0 behind it.
    const SCase cases[] = {{1, "a|XYZb"}, {0, "aXYZ|b"}};
    for (const SCase& c : cases) {
        SetBody(QStringLiteral("<p>ab</p>"));
        ASSERT_EQ(S_OK, Editor().SetCursorPos(1));
        EXPECT_EQ(S_OK, Editor().PasteHTMLAtCurrentSelection(QStringLiteral("XYZ"), c.selectBack));
        EXPECT_EQ(QLatin1String(c.text), TextWithCaret());
    }
    // A selection is replaced.
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("world")));
    EXPECT_EQ(S_OK, Editor().PasteHTMLAtCurrentSelection(QStringLiteral("<b>%Field%</b>"), 0));
    EXPECT_EQ(QStringLiteral("<p>Hello <b>%Field%</b></p>"), BvnEditorBody(Editor()));
}

TEST_F(HtmlEditContent, CaretMovesAndSearches)
{
    struct SCase
    {
        CHtmlEditCtrl2::MoveType type;
        int count;
        const char* text;
    };
    // Each case starts at position 3, behind "abc": 2 leads to position 5 and -2 to position 1. A
    // count past the end still gives S_OK.
    const SCase cases[] = {
        {CHtmlEditCtrl2::kMoveToStart, 0, "|abc def"},
        {CHtmlEditCtrl2::kMoveToEnd, 0, "abc def|"},
        {CHtmlEditCtrl2::kMoveByCount, 2, "abc d|ef"},
        {CHtmlEditCtrl2::kMoveByCount, -2, "a|bc def"},
        // Stops at the end.
        {CHtmlEditCtrl2::kMoveByCount, 100, "abc def|"},
    };
    for (const SCase& c : cases) {
        SetBody(QStringLiteral("<p>abc def</p>"));
        ASSERT_EQ(S_OK, Editor().SetCursorPos(3));
        EXPECT_EQ(S_OK, Editor().MoveCursorPosition(c.type, c.count));
        EXPECT_EQ(QLatin1String(c.text), TextWithCaret()) << c.type << " " << c.count;
    }
    SetBody(QStringLiteral("<p>abc def</p>"));
    EXPECT_EQ(S_OK, Editor().SetCursorPos(6));
    EXPECT_EQ(QStringLiteral("abc de|f"), TextWithCaret());

    SetBody(QStringLiteral("<p>Hello <i>big</i> World</p>"));
    // The search ignores case and runs across the end of the italic text. The selection then gives
    // the document's own spelling.
    EXPECT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("big world")));
    EXPECT_EQ(QStringLiteral("big World"), Editor().GetSelectedText());
    EXPECT_TRUE(Editor().IsSelected());
    // Setting a position drops the selection and leaves just a caret.
    EXPECT_EQ(S_OK, Editor().SetCursorPos(1));
    EXPECT_FALSE(Editor().IsSelected());
}

TEST_F(HtmlEditContent, CutWithTheBrowsersCommandLeavesTheClipboardToIt)
{
    SetBody(QStringLiteral("<p>Hello <b>big</b> world</p>"));
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("big world")));
    ASSERT_NE(0, Editor().CanCut());
    EXPECT_EQ(S_OK, Editor().Cut());
    EXPECT_EQ(QStringLiteral("<p>Hello </p>"), BvnEditorBody(Editor()));
    EXPECT_EQ(QStringLiteral("big world"), Clipboard().text());
    // The control's own copy would have written this format, so its absence shows that the browser
    // did the cut.
    EXPECT_FALSE(Clipboard().hasFormat(QStringLiteral("HTML Format")));
}

TEST_F(HtmlEditContent, OwnCopyWritesBothFormatsOrNothing)
{
    SetBody(QStringLiteral("<p>Hello <b>big</b> world</p>"));
    // A known text, to recognise a clipboard that has not been touched.
    SetClipboardText(QStringLiteral("before"));
    ASSERT_EQ(S_OK, Editor().SetCursorPos(2));
    // With a caret but no selection, both copy and cut fail before anything is written. The list
    // of formats below shows that nothing was added either.
    EXPECT_EQ(E_FAIL, CCopyingEditor::OwnCopy(Editor(), 0));
    EXPECT_EQ(E_FAIL, CCopyingEditor::OwnCopy(Editor(), 1));
    EXPECT_EQ(QStringLiteral("before"), Clipboard().text());
    EXPECT_EQ(QStringList({QStringLiteral("text/plain")}), Clipboard().formats());

    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral("big world")));
    // The argument 1 also removes the selected text once it has been copied.
    EXPECT_EQ(S_OK, CCopyingEditor::OwnCopy(Editor(), 1));
    EXPECT_EQ(QStringLiteral("<p>Hello </p>"), BvnEditorBody(Editor()));
    EXPECT_EQ(QStringLiteral("big world"), Clipboard().text());
    const QByteArray expected =
        CStringUtils::MakeUtf8String(CHtmlEditCtrl2::MakeClipboardHtml("<b>big</b> world"));
    EXPECT_EQ(expected, Clipboard().data(QStringLiteral("HTML Format")));
    // The text/html data is the same bytes without the first 97, so this number has to follow if
    // MakeClipboardHtml changes the length of what it puts in front.
    EXPECT_EQ(expected.mid(97), Clipboard().data(QStringLiteral("text/html")));
}

TEST_F(HtmlEditContent, CopyWholeDocOfAnEmptyDocumentWritesBothFormats)
{
    SetBody(QStringLiteral("<p>Name: <b>Ann</b></p>"));
    // Needs no selection. What is copied is the content of the body, without the body tag.
    EXPECT_EQ(S_OK, Editor().CopyWholeDoc());
    EXPECT_EQ(CStringUtils::MakeUtf8String(CHtmlEditCtrl2::MakeClipboardHtml("<p>Name: <b>Ann</b></p>")),
              Clipboard().data(QStringLiteral("HTML Format")));
    EXPECT_EQ(QStringLiteral("Name: Ann"), Clipboard().text());

    ASSERT_EQ(S_OK, Editor().NewDocument());
    // An empty document is still copied with success, unlike the control's own copy without a
    // selection, which fails.
    EXPECT_EQ(S_OK, Editor().CopyWholeDoc());
    EXPECT_EQ(CStringUtils::MakeUtf8String(CHtmlEditCtrl2::MakeClipboardHtml(QString())),
              Clipboard().data(QStringLiteral("HTML Format")));
    // The formats are asked for by name, because reading an absent format and reading an empty one
    // would both give nothing.
    EXPECT_TRUE(Clipboard().hasFormat(QStringLiteral("text/html")));
    EXPECT_TRUE(Clipboard().hasFormat(QStringLiteral("text/plain")));
    EXPECT_TRUE(Clipboard().text().isEmpty());
}
