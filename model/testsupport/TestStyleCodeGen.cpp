/*
 * Builds style text for tests in two forms and records style calls in a third. The CSS generator
 * appends whole rules to m_code, and a value given in parts waits in m_pendingValue until
 * EndAttribute. The inline generator writes declarations on one line and puts the separator in
 * front of the next one. The recording generator writes no CSS, only one line for each call. Start
 * and end calls must be paired by the caller, as nothing here checks them.
 */
#include "TestStyleCodeGen.h"

#include "BVNConfigSettings.h"
#include "TestWriterText.h"

namespace {
const QLatin1String kLineEnd("\r\n");

// Only blanks count here, as the generator trims a built value.
QString TrimBlanks(const QString& text)
{
    // The second loop stops at start, so a text of blanks only gives an empty result. Tabs and
    // line breaks stay.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}
} // namespace

CTestCSSCodeGen::CTestCSSCodeGen(const QString& formName) : m_formName(formName) {}

CTestCSSCodeGen::~CTestCSSCodeGen() = default;

void CTestCSSCodeGen::OpenRule(const QString& selector, bool nested)
{
    // With group id "form", the class "btn" opens as "#form .btn". The prefix is left out when no
    // group id is set, when the settings disable nested selectors, or when the caller passes
    // false, as StartID does.
    if (nested && !m_nestedGroupId.isEmpty() && !CBVNConfigSettings::IsNestedSelectorDisabled())
        m_code += u'#' + m_nestedGroupId + u' ';
    m_code += selector + kLineEnd + u'{' + kLineEnd;
}

void CTestCSSCodeGen::CloseRule()
{
    m_code += u'}' + kLineEnd;
}

void CTestCSSCodeGen::StartIDGroup(const QString& id)
{
    OpenRule(u'#' + id, true);
}

void CTestCSSCodeGen::StartClass(const QString& className)
{
    m_classes.insert(className);
    OpenRule(u'.' + className, true);
}

void CTestCSSCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    // The number and unit are joined without a blank, so 10 and "px" become "10px".
    AddAttribute(name, QString::number(value) + unit);
}

void CTestCSSCodeGen::AddAttribute(const QString& name, const QString& value)
{
    m_code += QLatin1String("    ") + name + u':' + value + u';' + kLineEnd;
}

void CTestCSSCodeGen::EndClass()
{
    CloseRule();
}

void CTestCSSCodeGen::StartID(const QString& id, const QString& tag)
{
    // Not nested: tag "div" and id "box" give "div#box" even when a group id is set.
    OpenRule(tag + u'#' + id, false);
}

void CTestCSSCodeGen::EndID()
{
    CloseRule();
}

QString CTestCSSCodeGen::GetFormName()
{
    return m_formName;
}

void CTestCSSCodeGen::StartAttribute(const QString& name)
{
    m_code += QLatin1String("    ") + name + u':';
    // Parts left over from an attribute that was never ended must not leak into this one.
    m_pendingValue.clear();
}

void CTestCSSCodeGen::AddPartAttribute(const QString& part)
{
    m_pendingValue += part + u' ';
}

void CTestCSSCodeGen::EndAttribute()
{
    // Each part brought a trailing blank: "1px" and "solid" are held as "1px solid " and written
    // as "1px solid;".
    m_code += TrimBlanks(m_pendingValue) + u';' + kLineEnd;
    m_pendingValue.clear();
}

void CTestCSSCodeGen::StartType(const QString& selector)
{
    OpenRule(selector, true);
}

void CTestCSSCodeGen::EndType()
{
    CloseRule();
}

void CTestCSSCodeGen::IncludeImage(const QString& path, QString& url)
{
    // Paths are kept in call order, repeats included, and url is overwritten whatever it held.
    m_images.append(path);
    url = TestImageReference(path);
}

bool CTestCSSCodeGen::IsClassAdded(const QString& className)
{
    return m_classes.contains(className);
}

CTestInlineStyleCodeGen::CTestInlineStyleCodeGen() = default;

