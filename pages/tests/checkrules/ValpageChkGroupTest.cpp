/*
 * Drives the rule page of a checkbox group on a shown host widget and checks what loading, editing
 * and storing do to the group's validation rules. The fixture builds a group of Apple and Banana;
 * a test loads it into the page with LoadElement, works the controls found by their ids and writes
 * back with SaveElement. The outcome is read from the group's own validation container, while the
 * sink counts the updates that the page reports on the way.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "CheckboxGroup.h"
#include "ValPageTestSupport.h"
#include "ValidationKinds.h"
#include "ValpageChkGroup.h"
#include "WidgetPictures.h"
#include "checkrulesids.h"

namespace {
class CChkGroupPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(560, 220);
        m_page.Create(&m_host, nullptr, &m_sink);
        m_page.ShowPage();
        m_host.show();
        m_group.SetName(QStringLiteral("fruit"));
        m_group.AddItem(0, QStringLiteral("Apple"), QStringLiteral("a"));
        m_group.AddItem(0, QStringLiteral("Banana"), QStringLiteral("b"));
    }
    // The page is a member held by value, so it is taken off its parent here: the host must not
    // delete it as a child.
    void TearDown() override { m_page.setParent(nullptr); }
    // The page's controls carry their decimal id as object name. A wrong id or type gives null,
    // which the tests dereference unchecked.
    template <typename T> T* Control(int id) { return m_page.findChild<T*>(QString::number(id)); }
    // Flattens the container into "kind:text" strings, such as "3:two at least", so one comparison
    // covers the order, kind and text of the rules.
    QStringList Rules()
    {
        QStringList rules;
        CValidationContainer* container = m_group.GetValidationContainer();
        for (int i = 0; i < container->GetCount(); ++i)
            rules << QString::number(container->GetAt(i)->GetValidationType()) + u':' +
                         container->GetAt(i)->GetErrorString();
        return rules;
    }

    QWidget m_host;
    CValpageChkGroup m_page;
    CCountingValSink m_sink;
    CCheckboxGroup m_group;
};
} // namespace

TEST_F(CChkGroupPageTest, WithoutRulesBothLimitsShowOneDisabledAndStoringAddsNothing)
{
    m_page.LoadElement(&m_group);
    for (const int id : {IDC_EDIT_SELMIN, IDC_EDIT_SELMAX}) {
        EXPECT_EQ(Control<QLineEdit>(id)->text(), "1") << id;
        EXPECT_FALSE(Control<QLineEdit>(id)->isEnabled()) << id;
    }
    for (const int id : {IDC_COMBO_SHOULD_SELECT, IDC_COMBO_SHOULD_NOT_SELECT}) {
        EXPECT_EQ(Control<QComboBox>(id)->currentText(), "Select ...") << id;
        // Three entries: the "Select ..." prompt and the group's two items.
        EXPECT_EQ(Control<QComboBox>(id)->count(), 3) << id;
    }
    m_page.SaveElement(&m_group);
    EXPECT_TRUE(Rules().isEmpty());
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}

TEST_F(CChkGroupPageTest, TheUsersLimitsAndBoxesAreStoredInRuleOrder)
{
    m_page.LoadElement(&m_group);
    auto* maxEdit = Control<QLineEdit>(IDC_EDIT_SELMAX);
    maxEdit->setEnabled(true);
    maxEdit->setText(QStringLiteral("0"));
    // Filling the edit by code may have been counted too; from here the count covers the click
    // alone.
    m_sink.m_nUpdates = 0;
    // A limit of 0 or less becomes 1 when its box is ticked.
    auto* max = Control<QCheckBox>(IDC_CHECK_SELMAX);
    QTest::mouseClick(max, Qt::LeftButton, {}, QPoint(6, max->height() / 2));
    EXPECT_TRUE(maxEdit->isEnabled());
    EXPECT_EQ(maxEdit->text(), "1");
    // The corrected number is left selected, so the typing below replaces the "1" instead of
    // extending it to "12".
    EXPECT_EQ(maxEdit->selectedText(), "1");
    EXPECT_EQ(m_sink.m_nUpdates, 2); // the new number and the click
    QTest::keyClicks(maxEdit, "2 boxes");
    // Index 0 is the prompt and 1 is Apple, so 2 picks Banana.
    Control<QComboBox>(IDC_COMBO_SHOULD_NOT_SELECT)->setCurrentIndex(2);
    BvnSaveWidgetPicture(&m_host, "checkrules");
    m_page.SaveElement(&m_group);
    CValidationContainer* rules = m_group.GetValidationContainer();
    ASSERT_EQ(rules->GetCount(), 2);
    // The casts check nothing at run time: they rely on the limit being stored before the "should
    // not select" rule.
    auto* most = static_cast<CValidationSelMaxChk*>(rules->GetAt(0));
    EXPECT_EQ(most->GetSelMax(), 2);
    auto* avoid = static_cast<CValidationDontSelChk*>(rules->GetAt(1));
    EXPECT_EQ(avoid->GetCheckboxName(), "Banana");
    EXPECT_EQ(avoid->GetCheckboxValue(), "b");
    // New rules get their kind's default text.
    EXPECT_EQ(most->GetErrorString(), most->GenerateDefaultErrorString(&m_group));
    EXPECT_EQ(avoid->GetErrorString(), "Can't proceed as you selected Banana");
}

TEST_F(CChkGroupPageTest, LoadingAndStoringUnchangedKeepsEveryRuleAndText)
{
    CValidationContainer* rules = m_group.GetValidationContainer();
    // Both rules get texts of their own, which storing must not overwrite with the default ones.
    auto* min = static_cast<CValidationSelMinChk*>(rules->IncludeValidation(eValidationSelMinChk));
    min->SetSelMin(2);
    min->SetErrorString(QStringLiteral("two at least"));
    auto* should = static_cast<CValidationShouldSelChk*>(rules->IncludeValidation(eValidationShouldSelChk));
    should->SetCheckBoxName(QStringLiteral("Banana"));
    should->SetErrorString(QStringLiteral("banana please"));
    m_page.LoadElement(&m_group);
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_SHOULD_SELECT)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_SELMIN)->text(), "2");
    EXPECT_TRUE(Control<QLineEdit>(IDC_EDIT_SELMIN)->isEnabled());
    EXPECT_EQ(Control<QComboBox>(IDC_COMBO_SHOULD_SELECT)->currentText(), "Banana");
    m_page.SaveElement(&m_group);
    EXPECT_EQ(Rules(), QStringList({"3:two at least", "5:banana please"}));
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}
