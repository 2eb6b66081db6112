/*
 * Implements two single-line form inputs, a text or password box and a decimal number field, from
 * their storage in the form file to the HTML and script written for the page. Both follow the same
 * path: Load or the setters fill the members, InitVisualStyle lends them a box style, and the
 * generating methods read both. The text box can also rewrite its value attribute inside an
 * imported page, using offsets recorded earlier. The decimal field keeps its default as a double
 * plus a blank flag, and turns it into text and back through the form's locale when one is given.
 */
#include "TextBox.h"

#include <QLocale>
#include <QRegularExpression>

#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "FormLocale.h"
#include "FormStyle.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"
#include "ValidationKinds.h"
#include "VisualFormStyle.h"

namespace {
// Version 2 added the value offsets and version 3 the auto-hide flag; Load tests for both.
const int kTextBoxVersion = 3;
// Version 2 added RightAlign, version 3 dropped the three currency keys and version 4 added
// BlankDefaultValue.
const int kDecimalFieldVersion = 4;
} // namespace

// ---------------------------------------------------------------------------
// CTextBox

CTextBox::~CTextBox() = default;

// Load reads these keys in the same order, so a new one belongs at the end, together with a higher
// kTextBoxVersion. The box style is left out because InitVisualStyle supplies it again.
int CTextBox::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kTextBoxVersion);
    CPrimitiveFormElement::Save(archiver);
    ar.Save(QStringLiteral("value"), m_strValue);
    ar.Save(QStringLiteral("size"), static_cast<qint32>(m_nSize));
    ar.Save(QStringLiteral("isPassword"), static_cast<qint32>(m_nPassword));
    ar.Save(QStringLiteral("ValueStartOffset"), static_cast<qint32>(m_nValueStartOffset));
    ar.Save(QStringLiteral("ValueEndOffset"), static_cast<qint32>(m_nValueEndOffset));
    ar.Save(QStringLiteral("AutoHideDefault"), static_cast<qint32>(m_bAutoHideDefault ? 1 : 0));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CTextBox::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    ar.Load(QStringLiteral("value"), m_strValue);
    qint32 value = 0;
    ar.Load(QStringLiteral("size"), value);
    m_nSize = value;
    // Reset before the variable is reused, so the size cannot carry over into the password flag.
    value = 0;
    ar.Load(QStringLiteral("isPassword"), value);
    m_nPassword = value;
    // Files older than the version tested here lack the key, and the member keeps the value it had
    // before loading.
    if (version >= 2) {
        LoadValueOffsets(ar, QStringLiteral("ValueStartOffset"), m_nValueStartOffset,
                         QStringLiteral("ValueEndOffset"), m_nValueEndOffset);
    }
    if (version >= 3) {
        value = 0;
        ar.Load(QStringLiteral("AutoHideDefault"), value);
        m_bAutoHideDefault = value != 0;
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

EElementType CTextBox::GetElementType()
{
    return eTextBox;
}

QString CTextBox::GetElementNamePrefix()
{
    return QStringLiteral("Textbox");
}

int CTextBox::IsField()
{
    return 1;
}

int CTextBox::IsCloneable()
{
    return 1;
}

QString CTextBox::GetTypeString()
{
    return QStringLiteral("text");
}

// The validation rules decide the data type. A numeric input rule wins over a maximum length;
// without one the field is a String of 100 characters, or of the length the rule gives, so a limit
// of 40 yields "String" and 40. GetValidation returns null for an absent rule and dynamic_cast
// passes that null on, so the checks below cover both cases.
void CTextBox::GetFieldType(QString& type, int& size)
{
    CValidationContainer* rules = GetValidationContainer();
    auto* inputType = dynamic_cast<CValidationInputType*>(rules->GetValidation(eValidationInputType));
    if (inputType != nullptr && inputType->GetInputType() == eInputNumeric) {
        // Numeric input: the caller's size stays.
        type = QStringLiteral("Number");
        return;
    }
    type = QStringLiteral("String");
    size = 100;
    auto* maxLen = dynamic_cast<CValidationMaxLen*>(rules->GetValidation(eValidationMaxLen));
    if (maxLen != nullptr) {
        size = maxLen->GetMaxLength();
    }
}

// The offsets and the borrowed box style take no part, so two boxes that differ only in those
// count as equal.
bool CTextBox::Compare(CFormElement* other)
{
    auto* box = dynamic_cast<CTextBox*>(other);
    if (box == nullptr) {
        return false;
    }
    return m_strValue == box->m_strValue && m_nSize == box->m_nSize && m_nPassword == box->m_nPassword &&
           m_bAutoHideDefault == box->m_bAutoHideDefault && CPrimitiveFormElement::Compare(other);
}

// Until this has run, or a styled box has been copied over this one, GetBoxStyle returns null. A
// null form style clears an earlier pointer.
void CTextBox::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // Borrowed from the form's visual style, which outlives its elements.
    m_pBoxStyle = formStyle != nullptr ? formStyle->GetVisualFormStyle()->GetTextBoxStyle() : nullptr;
}

