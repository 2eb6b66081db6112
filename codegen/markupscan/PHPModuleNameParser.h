#pragma once

#include <QString>

// Finds, in a PHP file chosen as an extension module, the name of the class
// derived from FM_ExtensionModule.
class CPHPModuleNameParser
{
public:
    virtual ~CPHPModuleNameParser();

    // Empty when the file may be an extension module, else why not: only a
    // ".php" or ".inc" file whose own name does not start with "." is copied
    // onto the server as code. The file is copied from its own folder, so the
    // folders above it count for nothing (a module kept under
    // "~/.local/share" is as good as any).
    static QString CheckModuleFile(const QString& path);

    // 1 and the class name, or 0 with the reason in GetError; a name that is
    // no identifier (IsValidClassName) is no class.
    int GetModuleNameFromFile(const QString& path, QString& name);
    // True for an identifier: letters, digits and "_", no leading digit.
    static bool IsValidClassName(const QString& name);
    QString GetError() const { return m_strError; }

protected:
    int ParseModuleName(QString& name);

    QString m_strFileText;
    QString m_strError;
};
