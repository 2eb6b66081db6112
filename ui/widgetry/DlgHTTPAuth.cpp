/*
 * Collects a user name and password for one web address and warns when that address is not https.
 * OnInitDialog derives the host, loads what the user settings hold for it and fills the fields;
 * accept copies the fields into the members behind the getters and saves them if the box is
 * ticked. Both build their setting keys from the same m_strHost, so what one saves the other
 * finds. An error text has to be set before OnInitDialog, which composes the message once.
 */
#include "DlgHTTPAuth.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "PasswordCipher.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "WebPictureIds.h"

namespace {
const char* const kUserKeyPrefix = "httpuser_";
const char* const kPasswordKeyPrefix = "httppwd_";
} // namespace

CDlgHTTPAuth::CDlgHTTPAuth(const QString& address, QWidget* parent)
    : CDialogBase(IDD, parent), m_strAddress(address)
{
    setWindowTitle(QStringLiteral("Authorization Required"));
}

CDlgHTTPAuth::~CDlgHTTPAuth() = default;

QString CDlgHTTPAuth::MessageText() const
{
    QStringList lines;
    if (QUrl(m_strAddress.trimmed()).scheme().compare("https", Qt::CaseInsensitive) != 0)
        lines.append(QString::fromLatin1(kPlainHttpWarning));
    if (!m_strErrorMsg.isEmpty())
        lines.append(m_strErrorMsg);
    return lines.join(u'\n');
}

bool CDlgHTTPAuth::OnInitDialog()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* intro = new QLabel(
        QStringLiteral("The web site requires user name and password to access the pages on the website."),
        frame);
    intro->setWordWrap(true);
    m_pMessage = new QLabel(frame);
    m_pMessage->setObjectName(QString::number(IDC_HTTPAUTH_MESSAGE));
    m_pMessage->setWordWrap(true);
    // Markup inside an error message is shown as typed instead of being rendered.
    m_pMessage->setTextFormat(Qt::PlainText);
    QPalette palette = m_pMessage->palette();
    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    m_pMessage->setPalette(palette);
    m_pUserNameEdit = new QLineEdit(frame);
    m_pUserNameEdit->setObjectName(QString::number(IDC_HTTPAUTH_USERNAME));
    m_pPasswordEdit = new QLineEdit(frame);
    m_pPasswordEdit->setObjectName(QString::number(IDC_HTTPAUTH_PASSWORD));
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pRemember = new QCheckBox(QStringLiteral("&Remember Password"), frame);
    m_pRemember->setObjectName(QString::number(IDC_HTTPAUTH_REMEMBER));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Name:"), m_pUserNameEdit);
    fields->addRow(QStringLiteral("Password:"), m_pPasswordEdit);
    fields->addRow(QString(), m_pRemember);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(intro);
    frameLayout->addWidget(m_pMessage);
    frameLayout->addLayout(fields);

    QDialogButtonBox* buttons = BvnCreateOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(buttons);
    setMinimumSize(BvnDialogUnits(this, 235, 132));

    // Load: the remembered values of this host.
    m_strHost = CStringUtils::GetHostFromURL(m_strAddress);
    CQletConfigControl config;
    config.GetUserSettingValue(kUserKeyPrefix + m_strHost, m_strUserName);
    QString stored;
    config.GetUserSettingValue(kPasswordKeyPrefix + m_strHost, stored);
    // An empty value means no password was kept, so there is nothing to decipher.
    if (!stored.isEmpty())
        DecryptText(stored, m_strPassword);
    // Either remembered value ticks the box, so a further OK saves the fields again without the
    // user having to ask.
    m_pRemember->setChecked(!m_strUserName.isEmpty() || !m_strPassword.isEmpty());
    m_pMessage->setText(MessageText());
    m_pMessage->setVisible(!m_pMessage->text().isEmpty());
    m_pUserNameEdit->setText(m_strUserName);
    m_pPasswordEdit->setText(m_strPassword);
    m_pUserNameEdit->setFocus();
    return true;
}

// The fields exist once OnInitDialog has run; before that the members keep their values and the
// dialog just closes.
void CDlgHTTPAuth::accept()
{
    // Store: the fields, and what the box says to remember.
    if (m_pUserNameEdit) {
        // Read whether or not the box is ticked, because the caller fetches the values through the
        // getters.
        m_strUserName = m_pUserNameEdit->text();
        m_strPassword = m_pPasswordEdit->text();
        if (m_pRemember->isChecked()) {
            CQletConfigControl config;
            if (!m_strUserName.isEmpty())
                config.SaveUserSettingValue(kUserKeyPrefix + m_strHost, m_strUserName);
            // Never stored in plain: without the cipher the password is not kept.
            QString enciphered;
            // The empty test comes first, so EncryptText is not called for an empty password. If
            // it fails, the user name saved above stays saved.
            if (!m_strPassword.isEmpty() && EncryptText(m_strPassword, enciphered))
                config.SaveUserSettingValue(kPasswordKeyPrefix + m_strHost, enciphered);
        }
    }
    QDialog::accept();
}
