// The drawing helpers: page placeholders, fonts, backgrounds, text drawn as
// the device context draws it, the sunken frame, alignment lists, encoders,
// and the picture of an object with its placeholder.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "DrawingHelpers.h"
#include "FormCanvasSupport.h"
#include "HTMLFont.h"
#include "ImageDisplayObject.h"
#include "InputFieldObjects.h"
#include "PaintRecorder.h"

namespace {
// A canvas of three pages, the second shown.
std::unique_ptr<CFormTestCanvas> ThreePages()
{
    auto canvas = MakeFormCanvas();
    // The new canvas already holds one page, so the loop starts at index 1 and adds pages 1 and 2,
    // which makes three.
    for (int i = 1; i < 3; ++i)
        canvas->InsertPage(canvas->CreatePageContainer(canvas->GetClipboard(), canvas->GetDispatcher()), i,
                           false);
    canvas->ShowPage(1, false);
    return canvas;
}
} // namespace

// The cases run with page index 1 of 3 shown. The page number is the index plus one, and the
// progress is the index over the page count: 1/3 = 33.3 percent, expected as 34 and so rounded up.
// A doubled percent sign becomes a single one, and an unknown name stays as written.
TEST(DrawingHelpers, PagePlaceholdersBecomeTheCurrentPagesNumbers)
{
    auto canvas = ThreePages();
    canvas->pageTitle = "Contact";
    ASSERT_EQ(canvas->GetPageCount(), 3);
    ASSERT_EQ(canvas->GetCurrentPageIndex(), 1);
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Page %bvn_current_page% of %bvn_page_count%", "Page 2 of 3"},
        {"Progress: %bvn_page_progress_perc%%%", "Progress: 34%"},
        {"%bvn_form_page_title% (%bvn_current_page%/%bvn_current_page%)", "Contact (2/2)"},
        {"No placeholders, 100%% sure", "No placeholders, 100% sure"},
        {"%bvn_unknown%", "%bvn_unknown%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacePagePlaceholders(c.text, canvas.get()), c.expected) << c.text;
    // On the first page the index is 0, so the progress is 0/3 = 0 percent although the page
    // number is 1.
    canvas->ShowPage(0, false);
    EXPECT_EQ(ReplacePagePlaceholders("%bvn_page_progress_perc%", canvas.get()), "0");
}

TEST(DrawingHelpers, ADocumentFontBecomesAFontForTheDevice)
{
    QImage device = BlankPicture(10, 10); // 96 dots per inch
    // At 96 dots per inch a point is 96/72 of a pixel, so 12 points give 16 and 10 points give
    // 13.33, rounded to 13. The sign is negative, the device context's convention for a character
    // height without internal leading.
    EXPECT_EQ(GetFontHeightFromPoints(12, &device), -16);
    EXPECT_EQ(GetFontHeightFromPoints(10, &device), -13);

    QFont record;
    FillLogFontFromHTMLFont(&device, record, nullptr);
    EXPECT_EQ(record.families(), QStringList{"Arial"});
    EXPECT_FALSE(record.bold());

    CHTMLFont font;
    font.SetFontFace("Verdana");
    font.SetFontSize("15", "px");
    font.SetBold(true);
    font.SetItalic(true);
    QFont filled;
    CreateFontFromHTMLFont(&device, &font, filled);
    EXPECT_EQ(filled.families(), QStringList{"Verdana"});
    EXPECT_EQ(filled.pixelSize(), 15);
    EXPECT_TRUE(filled.bold());
    EXPECT_TRUE(filled.italic());
    EXPECT_FALSE(filled.underline());
    font.SetFontSize("12", "pt");
    // The record still holds 15 pixels from the fill before, so reading 16 (12 * 96 / 72) proves
    // that the size is overwritten and that points are converted for the device.
    FillLogFontFromHTMLFont(&device, filled, &font);
    EXPECT_EQ(filled.pixelSize(), 16);
}

TEST(DrawingHelpers, ATextStylesBackgroundIsFilledUnlessItHasNoColour)
{
    CTextStyle style;
    for (bool transparent : {true, false}) {
        if (transparent)
            style.GetModifiableBgColor()->SetTransparent();
        else
            style.GetModifiableBgColor()->SetColor(0x00FF00);
        CPaintRecorder recorder;
        {
            // The inner block ends the painter before the recorder's calls are read. Of the two
            // fills only the one with a style may leave a call, since a null style paints nothing.
            QPainter painter(&recorder);
            FillTextStyleBackground(&painter, CRect(5, 5, 50, 30), &style);
            FillTextStyleBackground(&painter, CRect(5, 5, 50, 30), nullptr);
        }
        if (transparent) {
            EXPECT_TRUE(recorder.Calls().isEmpty());
            continue;
        }
        ASSERT_EQ(recorder.Calls().size(), 1);
        EXPECT_EQ(recorder.Calls()[0].brush.color(), QColor(Qt::green));
        EXPECT_FALSE(recorder.Calls()[0].Stroked());
    }
}

TEST(DrawingHelpers, TextThatDoesNotFitEndsInAnEllipsisOnItsLastVisibleLine)
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    CPaintRecorder recorder(QSize(400, 300));
    QPainter painter(&recorder);
    const QFontMetrics metrics(painter.font(), &recorder);
    // The width takes the first three words with 4 pixels to spare, and the height takes two lines
    // with 3 pixels to spare. The ten words need more lines than that, so the second line must end
    // in the ellipsis.
    const int width = metrics.horizontalAdvance("one two three") + 4;
    const CRect twoLines(10, 10, 10 + width, 10 + 2 * metrics.lineSpacing() + 3);
    DrawTextInRect(&painter, text, twoLines, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, true);
    QList<SPaintCall> lines = recorder.OfKind(SPaintCall::Text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, "one two three");
    EXPECT_TRUE(lines[1].text.endsWith(QChar(0x2026))) << lines[1].text.toStdString();
    EXPECT_TRUE(lines[1].text.startsWith("four")) << lines[1].text.toStdString();
    EXPECT_TRUE(lines[1].clipped);

    // Centred both ways without the ellipsis: every line, placed in the middle.
    recorder.Clear();
    const CRect tall(0, 0, width, 300);
    DrawTextInRect(&painter, "one", tall, Qt::AlignHCenter | Qt::AlignVCenter, false);
    lines = recorder.OfKind(SPaintCall::Text);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0].bounds.center().x(), width / 2.0, 2);
    // Measuring takes a width but no height, so all ten words count and wrap to four lines, while
    // a null text gives an empty rectangle.
    EXPECT_EQ(MeasureTextInRect(&painter, text, width, Qt::TextWordWrap).Height(), 4 * metrics.lineSpacing());
    EXPECT_EQ(MeasureTextInRect(&painter, QString(), width, Qt::TextWordWrap), CRect());
}

