/*
 * Shows where the project's form has been installed and lets the user act on one chosen
 * installation: open its pages, view or download its submissions and log, or go back to editing.
 * The constructor builds and places the controls; OnInitialUpdate must follow, since it connects
 * the list to the document's install records and loads pictures and title. Buttons, menu entries
 * and links end up in OnCommand, which dispatches to one handler per command. The handlers keep no
 * copy of the choice but read the list's current item afresh, so the list is the one place where
 * the selection lives.
 */
#include "MaintenanceView.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>

#include "CommandEvent.h"
#include "CommonUIUtils.h"
#include "DataviewFacade.h"
#include "DialogUnits.h"
#include "DownloadDialogs.h"
#include "FormData.h"
#include "FormMaintUtil.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "MainFrame.h"
#include "MainWindowRequests.h"
#include "MenuTable.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "SingleScriptInstaller.h"
#include "StringTable.h"
#include "XComboBox.h"
#include "XEdit.h"

namespace {
// The template's size, and where its block below the title starts.
constexpr int kMaintWidth = 464;
constexpr int kMaintHeight = 234;
constexpr int kMaintBlockTop = 37;

void RegisterMaintenanceResources()
{
    // A function-local static runs its initializer once per process, so the strings and the menu
    // are registered when the first view is made and later views skip it.
    static const bool registered = [] {
        BvnRegisterStrings({{CMaintenanceView::IDS_TITLE, QStringLiteral("Form Installation Maintenance")}});
        using Item = SMenuItem;
        BvnRegisterMenus(
            {{CMaintenanceView::IDM_VIEW_SUBMISSIONS,
              {Item::SubMenu(
                  "View Submissions",
                  {Item::Command("&View Form Submissions", CMaintenanceView::ID_VIEW_SUBMISSIONS),
                   Item::Command("View log file ...", CMaintenanceView::ID_VIEW_LOG), Item::Separator(),
                   Item::Command("&Download data file ...", CMaintenanceView::ID_DOWNLOAD_DATA_FILE),
                   Item::Command("Download log file ...", CMaintenanceView::ID_DOWNLOAD_LOG)})}}});
        return true;
    }();
    Q_UNUSED(registered);
}

void ShowMaintenanceError(const QString& text)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}
} // namespace

CMaintenanceView::CMaintenanceView(CQuillworksDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document)
{
    RegisterMaintenanceResources();
    setObjectName(QString::number(IDD));
    SetViewBackgroundWhite(this);
    CreateControls();
}

CMaintenanceView::~CMaintenanceView() = default;

