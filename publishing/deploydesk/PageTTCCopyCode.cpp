/*
 * Shows the closing page, which says how the form got onto the site and opens the copy-code sheet
 * from a button. OnInitDialog builds it with the uploaded wording, and Load then sets the text
 * that fits the record's upload method. The page is enabled while the wizard data holds no failure
 * log.
 */
#include "PageTTCCopyCode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "IconTable.h"
#include "InstallRecord.h"
#include "InstallWizData.h"
#include "InstallWizardFacade.h"
#include "XPictureCtrl.h"
#include "deploydeskids.h"

namespace {
constexpr unsigned kCopyIcon = 2318;
}

CPageTTCCopyCode::CPageTTCCopyCode(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Integrate with website"))
{
}

CPageTTCCopyCode::~CPageTTCCopyCode() = default;

bool CPageTTCCopyCode::OnInitDialog()
{
    auto* picture = new CXPictureCtrl(this);
    picture->SetPicture(QStringLiteral("1334635353_flag_48.png"));
    picture->setFixedSize(48, 48);
    m_pDone = new QLabel(QString::fromLatin1(kUploadedText), this);
    auto* copy = new QPushButton(BvnLoadIcon(kCopyIcon), QStringLiteral("Copy Form Code"), this);
    copy->setObjectName(QString::number(IDC_BUTTON_COPY_FORM_CODE));
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press Copy
    // instead of the dialog's own default button.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &CPageTTCCopyCode::OnCopyFormCode);
    auto* later =
        new QLabel(QStringLiteral("You can copy the form code later as well\n\n( 'Take the code' page -> "
                                  "'Copy Form code' button)"),
                   this);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(m_pDone, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addSpacing(16);
    layout->addWidget(later);
    layout->addStretch(1);
    return true;
}

void CPageTTCCopyCode::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    // After a manual upload the program uploaded nothing itself.
    const bool manual = GetData()->GetInstallRecord()->GetUploadMethod() == eUploadManual;
    m_pDone->setText(QString::fromLatin1(manual ? kInstalledText : kUploadedText));
}

// Asks for the log afresh on each call, so the answer changes as soon as a log is set or cleared.
int CPageTTCCopyCode::IsPageEnabled()
{
    return !GetData()->HasFailureLog() ? 1 : 0;
}

void CPageTTCCopyCode::OnCopyFormCode()
{
    CInstallWizardFacade().ShowCopyCodeSheet(GetData()->GetFormData(), GetData()->GetInstallRecord());
}
