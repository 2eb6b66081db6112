#include "DlgAddressPrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PromptService.h"

CDlgAddressPrompt::CDlgAddressPrompt(const QString& title, const QString& label, QWidget* parent) : QDialog(parent)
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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString CDlgAddressPrompt::GetAddress() const
{
    return m_pAddress->text();
}
