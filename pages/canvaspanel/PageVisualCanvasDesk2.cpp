#include "PageVisualCanvasDesk2.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "CanvasDesk.h"
#include "DiagramEntityContainer.h"
#include "DlgElementButtons.h"
#include "EditingBars.h"
#include "ErrorHandler.h"
#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "MainWindowRequests.h"
#include "PageBottomBar.h"
#include "PagesBar.h"
#include "ScrollDlgCtrl.h"
#include "Tabbedsheet.h"
#include "TextBlock.h"
#include "Utils.h"
#include "VisualFormObject.h"

namespace {
// The page's own layout: the placeholders' sizes.
constexpr int kDrawPageCanvasWidth = 560;
constexpr int kDrawPageCanvasHeight = 360;
constexpr int kDrawPagePaletteWidth = 150;
// The canvas starts this much larger than its placeholder each way.
constexpr int kDrawPageCanvasGrowth = 10;

// The keys that search the form's elements from anywhere on the page.
constexpr QKeyCombination kDrawPageFindKeys(Qt::ControlModifier, Qt::Key_F);
// The canvas's undo and redo from anywhere in the window.
constexpr QKeyCombination kDrawPageUndoKeys(Qt::ControlModifier, Qt::Key_Z);
constexpr QKeyCombination kDrawPageRedoKeys(Qt::ControlModifier, Qt::Key_Y);

// Refuses Ctrl+Z and Ctrl+Y to a text box of the step's window that has
// nothing of its own to undo or redo, while the step shows: the keys reach
// the window's shortcut then.
class CHistoryKeyFilter : public QObject
{
public:
    explicit CHistoryKeyFilter(QWidget* step) : QObject(step), m_step(step) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !m_step->isVisible())
            return false;
        const QKeyCombination keys = static_cast<QKeyEvent*>(event)->keyCombination();
        auto* box = qobject_cast<QWidget*>(watched);
        if ((keys != kDrawPageUndoKeys && keys != kDrawPageRedoKeys) || !box ||
            box->window() != m_step->window() || KeepsHistoryKey(box, keys == kDrawPageRedoKeys))
            return false;
        event->ignore();
        return true;
    }

private:
    // Whether box, which has the keys, takes them for its own typing.
    static bool KeepsHistoryKey(QWidget* box, bool redo)
    {
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (!edit && (qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QComboBox*>(box)))
            edit = box->findChild<QLineEdit*>();
        if (edit)
            return !edit->isReadOnly() && (redo ? edit->isRedoAvailable() : edit->isUndoAvailable());
        const QTextDocument* document = nullptr;
        bool readOnly = true;
        if (auto* text = qobject_cast<QTextEdit*>(box)) {
            document = text->document();
            readOnly = text->isReadOnly();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
            document = plain->document();
            readOnly = plain->isReadOnly();
        }
        // The canvas, and any other control that claims the keys, keeps them.
        if (!document)
            return true;
        return !readOnly && (redo ? document->isRedoAvailable() : document->isUndoAvailable());
    }

    QWidget* m_step;
};

CRect DrawPageRectOf(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
} // namespace

CPageVisualCanvasDesk2::CPageVisualCanvasDesk2(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData), m_pCanvas(new CCanvasDesk(formData, this)),
      m_pValidator(new CFormDataValidator(formData->GetElementContainer(), formData)),
      m_pErrorHandler(new CErrorHandler(m_pValidator, -1)), m_pPaletteHost(new CScrollDlgCtrl(0xFFFFFF)),
      m_pPalette(new CDlgElementButtons(m_pCanvas, formData, m_pErrorHandler, this)),
      m_pBottomBar(new CPageBottomBar(m_pCanvas)), m_pStdBar(new CPageTopStdBar(m_pCanvas, formData)),
      m_pDuplicateBar(new CPageTopDuplicatebar(m_pCanvas)), m_pAlignBar(new CPageTopAlignBar(m_pCanvas)),
      m_pAboveBelowBar(new CPageTopAboveBelow(m_pCanvas)),
      m_pPagesBar(new CPageTopPagesBar(m_pCanvas, m_pPalette->GetVisualElementFactory()))
{
    m_pCanvas->SetErrorHandler(m_pErrorHandler);
}

CPageVisualCanvasDesk2::~CPageVisualCanvasDesk2()
{
    delete m_pBottomBar;
    delete m_pPagesBar;
    delete m_pAboveBelowBar;
    delete m_pAlignBar;
    delete m_pDuplicateBar;
    delete m_pStdBar;
    delete m_pPalette;
    delete m_pPaletteHost;
    delete m_pCanvas;
    delete m_pErrorHandler;
    delete m_pValidator;
}

