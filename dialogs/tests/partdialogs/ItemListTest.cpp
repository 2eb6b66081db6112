// The item lists of groups and lists: new rows, marks, moving, removing,
// empty values, committing and loading items from a text file.
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CheckboxGroup.h"
#include "ItemListHandlers.h"
#include "ListElements.h"
#include "PartDialogsTestUtils.h"
#include "ReportCtrl.h"
#include "testsettings.h"

namespace {
// A list box's item list as a dialog hosts it.
struct SListItemsFixture
{
    // Declared first so that it is destroyed last. The list and the four buttons are its children,
    // and it deletes them after the handlers that refer to them are gone.
    QWidget window;
    CReportCtrl* report = new CReportCtrl(&window);
    QPushButton* remove = new QPushButton(QStringLiteral("Remove"), &window);
    QPushButton* removeAll = new QPushButton(QStringLiteral("Remove All"), &window);
    QPushButton* up = new QPushButton(QStringLiteral("Up"), &window);
    QPushButton* down = new QPushButton(QStringLiteral("Down"), &window);
    CListBoxElement list;
    // Stands before the item handler, which is given its address.
    CGroupItemEditHandler mover{report, up, down};
    CListItemDlgHandler items{&list, report, *remove, *removeAll, &mover};

    explicit SListItemsFixture(const QStringList& captions = {})
    {
        // The zero leaves the row unmarked. The value is the caption in lower case, so "A" shows
        // as "[ ] A | a".
        for (const QString& caption : captions)
            list.AddItem(0, caption, caption.toLower());
        auto* layout = new QHBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(report), static_cast<QWidget*>(remove), static_cast<QWidget*>(removeAll),
              static_cast<QWidget*>(up), static_cast<QWidget*>(down)})
            layout->addWidget(w);
        // The items must be in the element by now, since the rows are made from it; the button
        // state is set after that.
        items.Init();
        items.UpdateButtonState();
        window.resize(500, 200);
        window.show();
    }
    // This body runs before any member is destroyed, so the element is emptied while everything
    // else still exists.
    ~SListItemsFixture() { list.RemoveAllItems(); }
    // A key on the list as the dialogs route it: the item handler, then the mover.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // The mover gets the key when the item handler reports that it did not use it, so a key is
        // not handled twice.
        if (!items.OnKeydownListboxItems(&event))
            mover.OnKeydownListboxItems(&event);
    }
};

// The file is closed, and its bytes written out, when the local object goes at the return, before
// the caller can use the path. A failed opening is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
QString WriteItemFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
} // namespace

TEST(ItemList, LinesOfAFileBecomeCaptionAndLastWordAfterTheRowsThereAndBlankLinesAreSkipped)
{
    QTemporaryDir dir;
    BvnSetAppSettingValue(QStringLiteral("PredefinedListsFolder"), dir.path());
    // The last word is the value and the rest is the caption: "United States US" gives "United
    // States" and "US", and a lone "Apple" serves as both. Blanks at the ends go, but those inside
    // a caption stay, as in "Blue   sky". The first line ends in CRLF to show that the carriage
    // return does not stick to "US".
    const QString text =
        QStringLiteral("United States US\r\nApple\n   \n\n  Blue   sky   b  \n\u00c4pfel \u00e4\n");
    // Both cases hold the same text and must give the same rows. The encoder writes no byte order
    // mark by default, so the two bytes are put in front by hand.
    struct SCase
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8", text.toUtf8()},
        {"utf-16 with its mark", QByteArray("\xff\xfe", 2) + QStringEncoder(QStringEncoder::Utf16LE)(text)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, so the prompts seen here belong to this one.
        BvnTestPrompts().Reset();
        SListItemsFixture f({QStringLiteral("Old")});
        // Both cases use the same file name; opening it for writing empties it first.
        BvnTestPrompts().QueuePath(WriteItemFile(dir, QStringLiteral("items.txt"), c.bytes));
        f.items.OnButtonLoadFromFile();
        EXPECT_EQ(DlgReportRows(f.report),
                  (QStringList{"[ ] Old | old", "[ ] United States | US", "[ ] Apple | Apple",
                               "[ ] Blue   sky | b", QStringLiteral("[ ] \u00c4pfel | \u00e4")}));
        const SFileChooser& chooser = BvnTestPrompts().Last().fileChooser;
        EXPECT_EQ(chooser.title, "Open the text file containing the list items");
        EXPECT_EQ(chooser.startFolder, dir.path());
        EXPECT_EQ(chooser.filters, (QStringList{"Text files (*.txt)", "All Files (*)"}));
        EXPECT_TRUE(f.removeAll->isEnabled());
    }
}

TEST(ItemList, AnUnreadableFileIsReportedAndACancelledChooserLoadsNothing)
{
    SListItemsFixture f({QStringLiteral("Old")});
    // One call shows two prompts, the chooser and then the error message, so two answers are
    // queued in that order.
    BvnTestPrompts().QueuePath(QStringLiteral("/nonexistent/items.txt"));
    BvnTestPrompts().QueueButton(IDOK);
    f.items.OnButtonLoadFromFile();
    EXPECT_EQ(DlgLastMessage(), "Failed opening the file");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    BvnTestPrompts().QueueCancel();
    f.items.OnButtonLoadFromFile();
    // Neither the failed file nor the cancelled chooser may touch the rows that were there.
    EXPECT_EQ(DlgReportRows(f.report), QStringList{"[ ] Old | old"});
}