TEST(DrawingHelpers, TheSunkenFrameIsFilledAndEdgedInThePalettesColours)
{
    QImage picture = BlankPicture(40, 30, Qt::red);
    {
        QPainter painter(&picture);
        DrawSunkenFrame(&painter, 5, 5, 35, 25);
    }
    SaveDrawnPicture(picture, "canvasdesk");
    const QPalette palette = QApplication::palette();
    // Right and bottom are exclusive, so the frame covers x 5 to 34 and y 5 to 24. The outer ring
    // is dark on the left and top and light at 34 and 24; the inner ring, one pixel further in, is
    // shadow at 6 and midlight at 33 and 23.
    const struct
    {
        int x, y;
        QPalette::ColorRole role;
    } cases[] = {
        {20, 15, QPalette::Base},  {5, 15, QPalette::Dark},      {20, 5, QPalette::Dark},
        {34, 15, QPalette::Light}, {20, 24, QPalette::Light},    {6, 15, QPalette::Shadow},
        {20, 6, QPalette::Shadow}, {33, 15, QPalette::Midlight}, {20, 23, QPalette::Midlight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture.pixel(c.x, c.y), palette.color(c.role).rgb()) << c.x << "," << c.y;
    EXPECT_EQ(picture.pixelColor(4, 15), QColor(Qt::red)); // nothing outside
    EXPECT_EQ(picture.pixelColor(35, 15), QColor(Qt::red));
}

TEST(DrawingHelpers, AlignmentListsAndImageEncoders)
{
    QComboBox combo;
    // The old entry must be gone after the first fill, and the second fill replaces the first list
    // on the same combo, so the count stays 3 instead of growing.
    combo.addItem("old");
    FillHorizAlignCombo(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "Center");
    EXPECT_EQ(combo.itemData(2).toInt(), 3);
    FillVertAlignCombo(&combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "Top");
    EXPECT_EQ(combo.itemText(2), "Middle");
    EXPECT_EQ(combo.itemData(1).toInt(), 2);

    QByteArray encoder = "unchanged";
    EXPECT_GE(GetEncoderClsid("image/png", encoder), 0);
    EXPECT_EQ(encoder, "png");
    // The lookup is case sensitive, and a failed one returns -1 and leaves the output argument
    // alone. The marker text is set again because the successful lookup replaced it with "png".
    encoder = "unchanged";
    EXPECT_EQ(GetEncoderClsid("image/PNG", encoder), -1);
    EXPECT_EQ(GetEncoderClsid("text/plain", encoder), -1);
    EXPECT_EQ(encoder, "unchanged");
}

TEST(ImageDisplay, ALargePictureIsFittedIntoTheCanvasKeepingItsProportions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.png");
    BlankPicture(800, 600, Qt::darkCyan).save(path, "PNG");
    const QString small = dir.filePath("small.png");
    BlankPicture(60, 30, Qt::darkCyan).save(small, "PNG");

    CFormData document;
    auto canvas = MakeFormCanvas(QSize(800, 600), QSize(400, 1000));
    auto* owner = PlaceObject<CVisualMultiline>(*canvas, document, CRect(0, 0, 100, 100));
    CImageDisplayObject picture(owner);
    picture.SetEditor(canvas.get());
    ASSERT_TRUE(picture.Load(path, true));
    EXPECT_TRUE(picture.IsLoaded());
    // The room is 400 wide and 1000 high, so the 800 by 600 picture is halved to 400 by 300; here
    // the width decides.
    EXPECT_EQ(owner->GetRect(), CRect(0, 0, 400, 300));
    int width = 0, height = 0;
    picture.GetLoadedImageSize(width, height);
    EXPECT_EQ(QSize(width, height), QSize(800, 600));

    // One that fits keeps its own size, at the owner's corner.
    owner->SetRect(CRect(50, 70, 60, 80));
    ASSERT_TRUE(picture.Load(small, true));
    // The small picture is 60 by 30: the right edge is 50 + 60 = 110, and the height is raised
    // from 30 to 40, which puts the bottom at 70 + 40 = 110.
    EXPECT_EQ(owner->GetRect(), CRect(50, 70, 110, 110)); // the owner's least height is 40

    // Taller than the room below: the height decides.
    CRect tall(300, 900, 340, 1100);
    // From y = 900 only 100 of the 200 rows fit, a factor of 0.5, so the width of 40 becomes 20 as
    // well. The top left corner stays put.
    picture.ClampToCanvas(tall);
    EXPECT_EQ(tall, CRect(300, 900, 320, 1000));
}

TEST(ImageDisplay, WithoutAPictureThePlaceholderAsksForOneAndAMissingFileIsTriedOncePerPath)
{
    QTemporaryDir dir;
    CFormData document;
    CVisualMultiline owner(&document, nullptr);
    CImageDisplayObject picture(&owner);
    // What a draw of path painted: its text and its pictures.
    struct SDrawn
    {
        QString text;
        QList<QRectF> pictures;
    };
    // Each draw has a fresh recorder but uses the same picture object, so what that object
    // remembers about earlier paths carries over from call to call.
    const auto draw = [&](const QString& path) {
        CPaintRecorder recorder;
        QPainter painter(&recorder);
        picture.Draw(&painter, CRect(10, 10, 200, 120), path);
        painter.end();
        SDrawn drawn{recorder.Text(), {}};
        for (const SPaintCall& call : recorder.OfKind(SPaintCall::Picture))
            drawn.pictures.append(call.bounds);
        return drawn;
    };
    const QString placeholder = "Double click here and select the image file";
    // Spaces are removed on both sides because wrapping can break the sentence into lines at its
    // blanks.
    EXPECT_EQ(draw(QString()).text.remove(' '), QString(placeholder).remove(' '));

    const QString late = dir.filePath("late.png");
    EXPECT_TRUE(draw(late).pictures.isEmpty());
    EXPECT_FALSE(picture.IsLoaded());
    // The file now exists and could be loaded, so an empty result shows that the failed path is
    // remembered; only the different path below leads to a new attempt.
    BlankPicture(20, 20, Qt::red).save(late, "PNG");
    EXPECT_TRUE(draw(late).pictures.isEmpty()); // the same path is not tried again
    const QString other = dir.filePath("other.png");
    BlankPicture(20, 20, Qt::red).save(other, "PNG");
    EXPECT_EQ(draw(other).pictures, QList<QRectF>{QRectF(10, 10, 190, 110)}); // stretched
    EXPECT_TRUE(picture.IsLoaded());

    QImage image = BlankPicture(220, 140);
    {
        QPainter painter(&image);
        picture.DrawPlaceholder(&painter, CRect(10, 10, 200, 120));
    }
    SaveDrawnPicture(image, "canvasdesk");
}
