/*
 * Runs actions and keeps them on an undo and a redo stack, whose last elements are the next to be
 * used. A new action is run, empties the redo stack and lands on the undo stack, or in the open
 * step until the outermost EndStep. Undo and Redo move one action across, show its page and then
 * run it.
 */
#include "ActionHandler.h"

#include "DiagramInterfaces.h"

namespace {
// The actions of one step, undone the last first.
class CStepAction : public IDiagramAction
{
public:
    explicit CStepAction(std::vector<std::unique_ptr<IDiagramAction>> actions) : m_actions(std::move(actions)) {}
    void Redo() override
    {
        for (auto& action : m_actions)
            action->Redo();
    }
    void Undo() override
    {
        // Later actions may build on earlier ones, so A, B, C are undone as C, B, A.
        for (auto action = m_actions.rbegin(); action != m_actions.rend(); ++action)
            (*action)->Undo();
    }
    CDiagramEntityContainer* GetContainer() override
    {
        for (auto& action : m_actions)
            if (CDiagramEntityContainer* page = action->GetContainer())
                return page;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<IDiagramAction>> m_actions;
};
} // namespace

CActionHandler::CActionHandler(IDiagramEditor* editor) : m_editor(editor) {}

CActionHandler::~CActionHandler() = default;

void CActionHandler::ExecuteAction(IDiagramAction* action)
{
    std::unique_ptr<IDiagramAction> owned(action);
    owned->Redo();
    // Frees from the top: if C and then B were undone, B goes first, then C.
    while (!m_redo.empty())
        m_redo.pop_back();
    if (m_stepDepth > 0)
        m_step.push_back(std::move(owned));
    else
        m_undo.push_back(std::move(owned));
}

void CActionHandler::BeginStep()
{
    ++m_stepDepth;
}

void CActionHandler::EndStep()
{
    // An unmatched EndStep returns before the decrement, so the depth cannot become negative.
    // Inner ends just lower it, and an empty step leaves no undo entry.
    if (m_stepDepth == 0 || --m_stepDepth > 0 || m_step.empty())
        return;
    if (m_step.size() == 1)
        m_undo.push_back(std::move(m_step.front()));
    else
        m_undo.push_back(std::make_unique<CStepAction>(std::move(m_step)));
    // The moved-from remains must go, or the next step would start with a null action.
    m_step.clear();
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
    m_step.clear();
    m_undo.clear();
    m_redo.clear();
}

IDiagramAction* CActionHandler::Transfer(CActionStack& from, CActionStack& to)
{
    if (from.empty())
        return nullptr;
    // Moving the owner leaves the action at its address, so the returned pointer stays valid while
    // it is on the stack.
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back().get();
}

void CActionHandler::ShowPageOf(IDiagramAction* action)
{
    if (CDiagramEntityContainer* page = action->GetContainer(); page && m_editor)
        m_editor->ShowPageOfContainer(page);
}
