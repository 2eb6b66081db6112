#pragma once

#include <QString>
#include <QTreeWidget>

class CFolderList;
class IFileUploader;

// The folders below a server folder as a tree read one level at a time: a
// folder whose sub-folders are not read yet has the one child
// "Loading ..." and is read when it is first expanded.
class CFolderTree : public QTreeWidget
{
    Q_OBJECT
public:
    // What an item keeps as its data (role Qt::UserRole).
    static constexpr int kSubFoldersRead = 1001;
    static constexpr int kSubFoldersNotRead = 1002;

    explicit CFolderTree(QWidget* parent = nullptr);
    ~CFolderTree() override;

    // uploader is borrowed; an empty label shows the root path. "\" in the
    // root path becomes "/".
    void Init(IFileUploader* uploader, const QString& rootPath, const QString& rootLabel);
    // Lists the root's folders under the root item, expanded.
    void ShowTree();
    // The selected item's path from the root ("/public_html/forms"), or
    // empty text when nothing is selected.
    QString GetFolderPath() const;

protected:
    void FillSubFolders(QTreeWidgetItem* item, const CFolderList& folders);
    void LoadSubFolders(QTreeWidgetItem* item);
    QString BuildFolderPathForNode(const QTreeWidgetItem* item) const;

private:
    void OnItemexpanding(QTreeWidgetItem* item);

    IFileUploader* m_pUploader = nullptr;
    QString m_strRootPath;
    QString m_strRootLabel;
};
