#include "FormulaCheck.h"

#include <muParser.h>

#include <string>
#include <vector>

#include "ElementCodeGen.h"
#include "ElementContainerIntf.h"
#include "FormElement.h"

IFormulaTokenReceiver::~IFormulaTokenReceiver() = default;

namespace {

// The check only parses: callbacks of the program's functions are never
// asked for a value that matters, so they all give 0.
mu::value_type NoValue1(mu::value_type)
{
    return 0;
}
mu::value_type NoValue2(mu::value_type, mu::value_type)
{
    return 0;
}
mu::value_type NoValue3(mu::value_type, mu::value_type, mu::value_type)
{
    return 0;
}
mu::value_type NoValueStr(const mu::char_type*, mu::value_type)
{
    return 0;
}
mu::value_type LogicalNot(mu::value_type value)
{
    return value == 0 ? 1 : 0;
}

// The functions of the page's calculation script, by argument count.
void DefineFormulaFunctions(mu::ParserBase& parser)
{
    parser.DefineFun("if_else", NoValue3);
    parser.DefineFun("ceil", NoValue1);
    parser.DefineFun("floor", NoValue1);
    parser.DefineFun("round", NoValue2);
    parser.DefineFun("pow", NoValue2);
    parser.DefineFun("perc_of", NoValue2);
    parser.DefineFun("find_perc", NoValue2);
    parser.DefineFun("days_between", NoValue2);
    parser.DefineFun("days_from_today", NoValue1);
    parser.DefineFun("age", NoValue1);
    parser.DefineFun("format_currency", NoValue2);
    parser.DefineFun("is_checked", NoValue1);
    parser.DefineFun("is_checked_grp", NoValueStr);
    parser.DefineFun("map_to_number", NoValueStr);
    parser.DefineFun("is_empty", NoValue1);
}

void DefineNotOperator(mu::ParserBase& parser)
{
    parser.DefineInfixOprt("!", LogicalNot, 4, true);
}

// The formula as the parser reads it (UTF-8) with the character index of
// every byte, to turn the parser's byte positions into character indexes.
class CUtf8Formula
{
public:
    explicit CUtf8Formula(const QString& text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length =
                text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                                       : 1;
            const QByteArray bytes = QStringView(text).mid(i, length).toUtf8();
            m_bytes.append(bytes.constData(), static_cast<size_t>(bytes.size()));
            m_charAt.insert(m_charAt.end(), static_cast<size_t>(bytes.size()), static_cast<int>(i));
            i += length;
        }
        m_charAt.push_back(static_cast<int>(text.size()));
    }

    const std::string& Bytes() const { return m_bytes; }
    int Size() const { return static_cast<int>(m_bytes.size()); }
    // Past the end (the parser reads one blank more) is the end.
    int CharIndex(int byte) const
    {
        if (byte < 0) {
            return byte;
        }
        return byte < Size() ? m_charAt[static_cast<size_t>(byte)] : m_charAt.back();
    }

private:
    std::string m_bytes;
    std::vector<int> m_charAt;
};

