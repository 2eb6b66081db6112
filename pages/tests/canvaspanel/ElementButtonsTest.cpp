/*
 * Tests the palette whose buttons add form elements to the canvas, from plain fields to groups,
 * pictures and saved quick sets. Every test starts with an empty canvas and a palette beside it. A
 * test queues the answers to the menus, dialogs and messages it expects, clicks a button by its id
 * and then compares the kinds, places and form elements of the objects on the canvas. Answers are
 * used while the click is still running, so they must be queued first and in the order in which
 * the prompts appear. Tests of quick sets make the palette again after saving, since it reads the
 * sets while being made.
 */
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "CanvasPanelFixture.h"
#include "DlgAddGroupItems.h"
#include "DlgElementButtons.h"
#include "FormCanvasSupport.h"
#include "FormElementFactory.h"
#include "HiddenTexts.h"
#include "ImageElement.h"
#include "QSWrapper.h"
#include "QletButton.h"
#include "QletConfigControl.h"
#include "QuickSets.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "XEdit.h"
#include "testsettings.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The palette beside a canvas made as the draw-the-form page makes it.
class ElementPalette : public CanvasPanelFixture
{
protected:
    void SetUp() override
    {
        // The order is fixed: the palette's constructor takes the canvas, and its Create call
        // takes the window of that canvas.
        CanvasPanelFixture::SetUp();
        MakeDesk();
        MakePalette();
    }
    // The palette stands at the right of the canvas in the page's window; it
    // reads the saved quick sets as it is made.
    void MakePalette()
    {
        // Assigning alone would construct the new palette while the old one still exists. The old
        // one is deleted first, so two palettes with the same button names never share the window.
        palette.reset();
        // The names object stands in for the page's check of group names: a test lists the names
        // to refuse in it and reads back which ones were asked for.
        palette = std::make_unique<CDlgElementButtons>(host->desk.get(), &document, &names);
        palette->Create(host->desk->window());
        PlaceTool(palette.get(), 800, 0);
    }
    void TearDown() override
    {
        // The palette keeps to the canvas and window it was given, so it is deleted before the
        // base class cleans up.
        palette.reset();
        CanvasPanelFixture::TearDown();
    }

    // The object name of a button is its id in decimal. Gives null if there is none, so callers
    // check the result before using it.
    CToolButton* Button(unsigned id) const { return palette->findChild<CToolButton*>(QString::number(id)); }
    // The modifiers let a test hold Shift during the click, which makes the group buttons skip
    // their dialog. A missing button ends only this helper, not the test that called it.
    void Click(unsigned id, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        CToolButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, modifiers);
    }

    std::unique_ptr<CDlgElementButtons> palette;
};

// Fills the group dialog's fields and presses OK.
std::function<void(QDialog*)> GroupAnswer(const QString& name, const QString& items, QString* title = nullptr)
{
    // The name and the items are captured by value, as the function runs later, when the dialog
    // opens. The title is written through the caller's pointer, so that string must still exist
    // then.
    return [name, items, title](QDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        auto* nameEdit = dialog->findChild<CXEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_NAME));
        auto* itemsEdit =
            dialog->findChild<CXMultiLineEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_ITEMS));
        ASSERT_TRUE(nameEdit && itemsEdit);
        nameEdit->setText(name);
        // A null string keeps the items the dialog came with, while any other text, even one of
        // blanks, replaces them. The name is set in either case.
        if (!items.isNull())
            itemsEdit->SetMultiLineText(items);
        dialog->accept();
        // The dialog may refuse OK and stay open. It is then cancelled, as the click that opened
        // it would otherwise never return.
        if (dialog->isVisible())
            dialog->reject();
    };
}

} // namespace

