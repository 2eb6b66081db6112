#pragma once

#include <QString>

#include <memory>

class CFormData;
class CInUseLock;
class QProcess;
class QTemporaryDir;

// The preview of a form: generated as an installation would generate it
// (one script), with settings of its own (no administration page, no SMTP,
// passwords in plain, a sender and database login of the preview's own),
// into a private folder. A page without server-side processing opens in the
// desktop's browser; a PHP page is served by PHP's built-in server on
// 127.0.0.1 (a child process of this control, stopped by the next preview
// and with the control, and ended by the system when the program ends in any
// way), whose mail goes nowhere.
class CPreviewControl
{
public:
    explicit CPreviewControl(CFormData* form);
    CPreviewControl(const CPreviewControl&) = delete;
    CPreviewControl& operator=(const CPreviewControl&) = delete;
    virtual ~CPreviewControl();

    // 1 when the private folder was made; the control is usable then. The
    // folder is marked in use for the control's life.
    int Init();
    // Removes the preview folders that no live program uses (left by a
    // program that ended abnormally); the number removed.
    static int RemoveStaleFolders();
    // Generates the preview and shows it; failures are told to the user.
    // Nonzero when the page was handed to the browser.
    int ShowPreview();
    // Generates the preview; path receives the form page's path (".html"
    // without server-side processing, else ".php"). Nonzero on success,
    // else GetErrors tells why.
    int GeneratePreview(QString& path);
    QString GetErrors() const { return m_strErrors; }
    // The address the running server shows the page at; empty when none runs.
    QString GetServedAddress() const { return m_strServedAddress; }

    static constexpr const char* kNoPhpText =
        "The preview of a form with server-side processing runs the form on this computer with PHP's "
        "command-line program (php), which was not found.\nInstall PHP's command-line program (the package "
        "php-cli) and show the preview again.";

private:
    void StopServer();
    // Serves the folder and returns the page's address; empty on failure
    // (the reason in m_strErrors).
    QString Serve(const QString& pagePath);

    CFormData* m_pForm; // borrowed
    std::unique_ptr<QTemporaryDir> m_pFolder;
    // Released before the folder goes.
    std::unique_ptr<CInUseLock> m_pLock;
    std::unique_ptr<QProcess> m_pServer;
    QString m_strErrors;
    QString m_strServedAddress;
};
