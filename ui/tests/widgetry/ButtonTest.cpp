// The program's buttons, pictures, group box, link, HTML text and colour
// button, as drawn and as they answer a user.
#include <QApplication>
#include <QColorDialog>
#include <QEnterEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "ColorButton.h"
#include "ColorRef.h"
#include "CommandEvent.h"
#include "CommonUIUtils.h"
#include "HTMLStaticEx2.h"
#include "IconTable.h"
#include "ImageDrawing.h"
#include "MenuTable.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "StringTable.h"
#include "WidgetPictures.h"
#include "XPictureCtrl.h"
#include "testsettings.h"

namespace {
// Tells the widget that the pointer came in, without moving the real one. sendEvent returns after
// the event was handled, so a picture grabbed next already shows the result.
void ButtonEnter(QWidget* widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

// These numbers keep red in the lowest byte and blue in the third: 0xFFECEC is red 0xEC, green
// 0xEC, blue 0xFF, a bluish white and not a pink one.
QColor ButtonRef(quint32 colorRef)
{
    return BvnColorFromRef(colorRef);
}

// False when the file could not be written. The callers assert on it, as a missing picture would
// otherwise look like a control that loads nothing.
bool WriteSolidPicture(const QString& path, int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image.save(path, "PNG");
}
} // namespace

TEST(RoundedRect, TheCornerDiameterFollowsTheUnitAndFitsTheRectangle)
{
    struct SCase
    {
        double width, height;
        int size;
        ECornerUnit unit;
        int diameter;
    };
    // In percent the diameter is a share of the shorter side: 12% of 25 is 3, 12% of 100 is 12. In
    // pixels the size is a radius, so 5 gives 10, and the result is held to the shorter side.
    const SCase cases[] = {
        {75, 23, 12, ECornerUnit::Percent, 3}, // 2.76 rounded up
        {75, 25, 12, ECornerUnit::Percent, 3},
        {200, 100, 12, ECornerUnit::Percent, 12},
        {200, 100, 5, ECornerUnit::Pixels, 10},
        {30, 12, 10, ECornerUnit::Pixels, 12}, // no more than the height
        {8, 40, 10, ECornerUnit::Pixels, 8},   // nor the width
    };
    for (const SCase& c : cases)
        EXPECT_EQ(BvnRoundedCornerDiameter(c.width, c.height, c.size, c.unit), c.diameter)
            << c.width << "x" << c.height << " " << c.size;

    // A button whose corner settings are left alone must come to the same diameter as the first
    // case, which has its size.
    CQletButton button("OK");
    button.resize(75, 23);
    EXPECT_EQ(button.GetCornerDiameter(), 3);
}

TEST(RoundedRect, AtADiameterOfTwentyTheShapeIsOnePixelNarrowerAndLower)
{
    // The same rectangle goes in twice; the bounds that come out differ by one in width and
    // height, 100 by 50 against 99 by 49, with the top left corner in place.
    EXPECT_EQ(BvnRoundedRectPath(QRectF(0, 0, 100, 50), 10).boundingRect(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(BvnRoundedRectPath(QRectF(0, 0, 100, 50), 20).boundingRect(), QRectF(0, 0, 99, 49));

    // Filled with a clip, nothing outside the clip is painted.
    QImage canvas(60, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The rectangle is one less than the canvas each way: its right edge at x 59 then puts the
    // outline on the canvas's last column, where the last check looks for it.
    FillRoundedRect(painter, QColor(Qt::blue), QRectF(0, 0, 59, 39), 4, ECornerUnit::Pixels, QColor(Qt::red),
                    1, QRectF(0, 0, 30, 40));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(15, 20), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(45, 20), QColor(Qt::white)) << "clipped away";
    // This pixel and the next lie beyond the clip, which ends at x 30. The clip therefore holds
    // back the blue fill but not the red outline.
    EXPECT_EQ(canvas.pixelColor(30, 0), QColor(Qt::red)) << "the outline lies on the outer pixels";
    EXPECT_EQ(canvas.pixelColor(59, 20), QColor(Qt::red));
}

TEST(DrawImageFitted, PicturesShrinkToFitWithTheirProportionsAndNeverGrow)
{
    struct SCase
    {
        QSize picture;
        double hAlign, vAlign;
        QRect drawn; // in a 90 by 90 rectangle at (10, 10)
    };
    // The alignments are percentages of the room left over. A picture 20 wide leaves 70 of 90: at
    // 50 it starts at 10 + 35 = 45, at 100 at 10 + 70 = 80. The 40 by 180 picture is halved to 20
    // by 90, which leaves no room in height.
    const SCase cases[] = {
        {QSize(180, 90), 50, 50, QRect(10, 32, 90, 46)}, // 90 by 45 from y 32.5
        {QSize(20, 10), 50, 50, QRect(45, 50, 20, 10)},   {QSize(20, 10), 0, 0, QRect(10, 10, 20, 10)},
        {QSize(20, 10), 100, 100, QRect(80, 90, 20, 10)}, {QSize(40, 180), 50, 50, QRect(45, 10, 20, 90)},
    };
    for (const SCase& c : cases) {
        QImage picture(c.picture, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QImage canvas(110, 110, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // The last two of the four numbers are the right and bottom edges, not a size: 10 to 100
        // makes the area 90 by 90.
        DrawImageFitted(painter, picture, 10, 10, 100, 100, c.hAlign, c.vAlign);
        painter.end();
        // The bounds of the pixels that are mostly red.
        QRect red;
        // White has green 255 and red has 0, so a blended edge pixel counts once red makes up
        // about half of it. Uniting a null QRect with a pixel gives that pixel, so the bounds grow
        // from the first one found.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixelColor(x, y).green() < 128)
                    red |= QRect(x, y, 1, 1);
        // One pixel of tolerance, since an edge can fall between two rows, as the top at 32.5 does
        // in the first case.
        EXPECT_LE(std::abs(red.left() - c.drawn.left()), 1) << c.picture.width() << " " << c.hAlign;
        EXPECT_LE(std::abs(red.top() - c.drawn.top()), 1) << c.picture.width() << " " << c.hAlign;
        EXPECT_LE(std::abs(red.width() - c.drawn.width()), 1) << c.picture.width() << " " << c.hAlign;
        EXPECT_LE(std::abs(red.height() - c.drawn.height()), 1) << c.picture.width() << " " << c.hAlign;
    }
}

TEST(QletButton, ItsBorderFollowsTheStateAndTheGlossOnlyAnUnpressedEnabledButton)
{
    QWidget window;
    auto* button = new CQletButton("Save", &window);
    button->setGeometry(10, 10, 100, 40);
    window.show();
    QImage picture = button->grab().toImage();
    // The middle of the top edge, then of the left and the right edge. The later checks look at
    // the top edge alone, at the same pixel.
    EXPECT_EQ(picture.pixelColor(50, 0), ButtonRef(0x888888));
    EXPECT_EQ(picture.pixelColor(0, 20), ButtonRef(0x888888));
    EXPECT_EQ(picture.pixelColor(99, 20), ButtonRef(0x888888));
    EXPECT_EQ(picture.pixelColor(80, 30), ButtonRef(0xFFECEC)) << "below the gloss";
    // Near the bottom of the gloss (rows 2 to 17) it is almost white.
    EXPECT_GT(picture.pixelColor(80, 16).red(), 250);
    EXPECT_GT(picture.pixelColor(80, 16).green(), 250);

    ButtonEnter(button);
    // The pointer darkens the border from 0x888888 to 0x333333.
    EXPECT_EQ(button->grab().toImage().pixelColor(50, 0), ButtonRef(0x333333));

    button->setDown(true);
    // The same pixel was above 250 in red and green under the gloss; now it is the plain pressed
    // background, with 0xF0 = 240 in both.
    EXPECT_EQ(button->grab().toImage().pixelColor(80, 16), ButtonRef(0xFFF0F0)) << "no gloss while pressed";
    // Released again before the button is disabled, so the next picture shows the disabled state
    // and not a mix with the pressed one.
    button->setDown(false);

    // A colour's index is the base of its group plus the state. The middle grey is far from the
    // near white of the gloss, so a gloss drawn over it would show.
    button->GetColorHandler().SetColor(CUIColorHandler::kBackground + int(CUIColorHandler::kDisabled), 0x808080);
    button->setEnabled(false);
    picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(80, 16), ButtonRef(0x808080)) << "no gloss while disabled";
    // No leave event was sent by the test since the pointer came in, so the disabled border has to
    // win over the hover border.
    EXPECT_EQ(picture.pixelColor(50, 0), ButtonRef(0xCCCCCC));
}

TEST(QletButton, ADisabledButtonShowsTheGreyscaleCopyOfItsIcon)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Left half black, right half pure red.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            icon.setPixelColor(x, y, Qt::red);
    const QString path = folder.filePath("two-colours.png");
    ASSERT_TRUE(icon.save(path, "PNG"));
    // Puts the file under an id, by which the button then asks for it. 62999 is not registered
    // here: that request must be refused and leave the button without an icon.
    BvnRegisterIcons({{62901, SIconSource{QString(), path}}});

    QWidget window;
    auto* button = new CQletButton(QString(), &window);
    button->setGeometry(0, 0, 40, 30);
    window.show();
    EXPECT_EQ(button->SetIconResource(62999, 16, 16), CQletButton::kIconInvalidResource);
    EXPECT_TRUE(button->icon().isNull());
    ASSERT_EQ(button->SetIconResource(62901, 16, 16), CQletButton::kIconOk);

    // The icon is centred: (12, 7) to (27, 22).
    QImage picture = button->grab().toImage();
    // x 14 is column 2 of the icon, in the black half; x 24 is column 12, in the red half. The
    // same two pixels are read again once the button is disabled.
    EXPECT_EQ(picture.pixelColor(14, 14), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(24, 14), QColor(Qt::red));
    button->setEnabled(false);
    picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(14, 14), QColor(Qt::black)) << "black stays black";
    EXPECT_EQ(picture.pixelColor(24, 14), QColor(76, 76, 76)) << "red becomes its luminance, 0.299 x 255";
}

namespace {
// The owner of a drop-down menu: records the commands and the call before
// the menu opens.
class CMenuOwner : public QWidget
{
public:
    // The call arrives as an event of type QEvent::User plus this number: 1000 + 1157 = 2157,
    // within Qt's range for user events, which ends at 65535.
    static constexpr unsigned kCallbackMessage = 0x485;

    QList<int> commands;
    QList<qintptr> callbacks;
    QStringList menuTexts;    // as the owner saw the menu
    bool transparent = false; // the picture's magenta corner, seen from the owner
    bool opaque = false;      // its other pixels

protected:
    // Both kinds of event are taken by returning true. Everything else must go on to QWidget, or
    // the window would no longer paint or pass through its usual handling.
    bool event(QEvent* event) override
    {
        if (event->type() == CCommandEvent::kType) {
            commands.append(static_cast<CCommandEvent*>(event)->GetCommandId());
            return true;
        }
        if (event->type() == QEvent::Type(QEvent::User + kCallbackMessage)) {
            // The cast rests on the event type alone, so no other event sent to this widget may
            // use that number.
            auto* callback = static_cast<CMenuCallbackEvent*>(event);
            callbacks.append(callback->GetLParam());
            for (QAction* action : callback->GetMenu()->actions()) {
                menuTexts.append(action->text());
                // 7818 has the first picture of the strip, the one with the magenta corner. A
                // corner with alpha 0 and a middle pixel with alpha 255 show that magenta, and not
                // the whole picture, was made transparent.
                if (BvnMenuCommandId(action) == 7818) {
                    const QImage picture = action->icon().pixmap(16, 16).toImage();
                    transparent = qAlpha(picture.pixel(0, 0)) == 0;
                    opaque = qAlpha(picture.pixel(8, 8)) == 255;
                }
            }
            // Comes after the texts were noted, so menuTexts holds two entries while the menu that
            // is shown has three. The menu must therefore be handed over before it opens, and as
            // the very object that opens.
            callback->GetMenu()->addAction("Added by the owner");
            return true;
        }
        return QWidget::event(event);
    }
};
} // namespace

TEST(QletButton, ADropDownMenuCallsItsOwnerFirstAndSendsTheChosenCommand)
{
    // The registered menu has a submenu as its one item. The button opens the two commands inside
    // it, not a menu with the entry "Buttons".
    BvnRegisterMenus({{7731,
                       {SMenuItem::SubMenu("Buttons", {SMenuItem::Command("Su&bmit Button", 7818),
                                                       SMenuItem::Command("Re&set Button", 7817)})}}});
    CMenuOwner owner;
    auto* button = new CToolButton("Butt&on", &owner);
    button->setGeometry(10, 10, 80, 24);
    owner.show();
    // A strip of two pictures, magenta in the first one's corner.
    QImage strip(32, 16, QImage::Format_ARGB32);
    // 32 by 16 holds two pictures of 16 by 16 side by side. The green is well away from magenta,
    // so the middle of the first picture stays opaque.
    strip.fill(Qt::darkGreen);
    strip.setPixelColor(0, 0, QColor(255, 0, 255));
    button->SetMenu(7731, &owner);
    // The commands stand in the order of the pictures in the strip: the first picture goes to
    // 7818, the second to 7817.
    button->SetMenuPictures(strip, {7818, 7817});
    // The second number comes back unchanged in the callback event, which lets an owner tell its
    // buttons apart.
    button->SetMenuCallback(CMenuOwner::kCallbackMessage, 1312);

    // Queued before the click, because the click runs the menu to its end: the answer must be
    // there when the menu opens.
    BvnTestPrompts().QueueCommand(7817);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(owner.commands, (QList<int>{7817}));
    EXPECT_EQ(owner.callbacks, (QList<qintptr>{1312}));
    EXPECT_EQ(owner.menuTexts, (QStringList{"Su&bmit Button", "Re&set Button"}));
    EXPECT_TRUE(owner.transparent);
    EXPECT_TRUE(owner.opaque);
    const SPromptRecord& shown = BvnTestPrompts().Last();
    EXPECT_EQ(shown.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(shown.menuId, 7731u);
    ASSERT_EQ(shown.menuItems.size(), 3) << "with the owner's addition";
    EXPECT_EQ(shown.owner, &owner);
    // (0, 24) is the button's lower left corner, its height being 24, so the menu hangs directly
    // below it.
    EXPECT_EQ(shown.screenPos, button->mapToGlobal(QPoint(0, 24)));

    // A dismissed menu sends nothing.
    BvnTestPrompts().QueueCommand(0);
    // Command 0 stands for a menu closed without a choice. The list still holds just the 7817 of
    // the first click.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(owner.commands, (QList<int>{7817}));
}

TEST(QletButton, TheToolTipShowsOnlyWhileActive)
{
    BvnRegisterStrings({{62902, "Create a complete form."}});
    CQletButton button("&Create");
    // With false the text is kept but not shown; activating later brings it up without setting it
    // again.
    button.SetTooltipText("Click to select", false);
    EXPECT_EQ(button.toolTip(), "");
    button.ActivateTooltip(true);
    EXPECT_EQ(button.toolTip(), "Click to select");
    // The u suffix picks the overload that takes a string table id. Called without the second
    // argument, it leaves the tool tip active.
    button.SetTooltipText(62902u);
    EXPECT_EQ(button.toolTip(), "Create a complete form.");
}

TEST(ToolButton, AFlatToolButtonIsRaisedUnderTheMouseAndSunkenWhilePressed)
{
    QWidget window;
    auto* button = new CToolButton(QString(), &window);
    button->setGeometry(0, 0, 30, 30);
    window.show();
    // Taking the colours through rgb() makes them opaque with 8 bits a channel, the form in which
    // pixels come back from an image, so they can be compared exactly.
    const QColor highlight(button->palette().color(QPalette::Light).rgb());
    const QColor shadow(button->palette().color(QPalette::Dark).rgb());
    // With both colours alike a raised edge could not be told from a sunken one, and the checks
    // below would prove nothing.
    ASSERT_NE(highlight, shadow);
    QImage picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 15), QColor(Qt::white)) << "no edge while the mouse is away";
    ButtonEnter(button);
    picture = button->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 15), highlight);
    EXPECT_EQ(picture.pixelColor(29, 15), shadow);
    button->setDown(true);
    picture = button->grab().toImage();
    // Pressing swaps the two edges: dark on the left and light on the right.
    EXPECT_EQ(picture.pixelColor(0, 15), shadow);
    EXPECT_EQ(picture.pixelColor(29, 15), highlight);
}

