/*
 * Tells the user that a form or report was installed and offers its address as a link.
 * OnInitDialog builds the window and gets its text from MakeHtml, which depends only on its
 * arguments and so works without a dialog.
 */
#include "DlgFormInstallSuccess.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "HTMLStaticEx2.h"
#include "deploydeskids.h"

CDlgFormInstallSuccess::CDlgFormInstallSuccess(const QString& url, EMsgType kind, QWidget* parent)
    : CDialogBase(IDD, parent), m_strURL(url), m_eKind(kind)
{
    setWindowTitle(QStringLiteral("Installation Successful"));
}

CDlgFormInstallSuccess::~CDlgFormInstallSuccess() = default;

QString CDlgFormInstallSuccess::MakeHtml(const QString& url, EMsgType kind)
{
    // The address comes from the server profile and the user: escaped, it is
    // only ever the link's target and the text under it.
    const QString escaped = url.toHtmlEscaped();
    switch (kind) {
    case eMsgTypeForm:
        // arg fills both places marked %1, the link target and the visible text, in one pass.
        // Percent signs inside the address are therefore not taken for further markers. Escaping
        // also covers double quotes, so the address cannot end the href attribute early.
        return QStringLiteral(
                   "<b>Congratulations! The form is installed successfully!</b> <br><br><center><a "
                   "href=\"%1\">Click here to open the form page</a><br>%1</center>")
            .arg(escaped);
    case eMsgTypeReport:
        return QStringLiteral(
                   "<b>Congratulations! the report is installed successfully!</b> "
                   "<br><br><center><a href=\"%1\">Click here to open the report</a><br>%1</center>")
            .arg(escaped);
    }
    // Reached only for a kind that matches neither case; the dialog would then show no message.
    return QString();
}

bool CDlgFormInstallSuccess::OnInitDialog()
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(IDC_STATIC_SUCCESS_ICON));
    // The style supplies both the size and the picture, so the icon matches the platform's own
    // message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    auto* html = new CHTMLStaticEx2(this);
    html->Create(this);
    html->setObjectName(QString::number(IDC_HTML_SUCCESS));
    // A floor in pixels that keeps room for the message; the stretch factors below give the text
    // any extra space.
    html->setMinimumSize(320, 90);
    html->SetHtmlText(MakeHtml(m_strURL, m_eKind));

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(html, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(CreateButtonBox(true, false));
    return true;
}
