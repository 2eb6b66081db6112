/*
 * Checks how fonts and text styles turn their fields into point sizes, CSS and archive lines, and
 * how they read them back. FontTest provides the colour factory and the locale, and the fixtures
 * for both style classes are based on it. For CSS, a style pushes its attributes into a writer,
 * from which the test then takes the finished text or the list of calls. Text styles also have a
 * parent, linked with InitGlobalTextStyle(); unset parts are looked up along that link at the time
 * of reading, so later changes to an ancestor show through. Colour numbers hold red in the lowest
 * byte, the reverse of the order in CSS.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "localescope.h"
#include "qtprinters.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle2Intf.h"
#include "GenericTextStyle.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "RecordingStyleCodeGen.h"
#include "StyleWriters.h"
#include "TestArchive.h"

#include <memory>
#include <ostream>

namespace {

// Installs the colour factory when no one has, and runs under a locale with a
// decimal comma so that sizes and CSS numbers prove they ignore it.
class FontTest : public ::testing::Test
{
protected:
    // A new writer for every call, so the text of an earlier call never runs into the next.
    static QString Inline(const CHTMLFont& font)
    {
        CInlineStyleCodeGen writer;
        font.GenerateStyle(&writer);
        return writer.GetCode();
    }

    // Googletest builds a new fixture for each test, so both scopes open before the test body and
    // close after it. Members are destroyed in reverse order, so the locale is restored first.
    const CColorFactoryScope m_colors;
    const CGermanLocaleScope m_locale;
};

// Passes the whole size as the number and leaves the unit empty, so that the font has to take the
// text apart itself. The result points to the caller's font and passes on no ownership.
CHTMLFont* FontWithSize(CHTMLFont& font, const QString& size)
{
    font.SetFontSize(size, QString());
    return &font;
}

// ---------------------------------------------------------------- sizes

TEST_F(FontTest, PointSizeOfEverySizeForm)
{
    // Relative sizes start from 12 points: "1.5em" is 1.5 * 12 = 18, "2ex" counts half an em each
    // and gives 12, and "150%" gives 18. Absolute units go by 72 points to the inch, so "10mm" is
    // 10 / 25.4 * 72 = 28.3, cut to 28. Text that fits no rule gives 16.
    const struct
    {
        const char* size;
        // Fractions are cut off, not rounded: "5%" of 12 is 0.6 and becomes 0, "10.9pt" becomes
        // 10.
        int points;
    } cases[] = {
        {"xx-small", 7},
        {"x-small", 9},
        {"small", 10},
        {"medium", 12},
        {"large", 14},
        {"x-large", 18},
        {"xx-large", 24},
        {"Medium", 16}, // keywords are case-sensitive
        {"150%", 18},
        {"5%", 0},
        {"a%", 12}, // an unreadable per cent counts as 100
        {"%", 16},  // too short for the per-cent rule
        {"1.5em", 18},
        {"10pt", 10},
        {"10.9pt", 10},
        {"2pc", 24},
        {"2ex", 12},
        {"1in", 72},
        {"10mm", 28},
        {"1cm", 28},
        {"16px", 12},
        {"12PX", 16}, // unit not recognised
        {"px", 16},
        {"", 16},
        {"2.5in", 180},
        {"-1em", -12},
        {"xem", 0},              // unreadable number
        {"1e999em", 2147483647}, // saturates, no overflow
    };
    for (const auto& c : cases) {
        CHTMLFont font;
        EXPECT_EQ(FontWithSize(font, c.size)->GetPointSize(), c.points) << c.size;
    }
}

TEST_F(FontTest, PixelSizes)
{
    const struct
    {
        const char* size;
        // True needs a leading number and a lower-case "px"; "px" alone and "8PX" both fail.
        bool isPix;
        // The digits at the start of the text, whatever follows them: 1 for "1.5em", and 0 when
        // there are none.
        int pix;
        // A size in px is returned as it stands. Others go through the point size and are scaled
        // by 90 / 72: "1.5em" is 18 points, so 22.5, cut to 22. Both "px" and "8PX" fall back to
        // 16 points and give 20.
        int calculated;
    } cases[] = {
        {"12pt", false, 12, 15},                          // GetPixSize ignores the unit
        {"16px", true, 16, 16},  {"large", false, 0, 17}, // 14 * 90 / 72, truncated
        {"1.5em", false, 1, 22}, {"px", false, 0, 20},    {"8PX", false, 8, 20},
    };
    for (const auto& c : cases) {
        CHTMLFont font;
        FontWithSize(font, c.size);
        EXPECT_EQ(font.IsPixSize(), c.isPix) << c.size;
        EXPECT_EQ(font.GetPixSize(), c.pix) << c.size;
        EXPECT_EQ(font.GetPixSizeCalculated(), c.calculated) << c.size;
    }
}

TEST_F(FontTest, SizeSplitsIntoWholeNumberAndUnit)
{
    const struct
    {
        const char* size;
        // True as soon as the text starts with a digit. Without one nothing is split off: the
        // whole text counts as the number and the unit stays empty, as with "large" and "%".
        bool withUnits;
        // The digits are read as a number and written out again, so "007em" loses its leading
        // zeros.
        const char* number;
        const char* unit;
    } cases[] = {
        {"12pt", true, "12", "pt"},    {"12.5px", true, "12", ".5px"}, // only a whole number is read
        {"007em", true, "7", "em"},    {"150%", true, "150", "%"},
        {"large", false, "large", ""}, {"%", false, "%", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        CHTMLFont font;
        FontWithSize(font, c.size);
        EXPECT_EQ(font.IsSizeWithUnits(), c.withUnits) << c.size;
        EXPECT_EQ(font.GetFontSize(), c.number) << c.size;
        EXPECT_EQ(font.GetFontSizeUnits(), c.unit) << c.size;
    }
    CHTMLFont font;
    // Number and unit may also be passed apart and are then read together as 9pt.
    font.SetFontSize("9", "pt");
    EXPECT_EQ(font.GetPointSize(), 9);
}

TEST_F(FontTest, OverlongUnitIsBounded)
{
    CHTMLFont font;
    // A unit of 300 letters is accepted but cut to 255, not refused.
    font.SetFontSize("1", QString(300, u'u'));
    EXPECT_EQ(font.GetFontSizeUnits().size(), 255);
}

// ---------------------------------------------------------------- CSS and text

TEST_F(FontTest, NewFontInheritsAndWritesNothing)
{
    CHTMLFont font;
    EXPECT_TRUE(font.IsInherit());
    EXPECT_EQ(font.GetFontName(), "Arial");
    EXPECT_EQ(font.GetFontSize(), "12");
    EXPECT_EQ(font.GetFontSizeUnits(), "pt");
    EXPECT_TRUE(font.GetColor()->IsTransparent());
    EXPECT_EQ(font.GetFontGroup(), 2);
    EXPECT_EQ(font.GetFlags(), 2);
    // Bold and a colour are set, yet no CSS appears: a font that inherits writes nothing, whatever
    // else it holds. Tests that expect declarations must switch the flag off first.
    font.SetBold(true);
    font.SetColor(0x0000FF);
    EXPECT_EQ(Inline(font), "");
}

TEST_F(FontTest, WritesItsDeclarationsInOrder)
{
    CHTMLFont font;
    font.SetIsInherit(false);
    font.SetFontFace("Verdana");
    font.SetFontSize("1.5", "em");
    EXPECT_EQ(Inline(font), "font-family:Verdana;font-size:1.5em"); // transparent colour is left out

    font.SetColor(0x000080); // RGB(128, 0, 0)
    // Set in the order underline, italic, bold, but written as italic, bold, underline. The order
    // in the CSS is fixed and does not depend on the calls.
    font.SetUnderline(true);
    font.SetItalic(true);
    font.SetBold(true);
    EXPECT_EQ(Inline(font), "font-family:Verdana;font-size:1.5em;color:#800000;font-style:italic;"
                            "font-weight:bold;text-decoration:underline");
}

TEST_F(FontTest, ToStringListsStylesInFixedOrder)
{
    CHTMLFont font;
    font.SetFontFace("Verdana");
    font.SetFontSize("10", "pt");
    // The font still inherits here, so unlike the CSS this description does not depend on that
    // flag.
    EXPECT_EQ(font.ToString(), "Verdana, 10pt");
    font.SetUnderline(true);
    font.SetBold(true);
    font.SetItalic(true);
    EXPECT_EQ(font.ToString(), "Verdana, 10pt, italic, bold, underline");
}

TEST_F(FontTest, UnknownFace)
{
    CHTMLFont font;
    EXPECT_FALSE(font.IsUnknown());
    // The unknown state shows as the face name "unknown", and setting another face ends it.
    font.SetUnknown();
    EXPECT_TRUE(font.IsUnknown());
    EXPECT_EQ(font.GetFontName(), "unknown");
    // The capital letter makes this an ordinary face name, as the comparison is case-sensitive.
    font.SetFontFace("Unknown");
    EXPECT_FALSE(font.IsUnknown());
}

TEST_F(FontTest, CopyAndCompareLeaveDrawingFlagsOut)
{
    // The source differs from a new font in each field checked below, so a field that was not
    // copied cannot match by chance.
    CHTMLFont source;
    source.SetBold(true);
    source.SetItalic(true);
    source.SetUnderline(true);
    source.SetFontFace("Georgia");
    source.SetFontSize("14", "px");
    source.SetColor(0x00102030);
    source.SetFontGrop(CHTMLFont::EFontGroup(5));
    source.SetFlags(CHTMLFont::EFlags(9));
    source.SetIsInherit(false);

    CHTMLFont target;
    EXPECT_FALSE(target.Compare(&source));
    source.CopyTo(&target);
    EXPECT_TRUE(target.Compare(&source));
    EXPECT_EQ(target.ToString(), source.ToString());
    EXPECT_EQ(target.GetColor()->GetColor(), 0x00102030u);
    EXPECT_EQ(target.GetFontGroup(), 5);
    EXPECT_FALSE(target.IsInherit());
    EXPECT_EQ(target.GetFlags(), 2);                 // not copied
    EXPECT_NE(target.GetColor(), source.GetColor()); // a value copy

    target.SetFlags(CHTMLFont::EFlags(7));
    EXPECT_TRUE(target.Compare(&source)); // not compared

    // Makes a fresh copy of the source, applies one change to it and returns true if Compare()
    // notices. Since no copy is reused, one change cannot hide behind another.
    auto differs = [&source](auto change) {
        CHTMLFont other;
        source.CopyTo(&other);
        change(other);
        return !other.Compare(&source);
    };
    // The steps are small on purpose: the case of one letter, another unit with the same number,
    // the lowest bit of the colour.
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetFontFace("georgia"); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetFontSize("14", "pt"); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetColor(0x00102031); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetFontGrop(CHTMLFont::EFontGroup(2)); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetIsInherit(true); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetBold(false); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetItalic(false); }));
    EXPECT_TRUE(differs([](CHTMLFont& f) { f.SetUnderline(false); }));
}

// ---------------------------------------------------------------- archive

TEST_F(FontTest, SavesAndLoadsEveryStoredField)
{
    CHTMLFont saved;
    saved.SetBold(true);
    saved.SetUnderline(true);
    saved.SetFontFace("Times New Roman");
    saved.SetFontSize("1.25", "em");
    // Unknown is a state of its own and must come back from the archive as such, not as some
    // ordinary colour.
    saved.SetColor(kColorUnknown);
    saved.SetFontGrop(CHTMLFont::EFontGroup(4));
    saved.SetIsInherit(false);
    CTestArchive file;
    file.Save(&saved);
    EXPECT_EQ(file.BodyLines().first(), "htmlfont.3{");

    CHTMLFont loaded;
    // Neither the default of 2 nor a value the saved font was given, so loading would show if it
    // touched the flags.
    loaded.SetFlags(CHTMLFont::EFlags(6));
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    // The number part holds whole digits only, so "1.25em" comes back as 1 and ".25em". The point
    // size still takes both together: 1.25 * 12 = 15.
    EXPECT_EQ(loaded.GetFontSize(), "1");
    EXPECT_EQ(loaded.GetFontSizeUnits(), ".25em");
    EXPECT_EQ(loaded.GetPointSize(), 15);
    EXPECT_TRUE(loaded.GetColor()->IsUnknown());
    EXPECT_EQ(loaded.GetFlags(), 6); // not stored
}

// Older fonts: the keys they lack keep the new font's values, except that the
// inherit flag is off, since such fonts always wrote their CSS.
TEST_F(FontTest, LoadsOlderVersions)
{
    // Version 1 ends after the size, version 2 adds colour and font group, and neither has the
    // inherit flag. The object that follows is there to show where loading stops.
    const QStringList v1 = {"htmlfont.1{", "bold:1", "italic:0", "underline:1", "fontface:1", "Tahoma",
                            "size:1",      "11px",   "}",        "next.1{",     "}"};
    const QStringList v2 = {"htmlfont.2{", "bold:0",      "italic:1", "underline:0", "fontface:1",
                            "Tahoma",      "size:1",      "large",    "color.1{",    "color:255",
                            "}",           "FontGroup:3", "}",        "next.1{",     "}"};
    CTestArchive file;
    file.Write([](CAbstractArchiver*) {}); // the header
    for (const auto& body : {v1, v2}) {
        file.SetBodyLines(body);
        CHTMLFont loaded;
        // Set before loading, so the version 1 font, which has no group of its own, must still
        // show 8, while version 2 replaces it with 3.
        loaded.SetFontGrop(CHTMLFont::EFontGroup(8));
        file.Read([&loaded](CAbstractArchiver* ar) {
            EXPECT_EQ(loaded.Load(ar), 1);
            QString next;
            // Finding "next" here proves that Load() consumed its own object up to the closing
            // brace and no more. Otherwise whatever follows a font in a file would be misread.
            CEnhArchiver(ar).ReadNextClassName(next);
            EXPECT_EQ(next, "next");
        });
        EXPECT_FALSE(loaded.IsInherit()) << body.first().toStdString();
        EXPECT_EQ(loaded.GetFontName(), "Tahoma");
        if (body == v1) {
            EXPECT_TRUE(loaded.IsBold());
            EXPECT_TRUE(loaded.IsUnderline());
            // With no colour stored the new font's transparent one remains, which is why the CSS
            // below has no colour.
            EXPECT_TRUE(loaded.GetColor()->IsTransparent());
            EXPECT_EQ(loaded.GetFontGroup(), 8);
            EXPECT_EQ(Inline(loaded),
                      "font-family:Tahoma;font-size:11px;font-weight:bold;text-decoration:underline");
        } else {
            EXPECT_TRUE(loaded.IsItalic());
            // 255 is 0x0000FF, so only the red byte is set and the CSS reads #ff0000.
            EXPECT_EQ(loaded.GetColor()->GetColor(), 255u);
            EXPECT_EQ(loaded.GetFontGroup(), 3);
            EXPECT_EQ(Inline(loaded), "font-family:Tahoma;font-size:large;color:#ff0000;font-style:italic");
        }
    }
}

// Only the value 1 writes a style; other non-zero values count as set.
TEST_F(FontTest, StoredFlagOtherThanOneIsSetButNotWritten)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver*) {}); // the header
    // The inherit flag is off, so the missing font-weight below comes from the stored 2 and not
    // from a font that writes nothing at all.
    file.SetBodyLines({"htmlfont.3{", "bold:2", "italic:0", "underline:0", "fontface:1", "Arial", "size:1",
                       "9pt", "color.1{", "color:0", "}", "FontGroup:2", "Inherit:0", "}"});
    CHTMLFont loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.IsBold());
    EXPECT_EQ(loaded.ToString(), "Arial, 9pt");
    // The stored colour 0 is black, a set colour, and is written; only a transparent one is left
    // out.
    EXPECT_EQ(Inline(loaded), "font-family:Arial;font-size:9pt;color:#000000");
}

// ---------------------------------------------------------------- CTextStyle

class TextStyleTest : public FontTest
{
protected:
    // Hides the version for fonts in the base fixture, so Inline() takes styles in the tests
    // below.
    static QString Inline(const CTextStyle& style)
    {
        CInlineStyleCodeGen writer;
        style.GenerateStyle(&writer);
        return writer.GetCode();
    }
};

TEST_F(TextStyleTest, NewStyleHasNothingSet)
{
    CTextStyle style;
    EXPECT_TRUE(style.GetModifiableTextColor()->IsUnknown());
    EXPECT_TRUE(style.GetModifiableBgColor()->IsUnknown());
    // Differs from a font made on its own, which starts as Arial: in a new style, unknown marks
    // the font as not set.
    EXPECT_TRUE(style.GetFontRef()->IsUnknown());
    EXPECT_TRUE(style.GetFontRef()->IsInherit());
    EXPECT_EQ(style.GetFont(), style.GetFontRef()); // no parent: its own, even unset
}

TEST_F(TextStyleTest, UnsetPartsCascadeToNearestSetAncestor)
{
    CTextStyle top, middle, child;
    // Links child to middle and middle to top. The ancestors are declared first and so destroyed
    // last, which keeps the links valid. The checks compare pointers because the getters return
    // the ancestor's own object, not a copy.
    middle.InitGlobalTextStyle(&top);
    child.InitGlobalTextStyle(&middle);

    // Nothing set anywhere: the last ancestor's (still unset) parts.
    EXPECT_EQ(child.GetTextColor(), top.GetModifiableTextColor());
    EXPECT_EQ(child.GetFont(), top.GetFontRef());

    top.GetModifiableTextColor()->SetColor(0x111111);
    top.GetFontRef()->SetFontFace("Arial");
    // Text colour and font are looked up separately: the child now takes its colour from middle
    // but still its font from top, because the font of middle is unset.
    middle.GetModifiableTextColor()->SetColor(0x222222);
    EXPECT_EQ(child.GetTextColor(), middle.GetModifiableTextColor());
    EXPECT_EQ(child.GetFont(), top.GetFontRef());

    middle.GetFontRef()->SetFontFace("Verdana");
    child.GetModifiableTextColor()->SetTransparent(); // transparent counts as set
    EXPECT_EQ(child.GetTextColor(), child.GetModifiableTextColor());
    EXPECT_EQ(child.GetFont(), middle.GetFontRef());

    child.GetModifiableBgColor()->SetColor(0x333333);
    EXPECT_EQ(child.GetBgColor(), child.GetModifiableBgColor());
}

TEST_F(TextStyleTest, UnsetBackgroundAtTheTopReadsTransparentAndStaysUnsetInTheStyle)
{
    // Reading or drawing a style never changes what is saved of it.
    CTextStyle alone;
    CTestArchive before;
    // Saved before anything is read, to be compared with the lines saved after the getter and the
    // writer have run.
    before.Save(&alone);
    CInlineStyleCodeGen writer;
    alone.GenerateBgStyle(&writer);
    EXPECT_EQ(writer.GetCode(), "");
    EXPECT_TRUE(alone.GetBgColor()->IsTransparent());
    EXPECT_TRUE(alone.GetModifiableBgColor()->IsUnknown());
    CTestArchive after;
    after.Save(&alone);
    EXPECT_EQ(after.BodyLines(), before.BodyLines());
    // A caller that wrote into the answer changes neither the style nor
    // the next answer.
    alone.GetBgColor()->SetColor(0x00112233);
    EXPECT_TRUE(alone.GetBgColor()->IsTransparent());
    EXPECT_TRUE(alone.GetModifiableBgColor()->IsUnknown());

    CTextStyle top, child;
    child.InitGlobalTextStyle(&top);
    // The answer is transparent although both styles are unset, so the fallback also applies at
    // the end of a chain.
    EXPECT_TRUE(child.GetBgColor()->IsTransparent());
    EXPECT_TRUE(top.GetModifiableBgColor()->IsUnknown());
    EXPECT_TRUE(child.GetModifiableBgColor()->IsUnknown()); // the child keeps cascading

    top.GetModifiableBgColor()->SetColor(0x00FFEEDD);
    EXPECT_EQ(child.GetBgColor(), top.GetModifiableBgColor());
    // Read from the lowest byte up, 0x00FFEEDD has red DD, green EE and blue FF.
    EXPECT_EQ(child.GetBgColor()->GetCSSColor(), "#ddeeff");
}

TEST_F(TextStyleTest, WritesOwnFontThenCascadedColours)
{
    CTextStyle alone;
    // An unset text colour is still written, with the unset value's CSS text.
    EXPECT_EQ(Inline(alone), "color:#000000");

    CTextStyle parent, child;
    child.InitGlobalTextStyle(&parent);
    parent.GetModifiableTextColor()->SetColor(0x0000FF);
    parent.GetModifiableBgColor()->SetColor(0x00FF00);
    parent.GetFontRef()->SetFontFace("Verdana");
    // The parent's font is now able to write CSS. Its absence from the child's output shows that
    // GenerateStyle() uses the style's own font, although GetFont() would return the parent's.
    parent.GetFontRef()->SetIsInherit(false);
    // The child's own font (unknown, inheriting) writes nothing; the colours cascade.
    EXPECT_EQ(Inline(child), "color:#ff0000;background-color:#00ff00");

    // The child's font needs the inherit flag off before it writes. Its own colour is still
    // transparent, so the CSS has just one colour, the one found through the parent.
    child.GetFontRef()->SetFontFace("Courier");
    child.GetFontRef()->SetIsInherit(false);
    child.GetFontRef()->SetFontSize("8", "pt");
    EXPECT_EQ(Inline(child), "font-family:Courier;font-size:8pt;color:#ff0000;background-color:#00ff00");
}

TEST_F(TextStyleTest, ImportAndExportCarryFontAndColours)
{
    CHTMLFont font;
    font.SetFontFace("Tahoma");
    font.SetBold(true);
    font.SetColor(0x000011);
    // The maker leaves the new colour object to the caller, hence the unique_ptr.
    std::unique_ptr<CAbstractColor> background(CFormObjectMaker::CreateNewColorObject());
    background->SetColor(0x002200);

    CTextStyle style;
    style.Import(&font, background.get());
    EXPECT_TRUE(style.GetFontRef()->Compare(&font));
    // Import takes the text colour from the font, so font and background together fill all three
    // parts of the style.
    EXPECT_EQ(style.GetModifiableTextColor()->GetColor(), 0x000011u);
    EXPECT_EQ(style.GetModifiableBgColor()->GetColor(), 0x002200u);

    // The three parts change after the import, so Export must deliver the style's present state.
    // Bold is left alone and has to survive the round trip.
    style.GetModifiableTextColor()->SetColor(0x330000);
    style.GetModifiableBgColor()->SetTransparent();
    style.GetFontRef()->SetFontFace("Georgia");
    CHTMLFont outFont;
    std::unique_ptr<CAbstractColor> outBg(CFormObjectMaker::CreateNewColorObject());
    style.Export(&outFont, outBg.get());
    EXPECT_EQ(outFont.GetFontName(), "Georgia");
    EXPECT_TRUE(outFont.IsBold());
    EXPECT_EQ(outFont.GetColor()->GetColor(), 0x330000u); // the text colour, not the font's own
    EXPECT_TRUE(outBg->IsTransparent());
}

TEST_F(TextStyleTest, CopyCarriesParentLinkAndCompareChecksOwnParts)
{
    CTextStyle parent, source;
    parent.GetModifiableTextColor()->SetColor(0x0000AA);
    source.InitGlobalTextStyle(&parent);
    source.GetModifiableBgColor()->SetColor(0x00BB00);
    source.GetFontRef()->SetFontFace("Verdana");

    CTextStyle copy;
    EXPECT_FALSE(copy.Compare(&source));
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&source));
    // The same pointer as the parent's colour: the copy took over the link and not just the
    // values, so the parent must outlive the copy too.
    EXPECT_EQ(copy.GetTextColor(), parent.GetModifiableTextColor());
    EXPECT_EQ(copy.GetModifiableBgColor()->GetColor(), 0x00BB00u);

    copy.GetModifiableTextColor()->SetColor(0x0000AA);
    EXPECT_FALSE(copy.Compare(&source)); // own colour set versus unset, though both show 0x0000AA
}

TEST_F(TextStyleTest, SavesFontAndColoursButNotTheParent)
{
    CTextStyle parent, saved;
    // Linked only so that saving has a parent to leave out. Whoever loads a style has to link it
    // again before unset parts can be looked up.
    saved.InitGlobalTextStyle(&parent);
    saved.GetModifiableTextColor()->SetColor(0x123456);
    saved.GetModifiableBgColor()->SetTransparent();
    saved.GetFontRef()->SetFontFace("Verdana");
    saved.GetFontRef()->SetFontSize("10", "px");
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "textstyle.1{");
    // The font is nested in the style and comes first, with a version number of its own.
    EXPECT_EQ(body.at(1), "htmlfont.3{");

    CTextStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    // No parent after loading: an unset part would no longer cascade.
    loaded.GetModifiableTextColor()->SetUnknown();
    EXPECT_EQ(loaded.GetTextColor(), loaded.GetModifiableTextColor());
}

// ---------------------------------------------------------------- CGenericTextStyle

class CTestTextKindStyle : public CGenericTextStyle
{
public:
    using CGenericTextStyle::CGenericTextStyle;
    QString GetCSSClassName() override { return QStringLiteral("test_text"); }
    // Runs after background and font have been written and before the class is closed, so the
    // extra attribute comes last in both outputs below.
    void AddAdditionalAttribs(IStyleCodeGen* writer) override { writer->AddAttribute("extra", "1"); }
};

class CTestPageFontOwner : public IFormStyle2
{
public:
    // Returns the address of the member, which lets the test check that a style uses this very
    // font.
    CHTMLFont* GetPageFont() override { return &m_font; }
    CHTMLFont m_font;
};

using GenericTextStyleTest = FontTest;

TEST_F(GenericTextStyleTest, WritesItsClassWithBackgroundOwnFontAndExtras)
{
    CTestTextKindStyle style;
    EXPECT_TRUE(style.GetFont()->IsInherit());
    EXPECT_EQ(style.GetFont()->GetFontName(), "Arial");
    EXPECT_EQ(style.GetBgColor()->GetColor(), 0x00FFFFFFu);

    CRecordingStyleCodeGen inheriting;
    // A transparent background is written out as a declaration, unlike a transparent font colour,
    // which is left out. The font inherits and adds no calls.
    style.GetBgColor()->SetTransparent();
    style.GenerateCode(&inheriting);
    EXPECT_EQ(inheriting.GetCalls(),
              QStringList({"StartClass(test_text)", "AddAttribute(background-color,transparent)",
                           "AddAttribute(extra,1)", "EndClass()"}));

    // With the flag off, the font's face and size appear between background and extras.
    style.GetFont()->SetIsInherit(false);
    style.GetBgColor()->SetColor(0x00EEEEEE);
    CCSSCodeGen sheet(nullptr, nullptr);
    style.GenerateCode(&sheet);
    EXPECT_EQ(sheet.GenerateCode(),
              ".test_text\r\n{\r\n    background-color:#eeeeee;\r\n    font-family:Arial;\r\n"
              "    font-size:12pt;\r\n    extra:1;\r\n}\r\n");
}

TEST_F(GenericTextStyleTest, CascadedFontIsThePageFontOnlyWhenInheriting)
{
    // The style keeps a pointer to its owner, so the owner is declared first and outlives it.
    CTestPageFontOwner owner;
    CTestTextKindStyle owned(&owner);
    EXPECT_EQ(owned.GetCascadedFont(), &owner.m_font);
    owned.GetFont()->SetIsInherit(false);
    EXPECT_EQ(owned.GetCascadedFont(), owned.GetFont());

    // This font inherits as well, but without an owner there is no page font and the style's own
    // one is the answer.
    CTestTextKindStyle alone;
    EXPECT_EQ(alone.GetCascadedFont(), alone.GetFont());
}

TEST_F(GenericTextStyleTest, SavesItsObjectThenTheBaseObject)
{
    CTestTextKindStyle saved;
    saved.GetFont()->SetFontFace("Verdana");
    saved.GetFont()->SetIsInherit(false);
    saved.GetBgColor()->SetTransparent();
    saved.SetUseGlobalStyle(false);
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.first(), "CGenericTextStyle.1{");
    // The style's own header stands at index 0, so the base object must be found further down; -1
    // would mean it was never written.
    const qsizetype base = body.indexOf("CElementStyle.2{");
    ASSERT_GT(base, 0);
    EXPECT_EQ(body.at(base - 1), "}"); // a separate object at the same level, after the own one

    CTestTextKindStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    EXPECT_FALSE(loaded.UseGlobalStyle());
    EXPECT_EQ(loaded.GetFont()->GetFontName(), "Verdana");
    EXPECT_TRUE(loaded.GetBgColor()->IsTransparent());
}

TEST_F(GenericTextStyleTest, CopyAndCompare)
{
    CTestPageFontOwner owner;
    CTestTextKindStyle source(&owner);
    source.GetFont()->SetBold(true);
    source.GetBgColor()->SetColor(0x000001);
    source.SetUseGlobalStyle(false);

    CTestTextKindStyle copy;
    EXPECT_FALSE(copy.Compare(&source));
    source.CopyTo(&copy);
    EXPECT_TRUE(copy.Compare(&source));
    // The copy was made without an owner and takes over the source's pointer, whereas the font is
    // an object of its own with the same values.
    EXPECT_EQ(copy.GetContainer(), &owner);
    EXPECT_NE(copy.GetFont(), source.GetFont());
    EXPECT_TRUE(copy.GetFont()->IsBold());

    // This flag is part of the comparison, so changing it alone makes the styles differ.
    copy.SetUseGlobalStyle(true);
    EXPECT_FALSE(copy.Compare(&source));
}

} // namespace
