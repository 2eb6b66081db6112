/*
 * Drives the tool bars of the form canvas with real mouse clicks and checks what each button does
 * to the objects on it. A test puts its elements into the document, makes the canvas, hands a new
 * bar to Show and then presses buttons by id through Click. Results are read back from the canvas
 * as names, rectangles, selection and order. Dialogs and menus are answered from a queue that has
 * to be filled before the click that opens them. Only one bar exists under the canvas at a time,
 * and it is destroyed before the canvas fixture is torn down.
 */
#include "EditingBars.h"
#include "CanvasPanelFixture.h"
#include "CommonDialogIds.h"
#include "QletButton.h"
#include "WidgetPictures.h"
#include <QListWidget>
#include <QTabWidget>

namespace {

// The tool bars below a canvas of two pages, made as the page makes them.
class EditingBarsTest : public CanvasPanelFixture
{
protected:
    // Two pages are needed by the search test, which looks for an element that is not on the page
    // shown first.
    EditingBarsTest() : CanvasPanelFixture(2) {}

    void TearDown() override
    {
        // The bar was given the canvas pointer and the canvas's window, so it has to go before the
        // base class takes down what it made.
        bar.reset();
        CanvasPanelFixture::TearDown();
    }
    // The bar (taken) under the canvas; the canvas must exist.
    template <class TBar> TBar* Show(TBar* made)
    {
        // Deletes the bar shown before, so a pointer returned by an earlier Show must not be used
        // after the next one.
        bar.reset(made);
        made->Create(host->desk->window());
        PlaceTool(made, 0, 600);
        return made;
    }
    // Finds the button by its object name, which is the id in decimal. The ASSERT lines leave only
    // this helper, not the calling test, so a test goes on after a missing or hidden button. Each
    // click also checks that the keyboard focus is back on the canvas, where keys such as Ctrl+Z
    // are handled.
    void Click(unsigned id)
    {
        auto* button = bar->findChild<CToolButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isVisible()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(host->desk->window()->focusWidget(), host->desk.get())
            << "the canvas has the focus after " << id;
    }
    // Selects the objects named, the first as the primary one.
    void SelectOnly(const QStringList& objectNames)
    {
        // Selecting with true adds to the selection, so the old one has to be cleared first. In
        // the list a, b the object a becomes the primary one, which the alignment commands take as
        // their reference.
        host->desk->UnselectAll();
        for (const QString& name : objectNames) {
            CVisualFormObject* object = host->Object(name);
            ASSERT_NE(object, nullptr) << name.toStdString();
            object->Select(true, name == objectNames.first());
        }
    }
    // The object must be on the canvas, as the result of the lookup is used unchecked.
    CRect RectOf(const QString& name) const { return host->Object(name)->GetRect(); }
    QStringList ObjectNames() const
    {
        // The names come in the canvas's own object order, which the z-order test relies on.
        // Objects that are not form objects are left out.
        QStringList found;
        for (int i = 0; i < host->desk->GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(host->desk->GetObjectAt(i)))
                found.append(object->GetName());
        return found;
    }
    // Boxes named a, b, c... of the first page at the given left and right
    // edges, 20 high; then the canvas.
    void MakeBoxes(const QList<QPair<int, int>>& spans)
    {
        // One letter is used up per span: the spans 20 to 120 and 200 to 300 give a and b. The
        // boxes go into the document before the canvas is made from it.
        char name = 'a';
        for (const auto& [left, right] : spans)
            AddFormElement(document, eBoxElement, QString(QChar(name++)), CRect(left, 100, right, 120), 0);
        MakeDesk();
    }

    std::unique_ptr<QWidget> bar;
};

} // namespace

