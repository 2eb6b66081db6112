// The content operations of the editing control: the whole document, the
// body's properties, the selection and the caret, and the images.
#include <QStringDecoder>

#include "BVNConfigSettings.h"
#include "HTMLRewrite.h"
#include "HtmlEditCtrl2.h"
#include "StringArrayEx.h"

namespace {
// The document reads its stream in chunks of this many bytes.
constexpr quint32 kStreamChunk = 4096;
// The literal also has a terminating zero, so its users must give the length 2 themselves.
const char kByteOrderMark[] = "\xFF\xFE";
} // namespace

// Fetches the document from the page, passes it through the stream for its text and may then
// standardize it. Until the stream has accepted the bytes, html keeps what the caller had in it.
HRESULT CHtmlEditCtrl2::GetDocumentHTML(QString& html, int clearDirty, int standardize)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant saved;
    if (!CallEngine(QStringLiteral("save"), {clearDirty != 0}, saved))
        return m_hrResult = E_FAIL;
    // The document writes itself into the stream as one UTF-16 chunk with its
    // byte-order mark: each chunk is classified alone, and a chunk boundary
    // could split a character.
    const QByteArray bytes = QByteArray(kByteOrderMark, 2) + CStreamOnCString::ToUtf16Bytes(saved.toString());
    CStreamOnCString stream;
    m_hrResult = stream.Write(bytes.constData(), quint32(bytes.size()), nullptr);
    if (m_hrResult != S_OK)
        return m_hrResult;
    html = stream.GetText();
    // Both the caller and the user's settings must ask for the standard form.
    if (standardize && CBVNConfigSettings::IsStandardizationInEditorEnabled()) {
        QString standard;
        // The conversion writes into its own string, so when it fails the caller still gets the
        // unconverted document and a successful result.
        if (CStdHTMLMaker().ConvertToStdHTML(html, standard))
            html = standard;
    }
    return m_hrResult;
}

HRESULT CHtmlEditCtrl2::SetDocumentHTML(const QString& html)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    CStreamOnCString stream(html);
    QByteArray bytes;
    char chunk[kStreamChunk];
    quint32 read = 0;
    // The chunks are joined as bytes and decoded only after the loop, because a surrogate pair may
    // lie across the end of a 4096-byte chunk and would be lost if each chunk were decoded alone.
    while (stream.Read(chunk, kStreamChunk, &read) == S_OK)
        bytes.append(chunk, read);
    const QString text = QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
    QVariant answer;
    // The call must get through and the page must answer true; either one missing gives E_FAIL.
    return m_hrResult = CallEngine(QStringLiteral("load"), {text}, answer) && answer.toBool() ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::NewDocument()
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant answer;
    return m_hrResult =
               CallEngine(QStringLiteral("newDocument"), {}, answer) && answer.toBool() ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::GetIsDirty()
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant dirty;
    if (!CallEngine(QStringLiteral("isDirty"), {}, dirty))
        return m_hrResult = E_FAIL;
    // S_FALSE, for an unchanged document, is a success code too, so callers must compare with S_OK
    // and not just test for success.
    return m_hrResult = dirty.toBool() ? S_OK : S_FALSE;
}

HRESULT CHtmlEditCtrl2::GetDocumentBody(QString& body, int textOnly)
{
    return CallEngineText(QStringLiteral("body"), {textOnly != 0}, body);
}

HRESULT CHtmlEditCtrl2::GetDocumentTitle(QString& title)
{
    return CallEngineText(QStringLiteral("title"), {}, title);
}

HRESULT CHtmlEditCtrl2::GetDocumentCharset(QString& charset)
{
    return CallEngineText(QStringLiteral("charset"), {}, charset);
}

HRESULT CHtmlEditCtrl2::SetDocumentCharset(const QString&)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    return m_hrResult = E_NOTIMPL;
}

