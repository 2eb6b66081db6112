#include "ValSheetPage.h"

#include <QVBoxLayout>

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
