// The input fields on the canvas: what each shows, its size rules, the text
// box height that follows the style, the previews, and the limits of the
// multiple-file upload.
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ControlStyles.h"
#include "FileUpload.h"
#include "FormCanvasSupport.h"
#include "FormStyle2.h"
#include "HTMLFont.h"
#include "HiddenElement.h"
#include "InputBoxStyles.h"
#include "InputFieldDialogs.h"
#include "InputFieldObjects.h"
#include "MultilineText.h"
#include "PaintRecorder.h"
#include "SimpleBorderStyle.h"
#include "TextBox.h"
#include "ValidationKinds.h"
#include "testsettings.h"

namespace {
// Gives null if the document holds another type of style under this key. The callers use the
// result unchecked. A change made through the pointer reaches the fields of that document the next
// time they read the style.
CTextboxStyleEx* TextboxStyle(CFormData& document)
{
    return dynamic_cast<CTextboxStyleEx*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
}

CMultilineboxStyle* MultilineStyle(CFormData& document)
{
    return dynamic_cast<CMultilineboxStyle*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eMultilineboxStyle));
}

// Customised looks: a text box 26 high in yellow with a dark red border,
// a multi-line box in light blue with rounded corners.
void CustomiseStyles(CFormData& document)
{
    CTextboxStyleEx* box = TextboxStyle(document);
    // Each test or helper here that changes a style switches the default flag off first and then
    // sets its own values.
    box->SetDefaultStyle(false);
    box->SetHeight(26);
    // Colours are written blue, green, red from the high byte down: 0x99FFFF is red FF, green FF,
    // blue 99, a light yellow, and 0x000080 below is red 80 alone. Read as RGB, the yellow would
    // come out as a light cyan.
    box->GetBgColor()->SetColor(0x99FFFF);
    box->GetBorder()->SetWidth(2);
    box->GetBorder()->GetColor()->SetColor(0x000080);
    box->GetFont()->SetFontSize("14", "px");
    box->GetFont()->SetBold(true);
    CMultilineboxStyle* area = MultilineStyle(document);
    area->SetDefaultStyle(false);
    area->GetBgColor()->SetColor(0xFFEEDD);
    area->GetBorder()->SetWidth(1);
    area->GetBorder()->GetColor()->SetColor(0x804000);
    area->GetCorner()->SetCurve(8);
}

QString TextDrawn(CVisualFormObject* object, const CRect& rect)
{
    // The recorder is declared before the painter so that it outlives it. The painting is ended
    // before the text is read back.
    CPaintRecorder recorder;
    QPainter painter(&recorder);
    object->Draw(&painter, rect);
    painter.end();
    return recorder.Text();
}

int MaxFilesOf(CFormElement* element)
{
    // The cast is unchecked, so the element has to come from a multiple-file upload. The first
    // matching rule decides. A result of 0 means that no such rule was found, which fails against
    // the expected 2 and 5.
    auto* upload = static_cast<CFileUploadEx*>(element);
    for (int i = 0; i < upload->GetValidationContainer()->GetCount(); ++i)
        if (auto* rule = dynamic_cast<CValidationMaxNumFiles*>(upload->GetValidationContainer()->GetAt(i)))
            return rule->GetMaxFiles();
    return 0;
}

// Every input kind on one canvas, the text box and the number field with
// values.
void PutEveryKind(CDiagramEditor& canvas, CFormData& document)
{
    // The text box goes in first because the test using this canvas selects object 0 and samples
    // the pixel at (190, 30), which lies inside this rectangle.
    auto* box = PlaceObject<CVisualTextBox>(canvas, document, CRect(20, 20, 200, 42));
    box->SetDefaultValue("A text box");
    auto* password = PlaceObject<CVisualTextBox>(canvas, document, CRect(220, 20, 400, 42));
    // The password field gets no value on purpose: it draws its five dots even when empty.
    static_cast<CTextBox*>(password->GetFormElement())->SetPasswordField(1);
    auto* number = PlaceObject<CVisualDecimalField>(canvas, document, CRect(20, 70, 200, 92));
    static_cast<CDecimalField*>(number->GetFormElement())->SetDefaultValueString("12.5");
    auto* area = PlaceObject<CVisualMultiline>(canvas, document, CRect(220, 70, 400, 150));
    static_cast<CMultilineTextElement*>(area->GetFormElement())->SetDefaultText("Two lines\nof text");
    PlaceObject<CVisualHiddenElement>(canvas, document, CRect(20, 120, 60, 138));
    PlaceObject<CVisualFileUpload>(canvas, document, CRect(20, 170, 240, 194));
    PlaceObject<CVisualFileUploadEx>(canvas, document, CRect(20, 210, 420, 380));
}
} // namespace

