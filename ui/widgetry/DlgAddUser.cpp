/*
 * Asks for a user name and a password and puts them into a borrowed list of logins, as a new entry
 * or over an existing one. SetEditMode has to come before the dialog is shown, because
 * OnInitDialog fills the fields from the login at that index. On OK, accept reads the fields, runs
 * its checks in turn and closes the dialog once the list holds the login. A failed check goes
 * through Refuse, which leaves the dialog open for another try.
 */
#include "DlgAddUser.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "UserLogins.h"
#include "Utils.h"

CDlgAddUser::CDlgAddUser(CUserLogins* logins, QWidget* parent) : CDialogBase(IDD, parent), m_pLogins(logins)
{
    setWindowTitle(QStringLiteral("Add User"));
}

CDlgAddUser::~CDlgAddUser() = default;

void CDlgAddUser::SetEditMode(int index)
{
    m_bEditMode = true;
    m_nIndex = index;
}

bool CDlgAddUser::OnInitDialog()
{
    m_pUserName = new QLineEdit(this);
    m_pUserName->setObjectName(QString::number(IDC_EDIT_USERNAME));
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName(QString::number(IDC_EDIT_PASSWORD));
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pShowPassword = new QCheckBox(QStringLiteral("Show password"), this);
    m_pShowPassword->setObjectName(QString::number(IDC_CHECK_SHOWPASSWORD));
    connect(m_pShowPassword, &QCheckBox::toggled, this, &CDlgAddUser::OnShowPassword);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Name:"), m_pUserName);
    fields->addRow(QStringLiteral("Password:"), m_pPassword);
    fields->addRow(QString(), m_pShowPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 182, 100));

    // An index outside the list leaves both fields empty.
    if (m_bEditMode && m_pLogins && m_nIndex >= 0 && m_nIndex < m_pLogins->GetSize()) {
        const CUserLoginEx* login = m_pLogins->GetAt(m_nIndex);
        m_pUserName->setText(login->GetUserNameW());
        m_pPassword->setText(login->GetPassword());
    }
    m_pUserName->setFocus();
    return true;
}

void CDlgAddUser::OnShowPassword(bool show)
{
    m_pPassword->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    m_pPassword->update();
}

void CDlgAddUser::Refuse(const QString& text, QLineEdit* field)
{
    CUtils::ShowErrorBox(text);
    if (field)
        field->setFocus();
}

void CDlgAddUser::accept()
{
    // The fields are null until OnInitDialog has run; the strings are then still empty and the
    // first check refuses.
    if (m_pUserName) {
        m_strUserName = m_pUserName->text().trimmed();
        // Trimmed like the name: a password of spaces counts as empty, and spaces at its ends are
        // not kept.
        m_strPassword = m_pPassword->text().trimmed();
    }
    if (m_strUserName.isEmpty())
        return Refuse(QString::fromLatin1(kEmptyNameText), m_pUserName);
    if (m_strPassword.isEmpty())
        return Refuse(QString::fromLatin1(kEmptyPasswordText), m_pPassword);
    // Such a name would split the stored login or lose its password.
    if (m_strUserName.contains(u',') || m_strUserName.contains(u':'))
        return Refuse(QString::fromLatin1(kSeparatorText), m_pUserName);
    if (!m_pLogins)
        return;
    // Logins are found by name, so a second login of the same name could
    // never be chosen: add mode refuses it as edit mode does.
    const int skip = m_bEditMode ? m_nIndex : -1;
    // The edited login's own index goes along, so that saving it under its old name is not taken
    // for a duplicate; -1 in add mode matches no index.
    if (m_pLogins->FindUser(m_strUserName, skip) >= 0)
        return Refuse(QString::fromLatin1(kDuplicateText), m_pUserName);
    if (m_bEditMode) {
        CUserLoginEx* login = m_pLogins->GetAt(m_nIndex);
        if (!login)
            return;
        // Tried on a copy first: a failed cipher must leave the login as it was.
        CUserLoginEx changed;
        if (!changed.Init(m_strUserName, m_strPassword))
            return Refuse(QString::fromLatin1(kCipherFailedText), m_pPassword);
        changed.CopyTo(login);
    } else {
        // A negative result is reported as a failed cipher and leaves m_nIndex as it was.
        const int index = m_pLogins->AddLogin(m_strUserName, m_strPassword);
        if (index < 0)
            return Refuse(QString::fromLatin1(kCipherFailedText), m_pPassword);
        m_nIndex = index;
    }
    QDialog::accept();
}
