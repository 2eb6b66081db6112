/*
 * Tests the style classes for backgrounds, borders, corners, padding, alignment and whole boxes.
 * Most tests set values on a style, then look at the CSS it writes, at the lines it archives, or
 * at what a second style holds after a copy or a load. The fixture supplies the common paths:
 * Inline and Sheet turn a style into one string of declarations, and LoadBody feeds hand-written
 * archive lines to a style. Colours are given as numbers with red in the lowest byte, so 0x0000FF
 * appears in CSS as #ff0000. Values are often set to something unusual beforehand, to show whether
 * a call overwrites them or leaves them alone.
 */
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "localescope.h"
#include "qtprinters.h"

#include "BetterTextArchiver.h"
#include "BoxStyles.h"
#include "CSSImageRecordingScriptWriter.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"

#include <memory>
#include <ostream>

namespace {

// Installs the colour factory when no one has, and runs under a locale with a
// decimal comma so that CSS numbers prove they ignore it.
class BoxStylesTest : public ::testing::Test
{
protected:
    template <class T> static QString Inline(T& style)
    {
        // A fresh writer per call keeps declarations from an earlier style out of the result.
        CInlineStyleCodeGen writer;
        style.GenerateCode(&writer);
        return writer.GetCode();
    }

    // The declarations as the style-sheet writer writes them (images get a
    // URL there), joined like an inline style.
    template <class T> static QString Sheet(T& style)
    {
        // The image writer is declared first so that it outlives the code generator holding its
        // address.
        CCSSImageRecordingScriptWriter images;
        CCSSCodeGen writer(&images, nullptr);
        style.GenerateCode(&writer);
        // The sheet writer indents a declaration and ends it with a semicolon and CRLF. Splitting
        // there, dropping the empty tail and trimming turns "    a:b;\r\n    c:d;\r\n" into
        // "a:b;c:d".
        QStringList declarations = writer.GenerateCode().split(";\r\n", Qt::SkipEmptyParts);
        for (QString& declaration : declarations)
            declaration = declaration.trimmed();
        return declarations.join(u';');
    }

    // Loads body, then checks that nothing after the object was read.
    template <class T> static void LoadBody(CTestArchive& file, const QStringList& body, T* style)
    {
        // An empty object named "next" follows the tested one. If Load stops too early or reads
        // too far, the next class name found is a different one and the check fails.
        file.SetBodyLines(body + QStringList{"next.1{", "}"});
        file.Read([style](CAbstractArchiver* ar) {
            EXPECT_EQ(style->Load(ar), 1);
            QString next;
            CEnhArchiver(ar).ReadNextClassName(next);
            EXPECT_EQ(next, "next");
        });
    }

