// The full HTML editor dialog as a user drives it: closing with and without
// changes, the source view, fields from the calling page, links, read-only
// mode, help, and the temporary file the content travels through.
#include <QAccessible>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AbstractFieldMgr.h"
#include "ColorButton.h"
#include "DlgHTMLEditor.h"
#include "EditorDll.h"
#include "EditorTestSupport.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "XHTMLEditor.h"
#include "boldtext.h"
#include "testsettings.h"

namespace {
// A calling page: two fields, each insertion recorded and made through the
// dialog as the pages make it.
class CFakeFieldPage : public CAbstractFieldMgr
{
public:
    int FillFields(QComboBox* fields) override
    {
        ++m_nFills;
        m_pFilled = fields;
        fields->addItems({QStringLiteral("[Name]"), QStringLiteral("[Email]")});
        fields->setCurrentIndex(0);
        return 1;
    }
    void InsertField(CDlgHTMLEditor* editor, QComboBox* fields) override
    {
        m_inserts.append({editor, fields});
        editor->InsertString(fields->currentText());
    }

    int m_nFills = 0;
    QComboBox* m_pFilled = nullptr;
    QList<std::pair<CDlgHTMLEditor*, QComboBox*>> m_inserts;
};

const QString kDialogPage = QStringLiteral("<html><head><title></title></head><body><p>Dear "
                                           "customer</p><p>Thank you for your order</p></body></html>");
} // namespace

class HtmlEditorDialog : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    static CXHTMLEditor* Editor(QDialog* d) { return BvnControl<CXHTMLEditor>(d, IDC_HTMLEDIT_EDITOR); }
    static QPlainTextEdit* Source(QDialog* d) { return BvnControl<QPlainTextEdit>(d, IDC_HTMLEDIT_SOURCE); }
    static QTabBar* Tabs(QDialog* d) { return BvnControl<QTabBar>(d, IDC_HTMLEDIT_TABS); }

    // Waits until the dialog's editor shows its page in design mode.
    static bool WaitForDesign(QDialog* d)
    {
        return BvnWaitUntil([d] { return Editor(d)->IsDesignMode() == 1; });
    }

    // Runs dialog modally; drive gets it once its page is editable.
    static void Run(CDlgHTMLEditor& dialog, const std::function<void(CDlgHTMLEditor*)>& drive)
    {
        BvnTestPrompts().QueueDialog([&dialog, drive](QDialog*) {
            ASSERT_TRUE(WaitForDesign(&dialog));
            drive(&dialog);
        });
        dialog.DoModal();
    }

    // Drives the dialog's editor through order, steps parted by commas: b
    // the Bold button, k Ctrl+B, r Return, R Shift+Return, u Bullets, o
    // Numbering, t:text typed.
    static void Drive(CDlgHTMLEditor* d, const QString& order)
    {
        QWidget* input = BvnEditorInput(*Editor(d));
        for (const QString& step : order.split(u',')) {
            const QString was = BvnEditorBody(*Editor(d));
            if (step == QLatin1String("b"))
                QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_BOLD), Qt::LeftButton);
            else if (step == QLatin1String("k"))
                QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
            else if (step == QLatin1String("u"))
                QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_ULIST), Qt::LeftButton);
            else if (step == QLatin1String("o"))
                QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_OLIST), Qt::LeftButton);
            else if (step.startsWith(u't'))
                QTest::keyClicks(input, step.mid(2));
            else
                QTest::keyClick(input, Qt::Key_Return,
                                step == QLatin1String("R") ? Qt::ShiftModifier : Qt::NoModifier);
            // What a key did shows before the next step, as the user sees it.
            if (step.startsWith(u't')) {
                ASSERT_TRUE(BvnWaitUntil([&] {
                    return BvnEditorText(*Editor(d)).contains(step.mid(2).trimmed());
                })) << BvnEditorBody(*Editor(d)).toStdString();
            } else if (step.startsWith(u'r') || step.startsWith(u'R')) {
                ASSERT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(*Editor(d)) != was; }));
            }
        }
    }

    // The content the dialog saves after a body of line, edited by order
    // from the end of the line's word "start"; a picture of the dialog
    // before the save is written under picture's name when it has one.
    static QString EditAfterStartAndSave(const QString& line, const QString& order,
                                         const QString& picture = QString())
    {
        CDlgHTMLEditor dialog;
        dialog.SetContent(QStringLiteral("<html><head></head><body>%1</body></html>").arg(line));
        Run(dialog, [&](CDlgHTMLEditor* d) {
            ASSERT_TRUE(BvnPutCaretAtLineEnd(*Editor(d), QStringLiteral("start")));
            Drive(d, order);
            if (!picture.isEmpty())
                BvnSaveWidgetPicture(d, QStringLiteral("richpad"), picture);
            QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_SAVE), Qt::LeftButton);
            d->close();
        });
        return dialog.GetSavedContent();
    }

    static void ClickTab(QDialog* d, int index)
    {
        QTabBar* tabs = Tabs(d);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    }

    // Types text at the end of the paragraph that holds word.
    static void TypeAfter(QDialog* d, const QString& word, const QString& text)
    {
        ASSERT_TRUE(BvnPutCaretAtLineEnd(*Editor(d), word));
        QTest::keyClicks(BvnEditorInput(*Editor(d)), text);
        ASSERT_TRUE(BvnWaitUntil([&] { return BvnEditorText(*Editor(d)).contains(text); }));
    }

    // html as the editor reads it back (standardized).
    static QString StandardForm(const QString& html)
    {
        QTemporaryDir folder;
        CXHTMLEditor editor;
        editor.show();
        EXPECT_TRUE(BvnLoadEditorPage(editor, folder, html));
        QString standard;
        editor.GetDocumentHTML(standard, 1, 1);
        return standard;
    }

    // The test page as the editor reads it back: closing without a change
    // asks nothing.
    static const QString& Given()
    {
        static const QString given = StandardForm(kDialogPage);
        return given;
    }

    static int MessageBoxesShown()
    {
        int count = 0;
        for (const SPromptRecord& record : BvnTestPrompts().Records())
            count += record.kind == EPromptKind::MessageBox ? 1 : 0;
        return count;
    }
};

