// The code pages of the copy-code dialog: the size fields, the code they
// show and copy, the sample page and the full form code's notes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "CopyCodeFixture.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "HTMLStaticEx2.h"
#include "PageCopyFullFormCode.h"
#include "PageCopyIframe.h"
#include "PageCopyJSEmbed.h"
#include "PageCopyPopup.h"
#include "PageCopyWindowPopup.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "diskfaults.h"
#include "deploydeskids.h"

namespace {
// A page made as the dialog's sections make it, inside a shown window.
template <class TPage> struct SHostedPage
{
    // Declared before page, and so destroyed after it. The page is a member with this window as
    // its parent; in the other order the window would go first and try to delete a child that was
    // never made with new.
    QWidget host;
    TPage page;
    // The page keeps working on the fixture's record and form, so the fixture must outlive it.
    // Whatever a test wants in the first code must be set on the form before this is constructed.
    SHostedPage(CCopyCodeFixture& fix) : page(&fix.m_record, &fix.m_form)
    {
        // Create comes first because the window takes its size from the page. The events are
        // handled last, so that visibility and focus can be relied on when the constructor
        // returns.
        page.Create(&host);
        host.resize(page.size());
        host.show();
        QApplication::processEvents();
    }
    // Gives null when the page has no such control, which the full-code test uses. The word
    // template before findChild is needed because the type of page depends on TPage.
    template <class T = QWidget> T* Control(int id)
    {
        return page.template findChild<T*>(QString::number(id));
    }
    void Type(int id, const QString& text)
    {
        // The text goes in as key presses, so the field sees what it would see from a user. An
        // empty text just leaves the field cleared.
        auto* edit = Control<QLineEdit>(id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void Press(int id) { QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton); }
    QString Code() { return Control<CXMultiLineEdit>(IDC_EDIT_CODE)->GetWindowText(); }
};

} // namespace

// Each test puts one page in a window, types into its fields and presses one of its buttons. It
// then compares what the page stored in its options with what went out: the clipboard, the opened
// file or the message box. The code a page should show is generated apart from the page, by the
// fixture or by the generator itself.
class CopyCodePagesTest : public ::testing::Test
{
protected:
    // Shared by all the passes of a loop in one test; a case that changes the form for good makes
    // a fixture of its own.
    CCopyCodeFixture m_fix;
};

TEST_F(CopyCodePagesTest, AHeightAboveZeroIsTakenOnCopyCodeAndTheClipboardGetsItsCode)
{
    SHostedPage<CPageCopyIframe> s(m_fix);
    EXPECT_TRUE(s.Control(IDC_EDIT_WIDTH)->isHidden());
    // Kept as the value that has to survive each refused entry in the loop below.
    const int formHeight = s.page.GetOptions()->GetHeight();
    ASSERT_EQ(formHeight, 360 + 100) << "sized from the form";
    EXPECT_EQ(s.Control<QLineEdit>(IDC_EDIT_HEIGHT)->text(), "460");
    // A height that is no size is told, with the focus on it, and nothing
    // is copied.
    for (const char* typed : {"0", "abc", "", "-20", "45x"}) {
        // A known text on the clipboard makes a copy that should not happen visible; an empty
        // clipboard would not tell it from copying nothing. "45x" is in the list because it must
        // be refused whole and not read as 45.
        QApplication::clipboard()->setText("before");
        BvnTestPrompts().Reset();
        // The answer has to be waiting before the press, since the message box opens and is
        // answered while the press is still being handled.
        BvnTestPrompts().QueueButton(IDOK);
        s.Type(IDC_EDIT_HEIGHT, typed);
        s.Press(IDC_BUTTON_COPY_CODE);
        EXPECT_EQ(s.page.GetOptions()->GetHeight(), formHeight) << typed;
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1) << typed;
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  QStringLiteral("The height \"%1\" is not a size in pixels. Please type a whole number "
                                 "greater than 0.")
                      .arg(typed));
        EXPECT_EQ(QApplication::focusWidget(), s.Control(IDC_EDIT_HEIGHT)) << typed;
        EXPECT_EQ(QApplication::clipboard()->text(), "before") << typed;
    }
    // Clears the records of the refused entries. No answer is queued this time, as a good height
    // asks nothing.
    BvnTestPrompts().Reset();
    s.Type(IDC_EDIT_HEIGHT, "345");
    s.Press(IDC_BUTTON_COPY_CODE);
    EXPECT_EQ(s.page.GetOptions()->GetHeight(), 345);

    auto expected = m_fix.FormSizedOptions<CIFrameCodeOptions>();
    expected->SetHeight(345);
    const QString code = m_fix.ExpectedCode(expected.get());
    // Shows that the height really gets into the code. Otherwise the comparisons below would hold
    // whatever height the page had used.
    EXPECT_TRUE(code.contains("345")) << code.toStdString();
    // The copied code starts with its tag: no empty line before it.
    EXPECT_TRUE(code.startsWith("<iframe ")) << code.toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), code);
    EXPECT_EQ(s.Code(), code);
    // Each CR LF holds one LF, so the counts are equal only if no LF stands alone. Three LF of
    // which two follow a CR would give 3 against 2.
    EXPECT_EQ(code.count('\n'), code.count("\r\n")) << "every line ends with CR LF";
}

