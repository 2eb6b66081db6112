/*
 * Starts the install wizard for the form and offers tools for the installation picked in a combo
 * box. ShowInstalledOptions is the central refresh: it shows or hides the tools, refills the list
 * from the installer's records, selects the last installation and updates the two help links. It
 * has to run after each wizard call, because the wizard can replace records that the list refers
 * to. The tools look up the selected record at the moment of the click and do not keep it.
 * Requests such as preview, saving and switching the view go to the main window.
 */
#include "PageTakeTheCode.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "BusyCounter.h"
#include "CommonUIUtils.h"
#include "DlgNoEmailTroubleshoot.h"
#include "FormData.h"
#include "FormMaintUtil.h"
#include "IconTable.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizardFacade.h"
#include "MainWindowRequests.h"
#include "MenuTable.h"
#include "Opener.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "ServerSideData.h"
#include "SingleScriptInstaller.h"
#include "Utils.h"
#include "XComboBox.h"

namespace {
// The two rows of buttons have to fit in this width. Two tool buttons with their spacing take 210
// + 16 + 210 = 436 pixels and the two picture buttons 200 + 20 + 200 = 420, which leaves at least
// 34 for margins and frame.
constexpr int kTakeCodeColumnWidth = 470;
constexpr int kImageButtonWidth = 200;
constexpr int kImageButtonHeight = 46;
constexpr int kToolButtonWidth = 210;
constexpr int kToolButtonHeight = 32;
// Taken off the width of the reinstall button, which becomes 210 - 22 = 188. Placed side by side
// without spacing, the two buttons are as wide as one ordinary tool button.
constexpr int kMenuButtonWidth = 22;
constexpr int kSmallIconSize = 16;
constexpr int kOpenFormIconSize = 24;
// The icons of the tool buttons.
constexpr unsigned kReinstallIcon = 2365;
constexpr unsigned kOpenFolderIcon = 2367;
constexpr unsigned kOpenFormIcon = 2371;
constexpr unsigned kCopyCodeIcon = 2303;
constexpr unsigned kMaintenanceIcon = 2372;
constexpr unsigned kMenuIcon = 2292;
// The picture of "Fresh Install ..." in the drop-down menu.
constexpr unsigned kFreshInstallIcon = 2317;

// Describes the drop-down menu of the reinstall button. The menu must be registered before
// OnInitDialog attaches it by its id, and its command id is answered in OnCommand.
void RegisterTakeTheCodeMenu()
{
    BvnRegisterMenus({
        {CPageTakeTheCode::IDR_MENU_REINSTALL,
         {SMenuItem::SubMenu("Menu",
                             {SMenuItem::Command("Fresh Install ...", CPageTakeTheCode::ID_FRESH_INSTALL)})}},
    });
}

// Registered when the library loads.
[[maybe_unused]] const bool s_takeTheCodeMenuRegistered = (RegisterTakeTheCodeMenu(), true);

// Only a web page's address is handed on: the text comes from the project
// file, and the opener would also open local files.
bool IsWebPageAddress(const QString& text)
{
    // QUrl turns the scheme into lower case, so capitals in it do not matter. A text without a
    // scheme is refused, as are a file address, an address without a host and an empty text.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}
} // namespace

// Both pointers are kept but not owned. The form data and the installer have to outlive the page,
// which uses them at each refresh and click.
CPageTakeTheCode::CPageTakeTheCode(CFormData* formData, CSingleScriptInstaller* installer)
    : CQuilletPage(IDD), m_pInstaller(installer), m_pFormData(formData)
{
}

CPageTakeTheCode::~CPageTakeTheCode() = default;

// The button becomes a child of the installed group, so that group has to exist before the first
// call. The fixed size is a default that OnInitDialog narrows for the reinstall pair.
CToolButton* CPageTakeTheCode::NewToolButton(unsigned id, const QString& text, unsigned icon, int iconSize)
{
    auto* button = new CToolButton(text, m_pInstalledGroup);
    button->setObjectName(QString::number(id));
    button->SetIconResource(icon, iconSize, iconSize);
    button->setFixedSize(kToolButtonWidth, kToolButtonHeight);
    return button;
}

// The parent is the top group, which must have been created before. The top group is not among the
// installed controls, so these buttons stay visible whether or not the form is installed.
CXImageButton* CPageTakeTheCode::NewImageButton(unsigned id, const QString& text, const QString& picture)
{
    auto* button = new CXImageButton(picture, m_pTopGroup);
    button->setObjectName(QString::number(id));
    button->setText(text);
    button->setFixedSize(kImageButtonWidth, kImageButtonHeight);
    return button;
}

// The link belongs to the page itself, not to a group. Its visibility is therefore decided in
// UpdateHelpLinks and UpdateEmailIssueLink and does not follow that of the installed group.
CQletHyperLink* CPageTakeTheCode::NewLink(unsigned id, const QString& text, const QString& tooltip)
{
    // Without an address the link hands its click to the page.
    auto* link = new CQletHyperLink(text, this);
    link->setObjectName(QString::number(id));
    link->SetURL(QString(), tooltip);
    link->SetBackgroundColor(0xFFFFFF);
    return link;
}

bool CPageTakeTheCode::OnInitDialog()
{
    m_pTopGroup = new CQletGroupBox(QString(), this);
    m_pTopGroup->setObjectName(QString::number(IDC_GROUP_TOP));
    m_pTopGroup->setFixedWidth(kTakeCodeColumnWidth);
    m_pAlmostDone = new QLabel(
        QStringLiteral("Almost done!  Press the 'Take the code' button to open the wizard that will take you "
                       "through the process of uploading the form code to your web server and  putting the "
                       "form on your web pages"),
        m_pTopGroup);
    m_pAlmostDone->setObjectName(QString::number(IDC_STATIC_ALMOST_DONE));
    m_pAlmostDone->setWordWrap(true);
    m_pPreview = NewImageButton(IDC_BUTTON_PREVIEW, QStringLiteral("&Preview the Form"),
                                QStringLiteral("1321508782_konqsidebar_mediaplayer.png"));
    m_pTakeTheCode = NewImageButton(IDC_BUTTON_TAKE_THE_CODE, QStringLiteral("Ta&ke the code ...!"),
                                    QStringLiteral("Actions-arrow-up-icon.png"));
    m_pTakeTheCode->SetTooltipText(QStringLiteral("Takes you step-by-step through the process of generating "
                                                  "the script and uploading to your website."));
    auto* topButtons = new QHBoxLayout;
    topButtons->setSpacing(20);
    topButtons->addStretch(1);
    topButtons->addWidget(m_pPreview);
    topButtons->addWidget(m_pTakeTheCode);
    topButtons->addStretch(1);
    auto* inTop = new QVBoxLayout(m_pTopGroup);
    inTop->setSpacing(12);
    inTop->addWidget(m_pAlmostDone);
    inTop->addLayout(topButtons);
    // The page's layout gives the box the height of its hint, in which a
    // wrapped text counts as one line: the text asks for its wrapped height
    // at the column's width (a little less, for the box's frame).
    const QMargins margins = inTop->contentsMargins();
    // The margins come from the layout, so this can only be done once the layout exists. With
    // margins of 9 on both sides, for example, the text is measured at 470 - 9 - 9 - 4 = 448
    // pixels.
    m_pAlmostDone->setMinimumHeight(
        m_pAlmostDone->heightForWidth(kTakeCodeColumnWidth - margins.left() - margins.right() - 4));

    m_pInstalledGroup = new CQletGroupBox(QStringLiteral("Uploaded forms online"), this);
    m_pInstalledGroup->setObjectName(QString::number(IDC_GROUP_INSTALLED));
    m_pInstalledGroup->setFixedWidth(kTakeCodeColumnWidth);
    m_pFormLabel = new QLabel(QStringLiteral("Form:"), m_pInstalledGroup);
    m_pFormLabel->setObjectName(QString::number(IDC_STATIC_FORM));
    m_pInstallations = new CXComboBox(m_pInstalledGroup);
    m_pInstallations->setObjectName(QString::number(IDC_COMBO_INSTALLATIONS));
    m_pFormLabel->setBuddy(m_pInstallations);
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(m_pFormLabel);
    formRow->addWidget(m_pInstallations, 1);

    m_pReinstall = NewToolButton(IDC_BUTTON_REINSTALL, QStringLiteral("Re-&install the form ..."),
                                 kReinstallIcon, kSmallIconSize);
    m_pReinstall->setFixedWidth(kToolButtonWidth - kMenuButtonWidth);
    m_pReinstallMenu = NewToolButton(IDC_BUTTON_REINSTALL_MENU, QString(), kMenuIcon, kSmallIconSize);
    m_pReinstallMenu->setFixedWidth(kMenuButtonWidth);
    // The page is passed as the menu's target, so that choosing "Fresh Install ..." reaches
    // OnCommand with ID_FRESH_INSTALL.
    m_pReinstallMenu->SetMenu(IDR_MENU_REINSTALL, this);
    const QIcon freshInstall = BvnLoadIcon(kFreshInstallIcon);
    // The picture is optional: when the icon cannot be loaded, the menu entry simply has none.
    if (!freshInstall.isNull())
        m_pReinstallMenu->SetMenuPicture(ID_FRESH_INSTALL,
                                         freshInstall.pixmap(kSmallIconSize, kSmallIconSize).toImage());
    m_pOpenForm = NewToolButton(IDC_BUTTON_OPEN_FORM, QStringLiteral("Open &form page"), kOpenFormIcon,
                                kOpenFormIconSize);
    m_pOpenFolder = NewToolButton(IDC_BUTTON_OPEN_FOLDER, QStringLiteral("O&pen Output Folder"),
                                  kOpenFolderIcon, kSmallIconSize);
    m_pCopyCode = NewToolButton(IDC_BUTTON_COPY_CODE, QStringLiteral("&Copy && paste form code ..."),
                                kCopyCodeIcon, kSmallIconSize);
    m_pMaintenance = NewToolButton(IDC_BUTTON_MAINTENANCE, QStringLiteral("Do form &maintenance"),
                                   kMaintenanceIcon, kSmallIconSize);
    m_pMaintenance->SetTooltipText(QStringLiteral("Takes to the form maintenance page where you can view the "
                                                  "form submissions,  form submission log etc"));
    auto* reinstallPair = new QHBoxLayout;
    reinstallPair->setSpacing(0);
    reinstallPair->addWidget(m_pReinstall);
    reinstallPair->addWidget(m_pReinstallMenu);
    auto* tools = new QGridLayout;
    tools->setHorizontalSpacing(16);
    tools->addLayout(reinstallPair, 0, 0);
    tools->addWidget(m_pCopyCode, 0, 1);
    tools->addWidget(m_pOpenForm, 1, 0);
    tools->addWidget(m_pOpenFolder, 1, 1);
    tools->addWidget(m_pMaintenance, 2, 0);
    auto* inInstalled = new QVBoxLayout(m_pInstalledGroup);
    inInstalled->addLayout(formRow);
    inInstalled->addLayout(tools);

    m_pNoEmailsLink = NewLink(IDC_LINK_NO_EMAILS, QStringLiteral("Not getting emails? "),
                              QStringLiteral("Are you not getting form submission emails? Click here for "
                                             "troubleshooting tips."));
    m_pLoggingLink =
        NewLink(IDC_LINK_DISABLE_LOGGING, QStringLiteral("Disable logging after troubleshooting"),
                QStringLiteral("Disable logging for better performance"));
    auto* links = new QHBoxLayout;
    links->setSpacing(24);
    links->addStretch(1);
    links->addWidget(m_pNoEmailsLink);
    links->addWidget(m_pLoggingLink);
    links->addStretch(1);

    // Top-centre anchor: the controls keep their sizes, the space the page
    // gains is shared on both sides and below.
    auto* page = new QVBoxLayout(this);
    page->setSpacing(12);
    page->addWidget(m_pTopGroup, 0, Qt::AlignHCenter);
    page->addWidget(m_pInstalledGroup, 0, Qt::AlignHCenter);
    page->addLayout(links);
    page->addStretch(1);

    connect(m_pPreview, &QPushButton::clicked, this, &CPageTakeTheCode::OnPreview);
    connect(m_pTakeTheCode, &QPushButton::clicked, this, &CPageTakeTheCode::OnTakeTheCode);
    connect(m_pReinstall, &QPushButton::clicked, this, &CPageTakeTheCode::OnReinstall);
    connect(m_pOpenForm, &QPushButton::clicked, this, &CPageTakeTheCode::OnOpenFormPage);
    connect(m_pOpenFolder, &QPushButton::clicked, this, &CPageTakeTheCode::OnOpenOutputFolder);
    connect(m_pCopyCode, &QPushButton::clicked, this, &CPageTakeTheCode::OnCopyCode);
    connect(m_pMaintenance, &QPushButton::clicked, this, &CPageTakeTheCode::OnFormMaintenance);
    // The logging link belongs to the installation the user picks.
    connect(m_pInstallations, &QComboBox::activated, this, &CPageTakeTheCode::UpdateHelpLinks);
    // Sets the first state of the page. It comes last because it touches the controls of both
    // groups and the two links, all of which must exist by now.
    ShowInstalledOptions();
    return true;
}

// Nothing is read from the store. The page shows the installer's records, which may have changed
// since the last visit, so loading means refreshing.
void CPageTakeTheCode::Load(CAbstractDataStore*)
{
    ShowInstalledOptions();
}

int CPageTakeTheCode::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() ? 1 : 0;
}

