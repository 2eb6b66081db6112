/*
 * Lets the user choose between the automatic and the manual upload and keeps the choice in the
 * wizard's data. That value decides which of the two upload pages is enabled, so a click stores it
 * at once and then announces a changed page sequence. Load sets the buttons from the same value,
 * and Save stores it once more.
 */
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
    // Connected to clicked, which setChecked does not send, so Load can set the buttons without
    // announcing a change.
    connect(m_pSwift, &QRadioButton::clicked, this, &CPageTTCUploadMethod::OnChoiceClicked);
    connect(m_pManual, &QRadioButton::clicked, this, &CPageTTCUploadMethod::OnChoiceClicked);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(m_pSwift);
    choices->addSpacing(8);
    choices->addWidget(m_pManual);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(12);
    const struct
    {
        int id;
        const char* text;
        const char* path;
    } videos[] = {{IDC_LINK_SWIFT_VIDEO, "Swift upload video demo", kSwiftVideoPath},
                  {IDC_LINK_MANUAL_VIDEO, "Manual upload video demo", kManualVideoPath}};
    for (const auto& video : videos) {
        const char* path = video.path;
        // The pointer is captured by value, because the link is clicked after this method's array
        // is gone.
        CQletHyperLink* link = CreateActionLink(video.id, QString::fromLatin1(video.text), [path] {
            COpener::OpenMakerPage(QString::fromLatin1(path));
        });
        // The videos are on the maker's web site.
        COpener::HideWithoutHelpSite(link);
        layout->addWidget(link, 0, Qt::AlignLeft);
    }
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
    // The manual button alone decides; if neither were checked, the automatic upload would be
    // stored.
    GetData()->SetUploadMethod(m_pManual->isChecked() ? eUploadManual : eUploadAutomatic);
}

void CPageTTCUploadMethod::OnChoiceClicked()
{
    // Stored before the event, since the upload pages read this value in IsPageEnabled.
    StoreChoice();
    TriggerPageSequenceChangeEvent();
}
