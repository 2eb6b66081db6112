#include "DatePicker.h"
#include "PageVisualCanvasDesk2.h"

#include <QAccessible>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include "Buttons.h"
#include "CalcField.h"
#include "CanvasDesk.h"
#include "CanvasDeskTestSupport.h"
#include "CommandEvent.h"
#include "CommonDialogIds.h"
#include "DiagramPropertyDlg.h"
#include "DlgElementButtons.h"
#include "DlgInsertNewPage.h"
#include "EditingBars.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElementPropertyDlg.h"
#include "FormTemplate.h"
#include "InstallSettings.h"
#include "PageBottomBar.h"
#include "PageDialogIds.h"
#include "PagesBar.h"
#include "ProjectTestWizard.h"
#include "PropsDlgFormPage.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "ScriptgenTestSupport.h"
#include "Tabbedsheet.h"
#include "VisualPage.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "canvasdeskids.h"
#include "qtprinters.h"

namespace {

constexpr int kDrawStep = 4;

// The project's wizard on a form named "contact" with visual editing on,
// moved to "Draw the Form" after the test put its elements in.
class DrawPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BvnTestPrompts().Reset();
        Data().SetFormName("contact");
        Data().SetVisualEdit(1);
    }
    CFormData& Data() { return wizard.Data(); }
    CPageVisualCanvasDesk2* Enter()
    {
        EXPECT_TRUE(wizard.MoveTo(kDrawStep));
        page = wizard.Page<CPageVisualCanvasDesk2>(kDrawStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    QList<CRecordingMainWindow::SRequest> Requests() { return wizard.MainWindow().Requests(); }

    // Two pages titled "Contact" and "Payment", for elements put on them
    // before the step is entered.
    void MakeTwoPages()
    {
        MakePages(Data(), 2);
        Data().GetPageContainer()->GetPage(0)->SetPageTitle("Contact");
        Data().GetPageContainer()->GetPage(1)->SetPageTitle("Payment");
    }
    // The step entered in the host made active, so that focus moves and
    // shortcuts behave as on the screen.
    CPageVisualCanvasDesk2* EnterActive()
    {
        if (!Enter())
            return nullptr;
        Activate();
        return page;
    }
    // The host active again, as after a dialog closed.
    void Activate()
    {
        wizard.Host().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard.Host()));
    }
    CCanvasDesk& Canvas() const { return *page->GetCanvas(); }
    template <class T> T* BarControl(unsigned id) const
    {
        auto* control = page->GetBottomBar()->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    CXEdit* BarEdit(unsigned id) const { return BarControl<CXEdit>(id); }
    CQletHyperLink* BarLink(unsigned id) const { return BarControl<CQletHyperLink>(id); }
    CXComboBox* PageCombo() const { return BarControl<CXComboBox>(CPageBottomBar::IDC_COMBO_PAGES); }
    // The texts of the bottom bar's edits the user sees, left to right.
    QStringList BarShows() const
    {
        QStringList shown;
        for (unsigned id : {CPageBottomBar::IDC_EDIT_LEFT, CPageBottomBar::IDC_EDIT_TOP,
                            CPageBottomBar::IDC_EDIT_WIDTH, CPageBottomBar::IDC_EDIT_HEIGHT})
            if (BarEdit(id)->isVisible())
                shown << BarEdit(id)->text();
        return shown;
    }
    // Which of the page switcher's controls show: "Page", combo, "<<", ">>".
    QList<bool> SwitcherShows() const
    {
        return {BarLink(CPageBottomBar::IDC_LINK_PAGE)->isVisible(), PageCombo()->isVisible(),
                BarLink(CPageBottomBar::IDC_LINK_PREV)->isVisible(),
                BarLink(CPageBottomBar::IDC_LINK_NEXT)->isVisible()};
    }
    QStringList ComboItems() const
    {
        QStringList items;
        for (int i = 0; i < PageCombo()->count(); ++i)
            items << PageCombo()->itemText(i);
        return items;
    }
    void TypeInBar(unsigned id, const QString& text)
    {
        CXEdit* edit = BarEdit(id);
        ASSERT_TRUE(edit->isVisible()) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void ClickBarLink(unsigned id)
    {
        CQletHyperLink* link = BarLink(id);
        ASSERT_TRUE(link->isVisible()) << id;
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }
    // The first form object of the shown page that has what the test asks.
    template <class TTest> CVisualFormObject* FindObject(TTest has) const
    {
        for (int i = 0; i < Canvas().GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(Canvas().GetObjectAt(i));
                object && has(object))
                return object;
        return nullptr;
    }
    CVisualFormObject* ObjectOfType(EElementType type) const
    {
        return FindObject([type](CVisualFormObject* object) {
            auto* element = dynamic_cast<CVisualFormElement*>(object);
            return element && element->GetFormElement() &&
                   element->GetFormElement()->GetElementType() == type;
        });
    }
    CVisualFormObject* ObjectNamed(const QString& name) const
    {
        return FindObject([&name](CVisualFormObject* object) { return object->GetName() == name; });
    }
    QStringList SelectedNames() const
    {
        QStringList names;
        for (int i = 0; i < Canvas().GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(Canvas().GetObjectAt(i));
                object && object->IsSelected())
                names << object->GetName();
        return names;
    }
    static QPoint CentreOf(const CRect& rect)
    {
        return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    static QStringList RectTexts(const CRect& rect)
    {
        return {QString::number(rect.left), QString::number(rect.top),
                QString::number(rect.right - rect.left), QString::number(rect.bottom - rect.top)};
    }

    CProjectTestWizard wizard;
    CPageVisualCanvasDesk2* page = nullptr;
};

TEST_F(DrawPage, IsTheContainersFifthStepWithItsBarsAndACanvasWithoutGrid)
{
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(page->GetLabel(), "Draw the Form");
    EXPECT_EQ(page->GetTitle(), "Draw the Form");
    EXPECT_EQ(page->GetIconBitmapID(), 2293u);
    EXPECT_EQ(page->GetHelpFileName(), "draw-form.html");
    QStringList captions;
    for (int i = 0; i < page->GetBarSheet()->GetPageCount(); ++i)
        captions << page->GetBarSheet()->GetTabBar()->tabText(i);
    EXPECT_EQ(captions, QStringList({"  Standard  ", "  Duplicate  ", "  Align  ", "  Above/Below  ",
                                     "  Pages && Sections  "}));
    // The palette starts at the top-left corner of its host.
    EXPECT_EQ(page->GetPalette()->pos(), QPoint(0, 0));
    EXPECT_FALSE(page->GetCanvas()->IsGridVisible());
    // Around the paper the canvas shows the palette's dark shadow colour.
    const QImage grab = page->GetCanvas()->viewport()->grab().toImage();
    EXPECT_EQ(grab.pixelColor(2, 2).rgb(), QApplication::palette().color(QPalette::Shadow).rgb());
    EXPECT_TRUE(page->GetCanvas()->IsCanvasResizable());
    EXPECT_EQ(page->GetVisualElementFactory(), page->GetPalette()->GetVisualElementFactory());
    EXPECT_NE(page->GetVisualElementFactory(), nullptr);
    // The bottom bar starts with its object fields hidden.
    EXPECT_FALSE(page->GetBottomBar()
                     ->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_EDIT_LEFT))
                     ->isVisible());
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-one-page");
}

