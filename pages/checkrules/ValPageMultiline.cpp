/*
 * Edits the rules of a multi-line text: required, maximum and minimum length, and a regular
 * expression for its characters. LoadElement copies the element's rules into the controls and
 * SaveElement writes them back, both lengths passing through one SLengthValues. A length is a
 * check box paired with an edit field, and the box decides whether the field is enabled. The
 * pattern can also come from the pattern wizard.
 */
#include "ValPageMultiline.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PatternWizard.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValPageMultiline::CValPageMultiline() : CValPage(IDD) {}

CValPageMultiline::~CValPageMultiline() = default;

void CValPageMultiline::CreateControls()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP_NOVALIDATION));
    m_pRequired = BvnMakeValCheck(group, IDC_CHECK_REQUIRED, QStringLiteral("&Required field"));
    m_maxLength = {BvnMakeValCheck(group, IDC_CHECK_MAX_LENGTH, QStringLiteral("Ma&ximum length")),
                   BvnMakeValEdit(group, IDC_EDIT_MAX_LENGTH)};
    m_minLength = {BvnMakeValCheck(group, IDC_CHECK_MIN_LENGTH, QStringLiteral("&Minimum length")),
                   BvnMakeValEdit(group, IDC_EDIT_MIN_LENGTH)};
    m_pPattern = BvnMakeValEdit(group, IDC_EDIT_MULTILINE_PATTERN);
    auto* select = new QPushButton(QStringLiteral("Select ..."), group);
    select->setObjectName(QString::number(IDC_BUTTON_SELECT_PATTERN));

    auto* lengths = new QGridLayout;
    lengths->addWidget(m_maxLength.box, 0, 0);
    lengths->addWidget(m_maxLength.edit, 0, 1);
    lengths->addWidget(m_minLength.box, 1, 0);
    lengths->addWidget(m_minLength.edit, 1, 1);
    auto* pattern = new QHBoxLayout;
    pattern->addWidget(m_pPattern, 1);
    pattern->addWidget(select);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(m_pRequired);
    inner->addLayout(lengths);
    inner->addWidget(new QLabel(QStringLiteral("Allow/Disallow some characters:"), group));
    inner->addLayout(pattern);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    BvnEnableByBox(m_maxLength.box, m_maxLength.edit);
    BvnEnableByBox(m_minLength.box, m_minLength.edit);
    // The loop variable refers to a temporary list of copies, so the lambda takes the pair by
    // value; a captured reference would dangle by the time of the click. The copied pointers still
    // lead to the same controls, which is why both pairs must be filled before this loop.
    for (const SCheckedNumber& number : {m_maxLength, m_minLength}) {
        connect(number.box, &QCheckBox::clicked, this, [this, number] { OnClickLength(number); });
        connect(number.edit, &QLineEdit::textChanged, this, &CValPageMultiline::ReportChange);
    }
    connect(m_pRequired, &QCheckBox::clicked, this, &CValPageMultiline::ReportChange);
    connect(select, &QPushButton::clicked, this, &CValPageMultiline::OnSelectPattern);
}

// Brings both fields in line with their boxes before the clicked pair gets its follow-up, so that
// step meets a field already enabled or disabled.
void CValPageMultiline::OnClickLength(const SCheckedNumber& clicked)
{
    BvnEnableByBox(m_maxLength.box, m_maxLength.edit);
    BvnEnableByBox(m_minLength.box, m_minLength.edit);
    BvnFollowClickedBox(clicked.box, clicked.edit);
    ReportChange();
}

void CValPageMultiline::OnSelectPattern()
{
    // The wizard works on a copy, so when it returns false the field keeps its text and no change
    // is reported.
    QString pattern = m_pPattern->text();
    if (!RunPatternWizard(pattern))
        return;
    m_pPattern->setText(pattern);
    ReportChange();
}

int CValPageMultiline::LoadElement(CFormElement* element)
{
    if (!element || !m_pPattern || !element->GetValidationContainer())
        return 1;
    {
        // Setting the length fields fires textChanged, which is connected to ReportChange; the
        // scope marks these changes as part of loading.
        const CValPageLoadingScope loading(m_bLoading);
        m_pRequired->setChecked(element->GetValidationContainer()->IsPresent(eValidationReqdField));
        SLengthValues lengths;
        lengths.Load(element, 0);
        lengths.Put(m_maxLength, m_minLength);
        auto* pattern = BvnFindRule<CValidationRegExp>(element, eValidationRegExp);
        // Without a rule the field is emptied, or the pattern of the element shown before would be
        // stored into this one.
        m_pPattern->setText(pattern ? pattern->GetRegExp() : QString());
    }
    return 1;
}

int CValPageMultiline::SaveElement(CFormElement* element)
{
    if (!element || !m_pPattern || !element->GetValidationContainer())
        return 1;
    BvnSwitchRule(element, eValidationReqdField, m_pRequired->isChecked());
    SLengthValues lengths;
    // Reads both pairs before anything is stored, so the two lengths go to the element together.
    lengths.Take(m_maxLength, m_minLength);
    lengths.Store(element);
    const QString pattern = m_pPattern->text();
    // The pattern has no check box: an empty field is what stands for "no rule".
    BvnFillOrDropRule<CValidationRegExp>(element, eValidationRegExp, !pattern.isEmpty(),
                                         [&](auto* rule) { rule->SetRegExp(pattern); });
    return 1;
}
