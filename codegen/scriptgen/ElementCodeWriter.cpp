/*
 * Gathers what form elements write for a page: markup, styles, scripts and include lists. Tags go
 * straight to the shared HTML generator, which works on the tag opened last, so calls here run in
 * the order tag, attributes, content, end. Styles collect in two generators, scripts in two
 * strings and includes in two handlers, and the getters read them out once the elements have
 * written themselves. Form, script writer and control may each be null, and the helpers that need
 * one then return an empty result or do nothing. Sets of label targets and submit button names are
 * built on first use and kept.
 */
#include "ElementCodeWriter.h"

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "CodeGenControl.h"
#include "FieldLabel.h"
#include "FieldLabelText.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "FormSecurity.h"
#include "HTMLCodeGen.h"
#include "HandlingOptions.h"
#include "ImageButtonPainter.h"
#include "IncludeHandlers.h"
#include "LineEnd.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "StringUtils.h"
#include "StyleWriters.h"
#include "Utils.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QMessageAuthenticationCode>

namespace {

// A value outside the enumerations still writes its attribute, empty.
QString AlignText(int align)
{
    // eAlignNone has no case here, because StartColumn leaves the attribute out before it asks for
    // the text.
    switch (align) {
    case IElementCodeGen::eAlignLeft:
        return QStringLiteral("left");
    case IElementCodeGen::eAlignCenter:
        return QStringLiteral("center");
    case IElementCodeGen::eAlignRight:
        return QStringLiteral("right");
    default:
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

// These names end up in class attributes, so style rules that select them depend on the exact
// spelling as it stands.
QString StyleClassName(int type)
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

} // namespace

// The four pointers passed in are only held and must outlive this object; the generators and
// handlers created below belong to it and go in the destructor.
CElementCodeGen::CElementCodeGen(CHTMLCodeGen* codeGen, CFormData* form, int errorPlaceholders,
                                 IScriptWriter* scriptWriter, ICodeGenControl* control)
    : m_pCodeGen(codeGen), m_nErrorPlaceholders(errorPlaceholders), m_pForm(form),
      m_pScriptWriter(scriptWriter), m_pPositionStyleGen(nullptr), m_pCommonStyleGen(nullptr),
      m_pControl(control)
{
    const QString formName = GetFormName();
    // The choice holds for the life of the object. Callers need not know which generator they got:
    // AddStyleAttribute writes a style only if the generator returns code for one.
    if (CBVNConfigSettings::IsElementPosInStyleInline())
        m_pPositionStyleGen = new CInlineStyleCodeGen();
    else
        m_pPositionStyleGen = new CExtCSSCodeGen(formName, scriptWriter);
    // Has no script writer of its own, so its rules reach the output only through GetCommonCSSCode
    // or GetExtraStyleCode.
    m_pCommonStyleGen = new CCSSCodeGen(nullptr, nullptr);
    m_pCommonStyleGen->SetNestedGroupID(formName);
    if (scriptWriter) {
        m_pJSIncludeHandler = new CJSIncludeHandler(scriptWriter);
        m_pCSSIncludeHandler = new CCSSIncludeHandler(scriptWriter);
    }
}

CElementCodeGen::~CElementCodeGen()
{
    // Deleting a null pointer does nothing, which covers the include handlers when there is no
    // script writer.
    delete m_pPositionStyleGen;
    delete m_pCommonStyleGen;
    delete m_pJSIncludeHandler;
    delete m_pCSSIncludeHandler;
}

// --- table layout

void CElementCodeGen::StartRow()
{
    m_pCodeGen->StartTag(QStringLiteral("tr"));
}

void CElementCodeGen::StartColumn(int colspan, EAlignment align, EValignment valign)
{
    // The cell stays open, so a class may still be added before the content and EndColumn. A
    // colspan of 0 or less writes no attribute: (2, eAlignLeft, eValignNone) gives a cell with
    // colspan 2 and align left, and no valign.
    m_pCodeGen->StartTag(QStringLiteral("td"));
    if (colspan > 0)
        m_pCodeGen->AddAttribute(QStringLiteral("colspan"), colspan);
    if (align != eAlignNone)
        m_pCodeGen->AddAttribute(QStringLiteral("align"), AlignText(align));
    if (valign != eValignNone)
        m_pCodeGen->AddAttribute(QStringLiteral("valign"), ValignText(valign));
}

void CElementCodeGen::SetColumnContent(const QString& markup)
{
    // The text goes in as markup, with no escaping here; plain text belongs in SetText.
    m_pCodeGen->SetInnerHTML(markup);
}

void CElementCodeGen::EndColumn()
{
    // The end call names no tag. EndColumn, EndRow, EndDiv and EndTag all make this same call, so
    // starts and ends must pair up in strict nesting order or the wrong tag is ended.
    m_pCodeGen->EndTag();
}

void CElementCodeGen::EndRow()
{
    m_pCodeGen->EndTag();
}

void CElementCodeGen::StartTable()
{
    m_pCodeGen->StartTag(QStringLiteral("table"));
}

// --- tags

void CElementCodeGen::StartTag(const QString& tag)
{
    m_pCodeGen->StartTag(tag);
}

void CElementCodeGen::AddAttribute(const QString& text)
{
    m_pCodeGen->AddAttribute(text);
}

void CElementCodeGen::AddAttribute(const QString& name, int value)
{
    m_pCodeGen->AddAttribute(name, value);
}

void CElementCodeGen::AddAttribute(const QString& name, const QString& value)
{
    m_pCodeGen->AddAttribute(name, value);
}

void CElementCodeGen::AddText(const QString& markup)
{
    m_pCodeGen->AddText(markup);
}

void CElementCodeGen::SetText(const QString& text)
{
    // Escaped here because SetInnerHTML takes markup: a "<" in the text would otherwise begin a
    // tag.
    m_pCodeGen->SetInnerHTML(CStringUtils::EscapeHTML(text, CBVNConfigSettings::IsXHTMLRequired(), true));
}

void CElementCodeGen::EndTag()
{
    m_pCodeGen->EndTag();
}

void CElementCodeGen::CloseTag()
{
    // Used for tags without content, as AddLineBreak and AddMirrorField do; tags with content
    // finish through EndTag.
    m_pCodeGen->CloseTag();
}

void CElementCodeGen::StartInputTag(const QString& type, const QString& name, bool withId)
{
    // The tag is left open for the caller to add more attributes and close. The id equals the
    // name, so a label made for the name finds the field. Pass false where several inputs share a
    // name, since an id must be unique in a page.
    m_pCodeGen->StartTag(QStringLiteral("input"));
    m_pCodeGen->AddAttribute(QStringLiteral("type"), type);
    m_pCodeGen->AddAttribute(QStringLiteral("name"), name);
    if (withId)
        m_pCodeGen->AddAttribute(QStringLiteral("id"), name);
}

void CElementCodeGen::SwitchIndentation(int on)
{
    m_pCodeGen->SwitchIndentation(on);
}

void CElementCodeGen::AddLineBreak()
{
    m_pCodeGen->StartTag(QStringLiteral("br"));
    m_pCodeGen->CloseTag();
}

void CElementCodeGen::SetStyleType(EStyleType type)
{
    // Writes a whole class attribute, as AddElementContainerStyle does. Use only one of them on a
    // tag: HTML keeps the first of two attributes with the same name.
    m_pCodeGen->AddAttribute(QStringLiteral("class"), StyleClassName(type));
}

void CElementCodeGen::StartDiv(CElementRect* rect)
{
    // A null rectangle gives a plain div with no style attribute. The caller ends the div with
    // EndDiv.
    m_pCodeGen->StartTag(QStringLiteral("div"));
    if (rect)
        m_pCodeGen->AddAttribute(
            QStringLiteral("style"),
            QStringLiteral("position: relative; left:%1px; top:%2px; right:%3px; bottom:%4px")
                .arg(QString::number(rect->GetLeft()), QString::number(rect->GetTop()),
                     QString::number(rect->GetRight()), QString::number(rect->GetBottom())));
}

void CElementCodeGen::EndDiv()
{
    m_pCodeGen->EndTag();
}

void CElementCodeGen::AddTabIndex(int tabIndex)
{
    // With 0 or less the attribute is left out and the field keeps its natural place in the tab
    // order. AddMirrorField needs -1, so it writes the attribute directly.
    if (tabIndex > 0)
        m_pCodeGen->AddAttribute(QStringLiteral("tabindex"), tabIndex);
}

QString CElementCodeGen::GetShortTagAttrib(const QString& word)
{
    // XHTML allows no attribute without a value, so "checked" becomes checked="checked" there and
    // stays a bare word in HTML. An empty word stays empty, which lets callers pass an attribute
    // that is not wanted.
    if (word.isEmpty() || !CBVNConfigSettings::IsXHTMLRequired())
        return word;
    return word + QStringLiteral("=\"") + word + u'"';
}

void CElementCodeGen::AddElementContainerStyle()
{
    m_pCodeGen->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_element_container"));
}

void CElementCodeGen::AddMirrorField(const QString& name)
{
    // A text input hidden by style is still submitted with the form, which a disabled one would
    // not be. The tabindex of -1 keeps it out of the tab order.
    m_pCodeGen->StartTag(QStringLiteral("input"));
    m_pCodeGen->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    m_pCodeGen->AddAttribute(QStringLiteral("name"), name);
    m_pCodeGen->AddAttribute(QStringLiteral("id"), name);
    m_pCodeGen->AddAttribute(QStringLiteral("tabindex"), -1);
    m_pCodeGen->AddAttribute(QStringLiteral("style"), QStringLiteral("display:none"));
    m_pCodeGen->CloseTag();
}

void CElementCodeGen::AddElementCaption(int colspan, EAlignment align, EValignment valign, EStyleType type,
                                        const QString& caption, const QString& labelFor)
{
    // Writes one complete cell, so a row must be open. For a required field with the caption
    // "Name" and the indicator "*", the content is "Name*", wrapped in a label if labelFor is
    // given.
    StartColumn(colspan, align, valign);
    SetStyleType(type);
    QString content = caption;
    if (type == eRequiredField && m_pForm)
        content += m_pForm->GetFormStyle()->GetMandatoryIndicator();
    // A caption without text names nothing; the field gets a name of its own.
    if (!labelFor.isEmpty() && !BvnCaptionText(caption).isEmpty()) {
        // The indicator is already part of the content, so it lies inside the label. The attribute
        // is in single quotes, hence the escaping of the target.
        content = QStringLiteral("<label for='") + CHTMLCodeGen::EscapeAttributeValue(labelFor) +
                  QStringLiteral("'>") + content + QStringLiteral("</label>");
        // Remembered so that AddAccessibleName adds no aria-label to this field later; an
        // aria-label would take precedence over the visible label in assistive software.
        LabelTargets().insert(labelFor);
    }
    // The caption is the author's markup.
    SetColumnContent(content);
    EndColumn();
}

void CElementCodeGen::AddAccessibleName(const QString& fieldId, const QString& caption)
{
    // A caption cell written before the field, or a field label of the
    // form, labels it already.
    if (fieldId.isEmpty() || LabelTargets().contains(fieldId))
        return;
    // Call this while the field's tag is still open. A caption without text falls back to the id,
    // so the field never goes without a name.
    const QString text = BvnCaptionText(caption);
    m_pCodeGen->AddAttribute(QStringLiteral("aria-label"), text.isEmpty() ? fieldId : text);
}

QSet<QString>& CElementCodeGen::LabelTargets()
{
    // A flag marks the set as built, since a form without field labels leaves it empty. The form's
    // labels are read once; targets that AddElementCaption inserts later go into the same set
    // through the returned reference.
    if (!m_bLabelTargetsMade) {
        m_bLabelTargetsMade = true;
        CFormElementContainer* elements = m_pForm ? m_pForm->GetElementContainer() : nullptr;
        // Told by kind rather than by a cast: each page asks of every element.
        for (int i = 0; elements && i < elements->GetElementCount(); ++i) {
            // The static cast below is valid only because the element type was checked first. A
            // label with no target adds an empty string, which does no harm: AddAccessibleName
            // returns on an empty id before it looks here.
            CFormElement* element = elements->GetElementAt(i);
            if (element->GetElementType() == eFieldLabel)
                m_setLabelTargets.insert(static_cast<CFieldLabel*>(element)->GetLabelFor());
        }
    }
    return m_setLabelTargets;
}

// --- error placeholders

void CElementCodeGen::AddCodeBeforeElementTag(const QString& fieldName)
{
    if (m_nErrorPlaceholders)
        GenerateErrorPlaceholderDiv(GetFormName(), fieldName, m_pCodeGen, m_pScriptWriter, m_pForm,
                                    IsSubmitButton(fieldName));
}

void CElementCodeGen::GenerateErrorPlaceholderDiv(const QString& formName, const QString& elementName,
                                                  CHTMLCodeGen* codeGen, IScriptWriter* scriptWriter,
                                                  CFormData* form, int isSubmitButton)
{
    // Works from its arguments alone. Form "contact" and element "email" give the id
    // "contact_email_errorloc" and the content "%contact_email_errorloc%"; a submit button holds
    // the form's error display variable instead. If the writer supports no placeholders, the div
    // is still written, with its id and class but no content.
    const QString id = formName + u'_' + elementName + QStringLiteral("_errorloc");
    QString content;
    if (isSubmitButton && form && form->GetVarNameSettings())
        content = form->GetVarNameSettings()->GetErrorDisplayVar();
    else
        content = u'%' + id + u'%';
    codeGen->StartTag(QStringLiteral("div"));
    codeGen->AddAttribute(QStringLiteral("id"), id);
    codeGen->AddAttribute(QStringLiteral("class"), QStringLiteral("error_strings"));
    // The processor replaces the placeholder; names are identifiers, so
    // escaping leaves a valid one unchanged.
    if (scriptWriter && scriptWriter->DoesSupportPlaceholderVariable())
        codeGen->SetInnerHTML(CStringUtils::EscapeHTML(content, false, false));
    codeGen->EndTag();
}

int CElementCodeGen::IsSubmitButton(const QString& elementName)
{
    if (!m_pForm || elementName.isEmpty())
        return 0;
    // Built once per object, so elements added or renamed after the first call are not noticed.
    if (!m_bSubmitButtonNamesMade) {
        // As a lookup by name: the first element of a name decides.
        CFormElementContainer* elements = m_pForm->GetElementContainer();
        // Holds the names already taken by an element of whatever type. If a text field "Send"
        // comes before a submit button "send", the name belongs to the text field and the answer
        // is 0.
        QSet<QString> seen;
        seen.reserve(elements->GetElementCount());
        for (int i = 0; i < elements->GetElementCount(); ++i) {
            CFormElement* element = elements->GetElementAt(i);
            const QString key = element->GetName().toCaseFolded();
            if (key.isEmpty() || seen.contains(key))
                continue;
            // Must come before the type test: an element that is not a submit button has to claim
            // its name too.
            seen.insert(key);
            if (element->GetElementType() == eSubmitButton)
                m_setSubmitButtonNames.insert(key);
        }
        m_bSubmitButtonNamesMade = true;
    }
    // Folded in the same way as the stored keys, so upper and lower case do not matter.
    return m_setSubmitButtonNames.contains(elementName.toCaseFolded()) ? 1 : 0;
}

// --- scripts

void CElementCodeGen::AddJavaScriptCode(const QString& code)
{
    // The line end also separates statements: the call written by AddOnChangeEventHandler has no
    // semicolon of its own.
    m_strJavaScriptCode += code + kLineEnd;
}

void CElementCodeGen::AddJQueryCode(const QString& code)
{
    // Kept apart from the plain code because GetJavaScriptCode wraps all of it in a single jQuery
    // function.
    m_strJQueryCode += code + kLineEnd;
}

QString CElementCodeGen::GetJavaScriptCode()
{
    // Reading clears nothing, so repeated calls give the same text. The jQuery block stands first,
    // but its body runs only once the document is ready.
    QString code;
    const QString jquery = m_strJQueryCode.trimmed();
    if (!jquery.isEmpty()) {
        // The first line gets its indent here and each later one through the replacement of its
        // line feed, so "a();" and "b();" on two lines both move in by three spaces.
        QString indented = QStringLiteral("   ") + jquery;
        indented.replace(u'\n', QStringLiteral("\n   "));
        // The form's own jQuery handed in as $: pasted into a page of another
        // site, the global one is the page's again by the time this runs.
        code = QStringLiteral("jQuery(function($)") + kLineEnd + u'{' + kLineEnd + indented + kLineEnd +
               QStringLiteral("});") + kLineEnd;
    }
    if (!m_strJavaScriptCode.isEmpty())
        code += m_strJavaScriptCode;
    return code;
}

bool CElementCodeGen::IsJavaScriptCodeAdded()
{
    // True after any call that added code, even an empty string, because the line end is stored
    // with it.
    return !m_strJavaScriptCode.isEmpty() || !m_strJQueryCode.isEmpty();
}

// Form "contact", field "email", event "change" and script "f" give
// BVN_addHandler(document.forms['contact'].email,'change',f). The four values are filled in by one
// arg() call, so a "%1" inside the script text is not taken for a marker.
void CElementCodeGen::AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                              const QString& script)
{
    // The form and event names sit in single-quoted script strings; the
    // field name is a property name and the handler is script code.
    AddJavaScriptCode(QStringLiteral("BVN_addHandler(document.forms['%1'].%2,'%3',%4)")
                          .arg(CStringUtils::EscapeJSString(GetFormName()), fieldName,
                               CStringUtils::EscapeJSString(event), script));
}

const CLocaleInfo* CElementCodeGen::GetLocaleInfo()
{
    return m_pForm ? m_pForm->GetLocaleInfoW() : nullptr;
}

void CElementCodeGen::AddGlobalize()
{
    // Without an include list there is nowhere to load the library from, so
    // its set-up script would fail in the browser.
    if (!m_pJSIncludeHandler || !m_pForm || !m_pForm->GetLocaleInfoW())
        return;
    // Several elements of a page may ask for this; the check on the include list keeps the set-up
    // from being written again once the library is requested. The locale gets this object so that
    // it can write through it.
    if (!m_pJSIncludeHandler->IsScriptRequested(QStringLiteral("globalize.js")))
        m_pForm->GetLocaleInfoW()->GenerateCode(this);
}

// --- form and script writer

QString CElementCodeGen::GetFormName()
{
    return m_pForm ? m_pForm->GetFormName() : QString();
}

IElementContainer* CElementCodeGen::GetElementContainer()
{
    return m_pForm ? m_pForm->GetElementContainer() : nullptr;
}

CFormStyle2* CElementCodeGen::GetFormStyle2()
{
    return m_pForm ? m_pForm->GetFormStyle2() : nullptr;
}

int CElementCodeGen::CopyIncludedImageFile(const QString& file, QString& reference)
{
    // Without a script writer the result is 0 and the reference is left untouched.
    return m_pScriptWriter ? m_pScriptWriter->CopyImageFile(file, reference) : 0;
}

QString CElementCodeGen::DrawButtonPicture(CBoxStyle* style, const QString& caption, int width, int height,
                                           const QString& elementName)
{
    // Text is drawn with the fonts of a program with windows only.
    if (!m_pScriptWriter || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QString();
    // A picture an earlier run left in the output, drawn from what the
    // button is now, is taken as it is.
    bool missingGlyphs = false;
    // Built from size, style and caption, so a change to one of these calls for a new picture. An
    // empty key means no picture, and the caller gets an empty string.
    const QString key = BvnImageButtonPictureKey(width, height, style, caption, &missingGlyphs);
    if (key.isEmpty())
        return QString();
    // Form and element name together tell this button's picture from those of other buttons, which
    // may have the same key.
    const QString title = BvnButtonPictureTitle(GetFormName(), elementName);
    // Reported before the search for a kept picture; otherwise the message would be lost in runs
    // that reuse one. It does not stop the drawing.
    if (missingGlyphs)
        AddError(QStringLiteral("The caption of the image button %1 has letters no font of this computer "
                                "has: its picture shows them as boxes. Change the caption or its font.")
                     .arg(elementName));
    const QString kept = m_pScriptWriter->FindKeptPicture(title, key);
    if (!kept.isEmpty())
        return kept;
    QImage picture;
    if (!BvnDrawImageButtonPicture(width, height, style, caption, picture))
        return QString();
    // Must be set before the picture is handed over: the key travels inside the image and is what
    // ties the picture to the button's state in a later run.
    picture.setText(QLatin1String(kBvnPictureKeyText), key);
    return m_pScriptWriter->KeepDrawnPicture(picture, title);
}

bool CElementCodeGen::GetDrawnPictureSize(const QString& path, int& width, int& height)
{
    return m_pScriptWriter && m_pScriptWriter->GetKnownPictureSize(path, width, height);
}

QList<QPair<QString, QString>> CElementCodeGen::GetSubmissionFields()
{
    // A form that no script processes needs no extra fields, so the list is empty.
    if (!m_pForm || !m_pForm->NeedServerSideProcessing())
        return {};
    // The flag comes first and is present whenever the list is not empty; the pair below is added
    // only if form ID validation is on.
    QList<QPair<QString, QString>> fields{
        {m_pForm->GetVarNameSettings()->GetFormSubmissionFlagVar(), QStringLiteral("yes")}};
    // The pair that proves the post came from the form's page, as the
    // processor derives it from the form's name, id and key.
    CServerSideData* data = m_pForm->GetServerSideData();
    CFormSecurityData* security = data ? data->GetSecurityData() : nullptr;
    if (security && security->IsFormIDInputValidationEnabled()) {
        const QString name = m_pForm->GetFormName();
        // The form's name stands in as the key when no password is set. The processor must fall
        // back in the same way or the values will differ.
        const QString key = data->GetEncrPwd().isEmpty() ? name : data->GetEncrPwd();
        // The first 12 hex digits of a SHA-256 over "var|", name, "|" and id; with the "bvn_fid_"
        // prefix the field name is 20 characters long. Prefix, separators, UTF-8 and length must
        // all match the processor.
        const QByteArray variable =
            QCryptographicHash::hash((QStringLiteral("var|") + name + u'|' + data->GetFormID()).toUtf8(),
                                     QCryptographicHash::Sha256)
                .toHex()
                .left(12);
        // The message comes first and the key second in this Qt call. The value is the first 32 of
        // 64 hex digits of an HMAC-SHA256, and its "form|" prefix keeps the message distinct from
        // the one hashed for the name.
        const QByteArray value = QMessageAuthenticationCode::hash(
                                     (QStringLiteral("form|") + name + u'|' + data->GetFormID()).toUtf8(),
                                     key.toUtf8(), QCryptographicHash::Sha256)
                                     .toHex()
                                     .left(32);
        fields.append(
            {QStringLiteral("bvn_fid_") + QString::fromLatin1(variable), QString::fromLatin1(value)});
    }
    return fields;
}

QString CElementCodeGen::GetFormProcScriptURL()
{
    return m_pScriptWriter ? m_pScriptWriter->GetActionURL() : QString();
}

QString CElementCodeGen::GetElementValueString(const QString& fieldName, const QString& itemValue,
                                               const QString& defaultValue)
{
    // Without a script writer the page gets the default value itself; with one, the writer decides
    // what stands in its place.
    if (!m_pScriptWriter)
        return defaultValue;
    return m_pScriptWriter->GetElementValueString(fieldName, itemValue, defaultValue);
}

QString CElementCodeGen::GetElementChoiceString(const QString& fieldName, const QString& itemValue,
                                                const QString& chosenAttribute)
{
    // Same rule as for values: the attribute is written as given unless a script writer supplies
    // its own text.
    if (!m_pScriptWriter)
        return chosenAttribute;
    return m_pScriptWriter->GetElementChoiceString(fieldName, itemValue, chosenAttribute);
}

void CElementCodeGen::AddError(const QString& message)
{
    // Without a control the message is dropped, and the calling method carries on with its own
    // fallback.
    if (m_pControl)
        m_pControl->AddError(QString(), message);
}

// --- styles

IStyleCodeGen* CElementCodeGen::GetInlineStyleGen(const QString& id, bool reset)
{
    // One generator serves all elements in turn. With reset, a new style is begun for the id;
    // without it, the caller adds to the one already begun. Finish with one element before
    // resetting for the next.
    if (reset)
        m_pPositionStyleGen->ResetCode(id);
    return m_pPositionStyleGen;
}

IStyleCodeGen* CElementCodeGen::GetCommonStyleGen()
{
    return m_pCommonStyleGen;
}

QString CElementCodeGen::GetCommonCSSCode()
{
    return m_pCommonStyleGen->GenerateCode();
}

void CElementCodeGen::AddStyleAttribute()
{
    // Call this while the element's tag is still open, after its style attributes have been
    // collected. Empty code writes no attribute at all.
    const QString style = m_pPositionStyleGen->GetCode();
    if (!style.isEmpty())
        m_pCodeGen->AddAttribute(QStringLiteral("style"), style);
}

void CElementCodeGen::PositionElement(const QString& id, const CElementRect& rect, bool addStyle,
                                      bool withSize, bool subtractOffset)
{
    // Resetting first keeps the previous element's attributes out of this style.
    IStyleCodeGen* style = GetInlineStyleGen(id, true);
    style->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
    style->AddAttribute(QStringLiteral("left"), rect.GetLeft(), QStringLiteral("px"));
    // The offset makes the top relative to a container that starts further down: a top of 120 with
    // an offset of 100 gives 20px. Without subtractOffset the rectangle's own top is written.
    style->AddAttribute(QStringLiteral("top"), rect.GetTop() - (subtractOffset ? m_nOffsetElementTop : 0),
                        QStringLiteral("px"));
    if (withSize) {
        style->AddAttribute(QStringLiteral("width"), rect.GetWidth(), QStringLiteral("px"));
        style->AddAttribute(QStringLiteral("height"), rect.GetHeight(), QStringLiteral("px"));
    }
    // A z-order of 0 or less writes no z-index, leaving the stacking to the order in the page.
    if (rect.GetZorder() > 0)
        style->AddAttribute(QStringLiteral("z-index"), rect.GetZorder(), QString());
    // With addStyle false the caller can add further attributes and then call AddStyleAttribute
    // itself.
    if (addStyle)
        AddStyleAttribute();
}

void CElementCodeGen::FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle,
                                   bool withHeight, bool addStyle)
{
    IStyleCodeGen* style = GetInlineStyleGen(id, true);
    // The rectangle's left and top are not used here: the element's place follows from the order
    // of the floats, and only its size is taken.
    style->AddAttribute(QStringLiteral("float"), QStringLiteral("left"));
    int width = rect.GetWidth();
    int height = rect.GetHeight();
    if (boxStyle) {
        // Border and padding lie inside the rectangle on both sides.
        const int inset = 2 * boxStyle->GetBorderThickness() + 2 * boxStyle->GetPadding();
        // CSS adds border and padding outside the width by default, so they are taken off here. A
        // 200 by 50 rectangle with a border of 1 and padding of 4 has an inset of 10 and gives 190
        // by 40. The rectangle must be larger than the inset.
        width -= inset;
        height -= inset;
    }
    style->AddAttribute(QStringLiteral("width"), width, QStringLiteral("px"));
    if (withHeight)
        style->AddAttribute(QStringLiteral("height"), height, QStringLiteral("px"));
    if (rect.GetZorder() > 0)
        style->AddAttribute(QStringLiteral("z-index"), rect.GetZorder(), QString());
    if (addStyle)
        AddStyleAttribute();
}

QString CElementCodeGen::GetExtraStyleCode()
{
    // The position rules come last, so they win over common rules of equal weight. Trimming
    // removes the joining line end, so the result is empty when neither generator has anything.
    return (m_pCommonStyleGen->GenerateCode() + kLineEnd + m_pPositionStyleGen->GetExtCSSCode()).trimmed();
}

void CElementCodeGen::SetOffseElementTop(int offset)
{
    // Stays in force until it is set again, and affects only PositionElement calls that ask to
    // subtract it, so set it before those.
    m_nOffsetElementTop = offset;
}

void CElementCodeGen::SetStyleGroupID(const QString& id)
{
    m_pPositionStyleGen->SetStyleGroupID(id);
}

// --- includes

QString CElementCodeGen::TranslateScriptFolder(const QString& path)
{
    // The name "lib\a.js" becomes "lib/a.js" and is then joined to the configured folder. If the
    // setting is missing, an error is reported and the path is empty.
    QString folder;
    CQletConfigControl config;
    if (!config.GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder)) {
        AddError(QStringLiteral("'CLIENT_JS_FILES_LOC' setting not found"));
        return QString();
    }
    // Elements name their files with backslashes as folder separators.
    QString relative = path;
    relative.replace(u'\\', u'/');
    return CUtils::CombinePath(folder, relative);
}

