/*
 * Writes the captcha part of a web form in two layouts, a table row and a positioned block, and
 * supplies the rules that check the typed code. Both layouts use the same helpers, which take
 * their ids and names from the element name, so that markup, scripts and rules refer to the same
 * inputs. One page key placeholder goes into the picture address, the hidden input and the remote
 * check, which ties the three together. The settings pass through Save, Load, CopyTo and Compare,
 * so a new setting has to be added to all four.
 */
#include "Captcha.h"

#include "BVNConfigSettings.h"
#include "EnhArchiver.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "ValidationGen.h"

namespace {
// Load reads nLines and FontFile from version 2 on and CaseInsensitiveMatch from version 3 on. A
// further stored field needs a higher number here and its own version test in Load, or older data
// would be read out of step.
const int kCaptchaObjectVersion = 3;
} // namespace

CCaptcha::CCaptcha()
    : m_strAllowedChars(QStringLiteral("2356789ABCDEFGHJKLMNPQRSTUVWXYZ")),
      m_strInstruction(QStringLiteral("Please enter the code above in the box below.")),
      m_strRefreshInstruction(
          QStringLiteral("Can't read the image? Please click {link}here{/link} to refresh")),
      m_strErrorOnEmptyCode(QStringLiteral("Please input the code displayed in the image")),
      m_strErrorOnMismatch(QStringLiteral("The code does not match. Please try again."))
{
    // The font path has no built-in default: it stays empty when the application setting is
    // missing.
    ResetFontFile();
}

CCaptcha::~CCaptcha() = default;

// The captcha's own object is closed before the base class saves, so the base data follows it
// instead of being nested in it. Load depends on this order.
int CCaptcha::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kCaptchaObjectVersion);
    ar.Save(QStringLiteral("AllowedChars"), m_strAllowedChars);
    ar.Save(QStringLiteral("width"), static_cast<qint32>(m_nWidth));
    ar.Save(QStringLiteral("height"), static_cast<qint32>(m_nHeight));
    ar.Save(QStringLiteral("NumChars"), static_cast<qint32>(m_nChars));
    ar.Save(QStringLiteral("Instruction"), m_strInstruction);
    ar.Save(QStringLiteral("RefreshInstrn"), m_strRefreshInstruction);
    ar.Save(QStringLiteral("ErrorOnEmptyCode"), m_strErrorOnEmptyCode);
    ar.Save(QStringLiteral("ErrorOnMisMatch"), m_strErrorOnMismatch);
    ar.Save(QStringLiteral("nLines"), static_cast<qint32>(m_nLines));
    ar.SaveFile(QStringLiteral("FontFile"), m_strFontFile);
    ar.Save(QStringLiteral("CaseInsensitiveMatch"), static_cast<qint32>(m_bCaseInsensitive ? 1 : 0));
    ar.EndSavingObject(GetObjectName());
    return CFormComponent::Save(archiver);
}

// Mirrors Save field by field. Fields that the stored version does not have are skipped, so they
// keep the value the object had before, which for a new captcha is the constructor's default.
int CCaptcha::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    ar.Load(QStringLiteral("AllowedChars"), m_strAllowedChars);
    // The current width goes in first, so it survives if the archiver leaves the variable
    // untouched. The same pattern is used for the other numbers.
    qint32 value = m_nWidth;
    ar.Load(QStringLiteral("width"), value);
    m_nWidth = value;
    value = m_nHeight;
    ar.Load(QStringLiteral("height"), value);
    m_nHeight = value;
    value = m_nChars;
    ar.Load(QStringLiteral("NumChars"), value);
    m_nChars = value;
    ar.Load(QStringLiteral("Instruction"), m_strInstruction);
    ar.Load(QStringLiteral("RefreshInstrn"), m_strRefreshInstruction);
    ar.Load(QStringLiteral("ErrorOnEmptyCode"), m_strErrorOnEmptyCode);
    ar.Load(QStringLiteral("ErrorOnMisMatch"), m_strErrorOnMismatch);
    if (version >= 2) {
        value = m_nLines;
        ar.Load(QStringLiteral("nLines"), value);
        m_nLines = value;
        ar.LoadFile(QStringLiteral("FontFile"), m_strFontFile);
    }
    if (version >= 3) {
        // The flag is stored as a number, 1 or 0, and any value other than 0 reads back as true.
        value = m_bCaseInsensitive ? 1 : 0;
        ar.Load(QStringLiteral("CaseInsensitiveMatch"), value);
        m_bCaseInsensitive = value != 0;
    }
    ar.EndLoadingObject(GetObjectName());
    return CFormComponent::Load(archiver);
}

