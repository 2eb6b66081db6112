// The property dialogs of the headings, the page title and number, and the
// image, opened from their objects on the form editor and driven as a user
// would; the element, the canvas and the undo history are checked
// afterwards.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CanvasDeskTestSupport.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "DlgSelectFont.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "HTMLFont.h"
#include "HyperLink.h"
#include "ImageElement.h"
#include "TextBlock.h"
#include "TextBlockBox.h"
#include "TextDialogs.h"
#include "TextObjects.h"
#include "XEdit.h"

namespace {
// A form of two pages whose first has a title; the elements are added to
// the first page before the editor starts.
struct STextDlgFixture : SDeskDocumentFixture
{
    // Two pages are made, and the first is titled before Start, so a page title object has a text
    // of its own source to show: "Your Details" rather than whatever its element holds.
    STextDlgFixture() : SDeskDocumentFixture(2)
    {
        document.GetPageContainer()->GetPage(0)->SetPageTitle("Your Details");
    }
    // Hides the base's Add to give it a default place, 200 wide and 24 high. Tests that add
    // several elements pass places that do not overlap, so the double click in Open meets one
    // object.
    template <class TElement = CFormElement>
    TElement* Add(EElementType type, const QString& name, const CRect& rect = CRect(20, 20, 220, 44))
    {
        return SDeskDocumentFixture::Add<TElement>(type, name, rect);
    }
    // The property dialog of the named object, shown by a double click on
    // the object.
    template <class TDialog> TDialog* Open(const QString& name)
    {
        CVisualFormObject* object = host->Object(name);
        if (!object)
            return nullptr;
        DoubleClick(object);
        // The cast also checks the dialog's class. An object that opens another kind of dialog
        // gives null here, as an unknown name does above, and a caller that asserts on the result
        // stops there.
        auto* dialog = dynamic_cast<TDialog*>(object->GetPropertyDialog());
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible()) << name.toStdString();
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", name).isEmpty());
        }
        return dialog;
    }
    QString Text(const QString& name)
    {
        QString text;
        // An element that is not found as a text block gives an empty text, so a comparison in a
        // test fails instead of reading through null.
        if (auto* block = Element<CTextBlock>(name))
            block->GetText(text);
        return text;
    }
};

// Chooses text in the combo box with the keyboard, as a user would.
void TextDlgChoose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    const int target = combo->findText(text);
    // findText gives -1 for a missing text. Without this check the second loop would never end,
    // because the Up key cannot move the index below 0. The assertion leaves this helper alone;
    // the calling test goes on.
    ASSERT_GE(target, 0) << text.toStdString();
    // At most one of the two loops runs, depending on which side of the target the box starts.
    // Each key press moves the choice by one entry, so the dialog also receives the choices that
    // lie in between.
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}
} // namespace