// A screen reader names every button of the tool bar by what its picture
// shows, and every other control of the editor, in both views.
TEST_F(HtmlEditorDialog, EveryToolBarButtonAndControlIsNamed)
{
    CDlgHTMLEditor dialog;
    ASSERT_EQ(1, dialog.SetContent(Given()));
    QStringList unnamed;
    QMap<int, QString> names;
    Run(dialog, [&](CDlgHTMLEditor* d) {
        unnamed += BvnUnnamedControls(d);
        for (const int id : {IDC_HTMLEDIT_ULIST, IDC_HTMLEDIT_OLIST, IDC_HTMLEDIT_BOLD, IDC_HTMLEDIT_SAVE})
            names.insert(id, QAccessible::queryAccessibleInterface(BvnControl<QToolButton>(d, id))
                                 ->text(QAccessible::Name));
        Tabs(d)->setCurrentIndex(1);
        QApplication::processEvents();
        unnamed += BvnUnnamedControls(d);
        BvnSaveWidgetPicture(d, QStringLiteral("richpad"), QStringLiteral("named-source"));
        Tabs(d)->setCurrentIndex(0);
        d->close();
    });
    unnamed.removeDuplicates();
    EXPECT_EQ(unnamed.join("\n").toStdString(), "");
    EXPECT_EQ(names.value(IDC_HTMLEDIT_ULIST), "Bulleted List");
    EXPECT_EQ(names.value(IDC_HTMLEDIT_OLIST), "Numbered List");
    EXPECT_EQ(names.value(IDC_HTMLEDIT_BOLD), "Bold");
    EXPECT_EQ(names.value(IDC_HTMLEDIT_SAVE), "Save");
}

TEST_F(HtmlEditorDialog, ClosingAsksOnlyAfterChangesAndKeepsWhatTheAnswerSays)
{
    const QString given = Given();
    ASSERT_TRUE(given.contains(QLatin1String("Dear customer")));
    struct SCase
    {
        const char* name;
        const char* typed;   // typed after "Dear customer"; null: nothing
        bool save;           // Save pressed before closing
        QList<int> answers;  // the answers to "Save Changes?", in order
        bool savedHasTyping; // the saved content holds the typing
    };
    const SCase cases[] = {
        {"unchanged", nullptr, false, {}, false},
        {"typed, No", "XQ", false, {IDNO}, false},
        {"typed, Yes", "XQ", false, {IDYES}, true},
        {"typed, Cancel then No", "XQ", false, {IDCANCEL, IDNO}, false},
        {"typed and saved", "XQ", true, {}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        CDlgHTMLEditor dialog;
        ASSERT_EQ(1, dialog.SetContent(given));
        Run(dialog, [&](CDlgHTMLEditor* d) {
            if (c.typed)
                TypeAfter(d, QStringLiteral("Dear customer"), QString::fromLatin1(c.typed));
            if (c.save)
                QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_SAVE), Qt::LeftButton);
            // Escape closes it as the close box does: the first try by the
            // key, the next by the box.
            bool first = true;
            const auto close = [&] {
                if (first)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    d->close();
                first = false;
            };
            for (int answer : c.answers) {
                BvnTestPrompts().QueueButton(answer);
                close();
                EXPECT_EQ(answer == IDCANCEL, d->isVisible());
            }
            if (c.answers.isEmpty())
                close();
        });
        EXPECT_EQ(c.answers.size(), MessageBoxesShown());
        for (const SPromptRecord& record : BvnTestPrompts().Records())
            if (record.kind == EPromptKind::MessageBox) {
                EXPECT_EQ(record.messageBox.text, "Save Changes?");
                EXPECT_EQ(record.messageBox.buttons, EMessageButtons::YesNoCancel);
                // Return on the question after Escape saves nothing and
                // drops nothing: it goes back to the editor.
                EXPECT_EQ(record.messageBox.Answers().value(record.messageBox.defaultButton), IDCANCEL);
            }
        EXPECT_EQ(BvnTestPrompts().Records().last().answer, 0) << "the close box ends the dialog with 0";
        if (c.savedHasTyping)
            EXPECT_TRUE(dialog.GetSavedContent().contains(QLatin1String("Dear customerXQ")))
                << dialog.GetSavedContent().toStdString();
        else
            EXPECT_EQ(dialog.GetSavedContent(), given);
    }
}

