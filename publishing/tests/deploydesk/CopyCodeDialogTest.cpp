// The copy-code dialogs as the user meets them: the sections, the size and
// state kept in the install record, help, and the imported form's code.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "CopyCodeFixture.h"
#include "CopyCodePageBase.h"
#include "DlgCopyCode.h"
#include "DlgCopyCodeParsedForm.h"
#include "ExpanderControl.h"
#include "RecordingPrompts.h"
#include "SectionHeader2.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "deploydeskids.h"

namespace {
// The order here is the index order of the lists OpenSections returns: 0 is "Embed the form", 4 is
// "Popup form". Moving a caption shifts the expected lists of all the tests that name open
// sections.
const QStringList kSectionCaptions = {"Embed the form",     "Javascript embed the form code (recommended)",
                                      "Embed using Iframe", "Full Form Code",
                                      "Popup form",         "Lightbox style popup",
                                      "Window Popup"};

// The text must match the caption exactly. A caption that is not found is reported with
// ADD_FAILURE, as the ASSERT macros return without a value and so do not compile in a function
// that returns a pointer.
CSectionHeader2* DialogHeader(QWidget* dialog, const QString& caption)
{
    for (CSectionHeader2* header : dialog->findChildren<CSectionHeader2*>()) {
        if (header->text() == caption)
            return header;
    }
    ADD_FAILURE() << "no section " << caption.toStdString();
    return nullptr;
}

// Which of the sections and panes are open, in the order above.
QList<bool> OpenSections(QWidget* dialog)
{
    QList<bool> open;
    // findChildren goes by parentage and not by visibility, so a pane inside a closed section is
    // found and listed too.
    for (const QString& caption : kSectionCaptions)
        open.append(DialogHeader(dialog, caption)->IsExpanded());
    return open;
}

void ClickHeader(QWidget* dialog, const QString& caption)
{
    // The click goes to the middle of the caption box, in the header's own coordinates, so the
    // header must have been laid out before this is called.
    CSectionHeader2* header = DialogHeader(dialog, caption);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->GetCaptionBox().center().toPoint());
}

struct SCopyCodeRun
{
    // Both members are read before drive runs: they show what the stored state brought, not what
    // the test changed afterwards.
    QSize size;
    QList<bool> open;
};

} // namespace

