/*
 * Writes the snippets that put a form into a page of the user's own: styles and scripts for an
 * imported form, an iframe, a container filled by script, or a link that opens a popup or a
 * window. Init derives the snippet's size from the form's size, and GenerateCode in the chosen
 * class then sends tags and scripts to the writer. The popup classes build a JavaScript call and
 * share GenerateLink to tie it to a link. Save and Load keep the sizes together with the form size
 * they came from, so that Init can later tell whether the form has changed.
 */
#include "CopyCodeOptions.h"

#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "ElementContainerIntf.h"
#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormStyle2.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {

// Values placed inside the single-quoted strings of the snippets' scripts.
QString CopyCodeOptionsJS(const QString& text)
{
    return CStringUtils::EscapeJSString(text);
}

// Whether a field of the form has a rule: only then does generation write
// the imported form's validation script.
bool HasRules(IElementContainer* elements)
{
    // The null test is part of the loop condition, so a missing container counts as a form without
    // rules; null elements are passed over.
    for (int i = 0; elements && i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (element && element->IsValidationsPresent())
            return true;
    }
    return false;
}

} // namespace

// --------------------------------------------------------- CCopyCodeOptions

CCopyCodeOptions::~CCopyCodeOptions() = default;

QString CCopyCodeOptions::GetHeaderComment()
{
    return QStringLiteral("Put the following code between the header and /header tags of your page ");
}

QString CCopyCodeOptions::GetBodyComment()
{
    return QString();
}

bool CCopyCodeOptions::IsSidebarFormRequired()
{
    return true;
}

// Hook that Init calls once the new sizes are stored; it is not reached when the form's size is
// unchanged.
void CCopyCodeOptions::OnInit(int, int, QString) {}

int CCopyCodeOptions::GetDefaultWidthMargin()
{
    return 100;
}

int CCopyCodeOptions::GetDefaultHeightMargin()
{
    return 100;
}

void CCopyCodeOptions::Init(int formWidth, int formHeight, QString title)
{
    // An unchanged form keeps the stored sizes, including ones that Load restored. With the
    // margins above, a 600 x 400 form gives 700 x 500; calling again with 600 x 400 changes
    // nothing, while 600 x 450 replaces both sizes and gives 700 x 550.
    if (formWidth == m_nFormOrigWidth && formHeight == m_nFormOrigHeight)
        return;
    m_nWidth = formWidth + GetDefaultWidthMargin();
    m_nHeight = formHeight + GetDefaultHeightMargin();
    m_nFormOrigWidth = formWidth;
    m_nFormOrigHeight = formHeight;
    OnInit(formWidth, formHeight, title);
}

QString CCopyCodeOptions::GetFormURL(IElementCodeGen* writer)
{
    // The iframe, the script container and the popup load the form through this marked address;
    // the separate window uses the plain one.
    return CStringUtils::AddURLParameter(writer->GetFormProcScriptURL(), QStringLiteral("bvn_from_iframe"),
                                         QStringLiteral("1"));
}

int CCopyCodeOptions::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The class name is qualified so that this block carries the base name even when a derived
    // Save calls it; Load asks for the same name.
    ar.StartSavingObject(CCopyCodeOptions::GetClassNameW(), 1);
    ar.Save(QStringLiteral("Width"), m_nWidth);
    ar.Save(QStringLiteral("Height"), m_nHeight);
    ar.Save(QStringLiteral("FormOrigWidth"), m_nFormOrigWidth);
    ar.Save(QStringLiteral("FormOrigHeight"), m_nFormOrigHeight);
    ar.EndSavingObject(CCopyCodeOptions::GetClassNameW());
    return 1;
}

int CCopyCodeOptions::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(CCopyCodeOptions::GetClassNameW(), &version);
    ar.Load(QStringLiteral("Width"), m_nWidth);
    ar.Load(QStringLiteral("Height"), m_nHeight);
    // Restoring the form's original size matters as much as the snippet's: without it the next
    // Init would see a changed form and overwrite the loaded width and height.
    ar.Load(QStringLiteral("FormOrigWidth"), m_nFormOrigWidth);
    ar.Load(QStringLiteral("FormOrigHeight"), m_nFormOrigHeight);
    ar.EndLoadingObject(CCopyCodeOptions::GetClassNameW());
    return 1;
}

