#pragma once

#include <memory>
#include <vector>

#include "Rect.h"

class CDiagramEntity;

// One moved or resized object: its rectangle when the gesture began (the one
// it saved) and the one it ends with. The object is borrowed.
class CObjectMoveInfo
{
public:
    CObjectMoveInfo(CDiagramEntity* object, const CRect& oldRect, const CRect& newRect)
        : m_object(object), m_oldRect(oldRect), m_newRect(newRect)
    {
    }

    CDiagramEntity* m_object;
    CRect m_oldRect;
    CRect m_newRect;
};

// The objects of one move or resize, recorded as one undo step.
class CObjectMoveArray
{
public:
    // The old rectangle is the one the object saved (SaveRect).
    void Add(CDiagramEntity* object, const CRect& newRect);
    int GetSize() const { return int(m_moves.size()); }
    bool IsEmpty() const { return m_moves.empty(); }
    // Whether the object's move is recorded here already.
    bool Holds(const CDiagramEntity* object) const;
    const CObjectMoveInfo& Get(int index) const { return *m_moves[size_t(index)]; }

private:
    std::vector<std::unique_ptr<CObjectMoveInfo>> m_moves;
};
