// The button objects: their looks on the canvas, the style preview, the
// pictures of image buttons in the user's Buttons folder, and the button
// dialog as their property box.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ButtonObjects.h"
#include "Buttons.h"
#include "ButtonsFolderSupport.h"
#include "CanvasDeskTestSupport.h"
#include "ColorObjects.h"
#include "DlgAddButton.h"
#include "ElementPropertyPages.h"
#include "ErrorHandler.h"
#include "ExportedEditorUtils.h"
#include "FormDataValidator.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "ImageButtonStyles.h"
#include "PaintRecorder.h"
#include "Utils.h"

namespace {
CFormButton* AddButton(CFormData& document, EElementType type, const QString& name,
                       CFormButton::EVisualType look, const CRect& rect = CRect(0, 0, 100, 30),
                       int pageIndex = -1)
{
    auto* button = static_cast<CFormButton*>(AddFormElement(document, type, name, rect, pageIndex));
    button->SetVisualType(look);
    return button;
}

// A square image button: border 2 of red, green background, white text.
void MakePlainImageButton(CFormButton* button)
{
    CImageButton* settings = button->GetImageButton();
    settings->SetCurvyCorners(false);
    settings->SetBorder(2);
    // Colours are written with blue in the high byte and red in the low one, so 0x0000FF is red
    // and 0x00FF00 green.
    settings->GetBorderColor()->SetColor(0x0000FF);
    settings->GetTextStyle()->GetModifiableBgColor()->SetColor(0x00FF00);
    settings->GetTextStyle()->GetModifiableTextColor()->SetColor(0xFFFFFF);
}

void RecordDrawing(CPaintRecorder& recorder, CVisualFormElement& object, const CRect& rect)
{
    QPainter painter(&recorder);
    object.Draw(&painter, rect);
}

// The default size leaves a margin round the usual rectangle of 10,5 to 110,35, so tests can also
// look at points the object must leave alone.
QImage DrawnObject(CVisualFormElement& object, const CRect& rect, QSize size = QSize(120, 40))
{
    QImage image = BlankPicture(size.width(), size.height());
    QPainter painter(&image);
    object.Draw(&painter, rect);
    return image;
}
} // namespace

TEST(ButtonObjects, EachKindHasItsCaptionSizeAndTitledPropertyBox)
{
    CFormData document;
    CVisualSubmitButton submit(&document, nullptr);
    CVisualResetButton reset(&document, nullptr);
    CVisualNextButton next(&document, nullptr);
    CVisualPrevButton prev(&document, nullptr);
    CVisualSaveNCloseButton save(&document, nullptr);
    const struct
    {
        CVisualFormButton* object;
        EElementType type;
        const char* caption;
        int width;
        const char* title; // empty: a property box of its own, not the button dialog
    } cases[] = {
        {&submit, eSubmitButton, "Submit", 80, "Submit Button"},
        {&reset, eResetButton, "Reset", 80, "Reset Button"},
        {&next, eNextButton, "Next>>", 80, "Next Button"},
        {&prev, ePrevButton, "<< Prev", 80, "Prev Button"},
        {&save, eSaveAndCloseButton, "Save and Close", 120, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->GetCaption(), c.caption);
        EXPECT_EQ(c.object->GetRect(), CRect(0, 0, c.width, 25)) << c.caption;
        EXPECT_TRUE(c.object->IsVerticalResizePossible() && c.object->IsHorizontalResizePossible());
        CDlgAddButton* dialog = c.object->GetButtonDialog();
        // Without a button dialog the expected title must be empty, so a submit, reset, next or
        // prev button that loses its dialog fails in the other branch instead of being skipped.
        if (dialog) {
            EXPECT_EQ(c.object->GetPropertyDialog(), dialog) << c.caption;
            EXPECT_EQ(dialog->GetErrorHandler(), nullptr);
            dialog->Create(CDlgAddButton::IDD, nullptr, nullptr);
            EXPECT_EQ(dialog->windowTitle(), c.title);
        } else {
            EXPECT_STREQ(c.title, "");
            EXPECT_NE(dynamic_cast<CPropsDlgSaveButton*>(c.object->GetPropertyDialog()), nullptr);
        }
        // Up to here the object had no element and showed its built-in caption; from now on the
        // caption comes from the element.
        CFormElement* element = c.object->GetCreateFormElement();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetElementType(), c.type);
        element->SetCaption(QStringLiteral("Go"));
        EXPECT_EQ(c.object->GetCaption(), "Go");
        // The element is in no container, so the object has to own it for it to be freed with the
        // object.
        c.object->SetElementOwner(true);
    }
}

