/*
 * Lets publishing code written against the uploader interface work on an FTP server by handing its
 * calls to one borrowed client. The adapter holds no state beside that pointer, so what it says
 * about the last failure, a full server or a lost connection is whatever the client holds at that
 * moment. Remote paths are put together here, by string work that starts each at "/". Two answers
 * are more than a forwarded call: a folder is checked for entries before its removal, and a part
 * path is withheld while files are sent in place.
 */
#include "FTPUploadAdapter.h"

#include "FTPClient.h"
#include "StringArrayEx.h"
#include "Utils.h"

namespace {
// Outer slashes go however many there are, inner ones stay: "//a/b/" gives "a/b", and "/" gives
// the empty text.
QString TrimSlashes(QString text)
{
    while (text.startsWith(u'/'))
        text.remove(0, 1);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

// "/", folder without its outer "/", "/" when that is not empty, and name.
QString JoinServerPath(const QString& folder, const QString& name)
{
    const QString inner = TrimSlashes(folder);
    // "pub/" and "a.html" give "/pub/a.html". The root trims to nothing and must add no second
    // slash: "/" and "a.html" give "/a.html", not "//a.html".
    return u'/' + inner + (inner.isEmpty() ? QString() : QStringLiteral("/")) + name;
}
} // namespace

CFTPUploadAdapter::CFTPUploadAdapter(CFTPClient* client) : m_pClient(client) {}

CFTPUploadAdapter::~CFTPUploadAdapter() = default;

int CFTPUploadAdapter::GetListOfFiles(const QString& folder, CStringArrayEx& names)
{
    return m_pClient->GetListOfFiles(folder, names, QStringLiteral("*"));
}

int CFTPUploadAdapter::Upload(const QString& localPath, const QString& remotePath)
{
    return m_pClient->Upload(localPath, remotePath);
}

int CFTPUploadAdapter::EnsureFolder(const QString& folder)
{
    return m_pClient->EnsureFolder(folder, nullptr);
}

int CFTPUploadAdapter::DeleteRemoteFile(const QString& path)
{
    return m_pClient->DeleteRemoteFile(path);
}

QString CFTPUploadAdapter::MakeRemotePath(const QString& folder, const QString& localPath)
{
    return JoinServerPath(folder, CUtils::GetFileNameOfPath(localPath));
}

int CFTPUploadAdapter::GetListOfFolders(const QString& folder, CFolderList& folders)
{
    return m_pClient->GetListOfFolders(folder, folders);
}

int CFTPUploadAdapter::ChMod(const QString& path, const QString& mode)
{
    return m_pClient->ChMod(path, mode);
}

int CFTPUploadAdapter::GetHomeFolder(QString& folder)
{
    // The client hands the folder back as a value, so a failure cannot be told apart here and the
    // result is 1 in every case.
    folder = m_pClient->GetHomeFolder();
    return 1;
}

int CFTPUploadAdapter::IsFolderExisting(const QString& folder)
{
    return m_pClient->IsFolderExisting(folder);
}

int CFTPUploadAdapter::CreateFolder(const QString& folder)
{
    // The copy adapter makes just the one folder, so code that runs on both uploaders cannot count
    // on missing parents being made.
    return EnsureFolder(folder);
}

// Only the answer 1 lets the removal go on; any other one gives 0 without the removal being tried.
int CFTPUploadAdapter::RemoveFolder(const QString& folder, int /*flags*/)
{
    // A folder with entries is never removed.
    if (m_pClient->IsFolderEmpty(folder) != 1)
        return 0;
    return m_pClient->RemoveDirectoryW(folder);
}

QString CFTPUploadAdapter::GetFullRemotePath(const QString& path)
{
    QString home;
    GetHomeFolder(home);
    QString relative = path;
    // A path from the root is still taken as lying below the home folder: home "/web/" and
    // "/forms/a.html" give "/web/forms/a.html". A trailing slash of path stays.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return JoinServerPath(home, relative);
}

QString CFTPUploadAdapter::GetServerKey() const
{
    return m_pClient->GetServerKey();
}

QString CFTPUploadAdapter::GetLastFailure() const
{
    return m_pClient->GetLastFailure();
}

QString CFTPUploadAdapter::GetPartPath(const QString& remotePath) const
{
    return m_pClient->IsSendingInPlace() ? QString() : m_pClient->PartPathOf(remotePath);
}

QStringList CFTPUploadAdapter::GetOldFilesLeft(const QString& remotePath) const
{
    return m_pClient->OldFilesLeftBy(remotePath);
}

void CFTPUploadAdapter::OldFilesTold()
{
    m_pClient->OldFilesTold();
}

bool CFTPUploadAdapter::MayHaveReplaced(const QString& remotePath, QString& waiting) const
{
    return m_pClient->MayHaveReplaced(remotePath, waiting);
}

bool CFTPUploadAdapter::IsReplaceRefused() const
{
    return m_pClient->IsReplaceRefused();
}

bool CFTPUploadAdapter::SendInPlace()
{
    m_pClient->SendInPlace();
    return true;
}

bool CFTPUploadAdapter::RemoveLeftOver(const QString& path)
{
    return m_pClient->RemoveLeftOver(path) == 1;
}

int CFTPUploadAdapter::IsFileThere(const QString& path)
{
    return m_pClient->IsFileThere(path);
}

QStringList CFTPUploadAdapter::SettleCrashLeftOvers(const QStringList& /*folders*/)
{
    return m_pClient->GetSettled();
}

bool CFTPUploadAdapter::IsServerFull() const
{
    return m_pClient->IsServerFull();
}

bool CFTPUploadAdapter::IsNoteRefused() const
{
    return m_pClient->IsNoteRefused();
}

bool CFTPUploadAdapter::IsConnectionLost() const
{
    return m_pClient->IsConnectionLost();
}
