#pragma once

#include "InstallWizPage.h"

class QLineEdit;
class QPlainTextEdit;

// The login of the MySQL database the form processor uses; also the body of
// the database-login dialog after the installed form failed to log in.
class CPageTTCDatabase : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5514;
    static constexpr const char* kIntro =
        "Please provide the MySql database details in this page. \r\nYou will need to get this information "
        "from your hosting service provider/server administrator";
    static constexpr const char* kErrorIntro = "There was an error logging in to the database: \n";

    explicit CPageTTCDatabase(CInstallWizData* data);
    ~CPageTTCDatabase() override;

    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    // Shown instead of the introduction; set before the page is created.
    void SetError(const QString& text) { m_strError = text; }
    // The message box's text for the error text (CR LF line ends).
    static QString MakeMessage(const QString& error);

protected:
    bool OnInitDialog() override;

private:
    QString m_strError;
    QLineEdit* m_pServer = nullptr;
    QLineEdit* m_pDatabase = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QPlainTextEdit* m_pMessage = nullptr;
};