// One object stays bound to one button while the look changes, so the drawing must ask the button
// for its look each time and may not remember it from the binding.
TEST(ButtonObjects, TheLookDecidesTheDrawing)
{
    CFormData document;
    CFormButton* button = AddButton(document, eSubmitButton, "send", CFormButton::eStandardButton);
    button->SetCaption(QStringLiteral("Send"));
    CVisualSubmitButton object(&document, nullptr);
    object.InitVisualElement(button);
    const CRect rect(10, 5, 110, 35);

    // A standard button: dark border, light upper half, darker lower half.
    const QImage standard = DrawnObject(object, rect);
    SaveDrawnPicture(standard, "canvasdesk", "standard");
    EXPECT_TRUE(PixelIs(standard, 10, 20, QColor(51, 51, 51), 8));
    EXPECT_TRUE(PixelIs(standard, 109, 20, QColor(51, 51, 51), 8));
    EXPECT_TRUE(PixelIs(standard, 14, 8, QColor(240, 240, 240), 4));
    // Rows run from 5 to 34, so 8 lies in the upper half and 31 in the lower. Column 14 is just
    // inside the border.
    EXPECT_TRUE(PixelIs(standard, 14, 31, QColor(212, 212, 212), 4));
    EXPECT_TRUE(PixelIs(standard, 5, 20, Qt::white, 0));

    // A text link: the caption in blue.
    button->SetVisualType(CFormButton::eTextLink);
    CPaintRecorder link;
    RecordDrawing(link, object, rect);
    ASSERT_EQ(link.Count(SPaintCall::Text), 1);
    EXPECT_EQ(link.OfKind(SPaintCall::Text)[0].text, "Send");
    EXPECT_EQ(link.OfKind(SPaintCall::Text)[0].pen.color(), QColor(0, 0, 255));

    // An image button in its own box style.
    button->SetVisualType(CFormButton::eImageButton);
    MakePlainImageButton(button);
    const QImage image = DrawnObject(object, rect);
    SaveDrawnPicture(image, "canvasdesk", "image-button");
    // The border of 2 is drawn inwards, in columns 10 and 11, so 11 is red and 14 already
    // background.
    EXPECT_TRUE(PixelIs(image, 11, 20, Qt::red, 8));
    EXPECT_TRUE(PixelIs(image, 14, 8, Qt::green, 8));

    // A custom image without a file: the placeholder.
    button->SetVisualType(CFormButton::eImageFile);
    CPaintRecorder placeholder;
    RecordDrawing(placeholder, object, rect);
    ASSERT_GE(placeholder.Count(SPaintCall::Text), 1);
    EXPECT_TRUE(placeholder.OfKind(SPaintCall::Text)[0].text.startsWith("Double click"));

    for (int look : {0, 5}) {
        button->SetVisualType(CFormButton::EVisualType(look));
        CPaintRecorder nothing;
        RecordDrawing(nothing, object, rect);
        EXPECT_TRUE(nothing.Calls().isEmpty()) << look;
    }
}

