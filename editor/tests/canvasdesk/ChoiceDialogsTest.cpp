// The property dialogs of the choices, opened from their objects on the
// form editor and driven as a user would; the element, the canvas and the
// undo history are checked afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CanvasDeskTestSupport.h"
#include "CheckboxGroup.h"
#include "ChoiceDialogs.h"
#include "Conditions.h"
#include "DropdownPages.h"
#include "EmailSettings.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "FormPages.h"
#include "GroupItemObjects.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "ServerSideData.h"
#include "SingleCheckBox.h"
#include "WindowKeys.h"
#include "testsettings.h"

namespace {
// A form of one page with the document's own name checker.
struct SChoiceDlgFixture : SDeskDocumentFixture
{
    SChoiceDlgFixture() : SDeskDocumentFixture(1) {}
    // The property dialog of the named object, shown by a double click.
    template <class TDialog> TDialog* Open(const QString& name)
    {
        // The name serves both to find the object and to name the saved picture. An unknown name
        // makes Object give null, which OpenObject passes on as a null dialog, so each test
        // asserts the result before using it.
        return OpenObject<TDialog>(host->Object(name), name);
    }
    // For objects that are not opened by an element name, such as the items of a group found with
    // Item. Null comes back when there is no object or when its dialog is not a TDialog.
    template <class TDialog> TDialog* OpenObject(CVisualFormObject* object, const QString& pictureName)
    {
        if (!object)
            return nullptr;
        // The double click has to come first: the dialog asked for on the next line is the one it
        // brought up.
        DoubleClick(object);
        auto* dialog = dynamic_cast<TDialog*>(object->GetPropertyDialog());
        if (dialog) {
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and does
            // not compile in a function that returns a pointer.
            EXPECT_TRUE(dialog->isVisible()) << pictureName.toStdString();
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", pictureName).isEmpty());
        }
        return dialog;
    }
    // The object of the group item captioned caption.
    CVisualGroupElement* Item(const QString& caption)
    {
        // The first match wins, whatever its group, so captions have to be unique across the
        // groups of a test. The cast skips objects that are not group items.
        for (int i = 0; i < Desk().GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualGroupElement*>(Desk().GetObjectAt(i));
                object && object->GetLabel() == caption)
                return object;
        return nullptr;
    }
};

// The texts in the order shown, so one comparison with a list checks the names, their number and
// their order together.
QStringList ChoiceDlgComboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The drop-down list dialog's sheet showing page index.
void ChoiceDlgShowPage(QWidget* dialog, int index)
{
    auto* sheet = dialog->findChild<QTabWidget*>();
    // A failure here leaves only this helper; the calling test runs on with the page unchanged.
    ASSERT_NE(sheet, nullptr);
    sheet->setCurrentIndex(index);
    // Lets the pending show and layout events of the new page run before the caller looks at its
    // controls or takes a picture.
    QApplication::processEvents();
}

// A group of type on the first page, one item per caption (value: the
// caption in lower case, the first item checked), stacked from (20, top).
CGroupElement* ChoiceDlgAddGroup(SChoiceDlgFixture& f, EElementType type, const QString& name,
                                 const QStringList& captions, int top = 20)
{
    // The group gets an empty rectangle because the places are set on its items below.
    auto* group = f.Add<CGroupElement>(type, name, CRect());
    for (const QString& caption : captions) {
        // The first item is told by its text, so a later caption equal to the first would be
        // checked too. Items are 18 high and 24 apart: with top 20 three of them start at 20, 44
        // and 68.
        group->AddItem(caption == captions.first() ? 1 : 0, caption, caption.toLower())
            ->SetElementRect(20, top, 140, top + 18);
        top += 24;
    }
    return group;
}

CGroupItem* ChoiceDlgGroupItem(SChoiceDlgFixture& f, const QString& group, int index)
{
    // Null when no group has that name. The index is handed on unchecked, and the tests use the
    // result directly, so both must exist.
    auto* element = f.Element<CGroupElement>(group);
    return element ? element->GetGroupItemArray()->GetAt(index) : nullptr;
}

// Answers the group name dialog with name typed and OK; its caption goes
// to caption.
void ChoiceDlgQueueGroupName(const QString& name, QString* caption = nullptr)
{
    // Has to be called before the click that opens the dialog, as the answer waits in the queue
    // until then. The name is captured by value, but caption is a bare pointer written only when
    // the dialog runs, so the caller's string must still be alive at that time.
    BvnTestPrompts().QueueDialog([name, caption](QDialog* dialog) {
        if (caption)
            *caption = dialog->windowTitle();
        auto* edit = DlgControl<QLineEdit>(dialog, IDC_INPUT_NAME);
        DlgType(edit, name);
        QTest::mouseClick(DlgControl<QPushButton>(dialog, IDOK), Qt::LeftButton);
    });
}

CDropdownList* ChoiceDlgAddList(SChoiceDlgFixture& f, const QString& name, int row, bool fromDB = false,
                                const QString& copiedFrom = QString())
{
    // Rows are 40 apart and 20 high, so lists do not overlap: row 0 spans 20 to 40, row 1 spans 60
    // to 80, row 3 spans 140 to 160.
    auto* list = f.Add<CDropdownList>(eDropdownList, name, CRect(20, 20 + 40 * row, 160, 40 + 40 * row));
    list->SetLoadFromDB(fromDB);
    // The single item carries the name of its list, "colors-item" for colors, so a test can tell
    // by the text whether a list still holds its own items or another's.
    list->SetItems(name + "-item");
    // An empty copiedFrom, the default, means the list copies from nowhere.
    list->SetCopyFromAnotherList(!copiedFrom.isEmpty());
    list->SetSourceList(copiedFrom);
    return list;
}
} // namespace

