/*
 * Builds the dialogs that fetch a form's submitted data or its log into a local folder, and a text
 * dialog that explains the attachment options. OnInitDialog calls BuildDialog, which lays out the
 * shared controls and creates the progress window; the Download button then runs the derived
 * OnDownload. The downloader gets the dialog as its progress reporter and works within that call,
 * so OnProgress has to run pending events and hand back the cancel answer. In the data dialog,
 * Cancel, Escape and the close box raise a flag that OnProgress passes on.
 */
#include "DownloadDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "BusyCounter.h"
#include "CommandEvent.h"
#include "DataviewFacade.h"
#include "DialogUnits.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "Downloaders.h"
#include "FormData.h"
#include "ModalWork.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "Utils.h"

namespace {
void RegisterDownloadStrings()
{
    // The initializer of a local static runs once per process, so opening more dialogs does not
    // register the texts again.
    static const bool registered = [] {
        BvnRegisterStrings({
            {CDownloadDialogBase::IDS_SELECT_DOWNLOAD_FOLDER, QStringLiteral("Select Download Folder")},
            {CDownloadDialogBase::IDS_SELECT_FOLDER_FIRST,
             QStringLiteral("Please select the folder to download the data file")},
            {CDownloadDialogBase::IDS_COULD_NOT_CREATE_FOLDER, QStringLiteral("Could not create folder")},
            {CDlgDownloadDataFile::IDS_PROGRESS_CAPTION, QStringLiteral("Downloading Data File(s)...")},
        });
        return true;
    }();
    Q_UNUSED(registered);
}

QPushButton* DownloadButton(const QString& text, int id)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise; turning this off keeps
    // Enter from pressing one of these when it has the focus.
    button->setAutoDefault(false);
    return button;
}

void SaveLastDownloadFolder(const QString& folder)
{
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(CDownloadDialogBase::kLastFolderSetting),
                                              folder);
}

// The download's last line, followed by the copies of older texts that stay
// beside the files it wrote.
QString WithStayedCopies(const QString& line, const CSubmissionDownloader& downloader)
{
    // The parts are joined with spaces; without notices the result is the line alone.
    return (QStringList(line) + downloader.GetStayedNotices()).join(u' ');
}

// For the outcomes that have no closing line of their own; nothing is reported when no copies
// stayed.
void ReportStayedCopies(CDlgFTPProgress* progress, const CSubmissionDownloader& downloader)
{
    const QString stayed = downloader.GetStayedNotices().join(u' ');
    if (!stayed.isEmpty())
        progress->ReportProgress(stayed);
}

} // namespace

CDownloadDialogBase::CDownloadDialogBase(unsigned templateId, const QString& formURL,
                                         CSingleScriptInstaller* installer, CFormData* form,
                                         const QString& helpPage, QWidget* parent)
    : CDialogBase(templateId, parent), m_strFormURL(formURL), m_pInstaller(installer), m_pForm(form),
      m_pProgress(new CDlgFTPProgress), m_strHelpPage(helpPage)
{
    // The texts must be registered before OnInitDialog or TakeFolder() loads them by id.
    RegisterDownloadStrings();
}

CDownloadDialogBase::~CDownloadDialogBase()
{
    // This runs before QWidget deletes its children, and a deleted child leaves its parent's list,
    // so the progress window is freed once even if it has become a child of this dialog.
    delete m_pProgress;
}

bool CDownloadDialogBase::TakeFolder(QString& folder)
{
    // Cleared first, so a caller never sees an old value after a failure.
    folder.clear();
    if (!m_pFolder || !CUtils::TakeTypedPath(m_pFolder, folder))
        return false;
    // An empty edit passes the path check above and gets its own message here, so a true result
    // always comes with a non-empty folder.
    if (folder.isEmpty()) {
        CUtils::ShowErrorBox(IDS_SELECT_FOLDER_FIRST);
        return false;
    }
    return true;
}