TEST_F(DrawPage, IsEnabledOnlyForADrawnFormWithVisualEditing)
{
    struct SCase
    {
        int parsed;
        int visualEdit;
        int enabled;
    };
    for (const SCase& c : {SCase{0, 1, 1}, SCase{1, 1, 0}, SCase{0, 0, 0}}) {
        Data().SetIsParsed(c.parsed);
        Data().SetVisualEdit(c.visualEdit);
        auto* drawing = wizard.Page<CPageVisualCanvasDesk2>(kDrawStep);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->IsPageEnabled(), c.enabled) << c.parsed << c.visualEdit;
    }
}

TEST_F(DrawPage, MovingOnRefusesAFormWithoutElementsAndBackAlwaysPasses)
{
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(page->Validate(1), 1);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(page->Validate(0), 0);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, CPageVisualCanvasDesk2::kNoElementsText);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(DrawPage, MovingOnWithValidElementsAsksOnceToSaveTheProject)
{
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52));
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(page->Validate(0), 1);
    const QList<CRecordingMainWindow::SRequest> asked{{WM_ASKSAVEDOCUMENT, 2300, 0}};
    EXPECT_EQ(Requests(), asked);
}

TEST_F(DrawPage, StoringThePageWritesPositionsAndTheFormSizeIntoTheDocument)
{
    CFormElement* box = AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52));
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104));
    ASSERT_NE(Enter(), nullptr);
    CCanvasDesk* canvas = page->GetCanvas();
    ASSERT_TRUE(canvas->SelectItem(box));
    canvas->SetSelectedObjectRect(40, 60, 200, 22);
    // The selected object shows in the bottom bar.
    auto* width = page->GetBottomBar()->findChild<QWidget*>(QString::number(CPageBottomBar::IDC_EDIT_WIDTH));
    EXPECT_TRUE(width->isVisible());
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-selected");
    canvas->ResizeCanvasTo(700, 500);

    // Saving the project stores the shown step first, as leaving it does.
    EXPECT_FALSE(wizard.SaveProject().isEmpty());
    const CElementRect stored = box->GetElementRect();
    EXPECT_EQ(QRect(stored.GetLeft(), stored.GetTop(), stored.GetWidth(), stored.GetHeight()),
              QRect(40, 60, 200, 22));
    EXPECT_EQ(QSize(Data().GetFormWidth(), Data().GetFormHeight()), QSize(700, 500));
}

TEST_F(DrawPage, PaletteObjectsAreMovedWithTheMouseAndSizedFromTheBottomBar)
{
    ASSERT_NE(EnterActive(), nullptr);
    for (unsigned id : {CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_SUBMIT}) {
        auto* add = page->GetPalette()->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(add, nullptr) << id;
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    }
    CVisualFormObject* box = ObjectOfType(eTextBox);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(ObjectOfType(eSubmitButton), nullptr);
    EXPECT_NE(Data().GetElementContainer()->GetElementByName(box->GetName()), nullptr);

    // The palette leaves the box selected with its label; after a click on
    // the paper's corner the box alone is grabbed where the button does not
    // cover it and dragged 30 left and 20 down.
    const CRect placed = box->GetRect();
    const CRect button = ObjectOfType(eSubmitButton)->GetRect();
    QPoint grab(placed.left + 2, CentreOf(placed).y());
    while (grab.x() < placed.right && button.ToQRect().contains(grab))
        ++grab.rx();
    ClickAt(Canvas(), QPoint(4, 4));
    DragFromTo(Canvas(), grab, grab + QPoint(-30, 20));
    const CRect moved = box->GetRect();
    EXPECT_EQ(moved, CRect(placed.left - 30, placed.top + 20, placed.right - 30, placed.bottom + 20));
    EXPECT_EQ(BarShows(), RectTexts(moved));
    EXPECT_TRUE(BarLink(CPageBottomBar::IDC_LINK_NAME)->isVisible());
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NAME)->text(), box->GetName());
    EXPECT_TRUE(BarEdit(CPageBottomBar::IDC_EDIT_WIDTH)->isEnabled());
    EXPECT_FALSE(BarEdit(CPageBottomBar::IDC_EDIT_HEIGHT)->isEnabled()) << "a text box keeps its height";

    // A typed width is one step, which Ctrl+Z takes back.
    TypeInBar(CPageBottomBar::IDC_EDIT_WIDTH, "200");
    EXPECT_EQ(wizard.GetCurrentIndex(), kDrawStep) << "Enter stays in the bar";
    EXPECT_EQ(box->GetRect(), CRect(moved.left, moved.top, moved.left + 200, moved.bottom));
    EXPECT_EQ(BarShows(), RectTexts(box->GetRect()));
    Key(Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->GetRect(), moved);

    // A negative left counts as 0.
    ClickAt(Canvas(), CentreOf(moved));
    TypeInBar(CPageBottomBar::IDC_EDIT_LEFT, "-5");
    EXPECT_EQ(box->GetRect(), CRect(0, moved.top, moved.right - moved.left, moved.bottom));
    EXPECT_EQ(BarShows().value(0), "0");
}

// A radio group's items placed from the palette are selected together;
// moved with the arrows, the bar under the canvas shows no rectangle of one
// item that the move left behind.
TEST_F(DrawPage, TheBarShowsNoStaleRectangleWhenAGroupsItemsAreMovedWithTheKeys)
{
    ASSERT_NE(EnterActive(), nullptr);
    auto* radio =
        page->GetPalette()->findChild<QWidget*>(QString::number(CDlgElementButtons::IDC_BUTTON_RADIO));
    ASSERT_NE(radio, nullptr);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_GT(SelectedNames().size(), 0);
    CDiagramEntity* item = Canvas().GetLastSelectedObject();
    ASSERT_NE(item, nullptr);
    const double left = item->GetLeft();
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    ASSERT_GT(item->GetLeft(), left);
    CXEdit* shownLeft = BarEdit(CPageBottomBar::IDC_EDIT_LEFT);
    if (shownLeft->isVisibleTo(&wizard.Host()))
        EXPECT_EQ(shownLeft->text(), QString::number(int(item->GetLeft())));
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-group-moved-by-keys");
}