TEST(ChoiceDialogs, SingleCheckBoxCaptionShowsAtOnceAndARefusedNameStoresNothing)
{
    SChoiceDlgFixture f;
    // Takes the name "first", so that the rename tried below meets a duplicate.
    f.Add(eSingleCheckBox, "first", CRect(20, 60, 160, 76));
    auto* box = f.Add<CSingleCheckBox>(eSingleCheckBox, "news", CRect(20, 20, 160, 36));
    box->SetCaption("Send news");
    box->SetCheckBoxData("yes", 0);
    f.Start();
    auto* dialog = f.Open<CPropsDlgCheckbox>("news");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Checkbox Properties");
    EXPECT_EQ(DlgControl<QPushButton>(dialog, IDOK)->text(), "Close");
    EXPECT_EQ(dialog->GetNameEdit()->text(), "news");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_CHOICE_CAPTION)->text(), "Send news");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "yes");
    EXPECT_FALSE(DlgControl<QCheckBox>(dialog, IDC_CHOICE_CHECKED)->isChecked());

    DlgType(DlgControl<QLineEdit>(dialog, IDC_CHOICE_CAPTION), "Keep me posted");
    // Read from the document while the dialog is still open: the caption is written as it is
    // typed. The value and the tick are looked at only after the close.
    EXPECT_EQ(f.Element<CSingleCheckBox>("news")->GetCaption(), "Keep me posted") << "before Close";
    DlgType(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE), "subscribe");
    QCheckBox* checked = DlgControl<QCheckBox>(dialog, IDC_CHOICE_CHECKED);
    // A check box answers clicks on its indicator and text only, and a test click goes to the
    // middle of the widget by default, which may lie beyond both. The point 6 from the left at
    // half height hits the indicator at any width.
    QTest::mouseClick(checked, Qt::LeftButton, {}, QPoint(6, checked->height() / 2));

    DlgType(dialog->GetNameEdit(), "first");
    // The answer must be waiting before the click, since the refusal shows its message box during
    // it.
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible()) << "a duplicate name keeps the dialog open";
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);

    DlgType(dialog->GetNameEdit(), "newsletter");
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // Found under the new name, so the lookup itself proves the rename before the other values are
    // read.
    auto* saved = f.Element<CSingleCheckBox>("newsletter");
    ASSERT_NE(saved, nullptr);
    QString value;
    int ticked = 0;
    saved->GetCheckBoxData(value, ticked);
    EXPECT_EQ(value, "subscribe");
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(saved->GetCaption(), "Keep me posted");

    // One undo has to bring back the name, the value, the tick and the caption, which shows that
    // the caption written while typing belongs to the same step as the save.
    f.Undo();
    auto* restored = f.Element<CSingleCheckBox>("news");
    ASSERT_NE(restored, nullptr);
    restored->GetCheckBoxData(value, ticked);
    EXPECT_EQ(value, "yes");
    EXPECT_EQ(ticked, 0);
    EXPECT_EQ(restored->GetCaption(), "Send news");
}

