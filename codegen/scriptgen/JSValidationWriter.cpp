/*
 * Builds the validator script of one form page as a single string. GenerateCode resets the state
 * and writes the validator object, then hands this object to each element of the page, which calls
 * back to add its rules, and last appends the form's own extra function. AddValidation writes
 * whichever element name was set last, so SetElementName has to come before the rules of an
 * element. All pieces are appended to m_strCode and address the validator through
 * m_strValidatorVar, which StartValidator has to fill first.
 */
#include "JSValidationWriter.h"

#include "CodeGenControl.h"
#include "DMKUtils.h"
#include "ElementCodeGen.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormPages.h"

#include <QRegularExpression>

CJSCodeGen::CJSCodeGen(CFormData* form, ICodeGenControl* control, int pageIndex,
                       IElementCodeGen* elementWriter)
    : m_pForm(form), m_pControl(control), m_pElementWriter(elementWriter), m_nPageIndex(pageIndex)
{
}

CJSCodeGen::~CJSCodeGen() = default;

void CJSCodeGen::SetElementName(const QString& name)
{
    m_strElementName = name;
}

// Written straight into the script: a form has a rule or more for most of
// its elements.
void CJSCodeGen::AddValidation(const QString& descriptor, const QString& message, const QString& condition)
{
    // Matches the whole rule name, up to "=" or the end: "numeric", "lessthan=5" and any two
    // lower-case letters before "elmnt", as in "ltelmnt=Total", match, while "numericx" does not.
    static const QRegularExpression readsNumber(
        QStringLiteral("^(numeric|greaterthan|lessthan|[a-z]{2}elmnt)(=|$)"));
    // The flag is only raised here, so one such rule marks the whole script; GenerateCode lowers
    // it again.
    if (!condition.isEmpty() || readsNumber.match(descriptor).hasMatch())
        m_bReadsNumbers = true;
    QString& out = m_strCode;
    out += m_strValidatorVar;
    out += QLatin1String(".addValidation(\"");
    out += CDMKUtils::EscapeScriptString(m_strElementName);
    out += QLatin1String("\",{");
    // The first "=" splits name from value: "maxlen=10" becomes maxlen:"10", and a further "="
    // stays in the value. A descriptor without "=", such as "req", becomes req:true.
    const qsizetype equals = descriptor.indexOf(u'=');
    if (equals >= 1) {
        out += QStringView(descriptor).left(equals);
        out += QLatin1String(":\"");
        out += CDMKUtils::EscapeScriptString(descriptor.mid(equals + 1));
        out += u'"';
    } else {
        out += descriptor;
        out += QLatin1String(":true");
    }

    const QString messageText = CDMKUtils::EscapeScriptString(message);
    // An empty message leaves the property out altogether instead of writing an empty string.
    if (!messageText.isEmpty()) {
        out += QLatin1String(",message:\"");
        out += messageText;
        out += u'"';
    }
    // The condition is script code whose string literals the rule's condition
    // has already escaped; only a "</" inside them could still end the block.
    if (!condition.isEmpty()) {
        out += QLatin1String(",condition:function(){ return ");
        out += CDMKUtils::GuardScriptBlockEnd(condition);
        out += u'}';
    }
    out += QLatin1String("} );\r\n");
}

QString CJSCodeGen::GetFormName()
{
    return m_strFormName;
}

int CJSCodeGen::IsServerSide()
{
    return 0;
}

QString CJSCodeGen::GetElementNameInCode(const QString& name)
{
    // A name that matches no element, or a missing form, gives the name back unchanged.
    CFormElement* element = m_pForm ? m_pForm->GetElementContainer()->GetElementByName(name) : nullptr;
    return element ? element->GetNameInTheFormCode() : name;
}

void CJSCodeGen::AddAdditionalValidationFunction(const QString& function, const QStringList* arguments)
{
    QString argumentText;
    // Each argument brings its own leading comma, so "a" and "b" give ",a,b", ready to follow the
    // function name. They are written unquoted and unescaped, so the caller passes finished script
    // expressions.
    if (arguments) {
        for (const QString& argument : *arguments)
            argumentText += u',' + argument;
    }
    m_strCode += MakeAddnlValidationCall(function, argumentText) + QStringLiteral("\r\n");
}

bool CJSCodeGen::IsElementPresent(const QString& name)
{
    return m_pForm && m_pForm->GetElementContainer()->GetElementByName(name) != nullptr;
}

