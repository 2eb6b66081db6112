/*
 * Edits the name and value of a CHiddenElement. OnInitDialog builds the boxes and fills them from
 * the element; accept checks the name and writes both back. The element is changed nowhere else
 * here, so leaving the dialog without accept keeps its old data.
 */
#include "DlgAddHiddenField.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ErrorHandler.h"
#include "HiddenElement.h"
#include "partdialogsids.h"

CDlgAddHiddenField::CDlgAddHiddenField(CHiddenElement* element, CErrorHandler* handler, QWidget* parent)
    : CDialogBase(IDD, parent), m_pHidden(element), m_pHandler(handler)
{
    setWindowTitle(QStringLiteral("Add Hidden Field"));
}

CDlgAddHiddenField::~CDlgAddHiddenField() = default;

bool CDlgAddHiddenField::OnInitDialog()
{
    // Made here and not in the constructor, so accept depends on OnInitDialog having run.
    m_pName = PartDlg::Named(new QLineEdit(this), IDC_EDIT_NAME);
    m_pValue = PartDlg::Named(new QLineEdit(this), IDC_EDIT_VALUE);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Name:"), m_pName);
    fields->addRow(QStringLiteral("&Value:"), m_pValue);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(PartDlg::Note(this,
                                    "Hidden field is used to send a 'predefined' value to the server-side "
                                    "script. No input element is shown to the user."));
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());

    QString name, value;
    m_pHidden->GetData(name, value);
    m_pName->setText(name);
    m_pValue->setText(value);
    m_pName->setFocus();
    return true;
}

void CDlgAddHiddenField::accept()
{
    // A zero result means the name was refused: the return skips both SetData and the base accept,
    // so nothing is stored.
    if (!m_pHandler->ValidateElementName(m_pName->text(), m_pName, nullptr))
        return;
    m_pHidden->SetData(m_pName->text(), m_pValue->text());
    CDialogBase::accept();
}

void CDlgAddHiddenField::keyPressEvent(QKeyEvent* event)
{
    if (!PartDlg::HandleHelpKey(event, QStringLiteral("add-hiddenfield.html")))
        CDialogBase::keyPressEvent(event);
}
