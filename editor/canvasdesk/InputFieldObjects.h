#pragma once

#include <memory>

#include "VisualFormElement.h"

class CPropsDlgDecimalField;
class CPropsDlgFileUpload;
class CPropsDlgFileUploadEx;
class CPropsDlgHiddenField;
class CPropsDlgMultiline;
class CPropsDlgTextBox;
class CTextboxStyleEx;

// The document's text box style; null when it has none.
CTextboxStyleEx* DocumentTextboxStyle(CFormData* document);
// The total height of that style; 22 without one.
int TextboxHeight(CFormData* document);
// An object as high as a text box takes height, keeping its vertical middle
// (what a change of the text box style while the editor was left needs).
void KeepTextboxHeight(CVisualFormElement* object, int height);

// The visual objects of the form's input fields, drawn as the generated page
// shows them. Each owns its property dialog.

// A one-line text box (or password box): as wide as the user makes it, as
// high as the document's text box style says.
class CVisualTextBox : public CVisualFormElement
{
public:
    CVisualTextBox(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualTextBox() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // The preview rectangle less 4 at the sides and 2 at top and bottom.
    void DisplayPreview(QPainter* painter, const CRect& rect) override;
    // A height of the text box style changed while the editor was left moves
    // the box to the new height, keeping its vertical middle.
    void OnMovingIntoEditor() override;
    bool IsVerticalResizePossible() override { return false; }

    // The document's text box style; null when it has none.
    CTextboxStyleEx* GetTextboxStyle();
    // Only the width can change: the height is height.
    void UpdateConstraints(int height);
    // The element's default value (empty without an element) and its name.
    QString GetDefaultValue();
    void SetDefaultValue(const QString& value);
    void SetName(const QString& name) override;

private:
    std::unique_ptr<CPropsDlgTextBox> m_dialog;
};

// A number field: a text box whose value may stand at its right.
class CVisualDecimalField : public CVisualFormElement
{
public:
    CVisualDecimalField(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualDecimalField() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // As the text box's.
    void OnMovingIntoEditor() override;
    bool IsVerticalResizePossible() override { return false; }

private:
    std::unique_ptr<CPropsDlgDecimalField> m_dialog;
};

// A text area with its scroll bar.
class CVisualMultiline : public CVisualFormElement
{
public:
    CVisualMultiline(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualMultiline() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    // At most 220 wide, centred, in a wider preview.
    void DisplayPreview(QPainter* painter, const CRect& rect) override;

private:
    std::unique_ptr<CPropsDlgMultiline> m_dialog;
};

// A hidden field: a dotted outline.
class CVisualHiddenElement : public CVisualFormElement
{
public:
    CVisualHiddenElement(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualHiddenElement() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;

private:
    std::unique_ptr<CPropsDlgHiddenField> m_dialog;
};

// A file field and its "Browse..." button, always 220 x 24.
class CVisualFileUpload : public CVisualFormElement
{
public:
    CVisualFileUpload(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualFileUpload() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    bool IsVerticalResizePossible() override { return false; }
    bool IsHorizontalResizePossible() override { return false; }

private:
    std::unique_ptr<CPropsDlgFileUpload> m_dialog;
};

// The multiple-file upload: its button and five sample file tiles.
class CVisualFileUploadEx : public CVisualFormElement
{
public:
    CVisualFileUploadEx(CFormData* document, IValidationErrorHandler* handler);
    ~CVisualFileUploadEx() override;

    CFormElement* CreateFormElement() override;
    void Draw(QPainter* painter, const CRect& rect) override;
    CDiagramEntity* Clone() override;
    bool IsVerticalResizePossible() override { return false; }
    // An element the object has just made gets the default limits of the
    // files (2 files of at most 2 MB) when it enters the document; a copy or
    // an element coming back keeps its own.
    void OnAddObjectToCanvas() override;

private:
    std::unique_ptr<CPropsDlgFileUploadEx> m_dialog;
    bool m_newElement = false;
};