bool CPageVisualCanvasDesk2::OnInitDialog()
{
    CQuilletPage::OnInitDialog();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);

    // The tool bars, each on a tab; the tab control stretches sideways.
    m_pBarSheet = new CTabbedsheet(this);
    m_pBarSheet->setObjectName(QString::number(IDC_TAB_BARS));
    int barHeight = 0;
    for (CTabPage* bar : std::initializer_list<CTabPage*>{m_pStdBar, m_pDuplicateBar, m_pAlignBar,
                                                          m_pAboveBelowBar, m_pPagesBar})
        barHeight = std::max(barHeight, bar->sizeHint().height());
    m_pBarSheet->resize(kDrawPageCanvasWidth + kDrawPagePaletteWidth, barHeight + 40);
    m_pBarSheet->AddPage("  Standard  ", m_pStdBar);
    m_pBarSheet->AddPage("  Duplicate  ", m_pDuplicateBar);
    m_pBarSheet->AddPage("  Align  ", m_pAlignBar);
    m_pBarSheet->AddPage("  Above/Below  ", m_pAboveBelowBar);
    m_pBarSheet->AddPage("  Pages && Sections  ", m_pPagesBar);
    int sheetHeight = m_pBarSheet->height();
    for (int i = 0; i < m_pBarSheet->GetPageCount(); ++i) {
        const QWidget* bar = m_pBarSheet->GetPage(i);
        sheetHeight = std::max(sheetHeight, bar->geometry().bottom() + 5);
    }
    m_pBarSheet->setFixedHeight(sheetHeight);
    page->addWidget(m_pBarSheet);

    // The placeholders give the places and first sizes of the canvas, the
    // palette and the bottom bar.
    auto* canvasPlace = new QWidget(this);
    canvasPlace->setObjectName(QString::number(IDC_STATIC_CANVAS));
    canvasPlace->setGeometry(4, sheetHeight + 8, kDrawPageCanvasWidth, kDrawPageCanvasHeight);
    auto* palettePlace = new QWidget(this);
    palettePlace->setObjectName(QString::number(IDC_STATIC_PALETTE));
    palettePlace->setGeometry(canvasPlace->geometry().right() + 4, canvasPlace->y(), kDrawPagePaletteWidth,
                              kDrawPageCanvasHeight);
    auto* barPlace = new QWidget(this);
    barPlace->setObjectName(QString::number(IDC_STATIC_BOTTOMBAR));

    // The canvas: no grid, the dark shadow colour around the paper, the
    // placeholder's size plus a little, resizable by its handles.
    const CRect canvasRect = DrawPageRectOf(canvasPlace);
    canvasPlace->hide();
    m_pCanvas->Create(CDiagramEditor::kStyleVisible, canvasRect, this);
    m_pCanvas->ShowGrid(false);
    m_pCanvas->SetNonPaperColour(QApplication::palette().color(QPalette::Shadow));
    if (CDiagramEntityContainer* current = m_pCanvas->GetCurrentContainer())
        current->SetVirtualSize(canvasPlace->width() + kDrawPageCanvasGrowth,
                                canvasPlace->height() + kDrawPageCanvasGrowth);
    m_pCanvas->SetCanvasResizable(true);
    if (CDiagramEntityContainer* current = m_pCanvas->GetCurrentContainer())
        current->SetModified(false);

    // The palette in its white scrolling host.
    m_pPaletteHost->Create(DrawPageRectOf(palettePlace), this);
    palettePlace->hide();
    m_pPaletteHost->AddDialog(m_pPalette);
    // The palette dialog places itself over its parent page when made; in
    // the host it starts at the host's corner.
    m_pPalette->move(0, 0);
    // The column shows the whole width of the palette beside its scroll bar.
    m_pPaletteHost->setFixedWidth(std::max(
        kDrawPagePaletteWidth, m_pPalette->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent)));

    // The bottom bar with its object fields hidden.
    m_pBottomBar->Create(this);
    m_pBottomBar->show();
    barPlace->setGeometry(4, canvasPlace->geometry().bottom() + 4,
                          canvasPlace->width() + kDrawPagePaletteWidth, m_pBottomBar->height());
    m_pBottomBar->setGeometry(barPlace->geometry());
    barPlace->hide();
    m_pBottomBar->HideBottomBar();
    m_pBottomBar->setFixedHeight(m_pBottomBar->height());

    // The canvas grows both ways, the palette keeps its column at the right,
    // the bottom bar its height at the bottom.
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_pCanvas, 1);
    middle->addWidget(m_pPaletteHost, 0);
    page->addLayout(middle, 1);
    page->addWidget(m_pBottomBar);

    // Ctrl+F anywhere on the page searches the form's elements, also while
    // the canvas has the keys.
    auto* find = new QShortcut(QKeySequence(kDrawPageFindKeys), this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, m_pStdBar, &CPageTopStdBar::OnBnClickedButtonFind);
    m_pCanvas->installEventFilter(this);
    // Ctrl+Z and Ctrl+Y undo and redo the canvas wherever the keys are while
    // the step shows (a bar's button, the step list, Back and Next, a box
    // of the bottom bar); the canvas takes them itself when it has the keys.
    const auto historyKey = [this](QKeyCombination keys, void (CCanvasDesk::*act)()) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, act] { (m_pCanvas->*act)(); });
    };
    historyKey(kDrawPageUndoKeys, &CCanvasDesk::Undo);
    historyKey(kDrawPageRedoKeys, &CCanvasDesk::Redo);
    // A text box claims them even with nothing of its own to undo.
    qApp->installEventFilter(new CHistoryKeyFilter(this));
    return true;
}

