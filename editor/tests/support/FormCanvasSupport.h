#pragma once

// What the tests of the visual objects share: a canvas that tells the
// objects when they enter and leave a page (as the form editor does), a name
// checker that records what it is asked, and a document to draw.
#include <QLineEdit>
#include <QStringList>

#include <memory>

#include "DiagramTestSupport.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormTestSupport.h"
#include "IValidationErrorHandler.h"
#include "VisualFormElement.h"

class CFormTestCanvas : public CRecordingCanvas
{
public:
    int propertyUpdates = 0;
    QString pageTitle;

    void OnAddObjectToCanvas(CDiagramEntity* object) override
    {
        if (auto* visual = dynamic_cast<CVisualFormObject*>(object))
            visual->OnAddObjectToCanvas();
        CRecordingCanvas::OnAddObjectToCanvas(object);
    }
    void OnRemoveObjectFromCanvas(CDiagramEntity* object) override
    {
        if (auto* visual = dynamic_cast<CVisualFormObject*>(object))
            visual->OnRemoveObjectFromCanvas();
        CRecordingCanvas::OnRemoveObjectFromCanvas(object);
    }
    void EntityPropertiesUpdated() override { ++propertyUpdates; }
    QString GetCurrentPageTitle() const override { return pageTitle; }
};

inline std::unique_ptr<CFormTestCanvas> MakeFormCanvas(QSize clientSize = QSize(800, 600),
                                                       QSize pageSize = QSize(500, 400))
{
    return MakeCanvas<CFormTestCanvas>(clientSize, pageSize);
}

// Allows every name but the refused ones, and records each name asked about.
class CRecordingNameChecker : public IValidationErrorHandler
{
public:
    QStringList asked;
    QStringList refused;

    int ValidateElementName(const QString& name, QLineEdit*, CFormElement*) override
    {
        asked.append(name);
        return refused.contains(name) ? 0 : 1;
    }
};

// An object (made by the caller, or of kind TKind) bound to a new element of
// the document that the page holds (placed), at rect.
template <class TKind>
TKind* PlaceMadeObject(CDiagramEditor& canvas, CFormData& document, TKind* object, const CRect& rect)
{
    CFormElement* element = object->CreateFormElement();
    element->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
    document.GetElementContainer()->AddElement(element);
    object->InitVisualElement(element);
    canvas.GetCurrentContainer()->AddWithoutUndo(object);
    return object;
}

template <class TKind>
TKind* PlaceObject(CDiagramEditor& canvas, CFormData& document, const CRect& rect,
                   IValidationErrorHandler* handler = nullptr)
{
    return PlaceMadeObject(canvas, document, new TKind(&document, handler), rect);
}

inline void SaveCanvasPicture(CDiagramEditor& canvas, const QString& suffix = QString())
{
    EXPECT_FALSE(BvnSaveWidgetPicture(&canvas, "canvasdesk", suffix).isEmpty());
}
