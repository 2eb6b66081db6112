/*
 * Checks a multi-line text form field by building one element per test and comparing exact
 * results: generated HTML and script, the ordered list of calls a recording writer received, the
 * replacements a recording updater received, or the lines stored in an archive. Elements write to
 * a page writer for final text and to a recording writer when the order of steps matters. The
 * start and end offsets are not read back through getters; the tests see them through UpdateValue,
 * which makes a replacement when both are non-zero. The document type is set through a static
 * call, so the fixture sets it again before each test.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "ColorObjects.h"
#include "FormStyle.h"
#include "ModelTestUtils.h"
#include "MultilineText.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "VisualFormStyle.h"
#include "qtprinters.h"

namespace {

using ModelTest::ElementTagHtml;

// Gives each test its own text area named Comments with the caption "Your comments"; rows, cols
// and text keep their defaults until a test sets them.
class MultilineTextTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no markup is compared under the
    // wrong document type.
    void SetUp() override
    {
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_area.SetCommonFormElementData("Comments", "Your comments", ePlaceCaptionLeft, 0);
    }

    // Declared before m_area, so it is constructed first and destroyed last; the scope covers the
    // element's whole life.
    const ModelTest::CScriptFolderScope m_scripts;
    CMultilineTextElement m_area;
};

// The field base's object as documents before the rectangle wrote it
// ("PrimitiveFormElement" version 1, no page id).
QStringList OldFieldBaseLines(const QString& name, const QString& caption)
{
    // Strings are stored as a line count followed by that many lines: "name:1" is followed by the
    // name, while "string:0" has no line after it. Nested objects carry their own version and
    // braces, so the order of these lines matters.
    return {"PrimitiveFormElement.1{",
            "name:1",
            name,
            "caption:1",
            caption,
            "placeCaption:2",
            "showHelpTip:0",
            "helptip.1{",
            "format:0",
            "string:0",
            "}",
            "validationcontainer.1{",
            "size:0",
            "}",
            "}"};
}

} // namespace

// Uses a fresh element rather than the fixture's, so the results come from the constructor alone.
TEST_F(MultilineTextTest, KindFactsAndDefaults)
{
    CMultilineTextElement area;
    EXPECT_EQ(area.GetElementType(), eMultilineText);
    EXPECT_EQ(area.GetElementNamePrefix(), "Multiline");
    EXPECT_EQ(CMultilineTextElement::GetElementName(), "multilinetext");
    EXPECT_EQ(area.GetTypeString(), "multiline");
    EXPECT_EQ(area.IsField(), 1);
    EXPECT_EQ(area.IsCloneable(), 1);
    EXPECT_TRUE(area.SuggestSaving());
    EXPECT_EQ(area.GetPlaceLeftVAlignment(), IElementCodeGen::eValignTop);
    QString type;
    // 77 is an arbitrary marker: GetFieldType sets the type but must leave the size as the caller
    // passed it.
    int size = 77;
    area.GetFieldType(type, size);
    EXPECT_EQ(type, "BigText");
    EXPECT_EQ(size, 77);

    int rows = 0, cols = 0;
    // Starts non-empty so that the check below proves GetData overwrites the string, even when the
    // default text is empty.
    QString text = "x";
    area.GetData(rows, cols, text);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(cols, 25);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(area.IsAutoHideDefault());
    // No box style exists until InitVisualStyle is called, so code using the style has to accept
    // null.
    EXPECT_EQ(area.GetBoxStyle(), nullptr);
    QString className;
    EXPECT_TRUE(area.GetCSSClassName(className));
    EXPECT_EQ(className, "bvn_textarea");
}

// In the table layout the caption becomes a label tied to the field by its id, and the text area
// has no aria-label. The tag generated on its own, as in the next tests, has one because no label
// accompanies it.
TEST_F(MultilineTextTest, TableLayoutRowWithTheCaptionAtTheTop)
{
    CPageElementWriter writer("order");
    m_area.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(),
              "<tr >\r\n"
              "   <td align='right' valign='top' class='normal_field'><label for='Comments'>Your "
              "comments</label></td>\r\n"
              "   <td class='element_label'><textarea name='Comments' id='Comments' cols='25' "
              "rows='5'></textarea></td>\r\n"
              "</tr>\r\n");
    EXPECT_TRUE(writer.GetScript().isEmpty());
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

// Each attribute is decided separately: 0 rows with 25 cols still writes cols='25', and -3 with -1
// writes neither.
TEST_F(MultilineTextTest, RowsAndColsOfZeroOrLessAreLeftOut)
{
    const struct
    {
        int rows;
        int cols;
        QString attributes;
    } cases[] = {
        {5, 25, " cols='25' rows='5'"}, {0, 25, " cols='25'"}, {5, 0, " rows='5'"}, {0, 0, ""}, {-3, -1, ""},
        {1, 1, " cols='1' rows='1'"},
    };
    for (const auto& c : cases) {
        m_area.SetRows(c.rows);
        m_area.SetCols(c.cols);
        EXPECT_EQ(ElementTagHtml(m_area),
                  "<textarea name='Comments' id='Comments' aria-label='Your comments'" + c.attributes +
                      "></textarea>")
            << c.rows << " " << c.cols;
    }
}

TEST_F(MultilineTextTest, DefaultTextIsEscapedContent)
{
    // Markup characters and double quotes become entities, so text containing a closing textarea
    // tag cannot end the element early. Apostrophes and line feeds pass through unchanged.
    const struct
    {
        QString text;
        QString content;
    } cases[] = {
        {"<b>Hi</b> & \"you\"", "&lt;b&gt;Hi&lt;/b&gt; &amp; &quot;you&quot;"},
        {"</textarea><script>x()</script>", "&lt;/textarea&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"line one\nline two", "line one\nline two"}, // line feeds stay line feeds
        {"it's", "it's"},
    };
    // Both document types must give identical markup. The loop ends with the XHTML type still set,
    // which the next SetUp replaces.
    for (bool xhtml : {false, true}) {
        ASSERT_TRUE(
            CBVNConfigSettings::SaveDocType(xhtml ? DOCTYPE_XHTML1_STRICT : DOCTYPE_HTML41_TRANSITIONAL));
        for (const auto& c : cases) {
            m_area.SetDefaultText(c.text);
            EXPECT_EQ(
                ElementTagHtml(m_area),
                "<textarea name='Comments' id='Comments' aria-label='Your comments' cols='25' rows='5'>" +
                    c.content + "</textarea>")
                << c.text.toStdString() << " xhtml " << xhtml;
        }
    }
}

// The element passes its raw default text to GetElementValueString, then escapes whatever comes
// back. Here the writer answers with a different value, so "%Comments% & <more>" reaches AddText
// instead of "Tell us more". Indentation is off around the whole tag, because white space inside a
// text area is part of its content.
TEST_F(MultilineTextTest, ContentComesFromTheScriptWriterWithoutIndentation)
{
    // The arguments are rows, then cols, while the attributes are written the other way round:
    // cols,30 comes before rows,3.
    m_area.SetData(3, 30, "Tell us more");
    CRecordingElementWriter writer;
    writer.SetElementValueString("Comments", "", "%Comments% & <more>");
    m_area.GenerateElementTag(&writer);
    const QStringList expected = {"SwitchIndentation(0)",
                                  "StartTag(textarea)",
                                  "AddAttribute(name,Comments)",
                                  "AddAttribute(id,Comments)",
                                  "AddAccessibleName(Comments,Your comments)",
                                  "AddAttribute(cols,30)",
                                  "AddAttribute(rows,3)",
                                  "GetElementValueString(Comments,,Tell us more)",
                                  "AddText(%Comments% &amp; &lt;more&gt;)",
                                  "EndTag()",
                                  "SwitchIndentation(1)"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(MultilineTextTest, AutoHideScriptHasTheDefaultOnOneLine)
{
    // The script holds the text as a quoted string, so the double quotes gain a backslash and the
    // CR LF pair becomes the two characters \n. A real line break would end the string literal.
    m_area.SetDefaultText("Dear \"Sir\",\r\nplease write here");
    m_area.SetAutoHideDefault(true);
    CPageElementWriter writer("order");
    m_area.GenerateElementTag(&writer);
    EXPECT_EQ(
        writer.GetScript(),
        "jQuery(function($)\r\n"
        "{\r\n"
        "   bvn_init_default_text(\"order\",\"Comments\",\"Dear \\\"Sir\\\",\\nplease write here\");\r\n"
        "});\r\n");
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.utils.js"}));

    // The includes come first, the script after the text area is closed.
    CRecordingElementWriter calls;
    // indexOf gives -1 for a missing entry. The first check therefore forces end to be at least 0,
    // and the chain of greater-than checks then fails if either include is absent.
    m_area.GenerateElementTag(&calls);
    const QStringList& list = calls.GetCalls();
    const qsizetype end = list.indexOf("SwitchIndentation(1)");
    const qsizetype jquery = list.indexOf("IncludeJSFile(JQueryJSFile,0)");
    const qsizetype utils = list.indexOf("IncludeJSFile(jquery.zun.utils.js,1)");
    ASSERT_GT(end, list.indexOf("EndTag()"));
    EXPECT_GT(jquery, end);
    EXPECT_GT(utils, jquery);
    EXPECT_TRUE(list.last().startsWith("AddJQueryCode(bvn_init_default_text(")) << list.last().toStdString();

    // Without the flag: no script and no includes.
    m_area.SetAutoHideDefault(false);
    // A new writer is needed, since the earlier one already holds the script and includes from the
    // first run.
    CPageElementWriter plain("order");
    m_area.GenerateElementTag(&plain);
    EXPECT_TRUE(plain.GetScript().isEmpty());
    EXPECT_TRUE(plain.GetIncludes().isEmpty());
}

// The rectangle holds left, top, right and bottom. The container takes the position, 10 and 20,
// and the text area takes the size: 210 - 10 = 200 wide and 120 - 20 = 100 high. With an empty
// value there is no AddText call between GetElementValueString and EndTag.
TEST_F(MultilineTextTest, PositionedLayout)
{
    m_area.SetElementRect(10, 20, 210, 120);
    m_area.SetTabIndex(4);
    CRecordingElementWriter writer;
    m_area.GenerateDivBasedCode(&writer);
    const QStringList expected = {"StartTag(div)",
                                  "AddAttribute(id,Comments_container)",
                                  "PositionElement(Comments_container,(10,20,210,120),1,0,1)",
                                  "SwitchIndentation(0)",
                                  "StartTag(textarea)",
                                  "AddAttribute(name,Comments)",
                                  "AddAttribute(id,Comments)",
                                  "AddAccessibleName(Comments,Your comments)",
                                  "AddAttribute(cols,25)",
                                  "AddAttribute(rows,5)",
                                  "AddTabIndex(4)",
                                  "AddAttribute(class,bvn_textarea)",
                                  "FloatElement(Comments,(10,20,210,120),null,1,1)",
                                  "GetElementValueString(Comments,,)",
                                  "EndTag()",
                                  "SwitchIndentation(1)",
                                  "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    m_area.SetDefaultText("a<b");
    CPageElementWriter html("order");
    m_area.GenerateDivBasedCode(&html);
    EXPECT_EQ(html.GetHtml(),
              "<div id='Comments_container' style='position:absolute;left:10px;top:20px'><textarea "
              "name='Comments' id='Comments' aria-label='Your comments' cols='25' rows='5' tabindex='4' "
              "class='bvn_textarea' "
              "style='float:left;width:200px;height:100px'>a&lt;b</textarea></div>\r\n");
    EXPECT_TRUE(html.AllTagsClosed());
}

TEST_F(MultilineTextTest, BoxStyleIsTheTextAreaStyleOfTheFormsVisualStyle)
{
    // The form style's colours need the process-wide factory; leave it as found.
    const CColorFactoryScope colors;
    // Declared after the colour scope, so it is destroyed first, while the factory is still in
    // place.
    CFormStyle formStyle;
    CBoxStyle* areaStyle = formStyle.GetVisualFormStyle()->GetTextAreaStyle();
    m_area.InitVisualStyle(&formStyle, nullptr, false);
    EXPECT_EQ(m_area.GetBoxStyle(), areaStyle);
    // Shows that the two styles are different objects; without this, the check above could pass
    // with the text box style.
    EXPECT_NE(m_area.GetBoxStyle(), formStyle.GetVisualFormStyle()->GetTextBoxStyle());

    // The copy points to the same style object instead of duplicating it, so the form style must
    // outlive both users.
    CMultilineTextElement copy;
    ASSERT_EQ(m_area.CopyTo(static_cast<CFormElement*>(&copy)), 1);
    EXPECT_EQ(copy.GetBoxStyle(), areaStyle);

    // A null form style clears the pointer. That matters here because m_area belongs to the
    // fixture and outlives the local form style.
    m_area.InitVisualStyle(nullptr, nullptr, false);
    EXPECT_EQ(m_area.GetBoxStyle(), nullptr);
}

// An offset of 0 counts as unknown, so one missing end is enough to suppress the replacement. When
// both are set, the escaped text is sent with the range and the element name.
TEST_F(MultilineTextTest, UpdateValueOnlyWithBothOffsets)
{
    m_area.SetDefaultText("old <text>");
    const struct
    {
        quint32 start;
        quint32 end;
        bool replaced;
    } cases[] = {{200, 260, true}, {0, 260, false}, {200, 0, false}, {0, 0, false}};
    for (const auto& c : cases) {
        m_area.SetValueStartOffset(c.start);
        m_area.SetValueEndOffset(c.end);
        // A new updater per case keeps replacements from one case out of the next.
        CRecordingTagUpdater updater;
        m_area.UpdateValue(&updater);
        QList<CRecordingTagUpdater::SReplacement> expected;
        if (c.replaced)
            expected.append({"old &lt;text&gt;", c.start, c.end, "Comments", ""});
        EXPECT_EQ(updater.GetReplacements(), expected) << c.start << " " << c.end;
    }

    CRecordingTagUpdater updater;
    // The updater can supply its own value, and that value replaces the stored default text "old
    // <text>" in the result.
    updater.SetValueString("Comments", "", "%Comments%");
    m_area.SetValueStartOffset(7);
    m_area.SetValueEndOffset(9);
    m_area.UpdateValue(&updater);
    const QList<CRecordingTagUpdater::SReplacement> expected = {{"%Comments%", 7, 9, "Comments", ""}};
    EXPECT_EQ(updater.GetReplacements(), expected);
}

// Compare covers rows, cols, text with letter case, auto-hide and caption, but ignores the
// offsets. An element whose place in the page moved still counts as equal.
TEST_F(MultilineTextTest, CompareAndCopy)
{
    m_area.SetData(8, 40, "Hello");
    m_area.SetAutoHideDefault(true);
    m_area.SetValueStartOffset(10);
    m_area.SetValueEndOffset(20);
    const struct
    {
        void (*change)(CMultilineTextElement&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CMultilineTextElement&) {}, true, "a copy"},
        {[](CMultilineTextElement& a) { a.SetRows(9); }, false, "rows"},
        {[](CMultilineTextElement& a) { a.SetCols(41); }, false, "cols"},
        {[](CMultilineTextElement& a) { a.SetDefaultText("hello"); }, false, "text letter case"},
        {[](CMultilineTextElement& a) { a.SetAutoHideDefault(false); }, false, "auto-hide"},
        {[](CMultilineTextElement& a) { a.SetCaption("Other"); }, false, "caption"},
        {[](CMultilineTextElement& a) { a.SetValueStartOffset(0); }, true, "offsets"},
    };
    for (const auto& c : cases) {
        // Each case changes a fresh copy, so a difference can come from that one change alone.
        CMultilineTextElement other;
        ASSERT_EQ(m_area.CopyTo(static_cast<CFormElement*>(&other)), 1);
        c.change(other);
        EXPECT_EQ(m_area.Compare(&other), c.equal) << c.what;
    }

    // The copy carries the offsets; another kind takes nothing.
    CMultilineTextElement copy;
    // Since Compare ignores the offsets, they are checked through UpdateValue. CopyTo returns 1 on
    // success and 0 for a target of another kind.
    ASSERT_EQ(m_area.CopyTo(static_cast<CFormElement*>(&copy)), 1);
    CRecordingTagUpdater updater;
    copy.UpdateValue(&updater);
    ASSERT_EQ(updater.GetReplacements().size(), 1);
    EXPECT_EQ(updater.GetReplacements()[0].start, 10u);
    EXPECT_EQ(updater.GetReplacements()[0].end, 20u);
    CTextBox box;
    EXPECT_EQ(m_area.CopyTo(static_cast<CFormElement*>(&box)), 0);
    EXPECT_FALSE(m_area.Compare(&box));
}

// Destroy resets the field's own data and empties the validations, but leaves the caption, which
// is why the fresh element needs the same common data to compare equal.
TEST_F(MultilineTextTest, DestroyRestoresTheDefaults)
{
    m_area.SetData(8, 40, "Hello");
    m_area.SetAutoHideDefault(true);
    m_area.SetValueStartOffset(10);
    m_area.SetValueEndOffset(20);
    m_area.GetValidationContainer()->AddValidation(eValidationReqdField, &m_area);
    m_area.Destroy();

    CMultilineTextElement fresh;
    fresh.SetCommonFormElementData("Comments", "Your comments", ePlaceCaptionLeft, 0);
    EXPECT_TRUE(m_area.Compare(&fresh));
    EXPECT_EQ(m_area.GetValidationContainer()->GetCount(), 0);
    // Compare would not notice leftover offsets; an updater without replacements shows that at
    // least one of them is back at 0.
    CRecordingTagUpdater updater;
    m_area.UpdateValue(&updater);
    EXPECT_TRUE(updater.GetReplacements().isEmpty());
}

TEST_F(MultilineTextTest, SaveAndLoad)
{
    m_area.SetData(8, 40, "line one\nline two");
    m_area.SetAutoHideDefault(true);
    m_area.SetValueStartOffset(100);
    // Larger than the signed 32-bit maximum of 2147483647, to exercise the wrap on saving and
    // loading.
    m_area.SetValueEndOffset(3000000000u);
    m_area.SetElementRect(5, 6, 205, 96);
    m_area.SetTabIndex(2);
    m_area.GetValidationContainer()->AddValidation(eValidationMaxLen, &m_area);

    CTestArchive archive;
    archive.Save(&m_area);
    const QStringList body = archive.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.value(0), "multilinetext.3{");
    EXPECT_EQ(body.value(1), "PrimitiveFormElement.3{");
    const qsizetype rows = body.indexOf("rows:8");
    // The base object's lines come before the element's own keys. If "rows:8" were missing, its
    // index of -1 could not be greater than the other one, so the check would stop the test before
    // mid() is used.
    ASSERT_GT(rows, body.indexOf("TabIndex:2"));
    // Runs to the closing brace, so an extra or reordered key fails the comparison.
    // "defaulttext:2" is the line count, and text of several lines is followed by an end marker.
    const QStringList own = body.mid(rows);
    // The end offset does not fit a signed number: it is stored wrapped.
    EXPECT_EQ(own, QStringList({"rows:8", "cols:40", "defaulttext:2", "line one", "line two",
                                "---|||StringEnd|||---", "ValueStartOffset:100", "ValueEndOffset:-1294967296",
                                "AutoHideDefault:1", "}"}));

    CMultilineTextElement loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_area));
    EXPECT_EQ(loaded.GetTabIndex(), 2);
    EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), 1);
    CRecordingTagUpdater updater;
    loaded.UpdateValue(&updater);
    ASSERT_EQ(updater.GetReplacements().size(), 1);
    EXPECT_EQ(updater.GetReplacements()[0].start, 100u);
    // Loading reverses the wrap: -1294967296 + 4294967296 = 3000000000.
    EXPECT_EQ(updater.GetReplacements()[0].end, 3000000000u);
}

// Version 1 has no offsets, version 2 adds them, and neither has AutoHideDefault. Keys absent from
// an older object must leave the defaults, so reading has to depend on the stored version.
TEST_F(MultilineTextTest, OlderObjectsLoadWithDefaults)
{
    // Written by hand as older versions stored them.
    const struct
    {
        int version;
        QStringList ownKeys;
        quint32 start;
        quint32 end;
    } cases[] = {
        {1, {}, 0, 0},
        {2, {"ValueStartOffset:30", "ValueEndOffset:45"}, 30, 45},
    };
    for (const auto& c : cases) {
        QStringList body = {QStringLiteral("multilinetext.%1{").arg(c.version)};
        // The nested base object is version 1 too, without page id, rectangle or tab index, hence
        // the zero page id and null rectangle expected below.
        body += OldFieldBaseLines("Comments", "Your comments");
        body += QStringList{"rows:8", "cols:40", "defaulttext:1", "Hello"};
        body += c.ownKeys;
        body += "}";
        CTestArchive archive;
        // Saving first gives the archive a valid frame, and SetBodyLines then swaps in the
        // handwritten body.
        archive.Save(&m_area); // for the header
        ASSERT_TRUE(archive.SetBodyLines(body));

        CMultilineTextElement loaded;
        archive.Load(&loaded);
        int rows = 0, cols = 0;
        QString text;
        loaded.GetData(rows, cols, text);
        EXPECT_EQ(rows, 8) << c.version;
        EXPECT_EQ(cols, 40) << c.version;
        EXPECT_EQ(text, "Hello") << c.version;
        EXPECT_EQ(loaded.GetName(), "Comments") << c.version;
        EXPECT_EQ(loaded.GetPageID(), 0u) << c.version;
        EXPECT_TRUE(loaded.GetElementRect().IsNullRect()) << c.version;
        EXPECT_FALSE(loaded.IsAutoHideDefault()) << c.version;
        CRecordingTagUpdater updater;
        loaded.UpdateValue(&updater);
        // A start of 0 marks the version 1 case, where nothing was stored and UpdateValue must
        // stay silent.
        if (c.start == 0) {
            EXPECT_TRUE(updater.GetReplacements().isEmpty()) << c.version;
        } else {
            ASSERT_EQ(updater.GetReplacements().size(), 1) << c.version;
            EXPECT_EQ(updater.GetReplacements()[0].start, c.start);
            EXPECT_EQ(updater.GetReplacements()[0].end, c.end);
        }
    }
}

TEST_F(MultilineTextTest, AnyNonZeroAutoHideLoadsAsOn)
{
    m_area.SetAutoHideDefault(true);
    CTestArchive archive;
    archive.Save(&m_area);
    // The ASSERT matters: if the line were not found, the unedited 1 would load as true and the
    // test would prove nothing about -7.
    ASSERT_TRUE(archive.EditLine("AutoHideDefault:1", "AutoHideDefault:-7"));
    CMultilineTextElement loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.IsAutoHideDefault());
}

// The element adds its own name and the event name to the caller's code and passes all three to
// the writer; no tag is written.
TEST_F(MultilineTextTest, ChangeHandlerOnChange)
{
    CRecordingElementWriter writer;
    m_area.AddOnChangeEventHandler(&writer, "update()");
    EXPECT_EQ(writer.GetCalls(), QStringList({"AddOnChangeEventHandler(Comments,onchange,update())"}));
}
