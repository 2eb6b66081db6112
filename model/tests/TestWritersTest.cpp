#include <gtest/gtest.h>

#include "ColorObjects.h"

#include "BoxStyles.h"
#include "ModelTestUtils.h"

#include "BVNConfigSettings.h"
#include "FormElement.h"
#include "HtmlElementWriter.h"
#include "QletConfigControl.h"
#include "RecordingElementWriter.h"
#include "TestValidationWriters.h"
#include "TestWriterText.h"

namespace {
// Puts a user setting back when a test ends, so other tests of this process
// keep their document type. A missing value reads as an empty text, which the
// setting treats alike.
class CUserSettingRestorer
{
public:
    explicit CUserSettingRestorer(const QString& name) : m_name(name)
    {
        m_config.GetUserSettingValue(name, m_value);
    }
    ~CUserSettingRestorer() { m_config.SaveUserSettingValue(m_name, m_value); }

private:
    CQletConfigControl m_config;
    QString m_name;
    QString m_value;
};

void UseXhtml(bool xhtml)
{
    ASSERT_TRUE(
        CBVNConfigSettings::SaveDocType(xhtml ? DOCTYPE_XHTML1_TRANSITIONAL : DOCTYPE_HTML41_TRANSITIONAL));
    ASSERT_EQ(CBVNConfigSettings::IsXHTMLRequired(), xhtml);
}
} // namespace

