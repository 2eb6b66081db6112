/*
 * Looks up borrowed elements by position or by name, with null as the answer when nothing fits.
 */
#include "TestElementContainer.h"

#include "FormElement.h"

CTestElementContainer::CTestElementContainer() = default;

CTestElementContainer::~CTestElementContainer() = default;

CFormElement* CTestElementContainer::GetElementAt(int index)
{
    return index >= 0 && index < m_elements.size() ? m_elements.at(index) : nullptr;
}

CFormElement* CTestElementContainer::GetElementByName(const QString& name)
{
    for (CFormElement* element : m_elements) {
        // Case is ignored, and the element added first wins among equal names.
        if (element->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return element;
    }
    return nullptr;
}
