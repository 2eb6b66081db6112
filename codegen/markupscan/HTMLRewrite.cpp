#include "HTMLRewrite.h"

#include <QRegularExpression>

#include "HTMLCodeGen.h"
#include "PageCharset.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "Utils.h"

CStdHTMLMaker::CStdHTMLMaker() : m_codeGen(std::make_unique<CHTMLCodeGen>())
{
    QString tags;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("HTMLSingleTags"), tags);
    if (tags.isEmpty())
        tags = QStringLiteral("area|base|br|dd|dt|hr|img|input|embed|link|meta|param");
    QStringList items;
    CStringUtils::SplitString(tags, items, u'|', 0);
    m_singleTags.append(items);
}

CStdHTMLMaker::~CStdHTMLMaker() = default;

bool CStdHTMLMaker::ConvertToStdHTML(const QString& html, QString& result)
{
    m_codeGen->AddDocType();
    if (html.isEmpty())
        return false;
    CLiteHTMLReader reader;
    // References stay as written: the text is copied, not interpreted.
    reader.SetResolveEntities(false);
    reader.SetEventHandler(this);
    reader.ReadText(html);
    result = m_codeGen->GenerateCode();
    return true;
}

namespace {
// Elements whose white space is part of their content: by their kind, or
// by a style that keeps it (the span an editor puts round a typed tab).
bool KeepsWhiteSpace(const QString& name, const CLiteHTMLAttributes* attrs)
{
    if (name == QLatin1String("pre") || name == QLatin1String("textarea") ||
        name == QLatin1String("script") || name == QLatin1String("style"))
        return true;
    if (!attrs)
        return false;
    for (int i = 0; i < attrs->GetCount(); ++i) {
        const CLiteHTMLElemAttr* attr = attrs->GetAt(i);
        if (attr->GetName().compare(QLatin1String("style"), Qt::CaseInsensitive) != 0)
            continue;
        static const QRegularExpression keeping(
            QStringLiteral("(^|;)\\s*white-space\\s*:\\s*(pre|pre-wrap|break-spaces)\\s*(;|!|$)"),
            QRegularExpression::CaseInsensitiveOption);
        return keeping.match(attr->GetValue()).hasMatch();
    }
    return false;
}

// A run of white space at either end of text, as one blank. The writer puts
// each tag on a line of its own, indented: a text read back from its output
// then starts or ends with that line break and indentation, and written again
// it would gain another each time. One blank reads the same in a browser.
QString CollapseEnds(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1).isSpace())
        --end;
    QString result;
    if (start > 0)
        result += u' ';
    result += QStringView(text).sliced(start, end - start);
    if (end < text.size())
        result += u' ';
    return result;
}
} // namespace

void CStdHTMLMaker::StartTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    const QString name = pTag->GetTagName().toLower();
    if (KeepsWhiteSpace(name, pTag->GetAttributes()) && !m_singleTags.contains(name))
        m_openedKeepingWhiteSpace.append(name);
    m_codeGen->StartTag(name);
    if (const CLiteHTMLAttributes* attrs = pTag->GetAttributes()) {
        for (int i = 0; i < attrs->GetCount(); ++i) {
            const CLiteHTMLElemAttr* attr = attrs->GetAt(i);
            const QString value = attr->GetValue().trimmed();
            if (value.isEmpty())
                m_codeGen->AddAttribute(attr->GetName());
            else
                m_codeGen->AddAttribute(attr->GetName(), value);
        }
    }
    if (m_singleTags.contains(name))
        m_codeGen->CloseTag();
}

void CStdHTMLMaker::EndTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    // Single tags were closed when they started; any other end tag closes
    // whatever is open, so badly nested pages still come out balanced.
    const QString name = pTag->GetTagName().toLower();
    if (m_singleTags.contains(name))
        return;
    if (const qsizetype open = m_openedKeepingWhiteSpace.lastIndexOf(name); open >= 0)
        m_openedKeepingWhiteSpace.remove(open, m_openedKeepingWhiteSpace.size() - open);
    m_codeGen->EndTag();
}

void CStdHTMLMaker::Characters(const QString& rText, quint32, bool&)
{
    // The writer has already put its own declaration first.
    if (rText.startsWith(QLatin1String("<!DOCTYPE")))
        return;
    // Declarations (a lower-case document type) stand as they were written;
    // white space alone is kept only where it is content.
    const bool keep = !m_openedKeepingWhiteSpace.isEmpty() || rText.trimmed().startsWith(QLatin1String("<!"));
    if (!keep && rText.trimmed().isEmpty())
        return;
    m_codeGen->AddText(keep ? rText : CollapseEnds(rText));
}

void CStdHTMLMaker::Comment(const QString& rComment, quint32, bool&)
{
    m_codeGen->AddComment(rComment);
}

void CHTMLBodyExtractor::ReadPage(const QString& html)
{
    m_bodyStartEnd = 0;
    m_bodyEndStart = 0;
    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    reader.ReadText(html);
}

int CHTMLBodyExtractor::Extract(const QString& pagePath, QString& content)
{
    QString text;
    if (!BvnReadHTMLPage(pagePath, text) || text.isEmpty())
        return 0;
    ReadPage(text);
    if (m_bodyStartEnd > 0 && m_bodyEndStart > 0) {
        // An end tag before the start tag leaves no body.
        content = m_bodyEndStart > m_bodyStartEnd ? text.mid(m_bodyStartEnd, m_bodyEndStart - m_bodyStartEnd)
                                                  : QString();
    }
    return 1;
}

int CHTMLBodyExtractor::ExtractFromCode(const QString& html, QString& content)
{
    if (html.isEmpty())
        return 0;
    ReadPage(html);
    if (m_bodyStartEnd > 0) {
        content = m_bodyEndStart > m_bodyStartEnd ? html.mid(m_bodyStartEnd, m_bodyEndStart - m_bodyStartEnd)
                                                  : QString();
    }
    return 1;
}

int CHTMLBodyExtractor::IsEmptyPage(const QString& html)
{
    QString content;
    if (!ExtractFromCode(html, content))
        return 1;
    // The filler paragraph the HTML editor leaves in a cleared page.
    content.remove(QStringLiteral("<DIV>&nbsp;</DIV>"));
    return content.trimmed().isEmpty() ? 1 : 0;
}

void CHTMLBodyExtractor::StartTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    if (pTag->GetTagName().compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
        m_bodyStartEnd = pTag->GetTagEnd();
}

void CHTMLBodyExtractor::EndTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    if (pTag->GetTagName().compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
        m_bodyEndStart = pTag->GetTagStart();
}
