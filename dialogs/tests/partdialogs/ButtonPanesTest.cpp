// The panes of the button page, driven as a user would; the image button
// settings checked after Save.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "ButtonPanes.h"
#include "Buttons.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "DlgSelectFont.h"
#include "HTMLFont.h"
#include "PartDialogsTestUtils.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"

namespace {
// Puts each pane of the button page in a window of its own, with an owner that counts update
// reports in place of the page. A test fills the pane, types or clicks in its controls, and
// compares the pane's values with the number of reports. The image button pane works on a copy of
// most settings: Load reads the CImageButton, edits stay in the controls, and Save writes them
// back, while an accepted font goes straight to the button. A pane's controls exist once Create
// has run, so the window has to be made before a control is touched.
struct SPaneOwner : IButtonDlg
{
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

// A shown window holding one pane, created in it.
struct SPaneWindow
{
    // The window is a member and is destroyed after the destructor's body has run. Detaching the
    // pane there keeps Qt from deleting it as a child of the window, which would be fatal for the
    // panes the tests keep on the stack.
    QWidget window;
    CButtonPane* pane;
    explicit SPaneWindow(CButtonPane* shown) : pane(shown)
    {
        // Sized first, because the pane takes its size from the window below.
        window.resize(360, 260);
        pane->Create(&window);
        pane->resize(window.size());
        // Without a shown window, isVisible would be false for each control, and the visibility
        // checks would mean nothing.
        window.show();
    }
    // The pane belongs to the test, not to the window.
    ~SPaneWindow() { pane->setParent(nullptr); }
};

// An image button with curvy corners off, border 2, red border colour.
std::unique_ptr<CImageButton> MakeImageButton()
{
    auto button = std::make_unique<CImageButton>();
    button->SetCurvyCorners(false);
    // A border other than 0, so that a test can tell a border that was kept from one stored as
    // zero.
    button->SetBorder(2);
    // Colours are stored with red in the lowest byte, while the hex fields show red first:
    // 0x0000FF here appears as "FF0000". The grey and the black below read the same both ways.
    button->GetBorderColor()->SetColor(0x0000FF);
    button->GetTextStyle()->GetModifiableTextColor()->SetColor(0x000000);
    button->GetTextStyle()->GetModifiableBgColor()->SetColor(0xEEEEEE);
    return button;
}
} // namespace

TEST(ButtonPanes, LabelPanesReportEveryChangeAndShowTheirCaptions)
{
    SPaneOwner owner;
    CDlgEditButton button(&owner);
    CDlgEditLink link(&owner);
    const struct
    {
        CButtonLabelPane* pane;
        const char* caption;
    } cases[] = {{&button, "&Label on the button:"}, {&link, "&Link text:"}};
    for (const auto& c : cases) {
        // The label is set before the pane has any controls. GetLabel gives an empty text until
        // then, but the value is kept and appears once the window creates the pane.
        c.pane->SetLabel("Send");
        EXPECT_EQ(c.pane->GetLabel(), "") << "no window yet";
        SPaneWindow w(c.pane);
        // Both panes report to one owner, so the count starts again here and covers just the
        // typing below.
        owner.updates = 0;
        EXPECT_EQ(c.pane->findChild<QLabel*>()->text(), c.caption);
        EXPECT_EQ(c.pane->GetLabel(), "Send");
        // Both captions start with "&L", so the third character picks the picture's name: "a" in
        // "&Label" gives "button", "i" in "&Link" gives "link".
        BvnSaveWidgetPicture(c.pane, "partdialogs",
                             c.caption[1] == 'L' && c.caption[2] == 'a' ? "button" : "link");
        PdRetype(c.pane, CButtonLabelPane::IDC_EDIT_LABEL, "Go");
        EXPECT_EQ(c.pane->GetLabel(), "Go");
        EXPECT_EQ(owner.updates, 2) << c.caption << ": one report per letter typed";
        c.pane->SetLabel("Later");
        EXPECT_EQ(owner.updates, 2) << "a label set by the page is no user change";
    }
}

TEST(ButtonPanes, ImagePaneAsksTheAltTextOnlyWhenToldAndReportsEveryBrowse)
{
    for (const bool ask : {true, false}) {
        SPaneOwner owner;
        CDlgSelectImage pane(&owner, ask);
        pane.SetImagePath("/pics/a.png", "A");
        SPaneWindow w(&pane);
        BvnSaveWidgetPicture(&pane, "partdialogs", ask ? "alt" : "noalt");
        // The caption is there only where it is drawn.
        auto* caption = pane.findChild<QWidget*>(QString::number(CDlgSelectImage::IDC_STATIC_ALT_TEXT));
        EXPECT_EQ(caption != nullptr && caption->isVisible(), ask);
        // Without the alt text the caption is not created at all, whereas its edit field exists
        // and is merely hidden.
        EXPECT_EQ(caption != nullptr, ask);
        EXPECT_EQ(DlgControl<QWidget>(&pane, CDlgSelectImage::IDC_EDIT_ALT_TEXT)->isVisible(), ask);
        EXPECT_EQ(pane.GetImageFilePath(), "/pics/a.png");

        // The answer has to be waiting before the click, since Browse asks for the path during the
        // click.
        BvnTestPrompts().QueuePath("/pics/b.gif");
        DlgClick(&pane, CDlgSelectImage::IDC_BUTTON_BROWSE);
        EXPECT_EQ(pane.GetImageFilePath(), "/pics/b.gif");
        BvnTestPrompts().QueueCancel();
        DlgClick(&pane, CDlgSelectImage::IDC_BUTTON_BROWSE);
        EXPECT_EQ(pane.GetImageFilePath(), "/pics/b.gif");
        // One report for the chosen file and one for the cancelled browse, which left the path at
        // b.gif. Setting the path before the window was made added none.
        EXPECT_EQ(owner.updates, 2) << "chosen and cancelled alike";
        // Typed for both values of ask: the text is read back from the field even where it is
        // hidden.
        PdRetype(&pane, CDlgSelectImage::IDC_EDIT_ALT_TEXT, "B");
        EXPECT_EQ(pane.GetAltText(), "B");
    }
}

TEST(ButtonPanes, ImageButtonBorderTextStoresZeroForNoNumberAndKeepsTheBorderForANegative)
{
    const struct
    {
        const char* typed;
        int stored;
    } cases[] = {{"5", 5}, {"abc", 0}, {"-3", 2}, {"", 0}};
    for (const auto& c : cases) {
        // A new button for each case, so the border is 2 at the start. That is why "-3" ends at 2,
        // the old border, while "abc" and an empty text end at 0.
        auto button = MakeImageButton();
        SPaneOwner owner;
        CDlgImageButton pane(&owner);
        SPaneWindow w(&pane);
        pane.Load(button.get(), "Send");
        EXPECT_EQ(owner.updates, 0) << "loading reports nothing";
        PdRetype(&pane, CDlgImageButton::IDC_EDIT_BORDER, c.typed);
        // The number of reports depends on the text typed, so the check asks for at least one.
        // Emptying the field counts as well.
        EXPECT_GT(owner.updates, 0) << c.typed;
        EXPECT_EQ(pane.Save(button.get()), "Send");
        EXPECT_EQ(button->GetBorder(), c.stored) << c.typed;
    }
}

TEST(ButtonPanes, ImageButtonColoursFollowTheHexTextAndThePopup)
{
    auto button = MakeImageButton();
    SPaneOwner owner;
    CDlgImageButton pane(&owner);
    SPaneWindow w(&pane);
    pane.Load(button.get(), "Send");
    EXPECT_EQ(DlgControl<QLineEdit>(&pane, CDlgImageButton::IDC_EDIT_BORDER_COLOR)->text(), "FF0000");
    EXPECT_EQ(DlgControl<QLineEdit>(&pane, CDlgImageButton::IDC_EDIT_BG_COLOR)->text(), "EEEEEE");
    EXPECT_EQ(DlgControl<QLineEdit>(&pane, CDlgImageButton::IDC_EDIT_TEXT_COLOR)->text(), "000000");
    BvnSaveWidgetPicture(&pane, "partdialogs", "loaded");

    PdRetype(&pane, CDlgImageButton::IDC_EDIT_TEXT_COLOR, "FF0000");
    auto* textButton = DlgControl<CColorButton>(&pane, CDlgImageButton::IDC_BUTTON_TEXT_COLOR);
    EXPECT_EQ(textButton->GetColor(), 0x0000FFu);
    EXPECT_EQ(owner.updates, 0) << "typed colours are not reported";
    // The typed colour has reached the colour button but not the CImageButton, which stays black
    // until Save.
    EXPECT_EQ(button->GetTextStyle()->GetModifiableTextColor()->GetColor(), 0u);

    // A colour picked in the background button's popup: its text, and a report.
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        QTest::mouseClick(
            popup->findChild<QAbstractButton*>(QString::number(CColorButton::kPaletteFirstId + 39)),
            Qt::LeftButton);
    });
    DlgClick(&pane, CDlgImageButton::IDC_BUTTON_BG_COLOR);
    EXPECT_EQ(DlgControl<QLineEdit>(&pane, CDlgImageButton::IDC_EDIT_BG_COLOR)->text(), "FFFFFF");
    EXPECT_EQ(owner.updates, 1);
    // Save writes the typed text colour and the picked background. The border colour was not
    // touched and comes back as it was loaded.
    pane.Save(button.get());
    EXPECT_EQ(button->GetTextStyle()->GetModifiableTextColor()->GetColor(), 0x0000FFu);
    EXPECT_EQ(button->GetTextStyle()->GetModifiableBgColor()->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(button->GetBorderColor()->GetColor(), 0x0000FFu);
}

