/*
 * Shows server folders as a tree and asks the uploader for one level at a time. Init stores the
 * uploader and the root, ShowTree lists the first level, and each later level is fetched when its
 * folder is first expanded. No item stores its path: it is put together from the item texts up to
 * the root, so the texts below the root must stay the plain folder names.
 */
#include "FolderTree.h"

#include <QHeaderView>

#include "BusyCounter.h"
#include "FTPClient.h"
#include "FileUploader.h"
#include "Utils.h"

namespace {
const QString kLoading = QStringLiteral("Loading ...");
} // namespace

CFolderTree::CFolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTree::OnItemexpanding);
}

CFolderTree::~CFolderTree() = default;

void CFolderTree::Init(IFileUploader* uploader, const QString& rootPath, const QString& rootLabel)
{
    m_pUploader = uploader;
    m_strRootLabel = rootLabel.isEmpty() ? rootPath : rootLabel;
    m_strRootPath = QString(rootPath).replace(u'\\', u'/');
}

void CFolderTree::ShowTree()
{
    clear();
    auto* root = new QTreeWidgetItem(this, QStringList(m_strRootLabel));
    CFolderList folders;
    // Without an uploader the list stays empty and the tree shows the root alone.
    if (m_pUploader)
        m_pUploader->GetListOfFolders(BuildFolderPathForNode(root), folders);
    FillSubFolders(root, folders);
    // Expanding emits itemExpanded, but FillSubFolders has already marked the root as read, so it
    // is not listed twice.
    root->setExpanded(true);
}

void CFolderTree::FillSubFolders(QTreeWidgetItem* item, const CFolderList& folders)
{
    for (int i = 0; i < folders.GetSize(); ++i) {
        const CFolder* folder = folders.GetAt(i);
        auto* child = new QTreeWidgetItem(item, QStringList(folder->GetFolderName()));
        child->setData(0, Qt::UserRole, kSubFoldersRead);
        if (folder->HasSubFolders()) {
            // The placeholder gives the folder a child, and with it the arrow to expand it.
            new QTreeWidgetItem(child, QStringList(kLoading));
            child->setData(0, Qt::UserRole, kSubFoldersNotRead);
        }
    }
    // Set even when the list is empty, so the folder is not asked for again on every expansion.
    item->setData(0, Qt::UserRole, kSubFoldersRead);
}

void CFolderTree::LoadSubFolders(QTreeWidgetItem* item)
{
    CPersistentWaitCursor wait;
    // Removes the placeholder; otherwise it would stay among the real folders.
    qDeleteAll(item->takeChildren());
    CFolderList folders;
    if (m_pUploader)
        m_pUploader->GetListOfFolders(BuildFolderPathForNode(item), folders);
    FillSubFolders(item, folders);
}

void CFolderTree::OnItemexpanding(QTreeWidgetItem* item)
{
    if (item->data(0, Qt::UserRole).toInt() == kSubFoldersNotRead)
        LoadSubFolders(item);
}

// Works from the item upwards: for "forms" under the root "/public_html" it takes "forms" first
// and then puts the root path, not its label, before it. A path that is just "/" keeps its slash.
QString CFolderTree::BuildFolderPathForNode(const QTreeWidgetItem* item) const
{
    QString path;
    for (; item; item = item->parent()) {
        const QString text = item->parent() ? item->text(0) : m_strRootPath;
        path = CUtils::CombineWebPath(text, path, false);
    }
    // A lone root gives "/name/": no trailing "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString CFolderTree::GetFolderPath() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return QString();
    return BuildFolderPathForNode(selected.first());
}
