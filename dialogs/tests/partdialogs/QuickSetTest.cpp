// Quick sets: the buttons that offer them, the menus of one type and the
// combined ones, the commands that reach the owner, the copies with free
// names, and a broken quick-set file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CommandEvent.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "PartDialogsTestUtils.h"
#include "QSWrapper.h"
#include "QletButton.h"
#include "QletConfigControl.h"
#include "QuickSets.h"

namespace {
// The window that owns the menus: passes each command to the wrapper and
// keeps the copy.
class CQuickSetOwner : public QWidget
{
public:
    // Set by the fixture after both objects exist, since the wrapper takes this window in its
    // constructor. It must be set before the first command arrives, because customEvent uses it
    // unchecked.
    CQSWrapper* wrapper = nullptr;
    QList<int> commands;
    std::vector<std::unique_ptr<CFormElement>> copies;

protected:
    // Qt passes events with a type in the user range to customEvent, which is how a menu command
    // gets here.
    void customEvent(QEvent* event) override
    {
        if (event->type() != CCommandEvent::kType)
            return;
        const int command = static_cast<CCommandEvent*>(event)->GetCommandId();
        commands.append(command);
        // The wrapper returns a raw pointer that the unique_ptr takes over. A null result is
        // stored too, so copies stays in step with commands: copies[0] belongs to commands[0].
        copies.emplace_back(wrapper->OnQuickSetCommand(command));
    }
};

// Writes a quick-set file with the named elements of each type and makes it
// the user's.
QString QsWriteFile(const QTemporaryDir& dir, const QList<std::pair<EElementType, QString>>& entries)
{
    CQuickSet set;
    for (const auto& [type, name] : entries) {
        std::unique_ptr<CFormElement> element(PdNewElement(type, name));
        // The entry's title is the element's name plus " set", so the tests can tell a menu text
        // ("Colours set") from the name of the copy ("Colours"). The element is gone before the
        // file is saved.
        EXPECT_NE(set.Add2QuickSet(name + QStringLiteral(" set"), element.get()), 0) << name.toStdString();
    }
    const QString path = dir.filePath(QStringLiteral("user.qs"));
    EXPECT_NE(set.SaveToFile(path), 0);
    set.SetDefaultFile(path);
    return path;
}

// The order of the members matters: the wrapper is given the document and the window, so it comes
// after them and is destroyed before them. The folder comes first and so keeps the quick-set file
// until the rest is gone. The button is a child of the window, which deletes it.
struct SQuickSetFixture
{
    QTemporaryDir dir;
    CFormData document;
    CQuickSetOwner owner;
    CQSWrapper wrapper{&document, &owner};
    CToolButton* button = new CToolButton(QStringLiteral("..."), &owner);

    explicit SQuickSetFixture(const QList<std::pair<EElementType, QString>>& entries)
    {
        // The file must be written and made the default before LoadDefaultQSFile at the end reads
        // it.
        QsWriteFile(dir, entries);
        owner.wrapper = &wrapper;
        owner.resize(200, 100);
        button->setGeometry(20, 30, 24, 24);
        // A child widget counts as visible only while its window is shown, so without this the
        // checks of isVisible() on the button would fail.
        owner.show();
        wrapper.LoadDefaultQSFile();
    }
};

// Groups and single boxes are mixed on purpose, so a menu sorted by type cannot come about by
// plain file order.
const QList<std::pair<EElementType, QString>> kCheckSets{
    {eCheckboxGroup, "Hobbies"}, {eSingleCheckBox, "Agree"}, {eCheckboxGroup, "Colours"},
    {eSingleCheckBox, "News"},   {eSingleCheckBox, "Terms"}, {eTextBox, "Email"},
};
} // namespace

TEST(QuickSets, AButtonIsShownOnlyForATypeWithQuickSets)
{
    SQuickSetFixture f(kCheckSets);
    const struct
    {
        EElementType type;
        bool shown;
    } cases[] = {{eTextBox, true},
                 {eCheckboxGroup, true},
                 {eSingleCheckBox, true},
                 {eRadioGroup, false},
                 {eSubmitButton, false}};
    for (const auto& c : cases) {
        // The label is passed in with each call and does not depend on the type. Its ampersand is
        // dropped and it ends up in the accessible name, while the button itself shows an icon and
        // no text.
        f.wrapper.InitSingleButton(f.button, c.type, false, "&Textbox");
        EXPECT_EQ(f.button->isVisible(), c.shown) << c.type;
        EXPECT_TRUE(f.button->text().isEmpty());
        EXPECT_EQ(f.button->accessibleName(), "Quick sets: Textbox");
        EXPECT_FALSE(f.button->icon().isNull());
        EXPECT_EQ(f.button->GetTooltipText(), "Click to select from a list of commonly used fields");
    }
    // With no entries of the type the call returns 0 and opens no menu, so neither a prompt nor a
    // command is recorded.
    EXPECT_EQ(f.wrapper.ShowQSMenu(eRadioGroup, f.button), 0);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_TRUE(f.owner.commands.isEmpty());
}

