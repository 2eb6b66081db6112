// The generic wizard driven as a user would: through DoModal, the buttons,
// the keys and the step list.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DlgGenericWizard.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "WizSheetHandler.h"
#include "WizStepView.h"
#include "WizardTestPages.h"
#include "testsettings.h"

namespace {
// Holds the pages and runs a wizard over them. A test adds its pages, then passes Run() a function
// that acts as the user; afterwards the pages can still be asked what was validated and saved.
class GenericWizardTest : public ::testing::Test
{
protected:
    // Page ids count up from 5000 in the order of adding. The returned reference stays valid when
    // more pages are added, since the vector moves only the pointers, but not after m_pages is
    // cleared.
    CTestWizardPage& AddPage(const QString& label, const QString& title, const QString& text = QString())
    {
        m_pages.push_back(
            std::make_unique<CTestWizardPage>(5000 + unsigned(m_pages.size()), label, title, text));
        return *m_pages.back();
    }
    CTestWizardPage& Page(int i) { return *m_pages[size_t(i)]; }
    // Runs a wizard over the pages; drive gets it shown and must close it.
    int Run(const std::function<void(CDlgGenericWizard*)>& drive, QWidget* parent = nullptr)
    {
        // Each run has its own wizard, which is gone when Run() returns, so drive must not keep
        // the pointer it is given.
        CDlgGenericWizard wizard("Publish", parent);
        for (auto& page : m_pages)
            wizard.AddPage(page.get());
        // Queued before DoModal(), which blocks until the wizard closes. Capturing by reference is
        // fine, as both objects live until then.
        BvnTestPrompts().QueueDialog([&](QDialog*) { drive(&wizard); });
        return wizard.DoModal();
    }

