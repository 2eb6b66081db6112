/*
 * Builds the PHP text of the generated scripts. CPHPCoder makes single expressions such as
 * literals, variables and calls, and CPHPConfigCoder appends whole statements to the text of one
 * section. CConfigCoderArray owns the sections and joins them by index, so statements written late
 * can still come early in the script. Names are passed without "$", and arguments are pasted as
 * they stand, so a caller must quote plain text with MakeString first.
 */
#include "PHPCoder.h"

#include "InvalidArgException.h"
#include "LineEnd.h"
#include "StringUtils.h"

// --- CPHPCoder ---

CPHPCoder::~CPHPCoder() = default;

QString CPHPCoder::EscapeDoubleQuotedString(const QString& text)
{
    // Text without a special character is returned as it is, which saves building a new string.
    if (!CStringUtils::ContainsAnyOf(text, u"\\\"$"))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The text a$b becomes a\$b, so PHP does not look for a variable named b.
        if (c == u'\\' || c == u'"' || c == u'$')
            out += u'\\';
        out += c;
    }
    return out;
}

QString CPHPCoder::MakeConditionString(const QString& code)
{
    QString escaped;
    escaped.reserve(code.size() + 8);
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // A backslash and the character after it are copied as a pair. EscapeDoubleQuotedString
        // would double the backslash here and so change code that is escaped already. In $a ==
        // \"5\" only the "$" gains a backslash, and both quote pairs stay.
        if (c == u'\\') {
            escaped += c;
            // A backslash at the very end has no partner and is doubled; alone it would escape the
            // closing quote.
            escaped += i + 1 < code.size() ? code.at(++i) : c;
        } else {
            if (c == u'"' || c == u'$')
                escaped += u'\\';
            escaped += c;
        }
    }
    return u'"' + escaped + u'"';
}

QString CPHPCoder::EscapeSingleQuotedString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    AppendSingleQuoted(out, text);
    return out;
}

void CPHPCoder::AppendSingleQuoted(QString& out, const QString& text)
{
    // "$" needs no escape here, because PHP does not interpolate in single quotes. The text it's
    // becomes it\'s, so the quote cannot end the literal.
    for (const QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\r')
            continue;
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\'')
            out += QLatin1String("\\'");
        else
            out += c;
    }
}

QString CPHPCoder::MakeString(const QString& text)
{
    return u'"' + EscapeDoubleQuotedString(text) + u'"';
}

QString CPHPCoder::MakeVariable(const QString& name)
{
    return u'$' + name;
}

QString CPHPCoder::ArgString(const CStringArrayEx* arguments)
{
    QString list;
    AppendArguments(list, arguments);
    return list;
}

void CPHPCoder::AppendArguments(QString& out, const CStringArrayEx* arguments)
{
    // Marks where the new arguments begin, so that the trimming below cannot remove commas that
    // were in out before the call.
    const qsizetype start = out.size();
    if (arguments) {
        for (const QString& argument : *arguments) {
            out += argument;
            out += u',';
        }
    }
    qsizetype end = out.size();
    // Removes the comma after the last argument and also those left by empty arguments at the end:
    // "a" and two empty strings give "a,,,", which is cut to "a".
    while (end > start && out.at(end - 1) == u',')
        --end;
    out.truncate(end);
}

QString CPHPCoder::CallFunction(const QString& object, const QString& function, CStringArrayEx* arguments)
{
    QString call;
    if (!object.isEmpty())
        call = u'$' + object + QStringLiteral("->");
    return call + function + u'(' + ArgString(arguments) + u')';
}

QString CPHPCoder::CallFunction(const QString& object, const QString& function, QString a1, QString a2,
                                QString a3)
{
    CStringArrayEx arguments;
    for (const QString& argument : {a1, a2, a3}) {
        // Empty arguments are dropped wherever they stand, so a later one moves forward: with a1
        // empty, a2 becomes the first argument of the call.
        if (!argument.isEmpty())
            arguments.append(argument);
    }
    return CallFunction(object, function, &arguments);
}

QString CPHPCoder::GetFileExtension()
{
    return QStringLiteral("php");
}

QString CPHPCoder::PutInsideServerSideProc(const QString& code)
{
    // The line end after the opening tag is required, since PHP expects white space there. Nothing
    // follows the closing tag, as any text outside the tags would be sent as output.
    return QStringLiteral("<?PHP") + kLineEnd + code + kLineEnd + QStringLiteral("?>");
}

// --- CPHPConfigCoder ---

