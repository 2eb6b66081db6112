#include "PostDataMaker.h"

#include "PasswordCipher.h"

namespace {
void AppendEscapedByte(QString& out, quint8 byte)
{
    static const char kDigits[] = "0123456789ABCDEF";
    out += u'%';
    out += QLatin1Char(kDigits[byte >> 4]);
    out += QLatin1Char(kDigits[byte & 0x0F]);
}

// Letters and digits as they are, blanks (not line breaks) as "+", every
// other character up to code 255 as "%XX" of its code, and characters above
// that as the "%XX" of their UTF-8 bytes.
QString UrlEncode(const QString& text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
            out += QChar(c);
        } else if (c == u' ' || c == u'\t' || c == u'\v' || c == u'\f') {
            out += u'+';
        } else if (c <= 0xFF) {
            AppendEscapedByte(out, quint8(c));
        } else {
            // A surrogate pair is one character.
            qsizetype count = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                count = 2;
            const QByteArray bytes = text.mid(i, count).toUtf8();
            for (const char byte : bytes)
                AppendEscapedByte(out, quint8(byte));
            i += count - 1;
        }
    }
    return out;
}
} // namespace

CPostDataMaker::CPostDataMaker(const QString& key) : m_strKey(key) {}

CPostDataMaker::~CPostDataMaker() = default;

void CPostDataMaker::AddField(QString name, QString value)
{
    if (!m_strKey.isEmpty() && !value.isEmpty()) {
        QString hex;
        EncryptWithKey(value, m_strKey, hex);
        value = hex;
    }
    m_arrFields.append(UrlEncode(name) + u'=' + UrlEncode(value));
}

QString CPostDataMaker::GetPostData()
{
    return m_arrFields.join(u'&');
}
