// The captcha dialog driven as a user would: modally from the element list
// and as the property box of a visual captcha.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "Captcha.h"
#include "DlgAddCaptcha.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "FormElementContainer.h"
#include "PartDialogsTestUtils.h"
#include "RecordingPrompts.h"
#include "UIClassFactory.h"
#include "WidgetPictures.h"
#include "XPictureCtrl.h"
#include "partdialogsids.h"
#include "testsettings.h"

namespace {
// Checks when the captcha dialog writes its three pages into the captcha and when it refuses to.
// CaptchaValues flattens the captcha's settings into one line, so a single comparison shows both
// what changed and what stayed. The fixture makes a captcha with known values, and RunFromList
// opens the factory's dialog, lets a callback work in it and returns the result code. The last
// test opens the dialog as a property box beside a canvas that counts its paints. A page has to be
// brought to the front with ShowPage before a test works with its fields.
const QString kLinesMessage = QStringLiteral("Please enter a whole number from 0 to 10.");

// The captcha's values as one line.
QString CaptchaValues(CCaptcha* captcha)
{
    // The getters fill these through their parameters. The fixture's captcha comes out as "150x40
    // 5 of ABC, 3 lines, any case | Type the code | {link}New code{/link} | No code | Wrong code".
    QString allowed, instruction, refresh, noCode, mismatch;
    int width = 0, height = 0, letters = 0, lines = 0;
    bool caseless = false;
    captcha->Get(allowed, width, height, letters, lines, caseless);
    captcha->GetInstrn(instruction, refresh);
    captcha->GetErrorStrings(noCode, mismatch);
    // The last arg call passes five texts together for %6 to %10. They are filled in one pass, so
    // a percent sign followed by a digit in one text is not taken for the place of another.
    return QStringLiteral("%1x%2 %3 of %4, %5 lines, %6 | %7 | %8 | %9 | %10")
        .arg(width)
        .arg(height)
        .arg(letters)
        .arg(allowed)
        .arg(lines)
        .arg(caseless ? "any case" : "exact case", instruction, refresh, noCode, mismatch);
}

struct SCaptchaFixture
{
    // The order of these members matters: the validator is initialised from the document and the
    // handler from the validator.
    CFormData document;
    CCaptcha* captcha;
    CFormDataValidator validator{document.GetElementContainer(), &document};
    // The handler is initialised before the constructor's body makes the captcha, so it is given
    // -1 and not the element's position.
    CErrorHandler handler{&validator, -1};

    SCaptchaFixture()
    {
        // Components are made by their kind, not by a type id.
        captcha = new CCaptcha;
        captcha->SetName(QStringLiteral("check"));
        document.GetElementContainer()->AddElement(captcha);
        // Allowed characters, width, height, number of letters, number of lines, and whether case
        // is ignored.
        captcha->Set(QStringLiteral("ABC"), 150, 40, 5, 3, true);
        captcha->SetInstrn(QStringLiteral("Type the code"), QStringLiteral("{link}New code{/link}"));
        captcha->SetErrorStrings(QStringLiteral("No code"), QStringLiteral("Wrong code"));
    }

    int RunFromList(const std::function<void(CDlgAddCaptcha*)>& drive, const QString& picture = QString())
    {
        const std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(captcha, &handler));
        // The cast gives null both for a missing dialog and for one of another class, so this
        // check covers both.
        EXPECT_NE(qobject_cast<CDlgAddCaptcha*>(dialog.get()), nullptr);
        // Without a dialog there is nothing to run. The -1 matches neither QDialog::Accepted nor
        // QDialog::Rejected, so a test that compares the result fails as well.
        if (!dialog)
            return -1;
        EXPECT_EQ(dialog->windowTitle(), "Insert Captcha");
        EXPECT_EQ(dialog->objectName(), "1247");
        // Queued before RunModal, which runs it while the dialog is open. It refers to drive and
        // picture by reference, so it must not outlive this call.
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            if (!picture.isEmpty()) {
                EXPECT_FALSE(BvnSaveWidgetPicture(shown, QStringLiteral("partdialogs"), picture).isEmpty());
            }
            drive(static_cast<CDlgAddCaptcha*>(shown));
        });
        return BvnPrompts().RunModal(dialog.get());
    }
};

