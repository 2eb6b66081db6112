/*
 * Delays building a dialog's controls until it is first shown, and routes modal runs and closing
 * through one place. DoModal hands the dialog to the prompt service, and setVisible calls
 * OnInitDialog once before the window appears.
 */
#include "DialogBase.h"
#include "ControlNames.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "PromptService.h"

CDialogBase::CDialogBase(unsigned templateId, QWidget* parent) : QDialog(parent), m_nTemplateID(templateId)
{
    if (templateId)
        setObjectName(QString::number(templateId));
}

CDialogBase::~CDialogBase() = default;

int CDialogBase::DoModal()
{
    return BvnPrompts().RunModal(this);
}

void CDialogBase::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        // Set before the call, so that a show from within OnInitDialog does not build the controls
        // twice.
        m_bInitialised = true;
        OnInitDialog();
        // Needs the finished controls, so it follows OnInitDialog, whose answer is not used.
        BvnNameControlsByTheirLabels(this);
    }
    QDialog::setVisible(visible);
}

void CDialogBase::done(int result)
{
    // Only the result is stored here; no finished, accepted or rejected signal goes out.
    if (!isWindow()) {
        setResult(result);
        return;
    }
    QDialog::done(result);
}

bool CDialogBase::OnInitDialog()
{
    return true;
}

QDialogButtonBox* CDialogBase::CreateButtonBox(bool ok, bool cancel)
{
    auto* buttons = new QDialogButtonBox(this);
    if (ok) {
        QPushButton* button = buttons->addButton(QDialogButtonBox::Ok);
        button->setObjectName(QString::number(IDOK));
        button->setDefault(true);
    }
    if (cancel)
        buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}
