/*
 * Edits the mail settings of a form in one of two modes, chosen by whether an error text was set.
 * Without one, only the server and its authentication are offered and SMTP counts as on; with one,
 * the error, the sender address and the SMTP switch appear as well. OnInitDialog builds the
 * controls and fills them from the settings, UpdateControls keeps their enabled state in step with
 * the two check boxes, and accept checks the input before it writes anything back. SetError must
 * be called before OnInitDialog, which lays out the dialog for the mode.
 */
#include "DlgSMTPSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "InstallSettings.h"
#include "Opener.h"
#include "SolutionSearchLink.h"
#include "StringUtils.h"
#include "Utils.h"
#include "XPictureCtrl.h"
#include "deploydeskids.h"

// The settings are borrowed: they are read in OnInitDialog and written in accept, so they must
// still exist when the dialog is confirmed.
CDlgSMTPSettings::CDlgSMTPSettings(CServerEmailSettings* settings, QWidget* parent)
    : CDialogBase(IDD, parent), m_pSettings(settings)
{
    setWindowTitle(QStringLiteral("SMTP Settings"));
}

CDlgSMTPSettings::~CDlgSMTPSettings() = default;

bool CDlgSMTPSettings::OnInitDialog()
{
    auto* picture = new CXPictureCtrl(this);
    picture->SetPicture(QStringLiteral("1305716975_email.png"));
    picture->setFixedSize(48, 48);
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setObjectName(QString::number(IDC_EDIT_MESSAGE_BOX));
    m_pMessage->setReadOnly(true);
    // Limits the box to about five lines of text; a longer error scrolls.
    m_pMessage->setMaximumHeight(m_pMessage->fontMetrics().lineSpacing() * 5);
    m_pSolutionLink = new CSolutionSearchLink(this);
    m_pSolutionLink->setObjectName(QString::number(IDC_LINK_SEARCH_SOLUTIONS));
    m_pSolutionLink->setText(QStringLiteral("Search for solutions online"));
    // A refused sender is mended here too: the form's mails need one it
    // accepts whether or not they go through SMTP.
    m_pFrom = new QLineEdit(this);
    m_pFrom->setObjectName(QString::number(IDC_EDIT_FROM));
    m_pFrom->setText(m_pSettings->GetFromAddress());
    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(new QLabel(QStringLiteral("'From' address:"), this));
    fromRow->addWidget(m_pFrom, 1);
    m_pUseSMTP = new QCheckBox(QStringLiteral("Use SMTP for sending emails"), this);
    m_pUseSMTP->setObjectName(QString::number(IDC_CHECK_USE_SMTP));
    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets a
    // box must call UpdateControls itself.
    connect(m_pUseSMTP, &QCheckBox::clicked, this, &CDlgSMTPSettings::UpdateControls);

    auto* server = new QGroupBox(QStringLiteral("SMTP Server"), this);
    server->setObjectName(QString::number(IDC_GROUP_SMTP_SERVER));
    auto* hostLabel = new QLabel(QStringLiteral("SMTP host name:"), server);
    m_pHost = new QLineEdit(server);
    m_pHost->setObjectName(QString::number(IDC_EDIT_SERVER));
    auto* portLabel = new QLabel(QStringLiteral("Port:"), server);
    m_pPort = new QSpinBox(server);
    m_pPort->setObjectName(QString::number(IDC_EDIT_SMTP_PORT));
    // A stored port outside this range is pulled to the nearer end when it is set: 70000 would
    // show as 65535.
    m_pPort->setRange(0, 65535);
    auto* portHint = new QLabel(QStringLiteral("default is 25"), server);
    auto* serverGrid = new QGridLayout(server);
    serverGrid->addWidget(hostLabel, 0, 0);
    serverGrid->addWidget(m_pHost, 0, 1, 1, 2);
    serverGrid->addWidget(portLabel, 1, 0);
    serverGrid->addWidget(m_pPort, 1, 1);
    serverGrid->addWidget(portHint, 1, 2);

    auto* auth = new QGroupBox(QStringLiteral("Authentication"), this);
    auth->setObjectName(QString::number(IDC_GROUP_SMTP_AUTH));
    m_pAuth = new QCheckBox(QStringLiteral("Use authentication"), auth);
    m_pAuth->setObjectName(QString::number(IDC_CHECK_SMTP_AUTH));
    connect(m_pAuth, &QCheckBox::clicked, this, &CDlgSMTPSettings::OnAuthClicked);
    auto* userLabel = new QLabel(QStringLiteral("User name:"), auth);
    m_pUser = new QLineEdit(auth);
    m_pUser->setObjectName(QString::number(IDC_EDIT_SMTP_USER));
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), auth);
    m_pPassword = new QLineEdit(auth);
    m_pPassword->setObjectName(QString::number(IDC_EDIT_PWD));
    m_pPassword->setEchoMode(QLineEdit::Password);
    auto* authGrid = new QGridLayout(auth);
    authGrid->addWidget(m_pAuth, 0, 0, 1, 2);
    authGrid->addWidget(userLabel, 1, 0);
    authGrid->addWidget(m_pUser, 1, 1);
    authGrid->addWidget(passwordLabel, 2, 0);
    authGrid->addWidget(m_pPassword, 2, 1);

    // There are two lists because the user name and password need a second condition: SMTP must be
    // on and authentication ticked. The authentication box itself depends on SMTP alone, so it
    // belongs to the first list.
    m_serverControls = {server, hostLabel, m_pHost, portLabel, m_pPort, portHint, auth, m_pAuth};
    m_authControls = {userLabel, m_pUser, passwordLabel, m_pPassword};

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* message = new QVBoxLayout;
    message->addWidget(m_pMessage);
    message->addWidget(m_pSolutionLink, 0, Qt::AlignLeft);
    top->addLayout(message, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fromRow);
    layout->addWidget(m_pUseSMTP);
    layout->addWidget(server);
    layout->addWidget(auth);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());

    // An empty error text means plain editing: the sender, the switch and the search link are
    // built all the same but hidden, so the other methods can use their pointers in both modes.
    if (m_strError.isEmpty()) {
        m_pMessage->setPlainText(QString::fromLatin1(kIntro));
        // The row holds only widgets, so widget() is not null here. A stretch or a nested layout
        // added to the row would make it null.
        for (int i = 0; i < fromRow->count(); ++i)
            fromRow->itemAt(i)->widget()->hide();
        m_pUseSMTP->hide();
        m_pSolutionLink->hide();
    } else {
        // The settings decide whether the texts speak of SMTP or of email in general, since a
        // sender can be refused while SMTP is off.
        const bool smtp = m_pSettings->IsUseSMTP() != 0;
        if (!smtp)
            setWindowTitle(QString::fromLatin1(kMailTitle));
        m_pMessage->setPlainText(QString::fromLatin1(smtp ? kErrorIntro : kMailErrorIntro) + m_strError);
        m_pSolutionLink->SetError(m_strError);
    }
    m_pUseSMTP->setChecked(m_pSettings->IsUseSMTP());
    QString host, user, password;
    int port = 0;
    m_pSettings->GetSMTPSettings(host, user, password, port);
    m_pHost->setText(host);
    m_pUser->setText(user);
    m_pPassword->setText(password);
    m_pPort->setValue(port);
    // Whether authentication is used is not read as a setting of its own: a stored user name means
    // yes. This matches accept, which stores an empty name when the box is not ticked.
    m_pAuth->setChecked(!user.isEmpty());
    // Needed after the setChecked calls above, which do not trigger the clicked handlers.
    UpdateControls();
    return true;
}

