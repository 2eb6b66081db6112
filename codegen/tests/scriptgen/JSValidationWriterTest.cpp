/*
 * Builds small contact forms in memory, runs CJSCodeGen over them and compares the validation
 * script it returns, mostly as exact text. An element hands its rules to the writer as a
 * descriptor, a message and a condition, and the writer turns them into calls on one validator
 * object named after the form. Raw rules cover odd descriptor forms, while real text boxes take
 * the longer path through validation containers and conditions. Errors and script includes raised
 * on the way land in recorder objects that the tests read after generating, so those checks must
 * follow the Generate call. A small scanner for string literals backs up the text comparisons.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "CheckboxGroup.h"
#include "CodeGenControl.h"
#include "Conditions.h"
#include "DMKUtils.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormPages.h"
#include "JSValidationWriter.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "ScriptgenTestSupport.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "golden.h"
#include "testsettings.h"

namespace {

// An element whose rules are given as raw descriptor, message and condition
// texts, for the exact forms a rule kind would never produce.
class CRawRulesElement : public CNamedTestElement
{
public:
    struct SRule
    {
        QString descriptor;
        QString message;
        QString condition;
    };
    using CNamedTestElement::CNamedTestElement;
    // The element name goes to the writer first because AddValidation is not given one; it ends up
    // as the first argument of each addValidation call in the script.
    void GenerateValidations(IValidationGen* writer) override
    {
        writer->SetElementName(GetName());
        for (const SRule& rule : rules)
            writer->AddValidation(rule.descriptor, rule.message, rule.condition);
    }
    // Public, so that a test can swap the rules between two runs. They are read afresh on each
    // GenerateValidations call.
    QList<SRule> rules;
};

// Walks the script as a script parser would meet its string literals: every
// double- or single-quoted literal must close on its own line and hold no
// "</" (which would end the page's script block). Returns the first fault.
QString FindStringLiteralFault(const QString& code)
{
    // Looks at the whole text, because an HTML parser ends a script block at its closing tag
    // whether or not that tag stands inside a JavaScript string.
    if (code.contains(QLatin1String("</")))
        return QStringLiteral("raw </ in script");
    qsizetype i = 0;
    while (i < code.size()) {
        const QChar c = code.at(i);
        if (c != u'"' && c != u'\'') {
            ++i;
            continue;
        }
        // Only the same kind of quote closes the literal, so the apostrophe in "it's" is passed
        // over as plain text.
        const QChar quote = c;
        qsizetype j = i + 1;
        for (;; ++j) {
            if (j >= code.size())
                return QStringLiteral("unterminated literal at %1").arg(i);
            const QChar d = code.at(j);
            // U+2028 and U+2029 count as line breaks here because JavaScript engines from before
            // ES2019 end a string literal's line at them too.
            if (d == u'\r' || d == u'\n' || d == QChar(0x2028) || d == QChar(0x2029))
                return QStringLiteral("line break inside literal at %1").arg(i);
            if (d == u'<' && j + 1 < code.size() && code.at(j + 1) == u'/')
                return QStringLiteral("</ inside literal at %1").arg(i);
            // Skips the escaped character together with the loop's own step. In "a\"b" the quote
            // after the backslash is never compared with the opening one, and a backslash as the
            // very last character runs past the end and is reported as unterminated.
            if (d == u'\\') {
                ++j;
                continue;
            }
            if (d == quote)
                break;
        }
        // Resumes after the closing quote; starting on it would take it for the opening of a new
        // literal.
        i = j + 1;
    }
    return QString();
}

// Gives each test a fresh form named "contact", which is where contactValidator and
// validate_contact_extra in the expected scripts come from.
class JSValidationWriterTest : public ::testing::Test
{
protected:
    JSValidationWriterTest() { m_form.SetFormName(QStringLiteral("contact")); }

    // The form's container receives the pointer itself, and tests go on changing the element
    // through the returned pointer afterwards. No test deletes it.
    CRawRulesElement* AddRawElement(const QString& name)
    {
        auto* element = new CRawRulesElement(name);
        m_form.GetElementContainer()->AddElement(element);
        return element;
    }

    CTextBox* AddTextBox(const QString& name)
    {
        auto* box = new CTextBox;
        box->SetName(name);
        m_form.GetElementContainer()->AddElement(box);
        return box;
    }

    // Makes a new writer for each call, so nothing kept in a writer carries over. The form, the
    // error control and the element writer are shared by all calls within one test.
    QString Generate(int page = 0)
    {
        CJSCodeGen writer(&m_form, &m_control, page, &m_elementWriter);
        return writer.GenerateCode();
    }

    // Declared before the form so that it is constructed first and destroyed last, which keeps it
    // in place for the form's whole life.
    const CColorFactoryScope m_colors;
    CFormData m_form;
    CErrorControl m_control;
    CRecordingElementWriter m_elementWriter;
};

// Pins how a descriptor splits at its first equals sign: "maxlen=20" becomes maxlen:"20",
// "required" without a sign becomes required:true, and "remote=?bvn_check_unique=y" keeps its
// second sign in the value. An empty message or condition adds no option at all.
TEST_F(JSValidationWriterTest, EachRuleBecomesOneValidatorCall)
{
    struct SCase
    {
        const char* descriptor;
        const char* message;
        const char* condition;
        const char* expected; // the line after the validator's
    };
    // Values and messages are quoted and escaped, so \d in the pattern comes out as \\d and a CR
    // LF pair as a single \n escape. A condition is code and goes in unquoted, as the body of a
    // function; only its "</" changes to "<\/", which means the same inside a string literal.
    const SCase cases[] = {
        {"required", "", "", "contactValidator.addValidation(\"f\",{required:true} );\r\n"},
        {"maxlen=20", "Too long", "",
         "contactValidator.addValidation(\"f\",{maxlen:\"20\",message:\"Too long\"} );\r\n"},
        {"regexp=^\\d+$", "", "", "contactValidator.addValidation(\"f\",{regexp:\"^\\\\d+$\"} );\r\n"},
        {"dontselect=say \"no\"", "", "",
         "contactValidator.addValidation(\"f\",{dontselect:\"say \\\"no\\\"\"} );\r\n"},
        {"selectradio=", "", "", "contactValidator.addValidation(\"f\",{selectradio:\"\"} );\r\n"},
        // An equals sign at the start does not split the descriptor.
        {"=x", "", "", "contactValidator.addValidation(\"f\",{=x:true} );\r\n"},
        {"remote=?bvn_check_unique=y", "", "",
         "contactValidator.addValidation(\"f\",{remote:\"?bvn_check_unique=y\"} );\r\n"},
        {"required", "", "a==1",
         "contactValidator.addValidation(\"f\",{required:true,condition:function(){ return a==1}} );\r\n"},
        {"required", "Fill \"it\"\r\nin C:\\x", "",
         "contactValidator.addValidation(\"f\",{required:true,message:\"Fill \\\"it\\\"\\nin C:\\\\x\"} "
         ");\r\n"},
        {"required", "a</script><b>", "",
         "contactValidator.addValidation(\"f\",{required:true,message:\"a<\\/script><b>\"} );\r\n"},
        {"required", "", "is_equal(f,\"</b>\")",
         "contactValidator.addValidation(\"f\",{required:true,condition:function(){ return "
         "is_equal(f,\"<\\/b>\")}} );\r\n"},
        {"required", "it's", "",
         "contactValidator.addValidation(\"f\",{required:true,message:\"it's\"} );\r\n"},
    };
    CRawRulesElement* element = AddRawElement(QStringLiteral("f"));
    for (const SCase& c : cases) {
        // Replaces the list instead of appending to it, so each generated script holds just the
        // rule of the current case.
        element->rules = {
            {QString::fromUtf8(c.descriptor), QString::fromUtf8(c.message), QString::fromUtf8(c.condition)}};
        EXPECT_EQ(Generate(),
                  "var contactValidator = new Validator(\"contact\");\r\n" + QString::fromUtf8(c.expected))
            << c.descriptor << " / " << c.message;
    }
}

// The second constructor argument appears only when some setting needs it. Validating on submit
// turns live validation off, and the message style is then added unless it is the one next to the
// input. The position above adds error_popup whatever the moment of validation.
TEST_F(JSValidationWriterTest, ValidatorOptionsFollowTheFormsSettings)
{
    struct SCase
    {
        EWhen2Validate when;
        EValidationMsgStyle style;
        EValidationMessagePos pos;
        const char* expected;
    };
    const SCase cases[] = {
        {eValidateByRuleKind, eValidationMsgBox, eValidationMsgBeside,
         "var contactValidator = new Validator(\"contact\");"},
        {eValidateOnSubmit, eValidationMsgNextToInput, eValidationMsgBeside,
         "var contactValidator = new Validator(\"contact\",{enable_smart_live_validation:false});"},
        {eValidateOnSubmit, eValidationMsgBox, eValidationMsgBeside,
         "var contactValidator = new Validator(\"contact\",{enable_smart_live_validation:false, "
         "message_style:'messagebox'});"},
        {eValidateOnSubmit, eValidationMsgBoxAboveForm, eValidationMsgAbove,
         "var contactValidator = new Validator(\"contact\",{enable_smart_live_validation:false, "
         "message_style:'singlebox', error_popup:{message_pos:'top'}});"},
        // The message style counts only when validating on submit.
        {eValidateByRuleKind, eValidationMsgBoxAboveForm, eValidationMsgBeside,
         "var contactValidator = new Validator(\"contact\");"},
        // Alone, the position option keeps the blank after its dropped comma.
        {eValidateByRuleKind, eValidationMsgBox, eValidationMsgAbove,
         "var contactValidator = new Validator(\"contact\",{ error_popup:{message_pos:'top'}});"},
    };
    for (const SCase& c : cases) {
        // All three settings are set for every case because the form is reused and would otherwise
        // keep values from the case before.
        m_form.SetWhen2Validate(c.when);
        m_form.SetValidationMessageStyle(c.style);
        m_form.SetMessagePos(c.pos);
        EXPECT_EQ(Generate(), QString::fromUtf8(c.expected) + "\r\n")
            << c.when << "," << c.style << "," << c.pos;
    }
}

// The form of the example: real text boxes with their rule kinds, a rule that
// applies only under a condition, and a message that would break a careless
// writer, through to the page's script.
TEST_F(JSValidationWriterTest, RealRulesOfAFormMakeTheGoldenScript)
{
    // Becomes the folder in the path of the FormCalc script expected among the recorded includes
    // below.
    BvnSetAppSettingValue(QStringLiteral("CalcJSFolder"), QStringLiteral("calc"));
    m_form.SetWhen2Validate(eValidateOnSubmit);
    m_form.SetValidationMessageStyle(eValidationMsgBox);

    CTextBox* name = AddTextBox(QStringLiteral("name"));
    name->GetValidationContainer()->AddValidation(eValidationReqdField, name);
    name->GetValidationContainer()->AddValidation(eValidationMaxLen, name);

    CTextBox* email = AddTextBox(QStringLiteral("email"));
    // AddValidation returns the index of the new rule, which GetAt accepts. The required rule is
    // added first to this box, so GetAt(0) is the one whose message is replaced.
    CValidationContainer* rules = email->GetValidationContainer();
    rules->AddValidation(eValidationReqdField, email);
    rules->GetAt(0)->SetErrorString(QStringLiteral("Please enter your e-mail"));
    // The cast is unchecked and holds only because the rule was added with the kind
    // eValidationInputType.
    auto* type =
        static_cast<CValidationInputType*>(rules->GetAt(rules->AddValidation(eValidationInputType, email)));
    type->SetData(eInputEmail, 0);
    // Called after SetData, so that the default message is made with the e-mail type already
    // chosen.
    type->CreateDefaultErrorString(email);

    CTextBox* company = AddTextBox(QStringLiteral("company"));
    CValidation* required = company->GetValidationContainer()->GetAt(
        company->GetValidationContainer()->AddValidation(eValidationReqdField, company));
    // The company is required only while the email field contains "@work". The field named here
    // must exist in the form, otherwise the condition is dropped and an error is recorded.
    required->GetValidationCondition()->SetData(QStringLiteral("email"), eCondContains,
                                                QStringLiteral("@work"));
    // Puts quotes, a backslash, a line break and a closing script tag in one message, so each kind
    // of escaping is needed in the same literal.
    required->SetErrorString(QStringLiteral("Say \"which\" company\\firm,\r\nnot </script><script>alert(1)"));

    CTextBox* code = AddTextBox(QStringLiteral("code"));
    CValidation* pattern = code->GetValidationContainer()->GetAt(
        code->GetValidationContainer()->AddValidation(eValidationRegExp, code));
    // The pattern holds a backslash, a quote and "</", so a descriptor value gets the same trial
    // as the message above.
    static_cast<CValidationRegExp*>(pattern)->SetRegExp(QStringLiteral("^[A-Z]\\d{3}\"</x$"));
    pattern->CreateDefaultErrorString(code);

    m_form.SetCustomValidation(QStringLiteral("return formobj.name.value != 'x';"));

    const QString script = Generate();
    ExpectMatchesGolden(QStringLiteral("scriptgen/validation/contact.js"), script);

    // Checks the script by rule as well as by comparison, so a golden text that itself held a
    // broken literal would still fail here.
    EXPECT_EQ(FindStringLiteralFault(script), QString());
    // Every rule is one call on the validator: the message's line break
    // stayed inside its literal.
    EXPECT_EQ(script.count(QLatin1String("contactValidator.addValidation(")), 6);
    // Equal counts mean that every line feed belongs to a CR LF pair; a bare one slipping out of a
    // message would upset the balance.
    EXPECT_EQ(script.count(QLatin1String("\r\n")), script.count(u'\n'));
    EXPECT_TRUE(script.endsWith(
        QLatin1String("contactValidator.addAddnlValidationFunction(validate_contact_extra);")));
    // The condition asked for the script that evaluates it.
    EXPECT_EQ(m_elementWriter.GetCalls(),
              QStringList({QStringLiteral("IncludeJSFile(JQueryJSFile,0)"),
                           QStringLiteral("IncludeJSFile(calc/jquery.zun.FormCalc.js,0)")}));
    EXPECT_TRUE(m_control.SourcedErrors.isEmpty());
}

// A condition naming an unknown field costs only the condition: the rule is still written and now
// applies unconditionally, and one error names both the element and the missing field.
TEST_F(JSValidationWriterTest, ConditionOnAMissingElementIsReportedAndDropped)
{
    CTextBox* company = AddTextBox(QStringLiteral("company"));
    CValidation* required = company->GetValidationContainer()->GetAt(
        company->GetValidationContainer()->AddValidation(eValidationReqdField, company));
    required->GetValidationCondition()->SetData(QStringLiteral("gone"), eCondEmpty, QString());

    const QString script = Generate();
    EXPECT_TRUE(script.endsWith(QLatin1String("contactValidator.addValidation(\"company\",{required:true,"
                                              "message:\"Please fill in company\"} );\r\n")))
        << script.toStdString();
    // An assertion, not an expectation, because the lines below index the first entry and must not
    // run on an empty list.
    ASSERT_EQ(m_control.SourcedErrors.size(), 1);
    EXPECT_TRUE(m_control.SourcedErrors.at(0).startsWith(QLatin1String("|Form element: 'company'")))
        << m_control.SourcedErrors.at(0).toStdString();
    EXPECT_TRUE(m_control.SourcedErrors.at(0).contains(QLatin1String("'gone'")));
}

// Each element is added to the form's container and then to one page, and the page number given to
// the writer decides whose rules come out.
TEST_F(JSValidationWriterTest, OnlyTheElementsOfThePageWriteRules)
{
    CRawRulesElement* first = AddRawElement(QStringLiteral("first"));
    first->rules = {{QStringLiteral("required"), QString(), QString()}};
    CRawRulesElement* second = AddRawElement(QStringLiteral("second"));
    second->rules = {{QStringLiteral("required"), QString(), QString()}};
    CFormPageContainer* pages = m_form.GetPageContainer();
    pages->GetCreatePage(0)->AddElement(first);
    // GetCreatePage(0) has run by now, so the new page goes in behind page 0 and GetPage(1) finds
    // it.
    pages->InsertPage(1, new CFormPage);
    pages->GetPage(1)->AddElement(second);

    const QString page0 = Generate(0);
    const QString page1 = Generate(1);
    // The quotes are part of the searched text, so only a whole element name as written in the
    // script matches.
    EXPECT_TRUE(page0.contains(QLatin1String("\"first\"")));
    EXPECT_FALSE(page0.contains(QLatin1String("\"second\"")));
    EXPECT_TRUE(page1.contains(QLatin1String("\"second\"")));
    EXPECT_FALSE(page1.contains(QLatin1String("\"first\"")));
    // The form has pages 0 and 1 only; asking for page 2 yields the validator line and no rules.
    EXPECT_EQ(Generate(2), "var contactValidator = new Validator(\"contact\");\r\n");
}

// Without custom code the script ends in CR LF after the last rule. With it, the text is wrapped
// unchanged in a function named after the form, and the line registering that function closes the
// script with no break.
TEST_F(JSValidationWriterTest, CustomValidationEndsTheScriptWithoutALineBreak)
{
    CRawRulesElement* element = AddRawElement(QStringLiteral("f"));
    element->rules = {{QStringLiteral("required"), QString(), QString()}};
    EXPECT_TRUE(Generate().endsWith(QLatin1String("{required:true} );\r\n")));

    m_form.SetCustomValidation(QStringLiteral("return true;"));
    EXPECT_TRUE(Generate().endsWith(
        QLatin1String("{required:true} );\r\n"
                      "\r\nfunction validate_contact_extra(formobj)\r\n{\r\n"
                      "return true;\r\n}\r\n"
                      "contactValidator.addAddnlValidationFunction(validate_contact_extra);")));
}

TEST_F(JSValidationWriterTest, InterfaceQueriesAnswerFromTheForm)
{
    auto* colors = new CCheckboxGroup;
    colors->SetName(QStringLiteral("colors"));
    colors->AddItem(0, QStringLiteral("Red"), QStringLiteral("red"));
    colors->AddItem(0, QStringLiteral("Blue"), QStringLiteral("blue"));
    m_form.GetElementContainer()->AddElement(colors);
    AddTextBox(QStringLiteral("name"));

    CJSCodeGen writer(&m_form, &m_control, 0, &m_elementWriter);
    writer.GenerateCode();
    EXPECT_EQ(writer.GetFormName(), "contact");
    EXPECT_EQ(writer.IsServerSide(), 0);
    // A checkbox group can send several values, so its name in code gets the "[]" suffix; a name
    // that matches no element comes back unchanged.
    EXPECT_EQ(writer.GetElementNameInCode(QStringLiteral("colors")), "colors[]");
    EXPECT_EQ(writer.GetElementNameInCode(QStringLiteral("nothere")), "nothere");
    EXPECT_TRUE(writer.IsElementPresent(QStringLiteral("name")));
    // "nam" is the start of an existing name, which shows that the lookup compares whole names.
    EXPECT_FALSE(writer.IsElementPresent(QStringLiteral("nam")));
    writer.SetElementName(QStringLiteral("name"));
    EXPECT_EQ(writer.GetElementName(), "name");
    writer.IncludeJSFile(QStringLiteral("a.js"));
    // Looks only at the newest call, so includes requested earlier by GenerateCode would not
    // matter.
    EXPECT_EQ(m_elementWriter.GetCalls().last(), "IncludeJSFile(a.js,0)");
    writer.AddError(QStringLiteral("bad"));
    // Compares the whole list, which also shows that GenerateCode reported nothing before this
    // error.
    EXPECT_EQ(m_control.SourcedErrors, QStringList{QStringLiteral("|bad")});
}

// Arguments are pasted as code after the function name: 'a' brings its own quotes and 2 stays a
// number. A null list leaves the function name alone.
TEST_F(JSValidationWriterTest, AdditionalFunctionsTakeTheirArguments)
{
    struct SExtraRule : CRawRulesElement
    {
        using CRawRulesElement::CRawRulesElement;
        void GenerateValidations(IValidationGen* writer) override
        {
            // The list dies when this method returns, so the writer has to take the texts during
            // the call.
            const QStringList arguments{QStringLiteral("'a'"), QStringLiteral("2")};
            writer->AddAdditionalValidationFunction(QStringLiteral("check"), &arguments);
            writer->AddAdditionalValidationFunction(QStringLiteral("plain"), nullptr);
        }
    };
    m_form.GetElementContainer()->AddElement(new SExtraRule(QStringLiteral("x")));
    EXPECT_EQ(Generate(), "var contactValidator = new Validator(\"contact\");\r\n"
                          "contactValidator.addAddnlValidationFunction(check,'a',2);\r\n"
                          "contactValidator.addAddnlValidationFunction(plain);\r\n");
}

// Tests the escaping by itself, without a form. Carriage returns vanish and line feeds become \n,
// so "one\r\ntwo\nthree\r" ends up with two escapes and nothing after "three".
TEST(JSValidationWriterEscapeTest, ScriptStringsCannotEndTheirLiteralOrBlock)
{
    struct SCase
    {
        QString text;
        QString expected;
    };
    const SCase cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a\\b\"c"), QStringLiteral("a\\\\b\\\"c")},
        {QStringLiteral("one\r\ntwo\nthree\r"), QStringLiteral("one\\ntwo\\nthree")},
        {QStringLiteral("</script></SCRIPT>"), QStringLiteral("<\\/script><\\/SCRIPT>")},
        {QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a\\u2028b\\u2029c")},
        {QString(), QString()},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CDMKUtils::EscapeScriptString(c.text), c.expected) << c.text.toStdString();
        // The escape function adds no quotes of its own, so they are put around the result before
        // the scanner reads it as a literal.
        EXPECT_EQ(FindStringLiteralFault(u'"' + CDMKUtils::EscapeScriptString(c.text) + u'"'), QString());
    }
}

} // namespace
