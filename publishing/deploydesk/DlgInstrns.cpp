/*
 * Shows the steps for putting generated files on a web server by hand, and opens the local folder
 * that holds them. Create builds the labels and the link once; Update then reads the output
 * folder, data folder and page name from the working record and has SetSteps write them into the
 * labels. The link's click comes back as a command event, which opens the folder kept by the last
 * Update. Create must therefore run before Update or SetSteps, which use the labels without a null
 * check.
 */
#include "DlgInstrns.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CodegenOutput.h"
#include "CommandEvent.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "QletHyperLink.h"
#include "Rect.h"
#include "Utils.h"
#include "deploydeskids.h"

namespace {
// An id of 0 leaves the object name empty, as for the fixed texts.
QLabel* MakeInstructionLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (id)
        label->setObjectName(QString::number(id));
    label->setWordWrap(true);
    return label;
}
} // namespace

CDlgInstrns::CDlgInstrns()
{
    setObjectName(QString::number(IDD));
}

CDlgInstrns::~CDlgInstrns() = default;

bool CDlgInstrns::Create(QWidget* parent)
{
    setParent(parent);
    // This label is the last one made, so a non-null pointer means the panel is complete. A
    // repeated call only moves it to the new parent and adds no second set of widgets.
    if (m_pURLStep)
        return true;
    auto* link = new CQletHyperLink(
        QStringLiteral("Click here to open the output folder where the files are located"), this);
    link->setObjectName(QString::number(IDC_LINK_OPEN_OUTPUT));
    // Without an address the link sends its id here.
    link->SetURL(QString(), link->text());
    // The link hands its click to this dialog, its parent.
    auto* upload = new QVBoxLayout;
    upload->setContentsMargins(0, 0, 0, 0);
    upload->addWidget(MakeInstructionLabel(
        QStringLiteral("Upload the files to your web server \n( just like you upload any  web page/script )"),
        0, this));
    upload->addWidget(link, 0, Qt::AlignLeft);
    upload->addWidget(MakeInstructionLabel(QStringLiteral("It is a good idea to create a new folder for the "
                                                          "forms. You can then upload the files to that  new "
                                                          "folder."),
                                           0, this));
    m_pFolderNumber = MakeInstructionLabel(QStringLiteral("2."), IDC_STATIC_STEP_FOLDER_NO, this);
    m_pFolderStep = MakeInstructionLabel(QString(), IDC_STATIC_STEP_FOLDER, this);
    // The number stays blank here because it depends on whether the folder step is shown; SetSteps
    // fills it in.
    m_pURLNumber = MakeInstructionLabel(QString(), IDC_STATIC_STEP_URL_NO, this);
    m_pURLStep = MakeInstructionLabel(QString(), IDC_STATIC_STEP_URL, this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(10);
    grid->addWidget(MakeInstructionLabel(QStringLiteral("1."), 0, this), 0, 0, Qt::AlignTop);
    grid->addLayout(upload, 0, 1);
    grid->addWidget(m_pFolderNumber, 1, 0, Qt::AlignTop);
    grid->addWidget(m_pFolderStep, 1, 1);
    grid->addWidget(m_pURLNumber, 2, 0, Qt::AlignTop);
    grid->addWidget(m_pURLStep, 2, 1);
    grid->setColumnStretch(1, 1);
    // The empty row below the steps takes the spare height, so the steps stay together at the top.
    grid->setRowStretch(3, 1);
    // A size hint 120 high gives 160, one 220 high stays 220.
    resize(400, qMax(sizeHint().height(), 160));
    return true;
}

void CDlgInstrns::GetRect(CRect& rect)
{
    rect = CRect::FromQRect(geometry());
}

void CDlgInstrns::Update(CInstallWizData* data)
{
    CInstallRecordEx* record = data->GetInstallRecord();
    CCodeGenOptions* options = record->GetCodegenOptions();
    // The folder the code was generated into, never one under the current folder.
    m_strOutputFolder =
        CCodeGenOptions::ResolveOutputFolder(options->GetOutputFolder(), data->GetFormData()->GetFormName());
    SetSteps(record->GetCodeGenOutput()->GetFormdataFolderName(), options->GetFormPageFileName());
}

void CDlgInstrns::SetSteps(const QString& dataFolder, const QString& pageFile)
{
    const bool folderStep = !dataFolder.isEmpty();
    m_pFolderStep->setVisible(folderStep);
    m_pFolderNumber->setVisible(folderStep);
    if (folderStep)
        m_pFolderStep->setText(
            QStringLiteral("Update the permissions of the folder '%1' to make it writeable").arg(dataFolder));
    // With the data folder "data" the steps read 1, 2, 3. With an empty name row 2 is hidden and
    // the address step becomes 2, so the numbering has no gap.
    m_pURLNumber->setText(folderStep ? QStringLiteral("3.") : QStringLiteral("2."));
    m_pURLStep->setText(
        QStringLiteral("Provide the URL (link) to the page '%1' in the box below and press next")
            .arg(pageFile));
}

void CDlgInstrns::customEvent(QEvent* event)
{
    // The type is tested first because the cast is only valid for a command event. Other events
    // and other command ids go on to the base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_OPEN_OUTPUT) {
        CUtils::ExploreFolder(m_strOutputFolder, this);
        return;
    }
    QWidget::customEvent(event);
}
