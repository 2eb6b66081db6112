/*
 * Sends a generated form's files through an uploader, has the installed form page checked and
 * words an account of what the server was left with. Run clears the state of the last attempt,
 * uploads, settles what stayed behind and only then checks the form. On the way each outcome is
 * filed in lists of uploaded, part, cut and maybe replaced files; the Describe methods build their
 * sentences from these, so the lists must be settled before they are read. Run may be called again
 * on the same object, which carries over what earlier attempts sent.
 */
#include "SwiftInstaller.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "AbstractProgressReporter.h"
#include "CodegenOutput.h"
#include "FileUploader.h"
#include "InstallRecord.h"
#include "Logger.h"
#include "PublicFolderTester.h"
#include "QletConfigControl.h"
#include "SingleScriptInstaller.h"

namespace {
// The setting that GetWriteableMode looks up, and below it the mode used when the setting's value
// is not octal.
const QString kWriteableModeSetting = QStringLiteral("WriteableFolderMode");
const QString kDefaultWriteableMode = QStringLiteral("777");

// Takes both kinds of separator, as MapToRemote handles local paths and server paths alike.
bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// "name in folder" of a server path.
QString NameInFolder(const QString& path)
{
    // No slash, or one at the start only, gives the root folder: "/a/b.php" reads "b.php in /a",
    // while "/b.php" and "b.php" both read "b.php in /".
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    return QStringLiteral("%1 in %2").arg(path.mid(slash + 1), folder);
}
} // namespace

CSwiftInstaller::CSwiftInstaller(IFileUploader* uploader, CCodegenOutput* output,
                                 const QString& installFolder, CAbstractProgressReporter* reporter,
                                 CAbstractInstallProgressReporter* installProgress)
    : m_pUploader(uploader), m_pOutput(output), m_strInstallFolder(installFolder), m_pReporter(reporter),
      m_pInstallProgress(installProgress)
{
    // Run needs a real uploader: the null test covers this call alone.
    if (m_pUploader)
        m_pUploader->ConfineTo(installFolder);
}

CSwiftInstaller::~CSwiftInstaller() = default;

QString CSwiftInstaller::GetWriteableMode()
{
    // Goes into the lookup holding the default, so a lookup that leaves it alone yields 777.
    QString mode = kDefaultWriteableMode;
    CQletConfigControl().GetAppSettingValue(kWriteableModeSetting, mode);
    // The mode goes into a server command: octal digits only.
    static const QRegularExpression octal(QStringLiteral("^[0-7]{3,4}$"));
    // Three or four digits from 0 to 7 pass, such as 755 or 0775; 789, 77 or an empty value fall
    // back to 777 with a line in the log.
    if (!octal.match(mode).hasMatch()) {
        CLogger::Log(QStringLiteral("The setting %1 is no octal mode: %2 is used")
                         .arg(kWriteableModeSetting, kDefaultWriteableMode));
        return kDefaultWriteableMode;
    }
    return mode;
}

// Clears what belongs to one attempt. The cancel, the touched and replacing flags, the switch to
// sending in place, the settled leftovers and m_arrChanged are not cleared: they hold for the
// whole installation.
void CSwiftInstaller::Reset()
{
    m_arrEnsuredFolders.clear();
    // Must come before the clear below: the files of the last attempt move over, once each, so
    // that DescribeLeftOnServer can still name them when the next attempt sends none.
    for (const QString& file : std::as_const(m_arrUploaded)) {
        if (!m_arrUploadedEarlier.contains(file))
            m_arrUploadedEarlier.append(file);
    }
    m_arrUploaded.clear();
    m_arrPartFiles.clear();
    m_arrMaybeReplaced.clear();
    m_arrCutFiles.clear();
    m_nFilesToUpload = 0;
    // Left set, one of these flags would stop UploadAll after its first entry.
    m_bConnectionLost = false;
    m_bServerFull = false;
    m_bNoteRefused = false;
    m_arrUploadFailures.clear();
    m_strError.clear();
    m_strErrorDetails.clear();
}