    // Both scopes are members, so they are in place before a test body creates its first style and
    // last until it has ended.
    const CColorFactoryScope m_colors;
    const CGermanLocaleScope m_locale;
};

// ---------------------------------------------------------------- background

TEST_F(BoxStylesTest, NewBackgroundWritesOnlyItsColour)
{
    CBackgroundStyle background;
    // A new background is white and has no image, so no image, repeat, attachment or position
    // declaration appears.
    EXPECT_EQ(Inline(background), "background-color:#ffffff");
    EXPECT_FALSE(background.IsImage());
    background.GetBgColor()->SetTransparent();
    EXPECT_EQ(Inline(background), "background-color:transparent");
}

TEST_F(BoxStylesTest, BackgroundImageGoesThroughTheWriter)
{
    CBackgroundStyle background;
    // Repeat and attachment are first set to the opposite of what is expected: SetSingleBgImage
    // must itself switch to no repeat and fixed.
    background.SetRepeat(true, true);
    background.SetFixed(false);
    background.SetSingleBgImage("C:\\site\\images\\logo.png", CBackgroundStyle::ePosCenterCenter);
    EXPECT_TRUE(background.IsImage());
    EXPECT_FALSE(background.IsRepeatX());
    EXPECT_TRUE(background.IsFixed());

    // The style hands its full path to the writer. The sheet gets just the file name below
    // images/, while the recorder keeps the full path as the file to copy.
    CCSSImageRecordingScriptWriter images;
    CCSSCodeGen sheet(&images, nullptr);
    background.GenerateCode(&sheet);
    EXPECT_EQ(sheet.GenerateCode(), "    background-color:#ffffff;\r\n"
                                    "    background-image:url('images/logo.png');\r\n"
                                    "    background-repeat:no-repeat;\r\n"
                                    "    background-attachment:fixed;\r\n"
                                    "    background-position:center center;\r\n");
    EXPECT_EQ(images.GetCopiedImages(), QStringList({"C:\\site\\images\\logo.png"}));
}

TEST_F(BoxStylesTest, RepeatAndAttachmentTexts)
{
    const struct
    {
        // The two repeat flags combine into one CSS word: both give repeat, one gives repeat-x or
        // repeat-y, none gives no-repeat.
        bool x, y, fixed;
        const char* css;
    } cases[] = {
        {false, false, true, "background-repeat:no-repeat;background-attachment:fixed"},
        {true, true, false, "background-repeat:repeat;background-attachment:scroll"},
        {true, false, true, "background-repeat:repeat-x;background-attachment:fixed"},
        {false, true, true, "background-repeat:repeat-y;background-attachment:fixed"},
    };
    for (const auto& c : cases) {
        CBackgroundStyle background;
        background.SetImageFilePath("a.png");
        background.SetImagePos(CBackgroundStyle::ePosLeftTop);
        background.SetRepeat(c.x, c.y);
        background.SetFixed(c.fixed);
        EXPECT_EQ(Sheet(background),
                  QString("background-color:#ffffff;background-image:url('images/a.png');") + c.css +
                      ";background-position:left top")
            << c.css;
    }
}

TEST_F(BoxStylesTest, PositionTextAndPercentPairs)
{
    const struct
    {
        // Plain ints allow codes outside the named positions. For 10 and -1 the property is still
        // written, with nothing after the colon, and the percentages come out as 0 and 0.
        int pos;
        const char* text;
        int x, y;
    } cases[] = {
        {1, "left top", 0, 0},
        {2, "left center", 0, 50},
        {3, "left bottom", 0, 100},
        {4, "right top", 100, 0},
        {5, "right center", 100, 50},
        {6, "right bottom", 100, 100},
        {7, "center top", 50, 0},
        {8, "center center", 50, 50},
        {9, "center bottom", 50, 100},
        {10, "", 0, 0},
        {-1, "", 0, 0},
    };
    for (const auto& c : cases) {
        CBackgroundStyle background;
        background.SetExactPos(33, 44, CBackgroundStyle::eUnitsPixels); // ignored unless exact
        background.SetImageFilePath("a.png");
        background.SetImagePos(CBackgroundStyle::EBgImagePos(c.pos));
        EXPECT_TRUE(Inline(background).endsWith(QString(";background-position:") + c.text)) << c.pos;
        // No row expects -7, so a GetPosPerc that left either argument untouched would be noticed,
        // even for the unknown codes.
        int x = -7, y = -7;
        background.GetPosPerc(x, y);
        EXPECT_EQ(x, c.x) << c.pos;
        EXPECT_EQ(y, c.y) << c.pos;
    }
}

TEST_F(BoxStylesTest, ExactPositionByUnits)
{
    CBackgroundStyle background;
    background.SetImageFilePath("a.png");
    background.SetImagePos(CBackgroundStyle::ePosExact);
    const struct
    {
        // Unit 1 is per cent, 2 is pixels, and 3 stands for an unknown unit, which gives an empty
        // position text. The negative x shows that the sign is kept.
        int units;
        const char* text;
    } cases[] = {{1, "-5% 20%"}, {2, "-5px 20px"}, {3, ""}};
    for (const auto& c : cases) {
        background.SetExactPos(-5, 20, CBackgroundStyle::EPosUnits(c.units));
        EXPECT_EQ(background.GetImagePos(), CBackgroundStyle::ePosExact);
        EXPECT_TRUE(Inline(background).endsWith(QString(";background-position:") + c.text)) << c.units;
        int x = 0, y = 0;
        background.GetPosPerc(x, y); // as stored, whatever the units
        EXPECT_EQ(x, -5);
        EXPECT_EQ(y, 20);
    }
}

// The units are not part of the stored object: a style loaded afresh is in per cent.
TEST_F(BoxStylesTest, BackgroundRoundTripDropsPositionUnits)
{
    CBackgroundStyle saved;
    // With red in the lowest byte, 0x00ABCDEF has red EF, green CD and blue AB, hence #efcdab in
    // the sheet further down.
    saved.GetBgColor()->SetColor(0x00ABCDEF);
    saved.SetImageFilePath("/srv/img/back ground.png");
    saved.SetImagePos(CBackgroundStyle::ePosExact);
    saved.SetExactPos(10, 20, CBackgroundStyle::eUnitsPixels);
    saved.SetRepeat(false, true);
    saved.SetFixed(false);
    EXPECT_TRUE(Inline(saved).endsWith("background-position:10px 20px"));
    CTestArchive file;
    file.Save(&saved);
    EXPECT_EQ(file.BodyLines().first(), "CBackgroundStyle.1{");

    CBackgroundStyle loaded;
    file.Load(&loaded);
    // The numbers 10 and 20 survive but the pixels do not, so 10px 20px comes back as 10% 20%.
    EXPECT_EQ(loaded.GetExactPosUnits(), CBackgroundStyle::eUnitsPercent);
    EXPECT_EQ(Sheet(loaded), "background-color:#efcdab;background-image:url('images/back ground.png');"
                             "background-repeat:repeat-y;background-attachment:scroll;"
                             "background-position:10% 20%");
    // Once the units are put back, Compare succeeds, which shows that the units were the one
    // compared field lost on the way.
    loaded.SetExactPos(10, 20, CBackgroundStyle::eUnitsPixels);
    EXPECT_TRUE(loaded.Compare(&saved));

    // Units already chosen on the loading style stay.
    CBackgroundStyle inPixels;
    inPixels.SetExactPos(0, 0, CBackgroundStyle::eUnitsPixels);
    file.Load(&inPixels);
    EXPECT_EQ(inPixels.GetExactPosUnits(), CBackgroundStyle::eUnitsPixels);
}

// With embedding on, the image travels inside the archive and is recreated
// where the original is missing.
TEST_F(BoxStylesTest, BackgroundImageIsEmbeddedAsAFile)
{
    // Separate directories for the original and the unpacked copy, so that the path after loading
    // can differ from the saved one.
    QTemporaryDir source, recreated;
    ASSERT_TRUE(source.isValid() && recreated.isValid());
    const QString image = source.path() + "/tile.png";
    {
        // The inner block closes the file, which puts its bytes on disk before Save reads them.
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a png");
    }
    CBackgroundStyle saved;
    saved.SetSingleBgImage(image, CBackgroundStyle::ePosLeftTop);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        // The callback gets the abstract archiver, but embedding is switched on in the text
        // archiver, hence the cast. The reading side below needs the same switch.
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        saved.Save(ar);
    });
    // With the original gone, Load has to recreate the image from the archive.
    ASSERT_TRUE(QFile::remove(image));

    CBackgroundStyle loaded;
    file.Read([&](CAbstractArchiver* ar) {
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        loaded.Load(ar);
    });
    EXPECT_NE(loaded.GetImageFilePath(), image);
    QFile copy(loaded.GetImageFilePath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << loaded.GetImageFilePath().toStdString();
    // The content is not a real image, so this shows that the bytes are carried over unread and
    // unchanged.
    EXPECT_EQ(copy.readAll(), "not really a png");
    EXPECT_EQ(loaded.GetImagePos(), CBackgroundStyle::ePosLeftTop);
}