void CElementCodeGen::IncludeJSFile(const QString& file, bool fromScriptFolder)
{
    // The path is worked out even when there is no include handler, so a missing folder setting is
    // reported either way.
    const QString path = fromScriptFolder ? TranslateScriptFolder(file) : file;
    if (m_pJSIncludeHandler)
        m_pJSIncludeHandler->IncludeScript(path, true);
}

void CElementCodeGen::IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder)
{
    // The flag marks a sheet the generator writes itself. It is passed on inverted, whereas
    // IncludeJSFile always passes true.
    const QString path = fromScriptFolder ? TranslateScriptFolder(file) : file;
    // A style sheet the generator writes itself is only linked.
    if (m_pCSSIncludeHandler)
        m_pCSSIncludeHandler->IncludeScript(path, !flag);
}

QString CElementCodeGen::GetJSIncludeCode()
{
    return m_pJSIncludeHandler ? m_pJSIncludeHandler->GetScriptTagsCode() : QString();
}

const CStringArrayEx* CElementCodeGen::GetIncludedJSLinks()
{
    // The list belongs to the handler, so the pointer is good only while this object lives. It is
    // null without a script writer, which callers must check.
    return m_pJSIncludeHandler ? &m_pJSIncludeHandler->GetScriptLinks() : nullptr;
}

const CStringArrayEx* CElementCodeGen::GetIncludedCSSLinks()
{
    return m_pCSSIncludeHandler ? &m_pCSSIncludeHandler->GetScriptLinks() : nullptr;
}

QString CElementCodeGen::GenerateCode()
{
    // Returns the markup alone; scripts, styles and include tags have to be fetched through their
    // own getters.
    return m_pCodeGen->GenerateCode();
}
