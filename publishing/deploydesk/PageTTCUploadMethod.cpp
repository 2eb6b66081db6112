#include "PageTTCUploadMethod.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "InstallRecord.h"
#include "InstallWizData.h"
#include "Opener.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "deploydeskids.h"

CPageTTCUploadMethod::CPageTTCUploadMethod(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Upload Method"))
{
}

CPageTTCUploadMethod::~CPageTTCUploadMethod() = default;

bool CPageTTCUploadMethod::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("How do you want to upload the script?"), this);
    m_pSwift = new QRadioButton(QStringLiteral("Use Brevanto Forms'  Swift Upload ( easy and safe )"), group);
    m_pSwift->setObjectName(QString::number(IDC_RADIO_SWIFT_UPLOAD));
    m_pManual = new QRadioButton(
        QStringLiteral("You will manually upload and configure the script \n( for advanced users )"), group);
    m_pManual->setObjectName(QString::number(IDC_RADIO_MANUAL_UPLOAD));
    connect(m_pSwift, &QRadioButton::clicked, this, &CPageTTCUploadMethod::OnChoiceClicked);
    connect(m_pManual, &QRadioButton::clicked, this, &CPageTTCUploadMethod::OnChoiceClicked);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(m_pSwift);
    choices->addSpacing(8);
    choices->addWidget(m_pManual);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(12);
    layout->addWidget(CreateActionLink(IDC_LINK_SWIFT_VIDEO, QStringLiteral("Swift upload video demo"),
                                       [] { OpenVideo(kSwiftVideoPath); }),
                      0, Qt::AlignLeft);
    layout->addWidget(CreateActionLink(IDC_LINK_MANUAL_VIDEO, QStringLiteral("Manual upload video demo"),
                                       [] { OpenVideo(kManualVideoPath); }),
                      0, Qt::AlignLeft);
    layout->addStretch(1);
    return true;
}

void CPageTTCUploadMethod::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    const bool swift = GetData()->GetUploadMethod() == eUploadAutomatic;
    m_pSwift->setChecked(swift);
    m_pManual->setChecked(!swift);
}

void CPageTTCUploadMethod::Save(CAbstractDataStore*)
{
    StoreChoice();
}

void CPageTTCUploadMethod::StoreChoice()
{
    GetData()->SetUploadMethod(m_pManual->isChecked() ? eUploadManual : eUploadAutomatic);
}

void CPageTTCUploadMethod::OnChoiceClicked()
{
    StoreChoice();
    TriggerPageSequenceChangeEvent();
}

void CPageTTCUploadMethod::OpenVideo(const char* path)
{
    const QString address = COpener::GetMakerSiteAddress(QString::fromLatin1(path));
    if (address.isEmpty()) {
        BvnMessageBox(QString::fromLatin1(kNoSiteText), EMessageButtons::OK, EMessageIcon::Information);
        return;
    }
    COpener::OpenAddress(address);
}