void ShowPage(CDlgAddCaptcha* dialog, int index)
{
    dialog->GetSheet()->setCurrentIndex(index);
    // Lets Qt handle the events of the page change before the test works with the new page.
    QCoreApplication::processEvents();
}
} // namespace

TEST(CaptchaDialog, FromTheListItShowsTheCaptchaOKStoresAndCancelRestores)
{
    const QString before = QStringLiteral("150x40 5 of ABC, 3 lines, any case | Type the code | "
                                          "{link}New code{/link} | No code | Wrong code");
    for (bool ok : {false, true}) {
        SCaptchaFixture f;
        // Makes sure the fixture really starts from the text that the Cancel turn is compared with
        // at the end.
        ASSERT_EQ(CaptchaValues(f.captcha), before);
        const int result = f.RunFromList(
            [&](CDlgAddCaptcha* dialog) {
                EXPECT_EQ(dialog->GetSheet()->count(), 3);
                EXPECT_EQ(dialog->GetSheet()->tabText(0), "Captcha - General");
                EXPECT_EQ(dialog->GetSheet()->tabText(1), "Instructions");
                EXPECT_EQ(dialog->GetSheet()->tabText(2), "Error Strings");
                EXPECT_EQ(DlgControl<QLineEdit>(dialog, CCaptchaPageGeneral::IDC_EDIT_WIDTH)->text(), "150");
                EXPECT_EQ(DlgControl<QLineEdit>(dialog, CCaptchaPageGeneral::IDC_EDIT_ALLOWED_CHARS)->text(),
                          "ABC");
                // The edits are spread over all three pages, so OK has to store each of them and
                // Cancel has to leave none behind.
                PdRetype(dialog, CCaptchaPageGeneral::IDC_EDIT_WIDTH, QStringLiteral("200"));
                PdRetype(dialog, CCaptchaPageGeneral::IDC_EDIT_LINES, QStringLiteral("7"));
                PdClick(dialog, CCaptchaPageGeneral::IDC_CHECK_CASE_INSENSITIVE);
                ShowPage(dialog, 1);
                EXPECT_EQ(
                    DlgControl<QLineEdit>(dialog, CCaptchaPageInstructions::IDC_EDIT_INSTRUCTION)->text(),
                    "Type the code");
                PdRetype(dialog, CCaptchaPageInstructions::IDC_EDIT_INSTRUCTION, QStringLiteral("Copy it"));
                ShowPage(dialog, 2);
                EXPECT_FALSE(BvnSaveWidgetPicture(dialog, QStringLiteral("partdialogs"),
                                                  ok ? QStringLiteral("errors") : QString())
                                 .isEmpty());
                EXPECT_EQ(DlgControl<QLineEdit>(dialog, CCaptchaPageErrors::IDC_EDIT_MISMATCH)->text(),
                          "Wrong code");
                PdRetype(dialog, CCaptchaPageErrors::IDC_EDIT_MISMATCH, QStringLiteral("Try again"));
                DlgClick(dialog, ok ? IDOK : IDCANCEL);
            },
            ok ? QStringLiteral("general") : QString());
        EXPECT_EQ(result, ok ? QDialog::Accepted : QDialog::Rejected);
        // Fields that were not edited keep their values with OK too: height 40, 5 letters, "ABC",
        // the refresh text and "No code". Unchecking the box turns "any case" into "exact case".
        EXPECT_EQ(
            CaptchaValues(f.captcha),
            ok ? QStringLiteral("200x40 5 of ABC, 7 lines, exact case | Copy it | {link}New code{/link} | "
                                "No code | Try again")
               : before)
            << ok;
    }
}

