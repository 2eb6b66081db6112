#include "DlgAskDBLogin.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "PageTTCDatabase.h"
#include "SolutionSearchLink.h"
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
    m_pSolutionLink = new CSolutionSearchLink(this);
    m_pSolutionLink->setObjectName(QString::number(IDC_LINK_SEARCH_SOLUTIONS));
    m_pSolutionLink->setText(QStringLiteral("Search for solutions online"));
    m_pSolutionLink->SetError(m_strError);

    // The page in the dialog's layout: all of it drawn, above the link and
    // the buttons, whatever its size.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPage.get());
    layout->addWidget(m_pSolutionLink, 0, Qt::AlignLeft);
    layout->addWidget(CreateButtonBox());
    m_pPage->show();
    m_pPage->Load(nullptr);
    return true;
}

void CDlgAskDBLogin::accept()
{
    m_pPage->Save(nullptr);
    CDialogBase::accept();
}
