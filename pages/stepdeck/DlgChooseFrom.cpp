/*
 * Lets the user choose the Reply-To of the form mail: none, or one text box of the form. SetFrom
 * must be called before the dialog is initialised, because OnInitDialog reads the stored value
 * once to preselect the radio and the list entry. While the dialog runs the value is a bare field
 * name; accept turns the choice back into a template field. GetFrom is therefore meaningful only
 * after OK, since a Cancel leaves the name without its percent signs.
 */
#include "DlgChooseFrom.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormData.h"
#include "FormElement.h"
#include "Opener.h"
#include "PromptService.h"

CDlgChooseFrom::CDlgChooseFrom(CFormData* formData, QWidget* parent)
    : CDialogBase(IDD, parent), m_pFormData(formData)
{
    setWindowTitle(QStringLiteral("The 'Reply-To' field of the form submission email"));
}

CDlgChooseFrom::~CDlgChooseFrom() = default;

void CDlgChooseFrom::SetFrom(const QString& from)
{
    m_strFrom = from;
    m_nChoice = 0;
    // A percent sign marks a template field: "%Email%" becomes "Email" with choice 1. Text without
    // one is kept, but the choice is 0, so "No 'Reply-To' required" is preselected and OK clears
    // the text.
    if (from.contains(QLatin1Char('%'))) {
        m_strFrom.remove(QLatin1Char('%'));
        m_nChoice = 1;
    }
}

// Filter for AddFieldstoList, which gets this dialog as an argument in OnInitDialog: only text
// boxes can hold a typed address.
int CDlgChooseFrom::IncludeField(QComboBox*, CFormElement* element)
{
    return element->GetElementType() == eTextBox ? 1 : 0;
}

bool CDlgChooseFrom::OnInitDialog()
{
    m_pNone = new QRadioButton(QStringLiteral("No 'Reply-To' required"), this);
    m_pNone->setObjectName(QString::number(IDC_RADIO_NO_REPLY_TO));
    m_pField = new QRadioButton(QStringLiteral("An email address submitted in the form:"), this);
    m_pField->setObjectName(QString::number(IDC_RADIO_FIELD));
    m_pSelect = new QLabel(
        QStringLiteral("Select the email field where the visitor submits her email address:"), this);
    m_pSelect->setObjectName(QString::number(IDC_STATIC_SELECT));
    m_pFields = new QComboBox(this);
    m_pFields->setObjectName(QString::number(IDC_COMBO_EMAIL_FIELD));
    m_pSelect->setBuddy(m_pFields);
    m_pHint = new QLabel(
        QStringLiteral(
            "( Choose this option for easily replying to the form mail. Since the 'Reply-To' field of "
            "the email contains the visitor's email address, you can just press the 'reply' button in "
            "the email software to  quickly reply to the form submissions.)"),
        this);
    m_pHint->setObjectName(QString::number(IDC_STATIC_HINT));
    m_pHint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pNone);
    layout->addWidget(m_pField);
    auto* field = new QVBoxLayout;
    field->setContentsMargins(20, 0, 0, 0);
    field->addWidget(m_pSelect);
    field->addWidget(m_pFields);
    field->addWidget(m_pHint);
    layout->addLayout(field);
    layout->addStretch(1);
    layout->addWidget(BvnCreateOkCancelButtons(this));
    setMinimumWidth(420);

    CFormUIUtils::AddFieldstoList(m_pFormData->GetElementContainer(), m_pFields, this, true, -1, true);
    // Looks for the whole name with its exact case, as field names are to be matched exactly here.
    int index = m_pFields->findText(m_strFrom, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // When the stored field is not in the list, the first entry starting with "email" in any case
    // is a likely guess, such as "Email_Address".
    if (index < 0)
        index = m_pFields->findText(QStringLiteral("email"), Qt::MatchStartsWith);
    // Without either match the first entry is taken, or -1, no selection, when the form has no
    // text box.
    m_pFields->setCurrentIndex(index < 0 ? (m_pFields->count() ? 0 : -1) : index);
    (m_nChoice == 1 ? m_pField : m_pNone)->setChecked(true);
    connect(m_pNone, &QRadioButton::clicked, this, &CDlgChooseFrom::UpdateControls);
    connect(m_pField, &QRadioButton::clicked, this, &CDlgChooseFrom::UpdateControls);
    // Needed once by hand: setChecked does not emit clicked, so the controls would otherwise not
    // follow the initial radio.
    UpdateControls();
    return true;
}

void CDlgChooseFrom::UpdateControls()
{
    // The list, its label and the hint matter only when a field is used as Reply-To.
    const bool field = m_pField->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(m_pFields), static_cast<QWidget*>(m_pSelect), static_cast<QWidget*>(m_pHint)})
        control->setEnabled(field);
}

void CDlgChooseFrom::accept()
{
    m_nChoice = m_pField->isChecked() ? 1 : 0;
    // Only "%1" is replaced; the percent signs around it stay. With "Email" chosen the result is
    // "%Email%", the form that SetFrom takes apart. This must be done before the base accept,
    // which closes the dialog.
    m_strFrom = m_nChoice == 1 ? QStringLiteral("%%1%").arg(m_pFields->currentText()) : QString();
    CDialogBase::accept();
}

void CDlgChooseFrom::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers opens the help page; Shift+F1, for example, goes to the base
    // class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CDialogBase::keyPressEvent(event);
}