// The parser of the formula check: the parser's own functions and constants
// cut down to those formulas may use, with the program's functions and "!".
// Every name it reads becomes a variable, so that its token reader reports
// each occurrence with its place (OnDetectVar).
class CFormulaParser : public mu::Parser
{
public:
    CFormulaParser(const CUtf8Formula& formula, IFormulaTokenReceiver* receiver)
        : m_formula(formula), m_pReceiver(receiver)
    {
        // The base defines more (sinh, exp, log10, ...) than the page's
        // calculation script knows.
        ClearFun();
        ClearConst();
        DefineFun("sin", mu::MathImpl<mu::value_type>::Sin);
        DefineFun("cos", mu::MathImpl<mu::value_type>::Cos);
        DefineFun("tan", mu::MathImpl<mu::value_type>::Tan);
        DefineFun("asin", mu::MathImpl<mu::value_type>::ASin);
        DefineFun("acos", mu::MathImpl<mu::value_type>::ACos);
        DefineFun("atan", mu::MathImpl<mu::value_type>::ATan);
        DefineFun("log", mu::MathImpl<mu::value_type>::Log);
        DefineFun("sqrt", mu::MathImpl<mu::value_type>::Sqrt);
        DefineFun("abs", mu::MathImpl<mu::value_type>::Abs);
        DefineFun("sum", mu::MathImpl<mu::value_type>::Sum);
        DefineFun("avg", mu::MathImpl<mu::value_type>::Avg);
        DefineFun("min", mu::MathImpl<mu::value_type>::Min);
        DefineFun("max", mu::MathImpl<mu::value_type>::Max);
        DefineConst("_pi", 3.141592653589793);
        DefineConst("_e", 2.718281828459045);
        DefineFormulaFunctions(*this);
        DefineNotOperator(*this);
        SetVarFactory(&CFormulaParser::CreateVariable, this);
    }

    // Lists the variables of the whole formula; throws the parser's error.
    void Check()
    {
        // The first reading makes every name read a variable (through the
        // factory, which does not say where the name stands); the second
        // reads the same tokens and reports each name where it stands.
        SetExpr(m_formula.Bytes());
        try {
            GetUsedVar();
        } catch (const mu::ParserError&) {
            // The second reading stops at the same place.
        }
        m_bReporting = true;
        SetExpr(m_formula.Bytes());
        try {
            GetUsedVar();
        } catch (const mu::ParserError& error) {
            const int pos = error.GetPos();
            ReportFunctionsBefore(pos >= 0 && pos < m_formula.Size() ? pos : m_formula.Size());
            throw;
        }
        ReportFunctionsBefore(m_formula.Size());
    }

    void OnDetectVar(mu::string_type* expr, int& start, int& end) override
    {
        if (!m_bReporting || m_pReceiver == nullptr) {
            return;
        }
        ReportFunctionsBefore(start);
        const std::string name = expr->substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        m_pReceiver->OnName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                            m_formula.CharIndex(start), m_formula.CharIndex(end));
        m_nScanned = end;
    }

private:
    static mu::value_type* CreateVariable(const mu::char_type*, void* data)
    {
        return &static_cast<CFormulaParser*>(data)->m_dVariable;
    }

    bool IsNameChar(char c) const
    {
        return c != 0 && std::char_traits<char>::find(ValidNameChars(),
                                                      std::char_traits<char>::length(ValidNameChars()), c);
    }

    // The token reader says nothing about function names, so the text read
    // since the last report is searched for them as the reader finds them:
    // a name of a defined function directly followed by "(", outside string
    // literals, not a number.
    void ReportFunctionsBefore(int limit)
    {
        if (m_pReceiver == nullptr) {
            return;
        }
        const std::string& text = m_formula.Bytes();
        const int size = m_formula.Size();
        int i = m_nScanned;
        while (i < limit) {
            const char c = text[static_cast<size_t>(i)];
            if (c == '"') {
                // A string ends at the next quote without a backslash before it.
                size_t close = static_cast<size_t>(i) + 1;
                while ((close = text.find('"', close)) != std::string::npos && text[close - 1] == '\\') {
                    ++close;
                }
                i = close == std::string::npos ? size : static_cast<int>(close) + 1;
                continue;
            }
            if (!IsNameChar(c)) {
                ++i;
                continue;
            }
            int end = i;
            while (end < size && IsNameChar(text[static_cast<size_t>(end)])) {
                ++end;
            }
            const std::string name = text.substr(static_cast<size_t>(i), static_cast<size_t>(end - i));
            if ((c < '0' || c > '9') && end < size && text[static_cast<size_t>(end)] == '(' &&
                GetFunDef().count(name) != 0) {
                m_pReceiver->OnToken(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                                     m_formula.CharIndex(i), m_formula.CharIndex(end));
            }
            i = end;
        }
        if (i > m_nScanned) {
            m_nScanned = i;
        }
    }

    const CUtf8Formula& m_formula;
    IFormulaTokenReceiver* m_pReceiver;
    bool m_bReporting = false;
    int m_nScanned = 0; // bytes searched for function names so far
    mu::value_type m_dVariable = 0;
};