// Replaces the whole attribute, name and quotes included, so the stored offsets must span all of
// it and not just the text between the quotes. The stored default goes to the updater along with
// the field name, and the string that comes back is the one written.
void CTextBox::UpdateValue(IElementTagUpdater* updater)
{
    const QString name = GetName();
    const QString value = updater->GetValueString(name, QString(), m_strValue);
    // The text lands inside a double-quoted attribute of the page.
    const QString attribute =
        QStringLiteral("value=\"") + CStringUtils::EscapeHTML(value, false, false) + QStringLiteral("\"");
    updater->ReplaceValue(attribute, m_nValueStartOffset, m_nValueEndOffset, name, QString());
}

// The key event catches typing as it happens, and the change event catches edits made without the
// keyboard. One edit can raise both, so the script has to stand being run more than once.
void CTextBox::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onkeyup"), script);
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onchange"), script);
}

int CTextBox::CopyTo(CPrimitiveFormElement* target)
{
    auto* box = dynamic_cast<CTextBox*>(target);
    if (box == nullptr) {
        return 0;
    }
    // Copying onto itself counts as success and needs no work.
    if (box == this) {
        return 1;
    }
    box->m_strValue = m_strValue;
    box->m_nSize = m_nSize;
    box->m_nPassword = m_nPassword;
    box->m_nValueStartOffset = m_nValueStartOffset;
    box->m_nValueEndOffset = m_nValueEndOffset;
    // Only the pointer is copied; both boxes then borrow the same style object.
    box->m_pBoxStyle = m_pBoxStyle;
    box->m_bAutoHideDefault = m_bAutoHideDefault;
    return CPrimitiveFormElement::CopyTo(target);
}

void CTextBox::GenerateElementTag(IElementCodeGen* writer)
{
    StartElementTag(writer);
    EndElementTag(writer);
}

// Leaves the input tag open so that more attributes can follow; EndElementTag must be called
// afterwards to close it, as GenerateElementTag does.
void CTextBox::StartElementTag(IElementCodeGen* writer)
{
    const QString name = GetName();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"),
                         m_nPassword != 0 ? QStringLiteral("password") : QStringLiteral("text"));
    writer->AddAttribute(QStringLiteral("name"), name);
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAccessibleName(name, GetCaption());
    // The stored default is only an argument here: the string the writer returns is what the page
    // shows, and an empty one leaves the attribute out.
    const QString value = writer->GetElementValueString(name, QString(), m_strValue);
    if (!value.isEmpty()) {
        writer->AddAttribute(QStringLiteral("value"), value);
    }
    // Zero or a negative size writes no attribute, which leaves the width to the browser or the
    // style sheet.
    if (m_nSize > 0) {
        writer->AddAttribute(QStringLiteral("size"), m_nSize);
    }
    // The script is given the stored default, not the string returned by the writer above, since
    // the two can differ.
    if (m_bAutoHideDefault) {
        AddAutoHideDefaultScript(writer, m_strValue);
    }
}

void CTextBox::EndElementTag(IElementCodeGen* writer)
{
    writer->CloseTag();
}

CBoxStyle* CTextBox::GetBoxStyle()
{
    return m_pBoxStyle;
}

bool CTextBox::GetCSSClassName(QString& className)
{
    className = QStringLiteral("bvn_textbox");
    return true;
}

bool CTextBox::NeedHeightInCode()
{
    return false;
}

void CTextBox::SetTextBoxData(const QString& value, int size, int password)
{
    m_strValue = value;
    m_nSize = size;
    m_nPassword = password;
}

void CTextBox::GetTextBoxData(QString& value, int& size, int& password)
{
    value = m_strValue;
    size = m_nSize;
    password = m_nPassword;
}

// UpdateValue later hands both numbers to the updater unchanged; no order or range is checked
// here.
void CTextBox::SetValueAttribOffsets(quint32 start, quint32 end)
{
    m_nValueStartOffset = start;
    m_nValueEndOffset = end;
}

// ---------------------------------------------------------------------------
// CDecimalField

CDecimalField::~CDecimalField() = default;

