// The controls of the style boxes: the colour button and its edit, the font
// list and the font sample.
#include <QDialog>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QToolButton>

#include "BasicStyleBoxes.h"
#include "ColorButtonEx.h"
#include "ColorText.h"
#include "DrawStringStatic.h"
#include "LookbenchTestSupport.h"
#include "RecordingPrompts.h"
#include "XFontPreviewCombo.h"
#include "lookbenchids.h"

using namespace lookbench;

namespace {
// The colour factory that the program installs at start-up: every style
// makes colours. For the whole test program.
class CLbColorFactoryEnvironment : public ::testing::Environment
{
public:
    // Run once before the first test of the program and undone after the last, so single tests
    // need not care about the factory.
    void SetUp() override { CFormObjectMaker::InitWnd(); }
    void TearDown() override { CFormObjectMaker::Destroy(); }
};

// Registered while the program's globals are initialised, because googletest needs its
// environments before the tests are run. It takes ownership of the object, so nothing here deletes
// it, and the pointer is never read.
[[maybe_unused]] ::testing::Environment* const kLbColorFactory =
    ::testing::AddGlobalTestEnvironment(new CLbColorFactoryEnvironment);

// Chooses the popup entry with the id (CColorButton's numbering).
void LbQueuePopupChoice(int entryId)
{
    // The id is captured by value, because the handler runs after this function has returned.
    BvnTestPrompts().QueueDialog([entryId](QDialog* popup) {
        auto* entry = popup->findChild<QToolButton*>(QString::number(entryId));
        // A failed assertion leaves only the handler, which keeps the click off a null entry.
        ASSERT_NE(entry, nullptr) << entryId;
        entry->click();
    });
}
} // namespace

TEST(ColorButtonEx, TheEditShowsTheColourTheDefaultColourOrTheDefaultText)
{
    // A colour of its own wins over the default. Without one the edit shows the default colour in
    // hex, and only if that is missing too, the text. In the last row 0xFF8040 has red 40 in its
    // lowest byte and so reads "4080FF".
    const struct
    {
        const char* defaultText;
        quint32 defaultColor;
        quint32 color;
        const char* shown;
    } cases[] = {
        {"Default", 0x333333, CColorButton::kNoColor, "333333"},
        {"None", CColorButton::kNoColor, CColorButton::kNoColor, "None"},
        {"Default", 0x333333, 0xFF8040, "4080FF"},
    };
    for (const auto& c : cases) {
        CWinColor color;
        color.SetColor(c.color);
        SLbStack s;
        auto box = std::make_unique<CBgColorBox>(&color);
        // The row with "None" leaves the button's default as the box made it.
        if (QString(c.defaultText) != "None")
            box->GetColorButton()->SetDefault(c.defaultText, c.defaultColor);
        // The base class's setter is called by name, so this is not the call that rewrites the
        // edit. The first check then sees the text written when the box was made.
        box->GetColorButton()->CColorButton::SetColor(c.color);
        s.Add(box.get());
        EXPECT_EQ(LbControl<QLineEdit>(box.get(), IDC_EDIT_BG_COLOR)->text(), c.shown) << "made with the box";
        // The same colour again, this time asking for the edit to be rewritten; the text must come
        // out the same.
        box->GetColorButton()->SetColor(c.color, true);
        EXPECT_EQ(LbControl<QLineEdit>(box.get(), IDC_EDIT_BG_COLOR)->text(), c.shown)
            << "set with rewriting";
        if (QString(c.shown) == "None")
            BvnSaveWidgetPicture(box.get(), "lookbench");
    }
}

