#pragma once

#include <QList>
#include <QPair>

#include <optional>
#include <vector>

#include "CanvasDeskEvents.h"
#include "ElementTypes.h"
#include "VisualFormObject.h"

class CFormData;
class CFormElement;
class CFormElementContainer;
class CVisualFormStyle;
class IValidationErrorHandler;

// Base of every visual object that stands for one element of the document.
// The element's rectangle follows the object (every change of the object's
// rectangle is written into it at once), the element enters the document's
// element list when the object enters a page and leaves it when the object
// leaves, and the element's property dialog works on snapshots of it.
//
// The object is in one of three states: unbound (no element yet), owning (it
// owns an element that is not in the document: a copy, or an element kept by
// an undo step or the clipboard; deleted with the object) or placed (the
// document's element list owns the element).
class CVisualFormElement : public CVisualFormObject, public IVisualElementInterface, public ICanvasDeskEvents
{
public:
    // handler checks element names for the object's property dialog; it may be
    // null.
    explicit CVisualFormElement(CFormData* document, IValidationErrorHandler* handler = nullptr);
    ~CVisualFormElement() override;

    // The element, created (with the object's rectangle) when there is none;
    // the object does not own an element it created until it enters a page.
    virtual CFormElement* GetCreateFormElement();
    // A new element of the object's kind with its defaults.
    virtual CFormElement* CreateFormElement() = 0;
    // Binds the object to an element of the document: takes its rectangle
    // without writing it back; the owner flag stays. extra and point serve
    // kinds that make companion objects.
    virtual void InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>* extra = nullptr,
                                   const QPoint* point = nullptr);
    // A snapshot of the element for undo (a clone of it), owned by the caller.
    virtual IEntityPropertyContainer* CreateDataElementSnapshot();
    virtual bool IsHavingAssociatedFormElement();
    // Puts the element into the document's element list (a name another
    // element has, in any letter case, is replaced by a generated one).
    virtual void AddElementObjectToContainer();
    // Takes the element out of the list; the object then owns it.
    virtual void RemoveElementObjectFromContainer();
    virtual int GetZOrder();
    // The stacking number the element had before the canvas first numbered
    // its page anew (as read, or as made): a page whose order is back to
    // what these numbers stack is saved with them again, so that a save
    // after an undo writes what the save before the edit wrote.
    int GetFirstZorder();
    // Gives the element a new stacking number, keeping the first one.
    void Renumber(int zorder);
    virtual bool IsFitToCanvasObject();
    virtual void FitToCanvass();
    // Called at the end of InitVisualElement.
    virtual void OnInit();
    virtual CFormElementContainer* GetElementContainer();
    // A new element of type from the document model's factory, prepared by
    // MakeFormElement(element); null for a kind the model does not make.
    virtual CFormElement* MakeFormElement(EElementType type);

    // --- CVisualFormObject ---
    bool IsFormElement() override;
    void SaveZorder(int zorder) override;
    void OnAddObjectToCanvas() override;
    void OnRemoveObjectFromCanvas() override;
    ICanvasDeskEvents* GetEditorEventReceiver() override;
    QString GetName() const override;
    void OnRectUpdate() override;

    // --- CDiagramEntity ---
    // The copy owns a clone of the source's element.
    void Copy(CDiagramEntity* source) override;
    // The snapshot's element (cloned) takes the element's place.
    void ChangeProperties(IEntityPropertyContainer* properties) override;
    // No cursor on a handle that cannot resize the object.
    Qt::CursorShape GetCursor(int hit) const override;
    // Grey markers on the handles that resize, white on the others.
    void DrawSelectionMarkers(QPainter* painter, const CRect& rect) override;
    // The markers lie outside the rectangle and touch it.
    CRect GetSelectionMarkerRect(int hit, const CRect& rect) const override;

    // --- IVisualElementInterface ---
    CFormElement* GetFormElement() override { return m_element; }
    void BeforeShowingProps(CDiagramPropertyDlg* dialog) override;
    void CommitProps(CDiagramPropertyDlg* dialog) override;
    void OnPropertyChange() override;

    // Writes the normalised rectangle (whole numbers) into the element.
    void SaveElementRect();
    // Gives a new element the object's rectangle and the document's styles
    // and makes it the object's element (the owner flag stays).
    void MakeFormElement(CFormElement* element);
    bool IsElementPresentInContainer();
    CVisualFormStyle* GetVisualStyle();
    CFormData* GetFormData() const { return m_document; }
    void SetFormElement(CFormElement* element) { m_element = element; }
    bool IsElementOwner() const { return m_owner; }
    void SetElementOwner(bool owner) { m_owner = owner; }
    IValidationErrorHandler* GetErrorHandler() const { return m_errorHandler; }
    // The name the element had when it last entered the document under
    // another one (a pasted copy); empty otherwise. Cleared by the call.
    QString TakeReplacedName();

protected:
    // The recipe every kind's constructor follows: the entity's type and name
    // are the kind's text, the first rectangle of size lies at (0, 0), and
    // the size limits (-1 for none) apply.
    void SetupKind(const QString& kindText, const QSize& size, const QSize& minimum, const QSize& maximum);
    // A new object of the kind made with args, a copy of this one.
    template <class TKind, class... TArgs> CDiagramEntity* CloneWith(TArgs... args)
    {
        auto* clone = new TKind(args...);
        clone->Copy(this);
        return clone;
    }
    // CloneWith on the same document and handler.
    // A copy stacks as its source would have: it takes the source's first
    // number, whatever a save wrote into the source's element meanwhile.
    void CopyFirstZorder(CVisualFormElement* source) { m_firstZorder = source->GetFirstZorder(); }
    template <class TKind> CDiagramEntity* CloneAs()
    {
        return CloneWith<TKind>(GetFormData(), GetErrorHandler());
    }

private:
    // The resize answers of a const object (they are not const themselves).
    bool CanResize(bool vertical) const;

    CFormData* const m_document;
    CFormElement* m_element = nullptr;
    bool m_owner = false;
    IValidationErrorHandler* m_errorHandler;
    QString m_replacedName;
    // The place the element had in the document's list when it left it (-1:
    // none): an undo puts it back there.
    int m_removedAt = -1;
    // The place the element took in the tab order of its page when it was
    // added (0: none), and the fields that placing moved on, with their new
    // indexes: taking the element off the page again gives them back.
    int m_placedTabIndex = 0;
    QList<QPair<CFormElement*, int>> m_shiftedInTabOrder;
    std::optional<int> m_firstZorder;
};

// The visual elements of a page, lent (the array owns none of them).
class CVisualFormElementArray : public std::vector<CVisualFormElement*>
{
public:
    // Ascending by z-order; equal keys keep their order.
    void SortByZOrder();
};