// The first element comes to the middle of the scrolled view; the next ones,
// which would lie on it, go below the lowest one, in view and covering none.
TEST_F(DrawPage, PaletteElementsComeToTheMiddleOfTheScrolledViewAndCoverNoOther)
{
    MakePages(Data(), 1, QSize(600, 3000));
    ASSERT_NE(EnterActive(), nullptr);
    Canvas().SetVScroll(1000);
    const CRect visible = Canvas().GetVisibleRect();
    ASSERT_EQ(visible.top, 1000);
    const struct
    {
        unsigned id;
        EElementType kind;
    } cases[] = {
        {CDlgElementButtons::IDC_BUTTON_TEXTBOX, eTextBox},
        {CDlgElementButtons::IDC_BUTTON_MULTILINE, eMultilineText},
        {CDlgElementButtons::IDC_BUTTON_SUBMIT, eSubmitButton},
        {CDlgElementButtons::IDC_BUTTON_LABEL, eFieldLabel},
        {CDlgElementButtons::IDC_BUTTON_TEXTBOX, eTextBox},
    };
    bool first = true;
    for (const auto& c : cases) {
        QSet<CDiagramEntity*> before;
        for (int i = 0; i < Canvas().GetObjectCount(); ++i)
            before.insert(Canvas().GetObjectAt(i));
        auto* add = page->GetPalette()->findChild<QWidget*>(QString::number(c.id));
        ASSERT_NE(add, nullptr) << c.id;
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        CVisualFormElement* added = nullptr;
        for (int i = 0; i < Canvas().GetObjectCount(); ++i)
            if (!before.contains(Canvas().GetObjectAt(i)))
                added = dynamic_cast<CVisualFormElement*>(Canvas().GetObjectAt(i));
        ASSERT_NE(added, nullptr) << c.id;
        ASSERT_EQ(added->GetFormElement()->GetElementType(), c.kind);
        const CRect rect = added->GetRect();
        const int left = visible.left + (visible.Width() - rect.Width()) / 2;
        if (first) {
            const int top = visible.top + (visible.Height() - rect.Height()) / 2;
            EXPECT_EQ(rect, CRect(left, top, left + rect.Width(), top + rect.Height())) << c.id;
        } else {
            EXPECT_EQ(rect.left, left) << c.id;
            for (CDiagramEntity* other : before)
                EXPECT_FALSE(rect.ToQRect().intersects(other->GetRect().ToQRect())) << c.id;
            EXPECT_TRUE(Canvas().GetVisibleRect().ToQRect().contains(rect.ToQRect())) << c.id;
        }
        first = false;
    }
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-palette-scrolled");
}

TEST_F(DrawPage, SeveralObjectsHideTheFieldsAndThePaperShowsTheFormSize)
{
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52));
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104));
    ASSERT_NE(EnterActive(), nullptr);
    const QSize size = Canvas().GetCanvasSize();

    ClickAt(Canvas(), QPoint(70, 40));
    EXPECT_EQ(BarShows(), QStringList({"20", "30", "100", "22"}));
    ClickAt(Canvas(), QPoint(60, 92), Qt::ControlModifier);
    EXPECT_EQ(SelectedNames().size(), 2);
    EXPECT_TRUE(BarShows().isEmpty());
    EXPECT_FALSE(BarLink(CPageBottomBar::IDC_LINK_NAME)->isVisible());

    // The paper away from the objects selects the form: its width and height only.
    ClickAt(Canvas(), QPoint(220, 60));
    EXPECT_TRUE(page->GetBottomBar()->IsFormMode());
    const QStringList formSize{QString::number(size.width()), QString::number(size.height())};
    EXPECT_EQ(BarShows(), formSize);
    EXPECT_FALSE(BarLink(CPageBottomBar::IDC_LINK_NAME)->isVisible());

    // Narrower than the content (20 to 120) snaps back.
    TypeInBar(CPageBottomBar::IDC_EDIT_WIDTH, "90");
    EXPECT_EQ(Canvas().GetCanvasSize(), size);
    EXPECT_EQ(BarShows(), formSize);
    // Wider is one step.
    TypeInBar(CPageBottomBar::IDC_EDIT_WIDTH, QString::number(size.width() + 50));
    EXPECT_EQ(Canvas().GetCanvasSize(), QSize(size.width() + 50, size.height()));
    EXPECT_EQ(BarShows(), QStringList({QString::number(size.width() + 50), formSize[1]}));
    Key(Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Canvas().GetCanvasSize(), size);
    EXPECT_EQ(BarShows(), formSize) << "the bar follows the undone size";

    // The paper's top-right handle dragged 40 to the right: the bar follows.
    DragFromTo(Canvas(), QPoint(size.width(), 0), QPoint(size.width() + 40, 0));
    EXPECT_EQ(Canvas().GetCanvasSize(), QSize(size.width() + 40, size.height()));
    EXPECT_EQ(BarShows(), QStringList({QString::number(size.width() + 40), formSize[1]}));
}