QString CPageTakeTheCode::GetLabel()
{
    return QStringLiteral("Take the Code!");
}

QString CPageTakeTheCode::GetTitle()
{
    return QStringLiteral("Take The Code!");
}

unsigned CPageTakeTheCode::GetIconBitmapID()
{
    return 7630;
}

QString CPageTakeTheCode::GetHelpFileName()
{
    return QStringLiteral("take-the-code-page.html");
}

int CPageTakeTheCode::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_NO_EMAILS || id == IDC_LINK_DISABLE_LOGGING ? 1 : 0;
}

// The children are listed along with their group because Qt keeps a widget hidden if it was hidden
// explicitly, even when its parent is shown. Switching all of them together keeps them in step.
// Valid only after OnInitDialog has created them.
QList<QWidget*> CPageTakeTheCode::InstalledControls() const
{
    return {m_pInstalledGroup, m_pInstallations, m_pReinstall,   m_pReinstallMenu, m_pOpenForm,
            m_pOpenFolder,     m_pCopyCode,      m_pMaintenance, m_pFormLabel};
}

void CPageTakeTheCode::ShowInstalledOptions()
{
    // A Load before OnInitDialog finds no controls to fill. The combo box stands for all of them,
    // as they are created in the same call.
    if (!m_pInstallations)
        return;
    const bool installed = m_pInstaller->IsFormInstalled();
    for (QWidget* control : InstalledControls())
        control->setVisible(installed);
    m_pAlmostDone->setVisible(!installed);
    FilInstallations();
    // The selection is made after the refill, which clears it. The last installation is found by
    // its form address, and when there is none the list stays without a selection.
    if (const CInstallRecordEx* last = m_pInstaller->GetLastInstall())
        CCommonUIUtils::SelectExactItem(m_pInstallations, last->GetFormURL());
    // QComboBox emits activated only when the user picks an item, not when code changes the
    // selection. The links would keep the state of the previous record without this call.
    UpdateHelpLinks();
}

