#pragma once

#include <QString>

class CFormElement;

// Read view of a form's element list. Elements stay owned by the list; the
// pointers handed out are borrowed.
class IElementContainer
{
public:
    virtual ~IElementContainer() = default;
    virtual int GetElementCount() = 0;                               // special fields included
    virtual CFormElement* GetElementAt(int index) = 0;               // null outside the list
    virtual CFormElement* GetElementByName(const QString& name) = 0; // case-insensitive; null when none
};