TEST(ChoiceDialogs, DropDownItemsGoToTheListsThatCopyThemAndEachOpeningIsOneStep)
{
    SChoiceDlgFixture f;
    // The lists form a chain: copy takes its items from colors, and copy2 takes them from copy.
    // The list sizes stands apart and does not load from the database.
    ChoiceDlgAddList(f, "sizes", 0);
    ChoiceDlgAddList(f, "colors", 1, true);
    ChoiceDlgAddList(f, "copy", 2, true, "colors");
    ChoiceDlgAddList(f, "copy2", 3, true, "copy");
    f.Add(eMultiSelectBox, "multi", CRect(200, 20, 320, 120));
    f.Start();

    auto* dialog = f.Open<CPropsDlgDropDown>("colors");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Dropdown Properties");
    // The possible parents are the other drop-down lists, without colors itself and without the
    // multi-select box. They come in alphabetical order, not in the order they were added.
    EXPECT_EQ(ChoiceDlgComboItems(DlgControl<QComboBox>(dialog, 4999)),
              QStringList({"copy", "copy2", "sizes"}));
    ChoiceDlgShowPage(dialog, 1);
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "dropdown-items").isEmpty());
    // The choice of a list to copy from is narrower than that of a parent: copy and copy2, which
    // depend on colors directly or through one another, are not offered.
    EXPECT_EQ(ChoiceDlgComboItems(DlgControl<QComboBox>(dialog, 5003)), QStringList({"sizes"}));
    auto* items = DlgControl<QPlainTextEdit>(dialog, 5002);
    EXPECT_EQ(items->toPlainText(), "colors-item");
    // With everything selected the first key replaces the old item instead of adding to it.
    items->selectAll();
    QTest::keyClicks(items, "red");
    QTest::keyClick(items, Qt::Key_Return);
    QTest::keyClicks(items, "green");
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // Saving hands the items on by one level only: copy receives them, while copy2, whose source
    // is copy, keeps its own text.
    EXPECT_EQ(f.Element<CDropdownList>("colors")->GetItems(), "red\ngreen");
    EXPECT_EQ(f.Element<CDropdownList>("copy")->GetItems(), "red\ngreen") << "copies from colors";
    EXPECT_EQ(f.Element<CDropdownList>("copy2")->GetItems(), "copy2-item") << "copies from a copy";

    // Opened and closed again without a change: nothing recorded.
    auto* multi = f.Open<CPropsDlgDropDown>("multi");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->windowTitle(), "MultiSelect Listbox Properties");
    DlgClickOk(multi);
    DlgClickOk(f.Open<CPropsDlgDropDown>("colors"));

    // One step takes back the list and the list that copies it.
    f.Undo();
    EXPECT_EQ(f.Element<CDropdownList>("colors")->GetItems(), "colors-item");
    EXPECT_EQ(f.Element<CDropdownList>("copy")->GetItems(), "copy-item");
    Key(f.Desk(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Element<CDropdownList>("colors")->GetItems(), "red\ngreen");
    EXPECT_EQ(f.Element<CDropdownList>("copy")->GetItems(), "red\ngreen");
}

