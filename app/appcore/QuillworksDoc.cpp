#include "QuillworksDoc.h"

#include <QDir>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <sys/stat.h>

#include "AppcoreStrings.h"
#include "ArchiveWriteError.h"
#include "BVNConfigSettings.h"
#include "BetterTextArchiver.h"
#include "BusyCounter.h"
#include "DatabaseSettings.h"
#include "DlgEditQuickset.h"
#include "DlgErrors.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormImport.h"
#include "FormMerge.h"
#include "FormTemplate.h"
#include "FormUIUtils.h"
#include "ImportDownload.h"
#include "InvalidArgException.h"
#include "MainWindowRequests.h"
#include "NameValidator.h"
#include "OptionsPages.h"
#include "PageContainer.h"
#include "PageEditElements.h"
#include "ParseInfo.h"
#include "PreviewControl.h"
#include "ProjectFile.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "SafeFileWriter.h"
#include "ServerSideData.h"
#include "SettingsStore.h"
#include "SingleScriptInstaller.h"
#include "StringTable.h"
#include "TemplateDialogs.h"
#include "Utils.h"
#include "WholeTextLeft.h"
#include "WinFile.h"

namespace {
constexpr const char* kLastFolderSetting = "LastZQTFileFolder";
constexpr const char* kRefreshFromURLFailed =
    "Failed refreshing the form from the URL: %1 (from where the form was imported).Any change to the source "
    "form page won't be reflected in Brevanto Forms.";
// Said below the errors of a source page the merge could not take.
constexpr const char* kMergeLeftOut =
    "The project opens as it was saved: nothing of the changed source page \"%1\" was taken in.";

// The program's version as four dotted numbers.
QString ProgramVersion()
{
    QStringList numbers = CBVNConfigSettings::GetProgramVersion().split(u'.');
    while (numbers.size() < 4)
        numbers.append(QStringLiteral("0"));
    return numbers.mid(0, 4).join(u'.');
}

// Lower-case hex MD5 of the file's bytes, as the import records it; empty
// when the file cannot be read.
QString FileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// Deletes the temporary file whatever way the scope is left.
struct STempFileRemover
{
    const QString& path;
    ~STempFileRemover()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};
} // namespace

CQuillworksDoc::CQuillworksDoc()
{
    RegisterAppcoreStrings();
}

CQuillworksDoc::~CQuillworksDoc()
{
    FreeDocumentObjects();
}

void CQuillworksDoc::DeleteContents()
{
    FreeDocumentObjects();
    CDocumentBase::DeleteContents();
}

int CQuillworksDoc::CreateDocumentObjects()
{
    FreeDocumentObjects();
    // Only the open of an imported form sets it again: a project made after a
    // failed refresh must not look unchanged to the save question.
    m_nRefreshFailed = 0;
    m_strOpenedText.clear();
    m_bOpenedTextWanted = false;
    m_pFormData = new CFormData();
    m_pScriptInstaller = new CSingleScriptInstaller(m_pFormData);
    m_pPageContainer = new CQuilletPageContainer();
    m_pPageContainer->CreatePages(m_pFormData, m_pScriptInstaller);
    m_pPreviewControl = new CPreviewControl(m_pFormData);
    if (!m_pPreviewControl->Init()) {
        delete m_pPreviewControl;
        m_pPreviewControl = nullptr;
    }
    return 1;
}

void CQuillworksDoc::FreeDocumentObjects()
{
    // The pages and the installer use the form: it goes last.
    delete m_pPageContainer;
    m_pPageContainer = nullptr;
    delete m_pScriptInstaller;
    m_pScriptInstaller = nullptr;
    delete m_pPreviewControl;
    m_pPreviewControl = nullptr;
    delete m_pTemplateObj;
    m_pTemplateObj = nullptr;
    if (m_pFormData) {
        m_pFormData->Destroy();
        delete m_pFormData;
        m_pFormData = nullptr;
    }
}