// Gives each test a folder of its own with two pictures and points the program's image folder
// setting at it. The pictures differ in colour and in size, 10 and 12 pixels, so either tells
// which one was loaded.
class AppImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test's body from running, so no test works with
        // half a folder.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(WriteSolidPicture(m_folder.filePath("red.png"), 10, 10, Qt::red));
        ASSERT_TRUE(WriteSolidPicture(m_folder.filePath("blue.png"), 12, 12, Qt::blue));
        BvnSetAppSettingValue("AppImagesLocation", m_folder.path());
    }
    // The setting belongs to the whole program and would outlive the temporary folder, leaving
    // later tests with a path that no longer exists.
    void TearDown() override { BvnRemoveAppSettingValue("AppImagesLocation"); }

    QTemporaryDir m_folder;
};

TEST(ToolButton, ATrailingEllipsisWrapsWithTheWordBeforeIt)
{
    const QString caption = QStringLiteral("Open Brevanto Forms Project ...");
    CToolButton button(caption);
    const QFontMetrics metrics(button.font());
    // Wide enough for all but the " ...": the plain caption would leave
    // "..." alone on the second line. The tool button keeps 5 pixels free
    // on each side.
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("Open Brevanto Forms Project")) + 2;
    button.resize(textWidth + 10, 3 * metrics.height());
    // The case makes sense just when the caption is too wide for one line; otherwise nothing would
    // wrap.
    ASSERT_LT(textWidth, metrics.horizontalAdvance(caption));
    EXPECT_EQ(button.text(), caption) << "the caption itself is kept";
    // Breaks the display text at words in the width the button leaves for it, and reads the lines
    // from the layout instead of from pixels.
    QTextLayout layout(button.GetDisplayText(), button.font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth);
        // A line's range can include the space it was broken at, so the ends are trimmed before
        // comparing.
        lines << layout.text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    ASSERT_EQ(lines.size(), 2);
    // Both checks are needed: "..." alone would pass the second one, and a line without any
    // ellipsis would pass the first.
    EXPECT_NE(lines.last(), "...");
    EXPECT_TRUE(lines.last().endsWith("...")) << lines.last().toStdString();
    BvnSaveWidgetPicture(&button, "widgetry");
}

