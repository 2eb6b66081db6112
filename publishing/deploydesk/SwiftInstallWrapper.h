#pragma once

#include <QString>

class CInstallWizData;
class QWidget;

// Carries out an automatic installation of a generated form on the web
// server of a server profile. So far only what the install wizard's facade
// calls: the re-install of an unchanged installation.
class CSwiftInstallWrapper
{
public:
    explicit CSwiftInstallWrapper(QWidget* parent);
    CSwiftInstallWrapper(const CSwiftInstallWrapper&) = delete;
    CSwiftInstallWrapper& operator=(const CSwiftInstallWrapper&) = delete;
    virtual ~CSwiftInstallWrapper();

    // 0 the install profile's server no longer exists, 1 failed,
    // 2 cancelled, 3 installed.
    int ReInstall(CInstallWizData* data);
    QString GetErrorLog() const { return m_strErrorLog; }

private:
    QWidget* m_pParent;
    QString m_strErrorLog;
};
