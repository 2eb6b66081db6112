/*
 * Takes the sender of the form's mails and the choice of an SMTP server. Load shows the stored
 * sender, or one proposed from the website's name if none is stored, and Save writes the sender
 * and the SMTP switch to the install record. The server's details have their own dialog, which is
 * given the same settings object that Validate asks for the server name. A warning follows the
 * sender text as it changes, but doesn't block the page.
 */
#include "PageTTCEmail.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DlgAddressbook.h"
#include "DlgSMTPSettings.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "QletHyperLink.h"
#include "StringUtils.h"
#include "Utils.h"
#include "deploydeskids.h"

CPageTTCEmail::CPageTTCEmail(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Email Settings"))
{
}

CPageTTCEmail::~CPageTTCEmail() = default;

bool CPageTTCEmail::OnInitDialog()
{
    m_pFrom = new QLineEdit(this);
    m_pFrom->setObjectName(QString::number(IDC_EDIT_FROM));
    auto* book = new QPushButton(QStringLiteral("..."), this);
    book->setObjectName(QString::number(IDC_BUTTON_FROM_BOOK));
    book->setAutoDefault(false);
    // Three times the width of the dots in the button's own font, which keeps it small beside the
    // address field.
    book->setFixedWidth(book->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    // "..." alone tells a screen reader nothing.
    book->setAccessibleName(QStringLiteral("Choose the From address"));
    book->setToolTip(QStringLiteral("Choose the 'From' address from the address book"));
    connect(book, &QPushButton::clicked, this, &CPageTTCEmail::OnAddressBook);
    m_pUseSMTP = new QCheckBox(QStringLiteral("Use SMTP server for sending emails"), this);
    m_pUseSMTP->setObjectName(QString::number(IDC_CHECK_USE_SMTP));
    // setChecked doesn't emit clicked, so Load calls UpdateSMTPButton itself after setting the
    // box.
    connect(m_pUseSMTP, &QCheckBox::clicked, this, &CPageTTCEmail::UpdateSMTPButton);
    m_pSMTPSettings = new QPushButton(QStringLiteral("SMTP Settings ..."), this);
    m_pSMTPSettings->setObjectName(QString::number(IDC_BUTTON_SMTP_SETTINGS));
    m_pSMTPSettings->setAutoDefault(false);
    connect(m_pSMTPSettings, &QPushButton::clicked, this, &CPageTTCEmail::OnSMTPSettings);
    auto* hint =
        new QLabel(QStringLiteral("It will be good if the 'From' address is on the same domain as the "
                                  "website\nExample: if your website is www.mywebsite.com, the 'From' "
                                  "address can be forms@mywebsite.com"),
                   this);
    hint->setObjectName(QString::number(IDC_STATIC_FROM_HINT));
    hint->setWordWrap(true);
    m_pFromWarning = new QLabel(QString::fromLatin1(kNoMailDomainWarning), this);
    m_pFromWarning->setObjectName(QString::number(IDC_STATIC_FROM_WARNING));
    m_pFromWarning->setWordWrap(true);
    m_pFromWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Has to start hidden: setting an empty text in the empty field emits no textChanged, so
    // nothing would hide the warning then.
    m_pFromWarning->hide();
    // textChanged fires for setText as well as for typing, so the address that Load fills in is
    // checked without a further call.
    connect(m_pFrom, &QLineEdit::textChanged, this, &CPageTTCEmail::UpdateFromWarning);

    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(new QLabel(QStringLiteral("'From' address:"), this));
    fromRow->addWidget(m_pFrom, 1);
    fromRow->addWidget(book);
    auto* smtpRow = new QHBoxLayout;
    smtpRow->addWidget(m_pUseSMTP);
    smtpRow->addStretch(1);
    smtpRow->addWidget(m_pSMTPSettings);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fromRow);
    layout->addWidget(m_pFromWarning);
    layout->addWidget(hint);
    layout->addWidget(CreateHelpLink(IDC_LINK_FROM_INFO,
                                     QStringLiteral("More info: The correct 'From' address"),
                                     QStringLiteral("enter_correct_from_address_for_2_2.html")),
                      0, Qt::AlignLeft);
    layout->addSpacing(12);
    layout->addLayout(smtpRow);
    layout->addStretch(1);
    return true;
}

QString CPageTTCEmail::ProposeFromAddress(const QString& websiteName)
{
    QString site = websiteName.trimmed();
    // A bare name gets a scheme in front, so that the host can be taken from a full URL in both
    // cases.
    const QString url = site.left(4) == QLatin1String("http") ? site : QStringLiteral("http://") + site;
    const QString host = CStringUtils::GetHostFromURL(url);
    // If no host can be read, the trimmed name itself goes on to the mail-domain check.
    if (!host.isEmpty())
        site = host;
    site = CStringUtils::RemoveWWWPrefix(site);
    // A site named by an IP address or a lone host name has no mail domain:
    // the installed form would refuse such a sender, so none is proposed.
    if (!CStringUtils::IsMailDomain(site))
        return QString();
    return QStringLiteral("forms@") + site;
}

void CPageTTCEmail::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    CInstallRecordEx* record = GetData()->GetInstallRecord();
    CServerEmailSettings* settings = record->GetServerEmailSettings();
    QString from = settings->GetFromAddress();
    // Proposed only when no sender is stored, so a chosen address is never replaced. The proposal
    // stands in the field alone until Save; if it is empty too, Validate will ask for an address.
    if (from.isEmpty())
        from = ProposeFromAddress(record->GetWebsiteName());
    m_pFrom->setText(from);
    m_pUseSMTP->setChecked(settings->IsUseSMTP());
    UpdateSMTPButton();
}

