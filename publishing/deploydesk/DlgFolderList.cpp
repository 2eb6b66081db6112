/*
 * Lets the user choose a server folder from a tree. The constructor only keeps its arguments;
 * OnInitDialog builds the tree and fills it through the uploader, so the uploader must stay valid
 * while the dialog runs. accept copies the tree's choice into a member for the caller to read
 * afterwards.
 */
#include "DlgFolderList.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "DlgFTPProgress.h"
#include "FolderTree.h"
#include "WizWindowGeometry.h"
#include "deploydeskids.h"

CDlgFolderList::CDlgFolderList(const QString& rootFolder, IFileUploader* uploader, CDlgFTPProgress* progress,
                               QWidget* parent)
    : CDialogBase(IDD, parent), m_strRootFolder(rootFolder), m_pUploader(uploader), m_pProgress(progress)
{
    setWindowTitle(QStringLiteral("Select Folder"));
    setSizeGripEnabled(true);
}

CDlgFolderList::~CDlgFolderList() = default;

bool CDlgFolderList::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Select Folder"), this);
    group->setObjectName(QString::number(IDC_GROUP_SELECT_FOLDER));
    m_pTree = new CFolderTree(group);
    m_pTree->setObjectName(QString::number(IDC_TREE_FOLDERS));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(m_pTree);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(CreateButtonBox());
    resize(DluToPixelsX(220), DluToPixelsY(200));

    // The root's caption is its path in brackets: "/www" shows as "[ /www ]". Init has to supply
    // uploader and root before ShowTree.
    m_pTree->Init(m_pUploader, m_strRootFolder,
                  QStringLiteral("[ ") + m_strRootFolder + QStringLiteral(" ]"));
    m_pTree->ShowTree();
    // Hidden only after ShowTree has returned, so the progress window can stay up until then.
    if (m_pProgress)
        m_pProgress->hide();
    m_pTree->setFocus();
    return true;
}

void CDlgFolderList::accept()
{
    m_strSelectedPath = m_pTree->GetFolderPath();
    CDialogBase::accept();
}
