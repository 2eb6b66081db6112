/*
 * Builds a tree of HTML tags from calls made in document order and writes it as text. CHTMLCodeGen
 * keeps the open tags on a stack, innermost first; texts, attributes and new tags go to the
 * innermost one, and ending or closing a tag steps back to its parent. GenerateCode ends what is
 * still open, sets the indents from the root down and lets each tag append itself to one shared
 * buffer. That call empties the stack, so the page must be complete before it. Detaching the root
 * instead hands the tree to the caller.
 */
#include "HTMLCodeGen.h"

#include <algorithm>
#include <utility>

#include "StringUtils.h"

#include "BVNConfigSettings.h"

namespace {

// Blanks added for each nesting level. WikiToHTML.cpp has its own constant of the same value, so
// the tables it writes line up in the same steps.
const int kIndentStep = 3;

} // namespace

// The array owns what its pointers refer to, so a tag may sit in only one such array; in two it
// would be deleted twice.
CTagArray::~CTagArray()
{
    qDeleteAll(*this);
}

// ---------------------------------------------------------------------------

CHTMLTagGen::CHTMLTagGen()
    : m_lineBreak(QStringLiteral("\r\n")), m_xhtml(CBVNConfigSettings::IsXHTMLRequired() ? 1 : 0)
{
}

CHTMLTagGen::~CHTMLTagGen() = default;

void CHTMLTagGen::AppendChild(IChildTag* child)
{
    if (child)
        m_children.append(child);
}

void CHTMLTagGen::PrependChild(IChildTag* child)
{
    if (child)
        m_children.prepend(child);
}

// The value is escaped here because AppendCode copies it unchanged between single quotes. Names
// are not compared: adding the same name twice writes it twice.
void CHTMLTagGen::AddAttribute(const QString& name, const QString& value)
{
    AddAttributeEntry({name, CHTMLCodeGen::EscapeAttributeValue(value), true});
}

void CHTMLTagGen::StartTag(const QString& tagName)
{
    m_tagName = tagName;
}

// Stored without a name and unquoted, so AppendCode writes the text exactly as given; quoting and
// escaping are up to the caller.
void CHTMLTagGen::AddAttribute(const QString& rawAttribute)
{
    AddAttributeEntry({QString(), rawAttribute, false});
}

void CHTMLTagGen::AddAttributeEntry(SAttribute attribute)
{
    // Most tags have a few attributes: room for them at once rather than
    // growing the list one by one.
    if (m_attributes.isEmpty())
        m_attributes.reserve(6);
    m_attributes.append(std::move(attribute));
}

void CHTMLTagGen::AddAttribute(const QString& name, int value)
{
    AddAttribute(name, QString::number(value));
}

// Adds the text after the children already there; it does not replace them.
void CHTMLTagGen::SetInnerHTML(const QString& text)
{
    m_children.append(new CPlainText(text));
}

void CHTMLTagGen::EndTag()
{
    m_hasEndTag = 1;
}

QString CHTMLTagGen::GetChildrenCode()
{
    QString code;
    AppendChildrenCode(code);
    return code;
}

void CHTMLTagGen::AppendChildrenCode(QString& out)
{
    // Tags write straight into the shared buffer, which spares a temporary string at each nesting
    // level. Other children, such as plain text, return their code as a string.
    for (IChildTag* child : std::as_const(m_children)) {
        if (auto* tag = dynamic_cast<CHTMLTagGen*>(child))
            tag->AppendCode(out);
        else
            out += child->GenerateCode();
    }
}

void CHTMLTagGen::SetChildrenIndent(int count)
{
    for (IChildTag* child : std::as_const(m_children))
        child->SetIndentSpaceCount(count);
}

QString CHTMLTagGen::GenerateCode()
{
    QString code;
    AppendCode(code);
    return code;
}

