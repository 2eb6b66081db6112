/*
 * Pins down the behaviour of two form inputs, a text box and a number field, as they are
 * generated, compared, copied, saved and loaded. Generation is checked from two sides: a recording
 * writer lists the calls an element makes, in order, while a page writer turns the same calls into
 * HTML, script and include lists that are matched as whole strings. Archive tests save an element
 * to lines of text, edit those lines where an older layout is wanted, and load them into a fresh
 * object. Many tests run a table of cases on one fixture element, so each round must reset what
 * the round before it changed.
 */
#include <QRegularExpression>
#include <QStringList>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormElementFactory.h"
#include "FormStyle.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "ValidationKinds.h"
#include "VisualFormStyle.h"
#include "localescope.h"

namespace {

using ModelTest::FindKey;

// Common base for the tests of both inputs. It also serves directly as the fixture where a test
// builds its own elements or covers both kinds at once.
class InputFieldTest : public ::testing::Test
{
protected:
    // The expected markup below is compared character by character, so the document type is fixed
    // before each test. A failed assertion here is fatal in SetUp, and googletest then skips the
    // test body.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL)); }
};

// Supplies a named, captioned text box whose other settings are still at their defaults, so a test
// states just the settings it is about.
class TextBoxTest : public InputFieldTest
{
protected:
    void SetUp() override
    {
        // The document type has to be set first, because an override replaces the base SetUp
        // unless it calls it.
        InputFieldTest::SetUp();
        // The name turns up as the name and id attributes, and the caption as the label text or
        // the aria-label, in the expected strings of the tests below.
        m_box.SetCommonFormElementData("Email", "Your email", ePlaceCaptionLeft, 0);
    }

    // Members are built in declaration order and destroyed in reverse, so this scope is in place
    // before the box exists and outlives it. Keep it above the element.
    const ModelTest::CScriptFolderScope m_scripts;
    CTextBox m_box;
};

// The same arrangement for the number field. Name and caption are both "Amount" here, so an
// expected string alone does not tell which of the two was written.
class DecimalFieldTest : public InputFieldTest
{
protected:
    void SetUp() override
    {
        InputFieldTest::SetUp();
        m_field.SetCommonFormElementData("Amount", "Amount", ePlaceCaptionLeft, 0);
    }

    const ModelTest::CScriptFolderScope m_scripts;
    CDecimalField m_field;
};

} // namespace

// ---------------------------------------------------------------------------
// Both kinds

TEST_F(InputFieldTest, KindsAsTheFactoryKnowsThem)
{
    // The factory is asked by tag name, and the object that comes back is checked for its type,
    // name prefix and type string. The tags come from the classes themselves, so the literal
    // checks after the loop are what hold the actual spelling.
    CFormElementFactory factory;
    const struct
    {
        EElementType type;
        QString tag;
        QString prefix;
        QString typeString;
    } cases[] = {{eTextBox, CTextBox::GetElementName(), "Textbox", "text"},
                 {eDecimalField, CDecimalField::GetElementName(), "NumberField", "decimal"}};
    for (const auto& c : cases) {
        // The caller owns what the factory creates, hence the unique_ptr. The null check is an
        // ASSERT because the lines after it dereference the pointer.
        std::unique_ptr<CFormElement> byTag(factory.CreateFormElement(c.tag));
        ASSERT_NE(byTag, nullptr) << c.tag.toStdString();
        EXPECT_EQ(byTag->GetElementType(), c.type);
        EXPECT_EQ(byTag->GetElementNamePrefix(), c.prefix);
        EXPECT_EQ(byTag->GetTypeString(), c.typeString);
        EXPECT_EQ(byTag->IsField(), 1);
        EXPECT_EQ(byTag->IsCloneable(), 1);
        EXPECT_TRUE(byTag->IsSaveableField());
        EXPECT_TRUE(byTag->SuggestSaving());
    }
    EXPECT_EQ(CTextBox::GetElementName(), "textbox");
    EXPECT_EQ(CDecimalField::GetElementName(), "decimalfield");
}

TEST_F(InputFieldTest, ChangeHandlersOnKeyUpThenOnChange)
{
    CTextBox box;
    box.SetName("Email");
    CDecimalField number;
    number.SetName("Amount");
    // The casts give both list entries one pointer type, which the braced list needs for its
    // element type to be deduced.
    for (CFormElement* element : {static_cast<CFormElement*>(&box), static_cast<CFormElement*>(&number)}) {
        CRecordingElementWriter writer;
        element->AddOnChangeEventHandler(&writer, "update()");
        const QString name = element->GetName();
        // One request for a change handler must register the same code twice, for onkeyup and then
        // for onchange. Comparing whole lists also fails on an extra call or a swapped order.
        EXPECT_EQ(writer.GetCalls(),
                  QStringList({"AddOnChangeEventHandler(" + name + ",onkeyup,update())",
                               "AddOnChangeEventHandler(" + name + ",onchange,update())"}));
    }
}

// ---------------------------------------------------------------------------
// Text box

TEST_F(TextBoxTest, Defaults)
{
    // A new box is used instead of the fixture's, which already has a name and caption. The
    // variables start at values that differ from the expected defaults, so a getter that leaves
    // one untouched is noticed.
    CTextBox box;
    QString value = "x";
    int size = 0, password = 1;
    box.GetTextBoxData(value, size, password);
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(size, 20);
    EXPECT_EQ(password, 0);
    EXPECT_FALSE(box.IsPasswordField());
    EXPECT_FALSE(box.IsAutoHideDefault());
    EXPECT_EQ(box.GetBoxStyle(), nullptr);
}