QString CCaptcha::GetElementNamePrefix()
{
    return QStringLiteral("Captcha");
}

// Table layout: everything goes into a single column of one row, in the order picture,
// instruction, inputs, refresh link, script check.
void CCaptcha::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    writer->StartColumn(2, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    AddImageCode(writer);
    writer->StartTag(QStringLiteral("p"));
    AddInstrnCode(writer);
    writer->EndTag();
    // Has to come before AddInputTag opens the tag, since the writer is asked here for code that
    // precedes the input of this name.
    writer->AddCodeBeforeElementTag(GetCaptchaInputName());
    AddInputTag(writer);
    writer->StartTag(QStringLiteral("br"));
    writer->CloseTag();
    // An empty refresh text drops the link and also the two script includes that only
    // AddRefreshInstrn asks for.
    if (!m_strRefreshInstruction.isEmpty()) {
        AddRefreshInstrn(writer);
    }
    // A missing setting is reported by AddValidationInit; the rest is written.
    AddValidationInit(writer);
    writer->EndColumn();
    writer->EndRow();
}

// Positioned layout: one outer block placed at the element's rectangle, with an inner block for
// each part, so the parts stack inside it. AddValidationInit is not called here.
void CCaptcha::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("div"));
    const QString containerId = GetName() + QStringLiteral("_container");
    writer->AddAttribute(QStringLiteral("id"), containerId);
    // Takes the same id as the attribute above, because the position is tied to the block by that
    // id.
    writer->PositionElement(containerId, GetElementRect(), true, true, true);

    writer->StartTag(QStringLiteral("div"));
    AddImageCode(writer);
    writer->EndTag();

    writer->StartTag(QStringLiteral("div"));
    writer->SetStyleType(IElementCodeGen::eElementLabel);
    AddInstrnCode(writer);
    writer->EndTag();

    writer->StartTag(QStringLiteral("div"));
    AddInputTag(writer);
    writer->EndTag();

    if (!m_strRefreshInstruction.isEmpty()) {
        writer->StartTag(QStringLiteral("div"));
        writer->SetStyleType(IElementCodeGen::eElementLabel);
        AddRefreshInstrn(writer);
        writer->EndTag();
    }
    // Closes the outer container; each inner block has already been closed by its own EndTag.
    writer->EndTag();
}

// For a captcha named Captcha1 the browser gets two rules on bvn_captcha_Captcha1: required, and a
// remote query that starts with ?bvn_validate_captcha=y&bvn_captcha_Captcha1_k= and ends with the
// page key placeholder.
void CCaptcha::GenerateValidations(IValidationGen* writer)
{
    if (writer->IsServerSide()) {
        CFormComponent::GenerateValidations(writer);
        return;
    }
    // The rules that follow apply to the element named here, and the visible input has a different
    // name from the element itself.
    writer->SetElementName(GetCaptchaInputName());
    writer->AddValidation(QStringLiteral("required"), m_strErrorOnEmptyCode, QString());
    writer->AddValidation(QStringLiteral("remote=?bvn_validate_captcha=y&") + GetCaptchaKeyInputName() +
                              QLatin1Char('=') + GetPageKeyPlaceholder(),
                          QString(), QString());
}

int CCaptcha::IsValidationsPresent()
{
    return 1;
}

// Returns 0 and changes nothing when the target is null or no captcha, and 1 at once when it is
// this object. Otherwise the base class copies its share last and its result is returned.
int CCaptcha::CopyTo(CFormElement* target)
{
    auto* captcha = dynamic_cast<CCaptcha*>(target);
    if (captcha == nullptr) {
        return 0;
    }
    if (captcha == this) {
        return 1;
    }
    captcha->m_strAllowedChars = m_strAllowedChars;
    captcha->m_nWidth = m_nWidth;
    captcha->m_nHeight = m_nHeight;
    captcha->m_nChars = m_nChars;
    captcha->m_nLines = m_nLines;
    captcha->m_strInstruction = m_strInstruction;
    captcha->m_strRefreshInstruction = m_strRefreshInstruction;
    captcha->m_strErrorOnEmptyCode = m_strErrorOnEmptyCode;
    captcha->m_strErrorOnMismatch = m_strErrorOnMismatch;
    captcha->m_strFontFile = m_strFontFile;
    captcha->m_bCaseInsensitive = m_bCaseInsensitive;
    return CFormComponent::CopyTo(target);
}

int CCaptcha::IsCloneable()
{
    return 1;
}

