#include "DlgNoEmailTroubleshoot.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "HTMLStaticEx2.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "PromptService.h"
#include "QletGroupBox.h"
#include "SolutionSearchLink.h"
#include "StringUtils.h"

namespace {
constexpr const char* kMoreInfoMsg = "more-info";
} // namespace

CDlgNoEmailTroubleshoot::CDlgNoEmailTroubleshoot(int problemCase, CInstallRecordEx* record, QWidget* parent)
    : CDialogBase(IDD, parent), m_nCase(problemCase), m_pRecord(record),
      m_strText(QString::fromLatin1(kDefaultText))
{
    setWindowTitle(QStringLiteral("Troubleshoot : Not getting emails "));
    setSizeGripEnabled(true);
    MakeText();
}

CDlgNoEmailTroubleshoot::~CDlgNoEmailTroubleshoot() = default;

QString CDlgNoEmailTroubleshoot::MoreInfoLink(const QString& errorText)
{
    const QString address = CSolutionSearchLink::MakeSearchAddress(errorText);
    if (!address.isEmpty())
        return address;
    // Without a web site the link asks the dialog, which says so.
    m_strSearchText = errorText;
    return QString();
}

void CDlgNoEmailTroubleshoot::MakeText()
{
    const auto link = [this](const QString& errorText) {
        const QString address = MoreInfoLink(errorText);
        return address.isEmpty()
                   ? QStringLiteral("<a msg='%1'>More info</a>").arg(QString::fromLatin1(kMoreInfoMsg))
                   : QStringLiteral("<a href='%1'>More info</a>").arg(address.toHtmlEscaped());
    };
    switch (m_nCase) {
    case 1: {
        QString url;
        QString from;
        if (m_pRecord) {
            url = m_pRecord->GetFormURL();
            if (const CServerEmailSettings* email = m_pRecord->GetServerEmailSettings())
                from = email->GetFromAddress();
        }
        const QString domain = CStringUtils::RemoveWWWPrefix(CStringUtils::GetHostFromURL(url));
        m_strText =
            QStringLiteral(
                "<font face='Arial' size='16px' >The problem can be the From field you have configured "
                "( %1 ). The 'From' field should be <b>an email that belongs to the domain  where the "
                "form is running</b>. ( Example:%2 )\n In the 'Take the code wizard', 'Email "
                "settings' page  update the 'From' field to an email that belongs to the domain %3.  "
                "%4 </font>")
                .arg(CStringUtils::EscapeHTML(from, false, false),
                     CStringUtils::EscapeHTML(QStringLiteral("forms@") + domain, false, false),
                     CStringUtils::EscapeHTML(domain, false, false),
                     link(QStringLiteral("The 'From' field should be an email that belongs to the domain")));
        break;
    }
    case 2:
        m_strText =
            QStringLiteral("<font face='Arial' size='16px'>The problem can be that you are using the email "
                           "address submitted in the form for the 'From' field. Try turning off the "
                           "'VariableFromField' option. %1</font>")
                .arg(link(QStringLiteral("'VariableFromField' option")));
        break;
    case 3:
        m_strText =
            QStringLiteral("<font face='Arial' size='16px'>If you are not getting emails, first try without "
                           "SMTP.<br><br>In the <b>'Email Settings'</b> page of 'Take the Code' wizard, "
                           "<b>Uncheck 'use SMTP for "
                           "sending emails'</b>  option. Proceed with uploading the form. Test the form and "
                           "see whether you are "
                           "getting emails. <br><br>If this is working, then make sure that the SMTP "
                           "settings are correct.</font>");
        break;
    default:
        break;
    }
}

bool CDlgNoEmailTroubleshoot::OnInitDialog()
{
    auto* group = new CQletGroupBox(QString(), this);
    group->setObjectName(QString::number(IDC_GROUP_TROUBLESHOOT));
    m_pView = new CHTMLStaticEx2(group);
    m_pView->setObjectName(QString::number(IDC_HTML_TEXT));
    m_pView->SetHtmlText(m_strText);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(m_pView);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    auto* buttons = BvnCreateOkCancelButtons(this);
    delete buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    resize(480, 260);
    connect(m_pView, &CHTMLStaticEx2::MsgLinkClicked, this, &CDlgNoEmailTroubleshoot::OnMsgLink);
    return true;
}

void CDlgNoEmailTroubleshoot::OnMsgLink(const QString& msg)
{
    if (msg == QLatin1String(kMoreInfoMsg))
        CSolutionSearchLink::OpenSearch(m_strSearchText);
}