TEST_F(AppImagesTest, AnImageButtonKeepsTheFirstPictureItLoaded)
{
    CXImageButton button("red.png");
    EXPECT_EQ(button.GetLoadedImage().pixelColor(5, 5), QColor(Qt::red));
    button.SetImage("blue.png");
    // The name follows the last call while the picture stays that of the first. Code that reads
    // both must not expect them to agree.
    EXPECT_EQ(button.GetImageName(), "blue.png");
    EXPECT_EQ(button.GetLoadedImage().pixelColor(5, 5), QColor(Qt::red));

    // A button whose first name loaded nothing takes a later one.
    CXImageButton later("missing.png");
    EXPECT_TRUE(later.GetLoadedImage().isNull());
    later.SetImage("blue.png");
    EXPECT_EQ(later.GetLoadedImage().size(), QSize(12, 12));
}

// Unlike the image button above, this control replaces its picture whenever the name changes.
TEST_F(AppImagesTest, APictureControlLoadsEachNewNameAndShowsItFitted)
{
    QWidget window;
    auto* picture = new CXPictureCtrl(&window);
    picture->setGeometry(0, 0, 40, 40);
    window.show();
    picture->SetPicture("red.png");
    EXPECT_EQ(picture->GetPicture(), "red.png");
    EXPECT_EQ(picture->grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    picture->SetPicture("blue.png");
    EXPECT_EQ(picture->GetImage().size(), QSize(12, 12));
    EXPECT_EQ(picture->grab().toImage().pixelColor(20, 20), QColor(Qt::blue));
    // The same name again loads nothing, even when the file changed.
    ASSERT_TRUE(WriteSolidPicture(m_folder.filePath("blue.png"), 12, 12, Qt::green));
    picture->SetPicture("blue.png");
    EXPECT_EQ(picture->GetImage().pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(AppImagesTest, WithoutTheImageFolderSettingNothingIsLoaded)
{
    // Checked first with the setting in place, so the empty results below come from its removal
    // and not from a path that never worked.
    EXPECT_EQ(CCommonUIUtils::GetAppImagePath("red.png"), m_folder.filePath("red.png"));
    BvnRemoveAppSettingValue("AppImagesLocation");
    EXPECT_EQ(CCommonUIUtils::GetAppImagePath("red.png"), "");
    CXImageButton button("red.png");
    EXPECT_TRUE(button.GetLoadedImage().isNull());
    EXPECT_TRUE(button.icon().isNull());
    CXPictureCtrl picture;
    picture.SetPicture("red.png");
    EXPECT_TRUE(picture.GetImage().isNull());
    // A setting that is there but empty counts as none: the result is an empty path, not the bare
    // file name.
    BvnSetAppSettingValue("AppImagesLocation", "");
    EXPECT_EQ(CCommonUIUtils::GetAppImagePath("red.png"), "");
}

TEST(QletGroupBox, ItIsWhiteWithAFrameInItsOwnColour)
{
    QWidget window;
    auto* group = new CQletGroupBox("Mail format", &window);
    group->setGeometry(0, 0, 200, 100);
    window.show();
    const QImage picture = group->grab().toImage();
    // The frame begins below the widget's top edge to leave room for the caption. Column 150 is
    // clear of the caption, so it shows the border at the frame's top and plain white at row 1.
    const QRect frame = group->GetFrameRect();
    EXPECT_EQ(picture.pixelColor(0, 60), ButtonRef(CQletGroupBox::kBorderColor));
    EXPECT_EQ(picture.pixelColor(199, 60), ButtonRef(CQletGroupBox::kBorderColor));
    EXPECT_EQ(picture.pixelColor(150, frame.top()), ButtonRef(CQletGroupBox::kBorderColor));
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(150, 1), QColor(Qt::white)) << "above the frame";
}

namespace {
// Stands in for the dialog around a link and notes the commands sent to it, in order.
class CLinkParent : public QWidget
{
public:
    QList<int> commands;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == CCommandEvent::kType) {
            commands.append(static_cast<CCommandEvent*>(event)->GetCommandId());
            return true;
        }
        return QWidget::event(event);
    }
};
} // namespace

