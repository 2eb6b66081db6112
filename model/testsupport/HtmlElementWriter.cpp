/*
 * Builds HTML text from a sequence of start, attribute, content and end calls. Open tags sit on
 * the stack m_open, gathering attributes and content until EndTag or CloseTag turns the top one
 * into markup and hands it to its parent, or to m_html when no tag is left open. Attributes can
 * therefore still be added after content. Scripts, included files and inline styles are collected
 * beside the markup, and an inline style reaches a tag only through AddStyleAttribute.
 */
#include "HtmlElementWriter.h"

#include "BoxStyles.h"

#include "BVNConfigSettings.h"
#include "FormElement.h"
#include "StringUtils.h"
#include "TestWriterText.h"

namespace {
QString AlignText(int align)
{
    switch (align) {
    case IElementCodeGen::eAlignLeft:
        return QStringLiteral("left");
    case IElementCodeGen::eAlignCenter:
        return QStringLiteral("center");
    case IElementCodeGen::eAlignRight:
        return QStringLiteral("right");
    default:
        // The empty text tells StartColumn to leave the attribute out.
        return QString();
    }
}

QString ValignText(int valign)
{
    switch (valign) {
    case IElementCodeGen::eValignTop:
        return QStringLiteral("top");
    case IElementCodeGen::eValignMiddle:
        return QStringLiteral("middle");
    case IElementCodeGen::eValignBottom:
        return QStringLiteral("bottom");
    default:
        return QString();
    }
}

QString StyleClass(int type)
{
    switch (type) {
    case IElementCodeGen::eRequiredField:
        return QStringLiteral("required_field");
    case IElementCodeGen::eNormalField:
        return QStringLiteral("normal_field");
    case IElementCodeGen::eElementLabel:
        return QStringLiteral("element_label");
    case IElementCodeGen::eFormHeading:
        return QStringLiteral("form_heading");
    case IElementCodeGen::eFormSubheading:
        return QStringLiteral("form_subheading");
    case IElementCodeGen::eFormTxtblock:
        return QStringLiteral("form_txtblock");
    case IElementCodeGen::eBlankSeperator:
        return QStringLiteral("blank_seperator");
    default:
        return QString();
    }
}

// Leaves off the closing bracket because EndTag and CloseTag finish the tag differently.
// Attributes come out in the order they were added, and a repeated name is not merged.
QString StartTagText(const QString& name, const QStringList& attributes)
{
    QString text = u'<' + name;
    for (const QString& attribute : attributes)
        text += u' ' + attribute;
    return text;
}
} // namespace

CHtmlElementWriter::CHtmlElementWriter(const QString& formName)
    : m_formName(formName), m_commonStyle(&m_styleImages, nullptr)
{
}

CHtmlElementWriter::~CHtmlElementWriter() = default;

// Callers must test for null, which follows a reported misuse such as "EndTag without an open
// tag". The pointer refers to the top of the stack, so do not keep it across a call that starts or
// ends a tag.
CHtmlElementWriter::STag* CHtmlElementWriter::Current(const char* operation)
{
    if (m_open.empty()) {
        Misuse(QLatin1String(operation) + QStringLiteral(" without an open tag"));
        return nullptr;
    }
    return &m_open.back();
}

// Finished markup goes into the parent's content, or to the page at the top.
void CHtmlElementWriter::Append(const QString& markup)
{
    if (m_open.empty())
        m_html += markup;
    else
        m_open.back().content += markup;
}

void CHtmlElementWriter::StartRow()
{
    StartTag(QStringLiteral("tr"));
}

void CHtmlElementWriter::StartColumn(int colspan, EAlignment align, EValignment valign)
{
    StartTag(QStringLiteral("td"));
    // A span of zero or less writes no attribute.
    if (colspan > 0)
        AddAttribute(QStringLiteral("colspan"), colspan);
    const QString alignText = AlignText(align);
    if (!alignText.isEmpty())
        AddAttribute(QStringLiteral("align"), alignText);
    const QString valignText = ValignText(valign);
    if (!valignText.isEmpty())
        AddAttribute(QStringLiteral("valign"), valignText);
}

void CHtmlElementWriter::SetColumnContent(const QString& markup)
{
    // Replaces all the cell holds so far, finished child tags included. The markup goes in
    // unescaped; SetText is the escaping counterpart.
    if (STag* tag = Current("SetColumnContent"))
        tag->content = markup;
}

void CHtmlElementWriter::EndColumn()
{
    // Ends whichever tag is on top without checking its name, so inner tags must be ended first.
    EndTag();
}

void CHtmlElementWriter::EndRow()
{
    EndTag();
}

void CHtmlElementWriter::StartTag(const QString& tag)
{
    // The tag becomes part of its parent only when it is ended; one left open never reaches
    // m_html.
    m_open.push_back(STag{tag, {}, {}});
}

void CHtmlElementWriter::AddAttribute(const QString& text)
{
    // Taken as it stands, with no escaping, which suits words without a value as GetShortTagAttrib
    // returns them.
    if (STag* tag = Current("AddAttribute"))
        tag->attributes.append(text);
}

