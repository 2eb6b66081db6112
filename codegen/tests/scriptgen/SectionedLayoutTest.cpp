#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "CheckboxGroup.h"
#include "Conditions.h"
#include "ElementCodeWriter.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "GroupItems.h"
#include "HTMLCodeGen.h"
#include "MakerTestSupport.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "SectionedLayout.h"
#include "ServerSideData.h"
#include "TextBox.h"
#include "VisualElements.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

using namespace makertest;

namespace {

// The first tag on the line of the code that holds the text; empty when no
// line does.
QString LineWith(const QString& code, const QString& text)
{
    for (const QString& line : code.split("\r\n")) {
        if (line.contains(text)) {
            const QString tag = line.trimmed();
            return tag.left(tag.indexOf(u'>') + 1);
        }
    }
    return QString();
}

class SectionedLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Inline positions show each element's place in its own tag.
        ASSERT_TRUE(SetMakerSettings(true, m_dir.path()));
        m_form.SetFormName("contact");
        m_form.GetServerSideData()->GetSecurityData()->EnableSecurityValidations(false);
        m_page = m_form.GetPageContainer()->GetCreatePage(0);
        m_page->SetPageSize(400, 500);
    }
    void TearDown() override
    {
        SetPositionInline(false);
        BvnRemoveAppSettingValue("JSFilesLocation");
    }

    CTextBox* AddTextBox(const QString& name, int top, int height = 22)
    {
        auto* box = new CTextBox;
        box->SetName(name);
        box->SetElementRect(20, top, 220, top + height);
        m_form.GetElementContainer()->AddElement(box);
        return box;
    }

    CFormSectionData* AddSection(CFormPage* page, int top, int bottom)
    {
        auto* section = new CFormSectionData;
        section->SetRect(top, bottom);
        page->AddSection(section);
        return section;
    }

    QString FormCode(int pageIndex = 0)
    {
        CFormCodeGenHelper context(&m_form, &m_writer, &m_control);
        CMultiSectionFormMaker maker(&context);
        maker.SetPageIndex(pageIndex);
        CHTMLCodeGen* code = maker.GetFormCode();
        EXPECT_NE(code, nullptr);
        return code ? code->GenerateCode() : QString();
    }

    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    CFormData m_form;
    CFormPage* m_page = nullptr;
    CRecordingScriptWriter m_writer;
    CMakerControl m_control;
};

} // namespace

TEST_F(SectionedLayoutTest, OneSectionGivesThreeDivisionsAndPlacesElementsRelativeToThem)
{
    CFormSectionData* section = AddSection(m_page, 100, 300);
    CConditionalValidation condition;
    condition.SetData("above", eCondNotEmpty, QString());
    section->GetConditions()->Add(&condition);
    AddTextBox("above", 20);
    AddTextBox("inside", 150);
    AddTextBox("crossing", 290);
    AddTextBox("onTheEdge", 300);
    // Past the page's side: in the division its top lies in, all the same.
    AddTextBox("beside", 40)->SetElementRect(380, 40, 580, 62);
    // Below the page: in no division.
    AddTextBox("below", 520);

    const QString code = FormCode();
    ExpectMatchesGolden("scriptgen/makers/sectioned_form.html", code);

    EXPECT_EQ(LineWith(code, "formsection_0_0"),
              "<div id='formsection_0_0' style='width:400px;height:100px;position:relative;z-index:1000'>");
    // The section holds an element that runs out of its bottom: it stands
    // above the division after it.
    EXPECT_EQ(LineWith(code, "formsection_0_100"),
              "<div id='formsection_0_100' style='width:400px;height:200px;position:relative;z-index:1001'>");
    EXPECT_EQ(LineWith(code, "formsection_0_300"),
              "<div id='formsection_0_300' style='width:400px;height:200px;position:relative;z-index:1000'>");
    // The three divisions and the one of the elements below the page.
    EXPECT_EQ(code.count("<div id='formsection_"), 4);
    // Inside the section the element's top counts from the section's top.
    EXPECT_TRUE(LineWith(code, "id='inside_container'").contains("top:50px")) << code.toStdString();
    EXPECT_TRUE(LineWith(code, "id='above_container'").contains("top:20px"));
    // Across a boundary: in the division its top lies in, so that it moves
    // and hides with it; on a boundary: in the division below.
    const QString crossing = LineWith(code, "id='crossing_container'");
    EXPECT_TRUE(crossing.contains("top:190px")) << crossing.toStdString();
    EXPECT_GT(code.indexOf("id='crossing_container'"), code.indexOf("id='formsection_0_100'"));
    EXPECT_LT(code.indexOf("id='crossing_container'"), code.indexOf("id='formsection_0_300'"));
    EXPECT_EQ(code.count("id='crossing_container'"), 1);
    EXPECT_TRUE(LineWith(code, "id='onTheEdge_container'").contains("top:0px")) << code.toStdString();
    EXPECT_GT(code.indexOf("id='onTheEdge_container'"), code.indexOf("id='formsection_0_300'"));
    EXPECT_EQ(code.count("id='onTheEdge_container'"), 1);
    // Past the page's side: hidden and moved with its division.
    EXPECT_GT(code.indexOf("id='beside_container'"), code.indexOf("id='formsection_0_0'"));
    EXPECT_LT(code.indexOf("id='beside_container'"), code.indexOf("id='formsection_0_100'"));
    EXPECT_TRUE(LineWith(code, "id='beside_container'").contains("top:40px"));
    // Below the page: after all divisions with its page position, in a
    // division of no size at the page's corner above the divisions, which
    // would take its clicks.
    EXPECT_EQ(LineWith(code, "formsection_0_across"),
              "<div id='formsection_0_across' style='position:absolute;left:0px;top:0px;z-index:1003'>");
    EXPECT_GT(code.indexOf("id='below_container'"), code.indexOf("id='formsection_0_across'"));
    EXPECT_TRUE(LineWith(code, "id='below_container'").contains("top:520px"));
    // The section's show-script addresses its division.
    EXPECT_TRUE(code.contains("$('#formsection_0_100').dispCondition(")) << code.toStdString();
    EXPECT_TRUE(m_control.Errors.isEmpty());
}

