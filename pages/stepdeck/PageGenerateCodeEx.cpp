/*
 * Takes an output folder from an edit, runs the code generator on the form and opens the result.
 * OnGenerateCode is the centre: it checks the typed folder, offers to save the project, runs the
 * generator and keeps the folder, the form page path and a success flag. The two open commands
 * draw on those kept values, and the archiver versions of Save and Load carry them through the
 * project file. The store version of Load fills the edit from them when the page is entered. The
 * enabled state of the buttons follows the folder text while it is edited and the success flag
 * after a Load or a generation.
 */
#include "PageGenerateCodeEx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ButtonCaptionFit.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "DlgErrors.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "MainWindowRequests.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "Utils.h"
#include "XEdit.h"

namespace {
// The folder edit (340) and the browse button (asked for at 90) take 430 of the group's 470, which
// leaves 40 for margins and spacing. Widening one of them means checking this sum.
constexpr int kGroupWidth = 470;
constexpr int kFolderEditWidth = 340;
constexpr int kGenerateButtonHeight = 26;

// The given width is only a request: the button is fixed at the size BvnFitButtonCaption returns
// for its caption, so the caption is set first.
CQletButton* NewButton(unsigned id, const QString& text, int width, QWidget* parent)
{
    auto* button = new CQletButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setFixedSize(BvnFitButtonCaption(button, QSize(width, kGenerateButtonHeight)));
    return button;
}
} // namespace

CPageGenerateCodeEx::CPageGenerateCodeEx(CFormData* formData) : CQuilletPage(IDD), m_pFormData(formData) {}

CPageGenerateCodeEx::~CPageGenerateCodeEx() = default;

bool CPageGenerateCodeEx::OnInitDialog()
{
    m_pGroup = new CQletGroupBox(QStringLiteral("Ready to generate the code !"), this);
    m_pGroup->setObjectName(QString::number(IDC_GROUP_READY));
    m_pGroup->setFixedWidth(kGroupWidth);
    auto* label = new QLabel(QStringLiteral("Output Folder:"), m_pGroup);
    label->setObjectName(QString::number(IDC_STATIC_OUTPUT_FOLDER));
    m_pFolder = new CXEdit(m_pGroup);
    m_pFolder->setObjectName(QString::number(IDC_EDIT_OUTPUT_FOLDER));
    m_pFolder->setFixedSize(kFolderEditWidth, 24);
    label->setBuddy(m_pFolder);
    m_pBrowse = NewButton(IDC_BUTTON_BROWSE, QStringLiteral("Browse ..."), 90, m_pGroup);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_pFolder);
    folderRow->addWidget(m_pBrowse);
    folderRow->addStretch(1);
    auto* inGroup = new QVBoxLayout(m_pGroup);
    inGroup->addWidget(label);
    inGroup->addLayout(folderRow);

    m_pGenerate = NewButton(IDC_BUTTON_GENERATE, QStringLiteral("&Generate Code"), 140, this);
    m_pGenerate->setDefault(true);
    m_pOpenForm = NewButton(IDC_BUTTON_OPEN_FORM, QStringLiteral("&Open the form "), 140, this);
    m_pOpenFolder = NewButton(IDC_BUTTON_OPEN_FOLDER, QStringLiteral("Open O&utput Folder"), 140, this);
    auto* openRow = new QHBoxLayout;
    openRow->setSpacing(16);
    openRow->addWidget(m_pOpenForm);
    openRow->addWidget(m_pOpenFolder);

    // Top-centre anchor: the controls keep their sizes, the space the page
    // gains is shared on both sides and below.
    auto* page = new QVBoxLayout(this);
    page->setSpacing(16);
    page->addWidget(m_pGroup, 0, Qt::AlignHCenter);
    page->addWidget(m_pGenerate, 0, Qt::AlignHCenter);
    page->addLayout(openRow);
    // Unlike addWidget, addLayout takes no alignment, so it is set on the row itself. Without it
    // the row would fill the full width and the two buttons would not sit together in the centre.
    openRow->setAlignment(Qt::AlignHCenter);
    page->addStretch(1);

    connect(m_pFolder, &QLineEdit::textChanged, this, &CPageGenerateCodeEx::OnFolderChanged);
    connect(m_pGenerate, &QPushButton::clicked, this, &CPageGenerateCodeEx::OnGenerateCode);
    connect(m_pBrowse, &QPushButton::clicked, this, &CPageGenerateCodeEx::OnBrowse);
    connect(m_pOpenForm, &QPushButton::clicked, this, &CPageGenerateCodeEx::OnOpenForm);
    connect(m_pOpenFolder, &QPushButton::clicked, this, &CPageGenerateCodeEx::OnOpenOutputFolder);
    // A new edit emits no textChanged, so the handler is called once by hand. With the edit still
    // empty it disables the generate button and both open buttons.
    OnFolderChanged(m_pFolder->text());
    return true;
}

// A folder already in the edit is kept, so coming back to the page does not discard what the user
// typed.
void CPageGenerateCodeEx::Load(CAbstractDataStore*)
{
    if (!m_pFolder)
        return;
    if (m_pFolder->text().isEmpty())
        m_pFolder->setText(
            CCodeGenOptions::ResolveOutputFolder(m_strOutputFolder, m_pFormData->GetFormName()));
    // This has to follow setText, whose textChanged signal runs OnFolderChanged and enables the
    // open buttons for any folder that is not blank. Here they are set back to whether code was
    // generated.
    EnableOpenButtons(m_nCodeGenerated != 0);
}