// Call this once from OnInitDialog: it creates m_pFolder, which TakeFolder() and the folder
// buttons need, and installs the dialog's layout. The extra block must already be built, as it is
// placed here and becomes a child of the dialog.
void CDownloadDialogBase::BuildDialog(QWidget* extra, const QString& progressCaption,
                                      const QString& closeText)
{
    auto* address = new QLineEdit(m_strFormURL);
    address->setObjectName(QString::number(IDC_FORM_URL));
    address->setReadOnly(true);
    m_pFolder = new QLineEdit;
    m_pFolder->setObjectName(QString::number(IDC_FOLDER));
    // The data viewer's folder for the form; empty without a user data folder.
    m_pFolder->setText(m_pForm ? CDataviewFacade::GetDownloadPath(m_pForm) : QString());
    QPushButton* choose = DownloadButton(QStringLiteral("&..."), IDC_CHOOSE_FOLDER);
    choose->setFixedWidth(BvnDialogUnits(this, 16, 14).width());
    QPushButton* download = DownloadButton(QStringLiteral("Do&wnload"), IDC_DOWNLOAD);
    QPushButton* openFolder = DownloadButton(QStringLiteral("&Open Folder"), IDC_OPEN_FOLDER);
    auto* close = new QPushButton(closeText);
    close->setObjectName(QString::number(IDC_CLOSE));
    // Enter presses Close by default, not Download.
    close->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Form URL:")), 0, 0);
    fields->addWidget(address, 0, 1, 1, 2);
    auto* folderLabel = new QLabel(QStringLiteral("&Download to folder:"));
    folderLabel->setBuddy(m_pFolder);
    fields->addWidget(folderLabel, 1, 0);
    fields->addWidget(m_pFolder, 1, 1);
    fields->addWidget(choose, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(download);
    buttons->addWidget(openFolder);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // The controls above were made without a parent; adding their layouts to the dialog's layout
    // makes them its children, and so it frees them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    if (extra)
        layout->addWidget(extra);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(BvnDialogUnits(this, 300, 10).width());

    connect(choose, &QPushButton::clicked, this, &CDownloadDialogBase::OnChooseFolder);
    // The lambda calls the virtual OnDownload(), so the shared button starts the derived dialog's
    // own download.
    connect(download, &QPushButton::clicked, this, [this] { OnDownload(); });
    connect(openFolder, &QPushButton::clicked, this, &CDownloadDialogBase::OnOpenFolder);
    // Calls done() directly, because reject() is overridden here so that it does not close the
    // dialog.
    connect(close, &QPushButton::clicked, this, [this] { done(IDC_CLOSE); });

    // Hidden until a download starts.
    m_pProgress->SetProgressControll(this);
    m_pProgress->Create(this);
    m_pProgress->setWindowTitle(progressCaption);
}

void CDownloadDialogBase::OnChooseFolder()
{
    // The setting changes only when a folder was really picked; a cancelled chooser leaves both
    // the edit and the setting alone.
    if (CUtils::BrowseFolderIntoEdit(m_pFolder, BvnLoadString(IDS_SELECT_DOWNLOAD_FOLDER), false))
        SaveLastDownloadFolder(m_pFolder->text());
}

void CDownloadDialogBase::OnOpenFolder()
{
    // An empty edit opens nothing.
    QString folder;
    // Unlike TakeFolder(), this shows no message of its own for an empty edit.
    if (!m_pFolder || !CUtils::TakeTypedPath(m_pFolder, folder) || folder.isEmpty())
        return;
    CPersistentWaitCursor wait;
    COpener::ExploreFolder(folder);
}

// The answer is 1 when the dialog's flag is set or the program is ending, otherwise 0; the byte
// counts are not used. The flag is read before the events run, so a Cancel clicked during this
// slice is passed on by the next call, not by this one.
void CDownloadDialogBase::OnProgress(quint32, quint32, int& cancel)
{
    // Nobody waits for the download once the program ends.
    cancel = CancelFlag() || BvnIsProgramEnding();
    // Qt counts no pending messages: a short slice of events keeps Cancel
    // and the windows live.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpSlice);
}

void CDownloadDialogBase::reject()
{
    // Escape ends neither dialog; only the button with id 1 does.
}

void CDownloadDialogBase::keyPressEvent(QKeyEvent* event)
{
    // Only plain F1 opens the help page; with Shift or another modifier it goes to the base class
    // like other keys.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(m_strHelpPage);
        event->accept();
        return;
    }
    CDialogBase::keyPressEvent(event);
}