// The tests work through the state string in the install record. A test sets or clears that
// string, Run opens a new dialog on the record and closes it again, and the test then looks at the
// string the closing wrote or at how the next dialog opens. Nothing else is carried from one
// dialog to the next but the record and the form in m_fix.
class CopyCodeDialogTest : public ::testing::Test
{
protected:
    // Runs the dialog; drive acts on it and then it is closed with Close (or
    // the window's close when byCancel).
    SCopyCodeRun Run(const std::function<void(CDlgCopyCode&)>& drive = {}, bool byCancel = false)
    {
        SCopyCodeRun run;
        CDlgCopyCode dialog(&m_fix.m_record, &m_fix.m_form);
        // Queued before DoModal, which returns only when the dialog has closed. The lambda holds
        // references to run, dialog and drive, and all three live until then.
        BvnTestPrompts().QueueDialog([&](QDialog*) {
            run.size = dialog.size();
            run.open = OpenSections(&dialog);
            // An empty function is false, so Run() only opens and closes the dialog. A failed
            // ASSERT inside drive returns from drive alone, and the dialog is still closed below.
            if (drive)
                drive(dialog);
            // The two ways out are kept apart because both have to store the state. Buttons are
            // found by object name, which is their control id written as a number.
            if (byCancel)
                dialog.reject();
            else
                QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        dialog.DoModal();
        return run;
    }
    // The size a dialog opens at without a stored state.
    QSize TemplateSize()
    {
        // The run below writes a state of its own when it closes, so the caller's state is kept
        // here and put back afterwards.
        const QString state = m_fix.m_record.GetCopyCodeDlgState();
        m_fix.m_record.SetCopyCodeDlgState(QString());
        const QSize size = Run().size;
        m_fix.m_record.SetCopyCodeDlgState(state);
        return size;
    }
    // The state ends with a line break. Skipping empty parts keeps that from adding an empty last
    // entry: "a\nb\n" gives two lines, not three.
    static QStringList Lines(const QString& state) { return state.split('\n', Qt::SkipEmptyParts); }

    // GoogleTest makes a new test object for each test, so the record and settings start afresh
    // there. Loops inside one test share them and must reset what they depend on.
    CCopyCodeFixture m_fix;
};

TEST_F(CopyCodeDialogTest, AFirstRunOpensClosedAndStoresSizeSectionsAndOneObjectPerOptionsPage)
{
    for (bool byCancel : {false, true}) {
        // The first pass leaves a state behind; without this the second pass would not be a first
        // run.
        m_fix.m_record.SetCopyCodeDlgState(QString());
        const SCopyCodeRun run = Run({}, byCancel);
        EXPECT_EQ(run.open, QList<bool>(7, false));
        const QStringList lines = Lines(m_fix.m_record.GetCopyCodeDlgState());
        ASSERT_GE(lines.size(), 4) << "closed by cancel: " << byCancel;
        // The dialog's own object comes first and takes four lines. A dialog opened at 600 x 500
        // gives "DlgCopyCode.1{", "Width:600", "Height:500" and "}".
        EXPECT_EQ(lines.mid(0, 4),
                  QStringList({"DlgCopyCode.1{", QStringLiteral("Width:%1").arg(run.size.width()),
                               QStringLiteral("Height:%1").arg(run.size.height()), "}"}));
        EXPECT_EQ(lines.value(4), "ExpanderControl.1{");
        // QStringList::count compares whole lines, so this looks for each page's opening line,
        // once each.
        for (const char* object :
             {"PageCopyJSEmbed.1{", "PageCopyIframe.1{", "PageCopyPopup.1{", "PageCopyWindowPopup.1{"})
            EXPECT_EQ(lines.count(object), 1) << object;
        // filter matches parts of a line. Four hits in all, with the four names above found once
        // each, leave no room for a fifth page object.
        EXPECT_EQ(lines.filter("PageCopy").size(), 4) << "the full-code page writes nothing";
    }
}

// The sections open from the keyboard: Tab reaches each header, Space and
// Return open it, and Tab goes on into its code.
TEST_F(CopyCodeDialogTest, TheKeyboardOpensTheSectionsAndReachesTheirCode)
{
    m_fix.m_record.SetCopyCodeDlgState(QString());
    // Declared outside the lambda because they are compared after Run. By then the dialog has been
    // destroyed, so the two pointers serve as addresses only.
    QList<bool> open;
    QWidget* reached = nullptr;
    QWidget* code = nullptr;
    Run([&](CDlgCopyCode& dialog) {
        dialog.activateWindow();
        // Key focus moves with Tab only in the active window, and activation may arrive later than
        // the call that asks for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* embed = BvnTabToNamed("Embed the form");
        ASSERT_EQ(embed, DialogHeader(&dialog, "Embed the form"));
        QTest::keyClick(embed, Qt::Key_Space);
        const QString javascript = "Javascript embed the form code (recommended)";
        QWidget* pane = BvnTabToNamed(javascript, 10);
        ASSERT_EQ(pane, DialogHeader(&dialog, javascript));
        QTest::keyClick(pane, Qt::Key_Return);
        // isVisible is true only when all the parents are shown as well, so code boxes in closed
        // panes drop out and the box of the pane just opened remains.
        for (QPlainTextEdit* box : dialog.findChildren<QPlainTextEdit*>())
            if (box->isVisible())
                code = box;
        ASSERT_NE(code, nullptr);
        reached = BvnTabUntil([code](QWidget* focus) { return focus == code; }, 6);
        open = OpenSections(&dialog);
        BvnSaveWidgetPicture(&dialog, "deploydesk", "copy-code-keyboard");
    });
    EXPECT_EQ(open, QList<bool>({true, true, false, false, false, false, false}));
    EXPECT_EQ(reached, code);
}

TEST_F(CopyCodeDialogTest, ASecondRunOpensAtTheStoredSizeWithTheSameSectionsOpen)
{
    const QSize first = TemplateSize();
    // Width and height grow by different amounts, so a mix-up of the two would show in the second
    // run.
    const QSize chosen = first + QSize(60, 40);
    const SCopyCodeRun run1 = Run([&](CDlgCopyCode& dialog) {
        dialog.resize(chosen);
        for (const char* caption : {"Embed the form", "Popup form"})
            ClickHeader(&dialog, caption);
        // Opening the sections moves what lies in and below them. The events are handled here so
        // that the pane headers have their places before ClickHeader asks for their caption boxes.
        QApplication::processEvents();
        for (const char* caption : {"Embed using Iframe", "Window Popup"})
            ClickHeader(&dialog, caption);
        QApplication::processEvents();
        EXPECT_FALSE(BvnSaveWidgetPicture(&dialog, "deploydesk").isEmpty());
    });
    // The first run still reports the template size, because its size is taken before drive
    // resizes the dialog.
    EXPECT_EQ(run1.size, first);

    const SCopyCodeRun run2 = Run();
    EXPECT_EQ(run2.size, chosen);
    // Indexes 0 and 4 are the sections opened first, 2 and 6 the panes opened inside them.
    EXPECT_EQ(run2.open, QList<bool>({true, false, true, false, true, false, true}));
}

TEST_F(CopyCodeDialogTest, AStoredSizeNotSmallerThanTheScreenIsIgnoredWhileTheSectionsAreRestored)
{
    const QSize first = TemplateSize();
    // Gives a well-formed state with one section open, index 4. The cases below change only its
    // two size lines.
    Run([&](CDlgCopyCode& dialog) { ClickHeader(&dialog, "Popup form"); });
    const QStringList stored = Lines(m_fix.m_record.GetCopyCodeDlgState());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // One bad dimension is enough to drop both. On a screen of 800 x 600 a stored 800 x 300 is
    // ignored although 300 would fit, and so are 300 x 600, zero and negative values, while 799 x
    // 599 is taken.
    const struct
    {
        int width;
        int height;
    } cases[] = {{screen.width(), 300},
                 {300, screen.height()},
                 {screen.width() + 5, screen.height() + 5},
                 {0, 300},
                 {300, -2}};
    for (const auto& c : cases) {
        QStringList lines = stored;
        lines[1] = QStringLiteral("Width:%1").arg(c.width);
        lines[2] = QStringLiteral("Height:%1").arg(c.height);
        // join puts breaks only between the lines, so the one that ended the state is added again.
        m_fix.m_record.SetCopyCodeDlgState(lines.join('\n') + '\n');
        const SCopyCodeRun run = Run();
        EXPECT_EQ(run.size, first) << c.width << "x" << c.height;
        // The section state follows the size in the string, so this also shows that a refused size
        // does not stop the reading.
        EXPECT_EQ(run.open, QList<bool>({false, false, false, false, true, false, false}))
            << c.width << "x" << c.height;
    }
    // Just inside the screen is taken.
    QStringList lines = stored;
    lines[1] = QStringLiteral("Width:%1").arg(screen.width() - 1);
    lines[2] = QStringLiteral("Height:%1").arg(screen.height() - 1);
    m_fix.m_record.SetCopyCodeDlgState(lines.join('\n') + '\n');
    EXPECT_EQ(Run().size, screen - QSize(1, 1));
}

TEST_F(CopyCodeDialogTest, AnUnreadableStateOpensLikeAnEmptyOneAndIsReplacedOnClosing)
{
    const QSize first = TemplateSize();
    // One text is no archive at all, one has the right opening line but a width that is no number
    // and no closing brace, and one is a complete object under another name, whose 500 x 400 must
    // not be taken.
    const QString cases[] = {
        QStringLiteral("not an archive\n"),
        QStringLiteral("DlgCopyCode.1{\nWidth:abc\n"),
        QStringLiteral("SomethingElse.1{\nWidth:500\nHeight:400\n}\n"),
    };
    for (const QString& state : cases) {
        m_fix.m_record.SetCopyCodeDlgState(state);
        const SCopyCodeRun run = Run();
        EXPECT_EQ(run.size, first) << state.toStdString();
        EXPECT_EQ(run.open, QList<bool>(7, false)) << state.toStdString();
        EXPECT_TRUE(m_fix.m_record.GetCopyCodeDlgState().startsWith("DlgCopyCode.1{\n"))
            << state.toStdString();
    }
}

TEST_F(CopyCodeDialogTest, PageOptionsComeBackWithTheState)
{
    Run([&](CDlgCopyCode& dialog) {
        ClickHeader(&dialog, "Embed the form");
        ClickHeader(&dialog, "Embed using Iframe");
        // Searched for inside the page and not in the whole dialog, because the pages use the same
        // control ids. Page 1 is the iframe page.
        auto* height = dialog.GetPage(1)->findChild<QLineEdit*>(QString::number(IDC_EDIT_HEIGHT));
        // keyClicks adds to the text already there, so the height sized from the form has to go
        // first.
        height->clear();
        QTest::keyClicks(height, "777"); // taken when the state is saved
    });
    // Exactly one hit means that the new height went to the one page it was typed in and that the
    // other pages kept theirs.
    EXPECT_EQ(Lines(m_fix.m_record.GetCopyCodeDlgState()).filter("Height:777").size(), 1);

    Run([&](CDlgCopyCode& dialog) {
        EXPECT_EQ(dialog.GetPage(1)->GetOptions()->GetHeight(), 777);
        EXPECT_EQ(dialog.GetPage(1)->findChild<QLineEdit*>(QString::number(IDC_EDIT_HEIGHT))->text(), "777");
        // The expected options start from the form's size as the page's do and then get the new
        // height, so the width in the code is still the one from the form.
        auto options = m_fix.FormSizedOptions<CIFrameCodeOptions>();
        options->SetHeight(777);
        EXPECT_EQ(
            dialog.GetPage(1)->findChild<CXMultiLineEdit*>(QString::number(IDC_EDIT_CODE))->GetWindowText(),
            m_fix.ExpectedCode(options.get()));
    });
}

TEST_F(CopyCodeDialogTest, HelpLinkAndF1OpenTheirHelpPages)
{
    Run([&](CDlgCopyCode& dialog) {
        auto* link = dialog.findChild<QWidget*>(QString::number(IDC_LINK_HOW_TO_INTEGRATE));
        // Without a position the click would go to the middle of the widget, which can lie beyond
        // the end of the link's text; this aims at its start.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
        ClickHeader(&dialog, "Embed the form");
        ClickHeader(&dialog, "Full Form Code");
        QTest::keyClick(&dialog, Qt::Key_F1);
        // From inside a page too.
        auto* info = dialog.GetPage(2)->findChild<QWidget*>(QString::number(IDC_LINK_FULL_CODE_INFO));
        QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(3, 3));
        // The key is sent straight to the code edit, so this checks that F1 finds its way from a
        // control inside a page up to the dialog's help.
        QTest::keyClick(dialog.GetPage(2)->findChild<QWidget*>(QString::number(IDC_EDIT_CODE)), Qt::Key_F1);
        EXPECT_TRUE(dialog.isVisible()) << "keys in a page leave the dialog open";
    });
    QStringList opened;
    for (const auto& record : BvnTestOpener().Records())
        opened.append(record.url.toString().remove("https://maker.example/forms/help/v40/"));
    // Four actions give four pages in this order: link, F1, link, F1. Both F1 presses lead to the
    // same page, wherever the focus was.
    EXPECT_EQ(opened, QStringList({"how_to_integrate.html", "copy-paste-code-dlg.html",
                                   "limitations_of_full_form_code_2.html", "copy-paste-code-dlg.html"}));
}

TEST_F(CopyCodeDialogTest, WithoutAHelpSiteTheHelpLinksAreHidden)
{
    // Has to come after the fixture is built, as its constructor sets this key, and before the
    // dialog is made. The fixture's destructor removes the key in any case.
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QString());
    Run([&](CDlgCopyCode& dialog) {
        ClickHeader(&dialog, "Full Form Code");
        const QWidget* links[] = {
            dialog.findChild<QWidget*>(QString::number(IDC_LINK_HOW_TO_INTEGRATE)),
            dialog.GetPage(2)->findChild<QWidget*>(QString::number(IDC_LINK_FULL_CODE_INFO))};
        for (const QWidget* link : links) {
            ASSERT_NE(link, nullptr);
            // Hidden of its own, not only with a collapsed section.
            EXPECT_TRUE(link->isHidden()) << link->objectName().toStdString();
        }
        EXPECT_FALSE(BvnSaveWidgetPicture(&dialog, "deploydesk", "copy-code-nosite").isEmpty());
    });
}

