#pragma once

#include <QString>

#include "AbstractProgressReporter.h"
#include "DialogBase.h"

class CDlgFTPProgress;
class CFormData;
class CSingleScriptInstaller;
class QCheckBox;
class QLineEdit;
class QPushButton;

// What the two download dialogs share: the form address, the folder edit
// with its chooser and "&Open Folder", the progress window the downloads
// report to, the help key and the progress answer that keeps the windows
// live. Escape and the close box do not end them; only the button with id 1
// does.
class CDownloadDialogBase : public CDialogBase,
                            public CAbstractFTPProgressControl,
                            public IFormSubmissionProgressReporter
{
    Q_OBJECT
public:
    enum EControlId : int {
        IDC_CLOSE = 1,
        IDC_FORM_URL = 7075,
        IDC_FOLDER = 7072,
        IDC_CHOOSE_FOLDER = 7029,
        IDC_DOWNLOAD = 7040,
        IDC_OPEN_FOLDER = 7046,
    };
    static constexpr unsigned IDS_SELECT_DOWNLOAD_FOLDER = 6996;
    static constexpr unsigned IDS_SELECT_FOLDER_FIRST = 6895;
    static constexpr unsigned IDS_COULD_NOT_CREATE_FOLDER = 6890;
    static constexpr const char* kLastFolderSetting = "LastDataDownloadFolder";
    // How long one progress answer lets pending events run, in milliseconds.
    static constexpr int kPumpSlice = 20;

    ~CDownloadDialogBase() override;

    CDlgFTPProgress* GetProgressWindow() const { return m_pProgress; }
    // The typed folder, resolved; false (told) for none or one that cannot
    // be taken.
    bool TakeFolder(QString& folder);

    void OnChooseFolder();
    void OnOpenFolder();
    virtual void OnDownload() = 0;
    void OnProgress(quint32 total, quint32 done, int& cancel) override;
    void reject() override;

protected:
    // The dialog's extra controls go between the folder row and the buttons.
    CDownloadDialogBase(unsigned templateId, const QString& formURL, CSingleScriptInstaller* installer,
                        CFormData* form, const QString& helpPage, QWidget* parent);
    // Builds the shared controls around the extra block (may be null) and
    // creates the progress window with its caption.
    void BuildDialog(QWidget* extra, const QString& progressCaption, const QString& closeText);
    // The cancel flag this dialog reports to its downloader.
    virtual int CancelFlag() const { return 0; }
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QString m_strFormURL;
    CSingleScriptInstaller* m_pInstaller; // borrowed
    CFormData* m_pForm;                   // borrowed
    CDlgFTPProgress* m_pProgress;         // owned
    QLineEdit* m_pFolder = nullptr;

private:
    QString m_strHelpPage;
};

// Downloads the submitted data files of an installed form, and optionally
// the uploaded attachments, into a folder.
class CDlgDownloadDataFile : public CDownloadDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6826;
    enum EDataControlId : int {
        IDC_REPLACE = 7060,
        IDC_TRUNCATE = 7061,
        IDC_ATTACHMENTS = 7059,
        IDC_ATTACHMENTS_INFO = 7094,
        IDC_UNICODE = 7058,
    };
    static constexpr unsigned IDS_PROGRESS_CAPTION = 7006;
    static constexpr const char* kHelpPage = "download-data-file-dlg.html";

    CDlgDownloadDataFile(const QString& formURL, CSingleScriptInstaller* installer, CFormData* form,
                         QWidget* parent = nullptr);
    ~CDlgDownloadDataFile() override;

    void OnDownload() override;
    // The progress window's Cancel: the running download stops.
    void OnCancel() override { m_nCancel = 1; }
    void reject() override;
    void OnAttachmentsInfo();

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int CancelFlag() const override { return m_nCancel; }

private:
    int m_nCancel = 0;
    QCheckBox* m_pReplace = nullptr;
    QCheckBox* m_pTruncate = nullptr;
    QCheckBox* m_pAttachments = nullptr;
    QCheckBox* m_pUnicode = nullptr;
};

// Downloads the form's server-side log into a folder.
class CDlgDownloadLog : public CDownloadDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6827;
    static constexpr const char* kHelpPage = "download-log-file-dlg.html";

    CDlgDownloadLog(const QString& formName, const QString& formURL, CSingleScriptInstaller* installer,
                    CFormData* form, QWidget* parent = nullptr);
    ~CDlgDownloadLog() override;

    void OnDownload() override;
    // A log download is short: Cancel of the progress window does nothing.
    void OnCancel() override {}

protected:
    bool OnInitDialog() override;

private:
    QString m_strFormName; // kept, not used
};

// Explains the attachment options of the data-file dialog.
class CDlgDownloadAttachments : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6825;
    static constexpr const char* kUploadText =
        "This form has file upload fields. Your visitors can upload files along with the form submission. "
        "The uploaded files are saved on the server. If you select 'Download file attachments' check box, "
        "these file attachments also are downloaded.";
    static constexpr const char* kTruncateText =
        "If you check the 'Truncate downloaded files from the server' check box, the files are removed from "
        "the server after download.";

    explicit CDlgDownloadAttachments(QWidget* parent = nullptr);
    ~CDlgDownloadAttachments() override;

protected:
    bool OnInitDialog() override;
};
