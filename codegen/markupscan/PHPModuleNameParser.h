#pragma once

#include <QString>

// Finds, in a PHP file chosen as an extension module, the name of the class
// derived from FM_ExtensionModule.
class CPHPModuleNameParser
{
public:
    virtual ~CPHPModuleNameParser();

    // 1 and the class name, or 0 with the reason in GetError.
    int GetModuleNameFromFile(const QString& path, QString& name);
    QString GetError() const { return m_strError; }

protected:
    int ParseModuleName(QString& name);

    QString m_strFileText;
    QString m_strError;
};
