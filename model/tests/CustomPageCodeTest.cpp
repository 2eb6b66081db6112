/*
 * Checks the holders of a user's own CSS, script and HTML blocks: how code is wrapped in marker
 * comments for insertion, when it counts as present, and how it is saved and loaded.
 * CCustomClientSideCode holds the CSS, the script and two CCustomXHTMLCode blocks, which are
 * changed in place through the pointers its getters return. Blank CSS and script give an empty
 * text to insert, while a footer block is wrapped even when empty, so presence has to be asked for
 * separately there.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "CustomPageCode.h"
#include "ModelTestUtils.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveTextKey;
using ModelTest::Skeleton;

} // namespace

TEST(CustomClientSideCodeTest, CssAndScriptAreWrappedInTheirMarkers)
{
    CCustomClientSideCode code;
    code.SetCustomCSS("a{}");
    // A closing script tag within the code must come out unchanged: the wrapping adds markers and
    // line breaks but escapes nothing.
    code.SetCustomJS("var x = '</script>';");
    EXPECT_EQ(code.GetCustomCSSToInsert(), "\r\n/* Custom CSS Start */\r\na{}\r\n/* Custom CSS End */\r\n");
    EXPECT_EQ(code.GetCustomJSCodeToInsert(),
              "\r\n/* Custom JavaScript Start */\r\nvar x = '</script>';\r\n/* Custom JavaScript End */\r\n");
}

TEST(CustomClientSideCodeTest, BlankCodeCountsAsAbsent)
{
    struct Case
    {
        const char* text;
        bool present;
    };
    // Blanks, tabs and line breaks alone count as nothing, however many there are. A single other
    // character, such as the semicolon in the last row, makes the code present.
    const Case cases[] = {{"", false}, {" ", false}, {" \r\n\t\r\n ", false}, {" x ", true}, {"\n;\n", true}};
    for (const Case& c : cases) {
        CCustomClientSideCode code;
        code.SetCustomCSS(c.text);
        code.SetCustomJS(c.text);
        EXPECT_EQ(code.IsCustomCSSPresent(), c.present) << c.text;
        EXPECT_EQ(code.IsCustomJSCodePresent(), c.present) << c.text;
        // Present code goes in as stored, blanks included.
        EXPECT_EQ(code.GetCustomCSSToInsert(),
                  c.present
                      ? "\r\n/* Custom CSS Start */\r\n" + QString(c.text) + "\r\n/* Custom CSS End */\r\n"
                      : QString())
            << c.text;
        EXPECT_EQ(code.GetCustomJSCodeToInsert().isEmpty(), !c.present) << c.text;

        // The HTML block must follow the same rule for each of its three parts.
        CCustomXHTMLCode block;
        block.SetHeaderTagCode(c.text);
        block.SetHeaderCode(c.text);
        block.SetFooterCode(c.text);
        EXPECT_EQ(block.IsHeadTagCodePresent(), c.present) << c.text;
        EXPECT_EQ(block.IsHeaderCodePresent(), c.present) << c.text;
        EXPECT_EQ(block.IsFooterCodePresent(), c.present) << c.text;
    }
}

TEST(CustomXHTMLCodeTest, EachBlockHasItsLabelAndIsWrappedEvenWhenEmpty)
{
    CCustomXHTMLCode block;
    // With no code the two line breaks around it meet, which gives an empty line between the
    // markers.
    EXPECT_EQ(block.GetFooterCodeToInsert(),
              "\r\n<!-- Custom Footer Start -->\r\n\r\n<!-- Custom Footer End -->\r\n");

    block.SetHeaderTagCode("<meta name='a'>");
    block.SetHeaderCode("<div>top</div>");
    block.SetFooterCode("<p>&copy;</p>");
    EXPECT_EQ(block.GetHeadTagCodeToInsert(),
              "\r\n<!-- Custom code Start -->\r\n<meta name='a'>\r\n<!-- Custom code End -->\r\n");
    EXPECT_EQ(block.GetHeaderCodeToInsert(),
              "\r\n<!-- Custom Header Start -->\r\n<div>top</div>\r\n<!-- Custom Header End -->\r\n");
    EXPECT_EQ(block.GetFooterCodeToInsert(),
              "\r\n<!-- Custom Footer Start -->\r\n<p>&copy;</p>\r\n<!-- Custom Footer End -->\r\n");
    // A label that itself contains %1 must survive. If label and code were filled in by chained
    // QString::arg calls, the %1 brought in by the label would be taken as the place for the next
    // value.
    EXPECT_EQ(CCustomXHTMLCode::FormatCode("x", "%1 100%"),
              "\r\n<!-- %1 100% Start -->\r\nx\r\n<!-- %1 100% End -->\r\n");
}

