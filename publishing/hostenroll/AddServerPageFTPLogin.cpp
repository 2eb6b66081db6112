/*
 * Collects an FTP server address, account and security choice, logs in with them and keeps the
 * connection for the folder page to borrow. Load fills the controls from the profile, Validate
 * logs in unless the controls still equal the signature of the last successful login, and Save
 * writes them back. DoLogin drops the former connection, builds window, client and folder list
 * anew, then lets GuessPublishFolder test likely publish folders over that connection. Pointers
 * taken from the getters therefore end with the next DoLogin, and have to be fetched again after
 * it.
 */
#include "AddServerPageFTPLogin.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "DlgFTPProgress.h"
#include "FTPClient.h"
#include "PublicFolderTester.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "Utils.h"
#include "hostenrollids.h"

namespace {
// The port of every login; a ":port" in the server address wins.
constexpr int kFTPPort = 21;
} // namespace

CAddServerPageFTPLogin::CAddServerPageFTPLogin(CServerProfile* profile)
    : CAddServerPage(IDD, profile, IDS_TITLE_FTP_LOGIN, QStringLiteral("FTP Login"),
                     QStringLiteral("add-server-dialog.html#FTPLogin"))
{
}

CAddServerPageFTPLogin::~CAddServerPageFTPLogin()
{
    // The members alone would be destroyed in reverse order of declaration, the progress window
    // before the client that was given a pointer to it. Cleanup ends the client first.
    Cleanup();
}

// Membership is all that counts here: GuessPublishFolder walks the server's listing and looks each
// name up in this list, so the listing decides which folder is tested first. With "www" listed
// before "public_html", "www" is tried first.
const QStringList& CAddServerPageFTPLogin::GeneralPublishFolderNames()
{
    // One static list for all calls: GuessPublishFolder takes its begin and end iterators from two
    // separate calls, which only form a range because both return the same object.
    static const QStringList names{QStringLiteral("public_html"), QStringLiteral("www"),
                                   QStringLiteral("html"), QStringLiteral("htdocs"),
                                   QStringLiteral("wwwroot")};
    return names;
}

bool CAddServerPageFTPLogin::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("FTP Login"), this);
    auto* form = new QFormLayout;
    const auto addEdit = [&](int id, const QString& label) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::number(id));
        form->addRow(label, edit);
        return edit;
    };
    m_pServer = addEdit(IDC_EDIT_SERVER, QStringLiteral("&Server address:"));
    // The port goes after a colon; said right under the address, so the
    // page keeps its width.
    auto* hint = new QLabel(QStringLiteral("host, or host:port (port %1 unless given)").arg(kFTPPort), group);
    hint->setObjectName(QString::number(IDC_STATIC_SERVER_HINT));
    form->addRow(QString(), hint);
    m_pUser = addEdit(IDC_EDIT_USER, QStringLiteral("&User Name:"));
    m_pPassword = addEdit(IDC_EDIT_PASSWORD, QStringLiteral("&Password:"));
    m_pPassword->setEchoMode(QLineEdit::Password);

    m_pRemember = new QCheckBox(QStringLiteral("&Remember password"), group);
    m_pRemember->setObjectName(QString::number(IDC_CHECK_REMEMBER_PASSWORD));
    m_pPassive = new QCheckBox(QStringLiteral("Use Passive &Mode"), group);
    m_pPassive->setObjectName(QString::number(IDC_CHECK_PASSIVE));
    // Radio buttons exclude each other when they share a parent, so all three have to be children
    // of group; the layout they are put in has no part in it.
    const auto makeRadio = [group](int id, const QString& text) {
        auto* radio = new QRadioButton(text, group);
        radio->setObjectName(QString::number(id));
        return radio;
    };
    m_pSecurityPlain = makeRadio(IDC_RADIO_FTP_PLAIN, QStringLiteral("Pl&ain FTP"));
    m_pSecurityIfOffered =
        makeRadio(IDC_RADIO_FTP_TLS_IF_OFFERED, QStringLiteral("TLS when the server &offers it"));
    m_pSecurityRequired = makeRadio(IDC_RADIO_FTP_TLS_REQUIRED, QStringLiteral("TLS re&quired"));

    auto* login = new QPushButton(QStringLiteral("&Login"), group);
    login->setObjectName(QString::number(IDC_BUTTON_LOGIN));
    connect(login, &QPushButton::clicked, this, [this] { DoLogin(); });

    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_pRemember);
    checks->addWidget(m_pPassive);
    checks->addStretch(1);
    auto* security = new QVBoxLayout;
    security->addWidget(m_pSecurityPlain);
    security->addWidget(m_pSecurityIfOffered);
    security->addWidget(m_pSecurityRequired);
    options->addLayout(checks);
    options->addSpacing(20);
    options->addLayout(security);
    options->addStretch(1);

    // Icon and text sit in a widget of their own, so that one hide or setVisible call switches
    // both. DoLogin hides it at its start and decides again after a successful login.
    m_pUnencryptedNotice = new QWidget(group);
    auto* noticeIcon = new QLabel(m_pUnencryptedNotice);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    noticeIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    auto* noticeText = new QLabel(QStringLiteral("The server offers no TLS: the login went unencrypted, the "
                                                 "password travelled in clear."),
                                  m_pUnencryptedNotice);
    noticeText->setObjectName(QString::number(IDC_STATIC_UNENCRYPTED_LOGIN));
    noticeText->setWordWrap(true);
    auto* notice = new QHBoxLayout(m_pUnencryptedNotice);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->addWidget(noticeIcon, 0, Qt::AlignTop);
    notice->addWidget(noticeText, 1);
    m_pUnencryptedNotice->hide();

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(options);
    groupLayout->addWidget(m_pUnencryptedNotice);
    groupLayout->addWidget(login, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    return true;
}

