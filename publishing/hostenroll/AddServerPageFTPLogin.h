#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "AbstractProgressReporter.h"
#include "AddServerPage.h"

class CDlgFTPProgress;
class CFTPClient;
class CFolderList;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The FTP login page. Its login keeps a connection (client, progress window
// and the home folder's sub-folders) that the folder page borrows, so the
// folder tree and its tests use the connection of the last login. A login
// also looks for the web publish folder among the home folder's usual names.
class CAddServerPageFTPLogin : public CAddServerPage, public CAbstractFTPProgressControl
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1555;

    // What a login was made with: a change of any of it needs a new login.
    struct SLoginSignature
    {
        QString server;
        QString user;
        QString password;
        int passive = 0;
        int security = 0;
        bool operator==(const SLoginSignature&) const = default;
    };

    explicit CAddServerPageFTPLogin(CServerProfile* profile);
    ~CAddServerPageFTPLogin() override;

    void Load(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    // 1 when the login, the home folder and its listing worked. The
    // progress window's Cancel ends it (0, the window hidden). A login that
    // went unencrypted because the server offers no TLS is told on the page
    // (the progress window closes on success).
    int DoLogin();
    // The progress window's Cancel: the running login stops.
    void OnCancel() override;

    // The connection of the last login; null before the first.
    CFTPClient* GetClient() const { return m_pClient.get(); }
    CDlgFTPProgress* GetProgressWindow() const { return m_pProgress.get(); }
    CFolderList* GetFolderList() const { return m_pFolderList.get(); }
    QString GetHomeFolder() const { return m_strHomeFolder; }
    // Of the last successful login; none before it.
    const std::optional<SLoginSignature>& GetLoginSignature() const { return m_loginSignature; }

    // The folder names a web server usually publishes, in the order tried.
    static const QStringList& GeneralPublishFolderNames();

protected:
    bool OnInitDialog() override;

private:
    SLoginSignature GetControlsSignature() const;
    int GetCheckedSecurity() const;
    // The first usual publish folder under the home folder that passes the
    // folder test, else the home folder when it passes; empty when none
    // does. warning gets the passed test's warning, left what the tests
    // could not remove from the server.
    QString GuessPublishFolder(QString& warning, QStringList& left);
    void Cleanup();

    std::unique_ptr<CFTPClient> m_pClient;
    std::unique_ptr<CDlgFTPProgress> m_pProgress;
    std::unique_ptr<CFolderList> m_pFolderList;
    QString m_strHomeFolder;
    std::optional<SLoginSignature> m_loginSignature;

    QLineEdit* m_pServer = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QCheckBox* m_pRemember = nullptr;
    QCheckBox* m_pPassive = nullptr;
    QRadioButton* m_pSecurityPlain = nullptr;
    QRadioButton* m_pSecurityIfOffered = nullptr;
    QRadioButton* m_pSecurityRequired = nullptr;
    // The notice that the last login fell back to plain FTP; hidden
    // otherwise.
    QWidget* m_pUnencryptedNotice = nullptr;
};