void CHtmlElementWriter::AddAttribute(const QString& name, int value)
{
    AddAttribute(name, QString::number(value));
}

void CHtmlElementWriter::AddAttribute(const QString& name, const QString& value)
{
    if (STag* tag = Current("AddAttribute"))
        tag->attributes.append(name + QStringLiteral("=\"") + CStringUtils::EscapeHTML(value, false, false) +
                               u'"');
}

void CHtmlElementWriter::AddText(const QString& markup)
{
    // Despite the name, nothing is escaped here. It adds to earlier content rather than replacing
    // it, and without an open tag it writes straight to the page.
    Append(markup);
}

void CHtmlElementWriter::SetText(const QString& text)
{
    if (STag* tag = Current("SetText"))
        tag->content = CStringUtils::EscapeHTML(text, CBVNConfigSettings::IsXHTMLRequired(), true);
}

void CHtmlElementWriter::EndTag()
{
    if (!Current("EndTag"))
        return;
    // The tag must leave the stack before Append runs, so that Append finds the parent on top. For
    // a cell inside a row, the cell's markup then lands in the row's content; without the pop it
    // would land in the cell itself.
    const STag tag = std::move(m_open.back());
    m_open.pop_back();
    Append(StartTagText(tag.name, tag.attributes) + u'>' + tag.content + QStringLiteral("</") + tag.name +
           u'>');
}

void CHtmlElementWriter::CloseTag()
{
    if (!Current("CloseTag"))
        return;
    const STag tag = std::move(m_open.back());
    m_open.pop_back();
    // Content is reported and then dropped, as this form has no end tag to hold it; the tag itself
    // is still written.
    if (!tag.content.isEmpty())
        Misuse(QStringLiteral("CloseTag on <%1> with content").arg(tag.name));
    const bool xhtml = CBVNConfigSettings::IsXHTMLRequired();
    Append(StartTagText(tag.name, tag.attributes) + (xhtml ? QStringLiteral(" />") : QStringLiteral(">")));
}

void CHtmlElementWriter::StartInputTag(const QString& type, const QString& name, bool withId)
{
    StartTag(QStringLiteral("input"));
    AddAttribute(QStringLiteral("type"), type);
    AddAttribute(QStringLiteral("name"), name);
    if (withId)
        AddAttribute(QStringLiteral("id"), name);
}

void CHtmlElementWriter::AddLineBreak()
{
    StartTag(QStringLiteral("br"));
    CloseTag();
}

void CHtmlElementWriter::SetStyleType(EStyleType type)
{
    AddAttribute(QStringLiteral("class"), StyleClass(type));
}

void CHtmlElementWriter::StartDiv(CElementRect* rect)
{
    StartTag(QStringLiteral("div"));
    // Without a rectangle the division gets no style attribute.
    if (rect)
        AddAttribute(QStringLiteral("style"),
                     QStringLiteral("position: relative; left:%1px; top:%2px; right:%3px; bottom:%4px")
                         .arg(QString::number(rect->GetLeft()), QString::number(rect->GetTop()),
                              QString::number(rect->GetRight()), QString::number(rect->GetBottom())));
}

void CHtmlElementWriter::EndDiv()
{
    EndTag();
}

void CHtmlElementWriter::AddJavaScriptCode(const QString& code)
{
    m_script += code + QStringLiteral("\r\n");
}

void CHtmlElementWriter::AddJQueryCode(const QString& code)
{
    m_readyScript += code + QStringLiteral("\r\n");
}

int CHtmlElementWriter::CopyIncludedImageFile(const QString& file, QString& reference)
{
    // A failed copy leaves reference as the caller set it.
    if (m_copyImageFails)
        return 0;
    reference = TestImageReference(file);
    return 1;
}

void CHtmlElementWriter::AddCodeBeforeElementTag(const QString& fieldName)
{
    // Started and ended here, the empty span lands in the content of the tag open at the time of
    // the call. A field "email" gets the id "email_errorloc".
    StartTag(QStringLiteral("span"));
    AddAttribute(QStringLiteral("id"), fieldName + QStringLiteral("_errorloc"));
    AddAttribute(QStringLiteral("class"), QStringLiteral("error_strings"));
    EndTag();
}

void CHtmlElementWriter::AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                                           const QString& caption)
{
    StartColumn(colspan, align, valign);
    SetStyleType(type);
    // The indicator follows required captions only: "Name" with the indicator "*" becomes "Name*".
    // Both parts are inserted as markup.
    SetColumnContent(type == eRequiredField ? caption + m_mandatoryIndicator : caption);
    EndColumn();
}

QString CHtmlElementWriter::GetElementValueString(const QString& fieldName, const QString& itemValue,
                                                  const QString& defaultValue)
{
    return defaultValue;
}

IStyleCodeGen* CHtmlElementWriter::GetInlineStyleGen(const QString& id, bool reset)
{
    // Looking up an unseen id inserts an empty pointer, which is filled just below. Later calls
    // return the same generator, still owned by the map, and its rules add up unless reset is set.
    std::unique_ptr<CInlineStyleCodeGen>& style = m_inlineStyles[id];
    if (!style)
        style = std::make_unique<CInlineStyleCodeGen>();
    else if (reset)
        style->ResetCode(id);
    // AddStyleAttribute takes no id and writes the style of the one remembered here, so asking for
    // another id in between changes which style it writes.
    m_inlineStyleId = id;
    return style.get();
}