int CPageTTCEmail::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    const QString from = m_pFrom->text();
    if (from.isEmpty() || !from.contains(u'@')) {
        CUtils::ShowErrorBox(QStringLiteral("Please provide a valid email address for 'From'"));
        m_pFrom->setFocus();
        return 0;
    }
    // The server name comes from the record's settings, as this page has no field for it. With the
    // box unticked a missing server doesn't matter.
    if (m_pUseSMTP->isChecked() &&
        GetData()->GetInstallRecord()->GetServerEmailSettings()->GetSMTPServerName().isEmpty()) {
        CUtils::ShowErrorBox(
            QStringLiteral("You have not provided the SMTP settings. Press the SMTP Settings "
                           "button and provide the SMTP server details"));
        m_pSMTPSettings->setFocus();
        return 0;
    }
    return 1;
}

void CPageTTCEmail::Save(CAbstractDataStore*)
{
    CServerEmailSettings* settings = GetData()->GetInstallRecord()->GetServerEmailSettings();
    settings->SetUseSMTP(m_pUseSMTP->isChecked() ? 1 : 0);
    settings->SetFromAddress(m_pFrom->text());
}

int CPageTTCEmail::IsPageEnabled()
{
    return GetData()->GetFormData()->GetServerSideData()->IsAnyEmailEnabled() ? 1 : 0;
}

void CPageTTCEmail::OnAddressBook()
{
    // The dialog is given the From field itself, so no result is read back here.
    CDlgAddressbook book(m_pFrom, false);
    book.SetStrings(
        QStringLiteral("Select 'From' Address"),
        QStringLiteral("Select the address that should be put in the 'From' field of the Emails.You "
                       "can press the 'Add' button to add a new address."));
    book.DoModal();
}

void CPageTTCEmail::OnSMTPSettings()
{
    // Works on the record's settings object, not on a copy held by this page.
    CDlgSMTPSettings dialog(GetData()->GetInstallRecord()->GetServerEmailSettings(), this);
    dialog.DoModal();
}

void CPageTTCEmail::UpdateFromWarning()
{
    // The address alone, also of "Name <address>".
    QString from = m_pFrom->text().trimmed();
    // For "Forms <forms@localhost>" the text after the last '<' and before '>' is
    // "forms@localhost". Its domain is the single name "localhost", so the warning shows.
    const qsizetype open = from.lastIndexOf(u'<');
    if (open >= 0)
        from = from.mid(open + 1).section(u'>', 0, 0).trimmed();
    const QString domain = CStringUtils::GetEmailDomain(from);
    // Without a domain there is no warning, so an address the user has only begun to type isn't
    // marked.
    m_pFromWarning->setVisible(!domain.isEmpty() && !CStringUtils::IsMailDomain(domain));
}

void CPageTTCEmail::UpdateSMTPButton()
{
    m_pSMTPSettings->setEnabled(m_pUseSMTP->isChecked());
}