TEST_F(CopyCodePagesTest, TheJSEmbedPagesFirstCodeCarriesTheFormsLoadFromURLSetting)
{
    QStringList codes;
    for (bool allowed : {false, true}) {
        // Set before the page is made. No button is pressed in this test, so the code compared is
        // the one the page generates on opening.
        m_fix.m_form.GetServerSideData()->SetLoadFromURL(allowed);
        SHostedPage<CPageCopyJSEmbed> s(m_fix);
        auto expected = m_fix.FormSizedOptions<CJSEmbedCodeOptions>();
        expected->EnableLoadFromURL(allowed);
        EXPECT_EQ(s.Code(), m_fix.ExpectedCode(expected.get())) << allowed;
        codes.append(s.Code());
    }
    // Without this the test would also pass if the generator ignored the setting, as both sides
    // come from the same generator.
    EXPECT_NE(codes[0], codes[1]) << "the setting shows in the code";
}

TEST_F(CopyCodePagesTest, TheFullCodePageShowsTheRawCodeOrANoteWhyThereIsNone)
{
    // The second case has both obstacles and expects the multi-page note, so that check goes
    // before the one on security. Only the case with neither shows any code.
    const struct
    {
        const char* name;
        bool multiPage;
        bool formIdCheck;
        const char* note;
        bool codeShown;
    } cases[] = {
        {"multipage", true, false, CPageCopyFullFormCode::kMultiPageNote, false},
        {"multipage-security", true, true, CPageCopyFullFormCode::kMultiPageNote, false},
        {"security", false, true, CPageCopyFullFormCode::kSecurityNote, false},
        {"rawcode", false, false, CPageCopyFullFormCode::kRawCodeNote, true},
    };
    for (const auto& c : cases) {
        // An inserted form page stays in its form, so each case starts with a new form of one
        // page.
        CCopyCodeFixture fix;
        if (c.multiPage) {
            // Makes sure that page 0 exists before a page is inserted at index 1. The new page is
            // handed to the container and is not deleted here.
            fix.m_form.GetPageContainer()->GetCreatePage(0);
            fix.m_form.GetPageContainer()->InsertPage(1, new CFormPage);
        }
        // Set in both directions, so the cases do not depend on how a new form starts out.
        fix.m_form.GetServerSideData()->GetSecurityData()->EnableFormIDInputValidation(c.formIdCheck);
        SHostedPage<CPageCopyFullFormCode> s(fix);
        EXPECT_EQ(s.page.GetNote()->GetHtmlStatic()->text(), c.note) << c.name;
        EXPECT_EQ(s.Control(IDC_EDIT_CODE)->isVisible(), c.codeShown) << c.name;
        EXPECT_EQ(s.Control(IDC_BUTTON_COPY_CODE)->isVisible(), c.codeShown) << c.name;
        // Null, not merely hidden: this page has neither of these controls.
        EXPECT_EQ(s.Control(IDC_BUTTON_SAMPLE_PAGE), nullptr);
        EXPECT_EQ(s.Control(IDC_EDIT_HEIGHT), nullptr);
        EXPECT_FALSE(BvnSaveWidgetPicture(&s.host, "deploydesk", c.name).isEmpty());
        if (!c.codeShown) {
            EXPECT_TRUE(s.Code().isEmpty()) << c.name;
            continue;
        }
        CCodegenOutput output;
        CCodeGenFacade facade(&fix.m_form);
        QString raw;
        // The full code is asked for by its kind and not through an options object, so the
        // fixture's ExpectedCode cannot be used here.
        ASSERT_TRUE(facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode, fix.m_record.GetFormURL(),
                                                 fix.m_record.GetInstallSettings(), &output, raw))
            << output.GetErrors().toStdString();
        EXPECT_TRUE(raw.contains("<form")) << raw.toStdString();
        EXPECT_EQ(s.Code(), CXEdit::ToWindowsLineEnds(raw));
        // The edit is copied as it stands, the user's change included.
        QTest::keyClicks(s.Control(IDC_EDIT_CODE), "<!-- mine -->");
        s.Press(IDC_BUTTON_COPY_CODE);
        EXPECT_EQ(QApplication::clipboard()->text(), s.Code());
        // Shows that the typing reached the edit. If it had been refused, the comparison above
        // would still hold with the unchanged code.
        EXPECT_TRUE(s.Code().contains("<!-- mine -->"));
    }
}