TEST_F(ElementPalette, TextboxAddsOneSelectedTextBoxAsOneUndoStep)
{
    Click(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    ASSERT_EQ(Kinds(), QList<int>{eTextBox});
    CDiagramEntity* object = host->desk->GetObjectAt(0);
    EXPECT_TRUE(object->IsSelected());
    // The new object is centred in the part of the canvas that can be seen, not on the whole page.
    // With 600 visible and a box 100 wide, its left edge lies (600 - 100) / 2 = 250 from the
    // visible one.
    const CRect visible = host->desk->GetVisibleRect();
    const CRect rect = object->GetRect();
    EXPECT_EQ(rect.left, visible.left + (visible.Width() - rect.Width()) / 2);
    EXPECT_EQ(rect.top, visible.top + (visible.Height() - rect.Height()) / 2);
    EXPECT_EQ(QApplication::focusWidget(), host->desk.get());

    // A single undo has to empty the canvas, which shows that adding and selecting the box made
    // one step.
    QTest::keyClick(host->desk.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Kinds().isEmpty());
    // Taken after the undo, so the picture shows the palette beside an empty canvas.
    EXPECT_FALSE(BvnSaveWidgetPicture(host->desk->window(), "canvaspanel", "palette").isEmpty());
}

TEST_F(ElementPalette, EachMainButtonAddsOneObjectOfItsKind)
{
    const struct
    {
        // Pairs each button with the kind it must add. The two upload buttons are easily mixed up:
        // the plain one gives eFileUploadEx and the native one eFileUpload.
        unsigned id;
        int kind;
    } cases[] = {
        {CDlgElementButtons::IDC_BUTTON_LABEL, eFieldLabel},
        {CDlgElementButtons::IDC_BUTTON_NUMBER, eDecimalField},
        {CDlgElementButtons::IDC_BUTTON_CHECKBOX, eSingleCheckBox},
        {CDlgElementButtons::IDC_BUTTON_MULTISELECT, eMultiSelectBox},
        {CDlgElementButtons::IDC_BUTTON_DROPDOWN, eDropdownList},
        {CDlgElementButtons::IDC_BUTTON_MULTILINE, eMultilineText},
        {CDlgElementButtons::IDC_BUTTON_FILE_UPLOAD, eFileUploadEx},
        {CDlgElementButtons::IDC_BUTTON_NATIVE_UPLOAD, eFileUpload},
        {CDlgElementButtons::IDC_BUTTON_HIDDEN, eHidden},
        {CDlgElementButtons::IDC_BUTTON_SUBMIT, eSubmitButton},
        {CDlgElementButtons::IDC_BUTTON_RESET, eResetButton},
        {CDlgElementButtons::IDC_BUTTON_CALC, eCalcField},
        {CDlgElementButtons::IDC_BUTTON_DATE, eDatePicker},
        {CDlgElementButtons::IDC_BUTTON_LINK, eHyperLink},
        {CDlgElementButtons::IDC_BUTTON_TEXTBLOCK, eTextBlockBox},
        {CDlgElementButtons::IDC_BUTTON_HLINE, eHorizLine},
        {CDlgElementButtons::IDC_BUTTON_VLINE, eVertLine},
        {CDlgElementButtons::IDC_BUTTON_BOX, eBoxElement},
        {CDlgElementButtons::IDC_BUTTON_HEADING, eHeading},
        {CDlgElementButtons::IDC_BUTTON_CUSTOM, eCustomFormWidget},
    };
    // Shapes and text blocks go behind the other objects: the kinds are
    // compared in order of kind.
    QList<int> expected;
    // The objects pile up over the loop, so after the third click three kinds are compared. A
    // button that adds two objects, or none, fails at its own id.
    for (const auto& entry : cases) {
        Click(entry.id);
        expected.append(entry.kind);
        QList<int> kinds = Kinds();
        std::sort(kinds.begin(), kinds.end());
        QList<int> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(kinds, sorted) << entry.id;
    }
}

TEST_F(ElementPalette, CaptchaNeedsServerSideProcessing)
{
    // With server-side processing off, the click must end in one message and leave the canvas
    // empty.
    document.SetSeverSideProcessingReqd(0);
    BvnTestPrompts().QueueButton(IDOK);
    Click(CDlgElementButtons::IDC_BUTTON_CAPTCHA);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Records()[0].messageBox.text,
              QString::fromLatin1(CDlgElementButtons::kCaptchaText));
    EXPECT_TRUE(Kinds().isEmpty());

    // With processing on, the same button adds its object at once. No answer is queued this time,
    // as no message is expected.
    document.SetSeverSideProcessingReqd(1);
    Click(CDlgElementButtons::IDC_BUTTON_CAPTCHA);
    EXPECT_EQ(Kinds().size(), 1);
}