CTestInlineStyleCodeGen::~CTestInlineStyleCodeGen() = default;

// A declaration built in parts already ends in ";"; a second one would be
// harmless but untidy, and without one the next declaration would run into it.
void CTestInlineStyleCodeGen::Separate()
{
    if (!m_code.isEmpty() && !m_code.endsWith(u';'))
        m_code += u';';
}

void CTestInlineStyleCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    AddAttribute(name, QString::number(value) + unit);
}

void CTestInlineStyleCodeGen::AddAttribute(const QString& name, const QString& value)
{
    // No ";" is written after the value, so the text may end without one: "color:red" becomes
    // "color:red;width:10px" once a width follows.
    Separate();
    m_code += name + u':' + value;
}

void CTestInlineStyleCodeGen::StartAttribute(const QString& name)
{
    Separate();
    m_code += name + u':';
}

void CTestInlineStyleCodeGen::AddPartAttribute(const QString& part)
{
    // Goes straight into the code, so the blank after the last part stays: "1px" and "solid" end
    // as "border:1px solid ;".
    m_code += part + u' ';
}

void CTestInlineStyleCodeGen::EndAttribute()
{
    // Separate finds this ";" and adds no second one before the next declaration.
    m_code += u';';
}

CRecordingStyleCodeGen::CRecordingStyleCodeGen(QStringList* calls, const QString& prefix)
    : m_calls(calls ? calls : &m_ownCalls), m_prefix(prefix)
{
}

CRecordingStyleCodeGen::~CRecordingStyleCodeGen() = default;

void CRecordingStyleCodeGen::Record(const QString& call)
{
    // With the prefix "Inline.", a call to EndClass is listed as "Inline.EndClass()".
    m_calls->append(m_prefix + call);
}

void CRecordingStyleCodeGen::StartIDGroup(const QString& id)
{
    Record(QStringLiteral("StartIDGroup(%1)").arg(id));
}

void CRecordingStyleCodeGen::StartClass(const QString& className)
{
    // Names are only ever added, so a class stays known after its EndClass.
    m_classes.insert(className);
    Record(QStringLiteral("StartClass(%1)").arg(className));
}

void CRecordingStyleCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    Record(QStringLiteral("AddAttribute(%1,%2,%3)").arg(name, QString::number(value), unit));
}

void CRecordingStyleCodeGen::AddAttribute(const QString& name, const QString& value)
{
    Record(QStringLiteral("AddAttribute(%1,%2)").arg(name, value));
}

void CRecordingStyleCodeGen::EndClass()
{
    Record(QStringLiteral("EndClass()"));
}

void CRecordingStyleCodeGen::StartID(const QString& id, const QString& tag)
{
    Record(QStringLiteral("StartID(%1,%2)").arg(id, tag));
}

void CRecordingStyleCodeGen::EndID()
{
    Record(QStringLiteral("EndID()"));
}

QString CRecordingStyleCodeGen::GetFormName()
{
    Record(QStringLiteral("GetFormName()"));
    return m_formName;
}

void CRecordingStyleCodeGen::StartAttribute(const QString& name)
{
    Record(QStringLiteral("StartAttribute(%1)").arg(name));
}

void CRecordingStyleCodeGen::AddPartAttribute(const QString& part)
{
    Record(QStringLiteral("AddPartAttribute(%1)").arg(part));
}

void CRecordingStyleCodeGen::EndAttribute()
{
    Record(QStringLiteral("EndAttribute()"));
}

void CRecordingStyleCodeGen::StartType(const QString& selector)
{
    Record(QStringLiteral("StartType(%1)").arg(selector));
}

void CRecordingStyleCodeGen::EndType()
{
    Record(QStringLiteral("EndType()"));
}

void CRecordingStyleCodeGen::IncludeImage(const QString& path, QString& url)
{
    Record(QStringLiteral("IncludeImage(%1)").arg(path));
}

bool CRecordingStyleCodeGen::IsClassAdded(const QString& className)
{
    Record(QStringLiteral("IsClassAdded(%1)").arg(className));
    return m_classes.contains(className);
}
