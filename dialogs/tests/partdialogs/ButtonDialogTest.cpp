// The button dialog driven as a user would: modally from the element list
// (through the dialog factory) and as the property box of a visual button.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "Buttons.h"
#include "DlgAddButton.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "FormElementContainer.h"
#include "PartDialogsTestUtils.h"
#include "RecordingPrompts.h"
#include "UIClassFactory.h"
#include "VisualElementInterfaces.h"
#include "WidgetPictures.h"

namespace {
// Runs the button dialog against a small in-memory form and checks what the button holds while the
// dialog is open and after it closes. The fixture builds the form and its name check, and
// RunFromList queues a callback, opens the factory's dialog and returns its result code; other
// tests construct the dialog themselves. Edits are written into the button at once, so callbacks
// read it before OK or Cancel, and the later checks show what was kept or put back. The last test
// replaces the list with a visual element that counts the reports it gets. A callback has to be
// queued before the dialog runs and has to close it.
constexpr int kLookRadios[4] = {CPageButtonCommon::IDC_RADIO_IMAGE_BUTTON,
                                CPageButtonCommon::IDC_RADIO_STANDARD, CPageButtonCommon::IDC_RADIO_IMAGE,
                                CPageButtonCommon::IDC_RADIO_LINK};

// A document with a submit button "send" (a standard button labelled Send)
// and a text box "other", and the list editor's name check of the button.
struct SButtonDlgFixture
{
    // The document is declared first because the validator and the handler are built from pointers
    // that lead back to it. Members are destroyed in reverse order, so it outlives both.
    CFormData document;
    CFormButton* button;
    std::unique_ptr<CFormDataValidator> validator;
    std::unique_ptr<CErrorHandler> handler;

    explicit SButtonDlgFixture(EElementType type = eSubmitButton)
    {
        button = static_cast<CFormButton*>(PdAddElement(document, type, QStringLiteral("send")));
        // These are the starting values the tests compare with: name "send", caption "Send" and no
        // image path.
        button->SetData(CFormButton::eStandardButton, QStringLiteral("send"), QStringLiteral("Send"),
                        QString());
        // Gives the name check something to clash with: typing "other" as the button's name
        // repeats this one.
        PdAddElement(document, eTextBox, QStringLiteral("other"));
        CFormElementContainer* container = document.GetElementContainer();
        validator = std::make_unique<CFormDataValidator>(container, &document);
        // The handler is given the button's position in the container, so the button must already
        // have been added here.
        handler = std::make_unique<CErrorHandler>(validator.get(), container->GetElementIndex(button));
    }

    // The list editor's run of the factory's dialog; drive closes it.
    int RunFromList(const std::function<void(QDialog*)>& drive, const QString& picture = QString())
    {
        // The pointer owns the dialog, which is destroyed when this function returns. A test can
        // use the dialog inside drive; afterwards it has the result code and the button to look
        // at.
        const std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(button, handler.get()));
        EXPECT_NE(dialog, nullptr);
        // Queued before RunModal, because that call comes back only after the dialog has closed.
        // The lambda holds drive and picture by reference, which works because it runs while this
        // function is still on the stack.
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            if (!picture.isEmpty()) {
                EXPECT_FALSE(BvnSaveWidgetPicture(shown, QStringLiteral("partdialogs"), picture).isEmpty());
            }
            drive(shown);
        });
        return BvnPrompts().RunModal(dialog.get());
    }
};

// The cast is unchecked, so the dialog passed in must really be a CDlgAddButton, as the tests
// expect of the one the factory makes for a button element.
CPageButtonCommon* PageOf(QDialog* dialog)
{
    return static_cast<CDlgAddButton*>(dialog)->GetPage();
}
} // namespace