TEST_F(ElementPalette, RadioButtonAsksForTheGroupAndAddsOneItemPerLine)
{
    QString title;
    QString shownItems;
    // Wraps the usual answer, because the default items have to be read before the dialog is
    // closed.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        shownItems = dialog->findChild<CXMultiLineEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_ITEMS))
                         ->toPlainText();
        EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvaspanel", "groupitems").isEmpty());
        // The null items keep the three default lines, and the empty name must be accepted too.
        GroupAnswer(QString(), QString(), &title)(dialog);
    });
    Click(CDlgElementButtons::IDC_BUTTON_RADIO);
    EXPECT_EQ(title, "Create Radio Button Group");
    EXPECT_EQ(shownItems, "Option 1\nOption 2\nOption 3\n");
    // The text ends with a line break, but the empty rest after it must not become a fourth
    // button.
    ASSERT_EQ(Kinds(), (QList<int>{eRadioGroup, eRadioGroup, eRadioGroup}));

    // Each radio button is an object of its own on the canvas, yet all of them must point to the
    // same form element. That is what makes them one group.
    CFormElement* group = static_cast<CVisualFormElement*>(host->desk->GetObjectAt(0))->GetFormElement();
    ASSERT_NE(group, nullptr);
    QList<int> lefts;
    QList<int> tops;
    for (int i = 0; i < 3; ++i) {
        auto* item = static_cast<CVisualFormElement*>(host->desk->GetObjectAt(i));
        EXPECT_EQ(item->GetFormElement(), group) << "one group";
        lefts.append(item->GetRect().left);
        tops.append(item->GetRect().top);
    }
    // Compares with three copies of the first left edge, so the items must stand exactly below
    // each other. Their tops must be 20 apart.
    EXPECT_EQ(lefts, QList<int>(3, lefts[0]));
    EXPECT_EQ(tops[1] - tops[0], 20);
    EXPECT_EQ(tops[2] - tops[1], 20);
}

// Tab in the items box goes on to the next control and Shift+Tab back to
// the name; neither types into the items.
TEST_F(ElementPalette, TabLeavesTheGroupsItemsBox)
{
    QString after;
    QStringList focused;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        auto* items = dialog->findChild<CXMultiLineEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_ITEMS));
        ASSERT_NE(items, nullptr);
        // Keyboard focus belongs to the active window, so the dialog has to be active before the
        // focus moves are tried.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // The click goes to the viewport, the inner widget of a text box that receives the mouse.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        focused << (dialog->focusWidget() == items ? "items" : "other");
        QTest::keyClick(items, Qt::Key_Tab);
        focused << (dialog->focusWidget() == items ? "items" : "other");
        // Tab has just moved the focus away, so it is put back before the other direction is
        // tried.
        items->setFocus();
        // Shift+Tab reaches Qt widgets as the key Backtab with Shift held, not as Tab.
        QTest::keyClick(items, Qt::Key_Backtab, Qt::ShiftModifier);
        focused << (dialog->focusWidget() == items ? "items" : "other");
        // Compared below with the default text: a tab character typed by either key would show up
        // here.
        after = items->toPlainText();
        dialog->reject();
    });
    Click(CDlgElementButtons::IDC_BUTTON_RADIO);
    EXPECT_EQ(focused, (QStringList{"items", "other", "other"}));
    EXPECT_EQ(after, "Option 1\nOption 2\nOption 3\n");
    EXPECT_TRUE(Kinds().isEmpty());
}

