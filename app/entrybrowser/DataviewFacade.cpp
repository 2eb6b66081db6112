#include "DataviewFacade.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include "DlgDataView.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "DlgViewLog.h"
#include "Downloaders.h"
#include "FormData.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "Utils.h"

namespace {
std::unique_ptr<CDlgFTPProgress> ShowProgress(QWidget* parent, const QString& caption, const QString& line)
{
    auto progress = std::make_unique<CDlgFTPProgress>();
    progress->Create(parent);
    progress->setWindowTitle(caption);
    progress->BeforeConnect(0);
    progress->show();
    progress->ReportProgress(line);
    return progress;
}

// rowsShown: the viewer follows with the rows already on this computer.
void ShowDownloadError(const CSubmissionDownloader& downloader, bool rowsShown = false)
{
    const QString text = rowsShown ? downloader.GetError() +
                                         QStringLiteral("\n\nThe rows already on this computer are shown.")
                                   : downloader.GetError();
    CDlgErrorWithDetails error(text, downloader.GetErrorDetails(), QString());
    error.DoModal();
}

// The download folder, or an error shown to the user when there is none.
bool GetDownloadFolder(CFormData* form, QString& folder)
{
    folder = CDataviewFacade::GetDownloadPath(form);
    // A data folder that cannot be made (a file in its place, no rights) is
    // as good as none: nothing is fetched.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return true;
    CUtils::ShowErrorBox(QString::fromLatin1(CDataviewFacade::kNoDataFolderText));
    return false;
}
} // namespace

CDataviewFacade::~CDataviewFacade() = default;

QString CDataviewFacade::GetDownloadPath(CFormData* form)
{
    QString path;
    // Without the user data folder the form's name alone would name a
    // folder at the top of the file system.
    if (!CUtils::GetUserDataPath(QStringLiteral("MyForms"), path) || path.isEmpty())
        return QString();
    path = CUtils::CombinePath(path, form->GetFormName());
    return CUtils::CombinePath(path, QStringLiteral("DataDownloads"));
}

namespace {
QString OtherDataFoldersSetting(CFormData* form)
{
    return QStringLiteral("OtherDataFolders.") + form->GetFormName();
}
} // namespace

QStringList CDataviewFacade::GetOtherDataFolders(CFormData* form)
{
    QString folders;
    CQletConfigControl().GetUserSettingValue(OtherDataFoldersSetting(form), folders);
    return folders.split(u'\n', Qt::SkipEmptyParts);
}

void CDataviewFacade::AddOtherDataFolder(CFormData* form, const QString& folder)
{
    const QString own = QFileInfo(GetDownloadPath(form)).canonicalFilePath();
    const QString added = QFileInfo(folder).canonicalFilePath();
    QStringList folders = GetOtherDataFolders(form);
    if (added.isEmpty() || added == own || folders.contains(added))
        return;
    folders.append(added);
    CQletConfigControl().SaveUserSettingValue(OtherDataFoldersSetting(form), folders.join(u'\n'));
}

void CDataviewFacade::ShowDataView(const QString& formURL, CFormData* form, CSingleScriptInstaller* installer,
                                   QWidget* parent)
{
    try {
        QString folder;
        if (!GetDownloadFolder(form, folder))
            return;
        auto progress = ShowProgress(parent, QStringLiteral("Downloading form submissions ..."),
                                     QStringLiteral("downloading ..."));
        CDataFilesDownloader downloader(formURL, form, progress.get(), installer);
        downloader.SetOtherFolders(GetOtherDataFolders(form));
        CStringArrayEx files;
        const bool downloaded = downloader.DownloadDataFiles(folder, files);
        // The progress window has told its all once the download ended.
        progress.reset();
        if (!downloaded)
            ShowDownloadError(downloader, !files.isEmpty());
        // What could not be fetched is told first; the rows already on this
        // computer still show.
        if (downloaded || !files.isEmpty()) {
            CDlgDataView view(files, downloader.GetAttachmentsFolder(), form);
            view.DoModal();
        }
    } catch (...) {
        BvnMessageBox(QString::fromLatin1(kDataViewErrorText), EMessageButtons::OK);
    }
}

void CDataviewFacade::ShowLogView(const QString& formURL, CFormData* form, CSingleScriptInstaller* installer,
                                  QWidget* parent)
{
    QString folder;
    if (!GetDownloadFolder(form, folder))
        return;
    auto progress = ShowProgress(parent, QStringLiteral("Downloading the log file ..."),
                                 QStringLiteral("Downloading ..."));
    CLogFileDownloader downloader(formURL, form, progress.get(), installer);
    QString path;
    const bool downloaded = downloader.DownloadLogFile(folder, path);
    progress.reset();
    if (downloaded) {
        CDlgViewLog view(path);
        view.DoModal();
    } else {
        ShowDownloadError(downloader);
    }
}
