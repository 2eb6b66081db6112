/*
 * Asks for a name and an email address and closes with OK only when both pass CheckEntry. The two
 * string members carry the values in and out: OnInitDialog copies them into the fields, and accept
 * copies the fields back before the check.
 */
#include "DlgAddEmail.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "Utils.h"

CDlgAddEmail::CDlgAddEmail(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Add Email"));
}

CDlgAddEmail::~CDlgAddEmail() = default;

// Reports the first failure only, in the order name, empty address, malformed address, and moves
// the focus to the field at fault. An empty name passes. Either field may be null, and then the
// focus stays put.
bool CDlgAddEmail::CheckEntry(const QString& name, const QString& address, const QString& rejected,
                              QWidget* nameField, QWidget* addressField)
{
    const auto refuse = [](const QString& text, QWidget* field) {
        CUtils::ShowErrorBox(text);
        if (field)
            field->setFocus();
        return false;
    };
    for (const QChar c : name)
        if (rejected.contains(c))
            return refuse(QString::fromLatin1(kRejectedNameText).arg(c), nameField);
    // Tested before the format so that an empty field gets its own message.
    if (address.isEmpty())
        return refuse(BvnLoadString(IDS_EMPTY_EMAIL), addressField);
    if (!CStringUtils::IsValidEmailAddress(address, rejected))
        return refuse(QString::fromLatin1(kInvalidAddressText), addressField);
    return true;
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

    // Values set before the first show appear here; later changes to the members do not reach the
    // fields.
    m_pName->setText(m_strName);
    m_pEmail->setText(m_strEmail);
    m_pName->setFocus();
    return true;
}

void CDlgAddEmail::accept()
{
    // The fields exist only after the first show; before that the stored strings are checked as
    // they are.
    if (m_pName) {
        m_strName = m_pName->text();
        m_strEmail = m_pEmail->text();
    }
    // A refusal leaves the dialog open, though the members already hold the rejected text.
    if (!CheckEntry(m_strName, m_strEmail, CStringUtils::GetRejectedNameChars(), m_pName, m_pEmail))
        return;
    QDialog::accept();
}
