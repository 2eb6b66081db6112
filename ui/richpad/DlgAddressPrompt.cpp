/*
 * Asks for one line of text under a given caption, with OK and Cancel below it. The constructor
 * builds the whole form, and GetAddress returns the box exactly as typed, so a caller has to trim
 * it and handle empty text.
 */
#include "DlgAddressPrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "PromptService.h"

CDlgAddressPrompt::CDlgAddressPrompt(const QString& title, const QString& label, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    layout->addWidget(caption);
    m_pAddress = new QLineEdit(this);
    m_pAddress->setObjectName(QString::number(IDC_HTMLEDIT_ADDRESS));
    m_pAddress->setMinimumWidth(320);
    caption->setBuddy(m_pAddress);
    layout->addWidget(m_pAddress);
    QDialogButtonBox* buttons = BvnCreateOkCancelButtons(this);
    layout->addWidget(buttons);
}

QString CDlgAddressPrompt::GetAddress() const
{
    return m_pAddress->text();
}
