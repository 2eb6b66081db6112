/*
 * Drives the rule page for a group of radio buttons through a load, user input and a save, and
 * compares the group's rules before and after. The fixture creates the page in a host window with
 * a counting sink and fills a group with three buttons. Tests put rules in the group's container,
 * call LoadElement, act on the controls and call SaveElement, which writes the choices back.
 * Loading must leave the sink's count at 0, so that later counts show user changes alone.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "CheckboxGroup.h"
#include "ValPageRadioButton.h"
#include "ValPageTestSupport.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "WidgetPictures.h"
#include "checkrulesids.h"

namespace {
class CRadioPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(380, 160);
        m_page.Create(&m_host, nullptr, &m_sink);
        m_page.ShowPage();
        m_host.show();
        m_group.SetName(QStringLiteral("gender"));
        m_group.AddItem(0, QStringLiteral("Male"), QStringLiteral("m"));
        m_group.AddItem(0, QStringLiteral("Female"), QStringLiteral("f"));
        m_group.AddItem(0, QStringLiteral("Other"), QStringLiteral("o"));
    }
    // Create makes the page a child of m_host although it is a member of the fixture. Detaching it
    // leaves the fixture as its only owner.
    void TearDown() override { m_page.setParent(nullptr); }
    QComboBox* Combo(int id) { return m_page.findChild<QComboBox*>(QString::number(id)); }
    CValidationContainer* Rules() { return m_group.GetValidationContainer(); }

    QWidget m_host;
    CValPageRadioButton m_page;
    CCountingValSink m_sink;
    CRadioGroup m_group;
};
} // namespace

TEST_F(CRadioPageTest, RulesFindTheirButtonByACaseInsensitivePrefixAndStoreTheChosenOne)
{
    auto* select =
        static_cast<CValidationShouldSelectRadio*>(Rules()->IncludeValidation(eValidationShouldSelectRadio));
    // "fEM" matches the start of "Female" regardless of case, so the combo box shows Female.
    select->SetShouldSelectRadio(QStringLiteral("fEM"));
    auto* avoid = static_cast<CValidationShouldNotSelectRadio*>(
        Rules()->IncludeValidation(eValidationShouldNotSelectRadio));
    // No button starts with this name, so the combo box falls back to its "Select ..." entry.
    avoid->SetNotSelectRadio(QStringLiteral("Nobody"));
    Rules()->SetValidationOn(eValidationReqdRadio, &m_group);
    m_page.LoadElement(&m_group);
    EXPECT_EQ(m_sink.m_nUpdates, 0);
    EXPECT_EQ(Combo(IDC_COMBO_SHOULD_SELECT)->currentText(), "Female");
    // Three buttons plus the "Select ..." entry.
    EXPECT_EQ(Combo(IDC_COMBO_SHOULD_SELECT)->count(), 4);
    EXPECT_EQ(Combo(IDC_COMBO_SHOULD_NOT_SELECT)->currentText(), "Select ...");
    EXPECT_TRUE(m_page.findChild<QCheckBox*>(QString::number(IDC_CHECK_REQUIRED))->isChecked());
    BvnSaveWidgetPicture(&m_host, "checkrules");

    // The rule whose button is gone is dropped; a new choice is stored with
    // the button's value.
    QTest::keyClick(Combo(IDC_COMBO_SHOULD_SELECT), Qt::Key_Down);
    EXPECT_EQ(Combo(IDC_COMBO_SHOULD_SELECT)->currentText(), "Other");
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    // Clicks near the right edge, far from the indicator, and still toggles the box: it was ticked
    // by the required rule and is now clear.
    QTest::mouseClick(
        m_page.findChild<QCheckBox*>(QString::number(IDC_CHECK_REQUIRED)), Qt::LeftButton, {},
        QPoint(m_page.findChild<QCheckBox*>(QString::number(IDC_CHECK_REQUIRED))->width() - 6, 8));
    EXPECT_EQ(m_sink.m_nUpdates, 2);
    m_page.SaveElement(&m_group);
    // Three rules went in. The required one goes with its cleared box and the one for Nobody has
    // no button to name, which leaves the select rule. The cast below depends on that.
    ASSERT_EQ(Rules()->GetCount(), 1);
    auto* stored = static_cast<CValidationShouldSelectRadio*>(Rules()->GetAt(0));
    EXPECT_EQ(stored->GetShouldSelectRadio(), "Other");
    EXPECT_EQ(stored->GetErrorString(), "Please select radio button Other");
}

TEST_F(CRadioPageTest, LoadingAndStoringUnchangedKeepsEveryRuleAndText)
{
    auto* select =
        static_cast<CValidationShouldSelectRadio*>(Rules()->IncludeValidation(eValidationShouldSelectRadio));
    select->SetShouldSelectRadio(QStringLiteral("Male"));
    select->SetShouldSelectRadioValue(QStringLiteral("m"));
    // A text that differs from the default one. As the choice is not changed, the save must keep
    // it, whereas choosing another button above gave the default text for that button.
    select->SetErrorString(QStringLiteral("Pick male"));
    m_page.LoadElement(&m_group);
    m_page.SaveElement(&m_group);
    ASSERT_EQ(Rules()->GetCount(), 1);
    EXPECT_EQ(Rules()->GetAt(0)->GetErrorString(), "Pick male");
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}