// Keys that close a dialog window leave the palette, a panel of its page,
// where it is: Escape and Return on its buttons, Escape on the canvas.
TEST_F(ElementPalette, EscapeAndReturnOnItsButtonsLeaveThePaletteShown)
{
    CToolButton* textbox = Button(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    ASSERT_NE(textbox, nullptr);
    // The keys are repeated because the first round changes the focus, and the palette has to
    // survive them from that state as well.
    for (int round = 0; round < 3; ++round) {
        textbox->setFocus();
        QTest::keyClick(textbox, Qt::Key_Escape);
        EXPECT_TRUE(palette->isVisible()) << round;
        Button(CDlgElementButtons::IDC_BUTTON_HLINE)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(palette->isVisible()) << round;
        // The focus is looked up again, since the Return before may have moved it from the button
        // to the canvas.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(palette->isVisible()) << round;
    }
    EXPECT_TRUE(textbox->isVisible());
    BvnSaveWidgetPicture(host->desk->window(), "canvaspanel", "palette-after-keys");
}

// A screen reader names the group dialog's boxes by their labels.
TEST_F(ElementPalette, TheGroupDialogsBoxesAreNamedByTheirLabels)
{
    QStringList unnamed;
    QString name;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        // Collected while the dialog is open and checked after the click. An empty list means that
        // every control has a name, and otherwise the failure prints those without one.
        unnamed = BvnUnnamedControls(dialog);
        auto* edit = dialog->findChild<CXEdit*>(QString::number(CDlgAddGroupItems::IDC_EDIT_NAME));
        ASSERT_NE(edit, nullptr);
        // Asks through Qt's accessibility interface, the same way a screen reader gets the name.
        name = QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name);
        BvnSaveWidgetPicture(dialog, "canvaspanel", "group-dialog");
        dialog->reject();
    });
    Click(CDlgElementButtons::IDC_BUTTON_RADIO);
    EXPECT_EQ(unnamed.join("\n").toStdString(), "");
    EXPECT_TRUE(name.startsWith("Group name")) << name.toStdString();
}

TEST_F(ElementPalette, GroupDialogStaysOpenOnEmptyItemsOrARefusedName)
{
    // Each answer presses OK once; a dialog still open is then cancelled.
    names.refused = {"taken"};
    // The name is refused, so OK leaves the dialog open and the answer cancels it. The name must
    // have been asked about exactly once, and nothing may be added.
    BvnTestPrompts().QueueDialog(GroupAnswer("taken", "A\nB"));
    Click(CDlgElementButtons::IDC_BUTTON_CHKGROUP);
    EXPECT_EQ(names.asked, QStringList{"taken"});
    EXPECT_TRUE(Kinds().isEmpty());

    // Lines holding nothing but blanks count as no items. The button queued next answers the
    // message that OK then brings up, while the dialog is still open.
    BvnTestPrompts().QueueDialog(GroupAnswer(QString(), " \n \n"));
    BvnTestPrompts().QueueButton(IDOK);
    Click(CDlgElementButtons::IDC_BUTTON_CHKGROUP);
    // The records hold the dialogs as well, so they are filtered by kind. They cover both
    // attempts, so the refused name must not have brought a message of its own.
    QStringList messages;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        if (record.kind == EPromptKind::MessageBox)
            messages.append(record.messageBox.text);
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(CDlgAddGroupItems::kNoItemsText)});
    EXPECT_TRUE(Kinds().isEmpty());
}

