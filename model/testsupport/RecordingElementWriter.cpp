/*
 * Turns calls on the element writer interface into lines of text, the method's name with its
 * arguments in brackets, so a test can compare what element code asked for and in which order. No
 * markup is built and no tag nesting is checked. Queries are recorded first and then answered from
 * values set beforehand, from a fixed result or from their own arguments. The inline and common
 * style writers are given the same call list as each other.
 */
#include "RecordingElementWriter.h"

#include "FormElement.h"
#include "TestWriterText.h"

namespace {
// Keeps flags short in the recorded lines: StartInputTag with "text", "age" and true reads
// StartInputTag(text,age,1).
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The control character between the parts keeps pairs distinct that would otherwise join to the
// same text: "ab" with "c" and "a" with "bc" give different keys.
QString ValueKey(const QString& fieldName, const QString& itemValue)
{
    return fieldName + QChar(0x1f) + itemValue;
}
} // namespace

QString RecordedRect(const CElementRect& rect)
{
    QString text = QStringLiteral("(%1,%2,%3,%4")
                       .arg(QString::number(rect.GetLeft()), QString::number(rect.GetTop()),
                            QString::number(rect.GetRight()), QString::number(rect.GetBottom()));
    // The z-order shows only when it is not zero, so plain rectangles stay at four numbers. Edges
    // 10, 20, 110 and 45 give (10,20,110,45), and with z-order 3 they give (10,20,110,45,z3).
    if (rect.GetZorder() != 0)
        text += QStringLiteral(",z") + QString::number(rect.GetZorder());
    return text + u')';
}

// Both style writers get the address of m_calls, not a copy, so the list has to stay in place as
// long as they are used. The prefixes tell the two styles apart.
CRecordingElementWriter::CRecordingElementWriter()
    : m_inlineStyle(&m_calls, QStringLiteral("Inline.")), m_commonStyle(&m_calls, QStringLiteral("Common."))
{
}

CRecordingElementWriter::~CRecordingElementWriter() = default;

void CRecordingElementWriter::StartRow()
{
    Record(QStringLiteral("StartRow()"));
}

void CRecordingElementWriter::StartColumn(int colspan, EAlignment align, EValignment valign)
{
    // Enum values go in as their numbers, so renumbering EAlignment or EValignment changes the
    // text that tests expect.
    Record(QStringLiteral("StartColumn(%1,%2,%3)")
               .arg(QString::number(colspan), QString::number(align), QString::number(valign)));
}

void CRecordingElementWriter::SetColumnContent(const QString& markup)
{
    Record(QStringLiteral("SetColumnContent(%1)").arg(markup));
}

void CRecordingElementWriter::EndColumn()
{
    Record(QStringLiteral("EndColumn()"));
}

void CRecordingElementWriter::EndRow()
{
    Record(QStringLiteral("EndRow()"));
}

void CRecordingElementWriter::StartTag(const QString& tag)
{
    Record(QStringLiteral("StartTag(%1)").arg(tag));
}

void CRecordingElementWriter::AddAttribute(const QString& text)
{
    Record(QStringLiteral("AddAttribute(%1)").arg(text));
}

void CRecordingElementWriter::AddAttribute(const QString& name, int value)
{
    // An int and a string of the same digits give the same line: "size" with 5 and "size" with "5"
    // both read AddAttribute(size,5), so the record does not tell which overload was called.
    Record(QStringLiteral("AddAttribute(%1,%2)").arg(name, QString::number(value)));
}

void CRecordingElementWriter::AddAttribute(const QString& name, const QString& value)
{
    // Both strings go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" inside the name would be taken for a place to fill.
    Record(QStringLiteral("AddAttribute(%1,%2)").arg(name, value));
}

void CRecordingElementWriter::AddText(const QString& markup)
{
    Record(QStringLiteral("AddText(%1)").arg(markup));
}

void CRecordingElementWriter::SetText(const QString& text)
{
    Record(QStringLiteral("SetText(%1)").arg(text));
}

void CRecordingElementWriter::EndTag()
{
    Record(QStringLiteral("EndTag()"));
}

void CRecordingElementWriter::CloseTag()
{
    // Has a line of its own, distinct from EndTag, so a test sees which of the two ways element
    // code used to finish a tag.
    Record(QStringLiteral("CloseTag()"));
}