// The local folder page answers the opposite for the same profile, so just one of the two pages is
// enabled for an upload method.
int CAddServerPageFTPLogin::IsPageEnabled()
{
    return GetProfile()->IsUploadMethodFTP() ? 1 : 0;
}

void CAddServerPageFTPLogin::Load(CAbstractDataStore* store)
{
    QString server, user, password;
    int remember = 0, passive = 0;
    GetProfile()->GetFTPLoginInfo(server, user, password, remember, passive);
    // A profile without a server name gets the host of its web address as a proposal. It stays in
    // the edit until Save, so the profile itself is not changed by showing the page.
    if (server.isEmpty())
        server = CStringUtils::GetHostFromURL(GetProfile()->GetWebAddress());
    m_pServer->setText(server);
    m_pUser->setText(user);
    m_pPassword->setText(password);
    m_pRemember->setChecked(remember != 0);
    m_pPassive->setChecked(passive != 0);
    switch (GetProfile()->GetFTPSecurity()) {
    case eFTPPlain:
        m_pSecurityPlain->setChecked(true);
        break;
    case eFTPTLSRequired:
        m_pSecurityRequired->setChecked(true);
        break;
    // Takes eFTPTLSIfOffered and also a value the page does not know, so that one button ends up
    // checked whatever the profile holds.
    default:
        m_pSecurityIfOffered->setChecked(true);
        break;
    }
    CAddServerPage::Load(store);
}

// Going back is let through unchecked, so a half-filled page does not hold the user. Going on
// needs a server, a user and a login made with exactly the present controls.
int CAddServerPageFTPLogin::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    // The trimmed text is put back into the edits because the signature, the login and Save read
    // them from there. The password is left as typed, since blanks may belong to it.
    m_pServer->setText(m_pServer->text().trimmed());
    m_pUser->setText(m_pUser->text().trimmed());
    if (m_pServer->text().isEmpty())
        return RefuseWith(BvnLoadString(IDS_SERVER_NAME_EMPTY), m_pServer);
    if (m_pUser->text().isEmpty())
        return RefuseWith(BvnLoadString(IDS_USER_NAME_EMPTY), m_pUser);
    // Before the first successful login the optional is empty and differs from any signature, so a
    // login is made. The remember box is not part of the signature: changing it alone needs no new
    // login.
    if (m_loginSignature != GetControlsSignature())
        return DoLogin();
    return 1;
}

void CAddServerPageFTPLogin::Save(CAbstractDataStore*)
{
    GetProfile()->SetFTPLoginInfo(m_pServer->text(), m_pUser->text(), m_pPassword->text(),
                                  m_pRemember->isChecked() ? 1 : 0, m_pPassive->isChecked() ? 1 : 0);
    GetProfile()->SetFTPSecurity(GetCheckedSecurity());
}

// With neither plain nor required checked the answer is "if offered", the same choice Load falls
// back to.
int CAddServerPageFTPLogin::GetCheckedSecurity() const
{
    if (m_pSecurityPlain->isChecked())
        return eFTPPlain;
    return m_pSecurityRequired->isChecked() ? eFTPTLSRequired : eFTPTLSIfOffered;
}

// The values have to follow the field order of SLoginSignature. passive and security are both int,
// so swapping them would still compile and send the wrong settings to the login.
CAddServerPageFTPLogin::SLoginSignature CAddServerPageFTPLogin::GetControlsSignature() const
{
    return {m_pServer->text(), m_pUser->text(), m_pPassword->text(), m_pPassive->isChecked() ? 1 : 0,
            GetCheckedSecurity()};
}

// The client goes before the progress window, because it was constructed with a pointer to that
// window. Calling this with nothing built yet does nothing, which the first DoLogin relies on.
void CAddServerPageFTPLogin::Cleanup()
{
    if (m_pClient)
        m_pClient->Disconnect();
    m_pClient.reset();
    m_pProgress.reset();
    m_pFolderList.reset();
}