void CMaintenanceView::CreateControls()
{
    // The title block keeps to the top, the rest to the point at 30 per cent
    // of the view's width and height; both move with 30 per cent of the width.
    // Dialog units of the view's font, so that the view grows with the
    // user's font and its texts keep fitting.
    const auto du = [this](int x, int y, int width, int height) {
        return BvnDialogRect(this, x, y, width, height);
    };
    auto* header = new QWidget(this);
    // Header and block get fixed sizes, 37 and 234 - 37 = 197 units high, so a resize of the view
    // changes only the empty grid cells around them.
    header->setFixedSize(du(0, 0, kMaintWidth, kMaintBlockTop).size());
    auto* block = new QWidget(this);
    block->setFixedSize(du(0, 0, kMaintWidth, kMaintHeight - kMaintBlockTop).size());
    // The links are children of the block, not of the view, so their command events arrive at the
    // block; the filter brings them to OnCommand.
    block->installEventFilter(this);
    // The parent is set first because QWidget::setParent moves a widget to (0, 0) of its new
    // parent; a geometry set earlier would lose its position.
    auto place = [](QWidget* parent, QWidget* control, int id, QRect rect) {
        control->setParent(parent);
        control->setObjectName(QString::number(id));
        control->setGeometry(rect);
    };
    // Takes y as measured from the top of the whole template and makes it relative to the block:
    // the Modify button's 48 becomes 48 - 37 = 11.
    auto placeInBlock = [&](QWidget* control, int id, int x, int y, int width, int height) {
        place(block, control, id, du(x, y - kMaintBlockTop, width, height));
    };
    m_pImage = new CXStaticImage;
    place(header, m_pImage, IDC_IMAGE, du(81, 6, 34, 29));
    m_pTitle = new CXStaticTitle;
    place(header, m_pTitle, IDC_TITLE, du(127, 6, 297, 26));

    // Each group box is made before the controls inside its frame, because Qt stacks later
    // siblings above earlier ones; made afterwards, it would lie over them.
    placeInBlock(new CQletGroupBox, IDC_MODIFY_GROUP, 75, 39, 354, 42);
    // In a Qt button text "&&" shows one ampersand, while the single "&" makes M the shortcut key.
    m_pModify = new CToolButton(QStringLiteral("&Modify && reinstall the form"));
    placeInBlock(m_pModify, IDC_MODIFY, 200, 48, 119, 27);
    placeInBlock(new CQletGroupBox, IDC_INSTALL_GROUP, 75, 81, 354, 107);
    auto* urlLabel = new QLabel(QStringLiteral("Form URL:"));
    placeInBlock(urlLabel, -1, 81, 92, 76, 8);
    // This label has no command id; the name "-1" that placing gave it is removed again.
    urlLabel->setObjectName(QString());
    m_pInstallList = new CXComboBox;
    placeInBlock(m_pInstallList, IDC_INSTALL_LIST, 162, 90, 238, 14);
    m_pInstalledOnLabel = new QLabel(QStringLiteral("Last Installed On:"));
    placeInBlock(m_pInstalledOnLabel, IDC_INSTALLED_ON_LABEL, 81, 105, 76, 8);
    m_pInstalledOn = new CXEdit;
    m_pInstalledOn->setReadOnly(true);
    placeInBlock(m_pInstalledOn, IDC_INSTALLED_ON, 161, 105, 156, 12);
    m_pOpenForm = new CToolButton(QStringLiteral("&Open form page"));
    placeInBlock(m_pOpenForm, IDC_OPEN_FORM, 322, 104, 78, 17);
    m_pOpenAdmin = new CToolButton(QStringLiteral("Open Form &Admin Page"));
    placeInBlock(m_pOpenAdmin, IDC_OPEN_ADMIN, 184, 137, 115, 30);
    m_pMoreOptions = new CToolButton(QStringLiteral("More options"));
    placeInBlock(m_pMoreOptions, IDC_MORE_OPTIONS, 300, 142, 75, 22);
    m_pQuickHelp = new CQletHyperLink;
    m_pQuickHelp->setText(QStringLiteral("Quick Help"));
    placeInBlock(m_pQuickHelp, IDC_QUICK_HELP, 76, 224, 36, 8);
    // The template's width is too narrow for the desktop's font.
    m_pQuickHelp->adjustSize();
    m_pSuggestion = new CQletHyperLink;
    m_pSuggestion->setText(QStringLiteral("Submit suggestion/bug"));
    placeInBlock(m_pSuggestion, IDC_SUGGESTION, 120, 224, 80, 8);
    m_pSuggestion->hide();

    // Header and block share column 1, so their left edges line up. The empty columns 0 and 2
    // divide the spare width 3 to 7: with 400 pixels to spare, 120 go to the left and 280 to the
    // right. Rows 1 and 3 divide the spare height the same way, row 1 lying between header and
    // block.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(header, 0, 1);
    grid->addWidget(block, 2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 7);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 7);

    connect(m_pModify, &QPushButton::clicked, this, [this] { OnCommand(IDC_MODIFY); });
    connect(m_pOpenForm, &QPushButton::clicked, this, [this] { OnCommand(IDC_OPEN_FORM); });
    connect(m_pOpenAdmin, &QPushButton::clicked, this, [this] { OnCommand(IDC_OPEN_ADMIN); });
    // The signal also fires when code changes the index, so OnInstallSelected can run while the
    // list is still being filled.
    connect(m_pInstallList, &QComboBox::currentIndexChanged, this, [this] { OnInstallSelected(); });
}