TEST_F(HtmlEditorDialog, SaveBeforeThePageHasLoadedKeepsTheContent)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    BvnTestPrompts().QueueDialog([&](QDialog* d) {
        ASSERT_EQ(E_FAIL, Editor(d)->GetIsDirty()) << "the page is still loading";
        QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_SAVE), Qt::LeftButton);
        EXPECT_EQ(dialog.GetSavedContent(), Given());
        ASSERT_TRUE(WaitForDesign(d));
        d->close();
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetSavedContent(), Given());
}

TEST_F(HtmlEditorDialog, TheToolBarFormatsTheSelection)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        auto* bold = BvnControl<QToolButton>(d, IDC_HTMLEDIT_BOLD);
        EXPECT_TRUE(bold->text().isEmpty());
        EXPECT_EQ(bold->toolTip(), "Bold");
        EXPECT_FALSE(bold->icon().isNull());
        EXPECT_FALSE(BvnControl<QWidget>(d, IDC_HTMLEDIT_IMAGE)->isVisible());
        EXPECT_FALSE(BvnControl<QToolButton>(d, IDC_HTMLEDIT_UNDO)->isEnabled());

        ASSERT_EQ(S_OK, Editor(d)->MoveCursorPosToString(QStringLiteral("customer")));
        QTest::mouseClick(bold, Qt::LeftButton);
        EXPECT_TRUE(bold->isChecked());
        EXPECT_TRUE(BvnControl<QToolButton>(d, IDC_HTMLEDIT_UNDO)->isEnabled());

        // "18" is the HTML size 5.
        auto* sizes = BvnControl<QComboBox>(d, IDC_HTMLEDIT_SIZE);
        ASSERT_EQ(sizes->count(), 7);
        EXPECT_EQ(sizes->itemText(6), "36");
        sizes->setCurrentIndex(4);
        emit sizes->activated(4);

        BvnTestPrompts().QueueDialog([](QDialog* popup) {
            QTest::mouseClick(popup->findChild<QAbstractButton*>(QString::number(CColorButton::kPopupMoreId)),
                              Qt::LeftButton);
        });
        BvnTestPrompts().QueueDialog([](QDialog* picker) {
            static_cast<QColorDialog*>(picker)->setCurrentColor(QColor(0x12, 0x34, 0x56));
            picker->accept();
        });
        QTest::mouseClick(BvnControl<QWidget>(d, IDC_HTMLEDIT_COLOR), Qt::LeftButton);

        const QString body = BvnEditorBody(*Editor(d));
        EXPECT_TRUE(body.contains(QLatin1String("<b><font "))) << body.toStdString();
        EXPECT_TRUE(body.contains(QLatin1String("size=\"5\""))) << body.toStdString();
        EXPECT_TRUE(body.contains(QLatin1String("#123456"))) << body.toStdString();
        BvnTestPrompts().QueueButton(IDNO);
        d->close();
    });
}

// The tool bar's Bold switched off before Enter stays off in the list its
// Bullets then makes of the new line.
TEST_F(HtmlEditorDialog, BoldSwitchedOffBeforeEnterStaysOffInTheBulletsList)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(QStringLiteral("<html><head></head><body><div>start</div></body></html>"));
    Run(dialog, [&](CDlgHTMLEditor* d) {
        auto* bold = BvnControl<QToolButton>(d, IDC_HTMLEDIT_BOLD);
        ASSERT_TRUE(BvnPutCaretAtLineEnd(*Editor(d), QStringLiteral("start")));
        QWidget* input = BvnEditorInput(*Editor(d));
        QTest::mouseClick(bold, Qt::LeftButton);
        QTest::keyClicks(input, QStringLiteral(" bold"));
        QTest::mouseClick(bold, Qt::LeftButton);
        EXPECT_FALSE(bold->isChecked());
        QTest::keyClick(input, Qt::Key_Return);
        QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_ULIST), Qt::LeftButton);
        QTest::keyClicks(input, QStringLiteral("item"));
        ASSERT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(*Editor(d)).contains(QLatin1String("item")); }));
        const QString body = BvnEditorBody(*Editor(d));
        EXPECT_TRUE(body.contains(QLatin1String("<b> bold</b>"))) << body.toStdString();
        EXPECT_TRUE(body.contains(QLatin1String("<ul><li>item</li></ul>"))) << body.toStdString();
        BvnTestPrompts().QueueButton(IDNO);
        d->close();
    });
}

