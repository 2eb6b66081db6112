/*
 * Lets the user pick an output folder and has the wizard's data object generate the form's code
 * into it. The folder box is the one place the path is kept: Load fills it once from the install
 * record, and the handlers read it again through CUtils::TakeTypedPath, so that a path typed by
 * hand counts at once. Both the button and Validate end in Generate, but Validate skips it while
 * the code is still current for that folder. Clearing the folder is guarded by IsProtectedFolder
 * and then by a question.
 */
#include "PageTTCGenerateCode.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CodeGenOptionsSheet.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "PromptService.h"
#include "StringTable.h"
#include "Utils.h"
#include "deploydeskids.h"

namespace {
// The bool serves only to run the lambda while the program's static objects are set up, so the
// title is registered before OnBrowse loads it by its id.
const bool g_generateCodeStrings = [] {
    BvnRegisterStrings(
        {{CPageTTCGenerateCode::IDS_SELECT_OUTPUT_FOLDER, QStringLiteral("Select output folder")}});
    return true;
}();

QPushButton* MakeGenerateCodeButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // In a dialog an auto-default button can be pressed by the Enter key; without this line Enter
    // in the folder box could start an action the user did not pick.
    button->setAutoDefault(false);
    return button;
}

// The path with its links resolved where it exists, cleaned either way.
QString ResolvedFolder(const QString& path)
{
    const QFileInfo info(path);
    // Qt returns an empty canonical path when nothing exists there, hence the fallback to the
    // absolute path.
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}
} // namespace

