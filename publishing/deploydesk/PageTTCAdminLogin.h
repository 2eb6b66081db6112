/*
 * Declares the wizard page for the administration login, whose widget pointers stay null until
 * OnInitDialog has run.
 */
#pragma once

#include "InstallWizPage.h"

class QCheckBox;
class QLineEdit;

// The login of the form's administration page.
class CPageTTCAdminLogin : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5584;

    explicit CPageTTCAdminLogin(CInstallWizData* data);
    ~CPageTTCAdminLogin() override;

    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;

private:
    void ShowLoginControls();
    void OnEnableClicked();

    QCheckBox* m_pEnable = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pPassword = nullptr;
    // The widgets that appear and disappear with m_pEnable. Their Qt parents own them, so the list
    // must not delete them.
    QList<QWidget*> m_loginControls;
};
