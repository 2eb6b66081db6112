#include "ValSheetPage.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "ValTabPage.h"

CValSheetPage::CValSheetPage(unsigned templateId, const QString& caption)
    : CValPage(templateId), m_pSheet(std::make_unique<CValidationSheet>(caption))
{
}

CValSheetPage::~CValSheetPage() = default;

void CValSheetPage::AddTab(CValTabPage* tab)
{
    m_tabs.append(tab);
    m_pSheet->AddPage(tab);
}

void CValSheetPage::CreateControls()
{
    for (CValTabPage* tab : m_tabs)
        tab->SetUpdateSink(m_pUpdateSink);
    m_pSheet->Create(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSheet.get());
}

QSize CValSheetPage::sizeHint() const
{
    // The tabs are made as they are first shown, so the sheet cannot know
    // their needs in advance: a page of the templates' size, wide enough for
    // the whole row of tabs.
    const QTabWidget* tabs = m_pSheet->GetTabControl();
    return tabs->sizeHint()
        .expandedTo(BvnDialogUnits(this, 300, 180))
        .expandedTo(QSize(tabs->tabBar()->sizeHint().width() + 8, 0));
}

void CValSheetPage::ShowPage()
{
    m_pSheet->show();
    CValPage::ShowPage();
}

void CValSheetPage::HidePage()
{
    m_pSheet->hide();
    FocusMainWindow();
    CValPage::HidePage();
}

bool CValSheetPage::CanLeave()
{
    return !m_pSheet || m_pSheet->CanLeaveShownTab();
}