TEST_F(EditingBarsTest, EachBarShowsAllItsButtonsInOneRow)
{
    MakeDesk();
    // With a help site, so the how-to button shows as well.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    // All four bars are constructed here, while the help site is set. Show then takes them over
    // one by one.
    const struct
    {
        CTabPage* made;
        const char* name;
        int buttons;
    } bars[] = {
        {new CPageTopStdBar(host->desk.get(), &document), "standard", 7},
        {new CPageTopDuplicatebar(host->desk.get()), "duplicate", 4},
        {new CPageTopAlignBar(host->desk.get()), "align", 9},
        {new CPageTopAboveBelow(host->desk.get()), "abovebelow", 4},
    };
    for (const auto& entry : bars) {
        Show(entry.made);
        const QList<CToolButton*> buttons = bar->findChildren<CToolButton*>();
        ASSERT_EQ(buttons.size(), entry.buttons) << entry.name;
        // Holds the right edge of the button before. Each button must start at or after it, so the
        // check also demands that the buttons are found in their order from left to right.
        int right = 0;
        for (CToolButton* button : buttons) {
            EXPECT_TRUE(button->isVisible()) << entry.name;
            EXPECT_FALSE(button->GetTooltipText().isEmpty()) << entry.name;
            EXPECT_GE(button->x(), right) << "no overlap in " << entry.name;
            EXPECT_LE(button->geometry().right(), bar->width()) << entry.name;
            EXPECT_EQ(button->y(), buttons.front()->y()) << entry.name;
            right = button->geometry().right();
        }
        EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", entry.name).isEmpty());
    }
    // The test on the missing help site sets nothing itself and expects the how-to button hidden,
    // so the address must not stay behind.
    BvnSetAppSettingValue("MakerSiteURL", "");
}

TEST_F(EditingBarsTest, ShowGridSwitchesTheGridAndSnappingTogether)
{
    MakeDesk();
    Show(new CPageTopStdBar(host->desk.get(), &document));
    Click(CPageTopStdBar::IDC_BUTTON_GRID);
    EXPECT_TRUE(host->desk->IsGridVisible());
    EXPECT_TRUE(host->desk->GetSnapToGrid());
    // The second click covers the way back: both the grid and the snapping must go off again, not
    // just one of them.
    Click(CPageTopStdBar::IDC_BUTTON_GRID);
    EXPECT_FALSE(host->desk->IsGridVisible());
    EXPECT_FALSE(host->desk->GetSnapToGrid());
}

TEST_F(EditingBarsTest, UndoAndRedoTheLastStepAndTellTheEventsSink)
{
    MakeBoxes({{20, 120}, {200, 300}});
    Show(new CPageTopStdBar(host->desk.get(), &document));
    SelectOnly({"b"});
    host->desk->DeleteAllSelected();
    ASSERT_EQ(ObjectNames(), QStringList{"a"});
    // Drops what the setup and the deletion reported, so that the calls found below come from the
    // two buttons.
    host->events.calls.clear();

    Click(CPageTopStdBar::IDC_BUTTON_UNDO);
    EXPECT_EQ(ObjectNames(), (QStringList{"a", "b"}));
    EXPECT_TRUE(host->events.calls.contains("raw 13")) << host->events.calls.join('|').toStdString();
    Click(CPageTopStdBar::IDC_BUTTON_REDO);
    EXPECT_EQ(ObjectNames(), QStringList{"a"});
    EXPECT_TRUE(host->events.calls.contains("raw 14")) << host->events.calls.join('|').toStdString();
}

TEST_F(EditingBarsTest, WithoutADocumentTabOrderAndCustomCodeAreHidden)
{
    MakeDesk();
    // The cast gives both entries the same pointer type, without which the list in the loop could
    // not be deduced. The bar is made twice, first without and then with a document, and the two
    // buttons must follow that.
    for (CFormData* given : {static_cast<CFormData*>(nullptr), &document}) {
        Show(new CPageTopStdBar(host->desk.get(), given));
        for (unsigned id : {CPageTopStdBar::IDC_BUTTON_TABINDEX, CPageTopStdBar::IDC_BUTTON_CUSTOM_CODE})
            EXPECT_EQ(bar->findChild<CToolButton*>(QString::number(id))->isVisible(), given != nullptr) << id;
        // Undo works on the canvas alone, so it has to be there in both rounds.
        EXPECT_TRUE(
            bar->findChild<CToolButton*>(QString::number(CPageTopStdBar::IDC_BUTTON_UNDO))->isVisible());
    }
}

