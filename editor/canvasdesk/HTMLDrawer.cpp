/*
 * Turns a small subset of HTML into positioned text pieces inside a box and paints them.
 * CHTMLDrawer::Layout first has CHTMLParser cut the text into runs that carry font, alignment and
 * link, then CHTMLLayout measures and wraps these into the drawer's atom list, and last Layout
 * itself shifts whole lines sideways and the block downwards. Draw paints whatever the latest
 * Layout left in that list, so Layout has to come first. Both go through MakeFont, which keeps the
 * measured and the painted fonts alike when they are given the same painter.
 */
#include "HTMLDrawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

#include "ColorRef.h"

namespace {
using CAtomList = std::vector<std::unique_ptr<CHTMLAtom>>;

// The colour keywords of the style sheets, without the "grey" spellings.
const struct
{
    // Lower case here, but GetNamedColour compares without regard to case.
    const char* name;
    // Six digits in the order red, green, blue, without the leading '#', which GetNamedColour puts
    // in front so that ApplyColour can read a name and a literal colour the same way.
    const char* hex;
} kColourNames[] = {
    {"aliceblue", "F0F8FF"},
    {"antiquewhite", "FAEBD7"},
    {"aqua", "00FFFF"},
    {"aquamarine", "7FFFD4"},
    {"azure", "F0FFFF"},
    {"beige", "F5F5DC"},
    {"bisque", "FFE4C4"},
    {"black", "000000"},
    {"blanchedalmond", "FFEBCD"},
    {"blue", "0000FF"},
    {"blueviolet", "8A2BE2"},
    {"brown", "A52A2A"},
    {"burlywood", "DEB887"},
    {"cadetblue", "5F9EA0"},
    {"chartreuse", "7FFF00"},
    {"chocolate", "D2691E"},
    {"coral", "FF7F50"},
    {"cornflowerblue", "6495ED"},
    {"cornsilk", "FFF8DC"},
    {"crimson", "DC143C"},
    {"cyan", "00FFFF"},
    {"darkblue", "00008B"},
    {"darkcyan", "008B8B"},
    {"darkgoldenrod", "B8860B"},
    {"darkgray", "A9A9A9"},
    {"darkgreen", "006400"},
    {"darkkhaki", "BDB76B"},
    {"darkmagenta", "8B008B"},
    {"darkolivegreen", "556B2F"},
    {"darkorange", "FF8C00"},
    {"darkorchid", "9932CC"},
    {"darkred", "8B0000"},
    {"darksalmon", "E9967A"},
    {"darkseagreen", "8FBC8F"},
    {"darkslateblue", "483D8B"},
    {"darkslategray", "2F4F4F"},
    {"darkturquoise", "00CED1"},
    {"darkviolet", "9400D3"},
    {"deeppink", "FF1493"},
    {"deepskyblue", "00BFFF"},
    {"dimgray", "696969"},
    {"dodgerblue", "1E90FF"},
    {"firebrick", "B22222"},
    {"floralwhite", "FFFAF0"},
    {"forestgreen", "228B22"},
    {"fuchsia", "FF00FF"},
    {"gainsboro", "DCDCDC"},
    {"ghostwhite", "F8F8FF"},
    {"gold", "FFD700"},
    {"goldenrod", "DAA520"},
    {"gray", "808080"},
    {"green", "008000"},
    {"greenyellow", "ADFF2F"},
    {"honeydew", "F0FFF0"},
    {"hotpink", "FF69B4"},
    {"indianred", "CD5C5C"},
    {"indigo", "4B0082"},
    {"ivory", "FFFFF0"},
    {"khaki", "F0E68C"},
    {"lavender", "E6E6FA"},
    {"lavenderblush", "FFF0F5"},
    {"lawngreen", "7CFC00"},
    {"lemonchiffon", "FFFACD"},
    {"lightblue", "ADD8E6"},
    {"lightcoral", "F08080"},
    {"lightcyan", "E0FFFF"},
    {"lightgoldenrodyellow", "FAFAD2"},
    {"lightgray", "D3D3D3"},
    {"lightgreen", "90EE90"},
    {"lightpink", "FFB6C1"},
    {"lightsalmon", "FFA07A"},
    {"lightseagreen", "20B2AA"},
    {"lightskyblue", "87CEFA"},
    {"lightslategray", "778899"},
    {"lightsteelblue", "B0C4DE"},
    {"lightyellow", "FFFFE0"},
    {"lime", "00FF00"},
    {"limegreen", "32CD32"},
    {"linen", "FAF0E6"},
    {"magenta", "FF00FF"},
    {"maroon", "800000"},
    {"mediumaquamarine", "66CDAA"},
    {"mediumblue", "0000CD"},
    {"mediumorchid", "BA55D3"},
    {"mediumpurple", "9370DB"},
    {"mediumseagreen", "3CB371"},
    {"mediumslateblue", "7B68EE"},
    {"mediumspringgreen", "00FA9A"},
    {"mediumturquoise", "48D1CC"},
    {"mediumvioletred", "C71585"},
    {"midnightblue", "191970"},
    {"mintcream", "F5FFFA"},
    {"mistyrose", "FFE4E1"},
    {"moccasin", "FFE4B5"},
    {"navajowhite", "FFDEAD"},
    {"navy", "000080"},
    {"oldlace", "FDF5E6"},
    {"olive", "808000"},
    {"olivedrab", "6B8E23"},
    {"orange", "FFA500"},
    {"orangered", "FF4500"},
    {"orchid", "DA70D6"},
    {"palegoldenrod", "EEE8AA"},
    {"palegreen", "98FB98"},
    {"paleturquoise", "AFEEEE"},
    {"palevioletred", "DB7093"},
    {"papayawhip", "FFEFD5"},
    {"peachpuff", "FFDAB9"},
    {"peru", "CD853F"},
    {"pink", "FFC0CB"},
    {"plum", "DDA0DD"},
    {"powderblue", "B0E0E6"},
    {"purple", "800080"},
    {"red", "FF0000"},
    {"rosybrown", "BC8F8F"},
    {"royalblue", "4169E1"},
    {"saddlebrown", "8B4513"},
    {"salmon", "FA8072"},
    {"sandybrown", "F4A460"},
    {"seagreen", "2E8B57"},
    {"seashell", "FFF5EE"},
    {"sienna", "A0522D"},
    {"silver", "C0C0C0"},
    {"skyblue", "87CEEB"},
    {"slateblue", "6A5ACD"},
    {"slategray", "708090"},
    {"snow", "FFFAFA"},
    {"springgreen", "00FF7F"},
    {"steelblue", "4682B4"},
    {"tan", "D2B48C"},
    {"teal", "008080"},
    {"thistle", "D8BFD8"},
    {"tomato", "FF6347"},
    {"turquoise", "40E0D0"},
    {"violet", "EE82EE"},
    {"wheat", "F5DEB3"},
    {"white", "FFFFFF"},
    {"whitesmoke", "F5F5F5"},
    {"yellow", "FFFF00"},
    {"yellowgreen", "9ACD32"},
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool Same(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Starts(const QString& text, const char* word)
{
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// A decimal integer after blanks and tabs, with trailing blanks and tabs;
// anything else reads as 0.
int ReadInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    qsizetype end = text.size();
    while (end > i && IsBlank(text[end - 1]))
        --end;
    // The whole remainder has to be a number: "12px" or a value too big for an int leaves ok false
    // and gives 0, which SizeFactor then treats as the neutral size.
    bool ok = false;
    const int value = text.mid(i, end - i).toInt(&ok, 10);
    return ok ? value : 0;
}

// Two characters as hexadecimal: white space trimmed, other characters
// skipped where they stand.
int ReadHexPair(const QString& pair)
{
    int value = 0;
    // A skipped character does not shift the value, so "G5" gives 5 and "5G" gives 5 too. With at
    // most two characters the result stays within 0 to 255, which ApplyColour relies on when it
    // packs the bytes.
    for (QChar c : pair.trimmed()) {
        // isDigit is also true for the digits of other scripts; the limit of 128 keeps the
        // subtraction of '0' within 0 to 9.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f')       ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F')       ? c.unicode() - u'A' + 10
                                                           : -1;
        if (digit >= 0)
            value = value * 16 + digit;
    }
    return value;
}

// The point size factor of an HTML font size.
double SizeFactor(int size)
{
    // Entry 0 belongs to size 1, and size 3 has the factor 1.0. No path returns zero, so ApplySize
    // can divide by the result.
    static const double factors[] = {0.625, 0.8, 1.0, 1.125, 1.5, 2.0, 3.0};
    if (size <= 0)
        return 1.0;
    // Continues from the last table entry: size 7 gives 3.0 from the table, size 14 gives 14 / 7.0
    // * 3 = 6.0.
    if (size > 7)
        return size / 7.0 * 3;
    return factors[size - 1];
}

// The name = value pairs of a tag's remaining text, in order.
QList<QPair<QString, QString>> ReadAttributes(const QString& text)
{
    QList<QPair<QString, QString>> attributes;
    qsizetype pos = 0;
    for (;;) {
        // Works from one '=' to the next. For the text ' face="Arial" size=5' the first pass
        // yields face and Arial and leaves pos behind the closing quote; the second yields size
        // and 5. Text without a further '=' ends the list.
        const qsizetype equals = text.indexOf(u'=', pos);
        if (equals < 0)
            break;
        // The name is all the text since the previous value, so blanks in front of it or before
        // the '=' are trimmed off here and callers may pass text that starts with a blank.
        const QString name = text.mid(pos, equals - pos).trimmed();
        qsizetype i = equals + 1;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        QString value;
        if (i < text.size() && text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0) {
                // Without a closing quote the value stays empty and the search goes on from the
                // quote itself. That is already past the '=', so the loop still advances.
                pos = i;
            } else {
                value = text.mid(i + 1, close - i - 1);
                pos = close + 1;
            }
        } else {
            // An unquoted value runs to the next blank or tab, or to the end of the text.
            qsizetype end = i;
            while (end < text.size() && !IsBlank(text[end]))
                ++end;
            value = text.mid(i, end - i);
            pos = end;
        }
        attributes.append({name, value});
    }
    return attributes;
}

// Turns the HTML text into runs.
class CHTMLParser
{
public:
    CHTMLParser(const CHTMLFontVisual& base, int defaultAlignment)
        : m_font(base), m_defaultAlignment(defaultAlignment), m_alignment(defaultAlignment)
    {
    }

    CAtomList Parse(const QString& html)
    {
        // Each pass consumes the text up to and including one tag. The text before the tag becomes
        // a run first, while the old font, alignment and link still hold; only then does the tag
        // change them.
        QString rest = html;
        for (;;) {
            const qsizetype open = rest.indexOf(u'<');
            const qsizetype close = open < 0 ? -1 : rest.indexOf(u'>', open + 1);
            // A '<' that no '>' follows is not a tag: the loop ends and the rest, '<' included,
            // becomes plain text.
            if (close < 0)
                break;
            // Only a run with text ends the line start state, so in "</p><p>" the second tag adds
            // no further break.
            if (MakeRun(rest.left(open)))
                m_atLineStart = false;
            const bool lineBreak = ApplyTag(rest.mid(open + 1, close - open - 1).trimmed());
            rest = rest.mid(close + 1);
            if (lineBreak) {
                // A break travels as a run of its own holding CR LF, which CHTMLLayout::Run looks
                // for. It carries the current font, and that font sets the height if the line
                // turns out empty.
                MakeRun(QStringLiteral("\r\n"));
                m_atLineStart = true;
            }
        }
        MakeRun(rest);
        // The move is needed because a member is not moved implicitly on return and a vector of
        // unique_ptr cannot be copied. It empties the parser's list, so a parser serves for one
        // text.
        return std::move(m_atoms);
    }

private:
    // True when the tag asks for a line break.
    bool ApplyTag(const QString& tag)
    {
        if (Same(tag, "b") || Same(tag, "strong"))
            m_font.m_bBold = true;
        else if (Same(tag, "/b") || Same(tag, "/strong"))
            m_font.m_bBold = false;
        else if (Same(tag, "i") || Same(tag, "em"))
            m_font.m_bItalic = true;
        else if (Same(tag, "/i") || Same(tag, "/em"))
            m_font.m_bItalic = false;
        else if (Same(tag, "u"))
            m_font.m_bUnderline = true;
        else if (Same(tag, "/u"))
            m_font.m_bUnderline = false;
        else if (Same(tag, "br"))
            return true;
        else if (Starts(tag, "p")) {
            // The attributes start behind the letter and the character after it, hence mid(2). The
            // alignment changes before the caller adds the break.
            if (tag.size() > 1)
                for (const auto& [name, value] : ReadAttributes(tag.mid(2)))
                    if (Same(name, "align"))
                        ApplyAlignment(value);
            // At a line start no break is asked for, so a paragraph opening the text does not
            // leave an empty line above it; "br" breaks in either case.
            return !m_atLineStart;
        } else if (Same(tag, "/p")) {
            m_alignment = m_defaultAlignment;
            return !m_atLineStart;
        } else if (Same(tag, "center")) {
            m_alignment = 1;
            return !m_atLineStart;
        } else if (Same(tag, "/center")) {
            m_alignment = m_defaultAlignment;
            return !m_atLineStart;
        } else if (Starts(tag, "a")) {
            if (tag.size() > 1)
                for (const auto& [name, value] : ReadAttributes(tag.mid(2)))
                    if (Same(name, "href"))
                        m_link = value;
        } else if (Starts(tag, "/a")) {
            m_link.clear();
        } else if (Starts(tag, "font")) {
            // The whole font state is kept, not just face, size and colour, so the closing tag
            // also brings back the bold, italic and underline settings from before. Nested tags
            // unwind in reverse order.
            m_saved.push_back(m_font);
            for (const auto& [name, value] : ReadAttributes(tag.mid(4))) {
                if (value.isEmpty())
                    continue;
                if (Same(name, "face"))
                    m_font.m_strFaceName = value;
                else if (Same(name, "size"))
                    ApplySize(value);
                else if (Same(name, "color"))
                    ApplyColour(value);
            }
        } else if (Starts(tag, "/font")) {
            // A closing tag without an opening one changes nothing.
            if (!m_saved.empty()) {
                m_font = m_saved.back();
                m_saved.pop_back();
            }
        }
        return false;
    }

    void ApplyAlignment(const QString& value)
    {
        // Any other value keeps the alignment in force. The numbers are the ones
        // CHTMLDrawer::Layout tests: 0 left, 1 centred, 2 right.
        if (Same(value, "left"))
            m_alignment = 0;
        else if (Same(value, "center"))
            m_alignment = 1;
        else if (Same(value, "right"))
            m_alignment = 2;
    }

    void ApplySize(const QString& value)
    {
        // A leading sign makes the size relative to the current one; without a sign it is
        // absolute.
        const int oldSize = m_font.m_nHTMLSize;
        int newSize = 0;
        if (value.startsWith(u'+'))
            newSize = oldSize + ReadInteger(value.mid(1));
        else if (value.startsWith(u'-'))
            newSize = oldSize - ReadInteger(value.mid(1));
        else
            newSize = ReadInteger(value);
        // Dividing by the old factor gets back to the size 3 basis before the new factor applies,
        // so changes do not pile up. From 10 points at size 3, "+2" gives size 5 and 10 / 1.0 *
        // 1.5 = 15 points; "-1" after that gives size 4 and 15 / 1.5 * 1.125 = 11.25. This needs
        // the point size and the HTML size to be set together.
        m_font.m_dPointSize = m_font.m_dPointSize / SizeFactor(oldSize) * SizeFactor(newSize);
        m_font.m_nHTMLSize = newSize;
    }

    void ApplyColour(QString value)
    {
        // Names come first because the lookup answers in the '#' form read below. A value that is
        // neither a known name nor starts with '#' leaves the colour as it was.
        if (const QString named = CHTMLDrawer::GetNamedColour(value); !named.isEmpty())
            value = named;
        if (!value.startsWith(u'#'))
            return;
        QString digits = value.mid(1);
        // Short values are filled with zeros on the left, so "#FF" reads as 0000FF; digits past
        // the sixth are ignored.
        if (digits.size() < 6)
            digits = QString(6 - digits.size(), u'0') + digits;
        const int red = ReadHexPair(digits.mid(0, 2));
        const int green = ReadHexPair(digits.mid(2, 2));
        const int blue = ReadHexPair(digits.mid(4, 2));
        // Red goes into the lowest byte, the reverse of the written order: "navy", 000080, becomes
        // 128 * 65536 = 8388608. Draw hands the value to BvnColorFromRef in this form.
        m_font.m_crColor = quint32(red) + quint32(green) * 256 + quint32(blue) * 65536;
    }

    // True when a run was made (the text was not empty).
    bool MakeRun(QString text)
    {
        if (text.isEmpty())
            return false;
        // A decoded "&" may start another entity: the search starts over.
        for (;;) {
            // For example "&amp;lt;" becomes "&lt;" and then "<". The loop ends because each
            // replacement is shorter than the entity it replaces. Tags were split off before this,
            // so a decoded "<" stays text.
            const qsizetype amp = text.indexOf(u'&');
            const qsizetype semicolon = amp < 0 ? -1 : text.indexOf(u';', amp + 1);
            if (semicolon < 0)
                break;
            const QString name = text.mid(amp + 1, semicolon - amp - 1);
            // Stays empty for a name not listed below, which takes the entity out of the text. A
            // run may thus end up with no text at all.
            QString replacement;
            if (Same(name, "quot"))
                replacement = QStringLiteral("\"");
            else if (Same(name, "lt"))
                replacement = QStringLiteral("<");
            else if (Same(name, "gt"))
                replacement = QStringLiteral(">");
            else if (Same(name, "amp"))
                replacement = QStringLiteral("&");
            text.replace(amp, semicolon - amp + 1, replacement);
        }
        auto atom = std::make_unique<CHTMLAtom>();
        atom->m_strText = text;
        atom->m_font = m_font;
        atom->m_nAlignment = quint16(m_alignment);
        atom->m_strLinkTarget = m_link;
        atom->m_bIsLink = !m_link.isEmpty();
        m_atoms.push_back(std::move(atom));
        return true;
    }

    CHTMLFontVisual m_font;
    // Font states to return to, one for each font tag still open.
    std::vector<CHTMLFontVisual> m_saved;
    int m_defaultAlignment;
    int m_alignment;
    // Target of the link being read; empty outside a link, which is how MakeRun tells link runs
    // from others.
    QString m_link;
    // True until text follows the start or a break; spares block tags a second break.
    bool m_atLineStart = true;
    CAtomList m_atoms;
};

// Places the parsed runs line by line in the box.
class CHTMLLayout
{
public:
    CHTMLLayout(QPainter* painter, const CRect& box, CAtomList& out)
        : m_painter(painter), m_box(box), m_out(out)
    {
        m_x = box.left;
        m_y = box.top;
    }

    void Run(CAtomList& parsed)
    {
        // The list may grow during the loop, so its size is read anew each time. Text after a CR
        // LF is inserted as the next run and handled by the next pass, which deals with further
        // breaks in it in turn.
        for (size_t i = 0; i < parsed.size(); ++i) {
            CHTMLAtom& run = *parsed[i];
            bool hardBreak = false;
            if (const qsizetype crlf = run.m_strText.indexOf(QLatin1String("\r\n")); crlf >= 0) {
                const QString after = run.m_strText.mid(crlf + 2);
                run.m_strText = run.m_strText.left(crlf);
                hardBreak = true;
                if (!after.isEmpty()) {
                    // The insertion may move the list's pointers but not the objects they own, so
                    // the reference run stays valid.
                    auto next = std::make_unique<CHTMLAtom>(run);
                    next->m_strText = after;
                    parsed.insert(parsed.begin() + qsizetype(i) + 1, std::move(next));
                }
            }
            CHTMLAtom& current = *parsed[i];
            // Made even for a run left empty by the split, because NextLine needs a height for an
            // empty line. The object lives for one pass, so m_metrics is set here and cleared at
            // the end of the pass.
            const QFontMetrics metrics(CHTMLDrawer::MakeFont(current.m_font, m_painter), Device());
            m_metrics = &metrics;
            PlaceText(current);
            if (hardBreak) {
                // The finished line must be aligned before NextLine, which takes the next line's
                // top from the shifted rectangles. The ascent is then cleared so that a tall font
                // before the break does not push down the text after it.
                AlignBaseline();
                m_lineAscent = 0;
                NextLine();
            }
            m_metrics = nullptr;
        }
        // The last line has no break behind it, so it is aligned here.
        AlignBaseline();
    }

private:
    QPaintDevice* Device() const { return m_painter ? m_painter->device() : nullptr; }

    int Width(const QString& text) const { return m_metrics->horizontalAdvance(text); }

    // Places as much of the run as the current line holds, starts a new line and repeats with the
    // rest. Several runs may share a line, since m_x carries on from the previous run.
    void PlaceText(const CHTMLAtom& run)
    {
        QString remaining = run.m_strText;
        while (!remaining.isEmpty()) {
            QString piece = remaining;
            // Reaching the right edge exactly already counts as too wide here. The result is kept,
            // since piece shrinks below but the line still has to end after it.
            const bool wraps = m_x + Width(piece) >= m_box.right;
            if (wraps)
                while (!piece.isEmpty() && m_x + Width(piece) >= m_box.right)
                    Shorten(piece);
            // An empty piece on a line that already holds atoms just moves the text to the next
            // line. On an empty line that would repeat for ever, so at least one character is
            // forced in, even if it sticks out of the box.
            if (piece.isEmpty() && m_out.size() == m_lineStart) {
                // A word wider than the line is split by characters, at
                // least one a line.
                qsizetype count = 1;
                while (count < remaining.size() && m_x + Width(remaining.left(count + 1)) <= m_box.right)
                    ++count;
                piece = remaining.left(count);
            }
            if (!piece.isEmpty()) {
                auto atom = std::make_unique<CHTMLAtom>(run);
                const int width = Width(piece);
                atom->m_strText = piece;
                atom->m_rect = CRect(m_x, m_y, m_x + width, m_y + m_metrics->height());
                atom->m_nAscent = m_metrics->ascent();
                atom->m_nLineNumber = m_line;
                m_out.push_back(std::move(atom));
                m_x += width;
                remaining = remaining.mid(piece.size());
                m_lineAscent = qMax(m_lineAscent, m_metrics->ascent());
            }
            if (wraps) {
                AlignBaseline();
                NextLine();
                // White space at the wrap is dropped so that the new line starts with a visible
                // character: "hello world" cut after "hello" continues with "world", not " world".
                qsizetype blanks = 0;
                while (blanks < remaining.size() && remaining[blanks].isSpace())
                    ++blanks;
                remaining = remaining.mid(blanks);
            }
        }
    }

    // The trailing group of letters, or else the last character.
    static void Shorten(QString& piece)
    {
        // Shortening "hello, world" goes to "hello, ", then "hello,", then "hello". Only ASCII
        // letters hold together; digits and other characters go one at a time, so a long number
        // can be cut in the middle. The piece must not be empty on entry.
        if (!IsAsciiLetter(piece.back())) {
            piece.chop(1);
            return;
        }
        while (!piece.isEmpty() && IsAsciiLetter(piece.back()))
            piece.chop(1);
    }

    void AlignBaseline()
    {
        // Moves each atom of the current line down by the difference between the line's largest
        // ascent and its own: beside an ascent of 20, an atom with 12 moves down 8, so both rest
        // on one baseline.
        for (size_t i = m_lineStart; i < m_out.size(); ++i) {
            CHTMLAtom& atom = *m_out[i];
            if (atom.m_nAscent != m_lineAscent) {
                const int dy = m_lineAscent - atom.m_nAscent;
                atom.m_rect =
                    CRect(atom.m_rect.left, atom.m_rect.top + dy, atom.m_rect.right, atom.m_rect.bottom + dy);
            }
        }
    }

    void NextLine()
    {
        // The blank keeps an empty line present in the atom list with a line number of its own. It
        // is added after AlignBaseline has run, and m_lineStart then moves past it, so it is not
        // shifted to a baseline.
        if (m_out.size() == m_lineStart) {
            // An empty line: a space high.
            auto blank = std::make_unique<CHTMLAtom>();
            blank->m_strText = QStringLiteral(" ");
            const int width = Width(blank->m_strText);
            const int height = m_metrics->height();
            blank->m_rect = CRect(m_box.left, m_y, m_box.left + width, m_y + height);
            blank->m_nLineNumber = m_line;
            m_out.push_back(std::move(blank));
            m_y += height + 1;
        } else {
            // The tallest atom decides, after the baseline shift; one unit is left free before the
            // next line.
            int bottom = m_y;
            for (size_t i = m_lineStart; i < m_out.size(); ++i)
                bottom = qMax(bottom, m_out[i]->m_rect.bottom);
            m_y = bottom + 1;
        }
        m_lineStart = m_out.size();
        m_x = m_box.left;
        ++m_line;
    }

    QPainter* m_painter;
    CRect m_box;
    // The drawer's own atom list, filled in reading order; Layout relies on the atoms of a line
    // being neighbours.
    CAtomList& m_out;
    const QFontMetrics* m_metrics = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_line = 0;
    int m_lineAscent = 0;
    // Index in m_out of the current line's first atom; equal to m_out.size() while the line is
    // empty.
    size_t m_lineStart = 0;
};
} // namespace

CHTMLDrawer::CHTMLDrawer() = default;

CHTMLDrawer::~CHTMLDrawer() = default;

int CHTMLDrawer::Layout(QPainter* painter, const QString& html, const CHTMLFontVisual& base, const CRect& box,
                        int defaultAlignment)
{
    // Cleared before any early return, so a Draw after an empty text paints nothing of the
    // previous one.
    m_atoms.clear();
    CAtomList parsed = CHTMLParser(base, defaultAlignment).Parse(html);
    if (parsed.empty())
        return 0;
    CHTMLLayout(painter, box, m_atoms).Run(parsed);
    // Possible although there were runs: their text may have been nothing but entities that were
    // taken out.
    if (m_atoms.empty())
        return 0;

    // Each line moves right as its alignment (that of its first run) asks.
    for (size_t first = 0; first < m_atoms.size();) {
        size_t end = first + 1;
        while (end < m_atoms.size() && m_atoms[end]->m_nLineNumber == m_atoms[first]->m_nLineNumber)
            ++end;
        const int alignment = m_atoms[first]->m_nAlignment;
        if (alignment != 0) {
            // Atoms run from left to right, so the last one's right edge is the line's. With the
            // box ending at 200 and the line at 140 the gap is 60: centred text moves by 30,
            // right-aligned text by 59, one unit short of the edge.
            const int gap = box.right - m_atoms[end - 1]->m_rect.right;
            const int dx = alignment == 1 ? gap / 2 : gap - 1;
            for (size_t i = first; i < end; ++i) {
                CRect& r = m_atoms[i]->m_rect;
                r = CRect(r.left + dx, r.top, r.right + dx, r.bottom);
            }
        }
        first = end;
    }

    // The block moves down by half the room left below it; the room is
    // measured against the box's height, as the captcha's drawing expects.
    int bottom = 0;
    for (const auto& atom : m_atoms)
        bottom = qMax(bottom, atom->m_rect.bottom);
    int shift = 0;
    // With a height of 100 and a lowest edge of 40 the shift is 30 and the result 70. A block that
    // reaches the box's height or goes beyond it stays where it is.
    if (bottom < box.Height())
        shift = (box.Height() - bottom) / 2;
    if (shift != 0)
        for (const auto& atom : m_atoms) {
            CRect& r = atom->m_rect;
            r = CRect(r.left, r.top + shift, r.right, r.bottom + shift);
        }
    // The lowest edge of the text after the shift, as a coordinate and not as a height.
    return bottom + shift;
}

void CHTMLDrawer::Draw(QPainter* painter, quint32 linkColour, bool linkUnderline)
{
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    for (const auto& atom : m_atoms) {
        // A copy, so the link colour and underline apply to this painting only and the atom keeps
        // the font it was parsed with.
        CHTMLFontVisual state = atom->m_font;
        if (atom->m_bIsLink) {
            state.m_crColor = linkColour;
            state.m_bUnderline = linkUnderline;
        }
        painter->setFont(MakeFont(state, painter));
        painter->setPen(BvnColorFromRef(state.m_crColor & 0xFFFFFFu));
        // Wrapping is already done; each atom is painted as a single line from its rectangle's top
        // left corner.
        painter->drawText(atom->m_rect.ToQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          atom->m_strText);
    }
    painter->restore();
}

const CHTMLAtom* CHTMLDrawer::GetAtom(int index) const
{
    // The list owns the atom, so the pointer holds only until the next Layout or the drawer's end.
    // An index out of range gives null.
    return index >= 0 && index < GetAtomCount() ? m_atoms[size_t(index)].get() : nullptr;
}

QFont CHTMLDrawer::MakeFont(const CHTMLFontVisual& state, QPainter* painter)
{
    QPaintDevice* device = painter ? painter->device() : nullptr;
    // Without a painter or device the size is computed for 90 dots per inch.
    const int dpi = device ? device->logicalDpiY() : 90;
    QFont font;
    font.setFamilies({state.m_strFaceName});
    // Points are 1/72 inch: 12 points at 96 dots per inch give 16 pixels, and 10 points give
    // 13.33, cut to 13. The lower bound is there because Qt does not accept a pixel size of zero
    // or less.
    font.setPixelSize(qMax(1, int(state.m_dPointSize * dpi / 72)));
    font.setWeight(state.m_bBold ? QFont::Bold : QFont::Normal);
    font.setItalic(state.m_bItalic);
    font.setUnderline(state.m_bUnderline);
    font.setStrikeOut(false);
    return font;
}

QString CHTMLDrawer::GetNamedColour(const QString& name)
{
    for (const auto& colour : kColourNames)
        if (Same(name, colour.name))
            return u'#' + QLatin1String(colour.hex);
    // An empty string means the name is unknown; ApplyColour then keeps the value as written.
    return QString();
}