// A null or differently typed element counts as different. The captcha's own settings are compared
// first, and the base class decides only when they all match.
bool CCaptcha::Compare(CFormElement* other)
{
    auto* captcha = dynamic_cast<CCaptcha*>(other);
    if (captcha == nullptr) {
        return false;
    }
    if (m_strAllowedChars != captcha->m_strAllowedChars || m_nWidth != captcha->m_nWidth ||
        m_nHeight != captcha->m_nHeight || m_nChars != captcha->m_nChars || m_nLines != captcha->m_nLines ||
        m_strInstruction != captcha->m_strInstruction ||
        m_strRefreshInstruction != captcha->m_strRefreshInstruction ||
        m_strErrorOnEmptyCode != captcha->m_strErrorOnEmptyCode ||
        m_strErrorOnMismatch != captcha->m_strErrorOnMismatch || m_strFontFile != captcha->m_strFontFile ||
        m_bCaseInsensitive != captcha->m_bCaseInsensitive) {
        return false;
    }
    return CFormComponent::Compare(other);
}

QString CCaptcha::GetComponentName()
{
    return GetObjectName();
}

void CCaptcha::Get(QString& allowedChars, int& width, int& height, int& numChars, int& numLines,
                   bool& caseInsensitive) const
{
    allowedChars = m_strAllowedChars;
    width = m_nWidth;
    height = m_nHeight;
    numChars = m_nChars;
    numLines = m_nLines;
    caseInsensitive = m_bCaseInsensitive;
}

// Stores the values as given, without range checks. The texts and the font file are not touched;
// they have their own setters.
void CCaptcha::Set(const QString& allowedChars, int width, int height, int numChars, int numLines,
                   bool caseInsensitive)
{
    m_strAllowedChars = allowedChars;
    m_nWidth = width;
    m_nHeight = height;
    m_nChars = numChars;
    m_nLines = numLines;
    m_bCaseInsensitive = caseInsensitive;
}

void CCaptcha::GetInstrn(QString& instruction, QString& refreshInstruction) const
{
    instruction = m_strInstruction;
    refreshInstruction = m_strRefreshInstruction;
}

void CCaptcha::SetInstrn(const QString& instruction, const QString& refreshInstruction)
{
    m_strInstruction = instruction;
    m_strRefreshInstruction = refreshInstruction;
}

void CCaptcha::GetErrorStrings(QString& emptyCode, QString& mismatch) const
{
    emptyCode = m_strErrorOnEmptyCode;
    mismatch = m_strErrorOnMismatch;
}

void CCaptcha::SetErrorStrings(const QString& emptyCode, const QString& mismatch)
{
    m_strErrorOnEmptyCode = emptyCode;
    m_strErrorOnMismatch = mismatch;
}

// The member itself is the output argument and the result is ignored, so a missing setting is no
// error here, unlike the one in AddValidationInit.
void CCaptcha::ResetFontFile()
{
    CQletConfigControl().GetAppSettingValue(QStringLiteral("CaptchaFont"), m_strFontFile);
}

QString CCaptcha::GetImgId()
{
    return QStringLiteral("img_") + GetName();
}

// The key input and the validator function use the same stem: Captcha1 gives bvn_captcha_Captcha1,
// bvn_captcha_Captcha1_k and bvn_captcha_Captcha1_Validate. Rules and scripts find the inputs by
// these names, so a change here must reach them all.
QString CCaptcha::GetCaptchaInputName()
{
    return QStringLiteral("bvn_captcha_") + GetName();
}

QString CCaptcha::GetCaptchaKeyInputName()
{
    return QStringLiteral("bvn_captcha_") + GetName() + QStringLiteral("_k");
}

QString CCaptcha::GetCustomValidatorName()
{
    return QStringLiteral("bvn_captcha_") + GetName() + QStringLiteral("_Validate");
}

// For the form Contact and the element Captcha1 this gives
// document.forms['Contact'].bvn_captcha_Captcha1. Both values are filled in by one arg call, so a
// %2 inside the form name is not taken for a place marker.
QString CCaptcha::GetCaptchaDomObjectName(const QString& formName)
{
    // The form name sits in a single-quoted script string.
    return QStringLiteral("document.forms['%1'].%2")
        .arg(CStringUtils::EscapeJSString(formName), GetCaptchaInputName());
}

QString CCaptcha::GetCaptchaImageLink(IElementCodeGen* writer)
{
    // The processor's own pages name it by the script's address ready for a
    // query; a plain address (the form's full code) begins its query here.
    const QString url = writer->GetFormProcScriptURL();
    // The address form.php is joined with ?, while form.php?a=1 already has a query and is joined
    // with &. A % also selects &, which covers an address that is still a placeholder.
    const QChar join = url.contains(u'?') || url.contains(u'%') ? u'&' : u'?';
    return url + join + QStringLiteral("bvn_get_captcha=1&bvn_captcha_k=") + GetPageKeyPlaceholder();
}