TEST_F(BoxStylesTest, BackgroundInitCopyAndCompare)
{
    CBackgroundStyle source;
    source.GetBgColor()->SetColor(0x010203);
    source.SetImageFilePath("Pic.png");
    source.SetImagePos(CBackgroundStyle::ePosExact);
    source.SetExactPos(1, 2, CBackgroundStyle::eUnitsPixels);
    source.SetRepeat(true, false);
    source.SetFixed(false);

    CBackgroundStyle copy;
    // A new style must differ from the source first, otherwise the match after CopyTo would prove
    // nothing.
    EXPECT_FALSE(copy.Compare(&source));
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&source));
    EXPECT_EQ(Inline(copy), Inline(source));

    // Copies the source, applies one change and reports whether Compare notices it. As the copy
    // matches beforehand, a true result is due to that single change.
    auto differs = [&source](auto change) {
        CBackgroundStyle other;
        source.CopyTo(&other);
        change(other);
        return !other.Compare(&source);
    };
    // File names are compared with regard to case: Pic.png and pic.png count as different.
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetImageFilePath("pic.png"); }));
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.GetBgColor()->SetColor(0x010204); }));
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetImagePos(CBackgroundStyle::ePosLeftTop); }));
    // The same numbers in another unit are another position, although the archive does not store
    // the unit.
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetExactPos(1, 2, CBackgroundStyle::eUnitsPercent); }));
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetExactPos(1, 3, CBackgroundStyle::eUnitsPixels); }));
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetRepeat(true, true); }));
    EXPECT_TRUE(differs([](CBackgroundStyle& b) { b.SetFixed(true); }));

    // The factory returns a new object that the caller must delete, so it goes into a unique_ptr.
    std::unique_ptr<CAbstractColor> grey(CFormObjectMaker::CreateNewColorObject());
    grey->SetColor(0x808080);
    // SetSolidBg resets the whole style, not just the image: the result equals a new background in
    // that grey, with position, repeat and attachment back at their defaults.
    copy.SetSolidBg(grey.get());
    CBackgroundStyle expected;
    expected.GetBgColor()->SetColor(0x808080);
    EXPECT_TRUE(copy.Compare(&expected));
    copy.Init();
    const CBackgroundStyle fresh;
    EXPECT_TRUE(copy.Compare(&fresh));
}

// ---------------------------------------------------------------- borders