// Writes the page's own object completely before the base class writes its part. Load below reads
// the same names in the same order and must be changed together with it.
int CPageGenerateCodeEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(kObjectName, kObjectVersion);
    ar.Save("CodeOutputFolder", m_strOutputFolder);
    ar.Save("CodeGenerated", qint32(m_nCodeGenerated));
    ar.Save("FormPagePath", m_strFormPagePath);
    ar.EndSavingObject(kObjectName);
    return CQuilletPage::Save(archiver);
}

int CPageGenerateCodeEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartLoadingObject(kObjectName, nullptr);
    // The flag passes through a qint32, the type Save writes, so its width in the archive does not
    // depend on the platform's int.
    qint32 generated = 0;
    ar.Load("CodeOutputFolder", m_strOutputFolder);
    ar.Load("CodeGenerated", generated);
    ar.Load("FormPagePath", m_strFormPagePath);
    ar.EndLoadingObject(kObjectName);
    m_nCodeGenerated = generated;
    return CQuilletPage::Load(archiver);
}

int CPageGenerateCodeEx::IsPageEnabled()
{
    return m_pFormData->NeedServerSideProcessing() ? 0 : 1;
}

QString CPageGenerateCodeEx::GetLabel()
{
    return QStringLiteral("Generate Code");
}

QString CPageGenerateCodeEx::GetTitle()
{
    return QStringLiteral("Generate Code");
}

unsigned CPageGenerateCodeEx::GetIconBitmapID()
{
    return 7629;
}

QString CPageGenerateCodeEx::GetHelpFileName()
{
    return QStringLiteral("generate-code-page.html");
}

void CPageGenerateCodeEx::OnGenerateCode()
{
    if (!m_pFolder)
        return;
    QString folder;
    // A false result ends the command before any member has changed.
    if (!CUtils::TakeTypedPath(m_pFolder, folder))
        return;
    // The generate button is disabled for a blank folder, but this method is public and can be
    // called without the button, so the folder is tested again.
    if (folder.isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please select the folder to save the generated code."));
        m_pFolder->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An unnamed project is offered a save first; generation goes on
    // whatever the user answers.
    SendMainWindowRequest(WM_ASKSAVEDOCUMENT, kAskSaveBeforeGenerating);

    // Settings and output are made anew for each run. The options pointer belongs to the settings
    // and is valid only until this method returns.
    CServerInstallSettings settings;
    CCodegenOutput output;
    CCodeGenOptions* options = settings.GetCodegenOptions();
    options->InitForm(m_pFormData, 0);
    options->SetOutputFolder(folder);
    const bool generated = CCodeGenFacade(m_pFormData).GenerateCode(&settings, &output);
    // Both are taken over before the result is examined, so a failed run also replaces the folder
    // and page that the open commands use.
    m_strOutputFolder = folder;
    m_strFormPagePath = options->GetFormPagePath();
    if (generated) {
        // What the run warns of (a setting naming a lost field, copies of
        // older texts that stay beside the files) is told with the success.
        const QString warnings = output.GetWarnings().trimmed();
        BvnMessageBox(warnings.isEmpty() ? QStringLiteral("Code generated successfully!")
                                         : QStringLiteral("Code generated successfully!\n\n") + warnings,
                      EMessageButtons::OK,
                      warnings.isEmpty() ? EMessageIcon::Information : EMessageIcon::Warning);
        output.NoteWarningsShown();
        m_nCodeGenerated = 1;
    } else if (output.IsErrorPresent() || output.IsWarningPresent()) {
        // Nothing goes on after this dialog, so it offers no Ignore.
        CDlgErrors errors(false, this);
        errors.SetErrors(output.GetErrors(), output.GetWarnings());
        errors.DoModal();
        output.NoteWarningsShown();
    }
    // A failure leaves the flag alone. After an earlier success it is still 1 and the buttons stay
    // enabled; if the very first run fails it is 0 and they are disabled.
    EnableOpenButtons(m_nCodeGenerated != 0);
}

void CPageGenerateCodeEx::OnBrowse()
{
    if (!m_pFolder)
        return;
    CUtils::BrowseFolderIntoEdit(m_pFolder, QStringLiteral("Select output folder"), true);
}

// Opens the page of the last generation, whatever folder has been typed since. Without a stored
// path nothing happens.
void CPageGenerateCodeEx::OnOpenForm()
{
    if (!m_strFormPagePath.isEmpty())
        CUtils::OpenWithShell(m_strFormPagePath);
}

void CPageGenerateCodeEx::OnOpenOutputFolder()
{
    // Taken as generation takes it.
    QString folder;
    if (m_pFolder && !CUtils::TakeTypedPath(m_pFolder, folder))
        return;
    // An empty edit falls back to the folder of the last generation; if that is empty too, nothing
    // is opened.
    if (folder.isEmpty())
        folder = m_strOutputFolder;
    if (!folder.isEmpty())
        CUtils::ExploreFolder(folder, this);
}

// A text of blanks alone counts as empty. The buttons need no null test here, as the signal is
// connected after they are created.
void CPageGenerateCodeEx::OnFolderChanged(const QString& text)
{
    const bool filled = !text.trimmed().isEmpty();
    m_pGenerate->setEnabled(filled);
    EnableOpenButtons(filled);
}

void CPageGenerateCodeEx::EnableOpenButtons(bool enable)
{
    if (!m_pOpenForm)
        return;
    m_pOpenForm->setEnabled(enable);
    m_pOpenFolder->setEnabled(enable);
}