TEST_F(DrawPage, ThePageSwitcherFollowsInsertedAndDeletedPages)
{
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52));
    ASSERT_NE(EnterActive(), nullptr);
    const QList<bool> none{false, false, false, false};
    EXPECT_EQ(SwitcherShows(), none);

    // "New Page" on the pages bar's tab.
    CTabbedsheet* sheet = page->GetBarSheet();
    sheet->GetTabBar()->setCurrentIndex(sheet->GetPageCount() - 1);
    auto* newPage =
        page->GetPagesBar()->findChild<CToolButton*>(QString::number(CPageTopPagesBar::IDC_BUTTON_NEW_PAGE));
    ASSERT_NE(newPage, nullptr);
    ASSERT_TRUE(newPage->isVisible());
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* title = dialog->findChild<CXEdit*>(QString::number(CDlgInsertNewPage::IDC_EDIT_TITLE));
        ASSERT_NE(title, nullptr);
        title->setText("Payment");
        dialog->accept();
    });
    QTest::mouseClick(newPage, Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(Canvas().GetPageCount(), 2);
    EXPECT_EQ(ComboItems(), QStringList({"1", "2"}));

    // On the new last page only the way back shows, named after page 1.
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 1);
    EXPECT_EQ(PageCombo()->currentText(), "2");
    EXPECT_EQ(SwitcherShows(), QList<bool>({true, true, true, false}));
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_PREV)->toolTip(), "Page 1: Untitled Page");
    Canvas().ShowNextPage();
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 1) << "no page after the last";
    EXPECT_EQ(PageCombo()->currentText(), "2");

    ClickBarLink(CPageBottomBar::IDC_LINK_PREV);
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 0);
    EXPECT_EQ(PageCombo()->currentText(), "1");
    EXPECT_EQ(SwitcherShows(), QList<bool>({true, true, false, true}));
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NEXT)->toolTip(), "Page 2: Payment");

    // "2" chosen in the combo shows page 2 and hands the keys to the canvas.
    Activate();
    PageCombo()->setFocus();
    QTest::keyClick(PageCombo(), Qt::Key_Down);
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 1);
    EXPECT_TRUE(Canvas().hasFocus());
    EXPECT_EQ(SwitcherShows(), QList<bool>({true, true, true, false}));

    // A page the canvas inserts itself joins the list too.
    CCanvasDesk::SInsertPageOptions options;
    options.pageTitle = "Thanks";
    Canvas().InsertPage(page->GetVisualElementFactory(), &options);
    EXPECT_EQ(ComboItems(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(PageCombo()->currentText(), "3");

    // The pages bar's "Delete Page" takes the shown page off the list.
    auto* deletePage = page->GetPagesBar()->findChild<CToolButton*>(
        QString::number(CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE));
    ASSERT_NE(deletePage, nullptr);
    ASSERT_TRUE(deletePage->isVisible());
    QTest::mouseClick(deletePage, Qt::LeftButton);
    ASSERT_EQ(Canvas().GetPageCount(), 2);
    EXPECT_EQ(ComboItems(), QStringList({"1", "2"}));
    EXPECT_EQ(PageCombo()->currentIndex(), Canvas().GetCurrentPageIndex());
}

TEST_F(DrawPage, ThePageLinkNamesTheShownPageAndNameOpensTheOneSelectedObject)
{
    MakeTwoPages();
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52), 0);
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104), 0);
    AddFormElement(Data(), eTextBox, "card", CRect(20, 30, 120, 52), 1);
    ASSERT_NE(EnterActive(), nullptr);
    ASSERT_EQ(Canvas().GetPageCount(), 2);
    EXPECT_EQ(ComboItems(), QStringList({"1", "2"}));
    EXPECT_EQ(SwitcherShows(), QList<bool>({true, true, false, true}));
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_PAGE)->toolTip(), "\"Contact\": Click here for page settings");
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NEXT)->toolTip(), "Page 2: Payment");
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-two-pages");

    // The page's settings rename it; the tip follows once the box closes.
    ClickBarLink(CPageBottomBar::IDC_LINK_PAGE);
    QApplication::processEvents();
    CPropsDlgFormPage* settings =
        static_cast<CVisualPage*>(Canvas().GetCurrentContainer())->GetPropertyDialog();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    auto* title = settings->findChild<QLineEdit*>(QString::number(IDC_PAGE_TITLE));
    ASSERT_NE(title, nullptr);
    title->selectAll();
    QTest::keyClicks(title, "Your details");
    QTest::mouseClick(settings->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_PAGE)->toolTip(),
              "\"Your details\": Click here for page settings");

    // "Name" is there only for one selected object and opens its box.
    CVisualFormObject* name = ObjectNamed("name");
    ASSERT_NE(name, nullptr);
    ClickAt(Canvas(), QPoint(70, 40));
    ClickAt(Canvas(), QPoint(60, 92), Qt::ControlModifier);
    EXPECT_FALSE(BarLink(CPageBottomBar::IDC_LINK_NAME)->isVisible());
    BvnSendCommand(page->GetBottomBar(), CPageBottomBar::IDC_LINK_NAME);
    QApplication::processEvents();
    for (const char* each : {"name", "send"}) {
        const CDiagramPropertyDlg* box = ObjectNamed(each)->GetPropertyDialog();
        EXPECT_FALSE(box && box->isVisible()) << each;
    }
    ClickAt(Canvas(), QPoint(220, 60));
    ClickAt(Canvas(), QPoint(70, 40));
    ClickBarLink(CPageBottomBar::IDC_LINK_NAME);
    QApplication::processEvents();
    ASSERT_NE(name->GetPropertyDialog(), nullptr);
    EXPECT_TRUE(name->GetPropertyDialog()->isVisible());
    name->HidePropertiesBox(&Canvas());
}

// Entering the step makes the canvas's objects but none of their property
// boxes: a box is made when the user opens it, by a double click or by
// "Name".
TEST_F(DrawPage, PropertyBoxesAreMadeOnlyWhenOpened)
{
    for (int i = 0; i < 12; ++i)
        AddFormElement(Data(), i % 2 ? eSingleCheckBox : eTextBox, QString("field%1").arg(i),
                       CRect(20, 30 + 40 * i, 120, 52 + 40 * i));
    const auto madeBoxes = [] {
        int made = 0;
        for (QWidget* widget : QApplication::allWidgets())
            made += qobject_cast<CFormElementPropertyDlg*>(widget) ? 1 : 0;
        return made;
    };
    ASSERT_NE(EnterActive(), nullptr);
    EXPECT_EQ(madeBoxes(), 0);

    // A double click: the first click selects, the second opens.
    ClickAt(Canvas(), QPoint(70, 40));
    QTest::mouseDClick(Canvas().viewport(), Qt::LeftButton, {}, Canvas().PageToClient(QPoint(70, 40)));
    QApplication::processEvents();
    CDiagramPropertyDlg* first = ObjectNamed("field0")->GetPropertyDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->findChild<QLineEdit*>(QString::number(IDC_INPUT_NAME))->text(), "field0");
    EXPECT_EQ(madeBoxes(), 1);
    BvnSaveWidgetPicture(first, "canvaspanel", "drawpage-box-made-on-open");
    first->close();

    ClickAt(Canvas(), QPoint(40, 80));
    ClickBarLink(CPageBottomBar::IDC_LINK_NAME);
    QApplication::processEvents();
    CDiagramPropertyDlg* second = ObjectNamed("field1")->GetPropertyDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(madeBoxes(), 2);
    ObjectNamed("field1")->HidePropertiesBox(&Canvas());
}