// An item is one line: Tab in the list of items goes on to the next
// control and types nothing; Shift+Tab comes back.
TEST(ChoiceDialogs, TabInTheListOfItemsGoesOnAndTypesNoTab)
{
    SChoiceDlgFixture f;
    ChoiceDlgAddList(f, "colors", 0);
    f.Start();
    auto* dialog = f.Open<CPropsDlgDropDown>("colors");
    ASSERT_NE(dialog, nullptr);
    ChoiceDlgShowPage(dialog, 1);
    // The application has a focus widget only while one of its windows is active, so the Tab
    // checks below depend on this wait.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* items = DlgControl<QPlainTextEdit>(dialog, 5002);
    items->setFocus();
    items->selectAll();
    QTest::keyClicks(items, "Red");
    QTest::keyClick(items, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, items);
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so that is what has to be
    // sent.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), items);
    // Puts the cursor behind "Red" whatever the return of the focus did to it, so that Return
    // starts a second line and does not split or replace the first.
    QTest::keyClick(items, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(items, Qt::Key_Return);
    QTest::keyClicks(items, "Blue");
    EXPECT_EQ(items->toPlainText(), "Red\nBlue");
    DlgClickOk(dialog);
    EXPECT_EQ(f.Element<CDropdownList>("colors")->GetItems(), "Red\nBlue");
}

TEST(ChoiceDialogs, DropDownCascadedListNeedsItsParentAndAnUnknownParentIsNoSelection)
{
    SChoiceDlgFixture f;
    ChoiceDlgAddList(f, "country", 0, true);
    CDropdownList* city = ChoiceDlgAddList(f, "city", 1, true);
    city->SetCascaded(true);
    // No list of the form is called region. The list country is there as a real candidate, so a
    // dialog that fell back on some entry would be noticed.
    city->SetParentList("region");
    ChoiceDlgAddList(f, "plain", 2);
    f.Start();

    auto* dialog = f.Open<CPropsDlgDropDown>("city");
    ASSERT_NE(dialog, nullptr);
    auto* parent = DlgControl<QComboBox>(dialog, 4999);
    EXPECT_TRUE(parent->isVisibleTo(dialog));
    EXPECT_EQ(parent->currentIndex(), -1) << "no list is named region";
    // The controls 5006 and 5007 are opposites: 5006 shows for a list that does not load from the
    // database, 5007 for one that does. The list plain checks the reverse further down.
    EXPECT_FALSE(DlgControl<QWidget>(dialog, 5006)->isVisibleTo(dialog));
    // The page has to be turned first. The tab widget hides every page but the current one, and
    // isVisibleTo counts a control on a hidden page as not visible.
    ChoiceDlgShowPage(dialog, 1);
    EXPECT_TRUE(DlgControl<QCheckBox>(dialog, 5004)->isVisibleTo(dialog));
    EXPECT_TRUE(DlgControl<QWidget>(dialog, 5007)->isVisibleTo(dialog));

    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Please select the parent list");
    // The save was pressed on the items page, so the refusal must turn back to the page of the
    // parent list as well as put the focus on it.
    EXPECT_EQ(dialog->findChild<QTabWidget*>()->currentIndex(), 0);
    EXPECT_EQ(dialog->focusWidget(), parent);

    // Clicking the box takes the cascading off, and with it the need for a parent, so the same
    // close now succeeds.
    DlgClickBox(DlgControl<QCheckBox>(dialog, 5000));
    EXPECT_FALSE(parent->isVisibleTo(dialog)) << "shown only for a cascaded list";
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(f.Element<CDropdownList>("city")->IsCascaded());
    // The unknown name "region" does not survive in the element: saving a list that is not
    // cascaded clears its parent.
    EXPECT_EQ(f.Element<CDropdownList>("city")->GetParentList(), "");

    // A list that does not load from the database offers no copying.
    auto* plain = f.Open<CPropsDlgDropDown>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(DlgControl<QWidget>(plain, 5006)->isVisibleTo(plain));
    EXPECT_FALSE(DlgControl<QCheckBox>(plain, 5000)->isEnabled());
    ChoiceDlgShowPage(plain, 1);
    EXPECT_FALSE(DlgControl<QCheckBox>(plain, 5004)->isVisibleTo(plain));
    EXPECT_FALSE(DlgControl<QComboBox>(plain, 5003)->isVisibleTo(plain));
    EXPECT_FALSE(DlgControl<QWidget>(plain, 5007)->isVisibleTo(plain));
    DlgClickOk(plain);
}

TEST(ChoiceDialogs, DropDownItemsLoadFromATextFileUnlessItIsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file closes when the lambda ends, so the bytes are on disk before the dialog reads them.
    // It is opened without text mode, which keeps the line ends exactly as given.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString empty = write("empty.txt", QByteArray());
    // The Windows line end is deliberate: the items must come out as "Small\nLarge", with no
    // carriage return left on "Small".
    const QString sizes = write("sizes.txt", "Small\r\nLarge");

    SChoiceDlgFixture f;
    ChoiceDlgAddList(f, "size", 0);
    f.Start();
    auto* dialog = f.Open<CPropsDlgDropDown>("size");
    ASSERT_NE(dialog, nullptr);
    ChoiceDlgShowPage(dialog, 1);
    auto* load = DlgControl<QPushButton>(dialog, 4864);
    BvnTestPrompts().QueuePath(empty);
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.title, "Load list");
    // An empty file leaves the list as it was and does not clear it.
    EXPECT_EQ(DlgControl<QPlainTextEdit>(dialog, 5002)->toPlainText(), "size-item");
    BvnTestPrompts().QueuePath(sizes);
    QTest::mouseClick(load, Qt::LeftButton);
    DlgClickOk(dialog);
    // The loaded lines replace "size-item"; they are not added to it.
    EXPECT_EQ(f.Element<CDropdownList>("size")->GetItems(), "Small\nLarge");
}