void CRecordingElementWriter::StartInputTag(const QString& type, const QString& name, bool withId)
{
    Record(QStringLiteral("StartInputTag(%1,%2,%3)").arg(type, name, Flag(withId)));
}

void CRecordingElementWriter::SwitchIndentation(int on)
{
    Record(QStringLiteral("SwitchIndentation(%1)").arg(on));
}

void CRecordingElementWriter::AddLineBreak()
{
    Record(QStringLiteral("AddLineBreak()"));
}

void CRecordingElementWriter::SetStyleType(EStyleType type)
{
    Record(QStringLiteral("SetStyleType(%1)").arg(static_cast<int>(type)));
}

void CRecordingElementWriter::StartDiv(CElementRect* rect)
{
    // A null rectangle is valid input and reads StartDiv(null); it must not reach RecordedRect,
    // which takes a reference.
    Record(QStringLiteral("StartDiv(%1)").arg(rect ? RecordedRect(*rect) : QStringLiteral("null")));
}

void CRecordingElementWriter::EndDiv()
{
    Record(QStringLiteral("EndDiv()"));
}

void CRecordingElementWriter::AddJavaScriptCode(const QString& code)
{
    Record(QStringLiteral("AddJavaScriptCode(%1)").arg(code));
}

void CRecordingElementWriter::AddJQueryCode(const QString& code)
{
    Record(QStringLiteral("AddJQueryCode(%1)").arg(code));
}

QString CRecordingElementWriter::GetFormName()
{
    // The question itself is recorded, so one GetFormName call more or less in element code
    // changes the expected lines even when the markup would stay the same.
    Record(QStringLiteral("GetFormName()"));
    return m_formName;
}

int CRecordingElementWriter::CopyIncludedImageFile(const QString& file, QString& reference)
{
    // Recorded before the failure switch is looked at, so a refused copy still shows up. In that
    // case reference keeps the caller's value.
    Record(QStringLiteral("CopyIncludedImageFile(%1)").arg(file));
    if (m_copyImageFails)
        return 0;
    reference = TestImageReference(file);
    return 1;
}

void CRecordingElementWriter::AddCodeBeforeElementTag(const QString& fieldName)
{
    Record(QStringLiteral("AddCodeBeforeElementTag(%1)").arg(fieldName));
}

void CRecordingElementWriter::AddElementCaption(int colspan, EAlignment align, EValignment valign,
                                                EStyleType type, const QString& caption,
                                                const QString& labelFor)
{
    // An empty string leaves its place empty but keeps the comma: caption "Age" without a labelFor
    // ends the line in "Age,)".
    Record(QStringLiteral("AddElementCaption(%1,%2,%3,%4,%5,%6)")
               .arg(QString::number(colspan), QString::number(align), QString::number(valign),
                    QString::number(type), caption, labelFor));
}

void CRecordingElementWriter::AddAccessibleName(const QString& fieldId, const QString& caption)
{
    Record(QStringLiteral("AddAccessibleName(%1,%2)").arg(fieldId, caption));
}

QString CRecordingElementWriter::GetFormProcScriptURL()
{
    Record(QStringLiteral("GetFormProcScriptURL()"));
    return m_formProcScriptURL;
}

void CRecordingElementWriter::SetElementValueString(const QString& fieldName, const QString& itemValue,
                                                    const QString& text)
{
    // This is test setup, so it leaves no line in the record. A second text for the same field and
    // item replaces the first.
    m_valueStrings.insert(ValueKey(fieldName, itemValue), text);
}

QString CRecordingElementWriter::GetElementValueString(const QString& fieldName, const QString& itemValue,
                                                       const QString& defaultValue)
{
    Record(QStringLiteral("GetElementValueString(%1,%2,%3)").arg(fieldName, itemValue, defaultValue));
    // A stored text wins even when it is empty; the default comes back only for a pair that was
    // not set. The recorded line shows the default in both cases.
    return m_valueStrings.value(ValueKey(fieldName, itemValue), defaultValue);
}