TEST_F(ElementPalette, ShiftClickAddsADefaultGroupItemWithoutTheDialog)
{
    Click(CDlgElementButtons::IDC_BUTTON_RADIO, Qt::ShiftModifier);
    Click(CDlgElementButtons::IDC_BUTTON_CHKGROUP, Qt::ShiftModifier);
    EXPECT_EQ(Kinds(), (QList<int>{eRadioGroup, eCheckboxGroup}));
    // No answer was queued, and the empty record shows that neither click opened a dialog. Each
    // added one item of its kind.
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(ElementPalette, WithoutQuickSetsNoNarrowButtonIsShown)
{
    for (unsigned id : {4314u, 4315u, 4316u, 4317u, 4318u, 4319u, 4320u, 4321u, 4340u}) {
        // The narrow buttons must exist even when there is nothing to offer, as they are hidden
        // and not left out.
        ASSERT_NE(Button(id), nullptr) << id;
        EXPECT_FALSE(Button(id)->isVisible()) << id;
    }
}

TEST_F(ElementPalette, ASavedTextBoxIsOfferedBesideTextboxAndPlacedWithItsLabel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CQuickSet saved;
    std::unique_ptr<CFormElement> element(CFormElementFactory().CreateFormElement(eTextBox));
    element->SetName("email");
    element->SetCaption("E-mail");
    // Saves the element under a title of its own. The menu shows this title, not the name or the
    // caption of the element.
    saved.Add2QuickSet("E-mail address", element.get());
    element->Destroy();
    const QString file = folder.filePath("fields.qset");
    ASSERT_EQ(saved.SaveToFile(file), 1);
    ASSERT_EQ(saved.SetDefaultFile(file), 1);
    // Takes the name "email" in the document, so the element placed later has to get another one.
    // It is added after the canvas was made and therefore does not appear among the kinds below.
    CFormElement* existing = AddFormElement(document, eTextBox, "email", CRect(0, 300, 100, 320));
    ASSERT_NE(existing, nullptr);
    // The palette from SetUp was made before the file was saved, so a new one is needed to see the
    // set.
    MakePalette();

    CToolButton* narrow = Button(CDlgElementButtons::IDC_BUTTON_QS_TEXTBOX);
    EXPECT_TRUE(narrow->isVisible());
    EXPECT_EQ(narrow->GetTooltipText(), QString::fromLatin1(CQSWrapper::kTooltipText));
    // The file holds a text box only, so the narrow button for numbers must stay hidden.
    EXPECT_FALSE(Button(CDlgElementButtons::IDC_BUTTON_QS_NUMBER)->isVisible());

    // Chooses the first saved set in the menu that the narrow button opens.
    BvnTestPrompts().QueueCommand(CDlgElementButtons::kFirstQuickSetCommand);
    Click(CDlgElementButtons::IDC_BUTTON_QS_TEXTBOX);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().menuItems.value(0).text, "E-mail address");
    // One click places two objects, the text box and a label for it. They are sorted because their
    // order on the canvas is not what is tested.
    QList<int> kinds = Kinds();
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (QList<int>{eTextBox, eFieldLabel}));
    // The name is taken, so a number is added to it: "email" becomes "email2".
    EXPECT_NE(document.GetElementContainer()->GetElementByName("email2"), nullptr) << "a unique name";
}

TEST_F(ElementPalette, BrowsedPictureIsPlacedInItsProportionsAndItsFolderKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("wide.png");
    // Twice as wide as high, so that lost proportions would show in the check of the placed
    // object.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));

    // A cancelled chooser or gallery adds nothing.
    BvnTestPrompts().QueueCommand(CDlgElementButtons::ID_IMAGE_BROWSE);
    // The click asks twice, first with the menu and then with the file chooser, so the menu
    // command is queued before the cancel.
    BvnTestPrompts().QueueCancel();
    Click(CDlgElementButtons::IDC_BUTTON_IMAGE);
    BvnTestPrompts().QueueCommand(CDlgElementButtons::ID_IMAGE_GALLERY);
    BvnTestPrompts().QueueDialog([](QDialog* gallery) { gallery->reject(); });
    Click(CDlgElementButtons::IDC_BUTTON_IMAGE);
    EXPECT_TRUE(Kinds().isEmpty());

    BvnTestPrompts().QueueCommand(CDlgElementButtons::ID_IMAGE_BROWSE);
    BvnTestPrompts().QueuePath(path);
    Click(CDlgElementButtons::IDC_BUTTON_IMAGE);
    ASSERT_EQ(Kinds(), QList<int>{eImage});
    auto* object = static_cast<CVisualFormElement*>(host->desk->GetObjectAt(0));
    // The cast relies on the kind checked above.
    EXPECT_EQ(static_cast<CImageElement*>(object->GetFormElement())->GetImageFile(), path);
    const CRect rect = object->GetRect();
    EXPECT_EQ(rect.Width(), 2 * rect.Height());
    QString kept;
    CQletConfigControl().GetUserSettingValue("LastImageFolder", kept);
    // Only the folder of the picture is kept, not its path. Comparing as QDir ignores differences
    // in how the folder is written, such as a slash at the end.
    EXPECT_EQ(QDir(kept), QDir(folder.path()));
}

