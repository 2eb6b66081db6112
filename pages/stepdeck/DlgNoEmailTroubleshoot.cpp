/*
 * Builds a dialog that shows one hint, picked by a case number, about form mail that does not
 * arrive. The text is composed while the object is constructed, with the install record read at
 * that moment, so GetText gives the full HTML before any window is shown. OnInitDialog later only
 * places that finished text in a view, and a change made to the record after construction does not
 * reach it.
 */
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

// MakeText runs last because it needs the case, the record and the default text already in their
// members. A case that MakeText does not know keeps that default.
CDlgNoEmailTroubleshoot::CDlgNoEmailTroubleshoot(int problemCase, CInstallRecordEx* record, QWidget* parent)
    : CDialogBase(IDD, parent), m_nCase(problemCase), m_pRecord(record),
      m_strText(QString::fromLatin1(kDefaultText))
{
    setWindowTitle(QStringLiteral("Troubleshoot : Not getting emails"));
    setSizeGripEnabled(true);
    MakeText();
}

CDlgNoEmailTroubleshoot::~CDlgNoEmailTroubleshoot() = default;

QString CDlgNoEmailTroubleshoot::MoreInfoLink(const QString& errorText)
{
    // Hidden, like every help link, while no web site is configured.
    const QString address = CSolutionSearchLink::MakeSearchAddress(errorText);
    // The address is escaped because it lands inside an attribute; an ampersand between query
    // parameters, for example, becomes an HTML entity. The empty result lets callers fill their
    // last placeholder without testing for a link.
    return address.isEmpty() ? QString()
                             : QStringLiteral(" <a href='%1'>More info</a>").arg(address.toHtmlEscaped());
}

void CDlgNoEmailTroubleshoot::MakeText()
{
    // Shown at the dialog's own font.
    switch (m_nCase) {
    case 1: {
        QString url;
        QString from;
        // Without a record, or without server email settings in it, the strings concerned stay
        // empty and the hint is still composed.
        if (m_pRecord) {
            url = m_pRecord->GetFormURL();
            if (const CServerEmailSettings* email = m_pRecord->GetServerEmailSettings())
                from = email->GetFromAddress();
        }
        const QString domain = CStringUtils::RemoveWWWPrefix(CStringUtils::GetHostFromURL(url));
        const QString shownFrom = CStringUtils::EscapeHTML(from, false, false);
        const QString shownDomain = CStringUtils::EscapeHTML(domain, false, false);
        // The test uses the raw domain; the escaped copies are for display only.
        if (CStringUtils::IsMailDomain(domain)) {
            // All values go into a single arg call, which replaces the placeholders in one pass.
            // With chained calls, a percent sequence such as %20 in the link or the address could
            // be taken for another placeholder.
            m_strText =
                QStringLiteral(
                    "The problem can be the From field you have configured ( %1 ). The 'From' field should "
                    "be <b>an email that belongs to the domain  where the form is running</b>. ( "
                    "Example:%2 )<br>In the 'Take the code wizard', 'Email settings' page  update the 'From' "
                    "field to an email that belongs to the domain %3.%4")
                    .arg(shownFrom, CStringUtils::EscapeHTML(QStringLiteral("forms@") + domain, false, false),
                         shownDomain,
                         MoreInfoLink(QStringLiteral(
                             "The 'From' field should be an email that belongs to the domain")));
        } else {
            // A site named by an IP address or a single host name has no
            // mail domain to compare the address with: whether the address
            // suits the site cannot be told here, and mail with it may well
            // arrive. It is one thing to check, with what to do if it is
            // the cause.
            const QString remedy =
                m_pRecord && m_pRecord->IsSMTPEnabled()
                    ? QStringLiteral("set the 'From' field to the address of the SMTP server's mail account.")
                    : QStringLiteral("set the 'From' field to <b>an address on your website's own mail "
                                     "domain</b>, or turn on <b>'Use SMTP server for sending emails'</b> and "
                                     "use the address of the SMTP server's mail account.");
            // With SMTP already on, the remedy names only the SMTP account's address; with it off,
            // or with no record, it offers both ways out. It is inserted unescaped because it is
            // built from literals that carry their own bold tags.
            m_strText =
                QStringLiteral("If the form's emails do not arrive, one thing to check is the From field "
                               "you have configured ( %1 ). The form runs at %2, an IP address or a "
                               "single host name rather than a mail domain, so whether this address "
                               "suits the site cannot be told from here. Some mail servers refuse or "
                               "discard mail whose 'From' address is not on the sending website's own "
                               "mail domain.<br>If that is the cause, in the 'Take the code wizard', "
                               "'Email settings' page, %3%4")
                    .arg(shownFrom, shownDomain, remedy,
                         MoreInfoLink(QStringLiteral("The 'From' field should be an email that "
                                                     "belongs to the domain")));
        }
        break;
    }
    case 2:
        m_strText = QStringLiteral("The problem can be that you are using the email "
                                   "address submitted in the form for the 'From' field. Try turning off the "
                                   "'VariableFromField' option.%1")
                        .arg(MoreInfoLink(QStringLiteral("'VariableFromField' option")));
        break;
    // Fixed text: neither the record nor the configured web site affects it.
    case 3:
        m_strText =
            QStringLiteral("If you are not getting emails, first try without "
                           "SMTP.<br><br>In the <b>'Email Settings'</b> page of 'Take the Code' wizard, "
                           "<b>Uncheck 'use SMTP for "
                           "sending emails'</b>  option. Proceed with uploading the form. Test the form and "
                           "see whether you are "
                           "getting emails. <br><br>If this is working, then make sure that the SMTP "
                           "settings are correct.");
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
    // The object name is the control's number as text, so the view can be looked up as "7801".
    m_pView->setObjectName(QString::number(IDC_HTML_TEXT));
    m_pView->SetHtmlText(m_strText);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(m_pView);
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the group the extra height when the dialog is enlarged.
    layout->addWidget(group, 1);
    auto* buttons = BvnCreateOkCancelButtons(this);
    // There is nothing to cancel in a hint, so only OK stays; deleting the button also takes it
    // out of its box.
    delete buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    resize(480, 260);
    return true;
}
