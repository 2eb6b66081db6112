#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "CanvasDeskEvents.h"
#include "DiagramEditor.h"
#include "ElementTypes.h"

class CFormData;
class CFormElement;
class CFormElementContainer;
class CFormPage;
class CFormSection;
class CFormSectionData;
class CGroupElement;
class CVisualFormElement;
class CVisualFormElementArray;
class CVisualElementFactory;
class CVisualPage;
class IValidationErrorHandler;

// Hands every event of the form editor to its receivers in the order they
// were added, then to the objects of the shown page that ask for events.
class CCanvasDeskEventBroadcast : public ICanvasDeskEvents
{
public:
    explicit CCanvasDeskEventBroadcast(IDiagramEditor* editor) : m_editor(editor) {}

    // receiver is borrowed.
    void Add(ICanvasDeskEvents* receiver) { m_receivers.push_back(receiver); }
    int GetSize() const { return int(m_receivers.size()); }

    void OnSingleSelectedObject(CVisualFormObject* object) override;
    void OnSingleObjectMoving(CVisualFormObject* object) override;
    void OnSelectionChange() override;
    void OnFormSelected() override;
    void OnFormResizing() override;
    void OnRawEvent(DiagramEditor::EDiagramEvents code) override;
    void BeforeMovingObject(CDiagramEntity* object, CRect& rect) override;

    // The object has just joined a page: one that takes no events leaves the
    // shown page's receivers as they were found (a paste adds many).
    void OnObjectAdded(CDiagramEntity* object);

private:
    template <class TCall> void Dispatch(TCall call);
    // The event receivers among the objects of the shown page (its
    // sections), in page order: looked for again only after the page or its
    // objects changed, not for every event.
    const std::vector<ICanvasDeskEvents*>& ObjectReceivers();

    IDiagramEditor* m_editor;
    std::vector<ICanvasDeskEvents*> m_receivers;
    // What ObjectReceivers found, and on which page at which revision.
    std::vector<ICanvasDeskEvents*> m_objectReceivers;
    const CDiagramEntityContainer* m_receiversPage = nullptr;
    quint64 m_receiversRevision = 0;
};

// The form editor: the canvas bound to one form document. Every page of the
// document is one canvas page (a CVisualPage), every element of a page one
// visual object, every conditional section one CFormSection. The document
// owns its pages, elements and sections; the canvas borrows them. Objects
// write their rectangles into their elements as they change; the canvas
// writes the z-order, the pages' element lists and the page sizes back when
// it saves a page.
//
// The host constructs it with its event receiver, creates the window, sets
// the error handler, loads the elements once, and calls OnLoad and
// OnMovingIntoEditor whenever its page is shown and OnMovingOutFromEditor
// when it is left.
class CCanvasDesk : public CDiagramEditor
{
public:
    // What InsertPage puts on the new page.
    struct SInsertPageOptions
    {
        bool nextButton = false;
        bool previousButton = false; // never on the first page
        bool saveButton = false;
        bool pageTitleBox = false;    // at the top
        bool pageProgressBox = false; // at the bottom left
        bool pageNumber = false;      // at the bottom right
        QString pageTitle;
    };

    // events is borrowed and always given.
    CCanvasDesk(CFormData* document, ICanvasDeskEvents* events);
    ~CCanvasDesk() override;

    // The first page is bound to the document's first page (made when the
    // document has none).
    bool Create(unsigned style, const CRect& rect, QWidget* parent,
                CDiagramEntityContainer* page = nullptr) override;
    // The form's margin: the restraint and the canvas margins.
    virtual void OnLoad();
    // The shown page's property box (the page has none yet).
    virtual void ShowPageProperties();
    virtual CFormElementContainer* GetElementContainer();
    // Null for a kind without a visual object.
    virtual CVisualFormElement* CreateVisualElement(CFormElement* element);
    // A page bound to a new document page.
    virtual CDiagramEntityContainer* CreateNewPageObject();
    virtual void OnBeforeLoadElements();

