#pragma once

#include <QList>
#include <QString>

#include "QuilletPage.h"

class CFormData;
class CInstallRecordEx;
class CQletButton;
class CQletGroupBox;
class CQletHyperLink;
class CSingleScriptInstaller;
class CToolButton;
class CXComboBox;
class CXImageButton;
class QLabel;

// The last step of a form with server-side processing. Before the form is
// installed it offers the preview and the install wizard; afterwards it lists
// the installations and offers, for the chosen one, a re-installation or a
// fresh one, the code to embed, the online form page, the local output
// folder, the form maintenance view, hints when the form's mails do not
// arrive and a help link about switching logging off. Everything it shows
// comes from the document's installer; the page keeps nothing of its own.
// The controls stay centred at the top of the page.
class CPageTakeTheCode : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7699;

    enum EControlId : unsigned {
        IDC_BUTTON_COPY_CODE = 7641,
        IDC_BUTTON_OPEN_FORM = 7642,
        IDC_GROUP_TOP = 7681,
        IDC_GROUP_INSTALLED = 7682,
        IDC_STATIC_FORM = 7686,
        IDC_BUTTON_TAKE_THE_CODE = 7695,
        IDC_BUTTON_PREVIEW = 7697,
        IDC_STATIC_ALMOST_DONE = 7700,
        IDC_COMBO_INSTALLATIONS = 7701,
        IDC_BUTTON_REINSTALL = 7702,
        IDC_BUTTON_MAINTENANCE = 7703,
        IDC_BUTTON_OPEN_FOLDER = 7704,
        IDC_LINK_NO_EMAILS = 7716,
        IDC_LINK_DISABLE_LOGGING = 7717,
        IDC_BUTTON_REINSTALL_MENU = 7847,
    };
    // The drop-down menu of the button beside "Re-&install the form ...".
    static constexpr unsigned IDR_MENU_REINSTALL = 7845;
    static constexpr int ID_FRESH_INSTALL = 7846;
    // The main window's view of the installed form's maintenance.
    static constexpr quintptr kMaintenanceViewMode = 3;
    static constexpr const char* kLoggingHelpPage = "turn_logging_off_for_better_pe_2.html";

    // Both are borrowed: the form and the document's installer.
    CPageTakeTheCode(CFormData* formData, CSingleScriptInstaller* installer);
    ~CPageTakeTheCode() override;

    using CQuilletPage::Load;
    // Rebuilds the page from the installer.
    void Load(CAbstractDataStore* store) override;
    // 1 for a form with server-side processing.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    // The two links paint their own background.
    int IsControlHavingCustomCtlColor(unsigned id) override;

    // Shows the installation controls or the "Almost done!" text by whether
    // the form is installed, refills the list and selects the last
    // installation in it, then the hint links.
    void ShowInstalledOptions();
    // The selected installation (the installer's); null without a selection.
    CInstallRecordEx* GetSelectedInstallRec();
    // The logging link for the selected installation, then the e-mail link.
    void UpdateHelpLinks();
    // The e-mail link: shown for an installed form with a mail problem to
    // point at.
    void UpdateEmailIssueLink();
    // Refills the list alone; nothing is selected afterwards.
    void FilInstallations();
    // Whether there is a hint for mails that do not arrive; with showDialog
    // the hint is shown.
    bool CheckEmailIssueCases(bool showDialog);
    // Runs the wizard over the selected installation (reinstall: a
    // re-upload). An installation that cannot be updated in place, or no
    // selection, gets the full wizard from the last installation.
    void Reupload(bool reinstall);

    // The commands of the buttons and links.
    void OnPreview();
    void OnTakeTheCode();
    void OnReinstall();
    void OnFreshInstall();
    void OnOpenFormPage();
    void OnOpenOutputFolder();
    void OnCopyCode();
    void OnFormMaintenance();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;

private:
    CToolButton* NewToolButton(unsigned id, const QString& text, unsigned icon, int iconSize);
    CXImageButton* NewImageButton(unsigned id, const QString& text, const QString& picture);
    CQletHyperLink* NewLink(unsigned id, const QString& text, const QString& tooltip);
    // The installation controls, shown or hidden together.
    QList<QWidget*> InstalledControls() const;

    CQletHyperLink* m_pNoEmailsLink = nullptr;
    CToolButton* m_pOpenFolder = nullptr;
    CQletGroupBox* m_pInstalledGroup = nullptr;
    CQletGroupBox* m_pTopGroup = nullptr;
    CXComboBox* m_pInstallations = nullptr;
    CXImageButton* m_pTakeTheCode = nullptr;
    CToolButton* m_pReinstall = nullptr;
    CToolButton* m_pOpenForm = nullptr;
    CToolButton* m_pMaintenance = nullptr;
    CToolButton* m_pCopyCode = nullptr;
    CXImageButton* m_pPreview = nullptr;
    CToolButton* m_pReinstallMenu = nullptr;
    CQletHyperLink* m_pLoggingLink = nullptr;
    QLabel* m_pAlmostDone = nullptr;
    QLabel* m_pFormLabel = nullptr;
    CSingleScriptInstaller* m_pInstaller;
    CFormData* m_pFormData;
};
