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
    if (m_undo.empty())
        return;
    IDiagramAction* action = m_undo.back().get();
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    ShowPageOf(action);
    action->Undo();
}

void CActionHandler::Redo()
{
    if (m_redo.empty())
        return;
    IDiagramAction* action = m_redo.back().get();
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    ShowPageOf(action);
    action->Redo();
}

void CActionHandler::ShowPageOf(IDiagramAction* action)
{
    if (CDiagramEntityContainer* page = action->GetContainer(); page && m_editor)
        m_editor->ShowPageOfContainer(page);
}