// ------------------------------------------------------ CCopyCodeParsedForm

bool CCopyCodeParsedForm::GenerateCode(IElementCodeGen* writer)
{
    CFormStyle2* style = writer->GetFormStyle2();
    // Done before GetCommonCSSCode is read below, so that the error string rules can be part of
    // the text put in the style element.
    if (style != nullptr)
        style->GenerateErrorStringCSS(writer->GetCommonStyleGen());
    writer->StartTag(QStringLiteral("style"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
    writer->AddText(writer->GetCommonCSSCode());
    writer->EndTag();

    // The script that points the page's form at its processor (no jQuery:
    // the page's own, if any, stays as it is).
    writer->IncludeJSFile(GetEmbedScriptName(), true);
    const QString formName = writer->GetFormName();
    // One name serves as both file title and function: form "contact" gives
    // bvn_validate_contact.js and the call bvn_validate_contact(). The form name therefore has to
    // consist of characters allowed in a JavaScript identifier.
    const QString validateName = QStringLiteral("bvn_validate_") + formName;
    // A form without rules has no validation script to load and call.
    const bool rules = HasRules(writer->GetElementContainer());
    if (rules) {
        writer->IncludeJSFile(QStringLiteral("form-validator\\bvn_validatorv7.js"), true);
        QString folder;
        CUtils::GetUserDataPath(QStringLiteral("validation_files"), folder);
        writer->IncludeJSFile(CUtils::CombinePath(folder, validateName + QStringLiteral(".js")), false);
    }

    // The user's page lacks the hidden fields of the form's own page that
    // make the processor take a post as the form's submission.
    QStringList fields;
    // Each pair becomes a 'name':'value' member of an object literal, so both halves are escaped
    // for single quotes. Without fields the script gets {}.
    for (const auto& [name, value] : writer->GetSubmissionFields())
        fields.append(QStringLiteral("'%1':'%2'").arg(CopyCodeOptionsJS(name), CopyCodeOptionsJS(value)));
    // The validation call comes after the conversion, inside the same ready callback. Without
    // rules %4 is empty and the callback just converts the form.
    writer->AddJavaScriptCode(
        QStringLiteral("bvn_when_ready(function(){ bvn_convert_imported_form('%1','%2',{%3}); %4});")
            .arg(CopyCodeOptionsJS(formName), CopyCodeOptionsJS(writer->GetFormProcScriptURL()),
                 fields.join(u','), rules ? validateName + QStringLiteral("(); ") : QString()));
    return true;
}

// ------------------------------------------------------- CIFrameCodeOptions

bool CIFrameCodeOptions::GenerateCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("iframe"));
    writer->AddAttribute(QStringLiteral("src"), GetFormURL(writer));
    writer->AddAttribute(QStringLiteral("frameborder"), 0);
    // The width follows the surrounding page, so m_nWidth plays no part here; the height is the
    // form's height plus its margin.
    writer->AddAttribute(QStringLiteral("width"), QStringLiteral("100%"));
    writer->AddAttribute(QStringLiteral("height"), m_nHeight);
    writer->AddAttribute(QStringLiteral("allowtransparency"), QStringLiteral("true"));
    return true;
}

// ------------------------------------------------------ CJSEmbedCodeOptions

