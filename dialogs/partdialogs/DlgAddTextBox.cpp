/*
 * Edits the default text and the password flag of a text box element. The element's size has no
 * control here, so StoreFields has to carry it over unchanged.
 */
#include "DlgAddTextBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "FormUIUtils.h"
#include "TextBox.h"
#include "partdialogsids.h"

CDlgAddTextBox::CDlgAddTextBox(CTextBox* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pTextBox(element)
{
    setWindowTitle(QStringLiteral("Add a Textbox"));
}

CDlgAddTextBox::~CDlgAddTextBox() = default;

bool CDlgAddTextBox::OnInitDialog()
{
    CDlgAddElement::OnInitDialog();
    m_pValue = PartDlg::Named(new QLineEdit(this), IDC_EDIT_VALUE);
    m_pPassword = PartDlg::Named(new QCheckBox(QStringLiteral("&Password field:"), this), IDC_CHECK_PASSWORD);
    // Puts the tick box to the right of its label. The left alignment in the layout below keeps
    // the control at its own width; stretched, it would show at the far right.
    m_pPassword->setLayoutDirection(Qt::RightToLeft);
    auto* link = PartDlg::Link(this, IDC_LINK_SAMPLE_TEXTBOX, "See sample text boxes ...");
    GetBody()->addWidget(PartDlg::Note(this, "The text that should appear in the text box by default."));
    GetBody()->addWidget(m_pValue);
    GetBody()->addWidget(m_pPassword, 0, Qt::AlignLeft);
    GetBody()->addStretch(1);
    GetBody()->addWidget(link, 0, Qt::AlignLeft);

    QString value;
    int size = 0, password = 0;
    m_pTextBox->GetTextBoxData(value, size, password);
    m_pValue->setText(value);
    m_pPassword->setChecked(password != 0);
    CFormUIUtils::SetSamplePageURL(link, QStringLiteral("\\textbox.html"));
    SetFocusOnCommonPart();
    return false;
}

void CDlgAddTextBox::StoreFields()
{
    QString value;
    int size = 0, password = 0;
    // The setter takes all three values, so the size is read again just before the write and
    // passed back: a size of 20 stays 20. The old text and flag read with it are not used.
    m_pTextBox->GetTextBoxData(value, size, password);
    m_pTextBox->SetTextBoxData(m_pValue->text(), size, m_pPassword->isChecked() ? 1 : 0);
}