TEST(InputFields, EveryKindOnTheCanvasInTheDefaultAndACustomisedStyle)
{
    // This test and the one for the narrow upload set the location before a multiple-file upload
    // is drawn.
    BvnSetAppSettingValue("JSFilesLocation", QStringLiteral(BVN_RUNTIME_DIR "/client"));
    for (bool customised : {false, true}) {
        // Each round has its own document, so the customised styles cannot leak into the default
        // picture. They are set before any object is placed.
        CFormData document;
        if (customised)
            CustomiseStyles(document);
        auto canvas = MakeFormCanvas(QSize(640, 480), QSize(440, 400));
        PutEveryKind(*canvas, document);
        // The fields were placed with fixed rectangles that ignore the style. This call fits the
        // text boxes to the style's height, as a test further down checks in numbers.
        for (int i = 0; i < canvas->Page()->GetSize(); ++i)
            static_cast<CVisualFormObject*>(canvas->Page()->GetAt(i))->OnMovingIntoEditor();
        canvas->Page()->GetAt(0)->Select(true, true);
        canvas->viewport()->repaint();
        SaveCanvasPicture(*canvas, customised ? "customised" : "default");
        const QImage picture = canvas->viewport()->grab().toImage();
        // The text box's background: white by default, yellow customised.
        const QColor inside = picture.pixelColor(canvas->PageToClient(QPoint(190, 30)));
        // The sampled point is 10 in from the box's right edge at 200, beyond the short text at
        // the left, so it shows background and not a letter.
        EXPECT_EQ(inside, customised ? RefColor(0x99FFFF) : QColor(Qt::white));
    }
}

TEST(InputFields, TheTextBoxShowsItsValueOrFiveDotsForAPassword)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* box = PlaceObject<CVisualTextBox>(*canvas, document, CRect(20, 20, 200, 42));
    auto* element = static_cast<CTextBox*>(box->GetFormElement());
    const CRect rect(0, 0, 180, 22);
    EXPECT_EQ(TextDrawn(box, rect), "");
    element->SetDefaultValue("secret");
    EXPECT_EQ(TextDrawn(box, rect), "secret");
    element->SetPasswordField(1);
    // U+25CF is the filled circle. "secret" has six letters but five dots appear, so the drawing
    // does not give away the length.
    EXPECT_EQ(TextDrawn(box, rect), QString(5, QChar(0x25CF)));
    element->SetDefaultValue(QString());
    // The dots do not depend on there being a value: clearing it leaves the same five.
    EXPECT_EQ(TextDrawn(box, rect), QString(5, QChar(0x25CF)));
    // Built without a form element and never added to a page, the object has no value to show and
    // falls back to its kind's name.
    CVisualTextBox unbound(&document, nullptr);
    EXPECT_EQ(TextDrawn(&unbound, rect), "Textbox");
}

TEST(InputFields, ANumberStandsAtTheRightWhenTheFieldIsRightAligned)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* number = PlaceObject<CVisualDecimalField>(*canvas, document, CRect(20, 20, 220, 42));
    auto* field = static_cast<CDecimalField*>(number->GetFormElement());
    field->SetDefaultValueString("42");
    for (bool right : {true, false}) {
        field->SetRightAlign(right);
        CPaintRecorder recorder;
        {
            // The inner block ends the painter before the recorded calls are read.
            QPainter painter(&recorder);
            number->Draw(&painter, CRect(0, 0, 200, 22));
        }
        const QList<SPaintCall> texts = recorder.OfKind(SPaintCall::Text);
        // Must stop the test here, because texts[0] below would be out of range if nothing had
        // been drawn.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].text, "42");
        if (right)
            EXPECT_GT(texts[0].bounds.left(), 150);
        else
            EXPECT_LT(texts[0].bounds.left(), 10);
    }
    // A new number field checks its input as a number.
    auto* fresh = new CVisualDecimalField(&document, nullptr);
    canvas->Page()->AddObject(fresh);
    // The field was constructed with a null element, yet once it is on the page it has one, with
    // at least one validation rule already in it.
    EXPECT_GT(fresh->GetFormElement()->GetValidationContainer()->GetCount(), 0);
}