CPHPConfigCoder::~CPHPConfigCoder() = default;

void CPHPConfigCoder::AppendLine(const QString& line)
{
    m_strCode += line;
    m_strCode += kLineEnd;
}

void CPHPConfigCoder::CreateObject(const QString& variable, const QString& className,
                                   CStringArrayEx* arguments)
{
    AppendLine(u'$' + variable + QStringLiteral(" =  new ") + className + u'(' +
               CPHPCoder::ArgString(arguments) + QStringLiteral(");"));
}

// A configuration script has a call or more for every element of the form:
// written straight into the script.
void CPHPConfigCoder::CallMethod(const QString& object, const QString& method, CStringArrayEx* arguments)
{
    m_strCode += u'$';
    m_strCode += object;
    m_strCode += QLatin1String("->");
    m_strCode += method;
    m_strCode += u'(';
    CPHPCoder::AppendArguments(m_strCode, arguments);
    m_strCode += QLatin1String(");");
    m_strCode += kLineEnd;
}

void CPHPConfigCoder::CallMethod(const QString& object, const QString& method, QString argument)
{
    // An empty argument gives a call with empty parentheses, because its comma is trimmed away.
    CStringArrayEx arguments{argument};
    CallMethod(object, method, &arguments);
}

void CPHPConfigCoder::AddModule(const QString& moduleVariable)
{
    // Writes, for example, "$formproc_obj->addModule($autoresp);". Both objects must have been
    // created earlier in the joined script, and a blank line then closes the module's block.
    CallMethod(QStringLiteral("formproc_obj"), QStringLiteral("addModule"), u'$' + moduleVariable);
    m_strCode += kLineEnd;
}

QString CPHPConfigCoder::MakeString(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 10);
    quoted += u'\'';
    CPHPCoder::AppendSingleQuoted(quoted, text);
    quoted += u'\'';
    return quoted;
}

QString CPHPConfigCoder::MakeVariable(const QString& name)
{
    return u'$' + name;
}

void CPHPConfigCoder::IncludeFile(const QString& path, bool relative)
{
    QString target;
    if (relative) {
        // A relative path is tied to the folder of the script, so the include does not depend on
        // the working directory. "./contact-lib.php" becomes dirname(__FILE__)."/contact-lib.php".
        QString rest = path;
        if (rest.startsWith(QStringLiteral("./")))
            rest = rest.mid(2);
        target = QStringLiteral("dirname(__FILE__).\"/") + CPHPCoder::EscapeDoubleQuotedString(rest) + u'"';
    } else {
        target = u'"' + CPHPCoder::EscapeDoubleQuotedString(path) + u'"';
    }
    AppendLine(QStringLiteral("require_once(") + target + QStringLiteral(");"));
}

QString CPHPConfigCoder::MakeArray(const QString& items)
{
    // The items must be finished PHP expressions, already separated by commas.
    return QStringLiteral("array(") + items + u')';
}

void CPHPConfigCoder::AddComment(const QString& text)
{
    AppendLine(QStringLiteral("/*"));
    AppendLine(text);
    AppendLine(QStringLiteral("*/"));
}

void CPHPConfigCoder::AddCode(const QString& code)
{
    m_strCode += kLineEnd + code + kLineEnd;
}

QString CPHPConfigCoder::GetLanguageName()
{
    return QStringLiteral("PHP");
}

QString CPHPConfigCoder::GetCode()
{
    return m_strCode;
}

// --- CConfigCoderArray ---

CConfigCoderArray::CConfigCoderArray(int count, int languageKind)
{
    // Another language leaves the array empty, and GetAt then throws for every index.
    if (languageKind != eLanguagePHP)
        return;
    for (int i = 0; i < count; ++i)
        m_arrSections.append(new CPHPConfigCoder);
}

CConfigCoderArray::~CConfigCoderArray()
{
    // The sections are deleted here, so pointers obtained from GetAt are valid only as long as the
    // array lives.
    qDeleteAll(m_arrSections);
}

IServerSideConfigCoder* CConfigCoderArray::GetAt(int index) const
{
    if (index < 0 || index >= m_arrSections.size())
        throw CInvalidArgException("CConfigCoderArray index out of range");
    return m_arrSections.at(index);
}

QString CConfigCoderArray::GetSectionsCode() const
{
    // The index alone decides the order between sections; within a section the order of the calls
    // is kept.
    QString code;
    for (IServerSideConfigCoder* section : m_arrSections)
        code += section->GetCode();
    return code;
}