TEST_F(TextBoxTest, TableLayoutRow)
{
    CPageElementWriter writer("order");
    // In the table layout the caption goes into a label in its own cell, tied to the input by its
    // id. The input therefore has no aria-label here, unlike the tag generated by itself in the
    // next test.
    m_box.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(),
              "<tr >\r\n"
              "   <td align='right' class='normal_field'><label for='Email'>Your email</label></td>\r\n"
              "   <td class='element_label'>\r\n"
              "      <input type='text' name='Email' id='Email' size='20'>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");
    EXPECT_TRUE(writer.GetScript().isEmpty());
    EXPECT_TRUE(writer.GetIncludes().isEmpty());
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(TextBoxTest, InputTagByPasswordSizeAndValue)
{
    // A nonzero password flag, be it 1, 2 or -1, produces type='password', but IsPasswordField is
    // true just for the 1. An empty value leaves out the value attribute, and a size of 0 or -4
    // leaves out the size attribute. Quotes, angle brackets and ampersands in the value come out
    // as entities.
    const struct
    {
        QString value;
        int size;
        int password;
        QString tag;
        bool isPassword;
    } cases[] = {
        {"", 20, 0, "<input type='text' name='Email' id='Email' aria-label='Your email' size='20'>\r\n",
         false},
        {"", 20, 1, "<input type='password' name='Email' id='Email' aria-label='Your email' size='20'>\r\n",
         true},
        {"", 20, 2, "<input type='password' name='Email' id='Email' aria-label='Your email' size='20'>\r\n",
         false},
        {"", 20, -1, "<input type='password' name='Email' id='Email' aria-label='Your email' size='20'>\r\n",
         false},
        {"", 0, 0, "<input type='text' name='Email' id='Email' aria-label='Your email'>\r\n", false},
        {"", -4, 0, "<input type='text' name='Email' id='Email' aria-label='Your email'>\r\n", false},
        {"a \"b\" <c> & d", 35, 0,
         "<input type='text' name='Email' id='Email' aria-label='Your email' value='a &quot;b&quot; "
         "&lt;c&gt; &amp; d' "
         "size='35'>\r\n",
         false},
    };
    for (const auto& c : cases) {
        // This call sets value, size and password flag together, so nothing from the previous row
        // remains in the shared box.
        m_box.SetTextBoxData(c.value, c.size, c.password);
        CPageElementWriter writer("order");
        m_box.GenerateElementTag(&writer);
        EXPECT_EQ(writer.GetHtml(), c.tag) << c.value.toStdString() << " " << c.size << " " << c.password;
        EXPECT_EQ(m_box.IsPasswordField(), c.isPassword) << c.password;
    }
}