// Bold switched off (with the tool bar or Ctrl+B) before Return stays off
// in the next line and in the list Bullets or Numbering makes of it, in
// every kind of line the texts hold (a paragraph, text straight in the
// body, text in a font), as the content the dialog saves shows.
TEST_F(HtmlEditorDialog, BoldSwitchedOffBeforeReturnStaysOffOnTheNextLineInEveryKindOfLine)
{
    const QStringList lines = {
        QStringLiteral("<p>start</p>"),
        QStringLiteral("The following data was submitted start"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">start</font></p>"),
        QStringLiteral("<div>start</div>"),
    };
    // Steps as Drive takes them.
    const QStringList orders = {
        QStringLiteral("b,t: bold,b,r,u,t:item"),          QStringLiteral("k,t: bold,k,r,u,t:item"),
        QStringLiteral("k,t: bold,k,r,o,t:item,r,t:next"), QStringLiteral("b,t: bold,b,r,t:item"),
        QStringLiteral("k,t: bold,k,R,u,t:item"),
    };
    for (const QString& line : lines) {
        for (const QString& order : orders) {
            SCOPED_TRACE((line + u' ' + order).toStdString());
            const QString saved = EditAfterStartAndSave(line, order);
            EXPECT_TRUE(BvnIsBoldAt(saved, QStringLiteral("bold"))) << saved.toStdString();
            EXPECT_FALSE(BvnIsBoldAt(saved, QStringLiteral("start"))) << saved.toStdString();
            for (const char* typed : {"item", "next"}) {
                if (saved.contains(QLatin1String(typed))) {
                    EXPECT_FALSE(BvnIsBoldAt(saved, QLatin1String(typed))) << typed << "\n"
                                                                           << saved.toStdString();
                }
            }
            EXPECT_TRUE(saved.contains(QLatin1String("item"))) << saved.toStdString();
        }
    }
}

// Bullets or Numbering on a line with text makes the line a list item and
// leaves the caret where it was, at the end of the text (after the space
// typed last too): what is typed then goes on the line, and Return starts
// the next item.
TEST_F(HtmlEditorDialog, BulletsOnALineWithTextKeepsTheCaretAtItsEnd)
{
    // A body and the text of its line that ends in "start".
    const QList<std::pair<QString, QString>> lines = {
        {QStringLiteral("<p>start</p>"), QStringLiteral("start")},
        {QStringLiteral("Dear customer<br>start"), QStringLiteral("start")},
        {QStringLiteral("<p>Dear customer</p>start<p>Thanks</p>"), QStringLiteral("start")},
        {QStringLiteral("<table><tr><td>start</td></tr></table>"), QStringLiteral("start")},
        {QStringLiteral("<div><i>Dear</i> <span>customer</span> start</div>"),
         QStringLiteral("Dear customer start")},
        {QStringLiteral("<p><font face=\"Arial\" size=\"2\">start</font></p>"), QStringLiteral("start")},
    };
    // Steps as Drive takes them.
    const QStringList orders = {
        QStringLiteral("b,t: bold,u,r,t:item"), QStringLiteral("k,t: bold,k,o,r,t:item"),
        QStringLiteral("u,r,t:item"),           QStringLiteral("o,r,t:item"),
        QStringLiteral("t: ,u,t:end,r,t:item"),
    };
    static const QRegularExpression s_item(QStringLiteral("<li[^>]*>(.*?)</li>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression s_tag(QStringLiteral("<[^>]*>"));
    const auto text = [](QString html) {
        return html.remove(s_tag).replace(QLatin1String("&nbsp;"), QLatin1String(" ")).simplified();
    };
    for (const auto& [line, lineText] : lines) {
        for (const QString& order : orders) {
            SCOPED_TRACE((line + u' ' + order).toStdString());
            const QString saved = EditAfterStartAndSave(
                line, order,
                &line == &lines.front().first && &order == &orders.front() ? QStringLiteral("bullets")
                                                                           : QString());
            QStringList items;
            for (const QRegularExpressionMatch& item : s_item.globalMatch(saved))
                items << text(item.captured(1));
            // The line's item holds the line and what was typed before Return.
            QString first = lineText;
            for (const QString& step : order.section(QLatin1String(",r,"), 0, 0).split(u','))
                if (step.startsWith(u't'))
                    first += step.mid(2);
            EXPECT_EQ((text(first) + QLatin1String(" | item")).toStdString(),
                      items.join(QLatin1String(" | ")).toStdString())
                << saved.toStdString();
            if (order.contains(QLatin1String("bold"))) {
                EXPECT_TRUE(BvnIsBoldAt(saved, QStringLiteral("bold"))) << saved.toStdString();
                EXPECT_FALSE(BvnIsBoldAt(saved, QStringLiteral("start"))) << saved.toStdString();
                // Bold left on before Bullets carries into the next item;
                // switched off, it stays off.
                EXPECT_EQ(order.startsWith(u'b'), BvnIsBoldAt(saved, QStringLiteral("item")))
                    << saved.toStdString();
            }
        }
    }
}

TEST_F(HtmlEditorDialog, LeavingTheSourceViewMakesTheEditedSourceTheSavedContent)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    QString edited;
    Run(dialog, [&](CDlgHTMLEditor* d) {
        ClickTab(d, 1);
        ASSERT_TRUE(d->IsSourceMode());
        EXPECT_TRUE(Source(d)->isVisible());
        EXPECT_FALSE(Editor(d)->isVisible());
        EXPECT_FALSE(BvnControl<QWidget>(d, IDC_HTMLEDIT_BOLD)->isVisible());
        EXPECT_TRUE(Source(d)->toPlainText().contains(QLatin1String(">Thank you for your order</p>")));
        EXPECT_EQ(Source(d)->lineWrapMode(), QPlainTextEdit::NoWrap);
        // A tag the editor writes in lower case: the page read back differs.
        QTextCursor end = Source(d)->textCursor();
        end.setPosition(int(Source(d)->toPlainText().indexOf(QLatin1String("</body>"))));
        Source(d)->setTextCursor(end);
        QTest::keyClicks(Source(d), QStringLiteral("<B>Signed</B>"));
        EXPECT_EQ(1, d->GetContent(edited));
        EXPECT_TRUE(edited.contains(QLatin1String("<B>Signed</B>"))) << edited.toStdString();
        BvnSaveWidgetPicture(d, QStringLiteral("richpad"), QStringLiteral("source"));

        QSignalSpy loaded(Editor(d), &CHtmlEditCtrl2::NavigateComplete2);
        ClickTab(d, 0);
        EXPECT_FALSE(d->IsSourceMode());
        ASSERT_TRUE(loaded.wait(kBvnEngineWaitMs));
        EXPECT_TRUE(BvnEditorText(*Editor(d)).contains(QLatin1String("Signed")));
        BvnTestPrompts().QueueButton(IDNO);
        d->close();
    });
    EXPECT_EQ(1, MessageBoxesShown());
    EXPECT_EQ(dialog.GetSavedContent(), edited);
}

// In the source a tab is text: Tab types it, Ctrl+Tab goes on to the next
// control, and Escape closes the editor after its question.
TEST_F(HtmlEditorDialog, InTheSourceTabIsTextAndCtrlTabOrEscapeLeaves)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        ClickTab(d, 1);
        ASSERT_TRUE(d->IsSourceMode());
        Source(d)->setFocus();
        const qsizetype tabs = Source(d)->toPlainText().count(u'\t');
        QTest::keyClick(Source(d), Qt::Key_Tab);
        EXPECT_EQ(Source(d)->toPlainText().count(u'\t'), tabs + 1);
        EXPECT_EQ(QApplication::focusWidget(), Source(d));

        QTest::keyClick(Source(d), Qt::Key_Tab, Qt::ControlModifier);
        QWidget* next = QApplication::focusWidget();
        EXPECT_NE(next, Source(d));
        EXPECT_TRUE(next && d->isAncestorOf(next));
        EXPECT_EQ(Source(d)->toPlainText().count(u'\t'), tabs + 1);
        Source(d)->setFocus();
        QTest::keyClick(Source(d), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), Source(d));

        Source(d)->setFocus();
        BvnTestPrompts().QueueButton(IDNO);
        QTest::keyClick(Source(d), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(1, MessageBoxesShown());
    EXPECT_EQ(dialog.GetSavedContent(), Given());
}

