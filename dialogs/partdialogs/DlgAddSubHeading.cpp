/*
 * Edits the text of a sub-heading. OnInitDialog builds one text box and fills it from the element;
 * accept stores the text as typed, without checks, so an empty heading is possible.
 */
#include "DlgAddSubHeading.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "SubHeading.h"
#include "partdialogsids.h"

CDlgAddSubHeading::CDlgAddSubHeading(CSubHeading* element, QWidget* parent)
    : CDialogBase(IDD, parent), m_pHeading(element)
{
    setWindowTitle(QStringLiteral("Add Sub-heading"));
}

CDlgAddSubHeading::~CDlgAddSubHeading() = default;

bool CDlgAddSubHeading::OnInitDialog()
{
    m_pText = PartDlg::Named(new QLineEdit(this), IDC_EDIT_SUBHEADING);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sub-heading:"), this));
    layout->addWidget(m_pText);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    // Done after the layout is filled, because sizeHint gets its height from the widgets in it.
    resize(360, sizeHint().height());

    QString text;
    m_pHeading->GetData(text);
    m_pText->setText(text);
    m_pText->setFocus();
    return true;
}

void CDlgAddSubHeading::accept()
{
    m_pHeading->SetData(m_pText->text());
    CDialogBase::accept();
}
