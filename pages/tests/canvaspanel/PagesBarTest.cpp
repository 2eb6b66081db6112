/*
 * Drives the bar of page buttons through mouse clicks, menu choices and direct commands, and
 * checks what they do to the canvas, the document and the bar itself. The fixture fills a
 * document, then puts a canvas, a factory and the bar on top of it. Answers to dialogs, message
 * boxes and menus are queued before the click that opens them, since they are used up while that
 * click is still running. Undo and redo go to the canvas as keys, because page changes made from
 * the bar land in the canvas's own history.
 */
#include "PagesBar.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>

#include "CanvasPanelFixture.h"
#include "CommandEvent.h"
#include "CommonDialogIds.h"
#include "DlgInsertNewPage.h"
#include "PropsDlgFormPage.h"
#include "QletButton.h"
#include "VisualElementFactory.h"
#include "VisualPage.h"
#include "WidgetPictures.h"
#include "XEdit.h"

namespace {

// Hidden while the form has no pages and shown once the bar knows of some. The buttons for a new
// page and a new section stay out of this list, as ExpectPageOnlyButtons wants them visible in
// both cases.
constexpr unsigned kPagesBarPageOnly[] = {
    CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE,
    CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS,
    CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS,
    CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE,
};

// The pages bar under a canvas, on the palette's kind of factory, after the
// page's Load handed it the document.
class PagesBarTest : public CanvasPanelFixture
{
protected:
    void TearDown() override
    {
        // The bar was given raw pointers to the canvas and the factory, and the factory one to the
        // canvas, so they go in this order and before the base class tears down.
        bar.reset();
        factory.reset();
        CanvasPanelFixture::TearDown();
    }
    // pages pages titled "A", "B"... each with a box named as its title in
    // lower case; then the canvas and the bar.
    void MakeBar(int pages = 1)
    {
        MakePages(document, pages);
        for (int i = 0; i < pages; ++i) {
            const QString title(QChar('A' + i));
            // A form with a single page counts as one without pages, so it gets no title. Its box
            // is still named "a". With three pages the titles are A, B, C and the boxes a, b, c,
            // one on each page.
            if (pages > 1)
                document.GetPageContainer()->GetPage(i)->SetPageTitle(title);
            AddFormElement(document, eBoxElement, title.toLower(), CRect(20, 20, 120, 60), i);
        }
        // Must come before the next two lines, which hand host->desk to the factory and the bar.
        MakeDesk();
        factory = std::make_unique<CVisualElementFactory>(&document, nullptr, host->desk.get());
        bar = std::make_unique<CPageTopPagesBar>(host->desk.get(), factory.get());
        bar->Create(host->desk->window());
        PlaceTool(bar.get(), 0, 600);
        // The bar takes the number of pages from here. Pages added later without going through the
        // bar do not change its buttons until it is next used.
        bar->SetDocument(&document);
    }
    // Buttons are found by object name, which is the id in decimal. The result is null if the bar
    // has no such button.
    CToolButton* Button(unsigned id) const { return bar->findChild<CToolButton*>(QString::number(id)); }
    // Pass false for canvasGetsFocus when the click opens a menu or a box that may keep the focus.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void Click(unsigned id, bool canvasGetsFocus = true)
    {
        CToolButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isVisible()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        if (canvasGetsFocus) {
            EXPECT_EQ(host->desk->window()->focusWidget(), host->desk.get()) << "focus after " << id;
        }
    }
    // The command chosen from the menu of button id.
    void Choose(unsigned button, int command)
    {
        BvnTestPrompts().QueueCommand(command);
        Click(button, false);
    }
    void ExpectPageOnlyButtons(bool shown) const
    {
        for (unsigned id : kPagesBarPageOnly)
            EXPECT_EQ(Button(id)->isVisible(), shown) << id;
        EXPECT_TRUE(Button(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE)->isVisible());
        EXPECT_TRUE(Button(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION)->isVisible());
    }
    // Every shown button has the width its icon and whole caption need, and
    // the bar holds them all.
    void ExpectWholeCaptions() const
    {
        // As drawn: once the bar's row has laid the buttons out.
        QCoreApplication::sendPostedEvents();
        for (CToolButton* button : bar->findChildren<CToolButton*>()) {
            // Hidden buttons get no place in the row, so their geometry says nothing.
            if (!button->isVisible())
                continue;
            // The least width without margins: a caption of 80 pixels with an icon of 16 needs 96,
            // and the strict comparison below then asks for at least 97.
            const int need = button->fontMetrics().horizontalAdvance(button->text()) + button->iconSize().width();
            EXPECT_GT(button->width(), need) << button->text().toStdString();
            EXPECT_LE(button->geometry().right(), bar->width()) << button->text().toStdString();
        }
    }
    // The canvas's and the document's page titles, which must agree.
    QString PageTitles()
    {
        // Each side is walked by its own page count, so a page missing on one side shows up as
        // well as a wrong order: "BC" against "ABC". Some tests call this for the comparison
        // alone.
        QString canvas;
        QString form;
        CFormPageContainer* pages = document.GetPageContainer();
        for (int i = 0; i < host->desk->GetPageCount(); ++i)
            canvas += host->desk->GetPageTitle(i);
        for (int i = 0; i < pages->GetPageCount(); ++i)
            form += pages->GetPage(i)->GetPageTitle();
        EXPECT_EQ(canvas, form);
        return canvas;
    }
    QString ShownTitle() const { return host->desk->GetCurrentPageTitle(); }
    void Undo() { Key(*host->desk, Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(*host->desk, Qt::Key_Y, Qt::ControlModifier); }
    static QCheckBox* Check(QDialog* dialog, unsigned id)
    {
        return dialog->findChild<QCheckBox*>(QString::number(id));
    }
    static CXEdit* TitleEdit(QDialog* dialog)
    {
        return dialog->findChild<CXEdit*>(QString::number(CDlgInsertNewPage::IDC_EDIT_TITLE));
    }
    static void PressOk(QDialog* dialog)
    {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }

    // Declared before the bar so that the bar, which points to it, is also destroyed first when
    // the members go by themselves.
    std::unique_ptr<CVisualElementFactory> factory;
    std::unique_ptr<CPageTopPagesBar> bar;
};

} // namespace

TEST_F(PagesBarTest, NewPageOnAClientSideOnlyFormOnlyExplains)
{
    document.SetSeverSideProcessingReqd(0);
    MakeBar();
    BvnTestPrompts().QueueButton(IDOK);
    Click(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    // Exactly one record means the message box came up and the dialog for a new page did not.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, CPageTopPagesBar::kClientSideOnlyText);
    // The canvas counts one page even for a form without pages, which is why HasPages is checked
    // separately.
    EXPECT_EQ(host->desk->GetPageCount(), 1);
    EXPECT_FALSE(document.HasPages());
    ExpectPageOnlyButtons(false);
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "pagesbar-nopages").isEmpty());
}