bool CQuillworksDoc::OnNewDocument()
{
    if (!CDocumentBase::OnNewDocument())
        return false;
    CreateDocumentObjects();
    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 1);
    return true;
}

namespace {
// A save of another account's project that was cut short while the file
// was written in place may have left it neither old nor new: the user
// learns where its old text is kept, at every open and save, until the
// copy is gone.
void TellOfKeptCopies(const QString& path)
{
    BvnShowSaveNotice(CSafeFileWriter::KeptCopyNotice(path));
}

// After an open: the kept copies' notice (kept, found before the read)
// with whether the file as read is whole; bytes after the project's end
// are told with it, or alone.
void TellWhatWasRead(const QString& path, const QString& kept, bool opened, qint64 stray)
{
    const QString rest =
        QStringLiteral("%1 bytes follow the end of the project in the file, which this open leaves out")
            .arg(stray);
    if (!kept.isEmpty()) {
        const QString state =
            !opened ? QStringLiteral("The file as it is now could not be read whole: it did not open.")
            : stray > 0
                ? QStringLiteral("The file as it is now is not whole: %1.").arg(rest)
                : QStringLiteral("The file as it is now was read whole: the project opened is all of it.");
        BvnShowSaveNotice(kept + QStringLiteral("\n\n") + state);
        return;
    }
    if (stray > 0)
        BvnMessageBox(
            QStringLiteral("%1 may not be whole: %2. A save cut short, or another program, may have "
                           "left them. The project opens as far as its end; its next save writes the "
                           "file without them: keep a copy of the file first if they matter.")
                .arg(path, rest),
            EMessageButtons::OK, EMessageIcon::Warning);
}
} // namespace

namespace {
// A save killed just before its new file took the project's place leaves
// the newest whole text beside it: the user takes it (it takes the file's
// place) or lets it go (it is removed); another account's is told, as only
// that account can take it.
void OfferNewerWholeText(const QString& path)
{
    QString owner;
    const QString newer = CWholeTextLeft::NewerOf(path, &owner);
    if (newer.isEmpty())
        return;
    const QString when = QFileInfo(newer).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!owner.isEmpty()) {
        BvnMessageBox(QStringLiteral("A save of %1 by %2 was stopped before it ended: a newer text of the "
                                     "project than the file's stands beside it as %3 (saved %4). Only %2 "
                                     "can take it or let it go, by opening the project. The file opens as "
                                     "it is.")
                          .arg(path, owner, newer, when),
                      EMessageButtons::OK, EMessageIcon::Warning);
        return;
    }
    const int answer =
        BvnMessageBox(QStringLiteral("A save of %1 was stopped before it ended: a newer text of the project "
                                     "than the file's stands beside it as %2 (saved %3).\n\nOpen the newer "
                                     "text? Yes puts it in the file's place; No removes it and opens the "
                                     "file as it is.")
                          .arg(path, newer, when),
                      EMessageButtons::YesNo, EMessageIcon::Question);
    if (answer != IDYES) {
        CWholeTextLeft::Drop(path);
        return;
    }
    QString error;
    if (!CWholeTextLeft::Take(path, &error))
        BvnMessageBox(QStringLiteral("The newer text could not take the place of %1 (%2): the file opens as "
                                     "it is, and the newer text stays as %3.")
                          .arg(path, error, newer),
                      EMessageButtons::OK, EMessageIcon::Warning);
}
} // namespace