TEST(TextDialogs, HeadingKindsShowTheirCaptionAndApplyTextAndAlignmentAtOnce)
{
    struct SCase
    {
        EElementType type;
        const char* caption;
        // The page title differs from the other two kinds: its element is given "Welcome" like
        // theirs, but the dialog shows the title of the page, "Your Details", which the fixture
        // set.
        const char* shown; // the text the dialog shows
    };
    const SCase cases[] = {
        {eHeading, "HeadingProperties", "Welcome"},
        {eFormPageTitle, "HeadingProperties", "Your Details"},
        {eFormPageNumber, "Page Number Properties", "Welcome"},
    };
    for (const SCase& c : cases) {
        // The type is part of the trace because two of the kinds share the caption
        // "HeadingProperties", so the caption alone would not tell which case failed.
        SCOPED_TRACE(c.caption + std::string(" ") + std::to_string(c.type));
        // Each kind gets a new document and editor, so the texts and alignments changed in one
        // case cannot reach the next.
        STextDlgFixture f;
        auto* block = f.Add<CTextBlock>(c.type, "text");
        block->SetText("Welcome");
        // Left and Top are set by hand so that the starting choices are known and Center and
        // Bottom below are real changes.
        block->SetHorizAlign(CTextBlock::eHAlignLeft);
        block->SetVerticalAlign(CTextBlock::eVAlignTop);
        f.Start();
        auto* dialog = f.Open<CPropsDlgHeading>("text");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(DlgControl<QPushButton>(dialog, IDOK)->text(), "&Close");
        EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT)->text(), c.shown);
        auto* horiz = DlgControl<QComboBox>(dialog, IDC_TEXT_HORIZ_ALIGN);
        auto* vert = DlgControl<QComboBox>(dialog, IDC_TEXT_VERT_ALIGN);
        EXPECT_EQ(horiz->currentText(), "Left");
        EXPECT_EQ(vert->currentText(), "Top");

        SPaintCounter paints;
        // The counter is installed once the dialog is open and removed before the checks, so
        // paints caused by opening or closing are not counted. At least one paint is asked for,
        // not one per edit, since Qt may merge several updates into a single paint.
        f.Desk().viewport()->installEventFilter(&paints);
        DlgType(DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT), "Hello");
        TextDlgChoose(horiz, "Center");
        TextDlgChoose(vert, "Bottom");
        f.Desk().viewport()->removeEventFilter(&paints);
        EXPECT_GE(paints.paints, 1) << "the canvas follows the dialog";
        // The values are read before the click on OK and again after it: the edits must reach the
        // element while the dialog is open, and closing must not take them back.
        EXPECT_EQ(f.Text("text"), "Hello") << "before Close";
        EXPECT_EQ(f.Element<CTextBlock>("text")->GetHorizAlign(), CTextBlock::eHAlignCenter);
        EXPECT_EQ(f.Element<CTextBlock>("text")->GetVerticalAlign(), CTextBlock::eVAlignBottom);
        DlgClickOk(dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(f.Text("text"), "Hello");
        EXPECT_EQ(f.Element<CTextBlock>("text")->GetHorizAlign(), CTextBlock::eHAlignCenter);
        // The type number goes into the picture's name, so that the three cases run by this one
        // test are kept apart.
        SaveDeskPicture(f.Desk(), QString::number(c.type));
    }
}

TEST(TextDialogs, PageTitleDialogRenamesTheShownPage)
{
    STextDlgFixture f;
    f.Add(eFormPageTitle, "title");
    f.Start();
    auto* dialog = f.Open<CPropsDlgHeading>("title");
    ASSERT_NE(dialog, nullptr);
    DlgType(DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT), "Contact");
    DlgClickOk(dialog);
    // One edit has to change two places: the title of the page on the desk, which was "Your
    // Details", and the text of the title element itself.
    EXPECT_EQ(f.Desk().GetCurrentPageTitle(), "Contact");
    EXPECT_EQ(f.Text("title"), "Contact");
}

// One opening is one step: an opening without a change records none, so a
// single undo after it takes back the earlier opening's change.
TEST(TextDialogs, EachOpeningWithAChangeIsOneUndoStepAndOneWithoutRecordsNone)
{
    STextDlgFixture f;
    auto* heading = f.Add<CTextBlock>(eHeading, "heading");
    heading->SetText("Welcome");
    heading->SetHorizAlign(CTextBlock::eHAlignLeft);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto* image = f.Add<CImageElement>(eImage, "photo", CRect(20, 80, 120, 140));
    // No file is ever made at this path. The image only needs a file name that opening and closing
    // the dialog must carry through unchanged.
    image->SetImageFile(dir.filePath("old.png"));
    image->SetAltText("Old");
    // The model's own "same page" type, which the dialog's first target
    // button stands for.
    f.Add<CDocModelHyperLink>(eHyperLink, "link", CRect(20, 160, 120, 180))
        ->SetTargetType(CDocModelHyperLink::eSameWindow);
    // What was set up to this point is the state that the last undo has to bring back.
    f.Start();

    auto* headingDlg = f.Open<CPropsDlgHeading>("heading");
    ASSERT_NE(headingDlg, nullptr);
    DlgType(DlgControl<QLineEdit>(headingDlg, IDC_TEXT_EDIT), "Hello");
    // This is a second change within the same opening. Together with the text it must form one
    // step, so the last undo below has to take back both.
    TextDlgChoose(DlgControl<QComboBox>(headingDlg, IDC_TEXT_HORIZ_ALIGN), "Right");
    DlgClickOk(headingDlg);
    auto* imageDlg = f.Open<CPropsDlgImage>("photo");
    ASSERT_NE(imageDlg, nullptr);
    DlgType(DlgControl<QLineEdit>(imageDlg, IDC_IMAGE_DESCRIPTION), "New");
    DlgClickOk(imageDlg);
    // Asserted because the check after the first undo expects "Old" again, and it would pass for
    // the wrong reason if "New" had never been stored.
    ASSERT_EQ(f.Element<CImageElement>("photo")->GetAltText(), "New");

    // Opened and closed again without a change.
    DlgClickOk(f.Open<CPropsDlgHeading>("heading"));
    DlgClickOk(f.Open<CPropsDlgImage>("photo"));
    DlgClickOk(f.Open<CPropsDlgHyperLink>("link"));
    // Closing must write back the very type it read. Turning it into another type that means the
    // same page would count as a change, and so record a step.
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetTargetType(), CDocModelHyperLink::eSameWindow);

    // Five openings have left two steps, the heading's and then the image's. The first undo takes
    // back the image and leaves the heading at "Hello"; the second takes back the heading. Had one
    // of the three unchanged closings recorded a step, the first undo would have been spent on it
    // and the description would still read "New".
    f.Undo();
    EXPECT_EQ(f.Element<CImageElement>("photo")->GetAltText(), "Old");
    EXPECT_EQ(f.Text("heading"), "Hello");
    f.Undo();
    EXPECT_EQ(f.Text("heading"), "Welcome");
    EXPECT_EQ(f.Element<CTextBlock>("heading")->GetHorizAlign(), CTextBlock::eHAlignLeft);
}