TEST_F(CopyCodeDialogTest, AnImportedFormGetsTheShortCodeForItsPageAndCopyCodeCopiesIt)
{
    // Not opened through Run, which makes the other dialog class and drops the result of DoModal
    // that is checked at the end.
    CDlgCopyCodeParsedForm dialog(&m_fix.m_record, &m_fix.m_form);
    CCopyCodeParsedForm options;
    // These options are left as constructed: unlike those of the pages, they get no size from the
    // form.
    const QString expected = m_fix.ExpectedCode(&options);
    BvnTestPrompts().QueueDialog([&](QDialog*) {
        EXPECT_EQ(dialog.windowTitle(), "Integrate the form");
        auto* code = dialog.findChild<CXMultiLineEdit*>(QString::number(IDC_EDIT_CODE));
        // Guards the comparison below, which two empty texts would pass.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(code->GetWindowText(), expected);
        EXPECT_FALSE(BvnSaveWidgetPicture(&dialog, "deploydesk").isEmpty());
        auto* copy = dialog.findChild<QPushButton*>(QString::number(IDC_BUTTON_COPY_CODE));
        EXPECT_EQ(copy->text(), "Copy Code");
        QTest::mouseClick(copy, Qt::LeftButton);
        // The fixture empties the clipboard when it is built, so this text can only have come from
        // the click above.
        EXPECT_EQ(QApplication::clipboard()->text(), expected);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "5621");
}
