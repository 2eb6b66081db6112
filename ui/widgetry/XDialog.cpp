#include "XDialog.h"

#include "PromptService.h"

CXDialog::CXDialog(unsigned templateId, QWidget* parent)
    : QDialog(parent), CWhiteSurface(this, true), m_nTemplateID(templateId)
{
    if (templateId)
        setObjectName(QString::number(templateId));
}

CXDialog::~CXDialog() = default;

int CXDialog::DoModal()
{
    return BvnPrompts().RunModal(this);
}

void CXDialog::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

bool CXDialog::OnInitDialog()
{
    return true;
}
