/*
 * Builds a one-field dialog in OnInitDialog and copies the field's text to m_strAddress in accept.
 * Cancelling never reaches that copy, so the member keeps its earlier value; the text is taken as
 * typed, even when empty.
 */
#include "DlgInsertHyperLink.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "XEdit.h"

CDlgInsertHyperLink::CDlgInsertHyperLink(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Insert HyperLink"));
}

CDlgInsertHyperLink::~CDlgInsertHyperLink() = default;

bool CDlgInsertHyperLink::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("HyperLink URL:"), frame);
    frameLayout->addWidget(label);
    m_pAddress = new CXEdit(frame);
    m_pAddress->setObjectName(QString::number(IDC_HYPERLINK_URL));
    // The ordinary edit look, not the flat one.
    m_pAddress->SetFlatBorder(false);
    label->setBuddy(m_pAddress);
    frameLayout->addWidget(m_pAddress);
    layout->addWidget(frame);
    layout->addWidget(CreateButtonBox());
    // The size in dialog units is a minimum: expandedTo takes the layout's hint in either
    // direction where that is larger.
    resize(BvnDialogUnits(this, 316, 80).expandedTo(sizeHint()));
    m_pAddress->setFocus();
    return true;
}

void CDlgInsertHyperLink::accept()
{
    // The edit is null until OnInitDialog has run; accepting before then gives an empty address.
    m_strAddress = m_pAddress ? m_pAddress->text() : QString();
    CDialogBase::accept();
}
