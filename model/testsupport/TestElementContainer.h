/*
 * Holds borrowed element pointers in the order they were added; they must outlive their use here
 * and not be null, since the name search calls into them.
 */
#pragma once

#include <QList>

#include "ElementContainerIntf.h"

// Element container for tests over elements the test owns.
class CTestElementContainer : public IElementContainer
{
public:
    CTestElementContainer();
    ~CTestElementContainer() override;

    void Add(CFormElement* element) { m_elements.append(element); } // borrowed

    int GetElementCount() override { return static_cast<int>(m_elements.size()); }
    CFormElement* GetElementAt(int index) override;
    CFormElement* GetElementByName(const QString& name) override;

private:
    QList<CFormElement*> m_elements;
};
