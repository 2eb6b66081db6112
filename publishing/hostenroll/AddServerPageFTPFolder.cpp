/*
 * Lets the user pick the web publish folder from a tree of the server's folders and tests the
 * choice. The connection, home folder, first folder list and progress window come from the login
 * page; deeper levels are listed when an item is opened. Selecting an item fills the edit box, and
 * the box, not the tree, is what gets tested and saved. Load rebuilds the tree only for a changed
 * login, and Validate lets the user go forward only with a folder that passed the test.
 */
#include "AddServerPageFTPFolder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "BusyCounter.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "DlgFolderInstrns.h"
#include "FTPClient.h"
#include "HostEnrollText.h"
#include "PaneScroller.h"
#include "PromptService.h"
#include "PublicFolderTester.h"
#include "Rect.h"
#include "ScrollDlgCtrl.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "Utils.h"
#include "hostenrollids.h"

namespace {
const QString kLoadingText = QStringLiteral("Loading ...");

QStringList PathComponents(const QString& path)
{
    // Empty parts are dropped, so "/web/docs/", "web/docs" and "//web//docs" all give the two
    // components web and docs.
    return path.split(u'/', Qt::SkipEmptyParts);
}
} // namespace

CAddServerPageFTPFolder::CAddServerPageFTPFolder(CServerProfile* profile, CAddServerPageFTPLogin* loginPage)
    : CAddServerPage(IDD, profile, IDS_TITLE_FTP_FOLDER, QStringLiteral("Web publish folder"),
                     QStringLiteral("add-server-dialog.html#FtpFolder")),
      m_pLoginPage(loginPage), m_pInstructions(std::make_unique<CDlgFolderInstrns>())
{
}

CAddServerPageFTPFolder::~CAddServerPageFTPFolder() = default;

bool CAddServerPageFTPFolder::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Select web publish folder"), this);
    m_pPlaceholder = new QLineEdit(group);
    m_pPlaceholder->setObjectName(QString::number(IDC_EDIT_INSTRUCTIONS));
    m_pPlaceholder->setMinimumHeight(110);
    m_pTree = new QTreeWidget(group);
    m_pTree->setObjectName(QString::number(IDC_TREE_FOLDERS));
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pFolder = new QLineEdit(group);
    m_pFolder->setObjectName(QString::number(IDC_EDIT_PUBLISH_FOLDER));
    auto* test = new QPushButton(QStringLiteral("Test"), group);
    test->setObjectName(QString::number(IDC_BUTTON_TEST));

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pPlaceholder, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Folders:"), group), 1, 0, Qt::AlignTop);
    grid->addWidget(m_pTree, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Web publish folder:"), group), 2, 0);
    grid->addWidget(m_pFolder, 2, 1);
    grid->addWidget(test, 2, 2);
    grid->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // The instructions scroll in a host that takes the placeholder's place.
    m_pScrollHost = new CScrollDlgCtrl(0, group);
    m_pScrollHost->Create(CRect(0, 0, 400, 110), group);
    m_pScrollHost->setMinimumHeight(110);
    // replaceWidget hands the old widget's layout item to the caller, who has to delete it. The
    // widget itself stays a child of the group, so it must be hidden separately.
    delete grid->replaceWidget(m_pPlaceholder, m_pScrollHost);
    m_pPlaceholder->hide();
    // m_pInstructions remains the owner. Members are destroyed before the QWidget base deletes the
    // page's child widgets, so the instructions go before the host that shows them.
    m_pScrollHost->AddDialog(m_pInstructions.get());

    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CAddServerPageFTPFolder::OnItemExpanded);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CAddServerPageFTPFolder::OnSelectionChanged);
    // The button reports a passed test in a box; Validate runs the same test with true and moves
    // on without that box.
    connect(test, &QPushButton::clicked, this, [this] { TestFolder(false); });
    return true;
}

void CAddServerPageFTPFolder::resizeEvent(QResizeEvent* event)
{
    CAddServerPage::resizeEvent(event);
    FitInstructions();
}

void CAddServerPageFTPFolder::FitInstructions()
{
    // The host exists only once OnInitDialog has made it; a resize before that has nothing to fit.
    if (!m_pScrollHost)
        return;
    // The text wraps at the host's width and scrolls when it is taller.
    m_pInstructions->resize(m_pScrollHost->width(), qMax(m_pScrollHost->height(), 110));
    // The size is read back from the widget because its own minimum size can make it larger than
    // what was asked for.
    m_pScrollHost->GetScroller().SetContentSize(m_pInstructions->width(), m_pInstructions->height());
}