TEST_F(PagesBarTest, TheFirstNewPageSplitsTheFormAndPutsTheWidgetsOnBothPages)
{
    MakeBar();
    ExpectPageOnlyButtons(false);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Insert a New Page");
        EXPECT_EQ(TitleEdit(dialog)->text(), "Untitled Page");
        // The starting choices decide what is expected after OK: the four ticked widgets must
        // appear on the new page, the two others must not.
        const struct
        {
            unsigned id;
            bool checked;
        } initial[] = {
            {CDlgInsertNewPage::IDC_CHECK_NEXT, true},      {CDlgInsertNewPage::IDC_CHECK_PREV, true},
            {CDlgInsertNewPage::IDC_CHECK_TITLE_BOX, true}, {CDlgInsertNewPage::IDC_CHECK_PAGE_NUMBER, true},
            {CDlgInsertNewPage::IDC_CHECK_SAVE, false},     {CDlgInsertNewPage::IDC_CHECK_PROGRESS, false},
        };
        for (const auto& entry : initial)
            EXPECT_EQ(Check(dialog, entry.id)->isChecked(), entry.checked) << entry.id;
        EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvaspanel", "insertnewpage").isEmpty());
        // Every text of the box is heard on one line, the note too.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QString heard = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            EXPECT_FALSE(heard.contains('\n')) << heard.toStdString();
            // simplified() trims the ends and folds runs of white space into one blank, so
            // equality rules out stray blanks as well as line breaks.
            EXPECT_EQ(heard, heard.simplified()) << heard.toStdString();
        }
        PressOk(dialog);
    });
    Click(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    // Shows that the dialog really opened. Without this, a click that did nothing would skip the
    // checks inside the lambda unnoticed.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);

    ASSERT_EQ(document.GetPageContainer()->GetPageCount(), 2);
    PageTitles();
    EXPECT_EQ(host->desk->GetPageTitle(1), "Untitled Page");
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 1);
    // Kinds() is read while the new page is shown, and again below after switching to the first
    // page.
    const QList<int> second = Kinds();
    for (int kind : {eFormPageTitle, eNextButton, ePrevButton, eFormPageNumber})
        EXPECT_TRUE(second.contains(kind)) << kind;
    EXPECT_FALSE(second.contains(eSaveAndCloseButton));
    EXPECT_FALSE(second.contains(ePageProgressBox));
    host->desk->ShowPage(0, true);
    const QList<int> first = Kinds();
    EXPECT_TRUE(first.contains(eNextButton));
    EXPECT_TRUE(first.contains(eFormPageNumber));
    EXPECT_FALSE(first.contains(ePrevButton)) << "no way back from the first page";
    ExpectPageOnlyButtons(true);
    // The bar makes room for the buttons it shows now.
    ExpectWholeCaptions();
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "pagesbar-pages").isEmpty());
}