QString CQuillworksDoc::OfferSavesWithoutFile(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QStringList wholes =
        CWholeTextLeft::WithoutFileIn(folder, u'.' + QString::fromLatin1(kFileExtension));
    for (const QString& whole : wholes) {
        const QString when = QFileInfo(whole).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const int answer = BvnMessageBox(
            QStringLiteral(
                "A save into %1 was stopped before it ended: the whole text of the project it saved "
                "(saved %2) stands there as %3, and no file has its name yet.\n\nKeep it? Yes asks "
                "for its name and opens it; No removes it; Cancel leaves it for the next Open.")
                .arg(folder, when, whole),
            EMessageButtons::YesNoCancel, EMessageIcon::Question);
        if (answer == IDNO) {
            CSafeFileWriter::RemoveLeftover(whole);
            continue;
        }
        if (answer != IDYES)
            continue;
        SSaveChooser chooser;
        chooser.parent = BvnGetMainWindowWidget();
        chooser.filters = CUtils::FilterToNameFilters(BvnLoadString(IDS_PROJECT_FILE_FILTER));
        chooser.defaultSuffix = QString::fromLatin1(kFileExtension);
        chooser.confirmOverwrite = false; // an existing file is never replaced
        chooser.startPath = folder;
        QString name;
        if (!BvnPrompts().ChooseSaveFile(chooser, name))
            continue;
        QString error;
        if (CWholeTextLeft::TakeAs(whole, name, &error))
            return name;
        BvnMessageBox(QStringLiteral("The project could not be given the name %1 (%2): its text stays as %3.")
                          .arg(name, error, whole),
                      EMessageButtons::OK, EMessageIcon::Warning);
    }
    return {};
}

bool CQuillworksDoc::OnOpenDocument(const QString& path)
{
    OfferNewerWholeText(path);
    const QString kept = CSafeFileWriter::KeptCopyNotice(path);
    m_nStrayBytes = 0;
    const bool opened = BvnReadReportingFailures(path, [&] {
        CreateDocumentObjects();
        bool result = LoadProjectFile(path);
        if (result && m_pFormData->IsParsed()) {
            result = RefreshImportedForm() != 0;
            m_nRefreshFailed = result ? 0 : 1;
        }
        return result;
    });
    TellWhatWasRead(path, kept, opened, m_nStrayBytes);
    // How the open read what an earlier version kept otherwise than it now
    // would (a condition's limit "1.000" in German).
    const QStringList notes = opened ? m_pFormData->TakeLoadNotes() : QStringList();
    if (!notes.isEmpty())
        BvnMessageBox(notes.join(QStringLiteral("\n\n")), EMessageButtons::OK, EMessageIcon::Information);
    if (!opened)
        SetPathName(QString(), false);
    m_bOpenedTextWanted = opened;
    return opened;
}

bool CQuillworksDoc::LoadProjectFile(const QString& path)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    unsigned refusal = 0;
    m_nStrayBytes = 0;
    try {
        CEnhArchiver(&archiver).OpenFile(path);
        refusal = ProjectFile::ReadParts(archiver, *m_pFormData, *m_pPageContainer, *m_pScriptInstaller);
        // What follows the project's end, past blank lines, is no part of
        // it: told, never left out without a word.
        const qint64 end = file.GetCurPos();
        QString line;
        while (refusal == 0 && m_nStrayBytes == 0 && file.ReadLine(line)) {
            if (!line.trimmed().isEmpty())
                m_nStrayBytes = QFileInfo(path).size() - end;
        }
    } catch (...) {
        archiver.Close();
        throw;
    }
    archiver.Close();
    if (refusal != 0) {
        CUtils::ShowErrorBox(refusal);
        return false;
    }
    return true;
}

void CQuillworksDoc::NameFormAfterFile(const QString& path)
{
    const QString title = CUtils::GetFileTitleOfPath(path);
    if (title.isEmpty())
        return;
    // The form's name names the generated files and code: a file title that
    // is no good name leaves the form's name as it was.
    CNameValidator validator;
    if (validator.Validate(title, QStringLiteral("form"))) {
        m_pFormData->SetFormName(title);
        return;
    }
    m_strNameNote = QStringLiteral("The form keeps its name \"%1\": the file name \"%2\" cannot be a form's "
                                   "name.\n%3")
                        .arg(m_pFormData->GetFormName(), title, validator.GetErrorMessage());
}