TEST(ChoiceDialogs, DropDownNameIsCheckedAndTrimmedAlsoWhenTheEditorHidesTheBox)
{
    SChoiceDlgFixture f;
    ChoiceDlgAddList(f, "first", 0);
    ChoiceDlgAddList(f, "second", 1);
    f.Start();

    auto* dialog = f.Open<CPropsDlgDropDown>("second");
    ASSERT_NE(dialog, nullptr);
    auto* name = DlgControl<QLineEdit>(dialog, IDC_INPUT_NAME);
    DlgType(name, "first");
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible()) << "a duplicate name keeps the dialog open";
    // The editor hides the box without asking it to check.
    BvnTestPrompts().QueueButton(IDOK);
    // Clearing the selection takes the dialog away, so this time a refusal cannot keep it open.
    // The bad name is met again, hence the second queued answer, and the element has to keep the
    // name it had.
    f.Desk().UnselectAll();
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(f.Element<CDropdownList>("second"), nullptr) << "the refused name was stored";

    dialog = f.Open<CPropsDlgDropDown>("second");
    ASSERT_NE(dialog, nullptr);
    DlgType(DlgControl<QLineEdit>(dialog, IDC_INPUT_NAME), " third ");
    f.Desk().UnselectAll();
    QApplication::processEvents();
    EXPECT_NE(f.Element<CDropdownList>("third"), nullptr) << "stored trimmed";
    // A save made by hiding the box is a step of the history like one made with the button.
    f.Undo();
    EXPECT_NE(f.Element<CDropdownList>("second"), nullptr);
}

TEST(ChoiceDialogs, GroupItemSavedAsSelectedUnselectsTheOthersOnlyInARadioGroup)
{
    // Both kinds run through the same steps. Small starts checked and Large gets ticked;
    // othersStay tells whether Small is still checked after the save.
    const struct
    {
        EElementType type;
        const char* title;
        const char* groupLabel;
        bool othersStay;
    } cases[] = {
        {eRadioGroup, "Radio Button Properties", "Radio group:", false},
        {eCheckboxGroup, "Checkbox Group Properties", "Checkbox Group:", true},
    };
    for (const auto& c : cases) {
        // Adds the title to each failure message, as the same lines fail for either kind.
        SCOPED_TRACE(c.title);
        SChoiceDlgFixture f;
        ChoiceDlgAddGroup(f, c.type, "size", {"Small", "Medium", "Large"});
        f.Start();
        auto* dialog = f.OpenObject<CPropsDlgGroup>(f.Item("Large"), c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(DlgControl<QLabel>(dialog, IDC_GROUP_LABEL)->text(), c.groupLabel);
        EXPECT_EQ(DlgControl<QComboBox>(dialog, IDC_GROUP_COMBO)->currentText(), "size");
        EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT)->text(), "Large");
        EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "large");
        DlgClickBox(DlgControl<QCheckBox>(dialog, IDC_GROUP_SELECTED));
        DlgClickOk(dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 2)->IsChecked(), 1);
        // The checked state is a number, so it is compared with 0 to get a bool that can be held
        // against othersStay.
        EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 0)->IsChecked() != 0, c.othersStay);

        f.Undo();
        EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 2)->IsChecked(), 0);
    }
}

TEST(ChoiceDialogs, GroupItemValueFollowsTheLabelUntilTypedAndMustNotBeEmpty)
{
    SChoiceDlgFixture f;
    CGroupElement* group = ChoiceDlgAddGroup(f, eRadioGroup, "size", {"Small"});
    // Replaces the value "small" that the helper gave. A blank is trimmed to an empty field, and
    // the value has to start empty for it to follow the label.
    group->GetGroupItemArray()->GetAt(0)->SetValue(" ");
    f.Start();
    auto* dialog = f.OpenObject<CPropsDlgGroup>(f.Item("Small"), "follow");
    ASSERT_NE(dialog, nullptr);
    auto* label = DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT);
    auto* value = DlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE);
    EXPECT_EQ(value->text(), "") << "trimmed";
    DlgType(label, "Tiny");
    EXPECT_EQ(value->text(), "Tiny");
    EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 0)->GetCaption(), "Tiny") << "before Close";
    // Typing a value of its own ends the following: the label goes on to "Mini" while the value
    // stays "t1".
    DlgType(value, "t1");
    DlgType(label, "Mini");
    EXPECT_EQ(value->text(), "t1");

    // Emptying the field by hand does not bring the label back as the value, so the save is
    // refused.
    value->selectAll();
    QTest::keyClick(value, Qt::Key_Backspace);
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "The value should not be empty! Please provide a value for the field.");
    {
        // The setting lets the same empty value through. The braces limit it to this one click.
        CUserSettingForTest off("DisableGroupItemValueValidation", "1");
        DlgClickOk(dialog);
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 0)->GetCaption(), "Mini");
    // The empty value is stored as such; the label "Mini" does not step in for it.
    EXPECT_EQ(ChoiceDlgGroupItem(f, "size", 0)->GetValue(), "");
}