// The preview object has no element. What it draws comes from the document's image button style,
// with the caption a submit button shows before it has an element.
TEST(ButtonObjects, ThePreviewShowsTheDocumentsImageButtonStyleCaptionedSubmit)
{
    CFormData document;
    CVisualSubmitButton preview(&document, nullptr);
    auto* style = static_cast<CImageButtonStyle*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eImageButtonStyle));
    style->GetBgColor()->SetColor(0xFF0000); // blue
    QImage image = BlankPicture(200, 100);
    {
        QPainter painter(&image);
        preview.DisplayPreview(&painter, CRect(0, 0, 200, 100));
    }
    SaveDrawnPicture(image, "canvasdesk", "preview");
    // 80 x 25 centred: 60..140 across, 37..62 down.
    EXPECT_TRUE(PixelIs(image, 66, 49, Qt::blue, 8));
    // The points keep a distance from the border: 66 and 134 lie 6 inside the ends of the box at
    // 60 and 140, 57 and 143 lie 3 beyond them, and 34 is 3 above the top at 37.
    EXPECT_TRUE(PixelIs(image, 134, 49, Qt::blue, 8));
    EXPECT_TRUE(PixelIs(image, 57, 49, Qt::white, 0));
    EXPECT_TRUE(PixelIs(image, 143, 49, Qt::white, 0));
    EXPECT_TRUE(PixelIs(image, 100, 34, Qt::white, 0));
    CPaintRecorder recorder(QSize(200, 100));
    {
        QPainter painter(&recorder);
        preview.DisplayPreview(&painter, CRect(0, 0, 200, 100));
    }
    ASSERT_EQ(recorder.Count(SPaintCall::Text), 1);
    EXPECT_EQ(recorder.OfKind(SPaintCall::Text)[0].text, "Submit");
}

namespace {
// Sets up an image button named send on a form named contact, with a visual object bound to it.
// SaveImage builds file names from form name, button name and a number, as in contact-send-0.png.
// The object is declared after the document, so it is destroyed before the document it points to.
class ButtonObjectPictures : public CButtonsFolderTest
{
protected:
    void SetUp() override
    {
        CButtonsFolderTest::SetUp();
        document.SetFormName(QStringLiteral("contact"));
        button = AddButton(document, eSubmitButton, "send", CFormButton::eImageButton);
        MakePlainImageButton(button);
        object = std::make_unique<CVisualSubmitButton>(&document, nullptr);
        object->InitVisualElement(button);
    }

    QString Stored() const { return button->GetImageButton()->GetImageFilePath(); }

    CFormData document;
    CFormButton* button = nullptr;
    std::unique_ptr<CVisualSubmitButton> object;
};
} // namespace

// A button whose stored file exists writes to that file again; a button without a path gets a
// number that is still free.
TEST_F(ButtonObjectPictures, APictureKeepsItsFileWhileItExistsAndAnotherIsNumbered)
{
    ASSERT_TRUE(object->SaveImage());
    const QString first = InButtons("contact-send-0.png");
    EXPECT_EQ(Stored(), first);
    Write(first, "old");
    ASSERT_TRUE(object->SaveImage());
    EXPECT_EQ(Stored(), first);
    // The text "old" is not a picture, so one that loads proves the file was written anew under
    // the same name.
    EXPECT_FALSE(QImage(first).isNull()) << "rewritten in place";
    EXPECT_EQ(Files(), QStringList{"contact-send-0.png"});

    QFile::remove(first);
    ASSERT_TRUE(object->SaveImage());
    EXPECT_EQ(Stored(), first);

    // A new button of the same name finds the name taken.
    button->GetImageButton()->SetImageFilePath(QString());
    ASSERT_TRUE(object->SaveImage());
    // The first file is still on disk and the button no longer knows it, so 0 is skipped and 1
    // taken.
    EXPECT_EQ(Stored(), InButtons("contact-send-1.png"));

    // Leaving the page or the editor writes no picture: the generator draws
    // one for every run.
    QFile::remove(Stored());
    object->OnMovingOutFromEditor();
    object->BeforeMovingToAnotherPage();
    EXPECT_FALSE(QFile::exists(Stored()));
}

