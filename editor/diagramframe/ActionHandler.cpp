#include "ActionHandler.h"

#include "DiagramInterfaces.h"

CActionHandler::CActionHandler(IDiagramEditor* editor) : m_editor(editor) {}

CActionHandler::~CActionHandler() = default;

void CActionHandler::ExecuteAction(IDiagramAction* action)
{
    std::unique_ptr<IDiagramAction> owned(action);
    owned->Redo();
    while (!m_redo.empty())
        m_redo.pop_back();
    m_undo.push_back(std::move(owned));
}

void CActionHandler::Undo()
{
    if (IDiagramAction* action = Transfer(m_undo, m_redo)) {
        ShowPageOf(action);
        action->Undo();
    }
}

void CActionHandler::Redo()
{
    if (IDiagramAction* action = Transfer(m_redo, m_undo)) {
        ShowPageOf(action);
        action->Redo();
    }
}

void CActionHandler::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

IDiagramAction* CActionHandler::Transfer(CActionStack& from, CActionStack& to)
{
    if (from.empty())
        return nullptr;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back().get();
}

void CActionHandler::ShowPageOf(IDiagramAction* action)
{
    if (CDiagramEntityContainer* page = action->GetContainer(); page && m_editor)
        m_editor->ShowPageOfContainer(page);
}