bool CPageVisualCanvasDesk2::eventFilter(QObject* watched, QEvent* event)
{
    // Left unclaimed, the key reaches the page's shortcut.
    if (watched == m_pCanvas && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == kDrawPageFindKeys) {
        event->ignore();
        return true;
    }
    return CQuilletPage::eventFilter(watched, event);
}

int CPageVisualCanvasDesk2::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    if (!m_pFormData->IsElementsPresent()) {
        CUtils::ShowErrorBox(kNoElementsText);
        return 0;
    }
    if (!m_pCanvas->Validate())
        return 0;
    SendMainWindowRequest(WM_ASKSAVEDOCUMENT, IDS_ASK_SAVE, 0);
    return 1;
}

void CPageVisualCanvasDesk2::Load(CAbstractDataStore* store)
{
    if (!m_bObjectsLoaded)
        LoadObjects();
    m_pCanvas->OnLoad();
    m_pCanvas->OnMovingIntoEditor();
    // Texts of every page, shown or not, where the canvas draws them, for
    // whatever generates or previews the form next.
    m_pCanvas->MeasureStaleTextPlaces();
    // Painted with the shown page: a paint here would draw every object
    // twice.
    m_pCanvas->viewport()->update();
    m_pBottomBar->FillPageList();
    m_pPagesBar->SetDocument(m_pFormData);
    m_orderKeys = GetOrderKeys();
    CQuilletPage::Load(store);
}

void CPageVisualCanvasDesk2::Save(CAbstractDataStore* store)
{
    m_pCanvas->OnMovingOutFromEditor();
    // A text the canvas has not painted since it changed (out of sight, on
    // another page) is measured now, as entering the step would: what is
    // saved never depends on what happened to be painted.
    m_pCanvas->MeasureStaleTextPlaces();
    // The elements are put in page, tab and position order when the user
    // moved, added, removed or renamed some or changed the tab order; a look
    // leaves the order the form is generated in as it was.
    if (GetOrderKeys() != m_orderKeys) {
        m_pFormData->GetPageContainer()->SortElements(m_pFormData->GetElementContainer());
        m_pCanvas->SaveStackingOfAllPages();
        m_orderKeys = GetOrderKeys();
    }
    CQuilletPage::Save(store);
}

std::vector<CPageVisualCanvasDesk2::SOrderKey> CPageVisualCanvasDesk2::GetOrderKeys() const
{
    CFormPageContainer* pages = m_pFormData->GetPageContainer();
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    // The page the generated form shows the element on: a form of one page
    // shows them all on it, whether the page lists them yet or not.
    const bool severalPages = pages->HasPages();
    std::vector<SOrderKey> keys;
    keys.reserve(size_t(elements->GetElementCount()));
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        const CElementRect rect = element->GetElementRect();
        keys.push_back({element, severalPages ? pages->GetPageOfElement(element) : 0, element->GetTabIndex(),
                        rect.GetBottom(), rect.GetLeft(), rect.GetTop(), element->GetName()});
    }
    return keys;
}