TEST(ColorButtonEx, AChoiceAnnouncesClosedAndChosenThenWritesTheEditThenAnnouncesTheChange)
{
    // The window owns the edit and the button and deletes them at the end.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new CColorButtonEx(edit, &window);
    // The object name serves as the control's id, and the closed announcement hands it on as 2590.
    button->setObjectName("2590");
    // Starts without a colour, so the edit reads "None" and any later rewriting can be told apart.
    button->SetColor(CColorButton::kNoColor, true);
    window.show();
    QStringList log;
    // Each handler notes the edit's text at the moment it is called, which shows on which side of
    // the rewriting the announcement falls.
    QObject::connect(button, &CColorButton::ColorPopupClosed,
                     [&](quint32, int id) { log << QString("2027 %1 edit=%2").arg(id).arg(edit->text()); });
    QObject::connect(button, &CColorButton::ColorChosen, [&](quint32 color, int) {
        log << QString("2028 %1 edit=%2").arg(color, 0, 16).arg(edit->text());
    });
    QObject::connect(button, &CColorButton::ColorChanged,
                     [&](quint32, int) { log << QString("2025 edit=%1").arg(edit->text()); });

    const quint32 first = CColorButton::PaletteColors().at(16);
    // A palette entry's id is the first palette id plus its index, so this picks the colour read
    // just above.
    LbQueuePopupChoice(CColorButton::kPaletteFirstId + 16);
    QTest::mouseClick(button, Qt::LeftButton);
    const QString hex = ColorToHexString(first);
    // The first two announcements still find the old text; the edit is rewritten before the change
    // is announced.
    EXPECT_EQ(log, QStringList({"2027 2590 edit=None", QString("2028 %1 edit=None").arg(first, 0, 16),
                                "2025 edit=" + hex}));

    log.clear();
    LbQueuePopupChoice(CColorButton::kPaletteFirstId + 16);
    QTest::mouseClick(button, Qt::LeftButton);
    // Closing and choosing are still announced, but the third announcement is left out.
    EXPECT_EQ(log.size(), 2) << "the same colour again is no change: " << log.join(" | ").toStdString();
    EXPECT_EQ(edit->text(), hex);
}

TEST(FontPreviewList, TheWebFontsAreListedSortedAndTheConditionalGroupRefillsOnlyOnAChange)
{
    QWidget window;
    auto* list = new CXFontPreviewCombo(&window);
    list->setGeometry(0, 0, 200, 300);
    window.show();
    list->SetFontGroup(CXFontPreviewCombo::kWebFonts);
    QStringList faces;
    for (int i = 0; i < list->GetCount(); ++i)
        faces << list->GetLBText(i);
    EXPECT_EQ(faces, QStringList({"Arial", "Bookman Old Style", "Comic Sans MS", "Courier", "Garamond",
                                  "Georgia", "Impact", "Lucida Console", "Verdana"}));
    EXPECT_EQ(list->GetSelectedFont(), "Arial") << "a refill selects the first face";

    // The face is found although its letter case differs. Being off the first face, the selection
    // then shows whether a refill took place.
    list->SetCurSel(list->FindStringExact(-1, "georgia"));
    list->SetFontGroupIfChanged(CXFontPreviewCombo::kWebFonts);
    EXPECT_EQ(list->GetSelectedFont(), "Georgia") << "the same group again: no refill";
    list->SetFontGroupIfChanged(CXFontPreviewCombo::kAllFonts);
    EXPECT_EQ(list->GetCount(), QFontDatabase::families().size());
    // Moved off the first face again, so that a refill is visible as a return to index 0.
    list->SetCurSel(2);
    list->SetFontGroup(CXFontPreviewCombo::kAllFonts);
    EXPECT_EQ(list->GetCurSel(), 0) << "the unconditional form refills";
    BvnSaveWidgetPicture(list, "lookbench");
}