TEST(CustomClientSideCodeTest, SavesAndLoadsBothBlocksAndTheTexts)
{
    CCustomClientSideCode code;
    code.GetCustomXHTMLAllPages()->SetHeaderTagCode("<link rel='x'>");
    code.GetCustomXHTMLAllPages()->SetHeaderCode("all-top");
    code.GetCustomXHTMLAllPages()->SetFooterCode("all-end\nline 2");
    // The header code of this block is left unset on purpose: it must load as empty and not pick
    // up "all-top" from the other block.
    code.GetCustomXHTMLFormPage()->SetHeaderTagCode("form-head");
    code.GetCustomXHTMLFormPage()->SetFooterCode("form-end");
    code.SetCustomCSS("a{}\nb { color: red; }");
    // The euro sign lies outside ASCII, so this also tests the encoding of the archive in both
    // directions.
    code.SetCustomJS("alert('€');");

    CTestArchive archive;
    archive.Save(&code);
    // Saving writes version 2, the one that has the script key.
    EXPECT_EQ(Skeleton(archive.BodyLines()).first(), "CCustomClientSideCode.2{");

    CCustomClientSideCode loaded;
    archive.Load(&loaded);
    const CCustomXHTMLCode* all = loaded.GetCustomXHTMLAllPages();
    const CCustomXHTMLCode* form = loaded.GetCustomXHTMLFormPage();
    EXPECT_EQ(all->GetHeaderTagCode(), "<link rel='x'>");
    EXPECT_EQ(all->GetHeaderCode(), "all-top");
    EXPECT_EQ(all->GetFooterCode(), "all-end\nline 2");
    EXPECT_EQ(form->GetHeaderTagCode(), "form-head");
    EXPECT_EQ(form->GetHeaderCode(), "");
    EXPECT_EQ(form->GetFooterCode(), "form-end");
    EXPECT_EQ(loaded.GetCustomCSS(), "a{}\nb { color: red; }");
    EXPECT_EQ(loaded.GetCustomJS(), "alert('€');");
}

TEST(CustomClientSideCodeTest, KeysAndObjectsInTheirOrder)
{
    CCustomClientSideCode code;
    code.SetCustomCSS("c");
    code.SetCustomJS("j");
    code.GetCustomXHTMLAllPages()->SetHeaderCode("h");
    CTestArchive archive;
    archive.Save(&code);
    // Both nested objects have the same name and the same keys, so only their order tells them
    // apart. Swapping them would exchange the blocks of existing archives without an error. Parts
    // that are empty still get their keys.
    EXPECT_EQ(Skeleton(archive.BodyLines()),
              QStringList({"CCustomClientSideCode.2{", "CCustomXHTMLCode.1{", "HeadTagCode", "HeaderCode",
                           "FooterCode", "}", "CCustomXHTMLCode.1{", "HeadTagCode", "HeaderCode",
                           "FooterCode", "}", "CustomCSS", "CustomJS", "}"}));
}

TEST(CustomClientSideCodeTest, VersionOneHasNoScript)
{
    CCustomClientSideCode code;
    code.SetCustomCSS("a{}");
    code.SetCustomJS("var x;");
    code.GetCustomXHTMLFormPage()->SetFooterCode("end");
    CTestArchive archive;
    archive.Save(&code);
    QStringList lines = archive.Lines();
    // Both edits are needed to imitate a version 1 archive: the lower number tells the loader not
    // to expect the script, and the key itself must be gone, or it would be left over in the
    // object.
    SetObjectVersion(lines, "CCustomClientSideCode", 1);
    RemoveTextKey(lines, "CustomJS");
    ASSERT_TRUE(archive.SetLines(lines));

    // The CSS and the footer must still load, so the lower version skips the script and nothing
    // else.
    CCustomClientSideCode loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetCustomCSS(), "a{}");
    EXPECT_EQ(loaded.GetCustomJS(), "");
    EXPECT_FALSE(loaded.IsCustomJSCodePresent());
    EXPECT_EQ(loaded.GetCustomXHTMLFormPage()->GetFooterCode(), "end");
}