int CAddServerPageFTPFolder::IsPageEnabled()
{
    // Read from the live profile, so a click on the upload method on the first page changes the
    // answer.
    return GetProfile()->IsUploadMethodFTP() && GetProfile()->IsNotAGeneralPublishFolder() ? 1 : 0;
}

QString CAddServerPageFTPFolder::GetRootFolder() const
{
    const QString home = m_pLoginPage->GetHomeFolder();
    return home.isEmpty() ? QStringLiteral("/") : home;
}

void CAddServerPageFTPFolder::Load(CAbstractDataStore* store)
{
    // Until the first Load the optional holds no value and differs from a real signature, so the
    // tree gets built. Coming back with the same login keeps the opened branches, the selection,
    // the typed folder and the memory of a passed test.
    if (m_treeSignature != m_pLoginPage->GetLoginSignature()) {
        m_pTree->clear();
        auto* root = new QTreeWidgetItem(m_pTree, QStringList{GetRootFolder()});
        if (const CFolderList* folders = m_pLoginPage->GetFolderList())
            FillChildren(root, *folders);
        // Should this reach OnItemExpanded, nothing is fetched: the root carries the loaded mark,
        // or none if there was no folder list, and only kItemNotLoaded starts a listing.
        root->setExpanded(true);
        m_treeSignature = m_pLoginPage->GetLoginSignature();
        // A test passed over another login proves nothing about this one.
        m_strLastTestedFolder.clear();
        // Removes a hint that belonged to the former login; GuessFromTree shows the text again
        // with a new hint if it finds a folder.
        ShowInstructions(QString());
        if (GetProfile()->GetWebPublishFolder().isEmpty()) {
            GuessFromTree();
        } else {
            m_pFolder->setText(
                CUtils::CombineWebPath(GetRootFolder(), GetProfile()->GetWebPublishFolder(), false));
            // If the path is found, the selection handler sets the edit to the item's path. If it
            // is not, for instance because it lies below the levels listed so far, the text set
            // above stays.
            SelectPath(m_pFolder->text());
        }
    }
    CAddServerPage::Load(store);
}

void CAddServerPageFTPFolder::FillChildren(QTreeWidgetItem* item, const CFolderList& folders)
{
    for (int i = 0; i < folders.GetSize(); ++i) {
        const CFolder* folder = folders.GetAt(i);
        auto* child = new QTreeWidgetItem(item, QStringList{folder->GetFolderName()});
        if (folder->HasSubFolders()) {
            // This child gives the item something to expand. Without it the user could not open
            // the folder, and OnItemExpanded would not get to list it.
            new QTreeWidgetItem(child, QStringList{kLoadingText});
            child->setExpanded(false);
            child->setData(0, Qt::UserRole, kItemNotLoaded);
        }
    }
    // The mark is set for an empty list too, so the same folder is not listed again each time it
    // is opened.
    item->setData(0, Qt::UserRole, kItemLoaded);
}

void CAddServerPageFTPFolder::OnItemExpanded(QTreeWidgetItem* item)
{
    CFTPClient* client = m_pLoginPage->GetClient();
    // Without a connection the item keeps its mark and its "Loading ..." child, so a later opening
    // can still list it.
    if (!client || item->data(0, Qt::UserRole).toInt() != kItemNotLoaded)
        return;
    CPersistentWaitCursor wait;
    CFolderList folders;
    client->GetListOfFolders(GetItemPath(item), folders);
    // takeChildren only detaches the items and passes their ownership on, so they are deleted
    // here, before the real folders come in.
    qDeleteAll(item->takeChildren());
    FillChildren(item, folders);
}

QString CAddServerPageFTPFolder::GetItemPath(const QTreeWidgetItem* item)
{
    if (!item)
        return QString();
    QString path = item->text(0);
    // Grows the path from the item upwards: with the root "/home/site" and "docs" below "web", it
    // goes from "docs" to "web/docs" to "/home/site/web/docs".
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        path = CUtils::CombineWebPath(parent->text(0), path, false);
    return path;
}

void CAddServerPageFTPFolder::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    // The tree keeps Qt's default of a single selection, so the first item is the whole choice.
    // Clearing the selection empties the edit as well.
    m_pFolder->setText(selected.isEmpty() ? QString() : GetItemPath(selected.front()));
}