TEST(InputFields, ReEnteringTheEditorFitsTextBoxesToANewStyleHeightAroundTheirMiddle)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* box = PlaceObject<CVisualTextBox>(*canvas, document, CRect(20, 100, 200, 122));
    auto* number = PlaceObject<CVisualDecimalField>(*canvas, document, CRect(20, 200, 200, 222));
    CTextboxStyleEx* style = TextboxStyle(document);
    // The fields were placed exactly 22 high, the default total, so any later change of their
    // rectangles comes from the new style height.
    ASSERT_EQ(style->GetTotalHeight(), 22);
    style->SetDefaultStyle(false);
    style->SetHeight(28);
    // The total is 2 more than the height that was set, 28 giving 30. The fields follow the total.
    ASSERT_EQ(style->GetTotalHeight(), 30);

    for (CVisualFormObject* object :
         {static_cast<CVisualFormObject*>(box), static_cast<CVisualFormObject*>(number)})
        object->OnMovingIntoEditor();
    // Growing from 22 to 30 adds 8, 4 on each side: 100 - 4 = 96 and 122 + 4 = 126. The number
    // field goes from 200 to 196 in the same way.
    EXPECT_EQ(box->GetRect(), CRect(20, 96, 200, 126));
    EXPECT_EQ(number->GetRect(), CRect(20, 196, 200, 226));
    // The form element keeps its own rectangle, which has to follow the one on the canvas.
    EXPECT_EQ(box->GetFormElement()->GetElementRect().GetRect(), CRect(20, 96, 200, 126));
    EXPECT_EQ(box->GetMaximumSize(), QSize(-1, 30));
    // An odd difference still ends at the style's height.
    style->SetHeight(23);
    box->OnMovingIntoEditor();
    EXPECT_EQ(box->GetRect().Height(), 25);
    // Shrinking from 30 to 25 takes away 5. The top moves by the whole half, 96 + 2 = 98, and the
    // bottom takes the other 3, 126 - 3 = 123.
    EXPECT_EQ(box->GetRect().top, 98);
}

TEST(InputFields, AFileUploadKeepsItsSizeWhateverIsAsked)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* upload = PlaceObject<CVisualFileUpload>(*canvas, document, CRect(20, 20, 400, 100));
    // The top left corner is taken as asked, but 380 x 80 becomes the fixed 220 x 24. The next
    // request, 10 x 5, is too small and is raised to the same size.
    EXPECT_EQ(upload->GetRect(), CRect(20, 20, 240, 44));
    upload->SetRect(CRect(50, 50, 60, 55));
    EXPECT_EQ(upload->GetRect(), CRect(50, 50, 270, 74));
    // Dragging its corner changes nothing either.
    upload->Select(true, true);
    // The drag starts 3 beyond the bottom right corner at (270, 74), with the object selected.
    DragFromTo(*canvas, QPoint(273, 77), QPoint(350, 150));
    EXPECT_EQ(upload->GetRect().Width(), 220);
    EXPECT_EQ(upload->GetRect().Height(), 24);
    EXPECT_EQ(upload->GetFormElement()->GetElementRect().GetRect(), upload->GetRect());
    EXPECT_EQ(TextDrawn(upload, upload->GetRect()), "Browse...");
}

