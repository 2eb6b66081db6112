/*
 * Shows and stores the four selection rules of a check-box group. Loading fills the controls from
 * the element's validation container, and saving turns the controls back into rules that are
 * included or unset. A limit has a check box and an edit that is enabled only while the box is
 * checked. Until CreateControls has run, loading and saving return without effect.
 */
#include "ValpageChkGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CheckboxGroup.h"
#include "DialogUnits.h"
#include "GroupItemCombo.h"
#include "GroupItems.h"
#include "StringUtils.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

namespace {
// A limit's group: the check box, its number edit and the closing words.
QGroupBox* MakeLimitGroup(QWidget* page, int groupId, const QString& title, QCheckBox* box, QLineEdit* edit)
{
    auto* group = new QGroupBox(title, page);
    group->setObjectName(QString::number(groupId));
    edit->setMaximumWidth(BvnDialogUnits(page, 30, 0).width());
    // The box and edit come in as children of the page; adding them to a layout installed on the
    // group makes the group their parent. The page keeps plain pointers to them.
    auto* row = new QHBoxLayout(group);
    row->addWidget(box);
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("check boxes from this group"), group));
    row->addStretch(1);
    return group;
}
} // namespace

CValpageChkGroup::CValpageChkGroup() : CValPage(IDD) {}

CValpageChkGroup::~CValpageChkGroup() = default;

void CValpageChkGroup::CreateControls()
{
    // A null m_pMin tells LoadElement and SaveElement that the controls don't exist yet.
    m_pMin = new QCheckBox(QStringLiteral("The &visitor should select at least"), this);
    m_pMin->setObjectName(QString::number(IDC_CHECK_SHOULD_SELECT));
    m_pMinEdit = new QLineEdit(this);
    m_pMinEdit->setObjectName(QString::number(IDC_EDIT_SELMIN));
    m_pMax = new QCheckBox(QStringLiteral("The &visitor can select at most"), this);
    m_pMax->setObjectName(QString::number(IDC_CHECK_SELMAX));
    m_pMaxEdit = new QLineEdit(this);
    m_pMaxEdit->setObjectName(QString::number(IDC_EDIT_SELMAX));
    m_pShouldSelect = new QComboBox(this);
    m_pShouldSelect->setObjectName(QString::number(IDC_COMBO_SHOULD_SELECT));
    m_pShouldNotSelect = new QComboBox(this);
    m_pShouldNotSelect->setObjectName(QString::number(IDC_COMBO_SHOULD_NOT_SELECT));

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("The visitor should &select check box:"), m_pShouldSelect);
    boxes->addRow(QStringLiteral("The visitor should N&OT select check box:"), m_pShouldNotSelect);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        MakeLimitGroup(this, IDC_GROUP_MINIMUM, QStringLiteral("Minimum Limit"), m_pMin, m_pMinEdit));
    layout->addWidget(
        MakeLimitGroup(this, IDC_GROUP_MAXIMUM, QStringLiteral("Maximum Limit"), m_pMax, m_pMaxEdit));
    layout->addLayout(boxes);
    layout->addStretch(1);

    {
        const CValPageLoadingScope loading(m_bLoading);
        m_pMinEdit->setText(QStringLiteral("1"));
    }
    UpdateEdits();
    // Qt emits clicked for user clicks but not for setChecked, so loading a rule doesn't run
    // OnClickLimit and move the focus.
    connect(m_pMin, &QCheckBox::clicked, this, [this] { OnClickLimit(m_pMinEdit); });
    connect(m_pMax, &QCheckBox::clicked, this, [this] { OnClickLimit(m_pMaxEdit); });
    for (QLineEdit* edit : {m_pMinEdit, m_pMaxEdit})
        connect(edit, &QLineEdit::textChanged, this, &CValpageChkGroup::ReportChange);
    for (QComboBox* combo : {m_pShouldSelect, m_pShouldNotSelect})
        connect(combo, &QComboBox::currentIndexChanged, this, &CValpageChkGroup::ReportChange);
}

void CValpageChkGroup::UpdateEdits()
{
    m_pMinEdit->setEnabled(m_pMin->isChecked());
    m_pMaxEdit->setEnabled(m_pMax->isChecked());
}

