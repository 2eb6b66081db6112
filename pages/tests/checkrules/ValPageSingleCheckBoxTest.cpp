/*
 * Checks that the page for a single check box turns its two opposite choices, should and should
 * not be selected, into at most one rule on the element. The fixture creates the page in a host
 * window with a counting sink; tests load the element, click, save, and compare the rules as text.
 * Another test creates the page for elements that take no rules and looks for its group box.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "SingleCheckBox.h"
#include "ValPageNoValidation.h"
#include "ValPageSingleCheckBox.h"
#include "ValPageTestSupport.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "WidgetPictures.h"
#include "checkrulesids.h"

namespace {
// The kinds of the element's rules, in order, with their error texts.
QStringList SingleBoxRules(CFormElement& element)
{
    // The kind is written as its number, so the expected strings depend on the values of the
    // kinds: "5:" begins a should-select rule and "4:" a should-not-select one.
    QStringList rules;
    CValidationContainer* container = element.GetValidationContainer();
    for (int i = 0; i < container->GetCount(); ++i)
        rules << QString::number(container->GetAt(i)->GetValidationType()) + u':' +
                     container->GetAt(i)->GetErrorString();
    return rules;
}

// A page created on a host as the validations page creates it.
class CSingleBoxPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(360, 200);
        m_page.Create(&m_host, nullptr, &m_sink);
        m_page.ShowPage();
        m_host.show();
        m_box.SetName(QStringLiteral("agree"));
        m_box.SetValue(QStringLiteral("yes"));
    }
    // The page became a child of m_host in Create but belongs to the fixture, so it is detached
    // before both are destroyed.
    void TearDown() override { m_page.setParent(nullptr); }
    QCheckBox* Box(int id) { return m_page.findChild<QCheckBox*>(QString::number(id)); }

    QWidget m_host;
    CValPageSingleCheckBox m_page;
    CCountingValSink m_sink;
    CSingleCheckBox m_box;
};
} // namespace

TEST_F(CSingleBoxPageTest, TickingOneBoxClearsTheOtherAndStoresItsRuleWithTheDefaultText)
{
    m_box.GetValidationContainer()->SetValidationOn(eValidationDontSelChk, &m_box);
    m_page.LoadElement(&m_box);
    EXPECT_EQ(m_sink.m_nUpdates, 0);
    EXPECT_FALSE(Box(IDC_CHECK_SHOULD_SELECT)->isChecked());
    EXPECT_TRUE(Box(IDC_CHECK_SHOULD_NOT_SELECT)->isChecked());
    BvnSaveWidgetPicture(&m_host, "checkrules");

    // The point lies on the indicator at the left end of the box.
    QTest::mouseClick(Box(IDC_CHECK_SHOULD_SELECT), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(Box(IDC_CHECK_SHOULD_SELECT)->isChecked());
    EXPECT_FALSE(Box(IDC_CHECK_SHOULD_NOT_SELECT)->isChecked());
    // One click changes two boxes, the ticked one and the one it clears, but counts as one report.
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    m_page.SaveElement(&m_box);
    // The list has a single entry: the rule loaded at the start has been replaced, not joined by a
    // second one. Its text is the default, built from the element's name.
    EXPECT_EQ(SingleBoxRules(m_box), QStringList{"5:Checkbox agree should be checked"});

    QTest::mouseClick(Box(IDC_CHECK_SHOULD_NOT_SELECT), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(m_sink.m_nUpdates, 2);
    m_page.SaveElement(&m_box);
    // Stops the test unless the one rule is of the kind the cast below takes for granted.
    ASSERT_EQ(SingleBoxRules(m_box), QStringList{"4:Can't proceed as you selected agree"});
    auto* rule = static_cast<CValidationDontSelChk*>(m_box.GetValidationContainer()->GetAt(0));
    // The page fills in the name and the value from the element, "agree" and "yes" as set in
    // SetUp.
    EXPECT_EQ(rule->GetCheckboxName(), "agree");
    EXPECT_EQ(rule->GetCheckboxValue(), "yes");

    // Clearing the ticked box drops its rule.
    QTest::mouseClick(Box(IDC_CHECK_SHOULD_NOT_SELECT), Qt::LeftButton, {}, QPoint(6, 8));
    m_page.SaveElement(&m_box);
    EXPECT_TRUE(SingleBoxRules(m_box).isEmpty());
}

TEST_F(CSingleBoxPageTest, LoadingAndStoringKeepsTheRulesAndTheirTexts)
{
    CValidationContainer* rules = m_box.GetValidationContainer();
    rules->SetValidationOn(eValidationShouldSelChk, &m_box);
    // Replaces the default text, so a save that made the rule anew instead of keeping it would
    // show up in the comparison.
    rules->GetAt(0)->SetErrorString(QStringLiteral("Please agree"));
    m_page.LoadElement(&m_box);
    m_page.SaveElement(&m_box);
    EXPECT_EQ(SingleBoxRules(m_box), QStringList{"5:Please agree"});
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}

TEST(ValPageNoValidation, SaysTheElementTakesNoRules)
{
    QWidget host;
    CValPageNoValidation page;
    // This page is created without a sink, as the test makes no changes that could be reported.
    page.Create(&host, nullptr, nullptr);
    page.ShowPage();
    host.resize(300, 120);
    host.show();
    auto* group = page.findChild<QGroupBox*>(QString::number(IDC_GROUP_NOVALIDATION));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(page.objectName(), "9929");
    BvnSaveWidgetPicture(&host, "checkrules");
    page.setParent(nullptr);
}