TEST(ChoiceDialogs, GroupRenameIsOneStepAndANewGroupIsMadeOnlyWhenTheDialogSaves)
{
    SChoiceDlgFixture f;
    ChoiceDlgAddGroup(f, eRadioGroup, "size", {"Small", "Large"});
    // Starts at 80, below the two items of the first group, the last of which ends at 62.
    ChoiceDlgAddGroup(f, eRadioGroup, "color", {"Red"}, 80);
    f.Start();

    auto* dialog = f.OpenObject<CPropsDlgGroup>(f.Item("Large"), "rename");
    ASSERT_NE(dialog, nullptr);
    auto* groups = DlgControl<QComboBox>(dialog, IDC_GROUP_COMBO);
    // The groups are listed in the order they were added; sorted, color would come first.
    EXPECT_EQ(ChoiceDlgComboItems(groups), QStringList({"size", "color"}));
    QString caption;
    // The new name differs from the old one only in case, and the group must not be refused as a
    // duplicate of itself.
    ChoiceDlgQueueGroupName("Size", &caption);
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_GROUP_RENAME), Qt::LeftButton);
    EXPECT_EQ(caption, "Rename radio group");
    // The lookup finds the group under "size" although it is now called "Size", so it ignores
    // case. Only the comparison of GetName proves the rename, here and after the last undo.
    EXPECT_EQ(f.Element<CGroupElement>("size")->GetName(), "Size") << "renamed at once";
    EXPECT_EQ(ChoiceDlgComboItems(groups), QStringList({"Size", "color"}));
    DlgClickOk(dialog);
    EXPECT_EQ(f.Element<CGroupElement>("Size")->GetGroupItemArray()->GetSize(), 2);

    dialog = f.OpenObject<CPropsDlgGroup>(f.Item("Small"), "add-group");
    ASSERT_NE(dialog, nullptr);
    groups = DlgControl<QComboBox>(dialog, IDC_GROUP_COMBO);
    auto* add = DlgControl<QPushButton>(dialog, IDC_GROUP_ADD);
    // A name already in the list leads to its entry. The next name, "shape", is new and so far
    // exists only as an entry of the combo box.
    ChoiceDlgQueueGroupName("color");
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(groups->currentText(), "color");
    EXPECT_EQ(groups->count(), 2) << "an entry of the list is selected, not added";
    ChoiceDlgQueueGroupName("shape");
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(groups->currentText(), "shape");
    EXPECT_EQ(f.Element<CGroupElement>("shape"), nullptr) << "made only when the dialog saves";
    DlgClickOk(dialog);
    ASSERT_NE(f.Element<CGroupElement>("shape"), nullptr);
    EXPECT_EQ(f.Element<CGroupElement>("shape")->GetGroupItemArray()->GetSize(), 1);
    // The item has moved, not been copied: shape holds Small, and Size is down from two items to
    // one.
    EXPECT_EQ(f.Element<CGroupElement>("Size")->GetGroupItemArray()->GetSize(), 1);

    // Steps come back last first: this undo returns Small to its group, and the next one takes
    // back the rename.
    f.Undo();
    EXPECT_EQ(f.Element<CGroupElement>("Size")->GetGroupItemArray()->GetSize(), 2);
    f.Undo();
    ASSERT_NE(f.Element<CGroupElement>("size"), nullptr);
    EXPECT_EQ(f.Element<CGroupElement>("size")->GetName(), "size") << "the rename is one step";
}

