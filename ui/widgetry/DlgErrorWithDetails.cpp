/*
 * Shows an error message with an icon, optional details and links to help. OnInitDialog places the
 * controls at fixed positions, and FitMessage then heightens the message box for a long text and
 * pushes the details down. The row of links and buttons is not moved there: the first showEvent
 * calls OnDetails, which places it below the box that ends the window. From then on OnDetails
 * switches between the two states, and resizeEvent follows changes of width.
 */
#include "DlgErrorWithDetails.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

#include "CommandEvent.h"
#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "Opener.h"
#include "PromptService.h"
#include "SolutionSearchLink.h"
#include "StringTable.h"
#include "Utils.h"

CDlgErrorWithDetails::CDlgErrorWithDetails(const QString& message, const QString& details,
                                           const QString& helpTopic, QWidget* parent)
    : CDialogBase(IDD, parent), m_strMessage(message), m_strDetails(details), m_strHelpTopic(helpTopic)
{
    setWindowTitle(QStringLiteral("Error"));
    setSizeGripEnabled(true);
}

CDlgErrorWithDetails::~CDlgErrorWithDetails() = default;

bool CDlgErrorWithDetails::OnInitDialog()
{
    // Placed as the template places them: the toggle moves the controls below
    // the message or the details box, and a width change stretches the boxes.
    resize(BvnDialogUnits(this, 373, 188));
    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(IDC_STATIC_ICON));
    m_pIcon->setGeometry(BvnDialogRect(this, 7, 7, 21, 20));
    m_pIcon->setAlignment(Qt::AlignCenter);
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setObjectName(QString::number(IDC_EDIT_MESSAGE));
    m_pMessage->setReadOnly(true);
    m_pMessage->setGeometry(BvnDialogRect(this, 35, 7, 331, 40));
    m_pDetailsLabel = new QLabel(QStringLiteral("Error Details:"), this);
    m_pDetailsLabel->setObjectName(QString::number(IDC_STATIC_DETAILS));
    m_pDetailsLabel->setGeometry(BvnDialogRect(this, 7, 54, 120, 9));
    m_pDetails = new QPlainTextEdit(this);
    m_pDetails->setObjectName(QString::number(IDC_EDIT_DETAILS));
    m_pDetails->setReadOnly(true);
    // Long lines of the details stay whole and scroll sideways.
    m_pDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The right edges line up at 366 units: 35 + 331 for the message, 7 + 359 here and 312 + 54
    // for OK. That leaves 7 of the width of 373, the same margin as on the left.
    m_pDetails->setGeometry(BvnDialogRect(this, 7, 64, 359, 96));
    m_pTroubleshoot = new CQletHyperLink(QStringLiteral("How to troubleshoot"), this);
    m_pTroubleshoot->setObjectName(QString::number(IDC_LINK_TROUBLESHOOT));
    m_pTroubleshoot->setGeometry(BvnDialogRect(this, 7, 169, 80, 10));
    m_pSolutionLink = new CSolutionSearchLink(this);
    m_pSolutionLink->setObjectName(QString::number(IDC_LINK_SOLUTIONS));
    m_pSolutionLink->setGeometry(BvnDialogRect(this, 95, 169, 100, 10));
    m_pDetailsButton = new QPushButton(BvnLoadString(IDS_SHOW_DETAILS), this);
    m_pDetailsButton->setObjectName(QString::number(IDC_BUTTON_DETAILS));
    // Keeps Enter with the OK button even while this one has the focus.
    m_pDetailsButton->setAutoDefault(false);
    m_pDetailsButton->setGeometry(BvnDialogRect(this, 236, 167, 70, 14));
    connect(m_pDetailsButton, &QPushButton::clicked, this, &CDlgErrorWithDetails::OnDetails);
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    m_pOK->setObjectName(QString::number(IDOK));
    m_pOK->setDefault(true);
    m_pOK->setGeometry(BvnDialogRect(this, 312, 167, 54, 14));
    connect(m_pOK, &QPushButton::clicked, this, &QDialog::accept);

    // Load.
    m_pMessage->setPlainText(m_strMessage);
    // Runs once the details controls exist, since it moves them, and before the first show, when
    // OnDetails places the bottom row.
    FitMessage();
    // The troubleshoot link has no address: its click comes here.
    m_pTroubleshoot->SetURL(QString());
    m_pSolutionLink->SetError(m_strDetails + u'\n' + m_strMessage);
    if (!m_strDetails.isEmpty()) {
        QString details = m_strDetails;
        // Existing carriage returns go first, or "\r\n" would turn into "\r\r\n". Both "a\nb" and
        // "a\r\nb" end up as "a\r\nb".
        details.remove(u'\r');
        details.replace(u'\n', QStringLiteral("\r\n"));
        m_pDetails->setPlainText(details);
        m_pDetailsButton->show();
    } else {
        m_pDetailsButton->hide();
    }
    QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    // A style may lack the critical icon; the warning icon stands in, and without either the label
    // stays empty.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    m_pIcon->clear();
    if (!icon.isNull())
        m_pIcon->setPixmap(icon.pixmap(32, 32));
    // The troubleshooting page is on the help web site.
    m_pTroubleshoot->setVisible(!m_strHelpTopic.isEmpty() && COpener::HasHelpSite());
    m_pOK->setFocus();
    return true;
}