// Command numbers count the menu's rows from 3000 and not the file's entries. "Colours" is third
// in the file but second among the groups, so it gets 3001, and the first single box follows the
// two groups with 3002.
TEST(QuickSets, TheCheckBoxMenuListsGroupsThenSingleBoxesAndACommandCopiesItsEntry)
{
    SQuickSetFixture f(kCheckSets);
    // The choice is queued first because the menu is answered while the button's handler is still
    // running.
    BvnTestPrompts().QueueCommand(3001);
    f.wrapper.OnButtonQsCheckBox(f.button);
    const SPromptRecord& menu = BvnTestPrompts().Last();
    QStringList entries;
    for (const SMenuRecordItem& item : menu.menuItems)
        entries.append(QStringLiteral("%1=%2").arg(item.text).arg(item.commandId));
    EXPECT_EQ(entries, (QStringList{"Hobbies set=3000", "Colours set=3001", "Agree set=3002", "News set=3003",
                                    "Terms set=3004"}));
    EXPECT_EQ(menu.owner, &f.owner);
    // By default the menu opens at the button's top right corner.
    EXPECT_EQ(menu.screenPos, f.button->mapToGlobal(QPoint(f.button->width(), 0)));
    // No events are processed in between, so the command must have reached the window by the time
    // the handler returns.
    ASSERT_EQ(f.owner.commands, QList<int>{3001});
    ASSERT_NE(f.owner.copies.back(), nullptr);
    EXPECT_EQ(f.owner.copies.back()->GetElementType(), eCheckboxGroup);
    EXPECT_EQ(f.owner.copies.back()->GetName(), "Colours");

    // A later command is read with the same menu's type.
    CFormElement* single = f.wrapper.OnQuickSetCommand(3002);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetElementType(), eSingleCheckBox);
    EXPECT_EQ(single->GetName(), "Agree");
    // The copy belongs to the caller; here the command did not pass through the owner window,
    // which would have kept it.
    delete single;
    // The menu has five rows, 3000 to 3004, so 3005 is the first number past its end and gives
    // null.
    EXPECT_EQ(f.wrapper.OnQuickSetCommand(3005), nullptr);
}

// The free name is sought in the document at each pick. "Email" is taken, so the first copy
// becomes "Email2"; once that is added, the second becomes "Email3".
TEST(QuickSets, PickingOneEntryTwiceGivesTwoNamesAndTheMenuCanOpenToTheLeft)
{
    SQuickSetFixture f(kCheckSets);
    PdAddElement(f.document, eTextBox, QStringLiteral("Email"));
    f.wrapper.SetAlign(true);
    for (int i = 0; i < 2; ++i) {
        BvnTestPrompts().QueueCommand(3000);
        EXPECT_EQ(f.wrapper.ShowQSMenu(eTextBox, f.button), 1);
        ASSERT_NE(f.owner.copies.back(), nullptr);
        // The copy must join the document before the next pick, or "Email2" would still be free.
        // The release leaves a null in copies, so the window does not delete an element the
        // container holds.
        f.document.GetElementContainer()->AddElement(f.owner.copies.back().release());
    }
    EXPECT_EQ(PdElementNames(f.document), (QStringList{"Email", "Email2", "Email3"}));
    // After SetAlign(true) the menu starts to the left of the button's left edge instead of at its
    // right one.
    EXPECT_LT(BvnTestPrompts().Last().screenPos.x(), f.button->mapToGlobal(QPoint(0, 0)).x());
    // A dismissed menu sends nothing.
    BvnTestPrompts().QueueCommand(0);
    f.wrapper.ShowQSMenu(eTextBox, f.button);
    // Two commands are left from the loop, so the dismissed menu added none.
    EXPECT_EQ(f.owner.commands.size(), 2);
}

TEST(QuickSets, TheButtonMenuTakesSubmitThenResetThenGeneralButtons)
{
    // The general button comes first in the file but last in the menu. The rows are Send 3000, Go
    // 3001, Clear 3002 and Calc 3003: types in menu order, and the file's order within a type.
    SQuickSetFixture f(
        {{eGeneralButton, "Calc"}, {eSubmitButton, "Send"}, {eResetButton, "Clear"}, {eSubmitButton, "Go"}});
    f.wrapper.InitSingleButton(f.button, eSubmitButton, true, "Submit Button");
    EXPECT_TRUE(f.button->isVisible());
    const std::pair<int, EElementType> picks[] = {
        {3001, eSubmitButton}, {3002, eResetButton}, {3003, eGeneralButton}};
    for (const auto& [command, type] : picks) {
        BvnTestPrompts().QueueCommand(command);
        f.wrapper.OnButtonQsButtonTypes(f.button);
        ASSERT_NE(f.owner.copies.back(), nullptr) << command;
        EXPECT_EQ(f.owner.copies.back()->GetElementType(), type);
    }
    // The first pick was 3001, the second of the two submit buttons, which shows that they keep
    // the file's order.
    EXPECT_EQ(f.owner.copies[0]->GetName(), "Go");
}

TEST(QuickSets, ABrokenQuickSetFileIsReportedWithItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.qs"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a quick set file\n");
    // Closing writes the buffered text to disk before the wrapper opens the file.
    file.close();
    // The path goes straight into the user's settings, since there is no valid quick set to save
    // and make the default.
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("UsersQuicksetFile"), path);
    CFormData document;
    QWidget owner;
    CQSWrapper wrapper(&document, &owner);
    BvnTestPrompts().QueueButton(IDOK);
    wrapper.LoadDefaultQSFile();
    EXPECT_EQ(DlgLastMessage(), QStringLiteral("Error loading Quick set file: ") + path);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);

    // A copy takes the quick set over.
    CQSWrapper copy(wrapper);
    // Only one wrapper holds the quick set at a time: the source is left with null after the copy.
    // The object is there to hand over even though its file failed to load.
    EXPECT_EQ(wrapper.GetQuickSet(), nullptr);
    EXPECT_NE(copy.GetQuickSet(), nullptr);
}
