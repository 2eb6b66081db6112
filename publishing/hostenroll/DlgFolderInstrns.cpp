/*
 * Shows one HTML text in a child widget that is at least as wide as its parent. Create has to come
 * before SetText, because it makes the label without giving it a text stored earlier.
 */
#include "DlgFolderInstrns.h"

#include <QVBoxLayout>

#include "HTMLStaticEx2.h"
#include "Rect.h"
#include "hostenrollids.h"

namespace {
// The size of the text's area, in pixels.
constexpr int kWidth = 400;
constexpr int kHeight = 120;
} // namespace

CDlgFolderInstrns::CDlgFolderInstrns()
{
    setObjectName(QString::number(IDD));
}

CDlgFolderInstrns::~CDlgFolderInstrns() = default;

bool CDlgFolderInstrns::Create(QWidget* parent)
{
    setParent(parent);
    // A second call only reparents and resizes; label and layout are made once.
    if (!m_pHtml) {
        m_pHtml = new CHTMLStaticEx2(this);
        m_pHtml->Create(this);
        m_pHtml->setObjectName(QString::number(IDC_HTML_INSTRUCTIONS));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(m_pHtml);
    }
    // A parent 600 wide gives 600 x 120, one 300 wide or none 400 x 120.
    resize(parent ? qMax(kWidth, parent->width()) : kWidth, kHeight);
    return true;
}

void CDlgFolderInstrns::GetRect(CRect& rect)
{
    rect = CRect::FromQRect(geometry());
}

void CDlgFolderInstrns::SetText(const QString& text)
{
    m_strText = text;
    // The HTML label lays line ends out as blanks.
    QString html = text;
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    if (m_pHtml)
        m_pHtml->SetHtmlText(html);
}