// Escape pressed while the keys are in the design view (heard by its name,
// and told how Ctrl+Tab leaves it) closes the editor as from every other
// control (unchanged, it asks nothing): the view's page kept
// the key.
TEST_F(HtmlEditorDialog, EscapeInTheDesignViewClosesTheEditor)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        ASSERT_FALSE(d->IsSourceMode());
        QWidget* input = BvnEditorInput(*Editor(d));
        ASSERT_NE(input, nullptr);
        input->setFocus();
        // The editing area is heard by its name, and tells how Tab and
        // Ctrl+Tab go there.
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Template");
        EXPECT_TRUE(heard->text(QAccessible::Description).contains("Ctrl+Tab"))
            << heard->text(QAccessible::Description).toStdString();
        QTest::keyClick(input, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(0, MessageBoxesShown());
    EXPECT_EQ(dialog.GetSavedContent(), Given());
}

TEST_F(HtmlEditorDialog, InsertStringEnsureOnceInTheSourceLeavesOneCopyAtTheCaret)
{
    struct SCase
    {
        const char* source;
        int caret;
        const char* text;
        const char* expected;
        int caretAfter;
    };
    const SCase cases[] = {
        {"A[Name]B[Name]C", 8, "[Name]", "AB[Name]C", 8},
        {"[Name][Name]", 12, "[Name]", "[Name]", 6},
        // Short texts stand once too.
        {"ab-ab-", 3, "ab", "-ab-", 3},
        {"x-x", 1, "x", "x-", 1},
        // A text that is not there yet is inserted at the caret.
        {"xyz", 1, "[F]", "x[F]yz", 4},
    };
    CDlgHTMLEditor dialog;
    dialog.SetContent(kDialogPage);
    Run(dialog, [&](CDlgHTMLEditor* d) {
        ClickTab(d, 1);
        for (const SCase& c : cases) {
            SCOPED_TRACE(c.source);
            Source(d)->setPlainText(QString::fromLatin1(c.source));
            QTextCursor caret = Source(d)->textCursor();
            caret.setPosition(c.caret);
            Source(d)->setTextCursor(caret);
            EXPECT_EQ(1, d->InsertStringEnsureOnce(QString::fromLatin1(c.text)));
            EXPECT_EQ(Source(d)->toPlainText(), QString::fromLatin1(c.expected));
            EXPECT_EQ(Source(d)->textCursor().position(), c.caretAfter);
            EXPECT_TRUE(Source(d)->hasFocus());
        }
        BvnTestPrompts().QueueButton(IDNO);
        d->close();
    });
}