bool CJSEmbedCodeOptions::GenerateCode(IElementCodeGen* writer)
{
    writer->IncludeJSFile(GetEmbedScriptName(), true);

    // The id links the div to the script below. The div is written first so that it already exists
    // when the inline script runs.
    const QString container = QStringLiteral("bvn_container_div_") + writer->GetFormName();
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), container);
    writer->EndTag();

    // The values go into one arg call, which replaces all markers in a single pass. With chained
    // calls, a "%2F" inside the address would be taken for marker %2 and overwritten by the
    // height.
    QString script = QStringLiteral("new bvnFormObj('%1','%2',%3")
                         .arg(CopyCodeOptionsJS(container), CopyCodeOptionsJS(GetFormURL(writer)),
                              QString::number(m_nHeight));
    script += m_bPassURLVars ? QStringLiteral(",{pass_url_vars:true});") : QStringLiteral(");");
    writer->StartTag(QStringLiteral("script"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text/javascript"));
    writer->AddText(script);
    writer->EndTag();
    return true;
}

// -------------------------------------------------------- CPopupFormOptions

QString CPopupFormOptions::GetBodyComment()
{
    return QStringLiteral(
        "The following code is the Hyperlink for the form. You can put it where you want the popup link.");
}

void CPopupFormOptions::OnInit(int, int, QString title)
{
    // A title already set or loaded wins over the form's, even when a new form size makes Init
    // replace the width and height.
    if (m_strTitle.isEmpty())
        m_strTitle = title;
}

// The class name is what joins the click handler to the link, so both must get the same linkClass.
// The call is placed unescaped in a function body: callers pass complete JavaScript with its
// values already escaped.
void CPopupFormOptions::GenerateLink(IElementCodeGen* writer, const QString& linkClass, const QString& call)
{
    // The embedding script alone, without jQuery: a page with a jQuery and
    // plugins of its own keeps them. The link may stand anywhere in the page.
    writer->IncludeJSFile(GetEmbedScriptName(), true);
    writer->AddJavaScriptCode(
        QStringLiteral("bvn_on_link_click('%1',function(){ %2 });").arg(CopyCodeOptionsJS(linkClass), call));
    writer->StartTag(QStringLiteral("a"));
    writer->AddAttribute(QStringLiteral("class"), linkClass);
    // This address evaluates to undefined, so the browser stays on the page and the click handler
    // does the work.
    writer->AddAttribute(QStringLiteral("href"), QStringLiteral("javascript:void(0);"));
    writer->AddText(
        CStringUtils::EscapeHTML(QStringLiteral("Open the form ") + writer->GetFormName(), false, false));
    writer->EndTag();
}

bool CPopupFormOptions::GenerateCode(IElementCodeGen* writer)
{
    const QString linkClass = QStringLiteral("bvn_") + writer->GetFormName() + QStringLiteral("_link");
    // The trimmed title is stored back, so generating also changes what a later Save writes. A
    // title of blanks becomes empty and yields the options {}.
    m_strTitle = m_strTitle.trimmed();
    // The title stands in double quotes, unlike the other values, hence the different escaping
    // function. "Contact us" gives {title:"Contact us"}.
    const QString options =
        m_strTitle.isEmpty() ? QString()
                             : QStringLiteral("title:\"") + CDMKUtils::EscapeScriptString(m_strTitle) + u'"';
    const QString code = QStringLiteral("bvn_popup_form('%1',%2,%3,{%4});")
                             .arg(CopyCodeOptionsJS(GetFormURL(writer)), QString::number(m_nWidth),
                                  QString::number(m_nHeight), options);
    GenerateLink(writer, linkClass, code);
    return true;
}

int CPopupFormOptions::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("Title"), m_strTitle);
    ar.EndSavingObject(GetClassNameW());
    // The base sizes follow as a block of their own after the title block; Load reads the two in
    // this same order.
    return CCopyCodeOptions::Save(archiver);
}

int CPopupFormOptions::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("Title"), m_strTitle);
    ar.EndLoadingObject(GetClassNameW());
    return CCopyCodeOptions::Load(archiver);
}

// -------------------------------------------------- CWindowPopupFormOptions

bool CWindowPopupFormOptions::GenerateCode(IElementCodeGen* writer)
{
    // The "wnd" part keeps this class apart from the popup's, so both kinds of link to one form
    // can stand in a page without sharing a click handler.
    const QString linkClass = QStringLiteral("bvn_wnd_") + writer->GetFormName() + QStringLiteral("_link");
    const QString code = QStringLiteral("bvn_window_popup_form('%1',%2,%3);")
                             .arg(CopyCodeOptionsJS(writer->GetFormProcScriptURL()),
                                  QString::number(m_nWidth), QString::number(m_nHeight));
    GenerateLink(writer, linkClass, code);
    return true;
}