// reject() is virtual, so in the data dialog the close box also sets the cancel flag. Ignoring the
// event is what keeps the window open.
void CDownloadDialogBase::closeEvent(QCloseEvent* event)
{
    // The close box is Escape's: the dialog stays.
    reject();
    event->ignore();
}

CDlgDownloadDataFile::CDlgDownloadDataFile(const QString& formURL, CSingleScriptInstaller* installer,
                                           CFormData* form, QWidget* parent)
    : CDownloadDialogBase(IDD, formURL, installer, form, QString::fromLatin1(kHelpPage), parent)
{
    setWindowTitle(QStringLiteral("Download Form Submission Data file"));
}

CDlgDownloadDataFile::~CDlgDownloadDataFile() = default;

bool CDlgDownloadDataFile::OnInitDialog()
{
    auto* options = new QGroupBox;
    m_pReplace = new QCheckBox(QStringLiteral("&Replace existing files in the local folder"));
    m_pReplace->setObjectName(QString::number(IDC_REPLACE));
    m_pTruncate = new QCheckBox(QStringLiteral("&Truncate downloaded files from the server"));
    m_pTruncate->setObjectName(QString::number(IDC_TRUNCATE));
    m_pAttachments = new QCheckBox(QStringLiteral("Download file &attachments"));
    m_pAttachments->setObjectName(QString::number(IDC_ATTACHMENTS));
    auto* info = new CQletHyperLink(QStringLiteral("[ info ]"));
    info->setObjectName(QString::number(IDC_ATTACHMENTS_INFO));
    m_pUnicode = new QCheckBox(QStringLiteral("&Save the CSV file in 2 byte Unicode format"));
    m_pUnicode->setObjectName(QString::number(IDC_UNICODE));
    auto* attachments = new QHBoxLayout;
    attachments->addWidget(m_pAttachments);
    attachments->addWidget(info);
    attachments->addStretch(1);
    auto* boxes = new QVBoxLayout(options);
    boxes->addWidget(m_pReplace);
    boxes->addWidget(m_pTruncate);
    boxes->addLayout(attachments);
    boxes->addWidget(m_pUnicode);
    // The link hands its click to the group box as a command.
    options->installEventFilter(this);

    // Comes after the boxes are filled, since BuildDialog() places the finished group in the
    // dialog.
    BuildDialog(options, BvnLoadString(IDS_PROGRESS_CAPTION), QStringLiteral("&Close"));
    m_pReplace->setChecked(true);
    info->SetURL(QString(), QString());
    info->setToolTip(QString());
    // Without a form, or with one that has no upload fields, the attachment box is unchecked and
    // disabled, so OnDownload() asks for no attachments.
    const bool uploads = m_pForm && m_pForm->IsFileUploadPresent();
    m_pAttachments->setEnabled(uploads);
    info->setEnabled(uploads);
    m_pAttachments->setChecked(uploads);
    return true;
}

bool CDlgDownloadDataFile::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a CCommandEvent; other events
    // reach the base filter. Returning true ends the handling of the click here.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_ATTACHMENTS_INFO) {
        OnAttachmentsInfo();
        return true;
    }
    return CDownloadDialogBase::eventFilter(watched, event);
}

void CDlgDownloadDataFile::OnAttachmentsInfo()
{
    CDlgDownloadAttachments info;
    info.DoModal();
}

void CDlgDownloadDataFile::reject()
{
    // Escape and the close box stop a running download; the dialog stays.
    m_nCancel = 1;
}