TEST(QletHyperLink, AClickOpensItsAddressOrWithoutOneTellsItsParent)
{
    CLinkParent parent;
    auto* link = new CQletHyperLink("https://maker.example.org/forms/videos/", &parent);
    // The object name serves as the link's id: 7179 is the command the parent gets further down.
    link->setObjectName("7179");
    link->setGeometry(0, 0, 200, 20);
    parent.show();
    EXPECT_EQ(link->GetURL(), "https://maker.example.org/forms/videos/") << "its text is its address";
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), ButtonRef(CQletHyperLink::kLinkColor));

    // The click is near the left end, where the text is. The test opener notes the address, which
    // is how the test sees that it was opened.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl("https://maker.example.org/forms/videos/"));
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), ButtonRef(CQletHyperLink::kVisitedColor));
    // With an address the link opens it and leaves the parent alone; the two outcomes exclude each
    // other.
    EXPECT_TRUE(parent.commands.isEmpty());

    link->SetURL("https://maker.example.org/help", "Help pages");
    EXPECT_EQ(link->toolTip(), "Help pages");
    // Takes away the address and, as no tip is given, the tool tip of the call before. The same
    // click now goes to the parent, and the opener's count stays at 1.
    link->SetURL("");
    EXPECT_EQ(link->toolTip(), "");
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(parent.commands, (QList<int>{7179}));
    EXPECT_EQ(BvnTestOpener().Records().size(), 1);

    link->SetBackgroundColor(0xFFFFFF);
    EXPECT_EQ(link->grab().toImage().pixelColor(199, 19), QColor(Qt::white));
}