// The default is written even when the field starts blank, so the flag and the number are restored
// independently.
int CDecimalField::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kDecimalFieldVersion);
    CPrimitiveFormElement::Save(archiver);
    ar.SaveDouble(QStringLiteral("defaultvalue"), m_dDefaultValue);
    ar.Save(QStringLiteral("RightAlign"), static_cast<qint32>(m_bRightAlign ? 1 : 0));
    ar.Save(QStringLiteral("BlankDefaultValue"), static_cast<qint32>(m_bBlankDefault ? 1 : 0));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CDecimalField::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    ar.LoadDouble(QStringLiteral("defaultvalue"), m_dDefaultValue);
    // The three old values are read only to move past their keys, and the text is then dropped.
    if (version < 3) {
        // Older fields kept their own currency format; the page's locale
        // decides it now.
        QString unused;
        ar.Load(QStringLiteral("MoneySign"), unused);
        ar.Load(QStringLiteral("GroupingChar"), unused);
        ar.Load(QStringLiteral("DecimalChar"), unused);
    }
    qint32 value = 0;
    // A version 1 file says nothing about alignment, so a new field stays right-aligned, its
    // initial setting.
    if (version >= 2) {
        ar.Load(QStringLiteral("RightAlign"), value);
        m_bRightAlign = value != 0;
    }
    if (version >= 4) {
        // Cleared because the variable may still hold the alignment flag read above.
        value = 0;
        ar.Load(QStringLiteral("BlankDefaultValue"), value);
        m_bBlankDefault = value != 0;
    }
    ar.EndLoadingObject(GetElementName());
    return 1;
}

EElementType CDecimalField::GetElementType()
{
    return eDecimalField;
}

QString CDecimalField::GetElementNamePrefix()
{
    return QStringLiteral("NumberField");
}

int CDecimalField::IsField()
{
    return 1;
}

int CDecimalField::IsCloneable()
{
    return 1;
}

QString CDecimalField::GetTypeString()
{
    return QStringLiteral("decimal");
}

// The size is not touched, so the caller keeps whatever it passed in.
void CDecimalField::GetFieldType(QString& type, int& /*size*/)
{
    type = QStringLiteral("DOUBLE");
}

bool CDecimalField::Compare(CFormElement* other)
{
    auto* field = dynamic_cast<CDecimalField*>(other);
    if (field == nullptr) {
        return false;
    }
    // The doubles are compared exactly, without a tolerance: two defaults that print alike at nine
    // decimals can still differ here.
    return m_dDefaultValue == field->m_dDefaultValue && m_bBlankDefault == field->m_bBlankDefault &&
           m_bRightAlign == field->m_bRightAlign && CPrimitiveFormElement::Compare(other);
}

void CDecimalField::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // Borrowed from the form's visual style, which outlives its elements.
    m_pBoxStyle = formStyle != nullptr ? formStyle->GetVisualFormStyle()->GetTextBoxStyle() : nullptr;
}

// Opens the container div but does not close it: WriteNumberInput does that when told the field is
// positioned. Change the two together, or the page's tags will no longer balance.
void CDecimalField::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->AddGlobalize();
    writer->StartTag(QStringLiteral("div"));
    const QString containerId = GetContainerID();
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, GetElementRect(), true, false, true);
    WriteNumberInput(writer, true);
}

void CDecimalField::AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script)
{
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onkeyup"), script);
    writer->AddOnChangeEventHandler(GetName(), QStringLiteral("onchange"), script);
}

int CDecimalField::CopyTo(CPrimitiveFormElement* target)
{
    auto* field = dynamic_cast<CDecimalField*>(target);
    if (field == nullptr) {
        return 0;
    }
    if (field == this) {
        return 1;
    }
    field->m_dDefaultValue = m_dDefaultValue;
    field->m_bBlankDefault = m_bBlankDefault;
    field->m_pBoxStyle = m_pBoxStyle;
    field->m_bRightAlign = m_bRightAlign;
    return CPrimitiveFormElement::CopyTo(target);
}

void CDecimalField::GenerateElementTag(IElementCodeGen* writer)
{
    // The table layout: the same input as the positioned one, inside the
    // field base's input cell.
    writer->AddGlobalize();
    WriteNumberInput(writer, false);
}