TEST(TextDialogs, ImageFileChosenWithBrowseLoadsAtOnceAndCloseStoresFileAndDescription)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("red.png");
    // A real picture file is needed because the canvas is checked for its colour later. It is one
    // solid red, so its centre stays red at whatever size it is drawn.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));

    STextDlgFixture f;
    auto* image = f.Add<CImageElement>(eImage, "photo", CRect(20, 20, 220, 120));
    image->SetAltText("Team");
    f.Start();
    auto* dialog = f.Open<CPropsDlgImage>("photo");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Image Properties");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_IMAGE_FILE)->text(), "");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_IMAGE_DESCRIPTION)->text(), "Team");

    // Cancelled: nothing changes.
    BvnTestPrompts().QueueCancel();
    // The answer is queued before the click because the file prompt opens and is answered while
    // the click is being handled. The checks can therefore follow at once.
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_IMAGE_BROWSE), Qt::LeftButton);
    EXPECT_EQ(f.Element<CImageElement>("photo")->GetImageFile(), "");

    BvnTestPrompts().QueuePath(path);
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_IMAGE_BROWSE), Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.title, "Open the image");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_IMAGE_FILE)->text(), path);
    EXPECT_EQ(f.Element<CImageElement>("photo")->GetImageFile(), path) << "before Close";
    // Lets events that are still waiting, such as repaints, be handled before the viewport is
    // grabbed.
    QApplication::processEvents();
    CVisualFormObject* object = f.host->Object("photo");
    const CRect rect = object->GetRect();
    const QImage canvas = f.Desk().viewport()->grab().toImage();
    // The object's rectangle is in page coordinates, while the grabbed picture is in those of the
    // viewport, so the centre has to be converted. With the place given above, the centre on the
    // page is ((20 + 220) / 2, (20 + 120) / 2) = (120, 70).
    const QPoint centre =
        f.Desk().PageToClient(QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    EXPECT_EQ(canvas.pixelColor(centre), QColor(Qt::red)) << "the canvas shows the chosen picture";

    DlgType(DlgControl<QLineEdit>(dialog, IDC_IMAGE_DESCRIPTION), "Our team");
    DlgClickOk(dialog);
    // The file was stored by the browse button and the description was typed afterwards; closing
    // has to keep the one and store the other.
    EXPECT_EQ(f.Element<CImageElement>("photo")->GetImageFile(), path);
    EXPECT_EQ(f.Element<CImageElement>("photo")->GetAltText(), "Our team");
    SaveDeskPicture(f.Desk(), "image-chosen");
}