void CQuillworksDoc::WriteProjectFile(const QString& path, bool sync, bool storeShownStep)
{
    if (storeShownStep)
        UpdateAllViews(nullptr, HINT_STORE_CURRENT_PAGE);
    const bool saveAs = m_bSaveAs && !path.isEmpty();
    m_strNameNote.clear();
    m_strSaveNotice.clear();
    // What the copy changes, put back when it is not written: the open
    // project then stays as it was, tied to its old file.
    CSimpleDBTable* table = m_pFormData->GetServerSideData()->GetSimpleDB();
    const QString formName = m_pFormData->GetFormName();
    const QString tableName = table->GetTableName();
    const bool nameBlocked = m_pFormData->IsFormNameUpdateBlocked();
    if (saveAs) {
        NameFormAfterFile(path);
        // The copy gets a table name and a form name of its own later.
        m_pFormData->GetServerSideData()->ReInit();
        m_pFormData->BlockFormNameUpdate(false);
    }
    // The copy forgets the installations: it is written with none, and the
    // project's own are dropped once it is on the disk.
    CSingleScriptInstaller uninstalled(m_pFormData);
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    try {
        // A failure tells the system's reason where the file knew it; a
        // throwaway file (unsynced) is written as it stands.
        BvnWriteGivingReason(&file, [&] {
            if (!(sync ? file.CreateFileAtomic(path) : file.CreateFileW(path)))
                throw new CArchiverExcepion(eArchiverCreateFile);
            ProjectFile::WriteParts(archiver, *m_pFormData, *m_pPageContainer,
                                    saveAs ? uninstalled : *m_pScriptInstaller, ProgramVersion());
            if (!file.Commit())
                throw new CArchiverExcepion(eArchiverSave);
            m_strSaveNotice = file.GetNotice();
        });
    } catch (...) {
        archiver.Close();
        if (saveAs) {
            m_pFormData->SetFormName(formName);
            table->SetTableName(tableName);
            m_pFormData->BlockFormNameUpdate(nameBlocked);
            m_strNameNote.clear();
        }
        throw;
    }
    archiver.Close();
    if (saveAs) {
        m_pScriptInstaller->ReInit();
        ShowEditorMode();
        UpdateAllViews(nullptr, HINT_FIRST_ENABLED_PAGE);
    }
}

bool CQuillworksDoc::OnSaveDocument(const QString& path)
{
    try {
        WriteProjectFile(path);
    } catch (CArchiverExcepion* error) {
        BvnShowArchiveError(IDS_SAVE_ERROR, path, *error);
        delete error;
        return false;
    }
    // The saved file is what later saves are compared with.
    m_strOpenedText.clear();
    m_bOpenedTextWanted = false;
    if (!m_strNameNote.isEmpty()) {
        BvnMessageBox(m_strNameNote, EMessageButtons::OK, EMessageIcon::Information);
        m_strNameNote.clear();
    }
    TellOfKeptCopies(path);
    // What stays beside the file for good (a copy another account's cut
    // save kept, in a folder where this one may not remove it) is told to
    // this saver, who saved last.
    BvnShowSaveNotice(m_strSaveNotice);
    m_strSaveNotice.clear();
    return true;
}

bool CQuillworksDoc::FreshText(QString& text, bool storeShownStep)
{
    QString copy;
    const STempFileRemover remover{copy};
    if (!CUtils::MakeTempHTMLFilePath(copy))
        return false;
    try {
        // A throwaway copy, only compared: not synced.
        WriteProjectFile(copy, false, storeShownStep);
    } catch (CArchiverExcepion* error) {
        delete error;
        return false;
    }
    return CUtils::ReadFileToString(copy, text);
}

bool CQuillworksDoc::WantsOpenedText() const
{
    return m_bOpenedTextWanted && !GetPathName().isEmpty();
}

void CQuillworksDoc::MakeOutOfSight(const std::function<void()>& make)
{
    // The project as the user first sees it, once its first step has shown
    // (what that step holds is stored when it is left).
    const bool taken = WantsOpenedText();
    m_bOpenedTextWanted = false;
    if (taken && !FreshText(m_strOpenedText, false))
        m_strOpenedText.clear();
    if (m_strOpenedText.isEmpty()) {
        make();
        return;
    }
    // Making a step is no change of the user's: while the project is as it
    // was opened, what the making puts in is taken as part of it.
    QString before;
    const bool untouched = taken || (FreshText(before, false) && before == m_strOpenedText);
    make();
    if (!untouched || !FreshText(m_strOpenedText, false))
        m_strOpenedText.clear();
}

