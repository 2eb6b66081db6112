// Fuzz entry point of the HTML reader: any page ends without a crash or a read
// out of bounds, and every offset it reports lies inside the text.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "HTMLReader.h"

namespace {

class COffsetChecker : public ILiteHTMLReaderEvents
{
public:
    explicit COffsetChecker(quint32 length) : m_length(length) {}

    void StartTag(CLiteHTMLTag* pTag, quint32, bool& bAbort) override
    {
        Check(pTag);
        bAbort = false;
    }
    void EndTag(CLiteHTMLTag* pTag, quint32, bool& bAbort) override
    {
        Check(pTag);
        bAbort = false;
    }

private:
    void Require(bool ok, const char* what) const
    {
        if (!ok) {
            std::fprintf(stderr, "offset out of range: %s\n", what);
            std::abort();
        }
    }
    void Check(const CLiteHTMLTag* tag) const
    {
        Require(tag->GetTagStart() < tag->GetTagEnd(), "tag start");
        Require(tag->GetTagEnd() <= m_length, "tag end");
        Require(tag->GetAttributesStart() <= tag->GetTagEnd(), "attributes start");
        const CLiteHTMLAttributes* attrs = tag->GetAttributes();
        if (!attrs)
            return;
        for (int i = 0; i < attrs->GetCount(); ++i) {
            const CLiteHTMLElemAttr* attr = attrs->GetAt(i);
            Require(attr->GetStart() >= tag->GetAttributesStart(), "attribute start");
            Require(attr->GetStart() < attr->GetEnd(), "attribute order");
            Require(attr->GetEnd() <= tag->GetTagEnd(), "attribute end");
        }
    }

    quint32 m_length;
};

void ReadOnce(const QString& text, bool resolve)
{
    CLiteHTMLReader reader;
    COffsetChecker checker(quint32(text.size()));
    reader.SetEventHandler(&checker);
    reader.SetResolveEntities(resolve);
    const quint32 reached = reader.ReadText(text);
    if (reached > quint32(text.size()) || (reached == 0) != text.isEmpty()) {
        std::fprintf(stderr, "position reached out of range\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As pages are decoded: UTF-8, and the raw bytes as UTF-16 for junk that
    // reaches the reader with odd code units (lone surrogates included).
    ReadOnce(QString::fromUtf8(bytes), true);
    ReadOnce(QString::fromUtf8(bytes), false);
    ReadOnce(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2), true);
    return 0;
}
