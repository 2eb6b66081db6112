#pragma once

#include <QString>

#include <optional>

#include "AddServerPageFTPLogin.h"

class CDlgFolderInstrns;
class CFolderList;
class CScrollDlgCtrl;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The FTP folder page, shown when the login found no usual publish folder
// that passed the test: the server's folders as a tree that is listed as
// the user opens it, and the test of the chosen folder.
class CAddServerPageFTPFolder : public CAddServerPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1554;
    // Item data of the tree's items: children listed, or still to list.
    static constexpr int kItemLoaded = 1001;
    static constexpr int kItemNotLoaded = 1002;

    // loginPage is borrowed, for its connection.
    CAddServerPageFTPFolder(CServerProfile* profile, CAddServerPageFTPLogin* loginPage);
    ~CAddServerPageFTPFolder() override;

    void Load(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

    // Selects the tree item of path (components below the root's own
    // folder); false when it is not in the tree.
    bool SelectPath(const QString& path);
    // The item's folder: the texts from the root down, joined with "/".
    static QString GetItemPath(const QTreeWidgetItem* item);
    bool TestFolder(bool silent);

    CDlgFolderInstrns* GetInstructions() const { return m_pInstructions.get(); }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillChildren(QTreeWidgetItem* item, const CFolderList& folders);
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void GuessFromTree();
    void ShowInstructions(const QString& hintFolder);
    // The root folder of the tree: the home folder, "/" when empty.
    QString GetRootFolder() const;
    void FitInstructions();

    CAddServerPageFTPLogin* m_pLoginPage;
    std::optional<CAddServerPageFTPLogin::SLoginSignature> m_treeSignature;
    QString m_strLastTestedFolder;
    std::unique_ptr<CDlgFolderInstrns> m_pInstructions;
    CScrollDlgCtrl* m_pScrollHost = nullptr;
    QLineEdit* m_pPlaceholder = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QLineEdit* m_pFolder = nullptr;
};