TEST(ButtonPanes, ImageButtonCurveSliderShowsOnlyWithCurvyCorners)
{
    auto button = MakeImageButton();
    button->SetCurve(40);
    button->SetCurvyCorners(false);
    SPaneOwner owner;
    CDlgImageButton pane(&owner);
    SPaneWindow w(&pane);
    pane.Load(button.get(), "Send");
    auto* slider = DlgControl<QSlider>(&pane, CDlgImageButton::IDC_SLIDER_CURVE);
    EXPECT_FALSE(slider->isVisible());

    button->SetCurvyCorners(true);
    button->SetCurve(40);
    // The same pane is loaded a second time, so Load must also bring back a slider that an earlier
    // load has hidden.
    pane.Load(button.get(), "Send");
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->value(), 40);
    PdClick(&pane, CDlgImageButton::IDC_CHECK_CURVY);
    EXPECT_FALSE(slider->isVisible());
    EXPECT_EQ(owner.updates, 1);
    pane.Save(button.get());
    EXPECT_FALSE(button->IsCurvyCorners());

    PdClick(&pane, CDlgImageButton::IDC_CHECK_CURVY);
    EXPECT_TRUE(slider->isVisible());
    slider->setValue(60);
    // setValue moves the slider but does not send the release signal a mouse would, so it is sent
    // by hand. The total of three is made up of the two clicks on the check box and this one move.
    emit slider->sliderReleased();
    EXPECT_EQ(owner.updates, 3);
    pane.Save(button.get());
    EXPECT_TRUE(button->IsCurvyCorners());
    EXPECT_EQ(button->GetCurve(), 60);
}

