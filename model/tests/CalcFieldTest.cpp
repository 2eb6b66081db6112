/*
 * Checks how a calculated form field becomes HTML and script, and how it is compared, copied and
 * archived. The fixture keeps one field named "total" and three elements its formulas can name; a
 * test adjusts the field, renders it through a page writer or a call-recording writer, and
 * compares markup, includes, script and errors with literal text. The field's output depends on
 * two stored settings, the document type and the script folder, so the fixture writes both before
 * each test. Archive tests save the field to text lines, edit these down to older versions and
 * load them again.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "CalcField.h"
#include "ColorFactoryScope.h"
#include "FieldLabel.h"
#include "FormElementFactory.h"
#include "FormStyle.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "ValidationKinds.h"
#include "ValueMaps.h"
#include "VisualFormStyle.h"
#include "localescope.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using ModelTest::FindKey;
using ModelTest::RemoveObject;

const QString kCalcFolder = "/opt/brevanto/calc";

class CalcFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document type is a stored setting, not a property of the field, and it decides how
        // attributes are written. Saving it here before each test is what allows HiddenAndReadOnly
        // to end with XHTML still selected. ASSERT leaves SetUp at once if saving fails.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The slash belongs to the setting: the expected include is this folder followed directly
        // by the script's file name.
        BvnSetAppSettingValue("CalcJSFolder", kCalcFolder + "/");
        m_field = std::make_unique<CCalcField>();
        m_field->SetName("total");
        m_field->SetCaption("Total");
        // Left, top, right, bottom: the markup shows left:100px, top:50px and a width of 250 - 100
        // = 150px.
        m_field->SetElementRect(100, 50, 250, 75);
        m_field->SetTabIndex(4);
        // This container serves only the recording writer. Render hands the same elements to its
        // page writer itself, so an element added for both paths has to go into both loops.
        for (CNamedTestElement* element : {&m_qty, &m_price, &m_size}) {
            m_elements.Add(element);
        }
    }
    void TearDown() override { BvnRemoveAppSettingValue("CalcJSFolder"); }

    // The field of the example: a currency total with a value map for the
    // list "size".
    void Customise()
    {
        m_field->SetFormula("qty*price+size");
        m_field->SetCurrencyFormat(true);
        // The map ends up in the script as size:{"small":1,"large":2.5}, under the element's name
        // and in the order the pairs are added here.
        CValueMap* size = m_field->GetCreateValueMap("size");
        size->AddValueMap("small", 1);
        size->AddValueMap("large", 2.5);
    }

    // Renders the positioned layout on a form named "order" with the elements;
    // placeholders is the writer's error placeholder switch.
    std::unique_ptr<CPageElementWriter> Render(bool positioned = true, int placeholders = 0)
    {
        // The elements are lent, not given: the fixture still owns them, so the returned writer
        // must not outlive the test.
        auto html = std::make_unique<CPageElementWriter>("order", placeholders);
        for (CNamedTestElement* element : {&m_qty, &m_price, &m_size})
            html->AddBorrowedElement(element);
        // False picks the table layout, where the field writes a row of its own instead of a
        // positioned container.
        if (positioned)
            m_field->GenerateDivBasedCode(html.get());
        else
            m_field->GenerateCode(html.get());
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(html->AllTagsClosed());
        return html;
    }

    const ModelTest::CScriptFolderScope m_scripts;
    CNamedTestElement m_qty{"qty"};
    CNamedTestElement m_price{"price"};
    // The other two elements keep the default type; this one is a list box, the kind of element
    // whose choices Customise maps to numbers.
    CNamedTestElement m_size{"size", eListBox};
    CTestElementContainer m_elements;
    std::unique_ptr<CCalcField> m_field;
};

// Keeps a colour factory scope open for the whole test body, so that a form style created in a
// test lives entirely inside it. The label test in the plain fixture opens the same scope locally
// instead.
class CalcFieldStyleTest : public CalcFieldTest
{
protected:
    const CColorFactoryScope m_colors;
};

const QString kMirror =
    "<input type='text' name='bvn_total_parsed' id='bvn_total_parsed' style='display:none'>";

// The positioned container of the field: the field's input, then the mirror.
QString Container(const QString& input)
{
    // The id is the field's name plus "_container", and left and top come from its rectangle.
    // Hidden fields are expected in the same container, so this helper serves every input variant
    // of the positioned layout.
    return "<div class='bvn_element_container' id='total_container' "
           "style='position:absolute;left:100px;top:50px'>"
           "\r\n   " +
           input + "\r\n   " + kMirror + "\r\n</div>\r\n";
}

// Script code as the page's ready function holds it.
const QString kReady = "jQuery(function($)\r\n{\r\n";
// Closes what kReady opens. Code between the two is indented by three spaces per line in the page
// writer's output, while the recording writer shows the same code without indentation.
const QString kReadyEnd = "});\r\n";

} // namespace

TEST_F(CalcFieldTest, KindFactsAndDefaults)
{
    // A field untouched by SetUp, so that the defaults below are really those of the constructor.
    // The mirror name is read from m_field instead because it is built from the name: "total"
    // gives "bvn_total_parsed".
    CCalcField field;
    EXPECT_EQ(field.GetElementType(), eCalcField);
    EXPECT_EQ(field.GetElementNamePrefix(), "CalculatedField");
    EXPECT_EQ(field.GetComponentName(), "CCalcField");
    EXPECT_EQ(CCalcField::GetObjectName(), "CCalcField");
    EXPECT_EQ(CCalcField::_getClassName(), "CCalcField");
    EXPECT_EQ(field.IsField(), 1);
    EXPECT_EQ(field.IsCloneable(), 1);
    EXPECT_TRUE(field.SuggestSaving());
    EXPECT_EQ(field.GetTypeString(), "calcfield");
    EXPECT_EQ(field.GetValidationType(), eDecimalField);
    QString type;
    // An arbitrary marker: GetFieldType has to set the type and leave the size as the caller
    // passed it, so 21 must still be there afterwards.
    int size = 21;
    field.GetFieldType(type, size);
    EXPECT_EQ(type, "DOUBLE");
    EXPECT_EQ(size, 21);

    EXPECT_TRUE(field.GetFormula().isEmpty());
    EXPECT_FALSE(field.IsHidden());
    EXPECT_FALSE(field.IsReadOnly());
    EXPECT_FALSE(field.IsCurrencyFormat());
    EXPECT_TRUE(field.IsRightAlign());
    EXPECT_EQ(field.GetBoxStyle(), nullptr);
    // A plain lookup returns null for an unknown name and creates nothing; only GetCreateValueMap
    // adds a map.
    EXPECT_EQ(field.GetValueMap("size"), nullptr);
    EXPECT_EQ(m_field->GetMirrorName(), "bvn_total_parsed");
}

TEST_F(CalcFieldTest, ValueMapsByExactName)
{
    CValueMap* size = m_field->GetCreateValueMap("size");
    ASSERT_NE(size, nullptr);
    // Asking again must return the existing map. Customise and the tests rely on this when they
    // add pairs to a map through repeated calls.
    EXPECT_EQ(m_field->GetCreateValueMap("size"), size);
    EXPECT_EQ(m_field->GetValueMap("size"), size);
    // Map names are case-sensitive, as element names in formulas are.
    EXPECT_EQ(m_field->GetValueMap("Size"), nullptr);
}

TEST_F(CalcFieldTest, PositionedLayout)
{
    Customise();
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    writer.SetElementContainer(&m_elements);
    m_field->GenerateDivBasedCode(&writer);
    // The whole list is compared, so an extra, missing or reordered call fails. The order carries
    // meaning: Globalize is requested before any markup, the mirror input is written inside the
    // container, and jQuery and the plug-in are included before the call that uses them. The
    // "null" in FloatElement stands where a box style would be named. The last literals have no
    // comma between them and form a single AddJQueryCode entry.
    const QStringList expected = {
        "AddGlobalize()",
        "StartTag(div)",
        "AddElementContainerStyle()",
        "AddAttribute(id,total_container)",
        "PositionElement(total_container,(100,50,250,75),1,0,1)",
        "StartTag(input)",
        "AddAttribute(type,text)",
        "AddAttribute(name,total)",
        "AddTabIndex(4)",
        "GetElementValueString(total,,)",
        "AddAttribute(id,total)",
        "AddAccessibleName(total,Total)",
        "FloatElement(total,(100,50,250,75),null,0,0)",
        "GetInlineStyleGen(total,0)",
        "Inline.AddAttribute(text-align,right)",
        "AddStyleAttribute()",
        "CloseTag()",
        "StartTag(input)",
        "AddAttribute(type,text)",
        "AddAttribute(name,bvn_total_parsed)",
        "AddAttribute(id,bvn_total_parsed)",
        "AddAttribute(style,display:none)",
        "CloseTag()",
        "EndTag()",
        "IncludeJSFile(JQueryJSFile,0)",
        "IncludeJSFile(/opt/brevanto/calc/jquery.zun.FormCalc.js,0)",
        "GetFormName()",
        "GetElementContainer()",
        "AddJQueryCode(var total_maps = \r\n{\r\nsize:{\"small\":1,\"large\":2.5}\r\n};\r\n"
        "$('form#order #total').formCalc(\"qty*price+size\",{value_maps:total_maps, currency_format:true, "
        "mirror:'bvn_total_parsed'});\r\n)",
    };
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(CalcFieldTest, PositionedMarkup)
{
    Customise();
    const auto html = Render();
    // Only the width of the rectangle reaches the input; its height of 25 appears nowhere in the
    // markup.
    EXPECT_EQ(html->GetHtml(),
              Container("<input type='text' name='total' tabindex='4' id='total' aria-label='Total' "
                        "style='float:left;width:150px;text-align:right'>"));
    // The include list puts jQuery first.
    EXPECT_EQ(html->GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/globalize/globalize.js",
                                                "/opt/brevanto/calc/jquery.zun.FormCalc.js"}));
    EXPECT_TRUE(html->GetErrors().isEmpty()) << html->GetErrors().join('|').toStdString();
}

TEST_F(CalcFieldTest, CallOptions)
{
    m_field->SetFormula("qty*price");
    // Each option is written only when it applies, in the order value_maps, currency_format,
    // mirror. The mirror is present in every case.
    const struct
    {
        bool currency;
        bool map; // a value map of an element the formula uses
        QString script;
    } cases[] = {
        {false, false, "   $('form#order #total').formCalc(\"qty*price\",{mirror:'bvn_total_parsed'});\r\n"},
        {true, false,
         "   $('form#order #total').formCalc(\"qty*price\",{currency_format:true, "
         "mirror:'bvn_total_parsed'});\r\n"},
        {false, true,
         "   var total_maps = \r\n   {\r\n   price:{\"a\":1}\r\n   };\r\n"
         "   $('form#order #total').formCalc(\"qty*price\",{value_maps:total_maps, "
         "mirror:'bvn_total_parsed'});\r\n"},
    };
    for (const auto& c : cases) {
        m_field->SetCurrencyFormat(c.currency);
        // The field is shared by all rounds and a map, once created, stays on it. The case with a
        // map therefore has to come last, or later cases would find "price" mapped too. The
        // currency switch is set afresh in each round and has no such limit.
        if (c.map)
            m_field->GetCreateValueMap("price")->AddValueMap("a", 1);
        // A map of an element the formula does not use is left out.
        m_field->GetCreateValueMap("size")->AddValueMap("b", 2);
        const auto html = Render();
        EXPECT_EQ(html->GetScript(), kReady + c.script + kReadyEnd);
        EXPECT_TRUE(html->GetErrors().isEmpty());
    }
}

// Fields of other pages are named to the visitor by the label she saw them
// with there (its text, without markup), else by their caption; one with
// neither, and a field of the calculation's own page, are left to the page,
// which names them by their names.
TEST_F(CalcFieldTest, FieldsOfOtherPagesAreNamedByTheirLabels)
{
    m_field->SetFormula("qty*price+size+n");
    // The calculation sits on page 2. Of the elements on page 1, qty has a label and price only a
    // caption, so both are listed; n has neither and is left out. size has a caption but shares
    // page 2, so it is left out as well.
    m_field->SetPageID(2);
    CNamedTestElement n{"n"};
    for (CNamedTestElement* element : {&m_qty, &m_price, &n})
        element->SetPageID(1);
    // The quotes show that label texts are escaped for the script: the caption arrives as "Unit
    // \"price\"".
    m_price.SetCaption("Unit \"price\"");
    m_size.SetPageID(2);
    m_size.SetCaption("Size");
    const CColorFactoryScope colors; // a label's styles take their colours from it
    // Declared after the colour scope and before the writer, so that it is destroyed after the
    // writer that borrows it but while the scope is still open.
    const auto owned = std::make_unique<CFieldLabel>();
    CFieldLabel* label = owned.get();
    label->SetName("label_qty");
    // Expected in the script as "Menge & Zahl": the tags are dropped and the entity is decoded,
    // since the script needs plain text and not HTML.
    label->SetText("<b>Menge</b> &amp; Zahl");
    label->SetLabelFor("qty");
    CPageElementWriter html("order", 0);
    // The list type is spelled out because the pointers have different types, from which a braced
    // list in a range-for cannot deduce one.
    for (CFormElement* element : std::initializer_list<CFormElement*>{&m_qty, &m_price, &m_size, &n, label})
        html.AddBorrowedElement(element);
    m_field->GenerateDivBasedCode(&html);
    EXPECT_EQ(html.GetScript(),
              kReady +
                  "   $('form#order #total').formCalc(\"qty*price+size+n\",{mirror:'bvn_total_parsed', "
                  "labels:{\"qty\":\"Menge & Zahl\",\"price\":\"Unit \\\"price\\\"\"}});\r\n" +
                  kReadyEnd);
    EXPECT_TRUE(html.GetErrors().isEmpty()) << html.GetErrors().join('|').toStdString();
}

TEST_F(CalcFieldTest, FormulaIsAScriptString)
{
    // The formula becomes a double-quoted script string: a double quote gains a backslash, a
    // backslash is doubled, and a CR LF pair turns into the two characters \n. So a\"b in the
    // formula becomes a\\\"b, while single quotes stay as they are. The raw strings with the x
    // delimiter are needed where the text itself contains a parenthesis followed by a quote, which
    // would end a plain raw string early.
    const struct
    {
        QString formula;
        QString argument;
    } cases[] = {
        {"is_checked_grp(\"PC Mag\",size)", R"x("is_checked_grp(\"PC Mag\",size)")x"},
        {"if_else(qty>1,\r\n  price,\r\n  0)", R"x("if_else(qty>1,\n  price,\n  0)")x"},
        {"map_to_number(\"a\\\"b=>1\",size)", R"x("map_to_number(\"a\\\"b=>1\",size)")x"},
        {"qty+'x'", R"("qty+'x'")"},
    };
    for (const auto& c : cases) {
        m_field->SetFormula(c.formula);
        const auto html = Render();
        EXPECT_EQ(html->GetScript(), kReady + "   $('form#order #total').formCalc(" + c.argument +
                                         ",{mirror:'bvn_total_parsed'});\r\n" + kReadyEnd)
            << c.formula.toStdString();
    }
    // The form name reaches a single-quoted script string.
    m_field->SetFormula("qty");
    // The selector stands in single quotes, so here it is the single quote that must be escaped:
    // o'rder becomes o\'rder. This writer is given no elements, and only the start of the script
    // is compared.
    CPageElementWriter quoted("o'rder");
    m_field->GenerateDivBasedCode(&quoted);
    EXPECT_TRUE(quoted.GetScript().startsWith(kReady + "   $('form#o\\'rder #total').formCalc("))
        << quoted.GetScript().toStdString();
}

TEST_F(CalcFieldTest, HiddenAndReadOnly)
{
    m_field->SetFormula("qty");
    // Leaves the float and the width as the only inline styles, which keeps the expected strings
    // short.
    m_field->SetRightAlign(false);
    // Hidden wins over read-only: a hidden input gets neither the readonly attribute nor an
    // accessible name, and its tab index of 4 is dropped. The -1 that read-only sets in place of
    // the 4 is still written on a hidden input.
    const struct
    {
        bool hidden, readOnly;
        QString input;
    } cases[] = {
        {false, false,
         "<input type='text' name='total' tabindex='4' id='total' aria-label='Total' "
         "style='float:left;width:150px'>"},
        {false, true,
         "<input type='text' name='total' tabindex='-1' readonly id='total' aria-label='Total' "
         "style='float:left;width:150px'>"},
        {true, false, "<input type='hidden' name='total' id='total' style='float:left;width:150px'>"},
        {true, true,
         "<input type='hidden' name='total' tabindex='-1' id='total' style='float:left;width:150px'>"},
    };
    for (const auto& c : cases) {
        m_field->SetHidden(c.hidden);
        m_field->SetReadOnly(c.readOnly);
        const auto html = Render();
        EXPECT_EQ(html->GetHtml(), Container(c.input)) << c.hidden << c.readOnly;
    }

    // Under XHTML the read-only attribute takes its long form.
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL));
    // The last round above left the field hidden, and a hidden input carries no readonly attribute
    // to look at.
    m_field->SetHidden(false);
    m_field->SetReadOnly(true);
    EXPECT_TRUE(Render()->GetHtml().contains(R"(tabindex='-1' readonly="readonly" id='total')"));
}

TEST_F(CalcFieldTest, EmptyFormula)
{
    // SetUp sets no formula, so the field is rendered as it stands.
    const auto html = Render();
    EXPECT_EQ(html->GetErrors(),
              QStringList({"Calculation field 'total': the formula for the calculation is empty!"}));
    // The inputs, but no plug-in and no call.
    EXPECT_TRUE(html->GetHtml().contains("<input type='text' name='total'"));
    EXPECT_TRUE(html->GetHtml().contains(kMirror));
    // Globalize is still listed because the field requests it before it gets to the formula;
    // jQuery and the plug-in come later and are skipped.
    EXPECT_EQ(html->GetIncludes(), QStringList({"js/globalize/globalize.js"}));
    // Entirely empty, without even the ready function around it.
    EXPECT_EQ(html->GetScript(), "");
}

TEST_F(CalcFieldTest, MissingScriptFolderSetting)
{
    BvnRemoveAppSettingValue("CalcJSFolder");
    m_field->SetFormula("qty*price");
    CPageElementWriter writer("order");
    // On failure nothing may be included, not even jQuery, although jQuery itself does not depend
    // on the setting.
    EXPECT_FALSE(m_field->IncludeCalcJsFile(&writer));
    EXPECT_EQ(writer.GetErrors(), QStringList({"'Calculation JS File' setting not found"}));
    EXPECT_TRUE(writer.GetIncludes().isEmpty());

    // Within a full rendering the missing setting is reported once, and the formCalc call is
    // written all the same; only jQuery and the plug-in are absent from the includes.
    const auto html = Render();
    EXPECT_EQ(html->GetErrors(), QStringList({"'Calculation JS File' setting not found"}));
    EXPECT_EQ(html->GetIncludes(), QStringList({"js/globalize/globalize.js"}));
    EXPECT_EQ(html->GetScript(),
              kReady + "   $('form#order #total').formCalc(\"qty*price\",{mirror:'bvn_total_parsed'});\r\n" +
                  kReadyEnd);
}

TEST_F(CalcFieldTest, UnknownElementNamesAreReportedAndTheCallWritten)
{
    // "Qty" differs from the existing "qty" only in case and counts as unknown, "price" is found,
    // and "discount" exists nowhere. That makes two errors, in the order of the formula.
    m_field->SetFormula("Qty*price+discount");
    const auto html = Render();
    // Starts with the quote that closes the element's name, which is why the expected texts end in
    // 'Qty and 'discount without one.
    const QString tail =
        "' does not exist in the form. \nPlease update the formula. \nNote: The field names are "
        "case-sensitive.";
    EXPECT_EQ(
        html->GetErrors(),
        QStringList(
            {"Calculation field 'total': the form element 'Qty' is used in the formula; but 'Qty" + tail,
             "Calculation field 'total': the form element 'discount' is used in the formula; but "
             "'discount" +
                 tail}));
    EXPECT_EQ(html->GetScript(), kReady +
                                     "   $('form#order #total').formCalc(\"Qty*price+discount\","
                                     "{mirror:'bvn_total_parsed'});\r\n" +
                                     kReadyEnd);
}

TEST_F(CalcFieldTest, TableLayout)
{
    Customise();
    const auto html = Render(false);
    // Compared with the positioned layout, the input has no float, width or aria-label; a visible
    // label element in the first cell names it instead.
    EXPECT_EQ(html->GetHtml(),
              "<tr >\r\n"
              "   <td align='right' class='normal_field'><label for='total'>Total</label></td>\r\n"
              "   <td class='element_label'>\r\n"
              "      <input type='text' name='total' tabindex='4' id='total' style='text-align:right'>\r\n"
              "      " +
                  kMirror +
                  "\r\n"
                  "   </td>\r\n"
                  "</tr>\r\n");
    // The layout must not influence the script. Render() without arguments gives the positioned
    // version of the same field.
    EXPECT_EQ(html->GetScript(), Render()->GetScript());
    EXPECT_EQ(html->GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/globalize/globalize.js",
                                                "/opt/brevanto/calc/jquery.zun.FormCalc.js"}));
    EXPECT_TRUE(html->GetErrors().isEmpty());

    // A hidden field has no row: only its inputs, as a hidden field.
    m_field->SetHidden(true);
    EXPECT_EQ(Render(false)->GetHtml(),
              "<input type='hidden' name='total' id='total'>\r\n" + kMirror + "\r\n");

    // A required rule marks the caption and puts the error placeholder first.
    m_field->SetHidden(false);
    // Without right alignment the input has no style attribute, so the expected text can end right
    // after the id.
    m_field->SetRightAlign(false);
    m_field->GetValidationContainer()->AddValidation(eValidationReqdField, m_field.get());
    // The 1 turns the placeholders on. The placeholder's id joins the form name, the field name
    // and "errorloc": order_total_errorloc. Only the start of the row is compared; the mirror and
    // the closing tags follow it.
    const QString required = Render(false, 1)->GetHtml();
    EXPECT_TRUE(required.startsWith(
        "<tr >\r\n"
        "   <td align='right' class='required_field'><label for='total'>Total*</label></td>\r\n"
        "   <td class='element_label'>\r\n"
        "      <div id='order_total_errorloc' "
        "class='error_strings'>%order_total_errorloc%</div>\r\n"
        "      <input type='text' name='total' tabindex='4' id='total'>"))
        << required.toStdString();
}

TEST_F(CalcFieldStyleTest, BoxStyleIsTheTextBoxStyleOfTheFormsVisualStyle)
{
    CFormStyle formStyle;
    CBoxStyle* textBoxStyle = formStyle.GetVisualFormStyle()->GetTextBoxStyle();
    m_field->InitVisualStyle(&formStyle, nullptr, false);
    // Compares pointers: the field refers to the form style's own box style and does not make a
    // copy.
    EXPECT_EQ(m_field->GetBoxStyle(), textBoxStyle);
    m_field->SetFormula("qty");
    CRecordingElementWriter writer;
    m_field->GenerateDivBasedCode(&writer);
    // "box" appears where PositionedLayout records "null", which shows that the style reaches the
    // writer.
    EXPECT_TRUE(writer.GetCalls().contains("FloatElement(total,(100,50,250,75),box,0,0)"))
        << writer.GetCalls().join("\n").toStdString();

    // The copy refers to the same box style as the source. Being declared after formStyle, it is
    // destroyed before the style it points to.
    CCalcField copy;
    ASSERT_EQ(m_field->CopyTo(&copy), 1);
    EXPECT_EQ(copy.GetBoxStyle(), textBoxStyle);
    // A null form style clears the pointer. It also leaves m_field, which outlives the local
    // formStyle, without a reference to it.
    m_field->InitVisualStyle(nullptr, nullptr, false);
    EXPECT_EQ(m_field->GetBoxStyle(), nullptr);
}

TEST_F(CalcFieldTest, CompareAndCopy)
{
    Customise();
    // Together with Customise this moves the switches away from their defaults, so that a value
    // CopyTo failed to carry over would show up in Compare.
    m_field->SetReadOnly(true);
    // Each change is applied to a fresh copy, and equal states whether Compare should still accept
    // it. Texts are compared with case, so "total" against "Total" is a difference, and a map
    // without any pairs counts as one map more. The tab index is copied but ignored by Compare.
    const struct
    {
        void (*change)(CCalcField&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CCalcField&) {}, true, "a copy"},
        {[](CCalcField& f) { f.SetFormula("Qty*price+size"); }, false, "formula"},
        {[](CCalcField& f) { f.SetHidden(true); }, false, "hidden"},
        {[](CCalcField& f) { f.SetReadOnly(false); }, false, "read-only"},
        {[](CCalcField& f) { f.SetCurrencyFormat(false); }, false, "currency"},
        {[](CCalcField& f) { f.SetRightAlign(false); }, false, "right align"},
        {[](CCalcField& f) { f.GetCreateValueMap("plan"); }, false, "one map more"},
        {[](CCalcField& f) { f.GetValueMap("size")->AddValueMap("huge", 4); }, false, "a map's pairs"},
        {[](CCalcField& f) { f.SetCaption("total"); }, false, "caption"},
        {[](CCalcField& f) { f.SetTabIndex(9); }, true, "tab index"},
    };
    for (const auto& c : cases) {
        CCalcField other;
        // Maps the target had before are replaced, not kept.
        other.GetCreateValueMap("old")->AddValueMap("x", 1);
        // The same name as a map of the source: after copying it must hold the two pairs "small"
        // and "large", not three with "stale" merged in.
        other.GetCreateValueMap("size")->AddValueMap("stale", 9);
        ASSERT_EQ(m_field->CopyTo(&other), 1);
        EXPECT_EQ(other.GetValueMap("old"), nullptr);
        ASSERT_NE(other.GetValueMap("size"), nullptr);
        EXPECT_NE(other.GetValueMap("size"), m_field->GetValueMap("size")); // copies, not shared
        EXPECT_EQ(other.GetValueMap("size")->GetMapItemCount(), 2);
        EXPECT_EQ(other.GetTabIndex(), 4);
        c.change(other);
        EXPECT_EQ(m_field->Compare(&other), c.equal) << c.what;
    }
    // A widget of another class is refused by both methods: CopyTo returns 0 and Compare returns
    // false.
    CCustomFormWidget notACalcField;
    EXPECT_EQ(m_field->CopyTo(&notACalcField), 0);
    EXPECT_FALSE(m_field->Compare(&notACalcField));
    // Copying replaces the target's maps, so a field copied onto itself could lose its own. It
    // must report success and keep both pairs.
    EXPECT_EQ(m_field->CopyTo(m_field.get()), 1);
    EXPECT_EQ(m_field->GetValueMap("size")->GetMapItemCount(), 2);
}

TEST_F(CalcFieldTest, CloneThroughTheComponentFactory)
{
    // A probe: when the factory returns null for this class, the test is skipped rather than
    // failed. The smart pointer takes over the created element.
    std::unique_ptr<CFormElement> made(CFormComponentFactory().CreateComponent("CCalcField"));
    if (made == nullptr)
        GTEST_SKIP() << "the component factory does not create calculated fields yet";
    Customise();
    m_field->SetPageID(3);
    std::unique_ptr<CFormElement> clone(m_field->Clone());
    auto* copy = dynamic_cast<CCalcField*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_field->Compare(copy));
    // The clone starts on page 0 although the source is on page 3. Compare has just accepted it,
    // so the page is not part of the comparison.
    EXPECT_EQ(copy->GetPageID(), 0u);
}

TEST_F(CalcFieldTest, SaveAndLoad)
{
    Customise();
    m_field->SetReadOnly(true);
    m_field->SetRightAlign(false);
    m_field->SetPageID(2);
    CTestArchive archive;
    archive.Save(m_field.get());
    const QStringList lines = archive.BodyLines();
    // ASSERT, because the line positions checked next make sense only if the object starts here.
    ASSERT_EQ(lines.value(0), "CCalcField.5{");
    EXPECT_EQ(lines.mid(1, 4), QStringList({"Formula:1", "qty*price+size", "hidden:0", "readonly:1"}));
    EXPECT_EQ(lines.value(5), "CFormulaMaps.1{");
    const qsizetype afterMaps = ModelTest::ObjectEnd(lines, 5) + 1;
    // The brace closes the field's own part; the data of its base class follows as a separate
    // object.
    EXPECT_EQ(lines.mid(afterMaps, 4),
              QStringList({"FormatCurrency:1", "RightAlign:0", "}", "CFormComponent.3{"}));
    EXPECT_EQ(FindKey(lines, "CurrencySymbol"), -1);

    CCalcField loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(m_field.get()));
    // Page and tab index are checked separately, since Compare accepts fields that differ in them.
    EXPECT_EQ(loaded.GetPageID(), 2u);
    EXPECT_EQ(loaded.GetTabIndex(), 4);
    double value = 0;
    ASSERT_NE(loaded.GetValueMap("size"), nullptr);
    EXPECT_TRUE(loaded.GetValueMap("size")->GetItem(QString("large"), value));
    EXPECT_EQ(value, 2.5);
}

TEST_F(CalcFieldTest, OlderObjects)
{
    Customise();
    m_field->SetReadOnly(true);
    m_field->SetRightAlign(false);
    m_field->SetHidden(true);
    // Gives what should survive loading from each version: readonly exists from version 2, the
    // maps from 3, the currency switch from 4 and the alignment from 5. Whatever a version lacks
    // must come back as the default.
    const struct
    {
        int version;
        bool readOnly, maps, currency;
    } cases[] = {
        {4, true, true, true},
        {3, true, true, false},
        {2, true, false, false},
        {1, false, false, false},
    };
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(m_field.get());
        QStringList lines = archive.Lines();
        // The current save is turned into an older one by lowering the version number and removing
        // the keys that came later. For version 2, the alignment, the currency switch and the maps
        // go, while readonly stays.
        SetObjectVersion(lines, "CCalcField", c.version);
        RemoveNumberKey(lines, "RightAlign");
        if (c.version == 4) {
            // Version 4 kept a currency symbol after the switch.
            const qsizetype at = FindKey(lines, "FormatCurrency") + 1;
            // The loader has to read past these two lines although the field no longer keeps a
            // symbol; otherwise it would be out of step for the data that follows.
            lines = lines.mid(0, at) + QStringList{"CurrencySymbol:1", "$"} + lines.mid(at);
        }
        if (c.version < 4)
            RemoveNumberKey(lines, "FormatCurrency");
        if (c.version < 3)
            RemoveObject(lines, "CFormulaMaps");
        if (c.version < 2)
            RemoveNumberKey(lines, "readonly");
        ASSERT_TRUE(archive.SetLines(lines));

        CCalcField loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetFormula(), "qty*price+size") << c.version;
        EXPECT_TRUE(loaded.IsHidden()) << c.version;
        EXPECT_EQ(loaded.IsReadOnly(), c.readOnly) << c.version;
        EXPECT_EQ(loaded.GetValueMap("size") != nullptr, c.maps) << c.version;
        EXPECT_EQ(loaded.IsCurrencyFormat(), c.currency) << c.version;
        EXPECT_TRUE(loaded.IsRightAlign()) << c.version; // the default before version 5
        // Name and tab index show that loading continued properly past the field's own part for
        // each version.
        EXPECT_EQ(loaded.GetName(), "total") << c.version;
        EXPECT_EQ(loaded.GetTabIndex(), 4) << c.version;
    }
}

TEST_F(CalcFieldTest, MapNumbersIgnoreTheLocale)
{
    // German writes decimals with a comma, which would split the number in the script's object
    // literal, so the map must still say 0.5. The scope lasts until the end of the test and so
    // covers the rendering.
    const CGermanLocaleScope german;
    m_field->SetFormula("size*2");
    m_field->GetCreateValueMap("size")->AddValueMap("half", 0.5);
    EXPECT_TRUE(Render()->GetScript().startsWith(
        kReady + "   var total_maps = \r\n   {\r\n   size:{\"half\":0.5}\r\n   };\r\n"));
}
