#pragma once

#include <QWidget>

class CInstallRecordArrayEx;
class CInstallRecordEx;
class CQletHyperLink;
class CQuillworksDoc;
class CToolButton;
class CXComboBox;
class CXEdit;
class CXStaticImage;
class CXStaticTitle;
class QLabel;

// The view of the installation maintenance mode: the installed form's
// installations by their form address, when the selected one was installed,
// and the maintenance tasks: back to the editor, the form page and its
// administration page in the browser, the submissions and the log in the data
// viewer or downloaded into a folder.
class CMaintenanceView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDD = 6822;
    enum EControlId : int {
        IDC_IMAGE = 7102,
        IDC_TITLE = 7103,
        IDC_MODIFY_GROUP = 7025,
        IDC_MODIFY = 7041,
        IDC_INSTALL_GROUP = 7024,
        IDC_INSTALL_LIST = 7065,
        IDC_INSTALLED_ON_LABEL = 7099,
        IDC_INSTALLED_ON = 7077,
        IDC_OPEN_FORM = 7045,
        IDC_OPEN_ADMIN = 7042,
        IDC_MORE_OPTIONS = 7160,
        IDC_QUICK_HELP = 7106,
        IDC_SUGGESTION = 7098,
    };
    // The "More options" menu and its commands.
    static constexpr unsigned IDM_VIEW_SUBMISSIONS = 7154;
    static constexpr int ID_VIEW_SUBMISSIONS = 7211;
    static constexpr int ID_VIEW_LOG = 7153;
    static constexpr int ID_DOWNLOAD_DATA_FILE = 7152;
    static constexpr int ID_DOWNLOAD_LOG = 7155;
    static constexpr unsigned IDS_TITLE = 6956;
    static constexpr const char* kHelpPage = "install-maint-page.html";
    static constexpr const char* kAdminPageQuery = "?bvn_adminpage=disp";
    static constexpr const char* kTimeFormat = "MMMM dd, yyyy  hh:mm AP";
    static constexpr const char* kNoSavedSubmissionsText =
        "For this form, the options to save form submissions on the server were not selected.\nIn order to "
        "view the form submissions, do the following:\nIn the 'Form processing options' page, select 'save "
        "form submissions to database' option \n or select 'save form submissions to file' option and then "
        "re-install the form. ";
    static constexpr const char* kNoLoggingText =
        "For this form, logging was not enabled.\nYou can enable logging in the 'Form processing options' "
        "page and re-install the form.";
    static constexpr const char* kNoDatabaseText =
        "For this form, the options to save form submissions to database was not selected.\nIn order to view "
        "the form submissions, do the following:\nIn the 'Form processing options' page, select 'save form "
        "submissions to database' option \n";
    static constexpr const char* kAdminPageDisabledText =
        "Form admin page was not enabled for this form. \nWhile uploading the form, enable Admin page in the "
        "Take the code->Admin Page step";
    static constexpr const char* kNotWebAddressText =
        "This form address cannot be opened: only web addresses (http or https) are opened.\n%1";

    // document is borrowed.
    explicit CMaintenanceView(CQuillworksDoc* document, QWidget* parent = nullptr);
    ~CMaintenanceView() override;

    void OnInitialUpdate();
    // Runs a command of the view or its menu; false for another id.
    bool OnCommand(int commandId);

    // The record of the selected installation; null without a selection.
    CInstallRecordEx* GetSelectedInstall() const;
    // The selected installation's form address; empty without a selection.
    QString GetSelectedFormURL() const;
    void RefreshInstallList();
    void SelectLastInstall();
    void OnInstallSelected();
    void OnOpenFormPage();
    void OnOpenAdminPage();
    void OnViewSubmissions();
    void OnDownloadDataFile();
    void OnViewLogFile();
    void OnDownloadLogFile();
    // F1 and "Quick Help": the view's help page.
    void ShowHelp();

    // An install time as the view writes it: local time, month names in
    // English; empty for a time that is not valid.
    static QString FormatInstallTime(const QDateTime& time);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // The selected record when it saves submissions somewhere; else null,
    // after the message when there is a selection.
    CInstallRecordEx* SelectedSavingInstall() const;
    CInstallRecordEx* SelectedLoggingInstall() const;
    // Opens a web address of ours; anything else is refused with a message.
    static void OpenWebAddress(const QString& address);

    CQuillworksDoc* m_pDocument;
    CInstallRecordArrayEx* m_pInstallRecords = nullptr; // the installer's
    CXStaticImage* m_pImage = nullptr;
    CXStaticTitle* m_pTitle = nullptr;
    CToolButton* m_pModify = nullptr;
    CXComboBox* m_pInstallList = nullptr;
    QLabel* m_pInstalledOnLabel = nullptr;
    CXEdit* m_pInstalledOn = nullptr;
    CToolButton* m_pOpenForm = nullptr;
    CToolButton* m_pOpenAdmin = nullptr;
    CToolButton* m_pMoreOptions = nullptr;
    CQletHyperLink* m_pQuickHelp = nullptr;
    CQletHyperLink* m_pSuggestion = nullptr;
};
