#include "HTMLStaticEx2.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QtMath>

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

// Capitals with marks above them. Many fonts draw these above their own
// ascent, the room a text line leaves above its baseline: between lines the
// leading takes them, above the first line the label cuts them off.
const QString kMarkedCapitals =
    QStringLiteral("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf"
                   "\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d9\u00da\u00db\u00dc\u00dd\u0106\u010c\u0143"
                   "\u0158\u015a\u0160\u0178\u0179\u017b\u017d\u0401\u0407\u0419");

// How far those capitals rise above the ascent of font, in whole pixels.
int RoomAboveAscent(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return qMax(0, qCeil(-metrics.tightBoundingRect(kMarkedCapitals).top() - metrics.ascent()));
}

// html in a cell with room pixels above it. The label draws nothing above
// its text's first line, and a text's own top margin is dropped there; a
// cell's padding is kept.
QString WithRoomAbove(const QString& html, int room)
{
    if (room <= 0)
        return html;
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td style=\"padding-top:%1px\">%2</td></tr></table>")
        .arg(QString::number(room), html);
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
    m_strHtml = RouteMsgLinks(html);
    ShowText();
}

void CHTMLStaticEx2::KeepRoomForMarks(bool keep)
{
    m_bRoomForMarks = keep;
    ShowText();
}

void CHTMLStaticEx2::ShowText()
{
    const QString plain = QTextDocumentFragment::fromHtml(m_strHtml).toPlainText().simplified();
    // Nothing to show is no cell of blank lines, which a reader would spell.
    m_pStatic->setText(m_bRoomForMarks && !plain.isEmpty() ? WithRoomAbove(m_strHtml, RoomAboveAscent(font()))
                                                           : m_strHtml);
    // A screen reader hears the text on one line, as it reads: the line
    // breaks of the markup and of the cell that keeps room are no part of it.
    m_pStatic->setAccessibleName(plain);
    // The keys come only where there is a link to follow.
    m_pStatic->setFocusPolicy(m_strHtml.contains(QLatin1String("<a "), Qt::CaseInsensitive) ? Qt::StrongFocus
                                                                                            : Qt::NoFocus);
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

void CHTMLStaticEx2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_bRoomForMarks)
        ShowText();
}

void CHTMLStaticEx2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
    m_scroller.OnSize();
}
