/*
 * Keeps the list of recent projects in the user settings and carries a document through new, open,
 * save and close. A change to the list starts from freshly reloaded settings, so entries written
 * by another running instance survive. NewDocument, OpenDocument and DoSave run their overridable
 * step first and change the path and title only when it succeeds. SaveModified leads to DoFileSave
 * and that to DoSave, which asks the views before it chooses or writes a file.
 */
#include "DocumentBase.h"

#include <QDir>
#include <QFileInfo>

#include "PromptService.h"
#include "QletConfigControl.h"
#include "SettingsStore.h"
#include "Utils.h"

namespace RecentFiles {
namespace {
// Keys count from 1: index 0 is "RecentFile1" and index 9 is "RecentFile10".
QString KeyOf(int index)
{
    return QStringLiteral("RecentFile%1").arg(index + 1);
}

// The whole list in one write of the settings, and none when it is as
// stored.
void Store(const QStringList& paths)
{
    QList<std::pair<QString, QString>> values;
    // value() gives an empty string past the end of the list, so a shorter list blanks the slots
    // it no longer uses; List() skips those.
    for (int index = 0; index < kMaxCount; ++index)
        values.append({KeyOf(index), paths.value(index)});
    if (!CQletConfigControl::m_sstrUserSettingRootKey.isEmpty())
        CSettingsStore::Get(CSettingsStore::ROOT_USER).WriteTexts(QString(), values, true);
}

// The list as stored now: another designer running beside this one may have
// written it since this one last read its settings.
QStringList StoredList()
{
    CSettingsStore::Get(CSettingsStore::ROOT_USER).Reload();
    return List();
}
} // namespace

QStringList List()
{
    CQletConfigControl config;
    QStringList paths;
    for (int index = 0; index < kMaxCount; ++index) {
        QString path;
        if (config.GetUserSettingValue(KeyOf(index), path) && !path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void Remove(int index)
{
    // The caller's index refers to the list as last read, so the path is looked up before
    // StoredList() reloads. If another instance has since put a project first, index 2 would by
    // then name a different entry. An index out of range gives an empty path and changes nothing.
    const QString path = List().value(index);
    if (path.isEmpty())
        return;
    QStringList paths = StoredList();
    paths.removeAll(path);
    Store(paths);
}

void RemoveMissing()
{
    const QStringList paths = StoredList();
    QStringList kept;
    for (const QString& path : paths) {
        if (CUtils::FileExists(path))
            kept.append(path);
    }
    if (kept.size() != paths.size())
        Store(kept);
}

void Add(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList paths = StoredList();
    // Taking the path out first makes a reopened project move to the front instead of appearing
    // twice. A new path on a full list gives eleven entries, and mid() then drops the oldest.
    paths.removeAll(path);
    paths.prepend(path);
    Store(paths.mid(0, kMaxCount));
}
} // namespace RecentFiles

CDocumentBase::CDocumentBase() : m_strTitle(QString::fromLatin1(kUntitled)) {}

CDocumentBase::~CDocumentBase() = default;

void CDocumentBase::SetPathName(const QString& path, bool addToRecent)
{
    m_strPathName = path;
    m_strTitle = path.isEmpty() ? QString::fromLatin1(kUntitled) : CUtils::GetFileNameOfPath(path);
    if (addToRecent)
        RecentFiles::Add(path);
}

void CDocumentBase::AddView(IDocumentView* view)
{
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void CDocumentBase::RemoveView(IDocumentView* view)
{
    m_views.removeAll(view);
}

bool CDocumentBase::CanStoreViews() const
{
    // Iterates over a copy, because a view may remove itself while it is asked; the contains()
    // test skips one that has gone.
    const QList<IDocumentView*> views = m_views;
    for (IDocumentView* view : views) {
        if (m_views.contains(view) && !view->CanStoreShownBoxes())
            return false;
    }
    return true;
}

void CDocumentBase::UpdateAllViews(IDocumentView* sender, qintptr hint, QObject* object)
{
    // A view may leave while it is told; tell the ones there were.
    const QList<IDocumentView*> views = m_views;
    for (IDocumentView* view : views) {
        if (view != sender && m_views.contains(view))
            view->OnUpdate(sender, hint, object);
    }
}

bool CDocumentBase::NewDocument()
{
    if (!OnNewDocument())
        return false;
    SetPathName(QString(), false);
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OpenDocument(const QString& path)
{
    if (!OnOpenDocument(path))
        return false;
    // Reached only after a successful load, so a failed open leaves the path and title alone and
    // adds nothing to the recent files.
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OnOpenDocument(const QString&)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OnSaveDocument(const QString&)
{
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::SaveModified()
{
    if (!IsModified())
        return true;
    const int answer = BvnMessageBox(QStringLiteral("Save changes to %1?").arg(m_strTitle),
                                     EMessageButtons::YesNoCancel, EMessageIcon::Question);
    if (answer == IDCANCEL)
        return false;
    // No lets the close go on without saving. Yes lets it go on only if the save succeeds, so
    // cancelling the file chooser also keeps the document open.
    return answer != IDYES || DoFileSave();
}

void CDocumentBase::DeleteContents() {}

bool CDocumentBase::IsReadOnlyFile(const QString& path)
{
    // The file's own mode, as a read-only attribute would be: the user's
    // access rights would let a superuser overwrite a file marked read-only.
    const QFileInfo info(path);
    return !info.exists() || !(info.permissions() & QFileDevice::WriteOwner);
}

bool CDocumentBase::DoFileSave()
{
    // An empty path makes DoSave() ask for a file name.
    if (m_strPathName.isEmpty() || IsReadOnlyFile(m_strPathName))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

QString CDocumentBase::GetSaveFolder() const
{
    // The project's own folder, else the user's forms folder: never the
    // program's working folder.
    if (!m_strPathName.isEmpty())
        return CUtils::GetFolderOfPath(m_strPathName);
    QString folder;
    if (CUtils::GetUserDataPath(QStringLiteral("MyForms"), folder) && QDir().mkpath(folder))
        return folder;
    return QString();
}

bool CDocumentBase::PromptSaveFileName(QString& path)
{
    SSaveChooser chooser;
    chooser.filters = CUtils::FilterToNameFilters(QString::fromLatin1(kFileFilter));
    chooser.defaultSuffix = QString::fromLatin1(kFileExtension);
    const QString folder = GetSaveFolder();
    QString name = m_strTitle;
    // "Untitled" is offered as "Untitled.zqt"; a title that already has an extension is kept as it
    // is.
    if (!name.isEmpty() && CUtils::GetFileExtension(name).isEmpty())
        name += u'.' + QString::fromLatin1(kFileExtension);
    chooser.startPath = folder.isEmpty() ? name : CUtils::CombinePath(folder, name);
    return BvnPrompts().ChooseSaveFile(chooser, path);
}

bool CDocumentBase::DoSave(QString path, bool replace)
{
    if (!CanStoreViews())
        return false;
    if (path.isEmpty() && !PromptSaveFileName(path))
        return false;
    if (!OnSaveDocument(path))
        return false;
    // SetPathName() also adds to the recent files by default, so both branches do; without replace
    // the document keeps its old path and title.
    if (replace)
        SetPathName(path);
    else
        RecentFiles::Add(path);
    SetModifiedFlag(false);
    return true;
}