// A group renamed in its dialog takes its references along (a section's
// condition, the caption the program gave with the name, a mail's
// placeholder), and so do the undo and the redo of the rename.
TEST(ChoiceDialogs, GroupRenameAndItsUndoAndRedoCarryEveryReference)
{
    SChoiceDlgFixture f;
    CGroupElement* group = ChoiceDlgAddGroup(f, eRadioGroup, "RadioGroup", {"Red", "Blue"});
    group->SetCaption("RadioGroup");
    auto* section = new CFormSectionData;
    section->SetRect(100, 200);
    CConditionalValidation shown;
    // The condition points to the group by name, as text, so it would lose its source if the
    // rename did not rewrite it.
    shown.SetData("RadioGroup", eCondNotEmpty, QString());
    section->GetConditions()->Add(&shown);
    f.document.GetPageContainer()->GetPage(0)->AddSection(section);
    CEmailInfo* mail = f.document.GetServerSideData()->GetMail2OwnerObject();
    // The placeholder stands in the subject and in the content, and both are checked after every
    // change.
    mail->SetEmailInfo("forms@example.com", "Colour %RadioGroup%", "<p>%RadioGroup%</p>");
    f.Start();

    // Every reference names the group as given.
    const auto expectNamed = [&](const QString& name) {
        auto* named = f.Element<CGroupElement>(name);
        ASSERT_NE(named, nullptr) << name.toStdString();
        EXPECT_EQ(named->GetCaption(), name);
        CFormSectionData* placed = f.document.GetPageContainer()->GetPage(0)->GetSection(0);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetConditions()->GetConditionAt(0)->GetSourceElementName(), name);
        QString from;
        QString subject;
        QString content;
        mail->GetEmailInfo(from, subject, content);
        EXPECT_EQ(subject, "Colour %" + name + "%");
        EXPECT_EQ(content, "<p>%" + name + "%</p>");
    };

    auto* dialog = f.OpenObject<CPropsDlgGroup>(f.Item("Red"), "rename-carry");
    ASSERT_NE(dialog, nullptr);
    ChoiceDlgQueueGroupName("colour");
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_GROUP_RENAME), Qt::LeftButton);
    DlgClickOk(dialog);
    expectNamed("colour");

    // A single undo must reach the rename, so closing the dialog after it may not record a step of
    // its own.
    f.Undo();
    expectNamed("RadioGroup");
    Key(f.Desk(), Qt::Key_Y, Qt::ControlModifier);
    expectNamed("colour");
}

TEST(ChoiceDialogs, ListBoxTicksOneItemUnlessMultipleAndKeepsItsNumberOfRows)
{
    SChoiceDlgFixture f;
    auto* list = f.Add<CListBoxElement>(eListBox, "fruits", CRect(20, 20, 160, 100));
    // The last number is the count of visible rows, which has to come back as 5 after items are
    // added.
    list->SetData(CListBoxElement::eListTypeMultiRow, 0, 5);
    list->AddItem(1, "Apple", "apple");
    list->AddItem(0, "Pear", "pear");
    f.Start();

    auto* dialog = f.Open<CPropsDlgListbox>("fruits");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Listbox Properties");
    auto* items = DlgControl<CReportCtrl>(dialog, IDC_LIST_ITEMS);
    ASSERT_EQ(items->GetItemCount(), 2);
    // Ticking Pear takes the tick off Apple, which started with it.
    items->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(items->GetCheck(0)) << "one item at most without multiple select";
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_LIST_ADD), Qt::LeftButton);
    // Ends any editing of the new row, so that its cells hold their final text before they are
    // read and saved.
    items->EndEdit();
    ASSERT_EQ(items->GetItemCount(), 3);
    // Column 2 holds the value. It is left blank on purpose, to see the caption stored in its
    // place.
    EXPECT_EQ(items->GetItemText(2, 2), "");
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    list = f.Element<CListBoxElement>("fruits");
    ASSERT_EQ(list->GetItemCount(), 3);
    int checked = 0;
    QString caption;
    QString value;
    list->ReadItem(2, checked, caption, value);
    EXPECT_EQ(value, caption) << "a blank value stores the caption";
    list->ReadItem(0, checked, caption, value);
    EXPECT_EQ(checked, 0);
    // There are three items now, yet the number of rows is still the 5 given at the start and does
    // not follow the items.
    EXPECT_EQ(list->GetVisibleItemCount(), 5);

    // Multiple select lets both be ticked; closed unchanged records nothing.
    dialog = f.Open<CPropsDlgListbox>("fruits");
    ASSERT_NE(dialog, nullptr);
    auto* multiple = DlgControl<QCheckBox>(dialog, IDC_LIST_MULTISELECT);
    DlgClickBox(multiple);
    // The table is the one found at the first opening, so the test counts on the same dialog being
    // shown again.
    items->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(items->GetCheckedItems(), QList<int>({0, 1}));
    DlgClickBox(multiple);
    // Going back to single selection keeps the first ticked item, Apple, and clears Pear.
    EXPECT_EQ(items->GetCheckedItems(), QList<int>({0})) << "back to one";
    // Restores the ticks as they were saved, Pear on and Apple off. Only then does the close find
    // nothing changed.
    items->item(1, 0)->setCheckState(Qt::Checked);
    items->item(0, 0)->setCheckState(Qt::Unchecked);
    DlgClickOk(dialog);
    DlgClickOk(f.Open<CPropsDlgListbox>("fruits"));

    // The two closings without a change left no step, so one undo reaches the first save and drops
    // the added third item.
    f.Undo();
    EXPECT_EQ(f.Element<CListBoxElement>("fruits")->GetItemCount(), 2);
}