TEST_F(CopyCodePagesTest, TheSamplePageTakesAPositiveSizeAndReachesTheOpener)
{
    SHostedPage<CPageCopyWindowPopup> s(m_fix);
    // Read before anything is typed: refused sizes must leave exactly these values.
    const QSize formSized(s.page.GetOptions()->GetWidth(), s.page.GetOptions()->GetHeight());
    // The cases share one page, so the accepted size has to come last; after it the options no
    // longer hold the form's size. The third case has a good width and no height, and still
    // neither is stored.
    const struct
    {
        const char* width;
        const char* height;
        QSize stored;
        const char* told; // the message of a size that is none
    } cases[] = {{"0", "400", formSized, "The width \"0\" is not a size in pixels."},
                 {"-5x", "400", formSized, "The width \"-5x\" is not a size in pixels."},
                 {"500", "", formSized, "The height \"\" is not a size in pixels."},
                 {"500", "400", QSize(500, 400), nullptr}};
    for (const auto& c : cases) {
        BvnTestOpener().Reset();
        BvnTestPrompts().Reset();
        // An answer is queued only where a message box is due, so none is left over after the
        // accepted size.
        if (c.told)
            BvnTestPrompts().QueueButton(IDOK);
        s.Type(IDC_EDIT_WIDTH, c.width);
        s.Type(IDC_EDIT_HEIGHT, c.height);
        s.Press(IDC_BUTTON_SAMPLE_PAGE);
        const QString label = QStringLiteral("%1 x %2").arg(c.width, c.height);
        EXPECT_EQ(QSize(s.page.GetOptions()->GetWidth(), s.page.GetOptions()->GetHeight()), c.stored)
            << label.toStdString();
        if (c.told) {
            ASSERT_EQ(BvnTestPrompts().Records().size(), 1) << label.toStdString();
            // Only the start is compared, as the message goes on with advice that is the same for
            // every field.
            EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.startsWith(QLatin1String(c.told)))
                << BvnTestPrompts().Last().messageBox.text.toStdString();
            EXPECT_TRUE(BvnTestOpener().Records().empty()) << label.toStdString();
            continue;
        }
        ASSERT_EQ(BvnTestOpener().Records().size(), 1) << label.toStdString();
        const QUrl opened = BvnTestOpener().Records().front().url;
        ASSERT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();
        // The page is read back from the very file handed to the opener, so this checks the file
        // on disk and not just a text in memory.
        QFile page(opened.toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << opened.toString().toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        // The typed size must arrive as arguments of the script call, after the form's address:
        // 500 and 400 end it with ",500,400)".
        EXPECT_TRUE(
            html.contains(QStringLiteral("bvn_window_popup_form('https://www.example.com/forms/contact/"
                                         "contact.php',%1,%2)")
                              .arg(c.stored.width())
                              .arg(c.stored.height())))
            << label.toStdString();
    }
}