TEST_F(EditingBarsTest, CustomCodeOpensTheFormsCodeOnItsSecondTab)
{
    MakeDesk();
    Show(new CPageTopStdBar(host->desk.get(), &document));
    QWidget* owner = nullptr;
    // Starts at a value no tab has, so the test fails if the dialog never opens.
    int shownTab = -1;
    // Runs while Click is still waiting for the dialog. What it sees is copied into the locals,
    // because the dialog is gone once the click returns, and reject ends the wait.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Custom Code");
        owner = dialog->parentWidget();
        auto* tabs = dialog->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        shownTab = tabs->currentIndex();
        dialog->reject();
    });
    Click(CPageTopStdBar::IDC_BUTTON_CUSTOM_CODE);
    EXPECT_EQ(owner, bar.get());
    EXPECT_EQ(shownTab, 1);
}

TEST_F(EditingBarsTest, FindShowsTheChosenElementsPageWithItSelectedAlone)
{
    AddFormElement(document, eTextBox, "first", CRect(10, 10, 110, 30), 0);
    AddFormElement(document, eTextBox, "zip", CRect(10, 60, 110, 80), 1);
    AddFormElement(document, eTextBox, "city", CRect(10, 100, 110, 120), 1);
    MakeDesk();
    auto* standard = Show(new CPageTopStdBar(host->desk.get(), &document));
    // Selects the objects of the first page, so that the final check can tell a replaced selection
    // from one that was merely added to.
    host->desk->SelectAll();

    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    Click(CPageTopStdBar::IDC_BUTTON_FIND);
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 0) << "a cancelled search changes nothing";

    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QString::number(IDC_LIST_FIELDS));
        ASSERT_NE(list, nullptr);
        // An exact match is asked for, so the entry in the list must be the bare element name.
        const QList<QListWidgetItem*> found = list->findItems("zip", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        dialog->accept();
    });
    // The page's Ctrl+F comes the same way.
    standard->OnBnClickedButtonFind();
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 1);
    // Walks all objects of the canvas as it stands after the page change, so a second selected
    // object would show up in the list.
    QStringList selected;
    for (int i = 0; i < host->desk->GetObjectCount(); ++i)
        if (host->desk->GetObjectAt(i)->IsSelected())
            selected.append(static_cast<CVisualFormObject*>(host->desk->GetObjectAt(i))->GetName());
    EXPECT_EQ(selected, QStringList{"zip"});
}

TEST_F(EditingBarsTest, CopyPasteAndDuplicatePlaceSelectedCopiesTenRightAndBelow)
{
    MakeBoxes({{20, 120}, {200, 300}});
    Show(new CPageTopDuplicatebar(host->desk.get()));
    // The first round copies and pastes, the second duplicates. Both start from the original
    // boxes, so the second must give the same rectangles again, not ones moved by twenty.
    for (const bool duplicate : {false, true}) {
        SelectOnly({"a", "b"});
        const int before = host->desk->GetObjectCount();
        if (duplicate) {
            Click(CPageTopDuplicatebar::IDC_BUTTON_DUPLICATE);
        } else {
            Click(CPageTopDuplicatebar::IDC_BUTTON_COPY);
            EXPECT_EQ(host->desk->GetObjectCount(), before) << "copying adds nothing";
            Click(CPageTopDuplicatebar::IDC_BUTTON_PASTE);
        }
        ASSERT_EQ(host->desk->GetObjectCount(), before + 2) << duplicate;
        QList<CRect> pasted;
        for (int i = 0; i < host->desk->GetObjectCount(); ++i) {
            CDiagramEntity* object = host->desk->GetObjectAt(i);
            // New objects are expected at the end of the order. With 2 objects before, indexes 2
            // and 3 are the copies and must be selected, while the originals at 0 and 1 must have
            // lost their selection.
            EXPECT_EQ(object->IsSelected(), i >= before) << i;
            if (i >= before)
                pasted.append(object->GetRect());
        }
        // Sorted by left edge, so the check does not depend on which copy was added first.
        std::sort(pasted.begin(), pasted.end(),
                  [](const CRect& x, const CRect& y) { return x.left < y.left; });
        EXPECT_EQ(pasted, (QList<CRect>{CRect(30, 110, 130, 130), CRect(210, 110, 310, 130)})) << duplicate;
    }
}