// A page has thousands of tags: the pieces of a tag are measured and copied
// into the buffer with one growth of it, not appended one call at a time.
void CHTMLTagGen::AppendCode(QString& out)
{
    const qsizetype indent = m_spacesToAdd > 0 && m_indentation ? m_spacesToAdd : 0;
    // The 2 stands for "<" and the blank after the name; a quoted attribute adds 3 for the equals
    // sign and two quotes, and each attribute 1 for its blank. For tag "a" with href 'x' that is 3
    // + (4 + 3) + 1 + 1 = 12 characters. A change to what is written below must be made here too,
    // or the copy runs past the buffer.
    qsizetype length = indent + m_tagName.size() + 2;
    for (const SAttribute& attribute : std::as_const(m_attributes))
        length += (attribute.quoted ? attribute.name.size() + 3 : 0) + attribute.value.size() + 1;
    const qsizetype start = out.size();
    out.resize(start + length);
    // From here to the truncate the code writes through raw pointers, so nothing may resize the
    // string in between.
    QChar* const begin = out.data();
    QChar* at = begin + start;
    const auto put = [&at](const QString& text) { at = std::copy(text.cbegin(), text.cend(), at); };
    at = std::fill_n(at, indent, QChar(u' '));
    *at++ = u'<';
    put(m_tagName);
    *at++ = u' ';
    // The attributes, each followed by a blank, without the trailing white space.
    const QChar* const attributesStart = at;
    for (const SAttribute& attribute : std::as_const(m_attributes)) {
        if (attribute.quoted) {
            put(attribute.name);
            *at++ = u'=';
            *at++ = u'\'';
            put(attribute.value);
            *at++ = u'\'';
        } else {
            put(attribute.value);
        }
        *at++ = u' ';
    }
    // Drops the blank after the last attribute, and white space that ends a raw one. The stop at
    // attributesStart keeps the blank after the name, so a tag without attributes comes out as "<p
    // >" or, in XHTML, "<br />".
    while (at > attributesStart && at[-1].isSpace())
        --at;
    out.truncate(at - begin);

    const QStringView lineBreak = IsReadable() ? QStringView(m_lineBreak) : QStringView();
    // Children are written only for a tag that has an end tag; text put into a tag that was merely
    // closed does not appear.
    if (m_hasEndTag) {
        out += u'>';
        AppendNormalizedChildren(out);
        AppendPieces(out, {QStringView(u"</", 2), m_tagName, QStringView(u">", 1), lineBreak});
    } else {
        AppendPieces(out, {m_xhtml ? QStringView(u"/>", 2) : QStringView(u">", 1), lineBreak});
    }
}

// Grows the buffer once for all pieces. No piece may point into out itself, since the resize can
// move its storage.
void CHTMLTagGen::AppendPieces(QString& out, std::initializer_list<QStringView> pieces)
{
    qsizetype length = 0;
    for (QStringView piece : pieces)
        length += piece.size();
    const qsizetype start = out.size();
    out.resize(start + length);
    QChar* at = out.data() + start;
    for (QStringView piece : pieces)
        at = std::copy(piece.cbegin(), piece.cend(), at);
}

void CHTMLTagGen::AppendNormalizedChildren(QString& out)
{
    if (!IsReadable()) {
        AppendChildrenCode(out);
        return;
    }
    // Kept as an offset, not a pointer, because the children make the buffer grow.
    const qsizetype breakStart = out.size();
    out += m_lineBreak;
    AppendChildrenCode(out);
    BvnLayOutTagContent(out, breakStart, m_lineBreak, m_spacesToAdd);
}

