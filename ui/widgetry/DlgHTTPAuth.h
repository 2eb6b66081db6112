#pragma once

#include <QString>

#include "DialogBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// Asks for the user name and password a web site wants. The values can be
// remembered per host in the user settings ("httpuser_" + host in plain,
// "httppwd_" + host enciphered) and fill the fields the next time.
class CDlgHTTPAuth : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2584;
    // Shown above any error while the address is plain http.
    static constexpr const char* kPlainHttpWarning =
        "This connection is not encrypted (http): the user name and password travel unencrypted.";

    CDlgHTTPAuth(const QString& address, QWidget* parent);
    ~CDlgHTTPAuth() override;

    void SetErrorMsg(const QString& message) { m_strErrorMsg = message; }
    QString GetUserNameW() const { return m_strUserName; }
    QString GetPassword() const { return m_strPassword; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString MessageText() const;

    QString m_strErrorMsg;
    QString m_strAddress;
    QString m_strHost;
    QString m_strPassword;
    QString m_strUserName;
    QCheckBox* m_pRemember = nullptr;
    QLabel* m_pMessage = nullptr;
    QLineEdit* m_pPasswordEdit = nullptr;
    QLineEdit* m_pUserNameEdit = nullptr;
};