TEST_F(EditingBarsTest, EachClipboardCommandFirstHidesTheOpenPropertyBox)
{
    // An open property box that counts how often it is hidden.
    struct SCountingBox : IObjectWithProprtiesBox
    {
        int hidden = 0;
        void HidePropertiesBox(IDiagramEditor*) override { ++hidden; }
    } box;
    MakeBoxes({{20, 120}});
    Show(new CPageTopDuplicatebar(host->desk.get()));
    // The order matters: Copy fills the clipboard before Paste needs it, and Cut comes last
    // because it removes the object that every round selects.
    for (unsigned id : {CPageTopDuplicatebar::IDC_BUTTON_COPY, CPageTopDuplicatebar::IDC_BUTTON_PASTE,
                        CPageTopDuplicatebar::IDC_BUTTON_DUPLICATE, CPageTopDuplicatebar::IDC_BUTTON_CUT}) {
        SelectOnly({"a"});
        // Set to zero after the selection, so that only what the button itself causes is counted.
        // The box is announced anew for each button.
        box.hidden = 0;
        host->desk->OnPropertiesBoxShown(&box);
        Click(id);
        EXPECT_EQ(box.hidden, 1) << id;
    }
}

TEST_F(EditingBarsTest, CutThenUndoBringsTheObjectsBack)
{
    MakeBoxes({{20, 120}, {200, 300}, {400, 500}});
    Show(new CPageTopDuplicatebar(host->desk.get()));
    SelectOnly({"a", "c"});
    Click(CPageTopDuplicatebar::IDC_BUTTON_CUT);
    EXPECT_EQ(ObjectNames(), QStringList{"b"});
    QTest::keyClick(host->desk.get(), Qt::Key_Z, Qt::ControlModifier);
    // Sorted, because undo is asked only to bring the objects back, not to restore a certain
    // order.
    QStringList names = ObjectNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(RectOf("c"), CRect(400, 100, 500, 120));

    // What was cut can be pasted.
    host->desk->UnselectAll();
    // Undo must leave the clipboard as it was: the 3 restored boxes and the 2 pasted ones make 5.
    Click(CPageTopDuplicatebar::IDC_BUTTON_PASTE);
    EXPECT_EQ(host->desk->GetObjectCount(), 5);
}

TEST_F(EditingBarsTest, AcrossSpacesThreeObjectsEvenlyAsOneUndoStep)
{
    MakeBoxes({{0, 10}, {30, 40}, {100, 110}});
    Show(new CPageTopAlignBar(host->desk.get()));
    // Too few objects: nothing changes.
    SelectOnly({"a", "b"});
    // Spacing needs at least three objects, since the outer two stay where they are and only those
    // between them can move.
    Click(CPageTopAlignBar::IDC_BUTTON_ACROSS);
    SelectOnly({"c"});
    // Aligning needs a second object beside the primary one, so a single selected box must stay in
    // place.
    Click(CPageTopAlignBar::IDC_BUTTON_LEFT);
    EXPECT_EQ(RectOf("b").left, 30);
    EXPECT_EQ(RectOf("c").left, 100);

    // The gaps 20 and 60 average 40.
    SelectOnly({"a", "b", "c"});
    // The gaps run from right edge to left edge: 10 to 30 is 20 and 40 to 100 is 60. With an
    // average of 40, b starts at 10 + 40 = 50.
    Click(CPageTopAlignBar::IDC_BUTTON_ACROSS);
    EXPECT_EQ(RectOf("a"), CRect(0, 100, 10, 120));
    EXPECT_EQ(RectOf("b"), CRect(50, 100, 60, 120));
    EXPECT_EQ(RectOf("c"), CRect(100, 100, 110, 120));
    host->desk->Undo();
    EXPECT_EQ(RectOf("b").left, 30);
}

