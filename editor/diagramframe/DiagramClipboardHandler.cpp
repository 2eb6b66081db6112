/*
 * Keeps clones of the copied objects and makes new clones of those for each paste, so the
 * originals, the held objects and the pasted ones live independently. A new copy replaces
 * everything held before.
 */
#include "DiagramClipboardHandler.h"

#include <QHash>

#include <atomic>

#include "DiagramEntityContainer.h"

CDiagramClipboardHandler::~CDiagramClipboardHandler()
{
    ClearHeldObjects();
}

void CDiagramClipboardHandler::CopyObject(CDiagramEntity* object)
{
    ClearHeldObjects();
    CDiagramEntity* clone = object->Clone();
    clone->Select(true, false);
    Hold(clone);
}

void CDiagramClipboardHandler::PasteObjects(CDiagramEntityArray& out)
{
    QHash<int, int> groups;
    // Two held objects of group 3 may both become group 7, so they stay together but apart from
    // the originals. Ungrouped ones get 0 from the default in the loop below.
    for (CDiagramEntity* held : m_held)
        if (held->GetGroup() != 0 && !groups.contains(held->GetGroup()))
            groups.insert(held->GetGroup(), GetNewGroupNumber());
    for (CDiagramEntity* held : m_held) {
        // The held clone itself is moved and clamped, so the next paste starts from there.
        held->MoveRect(10, 10);
        if (m_editor)
            m_editor->ClampObjectToCanvas(held);
        CDiagramEntity* clone = held->Clone();
        clone->SetGroup(groups.value(held->GetGroup(), 0));
        out.push_back(clone);
    }
}

void CDiagramClipboardHandler::CopySelectedObjects(CDiagramEntityContainer* page)
{
    ClearHeldObjects();
    for (int i = 0; i < page->GetSize(); ++i) {
        CDiagramEntity* object = page->GetAt(i);
        if (!object->IsSelected())
            continue;
        CDiagramEntity* clone = object->Clone();
        clone->Select(true, false);
        clone->SetGroup(object->GetGroup());
        Hold(clone);
    }
}

int CDiagramClipboardHandler::GetHeldObjectCount() const
{
    return int(m_held.size());
}

void CDiagramClipboardHandler::ClearHeldObjects()
{
    while (!m_held.empty()) {
        CDiagramEntity* held = m_held.back();
        // Off the list before it is notified and deleted, so the list has no dying object in it.
        m_held.pop_back();
        held->OnRemovingFromClipboard();
        delete held;
    }
}

const CDiagramEntityArray& CDiagramClipboardHandler::GetHeldObjects() const
{
    return m_held;
}

int CDiagramClipboardHandler::GetNewGroupNumber()
{
    static std::atomic<int> s_lastGroup{0};
    return ++s_lastGroup;
}

void CDiagramClipboardHandler::Hold(CDiagramEntity* clone)
{
    m_held.push_back(clone);
    clone->OnAddingToClipboard();
}