TEST(ButtonPanes, ImageButtonFontDialogWritesTheFontOnlyWhenAccepted)
{
    auto button = MakeImageButton();
    SPaneOwner owner;
    CDlgImageButton pane(&owner);
    SPaneWindow w(&pane);
    pane.Load(button.get(), "Send");
    // This points into the button itself. The test never calls Save, so a change seen through it
    // was written when the font dialog was accepted.
    CHTMLFont* font = button->GetTextStyle()->GetFontRef();
    const QString before = font->ToString();
    auto* fontText = DlgControl<QLabel>(&pane, CDlgImageButton::IDC_STATIC_FONT);
    EXPECT_EQ(fontText->text(), before);

    // Cancel: nothing changes, nothing is reported, the text is shown anew.
    fontText->setText("stale");
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(DlgControl<QComboBox>(d, CDlgSelectFont::IDC_SELFONT_FACE)->currentText(), "Arial");
        EXPECT_EQ(DlgControl<QComboBox>(d, CDlgSelectFont::IDC_SELFONT_SIZE)->currentText(), "9pt");
        EXPECT_TRUE(DlgControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_BOLD)->isChecked());
        d->reject();
    });
    DlgClick(&pane, CDlgImageButton::IDC_BUTTON_FONT);
    EXPECT_EQ(font->ToString(), before);
    EXPECT_EQ(owner.updates, 0);
    EXPECT_EQ(fontText->text(), before);

    BvnTestPrompts().QueueDialog([](QDialog* d) {
        for (const auto& [id, text] : {std::pair{int(CDlgSelectFont::IDC_SELFONT_FACE), "Verdana"},
                                       std::pair{int(CDlgSelectFont::IDC_SELFONT_SIZE), "14px"}}) {
            QLineEdit* edit = DlgControl<QComboBox>(d, id)->lineEdit();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        // Bold was checked when the dialog first opened, so this click turns it off; the next
        // click turns italic on.
        PdClick(d, CDlgSelectFont::IDC_SELFONT_BOLD);
        PdClick(d, CDlgSelectFont::IDC_SELFONT_ITALIC);
        DlgClick(d, IDOK);
    });
    DlgClick(&pane, CDlgImageButton::IDC_BUTTON_FONT);
    EXPECT_EQ(font->GetFontName(), "Verdana");
    // The typed "14px" is split into the size "14" and the unit "px".
    EXPECT_EQ(font->GetFontSize(), "14");
    EXPECT_EQ(font->GetFontSizeUnits(), "px");
    EXPECT_FALSE(font->IsBold());
    EXPECT_TRUE(font->IsItalic());
    EXPECT_EQ(owner.updates, 1);
    EXPECT_EQ(fontText->text(), font->ToString());
    EXPECT_NE(fontText->text(), before);
}