// A form that has pages when it is opened shows every button's caption whole.
TEST_F(PagesBarTest, AFormOfTwoPagesShowsEveryCaptionWhole)
{
    MakeBar(2);
    // No button was clicked yet, so the bar must have found the pages in SetDocument.
    ExpectPageOnlyButtons(true);
    ExpectWholeCaptions();
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "pagesbar-two-pages").isEmpty());
}

TEST_F(PagesBarTest, ABlankTitleKeepsTheDialogAndCancelKeepsTheOptions)
{
    MakeBar();
    // A page made elsewhere since the bar learned the document.
    CCanvasDesk::SInsertPageOptions plain;
    plain.pageTitle = "Made elsewhere";
    // Goes straight to the canvas, so the bar still hides the page-only buttons. The click below
    // brings them up even though its dialog is cancelled.
    host->desk->InsertPage(factory.get(), &plain);
    ExpectPageOnlyButtons(false);

    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // Blanks alone count as no title: OK raises the message box and leaves the dialog open.
        TitleEdit(dialog)->setText("   ");
        PressOk(dialog);
        EXPECT_TRUE(dialog->isVisible());
        Check(dialog, CDlgInsertNewPage::IDC_CHECK_NEXT)->setChecked(false);
        TitleEdit(dialog)->setText("Never");
        dialog->reject();
    });
    // Second in the queue because the message box opens from within PressOk, while the dialog's
    // own answer is still running.
    BvnTestPrompts().QueueButton(IDOK);
    Click(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    // The message box closes first, within the dialog.
    EXPECT_EQ(BvnTestPrompts().Records()[0].kind, EPromptKind::MessageBox);
    EXPECT_EQ(BvnTestPrompts().Records()[0].messageBox.text, CDlgInsertNewPage::kNoTitleText);
    // The box was unticked before the cancel, so a true value shows that a cancelled dialog does
    // not write its choices back.
    EXPECT_TRUE(bar->GetInsertOptions().nextButton);
    EXPECT_EQ(host->desk->GetPageCount(), 2);
    ExpectPageOnlyButtons(true);

    // OK with changed choices: the next page offers them again, untitled.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        Check(dialog, CDlgInsertNewPage::IDC_CHECK_NEXT)->setChecked(false);
        Check(dialog, CDlgInsertNewPage::IDC_CHECK_SAVE)->setChecked(true);
        // The blanks around the title are dropped: the page is called "Payment".
        TitleEdit(dialog)->setText("  Payment  ");
        PressOk(dialog);
    });
    Click(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    EXPECT_EQ(ShownTitle(), "Payment");
    EXPECT_TRUE(Kinds().contains(eSaveAndCloseButton));
    EXPECT_FALSE(Kinds().contains(eNextButton));
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(TitleEdit(dialog)->text(), "Untitled Page");
        EXPECT_FALSE(Check(dialog, CDlgInsertNewPage::IDC_CHECK_NEXT)->isChecked());
        EXPECT_TRUE(Check(dialog, CDlgInsertNewPage::IDC_CHECK_SAVE)->isChecked());
        dialog->reject();
    });
    Click(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    // The first page, "Made elsewhere" and "Payment". Neither cancelled dialog added one.
    EXPECT_EQ(host->desk->GetPageCount(), 3);
}