// The opening line break is written first and taken back when the content
// turns out to be one line: taking it back moves only that line.
void BvnLayOutTagContent(QString& out, qsizetype breakStart, QStringView lineBreak, int indent)
{
    // Expects lineBreak at breakStart with the content right behind it. Content "Name" has no line
    // feed, so the break goes and the result is "<td >Name</td>"; empty content likewise leaves
    // the two tags side by side.
    const qsizetype start = breakStart + lineBreak.size();
    if (!QStringView(out).sliced(start).contains(u'\n')) {
        out.remove(breakStart, lineBreak.size());
        return;
    }
    // Only line breaks are removed at the front: blanks there are the indent of the first child
    // and must stay.
    qsizetype leading = 0;
    while (start + leading < out.size() &&
           (out.at(start + leading) == u'\r' || out.at(start + leading) == u'\n'))
        ++leading;
    if (leading > 0)
        out.remove(start, leading);
    // Child tags end with their own line break. Trimming it before adding one avoids a blank line,
    // and the indent then puts the end tag below its start tag.
    qsizetype end = out.size();
    while (end > start && out.at(end - 1).isSpace())
        --end;
    out.truncate(end);
    out += lineBreak;
    if (indent > 0)
        out.resize(out.size() + indent, u' ');
}

// Runs down the whole subtree, each level three blanks deeper. Tags added later are not reached,
// so this has to come after the tree is built.
void CHTMLTagGen::SetIndentSpaceCount(int count)
{
    m_spacesToAdd = count;
    SetChildrenIndent(count + kIndentStep);
}

// ---------------------------------------------------------------------------

QString CDummyTagGen::GenerateCode()
{
    return GetChildrenCode();
}

// Passes the count on without a step, as this node writes no tag of its own: below the root,
// "html" gets 0, "head" 3 and "title" 6.
void CDummyTagGen::SetIndentSpaceCount(int count)
{
    SetChildrenIndent(count);
}

// ---------------------------------------------------------------------------

CHTMLCodeGen::CHTMLCodeGen() : m_root(new CDummyTagGen)
{
    m_stack.prepend(m_root);
}

CHTMLCodeGen::~CHTMLCodeGen()
{
    // Null after DetachBaseNode, when the caller holds the tree; the delete then does nothing.
    delete m_root;
}

// With no tag open, as after GenerateCode or DetachBaseNode, the child is kept in m_orphans and
// stays out of the generated text.
void CHTMLCodeGen::Adopt(IChildTag* child)
{
    if (CHTMLTagGen* current = Current())
        current->AppendChild(child);
    else if (child)
        m_orphans.append(child);
}

IHTMLTagGen* CHTMLCodeGen::StartTag(const QString& tagName)
{
    auto* node = new CHTMLTagGen;
    if (m_makeReadable)
        node->SetMakeReadable(m_makeReadable);
    if (m_indentation == 0)
        node->SetIndentation(0);
    // Must come before the push onto the stack, or the new tag would be adopted by itself. The
    // tree keeps the node; the returned pointer is only for further changes.
    Adopt(node);
    node->StartTag(tagName);
    m_stack.prepend(node);
    return node;
}

// The root stays open until GenerateCode, so that a surplus end or close
// does not leave later tags outside the tree.
void CHTMLCodeGen::EndTag()
{
    CHTMLTagGen* current = Current();
    if (current && current != m_root) {
        current->EndTag();
        m_stack.removeFirst();
    }
}

// Leaves the tag without an end tag, for elements such as "link" or "input" that have no content.
void CHTMLCodeGen::CloseTag()
{
    CHTMLTagGen* current = Current();
    if (current && current != m_root)
        m_stack.removeFirst();
}

void CHTMLCodeGen::AddAttribute(const QString& name, const QString& value)
{
    if (CHTMLTagGen* current = Current())
        current->AddAttribute(name, value);
}

void CHTMLCodeGen::AddAttribute(const QString& name, int value)
{
    if (CHTMLTagGen* current = Current())
        current->AddAttribute(name, value);
}

void CHTMLCodeGen::AddAttribute(const QString& rawAttribute)
{
    if (CHTMLTagGen* current = Current())
        current->AddAttribute(rawAttribute);
}

void CHTMLCodeGen::AddText(const QString& text)
{
    // Checked before the text object is created: with no tag open the text is dropped.
    if (CHTMLTagGen* current = Current())
        current->AppendChild(new CPlainText(text));
}