// Serves both layouts. Only the positioned one gets a tab index, a float style and the closing tag
// of the container opened by GenerateDivBasedCode. The script's three placeholders are filled by a
// single arg call, which does not search inserted text again, so a form name containing "%3" stays
// as it is.
void CDecimalField::WriteNumberInput(IElementCodeGen* writer, bool positioned)
{
    const QString name = GetName();
    // A field called price gets the mirror name bvn_price_parsed. The mirror input and the script
    // must be given the same name, hence the one variable.
    const QString mirror = QStringLiteral("bvn_") + name + QStringLiteral("_parsed");

    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    if (positioned) {
        AddTabIndex(writer);
    }
    writer->AddAttribute(QStringLiteral("name"), name);
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAccessibleName(name, GetCaption());
    // The page shows the default as the form's culture writes numbers.
    const QString value =
        writer->GetElementValueString(name, QString(), GetDefaultValueString(writer->GetLocaleInfo()));
    if (!value.isEmpty()) {
        writer->AddAttribute(QStringLiteral("value"), value);
    }
    // Must come before the alignment below, which adds to the style begun here.
    if (positioned) {
        writer->FloatElement(name, GetElementRect(), m_pBoxStyle, false, false);
    }
    if (m_bRightAlign) {
        // Positioned: joins the float style started above; table: a style of
        // its own.
        IStyleCodeGen* style = writer->GetInlineStyleGen(name, !positioned);
        if (style != nullptr) {
            style->AddAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
        }
    }
    // The style attribute is written only when something was put into a style. A table field
    // without right alignment has none.
    if (positioned || m_bRightAlign) {
        writer->AddStyleAttribute();
    }
    writer->CloseTag();

    // Written after the input is closed and before the container ends, so in the positioned layout
    // the mirror lies inside the div.
    writer->AddMirrorField(mirror);
    if (positioned) {
        writer->EndTag(); // the container
    }

    // Names are letters, digits and "_"; the form name is escaped for the
    // single-quoted string.
    writer->AddJQueryCode(QStringLiteral("new bvn_number_field('%1','%2',{mirror:'%3'});")
                              .arg(name, CStringUtils::EscapeJSString(writer->GetFormName()), mirror));
    writer->IncludeJSFile(QStringLiteral("jquery.zun.number.js"), true);
}

QString CDecimalField::GetDefaultValueString(const CLocaleInfo* locale) const
{
    // The flag outranks the number: a blank field gives an empty string whatever m_dDefaultValue
    // holds, and WriteNumberInput then omits the value attribute.
    if (m_bBlankDefault) {
        return QString();
    }
    if (locale != nullptr) {
        // Going through text and back rounds the number to nine decimals before the locale formats
        // it, so both branches show the same precision.
        return locale->FormatNumber(QString::asprintf("%0.9f", m_dDefaultValue).toDouble());
    }
    // QString::asprintf ignores the user's locale: the point stays a point.
    QString text = QString::asprintf("%0.9f", m_dDefaultValue);
    // Walks back over the trailing zeros: 1234.5 prints as "1234.500000000" and is cut to
    // "1234.5". The point stops the walk, so 100 becomes "100." and keeps its own zeros.
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('0')) {
        --end;
    }
    text.truncate(end);
    // Drops the point left behind by a whole number: "100." becomes "100", and a zero default ends
    // as "0".
    if (text.size() > 1 && text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

bool CDecimalField::SetDefaultValueString(const QString& text, const CLocaleInfo* locale)
{
    if (locale != nullptr) {
        // The number is read into a local, so text the locale refuses leaves both members as they
        // were.
        double value = 0.0;
        if (text.trimmed().isEmpty()) {
            m_bBlankDefault = true;
            m_dDefaultValue = 0.0;
        } else if (locale->ReadNumber(text, &value)) {
            m_dDefaultValue = value;
            m_bBlankDefault = false;
        } else {
            return false;
        }
        return true;
    }
    // The number at the start of the text, as the C library's reading of a
    // double takes it, but always with a point.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
    const QString trimmed = text.trimmed();
    // Only the leading number counts: "12.5 kg" captures "12.5", and "3e" captures "3" because an
    // exponent needs digits. "abc" matches nothing and makes the field blank.
    const QRegularExpressionMatch match = number.match(trimmed);
    bool ok = false;
    double value = 0.0;
    if (match.hasMatch()) {
        // A match can still fail to convert: "1e999" is too large for a double, ok comes back
        // false, and the field starts blank.
        value = QLocale::c().toDouble(match.captured(0), &ok);
    }
    if (!ok) {
        m_bBlankDefault = true;
        m_dDefaultValue = 0.0;
        return true;
    }
    m_dDefaultValue = value;
    m_bBlankDefault = false;
    return true;
}

// Can be called again without harm: IncludeValidation returns the rule already there or adds one.
// An added rule arrives without a message, so one is generated here, while a message already set
// is kept.
void CDecimalField::InitValidation()
{
    auto* rule = dynamic_cast<CValidationInputType*>(
        GetValidationContainer()->IncludeValidation(eValidationInputType));
    if (rule == nullptr) {
        return;
    }
    rule->SetData(eInputNumeric, 0);
    rule->GenerateErrorStringIfEmpty(this);
}