TEST_F(TextBoxTest, ValueComesFromTheScriptWriter)
{
    m_box.SetDefaultValue("you@example.com");
    CRecordingElementWriter writer;
    writer.SetElementValueString("Email", "", "%Email%");
    m_box.GenerateElementTag(&writer);
    const QStringList expected = {"StartTag(input)",
                                  "AddAttribute(type,text)",
                                  "AddAttribute(name,Email)",
                                  "AddAttribute(id,Email)",
                                  "AddAccessibleName(Email,Your email)",
                                  "GetElementValueString(Email,,you@example.com)",
                                  "AddAttribute(value,%Email%)",
                                  "AddAttribute(size,20)",
                                  "CloseTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(TextBoxTest, AutoHideDefaultWritesItsScript)
{
    m_box.SetDefaultValue("you@example.com");
    m_box.SetAutoHideDefault(true);
    CRecordingElementWriter writer;
    // The form name becomes the first argument of the generated script call, followed by the
    // element name and the default text.
    writer.SetFormName("order");
    m_box.GenerateElementTag(&writer);
    const QStringList& calls = writer.GetCalls();
    const qsizetype jquery = calls.indexOf("IncludeJSFile(JQueryJSFile,0)");
    const qsizetype utils = calls.indexOf("IncludeJSFile(jquery.zun.utils.js,1)");
    const qsizetype code =
        calls.indexOf("AddJQueryCode(bvn_init_default_text(\"order\",\"Email\",\"you@example.com\");)");
    // indexOf gives -1 for an entry that is absent. With jquery at 0 or above, the two strict
    // comparisons after it prove both the order and the presence of the other entries: library,
    // then helper file, then the code that uses them.
    ASSERT_GE(jquery, 0);
    EXPECT_GT(utils, jquery);
    EXPECT_GT(code, utils);
    EXPECT_EQ(calls.last(), "CloseTag()");

    // Quotes in the texts cannot end the script strings.
    m_box.SetDefaultValue("say \"hi\"");
    // The quote in the form name must reach the script as backslash plus quote. The C++ literal
    // needs three backslashes and a quote for this, so my"form is expected as my\"form inside the
    // double-quoted script string.
    CPageElementWriter html("my\"form");
    m_box.GenerateElementTag(&html);
    EXPECT_EQ(html.GetScript(), "jQuery(function($)\r\n"
                                "{\r\n"
                                "   bvn_init_default_text(\"my\\\"form\",\"Email\",\"say \\\"hi\\\"\");\r\n"
                                "});\r\n");
    // The includes are listed in loading order, with jQuery ahead of the helper file.
    EXPECT_EQ(html.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));
}

TEST_F(TextBoxTest, NoScriptWithoutAutoHide)
{
    // A default value by itself must not bring in script; it takes the auto-hide flag as well.
    // Matching by prefix catches such a call whatever its arguments are.
    m_box.SetDefaultValue("you@example.com");
    CRecordingElementWriter writer;
    m_box.GenerateElementTag(&writer);
    for (const QString& call : writer.GetCalls()) {
        EXPECT_FALSE(call.startsWith("IncludeJSFile")) << call.toStdString();
        EXPECT_FALSE(call.startsWith("AddJQueryCode")) << call.toStdString();
    }
}

TEST_F(TextBoxTest, PositionedLayout)
{
    // The rectangle holds left, top, right and bottom. The container takes left 10 and top 20, and
    // the input gets the width 160 - 10 = 150 pixels; the bottom edge does not show up in the
    // expected HTML.
    m_box.SetElementRect(10, 20, 160, 42);
    m_box.SetTabIndex(3);
    CRecordingElementWriter writer;
    m_box.GenerateDivBasedCode(&writer);
    // The container is opened and positioned before the input, and EndTag closes it last. The
    // empty default is still passed through GetElementValueString, but since the answer is empty
    // no value attribute follows. Tab index, class and FloatElement come after the size.
    const QStringList expected = {"StartTag(div)",
                                  "AddAttribute(id,Email_container)",
                                  "PositionElement(Email_container,(10,20,160,42),1,0,1)",
                                  "StartTag(input)",
                                  "AddAttribute(type,text)",
                                  "AddAttribute(name,Email)",
                                  "AddAttribute(id,Email)",
                                  "AddAccessibleName(Email,Your email)",
                                  "GetElementValueString(Email,,)",
                                  "AddAttribute(size,20)",
                                  "AddTabIndex(3)",
                                  "AddAttribute(class,bvn_textbox)",
                                  "FloatElement(Email,(10,20,160,42),null,0,1)",
                                  "CloseTag()",
                                  "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    // The same box goes through the page writer to show what the recorded calls amount to as
    // markup.
    CPageElementWriter html("order");
    m_box.GenerateDivBasedCode(&html);
    EXPECT_EQ(html.GetHtml(),
              "<div id='Email_container' style='position:absolute;left:10px;top:20px'>\r\n"
              "   <input type='text' name='Email' id='Email' aria-label='Your email' size='20' tabindex='3' "
              "class='bvn_textbox' style='float:left;width:150px'>\r\n"
              "</div>\r\n");
}

TEST_F(TextBoxTest, ColumnTypeFromTheRules)
{
    // A numeric input rule gives "Number" and wins over a maximum length. Otherwise the type is
    // "String", sized by the maximum length if there is one and by 100 if not: an alpha rule with
    // length 12 gives 12, an e-mail rule without a length gives 100.
    const struct
    {
        int inputType; // 0: no input-type rule
        int maxLength; // 0: no maximum-length rule
        QString type;
        int size;
    } cases[] = {
        {0, 0, "String", 100},
        {0, 40, "String", 40},
        {eInputNumeric, 0, "Number", 77},
        {eInputNumeric, 40, "Number", 77},
        {eInputEmail, 0, "String", 100},
        {eInputAlpha, 12, "String", 12},
    };
    for (const auto& c : cases) {
        CTextBox box;
        box.SetName("Email");
        // The container belongs to the box, so a new box per row also means an empty set of rules.
        CValidationContainer* rules = box.GetValidationContainer();
        if (c.inputType != 0)
            static_cast<CValidationInputType*>(rules->IncludeValidation(eValidationInputType))
                ->SetData(static_cast<EInputType>(c.inputType), 0);
        if (c.maxLength != 0)
            static_cast<CValidationMaxLen*>(rules->IncludeValidation(eValidationMaxLen))
                ->SetMaxLength(c.maxLength);
        QString type;
        // The 77 is a marker. The numeric rows expect it back, which shows that GetFieldType
        // leaves the size alone for numbers; callers must initialise it themselves.
        int size = 77;
        box.GetFieldType(type, size);
        EXPECT_EQ(type, c.type) << c.inputType << " " << c.maxLength;
        EXPECT_EQ(size, c.size) << c.inputType << " " << c.maxLength;
    }
}

TEST_F(TextBoxTest, UpdateValueInAnImportedPage)
{
    m_box.SetDefaultValue("a \"quoted\" <value>");
    // Offsets mark the stretch of the imported page that is to be replaced, and the new text is
    // the complete attribute in double quotes. The default has its quotes and angle brackets
    // turned into entities, so it cannot end the attribute early.
    const struct
    {
        quint32 start;
        quint32 end;
        QString scriptValue; // empty: the updater gives the default
        QString text;
    } cases[] = {
        {120, 141, "", "value=\"a &quot;quoted&quot; &lt;value&gt;\""},
        {0, 0, "%Email%", "value=\"%Email%\""},
    };
    for (const auto& c : cases) {
        m_box.SetValueAttribOffsets(c.start, c.end);
        CRecordingTagUpdater updater;
        if (!c.scriptValue.isEmpty())
            updater.SetValueString("Email", "", c.scriptValue);
        m_box.UpdateValue(&updater);
        // Exactly one replacement is expected, carrying the offsets unchanged. The row with 0 and
        // 0 shows that zero offsets do not suppress the update.
        const QList<CRecordingTagUpdater::SReplacement> expected = {{c.text, c.start, c.end, "Email", ""}};
        EXPECT_EQ(updater.GetReplacements(), expected) << c.start;
    }
}

TEST_F(TextBoxTest, CompareAndCopy)
{
    // The settings differ from the defaults of a new box, so a member that CopyTo forgets shows up
    // as a difference in the first row.
    m_box.SetTextBoxData("you@example.com", 30, 1);
    m_box.SetAutoHideDefault(true);
    m_box.SetValueAttribOffsets(10, 20);
    m_box.SetElementRect(1, 2, 3, 4);
    // Each function alters one thing in a fresh copy, and the flag says whether Compare should
    // still call it equal. Lambdas without captures convert to plain function pointers, so the
    // table needs no wrapper type. Password flags 1 and 2 count as different although both yield a
    // password input, while the offsets are left out of the comparison.
    const struct
    {
        void (*change)(CTextBox&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CTextBox&) {}, true, "a copy"},
        {[](CTextBox& b) { b.SetDefaultValue("You@example.com"); }, false, "value letter case"},
        {[](CTextBox& b) { b.SetTextBoxData("you@example.com", 31, 1); }, false, "size"},
        {[](CTextBox& b) { b.SetPasswordField(2); }, false, "password flag"},
        {[](CTextBox& b) { b.SetAutoHideDefault(false); }, false, "auto-hide"},
        {[](CTextBox& b) { b.SetCaption("Email"); }, false, "caption"},
        {[](CTextBox& b) { b.SetValueAttribOffsets(0, 0); }, true, "offsets"},
    };
    for (const auto& c : cases) {
        CTextBox other;
        // The changes go to the copy and m_box stays as it was, so the rows do not affect one
        // another. CopyTo reports success with 1.
        ASSERT_EQ(m_box.CopyTo(static_cast<CFormElement*>(&other)), 1);
        c.change(other);
        EXPECT_EQ(m_box.Compare(&other), c.equal) << c.what;
    }

    // The copy carries the offsets too.
    std::unique_ptr<CFormElement> clone(m_box.Clone());
    // Clone hands back a base pointer, so the cast also checks that the new object is a text box.
    // Because Compare ignores the offsets, they are read back through UpdateValue instead.
    auto* copy = dynamic_cast<CTextBox*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_box.Compare(copy));
    CRecordingTagUpdater updater;
    copy->UpdateValue(&updater);
    ASSERT_EQ(updater.GetReplacements().size(), 1);
    EXPECT_EQ(updater.GetReplacements()[0].start, 10u);
    EXPECT_EQ(updater.GetReplacements()[0].end, 20u);
}

