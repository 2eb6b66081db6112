// The log view: one line per line end, scrolled to the last; Enter keeps it
// open, Escape closes it; an unreadable file is an error and an empty view.

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgViewLog.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"

namespace {

// Each test writes a log with LogFile, hands its path to a CDlgViewLog, shows the dialog and
// checks the text widget found by Edit; the last test passes a path where no file exists. The
// temporary folder belongs to the fixture, so each test starts with an empty one. The placement
// setting is kept outside that folder, which is how one dialog's size reaches the next within a
// test.
class LogViewTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The file name is fixed and WriteOnly truncates, so a second call in the same test replaces
    // the first log. The local QFile closes on return, so the bytes are written out before the
    // caller uses the path.
    QString LogFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("contact-log.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QPlainTextEdit* Edit(CDlgViewLog& view)
    {
        return view.findChild<QPlainTextEdit*>(QStringLiteral("3567"));
    }

    QTemporaryDir m_dir;
};

TEST_F(LogViewTest, MixedLineEndsGiveOneLinePerEndScrolledToTheLast)
{
    QByteArray bytes = "first\r\nsecond\nthird\r\n";
    // Even numbers end in CR LF and odd ones in a bare LF, so both kinds alternate through the
    // whole text.
    for (int i = 0; i < 80; ++i)
        bytes += "mail could not be sent " + QByteArray::number(i) + (i % 2 ? "\n" : "\r\n");
    bytes += "last line";
    CDlgViewLog view(LogFile(bytes));
    view.show();
    QPlainTextEdit* edit = Edit(view);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // 3 opening lines, 80 generated ones and the unended last line make 84; CR LF counted as two
    // ends would give more.
    EXPECT_EQ(edit->document()->blockCount(), 84);
    const QStringList lines = edit->toPlainText().split(u'\n');
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(lines.last(), QStringLiteral("last line"));
    EXPECT_FALSE(edit->toPlainText().contains(u'\r'));
    EXPECT_TRUE(edit->textCursor().atEnd());
    // Without a scroll range the next check would hold trivially, as 0 equals 0.
    EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Form submission log "));
    EXPECT_FALSE(BvnSaveWidgetPicture(&view, QStringLiteral("entrybrowser")).isEmpty());
}

TEST_F(LogViewTest, OrdinaryAndLongLinesAreReadWithoutSidewaysScrolling)
{
    QByteArray bytes;
    for (int i = 0; i < 5; ++i)
        bytes += "2026-12-14 20:00:0" + QByteArray::number(i) +
                 " [info] Form submitted from 203.0.113.7: the mail to the form's owner "
                 "owner@example.org was handed to the mail server\n";
    // A run of 300 letters has no space to break at, so in a narrower view it fits only if
    // wrapping may also break inside a word.
    bytes += "2026-12-14 20:00:09 [error] " + QByteArray(300, 'x') + "\n";
    CDlgViewLog view(LogFile(bytes));
    view.show();
    QPlainTextEdit* edit = Edit(view);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(edit->horizontalScrollBar()->isVisible());
    // Five info lines, one error line and the empty block after the final line end make 7.
    EXPECT_EQ(edit->document()->blockCount(), 7); // wrapped lines stay one line each
    EXPECT_FALSE(BvnSaveWidgetPicture(&view, QStringLiteral("entrybrowser"), "long-lines").isEmpty());
}

TEST_F(LogViewTest, EnterKeepsItOpenAndSavesThePlaceEscapeCloses)
{
    CDlgViewLog view(LogFile("one\n"));
    view.show();
    view.move(50, 60);
    view.resize(600, 380);
    const QString key = QString::fromLatin1(CDlgViewLog::kPlacementKey);
    // Emptied after the move and resize, so the placement read back below must have been stored
    // after this point.
    CQletConfigControl().SaveUserSettingValue(key, QString());
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(Edit(view), enter);
        EXPECT_TRUE(view.isVisible());
    }
    QString placement;
    ASSERT_TRUE(CQletConfigControl().GetUserSettingValue(key, placement));
    EXPECT_TRUE(placement.contains(QStringLiteral("maximized=0"))) << placement.toStdString();

    QTest::keyClick(Edit(view), Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Rejected);

    // The size expected here was never set on this dialog; it can only come from the placement
    // stored by the first one.
    CDlgViewLog next(LogFile("two\n"));
    next.show();
    EXPECT_EQ(next.size(), QSize(600, 380));
}

TEST_F(LogViewTest, UnreadableFileShowsAnErrorAndAnEmptyView)
{
    // Queued before the view exists, because the error box may come up as early as its
    // constructor.
    BvnTestPrompts().QueueButton(IDOK);
    CDlgViewLog view(m_dir.filePath(QStringLiteral("absent-log.txt")));
    view.show();
    // An assertion, not an expectation, since Last() below needs a record to return.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_FALSE(BvnTestPrompts().Last().messageBox.text.isEmpty());
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(Edit(view)->toPlainText().isEmpty());
}

} // namespace