void CMaintenanceView::OnInitialUpdate()
{
    m_pQuickHelp->SetURL(QString());
    m_pQuickHelp->SetBackgroundColor(0xFFFFFF);
    COpener::HideWithoutHelpSite(m_pQuickHelp);
    CSingleScriptInstaller* installer = m_pDocument ? m_pDocument->GetScriptInstaller() : nullptr;
    // Borrowed: this points at the installer's own member, so it is valid only as long as the
    // installer lives. It is null without a document or an installer.
    m_pInstallRecords = installer ? &installer->m_arrInstallRecords : nullptr;
    RefreshInstallList();
    m_pImage->SetImageOnWhite(6836);
    m_pModify->SetIconResource(2368, 32, 32);
    m_pOpenForm->SetIconResource(2371, 24, 24);
    m_pOpenAdmin->SetIconResource(2369, 32, 32);
    m_pTitle->InitTitleStyle();
    m_pTitle->setText(BvnLoadString(IDS_TITLE));
    m_pMoreOptions->SetIconResource(2370, 32, 32);
    m_pMoreOptions->SetMenu(IDM_VIEW_SUBMISSIONS, this);
}

// The result tells whether the command is known here, not whether it achieved anything: a known
// command returns true even when its handler stops for want of a selection.
bool CMaintenanceView::OnCommand(int commandId)
{
    switch (commandId) {
    case IDC_MODIFY:
        // The editor replaces this view once the click has returned.
        BvnPostMainWindowRequest(WM_SWITCHVIEWMODE, CMainFrame::ModeEditor);
        return true;
    case IDC_OPEN_FORM:
        OnOpenFormPage();
        return true;
    case IDC_OPEN_ADMIN:
        OnOpenAdminPage();
        return true;
    case IDC_QUICK_HELP:
        ShowHelp();
        return true;
    case ID_VIEW_SUBMISSIONS:
        OnViewSubmissions();
        return true;
    case ID_DOWNLOAD_DATA_FILE:
        OnDownloadDataFile();
        return true;
    case ID_VIEW_LOG:
        OnViewLogFile();
        return true;
    case ID_DOWNLOAD_LOG:
        OnDownloadLogFile();
        return true;
    default:
        return false;
    }
}

CInstallRecordEx* CMaintenanceView::GetSelectedInstall() const
{
    return CFormMaintUtil::GetInstallRecord(m_pInstallList, m_pInstallList->currentIndex());
}

// The item's text itself serves as the form's address, so the list has to show bare addresses;
// OnOpenAdminPage appends its query directly to it.
QString CMaintenanceView::GetSelectedFormURL() const
{
    return m_pInstallList->currentIndex() >= 0 ? m_pInstallList->currentText() : QString();
}

void CMaintenanceView::RefreshInstallList()
{
    CFormMaintUtil::FillInstallList(m_pInstallList, m_pInstallRecords);
    // Nothing is selected until the last installation is found.
    m_pInstallList->setCurrentIndex(-1);
    SelectLastInstall();
    // Called explicitly because the list signals only a change of index: if no last installation
    // is found the index stays at -1, no signal comes, and the controls would keep their earlier
    // enabled state.
    OnInstallSelected();
}

void CMaintenanceView::SelectLastInstall()
{
    // Without a document, an installer or a last installation the list simply stays unselected.
    CSingleScriptInstaller* installer = m_pDocument ? m_pDocument->GetScriptInstaller() : nullptr;
    if (CInstallRecordEx* last = installer ? installer->GetLastInstall() : nullptr)
        CCommonUIUtils::SelectExactItem(m_pInstallList, last->GetFormURL());
}

// The fixed US English locale keeps the text independent of the user's language settings, while
// the time itself is converted to the user's time zone. An invalid time gives an empty text.
QString CMaintenanceView::FormatInstallTime(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time.toLocalTime(), QString::fromLatin1(kTimeFormat));
}

void CMaintenanceView::OnInstallSelected()
{
    CInstallRecordEx* record = GetSelectedInstall();
    if (record)
        m_pInstalledOn->setText(FormatInstallTime(record->GetInstallTime()));
    // The casts give the braced list one element type, without which the loop would not compile.
    // The admin and More options buttons are not in it and stay enabled; their handlers check the
    // selection themselves.
    for (QWidget* control : {static_cast<QWidget*>(m_pInstalledOnLabel),
                             static_cast<QWidget*>(m_pInstalledOn), static_cast<QWidget*>(m_pOpenForm)})
        control->setEnabled(record != nullptr);
}

void CMaintenanceView::OpenWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        ShowMaintenanceError(QString::fromLatin1(kNotWebAddressText).arg(address));
        return;
    }
    COpener::OpenAddress(address);
}