TEST(TextDialogs, HyperLinkAddressTargetsAndPopupSize)
{
    STextDlgFixture f;
    auto* link = f.Add<CDocModelHyperLink>(eHyperLink, "link");
    link->SetText("Read more");
    link->SetURL("");
    link->SetTargetType(CDocModelHyperLink::eNewWindow);
    // Both numbers differ from what is typed later, so the width and height read back cannot be
    // leftovers.
    link->SetPopupSize(500, 300);
    f.Start();
    auto* dialog = f.Open<CPropsDlgHyperLink>("link");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Hyperlink Properties");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_LINK_URL)->text(), "http://");
    EXPECT_TRUE(DlgControl<QRadioButton>(dialog, IDC_LINK_TEXT_TYPE)->isChecked());
    EXPECT_TRUE(dialog->GetTextPane()->isVisible());
    EXPECT_FALSE(dialog->GetImagePane()->isVisible());
    EXPECT_TRUE(DlgControl<QRadioButton>(dialog, IDC_LINK_NEW_WINDOW)->isChecked());

    const int sizeIds[] = {IDC_LINK_WIDTH_LABEL, IDC_LINK_WIDTH, IDC_LINK_HEIGHT_LABEL, IDC_LINK_HEIGHT};
    // Checks the two size fields and their labels together, since they have to appear and vanish
    // as a group with the popup target. The id is printed to show which one failed.
    const auto sizeShown = [&](bool shown) {
        for (int id : sizeIds)
            EXPECT_EQ(DlgControl<QWidget>(dialog, id)->isVisible(), shown) << id;
    };
    sizeShown(false);
    DlgClickBox(DlgControl<QRadioButton>(dialog, IDC_LINK_POPUP));
    sizeShown(true);
    DlgType(DlgControl<QLineEdit>(dialog, IDC_LINK_WIDTH), "640");
    DlgType(DlgControl<QLineEdit>(dialog, IDC_LINK_HEIGHT), "tall");
    // Choosing another target after typing the sizes hides their fields before the dialog is
    // closed. The check of the saved width below therefore covers a value taken from a hidden
    // field.
    DlgClickBox(DlgControl<QRadioButton>(dialog, IDC_LINK_SAME_PAGE));
    sizeShown(false);
    DlgClickOk(dialog);

    auto* saved = f.Element<CDocModelHyperLink>("link");
    EXPECT_EQ(saved->GetURL(), "") << "the untouched \"http://\" is saved as empty";
    // These two checks rule out the other targets without fixing which type the model stores for
    // the same page.
    EXPECT_NE(saved->GetTargetType(), CDocModelHyperLink::eNewWindow);
    EXPECT_NE(saved->GetTargetType(), CDocModelHyperLink::ePopupWindow);
    // The starting values differ from the expected 640 and 0, so both have to be written by
    // GetPopupSize for the checks to pass.
    int width = 0;
    int height = -1;
    saved->GetPopupSize(width, height);
    EXPECT_EQ(width, 640) << "hidden fields are still saved";
    EXPECT_EQ(height, 0) << "not a number";

    // Reopened: a pasted address, trimmed, and the popup target.
    dialog = f.Open<CPropsDlgHyperLink>("link");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(DlgControl<QRadioButton>(dialog, IDC_LINK_SAME_PAGE)->isChecked());
    QApplication::clipboard()->setText(" https://example.org/more ");
    // Selects whatever the field holds, so that the paste replaces it instead of landing beside
    // it.
    DlgControl<QLineEdit>(dialog, IDC_LINK_URL)->selectAll();
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_LINK_PASTE), Qt::LeftButton);
    DlgClickBox(DlgControl<QRadioButton>(dialog, IDC_LINK_POPUP));
    DlgClickOk(dialog);
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetURL(), "https://example.org/more");
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetTargetType(), CDocModelHyperLink::ePopupWindow);

    // Each of the two openings was closed with changes, so there are two steps. The first undo
    // returns to the state between them, with an empty address; the second returns to the new
    // window target set before Start.
    f.Undo();
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetURL(), "");
    f.Undo();
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetTargetType(), CDocModelHyperLink::eNewWindow);
}

