/*
 * Stands in for a scripted page by answering the editor's function names from the text of a plain
 * text box, with regular expressions where a browser would use its document tree. Navigate and the
 * load and newDocument calls pass through Load, which fills the box, clears its modified flag and
 * marks a document as present. Until then the other functions fail. Answers are worked out from
 * the box at the time of the call, so they include what the user has typed.
 */
#include "SourceEditEngine.h"
#include "TextBoxKeys.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace {
const QString kNewDocument = QStringLiteral("<html><head></head><body></body></html>");

// The first match's capture, or an empty text.
QString Capture(const QString& html, const QString& pattern)
{
    // Without the dot option a body that spans several lines would not match. A failed match has
    // no captures, so captured(1) is then empty.
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                     QRegularExpression::DotMatchesEverythingOption);
    return expression.match(html).captured(1);
}
} // namespace

CSourceEditEngine::CSourceEditEngine(QWidget* parent) : m_pView(new QPlainTextEdit(parent))
{
    m_pView->setObjectName(QStringLiteral("htmlSource"));
    m_pView->setLineWrapMode(QPlainTextEdit::NoWrap);
    BvnCtrlTabLeavesTextBox(m_pView);
    m_pView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pView->setPlaceholderText(QStringLiteral("HTML source"));
}

CSourceEditEngine::~CSourceEditEngine()
{
    // The parent widget may have deleted the view already; the QPointer is null then and the
    // delete does nothing.
    delete m_pView.data();
}

QWidget* CSourceEditEngine::GetView() const
{
    return m_pView;
}

void CSourceEditEngine::Load(const QString& html)
{
    m_pView->setPlainText(html);
    m_pView->document()->setModified(false);
    m_bLoaded = true;
}

bool CSourceEditEngine::Navigate(const QUrl& url)
{
    QFile file(url.toLocalFile());
    if (!url.isLocalFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The decoder follows a byte-order mark or the page's own charset declaration; it is invalid
    // when Qt does not support the declared charset, and the bytes are then read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    Load(decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes));
    // As the browser does, the end of the load is told after the call.
    QTimer::singleShot(0, m_pView, [this, url] {
        // The handler is looked up when the timer fires, so one set just after Navigate still gets
        // called. With the view as context, the call is dropped once the view is gone.
        if (m_onLoadFinished)
            m_onLoadFinished(url);
    });
    return true;
}

bool CSourceEditEngine::Call(const QString& function, const QVariantList& args, QVariant& result)
{
    result = QVariant();
    if (function == QLatin1String("load") || function == QLatin1String("newDocument")) {
        Load(function == QLatin1String("load") ? args.value(0).toString() : kNewDocument);
        result = true;
        return true;
    }
    if (!m_bLoaded)
        return false;
    const QString html = m_pView->toPlainText();
    if (function == QLatin1String("save")) {
        if (args.value(0).toBool())
            m_pView->document()->setModified(false);
        result = html;
    } else if (function == QLatin1String("isDirty")) {
        result = m_pView->document()->isModified();
    } else if (function == QLatin1String("body")) {
        // The greedy match runs to the last closing tag, and the capture keeps the body tags
        // themselves.
        const QString body = Capture(html, QStringLiteral("(<body\\b.*</body\\s*>)"));
        if (args.value(0).toBool()) {
            QTextDocument text;
            text.setHtml(body.isEmpty() ? html : body);
            result = text.toPlainText();
        } else {
            // Text without a body element is wrapped: "abc" gives "<body>abc</body>".
            result = body.isEmpty() ? QStringLiteral("<body>") + html + QStringLiteral("</body>") : body;
        }
    } else if (function == QLatin1String("title")) {
        result = Capture(html, QStringLiteral("<title\\b[^>]*>(.*?)</title")).trimmed();
    } else if (function == QLatin1String("charset")) {
        // Matches both <meta charset="utf-8"> and content="text/html; charset=utf-8", as the quote
        // before the name is optional.
        const QString charset = Capture(html, QStringLiteral("<meta\\b[^>]*charset\\s*=\\s*[\"']?([-\\w]+)"));
        result = charset.isEmpty() ? QStringLiteral("UTF-8") : charset;
    } else if (function == QLatin1String("designMode")) {
        result = m_pView->isReadOnly() ? QStringLiteral("off") : QStringLiteral("on");
    } else if (function == QLatin1String("setDesignMode")) {
        m_pView->setReadOnly(!args.value(0).toBool());
        result = true;
    } else {
        return false;
    }
    return true;
}

void CSourceEditEngine::SetInputFilter(QObject*)
{
    // The source box keeps its own keys and menu: the filter's work (the
    // browser's Enter, the editor's menu) belongs to the design view.
}