int CPageVisualCanvasDesk2::IsPageEnabled()
{
    return !m_pFormData->IsParsed() && m_pFormData->IsVisualEditEnabled() ? 1 : 0;
}

QString CPageVisualCanvasDesk2::GetLabel()
{
    return QStringLiteral("Draw the Form");
}

QString CPageVisualCanvasDesk2::GetTitle()
{
    return GetLabel();
}

unsigned CPageVisualCanvasDesk2::GetIconBitmapID()
{
    return 2293;
}

QString CPageVisualCanvasDesk2::GetHelpFileName()
{
    return QStringLiteral("draw-form.html");
}

void CPageVisualCanvasDesk2::GrabFocus()
{
    if (m_pCanvas && m_pCanvas->isVisibleTo(this))
        m_pCanvas->setFocus(Qt::OtherFocusReason);
    else
        CQuilletPage::GrabFocus();
}

CVisualElementFactory* CPageVisualCanvasDesk2::GetVisualElementFactory() const
{
    return m_pPalette->GetVisualElementFactory();
}

void CPageVisualCanvasDesk2::LoadObjects()
{
    m_pCanvas->LoadElements();
    m_bObjectsLoaded = true;
}

void CPageVisualCanvasDesk2::MeasureStaleTextPlaces(QWidget* host)
{
    if (!IsPageEnabled())
        return;
    CFormElementContainer* elements = m_pFormData->GetElementContainer();
    CFormStyle2* styles = m_pFormData->GetFormStyle2();
    bool stale = false;
    for (int i = 0; i < elements->GetElementCount() && !stale; ++i) {
        auto* text = dynamic_cast<CTextBlock*>(elements->GetElementAt(i));
        stale = text && !text->IsPlaceCurrent(styles);
    }
    if (!stale)
        return;
    // The step's window is made hidden, as the wizard makes it before it is
    // first shown; the wizard later takes it as made.
    if (!m_pBarSheet) {
        if (!Create(host))
            return;
        Hide();
    }
    if (!m_bObjectsLoaded)
        LoadObjects();
    m_pCanvas->MeasureStaleTextPlaces();
}

void CPageVisualCanvasDesk2::OnSingleSelectedObject(CVisualFormObject* object)
{
    m_pBottomBar->UpdateObjPositionDisplay(object);
}

void CPageVisualCanvasDesk2::ShowSelectedPlace()
{
    // Another page shown: the bar tells its selection, not the last page's.
    CDiagramEntityContainer* page = m_pCanvas ? m_pCanvas->GetCurrentContainer() : nullptr;
    auto* object = page && page->GetSelectCount() == 1
                       ? dynamic_cast<CVisualFormObject*>(m_pCanvas->GetLastSelectedObject())
                       : nullptr;
    if (object)
        m_pBottomBar->UpdateObjPositionDisplay(object);
    else
        m_pBottomBar->HideBottomBar();
}

void CPageVisualCanvasDesk2::OnSingleObjectMoving(CVisualFormObject* object)
{
    OnSingleSelectedObject(object);
}

void CPageVisualCanvasDesk2::OnSelectionChange()
{
    m_pBottomBar->HideBottomBar();
}

void CPageVisualCanvasDesk2::OnFormSelected()
{
    m_pBottomBar->DisplayFormSize();
}

void CPageVisualCanvasDesk2::OnFormResizing()
{
    OnFormSelected();
}

void CPageVisualCanvasDesk2::OnRawEvent(DiagramEditor::EDiagramEvents code)
{
    switch (code) {
    case DiagramEditor::ePropertiesBoxClosed:
        m_pBottomBar->UpdatePageToolTips();
        break;
    case DiagramEditor::ePageInserted:
    case DiagramEditor::ePageRemoved:
        m_pBottomBar->FillPageList();
        break;
    case DiagramEditor::ePageShown:
        m_pBottomBar->OnDisplayingAnotherPage();
        ShowSelectedPlace();
        break;
    case DiagramEditor::eObjectResizing:
    case DiagramEditor::eObjectMoving:
    case DiagramEditor::eSelectedObjectRectSet:
    case DiagramEditor::eMoveRecorded:
        // Several objects moved at once (a group's items): the bar holds no
        // one rectangle, and shows none that the move left behind.
        if (m_pCanvas && m_pCanvas->GetCurrentContainer() &&
            m_pCanvas->GetCurrentContainer()->GetSelectCount() > 1)
            m_pBottomBar->HideBottomBar();
        break;
    default:
        break;
    }
}
