/*
 * Edits the size of a file upload box in a spin field beneath the shared name part. The value is
 * read from the element when the dialog opens and written back by StoreFields, which the base
 * calls after all checks pass.
 */
#include "DlgAddFileBox.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "FileUpload.h"
#include "FormUIUtils.h"
#include "Utils.h"
#include "partdialogsids.h"

CDlgAddFileBox::CDlgAddFileBox(CFileElement* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pFileBox(element)
{
    setWindowTitle(QStringLiteral("Add File Upload Box"));
}

CDlgAddFileBox::~CDlgAddFileBox() = default;

bool CDlgAddFileBox::OnInitDialog()
{
    CDlgAddElement::OnInitDialog();
    m_pSize = PartDlg::Spin(this, IDC_EDIT_SIZE, IDC_SPIN_SIZE, 2, 2000);
    auto* link = PartDlg::Link(this, IDC_LINK_SAMPLE_FILEBOX, "See sample file upload boxes ...");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Size:"), m_pSize);
    GetBody()->addLayout(fields);
    GetBody()->addStretch(1);
    GetBody()->addWidget(link, 0, Qt::AlignLeft);

    // Starting value handed to GetData, which receives it as a variable to fill.
    int size = 1;
    m_pFileBox->GetData(size);
    m_pSize->SetValue(size);
    CFormUIUtils::SetSamplePageURL(link, QStringLiteral("\\fileupload.html"));
    SetFocusOnCommonPart();
    return false;
}

bool CDlgAddFileBox::ValidateFields()
{
    // A size of 1 is the smallest accepted; 0 is refused and the focus returns to the field.
    if (m_pSize->GetValue() >= 1)
        return true;
    CUtils::ShowErrorBox(IDS_SIZE_NOT_POSITIVE);
    m_pSize->setFocus();
    return false;
}

void CDlgAddFileBox::StoreFields()
{
    m_pFileBox->SetData(m_pSize->GetValue());
}