TEST(FontPreviewList, TypingSelectsTheFirstFaceThatStartsWithTheText)
{
    QWidget window;
    auto* list = new CXFontPreviewCombo(&window);
    list->setGeometry(0, 0, 200, 300);
    window.show();
    list->SetFontGroup(CXFontPreviewCombo::kWebFonts);
    int changes = 0;
    QObject::connect(list, &CFontPreviewCombo::SelectionChanged, [&] { ++changes; });
    list->GetEdit()->clear();
    // The faces are sorted, so the first one with G is Garamond; a following E moves on to
    // Georgia.
    QTest::keyClicks(list->GetEdit(), "g");
    EXPECT_EQ(list->GetSelectedFont(), "Garamond");
    QTest::keyClicks(list->GetEdit(), "E");
    EXPECT_EQ(list->GetSelectedFont(), "Georgia") << "letter case ignored";
    // Text that no face starts with leaves the selection where it is and announces nothing.
    QTest::keyClicks(list->GetEdit(), "x");
    EXPECT_EQ(list->GetSelectedFont(), "Georgia") << "no face starts with gex";
    // One change for Garamond and one for Georgia; neither clearing the edit nor the failed match
    // counts.
    EXPECT_EQ(changes, 2);
    QListWidget* faces = list->GetList();
    // The items are drawn in the list's viewport and their rectangles are in its coordinates, so
    // the click has to go there.
    QTest::mouseClick(faces->viewport(), Qt::LeftButton, Qt::NoModifier,
                      faces->visualItemRect(faces->item(0)).center());
    EXPECT_EQ(list->GetSelectedFont(), "Arial");
    EXPECT_EQ(list->GetEdit()->text(), "Arial");
    EXPECT_EQ(changes, 3);
}

namespace {
// The box around the red ink on white: pixels whose green is mostly gone.
QRect LbInkBox(const QImage& picture)
{
    // Starts as a null rectangle. Uniting it with a pixel gives that pixel, and without any ink it
    // stays null with a height of 0.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y).green() < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST(FontSample, TheSizeIsInPixelsOrInPointsAndTheTextIsDrawnCentredOnWhite)
{
    CDrawStringStatic sample;
    sample.resize(200, 60);
    // A plain bar is tall and narrow: its height follows the font size, and its middle is easy to
    // compare with the sample's.
    sample.setText("|");
    sample.GetSampleStyle().face = "DejaVu Sans";
    sample.GetSampleStyle().color = 0x0000FF; // red
    sample.GetSampleStyle().size = 12;
    // Pixels are the default unit; nothing has set the points flag so far.
    EXPECT_EQ(sample.GetSampleFont().pixelSize(), 12);
    const QImage pixels = sample.grab().toImage();
    // Only the unit changes between the two pictures, so their difference in height comes from it
    // alone.
    sample.GetSampleStyle().points = true;
    EXPECT_EQ(sample.GetSampleFont().pointSize(), 12);
    const QImage points = sample.grab().toImage();

    EXPECT_EQ(pixels.pixelColor(1, 1), QColor(Qt::white));
    const QRect pixelInk = LbInkBox(pixels);
    const QRect pointInk = LbInkBox(points);
    EXPECT_GT(pixelInk.height(), 8);
    EXPECT_LE(pixelInk.height(), 12) << "a bar of a 12-pixel font";
    // A point is 1/72 inch. At 96 dots per inch the factor is 96 / 72 = 1.33, so a bar 12 pixels
    // high becomes about 16.
    const double pixelsPerPoint = sample.logicalDpiY() / 72.0;
    EXPECT_NEAR(pointInk.height(), pixelInk.height() * pixelsPerPoint, 2.0);
    // The sample is 200 by 60, so its middle is at 100 and 30. The bar's own shape in the font
    // shifts it a little, hence the tolerance.
    EXPECT_NEAR(pixelInk.center().x(), 100, 3) << "centred across";
    EXPECT_NEAR(pixelInk.center().y(), 30, 4) << "centred down";
    EXPECT_EQ(pixels.pixelColor(pixelInk.center()).red(), 255) << "drawn in the style's colour";
    // White has full red as well, so red alone would not tell ink from background; the low blue
    // does.
    EXPECT_LT(pixels.pixelColor(pixelInk.center()).blue(), 128);
    BvnSaveImagePicture(points, "lookbench");
}