void CHTMLCodeGen::SetInnerHTML(const QString& text)
{
    AddText(text);
}

// Switching off affects only tags started afterwards; switching on also reaches the innermost open
// tag, which may have been started while it was off.
void CHTMLCodeGen::SwitchIndentation(int on)
{
    m_indentation = on;
    if (on == 1) {
        if (CHTMLTagGen* current = Current())
            current->SetIndentation(1);
    }
}

// StartTag hands the setting to each new tag, so tags already started keep theirs.
void CHTMLCodeGen::SetMakeCodeReadable(int readable)
{
    m_makeReadable = readable;
}

QString CHTMLCodeGen::CreateAttribute(const QString& name, const QString& value)
{
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\\\""));
    return name + QStringLiteral("=\"") + escaped + u'"';
}

void CHTMLCodeGen::AddJavaScriptCode(const QString& code)
{
    const bool xhtml = CBVNConfigSettings::IsXHTMLRequired();
    StartTag(QStringLiteral("script"));
    AddAttribute(QStringLiteral("type"), QStringLiteral("text/javascript"));
    // Keeps "<" and "&" in the script from breaking the XML parse.
    if (xhtml) {
        AddText(QStringLiteral("// <![CDATA["));
        AddText(QStringLiteral("\r\n"));
    }
    // The line breaks around the code matter in XHTML: without the first, the script would
    // continue the "//" line and be commented out. Code that itself contains "]]>" would end the
    // section early.
    AddText(code);
    if (xhtml) {
        AddText(QStringLiteral("\r\n"));
        AddText(QStringLiteral("// ]]>"));
    }
    EndTag();
}

void CHTMLCodeGen::IncludeJavaScriptFile(const QString& path)
{
    StartTag(QStringLiteral("script"));
    AddAttribute(QStringLiteral("src"), path);
    AddAttribute(QStringLiteral("type"), QStringLiteral("text/javascript"));
    EndTag(); // browsers ignore a self-closed script tag
}

void CHTMLCodeGen::IncludeCSSFile(const QString& path)
{
    StartTag(QStringLiteral("link"));
    AddAttribute(QStringLiteral("rel"), QStringLiteral("stylesheet"));
    AddAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
    AddAttribute(QStringLiteral("href"), path);
    CloseTag();
}

void CHTMLCodeGen::AddHiddenField(const QString& name, const QString& value)
{
    StartTag(QStringLiteral("input"));
    AddAttribute(QStringLiteral("type"), QStringLiteral("hidden"));
    AddAttribute(QStringLiteral("name"), name);
    AddAttribute(QStringLiteral("value"), value);
    CloseTag();
}

// The text is inserted as given, so it must not contain "-->", which would end the comment early.
void CHTMLCodeGen::AddComment(const QString& text)
{
    if (text.isEmpty())
        return;
    AddText(QStringLiteral("\r\n"));
    AddText(QStringLiteral("<!--") + text + QStringLiteral("-->"));
    AddText(QStringLiteral("\r\n"));
}

QString CHTMLCodeGen::GetCurrentDocTypeStr()
{
    const char* root = "html";
    const char* publicId = nullptr;
    const char* dtd = nullptr;
    switch (CBVNConfigSettings::GetDocType()) {
    case DOCTYPE_HTML41_TRANSITIONAL:
        root = "HTML";
        publicId = "-//W3C//DTD HTML 4.01 Transitional//EN";
        dtd = "http://www.w3.org/TR/html4/loose.dtd";
        break;
    case DOCTYPE_HTML41_STRICT:
        root = "HTML";
        publicId = "-//W3C//DTD HTML 4.01//EN";
        dtd = "http://www.w3.org/TR/html4/strict.dtd";
        break;
    case DOCTYPE_HTML41_FRAMESET:
        root = "HTML";
        publicId = "-//W3C//DTD HTML 4.01 Frameset//EN";
        dtd = "http://www.w3.org/TR/html4/frameset.dtd";
        break;
    case DOCTYPE_XHTML1_TRANSITIONAL:
        publicId = "-//W3C//DTD XHTML 1.0 Transitional//EN";
        dtd = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd";
        break;
    case DOCTYPE_XHTML1_STRICT:
        publicId = "-//W3C//DTD XHTML 1.0 Strict//EN";
        dtd = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd";
        break;
    case DOCTYPE_XHTML1_FRAMESET:
        publicId = "-//W3C//DTD XHTML 1.0 Frameset//EN";
        dtd = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd";
        break;
    case DOCTYPE_XHTML11:
        publicId = "-//W3C//DTD XHTML 1.1//EN";
        dtd = "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd";
        break;
    }
    // A document type outside the cases above has no declaration; AddDocType then adds just its
    // line break.
    if (!publicId)
        return QString();
    return QStringLiteral("<!DOCTYPE %1 PUBLIC \"%2\" \"%3\">")
        .arg(QLatin1String(root), QLatin1String(publicId), QLatin1String(dtd));
}