TEST_F(ButtonObjectPictures, ThePictureHoldsTheBoxWithinItsBorderOnATransparentGround)
{
    ASSERT_TRUE(object->SaveImage());
    const QImage picture(Stored());
    SaveDrawnPicture(picture, "canvasdesk");
    // The picture is the 100 x 30 box plus the border width of 2 on every side: 100 + 4 by 30 + 4.
    ASSERT_EQ(picture.size(), QSize(104, 34));
    EXPECT_TRUE(picture.hasAlphaChannel());
    for (QPoint outside : {QPoint(0, 0), QPoint(1, 17), QPoint(102, 17), QPoint(50, 1), QPoint(50, 32)})
        EXPECT_EQ(qAlpha(picture.pixel(outside)), 0) << outside.x() << "," << outside.y();
    // Across row 17, columns 0 and 1 are clear, 2 and 3 red, then comes the inside of the box up
    // to 99, red at 100 and 101, and clear again at 102 and 103.
    for (QPoint border : {QPoint(2, 17), QPoint(101, 17), QPoint(50, 2), QPoint(50, 31)}) {
        EXPECT_EQ(qAlpha(picture.pixel(border)), 255) << border.x() << "," << border.y();
        EXPECT_TRUE(PixelIs(picture, border.x(), border.y(), Qt::red, 8)) << border.x() << "," << border.y();
    }
    EXPECT_TRUE(PixelIs(picture, 6, 17, Qt::green, 8));

    // Other looks render nothing; an impossible size writes nothing.
    const QString before = Stored();
    button->SetVisualType(CFormButton::eStandardButton);
    EXPECT_FALSE(object->SaveImage());
    button->SetVisualType(CFormButton::eImageButton);
    // With a border of 6000 the picture would be 100 + 12000 by 30 + 12000.
    button->GetImageButton()->SetBorder(6000);
    // The old file goes first, so an empty folder afterwards shows that the failed call wrote
    // nothing; the stored path has to survive the failure too.
    QFile::remove(before);
    EXPECT_FALSE(object->SaveImage());
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Files().isEmpty());
}

// A stored path is used only if the file it leads to lies in the Buttons folder. Otherwise the
// save still succeeds, but under a fresh name in the folder, and the path in the button is
// replaced by it.
TEST_F(ButtonObjectPictures, AStoredPathOutsideTheButtonsFolderIsNeverWritten)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.png");
    Write(victim, "keep");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = InButtons("link.png");
    // The link lies in the folder but leads out of it, so comparing the beginning of the path is
    // not enough; the link has to be followed first.
    ASSERT_TRUE(QFile::link(victim, link));

    for (const QString& stored : {victim, link}) {
        button->GetImageButton()->SetImageFilePath(stored);
        ASSERT_TRUE(object->SaveImage());
        EXPECT_EQ(Read(victim), "keep") << stored.toStdString();
        EXPECT_TRUE(Stored().startsWith(QDir(folder).canonicalPath() + "/contact-send-"))
            << Stored().toStdString();
    }
    document.SetFormName(QStringLiteral("../up"));
    button->GetImageButton()->SetImageFilePath(QString());
    ASSERT_TRUE(object->SaveImage());
    // The two dots and the slash each become an underscore, so ../up turns into ___up and the file
    // stays in the folder. Number 0 is free, as the name is new.
    EXPECT_EQ(Stored(), InButtons("___up-send-0.png"));
}

TEST_F(ButtonObjectPictures, TheDocumentsImageButtonsAreRenderedWithoutACanvas)
{
    // Only a standard button: nothing is written.
    CFormData plain;
    plain.SetFormName(QStringLiteral("contact"));
    CFormButton* standard = AddButton(plain, eSubmitButton, "send", CFormButton::eStandardButton);
    CExportedEditorUtils::GenerateButtonImagesForAllButtons(&plain);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(standard->GetImageButton()->GetImageFilePath(), "");

    // Submit and reset image buttons take the form's image button style; a
    // next-page button is not rendered here.
    CFormButton* clear = AddButton(document, eResetButton, "clear", CFormButton::eImageButton);
    CFormButton* next = AddButton(document, eNextButton, "onward", CFormButton::eImageButton);
    auto* style = static_cast<CImageButtonStyle*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eImageButtonStyle));
    // The button's own background was set to green in SetUp. Blue in the picture can therefore
    // only come from the form's style.
    style->GetBgColor()->SetColor(0xFF0000);
    CExportedEditorUtils::GenerateButtonImagesForAllButtons(&document);
    EXPECT_EQ(Files(), (QStringList{"contact-clear-0.png", "contact-send-0.png"}));
    EXPECT_EQ(clear->GetImageButton()->GetImageFilePath(), InButtons("contact-clear-0.png"));
    EXPECT_EQ(next->GetImageButton()->GetImageFilePath(), "");
    const QImage picture(InButtons("contact-send-0.png"));
    EXPECT_EQ(picture.width(), 100 + 2 * button->GetImageButton()->GetBorder());
    const int middle = picture.height() / 2;
    // 45 left of the middle is 5 inside the edge of the 100 wide box, near its left end rather
    // than in the middle, where the caption would be.
    EXPECT_TRUE(PixelIs(picture, picture.width() / 2 - 45, middle, Qt::blue, 8))
        << "the button follows the form's style";
}

