// The custom code sheet: its tabs and first page, its place and size, the
// line ends of its texts, which parts OK stores, and its help.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "CustomCodeSheet.h"
#include "CustomPageCode.h"
#include "PartDialogsTestUtils.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "partdialogsids.h"

namespace {
// Holds one code object with a different text in each of its four parts, so a text stored in the
// wrong part shows up at once. The tests hand its address to a sheet, drive the sheet as a user
// would and then compare the four texts.
struct SCustomCodeFixture
{
    CCustomClientSideCode code;
    SCustomCodeFixture()
    {
        code.SetCustomCSS(QStringLiteral("body {\n}"));
        code.SetCustomJS(QStringLiteral("init();"));
        code.GetCustomXHTMLAllPages()->SetHeaderCode(QStringLiteral("<div>all</div>"));
        code.GetCustomXHTMLFormPage()->SetHeaderCode(QStringLiteral("<div>form</div>"));
    }
    // Gives the texts in the order CSS, JavaScript, all pages, form page, which is not the order
    // of the tabs. Expected lists have to follow this order.
    QStringList Texts() const
    {
        return {code.GetCustomCSS(), code.GetCustomJS(), code.GetCustomXHTMLAllPages()->GetHeaderCode(),
                code.GetCustomXHTMLFormPage()->GetHeaderCode()};
    }
};

CXMultiLineEdit* CodeEdit(QWidget* sheet, int id)
{
    return DlgControl<CXMultiLineEdit>(sheet, id);
}
} // namespace

TEST(CustomCodeSheet, ItOpensOnTheAskedPageWithOKAndCancelOnlyAndComesBackWhereItWasClosed)
{
    SCustomCodeFixture f;
    // Clears the stored place, so that one left by an earlier run cannot decide where the first
    // sheet opens.
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("CustomCodeWindowPos"), QString());
    QRect closedAt;
    {
        // The block ends this sheet's life before the second one is built, so the second has to
        // get its place from the stored setting and not from this object.
        CCustomCodeSheet sheet(&f.code, nullptr, 2);
        PdDriveDialog(&sheet, [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Custom Code");
            QTabWidget* tabs = sheet.GetTabControl();
            // A failed ASSERT returns from the lambda alone; the test body goes on after
            // PdDriveDialog.
            ASSERT_EQ(tabs->count(), 4);
            EXPECT_EQ(tabs->currentIndex(), 2);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "CSS");
            EXPECT_EQ(tabs->tabText(0), "XHTML - All Pages");
            EXPECT_EQ(tabs->tabText(1), "XHTML - Form Page Only");
            EXPECT_EQ(tabs->tabText(3), "JavaScript");
            // The search also finds hidden buttons, so the loop keeps the visible ones. Two names,
            // with both ids among them, mean there is no third button in sight.
            const auto buttons = d->findChildren<QPushButton*>();
            QStringList names;
            for (QPushButton* button : buttons)
                if (button->isVisible())
                    names.append(button->objectName());
            EXPECT_EQ(names.size(), 2);
            EXPECT_TRUE(names.contains(QString::number(IDOK)) && names.contains(QString::number(IDCANCEL)));
            QWidget* cancel = DlgControl(d, IDCANCEL);
            // Positions are mapped to the dialog because x() and y() count from a widget's own
            // parent, and the two buttons need not share one with the dialog.
            EXPECT_GT(cancel->mapTo(d, QPoint(0, 0)).x(), DlgControl(d, IDOK)->mapTo(d, QPoint(0, 0)).x());
            EXPECT_GT(cancel->mapTo(d, QPoint(0, 0)).y(), d->height() / 2);
            EXPECT_FALSE(CodeEdit(d, IDC_EDIT_CSS)->IsFlatBorder());
            d->setGeometry(90, 70, 640, 500);
            // Read back from the dialog instead of repeating the numbers, and taken before the
            // click closes it. Closing with Cancel must store the place too.
            closedAt = d->geometry();
            PdClick(d, IDCANCEL);
        });
    }
    CCustomCodeSheet again(&f.code, nullptr, 1);
    PdDriveDialog(
        &again,
        [&](QDialog* d) {
            // The second sheet was asked for page 1 while the first closed on page 2: the place is
            // remembered, the page is not.
            EXPECT_EQ(again.GetTabControl()->currentIndex(), 1);
            EXPECT_EQ(d->geometry(), closedAt);
            PdClick(d, IDCANCEL);
        },
        QStringLiteral("again"));
    QString saved;
    CQletConfigControl().GetUserSettingValue(QStringLiteral("CustomCodeWindowPos"), saved);
    EXPECT_TRUE(saved.startsWith("left=")) << saved.toStdString();
}

