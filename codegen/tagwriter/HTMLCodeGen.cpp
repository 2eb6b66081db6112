#include "HTMLCodeGen.h"

#include "StringUtils.h"

#include "BVNConfigSettings.h"

namespace {

const int kIndentStep = 3;

QString TrimTrailingWhiteSpace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString TrimLeadingLineBreaks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == u'\r' || text.at(start) == u'\n'))
        ++start;
    return text.mid(start);
}

} // namespace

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

void CHTMLTagGen::AddAttribute(const QString& name, const QString& value)
{
    m_attributes.append(name + QStringLiteral("='") + CHTMLCodeGen::EscapeAttributeValue(value) + u'\'');
}

void CHTMLTagGen::StartTag(const QString& tagName)
{
    m_tagName = tagName;
}

void CHTMLTagGen::AddAttribute(const QString& rawAttribute)
{
    m_attributes.append(rawAttribute);
}

void CHTMLTagGen::AddAttribute(const QString& name, int value)
{
    AddAttribute(name, QString::number(value));
}

void CHTMLTagGen::SetInnerHTML(const QString& text)
{
    m_children.append(new CPlainText(text));
}

void CHTMLTagGen::EndTag()
{
    m_hasEndTag = 1;
}

QString CHTMLTagGen::GetSpaces2Add() const
{
    if (m_spacesToAdd > 0 && m_indentation)
        return QString(m_spacesToAdd, u' ');
    return QString();
}

QString CHTMLTagGen::GetAtribsCode() const
{
    QString code;
    for (const QString& attribute : m_attributes)
        code += attribute + u' ';
    return TrimTrailingWhiteSpace(code);
}

QString CHTMLTagGen::GetChildrenCode()
{
    QString code;
    for (IChildTag* child : m_children)
        code += child->GenerateCode();
    return code;
}

void CHTMLTagGen::SetChildrenIndent(int count)
{
    for (IChildTag* child : m_children)
        child->SetIndentSpaceCount(count);
}

// Puts multi-line content between the opening and the closing tag on lines of
// its own, so that the closing tag lines up under the opening one.
QString CHTMLTagGen::NormalizeChildCode(const QString& code) const
{
    if (code.isEmpty() || !code.contains(u'\n') || !IsReadable())
        return code;
    return m_lineBreak + TrimTrailingWhiteSpace(TrimLeadingLineBreaks(code)) + m_lineBreak + GetSpaces2Add();
}

QString CHTMLTagGen::GenerateCode()
{
    QString code = GetSpaces2Add();
    code += u'<' + m_tagName + u' ' + GetAtribsCode();
    if (m_hasEndTag) {
        code += u'>';
        code += NormalizeChildCode(GetChildrenCode());
        code += QStringLiteral("</") + m_tagName + u'>';
    } else {
        code += m_xhtml ? QStringLiteral("/>") : QStringLiteral(">");
    }
    if (IsReadable())
        code += m_lineBreak;
    return code;
}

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
    delete m_root;
}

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
    if (CHTMLTagGen* current = Current())
        current->AppendChild(new CPlainText(text));
}

void CHTMLCodeGen::SetInnerHTML(const QString& text)
{
    AddText(text);
}

void CHTMLCodeGen::SwitchIndentation(int on)
{
    m_indentation = on;
    if (on == 1) {
        if (CHTMLTagGen* current = Current())
            current->SetIndentation(1);
    }
}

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

void CHTMLCodeGen::AddHTMLTag()
{
    StartTag(QStringLiteral("html"));
    if (CBVNConfigSettings::IsXHTMLRequired())
        AddAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/1999/xhtml"));
}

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
    StartTag(QStringLiteral("body"));
}

IHTMLTagGen* CHTMLCodeGen::GetTopNode()
{
    return Current();
}

void CHTMLCodeGen::PushBaseNode(IHTMLTagGen* node)
{
    Adopt(node);
}

CDummyTagGen* CHTMLCodeGen::DetachBaseNode()
{
    CDummyTagGen* root = m_root;
    m_root = nullptr;
    // Every open node belongs to the tree just handed over.
    m_stack.clear();
    return root;
}

QString CHTMLCodeGen::GenerateCode()
{
    for (CHTMLTagGen* node : m_stack)
        node->EndTag();
    m_stack.clear();
    if (!m_root)
        return QString();
    m_root->SetIndentSpaceCount(0);
    return m_root->GenerateCode();
}

QString CHTMLCodeGen::EscapeAttributeValue(const QString& value)
{
    return CStringUtils::EscapeHTMLAttribute(value);
}
