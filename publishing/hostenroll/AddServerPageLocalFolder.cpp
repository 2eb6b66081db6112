/*
 * Lets the user type or browse to a local or network publish folder and tests that it shows up
 * under the web address. The web address and folder of the last passed test are kept in
 * m_lastTested; Validate runs TestFolder only when the present pair differs from it. Load shows
 * the profile's folder, and Save hands the edit's text back to the profile.
 */
#include "AddServerPageLocalFolder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DlgFTPProgress.h"
#include "HostEnrollText.h"
#include "PromptService.h"
#include "PublicFolderTester.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "Utils.h"
#include "hostenrollids.h"

// The stored pair counts as tested from the start, so a profile opened for changes passes this
// page without a new test as long as its address and folder stay the same.
CAddServerPageLocalFolder::CAddServerPageLocalFolder(CServerProfile* profile)
    : CAddServerPage(IDD, profile, IDS_TITLE_LOCAL_FOLDER, QStringLiteral("Web publish folder"),
                     QStringLiteral("add-server-dialog.html#LocalPubFolder")),
      m_lastTested(profile->GetWebAddress(), profile->GetWebPublishFolder())
{
}

CAddServerPageLocalFolder::~CAddServerPageLocalFolder() = default;

bool CAddServerPageLocalFolder::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Select the folder where you publish web pages:"), this);
    m_pInstructions = new QPlainTextEdit(group);
    m_pInstructions->setObjectName(QString::number(IDC_EDIT_INSTRUCTIONS));
    m_pInstructions->setReadOnly(true);
    m_pInstructions->setMaximumHeight(90);
    m_pFolder = new QLineEdit(group);
    m_pFolder->setObjectName(QString::number(IDC_EDIT_FOLDER));
    auto* browse = new QPushButton(QStringLiteral("Browse ..."), group);
    browse->setObjectName(QString::number(IDC_BUTTON_BROWSE));
    auto* test = new QPushButton(QStringLiteral("Test"), group);
    test->setObjectName(QString::number(IDC_BUTTON_TEST));

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pInstructions, 0, 0, 1, 2);
    grid->addWidget(m_pFolder, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(
        new QLabel(QStringLiteral("Example: \n/var/www/html  or  /mnt/webserver/www"), group),
        2, 0);
    grid->addWidget(test, 2, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    connect(browse, &QPushButton::clicked, this, &CAddServerPageLocalFolder::OnBrowse);
    // TestFolder reads the edit itself; the string taken here serves only the check that comes
    // before it.
    connect(test, &QPushButton::clicked, this, [this] {
        QString folder;
        if (CUtils::TakeTypedPath(m_pFolder, folder))
            TestFolder(false);
    });
    return true;
}

int CAddServerPageLocalFolder::IsPageEnabled()
{
    return GetProfile()->IsUploadMethodFTP() ? 0 : 1;
}

void CAddServerPageLocalFolder::Load(CAbstractDataStore* store)
{
    ShowInstructions();
    m_pFolder->setText(GetProfile()->GetWebPublishFolder());
    RepaintWizard();
    CAddServerPage::Load(store);
}

void CAddServerPageLocalFolder::ShowInstructions()
{
    const QString text =
        BvnFormatHostString(IDS_LOCAL_FOLDER_INSTRUCTIONS,
                            {MakeSamplePageURL(QStringLiteral("page.html")), BvnLoadString(IDS_VERB_COPY)});
    m_pInstructions->setPlainText(ToCRLF(text));
}

void CAddServerPageLocalFolder::OnBrowse()
{
    CUtils::BrowseFolderIntoEdit(m_pFolder, BvnLoadString(IDS_SELECT_PUBLISH_FOLDER), false);
}

// silent leaves out only the success message. Warnings, failures and files left behind are shown
// either way, so Validate can pass true and the user still learns why the page does not go on.
bool CAddServerPageLocalFolder::TestFolder(bool silent)
{
    const QString folder = m_pFolder->text();
    // Made without a client, unlike the tester of the FTP page, which works over the login's
    // connection.
    CPublicFolderTester tester;
    CDlgFTPProgress progress(this);
    progress.Create(this);
    progress.setWindowTitle(QStringLiteral("Testing the publish folder ..."));
    progress.BeforeConnect(0);
    const bool passed = tester.TestFolder(folder, GetProfile()->GetWebAddress(), &progress);
    // The window closes with the test: the error dialog holds its steps.
    progress.hide();
    if (passed) {
        if (!silent)
            BvnMessageBox(BvnFormatHostString(IDS_TESTED_SUCCESSFULLY, {folder}));
        // Set only on success. After folder A passed and folder B failed, the pair still names A,
        // and typing A again is accepted without a test.
        m_lastTested = {GetProfile()->GetWebAddress(), folder};
        ShowTestWarning(tester.GetWarning());
    } else {
        ShowTestFailure(tester, folder);
    }
    ShowTestFilesLeft(tester.GetLeftOnServer());
    RepaintWizard();
    return passed;
}

int CAddServerPageLocalFolder::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    QString folder;
    if (!CUtils::TakeTypedPath(m_pFolder, folder))
        return 0;
    // Has to come before the comparison below: m_lastTested starts with the profile's folder,
    // which may be empty, and an empty folder would then match as tested.
    if (folder.isEmpty())
        return RefuseWith(BvnLoadString(IDS_SELECT_LOCAL_FOLDER), m_pFolder);
    // The address is part of the pair, so changing it on another page forces a new test even when
    // the folder stays the same.
    if (std::pair(GetProfile()->GetWebAddress(), m_pFolder->text()) == m_lastTested)
        return 1;
    return TestFolder(true) ? 1 : 0;
}

void CAddServerPageLocalFolder::Save(CAbstractDataStore*)
{
    GetProfile()->GenerateFoldersFromWebPublishFolder(m_pFolder->text());
}