// A sample page whose folder cannot be made or whose file cannot be written
// is not opened: the user is told why, with the system's reason.
TEST_F(CopyCodePagesTest, ASamplePageThatCannotBeWrittenSaysWhyAndOpensNothing)
{
    SHostedPage<CPageCopyWindowPopup> s(m_fix);
    QString root;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("SamplePage"), root));
    QDir(root).removeRecursively();
    // Makes the parent of root but not root itself, so that the first case can put a plain file in
    // its place.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(root).path()));
    const struct
    {
        const char* name;
        // With a file at root, making root/page fails with the system's "Not a directory", and the
        // page itself is never written.
        bool folderTaken; // a file where the pages' folder belongs
        QString expected;
    } cases[] = {
        {"folder", true,
         QStringLiteral("The folder %1/page of the sample page could not be made: Not a directory").arg(root)},
        {"page", false,
         QStringLiteral("The sample page %1/page/sample-page.html could not be written: File too large").arg(root)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last pass may have left a file or a folder at this path. Each of the two calls deals
        // with one kind and does nothing to the other.
        QFile::remove(root);
        QDir(root).removeRecursively();
        if (c.folderTaken) {
            QFile taken(root);
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        }
        BvnTestOpener().Reset();
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        {
            // The limit lives in a block of its own, so that it is lifted right after the press
            // and does not touch anything the test writes later. The folder case goes without it,
            // since there the folder alone has to fail.
            std::unique_ptr<CFileSizeLimit> limit;
            if (!c.folderTaken)
                limit = std::make_unique<CFileSizeLimit>(64);
            s.Press(IDC_BUTTON_SAMPLE_PAGE);
        }
        EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::MessageBox);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  QStringLiteral("The sample page could not be made:\n\n") + c.expected);
    }
    // Clears the path for later tests, for which a file left here would keep the sample folder
    // from being made.
    QFile::remove(root);
    QDir(root).removeRecursively();
}

TEST_F(CopyCodePagesTest, ThePopupTakesItsTitleOnlyWithAPositiveSize)
{
    SHostedPage<CPageCopyPopup> s(m_fix);
    // GetOptions gives the common options type, while the title belongs to the popup's options
    // alone, hence the cast.
    auto* options = static_cast<CPopupFormOptions*>(s.page.GetOptions());
    EXPECT_EQ(s.Control<QLineEdit>(IDC_EDIT_POPUP_TITLE)->text(), "contact");
    // The fixture's form is 420 wide and the page starts with 520; the height goes from 360 to 460
    // in the same way.
    EXPECT_EQ(s.Control<QLineEdit>(IDC_EDIT_WIDTH)->text(), "520");
    // The rows build on each other. Three refused sizes leave the title "contact" and 520 x 460,
    // so a good title typed beside a bad size is dropped too. The fourth row changes everything,
    // and the last shows that an empty title is taken when the size is good.
    const struct
    {
        const char* title;
        const char* width;
        const char* height;
        const char* storedTitle;
        QSize stored;
        int badField; // the size field told of, 0 for none
    } cases[] = {
        {"Write to us", "0", "400", "contact", QSize(520, 460), IDC_EDIT_WIDTH},
        {"Write to us", "-5x", "400", "contact", QSize(520, 460), IDC_EDIT_WIDTH},
        {"Write to us", "600", "x", "contact", QSize(520, 460), IDC_EDIT_HEIGHT},
        {"Write to us", "600", "400", "Write to us", QSize(600, 400), 0},
        {"", "610", "410", "", QSize(610, 410), 0},
    };
    for (const auto& c : cases) {
        BvnTestPrompts().Reset();
        if (c.badField)
            BvnTestPrompts().QueueButton(IDOK);
        s.Type(IDC_EDIT_POPUP_TITLE, c.title);
        s.Type(IDC_EDIT_WIDTH, c.width);
        s.Type(IDC_EDIT_HEIGHT, c.height);
        s.Press(IDC_BUTTON_COPY_CODE);
        EXPECT_EQ(options->GetTitle(), c.storedTitle) << c.width << "x" << c.height;
        EXPECT_EQ(QSize(options->GetWidth(), options->GetHeight()), c.stored) << c.width << "x" << c.height;
        // An accepted row must show no message at all, a refused one exactly one, even though its
        // title was new as well.
        EXPECT_EQ(BvnTestPrompts().Records().size(), c.badField ? 1 : 0) << c.width << "x" << c.height;
        if (c.badField) {
            EXPECT_EQ(QApplication::focusWidget(), s.Control(c.badField)) << c.width << "x" << c.height;
        }
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&s.host, "deploydesk").isEmpty());
}
