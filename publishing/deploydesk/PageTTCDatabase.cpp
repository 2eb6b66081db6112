/*
 * Collects the server, name, user and password of the form's database and keeps them in the
 * install record. Load fills the four fields, Validate insists on the first three and Save stores
 * all four trimmed. The message box above them shows the introduction, or a login error given
 * through SetError. OnInitDialog reads that error once, so a later SetError doesn't change the
 * box.
 */
#include "PageTTCDatabase.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "QletHyperLink.h"
#include "ShowPwdLink.h"
#include "Utils.h"
#include "XPictureCtrl.h"
#include "deploydeskids.h"

namespace {
// Makes a field owned by the page, with its control id in decimal as the object name, so that
// findChild can find it.
QLineEdit* NewDatabaseEdit(QWidget* page, int id)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QString::number(id));
    return edit;
}
} // namespace

CPageTTCDatabase::CPageTTCDatabase(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Database Login"))
{
}

CPageTTCDatabase::~CPageTTCDatabase() = default;

// An empty error selects the introduction, which has its CR LF already. Otherwise the error
// follows the heading and each LF in the joined text gains a CR: "Access denied" gives the
// heading, CR LF and then "Access denied".
QString CPageTTCDatabase::MakeMessage(const QString& error)
{
    if (error.isEmpty())
        return QString::fromLatin1(kIntro);
    QString text = QString::fromLatin1(kErrorIntro) + error;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

bool CPageTTCDatabase::OnInitDialog()
{
    m_pServer = NewDatabaseEdit(this, IDC_EDIT_DB_SERVER);
    m_pDatabase = NewDatabaseEdit(this, IDC_EDIT_DB_NAME);
    m_pUser = NewDatabaseEdit(this, IDC_EDIT_USER_NAME);
    m_pPassword = NewDatabaseEdit(this, IDC_EDIT_PWD);
    m_pPassword->setEchoMode(QLineEdit::Password);
    auto* showPassword = new CShowPwdLink(m_pPassword, this);
    showPassword->setObjectName(QString::number(IDC_LINK_SHOW_PASSWORD));
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setObjectName(QString::number(IDC_EDIT_MESSAGE_BOX));
    m_pMessage->setReadOnly(true);
    // Five text lines high and at least 52 average characters wide, measured in the box's own font
    // so that the size follows it.
    m_pMessage->setFixedHeight(m_pMessage->fontMetrics().lineSpacing() * 5);
    m_pMessage->setMinimumWidth(m_pMessage->fontMetrics().averageCharWidth() * 52);
    // The box shows CR LF as one line end.
    m_pMessage->setPlainText(MakeMessage(m_strError));
    auto* picture = new CXPictureCtrl(this);
    picture->setObjectName(QString::number(IDC_PICTURE_DB));
    picture->SetPicture(QStringLiteral("1305532991_database_key.png"));
    picture->setFixedSize(48, 48);

    auto* fields = new QFormLayout;
    // The & marks the shortcut letter, which moves the focus to the row's field. D, A, U and P are
    // all different, so none of them is ambiguous.
    fields->addRow(QStringLiteral("&Database server name:"), m_pServer);
    fields->addRow(QStringLiteral("D&atabase name:"), m_pDatabase);
    fields->addRow(QStringLiteral("&User name:"), m_pUser);
    fields->addRow(QStringLiteral("&Password:"), m_pPassword);
    fields->addRow(QString(), showPassword);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(m_pMessage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addWidget(CreateHelpLink(IDC_LINK_WHY_DB_LOGIN, QStringLiteral("Why database login ?"),
                                     QStringLiteral("features_that_require_database.html")),
                      0, Qt::AlignLeft);
    layout->addStretch(1);
    return true;
}

void CPageTTCDatabase::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    QString server, database, user, password;
    // Fills the four strings in the order server, database, user, password. All are QString, so a
    // swapped pair would still compile; Save passes them in the same order.
    GetData()->GetInstallRecord()->GetDBSettings()->GetDBSettings(server, database, user, password);
    m_pServer->setText(server);
    m_pDatabase->setText(database);
    m_pUser->setText(user);
    m_pPassword->setText(password);
}

int CPageTTCDatabase::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    // Listed in screen order, so the first blank field from the top gets the message and the
    // focus. The password is left out on purpose of the check: a login without one is accepted.
    const struct
    {
        QLineEdit* edit;
        const char* message;
    } required[] = {{m_pServer, "The Database Server name is empty!"},
                    {m_pDatabase, "The Database name is empty!"},
                    {m_pUser, "The user name is empty!"}};
    for (const auto& field : required) {
        if (field.edit->text().trimmed().isEmpty()) {
            CUtils::ShowErrorBox(QString::fromLatin1(field.message));
            field.edit->setFocus();
            return 0;
        }
    }
    return 1;
}

void CPageTTCDatabase::Save(CAbstractDataStore*)
{
    GetData()->GetInstallRecord()->GetDBSettings()->SetDBSettings(
        m_pServer->text().trimmed(), m_pDatabase->text().trimmed(), m_pUser->text().trimmed(),
        m_pPassword->text().trimmed());
}

int CPageTTCDatabase::IsPageEnabled()
{
    return GetData()->GetFormData()->IsDBSupportRequired() ? 1 : 0;
}
