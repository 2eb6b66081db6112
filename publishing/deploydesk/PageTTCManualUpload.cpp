#include "PageTTCManualUpload.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "BusyCounter.h"
#include "DlgErrorWithDetails.h"
#include "DlgInstrns.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "PaneScroller.h"
#include "PromptService.h"
#include "Rect.h"
#include "ScrollDlgCtrl.h"
#include "SingleScriptInstaller.h"
#include "Utils.h"
#include "WizWindowGeometry.h"
#include "deploydeskids.h"

namespace {
// The least height of the steps' box.
constexpr int kInstructionsHeight = 130;
// The width of the steps' box in a wizard of its first size: the page's
// width less the frame of its group, taken narrow enough.
constexpr int kInstructionsWidth = DluToPixelsX(282) - 24;
} // namespace

CPageTTCManualUpload::CPageTTCManualUpload(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Manual Upload")),
      m_pInstructions(std::make_unique<CDlgInstrns>())
{
}

CPageTTCManualUpload::~CPageTTCManualUpload() = default;

bool CPageTTCManualUpload::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Manual upload steps"), this);
    auto* placeholder = new QLabel(group);
    placeholder->setObjectName(QString::number(IDC_PLACEHOLDER_PANES));
    m_pURLHint = new QLabel(group);
    m_pURLHint->setObjectName(QString::number(IDC_STATIC_URL_HINT));
    m_pURLHint->setWordWrap(true);
    // The file name makes the text two lines long at the page's width.
    m_pURLHint->setMinimumHeight(m_pURLHint->fontMetrics().lineSpacing() * 2 + 4);
    m_pURLHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pURL = new QLineEdit(group);
    m_pURL->setObjectName(QString::number(IDC_EDIT_FORM_URL));
    auto* paste = new QPushButton(QStringLiteral("Paste"), group);
    paste->setObjectName(QString::number(IDC_BUTTON_PASTE));
    paste->setAutoDefault(false);
    connect(paste, &QPushButton::clicked, this, &CPageTTCManualUpload::OnPaste);

    auto* grid = new QGridLayout(group);
    grid->addWidget(placeholder, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Form processor script URL"), group), 1, 0, 1, 3);
    grid->addWidget(m_pURLHint, 2, 0, 1, 3);
    grid->addWidget(m_pURL, 3, 0, 1, 2);
    grid->addWidget(paste, 3, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // The steps scroll in a host that takes the hidden placeholder's place.
    m_pScrollHost = new CScrollDlgCtrl(0, group);
    m_pScrollHost->Create(CRect(0, 0, 400, kInstructionsHeight), group);
    m_pScrollHost->setMinimumHeight(kInstructionsHeight);
    grid->addWidget(m_pScrollHost, 0, 0, 1, 3);
    placeholder->hide();
    m_pScrollHost->AddDialog(m_pInstructions.get());
    // The box is tall enough for the three steps of this form whole: the
    // page, and with it the wizard, is made that tall. Only names longer
    // than the form's make the box scroll.
    const QString form = GetData()->GetFormData()->GetFormName();
    m_pInstructions->SetSteps(form + QStringLiteral("_data"), form + QStringLiteral(".php"));
    m_pScrollHost->setMinimumHeight(
        qMax(kInstructionsHeight, m_pInstructions->heightForWidth(kInstructionsWidth)));
    return true;
}

void CPageTTCManualUpload::resizeEvent(QResizeEvent* event)
{
    CInstallWizPage::resizeEvent(event);
    FitInstructions();
}

void CPageTTCManualUpload::FitInstructions()
{
    if (!m_pScrollHost)
        return;
    // The steps wrap at the host's width and scroll when they are taller.
    const int width = m_pScrollHost->width();
    const int height = qMax(m_pInstructions->heightForWidth(width), m_pInstructions->sizeHint().height());
    m_pInstructions->resize(width, qMax(height, m_pScrollHost->height()));
    m_pScrollHost->GetScroller().SetContentSize(m_pInstructions->width(), m_pInstructions->height());
}

void CPageTTCManualUpload::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    CInstallRecordEx* record = GetData()->GetInstallRecord();
    m_pInstructions->Update(GetData());
    FitInstructions();
    m_pURLHint->setText(
        QStringLiteral("After uploading the files, provide the URL ( link ) of the  file %1 in the box below")
            .arg(record->GetCodegenOptions()->GetFormPageFileName()));
    m_pURL->setText(record->GetFormURL());
}

int CPageTTCManualUpload::IsPageEnabled()
{
    return GetData()->GetUploadMethod() == eUploadManual ? 1 : 0;
}

void CPageTTCManualUpload::OnPaste()
{
    m_pURL->selectAll();
    m_pURL->paste();
}

int CPageTTCManualUpload::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    QString url = m_pURL->text().trimmed();
    if (url.isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please provide the URL of the form processor script"));
        m_pURL->setFocus();
        return 0;
    }
    // An address typed as a browser takes it ("www.example.com/form.php")
    // is a web address: the box shows it with the scheme it is checked with.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!scheme.match(url).hasMatch()) {
        url.prepend(QStringLiteral("http://"));
        m_pURL->setText(url);
    }
    const bool installed = CheckInstallation(url);
    GetData()->SetInstalled(installed);
    SetFinishAndCancel(installed);
    return installed ? 1 : 0;
}

bool CPageTTCManualUpload::CheckInstallation(const QString& url)
{
    CInstallWizData* data = GetData();
    CSingleScriptInstaller* installer = data->GetInstaller();
    data->GetInstallRecord()->Commit(url, data->GetFormData());
    int passed = 0;
    {
        CPersistentWaitCursor wait;
        passed = installer->PingInstallForm(data->GetInstallRecord());
    }
    if (!passed) {
        const QString details = (installer->GetError() + u'\n' + installer->GetErrorDetails() +
                                 QStringLiteral("\n(Manual Installation)\n"))
                                    .trimmed();
        CDlgErrorWithDetails error(
            QStringLiteral(
                "Error while accessing the form processor URL. Please make sure that the URL is correct"),
            details, QString());
        error.DoModal();
        return false;
    }
    data->ShowInstallWarning();
    return true;
}
