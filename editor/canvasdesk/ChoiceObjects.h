#pragma once

#include <memory>

#include "VisualFormElement.h"

class CDropdownListStyle;
class CFormStyle2;
class CHTMLFont;
class CPropsDlgCheckbox;
class CPropsDlgDropDown;
class CPropsDlgListbox;

// The visual objects of the form's choices that stand alone: a check box, a
// list box, a drop-down list and a multi-select list, drawn as the generated
// page shows them. Their property boxes are not registered here.

// The font of check box and group item captions: the page font when the
// user turned the label style off for them, else the label style's font.
CHTMLFont* ChoiceCaptionFont(CFormStyle2* style);

// A single check box with its caption.
class CVisualCheckbox : public CVisualFormElement
{
public:
    CVisualCheckbox(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualCheckbox() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

    // The element's caption; "Check box" without element.
    QString GetCaption();
    // The box and caption in the choice caption font of style (the
    // document's; may be null).
    static void Draw(QPainter* painter, CFormStyle2* style, const CRect& rect, const QString& caption,
                     bool checked);

private:
    std::unique_ptr<CPropsDlgCheckbox> m_dialog;
};

// A list box of several rows: a sunken frame, no items.
class CVisualListbox : public CVisualFormElement
{
public:
    CVisualListbox(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualListbox() override;

    // A list box element whose list type is the multi-row one.
    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    std::unique_ptr<CPropsDlgListbox> m_dialog;
};

// A one-line drop-down list: as wide as the user makes it, as high as the
// document's drop-down list style says.
class CVisualDropDown : public CVisualFormElement
{
public:
    CVisualDropDown(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualDropDown() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // The list's sources must exist: its database needs server-side
    // processing, a cascaded list its parent, a copied list its source. An
    // error is shown and false returned.
    bool Validate() override;
    // A height of the style changed while the editor was left moves the list
    // to the new height, keeping its vertical middle.
    void OnMovingIntoEditor() override;
    bool IsVerticalResizePossible() override { return false; }
    void DisplayPreview(QPainter* painter, const CRect& rect) override;

    // The document's drop-down list style; null when it has none.
    CDropdownListStyle* GetDropdownListStyle();
    // Only the width can change: the height is height.
    void UpdateConstraints(int height);

private:
    std::unique_ptr<CPropsDlgDropDown> m_dialog;
};

// A list of check boxes with a scroll bar.
class CVisualMultiSelect : public CVisualFormElement
{
public:
    CVisualMultiSelect(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualMultiSelect() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // As the drop-down list's.
    bool Validate() override;

private:
    std::unique_ptr<CPropsDlgDropDown> m_dialog;
};