CPageTTCGenerateCode::CPageTTCGenerateCode(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Generate Code"))
{
}

CPageTTCGenerateCode::~CPageTTCGenerateCode() = default;

bool CPageTTCGenerateCode::OnInitDialog()
{
    m_pFolder = new QLineEdit(this);
    m_pFolder->setObjectName(QString::number(IDC_EDIT_OUTPUT_FOLDER));
    auto* browse = MakeGenerateCodeButton(QStringLiteral("Browse ..."), IDC_BUTTON_BROWSE_OUTPUT, this);
    auto* generate = MakeGenerateCodeButton(QStringLiteral("Generate Code "), IDC_BUTTON_GENERATE, this);
    auto* advanced =
        MakeGenerateCodeButton(QStringLiteral("Advanced options..."), IDC_BUTTON_ADVANCED_OPTIONS, this);
    auto* open =
        MakeGenerateCodeButton(QStringLiteral("Open output folder ..."), IDC_BUTTON_OPEN_OUTPUT, this);
    auto* clear =
        MakeGenerateCodeButton(QStringLiteral("Clear output folder"), IDC_BUTTON_CLEAR_OUTPUT, this);
    connect(browse, &QPushButton::clicked, this, &CPageTTCGenerateCode::OnBrowse);
    // The button generates without asking whether the code is current, unlike Validate.
    connect(generate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(advanced, &QPushButton::clicked, this, &CPageTTCGenerateCode::OnAdvancedOptions);
    connect(open, &QPushButton::clicked, this, &CPageTTCGenerateCode::OnOpenOutputFolder);
    connect(clear, &QPushButton::clicked, this, &CPageTTCGenerateCode::OnClearOutputFolder);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Output folder:"), this), 0, 0);
    grid->addWidget(m_pFolder, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->setColumnStretch(1, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(generate);
    actions->addWidget(advanced);
    actions->addStretch(1);
    auto* folderActions = new QHBoxLayout;
    folderActions->addWidget(open);
    folderActions->addWidget(clear);
    folderActions->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(actions);
    layout->addSpacing(16);
    layout->addLayout(folderActions);
    layout->addStretch(1);
    return true;
}

QString CPageTTCGenerateCode::GetDefaultRoot()
{
    return CCodeGenOptions::GetDefaultOutputRoot();
}

QString CPageTTCGenerateCode::ChooseOutputPath(const QString& storedFolder, const QString& formName)
{
    const QString root = GetDefaultRoot();
    // A relative folder lies under the form's default folder, never under
    // the current folder.
    const QString stored = CCodeGenOptions::ResolveOutputFolder(storedFolder, formName);
    // A stored folder that does not exist yet is still kept when its parent does: for
    // /work/out/form1 it is enough that /work/out is there.
    if (!stored.isEmpty() && (CUtils::FolderExists(stored) || (!root.isEmpty() && stored.contains(root)) ||
                              CUtils::FolderExists(CUtils::GetFolderOfPath(stored))))
        return stored;
    return CCodeGenOptions::GetDefaultOutputFolder(formName);
}

bool CPageTTCGenerateCode::IsProtectedFolder(const QString& folder)
{
    // Both sides are resolved the same way before they are compared, so a link that leads to the
    // home folder is recognised as the home folder.
    const QString path = ResolvedFolder(folder);
    if (QDir(path).isRoot())
        return true;
    const QString home = ResolvedFolder(QDir::homePath());
    // The added slash makes the match end at a whole folder name. With the home folder /home/user,
    // the path /home gives "/home/" and is protected, while /home/us gives "/home/us/" and is not.
    return path == home || home.startsWith(path + u'/');
}

void CPageTTCGenerateCode::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    // A folder already in the box survives a return to this page; the stored path is used only
    // while the box is empty.
    if (!m_pFolder->text().isEmpty())
        return;
    m_pFolder->setText(ChooseOutputPath(GetData()->GetInstallRecord()->GetOutputPath(),
                                        GetData()->GetFormData()->GetFormName()));
}

int CPageTTCGenerateCode::Validate(int goingBack)
{
    // Settings changed on the pages before (the sender, a login, the folder)
    // since the code was generated make it stale: it is generated again.
    if (goingBack)
        return 1;
    QString folder;
    if (!TakeFolder(folder))
        return 0;
    if (GetData()->IsGeneratedCodeCurrent(folder))
        return 1;
    return Generate() ? 1 : 0;
}

bool CPageTTCGenerateCode::TakeFolder(QString& folder)
{
    // False here ends the step without a message from this method; an empty folder is a separate
    // case, with its own message below.
    if (!CUtils::TakeTypedPath(m_pFolder, folder))
        return false;
    if (folder.isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please select the folder to save the generated code"));
        m_pFolder->setFocus();
        return false;
    }
    return true;
}

bool CPageTTCGenerateCode::Generate()
{
    QString folder;
    if (!TakeFolder(folder))
        return false;
    // The success message is reached only when generation worked. A false result makes Validate
    // return 0.
    if (!GetData()->GenerateCode(folder))
        return false;
    BvnMessageBox(QStringLiteral("Generated code successfully!"));
    return true;
}

void CPageTTCGenerateCode::OnBrowse()
{
    QString forms;
    // The MyForms folder is created before the dialog opens, so that it is there to be browsed to.
    if (CUtils::GetUserDataPath(QStringLiteral("MyForms"), forms))
        CUtils::CreateFolder(forms);
    CUtils::BrowseFolderIntoEdit(m_pFolder, BvnLoadString(IDS_SELECT_OUTPUT_FOLDER), false);
}

void CPageTTCGenerateCode::OnOpenOutputFolder()
{
    QString folder;
    // An empty box is ignored without a message.
    if (CUtils::TakeTypedPath(m_pFolder, folder) && !folder.isEmpty())
        CUtils::ExploreFolder(folder, this);
}

void CPageTTCGenerateCode::OnClearOutputFolder()
{
    QString folder;
    if (!CUtils::TakeTypedPath(m_pFolder, folder) || folder.isEmpty())
        return;
    // Checked before the question, so that a Yes cannot clear one of these folders.
    if (IsProtectedFolder(folder)) {
        CUtils::ShowErrorBox(QStringLiteral("The folder %1 is not cleared: it is the root folder, your "
                                            "home folder or a folder that holds it.")
                                 .arg(folder));
        return;
    }
    const QString question =
        QStringLiteral("This will delete all the contents in folder %1 \n Do you want to proceed?")
            .arg(folder);
    if (BvnMessageBox(question, EMessageButtons::YesNo, EMessageIcon::Warning) != IDYES)
        return;
    CUtils::DeleteFolder(folder, true);
    // The folder is created again after the deletion, so that the path in the box still names a
    // folder.
    CUtils::CreateFolder(folder);
}

void CPageTTCGenerateCode::OnAdvancedOptions()
{
    BvnShowCodeGenOptionsSheet(GetData()->GetInstallRecord()->GetCodegenOptions());
}