// The width and height attributes are the configured picture size, so the page can reserve the
// room before the picture arrives. The id is the one the refresh script is given.
void CCaptcha::AddImageCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("img"));
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_captcha"));
    writer->AddAttribute(QStringLiteral("id"), GetImgId());
    writer->AddAttribute(QStringLiteral("src"), GetCaptchaImageLink(writer));
    writer->AddAttribute(QStringLiteral("width"), m_nWidth);
    writer->AddAttribute(QStringLiteral("height"), m_nHeight);
    writer->AddAttribute(QStringLiteral("alt"), QStringLiteral("Captcha"));
    writer->CloseTag();
}

void CCaptcha::AddInstrnCode(IElementCodeGen* writer)
{
    writer->SetText(m_strInstruction);
}

// Writes two inputs: the visible one for the code and a hidden one that sends the page key along
// with it. Only the visible one takes a tab position.
void CCaptcha::AddInputTag(IElementCodeGen* writer)
{
    const QString inputName = GetCaptchaInputName();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    // Name and id are the same, so the input can be reached either way.
    writer->AddAttribute(QStringLiteral("name"), inputName);
    writer->AddAttribute(QStringLiteral("id"), inputName);
    // The instruction above the field is no label of it.
    writer->AddAttribute(QStringLiteral("aria-label"),
                         m_strInstruction.trimmed().isEmpty() ? inputName : m_strInstruction.trimmed());
    writer->AddTabIndex(GetTabIndex());
    writer->CloseTag();

    const QString keyName = GetCaptchaKeyInputName();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("hidden"));
    writer->AddAttribute(QStringLiteral("name"), keyName);
    writer->AddAttribute(QStringLiteral("id"), keyName);
    writer->AddAttribute(QStringLiteral("value"), GetPageKeyPlaceholder());
    writer->CloseTag();
}

// Turns the {link} and {/link} markers of the refresh text into an anchor that calls
// bvn_refresh_captcha. A text without the markers is shown as plain text with nothing to click.
void CCaptcha::AddRefreshInstrn(IElementCodeGen* writer)
{
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);

    // The ids sit in single-quoted script strings inside a double-quoted
    // attribute of the markup text.
    const QString action =
        QStringLiteral("bvn_refresh_captcha('%1','%2','%3')")
            .arg(CStringUtils::EscapeJSString(GetImgId()),
                 CStringUtils::EscapeJSString(GetCaptchaInputName()), GetPageKeyPlaceholder());
    // The call is escaped twice, first for the script string and then for the attribute around it.
    // The browser undoes these in reverse order, so the HTML escape must be the outer one.
    const QString link = QStringLiteral("<a href=\"javascript: void(0);\" onclick=\"%1 ;return true;\">")
                             .arg(CStringUtils::EscapeHTML(action, false, false));

    writer->StartTag(QStringLiteral("small"));
    QString text =
        CStringUtils::EscapeHTML(m_strRefreshInstruction, CBVNConfigSettings::IsXHTMLRequired(), true);
    // The markers are replaced after the text has been escaped; in the other order the anchor's
    // own tags would be escaped and shown as text.
    text.replace(QLatin1String("{link}"), link);
    text.replace(QLatin1String("{/link}"), QLatin1String("</a>"));
    writer->AddText(text);
    writer->EndTag();
}

// Reads the setting before anything is written, so a failure leaves only the reported error and no
// half-finished script.
bool CCaptcha::AddValidationInit(IElementCodeGen* writer)
{
    QString script;
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("CaptchaJS"), script)) {
        writer->AddError(QStringLiteral("'Captcha JS Script' setting not found"));
        return false;
    }
    writer->IncludeJSFile(script, false);
    const QString object = GetCaptchaDomObjectName(writer->GetFormName());
    // Both %1 markers get the same object expression: the validator is attached to the code input
    // and is also given that input.
    writer->AddJavaScriptCode(QStringLiteral("%1.validator \n  = new BVN_CaptchaValidator(%1);").arg(object));
    // The function has a name of its own for each captcha and passes the call on to the validator
    // attached to its first argument.
    writer->AddJavaScriptCode(QStringLiteral("function %1()\n{\n\tvar captcha_ip = arguments[0];\n\treturn "
                                             "captcha_ip.validator.validate();\n}\n")
                                  .arg(GetCustomValidatorName()));
    return true;
}