TEST(HTMLStaticEx2, ALongTextScrollsAndKeepsItsPlaceWhenResized)
{
    QWidget window;
    window.resize(400, 300);
    CHTMLStaticEx2 html;
    html.Create(&window);
    // Created with the parent alone, the control takes the id 100 and an empty rectangle at (100,
    // 100), so it shows nothing until it is given a geometry.
    EXPECT_EQ(html.objectName(), "100");
    EXPECT_EQ(html.geometry(), QRect(100, 100, 0, 0));
    html.setGeometry(10, 10, 200, 100);
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QString("<p>Paragraph %1 of the notes</p>").arg(i);
    html.SetHtmlText(text);
    window.show();
    QLabel* inner = html.GetHtmlStatic();
    // The text is laid out in the full width of the control, even though the scroll bar is visible
    // as well. Its height is then the length to scroll.
    EXPECT_EQ(inner->width(), 200);
    EXPECT_GT(inner->height(), 300);
    EXPECT_EQ(html.GetScroller().GetContentSize(Qt::Vertical), inner->height());
    EXPECT_TRUE(html.GetScroller().GetScrollBar(Qt::Vertical)->isVisible());

    // Scrolling moves the label inside the control: 120 down in the text puts its top at -120.
    html.GetScroller().ScrollVertically(120);
    EXPECT_EQ(inner->y(), -120);
    html.resize(220, 120);
    // The wider control wraps the text anew and may change its height, so the place is compared
    // with the scroller's own position and not with 120.
    EXPECT_EQ(inner->y(), -html.GetScroller().GetScrollPos(Qt::Vertical));
    // Asks for far more than there is above; the position must stop at 0 and not go past the top.
    html.GetScroller().ScrollVertically(-10000);
    EXPECT_EQ(inner->y(), 0) << "back at the top the text starts at the top";

    // A short text needs no scroll bar.
    html.SetHtmlText("<b>Done</b>");
    EXPECT_FALSE(html.GetScroller().GetScrollBar(Qt::Vertical)->isVisible());
}

