/*
 * Edits the value and the initial state of a single check box element. OnInitDialog adds the two
 * controls to the body of the base dialog and loads them from the element; StoreFields writes them
 * back together.
 */
#include "DlgAddSingleCheckBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "SingleCheckBox.h"
#include "partdialogsids.h"

CDlgAddSingleCheckBox::CDlgAddSingleCheckBox(CSingleCheckBox* element, CErrorHandler* handler,
                                             QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pCheckBox(element)
{
    setWindowTitle(QStringLiteral("Add Checkbox"));
}

CDlgAddSingleCheckBox::~CDlgAddSingleCheckBox() = default;

bool CDlgAddSingleCheckBox::OnInitDialog()
{
    CDlgAddElement::OnInitDialog();
    m_pValue = PartDlg::Named(new QLineEdit(this), IDC_EDIT_VALUE);
    m_pChecked =
        PartDlg::Named(new QCheckBox(QStringLiteral("&Checked by default"), this), IDC_CHECK_CHECKED);
    GetBody()->addWidget(PartDlg::Note(
        this, "This value will appear in the mail if this checkbox was selected by your visitor"));
    GetBody()->addWidget(m_pValue);
    GetBody()->addWidget(m_pChecked);
    GetBody()->addStretch(1);

    QString value;
    int checked = 0;
    m_pCheckBox->GetCheckBoxData(value, checked);
    m_pValue->setText(value);
    // The element keeps the state as an int, and any nonzero value shows as ticked. StoreFields
    // writes only 0 or 1, so a loaded 2 would be stored as 1.
    m_pChecked->setChecked(checked != 0);
    SetFocusOnCommonPart();
    return false;
}

void CDlgAddSingleCheckBox::StoreFields()
{
    m_pCheckBox->SetCheckBoxData(m_pValue->text(), m_pChecked->isChecked() ? 1 : 0);
}