void CPageTakeTheCode::FilInstallations()
{
    // The list is filled from the installer's own records, not from copies made here. QComboBox
    // makes the first item current when items enter an empty list, hence the reset that follows.
    CFormMaintUtil::FillInstallList(m_pInstallations, &m_pInstaller->m_arrInstallRecords);
    // A refilled list has no selection until one is made.
    m_pInstallations->setCurrentIndex(-1);
}

// The record belongs to the installer, so the caller must not delete it or keep it across a wizard
// run. Callers have to expect null, which is also the answer before the page is built.
CInstallRecordEx* CPageTakeTheCode::GetSelectedInstallRec()
{
    if (!m_pInstallations)
        return nullptr;
    return CFormMaintUtil::GetInstallRecord(m_pInstallations, m_pInstallations->currentIndex());
}

void CPageTakeTheCode::UpdateHelpLinks()
{
    if (!m_pLoggingLink)
        return;
    const CInstallRecordEx* record = GetSelectedInstallRec();
    // The link is a help page: without a help site it leads nowhere.
    m_pLoggingLink->setVisible(record && record->IsLoggingEnabled() && COpener::HasHelpSite());
    UpdateEmailIssueLink();
}

void CPageTakeTheCode::UpdateEmailIssueLink()
{
    // Passing false only asks whether there is a known reason for missing emails. The same test
    // with true, on a click of the link, opens the dialog.
    if (m_pNoEmailsLink)
        m_pNoEmailsLink->setVisible(m_pInstaller->IsFormInstalled() && CheckEmailIssueCases(false));
}