TEST(HTMLStaticEx2, AMsgLinkHandsItsTextToTheReceiverAndOtherLinksOpen)
{
    QWidget window;
    window.resize(400, 200);
    CHTMLStaticEx2 html;
    html.Create(&window);
    html.setGeometry(0, 0, 400, 200);
    QSignalSpy received(&html, &CHTMLStaticEx2::MsgLinkClicked);
    // The first link has both an address and a msg. The msg wins: its text is handed over with
    // quotes and ampersand as written, and the address is not opened.
    html.SetHtmlText("<a href='https://x.example' msg='Show \"fields\" & more'>WWWWWWWWWW</a><br>"
                     "<a href='https://maker.example.org/'>WWWWWWWWWW</a>");
    window.show();
    QLabel* inner = html.GetHtmlStatic();
    // The links stand on two lines, so half a line height hits the first and one and a half the
    // second. The row of wide letters makes sure that x 10 is on the link.
    const int line = inner->fontMetrics().height();
    QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(10, line / 2));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toString(), "Show \"fields\" & more");
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());

    QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(10, line + line / 2));
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url, QUrl("https://maker.example.org/"));
    EXPECT_EQ(received.size(), 1);
}

namespace {
// The ink of the control's picture: how much darker than its background
// (the bottom right pixel, where no text goes) its pixels are, summed.
qint64 InkOf(CHTMLStaticEx2& html)
{
    const QImage picture = html.grab().toImage();
    const int background = qGray(picture.pixel(picture.width() - 1, picture.height() - 1));
    qint64 ink = 0;
    // Pixels lighter than the background add nothing, so they cannot cancel out dark ones
    // elsewhere.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qMax(0, background - qGray(picture.pixel(x, y)));
    return ink;
}
} // namespace

