/*
 * Checks a hidden form field, which holds a name, a value and a rectangle that is stored but does
 * not show in its tag. The field is run through a real page writer to compare HTML, through
 * recording writers to compare the calls it makes, and through an archive to compare its stored
 * lines. The document type is a static setting that affects the tag's ending, so the fixture sets
 * it before each test. The last test feeds in hand-written lines to cover documents with and
 * without the rectangle.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "HiddenElement.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "TextBox.h"
#include "qtprinters.h"

namespace {

class HiddenElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting outlives a test, and one test below switches it to XHTML, so it is set again
        // here. If this fails, the fatal assertion keeps the test body from running.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The double quotes in the value let the tag tests show how it is escaped.
        m_hidden.SetData("source", "ad \"spring\"");
    }

    CHiddenElement m_hidden;
};

} // namespace

TEST_F(HiddenElementTest, KindFacts)
{
    // A fresh field is used instead of the fixture's, so these are the constructor's values.
    CHiddenElement hidden;
    EXPECT_EQ(hidden.GetElementType(), eHidden);
    EXPECT_EQ(hidden.GetElementNamePrefix(), "Hidden");
    EXPECT_EQ(CHiddenElement::GetElementName(), "hidden");
    EXPECT_EQ(hidden.GetTypeString(), "hidden");
    EXPECT_EQ(hidden.IsField(), 1);
    EXPECT_EQ(hidden.IsCloneable(), 1);
    EXPECT_TRUE(hidden.IsSaveableField());
    EXPECT_FALSE(hidden.SuggestSaving());
    EXPECT_FALSE(hidden.IsTabIndexSupported());
    EXPECT_EQ(hidden.GetValidationContainer(), nullptr);
    EXPECT_EQ(hidden.IsValidationsPresent(), 0);
    QString type;
    // Both arguments are filled by the call; starting at 0 makes sure that the 100 comes from it.
    int size = 0;
    hidden.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);
    // The rectangle object exists from the start, even though it is still a null rectangle.
    ASSERT_NE(hidden.GetElementRectPtr(), nullptr);
    EXPECT_TRUE(hidden.GetElementRect().IsNullRect());
}

TEST_F(HiddenElementTest, CaptionIsTheName)
{
    EXPECT_EQ(m_hidden.GetCaption(), "source");
    // The call has no effect: the caption is read from the name, so it changes only when the name
    // does.
    m_hidden.SetCaption("Something else");
    EXPECT_EQ(m_hidden.GetCaption(), "source");
    EXPECT_EQ(m_hidden.GetName(), "source");
    m_hidden.SetName("origin");
    EXPECT_EQ(m_hidden.GetCaption(), "origin");
}

TEST_F(HiddenElementTest, SameTagInBothLayouts)
{
    // A real position is set so that the comparison below also proves that none of it reaches the
    // tag, not even in the positioned layout.
    m_hidden.SetElementRect(10, 20, 30, 40);
    // A value with quotes is written with &quot; in their place, and an empty value leaves out the
    // attribute altogether.
    const struct
    {
        QString value;
        QString tag;
    } cases[] = {
        {"ad \"spring\"",
         "<input type='hidden' name='source' id='source' value='ad &quot;spring&quot;'>\r\n"},
        {"", "<input type='hidden' name='source' id='source'>\r\n"},
    };
    for (const auto& c : cases) {
        m_hidden.SetData("source", c.value);
        // Each layout gets its own writer, so the HTML compared is one tag and nothing written
        // before it.
        CPageElementWriter table("order");
        m_hidden.GenerateCode(&table);
        EXPECT_EQ(table.GetHtml(), c.tag) << c.value.toStdString();
        CPageElementWriter positioned("order");
        m_hidden.GenerateDivBasedCode(&positioned);
        EXPECT_EQ(positioned.GetHtml(), c.tag) << c.value.toStdString();
        EXPECT_TRUE(positioned.GetErrors().isEmpty());
    }

    // XHTML closes the empty tag.
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML11));
    // The last case of the loop left the value empty, so this tag has no value attribute and
    // differs from that case only in the slash.
    CPageElementWriter xhtml("order");
    m_hidden.GenerateDivBasedCode(&xhtml);
    EXPECT_EQ(xhtml.GetHtml(), "<input type='hidden' name='source' id='source'/>\r\n");
}

TEST_F(HiddenElementTest, ValueComesFromTheScriptWriter)
{
    CRecordingElementWriter writer;
    // Prepares the answer the recorder gives when it is asked for the value of "source".
    writer.SetElementValueString("source", "", "%source%");
    m_hidden.GenerateCode(&writer);
    // The field passes its own value along with the request, but writes what the writer returns. A
    // writer can thus put a script placeholder where the plain value would stand.
    const QStringList expected = {"StartInputTag(hidden,source,1)",
                                  "GetElementValueString(source,,ad \"spring\")",
                                  "AddAttribute(value,%source%)", "CloseTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    // The second recorder needs the same prepared answer; its calls must match those of the table
    // layout exactly.
    CRecordingElementWriter positioned;
    positioned.SetElementValueString("source", "", "%source%");
    m_hidden.GenerateDivBasedCode(&positioned);
    EXPECT_EQ(positioned.GetCalls(), expected);
}

TEST_F(HiddenElementTest, NoRulesAndNothingForAnImportedPage)
{
    CRecordingValidationWriter rules;
    m_hidden.GenerateValidations(&rules);
    EXPECT_TRUE(rules.GetCalls().isEmpty());
    CRecordingTagUpdater updater;
    m_hidden.UpdateValue(&updater);
    EXPECT_TRUE(updater.GetReplacements().isEmpty());
}

TEST_F(HiddenElementTest, CompareAndCopy)
{
    m_hidden.SetElementRect(1, 2, 3, 4);
    // A z-order of 2 makes the case that sets it to 0 a real difference.
    m_hidden.GetElementRectPtr()->SetZorder(2);
    // Each case changes one thing on a copy. The caption case stays equal because setting a
    // caption does nothing on this element.
    const struct
    {
        void (*change)(CHiddenElement&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CHiddenElement&) {}, true, "a copy"},
        {[](CHiddenElement& h) { h.SetName("Source"); }, false, "name letter case"},
        {[](CHiddenElement& h) { h.SetData("source", "ad"); }, false, "value"},
        {[](CHiddenElement& h) { h.SetElementRect(1, 2, 3, 5); }, false, "rectangle"},
        {[](CHiddenElement& h) { h.GetElementRectPtr()->SetZorder(0); }, false, "z-order"},
        {[](CHiddenElement& h) { h.SetCaption("x"); }, true, "caption"},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the changes from adding up.
        CHiddenElement other;
        ASSERT_EQ(m_hidden.CopyTo(&other), 1);
        c.change(other);
        EXPECT_EQ(m_hidden.Compare(&other), c.equal) << c.what;
    }
    // A field of another kind is turned down: copying returns 0 and comparing returns false.
    CTextBox box;
    EXPECT_EQ(m_hidden.CopyTo(&box), 0);
    EXPECT_FALSE(m_hidden.Compare(&box));

    // Setting the rectangle keeps its z-order.
    m_hidden.SetElementRect(5, 6, 7, 8);
    EXPECT_EQ(m_hidden.GetElementRect().GetZorder(), 2);
}

TEST_F(HiddenElementTest, SaveAndLoad)
{
    m_hidden.SetData("source", "line one\nline two");
    m_hidden.SetElementRect(10, 20, 110, 42);
    m_hidden.GetElementRectPtr()->SetZorder(4);
    m_hidden.SetPageID(2);
    CTestArchive archive;
    archive.Save(&m_hidden);
    // The value has two lines, so its key says 2 and an end marker follows the text, while the
    // name with its single line has no marker. The page number sits in the nested FormElement
    // object, ahead of the field's own data.
    EXPECT_EQ(archive.BodyLines(),
              QStringList({"hidden.1{", "FormElement.1{", "PageID:2", "}", "name:1", "source", "value:2",
                           "line one", "line two", "---|||StringEnd|||---", "CElementRect.1{", "left:10",
                           "top:20", "right:110", "bottom:42", "zorder:4", "}", "}"}));

    CHiddenElement loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_hidden));
    EXPECT_EQ(loaded.GetPageID(), 2u);
}

TEST_F(HiddenElementTest, OldProjectsHoldNoRectangle)
{
    // Unlike the current format, these lines have no FormElement object, so there is no page
    // number to read.
    const QStringList withRect = {"hidden.1{",       "name:1",  "source", "value:1",   "spring",
                                  "CElementRect.1{", "left:10", "top:20", "right:110", "bottom:42",
                                  "zorder:0",        "}",       "}"};
    QStringList withoutRect = withRect;
    withoutRect.remove(5, 7);
    ASSERT_EQ(withoutRect.last(), "}");
    ASSERT_EQ(withoutRect.size(), 6);
    // For the first sign the rectangle is expected from 1.14 on. The parts of the version count as
    // whole numbers, so 1.9 is older than 1.14, although it would be larger as a decimal. The
    // other two signs have a rectangle even at 1.13 and 1.0.
    const struct
    {
        QString sign;
        QString version;
        bool hasRect;
    } cases[] = {
        {"quillworks", "1.13", false}, {"quillworks", "1.9", false}, {"quillworks", "1.14", true},
        {"quillworks", "1.31", true},  {"quillworks", "2.0", true},  {"quillworks_template", "1.13", true},
        {"modeltest", "1.0", true},
    };
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.SetFileSign(c.sign);
        archive.SetFileVersion(c.version);
        // The sign and version are set before this call so that the header is written with them;
        // the body is then replaced.
        archive.Save(&m_hidden); // for the header
        ASSERT_TRUE(archive.SetBodyLines(c.hasRect ? withRect : withoutRect));
        CHiddenElement loaded;
        const int error = archive.ReadError([&loaded](CAbstractArchiver* ar) { loaded.Load(ar); });
        ASSERT_EQ(error, 0) << c.sign.toStdString() << " " << c.version.toStdString();
        QString name, value;
        loaded.GetData(name, value);
        EXPECT_EQ(name, "source");
        EXPECT_EQ(value, "spring");
        // Without a stored rectangle the field keeps an empty one.
        EXPECT_EQ(loaded.GetElementRect().GetRect(), c.hasRect ? CRect(10, 20, 110, 42) : CRect())
            << c.sign.toStdString() << " " << c.version.toStdString();
        EXPECT_EQ(loaded.GetPageID(), 0u);
    }
}