// A name typed in the box and left with Esc is the document's at once, and
// the bar under the canvas shows it; so does the close box.
TEST_F(DrawPage, ANameLeftWithEscShowsUnderTheCanvasAsTheDocumentHoldsIt)
{
    AddFormElement(Data(), eTextBox, "Textbox1", CRect(20, 30, 120, 52));
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104));
    ASSERT_NE(EnterActive(), nullptr);
    CVisualFormObject* box = ObjectNamed("Textbox1");
    ASSERT_NE(box, nullptr);
    for (const char* typed : {"email", "phone"}) {
        SCOPED_TRACE(typed);
        ClickAt(Canvas(), QPoint(70, 40));
        ClickBarLink(CPageBottomBar::IDC_LINK_NAME);
        QApplication::processEvents();
        CDiagramPropertyDlg* dialog = box->GetPropertyDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        auto* name = dialog->findChild<QLineEdit*>(QString::number(IDC_INPUT_NAME));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, typed);
        if (QString(typed) == "email")
            QTest::keyClick(name, Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_NE(Data().GetElementContainer()->GetElementByName(typed), nullptr);
        EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NAME)->text(), typed);
        BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", QStringLiteral("drawpage-esc-") + typed);
    }
    // One step each, as a close with the button would be.
    Key(Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NAME)->text(), "email");
}

// A property box opened by a double click or by "Name" has the keys in its
// first field, the name, at once: what is typed goes over the name (as after
// a Tab) and Enter keeps it.
TEST_F(DrawPage, APropertyBoxTakesWhatIsTypedInItsFirstFieldAtOnce)
{
    AddFormElement(Data(), eTextBox, "Textbox1", CRect(20, 30, 120, 52));
    ASSERT_NE(EnterActive(), nullptr);
    CVisualFormObject* box = ObjectNamed("Textbox1");
    ASSERT_NE(box, nullptr);
    const struct
    {
        bool byName;
        const char* typed;
    } roads[] = {{false, "email"}, {true, "phone"}, {false, "mobile"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.typed);
        ClickAt(Canvas(), QPoint(70, 40));
        if (road.byName)
            ClickBarLink(CPageBottomBar::IDC_LINK_NAME);
        else
            QTest::mouseDClick(Canvas().viewport(), Qt::LeftButton, {},
                               Canvas().PageToClient(QPoint(70, 40)));
        QApplication::processEvents();
        CDiagramPropertyDlg* dialog = box->GetPropertyDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* name = dialog->findChild<QLineEdit*>(QString::number(IDC_INPUT_NAME));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), name);
        // The keys go where the keyboard's focus is.
        QTest::keyClicks(static_cast<QWidget*>(nullptr), road.typed);
        BvnSaveWidgetPicture(dialog, "canvaspanel", QStringLiteral("drawpage-typed-") + road.typed);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_NE(Data().GetElementContainer()->GetElementByName(road.typed), nullptr);
        EXPECT_EQ(BarLink(CPageBottomBar::IDC_LINK_NAME)->text(), road.typed);
    }
}

// The canvas is no trap for the keyboard: Tab and Shift+Tab leave it to the
// next and the previous control; a palette button pressed with Space puts
// its element on the page off the others (as a click does), selected, with the keys on
// the canvas, where the arrows move it; the menu key and Shift+F10 open the
// menu of the selected element, or of the page, through the prompt service.
TEST_F(DrawPage, TheKeyboardLeavesTheCanvasPlacesPaletteElementsAndOpensTheMenus)
{
    AddFormElement(Data(), eTextBox, "first", CRect(20, 30, 120, 52));
    ASSERT_NE(EnterActive(), nullptr);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QApplication::processEvents();
    };
    const auto tabTo = [&](QWidget* target) {
        for (int press = 0; press < 80 && QApplication::focusWidget() != target; ++press)
            key(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };
    Canvas().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &Canvas());
    key(Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    EXPECT_NE(after, &Canvas());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Canvas());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), &Canvas());
    EXPECT_NE(QApplication::focusWidget(), after);

    auto* textbox =
        page->GetPalette()->findChild<QPushButton*>(QString::number(CDlgElementButtons::IDC_BUTTON_TEXTBOX));
    ASSERT_NE(textbox, nullptr);
    QList<QRect> placed = {ObjectNamed("first")->GetRect().ToQRect()};
    const int elements = Data().GetElementContainer()->GetElementCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(tabTo(textbox));
        const int before = Canvas().GetObjectCount();
        key(Qt::Key_Space);
        ASSERT_EQ(Canvas().GetObjectCount(), before + 1);
        EXPECT_EQ(QApplication::focusWidget(), &Canvas());
        CDiagramEntity* object = Canvas().GetLastSelectedObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(SelectedNames().size(), 1);
        const QRect rect = object->GetRect().ToQRect();
        // Off the others, as a click on the button places it.
        for (const QRect& other : placed)
            EXPECT_NE(rect, other);
        placed.append(rect);
    }
    CDiagramEntity* last = Canvas().GetLastSelectedObject();
    const double left = last->GetLeft();
    key(Qt::Key_Right);
    EXPECT_GT(last->GetLeft(), left);
    EXPECT_EQ(Data().GetElementContainer()->GetElementCount(), elements + 2);
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-keyboard-placed");

    BvnTestPrompts().QueueCommand(0);
    key(Qt::Key_Menu);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SPromptRecord menu = BvnTestPrompts().Last();
    EXPECT_EQ(menu.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(menu.owner, &Canvas());
    EXPECT_TRUE(QRect(Canvas().mapToGlobal(QPoint(0, 0)), Canvas().size()).contains(menu.screenPos));
    QStringList texts;
    for (const SMenuRecordItem& item : menu.menuItems)
        texts.append(item.text);
    EXPECT_TRUE(texts.join('|').contains("Properties")) << texts.join('|').toStdString();
    Canvas().UnselectAll();
    BvnTestPrompts().QueueCommand(0);
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::PopupMenu);
    EXPECT_NE(BvnTestPrompts().Last().menuItems.size(), menu.menuItems.size());
    EXPECT_EQ(QApplication::focusWidget(), &Canvas());
}