TEST(ButtonDialog, FromTheListASubmitOrResetButtonOffersThreeLooksUnderItsOwnTitle)
{
    // F1 is expected to open an address on the help site, so the site is set before a dialog is
    // opened.
    PdSetHelpSite();
    const struct
    {
        EElementType type;
        const char* page;
        const char* help;
    } cases[] = {
        {eSubmitButton, "Submit Button Properties", "add-submit-button.html"},
        {eResetButton, "Reset Button Properties", "add-reset-button.html"},
    };
    for (const auto& c : cases) {
        SButtonDlgFixture f(c.type);
        // Cleared on each turn, so the single record expected below belongs to this turn's F1 and
        // not to the turn before.
        BvnTestOpener().Reset();
        // The picture is named after the first word of the tab title in lower case: "Submit Button
        // Properties" gives "submit", "Reset Button Properties" gives "reset".
        const int result = f.RunFromList(
            [&](QDialog* dialog) {
                auto* sheet = static_cast<CDlgAddButton*>(dialog)->GetSheet();
                EXPECT_EQ(sheet->tabText(0), c.page);
                // The fourth look, the image button, is hidden when the dialog comes from the
                // list; the property box test expects the same radio button to be visible.
                EXPECT_FALSE(DlgControl(dialog, CPageButtonCommon::IDC_RADIO_IMAGE_BUTTON)->isVisible());
                for (int id : {CPageButtonCommon::IDC_RADIO_STANDARD, CPageButtonCommon::IDC_RADIO_IMAGE,
                               CPageButtonCommon::IDC_RADIO_LINK})
                    EXPECT_TRUE(DlgControl(dialog, id)->isVisible()) << id;
                EXPECT_TRUE(
                    DlgControl<QRadioButton>(dialog, CPageButtonCommon::IDC_RADIO_STANDARD)->isChecked());
                EXPECT_FALSE(DlgControl(dialog, CPageButtonCommon::IDC_CHECK_LOADING_ANIMATION)->isVisible());
                EXPECT_EQ(DlgControl<QLineEdit>(dialog, CPageButtonCommon::IDC_EDIT_NAME)->text(), "send");
                EXPECT_TRUE(PageOf(dialog)->GetEditButtonPane()->isVisible());
                EXPECT_EQ(PageOf(dialog)->GetEditButtonPane()->GetLabel(), "Send");
                QTest::keyClick(dialog, Qt::Key_F1);
                dialog->reject();
            },
            QString::fromLatin1(c.page).section(u' ', 0, 0).toLower());
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Add Button");
        // An ASSERT rather than an EXPECT, because front() on an empty list would be undefined.
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records().front().url, QUrl(PdHelpAddress(QString::fromLatin1(c.help))));
    }
}

TEST(ButtonDialog, NextAndPreviousButtonsAreSubmitButtonsOfTheirPage)
{
    for (EElementType type : {eNextButton, ePrevButton}) {
        SButtonDlgFixture f(type);
        CDlgAddButton dialog(f.handler.get(), f.button, nullptr, true);
        // The dialog is a local object, so its type and tab title can still be read after the
        // callback has rejected it.
        PdDriveDialog(&dialog, [](QDialog* shown) { shown->reject(); });
        EXPECT_TRUE(dialog.IsSubmitButton()) << type;
        EXPECT_EQ(dialog.GetSheet()->tabText(0), "Submit Button Properties") << type;
    }
}