TEST_F(PagesBarTest, DeletingThePageIsUndoneWithItsObjectsAndRedone)
{
    MakeBar(3);
    // Kept to compare addresses later. The element leaves the container on deletion, so it must
    // not be read through this pointer until the undo has put it back.
    CFormElement* a = document.GetElementContainer()->GetElementByName("a");
    Click(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE);
    EXPECT_EQ(PageTitles(), "BC");
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 0);
    EXPECT_EQ(ShownTitle(), "B");
    EXPECT_EQ(document.GetElementContainer()->GetElementByName("a"), nullptr);

    Undo();
    EXPECT_EQ(PageTitles(), "ABC");
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 0);
    ASSERT_NE(host->Object("a"), nullptr);
    // The undo returns the same element, not a copy.
    EXPECT_EQ(document.GetElementContainer()->GetElementByName("a"), a);
    // Writes the canvas back to the page first, so the count of 1 below shows that the undo
    // neither lost the box nor doubled it.
    host->desk->SaveCurrentPage();
    CFormPage* first = document.GetPageContainer()->GetPage(0);
    ASSERT_EQ(first->GetElementCount(), 1);
    EXPECT_EQ(first->GetElementAt(document.GetElementContainer(), 0), a);

    Redo();
    EXPECT_EQ(PageTitles(), "BC");
    EXPECT_EQ(ShownTitle(), "B");
    // The canvas goes with the removal on its undo stack.
}

TEST_F(PagesBarTest, AnUndoneRemovalGoesWithTheCanvas)
{
    MakeBar(2);
    host->desk->ShowPage(1, true);
    Click(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE);
    EXPECT_EQ(PageTitles(), "A");
    // The only page stays.
    Click(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE);
    EXPECT_EQ(PageTitles(), "A");
    // One undo is enough to bring B back, so the refused second deletion left no step. The test
    // ends with the removal undone, the opposite state to the test before.
    Undo();
    EXPECT_EQ(PageTitles(), "AB");
    EXPECT_EQ(ShownTitle(), "B");
    ASSERT_NE(host->Object("b"), nullptr);
}

TEST_F(PagesBarTest, TheMoveMenuGreysWhatCannotMove)
{
    MakeBar(3);
    const struct
    {
        int shown;
        bool up;
        bool down;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& entry : cases) {
        host->desk->ShowPage(entry.shown, true);
        // Clears the records of the round before, so that exactly one menu is expected each time.
        BvnTestPrompts().Reset();
        Choose(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, 0);
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().menuId, unsigned(CPageTopPagesBar::IDR_MENU_MOVE_PAGE));
        QHash<int, bool> enabled;
        for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
            enabled.insert(item.commandId, item.enabled);
        // Also guards the lookups below: for a missing command, operator[] would give false and
        // could pass for a greyed item.
        ASSERT_EQ(enabled.size(), 4);
        EXPECT_EQ(enabled[CPageTopPagesBar::ID_MOVE_PAGE_UP], entry.up) << entry.shown;
        EXPECT_EQ(enabled[CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP], entry.up) << entry.shown;
        EXPECT_EQ(enabled[CPageTopPagesBar::ID_MOVE_PAGE_DOWN], entry.down) << entry.shown;
        EXPECT_EQ(enabled[CPageTopPagesBar::ID_MOVE_PAGE_TO_BOTTOM], entry.down) << entry.shown;
    }
}

TEST_F(PagesBarTest, PageMovesChangeBothOrdersAndAreUndone)
{
    MakeBar(3);
    // Every round starts from "ABC". Page 1 to the top gives "BAC" with B now at 0; page 0 to the
    // bottom gives "BCA" with A now at 2.
    const struct
    {
        int shown;
        int command;
        const char* order;
        int shownAfter;
    } cases[] = {
        {1, CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP, "BAC", 0},
        {1, CPageTopPagesBar::ID_MOVE_PAGE_UP, "BAC", 0},
        {0, CPageTopPagesBar::ID_MOVE_PAGE_DOWN, "BAC", 1},
        {0, CPageTopPagesBar::ID_MOVE_PAGE_TO_BOTTOM, "BCA", 2},
        // Sent as commands past the greyed items: nothing moves.
        {2, CPageTopPagesBar::ID_MOVE_PAGE_DOWN, "ABC", 2},
        {2, CPageTopPagesBar::ID_MOVE_PAGE_TO_BOTTOM, "ABC", 2},
        {0, CPageTopPagesBar::ID_MOVE_PAGE_UP, "ABC", 0},
        {0, CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP, "ABC", 0},
    };
    for (const auto& entry : cases) {
        host->desk->ShowPage(entry.shown, true);
        const QString shownBefore = ShownTitle();
        BvnSendCommand(bar.get(), entry.command);
        EXPECT_EQ(PageTitles(), entry.order) << entry.command << " on " << entry.shown;
        EXPECT_EQ(host->desk->GetCurrentPageIndex(), entry.shownAfter) << entry.command;
        EXPECT_EQ(ShownTitle(), shownBefore) << entry.command;
        // Only a real move is undone. An undo after a refused one would take back something else
        // or nothing, and the next round needs "ABC" again.
        if (QString(entry.order) != "ABC") {
            Undo();
            EXPECT_EQ(PageTitles(), "ABC") << entry.command;
            EXPECT_EQ(host->desk->GetCurrentPageIndex(), entry.shown) << entry.command;
            EXPECT_EQ(ShownTitle(), shownBefore) << entry.command;
        }
    }
    // The moves that could not happen left no step: one redo is all there is.
    Redo();
    // This is the fourth case, the last real move. A step recorded by any of the four refused
    // commands after it would have replaced it as the one to redo.
    EXPECT_EQ(PageTitles(), "BCA");
}

