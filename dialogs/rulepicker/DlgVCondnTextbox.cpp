/*
 * Edits a text or number condition with six operators and one value field. A table ties each radio
 * button to its condition type, and loading and saving both go through it. For "greater than" and
 * "less than" the text is read and shown as the form's locale writes numbers, while the other
 * operators keep the text as typed. Saving makes all its checks before it changes the condition.
 */
#include "DlgVCondnTextbox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Conditions.h"
#include "FormLocale.h"
#include "rulepickerids.h"

namespace {
// One radio button: its control id, its label with the shortcut mark, and the condition type it
// stands for.
struct STextOperator
{
    int id;
    const char* text;
    EValidationConditionType type;
};

// The radios in their order; the position is the radio's index.
constexpr STextOperator kTextOperators[] = {
    {IDC_RADIO_IS, "I&s", eCondEquals},
    {IDC_RADIO_CONTAINS, "&Contains", eCondContains},
    {IDC_RADIO_GREATER_THAN, "&Greater Than", eCondGreaterThan},
    {IDC_RADIO_LESS_THAN, "&Less Than", eCondLessThan},
    {IDC_RADIO_IS_EMPTY, "Is E&mpty", eCondEmpty},
    {IDC_RADIO_IS_NOT_EMPTY, "Is &Not Empty", eCondNotEmpty},
};
constexpr int kTextOperatorCount = int(std::size(kTextOperators));
} // namespace

CDlgVCondnTextbox::CDlgVCondnTextbox(QWidget* parent) : CDlgVCondn(IDD, parent) {}

CDlgVCondnTextbox::~CDlgVCondnTextbox() = default;

const CLocaleInfo& CDlgVCondnTextbox::Locale() const
{
    // Without a locale from the dialog a default-constructed one is used. It is static, so the
    // returned reference stays valid after the call.
    static const CLocaleInfo english;
    return m_pLocale ? *m_pLocale : english;
}

void CDlgVCondnTextbox::CreateControls()
{
    m_pOperators = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kTextOperatorCount; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kTextOperators[i].text), this);
        radio->setObjectName(QString::number(kTextOperators[i].id));
        // The table index becomes the button's id in the group, which lets button(i) and checkedId
        // lead straight back to the table.
        m_pOperators->addButton(radio, i);
        // Three buttons to a row: index 4, "Is Empty", lands in row 1, column 1. The value field
        // below sits in row 2, so more than six operators would run into it.
        layout->addWidget(radio, i / 3, i % 3);
    }
    m_pValue = new QLineEdit(this);
    m_pValue->setObjectName(QString::number(IDC_EDIT_VALUE));
    auto* label = new QLabel(QStringLiteral("Value:"), this);
    label->setBuddy(m_pValue);
    auto* value = new QHBoxLayout;
    value->addWidget(label);
    value->addWidget(m_pValue, 1);
    layout->addLayout(value, 2, 0, 1, 3);
}

bool CDlgVCondnTextbox::LoadCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    for (int i = 0; i < kTextOperatorCount; ++i) {
        // A type that is not in the table checks no button and leaves the earlier choice in place.
        if (kTextOperators[i].type == condition->GetConditionType())
            m_pOperators->button(i)->setChecked(true);
    }
    // A number limit is written in the form's own notation, so that SaveCondition can read the
    // same text back with the same locale.
    m_pValue->setText(condition->IsNumberComparison() ? condition->LimitAsFormWrites(&Locale())
                                                      : condition->GetValue());
    return true;
}

bool CDlgVCondnTextbox::SaveCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    // checkedId is -1 when no button is set, and the type is then eNoCondition.
    const int checked = m_pOperators->checkedId();
    const EValidationConditionType type = checked >= 0 ? kTextOperators[checked].type : eNoCondition;
    QString value = m_pValue->text();
    // The test depends on the enum order from eCondEquals to eCondLessThan. "Is Empty" and "Is Not
    // Empty" need no value and may be saved with an empty field.
    const bool comparison = type >= eCondEquals && type <= eCondLessThan;
    if (comparison && value.isEmpty()) {
        Refuse(QString::fromLatin1(kNoValueText), m_pValue);
        return false;
    }
    double limit = 0.0;
    const bool number = type == eCondGreaterThan || type == eCondLessThan;
    // The locale decides what counts as a number, and the message gives an example in that
    // notation.
    if (number && !Locale().ReadNumber(value, &limit)) {
        Refuse(QStringLiteral("%1 (for example %2).").arg(QString::fromLatin1(kNotNumberText), Locale().NumberExample()),
               m_pValue);
        return false;
    }
    condition->SetConditionType(type);
    // For the two number operators the parsed number is stored, not the text, so the condition
    // does not depend on how the user wrote it.
    if (number)
        condition->SetLimit(limit);
    else
        condition->SetValue(value);
    return true;
}
