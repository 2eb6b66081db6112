/*
 * Checks the base shared by form components and the custom widget built on it: defaults, copying,
 * comparing, cloning, generated output and the archive format. The base is reached through a small
 * test subclass, and a helper fills it with values that differ from the defaults, so that lost
 * data shows up. Output goes to recording writers, which list the calls, or to the page writer,
 * which yields HTML and script. For older or differently ordered files, a test saves a component,
 * edits the saved lines and loads the result into a new object. Since Compare ignores rules, tab
 * index and page id, those are checked one by one after a copy or a load.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "FormComponent.h"
#include "FormElementFactory.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "ValidationKinds.h"

namespace {

// A component with only the base's data, whose component name and
// cloneability a test chooses.
class CTestComponent : public CFormComponent
{
public:
    explicit CTestComponent(const QString& componentName = "CTestComponent", int cloneable = 1)
        : m_componentName(componentName), m_cloneable(cloneable)
    {
    }
    QString GetElementNamePrefix() override { return "Test"; }
    int IsCloneable() override { return m_cloneable; }
    QString GetComponentName() override { return m_componentName; }

private:
    QString m_componentName;
    int m_cloneable;
};

using ModelTest::FindObject;
using ModelTest::ObjectEnd;
using ModelTest::TakeObject;

// A component named Total with rules, rectangle, tab index and page id.
void FillComponent(CFormComponent& component)
{
    component.SetName("Total");
    // The markup in the caption must come through copying unchanged, as
    // CopyToCopiesEverythingButThePageId checks.
    component.SetCaption("Order <b>total</b>");
    component.SetElementRect(10, 20, 210, 45);
    // Set through the pointer because SetElementRect with four edges does not touch the z-order.
    component.GetElementRectPtr()->SetZorder(4);
    component.SetTabIndex(7);
    // Not 0, the value of a new component, so a test can tell whether the page id was carried
    // over.
    component.SetPageID(3);
    component.GetValidationContainer()->AddValidation(eValidationReqdField, &component);
}

// Gives each test its own filled widget: 300 wide and 200 high, with markup, one script file, one
// stylesheet and init code. Tests change only what they are about.
class CustomWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document type is stored outside the widget, so it is set anew before each test. If
        // that fails, the assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_widget.SetName("map");
        m_widget.SetCaption("Where");
        m_widget.SetElementRect(5, 40, 305, 240);
        m_widget.SetHTML("<div id=\"m\">Map & more</div>");
        m_widget.SetScript("js/map.js", "css/map.css", "initMap('m');");
    }

    CCustomFormWidget m_widget;
};

} // namespace

// ---------------------------------------------------------------------------
// Component base

TEST(FormComponentTest, Defaults)
{
    CTestComponent component;
    EXPECT_TRUE(component.GetName().isEmpty());
    EXPECT_TRUE(component.GetCaption().isEmpty());
    // The starting rectangle equals a default one, z-order included, since the comparison covers
    // that as well.
    EXPECT_TRUE(component.GetElementRect().Compare(CElementRect()));
    EXPECT_EQ(component.GetTabIndex(), 0);
    EXPECT_TRUE(component.IsTabIndexSupported());
    // CTestComponent does not override the type, so this is the base's own answer.
    EXPECT_EQ(component.GetElementType(), eCaptcha);
    EXPECT_EQ(component.GetValidationType(), eNoConversion);
    EXPECT_EQ(component.GetValidationContainer()->GetCount(), 0);
    EXPECT_EQ(component.IsValidationsPresent(), 0);
    // The component hands out its own rectangle, not a copy made per call. FillComponent relies on
    // this when it sets the z-order through the pointer.
    EXPECT_EQ(component.GetElementRectPtr(), component.GetElementRectPtr());

    component.GetValidationContainer()->AddValidation(eValidationReqdField, &component);
    EXPECT_EQ(component.IsValidationsPresent(), 1);
}

TEST(FormComponentTest, SetElementRectKeepsTheZorder)
{
    CTestComponent component;
    component.GetElementRectPtr()->SetZorder(9);
    // Replaces the four edges in one call; the 9 set before must still be there afterwards.
    component.SetElementRect(1, 2, 30, 40);
    const CElementRect rect = component.GetElementRect();
    EXPECT_EQ(rect.GetLeft(), 1);
    EXPECT_EQ(rect.GetTop(), 2);
    EXPECT_EQ(rect.GetRight(), 30);
    EXPECT_EQ(rect.GetBottom(), 40);
    EXPECT_EQ(rect.GetZorder(), 9);
    EXPECT_EQ(component.GetElementTop(), 2);
}

TEST(FormComponentTest, ChangeHandlerOnChange)
{
    CTestComponent component;
    component.SetName("Total");
    CRecordingElementWriter writer;
    component.AddOnChangeEventHandler(&writer, "recalc()");
    // The component supplies its name and the event; the caller passes only the script to run.
    EXPECT_EQ(writer.GetCalls(), QStringList({"AddOnChangeEventHandler(Total,onchange,recalc())"}));
}

TEST(FormComponentTest, ValidationsNameTheComponentThenWriteItsRules)
{
    CTestComponent component;
    component.SetName("Total");
    CRecordingValidationWriter empty;
    component.GenerateValidations(&empty);
    // The element is named even when it has no rules, so the writer gets this call in both halves
    // of the test.
    EXPECT_EQ(empty.GetCalls(), QStringList({"SetElementName(Total)"}));
    EXPECT_TRUE(empty.GetValidations().isEmpty());

    component.GetValidationContainer()->AddValidation(eValidationReqdField, &component);
    CRecordingValidationWriter writer;
    component.GenerateValidations(&writer);
    // The rule itself is not among the calls; the recorder keeps it in a separate list together
    // with the element it was written for.
    EXPECT_EQ(writer.GetCalls(), QStringList({"SetElementName(Total)"}));
    ASSERT_EQ(writer.GetValidations().size(), 1);
    EXPECT_EQ(writer.GetValidations()[0].element, "Total");
    EXPECT_EQ(writer.GetValidations()[0].descriptor, "required");
}

TEST(FormComponentTest, CopyToCopiesEverythingButThePageId)
{
    CTestComponent source;
    FillComponent(source);

    CTestComponent target;
    // The target starts with two other rules. A copy that merely appended would leave three
    // instead of the one expected below.
    target.GetValidationContainer()->AddValidation(eValidationMaxLen, &target);
    target.GetValidationContainer()->AddValidation(eValidationMinLen, &target);
    ASSERT_EQ(source.CopyTo(&target), 1);
    EXPECT_EQ(target.GetName(), "Total");
    EXPECT_EQ(target.GetCaption(), "Order <b>total</b>");
    EXPECT_TRUE(target.GetElementRect().Compare(source.GetElementRect()));
    EXPECT_EQ(target.GetTabIndex(), 7);
    // The source is on page 3, but the target keeps its own page id.
    EXPECT_EQ(target.GetPageID(), 0u);
    // The target's rules are replaced by copies of the source's.
    ASSERT_EQ(target.GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(target.GetValidationContainer()->GetAt(0)->GetValidationType(), eValidationReqdField);
    // A different pointer means the target owns a copy of the rule. Clearing the target's
    // container must therefore leave the source's count at 1.
    EXPECT_NE(target.GetValidationContainer()->GetAt(0), source.GetValidationContainer()->GetAt(0));
    target.GetValidationContainer()->RemoveAll();
    EXPECT_EQ(source.GetValidationContainer()->GetCount(), 1);

    // Not a component: nothing to copy into.
    CNamedTestElement other("x");
    // A failed copy returns 0 and leaves the other object as it was, its name included.
    EXPECT_EQ(source.CopyTo(&other), 0);
    EXPECT_EQ(other.GetName(), "x");
    // Copying onto itself must not empty the container before its rules are read, so the one rule
    // has to survive.
    EXPECT_EQ(source.CopyTo(&source), 1);
    EXPECT_EQ(source.GetValidationContainer()->GetCount(), 1);
}

TEST(FormComponentTest, CompareLooksAtNameCaptionAndRectangleOnly)
{
    CTestComponent source;
    FillComponent(source);
    // Each case alters one thing in a fresh copy. The unequal ones are as small as possible, such
    // as one trailing blank in the caption or a right edge of 211 instead of 210, because the
    // comparison is exact.
    const struct
    {
        // Lambdas without captures convert to plain function pointers, which keeps the table
        // simple.
        void (*change)(CTestComponent&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CTestComponent&) {}, true, "a copy"},
        {[](CTestComponent& c) { c.GetValidationContainer()->RemoveAll(); }, true, "rules"},
        {[](CTestComponent& c) { c.SetTabIndex(1); }, true, "tab index"},
        {[](CTestComponent& c) { c.SetPageID(99); }, true, "page id"},
        {[](CTestComponent& c) { c.SetName("total"); }, false, "name letter case"},
        {[](CTestComponent& c) { c.SetCaption("Order <b>total</b> "); }, false, "caption"},
        {[](CTestComponent& c) { c.SetElementRect(10, 20, 211, 45); }, false, "rectangle"},
        {[](CTestComponent& c) { c.GetElementRectPtr()->SetZorder(5); }, false, "z-order"},
    };
    for (const auto& c : cases) {
        CTestComponent other;
        // CopyTo leaves the page id out, so even the unchanged copy differs from the source there
        // (0 against 3) and must still compare equal.
        ASSERT_EQ(source.CopyTo(&other), 1);
        c.change(other);
        EXPECT_EQ(source.Compare(&other), c.equal) << c.what;
        // The result has to be the same in both directions.
        EXPECT_EQ(other.Compare(&source), c.equal) << c.what;
    }
    // It has the same name, but an element that is not a component is never equal to one.
    CNamedTestElement notAComponent("Total");
    EXPECT_FALSE(source.Compare(&notAComponent));
}

TEST(FormComponentTest, CloneNeedsACloneableKindTheFactoryKnows)
{
    // The flag is 0, so no clone is made although a component name is given.
    CTestComponent notCloneable("CCaptcha", 0);
    EXPECT_EQ(notCloneable.Clone(), nullptr);
    // The flag allows cloning, but the factory cannot make a component of this name, and Clone
    // passes that on as null.
    CTestComponent unknown("NoSuchComponent", 1);
    EXPECT_EQ(unknown.Clone(), nullptr);
}

TEST(FormComponentTest, SaveAndLoad)
{
    CTestComponent component;
    FillComponent(component);
    CTestArchive archive;
    archive.Save(&component);
    const QStringList body = archive.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "CFormComponent.3{");
    // Keys and objects in order, then the page id after the object.
    const QStringList order = {"Name:1", "caption:1", "CElementRect.1{", "validationcontainer.",
                               "TabIndex:7"};
    // Index 0 is the class line checked above. Each search starts one line after the previous hit,
    // so the loop checks the order of the entries while allowing other lines between them.
    qsizetype previous = 0;
    for (const QString& start : order) {
        qsizetype at = previous + 1;
        // Only the start of a line is compared, so the rules container matches whatever its
        // version number.
        while (at < body.size() && !body[at].startsWith(start))
            ++at;
        ASSERT_LT(at, body.size()) << start.toStdString();
        previous = at;
    }
    // The page id has an object of its own, which opens on the line right after the component's
    // closing brace; it is a sibling, not nested.
    EXPECT_EQ(FindObject(body, "FormElement"), ObjectEnd(body, FindObject(body, "CFormComponent")) + 1);

    CTestComponent loaded;
    archive.Load(&loaded);
    // Covers name, caption and rectangle; the checks after it cover what Compare leaves out.
    EXPECT_TRUE(loaded.Compare(&component));
    EXPECT_EQ(loaded.GetTabIndex(), 7);
    EXPECT_EQ(loaded.GetPageID(), 3u);
    EXPECT_EQ(loaded.GetElementRect().GetZorder(), 4);
    ASSERT_EQ(loaded.GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(loaded.GetValidationContainer()->GetAt(0)->GetValidationType(), eValidationReqdField);
}

TEST(FormComponentTest, OlderObjectsLoadWithoutRulesAndTabIndex)
{
    CTestComponent component;
    FillComponent(component);
    const struct
    {
        int version;
        int rules;
    } cases[] = {{1, 0}, {2, 1}};
    // Version 1 has neither rules nor a tab index, version 2 has the rules only. Both files are
    // made from a current one by lowering the version number and removing what that version did
    // not hold.
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(&component);
        QStringList lines = archive.Lines();
        SetObjectVersion(lines, "CFormComponent", c.version);
        // Removed in both cases, since neither version stores it. The loaded value must then be 0,
        // not the 7 that was saved.
        RemoveNumberKey(lines, "TabIndex");
        if (c.version < 2)
            TakeObject(lines, "validationcontainer");
        ASSERT_TRUE(archive.SetLines(lines));

        CTestComponent loaded;
        archive.Load(&loaded);
        // Name, caption and rectangle are read from both older versions, so this holds without the
        // missing parts.
        EXPECT_TRUE(loaded.Compare(&component)) << c.version;
        EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), c.rules) << c.version;
        EXPECT_EQ(loaded.GetTabIndex(), 0) << c.version;
        // The page id sits in its own object, which the edits leave in place.
        EXPECT_EQ(loaded.GetPageID(), 3u) << c.version;
    }
}

TEST(FormComponentTest, PageIdBeforeAfterOrNowhere)
{
    CTestComponent component;
    FillComponent(component);
    const struct
    {
        const char* where;
        quint32 pageId;
    } cases[] = {{"after", 3}, {"before", 3}, {"none", 0}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(&component);
        QStringList body = archive.BodyLines();
        const QString where = c.where;
        if (where != "after") {
            // TakeObject removes the lines from the body and returns them. For "none" they are
            // simply dropped.
            const QStringList pageObject = TakeObject(body, "FormElement");
            if (where == "before") {
                // Inserting at index 1 from the last line to the first keeps the block in order:
                // for lines a, b, c it inserts c, then b, then a.
                for (qsizetype i = pageObject.size() - 1; i >= 0; --i)
                    body.insert(1, pageObject[i]); // just inside "CFormComponent.3{"
            }
        }
        // What follows the component in a document.
        ASSERT_TRUE(archive.SetBodyLines(body + QStringList{"next.1{", "}"}));

        CTestComponent loaded;
        archive.Read([&](CAbstractArchiver* ar) {
            loaded.Load(ar);
            QString next;
            // Load has to stop exactly at the end of its own data. Without a page object after the
            // component, it must leave the following object unread, so its name is still the next
            // one here.
            CEnhArchiver(ar).ReadNextClassName(next);
            EXPECT_EQ(next, "next") << c.where;
        });
        // With no page object in the file, the page id stays at 0, the value of a new component.
        EXPECT_EQ(loaded.GetPageID(), c.pageId) << c.where;
        EXPECT_TRUE(loaded.Compare(&component)) << c.where;
        EXPECT_EQ(loaded.GetTabIndex(), 7) << c.where;
    }
}

// ---------------------------------------------------------------------------
// Custom widget

TEST_F(CustomWidgetTest, KindFacts)
{
    // A new widget instead of the fixture's filled one, because the last four checks expect empty
    // strings.
    CCustomFormWidget widget;
    EXPECT_EQ(widget.GetElementType(), eCustomFormWidget);
    EXPECT_EQ(widget.GetElementNamePrefix(), "Custom");
    EXPECT_EQ(widget.GetComponentName(), "CCustomFormWidget");
    EXPECT_EQ(CCustomFormWidget::GetObjectName(), "CCustomFormWidget");
    EXPECT_EQ(CCustomFormWidget::_getClassName(), "CCustomFormWidget");
    EXPECT_EQ(widget.IsField(), 1);
    EXPECT_EQ(widget.IsCloneable(), 1);
    EXPECT_FALSE(widget.SuggestSaving());
    EXPECT_TRUE(widget.GetTypeString().isEmpty());
    EXPECT_EQ(widget.GetValidationType(), eNoConversion);
    QString type;
    // Starts at a value other than the expected 100, so the check shows that GetFieldType really
    // sets it.
    int size = 7;
    widget.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);
    EXPECT_TRUE(widget.GetHTMLCode().isEmpty());
    EXPECT_TRUE(widget.GetCSSPath().isEmpty());
    EXPECT_TRUE(widget.GetJSFilePath().isEmpty());
    EXPECT_TRUE(widget.GetJSInitCode().isEmpty());
}

TEST_F(CustomWidgetTest, SetScriptTrimsTheInitCodeOnly)
{
    // Blanks surround all three values. Both paths must keep them, while the init code loses its
    // leading and trailing white space, line breaks and tab included.
    m_widget.SetScript(" a.js ", " b.css ", " \r\n\t$('#m').show();\n  \r\n");
    EXPECT_EQ(m_widget.GetJSFilePath(), " a.js ");
    EXPECT_EQ(m_widget.GetCSSPath(), " b.css ");
    EXPECT_EQ(m_widget.GetJSInitCode(), "$('#m').show();");

    CRecordingElementWriter writer;
    m_widget.GenerateDivBasedCode(&writer);
    // The init code is the last call, after the includes. The trimmed text stands between two
    // script comments, each on a line of its own.
    EXPECT_EQ(writer.GetCalls().last(), "AddJQueryCode(\r\n//Custom Widget's Javascript Init Code \r\n"
                                        "$('#m').show();\r\n//Custom Widget's code end)");
}

TEST_F(CustomWidgetTest, PositionedLayout)
{
    CRecordingElementWriter writer;
    m_widget.GenerateDivBasedCode(&writer);
    // The container's id is the widget's name with "_container" added. The markup goes in as it
    // is, with its & not escaped, and the files and init code follow once the container is closed.
    const QStringList expected = {
        "StartTag(div)",
        "AddAttribute(id,map_container)",
        "PositionElement(map_container,(5,40,305,240),1,1,1)",
        "AddText(<div id=\"m\">Map & more</div>)",
        "EndTag()",
        "IncludeJSFile(js/map.js,0)",
        "IncludeStylesheetFile(css/map.css,0,0)",
        "AddJQueryCode(\r\n//Custom Widget's Javascript Init Code \r\ninitMap('m');\r\n"
        "//Custom Widget's code end)"};
    EXPECT_EQ(writer.GetCalls(), expected);

    CPageElementWriter html("order");
    // The section offset is taken off the top edge: 40 - 30 gives top:10px. Left stays 5, and
    // width and height come from the edges, 305 - 5 = 300 and 240 - 40 = 200.
    html.SetSectionOffset(30);
    m_widget.GenerateDivBasedCode(&html);
    EXPECT_EQ(
        html.GetHtml(),
        "<div id='map_container' style='position:absolute;left:5px;top:10px;width:300px;height:200px'><div "
        "id=\"m\">Map & more</div></div>\r\n");
    EXPECT_EQ(html.GetIncludes(), QStringList({"js/map.js", "css/map.css"}));
    EXPECT_TRUE(html.GetErrors().isEmpty());
}

TEST_F(CustomWidgetTest, WithoutFilesAndInitCodeOnlyContainerAndMarkup)
{
    // Init code made of white space alone is trimmed to nothing and then counts as absent, so no
    // script call is made. Empty paths likewise lead to no include calls.
    m_widget.SetScript("", "", " \r\n ");
    EXPECT_TRUE(m_widget.GetJSInitCode().isEmpty());
    CRecordingElementWriter writer;
    m_widget.GenerateDivBasedCode(&writer);
    const QStringList expected = {"StartTag(div)", "AddAttribute(id,map_container)",
                                  "PositionElement(map_container,(5,40,305,240),1,1,1)",
                                  "AddText(<div id=\"m\">Map & more</div>)", "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(CustomWidgetTest, TableLayoutPutsTheMarkupBesideTheCaption)
{
    CPageElementWriter html("order");
    m_widget.GenerateCode(&html);
    // In this layout the table cell holds the markup directly: there is no container div, and the
    // rectangle plays no part in the output.
    EXPECT_EQ(html.GetHtml(), "<tr >\r\n"
                              "   <td align='right' class='normal_field'>Where</td>\r\n"
                              "   <td class='element_label'><div id=\"m\">Map & more</div></td>\r\n"
                              "</tr>\r\n");
    EXPECT_EQ(html.GetIncludes(), QStringList({"js/map.js", "css/map.css"}));
    // The ready handler holds the init code, trimmed and indented.
    EXPECT_EQ(html.GetScript(), "jQuery(function($)\r\n"
                                "{\r\n"
                                "   //Custom Widget's Javascript Init Code \r\n"
                                "   initMap('m');\r\n"
                                "   //Custom Widget's code end\r\n"
                                "});\r\n");
    EXPECT_TRUE(html.AllTagsClosed());
    EXPECT_TRUE(html.GetErrors().isEmpty());

    // A required rule marks the caption and puts the error placeholder first.
    m_widget.GetValidationContainer()->AddValidation(eValidationReqdField, &m_widget);
    CRecordingElementWriter writer;
    // Clearing files and init code keeps their calls out of the list, which then ends with the
    // row.
    m_widget.SetScript("", "", "");
    m_widget.GenerateCode(&writer);
    // The call for the error placeholder takes the widget's name and comes inside the column, just
    // before the markup.
    const QStringList expected = {"StartRow()",
                                  "AddElementCaption(0,3,0,1,Where,)",
                                  "StartColumn(0,0,0)",
                                  "SetStyleType(3)",
                                  "AddCodeBeforeElementTag(map)",
                                  "AddText(<div id=\"m\">Map & more</div>)",
                                  "EndColumn()",
                                  "EndRow()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(CustomWidgetTest, CompareAndCopy)
{
    // The widget adds its markup, both paths and the init code to what the base compares. Letter
    // case counts in each of them, as in css/Map.css against css/map.css. The tab index is
    // ignored, as in the base.
    const struct
    {
        void (*change)(CCustomFormWidget&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CCustomFormWidget&) {}, true, "a copy"},
        {[](CCustomFormWidget& w) { w.SetHTML("<div id=\"m\">map & more</div>"); }, false, "markup"},
        {[](CCustomFormWidget& w) { w.SetScript("js/map2.js", "css/map.css", "initMap('m');"); }, false,
         "script"},
        {[](CCustomFormWidget& w) { w.SetScript("js/map.js", "css/Map.css", "initMap('m');"); }, false,
         "css"},
        {[](CCustomFormWidget& w) { w.SetScript("js/map.js", "css/map.css", "initMap();"); }, false,
         "init code"},
        {[](CCustomFormWidget& w) { w.SetCaption("where"); }, false, "caption"},
        {[](CCustomFormWidget& w) { w.SetTabIndex(3); }, true, "tab index"},
    };
    for (const auto& c : cases) {
        CCustomFormWidget other;
        ASSERT_EQ(m_widget.CopyTo(&other), 1);
        c.change(other);
        EXPECT_EQ(m_widget.Compare(&other), c.equal) << c.what;
    }
    CTestComponent notAWidget;
    // The target is a component but not a widget. The copy is refused before the base's data is
    // written, so the name stays empty.
    EXPECT_EQ(m_widget.CopyTo(&notAWidget), 0);
    EXPECT_TRUE(notAWidget.GetName().isEmpty());
    EXPECT_FALSE(m_widget.Compare(&notAWidget));
}

TEST_F(CustomWidgetTest, CloneThroughTheComponentFactory)
{
    // Clone depends on the factory knowing the widget, so that is tried first and the test is
    // skipped if nothing is made. The unique_ptr frees the trial object.
    std::unique_ptr<CFormElement> made(CFormComponentFactory().CreateComponent("CCustomFormWidget"));
    if (made == nullptr)
        GTEST_SKIP() << "the component factory does not create custom widgets yet";
    m_widget.SetTabIndex(4);
    m_widget.SetPageID(2);
    m_widget.GetValidationContainer()->AddValidation(eValidationReqdField, &m_widget);
    std::unique_ptr<CFormElement> clone(m_widget.Clone());
    // Clone returns the base type. The cast gives null both for a failed clone and for an object
    // of another class, so one assertion covers both.
    auto* copy = dynamic_cast<CCustomFormWidget*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_widget.Compare(copy));
    EXPECT_EQ(copy->GetTabIndex(), 4);
    // Cloning leaves the page id behind, just as CopyTo does, while tab index and rules come
    // along.
    EXPECT_EQ(copy->GetPageID(), 0u);
    EXPECT_EQ(copy->GetValidationContainer()->GetCount(), 1);
}

TEST_F(CustomWidgetTest, SaveAndLoad)
{
    // A line break inside the markup must survive an archive that is itself made of lines.
    m_widget.SetHTML("<p>line one</p>\n<p>line two</p>");
    m_widget.SetTabIndex(2);
    m_widget.SetPageID(5);
    CTestArchive archive;
    archive.Save(&m_widget);
    const QStringList body = archive.BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body.first(), "CCustomFormWidget.1{");
    const QStringList keys = {"HTMLCode:", "CSSPath:", "ScriptPath:", "JavaScriptInitCode:"};
    // The same ordered scan as for the base: each key must appear after the one before it.
    qsizetype previous = 0;
    for (const QString& key : keys) {
        qsizetype at = previous + 1;
        while (at < body.size() && !body[at].startsWith(key))
            ++at;
        ASSERT_LT(at, body.size()) << key.toStdString();
        previous = at;
    }
    // The base's data is saved as a separate object directly after the widget's own, not inside
    // it.
    EXPECT_EQ(FindObject(body, "CFormComponent"), ObjectEnd(body, FindObject(body, "CCustomFormWidget")) + 1);

    CCustomFormWidget loaded;
    archive.Load(&loaded);
    // Compare covers the markup, paths, init code, name, caption and rectangle; tab index and page
    // id need the checks at the end.
    EXPECT_TRUE(loaded.Compare(&m_widget));
    EXPECT_EQ(loaded.GetHTMLCode(), "<p>line one</p>\n<p>line two</p>");
    EXPECT_EQ(loaded.GetJSFilePath(), "js/map.js");
    EXPECT_EQ(loaded.GetCSSPath(), "css/map.css");
    EXPECT_EQ(loaded.GetJSInitCode(), "initMap('m');");
    EXPECT_EQ(loaded.GetTabIndex(), 2);
    EXPECT_EQ(loaded.GetPageID(), 5u);
}