// Elements placed from the keyboard cover nothing: each palette button
// pressed with Space puts its element clear of every other (below the last
// one once the middle of the view is taken, the page growing as it must),
// in view; Ctrl+arrows move it by the grid's step, plain arrows by a pixel.
TEST_F(DrawPage, ElementsPlacedFromTheKeyboardCoverNoOtherAndCtrlArrowsMoveByTheGrid)
{
    ASSERT_NE(EnterActive(), nullptr);
    const int canvasHeight = Canvas().GetCanvasHeight();
    const auto button = [this](unsigned id) {
        auto* found = page->GetPalette()->findChild<QPushButton*>(QString::number(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    };
    const unsigned presses[] = {
        CDlgElementButtons::IDC_BUTTON_LABEL,   CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_SUBMIT,  CDlgElementButtons::IDC_BUTTON_MULTILINE,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
        CDlgElementButtons::IDC_BUTTON_TEXTBOX, CDlgElementButtons::IDC_BUTTON_TEXTBOX,
    };
    // The focused palette button shows that it has the focus, and the
    // palette scrolls to the lowest one.
    QPushButton* textbox = button(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    ASSERT_NE(textbox, nullptr);
    Canvas().setFocus();
    const QImage unfocused = textbox->grab().toImage();
    ASSERT_EQ(BvnTabUntil([textbox](QWidget* focus) { return focus == textbox; }), textbox);
    EXPECT_NE(textbox->grab().toImage(), unfocused);
    QPushButton* lowest = textbox;
    for (QPushButton* candidate : page->GetPalette()->findChildren<QPushButton*>())
        if (candidate->isVisible() && candidate->focusPolicy() != Qt::NoFocus && candidate->y() > lowest->y())
            lowest = candidate;
    QWidget* paletteHost = page->GetPalette()->parentWidget();
    ASSERT_EQ(BvnTabUntil([lowest](QWidget* focus) { return focus == lowest; }), lowest);
    const QRect lowestShown(lowest->mapTo(paletteHost, QPoint(0, 0)), lowest->size());
    EXPECT_TRUE(paletteHost->rect().contains(lowestShown))
        << lowestShown.bottom() << " in " << paletteHost->height();
    BvnSaveWidgetPicture(paletteHost, "canvaspanel", "drawpage-palette-focus");
    for (const unsigned id : presses) {
        QPushButton* palette = button(id);
        ASSERT_NE(palette, nullptr);
        palette->setFocus();
        QTest::keyClick(palette, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &Canvas());
        CDiagramEntity* placed = Canvas().GetLastSelectedObject();
        ASSERT_NE(placed, nullptr);
        const QRect rect = placed->GetRect().ToQRect().normalized();
        for (int i = 0; i < Canvas().GetObjectCount(); ++i) {
            CDiagramEntity* other = Canvas().GetObjectAt(i);
            if (other != placed)
                EXPECT_FALSE(rect.intersects(other->GetRect().ToQRect().normalized()))
                    << id << ": " << rect.y() << " meets " << other->GetRect().top;
        }
        EXPECT_TRUE(Canvas().GetVisibleRect().ToQRect().contains(rect)) << id << " at " << rect.y();
        EXPECT_LE(rect.bottom(), Canvas().GetCanvasHeight());
    }
    EXPECT_GT(Canvas().GetCanvasHeight(), canvasHeight) << "a full page grows";
    BvnSaveWidgetPicture(&wizard.Host(), "canvaspanel", "drawpage-keyboard-free-places");

    CDiagramEntity* last = Canvas().GetLastSelectedObject();
    const QSize grid = Canvas().GetGridSize();
    ASSERT_GT(grid.width(), 1);
    struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint moved;
    } const moves[] = {
        {Qt::Key_Right, Qt::ControlModifier, {grid.width(), 0}},
        {Qt::Key_Down, Qt::ControlModifier, {0, grid.height()}},
        {Qt::Key_Left, Qt::ControlModifier, {-grid.width(), 0}},
        {Qt::Key_Up, Qt::ControlModifier, {0, -grid.height()}},
        {Qt::Key_Right, {}, {1, 0}},
        {Qt::Key_Down, {}, {0, 1}},
    };
    for (const auto& move : moves) {
        const QPoint was(int(last->GetLeft()), int(last->GetTop()));
        QTest::keyClick(&Canvas(), move.key, move.modifiers);
        EXPECT_EQ(QPoint(int(last->GetLeft()), int(last->GetTop())) - was, move.moved) << move.key;
    }

    // One more goes below the lowest one on the full page, which grows for
    // it: one Ctrl+Z takes back both the element and the growth, one Ctrl+Y
    // brings both.
    const int objects = Canvas().GetObjectCount();
    const int height = Canvas().GetCanvasHeight();
    QPushButton* more = button(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    ASSERT_NE(more, nullptr);
    more->setFocus();
    QTest::keyClick(more, Qt::Key_Space);
    QApplication::processEvents();
    const int grown = Canvas().GetCanvasHeight();
    ASSERT_EQ(Canvas().GetObjectCount(), objects + 1);
    ASSERT_GT(grown, height);
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Canvas().GetObjectCount(), objects);
    EXPECT_EQ(Canvas().GetCanvasHeight(), height);
    QTest::keyClick(&Canvas(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Canvas().GetObjectCount(), objects + 1);
    EXPECT_EQ(Canvas().GetCanvasHeight(), grown);
    QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Canvas().GetObjectCount(), objects);
    EXPECT_EQ(Canvas().GetCanvasHeight(), height);
}

// A screen reader hears which element is selected, its kind, name and
// place, from the canvas's accessible description as the selection or its
// place changes. (The canvas also sends the description's change; Qt hands
// such notices on only while an assistive technology listens.)
TEST_F(DrawPage, TheCanvasTellsAScreenReaderWhichElementIsSelectedAndWhere)
{
    AddFormElement(Data(), eTextBox, "email", CRect(20, 30, 120, 52));
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104));
    ASSERT_NE(EnterActive(), nullptr);
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&Canvas());
    ASSERT_NE(canvas, nullptr);
    struct
    {
        std::function<void()> act;
        const char* heard;
    } const steps[] = {
        {[&] { ClickAt(Canvas(), QPoint(70, 40)); },
         "Textbox \"email\" selected, left 20, top 30, width 100, height 22"},
        {[&] { QTest::keyClick(&Canvas(), Qt::Key_Right); },
         "Textbox \"email\" selected, left 21, top 30, width 100, height 22"},
        {[&] { QTest::keyClick(&Canvas(), Qt::Key_Right, Qt::ShiftModifier); },
         "Textbox \"email\" selected, left 21, top 30, width 101, height 22"},
        {[&] { ClickAt(Canvas(), QPoint(60, 90)); },
         "Submit button \"send\" selected, left 20, top 80, width 80, height 25"},
        {[&] { QTest::keyClick(&Canvas(), Qt::Key_A, Qt::ControlModifier); }, "2 objects selected"},
    };
    for (const auto& step : steps) {
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(canvas->text(QAccessible::Description), step.heard);
    }
    EXPECT_EQ(canvas->text(QAccessible::Name), "Form");
}