TEST_F(TextBoxTest, SaveAndLoad)
{
    m_box.SetTextBoxData("line one\nline two", 42, 1);
    // 3000000000 lies above 2147483647, the largest signed 32-bit value, so the end offset
    // survives the round trip only if it is written and read as unsigned.
    m_box.SetValueAttribOffsets(100, 3000000000u);
    m_box.SetAutoHideDefault(true);
    m_box.SetElementRect(5, 6, 70, 28);
    m_box.GetValidationContainer()->AddValidation(eValidationReqdField, &m_box);

    CTestArchive archive;
    archive.Save(&m_box);
    const QStringList lines = archive.Lines();
    // An object opens with its tag, a dot, its version number and a brace. Changing the saved
    // version means changing this expectation and adding a case to the test of older objects.
    ASSERT_GE(lines.indexOf("textbox.3{"), 0);
    // The field base's object comes first, then the keys in order.
    EXPECT_EQ(lines.value(lines.indexOf("textbox.3{") + 1), "PrimitiveFormElement.3{");
    const QStringList keys = {"value",          "size",           "isPassword", "ValueStartOffset",
                              "ValueEndOffset", "AutoHideDefault"};
    // Starting from the tab index line of the base object, each key found must lie below the one
    // before it. This fixes the order of the keys without fixing the values next to them.
    qsizetype previous = lines.indexOf("TabIndex:0");
    for (const QString& key : keys) {
        const qsizetype at = FindKey(lines, key, previous);
        EXPECT_GT(at, previous) << key.toStdString();
        previous = at;
    }

    CTextBox loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_box));
    EXPECT_TRUE(loaded.IsAutoHideDefault());
    EXPECT_TRUE(loaded.IsPasswordField());
    EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), 1);
    // Equality says nothing about the offsets, so they are checked through the replacement that
    // the loaded box produces.
    CRecordingTagUpdater updater;
    loaded.UpdateValue(&updater);
    ASSERT_EQ(updater.GetReplacements().size(), 1);
    EXPECT_EQ(updater.GetReplacements()[0].start, 100u);
    EXPECT_EQ(updater.GetReplacements()[0].end, 3000000000u);
}

