// The editors without their browser engine (its module cannot be loaded):
// the user is told once, and every editor edits the HTML as source. The
// program of this test never loads the real engine.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorDll.h"
#include "HtmlEditEngine.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "XHTMLEditor.h"
#include "qtprinters.h"

namespace {

const QString kPage = QStringLiteral("<html><head><title>Thanks</title></head>"
                                     "<body><p>Thank you, <b>%name%</b>.</p></body></html>");

TEST(SourceFallback, AnEngineThatCannotLoadIsToldOnceAndTheEditorsShowTheSource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BvnSetEditEngineModulePath(dir.filePath(QStringLiteral("missing/librichpadengine.so")));
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    InitEditorDll();
    ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    EXPECT_TRUE(
        BvnTestPrompts().MessageTexts().first().startsWith(QStringLiteral("The HTML editor cannot start")))
        << BvnTestPrompts().MessageTexts().first().toStdString();
    EXPECT_FALSE(BvnIsEditEngineAvailable());

    const QString file = dir.filePath(QStringLiteral("page.html"));
    {
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(kPage.toUtf8());
    }
    for (int editorNumber = 0; editorNumber < 2; ++editorNumber) {
        SCOPED_TRACE(editorNumber);
        QWidget window;
        window.resize(420, 200);
        auto* editor = new CXHTMLEditor(&window);
        editor->setGeometry(10, 10, 400, 180);
        window.show();
        QSignalSpy loaded(editor, &CHtmlEditCtrl2::NavigateComplete2);
        editor->Navigate(file);
        ASSERT_TRUE(loaded.count() == 1 || loaded.wait(5000));
        auto* source = editor->findChild<QPlainTextEdit*>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->toPlainText(), kPage);
        QString html;
        ASSERT_EQ(editor->GetDocumentHTML(html, 0, 0), S_OK);
        EXPECT_EQ(html, kPage);
        QString title;
        ASSERT_EQ(editor->GetDocumentTitle(title), S_OK);
        EXPECT_EQ(title, "Thanks");
        EXPECT_EQ(editor->GetIsDirty(), S_FALSE);
        if (editorNumber == 0) {
            EXPECT_FALSE(BvnSaveWidgetPicture(&window, "richpad", "source-fallback").isEmpty());
        }

        // Typed into the source: the document changed, and says so.
        source->setFocus();
        QTest::keyClick(source, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(source, "<p>PS</p>");
        EXPECT_EQ(editor->GetIsDirty(), S_OK);
        ASSERT_EQ(editor->GetDocumentHTML(html, 1, 0), S_OK);
        EXPECT_EQ(html, kPage + "<p>PS</p>");
        EXPECT_EQ(editor->GetIsDirty(), S_FALSE);
        // Written by the program, read back as written.
        ASSERT_EQ(editor->SetDocumentHTML(QStringLiteral("<html><body><p>New</p></body></html>")), S_OK);
        QString body;
        ASSERT_EQ(editor->GetDocumentBody(body, 1), S_OK);
        EXPECT_EQ(body.trimmed(), "New");
        // The design view's commands need the browser.
        EXPECT_EQ(editor->Bold(), E_FAIL);
    }
    // Said once for the whole run.
    EXPECT_EQ(BvnTestPrompts().MessageTexts().size(), 1);
    TerminateDll();
}

} // namespace