bool CQuillworksDoc::IsChangedSinceSave()
{
    if (m_nRefreshFailed)
        return false;
    if (GetPathName().isEmpty())
        return m_pFormData && m_pFormData->IsElementsPresent();
    // A copy that cannot be written cannot show "unchanged".
    QString saved, fresh;
    if (!FreshText(fresh))
        return true;
    if (!m_strOpenedText.isEmpty() && fresh == m_strOpenedText)
        return false;
    if (!CUtils::ReadFileToString(GetPathName(), saved))
        return true;
    return saved != fresh;
}

bool CQuillworksDoc::SaveModified()
{
    SetModifiedFlag(IsChangedSinceSave());
    if (!IsModified())
        return true;
    const QString text = GetPathName().isEmpty() ? BvnLoadString(IDS_SAVE_CHANGES_UNNAMED)
                                                 : FormatAppcoreString(IDS_SAVE_CHANGES_TO, {GetPathName()});
    const int answer =
        BvnMessageBox(text, EMessageButtons::YesNoCancel, EMessageIcon::Question, kSavePromptHelpId);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return DoFileSave();
    return true;
}

int CQuillworksDoc::IsInstalledForm()
{
    if (!m_pFormData || !m_pScriptInstaller)
        return 0;
    return (m_pFormData->IsElementsPresent() && m_pScriptInstaller->IsFormInstalled()) ||
                   m_pScriptInstaller->IsInstalledManally()
               ? 1
               : 0;
}

int CQuillworksDoc::ShowModeForDocument()
{
    if (IsInstalledForm())
        BvnPostMainWindowRequest(WM_SWITCHVIEWMODE, 3);
    else
        ShowEditorMode();
    return 1;
}

void CQuillworksDoc::ShowEditorMode()
{
    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, 2);
}