// The parser's message with its byte position given as a character index.
QString ErrorMessage(const mu::ParserError& error, const CUtf8Formula& formula)
{
    std::string message = error.GetMsg();
    if (error.GetPos() >= 0 && error.GetCode() != mu::ecGENERIC && error.GetCode() != mu::ecUNDEFINED) {
        message =
            mu::ParserError(error.GetCode(), formula.CharIndex(error.GetPos()), error.GetToken()).GetMsg();
    }
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

} // namespace

void CFormulaVariables::OnToken(const QString& /*token*/, int /*start*/, int /*end*/) {}

void CFormulaVariables::OnName(const QString& name, int /*start*/, int /*end*/)
{
    m_names.append(name);
}

bool CollectFormulaVariables(const QString& formula, CFormulaVariables& variables)
{
    QString error;
    CheckFormula(formula, &variables, error);
    return true;
}

QString NormalizeFormulaElementNames(const QString& formula)
{
    QString text = formula;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0) {
            break;
        }
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            break;
        }
        // ASCII only: the parser's names are made of ASCII letters, digits
        // and "_".
        for (qsizetype i = open; i <= close; ++i) {
            const char16_t c = text.at(i).unicode();
            const bool keep =
                (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
            if (!keep) {
                text[i] = QLatin1Char('_');
            }
        }
        from = close + 1;
    }
    return text;
}

bool CheckFormula(const QString& formula, IFormulaTokenReceiver* receiver, QString& error)
{
    int errorPos = -1;
    return CheckFormula(formula, receiver, error, errorPos);
}

bool CheckFormula(const QString& formula, IFormulaTokenReceiver* receiver, QString& error, int& errorPos)
{
    error.clear();
    errorPos = -1;
    const CUtf8Formula text(NormalizeFormulaElementNames(formula));
    try {
        CFormulaParser parser(text, receiver);
        parser.Check();
    } catch (const mu::ParserError& parseError) {
        error = ErrorMessage(parseError, text);
        errorPos = parseError.GetPos() >= 0 ? text.CharIndex(parseError.GetPos()) : -1;
    }
    return true;
}

// ---------------------------------------------------------------------------
// CFormulaToJSCode

CFormulaToJSCode::CFormulaToJSCode(const QString& formName, IElementContainer* container,
                                   const QString& fieldName, IElementCodeGen* writer)
    : m_strFormName(formName), m_pContainer(container), m_strFieldName(fieldName), m_pWriter(writer)
{
}

CFormulaToJSCode::~CFormulaToJSCode() = default;

bool CFormulaToJSCode::Convert(const QString& formula, QString& out)
{
    QString error;
    CheckFormula(formula, this, error);
    out = formula;
    return m_updates.ApplyUpdates(&out) != 0;
}

void CFormulaToJSCode::OnToken(const QString& /*token*/, int /*start*/, int /*end*/) {}

void CFormulaToJSCode::OnName(const QString& name, int /*start*/, int /*end*/)
{
    CFormElement* element = m_pContainer != nullptr ? m_pContainer->GetElementByName(name) : nullptr;
    if (element != nullptr && element->GetName() == name) {
        return;
    }
    if (m_pWriter != nullptr) {
        m_pWriter->AddError(
            QStringLiteral("Calculation field '%1': the form element '%2' is used in the formula; "
                           "but '%2' does not exist in the form. \nPlease update the formula. "
                           "\nNote: The field names are case-sensitive.")
                .arg(m_strFieldName, name));
    }
}
