// Copies of the editing control: the browser's own, or the selection or the
// whole body as "HTML Format", HTML and plain text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "HtmlEditCtrl2.h"
#include "StringUtils.h"

namespace {
// Each bracketed placeholder is eight characters wide, which makes the whole header 97 characters,
// and as all of them are ASCII, 97 bytes too.
const QString kClipboardHeader = QStringLiteral("Version:0.9\r\nStartHTML:[SHTMLX]\r\nEndHTML:[ENDHTM]\r\n"
                                                "StartFragment:[SFRAGM]\r\nEndFragment:[EFRAGM]\r\n");

qsizetype Utf8Length(const QString& text)
{
    return CStringUtils::MakeUtf8String(text).size();
}

QString Offset(qsizetype bytes)
{
    // Pads with zeros to eight digits, so 97 becomes "00000097" and fills its placeholder exactly.
    return QStringLiteral("%1").arg(bytes, 8, 10, QLatin1Char('0'));
}
} // namespace

// Builds the text once with the placeholders still in the header and measures it as it grows. With
// "é" as html (two bytes), the HTML starts at 97, the fragment runs from 111 to 138 and the HTML
// ends at 174.
QString CHtmlEditCtrl2::MakeClipboardHtml(const QString& html)
{
    // Offsets count UTF-8 bytes; each placeholder has the eight digits that
    // replace it, so the header keeps its length.
    QString text = kClipboardHeader;
    const qsizetype startHtml = Utf8Length(text);
    text += QStringLiteral("<html><body>\r\n");
    const qsizetype startFragment = Utf8Length(text);
    text += QStringLiteral("<!--StartFragment -->\r\n") + html + QStringLiteral("\r\n");
    const qsizetype endFragment = Utf8Length(text);
    text += QStringLiteral("<!--EndFragment-->\r\n</body>\r\n</html>");
    const qsizetype endHtml = Utf8Length(text);
    // The numbers go into a fresh copy of the header, not into the finished text, so a placeholder
    // name that occurs in the user's html stays as it is.
    QString header = kClipboardHeader;
    header.replace(QLatin1String("[SHTMLX]"), Offset(startHtml));
    header.replace(QLatin1String("[ENDHTM]"), Offset(endHtml));
    header.replace(QLatin1String("[SFRAGM]"), Offset(startFragment));
    header.replace(QLatin1String("[EFRAGM]"), Offset(endFragment));
    return header + text.mid(kClipboardHeader.size());
}

HRESULT CHtmlEditCtrl2::PutHtmlAndTextToClipboard(const QString& html, const QString& text)
{
    const QByteArray whole = CStringUtils::MakeUtf8String(MakeClipboardHtml(html));
    auto* data = new QMimeData;
    data->setData(QStringLiteral("HTML Format"), whole);
    // Cutting by the header's character count works on bytes only because the header is ASCII;
    // what is left starts at the html tag.
    data->setData(QStringLiteral("text/html"), whole.mid(kClipboardHeader.size()));
    data->setText(text);
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    return S_OK;
}

HRESULT CHtmlEditCtrl2::Copy()
{
    // The browser's own copy comes first; CopyEx writes the formats itself only when that command
    // is unavailable or fails.
    const HRESULT result = ExecHelperNN(IDM_COPY);
    return BvnSucceeded(result) ? result : CopyEx(0);
}

HRESULT CHtmlEditCtrl2::Cut()
{
    const HRESULT result = ExecHelperNN(IDM_CUT);
    return BvnSucceeded(result) ? result : CopyEx(1);
}

HRESULT CHtmlEditCtrl2::CopyEx(int cut)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant content;
    if (!CallEngine(QStringLiteral("selectionContent"), {cut != 0}, content))
        return m_hrResult = E_FAIL;
    // value() gives an empty string for a missing entry, so an answer that is no list ends in
    // E_FAIL below and leaves the clipboard as it was.
    const QStringList texts = content.toStringList();
    const QString html = texts.value(0);
    const QString text = texts.value(1);
    if (html.isEmpty() && text.isEmpty())
        return m_hrResult = E_FAIL;
    return m_hrResult = PutHtmlAndTextToClipboard(html, text);
}

HRESULT CHtmlEditCtrl2::CopyWholeDoc()
{
    if (!PrepareInterfaces())
        return E_FAIL;
    // An empty body still gives both formats, with an empty fragment.
    QVariant content;
    CallEngine(QStringLiteral("bodyContent"), {}, content);
    const QStringList texts = content.toStringList();
    return m_hrResult = PutHtmlAndTextToClipboard(texts.value(0), texts.value(1));
}
