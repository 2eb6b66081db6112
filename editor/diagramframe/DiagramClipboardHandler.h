#pragma once

#include "DiagramEntity.h"

// The canvas's own clipboard (the system's is never touched): clones of the
// copied objects, shared by all pages of the canvas. Each paste clones the
// held clones again, 10, 10 further on each time.
class CDiagramClipboardHandler
{
public:
    explicit CDiagramClipboardHandler(IDiagramEditor* editor) : m_editor(editor) {}
    virtual ~CDiagramClipboardHandler();
    CDiagramClipboardHandler(const CDiagramClipboardHandler&) = delete;
    CDiagramClipboardHandler& operator=(const CDiagramClipboardHandler&) = delete;

    virtual void CopyObject(CDiagramEntity* object);
    // New objects for the caller to add (and own); groups get new numbers.
    virtual void PasteObjects(CDiagramEntityArray& out);
    virtual void CopySelectedObjects(CDiagramEntityContainer* page);
    virtual int GetHeldObjectCount() const;
    virtual void ClearHeldObjects();
    virtual const CDiagramEntityArray& GetHeldObjects() const;

    // A group number never handed out before in this process (from 1); the
    // page's group command takes its numbers here too.
    static int GetNewGroupNumber();

private:
    void Hold(CDiagramEntity* clone);

    IDiagramEditor* m_editor;
    CDiagramEntityArray m_held;
};