TEST_F(HtmlEditorDialog, HyperLinkTurnsTheTrimmedAddressOrTheSelectionIntoALink)
{
    struct SCase
    {
        const char* name;
        bool select;       // "customer" selected, else the caret after it
        const char* typed; // into the address box; null: Cancel
        const char* body;  // the first paragraph afterwards
    };
    const SCase cases[] = {
        {"no selection", false, "  http://a.example/x  ",
         "<p>Dear customer<a href=\"http://a.example/x\">http://a.example/x</a></p>"},
        {"selection", true, "http://b.example/", "<p>Dear <a href=\"http://b.example/\">customer</a></p>"},
        // The address as the link's text is text, whatever it holds.
        {"markup in the address", false, "http://c.example/?q=<b>\"x\"</b>&y=1",
         "<p>Dear customer<a href=\"http://c.example/?q=<b>&quot;x&quot;</b>&amp;y=1\">"
         "http://c.example/?q=&lt;b&gt;\"x\"&lt;/b&gt;&amp;y=1</a></p>"},
        {"blank address", true, "   ", "<p>Dear customer</p>"},
        {"cancelled", true, nullptr, "<p>Dear customer</p>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgHTMLEditor dialog;
        dialog.SetContent(Given());
        Run(dialog, [&](CDlgHTMLEditor* d) {
            if (c.select)
                ASSERT_EQ(S_OK, Editor(d)->MoveCursorPosToString(QStringLiteral("customer")));
            else
                ASSERT_TRUE(BvnPutCaretAtLineEnd(*Editor(d), QStringLiteral("customer")));
            BvnTestPrompts().QueueDialog([&](QDialog* link) {
                EXPECT_EQ(link->objectName(), "4035");
                EXPECT_EQ(link->windowTitle(), "Insert HyperLink");
                auto* address = BvnControl<QLineEdit>(link, IDC_HYPERLINK_URL);
                ASSERT_NE(address, nullptr);
                if (!c.typed) {
                    QTest::mouseClick(BvnControl<QWidget>(link, IDCANCEL), Qt::LeftButton);
                    return;
                }
                QTest::keyClicks(address, QString::fromLatin1(c.typed));
                if (!c.select)
                    BvnSaveWidgetPicture(link, QStringLiteral("richpad"));
                QTest::mouseClick(BvnControl<QWidget>(link, IDOK), Qt::LeftButton);
            });
            QTest::mouseClick(BvnControl<QToolButton>(d, IDC_HTMLEDIT_HYPERLINK), Qt::LeftButton);
            const QString body = BvnEditorBody(*Editor(d));
            EXPECT_TRUE(body.contains(QString::fromLatin1(c.body))) << body.toStdString();
            if (body.contains(QLatin1String("<a ")))
                BvnTestPrompts().QueueButton(IDNO);
            d->close();
        });
    }
}

TEST_F(HtmlEditorDialog, HyperLinkDoesNothingInTheSourceViewOrReadOnly)
{
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "source view");
        BvnTestPrompts().Reset();
        CDlgHTMLEditor dialog;
        dialog.SetContent(Given());
        if (readOnly)
            dialog.DisableModifiability();
        Run(dialog, [&](CDlgHTMLEditor* d) {
            if (!readOnly)
                ClickTab(d, 1);
            // The button is there for the code, under the view that covers it.
            BvnControl<QToolButton>(d, IDC_HTMLEDIT_HYPERLINK)->click();
            d->close();
        });
        EXPECT_EQ(BvnTestPrompts().Records().size(), 1) << "neither a link dialog nor a question";
    }
}

TEST_F(HtmlEditorDialog, TheCallingPagesFieldsFillTheListAndInsertField)
{
    CFakeFieldPage page;
    CDlgHTMLEditor dialog(&page);
    dialog.SetInsertFieldLabel(QStringLiteral("Insert"));
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        auto* fields = BvnControl<QComboBox>(d, IDC_HTMLEDIT_FIELDS);
        auto* insert = BvnControl<QPushButton>(d, IDC_HTMLEDIT_INSERT_FIELD);
        EXPECT_EQ(page.m_nFills, 1);
        EXPECT_EQ(page.m_pFilled, fields);
        EXPECT_TRUE(fields->isVisible());
        EXPECT_EQ(insert->text(), "Insert");
        // The tab strip reaches to the field list.
        EXPECT_LT(Tabs(d)->geometry().right(), fields->x());
        EXPECT_GT(Tabs(d)->geometry().right(), fields->x() - 12);
        BvnSaveWidgetPicture(d, QStringLiteral("richpad"));

        ASSERT_TRUE(BvnPutCaretAtLineEnd(*Editor(d), QStringLiteral("customer")));
        QTest::mouseClick(insert, Qt::LeftButton);
        // Return in the field list inserts the field, as the button beside
        // it says; no colour palette opens.
        fields->setCurrentIndex(1);
        fields->setFocus();
        const auto prompts = BvnTestPrompts().Records().size();
        QTest::keyClick(fields, Qt::Key_Return);
        EXPECT_EQ(BvnTestPrompts().Records().size(), prompts);
        EXPECT_TRUE(insert->isDefault());
        EXPECT_FALSE(BvnControl<QPushButton>(d, IDC_HTMLEDIT_COLOR)->isDefault());
        ASSERT_EQ(page.m_inserts.size(), 2);
        for (const auto& [editor, list] : page.m_inserts) {
            EXPECT_EQ(editor, d);
            EXPECT_EQ(list, fields);
        }
        EXPECT_TRUE(BvnEditorBody(*Editor(d)).contains(QLatin1String("<p>Dear customer[Name][Email]</p>")))
            << BvnEditorBody(*Editor(d)).toStdString();
        BvnTestPrompts().QueueButton(IDNO);
        d->close();
    });
    EXPECT_EQ(page.m_nFills, 1);
}

