// The clipboard's "HTML Format" text and what a copy leaves on the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include "HtmlEditCtrl2.h"
#include "StringUtils.h"

namespace {
// An offset missing from the header stays -1, which matches no expected value, so the test fails
// instead of passing by chance.
struct SHtmlClipOffsets
{
    int startHtml = -1, endHtml = -1, startFragment = -1, endFragment = -1;
};

SHtmlClipOffsets ReadOffsets(const QByteArray& text)
{
    SHtmlClipOffsets offsets;
    // The header fills the first 97 bytes; cutting there keeps lines of the HTML from being read
    // as offsets.
    for (const QByteArray& line : text.left(97).split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(':');
        // Offsets are eight digits wide, so this skips "Version:0.9" and the empty piece after the
        // last line break.
        if (parts.size() != 2 || parts[1].size() != 8)
            continue;
        const int value = parts[1].toInt();
        if (parts[0] == "StartHTML")
            offsets.startHtml = value;
        else if (parts[0] == "EndHTML")
            offsets.endHtml = value;
        else if (parts[0] == "StartFragment")
            offsets.startFragment = value;
        else if (parts[0] == "EndFragment")
            offsets.endFragment = value;
    }
    return offsets;
}

// Reaches the control's clipboard writer.
class CClipboardWriter : public CHtmlEditCtrl2
{
public:
    using CHtmlEditCtrl2::PutHtmlAndTextToClipboard;
};
} // namespace

TEST(HtmlClipboardText, OffsetsCountUtf8BytesAndPointAtTheirParts)
{
    struct SCase
    {
        QString fragment;
        int endFragment, endHtml;
    };
    // The header takes 97 bytes and "<html><body>\r\n" 14, so the fragment part starts at 111. Its
    // start marker with line break takes 23, then come the fragment's bytes and 2 more before the
    // end marker. For ten digits that is 111 + 23 + 10 + 2 = 146; the closing part adds 36, giving
    // 182. The euro sign is three bytes in UTF-8, so the third fragment is 10 bytes long though it
    // has 8 characters.
    const SCase cases[] = {
        {QStringLiteral("0123456789"), 146, 182},
        // Ten characters, eleven bytes.
        {QStringLiteral("012345678é"), 147, 183},
        {QStringLiteral("<b>€</b>"), 111 + 23 + 10 + 2, 111 + 23 + 10 + 2 + 36},
        {QString(), 136, 172},
    };
    for (const SCase& c : cases) {
        // Offsets are checked on the encoded bytes, since positions in the QString would differ
        // after the first non-ASCII character.
        const QByteArray text = CStringUtils::MakeUtf8String(CHtmlEditCtrl2::MakeClipboardHtml(c.fragment));
        const SHtmlClipOffsets offsets = ReadOffsets(text);
        EXPECT_EQ(97, offsets.startHtml) << c.fragment.toStdString();
        EXPECT_EQ(111, offsets.startFragment);
        EXPECT_EQ(c.endFragment, offsets.endFragment);
        EXPECT_EQ(c.endHtml, offsets.endHtml);
        EXPECT_TRUE(text.startsWith("Version:0.9\r\nStartHTML:00000097\r\n"));
        EXPECT_TRUE(text.mid(offsets.startHtml).startsWith("<html><body>\r\n"));
        EXPECT_TRUE(
            text.mid(offsets.startFragment).startsWith("<!--StartFragment -->\r\n" + c.fragment.toUtf8()));
        EXPECT_TRUE(text.mid(offsets.endFragment).startsWith("<!--EndFragment-->\r\n</body>\r\n</html>"));
        // EndHTML is the total length, so nothing, not even a closing zero, may follow the HTML.
        EXPECT_EQ(text.size(), offsets.endHtml);
    }
}

TEST(HtmlClipboardText, ClipboardOffersTheFormatHtmlAndText)
{
    const QString fragment = QStringLiteral("<b>Grüße</b>");
    ASSERT_EQ(S_OK, CClipboardWriter::PutHtmlAndTextToClipboard(fragment, QStringLiteral("Grüße")));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, data);
    const QByteArray whole = data->data(QStringLiteral("HTML Format"));
    EXPECT_EQ(CStringUtils::MakeUtf8String(CHtmlEditCtrl2::MakeClipboardHtml(fragment)), whole);
    // 97 is the StartHTML offset: the text/html entry must be the same bytes without the header.
    EXPECT_EQ(whole.mid(97), data->data(QStringLiteral("text/html")));
    EXPECT_EQ(QStringLiteral("Grüße"), data->text());
}
