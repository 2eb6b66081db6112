#pragma once

#include <QString>

#include "DialogBase.h"

class CServerEmailSettings;
class CSolutionSearchLink;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The SMTP server of the form's mails, edited in place; after the installed
// form reported a mail error it also shows the error, the sender to correct
// and the switch that turns SMTP on or off.
class CDlgSMTPSettings : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 5521;
    static constexpr const char* kHelpPage = "smtp-settings-dlg.html";
    static constexpr const char* kIntro = "Please enter your SMTP account details below";
    static constexpr const char* kErrorIntro = "There was an error with SMTP settings:\r\n";
    // The same dialog after an error while the mails go without SMTP (a
    // refused sender): nothing there is about SMTP.
    static constexpr const char* kMailTitle = "Email Settings";
    static constexpr const char* kMailErrorIntro = "There was an error with the email settings:\r\n";

    CDlgSMTPSettings(CServerEmailSettings* settings, QWidget* parent = nullptr);
    ~CDlgSMTPSettings() override;

    void SetError(const QString& text) { m_strError = text; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateControls();
    void OnAuthClicked();

    CServerEmailSettings* m_pSettings;
    QString m_strError;
    QPlainTextEdit* m_pMessage = nullptr;
    QLineEdit* m_pFrom = nullptr;
    QCheckBox* m_pUseSMTP = nullptr;
    QLineEdit* m_pHost = nullptr;
    QSpinBox* m_pPort = nullptr;
    QCheckBox* m_pAuth = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QList<QWidget*> m_serverControls;
    QList<QWidget*> m_authControls;
    CSolutionSearchLink* m_pSolutionLink = nullptr;
};