// Each control of the property boxes is named to a screen reader by its
// label (each tab of a box shown in turn); the box opens with Ctrl+Enter on
// the selected object.
TEST_F(DrawPage, EveryControlOfThePropertyBoxesIsNamedByItsLabel)
{
    const struct
    {
        EElementType type;
        const char* name;
    } kinds[] = {{eTextBox, "text"},     {eDecimalField, "number"}, {eMultilineText, "area"},
                 {eHidden, "secret"},    {eDropdownList, "list"},   {eSingleCheckBox, "agree"},
                 {eBoxElement, "box"},   {eHeading, "heading"},     {eSubmitButton, "send"},
                 {eFieldLabel, "label"}, {eDatePicker, "date"},     {eHyperLink, "link"}};
    int top = 10;
    for (const auto& kind : kinds) {
        // The date picker, a component, the factory makes by name only.
        CFormElementFactory factory;
        CFormElement* made =
            kind.type == eDatePicker ? new CDatePicker : factory.CreateFormElement(kind.type);
        ASSERT_NE(made, nullptr) << kind.name;
        AddFormElement(Data(), made, kind.name, CRect(20, top, 140, top + 24));
        top += 34;
    }
    ASSERT_NE(EnterActive(), nullptr);
    QStringList unnamed;
    QString textName;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CVisualFormObject* object = ObjectNamed(kind.name);
        if (!object)
            object = ObjectOfType(kind.type);
        ASSERT_NE(object, nullptr);
        Canvas().SelectObject(object);
        Canvas().setFocus();
        QTest::keyClick(&Canvas(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        CDiagramPropertyDlg* dialog = object->GetPropertyDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        for (const QString& line : BvnUnnamedControls(dialog))
            unnamed << QString(kind.name) + ": " + line;
        for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString& line : BvnUnnamedControls(dialog))
                    unnamed << QString(kind.name) + " / " + tabs->tabText(i) + ": " + line;
            }
            tabs->setCurrentIndex(0);
        }
        if (kind.type == eTextBox) {
            for (const int id : {IDC_INPUT_NAME, IDC_INPUT_DEFAULT_VALUE}) {
                auto* edit = dialog->findChild<QLineEdit*>(QString::number(id));
                ASSERT_NE(edit, nullptr);
                textName += QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name) + "|";
            }
            BvnSaveWidgetPicture(dialog, "canvaspanel", "drawpage-named-textbox");
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
        QApplication::processEvents();
        Activate();
    }
    unnamed.removeDuplicates();
    EXPECT_EQ(unnamed.join("\n").toStdString(), "");
    EXPECT_EQ(textName, "Name:|Default Value:|");
}

TEST_F(DrawPage, MovingOnStopsAtTheFirstInvalidObjectOnALaterPage)
{
    MakeTwoPages();
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52), 0);
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104), 0);
    AddFormElement(Data(), new CCalcField, "total", CRect(20, 30, 120, 52), 1);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_EQ(Canvas().GetCurrentPageIndex(), 0);

    QPushButton* next = wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext);
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard.GetCurrentIndex(), kDrawStep);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.contains("'total'"));
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 1);
    EXPECT_EQ(SelectedNames(), QStringList{"total"});
    EXPECT_EQ(PageCombo()->currentText(), "2");
    EXPECT_TRUE(Requests().isEmpty()) << "no save offered for a refused step";

    // With its formula the form moves on.
    static_cast<CCalcField*>(Data().GetElementContainer()->GetElementByName("total"))->SetFormula("1");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_NE(wizard.GetCurrentIndex(), kDrawStep);
    EXPECT_EQ(Requests().size(), 1);
}

// The canvas paints with the page that shows it, not once before as well.
TEST_F(DrawPage, EnteringTheStepPaintsTheCanvasOnce)
{
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52));
    ASSERT_TRUE(wizard.Start());
    QApplication::processEvents();
    SPaintCounter paints;
    wizard.Page<CPageVisualCanvasDesk2>(kDrawStep)->GetCanvas()->viewport()->installEventFilter(&paints);
    ASSERT_NE(Enter(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(paints.paints, 1);
}

// The canvas is built when the step is first entered: a reopened project is
// saved unchanged before that, and the step then shows every element of each
// page once, also when it is entered again.
TEST_F(DrawPage, AReopenedProjectKeepsItsElementsBeforeAndAfterTheStepIsEntered)
{
    MakeTwoPages();
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52), 0);
    AddFormElement(Data(), eSubmitButton, "send", CRect(20, 80, 100, 104), 0);
    AddFormElement(Data(), eTextBox, "city", CRect(20, 30, 120, 52), 1);
    ASSERT_TRUE(wizard.Start());
    const QString project = wizard.SaveProject();

    CProjectTestWizard reopened;
    ASSERT_EQ(reopened.OpenProject(project), 0u);
    ASSERT_TRUE(reopened.Start());
    page = reopened.Page<CPageVisualCanvasDesk2>(kDrawStep);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Canvas().GetObjectCount(), 0) << "no objects built before the step is entered";
    EXPECT_EQ(reopened.SaveProject(), project);

    const auto shownNames = [this] {
        QStringList names;
        for (int i = 0; i < Canvas().GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(Canvas().GetObjectAt(i)))
                names << object->GetName();
        return names;
    };
    const QStringList firstPage{"name", "send"};
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(reopened.MoveTo(kDrawStep));
        EXPECT_EQ(shownNames(), firstPage);
        EXPECT_EQ(Canvas().GetPageCount(), 2);
        QTest::mouseClick(reopened.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
        ASSERT_NE(reopened.GetCurrentIndex(), kDrawStep);
    }
    ASSERT_TRUE(reopened.MoveTo(kDrawStep));
    Canvas().ShowPage(1, true);
    EXPECT_EQ(shownNames(), QStringList{"city"});
    BvnSaveWidgetPicture(&reopened.Host(), "canvaspanel", "drawpage-reopened-second-page");

    // Stored again, each page keeps its elements.
    reopened.SaveProject();
    CFormPageContainer* pages = reopened.Data().GetPageContainer();
    const auto pageNames = [&reopened, pages](int index) {
        QStringList names;
        CFormPage* formPage = pages->GetPage(index);
        for (int i = 0; formPage && i < formPage->GetElementCount(); ++i)
            if (CFormElement* element = formPage->GetElementAt(reopened.Data().GetElementContainer(), i))
                names << element->GetName();
        return names;
    };
    EXPECT_EQ(pageNames(0), firstPage);
    EXPECT_EQ(pageNames(1), QStringList{"city"});
}

TEST_F(DrawPage, CtrlFSearchesTheFormsElementsWhereverTheKeysAre)
{
    MakeTwoPages();
    AddFormElement(Data(), eTextBox, "name", CRect(20, 30, 120, 52), 0);
    AddFormElement(Data(), eTextBox, "card", CRect(20, 30, 120, 52), 1);
    ASSERT_NE(EnterActive(), nullptr);
    // The canvas, which takes every other key, and a control of the bar.
    for (QWidget* keys : {static_cast<QWidget*>(&Canvas()), static_cast<QWidget*>(PageCombo())}) {
        Activate();
        keys->setFocus();
        QStringList listed;
        BvnTestPrompts().QueueDialog([&listed](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QString::number(IDC_LIST_FIELDS));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            dialog->reject();
        });
        QTest::keyClick(keys, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << keys->metaObject()->className();
        EXPECT_TRUE(listed.contains("name") && listed.contains("card")) << listed.join(',').toStdString();
    }

    // The chosen element's page is shown with the element selected.
    Activate();
    Canvas().setFocus();
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QString::number(IDC_LIST_FIELDS));
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems("card", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        dialog->accept();
    });
    QTest::keyClick(&Canvas(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Canvas().GetCurrentPageIndex(), 1);
    EXPECT_EQ(SelectedNames(), QStringList{"card"});
    EXPECT_EQ(PageCombo()->currentText(), "2");
}

} // namespace

