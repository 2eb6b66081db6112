#include "PageVisualCanvasDesk2.h"

#include "CanvasDesk.h"
#include "CanvasDeskTestSupport.h"
#include "DlgElementButtons.h"
#include "FormData.h"
#include "PageBottomBar.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "Tabbedsheet.h"
#include "WidgetPictures.h"
#include "XComboBox.h"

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

} // namespace
