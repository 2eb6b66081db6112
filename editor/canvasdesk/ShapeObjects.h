#pragma once

#include <QPainterPath>

#include <memory>

#include "VisualFormElement.h"

class CImageDisplayObject;
class CPropsDlgBoxElement2;
class CPropsDlgImage;
class CPropsDlgStyle;

// The visual objects of the form's drawings: the box with its optional title,
// the horizontal and vertical lines, and the image. The box and the lines own
// their property dialogs.

// A frame with an optional title set into its top edge; kept below the other
// objects of its page.
class CVisualBoxElement : public CVisualFormElement
{
public:
    explicit CVisualBoxElement(CFormData* document);
    ~CVisualBoxElement() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    int GetZLayer() const override { return 1; }

    // The outline of a titled frame (l, y, r, b) with corners of radius c,
    // open in the top edge from titleLeft to titleRight.
    static QPainterPath GetTitledFramePath(const CRect& frame, int titleLeft, int titleRight, int c);

private:
    std::unique_ptr<CPropsDlgBoxElement2> m_dialog;
};

// A line through the vertical middle of the object; only its width changes.
class CVisualHorizLine : public CVisualFormElement
{
public:
    explicit CVisualHorizLine(CFormData* document);
    ~CVisualHorizLine() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    bool IsVerticalResizePossible() override { return false; }

private:
    std::unique_ptr<CPropsDlgStyle> m_dialog;
};

// A line through the horizontal middle of the object; only its height
// changes.
class CVisualVertLine : public CVisualFormElement
{
public:
    explicit CVisualVertLine(CFormData* document);
    ~CVisualVertLine() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    bool IsHorizontalResizePossible() override { return false; }

private:
    std::unique_ptr<CPropsDlgStyle> m_dialog;
};

// A picture stretched over the object, which keeps the picture's proportions
// while the user drags a handle.
class CVisualImage : public CVisualFormElement
{
public:
    // Which side leads while a handle keeps the proportions.
    enum EMoveCode : int { eMoveNone = 0, eMoveWidth = 1, eMoveHeight = 2 };

    CVisualImage(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualImage() override;

    // Loads the element's picture; with resize the object takes the
    // picture's size (fitted into the canvas).
    void LoadImageW(int resize);
    // The rectangle follows the loaded picture's proportions from its
    // top-left corner: the width leads for eMoveWidth, else the height. Left
    // alone without a picture of some size.
    void UpdateForAspectRatio(CRect& rect, EMoveCode code);

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    void InitEditor(IDiagramEditor* editor) override;
    // A new gesture decides its leading side afresh.
    void BeforeMove(CRect& newRect, CObjectMoveArray* moves) override;
    using CVisualFormElement::OnMove;
    void OnMove(const CRect& oldRect, CRect& newRect) override;

private:
    std::unique_ptr<CImageDisplayObject> m_image;
    EMoveCode m_moveCode = eMoveNone;
    std::unique_ptr<CPropsDlgImage> m_dialog;
};
