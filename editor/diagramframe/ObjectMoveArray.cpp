/*
 * Collects the moves of one gesture, pairing the rectangle an object saved earlier with its new
 * one, and looks objects up by pointer.
 */
#include "ObjectMoveArray.h"

#include <algorithm>

#include "DiagramEntity.h"

void CObjectMoveArray::Add(CDiagramEntity* object, const CRect& newRect)
{
    m_moves.push_back(std::make_unique<CObjectMoveInfo>(object, object->GetSavedRect(), newRect));
}

bool CObjectMoveArray::Holds(const CDiagramEntity* object) const
{
    return std::any_of(m_moves.begin(), m_moves.end(),
                       [object](const std::unique_ptr<CObjectMoveInfo>& move) { return move->m_object == object; });
}