TEST_F(BoxStylesTest, BorderSideWritesWidthStyleAndColourForItsSide)
{
    CBorderStyleAttribs side;
    EXPECT_EQ(side.GetWidth(), 1);
    EXPECT_EQ(side.GetStyle(), CBorderStyleAttribs::eSolid);
    // The order follows the numbers of EType, 0 for all sides and then left, right, top and
    // bottom, because the loop uses its counter both as index and as type.
    const char* properties[] = {"border", "border-left", "border-right", "border-top", "border-bottom"};
    for (int type = 0; type <= 4; ++type) {
        CInlineStyleCodeGen writer;
        // The side can be passed with the call or stored by SetType; both ways must give the same
        // text.
        side.GenerateCode(&writer, CBorderStyleAttribs::EType(type));
        EXPECT_EQ(writer.GetCode(), QString(properties[type]) + ":1px solid #333333");
        side.SetType(CBorderStyleAttribs::EType(type));
        EXPECT_EQ(Inline(side), writer.GetCode());
    }

    // The index is the number of the EStyle value: 1 is solid and 8 is outset. The empty entries
    // at 0 and 9 stand for values without a CSS word.
    const char* styles[] = {"",       "solid", "dotted", "dashed", "double",
                            "groove", "ridge", "inset",  "outset", ""};
    for (int style = 0; style <= 9; ++style) {
        CBorderStyleAttribs other;
        other.SetWidth(12);
        other.SetStyle(CBorderStyleAttribs::EStyle(style));
        other.GetColor()->SetTransparent();
        // An unknown style keeps both blanks around its empty word.
        EXPECT_EQ(Inline(other), QString("border:12px ") + styles[style] + " transparent") << style;
    }
}

TEST_F(BoxStylesTest, BorderSideSolidCopyCompareAndArchive)
{
    CBorderStyleAttribs side;
    // Dashed is set first so that the following call has to put the style back to solid.
    side.SetStyle(CBorderStyleAttribs::eDashed);
    side.SetSolidBorder(0x0000FF, 4);
    EXPECT_EQ(side.GetStyle(), CBorderStyleAttribs::eSolid);
    EXPECT_EQ(Inline(side), "border:4px solid #ff0000");

    side.SetStyle(CBorderStyleAttribs::eInset);
    side.SetType(CBorderStyleAttribs::eBottom);
    CBorderStyleAttribs copy;
    side.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&side));
    // The side type is copied along with width, style and colour, as the border-bottom property
    // shows.
    EXPECT_EQ(Inline(copy), "border-bottom:4px inset #ff0000");

    CTestArchive file;
    file.Save(&side);
    // Numbers are stored in decimal and enums by value: 255 is 0x0000FF and 7 is inset. No line
    // records the side type.
    EXPECT_EQ(file.BodyLines(), QStringList({"CBorderStyleAttribs.1{", "color.1{", "color:255", "}",
                                             "Width:4", "Style:7", "}"}));
    CBorderStyleAttribs loaded;
    file.Load(&loaded);
    EXPECT_FALSE(loaded.Compare(&side)); // the side type is not stored
    loaded.SetType(CBorderStyleAttribs::eBottom);
    EXPECT_TRUE(loaded.Compare(&side));
}

TEST_F(BoxStylesTest, BorderNoneAndDetailed)
{
    CBorderStyle border;
    EXPECT_FALSE(border.IsDetailed());
    EXPECT_FALSE(border.IsBorderNone());
    // A dotted style and the initial grey make the reset visible: SetBorderNone also sets the
    // colour to 0 and the style to solid.
    border.GetCommonBorder()->SetStyle(CBorderStyleAttribs::eDotted);
    border.SetBorderNone();
    EXPECT_TRUE(border.IsBorderNone());
    EXPECT_EQ(border.GetCommonBorder()->GetColor()->GetColor(), 0u);
    EXPECT_EQ(border.GetCommonBorder()->GetStyle(), CBorderStyleAttribs::eSolid);
    border.SetDetailed(true);
    EXPECT_FALSE(border.IsBorderNone()); // whatever the widths

    // Setting one solid border for the whole box turns the detailed mode off again.
    border.SetSolidBorder(0x00FF00, 2);
    EXPECT_FALSE(border.IsDetailed());
    EXPECT_EQ(Inline(*border.GetCommonBorder()), "border:2px solid #00ff00");
    // A negative width counts as no border, just like zero.
    border.GetCommonBorder()->SetWidth(-1);
    EXPECT_TRUE(border.IsBorderNone());
}