QString CHtmlElementWriter::GetInlineStyle(const QString& id) const
{
    // Uses find because an unknown id must give an empty style without adding an entry.
    const auto it = m_inlineStyles.find(id);
    return it == m_inlineStyles.end() ? QString() : it->second->GetCode();
}

void CHtmlElementWriter::AddStyleAttribute()
{
    const QString style = GetInlineStyle(m_inlineStyleId);
    if (!style.isEmpty())
        AddAttribute(QStringLiteral("style"), style);
}

void CHtmlElementWriter::PositionElement(const QString& id, const CElementRect& rect, bool addStyle,
                                         bool withSize, bool subtractOffset)
{
    // Starts from a reset style, so positioning the same id again does not pile up a second set of
    // rules.
    IStyleCodeGen* style = GetInlineStyleGen(id, true);
    style->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
    style->AddAttribute(QStringLiteral("left"), rect.GetLeft(), QStringLiteral("px"));
    // With a top of 130 and a section offset of 100 this gives 30px, or 130px when subtractOffset
    // is false.
    style->AddAttribute(QStringLiteral("top"), rect.GetTop() - (subtractOffset ? m_sectionOffset : 0),
                        QStringLiteral("px"));
    if (withSize) {
        style->AddAttribute(QStringLiteral("width"), rect.GetWidth(), QStringLiteral("px"));
        style->AddAttribute(QStringLiteral("height"), rect.GetHeight(), QStringLiteral("px"));
    }
    if (rect.GetZorder() > 0)
        style->AddAttribute(QStringLiteral("z-index"), rect.GetZorder(), QString());
    if (addStyle)
        AddStyleAttribute();
}

void CHtmlElementWriter::FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle,
                                      bool withHeight, bool addStyle)
{
    // The box's border and padding sit inside the rectangle on both sides.
    const int inset = boxStyle ? 2 * boxStyle->GetBorderThickness() + 2 * boxStyle->GetPadding() : 0;
    IStyleCodeGen* style = GetInlineStyleGen(id, true);
    style->AddAttribute(QStringLiteral("float"), QStringLiteral("left"));
    // A width of 200 with a border of 1 and padding of 4 has an inset of 2 + 8 = 10, so 190px is
    // written.
    style->AddAttribute(QStringLiteral("width"), rect.GetWidth() - inset, QStringLiteral("px"));
    if (withHeight)
        style->AddAttribute(QStringLiteral("height"), rect.GetHeight() - inset, QStringLiteral("px"));
    if (rect.GetZorder() > 0)
        style->AddAttribute(QStringLiteral("z-index"), rect.GetZorder(), QString());
    if (addStyle)
        AddStyleAttribute();
}

void CHtmlElementWriter::AddElementContainerStyle()
{
    AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_element_container"));
}

void CHtmlElementWriter::Include(const QString& file)
{
    // Scripts and style sheets share this list. A file asked for again keeps its first place.
    if (!m_includes.contains(file))
        m_includes.append(file);
}

void CHtmlElementWriter::IncludeJSFile(const QString& file, bool fromScriptFolder)
{
    Include(file);
}

void CHtmlElementWriter::IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder)
{
    Include(file);
}

void CHtmlElementWriter::AddTabIndex(int tabIndex)
{
    // Zero and negative indexes are skipped, which is why AddMirrorField writes its -1 directly.
    if (tabIndex > 0)
        AddAttribute(QStringLiteral("tabindex"), tabIndex);
}

QString CHtmlElementWriter::GetShortTagAttrib(const QString& word)
{
    // The word "checked" stays as it is in plain HTML; XHTML needs a value, so it becomes
    // checked="checked".
    if (word.isEmpty() || !CBVNConfigSettings::IsXHTMLRequired())
        return word;
    return word + QStringLiteral("=\"") + word + u'"';
}

void CHtmlElementWriter::AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                                 const QString& script)
{
    // The event is quoted but the script is not, so script must be a JavaScript expression. Form
    // "f1", field "qty", event "change" and script "calc" give
    // BVN_addHandler(document.forms['f1'].qty,'change',calc).
    AddJavaScriptCode(QStringLiteral("BVN_addHandler(document.forms['%1'].%2,'%3',%4)")
                          .arg(m_formName, fieldName, event, script));
}

void CHtmlElementWriter::AddGlobalize()
{
    Include(QStringLiteral("globalize.js"));
}

void CHtmlElementWriter::AddMirrorField(const QString& name)
{
    StartTag(QStringLiteral("input"));
    AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    AddAttribute(QStringLiteral("name"), name);
    AddAttribute(QStringLiteral("id"), name);
    // Takes the hidden field out of the tab order.
    AddAttribute(QStringLiteral("tabindex"), -1);
    AddAttribute(QStringLiteral("style"), QStringLiteral("display:none"));
    CloseTag();
}
