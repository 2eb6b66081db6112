/*
 * Takes a PHP file's text and walks back from the base class name to the class declared on it,
 * handing back that name only if it is an identifier. GetModuleNameFromFile loads the text into
 * m_strFileText, which ParseModuleName then searches; either one leaves its reason in m_strError
 * when it returns 0. CheckModuleFile judges the path alone and reads nothing.
 */
#include "PHPModuleNameParser.h"

#include "StringUtils.h"
#include "Utils.h"

CPHPModuleNameParser::~CPHPModuleNameParser() = default;

QString CPHPModuleNameParser::CheckModuleFile(const QString& path)
{
    // Lower-cased so that "Module.PHP" passes as well; the extension is compared with its dot.
    const QString extension = CUtils::GetFileExtension(path).toLower();
    if (extension != QLatin1String(".php") && extension != QLatin1String(".inc"))
        return QStringLiteral("Only .php and .inc files can be extension modules");
    if (CUtils::GetFileNameOfPath(path).startsWith(u'.'))
        return QStringLiteral("A hidden file (its name starts with \".\") cannot be an extension module");
    return QString();
}

bool CPHPModuleNameParser::IsValidClassName(const QString& name)
{
    if (name.isEmpty() || (name.at(0) >= u'0' && name.at(0) <= u'9'))
        return false;
    // Letters of any script pass, but only ASCII digits: "Mod2" is valid, "2Mod" and "My-Mod" are
    // not.
    for (const QChar c : name) {
        const bool digit = c >= u'0' && c <= u'9';
        if (!(c.isLetter() || digit || c == u'_'))
            return false;
    }
    return true;
}

int CPHPModuleNameParser::GetModuleNameFromFile(const QString& path, QString& name)
{
    m_strFileText.clear();
    QString error;
    if (!CUtils::ReadFileToString(path, m_strFileText, &error)) {
        m_strError = error;
        return 0;
    }
    return ParseModuleName(name);
}

int CPHPModuleNameParser::ParseModuleName(QString& name)
{
    const qsizetype found = m_strFileText.indexOf(QLatin1String("FM_ExtensionModule"));
    if (found < 0) {
        m_strError = QStringLiteral("Could not find a class derived from FM_ExtensionModule in this file");
        return 0;
    }
    // Walk back from the base class name: "class <Name> extends FM_ExtensionModule".
    int position = int(found) - 1;
    QString following;
    // Nothing else here moves position, so the loop relies on GetWordBefore to step it back. For
    // "class Foo extends FM_ExtensionModule" the words come as "extends", "Foo", "class".
    while (position >= 0) {
        const QString word = CStringUtils::GetWordBefore(m_strFileText, position);
        if (word.compare(QLatin1String("class"), Qt::CaseInsensitive) == 0) {
            // The word read just before "class" is the one after it in the file, "Foo" in that
            // example. It is empty when "class" stands directly before the base name.
            const QString module = following.trimmed();
            if (module.isEmpty())
                break;
            // The name becomes PHP code: anything but an identifier is no
            // class.
            if (!IsValidClassName(module)) {
                m_strError =
                    QStringLiteral("Could not find a class derived from FM_ExtensionModule in this file");
                return 0;
            }
            name = module;
            return 1;
        }
        following = word;
    }
    m_strError = QStringLiteral("Could not find an extension module in this file");
    return 0;
}