// Clears color before asking, so a failed call leaves it empty; which goes to the page as it is.
HRESULT CHtmlEditCtrl2::GetBodyColorParameters(QString& color, int which)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant value;
    color.clear();
    if (!CallEngine(QStringLiteral("bodyColor"), {which}, value))
        return m_hrResult = E_FAIL;
    // A script number may arrive as a double; going through an int gives plain decimal digits, so
    // 255.0 becomes "255". A colour given as text is passed on.
    color = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double
                ? QString::number(value.toInt())
                : value.toString();
    return m_hrResult = S_OK;
}

HRESULT CHtmlEditCtrl2::GetBodyBackgroundImage(QString& url)
{
    return CallEngineText(QStringLiteral("bodyBackground"), {}, url);
}

HRESULT CHtmlEditCtrl2::SetBodyBackgroundImage(const QString& url)
{
    // The answer of the page is dropped; the result tells only whether the call got through.
    QString ignored;
    return CallEngineText(QStringLiteral("setBodyBackground"), {url}, ignored);
}

HRESULT CHtmlEditCtrl2::GetBodyProperties(QString& properties)
{
    return CallEngineText(QStringLiteral("bodyProperties"), {}, properties);
}

HRESULT CHtmlEditCtrl2::GetBodyBackgroundCSSText(QString& cssText)
{
    return CallEngineText(QStringLiteral("bodyCssText"), {}, cssText);
}

QString CHtmlEditCtrl2::GetSelectedText()
{
    // A failure and an empty selection both give an empty string; m_hrResult tells them apart.
    QString text;
    CallEngineText(QStringLiteral("selectedText"), {}, text);
    return text;
}

bool CHtmlEditCtrl2::IsSelected()
{
    // A selection of nothing but white space counts as none, and so does a failed call.
    return !GetSelectedText().trimmed().isEmpty();
}

HRESULT CHtmlEditCtrl2::PasteHTMLAtCurrentSelection(const QString& html, int selectBack)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant done;
    return m_hrResult =
               CallEngine(QStringLiteral("pasteHtml"), {html, selectBack != 0}, done) && done.toBool()
                   ? S_OK
                   : E_FAIL;
}

HRESULT CHtmlEditCtrl2::InsertOnce(const CStringArrayEx& remove, const QString& html)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    m_hrResult = -1;
    QVariant done;
    return m_hrResult =
               CallEngine(QStringLiteral("insertOnce"), {QStringList(remove), html}, done) && done.toBool()
                   ? S_OK
                   : E_FAIL;
}

HRESULT CHtmlEditCtrl2::InsertOnce(const QString& html)
{
    // The html is handed over twice: as the only entry of the remove list and as the text to
    // insert.
    return InsertOnce(CStringArrayEx{html}, html);
}

HRESULT CHtmlEditCtrl2::MoveCursorPosition(MoveType type, int count)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant done;
    // The answer is not looked at, so S_OK means that the request ran, not that the caret moved.
    return m_hrResult = CallEngine(QStringLiteral("moveCaret"), {int(type), count}, done) ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::SetCursorPos(int count)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant done;
    return m_hrResult = CallEngine(QStringLiteral("setCaret"), {count}, done) ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::MoveCursorPosToString(const QString& text)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant found;
    // As with the other caret moves, S_OK does not tell whether the text was found.
    return m_hrResult = CallEngine(QStringLiteral("moveToString"), {text}, found) ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::GetURLsOfAllImages(CStringArrayEx& urls)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant list;
    if (!CallEngine(QStringLiteral("images"), {}, list))
        return m_hrResult = E_FAIL;
    // Adds to the caller's list without clearing it, so a list used twice holds the images of both
    // calls.
    urls.append(list.toStringList());
    return m_hrResult = S_OK;
}

HRESULT CHtmlEditCtrl2::ReplaceImageURL(const QString& oldUrl, const QString& newUrl)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant count;
    // The count in the answer is not passed on: S_OK also covers the case where no image had the
    // old address.
    return m_hrResult = CallEngine(QStringLiteral("replaceImage"), {oldUrl, newUrl}, count) ? S_OK : E_FAIL;
}
