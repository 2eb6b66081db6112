/*
 * Edits a button's name, label and script. OnInitDialog builds the fields and copies the button's
 * data into them; nothing goes back until accept has had the name validated by the error handler.
 * It derives straight from the dialog base, so it does its own layout, storing and F1 handling.
 */
#include "DlgAddGeneralButton.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ErrorHandler.h"
#include "ScriptButton.h"
#include "partdialogsids.h"
#include "TextBoxKeys.h"

CDlgAddGeneralButton::CDlgAddGeneralButton(CGeneralButton* element, CErrorHandler* handler, QWidget* parent)
    : CDialogBase(IDD, parent), m_pButton(element), m_pHandler(handler)
{
    setWindowTitle(QStringLiteral("Add Button"));
}

CDlgAddGeneralButton::~CDlgAddGeneralButton() = default;

bool CDlgAddGeneralButton::OnInitDialog()
{
    m_pName = PartDlg::Named(new QLineEdit(this), IDC_EDIT_NAME);
    m_pLabel = PartDlg::Named(new QLineEdit(this), IDC_EDIT_LABEL);
    m_pScript = PartDlg::Named(new QPlainTextEdit(this), IDC_EDIT_SCRIPT);
    BvnCtrlTabLeavesTextBox(m_pScript);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Name:"), m_pName);
    fields->addRow(QStringLiteral("&Label:"), m_pLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    auto* scriptLabel =
        new QLabel(QStringLiteral("&JavaScript code to execute when this button is pressed:"), this);
    // The buddy makes Alt+J move the focus to the script box. The form layout does this by itself
    // for the two rows above.
    scriptLabel->setBuddy(m_pScript);
    layout->addWidget(scriptLabel);
    layout->addWidget(m_pScript, 1);
    layout->addWidget(CreateButtonBox());

    QString name, label, script;
    m_pButton->GetData(name, label, script);
    m_pName->setText(name);
    m_pLabel->setText(label);
    m_pScript->setPlainText(script);
    m_pName->setFocus();
    return true;
}

void CDlgAddGeneralButton::accept()
{
    // A refused name keeps the dialog open and the button unchanged. The label and script are
    // stored as typed, without a check.
    if (!m_pHandler->ValidateElementName(m_pName->text(), m_pName, nullptr))
        return;
    m_pButton->SetData(m_pName->text(), m_pLabel->text(), m_pScript->toPlainText());
    CDialogBase::accept();
}

void CDlgAddGeneralButton::keyPressEvent(QKeyEvent* event)
{
    // Keys that the help handler does not take go on to the base.
    if (!PartDlg::HandleHelpKey(event, QStringLiteral("add-general-button.html")))
        CDialogBase::keyPressEvent(event);
}