int CAddServerPageFTPLogin::DoLogin()
{
    Cleanup();
    m_pUnencryptedNotice->hide();
    // Read once, before anything runs: the same values go to the server and are remembered at the
    // end, so an edit made in the meantime is noticed by Validate as a difference.
    const SLoginSignature signature = GetControlsSignature();

    m_pProgress = std::make_unique<CDlgFTPProgress>(this);
    m_pProgress->Create(this);
    m_pClient = std::make_unique<CFTPClient>(m_pProgress.get());
    m_pFolderList = std::make_unique<CFolderList>();
    m_pProgress->setWindowTitle(BvnLoadString(IDS_CONNECTING));
    // Cancel stays usable: a server that never answers holds the login up
    // until its time runs out.
    m_pProgress->SetProgressControll(this);
    m_pProgress->BeforeConnect(0);
    m_pProgress->ReportProgress(BvnLoadString(IDS_LOGGING_IN));

    // Stays 0 unless login, home folder and folder listing all work. Finding no publish folder is
    // no failure: the profile is flagged for it and the login still counts.
    int result = 0;
    QString warning;
    QStringList left;
    m_pClient->SetFTPSecurity(signature.security);
    if (m_pClient->Login(signature.server, signature.user, signature.password, signature.passive, kFTPPort)) {
        m_pProgress->ReportProgress(BvnLoadString(IDS_GETTING_CWD));
        if (m_pClient->GetCWD(m_strHomeFolder)) {
            m_pFolderList->Destroy();
            m_pProgress->ReportProgress(BvnLoadString(IDS_GETTING_FOLDERS));
            if (m_pClient->GetListOfFolders(m_strHomeFolder, *m_pFolderList)) {
                const QString found = GuessPublishFolder(warning, left);
                if (!found.isEmpty()) {
                    GetProfile()->SetWebPublishFolder(m_strHomeFolder, found);
                    GetProfile()->SetNotAGeneralPublishFolder(0);
                } else {
                    GetProfile()->SetNotAGeneralPublishFolder(1);
                }
                // The folder page comes or goes with the guess, also after an
                // earlier login that guessed otherwise.
                TriggerPageSequenceChangeEvent();
                m_pProgress->ReportProgress(BvnLoadString(IDS_DONE));
                result = 1;
            }
        }
    }

    m_pProgress->AfterDisConnect();
    // Asked before result, because Cancel may come during the folder tests, when the listing has
    // already worked and result still becomes 1. A canceled run returns 0 and does not record its
    // signature.
    if (m_pClient->IsCanceled()) {
        m_pProgress->hide();
        ShowTestFilesLeft(left);
        RepaintWizard();
        return 0;
    }
    // Only success hides the window here; after a failure it is left as it is, with the steps
    // reported so far.
    if (result) {
        m_loginSignature = signature;
        m_pUnencryptedNotice->setVisible(m_pClient->IsLoginUnencryptedFallback());
        m_pProgress->hide();
        ShowTestWarning(warning);
    }
    // Told after a failure too, as it is on the cancel path: test files that remain on the server
    // concern the user however the login ended.
    ShowTestFilesLeft(left);
    RepaintWizard();
    return result;
}

// Comes in while DoLogin is still working with the client, so it only asks the client to stop and
// destroys nothing. DoLogin then finds IsCanceled set and cleans up the display itself.
void CAddServerPageFTPLogin::OnCancel()
{
    if (m_pClient)
        m_pClient->Cancel();
}

QString CAddServerPageFTPLogin::GuessPublishFolder(QString& warning, QStringList& left)
{
    const QString webAddress = GetProfile()->GetWebAddress();
    // Uses a new tester for each folder. What a test left behind is added up over failed and
    // passed tests alike, while the warning is taken only from the one that passed, which is also
    // the last one run.
    const auto passes = [&](const QString& folder) {
        CPublicFolderTester tester(m_pClient.get());
        const bool passed = tester.TestFolder(folder, webAddress, m_pProgress.get());
        left += tester.GetLeftOnServer();
        if (!passed)
            return false;
        warning = tester.GetWarning();
        return true;
    };
    for (int i = 0; i < m_pFolderList->GetSize(); ++i) {
        const QString name = m_pFolderList->GetAt(i)->GetFolderName();
        // Case is ignored in the comparison, but the path is built from the server's own spelling.
        // For a listing of "logs", "WWW", "html", the first is skipped, "WWW" is tested, and
        // "html" only if "WWW" fails.
        const bool general = std::any_of(
            GeneralPublishFolderNames().cbegin(), GeneralPublishFolderNames().cend(),
            [&name](const QString& candidate) { return candidate.compare(name, Qt::CaseInsensitive) == 0; });
        if (!general)
            continue;
        const QString folder = CUtils::CombineWebPath(m_strHomeFolder, name, false);
        if (passes(folder))
            return folder;
    }
    // The home folder comes last, for accounts whose login folder is itself the published one. An
    // empty result makes DoLogin flag the profile.
    return passes(m_strHomeFolder) ? m_strHomeFolder : QString();
}
