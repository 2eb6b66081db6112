#include "ScriptButton.h"

#include "ElementCodeGen.h"
#include "EnhArchiver.h"

namespace {
const int kScriptButtonObjectVersion = 1;
} // namespace

CGeneralButton::~CGeneralButton() = default;

int CGeneralButton::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kScriptButtonObjectVersion);
    CFormElement::Save(archiver);
    ar.Save(QStringLiteral("name"), m_strName);
    ar.Save(QStringLiteral("label"), m_strLabel);
    ar.Save(QStringLiteral("jscode"), m_strScript);
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CGeneralButton::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CFormElement::Load(archiver);
    ar.Load(QStringLiteral("name"), m_strName);
    ar.Load(QStringLiteral("label"), m_strLabel);
    ar.Load(QStringLiteral("jscode"), m_strScript);
    ar.EndLoadingObject(GetElementName());
    return 1;
}

QString CGeneralButton::GetName()
{
    return m_strName;
}

EElementType CGeneralButton::GetElementType()
{
    return eGeneralButton;
}

QString CGeneralButton::GetElementNamePrefix()
{
    return QStringLiteral("Button");
}

void CGeneralButton::SetName(const QString& name)
{
    m_strName = name;
}

void CGeneralButton::SetCaption(const QString& caption)
{
    m_strLabel = caption;
}

QString CGeneralButton::GetCaption()
{
    return m_strLabel;
}

void CGeneralButton::GenerateCode(IElementCodeGen* writer)
{
    writer->StartRow();
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    writer->EndColumn();
    writer->StartColumn(0, IElementCodeGen::eAlignNone, IElementCodeGen::eValignNone);
    WriteButton(writer);
    writer->EndColumn();
    writer->EndRow();
}

void CGeneralButton::GenerateDivBasedCode(IElementCodeGen* writer)
{
    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), GetContainerID());
    WriteButton(writer);
    writer->EndTag();
}

void CGeneralButton::WriteButton(IElementCodeGen* writer)
{
    // Each button defines its own click function, named after form and button.
    // The script is the author's own code and goes into the page as written,
    // with the jQuery of the form's page (the one there when the form's
    // scripts run) as $ and jQuery: pasted into a page of another site, the
    // global one is the page's own again by the time of a click.
    QString functionName;
    QString function;
    if (!m_strScript.isEmpty()) {
        const QString name = writer->GetFormName() + QStringLiteral("_") + m_strName + QStringLiteral("_click");
        functionName = name + QStringLiteral("()");
        // The code stays the whole body of a function of its own (its "use
        // strict", its own $ declared with let), with $ and jQuery of the
        // enclosing closure.
        function = QStringLiteral("var ") + name +
                   QStringLiteral(" = (function(formsJQuery)\r\n{\r\nvar $, jQuery;\r\nfunction bvnOwnersCode()\r\n{\r\n") +
                   m_strScript +
                   QStringLiteral("\r\n}\r\nreturn function()\r\n{\r\n"
                                  "$ = formsJQuery || window.$;\r\njQuery = formsJQuery || window.jQuery;\r\n"
                                  "return bvnOwnersCode.apply(this, arguments);\r\n};\r\n})(window.jQuery);\r\n");
    }
    writer->StartInputTag(QStringLiteral("button"), m_strName, true);
    writer->AddAttribute(QStringLiteral("value"), m_strLabel);
    if (!m_strScript.isEmpty()) {
        writer->AddAttribute(QStringLiteral("onclick"), QStringLiteral("javascript: ") + functionName + u';');
    }
    writer->CloseTag();
    if (!m_strScript.isEmpty()) {
        writer->AddJavaScriptCode(function);
    }
}

int CGeneralButton::CopyTo(CFormElement* target)
{
    auto* button = dynamic_cast<CGeneralButton*>(target);
    if (button == nullptr) {
        return 0;
    }
    if (button == this) {
        return 1;
    }
    button->m_strName = m_strName;
    button->m_strLabel = m_strLabel;
    button->m_strScript = m_strScript;
    return 1;
}

int CGeneralButton::IsCloneable()
{
    return 1;
}

bool CGeneralButton::Compare(CFormElement* other)
{
    auto* button = dynamic_cast<CGeneralButton*>(other);
    if (button == nullptr) {
        return false;
    }
    return m_strName == button->m_strName && m_strLabel == button->m_strLabel &&
           m_strScript == button->m_strScript;
}

void CGeneralButton::SetData(const QString& name, const QString& label, const QString& script)
{
    m_strName = name;
    m_strLabel = label;
    m_strScript = script;
}

void CGeneralButton::GetData(QString& name, QString& label, QString& script)
{
    name = m_strName;
    label = m_strLabel;
    script = m_strScript;
}