TEST_F(BoxStylesTest, BorderSavesCommonThenFourSidesInOrder)
{
    CBorderStyle saved;
    saved.SetDetailed(true);
    // Five different widths make it plain if two sides are swapped in the archive or read back
    // into the wrong place.
    saved.GetCommonBorder()->SetWidth(1);
    saved.GetLeftBorder()->SetWidth(2);
    saved.GetRightBorder()->SetWidth(3);
    saved.GetTopBorder()->SetWidth(4);
    saved.GetBottomBorder()->SetWidth(5);
    saved.GetBottomBorder()->SetStyle(CBorderStyleAttribs::eDouble);
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.mid(0, 3),
              QStringList({"CBorderStyle.1{", "BorderStyleDetailed:1", "CBorderStyleAttribs.1{"}));
    // The lines with a width appear in the stored order: common, left, right, top, bottom. A
    // different order would give the sides each other's values.
    EXPECT_EQ(body.filter("Width:"), QStringList({"Width:1", "Width:2", "Width:3", "Width:4", "Width:5"}));
    EXPECT_EQ(body.last(), "}");

    CBorderStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.IsDetailed());
    EXPECT_EQ(loaded.GetCommonBorder()->GetWidth(), 1);
    EXPECT_EQ(loaded.GetLeftBorder()->GetWidth(), 2);
    EXPECT_EQ(loaded.GetRightBorder()->GetWidth(), 3);
    EXPECT_EQ(loaded.GetTopBorder()->GetWidth(), 4);
    EXPECT_EQ(loaded.GetBottomBorder()->GetWidth(), 5);
    EXPECT_EQ(loaded.GetBottomBorder()->GetStyle(), CBorderStyleAttribs::eDouble);
}

TEST_F(BoxStylesTest, BorderCopyKeepsDetailedSides)
{
    CBorderStyle source;
    source.SetDetailed(true);
    source.GetTopBorder()->SetSolidBorder(0x0000FF, 7);
    // The type is set by hand here so that the copied side can be recognised by its border-top
    // property.
    source.GetTopBorder()->SetType(CBorderStyleAttribs::eTop);
    CBorderStyle copy;
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.IsDetailed());
    EXPECT_TRUE(copy.GetTopBorder()->Compare(source.GetTopBorder()));
    EXPECT_EQ(Inline(*copy.GetTopBorder()), "border-top:7px solid #ff0000");
    EXPECT_TRUE(copy.GetCommonBorder()->Compare(source.GetCommonBorder()));
}

// ---------------------------------------------------------------- corners

TEST_F(BoxStylesTest, CurveIsKeptWithinRange)
{
    const struct
    {
        // Values are limited to 0 to 90: 120 is stored as 90 and -5 as 0, while the bounds
        // themselves and 45 pass unchanged.
        int set, stored;
    } cases[] = {{120, 90}, {-5, 0}, {90, 90}, {0, 0}, {45, 45}};
    for (const auto& c : cases) {
        CCurvyCornerStyle corner;
        corner.SetCurve(c.set);
        EXPECT_EQ(corner.GetCurve(), c.stored) << c.set;
        CBoxStyle box;
        box.SetCurve(c.set);
        EXPECT_EQ(*box.GetCurveRef(), c.stored) << c.set;
    }
    CBoxStyle box;
    *box.GetCurveRef() = 500; // edited in place by the style editor
    // Writing through the reference bypasses the limit in SetCurve. GetCurve applies it on reading
    // and also stores the result, so the reference holds 90 instead of 500 afterwards.
    EXPECT_EQ(box.GetCurve(), 90);
    EXPECT_EQ(*box.GetCurveRef(), 90);

    CCurvyCornerStyle corner;
    // The threshold lies between 4 and 5: smaller curves count as square corners.
    corner.SetCurve(4);
    EXPECT_FALSE(corner.IsCurvyCorner());
    corner.SetCurve(5);
    EXPECT_TRUE(corner.IsCurvyCorner());
}

TEST_F(BoxStylesTest, OnlyPixelRadiusWritesCorners)
{
    CCurvyCornerStyle corner;
    // A new corner has a curve of 85 but is not in pixel mode, so it writes nothing until
    // SetCurveType(true).
    EXPECT_EQ(Inline(corner), "");
    corner.SetCurveType(true);
    EXPECT_TRUE(corner.IsPixelRadius());
    // Recording the calls shows that the number and its unit are passed separately, for the
    // standard property and two browser-prefixed ones.
    CRecordingStyleCodeGen writer;
    corner.GenerateCode(&writer);
    EXPECT_EQ(writer.GetCalls(),
              QStringList({"AddAttribute(border-radius,85,px)", "AddAttribute(-moz-border-radius,85,px)",
                           "AddAttribute(-webkit-border-radius,85,px)"}));
}

TEST_F(BoxStylesTest, CornerArchiveAndOlderVersion)
{
    CCurvyCornerStyle saved;
    saved.SetCurve(12);
    saved.SetCurveType(true);
    CTestArchive file;
    file.Save(&saved);
    // A pixel radius is stored as CurveType 0, not 1, so the number in the archive must not be
    // taken for the flag given to SetCurveType.
    EXPECT_EQ(file.BodyLines(), QStringList({"CCurvyCornerStyle.2{", "Curve:12", "CurveType:0", "}"}));
    CCurvyCornerStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));

    // Version 1 has no curve type: the loading style keeps its own.
    for (bool pixel : {false, true}) {
        // Both starting values are tried, so the outcome cannot come from a default that happens
        // to match.
        CCurvyCornerStyle old;
        old.SetCurveType(pixel);
        LoadBody(file, {"CCurvyCornerStyle.1{", "Curve:30", "}"}, &old);
        EXPECT_EQ(old.GetCurve(), 30);
        EXPECT_EQ(old.IsPixelRadius(), pixel);
    }

    CCurvyCornerStyle copy;
    EXPECT_FALSE(copy.Compare(&saved));
    saved.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&saved));
}