    // Handed to the visual objects for name checks; borrowed.
    void SetErrorHandler(IValidationErrorHandler* handler) { m_errorHandler = handler; }
    IValidationErrorHandler* GetErrorHandler() const { return m_errorHandler; }
    // Fills the canvas from the document, once, after Create.
    void LoadElements();
    void OnMovingIntoEditor();
    // The canvas size becomes the form size (when it changed since the
    // editor was entered), the shown page is saved, the objects are told,
    // and group elements without items go.
    void OnMovingOutFromEditor();
    // Z-order, element list and size of the shown page into the document.
    void SaveCurrentPage();
    // The stacking numbers of every page's elements, where they no longer
    // stack the elements as the page shows them (the document's elements
    // were put in another order).
    void SaveStackingOfAllPages();
    // Measures again, as a paint of its page would, each text place of every
    // page that was measured for what its text is no longer drawn with (a
    // font changed in another step): the project then puts every text
    // where the canvas draws it, whether its page was shown since the
    // change or not; a text whose words follow the page shown (its title,
    // its number) is measured for the page it stands on.
    void MeasureStaleTextPlaces();
    // Empty outside the pages.
    QString GetPageTitle(int index) const;
    // Shows the element's page and selects it.
    void SelectElement(CFormElement* element);
    // A group of type named name (in any letter case) that leaving the editor
    // took out of the document, put back into it; null when there is none
    // or its name is taken now. An item switched back to its group by an
    // undo finds the group it left, rules and all.
    CGroupElement* RestoreRemovedGroup(const QString& name, EElementType type);
    // Selects the first object of the shown page named as the element.
    bool SelectItem(CFormElement* element);
    // Every object of every page validates itself; the first that fails is
    // shown, selected alone and scrolled into view.
    bool Validate();
    bool DoesElementBelongToCurrentPage(CFormElement* element);

    // --- adding, each one undoable step ---
    // A page after the shown one with the widgets options asks for, made by
    // factory (borrowed). The first page of a form without pages gets its
    // bottom widgets too.
    using CDiagramEditor::InsertPage;
    void InsertPage(CVisualElementFactory* factory, SInsertPageOptions* options);
    // A new conditional section of the shown page, in a free place as a new
    // element takes (AddNewObjectInFreePlace).
    void AddSection();
    // A group of type (eRadioGroup or eCheckboxGroup) named name (when not
    // empty) with one item per line of items, each 20 below the one before.
    void AddGroupItems(EElementType type, const QString& name, const QString& items);
    // Places element (taken) made by the host: centred in the view with its
    // field label at its left when it has a caption. An element without a
    // visual object is freed.
    void CreateVisualQSElement(CFormElement* element);
    // Centres a new object vertically in the view, then moves it off objects
    // with exactly its rectangle.
    void FindFittingRectangle(CDiagramEntity* object) override;
    // The size of the form's first page (a form without pages: the
    // canvas's), which the form's own size follows.
    QSize GetFirstPageSize() const;
    // The selected element's kind, name and place ("Textbox "email"
    // selected, left 20, top 30, width 120, height 22").
    QString GetSelectionDescription() const override;
    // "Section n of m" for a section of the page shown (numbered from the
    // top): how a section, which has no name, is told apart; empty for
    // anything else.
    QString GetSectionCaption(CDiagramEntity* object) const;
    // A new element from the palette: where AddNewObjectCentred puts it, or,
    // when it would cover another object there, below the lowest object of
    // the page (the page grows when it has no room), scrolled into view.
    void AddNewObjectInFreePlace(CDiagramEntity* object);
    // The top that centres object vertically in the view.
    int GetRectForPlacement(CDiagramEntity* object, int, int);

    // --- CDiagramEditor ---
    void DrawBackground(QPainter* painter, const CRect& rect, double zoom) override;
    void DrawSelectionMarkers(QPainter* painter) override;
    void OnBeforeShowingProperties() override;
    void BeforeMovingToAnotherPage() override;
    void OnInsertingNewPage(int index) override;
    void OnRemovingPage(int index, CDiagramEntityContainer* page) override;
    void OnDiagramEvent(DiagramEditor::EDiagramEvents code) override;
    void BeforeMovingObject(CDiagramEntity* object, CRect& rect) override;
    CDiagramEntityContainer* CreatePageContainer(CDiagramClipboardHandler* clipboard,
                                                 CActionDispatcher* dispatcher) override;