TEST_F(TextBoxTest, OlderObjectsLoadWithDefaults)
{
    m_box.SetTextBoxData("you@example.com", 42, 1);
    m_box.SetValueAttribOffsets(100, 120);
    m_box.SetAutoHideDefault(true);
    // Version 1 has neither offsets nor the auto-hide flag; version 2 has the offsets but not the
    // flag. The box is saved with all of them set, so a false flag or a zero offset after loading
    // has to come from the defaults.
    const struct
    {
        int version;
        bool hasOffsets;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(&m_box);
        QStringList lines = archive.Lines();
        // An old object is made from a current one by lowering its version number and removing the
        // keys that version did not have. Both steps belong together: the version must match the
        // keys that are left.
        SetObjectVersion(lines, "textbox", c.version);
        RemoveNumberKey(lines, "AutoHideDefault");
        if (!c.hasOffsets) {
            RemoveNumberKey(lines, "ValueStartOffset");
            RemoveNumberKey(lines, "ValueEndOffset");
        }
        ASSERT_TRUE(archive.SetLines(lines));

        CTextBox loaded;
        archive.Load(&loaded);
        QString value;
        int size = 0, password = 0;
        loaded.GetTextBoxData(value, size, password);
        EXPECT_EQ(value, "you@example.com") << c.version;
        EXPECT_EQ(size, 42) << c.version;
        EXPECT_EQ(password, 1) << c.version;
        EXPECT_FALSE(loaded.IsAutoHideDefault()) << c.version;
        CRecordingTagUpdater updater;
        loaded.UpdateValue(&updater);
        ASSERT_EQ(updater.GetReplacements().size(), 1);
        EXPECT_EQ(updater.GetReplacements()[0].start, c.hasOffsets ? 100u : 0u) << c.version;
        EXPECT_EQ(updater.GetReplacements()[0].end, c.hasOffsets ? 120u : 0u) << c.version;
    }
}

TEST_F(TextBoxTest, AnyNonZeroAutoHideLoadsAsOn)
{
    // The flag is saved as a number. Replacing the stored line with -7 shows that loading tests
    // for nonzero instead of comparing with 1.
    m_box.SetAutoHideDefault(true);
    CTestArchive archive;
    archive.Save(&m_box);
    QStringList lines = archive.Lines();
    lines[FindKey(lines, "AutoHideDefault")] = "AutoHideDefault:-7";
    ASSERT_TRUE(archive.SetLines(lines));
    CTextBox loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.IsAutoHideDefault());
}

// ---------------------------------------------------------------------------
// Number field

TEST_F(DecimalFieldTest, Defaults)
{
    // A plain new field is right-aligned, holds 0 and is not blank, so its default text is "0" and
    // not empty. GetFieldType reports DOUBLE and leaves the caller's size at 55.
    CDecimalField field;
    EXPECT_EQ(field.GetDefaultValue(), 0.0);
    EXPECT_TRUE(field.IsRightAlign());
    EXPECT_FALSE(field.IsBlankDefault());
    EXPECT_EQ(field.GetDefaultValueString(), "0");
    QString type;
    int size = 55;
    field.GetFieldType(type, size);
    EXPECT_EQ(type, "DOUBLE");
    EXPECT_EQ(size, 55);
}

TEST_F(DecimalFieldTest, DefaultValueTextIgnoresTheLocale)
{
    // In this locale the C library's number formatting would write 12.5 as "12,5". The assertion
    // after it stops the test if the locale is not active, since the rows could then pass without
    // proving anything.
    const CGermanLocaleScope german;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "locale de_DE.UTF-8 is missing";
    // The text keeps up to nine decimals and drops trailing zeros after the point. So 0.000000001
    // is written out without an exponent, 0.0000000001 becomes "0" and 2.0000000004 becomes "2",
    // while the zeros of 100 stay.
    const struct
    {
        double value;
        QString text;
    } cases[] = {
        {12.5, "12.5"},
        {3, "3"},
        {0, "0"},
        {-0.25, "-0.25"},
        {100, "100"},
        {0.000000001, "0.000000001"},
        {1234567.125, "1234567.125"},
        {0.0000000001, "0"},
        {2.0000000004, "2"},
    };
    for (const auto& c : cases) {
        m_field.SetDefaultValue(c.value);
        EXPECT_EQ(m_field.GetDefaultValueString(), c.text) << c.value;
    }
}

TEST_F(DecimalFieldTest, SettingTheDefaultFromText)
{
    const CGermanLocaleScope german;
    // The longest number at the start of the text counts and the rest is dropped: "3abc" gives 3,
    // "1e" gives 1, and "1,5" gives 1 because the comma is no decimal point even in the German
    // locale. Leading spaces are skipped. Text that does not start with a number makes the default
    // blank and sets the value to 0.
    const struct
    {
        QString text;
        bool blank;
        double value;
    } cases[] = {
        {"12.5", false, 12.5}, {"  7 ", false, 7}, {"-0.25", false, -0.25}, {"3abc", false, 3},
        {"1,5", false, 1},     {".5", false, 0.5}, {"+2e3", false, 2000},   {"4.", false, 4},
        {"1e", false, 1},      {"abc", true, 0},   {"   ", true, 0},        {"", true, 0},
        {"-", true, 0},        {".", true, 0},     {"e5", true, 0},         {"\t\n", true, 0},
    };
    for (const auto& c : cases) {
        // Each row starts from a non-blank field with a nonzero value, so the 0 expected for blank
        // text must have been set by the call under test.
        m_field.SetDefaultValue(99);
        m_field.SetDefaultValueString("1"); // not blank before
        m_field.SetDefaultValueString(c.text);
        EXPECT_EQ(m_field.IsBlankDefault(), c.blank) << c.text.toStdString();
        EXPECT_EQ(m_field.GetDefaultValue(), c.value) << c.text.toStdString();
        if (c.blank) {
            EXPECT_TRUE(m_field.GetDefaultValueString().isEmpty()) << c.text.toStdString();
        }
    }
}