TEST(InputFields, TheMultiLinePreviewIsAtMost220WideAndCentred)
{
    CFormData document;
    CMultilineboxStyle* style = MultilineStyle(document);
    style->SetDefaultStyle(false);
    // Without a border or rounded corners the fill reaches the outermost columns, so the scan
    // below measures the full width of the box.
    style->GetBgColor()->SetColor(0x0000FF);
    style->GetBorder()->SetWidth(0);
    style->GetCorner()->SetCurve(0);
    CVisualMultiline area(&document, nullptr);
    const struct
    {
        int width;
        int left, right; // the columns drawn on
    } cases[] = {{300, 40, 259}, {200, 0, 199}, {220, 0, 219}};
    for (const auto& c : cases) {
        QImage image = BlankPicture(c.width, 60);
        {
            QPainter painter(&image);
            area.DisplayPreview(&painter, CRect(0, 0, c.width, 60));
        }
        // Both stay -1 if nothing is drawn on the row, which no case expects.
        int first = -1, last = -1;
        for (int x = 0; x < c.width; ++x)
            if (!PixelIs(image, x, 30, Qt::white, 0)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        EXPECT_EQ(first, c.left) << c.width;
        EXPECT_EQ(last, c.right) << c.width;
        if (c.width == 300)
            SaveDrawnPicture(image, "canvasdesk");
    }
}

TEST(InputFields, ANarrowMultipleFileUploadShowsOnlyTheTilesThatFit)
{
    BvnSetAppSettingValue("JSFilesLocation", QStringLiteral(BVN_RUNTIME_DIR "/client"));
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* upload = PlaceObject<CVisualFileUploadEx>(*canvas, document, CRect(0, 0, 300, 170));
    // Green is the colour of untouched pixels here, and the picture is much wider than the object
    // so that drawing past its edge shows up.
    QImage image = BlankPicture(700, 200, Qt::green);
    {
        QPainter painter(&image);
        upload->Draw(&painter, CRect(0, 0, 300, 170));
    }
    SaveDrawnPicture(image, "canvasdesk");
    // Tiles at 10, 135 and 260 (cut at 300); nothing beyond the object.
    int tileTop = -1;
    // Walks down a column inside the first tile until it meets the grey of the title bar. The loop
    // ends at the first hit, so tileTop is the bar's upper edge.
    for (int y = 0; y < 170 && tileTop < 0; ++y)
        if (PixelIs(image, 60, y, RefColor(0x888888), 10))
            tileTop = y;
    ASSERT_GT(tileTop, 0);
    // Column 295 is inside the third tile, which starts at 260, and just left of the cut at 300.
    EXPECT_TRUE(PixelIs(image, 295, tileTop + 19, RefColor(0x888888), 10)); // the third title bar
    for (int y = 0; y < 200; ++y)
        for (int x = 301; x < 700; x += 7)
            ASSERT_TRUE(PixelIs(image, x, y, Qt::green, 0)) << x << "," << y;
}

TEST(InputFields, AMultipleFileUploadKeepsTheLimitsTheUserSet)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* upload = new CVisualFileUploadEx(&document, nullptr);
    canvas->Page()->AddObject(upload);
    EXPECT_EQ(MaxFilesOf(upload->GetFormElement()), 2); // a new one starts with 2

    // The user allows 5 files; a copy and paste keeps them.
    auto* rules = upload->GetFormElement()->GetValidationContainer();
    // 5 differs from the starting value of 2, so a paste or an undo that set the object up afresh
    // would show.
    for (int i = 0; i < rules->GetCount(); ++i)
        if (auto* rule = dynamic_cast<CValidationMaxNumFiles*>(rules->GetAt(i)))
            rule->SetMaxFiles(5);
    upload->Select(true, true);
    canvas->Copy();
    canvas->Paste();
    ASSERT_EQ(canvas->Page()->GetSize(), 2);
    auto* pasted = static_cast<CVisualFileUploadEx*>(canvas->Page()->GetAt(1));
    EXPECT_EQ(MaxFilesOf(pasted->GetFormElement()), 5);

    // Deleted and brought back, it keeps them too.
    canvas->UnselectAll();
    upload->Select(true, true);
    canvas->DeleteAllSelected();
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // The undo has to bring back the very same object, since the next line reads through the old
    // pointer. Find gives its index on the page.
    ASSERT_EQ(canvas->Page()->Find(upload) >= 0, true);
    EXPECT_EQ(MaxFilesOf(upload->GetFormElement()), 5);
}

TEST(InputFields, ADoubleClickOpensTheKindsPropertyDialog)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* box = PlaceObject<CVisualTextBox>(*canvas, document, CRect(20, 20, 200, 42));
    ClickAt(*canvas, QPoint(60, 30));
    ASSERT_TRUE(box->IsSelected());
    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, canvas->PageToClient(QPoint(60, 30)));
    // The cast also checks the kind: a dialog of another class would give null.
    auto* dialog = dynamic_cast<CPropsDlgTextBox*>(box->GetPropertyDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Textbox Properties");
    dialog->accept();
    EXPECT_FALSE(dialog->isVisible());
    // Accepting the dialog has to tell the canvas of the closing exactly once.
    EXPECT_EQ(canvas->Count(DiagramEditor::ePropertiesBoxClosed), 1);
}
