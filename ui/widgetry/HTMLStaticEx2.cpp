#include "HTMLStaticEx2.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

#include "Opener.h"

namespace {
// Links with a msg attribute get an address of the msg scheme carrying the
// attribute's text, percent-encoded, in place of any address they had.
QString RouteMsgLinks(const QString& html)
{
    static const QRegularExpression anchor(QStringLiteral("<a\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression msg(QStringLiteral("\\bmsg\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString routed;
    qsizetype done = 0;
    auto tags = anchor.globalMatch(html);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        const QRegularExpressionMatch found = msg.match(tag.captured());
        if (!found.hasMatch())
            continue;
        const QString text = found.captured(2).isNull() ? found.captured(3) : found.captured(2);
        QString rewritten = tag.captured();
        rewritten.remove(href);
        rewritten.insert(2, QStringLiteral(" href=\"%1:%2\"")
                                .arg(QLatin1String(CHTMLStaticEx2::kMsgScheme),
                                     QString::fromLatin1(QUrl::toPercentEncoding(text))));
        routed += html.mid(done, tag.capturedStart() - done) + rewritten;
        done = tag.capturedEnd();
    }
    return routed + html.mid(done);
}
} // namespace

CHTMLStaticEx2::CHTMLStaticEx2(QWidget* parent) : QWidget(parent), m_pStatic(new QLabel(this))
{
    m_pStatic->setObjectName(QString::number(kStaticId));
    m_pStatic->setTextFormat(Qt::RichText);
    m_pStatic->setWordWrap(true);
    m_pStatic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pStatic->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_pStatic->setGeometry(rect());
    connect(m_pStatic, &QLabel::linkActivated, this, &CHTMLStaticEx2::OnLinkActivated);
    m_scroller.Attach(this);
    m_scroller.SetContentSize(width(), height());
}

CHTMLStaticEx2::~CHTMLStaticEx2() = default;

bool CHTMLStaticEx2::Create(QWidget* parent)
{
    setParent(parent);
    setObjectName(QString::number(kControlId));
    setGeometry(100, 100, 0, 0);
    show();
    return true;
}

void CHTMLStaticEx2::SetHtmlText(const QString& html)
{
    m_pStatic->setText(RouteMsgLinks(html));
    Layout();
}

void CHTMLStaticEx2::Layout()
{
    const int w = width();
    // The text keeps its scrolled place: the scroll state moves it from there.
    m_pStatic->setGeometry(-m_scroller.GetScrollPos(Qt::Horizontal), -m_scroller.GetScrollPos(Qt::Vertical),
                           w, height());
    int textHeight = m_pStatic->heightForWidth(w);
    if (textHeight < 0)
        textHeight = m_pStatic->sizeHint().height();
    m_pStatic->resize(w, textHeight);
    m_scroller.SetContentSize(w, textHeight);
}

void CHTMLStaticEx2::OnLinkActivated(const QString& link)
{
    const QString prefix = QLatin1String(kMsgScheme) + u':';
    if (link.startsWith(prefix))
        emit MsgLinkClicked(QUrl::fromPercentEncoding(link.mid(prefix.size()).toLatin1()));
    else
        COpener::Open(link);
}

void CHTMLStaticEx2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_pStatic->palette().color(QPalette::Window));
}

void CHTMLStaticEx2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
    m_scroller.OnSize();
}
