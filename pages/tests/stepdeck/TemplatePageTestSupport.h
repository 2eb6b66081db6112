#pragma once

#include <QFile>
#include <QStringList>
#include <QTest>

#include "DlgInplaceEditor.h"
#include "RecordingPrompts.h"
#include "RichpadIds.h"
#include "WidgetPictures.h"
#include "XHTMLEditor.h"
#include "boldtext.h"
#include "testwaits.h"

// What the tests of the confirmation and thank-you steps share: their HTML
// editors load pages asynchronously, so checks wait for the load first.
namespace templatepagetest {

// Waits until the editor's first page has loaded (it is editable from
// then on).
inline bool WaitForEditorLoad(CDlgInplaceEditor* editor)
{
    auto* html = editor ? editor->findChild<CXHTMLEditor*>() : nullptr;
    return html && QTest::qWaitFor([html] { return html->IsDesignMode() == 1; }, kBvnEngineWaitMs);
}

// The editor's content once it holds marker; what it holds when the wait
// for the engine ends otherwise.
inline QString ContentWith(CDlgInplaceEditor* editor, const QString& marker)
{
    QString content;
    // The caller checks what the content holds; a timeout shows there.
    // The content given reads back at once; inserts need the page loaded.
    (void)QTest::qWaitFor(
        [&] {
            if (!editor->IsPageLoaded())
                return false;
            editor->GetContent(content);
            return content.contains(marker);
        },
        kBvnEngineWaitMs);
    return content;
}

// Replaces the editor's content and waits until it shows marker.
inline void SetContentAndWait(CDlgInplaceEditor* editor, const QString& content, const QString& marker)
{
    editor->SetContent(content);
    ContentWith(editor, marker);
}

// The texts of the message boxes shown since the last reset.
inline QStringList MessagesShown()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        if (record.kind == EPromptKind::MessageBox)
            texts << record.messageBox.text;
    return texts;
}

// Clicks a radio button on its mark, where a click always lands on it.
inline void ClickRadioMark(QWidget* radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// The number of modal dialogs run since the last reset.
inline int DialogsShown()
{
    int count = 0;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        count += record.kind == EPromptKind::Dialog ? 1 : 0;
    return count;
}

// Writes text into a new file at path (the templates and style sheets the
// pages read).
inline void WriteTextFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Clicks the step's Editor button; the full HTML editor it opens is closed
// by its close box, untouched, once it shows its page (a picture of it is
// written as name). The questions asked on the way.
inline QStringList CloseFullEditorUntouched(QWidget* page, unsigned editorButton, const QString& name)
{
    bool shown = false;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* html = dialog->findChild<CXHTMLEditor*>(QString::number(IDC_HTMLEDIT_EDITOR));
        shown = html && QTest::qWaitFor([html] { return html->IsDesignMode() == 1; }, kBvnEngineWaitMs);
        BvnSaveWidgetPicture(dialog, "stepdeck", name);
        dialog->close();
    });
    auto* button = page->findChild<QAbstractButton*>(QString::number(editorButton));
    EXPECT_NE(button, nullptr) << editorButton;
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(shown) << "the editor showed its page";
    return MessagesShown();
}

// In the page's full HTML editor, opened with its button: at the end of
// the line that holds line, Ctrl+B, " bold" typed, Ctrl+B, Return,
// Bullets and "item" typed, each shown before the next, as a user does;
// then Save, and the editor closed. Whether every step showed.
inline bool BulletsAfterBoldInFullEditor(QWidget* page, unsigned editorButton, const QString& line)
{
    bool done = false;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* html = dialog->findChild<CXHTMLEditor*>(QString::number(IDC_HTMLEDIT_EDITOR));
        const auto text = [html] {
            QString body;
            html->GetDocumentBody(body, 1);
            return body;
        };
        if (html && QTest::qWaitFor([html] { return html->IsDesignMode() == 1; }, kBvnEngineWaitMs) &&
            html->MoveCursorPosToString(line) == S_OK) {
            QWidget* input = html;
            while (input->focusProxy())
                input = input->focusProxy();
            QTest::keyClick(input, Qt::Key_End);
            QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
            QTest::keyClicks(input, QStringLiteral(" bold"));
            const bool bold = QTest::qWaitFor([&] { return text().contains(QLatin1String("bold")); }, 10000);
            QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
            const QString before = text();
            QTest::keyClick(input, Qt::Key_Return);
            const bool split = QTest::qWaitFor([&] { return text() != before; }, 10000);
            QTest::mouseClick(dialog->findChild<QWidget*>(QString::number(IDC_HTMLEDIT_ULIST)),
                              Qt::LeftButton);
            QTest::keyClicks(input, QStringLiteral("item"));
            done = bold && split &&
                   QTest::qWaitFor([&] { return text().contains(QLatin1String("item")); }, 10000);
            QTest::mouseClick(dialog->findChild<QWidget*>(QString::number(IDC_HTMLEDIT_SAVE)),
                              Qt::LeftButton);
        }
        dialog->close();
    });
    auto* button = page->findChild<QAbstractButton*>(QString::number(editorButton));
    EXPECT_NE(button, nullptr) << editorButton;
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    return done;
}

// In project, a project's text saved after BulletsAfterBoldInFullEditor
// at line: from line on, " bold" is bold and the list item is not.
inline void ExpectOnlyTheTypedBoldIsBold(QString project, const QString& line)
{
    project = project.mid(project.indexOf(line));
    ASSERT_TRUE(project.contains(QLatin1String("item"))) << project.toStdString();
    EXPECT_TRUE(BvnIsBoldAt(project, QStringLiteral("bold"))) << project.toStdString();
    EXPECT_FALSE(BvnIsBoldAt(project, QStringLiteral("item"))) << project.toStdString();
}

} // namespace templatepagetest