TEST(HtmlElementWriterTest, NestsTagsAndWritesEmptyTagsByDocType)
{
    const CUserSettingRestorer restorer(QStringLiteral("HTMLDocType"));
    for (const bool xhtml : {false, true}) {
        UseXhtml(xhtml);
        CHtmlElementWriter writer(QStringLiteral("form1"));
        writer.StartRow();
        writer.StartColumn(2, IElementCodeGen::eAlignCenter, IElementCodeGen::eValignTop);
        writer.StartInputTag(QStringLiteral("text"), QStringLiteral("Name"), true);
        writer.AddAttribute(QStringLiteral("value"), QStringLiteral("a \"b\" <c> & d"));
        writer.AddTabIndex(0);
        writer.AddTabIndex(3);
        writer.CloseTag();
        writer.AddLineBreak();
        writer.StartTag(QStringLiteral("label"));
        writer.AddAttribute(QStringLiteral("checked"));
        writer.AddText(QStringLiteral("<b>x</b>"));
        writer.EndTag();
        writer.EndColumn();
        writer.StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        writer.EndColumn();
        writer.EndRow();

        const QString end = xhtml ? QStringLiteral(" />") : QStringLiteral(">");
        EXPECT_EQ(writer.GetHtml(), "<tr><td colspan=\"2\" align=\"center\" valign=\"top\">"
                                    "<input type=\"text\" name=\"Name\" id=\"Name\" "
                                    "value=\"a &quot;b&quot; &lt;c&gt; &amp; d\" tabindex=\"3\"" +
                                        end + "<br" + end +
                                        "<label checked><b>x</b></label></td><td></td></tr>")
            << "xhtml " << xhtml;
        EXPECT_EQ(writer.GetOpenTagCount(), 0);
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST(HtmlElementWriterTest, ReportsUnbalancedTags)
{
    CHtmlElementWriter writer;
    writer.EndTag();
    writer.StartTag(QStringLiteral("input"));
    writer.AddText(QStringLiteral("lost?"));
    writer.CloseTag();
    ASSERT_EQ(writer.GetErrors().size(), 2);
    EXPECT_TRUE(writer.GetErrors().at(0).startsWith("Writer misuse: EndTag"));
    EXPECT_TRUE(writer.GetErrors().at(1).contains("CloseTag on <input>"));
}

TEST(HtmlElementWriterTest, StyleTypesGiveTheirClasses)
{
    const struct
    {
        int type;
        const char* html;
    } cases[] = {
        {1, "<td class=\"required_field\"></td>"},
        {2, "<td class=\"normal_field\"></td>"},
        {3, "<td class=\"element_label\"></td>"},
        {4, "<td class=\"form_heading\"></td>"},
        {5, "<td class=\"form_subheading\"></td>"},
        {6, "<td class=\"form_txtblock\"></td>"},
        {7, "<td class=\"blank_seperator\"></td>"},
        {0, "<td class=\"\"></td>"},
        {8, "<td class=\"\"></td>"},
    };
    for (const auto& c : cases) {
        CHtmlElementWriter writer;
        writer.StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
        writer.SetStyleType(static_cast<IElementCodeGen::EStyleType>(c.type));
        writer.EndColumn();
        EXPECT_EQ(writer.GetHtml(), c.html) << "type " << c.type;
    }
}

TEST(HtmlElementWriterTest, CaptionCellAddsMandatoryIndicatorForRequiredFieldsOnly)
{
    CHtmlElementWriter writer;
    writer.SetMandatoryIndicator(QStringLiteral("<em>!</em>"));
    writer.AddElementCaption(0, IElementCodeGen::eAlignRight, IElementCodeGen::eValignNone,
                             IElementCodeGen::eRequiredField, QStringLiteral("<b>Name</b>"));
    writer.AddElementCaption(1, IElementCodeGen::eAlignNone, IElementCodeGen::eValignBottom,
                             IElementCodeGen::eNormalField, QStringLiteral("Age"));
    EXPECT_EQ(writer.GetHtml(), "<td align=\"right\" class=\"required_field\"><b>Name</b><em>!</em></td>"
                                "<td colspan=\"1\" valign=\"bottom\" class=\"normal_field\">Age</td>");
}

TEST(HtmlElementWriterTest, SetTextEscapesAndBreaksLinesByDocType)
{
    const CUserSettingRestorer restorer(QStringLiteral("HTMLDocType"));
    for (const bool xhtml : {false, true}) {
        UseXhtml(xhtml);
        CHtmlElementWriter writer;
        writer.StartTag(QStringLiteral("p"));
        writer.SetText(QStringLiteral("old"));
        writer.SetText(QStringLiteral("a<b> & \"c\"\nd"));
        writer.EndTag();
        EXPECT_EQ(writer.GetHtml(), QStringLiteral("<p>a&lt;b&gt; &amp; &quot;c&quot;%1d</p>")
                                        .arg(xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>")));
        EXPECT_EQ(writer.GetShortTagAttrib(QStringLiteral("checked")),
                  xhtml ? QStringLiteral("checked=\"checked\"") : QStringLiteral("checked"));
        EXPECT_EQ(writer.GetShortTagAttrib(QString()), QString());
    }
}

TEST(HtmlElementWriterTest, IncludesEachFileOnceInOrder)
{
    CHtmlElementWriter writer;
    writer.IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer.IncludeStylesheetFile(QStringLiteral("calendar.css"), false, true);
    writer.AddGlobalize();
    writer.IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer.AddGlobalize();
    writer.IncludeStylesheetFile(QStringLiteral("calendar.css"), false, true);
    writer.IncludeJSFile(QStringLiteral("form-validator/bvn_validatorv7.js"), true);
    EXPECT_EQ(writer.GetIncludes(), QStringList({"JQueryJSFile", "calendar.css", "globalize.js",
                                                 "form-validator/bvn_validatorv7.js"}));
}

TEST(HtmlElementWriterTest, ScriptsAreCollectedWithLineEnds)
{
    CHtmlElementWriter writer(QStringLiteral("form1"));
    writer.AddJavaScriptCode(QStringLiteral("var a=1;"));
    writer.AddOnChangeEventHandler(QStringLiteral("Qty"), QStringLiteral("change"), QStringLiteral("calc"));
    writer.AddJQueryCode(QStringLiteral("init();"));
    EXPECT_EQ(writer.GetScript(),
              "var a=1;\r\nBVN_addHandler(document.forms['form1'].Qty,'change',calc)\r\n");
    EXPECT_EQ(writer.GetReadyScript(), "init();\r\n");
}

TEST(HtmlElementWriterTest, PositionElementWritesInlineStyleLessSectionOffset)
{
    CHtmlElementWriter writer;
    writer.SetSectionOffset(100);
    CElementRect rect(10, 150, 110, 180);
    rect.SetZorder(2);

    writer.StartTag(QStringLiteral("div"));
    writer.PositionElement(QStringLiteral("Name_container"), rect, true, true, true);
    writer.EndTag();
    // Without subtracting, without size and added later: further attributes
    // through the same id's writer join the style.
    writer.StartTag(QStringLiteral("span"));
    writer.PositionElement(QStringLiteral("Other"), CElementRect(5, 150, 10, 160), false, false, false);
    writer.GetInlineStyleGen(QStringLiteral("Other"), false)->AddAttribute(QStringLiteral("color"), "red");
    writer.AddStyleAttribute();
    writer.EndTag();
    // A reset empties the style, so nothing is written.
    writer.StartTag(QStringLiteral("b"));
    writer.GetInlineStyleGen(QStringLiteral("Other"), true);
    writer.AddStyleAttribute();
    writer.EndTag();

    EXPECT_EQ(writer.GetHtml(),
              "<div style=\"position:absolute;left:10px;top:50px;width:100px;height:30px;z-index:2\"></div>"
              "<span style=\"position:absolute;left:5px;top:150px;color:red\"></span><b></b>");
}

TEST(HtmlElementWriterTest, FloatElementAndMirrorField)
{
    const CUserSettingRestorer restorer(QStringLiteral("HTMLDocType"));
    UseXhtml(false);
    CHtmlElementWriter writer;
    writer.StartTag(QStringLiteral("div"));
    writer.FloatElement(QStringLiteral("box"), CElementRect(0, 0, 40, 25), nullptr, true, true);
    writer.EndTag();
    writer.AddMirrorField(QStringLiteral("Total"));
    EXPECT_EQ(writer.GetHtml(), "<div style=\"float:left;width:40px;height:25px\"></div>"
                                "<input type=\"text\" name=\"Total\" id=\"Total\" tabindex=\"-1\" "
                                "style=\"display:none\">");
}

TEST(HtmlElementWriterTest, FloatElementLeavesOutBorderAndPaddingOfTheBox)
{
    const CColorFactoryScope colors;
    {
        CBoxStyle box;
        box.SetBorder(2);
        box.SetPadding(3);
        CHtmlElementWriter writer;
        writer.StartTag(QStringLiteral("div"));
        writer.FloatElement(QStringLiteral("box"), CElementRect(0, 0, 40, 25), &box, true, true);
        writer.EndTag();
        EXPECT_EQ(writer.GetHtml(), "<div style=\"float:left;width:30px;height:15px\"></div>");
    }
}

TEST(JSValidationWriterTest, WritesOneValidatorCallPerRule)
{
    CJSValidationWriter writer(QStringLiteral("form1"));
    writer.SetElementName(QStringLiteral("Na\"me"));
    writer.AddValidation(QStringLiteral("req"), QStringLiteral("Please enter\r\nyour \"name\""), QString());
    writer.AddValidation(QStringLiteral("maxlen=20"), QString(), QStringLiteral("a==1"));
    writer.AddValidation(QStringLiteral("regexp=^a=b\\d</"), QStringLiteral("x"), QString());
    const QStringList args{QStringLiteral("1"), QStringLiteral("'two'")};
    writer.AddAdditionalValidationFunction(QStringLiteral("check"), &args);

    EXPECT_EQ(
        writer.GetCode(),
        "form1Validator.addValidation(\"Na\\\"me\",{req:true,message:\"Please enter\\r\\nyour "
        "\\\"name\\\"\"} );\r\n"
        "form1Validator.addValidation(\"Na\\\"me\",{maxlen:\"20\",condition:function(){ return a==1}} );\r\n"
        "form1Validator.addValidation(\"Na\\\"me\",{regexp:\"^a=b\\\\d<\\/\",message:\"x\"} );\r\n"
        "form1Validator.addAddnlValidationFunction(check,1,'two');\r\n");
    EXPECT_EQ(writer.GetValidations().size(), 3);
    EXPECT_EQ(writer.GetValidationsOf(QStringLiteral("Na\"me")).at(1),
              (CRecordingValidationWriter::SValidation{"Na\"me", "maxlen=20", "", "a==1"}));
}

TEST(RecordingElementWriterTest, RecordsCallsAndStyleCallsInOneSequence)
{
    CRecordingElementWriter writer;
    writer.SetElementValueString(QStringLiteral("Color"), QStringLiteral("red"), QStringLiteral("checked"));
    writer.StartInputTag(QStringLiteral("radio"), QStringLiteral("Color"), false);
    writer.AddAttribute(
        writer.GetElementValueString(QStringLiteral("Color"), QStringLiteral("red"), QString()));
    writer.AddAttribute(writer.GetElementValueString(QStringLiteral("Color"), QStringLiteral("blue"), "d"));
    CElementRect rect(1, 2, 3, 4);
    rect.SetZorder(5);
    writer.PositionElement(QStringLiteral("Color"), rect, false, true, false);
    writer.GetInlineStyleGen(QStringLiteral("Color"), false)->AddAttribute(QStringLiteral("width"), 3, "px");
    writer.CloseTag();
    EXPECT_EQ(writer.GetCalls(), QStringList({
                                     "StartInputTag(radio,Color,0)",
                                     "GetElementValueString(Color,red,)",
                                     "AddAttribute(checked)",
                                     "GetElementValueString(Color,blue,d)",
                                     "AddAttribute(d)",
                                     "PositionElement(Color,(1,2,3,4,z5),0,1,0)",
                                     "GetInlineStyleGen(Color,0)",
                                     "Inline.AddAttribute(width,3,px)",
                                     "CloseTag()",
                                 }));
}

TEST(QuoteJSStringTest, EscapesForDoubleQuotedScriptStrings)
{
    EXPECT_EQ(QuoteJSString(QStringLiteral("a\\b\"c\r\nd</script>e/f<g")),
              "\"a\\\\b\\\"c\\r\\nd<\\/script>e/f<g\"");
    EXPECT_EQ(QuoteJSString(QString()), "\"\"");
}