// A name such as the recipient "Ünal" of the form-mail step: the dots of "Ü"
// on the first line are drawn whole, as much ink as on a line with room
// above, in fonts whose marks rise above their ascent (a little at 12
// pixels, their whole height at 24). The font is set after the text, as a
// style or a parent does.
TEST(HTMLStaticEx2, TheMarksOfCapitalsOnTheFirstLineAreDrawnWhole)
{
    const struct
    {
        const char* family;
        int pixels;
        bool everywhere; // installed with the program's fonts
    } fonts[] = {{"DejaVu Sans", 12, true}, {"DejaVu Serif", 16, true}, {"DejaVu Math TeX Gyre", 24, false}};
    const QString link = "<a msg='0'><u>%1nal</u></a>";
    for (const auto& f : fonts) {
        SCOPED_TRACE(QString("%1 %2px").arg(f.family).arg(f.pixels).toStdString());
        QFont font(f.family);
        font.setPixelSize(f.pixels);
        // Qt puts another font in place of a missing one without saying so; QFontInfo names the
        // font really used. For a font that must be there this is a failure, for the other the
        // case is left out.
        if (QFontInfo(font).family() != f.family) {
            if (f.everywhere)
                ADD_FAILURE() << "font missing";
            continue;
        }
        QWidget window;
        CHTMLStaticEx2 html;
        html.Create(&window);
        html.KeepRoomForMarks(true);
        html.SetHtmlText(link.arg(QChar(0x00DC)));
        html.setFont(font);
        html.setGeometry(0, 0, 200, 4 * f.pixels);
        window.show();
        const qint64 withMarks = InkOf(html);
        // Replaces the control's text, so the ink of the first picture has to be taken before the
        // first call.
        const auto inkOf = [&html](const QString& text) {
            html.SetHtmlText(text);
            return InkOf(html);
        };
        // The two texts differ in the dots alone, so the difference of their ink is the ink of the
        // dots, whatever the size of the letters.
        const qint64 dotsOnTheFirstLine = withMarks - inkOf(link.arg(QChar(u'U')));
        // Below a line of small letters the marks have the room between
        // the lines.
        const qint64 dotsBelow =
            inkOf("x<br>" + link.arg(QChar(0x00DC))) - inkOf("x<br>" + link.arg(QChar(u'U')));
        // Were there no dots on the later line either, the comparison below would be 0 against 0
        // and pass without showing anything.
        ASSERT_GT(dotsBelow, 0);
        // A tenth is allowed for smoothing that differs with the position: with 1000 below, 900 on
        // the first line is enough.
        EXPECT_GE(dotsOnTheFirstLine, dotsBelow * 9 / 10)
            << "dots cut: " << dotsOnTheFirstLine << " of " << dotsBelow;
        html.SetHtmlText(link.arg(QChar(0x00DC)) + "; <a msg='1'><u>Zo\u00eb</u></a>");
        EXPECT_FALSE(BvnSaveWidgetPicture(&html, "widgetry", QString(f.family).remove(' ')).isEmpty());
    }
}

namespace {
// A colour button with id 3990 on a shown window; its notifications in the
// order sent, as "closed", "chosen" and "changed" with the colour.
struct SColourButtonWindow
{
    QWidget window;
    // Owned by the window, which deletes it. The window must stay declared before it, since this
    // initializer already uses it as the parent.
    CColorButton* button = new CColorButton(&window);
    QStringList sent;

    explicit SColourButtonWindow(quint32 colour)
    {
        button->setObjectName("3990");
        button->setGeometry(0, 0, 60, 24);
        // Set before the signals are connected, so the starting colour leaves nothing in the list.
        button->SetColor(colour);
        const auto record = [this](const char* what) {
            return [this, what](quint32 c, int id) {
                EXPECT_EQ(id, 3990);
                // At least six digits: red is "0000FF", while the value for no colour needs eight
                // and reads "FF000000".
                sent << QString::asprintf("%s %06X", what, c);
            };
        };
        QObject::connect(button, &CColorButton::ColorPopupClosed, &window, record("closed"));
        QObject::connect(button, &CColorButton::ColorChosen, &window, record("chosen"));
        QObject::connect(button, &CColorButton::ColorChanged, &window, record("changed"));
        window.show();
    }
    // Grabs a new picture at each call, so it also shows what the button looks like while its
    // popup is open.
    QColor SwatchPixel() const
    {
        return button->grab().toImage().pixelColor(button->GetSwatchRect().center());
    }
};

// The popup's entries have their ids as object names. A missing one is reported with its id.
QAbstractButton* PopupEntry(QDialog* popup, int id)
{
    auto* entry = popup->findChild<QAbstractButton*>(QString::number(id));
    EXPECT_NE(entry, nullptr) << id;
    return entry;
}
} // namespace

TEST(ColorButton, AChoiceInThePopupIsTakenAndAnnouncedChangedOnlyWhenItDiffers)
{
    const QList<quint32>& palette = CColorButton::PaletteColors();
    // indexOf gives -1 for a colour that is not in the palette, and the entry id computed from it
    // would then belong to something else; hence the assertion.
    const int red = int(palette.indexOf(0x0000FFu));
    ASSERT_GE(red, 0);
    const struct
    {
        const char* name;
        int entry;
        quint32 colour;
        QStringList sent;
    } cases[] = {
        {"another palette colour",
         CColorButton::kPaletteFirstId + red,
         0x0000FF,
         {"closed 0000FF", "chosen 0000FF", "changed 0000FF"}},
        {"the colour it holds", CColorButton::kPaletteFirstId, 0x000000, {"closed 000000", "chosen 000000"}},
        {"the default entry",
         CColorButton::kPopupDefaultId,
         CColorButton::kNoColor,
         {"closed FF000000", "chosen FF000000", "changed FF000000"}},
    };
    for (const auto& c : cases) {
        SColourButtonWindow w(0x000000);
        // Runs during the click below, once the popup is up. The references it captures are still
        // valid then, because the click returns after the popup has closed.
        BvnTestPrompts().QueueDialog([&](QDialog* popup) {
            BvnSaveWidgetPicture(popup, "widgetry", "ColorButton-popup");
            EXPECT_EQ(PopupEntry(popup, CColorButton::kPopupDefaultId)->text(), "Automatic");
            EXPECT_EQ(PopupEntry(popup, CColorButton::kPopupMoreId)->text(), "More Colors...");
            QTest::mouseClick(PopupEntry(popup, c.entry), Qt::LeftButton);
        });
        QTest::mouseClick(w.button, Qt::LeftButton);
        EXPECT_EQ(w.button->GetColor(), c.colour) << c.name;
        // The whole list is compared, so the order counts too: closed, chosen, then changed.
        // Choosing the black it already holds ends after "chosen".
        EXPECT_EQ(w.sent, c.sent) << c.name;
    }
}