void CMaintenanceView::OnOpenFormPage()
{
    const QString address = GetSelectedFormURL();
    if (!address.isEmpty())
        OpenWebAddress(address);
}

void CMaintenanceView::OnOpenAdminPage()
{
    CInstallRecordEx* record = GetSelectedInstall();
    if (!record)
        return;
    const CAdminPageSettings* admin = record->GetAdminPageSettings();
    // A record without admin page settings counts as "not set", so it gets the same message as one
    // whose status says so.
    const int status = admin ? admin->GetAdminPageStatus() : eAdminPageNotSet;
    if (status == eAdminPageNotSet)
        ShowMaintenanceError(QString::fromLatin1(kNoDatabaseText));
    else if (status == eAdminPageDisabled)
        ShowMaintenanceError(QString::fromLatin1(kAdminPageDisabledText));
    else
        OpenWebAddress(GetSelectedFormURL() + QLatin1String(kAdminPageQuery));
}

// Null has two meanings, nothing selected (silent) or nothing saved by that installation (message
// already shown), so callers just return. Saving to either a file or a database is enough to pass.
CInstallRecordEx* CMaintenanceView::SelectedSavingInstall() const
{
    CInstallRecordEx* record = GetSelectedInstall();
    if (record && !record->IsSaveToFileEnabled() && !record->IsSaveToDatabaseEnabled()) {
        ShowMaintenanceError(QString::fromLatin1(kNoSavedSubmissionsText));
        return nullptr;
    }
    return record;
}

// The counterpart of SelectedSavingInstall for the log commands: again the message is shown here,
// and a null result asks the caller only to stop.
CInstallRecordEx* CMaintenanceView::SelectedLoggingInstall() const
{
    CInstallRecordEx* record = GetSelectedInstall();
    if (record && !record->IsLoggingEnabled()) {
        ShowMaintenanceError(QString::fromLatin1(kNoLoggingText));
        return nullptr;
    }
    return record;
}

void CMaintenanceView::OnViewSubmissions()
{
    // The record check comes first so that its message appears before the address is looked at. A
    // record comes from the document's installer, so past this point m_pDocument is set.
    if (!SelectedSavingInstall() || GetSelectedFormURL().isEmpty())
        return;
    CDataviewFacade().ShowDataView(GetSelectedFormURL(), m_pDocument->GetFormData(),
                                   m_pDocument->GetScriptInstaller(), this);
}

void CMaintenanceView::OnDownloadDataFile()
{
    if (!SelectedSavingInstall() || GetSelectedFormURL().isEmpty())
        return;
    // The dialog is a temporary: it lives through DoModal and is destroyed at the end of this
    // statement.
    CDlgDownloadDataFile(GetSelectedFormURL(), m_pDocument->GetScriptInstaller(), m_pDocument->GetFormData())
        .DoModal();
}

void CMaintenanceView::OnViewLogFile()
{
    if (!SelectedLoggingInstall() || GetSelectedFormURL().isEmpty())
        return;
    CDataviewFacade().ShowLogView(GetSelectedFormURL(), m_pDocument->GetFormData(),
                                  m_pDocument->GetScriptInstaller(), this);
}

void CMaintenanceView::OnDownloadLogFile()
{
    if (!SelectedLoggingInstall() || GetSelectedFormURL().isEmpty())
        return;
    CFormData* form = m_pDocument->GetFormData();
    CDlgDownloadLog(form->GetFormName(), GetSelectedFormURL(), m_pDocument->GetScriptInstaller(), form)
        .DoModal();
}

void CMaintenanceView::ShowHelp()
{
    if (CQuillworksApp* app = CQuillworksApp::GetApp())
        app->WinHelp(QString::fromLatin1(kHelpPage), 1);
}

bool CMaintenanceView::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // The accepted flag carries OnCommand's answer back to the sender, while the return value
        // is true even for an unknown command, which keeps QWidget from handling the event.
        event->setAccepted(OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return true;
    }
    return QWidget::event(event);
}

bool CMaintenanceView::eventFilter(QObject* watched, QEvent* event)
{
    // The links of the block hand their clicks to it as commands.
    if (event->type() == CCommandEvent::kType) {
        // Returning true ends the event here, so the block itself does not see it; the block's
        // other events pass through unchanged.
        event->setAccepted(OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