void CDlgDownloadDataFile::OnDownload()
{
    // Clears a flag left by an earlier run, or by Escape pressed while nothing was running;
    // otherwise the first progress answer would cancel the new download.
    m_nCancel = 0;
    QString folder;
    if (!TakeFolder(folder))
        return;
    // Comes after the folder check, so the early return above leaves no progress session open;
    // AfterDisConnect() below closes it after success and failure alike.
    m_pProgress->BeforeConnect(0);
    CDataFilesDownloader downloader(m_strFormURL, m_pForm, m_pProgress, m_pInstaller);
    // The downloader's progress calls arrive in OnProgress(), which keeps Cancel working while
    // DownloadDataFiles() blocks.
    downloader.SetSubmissionProgressReporter(this);
    downloader.SetOptimizeDownloads(CBVNConfigSettings::IsOptimizedDownloadEnabled());
    downloader.SetOptions(m_pUnicode->isChecked(), m_pReplace->isChecked(), m_pTruncate->isChecked(),
                          m_pAttachments->isChecked());
    CStringArrayEx files;
    if (downloader.DownloadDataFiles(folder, files)) {
        // Rows taken from the server into a folder of the user's choice are
        // nowhere else: the data viewer shows them from there.
        if (m_pTruncate->isChecked() && m_pForm &&
            QFileInfo(folder).canonicalFilePath() !=
                QFileInfo(CDataviewFacade::GetDownloadPath(m_pForm)).canonicalFilePath()) {
            CDataviewFacade::AddOtherDataFolder(m_pForm, folder);
            m_pProgress->ReportProgress(
                QStringLiteral(
                    "The rows removed from the server are in %1; the data viewer shows them from there.")
                    .arg(QDir::toNativeSeparators(folder)));
        }
        m_pProgress->ReportProgress(WithStayedCopies(QStringLiteral("Done."), downloader));
    } else {
        // A failed run may already have written files, so the notices are shown before the error
        // box.
        ReportStayedCopies(m_pProgress, downloader);
        CDlgErrorWithDetails error(downloader.GetError(), downloader.GetErrorDetails(), QString());
        error.DoModal();
    }
    m_pProgress->AfterDisConnect();
    // The folder is remembered even after a failed or cancelled run, in the resolved form that
    // TakeFolder() returned.
    SaveLastDownloadFolder(folder);
}

CDlgDownloadLog::CDlgDownloadLog(const QString& formName, const QString& formURL,
                                 CSingleScriptInstaller* installer, CFormData* form, QWidget* parent)
    : CDownloadDialogBase(IDD, formURL, installer, form, QString::fromLatin1(kHelpPage), parent),
      m_strFormName(formName)
{
    setWindowTitle(QStringLiteral("Download log file"));
}

CDlgDownloadLog::~CDlgDownloadLog() = default;

bool CDlgDownloadLog::OnInitDialog()
{
    BuildDialog(nullptr, QStringLiteral("Downloading Log file ..."), QStringLiteral("Close"));
    return true;
}

// This dialog keeps the base CancelFlag() of 0, so OnProgress() asks the download to stop only
// when the program is ending.
void CDlgDownloadLog::OnDownload()
{
    QString folder;
    if (!TakeFolder(folder))
        return;
    // Checked before BeforeConnect(), so a failure here needs no AfterDisConnect().
    if (!CUtils::CreateFoldersForFile(folder)) {
        CUtils::ShowErrorBox(IDS_COULD_NOT_CREATE_FOLDER);
        return;
    }
    m_pProgress->BeforeConnect(0);
    CLogFileDownloader downloader(m_strFormURL, m_pForm, m_pProgress, m_pInstaller);
    downloader.SetSubmissionProgressReporter(this);
    QString path;
    const bool downloaded = downloader.DownloadLogFile(folder, path);
    // Reported before the result is tested, so the notices appear whether or not the log arrived.
    ReportStayedCopies(m_pProgress, downloader);
    if (!downloaded) {
        CDlgErrorWithDetails error(downloader.GetError(), downloader.GetErrorDetails(), QString());
        error.DoModal();
    }
    m_pProgress->AfterDisConnect();
}

CDlgDownloadAttachments::CDlgDownloadAttachments(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Attachment Download"));
}

CDlgDownloadAttachments::~CDlgDownloadAttachments() = default;

bool CDlgDownloadAttachments::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {kUploadText, kTruncateText}) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addWidget(CreateButtonBox(true, false));
    // A dialog's size hint knows no wrapped text: the height follows the
    // fixed width, so every line of the texts shows.
    const int width = BvnDialogUnits(this, 260, 10).width();
    setFixedWidth(width);
    // Measured last, because totalHeightForWidth() counts only what the layout already holds: both
    // labels and the button box.
    setMinimumHeight(layout->totalHeightForWidth(width));
    return true;
}
