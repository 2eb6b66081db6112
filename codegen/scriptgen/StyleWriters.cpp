#include "StyleWriters.h"

#include "BVNConfigSettings.h"
#include "FormData.h"
#include "LineEnd.h"
#include "ScriptWriter.h"

namespace {
const QLatin1String kIndent("    ");

QString NumberWithUnit(int value, const QString& unit)
{
    return QString::number(value) + unit;
}
} // namespace

CCSSCodeGen::CCSSCodeGen(IScriptWriter* scriptWriter, CFormData* form)
    : m_pScriptWriter(scriptWriter), m_pForm(form),
      m_bNestingDisabled(CBVNConfigSettings::IsNestedSelectorDisabled())
{
}

CCSSCodeGen::~CCSSCodeGen() = default;

QString CCSSCodeGen::AddNesting(const QString& selector) const
{
    if (m_strNestingGroupID.isEmpty() || m_bNestingDisabled)
        return selector;
    QString nested;
    nested.reserve(m_strNestingGroupID.size() + selector.size() + 2);
    nested += u'#';
    nested += m_strNestingGroupID;
    nested += u' ';
    nested += selector;
    return nested;
}

QString CCSSCodeGen::StyleClassName(const QString& className) const
{
    return AddNesting(u'.' + className);
}

// The rules are appended piece by piece: a style sheet has a rule or more
// for every element, and a temporary string per line would cost more than
// the writing itself.
void CCSSCodeGen::OpenRule(const QString& selector)
{
    m_strCode += selector;
    m_strCode += kLineEnd;
    m_strCode += u'{';
    m_strCode += kLineEnd;
}

void CCSSCodeGen::CloseRule()
{
    m_strCode += u'}';
    m_strCode += kLineEnd;
}

void CCSSCodeGen::StartIDGroup(const QString& id)
{
    OpenRule(AddNesting(u'#' + id));
}

void CCSSCodeGen::StartClass(const QString& className)
{
    m_arrAddedClasses.append(className);
    OpenRule(StyleClassName(className));
}

void CCSSCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    AddAttribute(name, NumberWithUnit(value, unit));
}

void CCSSCodeGen::AddAttribute(const QString& name, const QString& value)
{
    m_strCode += kIndent;
    m_strCode += name;
    m_strCode += u':';
    m_strCode += value;
    m_strCode += u';';
    m_strCode += kLineEnd;
}

void CCSSCodeGen::EndClass()
{
    CloseRule();
}

void CCSSCodeGen::StartID(const QString& id, const QString& tag)
{
    OpenRule(tag + u'#' + id);
}

void CCSSCodeGen::EndID()
{
    CloseRule();
}

QString CCSSCodeGen::GetFormName()
{
    return m_pForm ? m_pForm->GetFormName() : QString();
}

void CCSSCodeGen::StartAttribute(const QString& name)
{
    m_strCode += kIndent;
    m_strCode += name;
    m_strCode += u':';
    m_strPartBuffer.clear();
}

void CCSSCodeGen::AddPartAttribute(const QString& part)
{
    m_strPartBuffer += part;
    m_strPartBuffer += u' ';
}

void CCSSCodeGen::EndAttribute()
{
    m_strCode += m_strPartBuffer.trimmed();
    m_strCode += u';';
    m_strCode += kLineEnd;
    m_strPartBuffer.clear();
}

void CCSSCodeGen::StartType(const QString& selector)
{
    OpenRule(AddNesting(selector));
}

void CCSSCodeGen::EndType()
{
    CloseRule();
}

void CCSSCodeGen::IncludeImage(const QString& path, QString& url)
{
    if (m_pScriptWriter)
        m_pScriptWriter->CopyCSSImageFile(path, url);
}

bool CCSSCodeGen::IsClassAdded(const QString& className)
{
    return m_arrAddedClasses.Find(className) >= 0;
}

QString CCSSCodeGen::GenerateCode() const
{
    return m_strCode;
}

void CCSSCodeGen::SetNestedGroupID(const QString& id)
{
    m_strNestingGroupID = id;
}

CStyleCodegenHelper::CStyleCodegenHelper() = default;

CStyleCodegenHelper::~CStyleCodegenHelper() = default;

void CStyleCodegenHelper::StartID(const QString&, const QString&) {}

void CStyleCodegenHelper::EndID() {}

QString CStyleCodegenHelper::GetFormName()
{
    return QString();
}