// True when the files were sent and, given an installer and a record, the form's check passed. A
// cancel during the upload returns false with both error texts empty, as Reset left them; the
// account then comes from DescribeCancelled.
bool CSwiftInstaller::Run(CSingleScriptInstaller* installer, CInstallRecordEx* record)
{
    Reset();
    m_pReporter->ReportProgress(QStringLiteral("Logged in ..."));
    UploadAll();
    if (m_bCancelled) {
        // Removes the part files whose removal NoteCutUpload put off because of the cancel.
        SettleLeftOvers();
        return false;
    }
    // A file that did not arrive fails the installation even when the form
    // page answers: the page may depend on it.
    if (IsUploadFailed()) {
        // Before the description, which names the part files still listed after this.
        SettleLeftOvers();
        const QString left = DescribeLeftOnServer();
        m_pReporter->ReportError(left);
        // The cause and what was left, in the message itself.
        m_strError = m_arrUploadFailures.first() + QStringLiteral("\n\n") + left;
        // The message carries the first failure alone, the details carry them all, one a line.
        m_strErrorDetails =
            m_arrUploadFailures.join(u'\n') + u'\n' + left + QStringLiteral("\n(Swift Upload)\n");
        return false;
    }
    // Needed after a full upload too: a replaced file whose deletion was refused is in the list,
    // and leaves it if the server no longer has it.
    SettleLeftOvers();
    if (!m_arrPartFiles.isEmpty())
        m_pReporter->ReportError(DescribeCutUploads().trimmed());
    m_pReporter->ReportProgress(QStringLiteral("Uploaded the files. "));
    // With no one to check the form, or no record to check it by, the arrival of the files is
    // success enough.
    if (!installer || !record)
        return true;
    m_pReporter->ReportProgress(QStringLiteral("Checking the form page ..."));
    if (CheckForm(installer, record))
        return true;
    // What the attempt left beside the files, or found left by an earlier
    // one, is told with the failure as with a success: no other message
    // names it.
    const QString left = DescribeInstalledLeftOvers();
    m_strError = installer->GetError();
    m_strErrorDetails = installer->GetErrorDetails();
    if (!left.isEmpty()) {
        m_strError += QStringLiteral("\n\n") + left;
        m_strErrorDetails += u'\n' + left;
    }
    m_strErrorDetails += QStringLiteral("\n(Swift Upload)\n");
    return false;
}