// ---------------------------------------------------------------- padding and alignment

TEST_F(BoxStylesTest, PaddingInitOrders)
{
    CPaddingStyle padding;
    EXPECT_FALSE(padding.IsPaddingRequired());
    // With two arguments the horizontal padding comes first, the reverse of the CSS shorthand;
    // with four, the order is top, right, bottom, left as in CSS.
    padding.Init(10, 5);
    EXPECT_EQ(padding.GetLeft(), 10);
    EXPECT_EQ(padding.GetRight(), 10);
    EXPECT_EQ(padding.GetTop(), 5);
    EXPECT_EQ(padding.GetBottom(), 5);
    padding.Init(1, 2, 3, 4);
    EXPECT_EQ(padding.GetTop(), 1);
    EXPECT_EQ(padding.GetRight(), 2);
    EXPECT_EQ(padding.GetBottom(), 3);
    EXPECT_EQ(padding.GetLeft(), 4);

    CPaddingStyle copy;
    padding.CopyTo(&copy);
    EXPECT_EQ(copy.GetLeft(), 4);
    EXPECT_EQ(copy.GetBottom(), 3);
    // One side other than zero is enough to require padding, even a negative one.
    copy.Init(0, 0, 0, -1);
    EXPECT_TRUE(copy.IsPaddingRequired());
}

TEST_F(BoxStylesTest, AlignmentCodesAndCSS)
{
    const struct
    {
        // The horizontal code is sixteen times the vertical one for the same value: 1 and 16, 3
        // and 48, 2 and 32. The centre code combines the other two, as 16 + 32 = 48.
        int value, horizCode, vertCode;
        const char* css;
    } cases[] = {{0, 0, 0, ""},
                 {1, 16, 1, "text-align:left"},
                 {2, 48, 3, "text-align:center"},
                 {3, 32, 2, "text-align:right"},
                 {4, 0, 0, ""}};
    for (const auto& c : cases) {
        CHorizAlignment horiz;
        horiz.Set(CHorizAlignment::EAlignment(c.value));
        // Presence means no more than not being zero: the unknown value 4 counts as present, yet
        // has code 0 and writes no CSS.
        EXPECT_EQ(horiz.IsPresent(), c.value != 0);
        EXPECT_EQ(horiz.GetUtilsAlignCode(), c.horizCode) << c.value;
        CInlineStyleCodeGen writer;
        horiz.GenerateStyle(&writer);
        EXPECT_EQ(writer.GetCode(), c.css) << c.value;
        CVerticalAlignment vert;
        vert.Set(CVerticalAlignment::EAlignment(c.value));
        EXPECT_EQ(vert.GetUtilsAlignCode(), c.vertCode) << c.value;
    }
    CHorizAlignment saved;
    saved.Set(CHorizAlignment::eRight);
    CTestArchive file;
    file.Save(&saved);
    EXPECT_EQ(file.BodyLines(), QStringList({"CHorizAlignment.1{", "alignment:3", "}"}));
    CHorizAlignment loaded;
    file.Load(&loaded);
    EXPECT_EQ(loaded.Get(), CHorizAlignment::eRight);
}

// ---------------------------------------------------------------- old box style

TEST_F(BoxStylesTest, BoxStyleWritesTextStyleBorderAndPadding)
{
    CBoxStyle box;
    CInlineStyleCodeGen writer;
    box.GenerateStyle(&writer);
    // A new text style: its font is unset and inherits, its colours are unset.
    EXPECT_EQ(writer.GetCode(),
              "color:#000000;border-style:solid;border-width:1px;border-color:#ffffff;padding:0px");

    box.SetBorder(3);
    box.SetPadding(6);
    // The curve and the centre alignment are set but missing from the expected text, because
    // GenerateStyle writes neither of them.
    box.SetCurve(40);
    box.GetHorizAlignment()->Set(CHorizAlignment::eCenter);
    box.GetBorderColor()->SetColor(0x0000FF);
    box.GetTextStyle()->GetModifiableTextColor()->SetColor(0xFFFFFF);
    box.GetTextStyle()->GetModifiableBgColor()->SetColor(0x008000);
    CHTMLFont* font = box.GetTextStyle()->GetFontRef();
    font->SetFontFace("Arial");
    // An inheriting font leaves its family and size to the page, so inheritance is turned off to
    // get them written.
    font->SetIsInherit(false);
    font->SetFontSize("9", "pt");
    // Clears the first result, so that the second check sees the output of one call.
    writer.ResetCode(QString());
    box.GenerateStyle(&writer);
    EXPECT_EQ(writer.GetCode(), "font-family:Arial;font-size:9pt;color:#ffffff;background-color:#008000;"
                                "border-style:solid;border-width:3px;border-color:#ff0000;padding:6px");
    EXPECT_EQ(box.GetBorderColorCode(), 0x0000FFu);
    EXPECT_TRUE(box.IsHorizAlignmentPresent());
    EXPECT_FALSE(box.IsVerticalAlignmentPresent());
}

