#pragma once

#include <vector>

#include "CanvasDeskEvents.h"
#include "QuilletPage.h"

class CCanvasDesk;
class CDlgElementButtons;
class CErrorHandler;
class CFormData;
class CFormElement;
class CFormDataValidator;
class CPageBottomBar;
class CPageTopAboveBelow;
class CPageTopAlignBar;
class CPageTopDuplicatebar;
class CPageTopPagesBar;
class CPageTopStdBar;
class CScrollDlgCtrl;
class CTabbedsheet;
class CVisualElementFactory;

// The wizard step where the user lays the form out on the canvas: the five
// tool bars in tabs at the top, the element palette at the right and the
// bottom bar with the selected object's position and size and the page
// switcher. The page receives the canvas's events and keeps the bottom bar
// up to date.
class CPageVisualCanvasDesk2 : public CQuilletPage, public ICanvasDeskEvents
{
    Q_OBJECT
public:
    enum EIds : unsigned {
        IDD = 4242,
        IDC_STATIC_CANVAS = 4243,
        IDC_STATIC_PALETTE = 4244,
        IDC_STATIC_BOTTOMBAR = 4245,
        IDC_TAB_BARS = 4259,
        IDS_ASK_SAVE = 2300,
    };
    static constexpr const char* kNoElementsText = "No input elements in the form!";

    // formData is borrowed.
    explicit CPageVisualCanvasDesk2(CFormData* formData);
    ~CPageVisualCanvasDesk2() override;

    // --- page protocol ---
    int Validate(int goingBack) override;
    using CQuilletPage::Load;
    using CQuilletPage::Save;
    void Load(CAbstractDataStore* store) override;
    void Save(CAbstractDataStore* store) override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    // The keys go on the canvas, where the form is drawn: never on the page
    // chooser, which an arrow key or a digit would turn.
    void GrabFocus() override;

    // The palette's factory, borrowed.
    CVisualElementFactory* GetVisualElementFactory() const;
    // Builds the canvas's objects from the document's elements. The step
    // does it when it is first entered: until then nothing reads the
    // canvas, and a big form opens without the cost.
    void LoadObjects();
    // Measures again, as the canvas draws them, the text places of every
    // page that a change made outside this step left stale (a font changed
    // in the look step): whatever previews, generates or saves the form
    // next puts each text where the canvas draws it, whether this step was
    // entered since the change or not. The page's window is made under host
    // and the canvas's objects built when they were not yet; nothing when
    // no text is stale or the form is not drawn on the canvas.
    void MeasureStaleTextPlaces(QWidget* host);

    CCanvasDesk* GetCanvas() const { return m_pCanvas; }
    CDlgElementButtons* GetPalette() const { return m_pPalette; }
    CPageBottomBar* GetBottomBar() const { return m_pBottomBar; }
    CPageTopStdBar* GetStdBar() const { return m_pStdBar; }
    CPageTopPagesBar* GetPagesBar() const { return m_pPagesBar; }
    CTabbedsheet* GetBarSheet() const { return m_pBarSheet; }

    // --- ICanvasDeskEvents ---
    void OnSingleSelectedObject(CVisualFormObject* object) override;
    void OnSingleObjectMoving(CVisualFormObject* object) override;
    void OnSelectionChange() override;
    void OnFormSelected() override;
    void OnFormResizing() override;
    void OnRawEvent(DiagramEditor::EDiagramEvents code) override;

protected:
    bool OnInitDialog() override;
    // Keeps Ctrl+F from the canvas, which claims every other key.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bottom bar after another page is shown: the place of its one
    // selected object, or none.
    void ShowSelectedPlace();
    CFormData* m_pFormData;
    // Owned; made in this order, deleted as the destructor lists.
    CCanvasDesk* m_pCanvas;
    CFormDataValidator* m_pValidator;
    CErrorHandler* m_pErrorHandler;
    CScrollDlgCtrl* m_pPaletteHost;
    CDlgElementButtons* m_pPalette;
    CPageBottomBar* m_pBottomBar;
    CPageTopStdBar* m_pStdBar;
    CPageTopDuplicatebar* m_pDuplicateBar;
    CPageTopAlignBar* m_pAlignBar;
    CPageTopAboveBelow* m_pAboveBelowBar;
    CPageTopPagesBar* m_pPagesBar;
    // A child of the page.
    CTabbedsheet* m_pBarSheet = nullptr;
    bool m_bObjectsLoaded = false;

    // What the order of the elements goes by, element by element as the
    // document lists them: the page the form shows it on, its tab index and
    // its bottom edge.
    struct SOrderKey
    {
        const CFormElement* element;
        int page;
        int tabIndex;
        int bottom;
        int left;
        int top;
        QString name;
        bool operator==(const SOrderKey&) const = default;
    };
    std::vector<SOrderKey> GetOrderKeys() const;
    // As the step was entered or last put the elements in order.
    std::vector<SOrderKey> m_orderKeys;
};
