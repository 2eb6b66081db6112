#pragma once

// The state of one install wizard run over the copy-code fixture's form and
// record, with no saved web sites or servers: each test starts from the
// profile files it writes.
#include <QFile>

#include "CopyCodeFixture.h"
#include "InstallWizData.h"
#include "ServerProfile.h"
#include "SingleScriptInstaller.h"
#include "WebsiteProfile.h"

class CInstallWizFixture : public CCopyCodeFixture
{
public:
    CInstallWizFixture() : m_installer(&m_form), m_data(&m_record, &m_form, &m_installer)
    {
        RemoveProfileFiles();
        m_data.LoadWebsiteProfiles();
    }
    ~CInstallWizFixture() { RemoveProfileFiles(); }

    static void RemoveProfileFiles()
    {
        QFile::remove(CWebsiteProfileArray::GetFilePath());
        QFile::remove(CServerProfileArray::GetFilePath());
    }
    // A form that sends its owner a mail and does nothing else on the
    // server.
    void SendMailOnly() { m_form.GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0); }

    CSingleScriptInstaller m_installer;
    CInstallWizData m_data;
};