void CStyleCodegenHelper::IncludeImage(const QString&, QString&) {}

bool CStyleCodegenHelper::IsClassAdded(const QString&)
{
    return false;
}

CInlineStyleCodeGen::CInlineStyleCodeGen() = default;

CInlineStyleCodeGen::~CInlineStyleCodeGen() = default;

// A property built in parts already ends in ";"; every other earlier
// property needs one, or the next would run into it.
void CInlineStyleCodeGen::Separate()
{
    if (!m_strStyle.isEmpty() && !m_strStyle.endsWith(u';'))
        m_strStyle += u';';
}

void CInlineStyleCodeGen::StartIDGroup(const QString&) {}

void CInlineStyleCodeGen::StartClass(const QString&) {}

void CInlineStyleCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    AddAttribute(name, NumberWithUnit(value, unit));
}

void CInlineStyleCodeGen::AddAttribute(const QString& name, const QString& value)
{
    Separate();
    m_strStyle += name;
    m_strStyle += u':';
    m_strStyle += value;
}

void CInlineStyleCodeGen::EndClass() {}

void CInlineStyleCodeGen::StartAttribute(const QString& name)
{
    Separate();
    m_strStyle += name;
    m_strStyle += u':';
}

void CInlineStyleCodeGen::AddPartAttribute(const QString& part)
{
    m_strStyle += part;
    m_strStyle += u' ';
}

void CInlineStyleCodeGen::EndAttribute()
{
    m_strStyle += u';';
}

void CInlineStyleCodeGen::StartType(const QString&) {}

void CInlineStyleCodeGen::EndType() {}

void CInlineStyleCodeGen::ResetCode(const QString&)
{
    m_strStyle.clear();
}

QString CInlineStyleCodeGen::GetCode()
{
    return m_strStyle;
}

QString CInlineStyleCodeGen::GetExtCSSCode()
{
    return QString();
}

void CInlineStyleCodeGen::SetStyleGroupID(const QString&) {}

CExtCSSCodeGen::CExtCSSCodeGen(const QString& formName, IScriptWriter* scriptWriter)
    : m_pInner(std::make_unique<CCSSCodeGen>(scriptWriter, nullptr))
{
    m_pInner->SetNestedGroupID(formName);
}

CExtCSSCodeGen::~CExtCSSCodeGen() = default;

void CExtCSSCodeGen::StartIDGroup(const QString&) {}

void CExtCSSCodeGen::StartClass(const QString&) {}

void CExtCSSCodeGen::AddAttribute(const QString& name, int value, const QString& unit)
{
    m_pInner->AddAttribute(name, value, unit);
}

void CExtCSSCodeGen::AddAttribute(const QString& name, const QString& value)
{
    m_pInner->AddAttribute(name, value);
}

void CExtCSSCodeGen::EndClass() {}

void CExtCSSCodeGen::StartAttribute(const QString& name)
{
    m_pInner->StartAttribute(name);
}

void CExtCSSCodeGen::AddPartAttribute(const QString& part)
{
    m_pInner->AddPartAttribute(part);
}

void CExtCSSCodeGen::EndAttribute()
{
    m_pInner->EndAttribute();
}

void CExtCSSCodeGen::StartType(const QString&) {}

void CExtCSSCodeGen::EndType() {}

void CExtCSSCodeGen::IncludeImage(const QString& path, QString& url)
{
    m_pInner->IncludeImage(path, url);
}

void CExtCSSCodeGen::CloseElementRule()
{
    if (!m_bRuleOpen)
        return;
    m_pInner->EndClass();
    m_bRuleOpen = false;
    m_strCurrentElementID.clear();
}

// An element that was positioned without its style being taken would
// otherwise leave its rule open and swallow the next element's rule.
void CExtCSSCodeGen::ResetCode(const QString& elementID)
{
    CloseElementRule();
    m_strCurrentElementID = elementID;
    m_pInner->StartIDGroup(elementID);
    m_bRuleOpen = true;
}

QString CExtCSSCodeGen::GetCode()
{
    CloseElementRule();
    return QString();
}

QString CExtCSSCodeGen::GetExtCSSCode()
{
    CloseElementRule();
    return m_pInner->GenerateCode();
}

void CExtCSSCodeGen::SetStyleGroupID(const QString& id)
{
    m_pInner->SetNestedGroupID(id);
}