TEST(ItemList, NewRowsAreNumberedAndEditTheirCaptionAndCommitFillsEmptyValues)
{
    SListItemsFixture f;
    EXPECT_EQ(f.report->horizontalHeaderItem(0)->text(), "Selected");
    EXPECT_FALSE(f.remove->isEnabled());
    EXPECT_FALSE(f.removeAll->isEnabled());
    for (int i = 0; i < 3; ++i)
        f.items.OnButtonAdd();
    // The number is the row's position and the value starts empty, to be filled from the caption
    // on commit if it is still blank then.
    EXPECT_EQ(DlgReportRows(f.report), (QStringList{"[ ] Item 1 | ", "[ ] Item 2 | ", "[ ] Item 3 | "}));
    // The last row's caption is being edited.
    auto* editor = qobject_cast<QLineEdit*>(f.report->indexWidget(f.report->currentIndex()));
    // The cast gives null when no line edit is open on the current cell.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Item 3");
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Third"));
    // A value of blanks counts as empty; an empty caption with a value stays.
    f.report->SetItemText(0, 2, QStringLiteral("   "));
    f.report->SetItemText(1, 1, QString());
    f.report->SetItemText(1, 2, QStringLiteral("two"));
    // The editor on the last row has not been closed by the test, so the commit has to take over
    // the text still being typed.
    EXPECT_TRUE(f.items.Commit());
    // Row 0 had a value of blanks and gets its caption, row 1 keeps its value with an empty
    // caption, and row 2 takes "Third" for both.
    EXPECT_EQ(PdElementItems(&f.list),
              (QStringList{"[ ] Item 1 | Item 1", "[ ]  | two", "[ ] Third | Third"}));
}

TEST(ItemList, KeysRemoveEditAndMoveTheSelectedRow)
{
    SListItemsFixture f({"A", "B", "C", "D"});
    f.report->SelectItem(2);
    f.Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(DlgReportRows(f.report).join(','), "[ ] A | a,[ ] C | c,[ ] B | b,[ ] D | d");
    // The selection moves along with C, from row 2 to row 1, so the key can be pressed again for
    // the same item.
    EXPECT_EQ(f.report->GetFirstSelectedItem(), 1);
    // Row 3 is the last, so moving it down must change nothing.
    f.report->SelectItem(3);
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(DlgReportRows(f.report).join(','), "[ ] A | a,[ ] C | c,[ ] B | b,[ ] D | d");
    f.report->SelectItem(0);
    // Row 0 is C and cannot go up... the button then moves the selected row down by one.
    f.Key(Qt::Key_Up, Qt::ControlModifier);
    f.mover.OnButtonMoveDown();
    EXPECT_EQ(DlgReportRows(f.report).join(','), "[ ] C | c,[ ] A | a,[ ] B | b,[ ] D | d");
    // A is the selected row at this point, having just been moved to row 1. No answer is queued,
    // as a single removal asks nothing.
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(DlgReportRows(f.report).join(','), "[ ] C | c,[ ] B | b,[ ] D | d");
    f.Key(Qt::Key_F2);
    ASSERT_NE(f.report->indexWidget(f.report->currentIndex()), nullptr);
    // F2 edits the caption, which is column 1; column 0 holds the mark. It also shows that a row
    // is current again after the removal.
    EXPECT_EQ(f.report->currentColumn(), 1);
}

TEST(ItemList, RemoveAllAsksAndNoKeepsTheRowsAndAnEmptyListAsksBeforeItIsAccepted)
{
    SListItemsFixture f({"A", "B"});
    BvnTestPrompts().QueueButton(IDNO);
    f.items.OnButtonRemoveAll();
    EXPECT_EQ(f.report->GetItemCount(), 2);
    EXPECT_EQ(DlgLastMessage(), "Are you sure you want to remove all the items in the list?");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
    BvnTestPrompts().QueueButton(IDYES);
    f.items.OnButtonRemoveAll();
    EXPECT_EQ(f.report->GetItemCount(), 0);
    EXPECT_FALSE(f.removeAll->isEnabled());

    // An empty list is allowed, but the user has to agree: No makes Validate fail, and Yes lets it
    // pass and the commit go on.
    BvnTestPrompts().QueueButton(IDNO);
    EXPECT_FALSE(f.items.Validate());
    EXPECT_TRUE(DlgLastMessage().startsWith("There are no items in the list...!"));
    BvnTestPrompts().QueueButton(IDYES);
    EXPECT_TRUE(f.items.Validate());
    EXPECT_TRUE(f.items.Commit());
    EXPECT_EQ(f.list.GetItemCount(), 0);
}

TEST(ItemList, RadioButtonsKeepOneMarkAndAreNumberedAsRadios)
{
    QWidget window;
    auto* report = new CReportCtrl(&window);
    QPushButton remove(QStringLiteral("Remove"), &window);
    CRadioGroup group;
    group.AddItem(1, QStringLiteral("Yes"), QStringLiteral("y"));
    // This list has no Up and Down buttons, so the mover must accept null for both.
    CGroupItemEditHandler mover(report, nullptr, nullptr);
    CRadioItemDlgHandler items(&group, remove, *report, &mover);
    items.Init();
    window.show();
    items.OnButtonAdd();
    EXPECT_EQ(DlgReportRows(report), (QStringList{"[x] Yes | y", "[ ] Radio 2 | "}));
    // The test marks the second row and does not clear the first. The result below shows that the
    // old mark goes by itself, so one radio button stays marked.
    report->item(1, 0)->setCheckState(Qt::Checked);
    items.Commit();
    EXPECT_EQ(PdElementItems(&group), (QStringList{"[ ] Yes | y", "[x] Radio 2 | Radio 2"}));
    // Does by hand what the fixture's destructor does for the list box.
    group.RemoveAllItems();
}
