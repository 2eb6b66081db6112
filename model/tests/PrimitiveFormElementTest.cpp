/*
 * Checks the behaviour that form fields inherit from CPrimitiveFormElement: common data, table and
 * positioned markup, validation rules, comparing, copying and archiving. A small test field
 * supplies the input tag and a few hooks, and the fixture gives each test a fresh one named Email.
 * Markup is checked in two ways: a recording writer lists the calls the field makes, and the page
 * writer turns such calls into HTML. The archive tests save a field, in some cases edit the saved
 * lines, and load them into a second field. The document type is stored configuration, so SetUp
 * sets it before any markup is generated.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "EnhArchiver.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "PrimitiveFormElement.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "TextBox.h"
#include "ValidationKinds.h"

namespace {

using ModelTest::RemoveObject;

// A field kind whose input is one empty tag, so the base's own markup shows.
class CTestField : public CPrimitiveFormElement
{
public:
    EElementType GetElementType() override { return eTextBox; }
    QString GetElementNamePrefix() override { return "Field"; }
    int IsField() override { return 1; }
    // Notes the caption before passing the name on. SetCommonFormElementData reaches this override
    // through the virtual call, so the noted text shows whether the caption was already in place
    // when the name was set.
    void SetName(const QString& name) override
    {
        m_captionWhenNamed = GetCaption();
        CPrimitiveFormElement::SetName(name);
    }
    // Opens and closes the tag with nothing in between. The positioned layout needs the two halves
    // apart, because it adds its own attributes between them.
    void GenerateElementTag(IElementCodeGen* writer) override
    {
        StartElementTag(writer);
        EndElementTag(writer);
    }
    // Leaves the input tag open for further attributes, so whoever calls this has to call
    // EndElementTag afterwards.
    void StartElementTag(IElementCodeGen* writer) override
    {
        writer->StartTag("input");
        writer->AddAttribute("name", GetName());
    }
    void EndElementTag(IElementCodeGen* writer) override { writer->CloseTag(); }
    // Lets a test choose the vertical alignment of a caption on the left. In the table cases the
    // captions above and to the right keep their own alignment even when this says top.
    IElementCodeGen::EValignment GetPlaceLeftVAlignment() override { return m_leftValign; }
    // Reports false for an empty class, so a field with the default m_class gets no class
    // attribute in the positioned layout.
    bool GetCSSClassName(QString& className) override
    {
        className = m_class;
        return !m_class.isEmpty();
    }
    // Forwards to the inherited AddLabel with a free choice of id and text, so its escaping can be
    // checked apart from the field's own caption.
    void WriteLabel(IElementCodeGen* writer, const QString& id, const QString& text)
    {
        AddLabel(writer, id, text);
    }

    IElementCodeGen::EValignment m_leftValign = IElementCodeGen::eValignNone;
    QString m_class;
    QString m_captionWhenNamed;
};

// The calls that CTestField's tag records for a field named Email. The expected lists of the table
// layout share this run and differ in what surrounds it.
const QStringList kInputCalls = {"StartTag(input)", "AddAttribute(name,Email)", "CloseTag()"};

// Joins the parts in the order given; an empty part adds nothing.
QStringList Concat(std::initializer_list<QStringList> parts)
{
    QStringList all;
    for (const QStringList& part : parts)
        all += part;
    return all;
}

// Google Test builds a new fixture object for each test, so changes to m_field, its rules or its
// rectangle do not reach the next test.
class PrimitiveFormElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected markup ends the input tag without a closing slash, which is HTML and not
        // XHTML style. If the setting cannot be saved the test stops here, as the markup could
        // then follow another document type.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The caption holds bold tags of its own, which lets the layout tests show that a caption
        // goes out unescaped.
        m_field.SetCommonFormElementData("Email", "Your <b>email</b>", ePlaceCaptionLeft, 0);
    }

    CTestField m_field;
};

} // namespace

TEST_F(PrimitiveFormElementTest, NewFieldDefaults)
{
    CTestField field;
    // Each of the four variables starts with something other than the expected default, so a
    // getter that left one untouched would fail the test.
    QString name = "x", caption = "x";
    EPlaceCaption placement = ePlaceCaptionAbove;
    int showHelpTip = 1;
    field.GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_EQ(placement, ePlaceCaptionLeft);
    EXPECT_EQ(showHelpTip, 0);
    EXPECT_TRUE(field.GetElementRect().IsNullRect());
    EXPECT_EQ(field.GetTabIndex(), 0);
    EXPECT_EQ(field.IsValidationsPresent(), 0);
    EXPECT_TRUE(field.IsTabIndexSupported());
    EXPECT_TRUE(field.SuggestSaving());
    // Both calls must give the same address: the pointer leads to the field's own rectangle, which
    // is how later tests set the z-order in place.
    EXPECT_EQ(field.GetElementRectPtr(), field.GetElementRectPtr());
    // The container exists from the start and is merely empty, so a rule can be added to a new
    // field straight away.
    EXPECT_EQ(field.GetValidationContainer()->GetCount(), 0);
}

TEST_F(PrimitiveFormElementTest, CommonDataSetsTheNameLastThroughSetName)
{
    CTestField field;
    field.SetCommonFormElementData("Phone", "Your phone", ePlaceCaptionRight, 1);
    // An empty text here would mean that the name went in before the caption. A subclass whose
    // SetName looks at the caption depends on this order.
    EXPECT_EQ(field.m_captionWhenNamed, "Your phone");
    QString name, caption;
    EPlaceCaption placement = ePlaceCaptionLeft;
    int showHelpTip = 0;
    field.GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_EQ(name, "Phone");
    EXPECT_EQ(caption, "Your phone");
    EXPECT_EQ(placement, ePlaceCaptionRight);
    EXPECT_EQ(showHelpTip, 1);
}

// SetElementRect takes the four edges and no z-order. The 6 is set first and must still be there
// afterwards, so moving or resizing a field does not change its stacking.
TEST_F(PrimitiveFormElementTest, SetElementRectKeepsTheZorder)
{
    m_field.GetElementRectPtr()->SetZorder(6);
    m_field.SetElementRect(10, 20, 160, 42);
    const CElementRect rect = m_field.GetElementRect();
    EXPECT_EQ(rect.GetRect(), CRect(10, 20, 160, 42));
    EXPECT_EQ(rect.GetZorder(), 6);
}

// Compares GenerateCode with the exact list of writer calls. The first three numbers of
// AddElementCaption are column span, horizontal and vertical alignment: a caption above records
// 2,1,3, and in the next test the page writer shows this as colspan 2, left and bottom. A caption
// on the left records 3 for right alignment.
TEST_F(PrimitiveFormElementTest, TableLayoutRowsByCaptionPlacement)
{
    const struct
    {
        // Kept as int so that the table can hold values outside the enum. For 0, 4 and -1 the
        // expected list is empty: not even a StartRow may be written.
        int placement;
        IElementCodeGen::EValignment leftValign;
        QStringList calls;
    } cases[] = {
        {ePlaceCaptionLeft, IElementCodeGen::eValignNone,
         Concat({{"StartRow()", "AddElementCaption(0,3,0,2,Your <b>email</b>,Email)", "StartColumn(0,0,0)",
                  "SetStyleType(3)"},
                 kInputCalls,
                 {"EndColumn()", "EndRow()"}})},
        {ePlaceCaptionLeft, IElementCodeGen::eValignTop,
         Concat({{"StartRow()", "AddElementCaption(0,3,1,2,Your <b>email</b>,Email)", "StartColumn(0,0,0)",
                  "SetStyleType(3)"},
                 kInputCalls,
                 {"EndColumn()", "EndRow()"}})},
        {ePlaceCaptionAbove, IElementCodeGen::eValignTop,
         Concat({{"StartRow()", "AddElementCaption(2,1,3,2,Your <b>email</b>,Email)", "EndRow()",
                  "StartRow()", "StartColumn(0,0,0)", "EndColumn()", "StartColumn(0,0,0)", "SetStyleType(3)"},
                 kInputCalls,
                 {"EndColumn()", "EndRow()"}})},
        {ePlaceCaptionRight, IElementCodeGen::eValignTop,
         Concat({{"StartRow()", "StartColumn(0,3,0)", "SetStyleType(3)"},
                 kInputCalls,
                 {"EndColumn()", "AddElementCaption(0,1,0,2,Your <b>email</b>,Email)", "EndRow()"}})},
        {0, IElementCodeGen::eValignNone, {}},
        {4, IElementCodeGen::eValignNone, {}},
        {-1, IElementCodeGen::eValignNone, {}},
    };
    for (const auto& c : cases) {
        m_field.SetCaptionPlace(static_cast<EPlaceCaption>(c.placement));
        m_field.m_leftValign = c.leftValign;
        // A new writer for each case keeps the recorded list to the calls of that case.
        CRecordingElementWriter writer;
        m_field.GenerateCode(&writer);
        EXPECT_EQ(writer.GetCalls(), c.calls) << "placement " << c.placement << " valign " << c.leftValign;
    }
}

// The caption cell spans both columns of the first row. The second row then begins with an empty
// cell, so the input lands in the same column as the inputs of fields whose caption is on the
// left.
TEST_F(PrimitiveFormElementTest, CaptionAboveWritesTwoRowsWithTheCaptionAcrossBoth)
{
    m_field.SetCaptionPlace(ePlaceCaptionAbove);
    CPageElementWriter writer("order");
    m_field.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                "   <td colspan='2' align='left' valign='bottom' class='normal_field'><label "
                                "for='Email'>Your <b>email</b></label></td>\r\n"
                                "</tr>\r\n"
                                "<tr >\r\n"
                                "   <td ></td>\r\n"
                                "   <td class='element_label'>\r\n"
                                "      <input name='Email'>\r\n"
                                "   </td>\r\n"
                                "</tr>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('\n').toStdString();
}

// Generates the same field twice while its rules build up, a length rule first and a required rule
// second. The caption class changes from normal_field to required_field and the indicator appears
// inside the label, after the caption text. The error placeholder is the same both times.
TEST_F(PrimitiveFormElementTest, RequiredRuleMarksTheCaptionAndAddsTheErrorPlaceholder)
{
    CValidationContainer* rules = m_field.GetValidationContainer();
    rules->AddValidation(eValidationMaxLen, &m_field);
    {
        // A rule that does not make the field mandatory: normal caption, but
        // the error placeholder is there.
        CPageElementWriter writer("order", 1);
        // The indicator is set in this round too, so its absence from the markup below comes from
        // the kind of rule and not from a missing indicator.
        writer.SetMandatoryIndicator("<span>*</span>");
        m_field.GenerateCode(&writer);
        EXPECT_EQ(
            writer.GetHtml(),
            "<tr >\r\n"
            "   <td align='right' class='normal_field'><label for='Email'>Your <b>email</b></label></td>\r\n"
            "   <td class='element_label'>\r\n"
            "      <div id='order_Email_errorloc' class='error_strings'>%order_Email_errorloc%</div>\r\n"
            "      <input name='Email'>\r\n"
            "   </td>\r\n"
            "</tr>\r\n");
    }
    // The length rule stays in the container, so one required rule among others is enough to mark
    // the caption. The placeholder id joins form name and field name: order and Email give
    // order_Email_errorloc.
    rules->AddValidation(eValidationReqdField, &m_field);
    {
        CPageElementWriter writer("order", 1);
        writer.SetMandatoryIndicator("<span>*</span>");
        m_field.GenerateCode(&writer);
        EXPECT_EQ(
            writer.GetHtml(),
            "<tr >\r\n"
            "   <td align='right' class='required_field'><label for='Email'>Your "
            "<b>email</b><span>*</span></label></td>\r\n"
            "   <td class='element_label'>\r\n"
            "      <div id='order_Email_errorloc' class='error_strings'>%order_Email_errorloc%</div>\r\n"
            "      <input name='Email'>\r\n"
            "   </td>\r\n"
            "</tr>\r\n");
    }
}

TEST_F(PrimitiveFormElementTest, ErrorPlaceholderOnlyWithRules)
{
    for (const int placement : {ePlaceCaptionLeft, ePlaceCaptionAbove, ePlaceCaptionRight}) {
        m_field.SetCaptionPlace(static_cast<EPlaceCaption>(placement));
        // The rule added in the previous pass has to go first, or the check without rules would
        // find its placeholder.
        m_field.GetValidationContainer()->RemoveAll();
        CRecordingElementWriter without;
        m_field.GenerateCode(&without);
        EXPECT_FALSE(without.GetCalls().contains("AddCodeBeforeElementTag(Email)")) << placement;

        m_field.GetValidationContainer()->AddValidation(eValidationMinLen, &m_field);
        CRecordingElementWriter with;
        m_field.GenerateCode(&with);
        // Right before the input tag.
        const qsizetype at = with.GetCalls().indexOf("AddCodeBeforeElementTag(Email)");
        // indexOf gives -1 when the call is missing, and at + 1 would then be 0 and point to an
        // unrelated call. Past the end of the list, value() returns an empty string.
        ASSERT_GE(at, 0) << placement;
        EXPECT_EQ(with.GetCalls().value(at + 1), "StartTag(input)") << placement;
    }
}

// The positioned layout wraps the input in a container div. The field opens its tag through
// StartElementTag, then come tab index, class and float style, and EndElementTag closes it.
// Attributes can be added only while the tag is open, so these three calls must stay ahead of
// CloseTag.
TEST_F(PrimitiveFormElementTest, PositionedLayoutCalls)
{
    m_field.SetElementRect(10, 20, 160, 42);
    m_field.SetTabIndex(4);
    m_field.m_class = "bvn_test";
    CRecordingElementWriter writer;
    m_field.GenerateDivBasedCode(&writer);
    const QStringList expected = {"StartTag(div)",
                                  "AddAttribute(id,Email_container)",
                                  "PositionElement(Email_container,(10,20,160,42),1,0,1)",
                                  "StartTag(input)",
                                  "AddAttribute(name,Email)",
                                  "AddTabIndex(4)",
                                  "AddAttribute(class,bvn_test)",
                                  "FloatElement(Email,(10,20,160,42),null,1,1)",
                                  "CloseTag()",
                                  "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

// Follows the rectangle into the styles. The container keeps left 10, and its top is 120 less the
// section offset 100, which gives 20. The input gets width 160 - 10 = 150 and height 142 - 120 =
// 22.
TEST_F(PrimitiveFormElementTest, PositionedLayoutMarkupAndTabIndex)
{
    m_field.SetElementRect(10, 120, 160, 142);
    const struct
    {
        int tabIndex;
        // Zero and negative tab indexes write no attribute at all, while 7 is written as it is.
        QString tabAttribute;
    } cases[] = {{0, ""}, {-3, ""}, {7, " tabindex='7'"}};
    for (const auto& c : cases) {
        m_field.SetTabIndex(c.tabIndex);
        CPageElementWriter writer("order");
        writer.SetSectionOffset(100); // the container's top is relative to the section
        m_field.GenerateDivBasedCode(&writer);
        EXPECT_EQ(writer.GetHtml(),
                  "<div id='Email_container' style='position:absolute;left:10px;top:20px'>\r\n"
                  "   <input name='Email'" +
                      c.tabAttribute + " style='float:left;width:150px;height:22px'>\r\n</div>\r\n")
            << c.tabIndex;
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST_F(PrimitiveFormElementTest, PositionedLayoutWritesNoCaption)
{
    CPageElementWriter writer("order");
    m_field.GenerateDivBasedCode(&writer);
    // The search is case-sensitive. The field name Email, which does appear in the markup, has a
    // capital letter and cannot match, so a hit would have to come from the caption.
    EXPECT_FALSE(writer.GetHtml().contains("email"));
}

// AddLabel turns the ampersand, angle brackets and double quotes of its text into entities. The
// table layout differs: there the bold tags of the fixture's caption reach the page unchanged. The
// label's own id is the field id with _label added.
TEST_F(PrimitiveFormElementTest, LabelEscapesItsText)
{
    CPageElementWriter writer("order");
    m_field.WriteLabel(&writer, "Email", "a <b> & \"c\"");
    EXPECT_EQ(writer.GetHtml(), "<label for='Email' class='element_label' id='Email_label'>a &lt;b&gt; &amp; "
                                "&quot;c&quot;</label>\r\n");
}

// The field announces its name once and then hands over its rules in container order. Descriptor
// and message are compared with the rules themselves, so the test does not depend on their
// wording.
TEST_F(PrimitiveFormElementTest, ValidationsNameTheFieldFirst)
{
    CValidationContainer* rules = m_field.GetValidationContainer();
    rules->AddValidation(eValidationReqdField, &m_field);
    rules->AddValidation(eValidationMaxLen, &m_field);
    CRecordingValidationWriter writer("order");
    m_field.GenerateValidations(&writer);
    EXPECT_EQ(writer.GetCalls(), QStringList{"SetElementName(Email)"});
    ASSERT_EQ(writer.GetValidations().size(), 2);
    EXPECT_EQ(writer.GetValidations()[0].element, "Email");
    EXPECT_EQ(writer.GetValidations()[0].descriptor, rules->GetAt(0)->GetValidatorString());
    EXPECT_EQ(writer.GetValidations()[0].message, rules->GetAt(0)->GetErrorString());
    EXPECT_EQ(writer.GetValidations()[1].descriptor, rules->GetAt(1)->GetValidatorString());
}

// Destroy empties the rule container but leaves the container in place, so it can still be asked
// for its count.
TEST_F(PrimitiveFormElementTest, DestroyFreesTheRules)
{
    m_field.GetValidationContainer()->AddValidation(eValidationReqdField, &m_field);
    EXPECT_EQ(m_field.IsValidationsPresent(), 1);
    m_field.Destroy();
    EXPECT_EQ(m_field.IsValidationsPresent(), 0);
    EXPECT_EQ(m_field.GetValidationContainer()->GetCount(), 0);
}

// The base picks the onchange event and adds its own name, so the caller supplies just the writer
// and the script.
TEST_F(PrimitiveFormElementTest, ChangeHandlerOnChange)
{
    CRecordingElementWriter writer;
    m_field.AddOnChangeEventHandler(&writer, "check()");
    EXPECT_EQ(writer.GetCalls(), QStringList{"AddOnChangeEventHandler(Email,onchange,check())"});
}

// Each case copies m_field, makes one change and compares. The z-order counts as part of the
// rectangle. Tab index, rules and help tip are left out, so two fields that compare equal can
// still differ in these.
TEST_F(PrimitiveFormElementTest, CompareLooksAtNameCaptionPlacementAndRectangle)
{
    m_field.SetElementRect(1, 2, 3, 4);
    const struct
    {
        // Lambdas without captures convert to plain function pointers, so each change has to work
        // through its argument alone.
        void (*change)(CTestField&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CTestField&) {}, true, "a copy"},
        {[](CTestField& f) { f.SetName("email"); }, false, "name letter case"},
        {[](CTestField& f) { f.SetCaption("Your email"); }, false, "caption"},
        {[](CTestField& f) { f.SetCaptionPlace(ePlaceCaptionAbove); }, false, "placement"},
        {[](CTestField& f) { f.SetElementRect(1, 2, 3, 5); }, false, "rectangle"},
        {[](CTestField& f) { f.GetElementRectPtr()->SetZorder(2); }, false, "z-order"},
        {[](CTestField& f) { f.SetTabIndex(5); }, true, "tab index"},
        {[](CTestField& f) { f.GetValidationContainer()->AddValidation(eValidationReqdField, &f); }, true,
         "rules"},
        {[](CTestField& f) { f.GetHelpTipPtr()->SetHelpTip(1, "help"); }, true, "help tip"},
    };
    for (const auto& c : cases) {
        CTestField other;
        // The cast picks the CopyTo overload for primitive fields. The one for CFormElement takes
        // a target whose kind is not known beforehand and returns 0 when it does not fit.
        ASSERT_EQ(m_field.CopyTo(static_cast<CPrimitiveFormElement*>(&other)), 1);
        c.change(other);
        EXPECT_EQ(m_field.Compare(&other), c.equal) << c.what;
    }
}

TEST_F(PrimitiveFormElementTest, AnotherKindNeitherComparesNorCopies)
{
    // An element that is not a field, with the same name and caption.
    class CPlainElement : public CFormElement
    {
    public:
        EElementType GetElementType() override { return eTextBlock; }
        QString GetElementNamePrefix() override { return "Text"; }
        QString GetName() override { return "Email"; }
        void SetName(const QString&) override {}
        void SetCaption(const QString&) override {}
        QString GetCaption() override { return "Your <b>email</b>"; }
    } plain;
    EXPECT_FALSE(m_field.Compare(&plain));
    // A null element counts as different, so callers need no check of their own before comparing.
    EXPECT_FALSE(m_field.Compare(nullptr));
    EXPECT_EQ(m_field.CopyTo(static_cast<CFormElement*>(&plain)), 0);

    // Kinds compare only with their own kind.
    CTextBox box;
    // The text box and the decimal field get identical data, so the false results below can come
    // from their kinds alone. Compare is tried in both directions, as each call starts from a
    // different class.
    box.SetCommonFormElementData("Email", "Your <b>email</b>", ePlaceCaptionLeft, 0);
    CDecimalField number;
    number.SetCommonFormElementData("Email", "Your <b>email</b>", ePlaceCaptionLeft, 0);
    EXPECT_FALSE(box.Compare(&number));
    EXPECT_FALSE(number.Compare(&box));
    EXPECT_EQ(box.CopyTo(static_cast<CFormElement*>(&number)), 0);
}

// A clone takes over name, caption, placement, rectangle with z-order, tab index and rules. Help
// tip, help tip flag and page ID come out at 0 or empty although the source has them set, so code
// that duplicates a field has to set them again where it needs them.
TEST_F(PrimitiveFormElementTest, CloneKeepsFieldDataButNotTheHelpTip)
{
    CTextBox box;
    box.SetCommonFormElementData("Email", "Your email", ePlaceCaptionRight, 1);
    box.GetHelpTipPtr()->SetHelpTip(2, "Where we reply");
    box.SetElementRect(10, 20, 160, 42);
    box.GetElementRectPtr()->SetZorder(3);
    box.SetTabIndex(5);
    box.SetPageID(9);
    box.GetValidationContainer()->AddValidation(eValidationReqdField, &box);
    // AddValidation returns the index of the new rule. It is 1 here, since the required rule took
    // 0.
    const int maxLenAt = box.GetValidationContainer()->AddValidation(eValidationMaxLen, &box);
    box.GetValidationContainer()->GetAt(maxLenAt)->SetErrorString("Too long");

    std::unique_ptr<CFormElement> clone(box.Clone());
    ASSERT_NE(clone, nullptr);
    auto* copy = dynamic_cast<CTextBox*>(clone.get());
    ASSERT_NE(copy, nullptr);

    QString name, caption;
    EPlaceCaption placement = ePlaceCaptionLeft;
    // Neither the source's 1 nor the expected 0, so the value checked below must have been written
    // by the getter.
    int showHelpTip = -1;
    copy->GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_EQ(name, "Email");
    EXPECT_EQ(caption, "Your email");
    EXPECT_EQ(placement, ePlaceCaptionRight);
    EXPECT_EQ(showHelpTip, 0);
    EHelpTipFormat format = -1;
    QString help = "x";
    copy->GetHelpTipPtr()->GetHelpTip(format, help);
    EXPECT_EQ(format, 0);
    EXPECT_TRUE(help.isEmpty());
    EXPECT_TRUE(copy->GetElementRect().Compare(box.GetElementRect()));
    EXPECT_EQ(copy->GetTabIndex(), 5);
    EXPECT_EQ(copy->GetPageID(), 0u);

    // The rules are copies of their own.
    CValidationContainer* rules = copy->GetValidationContainer();
    ASSERT_EQ(rules->GetCount(), 2);
    EXPECT_EQ(rules->GetAt(0)->GetValidationType(), eValidationReqdField);
    EXPECT_EQ(rules->GetAt(1)->GetErrorString(), "Too long");
    // If the clone shared its rule objects with the source, the addresses would be equal and the
    // RemoveAll below would take the rules away from both.
    EXPECT_NE(rules->GetAt(1), box.GetValidationContainer()->GetAt(1));
    box.GetValidationContainer()->RemoveAll();
    EXPECT_EQ(rules->GetCount(), 2);
}

// The single rule of the source takes the place of the target's two. A merge of the lists would
// give 3.
TEST_F(PrimitiveFormElementTest, CopyToReplacesTheTargetsRules)
{
    m_field.GetValidationContainer()->AddValidation(eValidationMaxLen, &m_field);
    CTestField target;
    target.GetValidationContainer()->AddValidation(eValidationReqdField, &target);
    target.GetValidationContainer()->AddValidation(eValidationRegExp, &target);
    EXPECT_EQ(m_field.CopyTo(static_cast<CFormElement*>(&target)), 1);
    ASSERT_EQ(target.GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(target.GetValidationContainer()->GetAt(0)->GetValidationType(), eValidationMaxLen);
    // Copying onto itself changes nothing.
    EXPECT_EQ(m_field.CopyTo(static_cast<CPrimitiveFormElement*>(&m_field)), 1);
    // Source and target are one object here, so a copy that emptied its target before reading the
    // source would leave 0 rules.
    EXPECT_EQ(m_field.GetValidationContainer()->GetCount(), 1);
}

// Pins down which objects and keys a saved field contains and how they nest. The number in each
// opening line is that object's version. A field saves itself as version 3, which
// OlderObjectsLoadWithoutRectangleAndTabIndex lowers to 1 and 2.
TEST_F(PrimitiveFormElementTest, ArchiveObjectLayout)
{
    m_field.SetCaption("Your email");
    CTestArchive archive;
    archive.Save(&m_field);
    // Object openings, keys and closings, in order (the values here hold no
    // ':' or '{').
    QStringList skeleton;
    // Openings and closings are kept whole, and a key line is cut at its first colon, so size:0
    // becomes size. Text values stand on lines of their own that match neither test, and so they
    // drop out.
    for (const QString& line : archive.BodyLines()) {
        if (line.endsWith('{') || line == "}")
            skeleton << line;
        else if (line.contains(':'))
            skeleton << line.section(':', 0, 0);
    }
    const QStringList expected = {"PrimitiveFormElement.3{",
                                  "FormElement.1{",
                                  "PageID",
                                  "}",
                                  "name",
                                  "caption",
                                  "placeCaption",
                                  "showHelpTip",
                                  "helptip.1{",
                                  "format",
                                  "string",
                                  "}",
                                  "validationcontainer.1{",
                                  "size",
                                  "}",
                                  "CElementRect.1{",
                                  "left",
                                  "top",
                                  "right",
                                  "bottom",
                                  "zorder",
                                  "}",
                                  "TabIndex",
                                  "}"};
    EXPECT_EQ(skeleton, expected);
}

// Unlike a clone, a saved field keeps its help tip, help tip flag and page ID. The values differ
// from those of a new field, so a part that was not read back would show.
TEST_F(PrimitiveFormElementTest, SaveAndLoadEveryField)
{
    // The line break checks that a value of several lines survives in an archive that is itself
    // made of lines.
    m_field.SetCommonFormElementData("Email", "Your <b>email</b>\nsecond line", ePlaceCaptionRight, 1);
    m_field.GetHelpTipPtr()->SetHelpTip(2, "Where we reply");
    m_field.SetElementRect(10, 20, 160, 42);
    m_field.GetElementRectPtr()->SetZorder(3);
    m_field.SetTabIndex(8);
    m_field.SetPageID(4);
    m_field.GetValidationContainer()->AddValidation(eValidationReqdField, &m_field);
    m_field.GetValidationContainer()->AddValidation(eValidationMaxLen, &m_field);

    CTestArchive archive;
    archive.Save(&m_field);
    CTestField loaded;
    archive.Load(&loaded);

    QString name, caption;
    EPlaceCaption placement = ePlaceCaptionLeft;
    int showHelpTip = 0;
    loaded.GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_EQ(name, "Email");
    EXPECT_EQ(caption, "Your <b>email</b>\nsecond line");
    EXPECT_EQ(placement, ePlaceCaptionRight);
    EXPECT_EQ(showHelpTip, 1);
    EHelpTipFormat format = 0;
    QString help;
    loaded.GetHelpTipPtr()->GetHelpTip(format, help);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(help, "Where we reply");
    EXPECT_TRUE(loaded.GetElementRect().Compare(m_field.GetElementRect()));
    EXPECT_EQ(loaded.GetTabIndex(), 8);
    EXPECT_EQ(loaded.GetPageID(), 4u);
    ASSERT_EQ(loaded.GetValidationContainer()->GetCount(), 2);
    EXPECT_EQ(loaded.GetValidationContainer()->GetAt(1)->GetValidationType(), eValidationMaxLen);
    EXPECT_EQ(loaded.GetValidationContainer()->GetAt(1)->GetErrorString(),
              m_field.GetValidationContainer()->GetAt(1)->GetErrorString());
}

// Makes older files from a current one by lowering the version and taking out what that version
// lacks. Version 1 has neither rectangle nor tab index, version 2 has the rectangle. What is
// absent must load as an empty rectangle and a tab index of 0, with name and caption intact.
TEST_F(PrimitiveFormElementTest, OlderObjectsLoadWithoutRectangleAndTabIndex)
{
    m_field.SetElementRect(10, 20, 160, 42);
    m_field.SetTabIndex(8);
    const struct
    {
        int version;
        bool hasRect;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(&m_field);
        QStringList lines = archive.Lines();
        SetObjectVersion(lines, "PrimitiveFormElement", c.version);
        if (!c.hasRect)
            RemoveObject(lines, "CElementRect");
        // The tab index goes in both cases, because it belongs to version 3. The saved field had
        // 8, so the 0 expected below is the default of a new field.
        RemoveNumberKey(lines, "TabIndex");
        ASSERT_TRUE(archive.SetLines(lines));

        CTestField loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetName(), "Email") << c.version;
        EXPECT_EQ(loaded.GetCaption(), "Your <b>email</b>") << c.version;
        EXPECT_EQ(loaded.GetElementRect().GetRect(), c.hasRect ? CRect(10, 20, 160, 42) : CRect())
            << c.version;
        EXPECT_EQ(loaded.GetTabIndex(), 0) << c.version;
    }
}

// The object still says version 3, so the absent key cannot pass for an older layout, and loading
// has to stop with an error.
TEST_F(PrimitiveFormElementTest, LoadFailsOnAMissingKey)
{
    CTestArchive archive;
    archive.Save(&m_field);
    QStringList lines = archive.Lines();
    RemoveNumberKey(lines, "placeCaption");
    ASSERT_TRUE(archive.SetLines(lines));
    CTestField loaded;
    try {
        archive.Load(&loaded);
        // Reached when Load returns normally. FAIL records the failure and leaves the test at
        // once.
        FAIL() << "no exception";
    } catch (CArchiverExcepion* e) {
        EXPECT_EQ(e->GetError(), eArchiverLoad);
        // The archive throws a pointer to an exception object, so the handler that catches it has
        // to delete it.
        delete e;
    }
}