// A box from 40 to 300 around a section from 110 to 200 and a line across
// the page's right edge run out of their divisions; a label and a box fit in
// theirs. None lifts its division; those running out let clicks through.
TEST_F(SectionedLayoutTest, DecorationsLiftNoDivisionAndLetClicksThroughWhereTheyRunOut)
{
    AddSection(m_page, 110, 200);
    AddTextBox("name", 60);
    AddTextBox("detail", 150);
    const auto add = [this](CFormElement* element, const QString& name, int left, int top, int right,
                            int bottom) {
        element->SetName(name);
        element->SetElementRect(left, top, right, bottom);
        m_form.GetElementContainer()->AddElement(element);
    };
    add(new CBoxElement, "around", 10, 40, 370, 300);
    add(new CBoxElement, "within", 10, 120, 370, 190);
    add(new CFieldLabel, "label_detail", 230, 150, 330, 170);
    add(new CHorizLine, "beyond", 10, 320, 450, 326);

    const QString code = FormCode();
    for (const char* division : {"formsection_0_0", "formsection_0_110", "formsection_0_200"})
        EXPECT_TRUE(LineWith(code, division).endsWith("z-index:1000'>")) << division << "\n"
                                                                         << code.toStdString();
    EXPECT_EQ(LineWith(code, "around_clickthrough"),
              "<div id='around_clickthrough' style='pointer-events:none'>");
    // The box is the one element in it.
    const int wrapper = code.indexOf("id='around_clickthrough'");
    const int box = code.indexOf("id='around'");
    EXPECT_EQ(code.mid(wrapper, box - wrapper).count("<div"), 1) << code.toStdString();
    EXPECT_EQ(code.mid(wrapper, code.indexOf("id='formsection_0_110'") - wrapper).count("</div>"), 3);
    // In the division its top lies in, placed relative to it.
    EXPECT_LT(code.indexOf("id='around_clickthrough'"), code.indexOf("id='formsection_0_110'"));
    EXPECT_TRUE(LineWith(code, "id='around'").contains("top:40px")) << code.toStdString();
    // Beside the page, above the divisions.
    EXPECT_GT(code.indexOf("id='beyond_clickthrough'"), code.indexOf("id='formsection_0_across'"));
    EXPECT_FALSE(code.contains("within_clickthrough"));
    EXPECT_FALSE(code.contains("label_detail_clickthrough"));
}

// Sections one below the other, each with a field running out of its bottom
// into the next: each division stands above the next, so that no division
// after it takes the clicks on the part running into it.
TEST_F(SectionedLayoutTest, DivisionsWithFieldsRunningOutStandAboveTheDivisionsAfterThem)
{
    AddSection(m_page, 60, 120);
    AddSection(m_page, 120, 180);
    AddSection(m_page, 180, 240);
    AddTextBox("first", 50);
    AddTextBox("one", 110);
    AddTextBox("three", 230);
    // A group whose second item runs out of the second section.
    auto* group = new CCheckboxGroup;
    group->SetName("colours");
    group->AddItem(0, "Red", "red")->SetElementRect(20, 130, 120, 150);
    group->AddItem(0, "Green", "green")->SetElementRect(20, 170, 120, 190);
    m_form.GetElementContainer()->AddElement(group);

    const QString code = FormCode();
    const QStringList expected = {
        "formsection_0_0' style='width:400px;height:60px;position:relative;z-index:1004'>",
        "formsection_0_60' style='width:400px;height:60px;position:relative;z-index:1003'>",
        "formsection_0_120' style='width:400px;height:60px;position:relative;z-index:1002'>",
        "formsection_0_180' style='width:400px;height:60px;position:relative;z-index:1001'>",
        "formsection_0_240' style='width:400px;height:260px;position:relative;z-index:1000'>"};
    for (const QString& division : expected)
        EXPECT_TRUE(code.contains("<div id='" + division)) << division.toStdString() << "\n"
                                                           << code.toStdString();
}