TEST(ChoiceDialogs, HelpLinksShowOnlyWithAHelpSite)
{
    for (const bool site : {false, true}) {
        BvnSetAppSettingValue("MakerSiteURL", site ? "https://maker.example.org" : "");
        // Open names its picture after the element, so the suffix keeps the second pass from
        // writing over the pictures of the first.
        const QString suffix = site ? "_site" : "_nosite";
        SChoiceDlgFixture f;
        f.Add<CListBoxElement>(eListBox, "fruits" + suffix, CRect(20, 20, 160, 100))
            ->SetData(CListBoxElement::eListTypeMultiRow, 0, 5);
        // Row 3 starts at 140, clear of the list box, which ends at 100.
        ChoiceDlgAddList(f, "sizes" + suffix, 3);
        f.Start();
        auto* listBox = f.Open<CPropsDlgListbox>("fruits" + suffix);
        ASSERT_NE(listBox, nullptr);
        EXPECT_EQ(DlgControl<QWidget>(listBox, IDC_LIST_HOW_TO)->isVisible(), site) << site;
        auto* dropdown = f.Open<CPropsDlgDropDown>("sizes" + suffix);
        ASSERT_NE(dropdown, nullptr);
        ChoiceDlgShowPage(dropdown, 1);
        EXPECT_FALSE(BvnSaveWidgetPicture(dropdown, "canvasdesk", "dropdown-items" + suffix).isEmpty());
        // The items page's examples end with a link to more of them.
        EXPECT_EQ(DlgControl<QLabel>(dropdown, 4950)->text().contains("More examples"), site) << site;
    }
    // The last pass leaves an address in the setting, so it is cleared for the tests that follow.
    BvnSetAppSettingValue("MakerSiteURL", "");
}

// A tabbed property box from the keyboard: it opens with the keys on its
// first field, the name; Ctrl+Tab and Ctrl+Shift+Tab turn its tabs wherever
// the focus is, on a field as on Close; Escape closes it, and once closed
// nothing of it is shown or focused to a screen reader.
TEST(ChoiceDialogs, ATabbedBoxOpensOnItsNameTurnsItsTabsWithCtrlTabAndLeavesNothingBehind)
{
    SChoiceDlgFixture f;
    ChoiceDlgAddList(f, "colors", 0);
    f.Start();
    auto* dialog = f.Open<CPropsDlgDropDown>("colors");
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    // Without an active window there is no focus widget, and the checks of the focus below would
    // have nothing to look at.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(name, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    EXPECT_EQ(name->text(), "colors");
    // The whole name is selected, so typing replaces it at once.
    EXPECT_EQ(name->selectedText(), "colors");
    auto* tabs = dialog->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // With a single tab Ctrl+Tab would have nowhere to go and the checks of the index would mean
    // nothing.
    ASSERT_GE(tabs->count(), 2);
    ASSERT_EQ(tabs->currentIndex(), 0);

    QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Sent to whatever has the focus now, since turning the tab has hidden the page with the name
    // field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* close = DlgControl<QPushButton>(dialog, IDOK);
    ASSERT_EQ(BvnTabUntil([close](QWidget* focus) { return focus == close; }, 40), close);
    QTest::keyClick(close, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The claims are joined to one text so that a failure prints them. The check runs here with
    // the box open and again after it has closed.
    EXPECT_EQ(BvnFalseAccessibleClaims().join('\n').toStdString(), "");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets the hiding and the change of focus finish before the dialog and the claims are checked.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(BvnFalseAccessibleClaims().join('\n').toStdString(), "");
}