TEST_F(HtmlEditorDialog, WithoutAFieldManagerTheTabStripReachesToSave)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        EXPECT_FALSE(BvnControl<QWidget>(d, IDC_HTMLEDIT_FIELDS)->isVisible());
        EXPECT_FALSE(BvnControl<QWidget>(d, IDC_HTMLEDIT_INSERT_FIELD)->isVisible());
        QWidget* save = BvnControl<QWidget>(d, IDC_HTMLEDIT_SAVE);
        EXPECT_LT(Tabs(d)->geometry().right(), save->x());
        EXPECT_GT(Tabs(d)->geometry().right(), save->x() - 12);
        // Below the editor, from its left edge.
        EXPECT_EQ(Tabs(d)->x(), Editor(d)->x());
        EXPECT_GT(Tabs(d)->y(), Editor(d)->geometry().bottom());
        // Save keeps to the bottom-right corner and the editor stretches.
        const QSize before = Editor(d)->size();
        d->resize(d->width() + 100, d->height() + 80);
        QApplication::processEvents();
        EXPECT_EQ(Editor(d)->size(), before + QSize(100, 80));
        EXPECT_LT(d->width() - save->geometry().right(), 20);
        EXPECT_LT(d->height() - save->geometry().bottom(), 20);
        d->close();
    });
}

TEST_F(HtmlEditorDialog, ReadOnlyHasNoSourceViewNoFormattingAndIgnoresTyping)
{
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QStringLiteral("https://maker.example.org"));
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    dialog.DisableModifiability();
    Run(dialog, [&](CDlgHTMLEditor* d) {
        EXPECT_EQ(Tabs(d), nullptr);
        EXPECT_FALSE(Source(d)->isVisible());
        for (int id : {IDC_HTMLEDIT_BOLD, IDC_HTMLEDIT_FONT, IDC_HTMLEDIT_SIZE, IDC_HTMLEDIT_COLOR,
                       IDC_HTMLEDIT_CUT, IDC_HTMLEDIT_UNDO, IDC_HTMLEDIT_LINE})
            EXPECT_FALSE(BvnControl<QWidget>(d, id)->isVisible()) << id;
        // The editor covers the tool bar rows.
        EXPECT_LT(Editor(d)->y(), BvnControl<QWidget>(d, IDC_HTMLEDIT_HYPERLINK)->geometry().bottom());
        const QString before = BvnEditorBody(*Editor(d));
        ASSERT_EQ(S_OK, Editor(d)->MoveCursorPosToString(QStringLiteral("customer")));
        QTest::keyClicks(BvnEditorInput(*Editor(d)), QStringLiteral("zz"));
        QTest::keyClick(BvnEditorInput(*Editor(d)), Qt::Key_Delete);
        QTest::qWait(200);
        EXPECT_EQ(BvnEditorBody(*Editor(d)), before);
        EXPECT_FALSE(d->IsSourceMode());

        QTest::keyClick(BvnEditorInput(*Editor(d)), Qt::Key_F1);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
                  "https://maker.example.org/forms/help/v40/html-editor.html");
        d->close();
    });
    BvnRemoveAppSettingValue(QStringLiteral("MakerSiteURL"));
}

