/*
 * Builds the tool bars above the canvas from static tables and turns their clicks into canvas
 * calls. The base bar's OnInitDialog makes one button per table row; a click passes the row's id
 * to the virtual OnButton, where each bar finds its operation by a switch or a hash lookup. The
 * how-to menu takes another path: it is registered during static initialization, and its commands
 * arrive in the standard bar's event as command events. The bars borrow the canvas and keep no
 * copy of its state.
 */
#include "EditingBars.h"

#include <QHBoxLayout>
#include <QImage>

#include "CanvasDesk.h"
#include "CommandEvent.h"
#include "CustomCodeSheet.h"
#include "DiagramEntityContainer.h"
#include "DlgFindField.h"
#include "DlgTabOrder.h"
#include "FormData.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "Opener.h"
#include "QletButton.h"
#include "diagramframeids.h"

namespace {

constexpr int kBarIconSide = 16;
// Fixed, so the buttons of the different bars have one height whatever their captions.
constexpr int kBarButtonHeight = 26;
// Room for the icon and the margins beside the caption.
constexpr int kBarButtonExtraWidth = 36;

// Row order is the order of the buttons from left to right. The bar keeps a pointer to this table,
// so it must have static storage. A new row also needs a case in CPageTopStdBar::OnButton, or its
// click does nothing but return the focus.
const SBarButton kStdBarButtons[] = {
    {CPageTopStdBar::IDC_BUTTON_UNDO, "Undo", 2304, "Undo  Ctrl+Z"},
    {CPageTopStdBar::IDC_BUTTON_REDO, "Redo", 2305, "Redo  Ctrl+Y"},
    {CPageTopStdBar::IDC_BUTTON_GRID, "Show Grid", 4341, "Show/Hide Grid"},
    {CPageTopStdBar::IDC_BUTTON_TABINDEX, "Tab Order", 4344, "Opens the Tab order dialog box"},
    {CPageTopStdBar::IDC_BUTTON_CUSTOM_CODE, "Custom Code", 2375,
     "Add/Edit Custom XHTML/CSS/Javascript code"},
    {CPageTopStdBar::IDC_BUTTON_FIND, "Find ...", 2358, "Search for an Element  Ctrl+F"},
    {CPageTopStdBar::IDC_BUTTON_HOWTO, "How To...", 2292, "Help pages"},
};

// The ids are matched in CPageTopDuplicatebar::OnButton. The key names in the tips are display
// text; nothing here binds those keys.
const SBarButton kDuplicateBarButtons[] = {
    {CPageTopDuplicatebar::IDC_BUTTON_CUT, "Cut", 2302, "Cut  Ctrl+X"},
    {CPageTopDuplicatebar::IDC_BUTTON_COPY, "Copy", 2303, "Copy   Ctrl+C"},
    {CPageTopDuplicatebar::IDC_BUTTON_PASTE, "Paste", 2301, "Paste  Ctrl+V"},
    {CPageTopDuplicatebar::IDC_BUTTON_DUPLICATE, "Duplicate", 2296,
     "Make duplicate copies of the selected elements   Ctrl+D"},
};

// Each id needs an entry in AlignBarCodes below, or the click finds no arrangement and is ignored.
const SBarButton kAlignBarButtons[] = {
    {CPageTopAlignBar::IDC_BUTTON_LEFT, "Left", 2321, "Align Left"},
    {CPageTopAlignBar::IDC_BUTTON_RIGHT, "Right", 2323, "Align Right"},
    {CPageTopAlignBar::IDC_BUTTON_TOP, "Top", 2322, "Align Top"},
    {CPageTopAlignBar::IDC_BUTTON_BOTTOM, "Bottom", 2324, "Align Bottom"},
    {CPageTopAlignBar::IDC_BUTTON_MIDDLE, "Middle", 2320, "Align Center"},
    {CPageTopAlignBar::IDC_BUTTON_WIDTH, "Width", 2336, "Make Same Width"},
    {CPageTopAlignBar::IDC_BUTTON_HEIGHT, "Height", 2335, "Make Same Height"},
    {CPageTopAlignBar::IDC_BUTTON_ACROSS, "Across", 2325, "Same Distance Across"},
    {CPageTopAlignBar::IDC_BUTTON_DOWN, "Down", 2326, "Same Distance Downwards"},
};

// The arrangement code of each alignment button.
const QHash<unsigned, int>& AlignBarCodes()
{
    // Built on the first call and shared afterwards. Callers get a reference, so an iterator from
    // constFind can be compared with constEnd from a second call; with a returned copy the two
    // would belong to different hashes.
    static const QHash<unsigned, int> codes = {
        {CPageTopAlignBar::IDC_BUTTON_LEFT, ARRANGE_LEFT},
        {CPageTopAlignBar::IDC_BUTTON_RIGHT, ARRANGE_RIGHT},
        {CPageTopAlignBar::IDC_BUTTON_TOP, ARRANGE_TOP},
        {CPageTopAlignBar::IDC_BUTTON_BOTTOM, ARRANGE_BOTTOM},
        {CPageTopAlignBar::IDC_BUTTON_MIDDLE, ARRANGE_MIDDLE},
        {CPageTopAlignBar::IDC_BUTTON_WIDTH, ARRANGE_SAME_WIDTH},
        {CPageTopAlignBar::IDC_BUTTON_HEIGHT, ARRANGE_SAME_HEIGHT},
        {CPageTopAlignBar::IDC_BUTTON_ACROSS, ARRANGE_SPACE_ACROSS},
        {CPageTopAlignBar::IDC_BUTTON_DOWN, ARRANGE_SPACE_DOWN},
    };
    return codes;
}

// Each id needs a partner in AboveBelowCommands, which turns the button into an object command.
const SBarButton kAboveBelowButtons[] = {
    {CPageTopAboveBelow::IDC_BUTTON_UP, "Bring Up", 2328, "Move the element up in Z-Order"},
    {CPageTopAboveBelow::IDC_BUTTON_DOWN, "Push Down", 2329, "Move the element down in Z-Order"},
    {CPageTopAboveBelow::IDC_BUTTON_TOP, "Move to Top", 2327, "Bring the element to the Top in Z-Order"},
    {CPageTopAboveBelow::IDC_BUTTON_BOTTOM, "Push to Bottom", 2330,
     "Push the element to the Bottom in Z-Order"},
};

// The canvas's object command of each z-order button.
const QHash<unsigned, int>& AboveBelowCommands()
{
    // Up and down are a step in the z-order, front and bottom go to its ends. The button ids
    // differ from the command ids, so an id must not be handed to the canvas directly.
    static const QHash<unsigned, int> commands = {
        {CPageTopAboveBelow::IDC_BUTTON_UP, ID_OBJECT_UP},
        {CPageTopAboveBelow::IDC_BUTTON_DOWN, ID_OBJECT_DOWN},
        {CPageTopAboveBelow::IDC_BUTTON_TOP, ID_OBJECT_FRONT},
        {CPageTopAboveBelow::IDC_BUTTON_BOTTOM, ID_OBJECT_BOTTOM},
    };
    return commands;
}

// The how-to commands and their help pages, in menu order.
struct SHowToPage
{
    int commandId;
    const char* text;
    const char* page;
};

// Used three times: to register the menu, to set the menu pictures and to find the page for a
// command. A row added here with a new id is therefore picked up by all three. The doubled
// ampersand stands for a single visible one, since one alone marks a shortcut letter in menu text.
const SHowToPage kHowToPages[] = {
    {CPageTopStdBar::ID_HOWTO_STYLE, "How to edit the style", "how_to_customize_the_style.html"},
    {CPageTopStdBar::ID_HOWTO_FORM_SIZE, "How to change the form size", "how_to_change_the_form_size.html"},
    {CPageTopStdBar::ID_HOWTO_PASS_VALUE, "How to pass a value to the form", "pass_a_value_to_the_form.html"},
    {CPageTopStdBar::ID_HOWTO_TERMS, "How to make a Terms && Conditions box",
     "make_a_terms_and_conditions_box.html"},
    {CPageTopStdBar::ID_HOWTO_INTEGRATE, "How to seamlessly integrate with your website",
     "how_to_seamlessly_integrate.html"},
};

// Wraps the commands in one submenu under IDR_MENU_HOWTO, the id that CPageTopStdBar::OnInitDialog
// gives to its button. The two must stay the same.
void RegisterBarMenus()
{
    QList<SMenuItem> commands;
    for (const SHowToPage& entry : kHowToPages)
        commands.append(SMenuItem::Command(QString::fromLatin1(entry.text), entry.commandId));
    BvnRegisterMenus(
        {{CPageTopStdBar::IDR_MENU_HOWTO, {SMenuItem::SubMenu(QStringLiteral("How To"), commands)}}});
}

// Runs the registration while static objects are initialized, before a bar of this kind is built
// in normal use. The comma expression discards the void call and yields true; the variable exists
// for that side effect, hence maybe_unused.
[[maybe_unused]] const bool s_barMenus = (RegisterBarMenus(), true);

} // namespace

