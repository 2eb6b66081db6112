#pragma once

#include "DiagramInterfaces.h"

class CDiagramEntity;
class CVisualFormObject;

// The receiver of the form editor's events (the host page, and the objects
// of the shown page that ask for them). Every operation does nothing unless
// a receiver overrides it.
class ICanvasDeskEvents
{
public:
    virtual ~ICanvasDeskEvents() = default;
    // Exactly one object is selected after a selection event.
    virtual void OnSingleSelectedObject(CVisualFormObject*) {}
    // The single selected object is being moved or resized.
    virtual void OnSingleObjectMoving(CVisualFormObject*) {}
    // The selection changed and is neither one object nor the form.
    virtual void OnSelectionChange() {}
    // The form itself (the page) is selected.
    virtual void OnFormSelected() {}
    // The form is being resized.
    virtual void OnFormResizing() {}
    // Every event of the canvas, before any other call.
    virtual void OnRawEvent(DiagramEditor::EDiagramEvents) {}
    // An object is about to be moved to rect; a receiver may change rect.
    virtual void BeforeMovingObject(CDiagramEntity*, CRect&) {}
};