TEST_F(BoxStylesTest, BoxStyleCompareLeavesPaddingAndAlignmentOut)
{
    CBoxStyle source;
    source.SetBorder(2);
    source.SetCurve(20);
    source.SetPadding(4);
    source.GetBorderColor()->SetColor(0x123456);
    source.GetTextStyle()->GetFontRef()->SetFontFace("Verdana");
    source.GetHorizAlignment()->Set(CHorizAlignment::eLeft);

    CBoxStyle copy;
    EXPECT_FALSE(copy.Compare(&source));
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&source));
    EXPECT_EQ(copy.GetPadding(), 4);
    // Compare has just succeeded although the source is aligned left and the copy is not aligned
    // at all.
    EXPECT_FALSE(copy.IsHorizAlignmentPresent()); // alignments are not copied

    copy.SetPadding(9);
    copy.GetVerticalAlignment()->Set(CVerticalAlignment::eBottom);
    EXPECT_TRUE(copy.Compare(&source));
    // A change deep inside, in the font of the text style, still makes the boxes differ.
    copy.GetTextStyle()->GetFontRef()->SetBold(true);
    EXPECT_FALSE(copy.Compare(&source));
}

TEST_F(BoxStylesTest, BoxStyleImportsAndExportsOldFormStyleParts)
{
    CSimpleBorderStyle border;
    border.SetWidth(4);
    // The border, text and background colours all differ, so a mix-up between the parts would
    // show.
    border.GetColor()->SetColor(0x0000AA);
    CHTMLFont font;
    font.SetFontFace("Tahoma");
    font.SetColor(0x000011);
    std::unique_ptr<CAbstractColor> background(CFormObjectMaker::CreateNewColorObject());
    background->SetColor(0x00BB00);
    CCurvyCornerStyle corner;
    corner.SetCurve(25);

    CBoxStyle box;
    // The old parts carry no padding; the 8 set here must be back at 0 after the import.
    box.SetPadding(8);
    box.Import(&border, &font, background.get(), &corner);
    EXPECT_EQ(box.GetBorderThickness(), 4);
    EXPECT_EQ(box.GetBorderColorCode(), 0x0000AAu);
    EXPECT_EQ(box.GetTextStyle()->GetFontRef()->GetFontName(), "Tahoma");
    EXPECT_EQ(box.GetTextStyle()->GetModifiableTextColor()->GetColor(), 0x000011u);
    EXPECT_EQ(box.GetTextStyle()->GetModifiableBgColor()->GetColor(), 0x00BB00u);
    EXPECT_EQ(box.GetCurve(), 25);
    EXPECT_EQ(box.GetPadding(), 0);

    // Everything but the font face is changed after the import, so Export has to hand out the
    // present values and not those it was given.
    box.SetBorder(6);
    box.SetCurve(60);
    box.GetBorderColor()->SetColor(0x0000CC);
    box.GetTextStyle()->GetModifiableTextColor()->SetColor(0x000022);
    box.GetTextStyle()->GetModifiableBgColor()->SetColor(0x00DD00);
    CSimpleBorderStyle outBorder;
    CHTMLFont outFont;
    std::unique_ptr<CAbstractColor> outBg(CFormObjectMaker::CreateNewColorObject());
    CCurvyCornerStyle outCorner;
    box.Export(&outBorder, &outFont, outBg.get(), &outCorner);
    EXPECT_EQ(outBorder.GetWidth(), 6);
    EXPECT_EQ(outBorder.GetColor()->GetColor(), 0x0000CCu);
    EXPECT_EQ(outFont.GetFontName(), "Tahoma");
    EXPECT_EQ(outFont.GetColor()->GetColor(), 0x000022u);
    EXPECT_EQ(outBg->GetColor(), 0x00DD00u);
    EXPECT_EQ(outCorner.GetCurve(), 60);

    // The corner argument of Export may be null; the call then has just the border, font and
    // background to fill.
    box.Export(&outBorder, &outFont, outBg.get(), nullptr); // no corner to fill
    EXPECT_EQ(outBorder.GetWidth(), 6);
}