TEST(CustomCodeSheet, TextsAreShownWithCRLFAndStoredWithLFInThePartOfTheirTab)
{
    SCustomCodeFixture f;
    CCustomCodeSheet sheet(&f.code, nullptr, 2);
    PdDriveDialog(&sheet, [&](QDialog* d) {
        CXMultiLineEdit* css = CodeEdit(d, IDC_EDIT_CSS);
        // The fixture stored "body {\n}", so the carriage return was put in on the way to the edit
        // box.
        EXPECT_EQ(css->GetWindowText(), "body {\r\n}");
        // With everything selected, the first key typed replaces the old text. The three steps
        // leave two lines, "p {" and "}".
        css->selectAll();
        QTest::keyClicks(css, QStringLiteral("p {"));
        QTest::keyClick(css, Qt::Key_Return);
        QTest::keyClicks(css, QStringLiteral("}"));
        // Leaves the CSS page with an edit that is not stored yet. OK is pressed from the form
        // page, and the CSS text must still arrive.
        sheet.GetTabControl()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        CXMultiLineEdit* header = nullptr;
        // Looks inside tab 1 alone, so that an edit box with the same id on another page cannot be
        // taken for this one.
        for (CXMultiLineEdit* edit : sheet.GetTabControl()->widget(1)->findChildren<CXMultiLineEdit*>())
            if (edit->objectName() == QString::number(IDC_EDIT_HEADER))
                header = edit;
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetMultiLineText(), "<div>form</div>");
        header->selectAll();
        QTest::keyClicks(header, QStringLiteral("<p>only here</p>"));
        BvnSaveWidgetPicture(d, QStringLiteral("partdialogs"), QStringLiteral("form-page"));
        PdClick(d, IDOK);
    });
    // The return typed in the CSS box is back to a single "\n", and the two parts whose tabs were
    // not opened keep their fixture texts.
    EXPECT_EQ(f.Texts(), (QStringList{"p {\n}", "init();", "<div>all</div>", "<p>only here</p>"}));
}

TEST(CustomCodeSheet, OKStoresOnlyTheVisitedPagesAndCancelNothing)
{
    SCustomCodeFixture f;
    // A copy of the texts, so later changes to the code object do not reach it.
    const QStringList before = f.Texts();
    {
        CCustomCodeSheet sheet(&f.code, nullptr, 3);
        PdDriveDialog(&sheet, [&](QDialog* d) {
            QTest::keyClicks(CodeEdit(d, IDC_EDIT_SCRIPT), QStringLiteral("x"));
            PdClick(d, IDCANCEL);
        });
        EXPECT_EQ(f.Texts(), before);
    }
    // The pages never shown keep texts changed behind the sheet's back.
    f.code.SetCustomCSS(QStringLiteral("changed elsewhere"));
    CCustomCodeSheet sheet(&f.code, nullptr, 3);
    PdDriveDialog(&sheet, [&](QDialog* d) {
        CXMultiLineEdit* js = CodeEdit(d, IDC_EDIT_SCRIPT);
        // Typing starts at the cursor, so it goes to the end first: "init();" and " go();" then
        // make "init(); go();".
        js->moveCursor(QTextCursor::End);
        QTest::keyClicks(js, QStringLiteral(" go();"));
        PdClick(d, IDOK);
    });
    EXPECT_EQ(f.Texts(),
              (QStringList{"changed elsewhere", "init(); go();", "<div>all</div>", "<div>form</div>"}));
}

TEST(CustomCodeSheet, WithoutAHelpSiteTheScriptLinkIsHidden)
{
    // Must be set before the sheet is built and shown, since the link is checked as soon as the
    // dialog is driven.
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QString());
    SCustomCodeFixture f;
    CCustomCodeSheet sheet(&f.code, nullptr, 3);
    PdDriveDialog(
        &sheet,
        [&](QDialog* d) {
            // Shows that the script page is in front. Without this check the link could count as
            // hidden merely because its page is.
            EXPECT_TRUE(DlgControl(d, IDC_EDIT_SCRIPT)->isVisible());
            EXPECT_FALSE(DlgControl(d, IDC_LINK_JS_EVENTS)->isVisible());
            PdClick(d, IDCANCEL);
        },
        QStringLiteral("custom-code-nosite"));
    // Puts the help address back, because the setting outlasts this test's sheet.
    PdSetHelpSite();
}

TEST(CustomCodeSheet, F1AndTheScriptLinkOpenTheirHelpPages)
{
    PdSetHelpSite();
    SCustomCodeFixture f;
    CCustomCodeSheet sheet(&f.code, nullptr, 3);
    PdDriveDialog(&sheet, [&](QDialog* d) {
        // The key goes to the edit box, not to the dialog, so F1 has to work while the user is
        // typing code.
        QTest::keyClick(DlgControl(d, IDC_EDIT_SCRIPT), Qt::Key_F1);
        auto* link = DlgControl<CQletHyperLink>(d, IDC_LINK_JS_EVENTS);
        // The link carries no address of its own, yet the click must open the help page for script
        // events.
        EXPECT_TRUE(link->GetURL().isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        PdClick(d, IDCANCEL);
    });
    // Asserted, not expected, because the next checks index both records. They stand in the order
    // of the actions: F1 first, then the click.
    ASSERT_EQ(BvnTestOpener().Records().size(), 2);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl(PdHelpAddress(QStringLiteral("custom-code-dlg.html"))));
    EXPECT_EQ(BvnTestOpener().Records()[1].url,
              QUrl(PdHelpAddress(QStringLiteral("how_to_handle_javascript_event.html"))));
}
