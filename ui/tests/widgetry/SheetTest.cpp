// Property sheets: the settings sheet with only OK and Cancel, pages made
// when first shown, and the white sheet inside a page.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "PromptService.h"
#include "RecordingPrompts.h"
#include "SettingsSheet.h"
#include "StringTable.h"
#include "WidgetPictures.h"
#include "XPropertySheet.h"
#include "XTabCtrl.h"

namespace {
// An options page that records what the sheet told it.
class COptionsTestPage : public CXPropertyPage
{
public:
    // The title is set here because the sheet can take the page before OnInitDialog has run, and
    // OnInitDialog reads it back for its label.
    explicit COptionsTestPage(const QString& title, bool accepts = true) : m_bAccepts(accepts)
    {
        setWindowTitle(title);
    }
    QCheckBox* m_pCheck = nullptr;
    int m_nOK = 0;
    int m_nCancel = 0;

    // A fixed answer: false makes the sheet stay open when OK is pressed while this page is
    // active.
    bool OnKillActive() override { return m_bAccepts; }
    void OnOK() override { ++m_nOK; }
    void OnCancel() override { ++m_nCancel; }

protected:
    // Runs when the page is made, not when it is added, so m_pCheck stays null on a page whose tab
    // was never shown.
    bool OnInitDialog() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Settings of " + windowTitle(), this));
        m_pCheck = new QCheckBox("Check the names of elements", this);
        layout->addWidget(m_pCheck);
        layout->addWidget(new QLineEdit("C:/MyForms", this));
        layout->addStretch();
        return true;
    }

private:
    bool m_bAccepts;
};

QPushButton* Button(CPropertySheet& sheet, int id)
{
    // The sheet's buttons carry their decimal id as object name. The result is null when no button
    // has that id.
    return sheet.findChild<QPushButton*>(QString::number(id));
}
} // namespace

TEST(SettingsSheet, OnlyOKAndCancelShowRightAlignedWhateverTheWidth)
{
    BvnRegisterStrings({{62010, "Options"}});
    COptionsTestPage general("General"), code("Code");
    CSettingsSheet sheet(62010u);
    sheet.AddPage(&general);
    sheet.AddPage(&code);

    // The steps are queued before DoModal because that call blocks until the sheet closes; the
    // lambda runs while it is open.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Options");
        QPushButton* ok = Button(sheet, IDOK);
        QPushButton* cancel = Button(sheet, IDCANCEL);
        ASSERT_TRUE(ok && cancel);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(cancel->isVisible());
        // Apply and Help do exist as buttons, so they are found and must be hidden rather than
        // absent.
        EXPECT_FALSE(Button(sheet, CPropertySheet::kApplyNowId)->isVisible());
        EXPECT_FALSE(Button(sheet, CPropertySheet::kHelpId)->isVisible());
        EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "widgetry").isEmpty());
        // The first width is the sheet's own, then a wider and a narrow one. At 720, Cancel must
        // end at x 714 and OK must end 6 pixels left of where Cancel begins.
        for (int width : {sheet.width(), 720, 260}) {
            dialog->resize(width, dialog->height());
            EXPECT_EQ(cancel->x() + cancel->width(), width - 6) << width;
            EXPECT_EQ(ok->x() + ok->width(), cancel->x() - 6) << width;
            EXPECT_EQ(ok->y(), cancel->y()) << width;
            EXPECT_EQ(cancel->y() + cancel->height(), dialog->height() - 6) << width;
        }
        // The second page is made only when its tab is first shown.
        EXPECT_TRUE(general.IsCreated());
        EXPECT_FALSE(code.IsCreated());
        sheet.GetTabControl()->setCurrentIndex(1);
        EXPECT_TRUE(code.IsCreated());
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Rejected);
    EXPECT_EQ(general.m_nCancel, 1);
    // The second page hears Cancel as well, because switching to its tab above had made it.
    EXPECT_EQ(code.m_nCancel, 1);
    EXPECT_EQ(general.m_nOK, 0);
}

TEST(SettingsSheet, OKAsksTheActivePageAndTellsOnlyThePagesThatWereMade)
{
    COptionsTestPage general("General"), refuses("Checks", false), never("Never shown");
    CSettingsSheet sheet("Options");
    sheet.AddPage(&general);
    sheet.AddPage(&refuses);
    sheet.AddPage(&never);

    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        // Activating page 1 makes it, and its OnKillActive then refuses the first OK. The second
        // OK comes from page 0, which accepts.
        sheet.SetActivePage(1);
        QTest::mouseClick(Button(sheet, IDOK), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "the page kept the sheet open";
        sheet.SetActivePage(0);
        QTest::mouseClick(Button(sheet, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
    // Two clicks on OK but a count of one: the refused click must not have called OnOK on either
    // page.
    EXPECT_EQ(general.m_nOK, 1);
    EXPECT_EQ(refuses.m_nOK, 1);
    EXPECT_EQ(never.m_nOK, 0);
    EXPECT_FALSE(never.IsCreated());
}

TEST(XPropertySheet, InsideAPageItShowsItsTabsAloneInTheProgramsColours)
{
    QWidget page;
    page.resize(400, 300);
    COptionsTestPage mail("Mail"), autoResponse("Auto-response");
    CXPropertySheet sheet("Not shown", nullptr);
    sheet.AddPage(&mail);
    sheet.AddPage(&autoResponse);
    // Create puts the sheet into the page as a child widget, so no modal loop runs and the checks
    // can follow directly.
    ASSERT_TRUE(sheet.Create(&page));
    sheet.setGeometry(10, 10, 380, 280);
    // A child widget counts as visible only once its parent is shown, so this must come before the
    // isVisible checks.
    page.show();

    EXPECT_FALSE(sheet.isWindow());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(Button(sheet, IDOK)->isVisible());
    EXPECT_FALSE(Button(sheet, IDCANCEL)->isVisible());
    EXPECT_EQ(sheet.GetTabControl()->geometry(), QRect(0, 0, 380, 280));
    auto* bar = qobject_cast<CXTabBar*>(sheet.GetTabControl()->tabBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabRect(0).width(), bar->tabRect(1).width()) << "fixed-width tabs";
    EXPECT_TRUE(mail.IsCreated());
    EXPECT_FALSE(autoResponse.IsCreated());
    // The pixel lies 3 from the right edge and 3 from the top, in the strip beside the tabs rather
    // than on one.
    EXPECT_EQ(sheet.grab().toImage().pixelColor(sheet.width() - 3, 3), QColor(Qt::white));
}
