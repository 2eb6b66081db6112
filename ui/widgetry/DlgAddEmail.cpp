#include "DlgAddEmail.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "StringUtils.h"
#include "Utils.h"

CDlgAddEmail::CDlgAddEmail(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Add Email"));
}

CDlgAddEmail::~CDlgAddEmail() = default;

QChar CDlgAddEmail::FindRejectedChar(const QString& name, const QString& rejected)
{
    for (const QChar c : name)
        if (rejected.contains(c))
            return c;
    return QChar();
}

bool CDlgAddEmail::OnInitDialog()
{
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QString::number(IDC_EDIT_NAME));
    m_pEmail = new QLineEdit(this);
    m_pEmail->setObjectName(QString::number(IDC_EDIT_EMAIL));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Name:"), m_pName);
    fields->addRow(QStringLiteral("&Email:"), m_pEmail);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 186, 85));

    m_pName->setText(m_strName);
    m_pEmail->setText(m_strEmail);
    m_pName->setFocus();
    return true;
}

void CDlgAddEmail::accept()
{
    if (m_pName) {
        m_strName = m_pName->text();
        m_strEmail = m_pEmail->text();
    }
    const QChar rejected = FindRejectedChar(m_strName, CStringUtils::GetRejectedNameChars());
    if (!rejected.isNull()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kRejectedNameText).arg(rejected));
        if (m_pName)
            m_pName->setFocus();
        return;
    }
    if (m_strEmail.isEmpty()) {
        CUtils::ShowErrorBox(IDS_EMPTY_EMAIL);
        if (m_pEmail)
            m_pEmail->setFocus();
        return;
    }
    if (!CStringUtils::IsValidEmailAddress(m_strEmail)) {
        CUtils::ShowErrorBox(QString::fromLatin1(kInvalidAddressText));
        if (m_pEmail)
            m_pEmail->setFocus();
        return;
    }
    QDialog::accept();
}