TEST(ButtonDialog, ACustomImageNeedsAFileAndAnotherLookDropsTheImage)
{
    SButtonDlgFixture f;
    const int result = f.RunFromList([&](QDialog* dialog) {
        // The click alone changes the look in the button, with OK not yet pressed.
        PdClick(dialog, CPageButtonCommon::IDC_RADIO_IMAGE);
        EXPECT_EQ(f.button->GetVisualType(), CFormButton::eImageFile) << "written as the user edits";
        EXPECT_TRUE(PageOf(dialog)->GetSelectImagePane()->isVisible());
        EXPECT_FALSE(PageOf(dialog)->GetEditButtonPane()->isVisible());
        // No file has been chosen yet, so OK is refused and the dialog stays open for the steps
        // that follow.
        DlgExpectRefusedOK(dialog, QStringLiteral("Please select the image file"),
                           CDlgSelectImage::IDC_EDIT_IMAGE);

        // The path survives a detour: it is typed, the look goes to link and back to image, and
        // the button has "/pictures/go.png" again without retyping. The standard look then empties
        // the path in the button, and it is still empty after OK.
        PdRetype(dialog, CDlgSelectImage::IDC_EDIT_IMAGE, QStringLiteral("/pictures/go.png"));
        PdClick(dialog, CPageButtonCommon::IDC_RADIO_LINK);
        PdClick(dialog, CPageButtonCommon::IDC_RADIO_IMAGE);
        EXPECT_EQ(f.button->GetImageFilePath(), "/pictures/go.png");
        PdClick(dialog, CPageButtonCommon::IDC_RADIO_STANDARD);
        EXPECT_EQ(f.button->GetVisualType(), CFormButton::eStandardButton);
        EXPECT_EQ(f.button->GetImageFilePath(), "");
        EXPECT_EQ(f.button->GetCaption(), "Send");
        DlgClick(dialog, IDOK);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(f.button->GetImageFilePath(), "");
}

TEST(ButtonDialog, CancelLeavesTheButtonAsItWasAndOKKeepsTheEdits)
{
    // Both turns make the same edits and differ just in the last click, so a difference in the
    // outcome comes from OK or Cancel.
    for (bool ok : {false, true}) {
        SButtonDlgFixture f;
        const int result = f.RunFromList([&](QDialog* dialog) {
            PdClick(dialog, CPageButtonCommon::IDC_RADIO_LINK);
            // The label field is looked up inside the link pane, not in the whole dialog, because
            // its id belongs to CButtonLabelPane, which the pane for the standard button uses too.
            PdRetype(PageOf(dialog)->GetEditLinkPane(), CButtonLabelPane::IDC_EDIT_LABEL,
                     QStringLiteral("Go"));
            PdRetype(dialog, CPageButtonCommon::IDC_EDIT_NAME, QStringLiteral("go"));
            // The edits are in the button before the dialog closes. Cancel therefore has to put
            // the old values back; leaving the button alone would not be enough.
            EXPECT_EQ(f.button->GetVisualType(), CFormButton::eTextLink);
            EXPECT_EQ(f.button->GetCaption(), "Go");
            DlgClick(dialog, ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(result, ok ? QDialog::Accepted : QDialog::Rejected);
        // With Cancel the look, the caption and the name all return to the fixture's values:
        // standard button, "Send", "send".
        EXPECT_EQ(f.button->GetVisualType(), ok ? CFormButton::eTextLink : CFormButton::eStandardButton)
            << ok;
        EXPECT_EQ(f.button->GetCaption(), ok ? "Go" : "Send") << ok;
        EXPECT_EQ(f.button->GetName(), ok ? "go" : "send") << ok;
    }
}

TEST(ButtonDialog, ARefusedNameNeverReachesTheButton)
{
    SButtonDlgFixture f;
    const int result = f.RunFromList([&](QDialog* dialog) {
        PdRetype(dialog, CPageButtonCommon::IDC_EDIT_NAME, QStringLiteral("other"));
        DlgExpectRefusedOK(dialog,
                           QStringLiteral("The name of the element should be unique for a form. The name is "
                                          "repeated for this element. Please select a unique name."),
                           CPageButtonCommon::IDC_EDIT_NAME);
        // The name field still holds the refused "other" at this point. The look change is written
        // to the button, while the name stays "send".
        PdClick(dialog, CPageButtonCommon::IDC_RADIO_LINK);
        EXPECT_EQ(f.button->GetVisualType(), CFormButton::eTextLink);
        EXPECT_EQ(f.button->GetName(), "send") << "a look change keeps the name";
        dialog->reject();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(f.button->GetName(), "send");
}

TEST(ButtonDialog, APageWithoutNameCheckTakesAnyNameAndTheLoadingOption)
{
    SButtonDlgFixture f;
    // Set before the dialog is built, so that the check box is loaded as checked.
    f.button->SetSubmitLock(1);
    // Without a handler there is no name check. "other" is then accepted, although the text box in
    // the same document already has that name.
    CDlgAddButton dialog(nullptr, f.button, nullptr, true);
    const int result = PdDriveDialog(
        &dialog,
        [&](QDialog* shown) {
            auto* loading = DlgControl<QCheckBox>(shown, CPageButtonCommon::IDC_CHECK_LOADING_ANIMATION);
            EXPECT_TRUE(loading->isVisible());
            EXPECT_TRUE(loading->isChecked());
            PdClick(shown, CPageButtonCommon::IDC_CHECK_LOADING_ANIMATION);
            // Unchecking writes 0 to the button straight away, before OK.
            EXPECT_EQ(f.button->GetSubmitLock(), 0);
            PdRetype(shown, CPageButtonCommon::IDC_EDIT_NAME, QStringLiteral("other"));
            DlgClick(shown, IDOK);
        },
        QStringLiteral("loading"));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(f.button->GetName(), "other");
    EXPECT_EQ(f.button->GetSubmitLock(), 0);
}

namespace {
// A visual element as the button dialog sees it: counts the reports.
struct SVisualButton : IVisualElementInterface
{
    // The test points this at the fixture's button; the dialog gets its element through
    // GetFormElement instead of a constructor argument.
    CFormElement* element = nullptr;
    int changes = 0;
    int shown = 0;
    int committed = 0;
    CFormElement* GetFormElement() override { return element; }
    void BeforeShowingProps(CDiagramPropertyDlg*) override { ++shown; }
    void CommitProps(CDiagramPropertyDlg*) override { ++committed; }
    void OnPropertyChange() override { ++changes; }
};
} // namespace

TEST(ButtonDialog, AsPropertyBoxItClosesOnlyAndReportsEveryChange)
{
    SButtonDlgFixture f;
    SVisualButton visual;
    visual.element = f.button;
    // An ordinary dialog, shown just to measure where its Cancel button is laid out. It stays
    // alive after reject because its width is needed further down.
    CDlgAddButton plain(nullptr, f.button, nullptr, false);
    PdDriveDialog(&plain, nullptr);
    const QRect cancelPlace = plain.GetCancelButton()->geometry();
    plain.reject();

    // Declared before the box, so the box is destroyed first. The other way round, a canvas that
    // had become its parent would try to delete a local object.
    QWidget canvas;
    CDlgAddButton box(f.handler.get(), nullptr, &visual, true);
    // The style, the title and the name setting are all applied before Show, and the checks below
    // look at the box as it first appears.
    box.SetCloseOnlyStyle(true);
    box.UpdateForEveryChange(true);
    box.SetNameEditable(false);
    box.SetTitle(QStringLiteral("Submit Button"));
    box.Show(&canvas, nullptr, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(BvnSaveWidgetPicture(&box, QStringLiteral("partdialogs"), QStringLiteral("box")).isEmpty());
    EXPECT_EQ(box.windowTitle(), "Submit Button");
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(visual.shown, 1);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.GetCancelButton()->isVisible());
    EXPECT_EQ(box.GetOkButton()->text(), "Close");
    // Close takes over Cancel's place at the right edge, corrected for a different dialog width.
    // If Cancel ended at 380 in a dialog 400 wide, a box 420 wide would need Close to end at 400.
    EXPECT_EQ(box.GetOkButton()->geometry().right(), cancelPlace.right() + box.width() - plain.width());
    EXPECT_FALSE(DlgControl(&box, CPageButtonCommon::IDC_EDIT_NAME)->isVisible());
    EXPECT_TRUE(DlgControl(&box, CPageButtonCommon::IDC_RADIO_IMAGE_BUTTON)->isVisible());

    // "Go" replaces "Send" with two key presses, which gives two reports; clearing the old text
    // adds none.
    PdRetype(box.GetPage()->GetEditButtonPane(), CButtonLabelPane::IDC_EDIT_LABEL, QStringLiteral("Go"));
    EXPECT_EQ(f.button->GetCaption(), "Go");
    EXPECT_EQ(visual.changes, 2) << "one report per letter";
    PdClick(&box, CPageButtonCommon::IDC_RADIO_IMAGE_BUTTON);
    EXPECT_EQ(f.button->GetVisualType(), CFormButton::eImageButton);
    EXPECT_EQ(f.button->GetCaption(), "Send") << "each look's pane keeps the label it was loaded with";
    EXPECT_FALSE(
        BvnSaveWidgetPicture(&box, QStringLiteral("partdialogs"), QStringLiteral("image-button")).isEmpty());

    // Esc hides the box without destroying it, so the same object can be shown again below.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible()) << "Esc hides the box";
    box.Show(&canvas, nullptr, nullptr);
    DlgClick(&box, IDOK);
    EXPECT_FALSE(box.isVisible());
    // The count covers both closings, by Esc and by Close, and comes to one.
    EXPECT_EQ(visual.committed, 1);
    EXPECT_EQ(f.button->GetName(), "send");
}
