#include "DlgAskDBLogin.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "PageTTCDatabase.h"
#include "SolutionSearchLink.h"
#include "Utils.h"
#include "deploydeskids.h"

CDlgAskDBLogin::CDlgAskDBLogin(CInstallWizData* data, QWidget* parent)
    : CDialogBase(IDD, parent), m_pPage(std::make_unique<CPageTTCDatabase>(data))
{
    setWindowTitle(QStringLiteral("Database Login"));
}

CDlgAskDBLogin::~CDlgAskDBLogin()
{
    // The page is the dialog's child while it shows; it goes first.
    m_pPage.reset();
}

void CDlgAskDBLogin::SetError(const QString& text)
{
    m_strError = text;
    m_pPage->SetError(text);
    if (m_pSolutionLink)
        m_pSolutionLink->SetError(text);
}

bool CDlgAskDBLogin::OnInitDialog()
{
    m_pPage->Create(this);
    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(IDC_PLACEHOLDER_PAGE));
    placeholder->setFixedSize(m_pPage->size());
    // The page stands where the placeholder was: its room stays.
    QSizePolicy policy = placeholder->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    placeholder->setSizePolicy(policy);
    m_pSolutionLink = new CSolutionSearchLink(this);
    m_pSolutionLink->setObjectName(QString::number(IDC_LINK_SEARCH_SOLUTIONS));
    m_pSolutionLink->setText(QStringLiteral("Search for solutions online"));
    m_pSolutionLink->SetError(m_strError);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placeholder);
    layout->addWidget(m_pSolutionLink, 0, Qt::AlignLeft);
    layout->addWidget(CreateButtonBox());
    layout->activate();
    CUtils::ShowAtPlaceholder(this, placeholder, m_pPage.get(), false);
    m_pPage->Load(nullptr);
    return true;
}

void CDlgAskDBLogin::accept()
{
    m_pPage->Save(nullptr);
    CDialogBase::accept();
}