void CDlgSMTPSettings::UpdateControls()
{
    // A hidden switch counts as on, because plain editing is about the SMTP server only. isHidden
    // is asked and not isVisible, which is also false while the dialog itself is not yet on
    // screen.
    const bool on = m_pUseSMTP->isHidden() || m_pUseSMTP->isChecked();
    for (QWidget* control : m_serverControls)
        control->setEnabled(on);
    for (QWidget* control : m_authControls)
        control->setEnabled(on && m_pAuth->isChecked());
}

void CDlgSMTPSettings::OnAuthClicked()
{
    // Comes before setFocus, because a disabled field does not take the focus.
    UpdateControls();
    if (m_pAuth->isChecked())
        m_pUser->setFocus();
}

// Checks the fields first and stores them last. Each failed check shows a message, puts the focus
// on the field and returns with the dialog open and the settings unchanged.
void CDlgSMTPSettings::accept()
{
    // After an error the dialog offers the sender and the switch; the
    // server's fields count only while SMTP is on.
    const bool afterError = !m_strError.isEmpty();
    // Plain editing has no visible switch, so SMTP counts as on there and the host name is
    // required. After an error the switch decides, and with SMTP off an empty host name is
    // accepted.
    const bool smtpOn = !afterError || m_pUseSMTP->isChecked();
    const QString from = m_pFrom->text().trimmed();
    // The address must pass both tests, the one of its form and the one of its domain. In plain
    // editing the field is hidden, so a bad stored sender does not block the dialog.
    if (afterError && !(CStringUtils::IsValidEmailAddress(from) &&
                        CStringUtils::IsMailDomain(CStringUtils::GetEmailDomain(from)))) {
        CUtils::ShowErrorBox(QStringLiteral("Please provide a valid email address for 'From'"));
        m_pFrom->setFocus();
        return;
    }
    const QString host = m_pHost->text();
    QString user = m_pUser->text();
    QString password = m_pPassword->text();
    if (smtpOn) {
        if (host.isEmpty()) {
            CUtils::ShowErrorBox(
                QStringLiteral("SMTP host name is empty. Please provide your SMTP host name."));
            m_pHost->setFocus();
            return;
        }
        if (m_pAuth->isChecked()) {
            if (user.trimmed().isEmpty()) {
                CUtils::ShowErrorBox(
                    QStringLiteral("The SMTP user name and password are required for authentication."));
                m_pUser->setFocus();
                return;
            }
        } else {
            // Text left in the disabled fields must not be stored, since a stored user name would
            // tick the box the next time the dialog opens.
            user.clear();
            password.clear();
        }
    }
    // In plain editing the user saw neither the sender nor the switch, so both keep their stored
    // values.
    if (afterError) {
        m_pSettings->SetFromAddress(from);
        m_pSettings->SetUseSMTP(smtpOn ? 1 : 0);
    }
    // With SMTP off the stored server details are left alone, so they are there again when it is
    // turned on later.
    if (smtpOn)
        m_pSettings->SetSMTPSettings(host, user, password, m_pPort->value());
    CDialogBase::accept();
}

void CDlgSMTPSettings::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without a modifier opens the help page; a combination such as Shift+F1 goes to the
    // base class with the other keys.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CDialogBase::keyPressEvent(event);
}