// --- CCanvasToolBar ---

CCanvasToolBar::CCanvasToolBar(unsigned templateId, CCanvasDesk* canvas, const SBarButton* buttons, int count,
                               QWidget* parent)
    : CXTabPage(templateId, parent), m_pCanvas(canvas), m_pRows(buttons), m_nRows(count)
{
}

CCanvasToolBar::~CCanvasToolBar() = default;

// Creates the buttons and fills the map behind GetButton. A derived bar must call this before it
// asks for a button, because GetButton returns null for an id not yet in the map.
bool CCanvasToolBar::OnInitDialog()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    for (int i = 0; i < m_nRows; ++i) {
        const SBarButton& entry = m_pRows[i];
        const QString caption = QString::fromLatin1(entry.caption);
        auto* button = new CToolButton(caption, this);
        button->setObjectName(QString::number(entry.id));
        // The width follows the caption in the bar's font: a caption 40 pixels wide gives a button
        // of 40 + 36 = 76.
        button->setFixedSize(fontMetrics().horizontalAdvance(caption) + kBarButtonExtraWidth,
                             kBarButtonHeight);
        button->SetIconResource(entry.icon, kBarIconSide, kBarIconSide);
        button->SetTooltipText(QString::fromLatin1(entry.tip));
        m_buttons.insert(entry.id, button);
        row->addWidget(button);
        // The id is copied into the handler, which outlives this pass of the loop. OnButton runs
        // first and the focus moves after it returns, so a modal dialog opened by the button has
        // closed by then.
        connect(button, &QPushButton::clicked, this, [this, id = entry.id] {
            OnButton(id);
            if (GivesFocusBack(id))
                m_pCanvas->setFocus();
        });
    }
    // Takes up the spare width, which keeps the buttons together at the left.
    row->addStretch(1);
    return true;
}