TEST_F(SectionedLayoutTest, DivisionIdsCarryThePageIndex)
{
    m_form.GetPageContainer()->InsertPage(1, new CFormPage);
    CFormPage* second = m_form.GetPageContainer()->GetPage(1);
    second->SetPageSize(400, 500);
    AddSection(second, 100, 300);
    second->AddElement(AddTextBox("later", 150));

    const QString code = FormCode(1);
    for (const char* id : {"formsection_1_0", "formsection_1_100", "formsection_1_300"})
        EXPECT_TRUE(code.contains(QStringLiteral("<div id='%1'").arg(id))) << id << "\n"
                                                                           << code.toStdString();
    EXPECT_TRUE(LineWith(code, "id='later_container'").contains("top:50px"));
}

TEST_F(SectionedLayoutTest, SectionAtTheTopHasNoEmptyDivisionBefore)
{
    AddSection(m_page, 0, 200);
    AddSection(m_page, 200, 350);
    const QString code = FormCode();
    EXPECT_EQ(code.count("<div id='formsection_"), 3) << code.toStdString();
    EXPECT_EQ(LineWith(code, "formsection_0_0"),
              "<div id='formsection_0_0' style='width:400px;height:200px;position:relative;z-index:1000'>");
    EXPECT_TRUE(code.contains("<div id='formsection_0_200'"));
    EXPECT_TRUE(code.contains("<div id='formsection_0_350'"));
}

TEST_F(SectionedLayoutTest, OverlappingSectionsAreReportedWithThePageNumberAndStillWritten)
{
    AddSection(m_page, 100, 300);
    AddSection(m_page, 200, 400);
    const QString code = FormCode();
    EXPECT_EQ(m_control.Errors,
              QStringList{"Page 1: Sections are overlapping. The form sections should not overlap."});
    EXPECT_TRUE(code.contains("<div id='formsection_0_100'"));
    EXPECT_TRUE(code.contains("<div id='formsection_0_200'"));
}

TEST_F(SectionedLayoutTest, GroupPlacesItsItemsInTheirSection)
{
    AddSection(m_page, 100, 300);
    auto* group = new CCheckboxGroup;
    group->SetName("colours");
    group->AddItem(0, "Red", "red")->SetElementRect(20, 120, 120, 140);
    group->AddItem(0, "Green", "green")->SetElementRect(20, 150, 120, 170);
    m_form.GetElementContainer()->AddElement(group);

    const QString code = FormCode();
    // Placed once, inside the section, and not again after the sections.
    EXPECT_EQ(code.count("value='red'"), 1) << code.toStdString();
    EXPECT_TRUE(LineWith(code, "id='colours_0_container'").contains("top:20px")) << code.toStdString();
    EXPECT_TRUE(LineWith(code, "id='colours_1_container'").contains("top:50px"));
}

TEST_F(SectionedLayoutTest, SectionWriterWritesOneDivisionPerBoundaryPair)
{
    AddTextBox("inside", 120);
    AddTextBox("crossing", 240);
    const QList<int> boundaries = {0, 100, 250};
    CHTMLCodeGen html;
    CElementCodeGen writer(&html, &m_form, 1, &m_writer, &m_control);
    CSectionCodegen sections(&boundaries, m_form.GetElementContainer(), &writer, 300);
    sections.SetFreeHeightSection(1);
    EXPECT_TRUE(sections.GenerateCode());
    const QString code = html.GenerateCode();
    EXPECT_EQ(LineWith(code, "id='section_0'"),
              "<div id='section_0' style='width:300px;height:100px;position:relative'>");
    // The free-height section gets no height.
    EXPECT_EQ(LineWith(code, "id='section_100'"),
              "<div id='section_100' style='width:300px;position:relative'>");
    EXPECT_TRUE(LineWith(code, "id='inside_container'").contains("top:20px")) << code.toStdString();
    // Across the last boundary: in no section.
    EXPECT_FALSE(code.contains("crossing"));

    const QList<int> one = {0};
    CHTMLCodeGen empty;
    CElementCodeGen emptyWriter(&empty, &m_form, 1, &m_writer, &m_control);
    CSectionCodegen none(&one, m_form.GetElementContainer(), &emptyWriter, 300);
    EXPECT_TRUE(none.GenerateCode());
    EXPECT_TRUE(empty.GenerateCode().isEmpty());
}