TEST(CaptchaDialog, AValueThatIsNoWholeNumberOrTooManyLinesIsRefusedAndNothingStored)
{
    SCaptchaFixture f;
    const QString before = CaptchaValues(f.captcha);
    const int result = f.RunFromList([&](CDlgAddCaptcha* dialog) {
        // 11 is one above the highest number of lines allowed.
        PdRetype(dialog, CCaptchaPageGeneral::IDC_EDIT_LINES, QStringLiteral("11"));
        DlgExpectRefusedOK(dialog, kLinesMessage, CCaptchaPageGeneral::IDC_EDIT_LINES);
        EXPECT_EQ(CaptchaValues(f.captcha), before);

        // Editing the width stores the page: the lines are refused again.
        BvnTestPrompts().QueueButton(IDOK);
        auto* width = DlgControl<QLineEdit>(dialog, CCaptchaPageGeneral::IDC_EDIT_WIDTH);
        width->setFocus();
        // The key press goes to the width, yet the message is about the lines, because storing the
        // page checks it as a whole and the lines field still holds 11. The new width is not
        // stored either.
        QTest::keyClick(width, Qt::Key_0);
        EXPECT_EQ(DlgLastMessage(), kLinesMessage);
        EXPECT_EQ(CaptchaValues(f.captcha), before);

        // 10 is the upper limit and is accepted, so the next message can come from the width
        // alone.
        PdRetype(dialog, CCaptchaPageGeneral::IDC_EDIT_LINES, QStringLiteral("10"));
        BvnTestPrompts().QueueButton(IDOK);
        QTest::keyClick(width, Qt::Key_X);
        EXPECT_EQ(DlgLastMessage(), "Please enter a whole number.");
        // The valid 10 in the lines field is held back together with the bad width: the captcha
        // still has 3 lines.
        EXPECT_EQ(CaptchaValues(f.captcha), before);
        DlgClick(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(CaptchaValues(f.captcha), before);
}

TEST(CaptchaDialog, TheWarningPictureAndTheLinkOpenTheSameHelpPage)
{
    PdSetHelpSite();
    // The image folder comes from the application's own settings file. Without it the dialog could
    // not find the warning picture that is checked and clicked below.
    QFile settings(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QJsonObject values =
        QJsonDocument::fromJson(settings.readAll()).object().value("values").toObject();
    BvnSetAppSettingValue(QStringLiteral("AppImagesLocation"), values.value("AppImagesLocation").toString());
    SCaptchaFixture f;
    // The records are compared by position, so earlier ones must be gone before the dialog runs.
    BvnTestOpener().Reset();
    f.RunFromList(
        [&](CDlgAddCaptcha* dialog) {
            auto* picture = DlgControl<CXPictureCtrl>(dialog, CDlgAddCaptcha::IDC_PIC_ICON);
            EXPECT_FALSE(picture->GetImage().isNull()) << "the warning picture is in the image folder";
            // The order of these three actions fixes the order of the records: link, picture, F1.
            // The first two must give the same page, the third the dialog's own help page.
            DlgClick(dialog, CDlgAddCaptcha::IDC_LINK_AVOID_CAPTCHA);
            QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(16, 16));
            QTest::keyClick(dialog, Qt::Key_F1);
            dialog->reject();
        },
        QStringLiteral("link"));
    const QString page = PdHelpAddress(QStringLiteral("is_captcha_required_in_your_fo.html"));
    // Stops the test if an action opened nothing, because the lines below index the records
    // directly.
    ASSERT_EQ(BvnTestOpener().Records().size(), 3);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl(page));
    EXPECT_EQ(BvnTestOpener().Records()[1].url, QUrl(page));
    EXPECT_EQ(BvnTestOpener().Records()[2].url, QUrl(PdHelpAddress(QStringLiteral("propsdlg-captcha.html"))));
}

TEST(CaptchaDialog, TheWarningPictureAndTheLinkShowOnlyWithAHelpSite)
{
    SCaptchaFixture f;
    for (const bool site : {false, true}) {
        SCOPED_TRACE(site);
        // Changed before RunFromList builds the dialog, so each turn's dialog starts with the
        // setting it is tested for.
        BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"),
                              site ? QStringLiteral("https://help.example.test") : QString());
        f.RunFromList(
            [&](CDlgAddCaptcha* dialog) {
                // The link and the picture are checked as a pair; both follow the setting.
                for (const int control :
                     {CDlgAddCaptcha::IDC_LINK_AVOID_CAPTCHA, CDlgAddCaptcha::IDC_PIC_ICON})
                    EXPECT_EQ(DlgControl(dialog, control)->isVisible(), site) << control;
                dialog->reject();
            },
            site ? QStringLiteral("help-site") : QStringLiteral("help-nosite"));
    }
    // The loop ends with an example address in the application setting, so the usual help site is
    // put back for whatever runs next.
    PdSetHelpSite();
}

namespace {
// A visual captcha as its property box sees it.
struct SVisualCaptcha : IVisualElementInterface
{
    CFormElement* element = nullptr;
    int changes = 0;
    int committed = 0;
    CFormElement* GetFormElement() override { return element; }
    // Left empty because this test counts changes and commits, not how often the box is shown.
    void BeforeShowingProps(CDiagramPropertyDlg*) override {}
    void CommitProps(CDiagramPropertyDlg*) override { ++committed; }
    void OnPropertyChange() override { ++changes; }
};

// Counts the paints of the canvas that the box redraws.
struct SCaptchaCanvas : QWidget
{
    int paints = 0;
    // Nothing is drawn; a paint just raises the count.
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

TEST(CaptchaDialog, AsPropertyBoxTheWidthIsDrawnAtOnceTheLinesOnlyWhenStored)
{
    SCaptchaFixture f;
    SVisualCaptcha visual;
    visual.element = f.captcha;
    SCaptchaCanvas canvas;
    canvas.resize(300, 200);
    // Qt sends no paint events to a hidden widget, so the canvas has to be on screen for the count
    // to work.
    canvas.show();
    CDlgAddCaptcha box(nullptr, &visual);
    box.SetCloseOnlyStyle(true);
    box.Show(&canvas, nullptr, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(BvnSaveWidgetPicture(&box, QStringLiteral("partdialogs"), QStringLiteral("box")).isEmpty());
    EXPECT_EQ(DlgControl<QLineEdit>(&box, CCaptchaPageGeneral::IDC_EDIT_HEIGHT)->text(), "40");

    // Showing the canvas and the box may already have caused paints, so the count starts again
    // just before the key presses.
    canvas.paints = 0;
    auto* width = DlgControl<QLineEdit>(&box, CCaptchaPageGeneral::IDC_EDIT_WIDTH);
    // The box opens on its first field, the width, selected: End, then the
    // typed digit goes after it.
    width->setFocus();
    QTest::keyClick(width, Qt::Key_End);
    QTest::keyClick(width, Qt::Key_5);
    // The 5 goes behind "150" and makes 1505. Seven characters are enough to compare, as "1505x40"
    // is seven long.
    EXPECT_EQ(CaptchaValues(f.captcha).left(7), "1505x40");
    EXPECT_EQ(visual.changes, 1);
    // At least one, since the number of paints a redraw leads to is not fixed.
    EXPECT_GE(canvas.paints, 1) << "redrawn at once";

    PdRetype(&box, CCaptchaPageGeneral::IDC_EDIT_LINES, QStringLiteral("9"));
    // Still the one report from the width: typing in the lines field neither reports nor stores,
    // and the captcha keeps its 3 lines until the box is closed with OK.
    EXPECT_EQ(visual.changes, 1);
    EXPECT_TRUE(CaptchaValues(f.captcha).contains("3 lines"));

    // The instructions page was never opened: it leaves a change made
    // elsewhere alone.
    f.captcha->SetInstrn(QStringLiteral("Set elsewhere"), QStringLiteral("Also"));
    DlgClick(&box, IDOK);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(visual.committed, 1);
    // OK stores the 9 that was waiting in the field, and the commit is reported once.
    EXPECT_TRUE(CaptchaValues(f.captcha).contains("9 lines"));
    EXPECT_TRUE(CaptchaValues(f.captcha).contains("| Set elsewhere | Also |"));
}