TEST_F(DecimalFieldTest, BlankDefaultIgnoresTheStoredValue)
{
    // Blank is a flag of its own beside the number. Setting 42 afterwards does not clear it, so
    // the default text stays empty and the input gets no value attribute.
    m_field.SetDefaultValueString("");
    m_field.SetDefaultValue(42);
    EXPECT_TRUE(m_field.GetDefaultValueString().isEmpty());
    CPageElementWriter writer("order");
    m_field.GenerateDivBasedCode(&writer);
    EXPECT_FALSE(writer.GetHtml().contains("value=")) << writer.GetHtml().toStdString();
}

TEST_F(DecimalFieldTest, PositionedLayoutCalls)
{
    m_field.SetDefaultValue(12.5);
    m_field.SetElementRect(10, 20, 110, 42);
    m_field.SetTabIndex(2);
    CRecordingElementWriter writer;
    writer.SetFormName("order");
    m_field.GenerateDivBasedCode(&writer);
    // The number field writes its tab index before the name, unlike the text box. The 0 passed to
    // GetInlineStyleGen goes with a style that FloatElement has already begun, to which the
    // alignment is added. The mirror field follows the closed input but stays inside the
    // container, and the script that names it comes after the container has ended.
    const QStringList expected = {
        "AddGlobalize()",
        "StartTag(div)",
        "AddAttribute(id,Amount_container)",
        "PositionElement(Amount_container,(10,20,110,42),1,0,1)",
        "StartTag(input)",
        "AddAttribute(type,text)",
        "AddTabIndex(2)",
        "AddAttribute(name,Amount)",
        "AddAttribute(id,Amount)",
        "AddAccessibleName(Amount,Amount)",
        "GetElementValueString(Amount,,12.5)",
        "AddAttribute(value,12.5)",
        "FloatElement(Amount,(10,20,110,42),null,0,0)",
        "GetInlineStyleGen(Amount,0)",
        "Inline.AddAttribute(text-align,right)",
        "AddStyleAttribute()",
        "CloseTag()",
        "AddMirrorField(bvn_Amount_parsed)",
        "EndTag()",
        "GetFormName()",
        "AddJQueryCode(new bvn_number_field('Amount','order',{mirror:'bvn_Amount_parsed'});)",
        "IncludeJSFile(jquery.zun.number.js,1)",
    };
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(DecimalFieldTest, PositionedLayoutMarkup)
{
    // A very small default under the German locale checks two things at once in the finished page:
    // the value has neither an exponent nor a decimal comma.
    const CGermanLocaleScope german;
    m_field.SetDefaultValue(0.000000001);
    m_field.SetElementRect(10, 20, 110, 42);
    const struct
    {
        bool rightAlign;
        QString style;
    } cases[] = {{true, "float:left;width:100px;text-align:right"}, {false, "float:left;width:100px"}};
    for (const auto& c : cases) {
        m_field.SetRightAlign(c.rightAlign);
        // A new writer per row keeps script and includes from piling up. Width is 110 - 10 = 100
        // pixels in both rows, and turning off right alignment drops just the text-align part of
        // the style. The mirror input is hidden and has tab index -1, which keeps it out of the
        // tab order.
        CPageElementWriter writer("order");
        m_field.GenerateDivBasedCode(&writer);
        EXPECT_EQ(writer.GetHtml(),
                  "<div id='Amount_container' style='position:absolute;left:10px;top:20px'>\r\n"
                  "   <input type='text' name='Amount' id='Amount' aria-label='Amount' value='0.000000001' "
                  "style='" +
                      c.style +
                      "'>\r\n"
                      "   <input type='text' name='bvn_Amount_parsed' id='bvn_Amount_parsed' tabindex='-1' "
                      "style='display:none'>\r\n"
                      "</div>\r\n")
            << c.rightAlign;
        EXPECT_EQ(writer.GetScript(),
                  "jQuery(function($)\r\n"
                  "{\r\n"
                  "   new bvn_number_field('Amount','order',{mirror:'bvn_Amount_parsed'});\r\n"
                  "});\r\n");
        EXPECT_EQ(writer.GetIncludes(),
                  QStringList({"js/globalize/globalize.js", "js/jquery.zun.number.js"}));
        EXPECT_TRUE(writer.AllTagsClosed());
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST_F(DecimalFieldTest, TableLayoutHasTheWholeInputInItsCell)
{
    m_field.SetDefaultValue(3);
    m_field.SetTabIndex(4); // the table layout writes no tab order
    // Without FloatElement the alignment is the sole entry in the style, so with left alignment
    // the style attribute is absent altogether.
    const struct
    {
        bool rightAlign;
        QString style;
    } cases[] = {{true, " style='text-align:right'"}, {false, ""}};
    for (const auto& c : cases) {
        m_field.SetRightAlign(c.rightAlign);
        CPageElementWriter writer("order");
        // Both the visible input and its mirror must end up in the second cell, before it closes.
        // The label names the visible input, which therefore has no aria-label here.
        m_field.GenerateCode(&writer);
        EXPECT_EQ(
            writer.GetHtml(),
            "<tr >\r\n"
            "   <td align='right' class='normal_field'><label for='Amount'>Amount</label></td>\r\n"
            "   <td class='element_label'>\r\n"
            "      <input type='text' name='Amount' id='Amount' value='3'" +
                c.style +
                ">\r\n"
                "      <input type='text' name='bvn_Amount_parsed' id='bvn_Amount_parsed' tabindex='-1' "
                "style='display:none'>\r\n"
                "   </td>\r\n"
                "</tr>\r\n")
            << c.rightAlign;
        EXPECT_EQ(writer.GetScript(),
                  "jQuery(function($)\r\n"
                  "{\r\n"
                  "   new bvn_number_field('Amount','order',{mirror:'bvn_Amount_parsed'});\r\n"
                  "});\r\n");
        EXPECT_EQ(writer.GetIncludes(),
                  QStringList({"js/globalize/globalize.js", "js/jquery.zun.number.js"}));
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST_F(DecimalFieldTest, TableLayoutStartsAFreshInlineStyle)
{
    CRecordingElementWriter writer;
    m_field.GenerateElementTag(&writer);
    // The second argument is 1 here and 0 in the positioned layout. No FloatElement call comes
    // before it in this layout, so there is no style to continue.
    EXPECT_TRUE(writer.GetCalls().contains("GetInlineStyleGen(Amount,1)"));
    for (const QString& call : writer.GetCalls())
        EXPECT_FALSE(call.startsWith("FloatElement") || call.startsWith("AddTabIndex")) << call.toStdString();
}

TEST_F(DecimalFieldTest, FormNameIsEscapedInTheScript)
{
    // The number field's script uses single-quoted strings, so here the apostrophe is the
    // character to escape: it's must arrive as it\'s. The text box script uses double quotes and
    // has its own test for them.
    CPageElementWriter writer("it's");
    m_field.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetScript(),
              "jQuery(function($)\r\n"
              "{\r\n"
              "   new bvn_number_field('Amount','it\\'s',{mirror:'bvn_Amount_parsed'});\r\n"
              "});\r\n");
}

TEST_F(DecimalFieldTest, InitValidationAddsOneNumericRule)
{
    m_field.InitValidation();
    CValidationContainer* rules = m_field.GetValidationContainer();
    // Both this count and the cast result are asserted fatally, because the checks that follow
    // read the first rule through that pointer.
    ASSERT_EQ(rules->GetCount(), 1);
    auto* rule = dynamic_cast<CValidationInputType*>(rules->GetAt(0));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetInputType(), eInputNumeric);
    EXPECT_EQ(rule->GetAllowSpaces(), 0);
    EXPECT_EQ(rule->GetErrorString(), rule->GenerateDefaultErrorString(&m_field));
    EXPECT_FALSE(rule->GetErrorString().isEmpty());

    // A message of the user's survives a second call; no second rule.
    rule->SetErrorString("Numbers only, please");
    // The second call must find the numeric rule and leave it in place. The pointer taken earlier
    // is read again afterwards, which relies on the rule object not being replaced.
    m_field.InitValidation();
    ASSERT_EQ(rules->GetCount(), 1);
    EXPECT_EQ(rule->GetErrorString(), "Numbers only, please");
}

TEST_F(DecimalFieldTest, CompareAndCopy)
{
    m_field.SetDefaultValue(2.5);
    m_field.SetRightAlign(false);
    // As with the text box, each row changes one property of a fresh copy. Here 2.5 and 2.25 must
    // compare as different, as must alignment, the blank flag and the name.
    const struct
    {
        void (*change)(CDecimalField&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CDecimalField&) {}, true, "a copy"},
        {[](CDecimalField& f) { f.SetDefaultValue(2.25); }, false, "value"},
        {[](CDecimalField& f) { f.SetRightAlign(true); }, false, "alignment"},
        {[](CDecimalField& f) {
             // Blank text also resets the number to 0, so 2.5 is put back to leave the blank flag
             // as the one difference.
             f.SetDefaultValueString("");
             f.SetDefaultValue(2.5);
         },
         false, "blank"},
        {[](CDecimalField& f) { f.SetName("Total"); }, false, "name"},
    };
    for (const auto& c : cases) {
        CDecimalField other;
        ASSERT_EQ(m_field.CopyTo(static_cast<CFormElement*>(&other)), 1);
        c.change(other);
        EXPECT_EQ(m_field.Compare(&other), c.equal) << c.what;
    }

    // Blank and not right-aligned are both the opposite of a new field's defaults, so the clone
    // must really have taken them over.
    m_field.SetDefaultValueString("");
    std::unique_ptr<CFormElement> clone(m_field.Clone());
    auto* copy = dynamic_cast<CDecimalField*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsBlankDefault());
    EXPECT_FALSE(copy->IsRightAlign());
    EXPECT_EQ(copy->GetName(), "Amount");
}

TEST_F(DecimalFieldTest, SaveAndLoad)
{
    const CGermanLocaleScope german;
    m_field.SetDefaultValue(-1234.5);
    m_field.SetRightAlign(false);
    m_field.SetTabIndex(6);
    CTestArchive archive;
    archive.Save(&m_field);
    const QStringList lines = archive.Lines();
    EXPECT_GE(lines.indexOf("decimalfield.4{"), 0);
    // The archive writes the number with six decimals and a point, whatever the locale. Right
    // alignment and the blank flag must follow directly as the next two lines.
    const qsizetype value = lines.indexOf("defaultvalue:-1234.500000");
    ASSERT_GT(value, lines.indexOf("TabIndex:6")) << lines.join('|').toStdString();
    EXPECT_EQ(lines.value(value + 1), "RightAlign:0");
    EXPECT_EQ(lines.value(value + 2), "BlankDefaultValue:0");

    CDecimalField loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_field));
    // The six decimals are a matter of storage; the text made from the loaded number is trimmed
    // again, from -1234.500000 to -1234.5.
    EXPECT_EQ(loaded.GetDefaultValueString(), "-1234.5");
    EXPECT_EQ(loaded.GetTabIndex(), 6);

    // The second round reuses the archive and the loaded field. That field was not blank before,
    // so the flag it ends up with comes from the new data.
    m_field.SetDefaultValueString("  ");
    archive.Save(&m_field);
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.IsBlankDefault());
    EXPECT_TRUE(loaded.GetDefaultValueString().isEmpty());
}

