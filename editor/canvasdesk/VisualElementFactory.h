#pragma once

#include <QString>

#include "VisualElementInterfaces.h"

class CFormData;
class CFormElement;
class CVisualFormElement;
class IDiagramEditor;
class IValidationErrorHandler;

// Makes the visual object of an element kind, a list kind, a component or a
// document element, and the previews of the style editor. It owns nothing:
// every object it makes belongs to the caller; kinds whose objects the form
// editor does not draw yet give null.
class CVisualElementFactory : public IPreviewElementFactory
{
public:
    CVisualElementFactory(CFormData* document, IValidationErrorHandler* handler, IDiagramEditor* editor);
    ~CVisualElementFactory() override;

    // The object of an element type id (EElementType); null for any other.
    CVisualFormElement* CreateBasicElement(int type);
    // A drop-down list or a list box.
    CVisualFormElement* CreateListbox(bool dropDown);
    CVisualFormElement* CreateChkgroup();
    // The captcha, the calculated field or the date picker by its object name
    // (letter case counts).
    CVisualFormElement* CreateComponent(const QString& name);
    // The object for an element, not yet bound to it (InitVisualElement).
    CVisualFormElement* CreateVisualElement(CFormElement* element);

    // 53 is the floating error box; the other ids as CreateBasicElement.
    IPreviewElement* CreatePreviewElement(int type) override;
    void ReleasePreviewElement(IPreviewElement* element) override;

    // The preview id of the floating validation error box.
    static constexpr int kErrorboxPreview = 53;

private:
    CFormData* m_document;
    IValidationErrorHandler* m_handler;
    IDiagramEditor* m_editor;
};

// The preview of the floating validation error box, in the document's style
// of it.
class CVisualErrorbox : public IPreviewElement
{
public:
    explicit CVisualErrorbox(CFormData* document) : m_document(document) {}
    // A sample message in its box with a close mark, centred in rect.
    void DisplayPreview(QPainter* painter, const CRect& rect) override;

private:
    CFormData* m_document;
};