TEST_F(ElementPalette, WithOnlyCheckboxGroupsSavedTheCheckboxButtonOffersThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CQuickSet saved;
    // No single check box is saved, so the group alone must be enough to make the narrow check box
    // button appear.
    std::unique_ptr<CFormElement> element(CFormElementFactory().CreateFormElement(eCheckboxGroup));
    element->SetName("colours");
    saved.Add2QuickSet("Colours", element.get());
    element->Destroy();
    const QString file = folder.filePath("groups.qset");
    ASSERT_EQ(saved.SaveToFile(file), 1);
    ASSERT_EQ(saved.SetDefaultFile(file), 1);
    MakePalette();

    ASSERT_TRUE(Button(CDlgElementButtons::IDC_BUTTON_QS_CHECKBOX)->isVisible());
    // Command 0 stands for a menu closed without a choice. The menu is still recorded, so its
    // items can be read afterwards.
    BvnTestPrompts().QueueCommand(0);
    Click(CDlgElementButtons::IDC_BUTTON_QS_CHECKBOX);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    QStringList offered;
    for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
        offered.append(item.text);
    // Looks for the title anywhere in the menu, so other entries may stand beside it.
    EXPECT_TRUE(offered.contains("Colours")) << offered.join('|').toStdString();
    EXPECT_TRUE(Kinds().isEmpty()) << "a dismissed menu adds nothing";
}

TEST_F(ElementPalette, APictureChosenInTheGalleryIsPlaced)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The picture lies in a folder below the gallery's root, and the gallery must list it without
    // a folder being chosen first.
    ASSERT_TRUE(QDir(root.path()).mkpath("textures"));
    const QString path = root.filePath("textures/tall.png");
    QImage picture(50, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    BvnSetAppSettingValue("ImageGalleryPath", root.path());

    BvnTestPrompts().QueueCommand(CDlgElementButtons::ID_IMAGE_GALLERY);
    BvnTestPrompts().QueueDialog([](QDialog* gallery) {
        auto* list = gallery->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        gallery->accept();
    });
    Click(CDlgElementButtons::IDC_BUTTON_IMAGE);
    // Removed before the checks, so that a failing ASSERT cannot leave the setting pointing to a
    // deleted folder.
    BvnRemoveAppSettingValue("ImageGalleryPath");
    ASSERT_EQ(Kinds(), QList<int>{eImage});
    auto* object = static_cast<CVisualFormElement*>(host->desk->GetObjectAt(0));
    EXPECT_EQ(static_cast<CImageElement*>(object->GetFormElement())->GetImageFile(), path);
    // The picture is 50 by 100, so this time the height must be twice the width. Together with the
    // wide picture, both directions are covered.
    EXPECT_EQ(2 * object->GetRect().Width(), object->GetRect().Height());
}

// Without a help site the group dialog draws no help link, and a screen
// reader is given nothing of it either.
TEST_F(ElementPalette, TheGroupDialogWithoutAHelpSiteGivesAScreenReaderNoHiddenText)
{
    BvnSetAppSettingValue("MakerSiteURL", "");
    // Starts with a text that fails the check below, so the test cannot pass if the dialog never
    // opens.
    QStringList hidden{"not walked"};
    BvnTestPrompts().QueueDialog([&hidden](QDialog* dialog) {
        hidden = BvnHiddenLabelsHeard(dialog);
        BvnSaveWidgetPicture(dialog, "canvaspanel", "group-dialog-without-help-site");
        dialog->reject();
    });
    Click(CDlgElementButtons::IDC_BUTTON_RADIO);
    // Shows that the queued answer was used, which means that the dialog did open.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(hidden.join('\n').toStdString(), "");
}

TEST_F(ElementPalette, TheGroupDialogsLinkOpensTheHelpOnDuplicating)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* link = dialog->findChild<QLabel*>(QString::number(CDlgAddGroupItems::IDC_STATIC_LINK));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->text().contains("See: using the 'duplicate' button"));
        // Clicks near the left end at half height, to hit the text of the link rather than empty
        // space beside it.
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
        dialog->reject();
    });
    Click(CDlgElementButtons::IDC_BUTTON_RADIO);
    // Cleared before the checks, since a failing ASSERT ends the test at once and would leave the
    // help site set.
    BvnSetAppSettingValue("MakerSiteURL", "");
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/using_the_duplicate_feature_2_2.html");
    // The dialog was cancelled after the link was used, so opening the help must not add a group.
    EXPECT_TRUE(Kinds().isEmpty());
}
