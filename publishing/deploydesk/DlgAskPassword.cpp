/*
 * Asks for a server password when the profile at hand has none, and can store it in the saved
 * server list. AskPasswordIfRequired drives the dialog: Init hands in the names to show,
 * OnInitDialog builds the fields, accept copies the input into the members, and the getters are
 * read once DoModal has returned. After OK the password goes into the caller's profile first; the
 * saved list is touched only when the user ticked the box.
 */
#include "DlgAskPassword.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "AddServerFacade.h"
#include "EnhArchiver.h"
#include "ServerProfile.h"
#include "Utils.h"
#include "deploydeskids.h"

CDlgAskPassword::CDlgAskPassword(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Enter Password"));
}

CDlgAskPassword::~CDlgAskPassword() = default;

void CDlgAskPassword::Init(const QString& server, const QString& user)
{
    m_strServer = server;
    m_strUser = user;
    m_bRemember = false;
}

bool CDlgAskPassword::OnInitDialog()
{
    auto* server = new QLineEdit(m_strServer, this);
    server->setObjectName(QString::number(IDC_EDIT_SERVER));
    server->setReadOnly(true);
    auto* user = new QLineEdit(m_strUser, this);
    user->setObjectName(QString::number(IDC_EDIT_USER_NAME));
    user->setReadOnly(true);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName(QString::number(IDC_EDIT_PWD));
    m_pPassword->setEchoMode(QLineEdit::Password);
    m_pRemember = new QCheckBox(QStringLiteral("&Remember password"), this);
    m_pRemember->setObjectName(QString::number(IDC_CHECK_REMEMBER));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Server:"), server);
    fields->addRow(QStringLiteral("&User Name:"), user);
    fields->addRow(QStringLiteral("&Password:"), m_pPassword);
    fields->addRow(QString(), m_pRemember);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    m_pPassword->setFocus();
    return true;
}

void CDlgAskPassword::accept()
{
    // The getters return these members, not the controls, so the input has to be taken over before
    // the dialog closes. Cancel does not come through here.
    m_strPassword = m_pPassword->text();
    m_bRemember = m_pRemember->isChecked();
    CDialogBase::accept();
}

int AskPasswordIfRequired(CServerProfile* profile)
{
    // A profile marked as saved is not asked about even if its password is empty; one with a
    // password in memory needs no dialog either.
    if (profile->IsPasswordSaved() || !profile->GetPwd().isEmpty())
        return 1;
    CDlgAskPassword dialog;
    dialog.Init(profile->GetServerName(), profile->GetUserNameW());
    if (dialog.DoModal() != QDialog::Accepted)
        return 0;
    profile->SetPwd(dialog.GetPwd());
    if (dialog.IsRemember()) {
        profile->SetRememberPassword(1);
        // Whatever happens below, the password still serves this run.
        CServerProfileArray saved;
        try {
            saved.Load();
        } catch (CArchiverExcepion* error) {
            // A list that cannot be read is not written over.
            const QString why = error->GetErrorString();
            // The exception arrives as a pointer that the handler must delete, so its text is
            // fetched first.
            delete error;
            CUtils::ShowErrorBox(QStringLiteral("Error saving server list (%1): %2")
                                     .arg(CServerProfileArray::GetFilePath(), why));
            return 1;
        }
        // Only the entry of the same name in the freshly read list is changed. Without such an
        // entry nothing is written, and the password stays in the caller's profile alone.
        if (CServerProfile* savedProfile = saved.FindProfile(profile->GetProfileName())) {
            savedProfile->SetPwd(dialog.GetPwd());
            savedProfile->SetRememberPassword(1);
            BvnSaveServerProfiles(&saved);
        }
    }
    return 1;
}
