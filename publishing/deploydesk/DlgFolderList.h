#pragma once

#include <QString>

#include "DialogBase.h"

class CDlgFTPProgress;
class CFolderTree;
class IFileUploader;

// "Select Folder": the user picks a server folder below a root folder from
// a tree read through the uploader.
class CDlgFolderList : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 5489;

    // uploader and progress are borrowed; progress (may be null) is hidden
    // while the dialog shows.
    CDlgFolderList(const QString& rootFolder, IFileUploader* uploader, CDlgFTPProgress* progress,
                   QWidget* parent = nullptr);
    ~CDlgFolderList() override;

    // After OK: the chosen folder's path, empty when none was selected.
    QString GetSelectedFolderPath() const { return m_strSelectedPath; }
    CFolderTree* GetTree() const { return m_pTree; }

    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString m_strRootFolder;
    IFileUploader* m_pUploader;
    CDlgFTPProgress* m_pProgress; // borrowed
    CFolderTree* m_pTree = nullptr;
    QString m_strSelectedPath;
};