void CDlgErrorWithDetails::FitMessage()
{
    // A message that tells a cause and what it left reads whole, wrapped,
    // up to a limit; beyond it the box scrolls.
    const int margins = 2 * m_pMessage->frameWidth() + 2 * int(m_pMessage->document()->documentMargin());
    // The scroll bar's width is taken off even if no bar shows, so the text is measured at the
    // narrowest width it can get.
    const int textWidth = m_pMessage->width() - margins - m_pMessage->verticalScrollBar()->sizeHint().width();
    // The rectangle is far taller than a message needs, so that width alone decides the wrapping;
    // the lower bound of 1 keeps that width positive.
    const QRect text = m_pMessage->fontMetrics().boundingRect(QRect(0, 0, std::max(textWidth, 1), 1 << 20),
                                                              Qt::TextWordWrap, m_strMessage);
    const int most = BvnDialogUnits(this, 0, 140).height();
    // With a text 100 high, margins of 10 and a limit of 300, 112 is wanted; a box 80 high then
    // grows by 32, and so does the window.
    const int wanted = std::min(text.height() + margins + 2, most);
    const int grow = wanted - m_pMessage->height();
    // A short message keeps the template's height; the box is not made smaller.
    if (grow <= 0)
        return;
    m_pMessage->resize(m_pMessage->width(), wanted);
    for (QWidget* control : {static_cast<QWidget*>(m_pDetailsLabel), static_cast<QWidget*>(m_pDetails)})
        control->move(control->x(), control->y() + grow);
    resize(width(), height() + grow);
}

void CDlgErrorWithDetails::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // m_pOK is null until OnInitDialog has built the controls; the flag then stays set for a later
    // show. Later shows keep the state the user chose.
    if (m_bFirstShow && m_pOK) {
        m_bFirstShow = false;
        OnDetails();
    }
}

void CDlgErrorWithDetails::OnDetails()
{
    // m_bDetailsShown still holds the state being left and flips in the last line, so the lines
    // between read it as the old one. If the details were shown, the bottom row moves up under the
    // message; if not, it moves below the details box.
    QWidget* above = m_bDetailsShown ? static_cast<QWidget*>(m_pMessage) : m_pDetails;
    for (QWidget* control : {static_cast<QWidget*>(m_pOK), static_cast<QWidget*>(m_pDetailsButton),
                             static_cast<QWidget*>(m_pTroubleshoot), static_cast<QWidget*>(m_pSolutionLink)})
        CUtils::MoveBelowControl(this, control, above);
    m_pDetails->setVisible(!m_bDetailsShown);
    m_pDetailsLabel->setVisible(!m_bDetailsShown);
    // The button names what the next click does, not the present state.
    m_pDetailsButton->setText(BvnLoadString(m_bDetailsShown ? IDS_SHOW_DETAILS : IDS_HIDE_DETAILS));
    // Comes after the move, because the window is fitted to the new place of OK.
    CUtils::FitDialogToControl(this, m_pOK);
    m_bDetailsShown = !m_bDetailsShown;
}

void CDlgErrorWithDetails::customEvent(QEvent* event)
{
    // The type is checked before the cast, since other custom events are not CCommandEvent
    // objects.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_TROUBLESHOOT) {
        OnTroubleshoot();
        return;
    }
    CDialogBase::customEvent(event);
}

void CDlgErrorWithDetails::OnTroubleshoot()
{
    if (!m_strHelpTopic.isEmpty())
        COpener::ShowHelpPage(m_strHelpTopic);
}

void CDlgErrorWithDetails::resizeEvent(QResizeEvent* event)
{
    CDialogBase::resizeEvent(event);
    const int change = event->size().width() - event->oldSize().width();
    // A first resize event has an old width of -1; counting from it would stretch the boxes by the
    // whole window width. A change of height alone, as from FitMessage or OnDetails, needs nothing
    // here.
    if (!m_pOK || event->oldSize().width() < 0 || change == 0)
        return;
    // The boxes stretch across; the buttons keep their distance to the right.
    for (QWidget* box : {static_cast<QWidget*>(m_pMessage), static_cast<QWidget*>(m_pDetails)})
        box->resize(box->width() + change, box->height());
    // From 600 to 640 wide, the boxes gain 40 and these buttons move 40 to the right, while the
    // links stay at the left. The details box is widened even while hidden, so it fits when shown
    // again.
    for (QWidget* button : {static_cast<QWidget*>(m_pOK), static_cast<QWidget*>(m_pDetailsButton)})
        button->move(button->x() + change, button->y());
}