TEST_F(PagesBarTest, PageAndObjectMovesShareOneHistory)
{
    MakeBar(2);
    host->desk->ShowPage(1, true);
    // Used until the end of the test, across the page move and both undos, so reordering pages
    // must keep the objects of the shown page alive.
    CVisualFormObject* box = host->Object("b");
    ASSERT_NE(box, nullptr);
    const CRect before = box->GetRect();
    host->desk->UnselectAll();
    box->Select(true, true);
    Key(*host->desk, Qt::Key_Right);
    ASSERT_NE(box->GetRect(), before);
    Choose(CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP);
    EXPECT_EQ(PageTitles(), "BA");

    Undo();
    EXPECT_EQ(PageTitles(), "AB");
    // The first undo takes back only the page move; the box stays where the arrow key put it until
    // the second.
    EXPECT_NE(box->GetRect(), before);
    Undo();
    EXPECT_EQ(box->GetRect(), before);
    EXPECT_EQ(PageTitles(), "AB");
}

TEST_F(PagesBarTest, PageWidgetsAreAddedCentredAsOneStepEach)
{
    MakeBar(2);
    const struct
    {
        int command;
        int kind;
    } widgets[] = {
        {CPageTopPagesBar::ID_WIDGET_NEXT, eNextButton},
        {CPageTopPagesBar::ID_WIDGET_PREV, ePrevButton},
        {CPageTopPagesBar::ID_WIDGET_SAVE, eSaveAndCloseButton},
        {CPageTopPagesBar::ID_WIDGET_PROGRESS, ePageProgressBox},
        {CPageTopPagesBar::ID_WIDGET_PAGE_NUMBER, eFormPageNumber},
        {CPageTopPagesBar::ID_WIDGET_PAGE_TITLE, eFormPageTitle},
    };
    const QList<int> before = Kinds();
    for (const auto& entry : widgets) {
        Choose(CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, entry.command);
        EXPECT_EQ(BvnTestPrompts().Last().menuId, unsigned(CPageTopPagesBar::IDR_MENU_PAGE_WIDGETS));
        EXPECT_EQ(host->desk->window()->focusWidget(), host->desk.get()) << entry.command;
        // The new widget must be last in the list, which is also why the object with the highest
        // index is taken next.
        ASSERT_EQ(Kinds(), before + QList<int>{entry.kind}) << entry.command;
        CDiagramEntity* added = host->desk->GetObjectAt(host->desk->GetObjectCount() - 1);
        EXPECT_TRUE(added->IsSelected());
        const CRect rect = added->GetRect();
        // For a centred widget left + right equals the canvas width. The 2 allows the centre to be
        // one pixel off, since each pixel of shift changes the sum by 2.
        EXPECT_LE(std::abs(rect.left + rect.right - host->desk->GetCanvasWidth()), 2)
            << "centred: " << entry.command;
        Undo();
        EXPECT_EQ(Kinds(), before) << entry.command;
    }
}

TEST_F(PagesBarTest, AddSectionAndPageSettingsActOnTheShownPage)
{
    MakeBar(2);
    host->desk->ShowPage(1, true);
    const int objects = host->desk->GetObjectCount();
    Click(CPageTopPagesBar::IDC_BUTTON_ADD_SECTION);
    EXPECT_EQ(host->desk->GetObjectCount(), objects + 1);
    Undo();
    EXPECT_EQ(host->desk->GetObjectCount(), objects);

    Click(CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS, false);
    // Lets events posted by the click run before the properties box is looked for.
    QApplication::processEvents();
    auto* page = static_cast<CVisualPage*>(host->desk->GetCurrentContainer());
    ASSERT_NE(page->GetPropertyDialog(), nullptr);
    EXPECT_TRUE(page->GetPropertyDialog()->isVisible());
    EXPECT_NE(host->desk->window()->focusWidget(), host->desk.get());
    // Closes the box so that it is not still open when the fixture takes the canvas down.
    page->HidePropertiesBox(host->desk.get());
}