namespace {
// Members are in dependency order: validator and handler refer to the document, and the handler to
// the validator. The host is built last, in the constructor, once the page and the button exist,
// and is destroyed first.
struct SButtonCanvasFixture
{
    CFormData document;
    CFormButton* button;
    CFormDataValidator validator{document.GetElementContainer(), &document};
    CErrorHandler handler{&validator, -1};
    std::unique_ptr<CDeskHost> host;

    SButtonCanvasFixture()
    {
        MakePages(document, 1);
        button = AddButton(document, eSubmitButton, "send", CFormButton::eStandardButton,
                           CRect(40, 40, 140, 65), 0);
        button->SetCaption(QStringLiteral("Send"));
        host = std::make_unique<CDeskHost>(document, &handler);
    }
    CCanvasDesk& Desk() { return host->Desk(); }
};
} // namespace

TEST(ButtonObjects, OnTheCanvasTheBoxEditsTheButtonLiveAndIsOneUndoStep)
{
    SButtonCanvasFixture f;
    auto* object = dynamic_cast<CVisualSubmitButton*>(f.host->Object("send"));
    ASSERT_NE(object, nullptr);
    ClickAt(f.Desk(), QPoint(60, 50));
    QTest::mouseDClick(f.Desk().viewport(), Qt::LeftButton, {}, f.Desk().PageToClient(QPoint(60, 50)));
    QApplication::processEvents();
    CDlgAddButton* dialog = object->GetButtonDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Submit Button");
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "dialog").isEmpty());

    SPaintCounter counter;
    // Installed only once the dialog is open, so the counter sees the paints caused by typing and
    // not those from before.
    f.Desk().viewport()->installEventFilter(&counter);
    // The child is looked up by its object name, which is the control number written as text.
    auto* label = dialog->GetPage()->GetEditButtonPane()->findChild<QLineEdit*>(
        QString::number(CButtonLabelPane::IDC_EDIT_LABEL));
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Exclam);
    EXPECT_EQ(f.button->GetCaption(), "Send!");
    EXPECT_GE(counter.paints, 1) << "redrawn at once";
    f.Desk().viewport()->removeEventFilter(&counter);
    SaveDeskPicture(f.Desk());

    QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->GetOkButton()->text(), "Close");
    Key(f.Desk(), Qt::Key_Z, Qt::ControlModifier);
    // The element is fetched anew through the desk, since undo may have put another element in the
    // button's place.
    auto* restored = dynamic_cast<CFormButton*>(
        dynamic_cast<CVisualFormElement*>(f.host->Object("send"))->GetFormElement());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetCaption(), "Send");
}

TEST(ButtonObjects, ANewCustomImageGivesTheButtonItsSizeOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("go.png");
    QImage picture(90, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));
    CFormData document;
    CFormButton* button =
        AddButton(document, eSubmitButton, "send", CFormButton::eImageFile, CRect(10, 10, 60, 35));
    CVisualSubmitButton object(&document, nullptr);
    object.InitVisualElement(button);

    // SetData changes the button alone; the object learns of it through OnPropertyChange, which is
    // where the size is taken from the picture.
    button->SetData(CFormButton::eImageFile, "send", QString(), path);
    object.OnPropertyChange();
    // The top left corner stays and the 90 x 40 of the picture is added: 10 + 90 and 10 + 40.
    EXPECT_EQ(object.GetRect(), CRect(10, 10, 100, 50));
    const QImage drawn = DrawnObject(object, object.GetRect(), QSize(120, 60));
    EXPECT_TRUE(PixelIs(drawn, 50, 30, Qt::blue, 0));

    // The same image again, or another look, leaves the size the user gave.
    object.SetRect(CRect(10, 10, 70, 40));
    object.OnPropertyChange();
    button->SetData(CFormButton::eStandardButton, "send", QStringLiteral("Send"), QString());
    object.OnPropertyChange();
    EXPECT_EQ(object.GetRect(), CRect(10, 10, 70, 40));
}