// Works in three passes: maps the generated entries to remote paths, settles old leftovers in
// their folders, then creates or uploads entry by entry. It returns nothing; Run learns the
// outcome from m_bCancelled and IsUploadFailed.
void CSwiftInstaller::UploadAll()
{
    const QString formPage = m_pOutput->GetFormPagePath();
    // Limits a retry to the form page. The wrapper asks for this once the code was generated anew,
    // which it does only where no upload had failed. A page path that is empty or cannot be mapped
    // falls through to the full upload.
    if (m_bFormPageOnly && !formPage.isEmpty()) {
        QString remote;
        if (MapToRemote(formPage, remote)) {
            m_nFilesToUpload = 1;
            UploadFile(formPage, remote);
            return;
        }
    }
    CGeneratedFileArray* files = m_pOutput->GetGeneratedFileArray();
    const int count = files->GetSize();
    // Counts skipped entries as well: with 5 entries the total is 6 and the last entry reports 5.
    m_pInstallProgress->StartReportInstallProgress(count + 1);
    // The entries below the form page's folder, with their remote paths.
    struct SEntry
    {
        // The place in the generated file array, not in entries, so that the progress stays right
        // where entries were skipped.
        int index;
        QString path;
        QString remote;
        bool writeable;
        bool isFolder;
    };
    std::vector<SEntry> entries;
    for (int i = 0; i < count; ++i) {
        QString path;
        int writeable = 0;
        int isFolder = 0;
        files->GetAt(i, path, writeable, isFolder);
        QString remote;
        if (!MapToRemote(path, remote))
            continue;
        entries.push_back({i, path, remote, writeable != 0, isFolder != 0});
        // Files only, because the total is set against m_arrUploaded, which holds no folders.
        if (!isFolder)
            ++m_nFilesToUpload;
    }
    // Each folder once: a folder entry stands for itself, a file for its parent, so
    // "/www/form/a.php" gives "/www/form".
    QStringList folders;
    for (const SEntry& entry : entries) {
        const QString folder =
            entry.isFolder ? entry.remote : entry.remote.left(entry.remote.lastIndexOf(u'/'));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    // Runs before the first upload, while what lies in these folders is not yet mixed with this
    // attempt's own part files.
    SettleCrashLeftOvers(folders);
    for (const SEntry& entry : entries) {
        if (entry.isFolder)
            EnsureFolder(entry.remote);
        else
            UploadFile(entry.path, entry.remote);
        // A cancel is set from outside while an entry is being worked on, so it is looked at after
        // each one.
        if (m_bCancelled)
            return;
        // An ordinary failure of one file does not end the loop, so that the later ones are tried
        // and reported too. Only a cancel and the three states tested from here on end it.
        if (m_bConnectionLost) {
            m_pReporter->ReportError(QStringLiteral("The upload stopped: the server cannot be reached."));
            return;
        }
        // Once the disk is full no later file gets there either.
        if (m_bServerFull) {
            m_pReporter->ReportError(
                QStringLiteral("The upload stopped: the server's disk or quota is full."));
            return;
        }
        // Nor is any later file that replaces one noted: the reason is told
        // once, with the first.
        if (m_bNoteRefused) {
            m_pReporter->ReportError(QStringLiteral("The upload stopped: this computer cannot note the files "
                                                    "going aside on the server."));
            return;
        }
        if (entry.writeable)
            MakeWriteable(entry.remote);
        m_pInstallProgress->ReportInstallProgress(entry.index + 1);
    }
}

void CSwiftInstaller::SettleCrashLeftOvers(const QStringList& folders)
{
    // Once for the object, not for each attempt: Reset leaves the flag alone, and the lines found
    // stay in m_arrSettled for the final message.
    if (m_bSettled)
        return;
    m_bSettled = true;
    m_arrSettled = m_pUploader->SettleCrashLeftOvers(folders);
    for (const QString& line : std::as_const(m_arrSettled))
        m_pReporter->ReportProgress(line);
    // What the test of the folder left when the server was added goes where
    // the account may now delete (it may also be in a folder of its own).
    QStringList removed;
    // Fills two lists: the paths it removed, reported just below, and those that stayed, kept for
    // DescribeSettled.
    CPublicFolderTester::RemoveEarlierTestFiles(m_pUploader, removed, m_arrTestFilesLeft);
    for (const QString& path : std::as_const(removed))
        m_pReporter->ReportProgress(
            QStringLiteral("%1 was removed: the test of the server's folder had left it.").arg(path));
}

// Empty when nothing was found. Each sentence begins with a space because callers append it to a
// text of their own; those that start with it trim the result.
QString CSwiftInstaller::DescribeSettled() const
{
    QString text;
    if (!m_arrSettled.isEmpty())
        text = QStringLiteral(" Found left by an earlier installation that never ended: %1.")
                   .arg(m_arrSettled.join(QStringLiteral("; ")));
    if (!m_arrTestFilesLeft.isEmpty())
        text += QStringLiteral(" The test of the server's folder, when the server was added, left these files "
                               "and folders on the server, and this account may not delete them. Please "
                               "remove them:\n%1\n")
                    .arg(m_arrTestFilesLeft.join(u'\n'));
    return text;
}

// To be called after the final message, with the very text the user saw, or an empty one where
// nothing was shown.
void CSwiftInstaller::NoteTestFilesToldIn(const QString& text)
{
    CPublicFolderTester::NoteTestFilesToldIn(m_pUploader, m_arrTestFilesLeft, text);
}

// The result does not say whether the file arrived: false means that its folder could not be had
// or a cancel came first, true also follows a transfer that failed and was reported. The lists
// hold the outcome.
bool CSwiftInstaller::UploadFile(const QString& localPath, const QString& remotePath)
{
    QString name = localPath;
    // With no separator at all the index is -1, and the whole path is kept as the name.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    m_pReporter->ReportProgress(QStringLiteral("Uploading %1 to %2 ...").arg(name, remotePath));
    // A cancel that came while the folder was being made ends the upload here, before m_bTouched
    // is set.
    if (!EnsureFolderCached(remotePath) || m_bCancelled)
        return false;
    // Asked only before the first transfer: later the page found there could be the one just sent
    // and would be taken for an earlier form.
    if (!m_bTouched && !m_bReplacing)
        m_bReplacing = IsFormPageThere();
    // Set before the transfer, not after it, since one that fails halfway may already have changed
    // the server.
    m_bTouched = true;
    if (m_pUploader->Upload(localPath, remotePath)) {
        NoteUploaded(remotePath);
        // The file it replaced stays beside it where the server refused its
        // deletion: told with the part files, so that the user removes it;
        // so do the files of earlier versions' names beside it.
        for (const QString& old : m_pUploader->GetOldFilesLeft(remotePath))
            m_arrPartFiles.append({remotePath, old, true, true});
        // What earlier versions left beside it and the upload removed.
        for (const QString& line : m_pUploader->SettleCrashLeftOvers({})) {
            // Skips a line already kept, so that DescribeSettled tells it once.
            if (!m_arrSettled.contains(line))
                m_arrSettled.append(line);
        }
        return true;
    }
    // Only a refused replacement leads to sending in place. Once that switch is made, a further
    // refusal is an ordinary failure; after a cancel nothing is tried again.
    if (!m_bCancelled && !m_bSendingInPlace && m_pUploader->IsReplaceRefused())
        return SendInPlace(localPath, remotePath);
    if (!m_bCancelled)
        ReportUploadFailure(QStringLiteral("Error uploading %1 to %2").arg(localPath, remotePath));
    // Both come after the failure was reported: NoteCutUpload may take back the m_bConnectionLost
    // that the report has just set.
    NoteStoppedReplace(remotePath);
    NoteCutUpload(remotePath);
    return true;
}

// Acts only after a cancel, when it is open whether the new file took its place. The path counts
// as changed but not as uploaded, so the number of files told as sent stays certain.
void CSwiftInstaller::NoteStoppedReplace(const QString& remotePath)
{
    QString waiting;
    if (!m_bCancelled || !m_pUploader->MayHaveReplaced(remotePath, waiting))
        return;
    m_arrMaybeReplaced.append({remotePath, waiting});
    if (!m_arrChanged.contains(remotePath))
        m_arrChanged.append(remotePath);
}

QString CSwiftInstaller::DescribeMaybeReplaced() const
{
    QString text;
    for (const SMaybeReplaced& file : m_arrMaybeReplaced) {
        text += QStringLiteral(" %1 may be replaced by its new version: the installation was cancelled "
                               "while the server put it in place, before the server answered.")
                    .arg(file.file);
        // Left out where no earlier version was put aside.
        if (!file.waiting.isEmpty())
            text += QStringLiteral(" Its earlier version waits on the server as %1 until the next connection "
                                   "to the server removes it, or puts it back where %2 is missing.")
                        .arg(file.waiting, file.file);
    }
    return text;
}

// Only a definite yes (1) counts; no (0) and an unsure, negative answer both read as no form
// there.
bool CSwiftInstaller::IsFormPageThere()
{
    QString remote;
    return MapToRemote(m_pOutput->GetFormPagePath(), remote) && m_pUploader->IsFileThere(remote) == 1;
}

// The second way of sending, for a server that refuses to rename the part file: the uploader is
// switched to the final name and the same file goes again.
bool CSwiftInstaller::SendInPlace(const QString& localPath, const QString& remotePath)
{
    // Fetched first because part and cause belong to the refused rename, and the calls below may
    // change them.
    const QString part = m_pUploader->GetPartPath(remotePath);
    const QString cause = m_pUploader->GetLastFailure();
    // Without the switch this is an ordinary failure, and its part file is dealt with as one
    // because m_bSendingInPlace is still false.
    if (!m_pUploader->SendInPlace()) {
        ReportUploadFailure(QStringLiteral("Error uploading %1 to %2").arg(localPath, remotePath));
        NoteCutUpload(remotePath);
        return true;
    }
    // Before the message and the new upload: DescribeSendingInPlace is empty without it, and
    // NoteCutUpload must file a failure from now on as a cut file.
    m_bSendingInPlace = true;
    // Told once, in the log and in what the installation says at its end.
    m_pReporter->ReportError(
        QStringLiteral("The server did not let %1 be renamed to %2%3. ")
            .arg(part, remotePath, cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')') +
        DescribeSendingInPlace());
    // The file is sent anew, so the part is no longer needed. One that cannot be removed is noted
    // for SettleLeftOvers to look at again.
    if (!part.isEmpty() && !m_pUploader->RemoveLeftOver(part))
        m_arrPartFiles.append({remotePath, part, false});
    if (m_pUploader->Upload(localPath, remotePath)) {
        NoteUploaded(remotePath);
        return true;
    }
    if (!m_bCancelled)
        ReportUploadFailure(QStringLiteral("Error uploading %1 to %2").arg(localPath, remotePath));
    NoteCutUpload(remotePath);
    return true;
}

// Trimmed, as the joining space alone would not read as empty, and the wrapper takes an empty text
// to mean that there is nothing to warn about.
QString CSwiftInstaller::DescribeInstalledLeftOvers() const
{
    return (DescribeCutUploads() + u' ' + DescribeSendingInPlace()).trimmed();
}

QString CSwiftInstaller::DescribeSendingInPlace() const
{
    if (!m_bSendingInPlace)
        return QString();
    return QStringLiteral("This server does not let a file be renamed, so each file was sent under its own "
                          "name and its size checked on the server: on this server a transfer that stops "
                          "can leave a file cut.");
}

void CSwiftInstaller::NoteUploaded(const QString& remotePath)
{
    // One list is for the attempt, the other for the whole installation; hence the duplicate test
    // on the second, where a retry sends the form page again.
    m_arrUploaded.append(remotePath);
    if (!m_arrChanged.contains(remotePath))
        m_arrChanged.append(remotePath);
}

// Files what a failed or cancelled transfer left. When sending in place the file itself may be
// cut; otherwise the remains are in a part file beside it.
void CSwiftInstaller::NoteCutUpload(const QString& remotePath)
{
    if (m_bSendingInPlace) {
        if (!m_arrCutFiles.contains(remotePath))
            m_arrCutFiles.append(remotePath);
        return;
    }
    const QString part = m_pUploader->GetPartPath(remotePath);
    if (part.isEmpty())
        return;
    // While the server can still be reached, the part goes at once; after a
    // cancel it goes once the attempt has stopped. A server that cut the
    // transfer itself (its disk full) can read as a lost connection: the
    // removal's answer tells whether the server is still there.
    if (!m_bCancelled) {
        const bool removed = m_pUploader->RemoveLeftOver(part);
        // Overwrites the flag instead of adding to it: a removal that worked shows that the server
        // still answers, and the loop may go on. A full disk still ends it through m_bServerFull.
        m_bConnectionLost = !removed && m_pUploader->IsConnectionLost();
        if (removed)
            return;
    }
    for (const SPartFile& known : std::as_const(m_arrPartFiles)) {
        if (known.part == part)
            return;
    }
    // Not yet marked as listed: SettleLeftOvers finds out whether the server holds it.
    m_arrPartFiles.append({remotePath, part, false});
}

// Run once sending has stopped. It keeps the part files that are, or may be, still on the server,
// after trying to remove them if the installation was cancelled.
void CSwiftInstaller::SettleLeftOvers()
{
    QList<SPartFile> left;
    for (SPartFile partFile : std::as_const(m_arrPartFiles)) {
        // With the connection lost no question would be answered, so the entry is kept as it is.
        if (!m_bConnectionLost) {
            // Old texts another account's copy kept beside a copied file
            // are that account's to remove.
            if (m_bCancelled && !(m_bFolderCopy && partFile.replaced) &&
                m_pUploader->RemoveLeftOver(partFile.part))
                continue;
            // Only a part the server holds is told as left.
            const int there = m_pUploader->IsFileThere(partFile.part);
            // 0 drops the entry and 1 marks it as listed. An unsure answer keeps a mark made
            // earlier but gives none, so such a part is told as one that may be there.
            if (there == 0)
                continue;
            // A replaced file whose deletion was refused is known to be there.
            partFile.listed = there == 1 || (there < 0 && partFile.listed);
        }
        left.append(partFile);
    }
    m_arrPartFiles = left;
}

// Asks for a file's parent folder once in each attempt. "/www/form/a.php" needs "/www/form";
// "/a.php" and "a.php" need "/". A refusal is not remembered, so the next file in that folder asks
// again.
bool CSwiftInstaller::EnsureFolderCached(const QString& remoteFilePath)
{
    QString path = remoteFilePath;
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    QString parent = slash < 0 ? QStringLiteral("/") : path.left(slash);
    if (parent.isEmpty())
        parent = QStringLiteral("/");
    if (m_arrEnsuredFolders.contains(parent))
        return true;
    if (!EnsureFolder(parent))
        return false;
    m_arrEnsuredFolders.append(parent);
    return true;
}

// A folder that cannot be made is reported as an upload failure, and so fails the installation
// like a missing file.
bool CSwiftInstaller::EnsureFolder(const QString& folder)
{
    if (m_pUploader->EnsureFolder(folder))
        return true;
    ReportUploadFailure(QStringLiteral("Error creating folder %1").arg(folder));
    return false;
}

// Swaps the form page's local folder for the install folder. With the page at
// C:\out\form\index.php and the install folder at /www/form, C:\out\form\img\a.png becomes
// /www/form/img/a.png. On false, remotePath is left alone.
bool CSwiftInstaller::MapToRemote(const QString& localPath, QString& remotePath)
{
    QString localRoot = m_pOutput->GetFormPagePath();
    qsizetype end = localRoot.size();
    // Drops the page's name but keeps the separator, so that C:\out\form2\a.png does not pass as
    // lying in C:\out\form.
    while (end > 0 && !IsSeparator(localRoot.at(end - 1)))
        --end;
    localRoot.truncate(end);
    if (localRoot.isEmpty() || !localPath.startsWith(localRoot, Qt::CaseSensitive))
        return false;
    QString webRoot = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    // Takes off every trailing separator, so that one slash joins the halves; a root of "/"
    // becomes empty and gives "/index.php".
    while (!webRoot.isEmpty() && IsSeparator(webRoot.back()))
        webRoot.chop(1);
    remotePath = webRoot + u'/' + localPath.mid(localRoot.size());
    remotePath.replace(u'\\', u'/');
    return true;
}

void CSwiftInstaller::MakeWriteable(const QString& remotePath)
{
    // A failed mode change is only logged: some servers refuse it and serve
    // the form all the same.
    if (!m_pUploader->ChMod(remotePath, GetWriteableMode()))
        CLogger::Log(QStringLiteral("Could not make %1 writeable").arg(remotePath));
}

// The installer's answer alone decides; a warning is passed on but does not fail the check.
bool CSwiftInstaller::CheckForm(CSingleScriptInstaller* installer, CInstallRecordEx* record)
{
    if (!installer->PingInstallForm(record))
        return false;
    // Kept in the log, for the user to read with the result.
    if (!installer->GetWarning().isEmpty())
        m_pReporter->ReportError(installer->GetWarning());
    return true;
}

void CSwiftInstaller::ReportUploadFailure(const QString& text)
{
    // With the cause the uploader knows: a refused connection, a lost one,
    // a refusal of the server.
    const QString cause = m_pUploader->GetLastFailure();
    const QString line = cause.isEmpty() ? text : text + QStringLiteral(": ") + cause;
    // The three flags are only raised here, never lowered, and each of them ends the loop in
    // UploadAll.
    m_bConnectionLost = m_bConnectionLost || m_pUploader->IsConnectionLost();
    m_bServerFull = m_bServerFull || m_pUploader->IsServerFull();
    m_bNoteRefused = m_bNoteRefused || m_pUploader->IsNoteRefused();
    m_arrUploadFailures.append(line);
    m_pReporter->ReportError(line);
}

// Tells what a failed or cancelled attempt left. The cases go from the special to the general:
// with the plain "no file" first, the files of an earlier attempt and the doubtful ones would go
// unmentioned.
QString CSwiftInstaller::DescribeLeftOnServer()
{
    const QString folder = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    // Reached, for example, when a first attempt sent 12 files and the retry with the form page
    // alone sent nothing.
    if (m_arrUploaded.isEmpty() && !m_arrUploadedEarlier.isEmpty())
        return QStringLiteral("This attempt sent no file of the form to %1 on the server; the %2 files "
                              "an earlier attempt of this installation sent stay there (%3).")
                   .arg(folder)
                   .arg(m_arrUploadedEarlier.size())
                   .arg(m_arrUploadedEarlier.join(QStringLiteral(", "))) +
               DescribeCutUploads();
    if (m_arrUploaded.isEmpty() && !m_arrMaybeReplaced.isEmpty())
        return QStringLiteral("No other file of the form reached %1 on the server.").arg(folder) +
               DescribeMaybeReplaced() + DescribeCutUploads();
    if (m_arrUploaded.isEmpty())
        return QStringLiteral("No file of the form reached %1 on the server.").arg(folder) +
               DescribeCutUploads();
    // The larger number is taken as the total, so the text cannot read "3 of 2 files".
    const QString count = QStringLiteral("%1 of %2 files (%3)")
                              .arg(m_arrUploaded.size())
                              .arg(std::max(m_nFilesToUpload, int(m_arrUploaded.size())))
                              .arg(m_arrUploaded.join(QStringLiteral(", ")));
    // A form that was there is not "an incomplete installation": it is
    // partly the new one.
    if (m_bReplacing)
        return DescribeReplaced(folder) + QStringLiteral(": %1 were replaced.").arg(count) +
               DescribeMaybeReplaced() + DescribeCutUploads();
    return QStringLiteral("Left on the server, an incomplete installation in %1: %2.").arg(folder, count) +
           DescribeMaybeReplaced() + DescribeCutUploads();
}

// Relies on SettleLeftOvers having run: parts it marked as listed are told in one list to remove,
// the others one by one as files that may be there.
QString CSwiftInstaller::DescribeCutUploads() const
{
    QString text = DescribeSettled();
    QStringList listed;
    // Affects the wording only: earlier versions are mentioned where at least one stands in the
    // list.
    bool oldFiles = false;
    for (const SPartFile& partFile : m_arrPartFiles) {
        oldFiles = oldFiles || (partFile.listed && partFile.replaced);
        if (partFile.listed)
            listed.append(NameInFolder(partFile.part));
        else
            text +=
                QStringLiteral(" What was sent of %1 may be on the server as %2; %1 itself was not replaced.")
                    .arg(partFile.file, partFile.part);
    }
    // The names one a line: a re-install where the account may not delete
    // leaves one for each file it replaced.
    if (!listed.isEmpty())
        text += QStringLiteral(" Part files left on the server, each holding what was sent of a file whose "
                               "sending did not end (the file itself was not replaced)%1. Please remove "
                               "them:\n%2\n")
                    .arg(oldFiles ? QStringLiteral(" or the earlier version of a file that was "
                                                   "replaced")
                                  : QString(),
                         listed.join(u'\n'));
    if (!m_arrCutFiles.isEmpty()) {
        QStringList cut;
        for (const QString& file : m_arrCutFiles)
            cut.append(NameInFolder(file));
        text += QStringLiteral(" Sent under their own names, these files may now be cut on the server: %1.")
                    .arg(cut.join(QStringLiteral(", ")));
    }
    return text;
}

QString CSwiftInstaller::DescribeCancelled()
{
    QString text = QStringLiteral("The installation was cancelled.");
    // What the login found left by an earlier installation is told here
    // alone.
    if (!m_bTouched)
        return text + QStringLiteral(" Nothing was sent to the server.") + DescribeSettled();
    const QString folder = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    // Complete only if nothing is in doubt and the count is reached. A retry with the form page
    // alone counts 1, so that one upload is enough.
    if (m_arrPartFiles.isEmpty() && m_arrCutFiles.isEmpty() && m_arrMaybeReplaced.isEmpty() &&
        m_arrUploaded.size() >= m_nFilesToUpload) {
        text += QStringLiteral(" Every file of the form reached %1 on the server; the form's check did not "
                               "end.")
                    .arg(folder);
        if (m_bReplacing)
            text += u' ' + DescribeReplaced(folder) + u'.';
        // Added in this branch only, as DescribeLeftOnServer already brings it in through
        // DescribeCutUploads.
        text += DescribeSettled();
    } else {
        text += u' ' + DescribeLeftOnServer();
    }
    if (m_bSendingInPlace)
        text += u' ' + DescribeSendingInPlace();
    // The promise rests on the wrapper, which makes its record forget the installed files once the
    // server was touched.
    return text + QStringLiteral(" Install the form again to put it right: every file is sent then.");
}

// Ends without a full stop, because callers go on with a count or add the stop themselves.
QString CSwiftInstaller::DescribeReplaced(const QString& folder) const
{
    return m_bFolderCopy
               ? QStringLiteral("The copy of the form in %1 may now be partly replaced by the new files")
                     .arg(folder)
               : QStringLiteral("The form installed in %1 may now be partly replaced by the new files")
                     .arg(folder);
}

// To be called before Run. With replacing false, UploadFile asks the server itself before the
// first transfer; folderCopy also keeps SettleLeftOvers from removing earlier versions after a
// cancel.
void CSwiftInstaller::SetReplacing(bool replacing, bool folderCopy)
{
    m_bReplacing = replacing;
    m_bFolderCopy = folderCopy;
}
