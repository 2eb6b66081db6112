/*
 * Checks the style parts that elements are drawn with: the simple border, the text-box sub-style
 * and the text-box style that keeps one sub-style per state. Borders are turned into CSS through
 * an inline style generator. Saved objects go through a test archive, where the tests look at the
 * raw lines first and then load them into a fresh object. The fixture's colour factory and locale
 * are in place before each body creates its first style.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "localescope.h"
#include "qtprinters.h"

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "SubStyle.h"
#include "TestArchive.h"
#include "TextBoxStyle.h"

#include <ostream>

namespace {

// Installs the colour factory when no one has, and runs under a locale with a
// decimal comma so that CSS numbers prove they ignore it.
class SubStyleTest : public ::testing::Test
{
protected:
    const CColorFactoryScope m_colors;
    const CGermanLocaleScope m_locale;
};

// ---------------------------------------------------------------- simple border

TEST_F(SubStyleTest, SimpleBorderDeclarations)
{
    // Colours hold red in the low byte, so 0x0000FF comes out as #ff0000. The width 12345 is there
    // for the locale: with German grouping it would read 12.345. A width of zero or less, or a
    // transparent colour, gives border:none and ignores the name passed in.
    const struct
    {
        int width;
        quint32 color;
        const char* name;
        const char* css;
    } cases[] = {
        {3, 0x0000FF, "border-top", "border-top:3px solid #ff0000"},
        {1, 0x333333, "", "border:1px solid #333333"}, // no name given
        {12345, 0x00FF00, "border-bottom", "border-bottom:12345px solid #00ff00"},
        {0, 0x0000FF, "border-left", "border:none"}, // not drawn: always "border"
        {-2, 0x0000FF, "border-left", "border:none"},
        {5, kColorTransparent, "border-right", "border:none"},
    };
    for (const auto& c : cases) {
        CSimpleBorderStyle border;
        border.SetWidth(c.width);
        border.GetColor()->SetColor(c.color);
        CInlineStyleCodeGen writer;
        border.GenerateCode(&writer, c.name);
        EXPECT_EQ(writer.GetCode(), c.css) << c.css;
    }
}

TEST_F(SubStyleTest, SimpleBorderDefaultsCopyCompareAndArchive)
{
    CSimpleBorderStyle border;
    EXPECT_EQ(border.GetWidth(), 0);
    EXPECT_EQ(border.GetColor()->GetCSSColor(), "#333333");

    CSimpleBorderStyle saved;
    saved.SetWidth(2);
    saved.GetColor()->SetColor(0x00ABCDEF);
    EXPECT_FALSE(border.Compare(&saved));
    saved.CopyTo(&border);
    EXPECT_TRUE(border.Compare(&saved));
    // CopyTo copies the colour's value into the target's own colour object. If the two shared one,
    // the SetColor(0) below would change both and Compare would stay true.
    EXPECT_NE(border.GetColor(), saved.GetColor());
    border.GetColor()->SetColor(0);
    EXPECT_FALSE(border.Compare(&saved));

    CTestArchive file;
    file.Save(&saved);
    // The colour is saved as a decimal number, 0x00ABCDEF being 11259375, and its object comes
    // before the width.
    EXPECT_EQ(file.BodyLines(),
              QStringList({"CSimpleBorderStyle.1{", "color.1{", "color:11259375", "}", "width:2", "}"}));
    CSimpleBorderStyle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
}

// ---------------------------------------------------------------- text-box sub-style

TEST_F(SubStyleTest, TextBoxSubStyleSavesItsPartsThenTheBase)
{
    CTextBoxSubStyle saved;
    saved.SetState(3);
    saved.SetClassName("focus");
    saved.GetBorderStyle()->SetSolidBorder(0x0000FF, 2);
    saved.GetBgStyle()->SetSingleBgImage("bg.png", CBackgroundStyle::ePosCenterTop);
    saved.GetFont()->SetFontFace("Verdana");
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.mid(0, 2), QStringList({"CTextBoxSubStyle.1{", "CBorderStyle.1{"}));
    const qsizetype base = body.indexOf("CSubStyle.1{");
    // indexOf gives -1 when the line is missing, so the test must stop here before base - 2 is
    // used as a position.
    ASSERT_GT(base, 0);
    EXPECT_EQ(body.mid(base - 2, 2), QStringList({"}", "}"})); // font closed, then the own object
    // The state is stored under the key class, not state. Comparing everything from base to the
    // end also proves that nothing follows the base object.
    EXPECT_EQ(body.mid(base), QStringList({"CSubStyle.1{", "class:3", "ClassName:1", "focus", "}"}));

    CTextBoxSubStyle loaded;
    file.Load(&loaded);
    EXPECT_EQ(loaded.GetState(), 3);
    EXPECT_EQ(loaded.GetClassName(), "focus");
    EXPECT_EQ(loaded.GetBorderStyle()->GetCommonBorder()->GetWidth(), 2);
    EXPECT_EQ(loaded.GetBorderStyle()->GetCommonBorder()->GetColor()->GetColor(), 0x0000FFu);
    EXPECT_TRUE(loaded.GetBgStyle()->Compare(saved.GetBgStyle()));
    EXPECT_TRUE(loaded.GetFont()->Compare(saved.GetFont()));
}

TEST_F(SubStyleTest, TextBoxStyleMakesTextBoxSubStylesPerState)
{
    CTextBoxStyle style;
    // State 0 is treated as state 1, so asking for 0 and then 1 gives the same object. A state not
    // seen before, such as 2 below, adds a new sub-style.
    CSubStyle* first = style.GetCreateStateStyle(0);
    auto* textBox = dynamic_cast<CTextBoxSubStyle*>(first);
    ASSERT_NE(textBox, nullptr);
    EXPECT_EQ(first->GetState(), 1);
    EXPECT_EQ(style.GetCreateStateStyle(1), first);
    textBox->GetFont()->SetFontSize("14", "px");
    auto* hover = dynamic_cast<CTextBoxSubStyle*>(style.GetCreateStateStyle(2));
    ASSERT_NE(hover, nullptr);
    hover->GetBgStyle()->GetBgColor()->SetColor(0x00EEEEEE);
    style.SetUseGlobalStyle(false);

    CTestArchive file;
    file.Save(&style);
    const QStringList body = file.BodyLines();
    // The list is saved under the name CElementStyleWithStates, with the item count ahead of the
    // items; states 1 and 2 make it 2.
    EXPECT_EQ(body.mid(0, 3), QStringList({"CElementStyleWithStates.1{", "nitems:2", "CTextBoxSubStyle.1{"}));
    EXPECT_EQ(body.count("CTextBoxSubStyle.1{"), 2);

    CTextBoxStyle loaded;
    file.Load(&loaded);
    // Checked fatally because GetAt throws for an index outside the array.
    ASSERT_EQ(loaded.GetSubStyles().GetSize(), 2);
    EXPECT_FALSE(loaded.UseGlobalStyle());
    auto* loadedFirst = dynamic_cast<CTextBoxSubStyle*>(loaded.GetSubStyles().GetAt(0));
    auto* loadedHover = dynamic_cast<CTextBoxSubStyle*>(loaded.GetSubStyles().GetAt(1));
    ASSERT_NE(loadedFirst, nullptr);
    ASSERT_NE(loadedHover, nullptr);
    EXPECT_EQ(loadedFirst->GetState(), 1);
    EXPECT_EQ(loadedFirst->GetFont()->GetFontSize(), "14");
    EXPECT_EQ(loadedHover->GetState(), 2);
    EXPECT_EQ(loadedHover->GetBgStyle()->GetBgColor()->GetColor(), 0x00EEEEEEu);
    // The loaded sub-style is found by its state, so asking for state 2 does not add another one.
    EXPECT_EQ(loaded.GetCreateStateStyle(2), loadedHover);
}

TEST_F(SubStyleTest, SubStyleIndexOutsideTheArrayThrows)
{
    CTextBoxStyle style;
    // This refers to the style's own array, so the sub-style created below shows up in it. With
    // one item, index 0 is valid, while 1, the size itself, and -1 both throw.
    const CSubStyleArray& items = style.GetSubStyles();
    EXPECT_THROW(items.GetAt(0), CInvalidArgException);
    style.GetCreateStateStyle(1);
    EXPECT_NE(items.GetAt(0), nullptr);
    EXPECT_THROW(items.GetAt(1), CInvalidArgException);
    EXPECT_THROW(items.GetAt(-1), CInvalidArgException);
}

} // namespace