TEST_F(DecimalFieldTest, OlderObjects)
{
    m_field.SetDefaultValueString(""); // stored blank: older objects must not read it
    // The number is set after the blank text because that text resets it to 0. The field is then
    // saved blank with 7.5 stored behind the flag.
    m_field.SetDefaultValue(7.5);
    m_field.SetRightAlign(false);
    // Versions 1 and 2 carry three currency strings, versions 2 and 3 store the alignment, and
    // none of the three has the blank flag. Version 1 therefore falls back to right-aligned, while
    // the others load the stored false.
    const struct
    {
        int version;
        bool currencyStrings;
        bool rightAlignStored;
    } cases[] = {{1, true, false}, {2, true, true}, {3, false, true}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(&m_field);
        QStringList lines = archive.Lines();
        SetObjectVersion(lines, "decimalfield", c.version);
        RemoveNumberKey(lines, "BlankDefaultValue");
        if (!c.rightAlignStored)
            RemoveNumberKey(lines, "RightAlign");
        if (c.currencyStrings) {
            const qsizetype after = FindKey(lines, "defaultvalue") + 1;
            // A string takes two lines in the archive, its key with the length and then the text,
            // so three strings make six lines. They go straight after the default value, and the
            // growing index keeps them in the order given here.
            const QStringList currency = {"MoneySign:1", "$", "GroupingChar:1", ",", "DecimalChar:1", "."};
            for (qsizetype i = 0; i < currency.size(); ++i)
                lines.insert(after + i, currency[i]);
        }
        ASSERT_TRUE(archive.SetLines(lines));

        CDecimalField loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetDefaultValue(), 7.5) << c.version;
        EXPECT_EQ(loaded.IsRightAlign(), !c.rightAlignStored) << c.version; // stored false, default true
        EXPECT_FALSE(loaded.IsBlankDefault()) << c.version;
        EXPECT_EQ(loaded.GetName(), "Amount") << c.version;
    }
}