TEST(TextDialogs, HyperLinkTextShowsAtOnceAndABlankTextIsRefused)
{
    STextDlgFixture f;
    f.Add<CDocModelHyperLink>(eHyperLink, "link")->SetText("Read more");
    f.Start();
    auto* dialog = f.Open<CPropsDlgHyperLink>("link");
    ASSERT_NE(dialog, nullptr);
    // The controls are found by object name, which is their id written as a decimal number. The
    // search starts at the text pane, because the label edit belongs to it.
    auto* text =
        dialog->GetTextPane()->findChild<QLineEdit*>(QString::number(CButtonLabelPane::IDC_EDIT_LABEL));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Read more");
    DlgType(text, "Details");
    EXPECT_EQ(f.Text("link"), "Details") << "before Close";

    // Three spaces rather than nothing: the refusal must count a text of spaces as blank.
    DlgType(text, "   ");
    // The refusal opens a message box inside the click on OK, so its answer has to be waiting
    // beforehand.
    BvnTestPrompts().QueueButton(IDOK);
    DlgClickOk(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Please enter the link text");

    // An image link needs no text.
    DlgClickBox(DlgControl<QRadioButton>(dialog, IDC_LINK_IMAGE_TYPE));
    EXPECT_FALSE(dialog->GetTextPane()->isVisible());
    EXPECT_TRUE(dialog->GetImagePane()->isVisible());
    // The link type reaches the element as soon as the radio button is clicked, while the dialog
    // is still open.
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetLinkType(), CDocModelHyperLink::eImageLink);
    // The text field in the hidden pane still holds the three spaces, yet the dialog closes, since
    // the text is required for a text link only.
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // The refused attempt to close is not a step of its own. One undo takes back everything since
    // the dialog was opened, both the text and the link type.
    f.Undo();
    EXPECT_EQ(f.Text("link"), "Read more");
    EXPECT_EQ(f.Element<CDocModelHyperLink>("link")->GetLinkType(), CDocModelHyperLink::eTextLink);
}

TEST(TextDialogs, TextBlockAppliesColourTextsThicknessAndFontAtOnceAsOneStep)
{
    STextDlgFixture f;
    auto* block = f.Add<CTextBlockBox>(eTextBlockBox, "notes", CRect(20, 20, 220, 100));
    block->SetText("Read me");
    // Border 2, black text and a font that is not bold are the values that the single undo at the
    // end has to restore.
    block->SetBorder(2);
    block->GetTextStyle()->GetModifiableTextColor()->SetColor(0x000000);
    block->GetTextStyle()->GetFontRef()->SetFontFace("Arial");
    f.Start();
    auto* dialog = f.Open<CPropsDlgTextBlock>("notes");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Textblock properties");
    EXPECT_EQ(DlgControl<QLineEdit>(dialog, IDC_TEXTBLOCK_THICKNESS)->text(), "2");
    auto* hex = DlgControl<QLineEdit>(dialog, IDC_TEXTBLOCK_COLOR_HEX);
    auto* button = DlgControl<CColorButton>(dialog, IDC_TEXT_COLOR);
    // Looks the element up on each call instead of keeping a pointer to its colour, so it can be
    // used after edits and after an undo.
    const auto textColor = [&f] {
        return f.Element<CTextBlockBox>("notes")->GetTextStyle()->GetModifiableTextColor()->GetColor();
    };

    // The user types red, green, blue, but the colour value keeps red in its lowest byte. "FF0000"
    // therefore becomes 0x0000FF, and black is 0 either way.
    DlgType(hex, "FF0000");
    EXPECT_EQ(button->GetColor(), 0x0000FFu) << "red";
    EXPECT_EQ(textColor(), 0x0000FFu) << "before Close";
    // Four digits are not a whole colour, so the button and the element both keep the last
    // complete one instead of turning black or taking part of it.
    DlgType(hex, "FF00");
    EXPECT_EQ(button->GetColor(), 0x0000FFu);
    EXPECT_EQ(textColor(), 0x0000FFu);

    // A thickness that is not a number is stored as 0; the earlier 2 is not kept.
    DlgType(DlgControl<QLineEdit>(dialog, IDC_TEXTBLOCK_THICKNESS), "abc");
    EXPECT_EQ(f.Element<CTextBlockBox>("notes")->GetBorder(), 0);

    // The font dialog cancelled leaves the font; OK takes the user's font.
    auto* fontText = DlgControl<QLineEdit>(dialog, IDC_TEXT_FONT);
    // A wrong text is put into the field by hand to show that it is written anew from the
    // element's font after the font dialog, even when that was cancelled.
    fontText->setText("stale");
    BvnTestPrompts().QueueDialog([](QDialog* fonts) { fonts->reject(); });
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_TEXT_FONT_BUTTON), Qt::LeftButton);
    // This pointer is read again after the second font dialog, so the accepted font has to be
    // written into this same object.
    CHTMLFont* font = f.Element<CTextBlockBox>("notes")->GetTextStyle()->GetFontRef();
    EXPECT_FALSE(font->IsBold());
    EXPECT_EQ(fontText->text(), font->ToString());
    BvnTestPrompts().QueueDialog([](QDialog* fonts) {
        auto* bold = fonts->findChild<QCheckBox*>(QString::number(CDlgSelectFont::IDC_SELFONT_BOLD));
        // A failed assertion leaves only this lambda, before accept is reached; it does not end
        // the test itself.
        ASSERT_NE(bold, nullptr);
        bold->setChecked(true);
        fonts->accept();
    });
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDC_TEXT_FONT_BUTTON), Qt::LeftButton);
    EXPECT_TRUE(font->IsBold());
    // Only bold was changed in the font dialog, so the face set at the start has to come back from
    // it unchanged.
    EXPECT_EQ(font->GetFontName(), "Arial");
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());

    // Opened and closed again without a change: nothing recorded.
    DlgClickOk(f.Open<CPropsDlgTextBlock>("notes"));
    // The reopening recorded nothing, so this undo meets the first opening's step and takes back
    // colour, border and font together. The border returns to 2, not to some value passed through
    // while typing.
    f.Undo();
    EXPECT_EQ(textColor(), 0x000000u);
    EXPECT_EQ(f.Element<CTextBlockBox>("notes")->GetBorder(), 2);
    EXPECT_FALSE(f.Element<CTextBlockBox>("notes")->GetTextStyle()->GetFontRef()->IsBold());
}

