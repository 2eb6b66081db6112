/*
 * Edits what a single rule carries besides its values: its error text and the condition under
 * which it applies. LoadValidation keeps the rule it is given, because the condition button later
 * hands that rule's condition to the dialog and then reads its text back. SaveValidation writes
 * the error text and removes the condition when the box is clear. The page owns the dialog and
 * reuses it for each rule; the rule and the locale are borrowed and must stay valid while the page
 * uses them.
 */
#include "ValPageEditValidation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DlgValidationCondition.h"
#include "PromptService.h"
#include "Validation.h"
#include "checkrulesids.h"

CValPageEditValidation::CValPageEditValidation(CFormElementContainer* container, const CLocaleInfo* locale)
    : CValPage(IDD), m_pConditionDlg(new CDlgValidationCondition(container, nullptr, nullptr)), m_pLocale(locale)
{
    m_pConditionDlg->SetLocale(locale);
}

CValPageEditValidation::~CValPageEditValidation()
{
    delete m_pConditionDlg;
}

void CValPageEditValidation::CreateControls()
{
    auto* errorGroup = new QGroupBox(QStringLiteral("&Error String"), this);
    errorGroup->setObjectName(QString::number(IDC_GROUP_ERROR_STRING));
    m_pErrorText = new QPlainTextEdit(errorGroup);
    m_pErrorText->setObjectName(QString::number(IDC_EDIT_ERROR_STRING));
    // Tab moves to the next control instead of putting a tab character into the message.
    m_pErrorText->setTabChangesFocus(true);
    (new QVBoxLayout(errorGroup))->addWidget(m_pErrorText);

    auto* conditionGroup = new QGroupBox(QStringLiteral("Conditional Validation"), this);
    conditionGroup->setObjectName(QString::number(IDC_GROUP_CONDITIONAL));
    m_pConditional =
        new QCheckBox(QStringLiteral("&Validate only on the following condition:"), conditionGroup);
    m_pConditional->setObjectName(QString::number(IDC_CHECK_CONDITIONAL));
    m_pConditionText = new QLineEdit(conditionGroup);
    m_pConditionText->setObjectName(QString::number(IDC_EDIT_CONDITION));
    // The text is made from the condition by ToString, so it is changed through the dialog and not
    // typed.
    m_pConditionText->setReadOnly(true);
    m_pConditionButton = new QPushButton(QStringLiteral("&Condition ..."), conditionGroup);
    m_pConditionButton->setObjectName(QString::number(IDC_BUTTON_CONDITION));
    auto* conditionGrid = new QGridLayout(conditionGroup);
    conditionGrid->addWidget(m_pConditional, 0, 0, 1, 2);
    conditionGrid->addWidget(m_pConditionText, 1, 0);
    conditionGrid->addWidget(m_pConditionButton, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(errorGroup, 1);
    layout->addWidget(conditionGroup);
    layout->addStretch(1);

    // Called by hand because nothing has been clicked yet; the box starts clear, so text and
    // button start disabled.
    EnableConditionControls();
    connect(m_pConditional, &QCheckBox::clicked, this, &CValPageEditValidation::OnCheckCondition);
    connect(m_pConditionButton, &QPushButton::clicked, this, &CValPageEditValidation::OnButtonCondition);
}

int CValPageEditValidation::LoadValidation(CValidation* validation)
{
    // Stored before the check, so loading null also lets go of the previous rule and the condition
    // button then does nothing.
    m_pValidation = validation;
    if (!validation || !m_pErrorText)
        return 1;
    const CValPageLoadingScope loading(m_bLoading);
    m_pErrorText->setPlainText(validation->GetErrorString());
    m_bConditional = validation->IsConditionalValidation() == 1 ? 1 : 0;
    m_pConditional->setChecked(m_bConditional != 0);
    ShowConditionText();
    EnableConditionControls();
    return 1;
}

int CValPageEditValidation::SaveValidation(CValidation* validation)
{
    if (!validation || !m_pErrorText)
        return 1;
    validation->SetErrorString(m_pErrorText->toPlainText());
    m_bConditional = m_pConditional->isChecked() ? 1 : 0;
    // Only a cleared box is acted on here. For a checked one the rule's own condition object has
    // already gone to the dialog in OnButtonCondition.
    if (!m_bConditional)
        validation->UnSetConditionalValidation();
    return 1;
}

void CValPageEditValidation::EditConditionFromCommand()
{
    if (!m_pConditional)
        return;
    // setChecked does not emit clicked, so OnCheckCondition does not run and the flag is set by
    // hand.
    m_pConditional->setChecked(true);
    m_bConditional = 1;
    OnButtonCondition();
}

void CValPageEditValidation::ShowConditionText()
{
    m_pConditionText->setText(m_pValidation ? m_pValidation->GetValidationCondition()->ToString(m_pLocale)
                                            : QString());
}

void CValPageEditValidation::EnableConditionControls()
{
    const bool on = m_pConditional->isChecked();
    m_pConditionText->setEnabled(on);
    m_pConditionButton->setEnabled(on);
}

void CValPageEditValidation::OnCheckCondition()
{
    m_bConditional = m_pConditional->isChecked() ? 1 : 0;
    EnableConditionControls();
    // Clearing the box is a change in itself and is reported at once. Checking it only opens the
    // way to the button, and the report follows when the dialog is closed with OK.
    if (!m_bConditional)
        ReportChange();
}

void CValPageEditValidation::OnButtonCondition()
{
    if (!m_pValidation)
        return;
    m_pConditionDlg->SetCondition(m_pValidation->GetValidationCondition());
    // Leaving the dialog any other way than OK keeps the shown text and reports nothing.
    if (m_pConditionDlg->DoModal() != IDOK)
        return;
    ShowConditionText();
    EnableConditionControls();
    ReportChange();
}
