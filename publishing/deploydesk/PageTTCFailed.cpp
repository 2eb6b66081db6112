/*
 * Shows the log of a failed upload and is enabled while the wizard data holds one. Load fills the
 * log box, and going back clears the log, which takes this page out of the steps again.
 */
#include "PageTTCFailed.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "InstallWizData.h"
#include "XPictureCtrl.h"
#include "deploydeskids.h"

CPageTTCFailed::CPageTTCFailed(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("Failed"), QStringLiteral("Failed Uploading The Form"))
{
}

CPageTTCFailed::~CPageTTCFailed() = default;

bool CPageTTCFailed::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Failed installing the form"), this);
    auto* picture = new CXPictureCtrl(group);
    picture->SetPicture(QStringLiteral("1305630988_error.png"));
    picture->setFixedSize(48, 48);
    m_pLog = new QPlainTextEdit(group);
    m_pLog->setObjectName(QString::number(IDC_EDIT_FAILURE_LOG));
    m_pLog->setReadOnly(true);
    auto* row = new QHBoxLayout(group);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(m_pLog, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    return true;
}

void CPageTTCFailed::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    m_pLog->setPlainText(GetData()->GetFailureLog());
    QScrollBar* bar = m_pLog->verticalScrollBar();
    // Starts at the end of the log, where its last lines stand. The text has to be set first, as
    // the maximum depends on it.
    bar->setValue(bar->maximum());
}

int CPageTTCFailed::IsPageEnabled()
{
    return GetData()->HasFailureLog() ? 1 : 0;
}

int CPageTTCFailed::Validate(int goingBack)
{
    if (goingBack && GetData()->HasFailureLog()) {
        // The log has to go before the sequence change is announced: IsPageEnabled reads it, and
        // would still answer 1 otherwise.
        GetData()->SetFailureLog(QString());
        TriggerPageSequenceChangeEvent();
    }
    return CInstallWizPage::Validate(goingBack);
}
