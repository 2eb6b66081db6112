/*
 * Lets the user choose whether a separator is blank space or a horizontal line. OnInitDialog
 * checks the button for the element's current type, and accept writes the choice back before the
 * base class closes the dialog.
 */
#include "DlgAddSeparator.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "SubHeading.h"
#include "partdialogsids.h"

CDlgAddSeparator::CDlgAddSeparator(CSeperator* element, QWidget* parent)
    : CDialogBase(IDD, parent), m_pSeparator(element)
{
    setWindowTitle(QStringLiteral("Add Separator"));
}

CDlgAddSeparator::~CDlgAddSeparator() = default;

bool CDlgAddSeparator::OnInitDialog()
{
    m_pBlank = PartDlg::Radio(this, IDC_RADIO_BLANK, "&Blank");
    m_pLine = PartDlg::Radio(this, IDC_RADIO_LINE, "&Horizontal line");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PartDlg::Note(this, "Separator helps you group a set of related input elements"));
    layout->addWidget(m_pBlank);
    layout->addWidget(m_pLine);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());

    (m_pSeparator->GetType() == CSeperator::eHorizontalRule ? m_pLine : m_pBlank)->setChecked(true);
    return true;
}

void CDlgAddSeparator::accept()
{
    // There is nothing to validate, as either button gives a usable type; blank is stored whenever
    // the line button is not checked.
    m_pSeparator->SetType(m_pLine->isChecked() ? CSeperator::eHorizontalRule : CSeperator::eBlankSpace);
    CDialogBase::accept();
}
