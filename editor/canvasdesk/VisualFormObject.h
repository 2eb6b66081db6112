#pragma once

#include "DiagramEntity.h"
#include "VisualElementInterfaces.h"

class ICanvasDeskEvents;

// Base of every object the form editor puts on a page (the visual elements
// and the conditional sections): the form editor's notifications, the resize
// capabilities, self-validation, the object's context menu and the style
// preview.
class CVisualFormObject : public CDiagramEntity, public IPreviewElement
{
public:
    CVisualFormObject();
    ~CVisualFormObject() override;

    virtual bool IsFormElement();
    virtual bool IsSection();
    // Stores the object's place in its page's order (1 at the back).
    virtual void SaveZorder(int zorder);
    // False after telling the user what is wrong.
    virtual bool Validate();
    // The editor's page of the wizard is left, or entered again.
    virtual void OnMovingOutFromEditor();
    virtual void OnMovingIntoEditor();
    // The object enters or leaves a page of the canvas.
    virtual void OnAddObjectToCanvas();
    virtual void OnRemoveObjectFromCanvas();
    virtual void OnFormResizing();
    virtual void BeforeMovingToAnotherPage();
    virtual bool IsVerticalResizePossible();
    virtual bool IsHorizontalResizePossible();
    // Null unless the object wants the editor's events.
    virtual ICanvasDeskEvents* GetEditorEventReceiver();
    // The object's rectangle changed (not while it is set from the document).
    virtual void OnRectUpdate();

    // Empty here; a visual element answers its element's name.
    QString GetName() const override;
    void OnMove() override;
    // A handle may not change a size the object cannot change: the old edges
    // of that direction stay.
    void OnMove(const CRect& oldRect, CRect& newRect) override;
    void ShowPopup(const QPoint& screenPoint, QWidget* parent) override;
    // Draws the object in rect, widened or narrowed to the object's limits.
    void DisplayPreview(QPainter* painter, const CRect& rect) override;

protected:
    // Sets the rectangle without OnRectUpdate: a rectangle read from the
    // document is never written back into it.
    void SafeSetRect(double left, double top, double right, double bottom);

private:
    bool m_ownRect = false;
};
