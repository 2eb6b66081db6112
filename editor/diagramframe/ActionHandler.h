#pragma once

#include <deque>
#include <memory>
#include <vector>

class IDiagramAction;
class IDiagramEditor;

// The undo and redo stacks of one canvas (owned, without a depth limit).
class CActionHandler
{
public:
    explicit CActionHandler(IDiagramEditor* editor);
    ~CActionHandler();
    CActionHandler(const CActionHandler&) = delete;
    CActionHandler& operator=(const CActionHandler&) = delete;

    // Runs the action (its Redo), drops what could be redone and keeps the
    // action for undo; takes the action.
    void ExecuteAction(IDiagramAction* action);
    // The actions executed from BeginStep to its EndStep are one step: one
    // Undo takes them all back, the last first, one Redo brings them all.
    // Pairs may nest; the outermost pair makes the step.
    void BeginStep();
    void EndStep();
    // Each shows the action's page first.
    void Undo();
    void Redo();
    // Forgets every step (objects the steps owned are freed).
    void Clear();
    int GetUndoCount() const { return int(m_undo.size()); }
    int GetRedoCount() const { return int(m_redo.size()); }

private:
    using CActionStack = std::deque<std::unique_ptr<IDiagramAction>>;

    // Moves the top action of from onto to; null when from is empty.
    static IDiagramAction* Transfer(CActionStack& from, CActionStack& to);
    void ShowPageOf(IDiagramAction* action);

    IDiagramEditor* m_editor;
    CActionStack m_undo;
    CActionStack m_redo;
    // The step under way between BeginStep and EndStep, and its depth.
    std::vector<std::unique_ptr<IDiagramAction>> m_step;
    int m_stepDepth = 0;
};