// --- CPageTopStdBar ---

CPageTopStdBar::CPageTopStdBar(CCanvasDesk* canvas, CFormData* document, QWidget* parent)
    : CCanvasToolBar(IDD, canvas, kStdBarButtons, int(std::size(kStdBarButtons)), parent),
      m_pDocument(document)
{
}

CPageTopStdBar::~CPageTopStdBar() = default;

// The base call comes first, since the lines after it look up buttons that it creates.
bool CPageTopStdBar::OnInitDialog()
{
    CCanvasToolBar::OnInitDialog();
    // The how-to button opens its menu; its commands come back as command
    // events.
    CToolButton* howTo = GetButton(IDC_BUTTON_HOWTO);
    howTo->SetMenu(IDR_MENU_HOWTO, this);
    // Its commands are help pages: without a help site they lead nowhere.
    COpener::HideWithoutHelpSite(howTo);
    // The same icon number as the How To row of the button table. It is rendered once and the
    // image is reused for the menu entries.
    const QImage picture = BvnLoadIcon(2292).pixmap(CQletButton::kMenuPictureSize).toImage();
    for (const SHowToPage& entry : kHowToPages)
        howTo->SetMenuPicture(entry.commandId, picture);
    // The tab order and custom code handlers need a document and return at once without one, so
    // their buttons are hidden in that case.
    GetButton(IDC_BUTTON_TABINDEX)->setVisible(m_pDocument != nullptr);
    GetButton(IDC_BUTTON_CUSTOM_CODE)->setVisible(m_pDocument != nullptr);
    return true;
}

void CPageTopStdBar::OnButton(unsigned id)
{
    switch (id) {
    case IDC_BUTTON_UNDO:
        OnBnClickedButtonUndo();
        break;
    case IDC_BUTTON_REDO:
        OnBnClickedButtonRedo();
        break;
    case IDC_BUTTON_GRID:
        OnBnClickedButtonGrid();
        break;
    case IDC_BUTTON_TABINDEX:
        OnBnClickedButtonTabindex();
        break;
    case IDC_BUTTON_CUSTOM_CODE:
        OnBnClickedButtonCustomCode();
        break;
    case IDC_BUTTON_FIND:
        OnBnClickedButtonFind();
        break;
    // The how-to id has no case above, because its work comes in through event as menu commands.
    default:
        break;
    }
}

// The type is tested before the cast, which is valid for command events alone. A command that is
// not in the how-to table goes on to the base class unaccepted.
bool CPageTopStdBar::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType &&
        OnHowToCommand(static_cast<CCommandEvent*>(event)->GetCommandId())) {
        event->accept();
        return true;
    }
    return CCanvasToolBar::event(event);
}

// Searches the table for the command. A match opens its page and returns the focus to the canvas
// here, since a menu command does not pass through the click handler that does so for buttons.
bool CPageTopStdBar::OnHowToCommand(int commandId)
{
    for (const SHowToPage& entry : kHowToPages)
        if (entry.commandId == commandId) {
            COpener::ShowHelpPage(QString::fromLatin1(entry.page));
            m_pCanvas->setFocus();
            return true;
        }
    return false;
}

