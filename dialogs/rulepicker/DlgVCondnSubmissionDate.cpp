/*
 * Edits a condition on the age of a submission through a period, a number and a unit. The period
 * is kept as the condition type; number and unit are joined into the value on saving and split
 * again on loading. The unit words serve both as combo box entries and as stored text.
 */
#include "DlgVCondnSubmissionDate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

#include "Conditions.h"
#include "StringUtils.h"
#include "rulepickerids.h"

namespace {
// The position in this list is the index in the unit combo box. If a word were changed, conditions
// stored with the old word would no longer match and would load as "day".
const QStringList& DateUnits()
{
    static const QStringList units{QStringLiteral("day"), QStringLiteral("week"), QStringLiteral("month"),
                                   QStringLiteral("year")};
    return units;
}
} // namespace

CDlgVCondnSubmissionDate::CDlgVCondnSubmissionDate(QWidget* parent) : CDlgVCondn(IDD, parent) {}

CDlgVCondnSubmissionDate::~CDlgVCondnSubmissionDate() = default;

void CDlgVCondnSubmissionDate::CreateControls()
{
    m_pPeriod = new QComboBox(this);
    m_pPeriod->setObjectName(QString::number(IDC_COMBO_PERIOD));
    m_pPeriod->addItems({QStringLiteral("is within the last"), QStringLiteral("is older than")});
    m_pPeriod->setCurrentIndex(0);
    // Digits only, from 0 to 10000, with arrows.
    m_pNumber = new QSpinBox(this);
    m_pNumber->setObjectName(QString::number(IDC_EDIT_NUMBER));
    m_pNumber->setRange(0, kMaxNumber);
    m_pNumber->setValue(1);
    m_pUnit = new QComboBox(this);
    m_pUnit->setObjectName(QString::number(IDC_COMBO_UNIT));
    m_pUnit->addItems(DateUnits());
    m_pUnit->setCurrentIndex(0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pPeriod);
    layout->addWidget(m_pNumber);
    layout->addWidget(m_pUnit);
    layout->addStretch(1);
}

bool CDlgVCondnSubmissionDate::LoadCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    const EValidationConditionType type = condition->GetConditionType();
    // A condition without a type counts as "is within the last". Types that belong to other pages
    // leave the period as it was.
    if (type == eCondSubmittedWithin || type == eNoCondition)
        m_pPeriod->setCurrentIndex(0);
    else if (type == eCondSubmittedBefore)
        m_pPeriod->setCurrentIndex(1);
    // A new condition has no value to split yet, so number and unit keep what they show, at first
    // 1 and "day".
    if (type == eNoCondition)
        return true;

    QStringList pieces;
    // "3 week" splits into "3" and "week": the number becomes 3 and the unit index 1. With fewer
    // than two pieces the load fails, though the period has been set by then.
    CStringUtils::SplitString(condition->GetValue(), pieces, u' ', 0);
    if (pieces.size() < 2)
        return false;
    // The spin box limits the number to its range, so a stored 20000 would show as 10000.
    m_pNumber->setValue(CStringUtils::StringToInt(pieces[0].trimmed()));
    // The unit word must match exactly; anything else is a day.
    m_pUnit->setCurrentIndex(qMax(0, int(DateUnits().indexOf(pieces[1]))));
    return true;
}

bool CDlgVCondnSubmissionDate::SaveCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    const int number = CStringUtils::StringToInt(m_pNumber->text());
    // The spin box itself allows 0, so this test is what refuses it. It stands before the first
    // write, which keeps the condition unchanged on refusal.
    if (number <= 0) {
        Refuse(QString::fromLatin1(kNoNumberText), m_pNumber);
        return false;
    }
    condition->SetConditionType(m_pPeriod->currentIndex() == 0 ? eCondSubmittedWithin : eCondSubmittedBefore);
    const QString unit = m_pUnit->currentIndex() >= 0 ? m_pUnit->currentText() : DateUnits().front();
    // The single blank is the separator that LoadCondition splits at; 2 and "month" are stored as
    // "2 month".
    condition->SetValue(QStringLiteral("%1 %2").arg(number).arg(unit));
    return true;
}
