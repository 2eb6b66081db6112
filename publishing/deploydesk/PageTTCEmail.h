#pragma once

#include "InstallWizPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sender of the form's mails and the SMTP server that sends them.
class CPageTTCEmail : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5512;

    explicit CPageTTCEmail(CInstallWizData* data);
    ~CPageTTCEmail() override;

    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    // "forms@" and the web site's host without "www.", when that host is a
    // mail domain; empty otherwise.
    static QString ProposeFromAddress(const QString& websiteName);
    // The warning shown under a sender whose domain is an IP address or a
    // single host name, which the installed form refuses.
    static constexpr const char* kNoMailDomainWarning =
        "The installed form will refuse this address: its domain is an IP address or a single host name. "
        "Use an address on your website's mail domain.";

protected:
    bool OnInitDialog() override;

private:
    void OnAddressBook();
    void OnSMTPSettings();
    void UpdateSMTPButton();
    void UpdateFromWarning();

    QLineEdit* m_pFrom = nullptr;
    QLabel* m_pFromWarning = nullptr;
    QCheckBox* m_pUseSMTP = nullptr;
    QPushButton* m_pSMTPSettings = nullptr;
};
