#pragma once

#include "ElementTypes.h"

class CErrorHandler;
class CFormElement;
class QDialog;

// Maps an element to the modal dialog that edits it, and an element type to
// the index of its icon in the element image lists.
class CUIClassFactory
{
public:
    CUIClassFactory() = default;
    CUIClassFactory(const CUIClassFactory&) = default;
    CUIClassFactory& operator=(const CUIClassFactory&) = default;
    virtual ~CUIClassFactory();

    // A new dialog without a parent, not shown, bound to element; the caller
    // runs and deletes it. Null for a type without a dialog here.
    static QDialog* GetDialogForElement(CFormElement* element, CErrorHandler* handler);
    // The dialog of a component element; null for every other element.
    static QDialog* GetDialogForComponent(CFormElement* element, CErrorHandler* handler);
    static int GetImageIdxFromType(EElementType type);
};
