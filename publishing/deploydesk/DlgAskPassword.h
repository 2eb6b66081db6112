#pragma once

#include <QString>

#include "DialogBase.h"

class CServerProfile;
class QCheckBox;
class QLineEdit;

// Asks for the FTP password of a server profile that keeps none.
class CDlgAskPassword : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 5488;

    explicit CDlgAskPassword(QWidget* parent = nullptr);
    ~CDlgAskPassword() override;

    void Init(const QString& server, const QString& user);
    QString GetPwd() const { return m_strPassword; }
    bool IsRemember() const { return m_bRemember; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString m_strServer;
    QString m_strUser;
    QString m_strPassword;
    bool m_bRemember = false;
    QLineEdit* m_pPassword = nullptr;
    QCheckBox* m_pRemember = nullptr;
};

// 1 when the profile has a password (asked for now if it kept none), 0 when
// the user cancelled. "Remember password" also stores it in the saved
// profile of that name.
int AskPasswordIfRequired(CServerProfile* profile);