TEST(ColorButton, MoreColorsOffersTheColourDialogAndADismissalChangesNothing)
{
    SColourButtonWindow w(0x0000FF);
    EXPECT_EQ(w.SwatchPixel(), QColor(Qt::red));
    // The queued steps are used in order: this one for the popup, the next for the colour dialog
    // that its entry opens. One click on the button runs through both.
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        QTest::mouseClick(PopupEntry(popup, CColorButton::kPopupMoreId), Qt::LeftButton);
    });
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentColor(), QColor(Qt::red)) << "the dialog starts at the button's colour";
        colours->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog->accept();
    });
    QTest::mouseClick(w.button, Qt::LeftButton);
    // Red 0x11 goes to the lowest byte and blue 0x33 to the third, hence 0x332211.
    EXPECT_EQ(w.button->GetColor(), 0x332211u);
    // "closed" already carries the colour from the dialog, so it is sent after the colour dialog
    // is done and not when the popup gives way to it.
    EXPECT_EQ(w.sent, QStringList({"closed 332211", "chosen 332211", "changed 332211"}));
    EXPECT_EQ(w.SwatchPixel(), QColor(0x11, 0x22, 0x33));

    // Cancel in the colour dialog, and the popup dismissed.
    w.sent.clear();
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        QTest::mouseClick(PopupEntry(popup, CColorButton::kPopupMoreId), Qt::LeftButton);
    });
    // Picks green and then cancels, so a button that took the dialog's current colour without
    // looking at its result would be caught.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        qobject_cast<QColorDialog*>(dialog)->setCurrentColor(Qt::green);
        dialog->reject();
    });
    QTest::mouseClick(w.button, Qt::LeftButton);
    // The second click meets a popup that is dismissed at once. Neither way out may change the
    // colour or send anything, not even "closed".
    BvnTestPrompts().QueueDialog([](QDialog* popup) { popup->reject(); });
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(w.button->GetColor(), 0x332211u);
    EXPECT_TRUE(w.sent.isEmpty()) << w.sent.join(", ").toStdString();
}

TEST(ColorButton, WithoutColourItShowsTheDefaultColourOrElseTheDefaultText)
{
    SColourButtonWindow w(CColorButton::kNoColor);
    w.button->SetDefaultColor(0x333333);
    w.button->SetDefaultText("Default");
    // The default colour fills the swatch while the button itself still holds no colour.
    EXPECT_EQ(w.SwatchPixel(), QColor(0x33, 0x33, 0x33));
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        EXPECT_EQ(PopupEntry(popup, CColorButton::kPopupDefaultId)->text(), "Default");
        popup->reject();
    });
    QTest::mouseClick(w.button, Qt::LeftButton);

    // Without a default colour as well, the text is what remains to be shown.
    w.button->SetDefaultColor(CColorButton::kNoColor);
    w.button->SetDefaultText("None");
    w.button->resize(80, 24);
    BvnSaveWidgetPicture(w.button, "widgetry", "ColorButton-none");
    const QImage image = w.button->grab().toImage();
    const QRect swatch = w.button->GetSwatchRect();
    // Some dark pixels must be there, but fewer than a third of the swatch: of 900 pixels, under
    // 300. Letters stay below that, a swatch filled with a dark colour would not.
    int dark = 0; // the text's pixels; no swatch is filled
    for (int y = swatch.top(); y <= swatch.bottom(); ++y)
        for (int x = swatch.left(); x <= swatch.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, swatch.width() * swatch.height() / 3);
}

TEST(ColorButton, ThePointerOnAPaletteColourPreviewsItUnlessSwitchedOff)
{
    for (const bool preview : {true, false}) {
        SColourButtonWindow w(0x0000FF);
        w.button->SetHoverPreview(preview);
        QColor during;
        BvnTestPrompts().QueueDialog([&](QDialog* popup) {
            // Entry 39 of the palette is expected to be white, which cannot be mistaken for the
            // red the button holds.
            QAbstractButton* white = PopupEntry(popup, CColorButton::kPaletteFirstId + 39);
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(white, &enter);
            // Read while the popup is still open; after the dismissal the preview is gone and the
            // swatch must be red again in both rounds.
            during = w.SwatchPixel();
            popup->reject();
        });
        QTest::mouseClick(w.button, Qt::LeftButton);
        EXPECT_EQ(during, preview ? QColor(Qt::white) : QColor(Qt::red)) << preview;
        EXPECT_EQ(w.SwatchPixel(), QColor(Qt::red)) << "after the popup closed, preview " << preview;
    }
}