QStringList ElementNames(CFormData& form)
{
    QStringList names;
    for (int i = 0; i < form.GetElementContainer()->GetElementCount(); ++i)
        names << form.GetElementContainer()->GetElementAt(i)->GetName();
    return names;
}

// A look at the step (entered with Next and left with Back, nothing touched)
// leaves the form as it was, for forms drawn on the canvas and for forms
// that never were: the elements keep their order (the order of the fields in
// the mail, the data file and the generated page), their stacking, the form
// its size, and an image button without a picture goes on without one. A
// form not drawn yet gets the page the canvas draws on, in the form's size
// and listing its elements, and is generated as before; a later look stores
// nothing, as none does after the test wizard marked every step seen.
TEST_F(DrawPage, ALookLeavesTheProjectAsItWasSaved)
{
    // Out of position order, as added in the element list or a template; the
    // new project's special fields come first.
    const auto addElements = [](CFormData& form, int onPage, int sendOnPage) {
        AddFormElement(form, eSubmitButton, "send", CRect(20, 200, 100, 224), sendOnPage);
        AddFormElement(form, eTextBox, "email", CRect(20, 80, 220, 102), onPage);
        AddFormElement(form, eTextBox, "name", CRect(20, 30, 220, 52), onPage);
    };
    const auto twoPages = [&addElements](CFormData& form) {
        // The pages wider than the form: left on the second page.
        MakePages(form, 2, QSize(500, 400));
        addElements(form, 0, 1);
        auto* section = new CFormSectionData;
        section->SetRect(20, 120);
        form.GetPageContainer()->GetPage(0)->AddSection(section);
    };
    const auto onePage = [&addElements](CFormData& form) { addElements(form, -1, -1); };

    const struct
    {
        const char* shape;
        std::function<void(CFormData&)> make;
        bool drawn;        // the step was entered and an element moved
        bool fromTemplate; // saved and read as a template
    } shapes[] = {
        {"made in the element list", onePage, false, false},
        {"from a template", onePage, false, true},
        {"on two pages with a section", twoPages, false, false},
        {"drawn on the canvas", onePage, true, false},
        {"drawn on two pages", twoPages, true, false},
    };
    // The look at the project with the text; its text after the look.
    const auto look = [](const QString& text, bool firstLook) {
        CProjectTestWizard wizard;
        EXPECT_EQ(wizard.OpenProject(text), 0u);
        // The project as it stands on the step before the drawing step.
        EXPECT_TRUE(wizard.Start());
        const auto nextIsDrawing = [&wizard] {
            for (int i = wizard.GetCurrentIndex() + 1; i < kDrawStep; ++i)
                if (wizard.Page(i)->IsPageEnabled())
                    return false;
            return true;
        };
        while (!nextIsDrawing())
            QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        const QString before = wizard.SaveProject();
        const QStringList order = ElementNames(wizard.Data());
        // Where the look may store something, what is generated stays.
        const QMap<QString, QByteArray> generated =
            firstLook ? e2e::GeneratedFiles(wizard.Data()) : QMap<QString, QByteArray>();
        EXPECT_FALSE(generated.contains("errors")) << generated.value("errors").toStdString();

        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        EXPECT_EQ(wizard.GetCurrentIndex(), kDrawStep);
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
        EXPECT_LT(wizard.GetCurrentIndex(), kDrawStep);
        EXPECT_EQ(ElementNames(wizard.Data()), order);
        if (firstLook) {
            const QMap<QString, QByteArray> after = e2e::GeneratedFiles(wizard.Data());
            EXPECT_EQ(after.keys(), generated.keys());
            for (auto file = generated.cbegin(); file != generated.cend(); ++file)
                EXPECT_EQ(e2e::FirstDifference(file.value(), after.value(file.key())), "")
                    << file.key().toStdString();
        } else {
            EXPECT_EQ(wizard.ChangesSince(before), "");
        }
        return wizard.SaveProject();
    };
    QTemporaryDir files;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        QString saved;
        QString marked;
        {
            CProjectTestWizard made;
            made.Data().SetFormName("contact");
            made.Data().SetVisualEdit(1);
            shape.make(made.Data());
            if (shape.drawn) {
                ASSERT_TRUE(made.MoveTo(kDrawStep));
                CCanvasDesk* canvas = made.Page<CPageVisualCanvasDesk2>(kDrawStep)->GetCanvas();
                ASSERT_TRUE(canvas->SelectItem(made.Data().GetElementContainer()->GetElementByName("email")));
                canvas->SetSelectedObjectRect(20, 90, 200, 22);
                if (made.Data().HasPages())
                    canvas->ShowPage(1, true);
                // The button sized anew stores no picture: the generator
                // draws it.
                auto* send =
                    dynamic_cast<CFormButton*>(made.Data().GetElementContainer()->GetElementByName("send"));
                ASSERT_TRUE(send && canvas->SelectItem(send));
                canvas->SetSelectedObjectRect(20, 200, 90, 26);
                QTest::mouseClick(made.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
                EXPECT_EQ(ElementNames(made.Data()).mid(8), QStringList({"name", "email", "send"}))
                    << "a form edited on the canvas is put in page and position order";
                EXPECT_EQ(send->GetImageButton()->GetImageFilePath(), "");
            }
            if (shape.fromTemplate) {
                const QString path = files.filePath(QStringLiteral("contact.ftpl"));
                ASSERT_EQ(CTemplateFileObj("A contact form", QString()).SaveFile(path, &made.Data()), 1);
                CProjectTestWizard read;
                ASSERT_EQ(CTemplateFileObj().ReadFile(path, &read.Data()), 1);
                saved = read.SaveProject();
            } else {
                saved = made.SaveProject();
            }
            CProjectTestWizard seen;
            ASSERT_EQ(seen.OpenProject(saved), 0u);
            seen.MarkAllStepsSeen();
            marked = seen.SaveProject();
        }
        // A form not drawn yet gets its page on the first look only.
        const QString looked = look(saved, !shape.drawn);
        look(looked, false);
        look(marked, false);
    }
}