TEST_F(BoxStylesTest, BoxStyleArchiveAndOlderVersions)
{
    CBoxStyle saved;
    saved.SetBorder(3);
    saved.SetCurve(33);
    saved.SetPadding(7);
    saved.GetBorderColor()->SetColor(0x010101);
    saved.GetTextStyle()->GetFontRef()->SetFontFace("Verdana");
    saved.GetHorizAlignment()->Set(CHorizAlignment::eRight);
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.mid(0, 2), QStringList({"CBoxStyle.3{", "color.1{"}));
    // Curve and padding were appended by later versions, so they stand last, right before the
    // closing brace. The older bodies below are made by cutting there.
    EXPECT_EQ(body.mid(body.size() - 3), QStringList({"Curve:33", "Padding:7", "}"}));

    CBoxStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    EXPECT_EQ(loaded.GetPadding(), 7);
    EXPECT_FALSE(loaded.IsHorizAlignmentPresent()); // not stored

    // Older objects: the border colour, thickness and text style, then what each version added.
    const QStringList common = body.mid(0, body.indexOf("Curve:33"));
    QStringList v1 = common;
    // Replacing the first line changes the version that Load sees. The closing brace is still
    // missing and is added in the loop.
    v1[0] = "CBoxStyle.1{";
    QStringList v2 = v1;
    v2[0] = "CBoxStyle.2{";
    v2 << "Curve:33";
    for (const auto& c :
         {std::make_pair(v1 + QStringList{"}"}, 1), std::make_pair(v2 + QStringList{"}"}, 2)}) {
        CBoxStyle old;
        // The values 11 and 22 differ from the saved 33 and 7, so fields absent from the archive
        // can be told apart. Version 1 keeps both, and version 2 reads the curve as 33 but keeps
        // the padding of 22.
        old.SetCurve(11);
        old.SetPadding(22);
        LoadBody(file, c.first, &old);
        EXPECT_EQ(old.GetBorderThickness(), 3) << c.second;
        EXPECT_EQ(old.GetBorderColorCode(), 0x010101u);
        EXPECT_EQ(old.GetTextStyle()->GetFontRef()->GetFontName(), "Verdana");
        EXPECT_EQ(old.GetCurve(), c.second >= 2 ? 33 : 11);
        EXPECT_EQ(old.GetPadding(), 22);
    }
}

// ---------------------------------------------------------------- newer boxes

TEST_F(BoxStylesTest, BoxStyle2SolidColourKeepsOtherBackgroundFields)
{
    CBoxStyle2 box;
    // The newer box starts with square corners, unlike a CCurvyCornerStyle on its own, which
    // starts at 85.
    EXPECT_EQ(box.GetCurve(), 0);
    box.GetBgStyle()->SetSingleBgImage("a.png", CBackgroundStyle::ePosRightTop);
    box.GetBgStyle()->SetRepeat(true, false);
    // This call drops the image and sets the colour but leaves position and repeat alone, whereas
    // SetSolidBg on the background resets them as well.
    box.SetSolidBgColor(0x00DDDDDD);
    EXPECT_FALSE(box.GetBgStyle()->IsImage());
    EXPECT_EQ(box.GetBgStyle()->GetImagePos(), CBackgroundStyle::ePosRightTop);
    EXPECT_TRUE(box.GetBgStyle()->IsRepeatX());
    EXPECT_EQ(Inline(*box.GetBgStyle()), "background-color:#dddddd");

    box.SetSolidBorder(0x888888, 1);
    EXPECT_FALSE(box.IsBorderNone());
    EXPECT_EQ(Inline(*box.GetBorderStyle()->GetCommonBorder()), "border:1px solid #888888");
    box.SetBorderNone();
    EXPECT_TRUE(box.IsBorderNone());

    CBoxStyle2 copy;
    box.CopyTo(&copy);
    EXPECT_TRUE(copy.IsBorderNone());
    // The leftover position and repeat flags do not show in the CSS without an image, so Compare
    // is used to check that they were copied.
    EXPECT_TRUE(copy.GetBgStyle()->Compare(box.GetBgStyle()));
}

TEST_F(BoxStylesTest, BoxedTextStyleCopiesTextPartsAndBox)
{
    CBoxedTextStyle source;
    EXPECT_FALSE(source.IsFitToText());
    // The values set from here on differ from those of a new style, so that a part left out by
    // CopyTo would show up below.
    source.SetFitToText(true);
    source.SetTextColor(0xFFFFFF);
    source.GetTextStyle()->SetFontSize("12", "px");
    source.GetTextStyle()->SetBold(true);
    source.GetPadding()->Init(10, 5);
    source.SetSolidBgColor(0x666666);
    source.SetBorderNone();

    CBoxedTextStyle copy;
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.IsFitToText());
    EXPECT_TRUE(copy.GetTextStyle()->Compare(source.GetTextStyle()));
    // The colour set through SetTextColor is held by the font of the text style, which is why it
    // is read back from there.
    EXPECT_EQ(copy.GetTextStyle()->GetColor()->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(copy.GetPadding()->GetLeft(), 10);
    EXPECT_EQ(copy.GetPadding()->GetTop(), 5);
    EXPECT_TRUE(copy.IsBorderNone());
    EXPECT_EQ(copy.GetBgStyle()->GetBgColor()->GetColor(), 0x666666u);
}

} // namespace