    // --- IDiagramEditor ---
    void OnAddObjectToCanvas(CDiagramEntity* object) override;
    void OnRemoveObjectFromCanvas(CDiagramEntity* object) override;
    QString GetCurrentPageTitle() const override;
    void OnPagesMoved() override;
    void EntityPropertiesUpdated() override;

protected:
    void SaveZorderForAllElements();
    void SaveStacking(CDiagramEntityContainer* page);
    // The shown document page lists the elements of its objects, in page
    // order, and after them the elements it listed that the canvas cannot
    // show.
    void SaveElementsInCurrentPage();
    void SavePageSize();
    // Takes the groups without items (that the clipboard does not hold) out
    // of the document; the canvas keeps them for the undo history.
    void RemoveEmptyGroupElements();
    void SendNotificationToObjects();
    // Null page: a new document page.
    CVisualPage* CreateNewVisualPage(CFormPage* page);
    CVisualPage* GetCurrentVisualPage() const;
    CVisualPage* GetVisualPageObject(int index) const;
    CFormPage* GetCurrentFormPage();
    bool IsSectionsPresentInCurrentPage();
    CFormData* GetFormData() const { return m_document; }

    void LoadAlPages();
    // The document page at index on a canvas page (a new one after the
    // first), with the objects of elements and the page's sections.
    void LoadElementsInPage(int index, const std::vector<CFormElement*>& elements);
    void LoadCurrentPageSize();
    void CreateVisualElementsForFormElements(CVisualFormElementArray& list, CFormElement* element);
    void LoadSections(int index);
    void LoadSection(CFormPage* page, CFormSectionData* section);
    void LoadVisualObjectsToCanvas(CVisualFormElementArray& list);

    // Whether rect meets any of objects grown by 5 on every side.
    bool IsOverlappingAnyObject(const CRect& rect, const CDiagramEntityArray& objects);
    // New objects (one group, on the page or not yet) that cover another
    // object of the shown page (a section: anything in its rows) move down
    // together below the page's lowest other object, its navigation at the
    // bottom left out; that navigation moves down when it is in the way, and
    // the page grows to hold them.
    void MoveIntoFreePlace(const CDiagramEntityArray& group);
    // Scrolls object into the middle of the view when it is not all in view.
    void ShowWholly(CDiagramEntity* object);
    void AddFirstPageElements(CVisualElementFactory* factory, SInsertPageOptions* options);
    void AddBottomButtons(CDiagramEntityContainer* page, CVisualElementFactory* factory,
                          SInsertPageOptions* options, bool firstPage);
    // A widget of kind whose bottom is 5 above y, at place 1 right, 2 left,
    // 3 centred (0 the left edge); its top.
    int AddPageButton(CDiagramEntityContainer* page, int y, CVisualElementFactory* factory, int kind,
                      int place);
    int AddPageButtonTop(CDiagramEntityContainer* page, int top, CVisualElementFactory* factory, int kind);
    // A new widget of kind added at the view (undoable); null for a kind
    // without object.
    CVisualFormElement* AddPageWidget(CVisualElementFactory* factory, int kind);
    // Where a new object and its label of labelRect start.
    QPoint CalculateDropPos(CDiagramEntity* object, const CRect& labelRect);
    CVisualFormElement* CreateLabel(const QString& text, const QPoint& at, CFormElement* element);
    // Binds object at point to element; extra gets its companions.
    void InitVisualElement(CVisualFormElement* object, CFormElement* element, const QPoint& point,
                           std::vector<CDiagramEntity*>& extra);

private:
    // call(object) for every form object of the shown page, in page order.
    template <class TCall> void ForEachObject(TCall call);

    CFormData* m_document;
    std::unique_ptr<CCanvasDeskEventBroadcast> m_broadcast;
    IValidationErrorHandler* m_errorHandler = nullptr;
    // Groups without items taken out of the document on leaving the editor.
    // Item objects kept by the undo history still refer to them: an undo
    // puts such a group back. Those not back are freed with the canvas.
    std::vector<CFormElement*> m_removedGroups;
    // The canvas's size when the editor was last entered.
    QSize m_enteredCanvasSize;
    // Set while a new object from the palette is placed: fitting moves it
    // clear of the others.
    bool m_bPlacingInFreePlace = false;
};