TEST_F(EditingBarsTest, AlignmentButtonsMoveTheSelectionToThePrimaryObject)
{
    // a is the reference: 20 to 120 across, 100 to 120 down.
    const struct
    {
        // Box b is 50 wide. Left puts it at 20 to 70, Right at 120 - 50 = 70 to 120, and Width
        // keeps its left edge at 200 and takes over a's width of 100.
        unsigned id;
        CRect moved; // b, first 200 to 250 across, 100 to 120 down, after
    } cases[] = {
        {CPageTopAlignBar::IDC_BUTTON_LEFT, CRect(20, 100, 70, 120)},
        {CPageTopAlignBar::IDC_BUTTON_RIGHT, CRect(70, 100, 120, 120)},
        {CPageTopAlignBar::IDC_BUTTON_WIDTH, CRect(200, 100, 300, 120)},
    };
    MakeBoxes({{20, 120}, {200, 250}});
    Show(new CPageTopAlignBar(host->desk.get()));
    for (const auto& entry : cases) {
        SelectOnly({"a", "b"});
        Click(entry.id);
        EXPECT_EQ(RectOf("b"), entry.moved) << entry.id;
        EXPECT_EQ(RectOf("a"), CRect(20, 100, 120, 120)) << entry.id;
        // Each case starts from b's first place, so a single undo must take back the whole
        // command.
        host->desk->Undo();
        EXPECT_EQ(RectOf("b"), CRect(200, 100, 250, 120)) << entry.id;
    }
}

TEST_F(EditingBarsTest, ZOrderButtonsMoveTheOneSelectedObject)
{
    MakeBoxes({{20, 120}, {200, 300}, {400, 500}});
    Show(new CPageTopAboveBelow(host->desk.get()));
    SelectOnly({"a", "b"});
    // The command takes exactly one object, so with two selected the order must not change.
    Click(CPageTopAboveBelow::IDC_BUTTON_TOP);
    EXPECT_EQ(ObjectNames(), (QStringList{"a", "b", "c"})) << "two selected: nothing";

    // The steps build on each other, and the last name is the topmost object. From a, b, c, Top
    // moves a to the end, Down takes it back one place, Bottom puts it first and Up raises it by
    // one.
    const struct
    {
        unsigned id;
        QStringList order;
    } steps[] = {
        {CPageTopAboveBelow::IDC_BUTTON_TOP, {"b", "c", "a"}},
        {CPageTopAboveBelow::IDC_BUTTON_DOWN, {"b", "a", "c"}},
        {CPageTopAboveBelow::IDC_BUTTON_BOTTOM, {"a", "b", "c"}},
        {CPageTopAboveBelow::IDC_BUTTON_UP, {"b", "a", "c"}},
    };
    // Selected once for all steps, so every move must also keep a selected for the next click.
    SelectOnly({"a"});
    for (const auto& step : steps) {
        Click(step.id);
        EXPECT_EQ(ObjectNames(), step.order) << step.id;
    }
}

TEST_F(EditingBarsTest, WithoutAHelpSiteTheHowToButtonIsHidden)
{
    MakeDesk();
    Show(new CPageTopStdBar(host->desk.get(), &document));
    auto* howTo = bar->findChild<CToolButton*>(QString::number(CPageTopStdBar::IDC_BUTTON_HOWTO));
    ASSERT_NE(howTo, nullptr);
    // Asks for the button's own state, as isVisible would also be false if just the bar were off
    // screen.
    EXPECT_TRUE(howTo->isHidden());
}

TEST_F(EditingBarsTest, HowToCommandsOpenTheirHelpPages)
{
    MakeDesk();
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    Show(new CPageTopStdBar(host->desk.get(), &document));
    // Answers the menu that the button opens, so it has to be queued before the click.
    BvnTestPrompts().QueueCommand(CPageTopStdBar::ID_HOWTO_FORM_SIZE);
    Click(CPageTopStdBar::IDC_BUTTON_HOWTO);
    // Cleared before the checks, because a failing ASSERT would leave the test without reaching a
    // later line.
    BvnSetAppSettingValue("MakerSiteURL", "");
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().menuId, unsigned(CPageTopStdBar::IDR_MENU_HOWTO));
    EXPECT_EQ(BvnTestPrompts().Last().menuItems.size(), 5);
    // The opener records the address instead of showing a page. It must be the site from the
    // setting followed by the path of the chosen help page.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/how_to_change_the_form_size.html");
}
