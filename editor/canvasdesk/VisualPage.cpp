/*
 * Connects a canvas page with its document page and makes edits of the page's properties undoable.
 * RecordPagePropertiesChange wraps copies of the old and new state for the dispatcher, and
 * ChangeProperties reads such a snapshot back into the document page. Bulk additions run under a
 * name index of the document's elements, and OnPasted then gathers the elements whose names were
 * replaced.
 */
#include "VisualPage.h"

#include <QSet>

#include <algorithm>

#include "ActionDispatcher.h"
#include "Conditions.h"
#include "ElementRename.h"
#include "ElementSnapshots.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "PropsDlgFormPage.h"
#include "VisualFormElement.h"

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
    // The box receives the page pointer, so it is built after the fallback page exists.
    m_dialog = std::make_unique<CPropsDlgFormPage>(document, m_page, this);
}

// Members are destroyed after this body ends, so without the explicit reset the box would still
// hold the page when it is deleted here.
CVisualPage::~CVisualPage()
{
    // The box borrows the page.
    m_dialog.reset();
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

void CVisualPage::ShowProperties(QWidget* parent, IDiagramEditor* owner)
{
    m_dialog->Show(parent, owner, this);
}

void CVisualPage::HidePropertiesBox(IDiagramEditor* owner)
{
    // A box that was not created has no edits to commit, and the owner hears nothing. Otherwise
    // OnHiding comes before the notification, so the owner is told after the edits are in.
    if (!m_dialog->IsCreated())
        return;
    m_dialog->hide();
    m_dialog->OnHiding();
    if (owner)
        owner->OnPropertiesBoxClosed(this);
}

void CVisualPage::RecordPagePropertiesChange(CFormPage* before, CFormPage* after)
{
    // The step gets its own clones, so the caller keeps both arguments and may change them
    // afterwards. Neither may be null.
    GetDispatcher()->DispatchChangePageProps(this, new CPagePropertyContainer(before->Clone()),
                                             new CPagePropertyContainer(after->Clone()));
    if (GetEditor())
        GetEditor()->RedrawRect(nullptr);
}

void CVisualPage::ChangeProperties(IEntityPropertyContainer* properties)
{
    // A snapshot of another kind, or one without a page, leaves the document page untouched.
    auto* snapshot = dynamic_cast<CPagePropertyContainer*>(properties);
    if (!snapshot || !snapshot->GetPage() || !m_page)
        return;
    const CFormPage* source = snapshot->GetPage();
    m_page->SetPageTitle(source->GetPageTitle());
    m_page->SetShowOnCondition(source->IsShowOnCondition());
    source->GetConditions()->CopyTo(m_page->GetConditions());
}

void CVisualPage::AddObjects(const CDiagramEntityArray& objects)
{
    // The scope needs a name: an unnamed temporary would end at its own semicolon, before the base
    // class adds anything.
    const CFormElementContainer::CNameIndexScope names(m_document ? m_document->GetElementContainer()
                                                                  : nullptr);
    CDiagramEntityContainer::AddObjects(objects);
}

void CVisualPage::PutBack(const CDiagramEntityArray& objects, const std::vector<int>& places)
{
    const CFormElementContainer::CNameIndexScope names(m_document ? m_document->GetElementContainer()
                                                                  : nullptr);
    CDiagramEntityContainer::PutBack(objects, places);
}

void CVisualPage::OnPasted(const CDiagramEntityArray& objects)
{
    // All distinct elements go into pasted, but just those with a replaced name into renamed.
    // Pasting a renamed A and an unchanged B gives two entries and one, because B may refer to A.
    std::vector<CFormElement*> pasted;
    QSet<CFormElement*> seen; // the items of a group share its element
    std::vector<std::pair<CFormElement*, QString>> renamed;
    for (CDiagramEntity* object : objects) {
        auto* visual = dynamic_cast<CVisualFormElement*>(object);
        CFormElement* element = visual ? visual->GetFormElement() : nullptr;
        if (!element || seen.contains(element))
            continue;
        seen.insert(element);
        pasted.push_back(element);
        const QString replaced = visual->TakeReplacedName();
        if (!replaced.isEmpty())
            renamed.emplace_back(element, replaced);
    }
    if (!renamed.empty())
        BvnCarryPastedNames(m_document, pasted, renamed);
}