void CJSCodeGen::AddError(const QString& message)
{
    if (m_pControl)
        m_pControl->AddError(QString(), message);
}

const QString& CJSCodeGen::GetElementName()
{
    return m_strElementName;
}

void CJSCodeGen::IncludeJSFile(const QString& file)
{
    if (m_pElementWriter)
        m_pElementWriter->IncludeJSFile(file, false);
}

const CLocaleInfo* CJSCodeGen::GetLocaleInfo()
{
    return m_pForm ? m_pForm->GetLocaleInfoW() : nullptr;
}

QString CJSCodeGen::GenerateCode()
{
    m_strCode.clear();
    m_bReadsNumbers = false;
    if (!m_pForm)
        return m_strCode;
    // This has to run first: it assigns m_strCode instead of appending, and sets the variable name
    // the later steps use.
    StartValidator(m_pForm->GetFormName());
    GenerateValidations(m_pForm);
    AddExtraValidation(m_pForm);
    return m_strCode;
}

void CJSCodeGen::StartValidator(const QString& formName)
{
    m_strFormName = formName;
    // The form name goes unescaped into the variable name, so it must be usable in a script
    // identifier: "contact" gives contactValidator. Only the quoted constructor argument is
    // escaped.
    m_strValidatorVar = formName + QStringLiteral("Validator");
    QString arguments = u'"' + CDMKUtils::EscapeScriptString(formName) + u'"';
    const QString options = GetValidatorOptions();
    if (!options.isEmpty())
        arguments += QStringLiteral(",{") + options + u'}';
    // Both values go into one arg call, so a "%2" inside the form name is not taken for a
    // placeholder.
    m_strCode = QStringLiteral("var %1 = new Validator(%2);\r\n").arg(m_strValidatorVar, arguments);
}

QString CJSCodeGen::GetValidatorOptions()
{
    QString options;
    // A message style is written only together with this setting; styles other than 1 and 4 add
    // nothing.
    if (m_pForm->GetWhen2Validate() == 1) {
        options = QStringLiteral("enable_smart_live_validation:false");
        if (m_pForm->GetValidationMessageStyle() == 1)
            options += QStringLiteral(", message_style:'messagebox'");
        else if (m_pForm->GetValidationMessageStyle() == 4)
            options += QStringLiteral(", message_style:'singlebox'");
    }
    if (m_pForm->GetMessagePos() == 2)
        options += QStringLiteral(", error_popup:{message_pos:'top'}");

    // The popup option starts with a comma because it may follow others. When it is the only one,
    // that comma is cut here, since "{, error_popup" would be a syntax error in the script.
    qsizetype first = 0;
    while (first < options.size() && options.at(first) == u',')
        ++first;
    qsizetype last = options.size();
    while (last > first && options.at(last - 1) == u',')
        --last;
    return options.mid(first, last - first);
}

void CJSCodeGen::GenerateValidations(CFormData* form)
{
    CFormElementContainer* elements = form->GetElementContainer();
    CFormPageContainer* pages = form->GetPageContainer();
    const int count = elements->GetElementCount();
    for (int i = 0; i < count; ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element)
            continue;
        // Without a page container the form counts as one page and every element is taken.
        if (pages && !pages->DoesElementBelongsToPage(m_nPageIndex, element))
            continue;
        element->GenerateValidations(this);
    }
}

void CJSCodeGen::AddExtraValidation(CFormData* form)
{
    if (form->IsCustomValidationPresent())
        m_strCode += MakeExtraValidationFunction(form);
}

QString CJSCodeGen::MakeExtraValidationFunction(CFormData* form)
{
    // For a form named "contact" this is validate_contact_extra; the definition and the
    // registering call below both use it.
    m_strExtraFunctionName = QStringLiteral("validate_") + form->GetFormName() + QStringLiteral("_extra");
    // The function body is the form author's own script and goes in as written.
    return QStringLiteral("\r\nfunction ") + m_strExtraFunctionName + QStringLiteral("(formobj)\r\n{\r\n") +
           form->GetCustomValidation() + QStringLiteral("\r\n}\r\n") +
           MakeAddnlValidationCall(m_strExtraFunctionName, QString());
}

QString CJSCodeGen::MakeAddnlValidationCall(const QString& function, const QString& arguments)
{
    // The arguments are either empty or begin with a comma, which is why they join the function
    // name directly.
    return QStringLiteral("%1.addAddnlValidationFunction(%2);").arg(m_strValidatorVar, function + arguments);
}