    // The pages outlive the wizard, as their owners keep them.
    std::vector<std::unique_ptr<CTestWizardPage>> m_pages;
};

// The buttons carry their numeric id as object name. The result is null when the wizard has no
// button of that id.
QPushButton* Button(QWidget* wizard, int id)
{
    return wizard->findChild<QPushButton*>(QString::number(id));
}

TEST_F(GenericWizardTest, MovesThroughThreePagesAndFinishesWithTheLastPageSaved)
{
    AddPage("Website", "Where the form goes", "The address of the web site the form is installed on.");
    AddPage("Mail sender and the server that sends the form's mails", "Sending mails");
    AddPage(QString(), "Ready");
    const int result = Run([&](CDlgGenericWizard* w) {
        QPushButton* back = Button(w, CDlgGenericWizard::IDC_BUTTON_BACK);
        QPushButton* next = Button(w, CDlgGenericWizard::IDC_BUTTON_NEXT);
        QPushButton* finish = Button(w, CDlgGenericWizard::IDC_BUTTON_FINISH);
        // The title is made of the wizard's name, " : " and the title of the page, and it changes
        // with each page. The page's label is not used for it.
        EXPECT_EQ(w->windowTitle(), "Publish : Where the form goes");
        EXPECT_FALSE(back->isEnabled());
        EXPECT_TRUE(next->isEnabled());
        EXPECT_FALSE(finish->isEnabled());
        EXPECT_TRUE(Page(0).isVisible());
        EXPECT_TRUE(Page(0).Edit()->hasFocus());
        QTest::keyClicks(Page(0).Edit(), "https://www.example.org");
        BvnSaveWidgetPicture(w, "widgetry", "page1");

        QTest::mouseClick(next, Qt::LeftButton);
        // Next saves the page it leaves, so the text is there long before Finish.
        EXPECT_EQ(Page(0).savedText, "https://www.example.org");
        EXPECT_EQ(w->windowTitle(), "Publish : Sending mails");
        EXPECT_TRUE(Page(1).isVisible());
        EXPECT_FALSE(Page(0).isVisible());
        BvnSaveWidgetPicture(w, "widgetry", "page2");

        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(finish->isEnabled());
        EXPECT_TRUE(back->isEnabled());
        // A page that names no label.
        EXPECT_EQ(w->GetStepView()->GetVisibleButton(2)->GetLabel(), "No Name");
        BvnSaveWidgetPicture(w, "widgetry", "page3");

        QTest::mouseClick(back, Qt::LeftButton);
        // The number passed to a page's validation tells the direction: 1 when going back, 0 when
        // going on or finishing.
        EXPECT_EQ(Page(2).validations, QList<int>{1});
        // Finish became available on the last page and stays so after going back from it.
        EXPECT_TRUE(finish->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::keyClicks(Page(2).Edit(), "done");
        QTest::mouseClick(finish, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Page(2).savedText, "done");
    // The 1 comes from Back and the 0 from Finish. Coming to the page a second time adds no
    // validation of its own.
    EXPECT_EQ(Page(2).validations, QList<int>({1, 0}));
}

// Return in a page's box goes on as Next, and Alt+N and Alt+B move as Next
// and Back do, typing nothing into the box; on the last page Return closes
// nothing; Cancel closes without saving the page shown.
TEST_F(GenericWizardTest, ReturnAndTheAccessKeysGoOnAndCancelClosesWithoutSavingTheCurrentPage)
{
    AddPage("One", "First");
    AddPage("Two", "Second");
    AddPage("Three", "Third");
    const int result = Run([&](CDlgGenericWizard* w) {
        w->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the access keys below are sent to that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClicks(Page(0).Edit(), "typed");
        // Return does the whole work of Next: it validates with 0, saves the text and shows the
        // following page.
        QTest::keyClick(Page(0).Edit(), Qt::Key_Return);
        EXPECT_EQ(Page(0).validations, QList<int>{0});
        EXPECT_EQ(Page(0).savedText, "typed");
        ASSERT_TRUE(Page(1).isVisible());
        // Sent to whatever has the focus after the change of page, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        ASSERT_TRUE(Page(0).isVisible());
        // An access key that also reached the edit could have added its letter to "typed".
        EXPECT_EQ(Page(0).Edit()->text(), "typed");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(Page(1).isVisible());
        EXPECT_EQ(Page(0).Edit()->text(), "typed");
        QTest::keyClicks(Page(1).Edit(), "second");
        // The Enter key of the number pad has a key code different from Return, so it needs a
        // check of its own.
        QTest::keyClick(Page(1).Edit(), Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_TRUE(Page(2).isVisible());
        EXPECT_EQ(Page(1).savedText, "second");
        EXPECT_EQ(BvnAccessKeyClashes(w), QStringList{});
        BvnSaveWidgetPicture(w, "widgetry", "return-last-page");
        // The last page has no next one, and Return does not stand in for Finish: the wizard stays
        // open and the page is not even validated.
        QTest::keyClick(Page(2).Edit(), Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(Page(2).validations.isEmpty());
        QTest::mouseClick(Button(w, CDlgGenericWizard::IDC_BUTTON_CANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Page 2 was shown but left by Cancel, while pages 0 and 1 keep what was saved on the way.
    EXPECT_EQ(Page(2).saves, 0);
}

TEST_F(GenericWizardTest, FinishNeedsTheCurrentPageToPass)
{
    // An answer of 0 makes the page refuse to be left.
    AddPage("Only", "Only page").validateAnswer = 0;
    const int result = Run([&](CDlgGenericWizard* w) {
        // The first page shown is the last one: Finish is there at once.
        QPushButton* finish = Button(w, CDlgGenericWizard::IDC_BUTTON_FINISH);
        EXPECT_TRUE(finish->isEnabled());
        QTest::mouseClick(finish, Qt::LeftButton);
        // A refusal stops Finish before anything is saved, and the wizard stays open for another
        // try.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Page(0).saves, 0);
        Page(0).validateAnswer = 1;
        QTest::mouseClick(finish, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Page(0).saves, 1);
}

TEST_F(GenericWizardTest, PagesServeASecondWizardWithTheirControls)
{
    AddPage("One", "First");
    // Kept across both runs, so the second wizard can be checked to show the very same edit and
    // not a new one.
    QLineEdit* edit = nullptr;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Run([&](CDlgGenericWizard* w) {
            EXPECT_EQ(Page(0).parentWidget(), w);
            EXPECT_TRUE(Page(0).isVisible());
            if (!edit)
                edit = Page(0).Edit();
            EXPECT_EQ(Page(0).Edit(), edit);
            w->reject();
        });
        // The wizard must give its pages back before it is destroyed. Qt deletes the children of a
        // widget with it, and a page still parented to the wizard would be deleted a second time
        // by m_pages.
        EXPECT_EQ(Page(0).parentWidget(), nullptr);
    }
}

TEST_F(GenericWizardTest, TheStepListJumpsToPagesShownBeforeAndFollowsAPageThatDisablesAnother)
{
    AddPage("One", "First");
    AddPage("Two", "Second");
    AddPage("Three", "Third");
    Run([&](CDlgGenericWizard* w) {
        CWizStepView* steps = w->GetStepView();
        ASSERT_EQ(steps->GetVisibleButtonCount(), 3);
        // Takes the index among the visible steps, not the page number, and clicks just inside the
        // corner of that step. The rectangle is read at each click, because the steps can move.
        auto clickStep = [&](int visibleIndex) {
            const CRect r = steps->GetVisibleButton(visibleIndex)->GetRect();
            QTest::mouseClick(steps->viewport(), Qt::LeftButton, {}, QPoint(r.left + 5, r.top + 3));
        };
        // Page 2 was never loaded: its step does nothing.
        clickStep(2);
        EXPECT_EQ(w->GetSheetHandler()->GetCurrentPage(), &Page(0));
        QTest::mouseClick(Button(w, CDlgGenericWizard::IDC_BUTTON_NEXT), Qt::LeftButton);
        // A click on an earlier step counts as going back, so page 1 is validated with 1, as with
        // the Back button.
        clickStep(0);
        EXPECT_EQ(w->GetSheetHandler()->GetCurrentPage(), &Page(0));
        EXPECT_EQ(Page(1).validations, QList<int>{1});
        // Page 1 was shown before, so the list may jump forward to it, unlike page 2 above.
        clickStep(1);
        EXPECT_EQ(w->GetSheetHandler()->GetCurrentPage(), &Page(1));

        // Page 1 disables page 2: its step goes, the buttons stay.
        const int secondBottom = steps->GetVisibleButton(0)->GetRect().bottom;
        // The page's answer has to change before the event is triggered, since the event is what
        // makes the wizard look at the pages again.
        Page(2).enabled = 0;
        Page(1).TriggerPageSequenceChangeEvent();
        ASSERT_EQ(steps->GetVisibleButtonCount(), 2);
        EXPECT_EQ(steps->GetVisibleButton(1)->GetRect().top, secondBottom + 18);
        EXPECT_TRUE(Button(w, CDlgGenericWizard::IDC_BUTTON_NEXT)->isEnabled());
        EXPECT_TRUE(Button(w, CDlgGenericWizard::IDC_BUTTON_BACK)->isEnabled());
        // One character for each page in the order of adding: the first two enabled, the third
        // not. The disabled page keeps its place in the string though its step is gone.
        EXPECT_EQ(w->GetPageEnabledStates(), "110");
        w->reject();
    });
}

TEST_F(GenericWizardTest, KeepsTheTemplateSizeForPagesThatFitAndGrowsForWiderPages)
{
    AddPage("One", "First");
    int areaWidth = 0;
    Run([&](CDlgGenericWizard* w) {
        EXPECT_EQ(w->size(), QSize(644, 283));
        // The second half needs a page wider than the area, so the width of the area is read here
        // and carried out of the run.
        areaWidth = w->findChild<QWidget*>(QString::number(CDlgGenericWizard::IDC_PAGE_AREA))->width();
        // The page fills the page area, down to 10 pixels above the buttons.
        const QRect cancel = Button(w, CDlgGenericWizard::IDC_BUTTON_CANCEL)->geometry();
        EXPECT_EQ(Page(0).geometry().right(), cancel.right());
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With the button
        // at 250, rows 240 to 249 would be free and the page would end at 239.
        EXPECT_EQ(Page(0).geometry().bottom(), cancel.top() - 10 - 1);
        w->reject();
    });
    ASSERT_GT(areaWidth, 0);

    // The first wizard is gone by now, so its page can be deleted; the second wizard then gets the
    // wide page alone.
    m_pages.clear();
    // 40 pixels wider than the area but low enough to fit, so the wizard may grow by exactly 40 in
    // width and not in height.
    AddPage("Wide", "Wide page").fixedSize = QSize(areaWidth + 40, 100);
    QWidget owner;
    owner.setGeometry(50, 60, 900, 700);
    owner.show();
    Run(
        [&](CDlgGenericWizard* w) {
            EXPECT_EQ(w->size(), QSize(644 + 40, 283));
            const QPoint offCentre = w->frameGeometry().center() - owner.frameGeometry().center();
            // The sum of the horizontal and vertical distance. Two pixels are allowed, as centres
            // of even and odd sizes are rounded to whole pixels.
            EXPECT_LE(offCentre.manhattanLength(), 2)
                << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
                << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " in "
                << owner.frameGeometry().x() << "," << owner.frameGeometry().y() << " "
                << owner.frameGeometry().width() << "x" << owner.frameGeometry().height();
            EXPECT_EQ(Page(0).width(), areaWidth + 40);
            BvnSaveWidgetPicture(w, "widgetry");
            w->reject();
        },
        &owner);
}

TEST_F(GenericWizardTest, F1AsksForTheCurrentPagesHelpPage)
{
    // The setting outlives this test's wizard, so it is removed again at the end to keep it out of
    // other tests.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    AddPage("One", "First").help = "x.html";
    AddPage("Two", "Second");
    Run([&](CDlgGenericWizard* w) {
        // F1 is pressed in the page, in the step list and on a button: wherever the focus is, the
        // help of the current page opens.
        QTest::keyClick(Page(0).Edit(), Qt::Key_F1);
        QTest::keyClick(w->GetStepView()->viewport(), Qt::Key_F1);
        QTest::keyClick(Button(w, CDlgGenericWizard::IDC_BUTTON_NEXT), Qt::Key_F1);
        ASSERT_EQ(BvnTestOpener().Records().size(), 3);
        for (const auto& record : BvnTestOpener().Records())
            EXPECT_EQ(record.url.toString(), "https://maker.example.org/forms/help/v40/x.html");

        QTest::mouseClick(Button(w, CDlgGenericWizard::IDC_BUTTON_NEXT), Qt::LeftButton);
        QTest::keyClick(Page(1).Edit(), Qt::Key_F1);
        QTest::keyClick(w, Qt::Key_F1);
        // The second page names no help, so the count stays at 3. The wizard must not fall back on
        // the help of the page shown before.
        EXPECT_EQ(BvnTestOpener().Records().size(), 3);
        w->reject();
    });
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST_F(GenericWizardTest, F1WithoutAHelpSiteDoesNothing)
{
    BvnSetAppSettingValue("MakerSiteURL", "");
    AddPage("One", "First").help = "x.html";
    Run([&](CDlgGenericWizard* w) {
        // The recorder also notes dialogs that are shown, so it is cleared once the wizard is up;
        // what it holds afterwards can only come from F1.
        BvnTestPrompts().Reset();
        QTest::keyClick(Page(0).Edit(), Qt::Key_F1);
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_TRUE(BvnTestPrompts().Records().isEmpty())
            << BvnTestPrompts().MessageTexts().join("; ").toStdString();
        EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
        w->reject();
    });
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST_F(GenericWizardTest, GivesItsButtonsByKindAndTellsTheCallbackOnce)
{
    // Counts the calls and keeps the wizard passed in, so that both a repeated call and a wrong
    // pointer would be noticed.
    struct CInitCounter : IDlgGenericWizard
    {
        int calls = 0;
        CDlgGenericWizard* wizard = nullptr;
        void OnWizardInit(CDlgGenericWizard* w) override
        {
            ++calls;
            wizard = w;
        }
    } callback;
    AddPage("One", "First");
    CDlgGenericWizard wizard("Publish");
    wizard.AddPage(&Page(0));
    // A null page is ignored: the enabled states below have one character, for the one real page.
    wizard.AddPage(nullptr);
    wizard.SetCallback(&callback);
    EXPECT_EQ(wizard.GetPageEnabledStates(), "1");
    BvnTestPrompts().QueueDialog([&](QDialog*) {
        // Pairs each kind of button with the id it must have. The last two numbers belong to no
        // kind, and their id 0 stands for no button.
        const struct
        {
            int type;
            int id;
        } buttons[] = {
            {CWizsheetUIInterface::ButtonNext, CDlgGenericWizard::IDC_BUTTON_NEXT},
            {CWizsheetUIInterface::ButtonBack, CDlgGenericWizard::IDC_BUTTON_BACK},
            {CWizsheetUIInterface::ButtonFinish, CDlgGenericWizard::IDC_BUTTON_FINISH},
            {CWizsheetUIInterface::ButtonCancel, CDlgGenericWizard::IDC_BUTTON_CANCEL},
            {0, 0},
            {5, 0},
        };
        for (const auto& b : buttons) {
            QPushButton* button = wizard.GetButton(CWizsheetUIInterface::EButtonType(b.type));
            // For a number without a button both sides are an empty string, so a null pointer is
            // compared without being used.
            EXPECT_EQ(button ? button->objectName() : QString(), b.id ? QString::number(b.id) : QString())
                << b.type;
        }
        wizard.reject();
    });
    wizard.DoModal();
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(callback.wizard, &wizard);
    // The wizard is recorded under its dialog number, which is the name that tests and prompts
    // know it by.
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2587");
}
} // namespace