TEST(TextDialogs, LabelTextColourAndAlignmentShowAtOnceAndUndoAsOneStep)
{
    STextDlgFixture f;
    auto* label = f.Add<CTextBlock>(eTextBlock, "caption");
    label->SetText("Name");
    // Right is set explicitly, so Center below is a change and the undo has a known alignment to
    // return to.
    label->SetHorizAlign(CTextBlock::eHAlignRight);
    f.Start();
    auto* dialog = f.Open<CPropsDlgLabel>("caption");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Label Properties");
    auto* horiz = DlgControl<QComboBox>(dialog, IDC_TEXT_HORIZ_ALIGN);
    EXPECT_EQ(horiz->currentText(), "Right");

    DlgType(DlgControl<QLineEdit>(dialog, IDC_TEXT_EDIT), "Full name");
    EXPECT_EQ(f.Text("caption"), "Full name") << "before Close";
    TextDlgChoose(horiz, "Center");
    EXPECT_EQ(f.Element<CTextBlock>("caption")->GetHorizAlign(), CTextBlock::eHAlignCenter);
    // As the colour popup reports a choice.
    auto* color = DlgControl<CColorButton>(dialog, IDC_TEXT_COLOR);
    // The signal is emitted directly, so no popup has to be opened and driven. The value has red
    // in its lowest byte, and the id tells the receiver which button it came from.
    emit color->ColorChosen(0x0000FF, IDC_TEXT_COLOR);
    CTextStyle* style = f.Element<CTextBlock>("caption")->GetTextStyle();
    EXPECT_EQ(style->GetModifiableTextColor()->GetColor(), 0x0000FFu);
    DlgClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());

    DlgClickOk(f.Open<CPropsDlgLabel>("caption"));
    // The second opening changed nothing, so one undo is enough to take back both the text and the
    // alignment of the first.
    f.Undo();
    EXPECT_EQ(f.Text("caption"), "Name");
    EXPECT_EQ(f.Element<CTextBlock>("caption")->GetHorizAlign(), CTextBlock::eHAlignRight);
}