TEST_F(HtmlEditorDialog, TitleFollowsThePageAndThePlacementIsKept)
{
    struct SCase
    {
        QString page;
        const char* title;
    };
    const SCase cases[] = {
        {Given(), "Template Editor"},
        {StandardForm(
             QStringLiteral("<html><head><title>Order mail</title></head><body><p>x</p></body></html>")),
         "Order mail"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        CQletConfigControl().SaveUserSettingValue(
            QString::fromLatin1(CDlgHTMLEditor::kPlacementKey),
            QStringLiteral("left=40 top=30 right=740 bottom=530 maximized=0"));
        CDlgHTMLEditor dialog;
        dialog.SetContent(c.page);
        QRect closed;
        Run(dialog, [&](CDlgHTMLEditor* d) {
            EXPECT_EQ(d->windowTitle(), c.title);
            // What it holds, where and as large as it was: the window
            // manager's frame comes around it.
            EXPECT_EQ(d->geometry(), QRect(40, 30, 700, 500));
            d->move(60, 50);
            closed = d->geometry();
            d->close();
        });
        QString placement;
        CQletConfigControl().GetUserSettingValue(QString::fromLatin1(CDlgHTMLEditor::kPlacementKey),
                                                 placement);
        EXPECT_EQ(placement, QString::asprintf("left=%d top=%d right=%d bottom=%d maximized=0", closed.left(),
                                               closed.top(), closed.left() + closed.width(),
                                               closed.top() + closed.height()));
    }
}

// The page's title reaches the window also when the end of the load comes
// while the editor is asked something else (a caller waiting for the design
// view): the title is not lost to that wait.
TEST_F(HtmlEditorDialog, TitleIsTakenWhileAnotherCallWaitsForThePage)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(StandardForm(
        QStringLiteral("<html><head><title>Order mail</title></head><body><p>x</p></body></html>")));
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        // Each check asks the page and waits for its answer; the load's end
        // is handled inside one of those waits.
        ASSERT_TRUE(QTest::qWaitFor([d] { return Editor(d)->IsDesignMode() == 1; }, kBvnEngineWaitMs));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Order mail"));
        d->close();
    });
    dialog.DoModal();
}

// Opened the first time, with no place kept: the window holds all it shows
// at its own size, the tool rows, the editor with room for a page, the
// Design/Source row and the field list with its buttons.
TEST_F(HtmlEditorDialog, OpenedTheFirstTimeItShowsAllItHolds)
{
    BvnResetSettings();
    CFakeFieldPage page;
    CDlgHTMLEditor dialog(&page);
    dialog.SetContent(Given());
    Run(dialog, [&](CDlgHTMLEditor* d) {
        BvnSaveWidgetPicture(d, QStringLiteral("richpad"), QStringLiteral("html-editor-first-opened"));
        const QRect inside = d->rect();
        for (const int id : {IDC_HTMLEDIT_TABS, IDC_HTMLEDIT_FIELDS, IDC_HTMLEDIT_INSERT_FIELD,
                             IDC_HTMLEDIT_SAVE, IDC_HTMLEDIT_REDO, IDC_HTMLEDIT_UNDERLINE}) {
            QWidget* control = BvnControl<QWidget>(d, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->isVisible()) << id;
            const QRect shown(control->mapTo(d, QPoint(0, 0)), control->size());
            EXPECT_TRUE(inside.contains(shown)) << id;
            EXPECT_GE(control->height(), control->sizeHint().height()) << id;
        }
        QTabBar* tabs = Tabs(d);
        for (int tab = 0; tab < tabs->count(); ++tab)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << tab;
        // The editor shows a page of a few paragraphs.
        EXPECT_GE(Editor(d)->height(), 20 * d->fontMetrics().lineSpacing());
        EXPECT_GE(d->width(), d->sizeHint().width());
        EXPECT_GE(d->height(), d->sizeHint().height());
        d->close();
    });
}

TEST_F(HtmlEditorDialog, CreateShowsItModeless)
{
    CDlgHTMLEditor dialog;
    dialog.SetContent(Given());
    ASSERT_EQ(1, dialog.Create(nullptr));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    ASSERT_TRUE(WaitForDesign(&dialog));
    EXPECT_TRUE(BvnEditorText(*Editor(&dialog)).contains(QLatin1String("Dear customer")));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(HtmlEditorDialog, ContentTravelsThroughAPrivateUtf16TemporaryFile)
{
    CTempFolderRedirect temp;
    QString file;
    {
        CDlgHTMLEditor dialog;
        ASSERT_EQ(1, dialog.SetContent(QStringLiteral("<p>\u00e9t\u00e9</p>")));
        ASSERT_EQ(temp.EditorFiles().size(), 1);
        file = temp.Path() + u'/' + temp.EditorFiles().first();
        EXPECT_TRUE(file.endsWith(QLatin1String(".html")));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_EQ(bytes.left(4), QByteArray("\xFF\xFE<\0", 4));
        EXPECT_EQ(written.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        // Without windows the content comes from the file, answered with 0.
        QString content;
        EXPECT_EQ(0, dialog.GetContent(content));
        EXPECT_EQ(content, QStringLiteral("<p>\u00e9t\u00e9</p>"));
        // The next content replaces the file.
        ASSERT_EQ(1, dialog.SetContent(QStringLiteral("<p>two</p>")));
        EXPECT_FALSE(QFile::exists(file));
        ASSERT_EQ(temp.EditorFiles().size(), 1);
    }
    EXPECT_TRUE(temp.EditorFiles().isEmpty()) << "the dialog deletes its file";
}

TEST_F(HtmlEditorDialog, WithoutATemporaryFolderSetContentSaysSoAndKeepsTheText)
{
    CTempFolderRedirect missing(QStringLiteral("/nonexistent-bvn-temp"));
    CDlgHTMLEditor dialog;
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(0, dialog.SetContent(QStringLiteral("<p>kept</p>")));
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Error Creating Temp File Name");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(dialog.GetSavedContent(), "<p>kept</p>");
}
