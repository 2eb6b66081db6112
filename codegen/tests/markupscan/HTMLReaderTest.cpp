/*
 * Feeds short pages to the HTML reader and compares the events it sends, the decoded values and
 * the offsets with what is expected. A recording handler turns events into lines of text and
 * copies tags and attributes, so that the checks can run after the read has ended. Small helpers
 * set up a reader, attach the handler and read; handler, mask and filter have to be set before the
 * read starts. Some tests take a full read as the reference and check that a reduced one differs
 * only in what was left out. The last test does the same checks on a page read from a file.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

#include "HTMLReader.h"
#include "Utils.h"
#include "qtprinters.h"

namespace {

// Offsets are half-open: start is the first character of the name, end is one past the value with
// its closing quote, or past the name if there is no value.
struct CAttrCopy
{
    QString name;
    QString value;
    quint32 start;
    quint32 end;
};

// One entry per event, so a self-closing tag gives two with the same offsets. hasAttrList records
// whether the reader handed out a list at all, which an empty attrs cannot tell.
struct CTagCopy
{
    QString name;
    bool start;
    quint32 tagStart;
    quint32 tagEnd;
    quint32 attrsStart;
    bool hasAttrList;
    std::vector<CAttrCopy> attrs;
};

// Records every event as a short line ("S:p", "E:p", "T:text", "C:text",
// "begin", "end" or "end(aborted)") and keeps a copy of every tag.
class CRecorder : public ILiteHTMLReaderEvents
{
public:
    void BeginDocument(quint32, bool& bAbort) override
    {
        events << "begin";
        bAbort = false;
    }
    void StartTag(CLiteHTMLTag* pTag, quint32, bool& bAbort) override
    {
        Record(pTag, true);
        // Records first and decides afterwards, so the tag that stops the read still shows up in
        // the events. While abortAtStart is unset it equals no tag name and the read goes on.
        bAbort = pTag->GetTagName() == abortAtStart;
    }
    void EndTag(CLiteHTMLTag* pTag, quint32, bool& bAbort) override
    {
        Record(pTag, false);
        bAbort = false;
    }
    void Characters(const QString& rText, quint32, bool& bAbort) override
    {
        events << "T:" + rText;
        bAbort = false;
    }
    void Comment(const QString& rComment, quint32, bool& bAbort) override
    {
        events << "C:" + rComment;
        bAbort = false;
    }
    void EndDocument(quint32, bool bIsAborted) override { events << (bIsAborted ? "end(aborted)" : "end"); }

    QStringList events;
    std::vector<CTagCopy> tags;
    QString abortAtStart;

private:
    void Record(const CLiteHTMLTag* tag, bool start)
    {
        events << (start ? "S:" : "E:") + tag->GetTagName();
        CTagCopy copy{tag->GetTagName(),
                      start,
                      tag->GetTagStart(),
                      tag->GetTagEnd(),
                      tag->GetAttributesStart(),
                      tag->GetAttributes() != nullptr,
                      {}};
        // The list is null for a tag without attributes, so it has to be tested before it is
        // walked.
        if (const CLiteHTMLAttributes* attrs = tag->GetAttributes()) {
            for (int i = 0; i < attrs->GetCount(); ++i) {
                const CLiteHTMLElemAttr* a = attrs->GetAt(i);
                copy.attrs.push_back({a->GetName(), a->GetValue(), a->GetStart(), a->GetEnd()});
            }
        }
        tags.push_back(copy);
    }
};

// Pass keep when the tags are needed too; the returned lines alone carry no offsets or attributes.
// A recorder that is passed twice goes on collecting after its earlier events.
QStringList Read(const QString& text, bool resolve = true, CRecorder* keep = nullptr)
{
    CRecorder local;
    CRecorder& recorder = keep ? *keep : local;
    CLiteHTMLReader reader;
    reader.SetEventHandler(&recorder);
    reader.SetResolveEntities(resolve);
    reader.ReadText(text);
    return recorder.events;
}

// Reads text into recorder with a reader that setUp has prepared.
template <class F> void ReadWith(const QString& text, CRecorder& recorder, F setUp)
{
    CLiteHTMLReader reader;
    reader.SetEventHandler(&recorder);
    // Runs after the handler is attached and before the read, so it can set the mask or the filter
    // in time.
    setUp(reader);
    reader.ReadText(text);
}

// The same attributes, with the same values and offsets, in the same order.
void ExpectSameAttributes(const std::vector<CAttrCopy>& actual, const std::vector<CAttrCopy>& expected,
                          const QString& page, size_t tag)
{
    // The sizes are asserted first because the loop indexes both vectors up to the expected size.
    ASSERT_EQ(actual.size(), expected.size()) << qPrintable(page) << " tag " << tag;
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(std::tie(actual[k].name, actual[k].value, actual[k].start, actual[k].end),
                  std::tie(expected[k].name, expected[k].value, expected[k].start, expected[k].end))
            << qPrintable(page) << " tag " << tag;
}

// The text of the single Characters event of a page without tags.
QString TextOf(const QString& text, bool resolve = true)
{
    const QStringList events = Read(text, resolve);
    const QStringList texts = events.filter(QRegularExpression("^T:"));
    // With no text event or more than one, a note with their number is returned instead, so the
    // comparison fails with a readable reason. mid(2) cuts off the "T:".
    return texts.size() == 1 ? texts.first().mid(2) : QStringLiteral("<%1 text events>").arg(texts.size());
}

} // namespace

TEST(HTMLReader, InputTagReportsAttributesWithTheirOffsets)
{
    const QString text = "<input name='a' value='b c' checked>";
    CRecorder rec;
    EXPECT_EQ(Read(text, true, &rec), (QStringList{"begin", "S:input", "end"}));
    ASSERT_EQ(rec.tags.size(), 1u);
    const CTagCopy& tag = rec.tags[0];
    EXPECT_EQ(tag.tagStart, 0u);
    EXPECT_EQ(tag.tagEnd, quint32(text.size()));
    // The attributes start right after the tag name, at the blank: offset 6 for "<input".
    EXPECT_EQ(tag.attrsStart, quint32(text.indexOf(' ')));
    ASSERT_EQ(tag.attrs.size(), 3u);

    EXPECT_EQ(tag.attrs[0].name, "name");
    EXPECT_EQ(tag.attrs[0].value, "a");
    EXPECT_EQ(tag.attrs[0].start, quint32(text.indexOf("name")));
    // "name" starts at 7 and 'a' at 12, so the attribute spans 7 to 15 and the next one starts at
    // 16 after the blank.
    EXPECT_EQ(tag.attrs[0].end, quint32(text.indexOf("'a'") + 3)); // past the closing apostrophe

    EXPECT_EQ(tag.attrs[1].name, "value");
    EXPECT_EQ(tag.attrs[1].value, "b c");
    EXPECT_EQ(tag.attrs[1].start, quint32(text.indexOf("value")));
    EXPECT_EQ(tag.attrs[1].end, quint32(text.indexOf("'b c'") + 5));

    EXPECT_EQ(tag.attrs[2].name, "checked");
    EXPECT_EQ(tag.attrs[2].value, "");
    EXPECT_EQ(tag.attrs[2].start, quint32(text.indexOf("checked")));
    EXPECT_EQ(tag.attrs[2].end, quint32(text.indexOf("checked") + 7)); // past the name
}

TEST(HTMLReader, AttributeLookupIgnoresCaseAndTakesTheFirst)
{
    // The lookups run inside the callback, where the tag is at hand, and leave their results in
    // members for the checks below.
    struct CLookup : ILiteHTMLReaderEvents
    {
        void StartTag(CLiteHTMLTag* pTag, quint32, bool& bAbort) override
        {
            bAbort = false;
            found = pTag->GetAttributeValue("NAME", value);
            offsets = pTag->GetAttributeOffsets("Name", start, end);
            // Starts out true and turns false only if both lookups of the absent "id" fail, so a
            // callback that never ran would fail the test as well.
            missing = pTag->GetAttributeValue("id", value2) || pTag->GetAttributeOffsets("id", start2, end2);
        }
        bool found = false, offsets = false, missing = true;
        QString value, value2;
        quint32 start = 0, end = 0, start2 = 0, end2 = 0;
    } lookup;
    const QString text = "<p name=\"x&amp;y\" Name=second>";
    CLiteHTMLReader reader;
    reader.SetEventHandler(&lookup);
    reader.ReadText(text);
    EXPECT_TRUE(lookup.found);
    EXPECT_EQ(lookup.value, "x&y");
    EXPECT_TRUE(lookup.offsets);
    EXPECT_EQ(lookup.start, 3u);
    // The end belongs to the first attribute, quotes and undecoded reference included:
    // name="x&amp;y" runs from 3 to 17, though its decoded value has only three characters.
    EXPECT_EQ(lookup.end, quint32(text.indexOf(" Name")));
    EXPECT_FALSE(lookup.missing);
}

TEST(HTMLReader, TagShapes)
{
    struct CCase
    {
        const char* page;
        QStringList events;
    };
    // What is no valid tag comes back as text, whole. Stray characters right after the name leave
    // a tag without attributes, but after an attribute they spoil the tag: "<p *x>" is a tag, "<p
    // a=1 *x>" is text. In the same way "{if}" is accepted ahead of the attributes and "{x}"
    // behind them is not. "<>" vanishes, yet splits the text around it into two events.
    const CCase cases[] = {
        {"<br/>", {"begin", "S:br", "E:br", "end"}},
        {"<br />x", {"begin", "S:br", "E:br", "T:x", "end"}},
        {"a<>b", {"begin", "T:a", "T:b", "end"}},
        {"<>", {"begin", "end"}},
        {"</p >", {"begin", "T:</p >", "end"}},
        {"<p a=1 *x>", {"begin", "T:<p a=1 *x>", "end"}},
        {"<p *x>y", {"begin", "S:p", "T:y", "end"}},
        {"<p>a</p>", {"begin", "S:p", "T:a", "E:p", "end"}},
        {"<p", {"begin", "T:<p", "end"}},
        {"<p a='x'", {"begin", "T:<p a='x'", "end"}},
        {"1 < 2 <3", {"begin", "T:1 < 2 <3", "end"}},
        {"<p%>", {"begin", "T:<p%>", "end"}},
        {"<my-tag.x:y_z a>", {"begin", "S:my-tag.x:y_z", "end"}},
        {"<input {if} name=a {x}>", {"begin", "T:<input {if} name=a {x}>", "end"}},
        {"<input {if} name=a>", {"begin", "S:input", "end"}},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(Read(c.page), c.events) << qPrintable(QString(c.page));
}

TEST(HTMLReader, SelfClosingTagAndTagWithoutAttributesKeepOffsets)
{
    const QString text = "ab<br/>cd<p *x>";
    CRecorder rec;
    Read(text, true, &rec);
    ASSERT_EQ(rec.tags.size(), 3u);
    EXPECT_TRUE(rec.tags[0].start);
    EXPECT_FALSE(rec.tags[1].start);
    // Both events of "<br/>" cover offsets 2 to 7, and the attributes start at 5, on the slash
    // behind the name.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rec.tags[i].tagStart, 2u);
        EXPECT_EQ(rec.tags[i].tagEnd, 7u);
        EXPECT_EQ(rec.tags[i].attrsStart, 5u);
        EXPECT_FALSE(rec.tags[i].hasAttrList);
    }
    EXPECT_EQ(rec.tags[2].tagStart, quint32(text.indexOf("<p")));
    EXPECT_EQ(rec.tags[2].tagEnd, quint32(text.size()));
    EXPECT_FALSE(rec.tags[2].hasAttrList);
}

TEST(HTMLReader, CharacterReferencesInText)
{
    struct CCase
    {
        QString page;
        QString resolved;
    };
    // A reference needs its ";", so "&#66" stays as it is, and so do unknown names. Case matters
    // only where it selects a letter: "&Eacute;" and "&eacute;" give 201 and 233, while the
    // all-capitals form gives the capital.
    const CCase cases[] = {
        {"&lt;b&gt; &amp; &#65;&#x42;", "<b> & AB"},
        {"&EACUTE;&Eacute;&eacute;", QString(QChar(201)) + QChar(201) + QChar(233)},
        {"&Oslash;&oslash;&OSLASH;", QString(QChar(216)) + QChar(248) + QChar(216)},
        {"&ETH;&eth;&Thorn;&thorn;&AElig;&aelig;",
         QString(QChar(208)) + QChar(240) + QChar(222) + QChar(254) + QChar(198) + QChar(230)},
        {"&curren;&nbsp;&yuml;&AMP;&Quot;&apos;", QString(QChar(164)) + QChar(160) + QChar(255) + "&\"'"},
        {"AT&T;", "AT&T;"},
        {"&nosuch;", "&nosuch;"},
        {"a & b", "a & b"},
        {"&#X41;&#x4a;&#66", "AJ&#66"},
        {"&#a;&#;", "&#a;&#;"},
        // Digits stop the number; the reference still runs to its ";".
        {"&#65xyz;!", "A!"},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(TextOf(c.page, true), c.resolved) << qPrintable(QString(c.page));
        // With resolution off, the same text has to come through unchanged, character for
        // character.
        EXPECT_EQ(TextOf(c.page, false), c.page) << qPrintable(QString(c.page));
    }
}

TEST(HTMLReader, NumericReferencesBeyondSixteenBitsAndNonCharacters)
{
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    const QString fffd(QChar(0xFFFD));
    struct CCase
    {
        const char* reference;
        QString expected;
    };
    // Zero, the surrogates D800 to DFFF and numbers above 10FFFF become U+FFFD; 56319 is DBFF, a
    // surrogate written in decimal. FFFF passes through. The number with twenty digits exceeds 64
    // bits and must not wrap round to some valid character.
    const CCase cases[] = {
        {"&#128512;", smiley},
        {"&#x1F600;", smiley},
        {"&#x10FFFF;", QString::fromUcs4(U"\U0010FFFF")},
        {"&#xFFFF;", QChar(0xFFFF)},
        {"&#0;", fffd},
        {"&#x0;", fffd},
        {"&#xD800;", fffd},
        {"&#56319;", fffd},
        {"&#xDFFF;", fffd},
        {"&#x110000;", fffd},
        {"&#99999999999999999999;", fffd},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(TextOf(c.reference), c.expected) << qPrintable(QString(c.reference));
        CRecorder rec;
        // The same table again as an attribute value, with resolution off: that switch governs
        // text, not attributes.
        Read(QString("<p v='%1'>").arg(c.reference), false, &rec);
        ASSERT_EQ(rec.tags.size(), 1u);
        ASSERT_EQ(rec.tags[0].attrs.size(), 1u);
        EXPECT_EQ(rec.tags[0].attrs[0].value, c.expected) << qPrintable(QString(c.reference));
    }
}

TEST(HTMLReader, AttributeValuesAreDecodedEvenWithoutReferenceResolution)
{
    const QString text = "<p a='x\r\ny\tz&lt;&amp;lt;' b=\"&#x1F600;AT&T;\" c=<?php echo 1 ?>plain>";
    CRecorder rec;
    Read(text, false, &rec);
    ASSERT_EQ(rec.tags.size(), 1u);
    const std::vector<CAttrCopy>& attrs = rec.tags[0].attrs;
    ASSERT_EQ(attrs.size(), 3u);
    // A line break of two characters becomes one blank, and so does the tab. Decoding happens
    // once: "&amp;lt;" gives "&lt;" and is not turned into "<" in a second round.
    EXPECT_EQ(attrs[0].value, "x y z<&lt;");
    EXPECT_EQ(attrs[1].value, QString::fromUcs4(U"\U0001F600") + "AT&T;");
    // A value that begins with "<" skips to the next ">" first.
    EXPECT_EQ(attrs[2].value, "plain");
    // An unquoted value ends where the tag's closing ">" stands, so the end is one less than the
    // length of the page.
    EXPECT_EQ(attrs[2].end, quint32(text.size() - 1));
}

TEST(HTMLReader, CommentsAndText)
{
    struct CCase
    {
        const char* page;
        QStringList events;
    };
    // Blanks may stand between "--" and ">" at the end of a comment. An empty comment sends no
    // event, an unclosed one runs to the end of the page and swallows the tag in it, and one with
    // a further "--" inside is delivered as text. White space is trimmed only at the two ends of
    // the page; around inner tags it stays.
    const CCase cases[] = {
        {"  \r\n <!-- a -->", {"begin", "C: a ", "end"}},
        {"x<!-- a --  >y", {"begin", "T:x", "C: a ", "T:y", "end"}},
        {"<!---->z", {"begin", "T:z", "end"}},
        {"<!-- open <p>", {"begin", "C: open <p>", "end"}},
        {"<!-- a -- b --><p>", {"begin", "T:<!-- a -- b -->", "S:p", "end"}},
        {" \t lead <p> mid </p> tail \r\n ", {"begin", "T:lead ", "S:p", "T: mid ", "E:p", "T: tail", "end"}},
        {"   \n", {"begin", "end"}},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(Read(c.page), c.events) << qPrintable(QString(c.page));
}

TEST(HTMLReader, EmptyTextDeliversNothingAndReturnsZero)
{
    CRecorder rec;
    CLiteHTMLReader reader;
    reader.SetEventHandler(&rec);
    // Not even "begin" and "end" are sent for an empty page.
    EXPECT_EQ(reader.ReadText(QString()), 0u);
    EXPECT_TRUE(rec.events.isEmpty());
    // The result counts the characters read, including the blanks that the text event leaves out.
    EXPECT_EQ(reader.ReadText(" x "), 3u);
}

TEST(HTMLReader, AbortInStartTagStopsTheReading)
{
    const QString text = "a<br/>b<p>c</p>";
    CRecorder rec;
    rec.abortAtStart = "br";
    CLiteHTMLReader reader;
    reader.SetEventHandler(&rec);
    // The result is the offset just past the tag that aborted, 6 here. The end event of "<br/>" is
    // dropped, as it would come after the abort, but the end of the document is still announced.
    EXPECT_EQ(reader.ReadText(text), quint32(text.indexOf("/>") + 2));
    EXPECT_EQ(rec.events, (QStringList{"begin", "T:a", "S:br", "end(aborted)"}));

    struct CAbortAtBegin : CRecorder
    {
        void BeginDocument(quint32, bool& bAbort) override { bAbort = true; }
    } atBegin;
    // The reader is used again after an aborted read: a new handler and a new call start over from
    // the beginning.
    reader.SetEventHandler(&atBegin);
    EXPECT_EQ(reader.ReadText(text), 0u);
    EXPECT_EQ(atBegin.events, QStringList{"end(aborted)"});
}

// The mask limits what is reported, not what is parsed: an end tag arrives even when start tags
// are masked, and the two texts stay separate when the tag between them goes unreported.
TEST(HTMLReader, EventMaskSelectsEvents)
{
    const QString text = "x<!--c--><p>y</p>";
    const struct
    {
        int mask;
        QStringList events;
    } cases[] = {
        {CLiteHTMLReader::notifyTagStart, {"S:p"}},
        {CLiteHTMLReader::notifyTagEnd | CLiteHTMLReader::notifyComment, {"C:c", "E:p"}},
        {CLiteHTMLReader::notifyCharacters | CLiteHTMLReader::notifyStartStop,
         {"begin", "T:x", "T:y", "end"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        CRecorder rec;
        ReadWith(text, rec, [&](CLiteHTMLReader& reader) { reader.SetEventMask(c.mask); });
        EXPECT_EQ(rec.events, c.events) << c.mask;
    }
}

// A filter drops attributes from the report and nothing else: the events,
// the tags' offsets and the attributes it keeps are those of a full read.
TEST(HTMLReader, AttributeFilterKeepsTheEventsAndOffsetsOfAFullRead)
{
    // Chosen for places where skipping an attribute could lose the right position: ">" inside
    // quotes, blanks around "=", template marks in braces, values that begin with "<", an unclosed
    // quote and a slash right after an unquoted value.
    const QString pages[] = {
        "<img class=pic src='a.png' alt=\"x > y\"><p style=\"background:url(b)\" background=c.png>t</p>",
        "<td {if} background = 'x.gif' {/if} width=3>a</td><IMG SRC=b.gif/>",
        "<link rel=stylesheet href=\"s.css?v=1&amp;x=2\"><div title='open>tail",
        "<a href='no' data-x=<b>y</b> src=z.png /><input value=\"&lt;\" disabled><img alt=''>",
        "<p title=x<img src=q.png>",
    };
    // Gets the tag name and the attribute name and returns true to keep the attribute. The tag
    // name is ignored here. The loop below uses the same function to work out what should be left.
    const auto onlyLinks = [](QStringView, QStringView name) {
        return name.compare(u"src", Qt::CaseInsensitive) == 0 ||
               name.compare(u"href", Qt::CaseInsensitive) == 0 ||
               name.compare(u"background", Qt::CaseInsensitive) == 0;
    };
    for (const QString& page : pages) {
        CRecorder full;
        Read(page, true, &full);
        CRecorder filtered;
        ReadWith(page, filtered, [&](CLiteHTMLReader& reader) { reader.SetAttributeFilter(onlyLinks); });

        EXPECT_EQ(filtered.events, full.events) << qPrintable(page);
        ASSERT_EQ(filtered.tags.size(), full.tags.size()) << qPrintable(page);
        int kept = 0;
        for (size_t i = 0; i < full.tags.size(); ++i) {
            const CTagCopy& a = full.tags[i];
            const CTagCopy& b = filtered.tags[i];
            EXPECT_EQ(std::tie(b.tagStart, b.tagEnd, b.attrsStart),
                      std::tie(a.tagStart, a.tagEnd, a.attrsStart))
                << qPrintable(page) << " tag " << i;
            std::vector<CAttrCopy> expected;
            for (const CAttrCopy& attr : a.attrs) {
                if (onlyLinks(a.name, attr.name))
                    expected.push_back(attr);
            }
            ExpectSameAttributes(b.attrs, expected, page, i);
            // A tag that loses all its attributes to the filter has no list at all, not an empty
            // one.
            EXPECT_EQ(b.hasAttrList, !expected.empty());
            kept += int(expected.size());
        }
        // Guards against a page on which the filter keeps nothing, where the comparison of
        // attributes would prove little.
        EXPECT_GT(kept, 0) << qPrintable(page);
    }
}

// A reader that takes no text skips from one "<" to the next: it reports
// the tags, comments and offsets of a full read, references and stray "<"
// in the text included.
TEST(HTMLReader, AReadWithoutTextReportsTheTagsAndOffsetsOfAFullRead)
{
    // The text holds what a search for the next "<" could trip over: references that stand for
    // "<", a lone "<" before a blank or a digit, one as the last character, and pages without a
    // single tag.
    const QString pages[] = {
        "a &lt;b&gt; <img src='a.png'> x &amp; y<p>t &#60;q&#62; <link href=s.css></p>",
        "1 < 2 <b>bold</b> 3<4 &lt <!-- c <i> --><br/> &unknown; <a\nhref=x>",
        "  <td background=x.gif>&nbsp;</td>tail < ",
        "no tags at all &amp; &lt;p&gt;",
        "<",
    };
    const int noText = CLiteHTMLReader::notifyTagStart | CLiteHTMLReader::notifyTagEnd |
                       CLiteHTMLReader::notifyComment | CLiteHTMLReader::notifyStartStop;
    for (const QString& page : pages) {
        CRecorder full;
        Read(page, true, &full);
        CRecorder tagsOnly;
        ReadWith(page, tagsOnly, [&](CLiteHTMLReader& reader) { reader.SetEventMask(noText); });

        // Only the lines for text begin with a capital T, so this pattern takes them out of the
        // full read and leaves tags, comments, "begin" and "end".
        EXPECT_EQ(tagsOnly.events, full.events.filter(QRegularExpression("^[^T]"))) << qPrintable(page);
        ASSERT_EQ(tagsOnly.tags.size(), full.tags.size()) << qPrintable(page);
        for (size_t i = 0; i < full.tags.size(); ++i) {
            const CTagCopy& a = full.tags[i];
            const CTagCopy& b = tagsOnly.tags[i];
            EXPECT_EQ(std::tie(b.name, b.tagStart, b.tagEnd, b.attrsStart),
                      std::tie(a.name, a.tagStart, a.tagEnd, a.attrsStart))
                << qPrintable(page) << " tag " << i;
            ExpectSameAttributes(b.attrs, a.attrs, page, i);
        }
    }
}

TEST(HTMLReader, EntityTableHoldsTheLatin1SetAndFiveNames)
{
    const CCharEntityRefs& refs = CLiteHTMLEntityResolver::GetEntityRefs();
    // Latin-1 from 160 to 255 gives 96 names; quot, amp, lt, gt and apos bring the table to 101.
    EXPECT_EQ(refs.GetCount(), 101);
    EXPECT_EQ(refs.Lookup("nbsp"), 160);
    EXPECT_EQ(refs.Lookup("yuml"), 255);
    EXPECT_EQ(refs.Lookup("times"), 215);
    EXPECT_EQ(refs.Lookup("gt"), u'>');
    // 0 means not found. The capital of "yuml" lies outside Latin-1, and the lookup does not fall
    // back to the small letter's 255.
    EXPECT_EQ(refs.Lookup("Yuml"), 0);
}

// Offsets count UTF-16 code units of the page as read from its file, so
// characters beyond U+FFFF before a tag count twice.
TEST(HTMLReader, OffsetsIndexThePageReadFromItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("form.html");
    const QString page =
        QString::fromUtf8("<html><head><title>\xF0\x9F\x98\x80 \xC3\xA9t\xC3\xA9</title></head>\r\n"
                          "<body><form name=\"f\" action='x.php'>\r\n"
                          "<input type=text name=first value=\"\xF0\x9F\x98\x80\">"
                          "<select name=s><option selected>A</option></select>\r\n"
                          "<textarea\r\n  rows=3\tcols='4'>t</textarea><br/></form></body></html>");
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(path, page));
    QString text;
    // The offsets are checked against the text as read back, since that is the string the reader
    // is given.
    ASSERT_TRUE(CUtils::ReadFileToString(path, text));

    CRecorder rec;
    Read(text, true, &rec);
    // Counts events, not tags in the source: "<br/>" adds two of the 19.
    ASSERT_EQ(rec.tags.size(), 19u);
    for (const CTagCopy& tag : rec.tags) {
        const QString slice = text.mid(tag.tagStart, tag.tagEnd - tag.tagStart);
        // A self-closing tag reports its end tag over the same text.
        const bool selfClosing = slice.endsWith("/>");
        EXPECT_TRUE(slice.startsWith((tag.start || selfClosing ? "<" : "</") + tag.name))
            << qPrintable(slice);
        EXPECT_TRUE(slice.endsWith('>')) << qPrintable(slice);
        // From the tag's start to the start of its attributes there is only "<" or "</" and the
        // name. Dropping the slash and the first character leaves the name for both kinds of tag.
        EXPECT_EQ(text.mid(tag.tagStart, tag.attrsStart - tag.tagStart).remove('/').mid(1), tag.name);
        for (const CAttrCopy& attr : tag.attrs) {
            const QString attrText = text.mid(attr.start, attr.end - attr.start);
            EXPECT_TRUE(attrText.startsWith(attr.name)) << qPrintable(attrText);
            // Holds because no value on this page contains a reference; a decoded one would differ
            // from its source text.
            EXPECT_TRUE(attrText.contains(attr.value)) << qPrintable(attrText);
        }
    }
    const CTagCopy& input = rec.tags[7];
    ASSERT_EQ(input.name, "input");
    ASSERT_EQ(input.attrs.size(), 3u);
    EXPECT_EQ(input.attrs[2].value, QString::fromUcs4(U"\U0001F600"));
    // value="" has 8 characters and the single character between the quotes takes two code units,
    // so the attribute is 10 long.
    EXPECT_EQ(input.attrs[2].end - input.attrs[2].start, quint32(QString("value=\"\"").size() + 2));
}
