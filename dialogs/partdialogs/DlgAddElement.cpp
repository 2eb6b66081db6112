/*
 * Lays out the shared name and caption part, a body for the derived dialog's fields and the button
 * box, and runs the OK sequence. A derived OnInitDialog calls this one first, since the body
 * layout is created here.
 */
#include "DlgAddElement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "DlgElmtCommon.h"
#include "Utils.h"
#include "partdialogsids.h"

CDlgAddElement::CDlgAddElement(unsigned templateId, QWidget* parent, CPrimitiveFormElement* element,
                               CErrorHandler* handler)
    : CDialogBase(templateId, parent), m_pCommon(new CDlgElmtCommon(element, handler, this))
{
    m_pCommon->hide();
}

CDlgAddElement::~CDlgAddElement() = default;

bool CDlgAddElement::OnInitDialog()
{
    // The common part sits on the placeholder inside a slot of the layout
    // that keeps the part's size.
    auto* slot = new QWidget(this);
    auto* placeholder = new QLabel(slot);
    placeholder->setObjectName(QString::number(IDC_PLACEHOLDER_COMMON));
    m_pCommon->Create(slot);
    // The size is read after Create, once the part has been set up.
    slot->setMinimumSize(m_pCommon->size());
    CUtils::ShowAtPlaceholder(slot, placeholder, m_pCommon, false);

    m_pBody = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(slot);
    layout->addLayout(m_pBody, 1);
    layout->addWidget(CreateButtonBox());
    m_pCommon->InitData();
    m_pCommon->GetNameBox()->setFocus();
    return false;
}

void CDlgAddElement::SetFocusOnCommonPart()
{
    // The name box may be missing, in which case the focus stays where it is.
    if (QLineEdit* name = m_pCommon->GetNameBox()) {
        name->setFocus();
        name->selectAll();
    }
}

void CDlgAddElement::accept()
{
    // The derived checks run first; if they fail, the name is not checked and only one refusal is
    // reported.
    if (!ValidateFields() || !m_pCommon->ValidateData())
        return;
    StoreFields();
    m_pCommon->StoreData();
    CDialogBase::accept();
}

void CDlgAddElement::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && PartDlg::HandleHelpKey(event, GetHelpPageFileName()))
        return;
    CDialogBase::keyPressEvent(event);
}