void CHTMLCodeGen::AddDocType()
{
    AddText(GetCurrentDocTypeStr());
    AddText(QStringLiteral("\r\n"));
}

// Leaves "html" open, so that the head and body become its children.
void CHTMLCodeGen::AddHTMLTag(const QString& language)
{
    const QString lang = language.isEmpty() ? QStringLiteral("en") : language;
    StartTag(QStringLiteral("html"));
    if (CBVNConfigSettings::IsXHTMLRequired()) {
        AddAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/1999/xhtml"));
        // Browsers read lang; XML processors only xml:lang.
        AddAttribute(QStringLiteral("xml:lang"), lang);
    }
    AddAttribute(QStringLiteral("lang"), lang);
}

// Returns with "head" still open and "meta" closed, so what follows lands in the head until the
// caller ends it.
IHTMLTagGen* CHTMLCodeGen::StartHeadTag()
{
    IHTMLTagGen* head = StartTag(QStringLiteral("head"));
    StartTag(QStringLiteral("meta"));
    AddAttribute(QStringLiteral("http-equiv"), QStringLiteral("Content-Type"));
    AddAttribute(QStringLiteral("content"), QStringLiteral("text/html; charset=utf-8"));
    CloseTag();
    return head;
}

void CHTMLCodeGen::StartHTMLPage(const QString& title)
{
    StartTag(QStringLiteral("html"));
    StartTag(QStringLiteral("head"));
    StartTag(QStringLiteral("title"));
    AddText(title);
    EndTag();
    EndTag();
    // "body" and "html" stay open for the page content; GenerateCode ends them if the caller does
    // not.
    StartTag(QStringLiteral("body"));
}

IHTMLTagGen* CHTMLCodeGen::GetTopNode()
{
    return Current();
}

// Adds the node to the innermost open tag and takes ownership, but does not open it: later calls
// still go to the tag that was open before.
void CHTMLCodeGen::PushBaseNode(IHTMLTagGen* node)
{
    Adopt(node);
}

// The caller must delete the returned tree. End all tags first: one still open has no end tag set
// and would be written without its content. A second call returns null.
CDummyTagGen* CHTMLCodeGen::DetachBaseNode()
{
    CDummyTagGen* root = m_root;
    m_root = nullptr;
    // Every open node belongs to the tree just handed over.
    m_stack.clear();
    return root;
}

void CHTMLCodeGen::EndOpenTags()
{
    for (CHTMLTagGen* node : std::as_const(m_stack))
        node->EndTag();
    m_stack.clear();
}

QString CHTMLCodeGen::GenerateCode()
{
    // Ending comes first, since an open tag would lose its children in the output. The tree itself
    // remains, so another call writes it again.
    EndOpenTags();
    if (!m_root)
        return QString();
    m_root->SetIndentSpaceCount(0);
    return m_root->GenerateCode();
}

QString CHTMLCodeGen::EscapeAttributeValue(const QString& value)
{
    return CStringUtils::EscapeHTMLAttribute(value);
}
