/*
 * Builds the wizard page that turns the form's online administration page on or off and takes its
 * login. Load fills the fields from the install record's settings, Validate checks them and Save
 * writes them back trimmed. The check box steers all three: while it is unticked, the login fields
 * are hidden, not checked and not stored. OnInitDialog has to run first, since it creates the
 * widgets the other methods use.
 */
#include "PageTTCAdminLogin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "QletHyperLink.h"
#include "ShowPwdLink.h"
#include "Utils.h"
#include "deploydeskids.h"

CPageTTCAdminLogin::CPageTTCAdminLogin(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("AdminPage Settings"),
                      QStringLiteral("Create Admin Page Login"))
{
}

CPageTTCAdminLogin::~CPageTTCAdminLogin() = default;

bool CPageTTCAdminLogin::OnInitDialog()
{
    auto* heading = new QLabel(QStringLiteral("Form Admin page"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* about =
        new QLabel(QStringLiteral("You can manage the form online through the form administration page "
                                  "( like view form submissions, edit lists etc )"),
                   this);
    about->setWordWrap(true);
    m_pEnable = new QCheckBox(QStringLiteral("Enable Form Admin page"), this);
    m_pEnable->setObjectName(QString::number(IDC_CHECK_ENABLE_ADMIN));
    // clicked fires for the user's clicks but not for setChecked, which is why Load has to call
    // ShowLoginControls itself.
    connect(m_pEnable, &QCheckBox::clicked, this, &CPageTTCAdminLogin::OnEnableClicked);

    auto* group = new QGroupBox(QStringLiteral("Create an Admin Login"), this);
    group->setObjectName(QString::number(IDC_GROUP_ADMIN_LOGIN));
    auto* userLabel = new QLabel(QStringLiteral("Admin Username:"), group);
    userLabel->setObjectName(QString::number(IDC_STATIC_ADMIN_USER));
    m_pUser = new QLineEdit(group);
    m_pUser->setObjectName(QString::number(IDC_EDIT_ADMIN_USER));
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), group);
    passwordLabel->setObjectName(QString::number(IDC_STATIC_ADMIN_PASSWORD));
    m_pPassword = new QLineEdit(group);
    m_pPassword->setObjectName(QString::number(IDC_EDIT_ADMIN_PASSWORD));
    m_pPassword->setEchoMode(QLineEdit::Password);
    auto* showPassword = new CShowPwdLink(m_pPassword, group);
    showPassword->setObjectName(QString::number(IDC_LINK_SHOW_PASSWORD));
    auto* grid = new QGridLayout(group);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(m_pUser, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_pPassword, 1, 1);
    grid->addWidget(showPassword, 2, 1, Qt::AlignLeft);
    // The group's children are listed along with the group, so each widget gets its own visible
    // flag. A widget added to the login has to be added here too.
    m_loginControls = {group, userLabel, m_pUser, passwordLabel, m_pPassword, showPassword};

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(about);
    layout->addWidget(CreateHelpLink(IDC_LINK_ADMIN_DETAILS, QStringLiteral("See details here"),
                                     QStringLiteral("form-admin-page.html")),
                      0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(m_pEnable);
    layout->addWidget(group);
    layout->addStretch(1);
    return true;
}

void CPageTTCAdminLogin::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    CAdminPageSettings* settings = GetData()->GetInstallRecord()->GetAdminPageSettings();
    // Every status other than 2 ticks the box, so 0 and 1 both show the login fields.
    m_pEnable->setChecked(settings->GetAdminPageStatus() != 2);
    m_pUser->setText(settings->GetUserNameW());
    m_pPassword->setText(settings->GetPassword());
    ShowLoginControls();
}

void CPageTTCAdminLogin::ShowLoginControls()
{
    for (QWidget* control : m_loginControls)
        control->setVisible(m_pEnable->isChecked());
}

void CPageTTCAdminLogin::OnEnableClicked()
{
    ShowLoginControls();
    if (m_pEnable->isChecked())
        m_pUser->setFocus();
}

// Going back or leaving the box unticked passes without a check, so a half-filled login can't hold
// the user here. Otherwise the first blank field gets a message and the focus, and 0 keeps the
// page open. A user name of three spaces counts as blank, because the text is trimmed first.
int CPageTTCAdminLogin::Validate(int goingBack)
{
    if (goingBack || !m_pEnable->isChecked())
        return 1;
    if (m_pUser->text().trimmed().isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please provide an admin username"));
        m_pUser->setFocus();
        return 0;
    }
    if (m_pPassword->text().trimmed().isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please provide an admin password"));
        m_pPassword->setFocus();
        return 0;
    }
    return 1;
}

void CPageTTCAdminLogin::Save(CAbstractDataStore*)
{
    CAdminPageSettings* settings = GetData()->GetInstallRecord()->GetAdminPageSettings();
    // With the box unticked only the switch is written; whatever stands in the hidden fields is
    // not passed on.
    if (!m_pEnable->isChecked()) {
        settings->EnableAdminPage(false);
        return;
    }
    settings->EnableAdminPage(true);
    // Trimmed the same way as in Validate, so a text that passed the check can't be stored empty:
    // " admin " is stored as "admin".
    settings->SetUsername(m_pUser->text().trimmed());
    settings->SetPassword(m_pPassword->text().trimmed());
}

// The form decides whether this step is needed. The check box has no say here, so unticking it
// doesn't remove the page.
int CPageTTCAdminLogin::IsPageEnabled()
{
    return GetData()->GetFormData()->IsAdminPageRequired() ? 1 : 0;
}