IStyleCodeGen* CRecordingElementWriter::GetInlineStyleGen(const QString& id, bool reset)
{
    // The same style writer is returned for every id, and reset clears nothing here. Both
    // arguments can be seen only in this line.
    Record(QStringLiteral("GetInlineStyleGen(%1,%2)").arg(id, Flag(reset)));
    return &m_inlineStyle;
}

IStyleCodeGen* CRecordingElementWriter::GetCommonStyleGen()
{
    Record(QStringLiteral("GetCommonStyleGen()"));
    return &m_commonStyle;
}

QString CRecordingElementWriter::GetCommonCSSCode()
{
    Record(QStringLiteral("GetCommonCSSCode()"));
    // Stays empty whatever was asked of the common style writer, so a test has to look at the
    // recorded calls instead of the sheet's text.
    return QString();
}

void CRecordingElementWriter::AddStyleAttribute()
{
    Record(QStringLiteral("AddStyleAttribute()"));
}

void CRecordingElementWriter::PositionElement(const QString& id, const CElementRect& rect, bool addStyle,
                                              bool withSize, bool subtractOffset)
{
    // The rectangle is recorded as passed, with no offset taken off. Id "f1" with addStyle and
    // withSize on gives, for example, PositionElement(f1,(10,20,110,45),1,1,0).
    Record(QStringLiteral("PositionElement(%1,%2,%3,%4,%5)")
               .arg(id, RecordedRect(rect), Flag(addStyle), Flag(withSize), Flag(subtractOffset)));
}

void CRecordingElementWriter::FloatElement(const QString& id, const CElementRect& rect, CBoxStyle* boxStyle,
                                           bool withHeight, bool addStyle)
{
    // Only the presence of a box style is recorded, as box or null, so two different styles give
    // the same line.
    Record(QStringLiteral("FloatElement(%1,%2,%3,%4,%5)")
               .arg(id, RecordedRect(rect), boxStyle ? QStringLiteral("box") : QStringLiteral("null"),
                    Flag(withHeight), Flag(addStyle)));
}

void CRecordingElementWriter::AddElementContainerStyle()
{
    Record(QStringLiteral("AddElementContainerStyle()"));
}

void CRecordingElementWriter::IncludeJSFile(const QString& file, bool fromScriptFolder)
{
    Record(QStringLiteral("IncludeJSFile(%1,%2)").arg(file, Flag(fromScriptFolder)));
}

void CRecordingElementWriter::AddError(const QString& message)
{
    // Errors are recorded like other calls, so a test can check at which point of the output one
    // was raised.
    Record(QStringLiteral("AddError(%1)").arg(message));
}

IElementContainer* CRecordingElementWriter::GetElementContainer()
{
    Record(QStringLiteral("GetElementContainer()"));
    // The caller gets the real container, so what it then does with it bypasses this writer's
    // methods. The same holds for GetFormStyle2.
    return m_container;
}

void CRecordingElementWriter::IncludeStylesheetFile(const QString& file, bool flag, bool fromScriptFolder)
{
    Record(QStringLiteral("IncludeStylesheetFile(%1,%2,%3)").arg(file, Flag(flag), Flag(fromScriptFolder)));
}

void CRecordingElementWriter::AddTabIndex(int tabIndex)
{
    Record(QStringLiteral("AddTabIndex(%1)").arg(tabIndex));
}

QString CRecordingElementWriter::GetShortTagAttrib(const QString& word)
{
    Record(QStringLiteral("GetShortTagAttrib(%1)").arg(word));
    // The word comes back unchanged, so "checked" stays "checked" and the attribute lines recorded
    // from it do not depend on the document type.
    return word;
}

void CRecordingElementWriter::AddOnChangeEventHandler(const QString& fieldName, const QString& event,
                                                      const QString& script)
{
    Record(QStringLiteral("AddOnChangeEventHandler(%1,%2,%3)").arg(fieldName, event, script));
}

CFormStyle2* CRecordingElementWriter::GetFormStyle2()
{
    Record(QStringLiteral("GetFormStyle2()"));
    return m_formStyle2;
}

void CRecordingElementWriter::AddGlobalize()
{
    // The request is all that happens; no IncludeJSFile line follows from it.
    Record(QStringLiteral("AddGlobalize()"));
}

void CRecordingElementWriter::AddMirrorField(const QString& name)
{
    Record(QStringLiteral("AddMirrorField(%1)").arg(name));
}