int CQuillworksDoc::IsTemplateFilePath(const QString& path)
{
    QString extension = CUtils::GetFileExtension(path);
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    return extension.compare(QLatin1String("ftpl"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int CQuillworksDoc::NewFromTemplate(const QString& path)
{
    return BvnReadReportingFailures(path,
                                    [&] {
                                        CreateDocumentObjects();
                                        m_pTemplateObj = new CTemplateFileObj();
                                        m_pTemplateObj->ReadFile(path, m_pFormData);
                                        return true;
                                    })
               ? 1
               : 0;
}

int CQuillworksDoc::RefreshImportedForm()
{
    CFormParseInfo* info = m_pFormData->GetParseInfo();
    if (!info)
        return 0;
    QString path = info->GetParsedSourcePagePath();
    bool fetched = false;
    if (info->IsParsedFromURL()) {
        // Neither a fresh copy nor the recorded one: the page is looked for
        // as one imported from a file is.
        if (!RefreshFromSourceURL(path, fetched) && !CUtils::FileExists(path) && !AskForMissingSource(path))
            return 0;
    } else if (!CUtils::FileExists(path) && !AskForMissingSource(path)) {
        return 0;
    }
    const QString digest = FileMd5(path);
    if ((!digest.isEmpty() && digest == info->GetSourcepageMd5()) ||
        MergeChangedSource(path, fetched ? info->GetSourceURL() : QString())) {
        // The merge may have replaced the parse info.
        if (CFormParseInfo* current = m_pFormData->GetParseInfo())
            current->SetParsedSourcePage(path);
        return 1;
    }
    // The merge took nothing: the form stays as it was saved, its source the
    // recorded page, and the copy fetched for the merge goes, also when it
    // took the name of a recorded copy that was gone: the page kept is never
    // one the merge refused.
    if (fetched)
        QFile::remove(path);
    return 1;
}

bool CQuillworksDoc::RefreshFromSourceURL(QString& path, bool& fresh)
{
    fresh = false;
    const QString url = m_pFormData->GetParseInfo()->GetSourceURL();
    // Whether a copy of the recorded page is kept, asked before the fetch:
    // the fetch may write its copy under that very name when it is free.
    const bool kept = CUtils::FileExists(path);
    QString fetched, error;
    const bool done = DownloadPageToImportFolder(url, fetched, error);
    if (done) {
        // Changed, or unchanged and no copy of the recorded page left
        // (another computer, a cleaned folder): the fresh copy takes its
        // place.
        if (FileMd5(fetched) != m_pFormData->GetParseInfo()->GetSourcepageMd5() || !kept) {
            path = fetched;
            fresh = true;
        }
    } else {
        BvnMessageBox(BvnWithReason(QString::fromLatin1(kRefreshFromURLFailed).arg(url), error),
                      EMessageButtons::OK, EMessageIcon::Information);
    }
    if (!fetched.isEmpty() && fetched != path)
        QFile::remove(fetched);
    return done;
}

int CQuillworksDoc::AskForMissingSource(QString& path)
{
    const QString text = FormatAppcoreString(IDS_MISSING_SOURCE_PAGE, {path, m_pFormData->GetFormName()});
    if (BvnMessageBox(text, EMessageButtons::YesNo, EMessageIcon::Error) != IDYES)
        return 0;
    QString chosen;
    if (!CFormUIUtils::BrowseForHTMLPage(chosen, true) || chosen.isEmpty())
        return 0;
    path = chosen;
    return 1;
}

int CQuillworksDoc::MergeChangedSource(const QString& path, const QString& shownAs)
{
    CFormMerger merger(m_pFormData, 0);
    if (merger.MergeFromFile(path)) {
        if (merger.GetRemovedElementCount() || merger.GetNewElementCount()) {
            BvnMessageBox(
                FormatAppcoreString(IDS_SOURCE_MERGED, {QString::number(merger.GetRemovedElementCount()),
                                                        QString::number(merger.GetNewElementCount())}),
                EMessageButtons::OK, EMessageIcon::Information);
        }
        return 1;
    }
    CDlgErrors errors(false, BvnGetMainWindowWidget());
    errors.SetTitle(IDS_PARSE_ERRORS_TITLE);
    errors.SetErrors(BvnLoadString(IDS_FORM_ERRORS_CORRECT) + QLatin1Char('\n') +
                         QString::fromLatin1(kMergeLeftOut).arg(shownAs.isEmpty() ? path : shownAs),
                     merger.GetErrors());
    BvnPrompts().RunModal(&errors);
    return 0;
}

bool CQuillworksDoc::PromptSaveFileName(QString& name)
{
    SSaveChooser chooser;
    chooser.parent = BvnGetMainWindowWidget();
    chooser.filters = CUtils::FilterToNameFilters(BvnLoadString(IDS_PROJECT_FILE_FILTER));
    chooser.defaultSuffix = QString::fromLatin1(kFileExtension);
    chooser.confirmOverwrite = true;
    // The project's own folder, else the folder of the last save, else the
    // user's forms folder.
    CQletConfigControl config;
    QString folder;
    if (GetPathName().isEmpty())
        config.GetUserSettingValue(QString::fromLatin1(kLastFolderSetting), folder);
    if (folder.isEmpty())
        folder = GetSaveFolder();
    const QString formName = m_pFormData ? m_pFormData->GetFormName() : QString();
    QString proposed = formName.isEmpty() ? GetTitle() : formName + QStringLiteral(".zqt");
    if (!proposed.isEmpty() && CUtils::GetFileExtension(proposed).isEmpty())
        proposed += QStringLiteral(".zqt");
    chooser.startPath = folder.isEmpty() ? proposed : CUtils::CombinePath(folder, proposed);
    if (!BvnPrompts().ChooseSaveFile(chooser, name))
        return false;
    config.SaveUserSettingValue(QString::fromLatin1(kLastFolderSetting), CUtils::GetFolderOfPath(name));
    return true;
}

void CQuillworksDoc::OnFileSave()
{
    // Refused before the file chooser shows.
    if (!CanStoreViews())
        return;
    if (GetPathName().isEmpty() || IsReadOnlyFile(GetPathName())) {
        QString name;
        if (PromptSaveFileName(name))
            DoSave(name, true);
        return;
    }
    DoFileSave();
}

namespace {
// Whether both paths name one file (another spelling, a link).
bool IsSameFile(const QString& a, const QString& b)
{
    struct stat first = {};
    struct stat second = {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
} // namespace

void CQuillworksDoc::OnFileSaveAs()
{
    // The chosen folder and the recent files are one write of the settings.
    CSettingsStore::CWriteBatch settings;
    QString path;
    if (!CanStoreViews() || !PromptSaveFileName(path))
        return;
    const QString current = GetPathName();
    // The project's own file chosen again: a Save. As a copy it would take
    // the copy's changes (named after the file, no table, no installations).
    if (!current.isEmpty() && IsSameFile(current, path)) {
        DoSave(current, true);
        return;
    }
    // The project's own file is brought up to date first, when it differs
    // from the project.
    if (!current.isEmpty() && !IsReadOnlyFile(current) && IsChangedSinceSave())
        DoFileSave();
    m_bSaveAs = true;
    DoSave(path, true);
    m_bSaveAs = false;
}

void CQuillworksDoc::OnFileSaveAsTemplate()
{
    // A save that fails shows the dialog again with what was typed in it:
    // another file can be chosen without typing the description twice.
    std::unique_ptr<CTemplateFileObj> typed;
    if (!CanStoreViews())
        return;
    for (;;) {
        CDlgSaveAsTemplate dialog(BvnGetMainWindowWidget());
        dialog.SetTemplateObject(typed ? typed.get() : m_pTemplateObj);
        if (dialog.DoModal() != IDOK)
            return;
        // The template takes the form as the step shown holds it, as a save
        // does: a look set in the look step with its texts measured.
        UpdateAllViews(nullptr, HINT_STORE_CURRENT_PAGE);
        if (SaveTemplateFile(dialog.GetPathName(), dialog.GetDescription(), dialog.GetScreenshotPath()))
            return;
        typed = std::make_unique<CTemplateFileObj>(dialog.GetDescription(), dialog.GetScreenshotPath());
    }
}

bool CQuillworksDoc::SaveTemplateFile(const QString& path, const QString& description,
                                      const QString& screenshotPath)
{
    try {
        QString notice;
        CTemplateFileObj(description, screenshotPath).SaveFile(path, m_pFormData, &notice);
        // A copy another account's cut save kept that stays beside the file
        // is told to this saver, who saved last.
        BvnShowSaveNotice(notice);
        return true;
    } catch (CArchiverExcepion* error) {
        BvnShowArchiveError(IDS_SAVE_ERROR, path, *error);
        delete error;
    }
    return false;
}

void CQuillworksDoc::OnPreview()
{
    CPersistentWaitCursor wait;
    if (m_pFormData && m_pFormData->IsElementsPresent() && m_pPreviewControl && CanStoreViews()) {
        UpdateAllViews(nullptr, HINT_STORE_CURRENT_PAGE);
        m_pPreviewControl->ShowPreview();
    }
}

bool CQuillworksDoc::OnUpdatePreview()
{
    return m_pFormData && !m_pFormData->IsParsed() && m_pFormData->IsElementsPresent() && m_pPreviewControl;
}

void CQuillworksDoc::OnEditQuickSets()
{
    CDlgEditQuickset editor(m_pFormData ? m_pFormData->GetElementContainer() : nullptr);
    if (editor.DoModal() == IDOK && g_pPageEditElements)
        g_pPageEditElements->InitQS();
}

void CQuillworksDoc::OnToolsOptions()
{
    BvnShowOptionsSheet();
}
