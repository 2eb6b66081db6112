#pragma once

#include "Rect.h"

class CDiagramPropertyDlg;
class CFormElement;
class QPainter;

// The faces of the form editor's visual objects that the element dialogs and
// the style editor use. They sit here, below the libraries of the dialogs and
// of the form editor, so that both can reach them; the document's types are
// only named.

// A visual object that stands for one element of the document, as its
// property dialogs see it. One opening of a dialog is one undo step: the
// dialog gets a snapshot of the element before it is shown and another when
// it is closed.
class IVisualElementInterface
{
public:
    virtual CFormElement* GetFormElement() = 0;
    // Gives the dialog a fresh snapshot as its state before the edit.
    virtual void BeforeShowingProps(CDiagramPropertyDlg* dialog) = 0;
    // Hands the dialog a fresh snapshot as its state after the edit.
    virtual void CommitProps(CDiagramPropertyDlg* dialog) = 0;
    // The dialog changed the element.
    virtual void OnPropertyChange() = 0;

protected:
    ~IVisualElementInterface() = default;
};

// A dialog of pages as its pages see it.
class IParentDlg
{
public:
    // A page has just written a change into the element.
    virtual void OnUpdate() = 0;

protected:
    ~IParentDlg() = default;
};

// Something that draws a preview of an element kind with the document's
// styles, as the style editor shows it.
class IPreviewElement
{
public:
    virtual ~IPreviewElement();
    virtual void DisplayPreview(QPainter* painter, const CRect& rect) = 0;
};

// Makes the previews of element kinds; what it makes is given back to it.
class IPreviewElementFactory
{
public:
    virtual ~IPreviewElementFactory();
    // Null for a kind without a preview.
    virtual IPreviewElement* CreatePreviewElement(int type) = 0;
    // Null is ignored.
    virtual void ReleasePreviewElement(IPreviewElement* element) = 0;
};
