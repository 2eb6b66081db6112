#include "ObjectMoveArray.h"

#include "DiagramEntity.h"

void CObjectMoveArray::Add(CDiagramEntity* object, const CRect& newRect)
{
    m_moves.push_back(std::make_unique<CObjectMoveInfo>(object, object->GetSavedRect(), newRect));
}