void CPageTopStdBar::OnBnClickedButtonUndo()
{
    m_pCanvas->Undo();
}

void CPageTopStdBar::OnBnClickedButtonRedo()
{
    m_pCanvas->Redo();
}

// The new state is taken from the grid's visibility alone. If the grid is hidden while snapping is
// on, the click turns both on and so brings them back into step.
void CPageTopStdBar::OnBnClickedButtonGrid()
{
    // The grid and snapping to it always change together here.
    const bool show = !m_pCanvas->IsGridVisible();
    m_pCanvas->SetSnapToGrid(show);
    m_pCanvas->ShowGrid(show);
}

void CPageTopStdBar::OnBnClickedButtonTabindex()
{
    if (!m_pDocument)
        return;
    // The dialog reads the positions from the document.
    m_pCanvas->SaveCurrentPage();
    // The dialog gets both the canvas, to tell which elements are on the current page, and the
    // document, to read them. It writes new indexes itself when accepted, so the result needs no
    // handling here.
    CDlgTabOrder dialog(m_pCanvas, m_pDocument, this);
    dialog.DoModal();
}

void CPageTopStdBar::OnBnClickedButtonCustomCode()
{
    if (!m_pDocument)
        return;
    // The sheet works on the document's own custom code object, and its result is not examined
    // here.
    CCustomCodeSheet sheet(m_pDocument->GetCustomClientsideCode(), this, 1);
    sheet.DoModal();
}

// Searches the document's element container and selects the hit on the canvas. When called
// directly and not by a click, it does not give the focus back, as that is done by the button's
// click handler.
void CPageTopStdBar::OnBnClickedButtonFind()
{
    if (!m_pDocument)
        return;
    CDlgFindField dialog(m_pDocument->GetElementContainer());
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // The dialog can be accepted with no element chosen; the canvas selection then stays as it is.
    if (CFormElement* element = dialog.GetSelectedElement())
        m_pCanvas->SelectElement(element);
}

// --- CPageTopDuplicatebar ---

CPageTopDuplicatebar::CPageTopDuplicatebar(CCanvasDesk* canvas, QWidget* parent)
    : CCanvasToolBar(IDD, canvas, kDuplicateBarButtons, int(std::size(kDuplicateBarButtons)), parent)
{
}

CPageTopDuplicatebar::~CPageTopDuplicatebar() = default;

void CPageTopDuplicatebar::OnButton(unsigned id)
{
    // Each of the canvas's operations first hides an open property box;
    // pasting suspends painting and redraws once.
    switch (id) {
    case IDC_BUTTON_CUT:
        m_pCanvas->Cut();
        break;
    case IDC_BUTTON_COPY:
        m_pCanvas->Copy();
        break;
    case IDC_BUTTON_PASTE:
        m_pCanvas->Paste();
        break;
    case IDC_BUTTON_DUPLICATE:
        m_pCanvas->Duplicate();
        break;
    default:
        break;
    }
}

// --- CPageTopAlignBar ---

CPageTopAlignBar::CPageTopAlignBar(CCanvasDesk* canvas, QWidget* parent)
    : CCanvasToolBar(IDD, canvas, kAlignBarButtons, int(std::size(kAlignBarButtons)), parent)
{
}

CPageTopAlignBar::~CPageTopAlignBar() = default;

// Looks the id up and passes on its arrangement code. An id without a code is ignored.
void CPageTopAlignBar::OnButton(unsigned id)
{
    if (const auto code = AlignBarCodes().constFind(id); code != AlignBarCodes().constEnd())
        m_pCanvas->ArrangeSelected(*code);
}

// --- CPageTopAboveBelow ---

CPageTopAboveBelow::CPageTopAboveBelow(CCanvasDesk* canvas, QWidget* parent)
    : CCanvasToolBar(IDD, canvas, kAboveBelowButtons, int(std::size(kAboveBelowButtons)), parent)
{
}

CPageTopAboveBelow::~CPageTopAboveBelow() = default;

// Needs a current page, exactly one selected object and a known id. With none or two objects
// selected the click does nothing beyond returning the focus.
void CPageTopAboveBelow::OnButton(unsigned id)
{
    CDiagramEntityContainer* page = m_pCanvas->GetCurrentContainer();
    const auto command = AboveBelowCommands().constFind(id);
    // The null test must stay first, as the selection count is read through the page. The end test
    // protects the dereference of the iterator below.
    if (!page || page->GetSelectCount() != 1 || command == AboveBelowCommands().constEnd())
        return;
    // The one selected object answers the command; the canvas redraws.
    m_pCanvas->OnObjectCommand(*command);
}
