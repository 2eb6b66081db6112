#include "VisualPage.h"

#include "ActionDispatcher.h"
#include "Conditions.h"
#include "ElementSnapshots.h"
#include "FormPages.h"

CVisualPage::CVisualPage(CFormData* document, IDiagramEditor* canvas, CDiagramClipboardHandler* clipboard,
                         CActionDispatcher* dispatcher, CFormPage* page)
    : CDiagramEntityContainer(canvas, clipboard, dispatcher), m_document(document), m_page(page)
{
    if (!m_page) {
        m_page = new CFormPage;
        m_page->SetPageTitle(QString());
        // Nobody else owns the new page until the document takes it.
        m_holdsPage = true;
    }
}

CVisualPage::~CVisualPage()
{
    if (m_holdsPage)
        delete m_page;
}

QString CVisualPage::GetPageTitle() const
{
    return m_page ? m_page->GetPageTitle() : QString();
}

void CVisualPage::SetPageTitle(const QString& title)
{
    if (m_page)
        m_page->SetPageTitle(title);
}

void CVisualPage::ShowProperties(QWidget*, IDiagramEditor*) {}

void CVisualPage::HidePropertiesBox(IDiagramEditor*) {}

void CVisualPage::RecordPagePropertiesChange(CFormPage* before, CFormPage* after)
{
    GetDispatcher()->DispatchChangePageProps(this, new CPagePropertyContainer(before->Clone()),
                                             new CPagePropertyContainer(after->Clone()));
    if (GetEditor())
        GetEditor()->RedrawRect(nullptr);
}

void CVisualPage::ChangeProperties(IEntityPropertyContainer* properties)
{
    auto* snapshot = dynamic_cast<CPagePropertyContainer*>(properties);
    if (!snapshot || !snapshot->GetPage() || !m_page)
        return;
    const CFormPage* source = snapshot->GetPage();
    m_page->SetPageTitle(source->GetPageTitle());
    m_page->SetShowOnCondition(source->IsShowOnCondition());
    source->GetConditions()->CopyTo(m_page->GetConditions());
}