// Returns whether a known cause for missing emails applies, and shows its dialog on request.
// Without any email enabled in the form the case stays 0 and the answer is false.
bool CPageTakeTheCode::CheckEmailIssueCases(bool showDialog)
{
    int problemCase = 0;
    CInstallRecordEx* record = GetSelectedInstallRec();
    // The order of the tests decides which case wins. A variable From field gives 2 whatever the
    // record says, even with none selected. Otherwise a record with a bad From field gives 1
    // although it may use SMTP too, and 3 is left for a record whose only finding is SMTP.
    if (m_pFormData->GetServerSideData()->IsAnyEmailEnabled()) {
        if (CBVNConfigSettings::IsVariableFromField())
            problemCase = 2;
        else if (!record)
            return false;
        else if (record->IsBadFromField())
            problemCase = 1;
        else if (record->IsSMTPEnabled())
            problemCase = 3;
        else
            return false;
    }
    if (problemCase != 0 && showDialog) {
        CDlgNoEmailTroubleshoot dialog(problemCase, record, this);
        dialog.DoModal();
    }
    return problemCase != 0;
}

// Runs the wizard on the selected installation; the flag is passed on and tells a reinstall from a
// fresh install. With no selection, or a script version below kMasterScriptVersion, it turns into
// a first installation through OnTakeTheCode.
void CPageTakeTheCode::Reupload(bool reinstall)
{
    CInstallRecordEx* record = GetSelectedInstallRec();
    // An installation of an older form processor cannot be updated in place.
    if (!record || record->GetInstalledMasterScriptVersion() < CInstallRecordEx::kMasterScriptVersion) {
        OnTakeTheCode();
        return;
    }
    CInstallWizardFacade().ShowTakeTheCode(m_pFormData, m_pInstaller, record, reinstall);
    // A run that generated code replaces the installer's record of that
    // address, so the list's items are taken afresh.
    ShowInstalledOptions();
}