bool CAddServerPageFTPFolder::SelectPath(const QString& path)
{
    QTreeWidgetItem* item = m_pTree->topLevelItem(0);
    if (!item)
        return false;
    const QStringList components = PathComponents(path);
    // The root's own folder may begin the path.
    qsizetype used = 0;
    // With the root "/home/site" and the path "/home/site/web", used reaches 2 and the search
    // begins at "web". With the bare name "web" nothing matches, used stays 0 and the search
    // begins at the same folder.
    for (const QString& rootComponent : PathComponents(item->text(0))) {
        if (used < components.size() && components[used] == rootComponent)
            ++used;
    }
    // Goes down one level per component, through items already in the tree. Nothing is fetched, so
    // a folder below a branch not yet opened is not found, and the selection is then left alone.
    // With no component left to look up, the root itself is selected.
    for (; used < components.size(); ++used) {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i) {
            if (item->child(i)->text(0) == components[used])
                found = item->child(i);
        }
        if (!found)
            return false;
        item = found;
    }
    // Making the item current also selects it; where that changes the selection,
    // OnSelectionChanged has filled the edit before this call returns.
    m_pTree->setCurrentItem(item);
    return item->isSelected();
}

void CAddServerPageFTPFolder::GuessFromTree()
{
    // The first name found in the tree wins, so the order of the login page's list decides. Only
    // the folder's presence is checked here, which is why the hint asks the user to press Test.
    for (const QString& name : CAddServerPageFTPLogin::GeneralPublishFolderNames()) {
        if (SelectPath(name)) {
            ShowInstructions(name);
            return;
        }
    }
}

void CAddServerPageFTPFolder::ShowInstructions(const QString& hintFolder)
{
    // The page name is appended as it is, so its bold tags reach the rich text below unchanged.
    const QString url = MakeSamplePageURL(QStringLiteral("<b>page.html</b>"));
    const QString hint =
        hintFolder.isEmpty()
            ? QString()
            : QStringLiteral(
                  "\n<b>Hint:</b> The folder '<b>%1</b>' seems to be your web publish folder. Press "
                  "the 'Test' button to confirm")
                  .arg(hintFolder);
    const QString text = QStringLiteral("<font face='Arial' >In this step, we need to select the <b>web "
                                        "publish folder</b>.\nIf a web page, "
                                        "say, <font color=blue>page.html</font> needs to be accessed using "
                                        "URL \n <font color=blue>%1</font>, "
                                        "\nin which folder will you upload <font color=blue>page.html</font> "
                                        "? That particular folder is the "
                                        "web publish folder.Select the web publish folder below.%2</font>")
                             .arg(url, hint);
    m_pInstructions->SetText(ToCRLF(text));
}

bool CAddServerPageFTPFolder::TestFolder(bool silent)
{
    const QString folder = m_pFolder->text();
    if (folder.isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Web publish folder is empty!"));
        return false;
    }
    CFTPClient* client = m_pLoginPage->GetClient();
    CDlgFTPProgress* progress = m_pLoginPage->GetProgressWindow();
    if (!client || !progress)
        return false;
    CPublicFolderTester tester(client);
    progress->setWindowTitle(BvnLoadString(IDS_TESTING_FOLDER));
    progress->BeforeConnect(1);
    bool passed = tester.TestFolder(folder, GetProfile()->GetWebAddress(), progress);
    if (passed) {
        progress->hide();
        if (!silent)
            BvnMessageBox(BvnFormatHostString(IDS_TESTED_SUCCESSFULLY, {folder}));
        // Remembered only after a pass, so that Validate need not repeat the test for the same
        // text. A folder typed differently, even by one slash, is tested again.
        m_strLastTestedFolder = folder;
        ShowTestWarning(tester.GetWarning());
    } else {
        ShowTestFailure(tester, folder);
        progress->AfterDisConnect();
    }
    ShowTestFilesLeft(tester.GetLeftOnServer());
    RepaintWizard();
    return passed;
}

int CAddServerPageFTPFolder::Validate(int goingBack)
{
    // Going back needs neither a folder nor a test.
    if (goingBack)
        return 1;
    // This check has to precede the comparison below: the remembered folder is empty until a test
    // has passed, so an empty edit would compare equal and get through.
    if (m_pFolder->text().isEmpty())
        return RefuseWith(
            QStringLiteral("Please select the folder from the folder tree above where you publish web pages"),
            m_pFolder);
    if (m_pFolder->text() == m_strLastTestedFolder)
        return 1;
    return TestFolder(true) ? 1 : 0;
}

void CAddServerPageFTPFolder::Save(CAbstractDataStore*)
{
    // The root goes along with the folder because Load joins the root and the stored folder again;
    // both sides must take the root from GetRootFolder.
    GetProfile()->SetWebPublishFolder(GetRootFolder(), m_pFolder->text());
}
