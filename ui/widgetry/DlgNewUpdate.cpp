/*
 * Announces a newer version of a product and offers one link to a page about it. The constructor
 * only stores the two strings; OnInitDialog builds the widgets and puts the text from GetHtmlText
 * into a rich text label. A click on the link comes back through OnLinkActivated, which passes the
 * address to COpener.
 */
#include "DlgNewUpdate.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "Opener.h"
#include "PromptService.h"
#include "WebPictureIds.h"

CDlgNewUpdate::CDlgNewUpdate(const QString& productName, const QString& infoURL, QWidget* parent)
    : CDialogBase(IDD, parent), m_strProductName(productName), m_strInfoURL(infoURL)
{
    setWindowTitle(QStringLiteral("New version is available !"));
}

CDlgNewUpdate::~CDlgNewUpdate() = default;

QString CDlgNewUpdate::GetHtmlText() const
{
    // The two-argument arg fills both places in one pass, so a "%1" or "%2" that occurs inside the
    // product name is not replaced again by the address.
    return QStringLiteral("<b>A new version of %1 is available !</b> \n\n<a href='%2'>Click here for more "
                          "information.</a>")
        .arg(m_strProductName, m_strInfoURL);
}

bool CDlgNewUpdate::OnInitDialog()
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    m_pHtmlText = new QLabel(frame);
    m_pHtmlText->setObjectName(QString::number(IDC_NEWUPDATE_TEXT));
    m_pHtmlText->setTextFormat(Qt::RichText);
    // The text's line ends are kept as line breaks.
    m_pHtmlText->setText("<div style='white-space:pre-wrap'>" + GetHtmlText() + "</div>");
    m_pHtmlText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label emits linkActivated only while it does not open links itself, so OnLinkActivated
    // depends on this setting.
    m_pHtmlText->setOpenExternalLinks(false);
    connect(m_pHtmlText, &QLabel::linkActivated, this, &CDlgNewUpdate::OnLinkActivated);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_pHtmlText);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives extra height to the text; the button row keeps its own.
    layout->addWidget(frame, 1);
    layout->addWidget(buttons);
    setMinimumSize(BvnDialogUnits(this, 261, 67));
    return true;
}

void CDlgNewUpdate::OnLinkActivated(const QString& link)
{
    COpener::OpenAddress(link);
}