void CValpageChkGroup::OnClickLimit(QLineEdit* edit)
{
    // The edit has to be enabled first, because a disabled widget can't take the focus requested
    // below.
    UpdateEdits();
    // A limit below 1 is replaced: an edit holding 0 becomes 1, whether the box was just checked
    // or cleared. The new text also emits textChanged, so one click can reach ReportChange twice.
    if (CStringUtils::StringToInt(edit->text()) <= 0)
        edit->setText(QStringLiteral("1"));
    edit->setFocus();
    edit->selectAll();
    ReportChange();
}

int CValpageChkGroup::LoadElement(CFormElement* element)
{
    auto* group = dynamic_cast<CGroupElement*>(element);
    // The cast yields null for a null element as well as for one that isn't a group; the controls
    // then keep what they show.
    if (!group || !m_pMin)
        return 1;
    CValidationContainer* rules = element->GetValidationContainer();
    {
        const CValPageLoadingScope loading(m_bLoading);
        BvnFillGroupItemCombo(m_pShouldSelect, group);
        BvnFillGroupItemCombo(m_pShouldNotSelect, group);
        // The cast relies on the container keeping a CValidationSelMinChk under this kind, so the
        // kind and the class must be changed together. Without a rule the edit shows 1 and the box
        // is cleared.
        auto* min = static_cast<CValidationSelMinChk*>(rules->GetValidation(eValidationSelMinChk));
        m_pMin->setChecked(min != nullptr);
        m_pMinEdit->setText(QString::number(min ? min->GetSelMin() : 1));
        auto* max = static_cast<CValidationSelMaxChk*>(rules->GetValidation(eValidationSelMaxChk));
        m_pMax->setChecked(max != nullptr);
        m_pMaxEdit->setText(QString::number(max ? max->GetSelMax() : 1));
        // The combos are filled before this point because a name can be selected only among
        // entries that are present. Without a rule the combo stays as the fill left it.
        if (auto* rule = static_cast<CValidationShouldSelChk*>(rules->GetValidation(eValidationShouldSelChk)))
            BvnSelectGroupItemByName(m_pShouldSelect, rule->GetCheckboxName());
        if (auto* rule = static_cast<CValidationDontSelChk*>(rules->GetValidation(eValidationDontSelChk)))
            BvnSelectGroupItemByName(m_pShouldNotSelect, rule->GetCheckboxName());
    }
    UpdateEdits();
    return 1;
}

int CValpageChkGroup::SaveElement(CFormElement* element)
{
    if (!element || !m_pMin)
        return 1;
    CValidationContainer* rules = element->GetValidationContainer();
    // With the minimum box checked at 2 and the maximum box cleared, the element gets a minimum
    // rule of 2 and loses its maximum rule. The number in a cleared limit's edit is not stored, so
    // the next load shows 1 there.
    if (m_pMin->isChecked()) {
        auto* rule = static_cast<CValidationSelMinChk*>(rules->IncludeValidation(eValidationSelMinChk));
        rule->SetSelMin(CStringUtils::StringToInt(m_pMinEdit->text()));
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationSelMinChk);
    }
    if (m_pMax->isChecked()) {
        auto* rule = static_cast<CValidationSelMaxChk*>(rules->IncludeValidation(eValidationSelMaxChk));
        rule->SetSelMax(CStringUtils::StringToInt(m_pMaxEdit->text()));
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationSelMaxChk);
    }
    // No item from the combo means no rule. Otherwise the rule takes its name from the combo's
    // text and its value from the item.
    if (CGroupItem* item = BvnSelectedGroupItem(m_pShouldSelect)) {
        auto* rule = static_cast<CValidationShouldSelChk*>(rules->IncludeValidation(eValidationShouldSelChk));
        rule->SetCheckBoxName(m_pShouldSelect->currentText());
        rule->SetCheckboxValue(item->GetValue());
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationShouldSelChk);
    }
    if (CGroupItem* item = BvnSelectedGroupItem(m_pShouldNotSelect)) {
        auto* rule = static_cast<CValidationDontSelChk*>(rules->IncludeValidation(eValidationDontSelChk));
        rule->SetCheckboxName(m_pShouldNotSelect->currentText());
        rule->SetCheckboxValue(item->GetValue());
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationDontSelChk);
    }
    return 1;
}