// ---------------------------------------------------------------------------
// Visual style

TEST_F(InputFieldTest, BoxStyleIsTheTextBoxStyleOfTheFormsVisualStyle)
{
    // The form style's colours need the process-wide factory; leave it as found.
    const CColorFactoryScope colors;
    // The form style owns the box styles that the elements below point to. It is declared before
    // them, so it is destroyed after them, and the colour factory scope above outlasts both.
    CFormStyle formStyle;
    CBoxStyle* textBoxStyle = formStyle.GetVisualFormStyle()->GetTextBoxStyle();
    CTextBox box;
    box.SetName("Email");
    CDecimalField number;
    number.SetName("Amount");
    // Returns the recorded FloatElement call, whose third argument shows "box" or "null" for the
    // style in use. The number field is checked this way for want of a direct look at its style.
    // If no such call was made, the empty string fails the contains checks.
    auto floatCall = [](CFormElement& element) {
        CRecordingElementWriter writer;
        element.GenerateDivBasedCode(&writer);
        for (const QString& call : writer.GetCalls()) {
            if (call.startsWith("FloatElement("))
                return call;
        }
        return QString();
    };
    EXPECT_EQ(box.GetBoxStyle(), nullptr);
    EXPECT_TRUE(floatCall(number).contains(",null,")) << floatCall(number).toStdString();

    box.InitVisualStyle(&formStyle, nullptr, false);
    number.InitVisualStyle(&formStyle, nullptr, false);
    // Comparing addresses shows that the element points at the style object of the form itself and
    // not at a copy with equal contents.
    EXPECT_EQ(box.GetBoxStyle(), textBoxStyle);
    EXPECT_NE(box.GetBoxStyle(), formStyle.GetVisualFormStyle()->GetTextAreaStyle());
    EXPECT_TRUE(floatCall(box).contains(",box,")) << floatCall(box).toStdString();
    EXPECT_TRUE(floatCall(number).contains(",box,")) << floatCall(number).toStdString();

    // Copies share the borrowed style.
    CTextBox copy;
    // The cast passes the target as the field base class, where the earlier copy tests pass it as
    // the general form element; the style pointer must come across by this route too.
    ASSERT_EQ(box.CopyTo(static_cast<CPrimitiveFormElement*>(&copy)), 1);
    EXPECT_EQ(copy.GetBoxStyle(), textBoxStyle);
    CDecimalField numberCopy;
    ASSERT_EQ(number.CopyTo(static_cast<CPrimitiveFormElement*>(&numberCopy)), 1);
    EXPECT_TRUE(floatCall(numberCopy).contains(",box,"));

    // Without a form style there is none to borrow.
    box.InitVisualStyle(nullptr, nullptr, false);
    // The pointer borrowed earlier must be cleared and not kept, as it could otherwise outlive the
    // form style it came from.
    EXPECT_EQ(box.GetBoxStyle(), nullptr);
}
