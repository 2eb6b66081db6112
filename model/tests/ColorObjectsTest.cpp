/*
 * Checks the colour object, one 32-bit value with red in the lowest byte and two special values
 * for transparent and unknown, through its CSS text, copying, comparing and archiving. Colours
 * come from CFormObjectMaker, which needs its static factory to be installed before it can make
 * one. The fixture keeps a scope object for that factory, while the last test installs and
 * destroys it by hand and puts the earlier state back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"

namespace {

class ColorObjectsTest : public ::testing::Test
{
protected:
    // The maker returns a raw pointer that the caller must delete, so it is wrapped at once.
    static std::unique_ptr<CAbstractColor> NewColor()
    {
        return std::unique_ptr<CAbstractColor>(CFormObjectMaker::CreateNewColorObject());
    }

    // The factory is left as it was found, for other tests.
    const CColorFactoryScope m_colors;
};

TEST_F(ColorObjectsTest, NewColourIsWhite)
{
    auto color = NewColor();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetColor(), 0x00FFFFFFu);
    EXPECT_EQ(color->GetCSSColor(), "#ffffff");
    EXPECT_FALSE(color->IsTransparent());
    EXPECT_FALSE(color->IsUnknown());
}

TEST_F(ColorObjectsTest, SetRGBStoresRedInTheLowByte)
{
    auto color = NewColor();
    color->SetRGB(255, 0, 16);
    EXPECT_EQ(color->GetCSSColor(), "#ff0010");
    // Red 255 fills the low byte with FF, green 0 the next, and blue 16 gives 10 in the third,
    // hence 0x001000FF. The CSS text runs the other way round, red first.
    EXPECT_EQ(color->GetColor(), 0x001000FFu);
    EXPECT_EQ(color->GetRed(), 255);
    EXPECT_EQ(color->GetGreen(), 0);
    EXPECT_EQ(color->GetBlue(), 16);
    quint32 out = 0;
    color->GetColor(out);
    EXPECT_EQ(out, 0x001000FFu);
}

TEST_F(ColorObjectsTest, CSSTextOfStoredValues)
{
    // The stored number reads backwards compared with the text: 0x000A0B0C has 0C in its low byte,
    // so the CSS text starts with 0c.
    const struct
    {
        quint32 value;
        const char* css;
    } cases[] = {
        {0x008F8F8E, "#8e8f8f"}, // red first, lower case
        {0x000A0B0C, "#0c0b0a"}, // two digits per part
        {0x00000000, "#000000"},
        {kColorUnknown, "#000000"}, // callers test IsUnknown first
        {kColorTransparent, "transparent"},
    };
    auto color = NewColor();
    for (const auto& c : cases) {
        color->SetColor(c.value);
        EXPECT_EQ(color->GetColor(), c.value);
        EXPECT_EQ(color->GetCSSColor(), c.css) << std::hex << c.value;
    }
}

TEST_F(ColorObjectsTest, SentinelsAreToldApart)
{
    auto color = NewColor();
    color->SetTransparent();
    EXPECT_TRUE(color->IsTransparent());
    EXPECT_FALSE(color->IsUnknown());
    EXPECT_EQ(color->GetCSSColor(), "transparent");

    // Both special values live in the one stored number, so setting the second replaces the first.
    color->SetUnknown();
    EXPECT_FALSE(color->IsTransparent());
    EXPECT_TRUE(color->IsUnknown());
    EXPECT_EQ(color->GetColor(), kColorUnknown);
}

TEST_F(ColorObjectsTest, CopyToCarriesSentinelsAndCompareUsesAllBits)
{
    auto source = NewColor();
    auto target = NewColor();
    source->SetTransparent();
    source->CopyTo(target.get());
    EXPECT_TRUE(target->IsTransparent());
    EXPECT_TRUE(source->Compare(target.get()));

    // The two differ just in the top byte, 0xFF000000 against 0xFE000000. A comparison of the
    // three colour bytes would call them equal.
    target->SetUnknown();
    EXPECT_FALSE(source->Compare(target.get()));

    source->SetRGB(0, 0, 0);
    target->SetColor(0);
    EXPECT_TRUE(source->Compare(target.get()));
    EXPECT_TRUE(target->Compare(source.get()));
}

TEST_F(ColorObjectsTest, ColorRefEditsTheValueInPlace)
{
    auto color = NewColor();
    // Points into the colour itself and not to a copy, so a write through it changes the colour at
    // once, and it must not be used after the colour is deleted.
    quint32* ref = color->GetColorRef();
    ASSERT_NE(ref, nullptr);
    *ref = 0x00563412;
    EXPECT_EQ(color->GetColor(), 0x00563412u);
    EXPECT_EQ(color->GetCSSColor(), "#123456");
}

TEST_F(ColorObjectsTest, AddAsAttributeWritesTheCSSText)
{
    auto color = NewColor();
    CRecordingElementWriter writer;
    color->SetRGB(255, 0, 16);
    color->AddAsAttribute("bgcolor", &writer);
    color->SetTransparent();
    color->AddAsAttribute("bordercolor", &writer);
    EXPECT_EQ(writer.GetCalls(),
              QStringList({"AddAttribute(bgcolor,#ff0010)", "AddAttribute(bordercolor,transparent)"}));
}

TEST_F(ColorObjectsTest, SaveAndLoadKeepEveryValueExactly)
{
    // Written one after the other and read back in the same order, so both loops must run over the
    // same array.
    const quint32 values[] = {kColorTransparent, kColorUnknown, 0x001000FF, 0x00FFFFFF, 0};
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        for (quint32 value : values) {
            auto color = NewColor();
            color->SetColor(value);
            EXPECT_EQ(color->Save(ar), 1);
        }
    });
    file.Read([&](CAbstractArchiver* ar) {
        for (quint32 value : values) {
            auto color = NewColor();
            EXPECT_EQ(color->Load(ar), 1);
            EXPECT_EQ(color->GetColor(), value) << std::hex << value;
        }
    });
    // The value is stored as a signed long: the sentinels as negative numbers.
    const QString text = file.Text();
    // As signed 32-bit numbers, 0xFF000000 is -16777216 and 0xFE000000 is -33554432, while
    // 0x001000FF stays positive as 1048831.
    EXPECT_TRUE(text.contains("color.1{\r\ncolor:-16777216\r\n}\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("color:-33554432\r\n"));
    EXPECT_TRUE(text.contains("color:1048831\r\n"));
}

TEST_F(ColorObjectsTest, LoadRefusesAnotherObject)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        enh.StartSavingObject("htmlfont", 1);
        enh.EndSavingObject("htmlfont");
    });
    file.Read([&](CAbstractArchiver* ar) {
        auto color = NewColor();
        // A recognisable value is set first, to show at the end that a refused load leaves the
        // colour as it was.
        color->SetRGB(1, 2, 3);
        try {
            color->Load(ar);
            ADD_FAILURE() << "no exception";
        } catch (CArchiverExcepion* e) {
            EXPECT_EQ(e->GetError(), eArchiverStartLoadingObject);
            delete e;
        }
        EXPECT_EQ(color->GetColor(), 0x00030201u);
    });
}

TEST(ColorObjectMakerTest, FactoryLivesFromInitToDestroy)
{
    // Remembered because the test removes the factory that other tests may rely on; the last lines
    // install it again if it was there.
    const bool wasInstalled = CFormObjectMaker::m_pFactory != nullptr;
    CFormObjectMaker::Destroy();
    EXPECT_EQ(CFormObjectMaker::m_pFactory, nullptr);
    // Without a factory the maker returns null, so a caller has to expect that before the first
    // InitWnd and after Destroy.
    EXPECT_EQ(CFormObjectMaker::CreateNewColorObject(), nullptr);

    EXPECT_EQ(CFormObjectMaker::InitWnd(), 1);
    ASSERT_NE(CFormObjectMaker::m_pFactory, nullptr);
    std::unique_ptr<CAbstractColor> first(CFormObjectMaker::CreateNewColorObject());
    std::unique_ptr<CAbstractColor> second(CFormObjectMaker::CreateNewColorObject());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get()); // never shared between owners
    EXPECT_NE(dynamic_cast<CWinColor*>(first.get()), nullptr);

    CFormObjectMaker::Destroy();
    EXPECT_EQ(CFormObjectMaker::m_pFactory, nullptr);
    // Colours made before keep working after the factory is gone.
    first->SetRGB(1, 2, 3);
    EXPECT_EQ(first->GetCSSColor(), "#010203");

    if (wasInstalled)
        CFormObjectMaker::InitWnd();
}

} // namespace