void CPageTakeTheCode::OnPreview()
{
    PostMainWindowRequest(WM_SHOWPREVIEW, 0, 0);
}

void CPageTakeTheCode::OnTakeTheCode()
{
    // The installation is made under this name from now on.
    m_pFormData->BlockFormNameUpdate(true);
    // No record is passed, in contrast to Reupload, since no existing installation is being worked
    // on. The refresh at the end then brings a newly made installation into the list and shows the
    // tools.
    CInstallWizardFacade().ShowTakeTheCode(m_pFormData, m_pInstaller, nullptr, false);
    // A named project is saved silently.
    PostMainWindowRequest(WM_ASKSAVEDOCUMENT, 0, 1);
    ShowInstalledOptions();
}

void CPageTakeTheCode::OnReinstall()
{
    Reupload(true);
    PostMainWindowRequest(WM_ASKSAVEDOCUMENT, 0, 1);
}

void CPageTakeTheCode::OnFreshInstall()
{
    Reupload(false);
}

void CPageTakeTheCode::OnOpenFormPage()
{
    // Uses the text of the list, which is the form's address, and not the record. An empty text
    // fails the address check, so a click without a selection does nothing.
    const QString address = m_pInstallations ? m_pInstallations->currentText().trimmed() : QString();
    if (!IsWebPageAddress(address))
        return;
    CPersistentWaitCursor wait;
    CUtils::OpenWithShell(address);
}

void CPageTakeTheCode::OnOpenOutputFolder()
{
    const CInstallRecordEx* record = GetSelectedInstallRec();
    if (!record)
        return;
    // A relative folder stored by an earlier version lies under the form's
    // default folder, never under the current folder; none stored, none
    // to open.
    const QString stored = record->GetOutputPath();
    if (stored.trimmed().isEmpty())
        return;
    const QString folder = CCodeGenOptions::ResolveOutputFolder(stored, m_pFormData->GetFormName());
    // An empty result means no folder could be worked out, and then nothing is opened.
    if (!folder.isEmpty())
        CUtils::ExploreFolder(folder, this);
}

void CPageTakeTheCode::OnCopyCode()
{
    // Works from the code of an existing installation, so it does nothing without a selected
    // record.
    if (CInstallRecordEx* record = GetSelectedInstallRec())
        CInstallWizardFacade().ShowCopyCodeSheet(m_pFormData, record);
}

void CPageTakeTheCode::OnFormMaintenance()
{
    // Nothing without a main window.
    PostMainWindowRequest(WM_SWITCHVIEWMODE, kMaintenanceViewMode);
}

// Receives the menu command and the clicks of the two links. The buttons are connected to their
// methods by signals and do not pass through here; other ids are left to the base class.
bool CPageTakeTheCode::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_FRESH_INSTALL:
        OnFreshInstall();
        return true;
    case IDC_LINK_NO_EMAILS:
        // The case is worked out again at the click, so the dialog fits the installation selected
        // now. The result is not needed, as the command counts as handled either way.
        CheckEmailIssueCases(true);
        return true;
    case IDC_LINK_DISABLE_LOGGING:
        COpener::ShowHelpPage(QString::fromLatin1(kLoggingHelpPage));
        return true;
    default:
        return CQuilletPage::OnCommand(commandId);
    }
}
