/*
 * Runs the tool bar that adds, deletes, sets up and reorders the form's pages and puts page
 * widgets on the canvas. Constant tables describe the buttons and the entries of two drop-down
 * menus; the menus are registered during static initialisation and attached to their buttons in
 * OnInitDialog. Plain button clicks come in through OnButton, while menu picks come in as events
 * and go from event to OnMenuCommand; both hand the work on to the canvas. The document given to
 * SetDocument decides which buttons show, and until there is one a new page can't be added.
 */
#include "PagesBar.h"

#include <QImage>
#include <QMenu>

#include "ActionDispatcher.h"
#include "CommandEvent.h"
#include "DlgInsertNewPage.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "QletButton.h"
#include "Utils.h"
#include "VisualElementFactory.h"
#include "VisualFormElement.h"

namespace {

// The last two buttons open menus, so OnButton has no case for them.
const SBarButton kPagesBarButtons[] = {
    {CPageTopPagesBar::IDC_BUTTON_NEW_PAGE, "New Page", 2331, "Add a new page"},
    {CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE, "Delete Page", 2332, "Delete current page"},
    {CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS, "Page Settings", 2333, "Page settings"},
    {CPageTopPagesBar::IDC_BUTTON_ADD_SECTION, "Add Section", 2334, "Add a conditional section"},
    {CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS, "Page Widgets", 2292, "Page Widgets"},
    {CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE, "Move Page", 2292, "Move Page"},
};

// The page widgets menu: each command and the kind of element it adds.
struct SPageWidgetCommand
{
    int commandId;
    const char* text;
    // Handed to the factory's CreateBasicElement when the command is picked.
    int kind;
};

// Menu texts, menu pictures and the lookup in OnMenuCommand all read this table, so a new row
// needs no further case there.
const SPageWidgetCommand kPageWidgetCommands[] = {
    {CPageTopPagesBar::ID_WIDGET_NEXT, "'Next' Button", eNextButton},
    {CPageTopPagesBar::ID_WIDGET_PREV, "'Prev' Button", ePrevButton},
    {CPageTopPagesBar::ID_WIDGET_SAVE, "'Save' Button", eSaveAndCloseButton},
    {CPageTopPagesBar::ID_WIDGET_PROGRESS, "Progress bar", ePageProgressBox},
    {CPageTopPagesBar::ID_WIDGET_PAGE_NUMBER, "Page Number", eFormPageNumber},
    {CPageTopPagesBar::ID_WIDGET_PAGE_TITLE, "Page Title", eFormPageTitle},
};

struct SMovePageCommand
{
    int commandId;
    const char* text;
};

// Supplies texts and pictures only: a new move also needs its case in OnMenuCommand and in
// PrepareMoveMenu.
const SMovePageCommand kMovePageCommands[] = {
    {CPageTopPagesBar::ID_MOVE_PAGE_UP, "Move Page Up"},
    {CPageTopPagesBar::ID_MOVE_PAGE_TO_TOP, "Move Page To Top"},
    {CPageTopPagesBar::ID_MOVE_PAGE_DOWN, "Move Page Down"},
    {CPageTopPagesBar::ID_MOVE_PAGE_TO_BOTTOM, "Move Page To Bottom"},
};

void RegisterPagesBarMenus()
{
    QList<SMenuItem> widgets;
    for (const SPageWidgetCommand& entry : kPageWidgetCommands)
        widgets.append(SMenuItem::Command(QString::fromLatin1(entry.text), entry.commandId));
    QList<SMenuItem> moves;
    for (const SMovePageCommand& entry : kMovePageCommands)
        moves.append(SMenuItem::Command(QString::fromLatin1(entry.text), entry.commandId));
    BvnRegisterMenus({
        {CPageTopPagesBar::IDR_MENU_PAGE_WIDGETS,
         {SMenuItem::SubMenu(QStringLiteral("Page Widgets"), widgets)}},
        {CPageTopPagesBar::IDR_MENU_MOVE_PAGE, {SMenuItem::SubMenu(QStringLiteral("Move Page"), moves)}},
    });
}

// The comma expression runs the registration for its side effect and yields true. It has to stay
// below the two command tables, which the function reads.
[[maybe_unused]] const bool s_pagesBarMenus = (RegisterPagesBarMenus(), true);

// Shown only while the document has pages; New Page and Add Section are not listed and so stay
// visible.
constexpr unsigned kPageOnlyButtons[] = {
    CPageTopPagesBar::IDC_BUTTON_DELETE_PAGE,
    CPageTopPagesBar::IDC_BUTTON_PAGE_SETTINGS,
    CPageTopPagesBar::IDC_BUTTON_PAGE_WIDGETS,
    CPageTopPagesBar::IDC_BUTTON_MOVE_PAGE,
};

} // namespace

CPageTopPagesBar::CPageTopPagesBar(CCanvasDesk* canvas, CVisualElementFactory* factory, QWidget* parent)
    : CCanvasToolBar(IDD, canvas, kPagesBarButtons, int(std::size(kPagesBarButtons)), parent),
      m_pFactory(factory)
{
    // Starting choices for the new page dialog. The same object is passed to it each time and only
    // the title is reset, so whatever the dialog writes here carries over to the next new page.
    m_options.nextButton = true;
    m_options.previousButton = true;
    m_options.saveButton = false;
    m_options.pageTitleBox = true;
    m_options.pageProgressBox = false;
    m_options.pageNumber = true;
}

CPageTopPagesBar::~CPageTopPagesBar() = default;

bool CPageTopPagesBar::OnInitDialog()
{
    // The base goes first: both menu buttons must exist before GetButton is asked for them below.
    CCanvasToolBar::OnInitDialog();
    const QImage picture = BvnLoadIcon(2292).pixmap(CQletButton::kMenuPictureSize).toImage();
    CToolButton* widgets = GetButton(IDC_BUTTON_PAGE_WIDGETS);
    widgets->SetMenu(IDR_MENU_PAGE_WIDGETS, this);
    for (const SPageWidgetCommand& entry : kPageWidgetCommands)
        widgets->SetMenuPicture(entry.commandId, picture);
    CToolButton* move = GetButton(IDC_BUTTON_MOVE_PAGE);
    move->SetMenu(IDR_MENU_MOVE_PAGE, this);
    // The button's request comes back to event, which has PrepareMoveMenu enable the moves that
    // suit the current page.
    move->SetMenuCallback(WM_PREPARE_MENU, IDC_PREPARE_MOVE_MENU);
    for (const SMovePageCommand& entry : kMovePageCommands)
        move->SetMenuPicture(entry.commandId, picture);
    ShowPageButtons();
    return true;
}

// The step calls this each time it loads, so the buttons also follow page changes made elsewhere.
void CPageTopPagesBar::SetDocument(CFormData* document)
{
    m_pDocument = document;
    ShowPageButtons();
}

void CPageTopPagesBar::ShowPageButtons()
{
    // No document counts as no pages.
    const bool pages = m_pDocument && m_pDocument->HasPages();
    for (unsigned id : kPageOnlyButtons)
        if (CToolButton* button = GetButton(id))
            button->setVisible(pages);
    // The bar stands alone on its tab: it takes the width of the buttons it
    // shows now, or its row would squeeze their captions to a letter.
    adjustSize();
}

void CPageTopPagesBar::OnButton(unsigned id)
{
    switch (id) {
    case IDC_BUTTON_NEW_PAGE:
        OnBnClickedButtonNewPage();
        break;
    case IDC_BUTTON_DELETE_PAGE:
        m_pCanvas->RemoveCurrentPage();
        break;
    case IDC_BUTTON_PAGE_SETTINGS:
        m_pCanvas->ShowPageProperties();
        break;
    case IDC_BUTTON_ADD_SECTION:
        m_pCanvas->AddSection();
        break;
    default:
        break;
    }
}

bool CPageTopPagesBar::GivesFocusBack(unsigned id) const
{
    // The page's settings box keeps the focus.
    return id != IDC_BUTTON_PAGE_SETTINGS;
}

void CPageTopPagesBar::OnBnClickedButtonNewPage()
{
    if (!m_pDocument)
        return;
    if (!m_pDocument->NeedServerSideProcessing()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kClientSideOnlyText));
    } else {
        // Each new page starts from the default title, whatever the last one was called.
        m_options.pageTitle = QString::fromLatin1(kUntitledPage);
        CDlgInsertNewPage dialog(&m_options, this);
        if (dialog.DoModal() == QDialog::Accepted)
            m_pCanvas->InsertPage(m_pFactory, &m_options);
    }
    // Once the document has its first page, this brings up the buttons that were hidden.
    ShowPageButtons();
}

bool CPageTopPagesBar::event(QEvent* event)
{
    // A command that OnMenuCommand doesn't know is left unaccepted and goes on to the base class.
    if (event->type() == CCommandEvent::kType &&
        OnMenuCommand(static_cast<CCommandEvent*>(event)->GetCommandId())) {
        event->accept();
        return true;
    }
    // The message number is carried as an offset from QEvent::User. The number alone doesn't prove
    // the event's class, hence the dynamic_cast; the event is consumed even when the cast or the
    // id doesn't match.
    if (event->type() == QEvent::Type(QEvent::User + int(WM_PREPARE_MENU))) {
        if (auto* callback = dynamic_cast<CMenuCallbackEvent*>(event);
            callback && callback->GetLParam() == IDC_PREPARE_MOVE_MENU)
            PrepareMoveMenu(callback->GetMenu());
        return true;
    }
    return CCanvasToolBar::event(event);
}

// With three pages, index 0 allows only down and bottom, index 1 all four, and index 2 only up and
// top. A single page allows none, as 0 is neither above 0 nor below 1 - 1.
void CPageTopPagesBar::PrepareMoveMenu(QMenu* menu)
{
    const int index = m_pCanvas->GetCurrentPageIndex();
    const int count = m_pCanvas->GetPageCount();
    for (QAction* action : menu->actions()) {
        switch (BvnMenuCommandId(action)) {
        case ID_MOVE_PAGE_UP:
        case ID_MOVE_PAGE_TO_TOP:
            action->setEnabled(index > 0);
            break;
        case ID_MOVE_PAGE_DOWN:
        case ID_MOVE_PAGE_TO_BOTTOM:
            action->setEnabled(index < count - 1);
            break;
        default:
            break;
        }
    }
}

bool CPageTopPagesBar::OnMenuCommand(int commandId)
{
    for (const SPageWidgetCommand& entry : kPageWidgetCommands)
        if (entry.commandId == commandId) {
            // When the factory makes nothing, nothing is added, but the command still counts as
            // handled.
            if (CVisualFormElement* object = m_pFactory->CreateBasicElement(entry.kind))
                m_pCanvas->AddNewObjectCentred(object);
            m_pCanvas->setFocus();
            return true;
        }
    // The moves leave the focus where it is.
    switch (commandId) {
    case ID_MOVE_PAGE_UP:
        // On the first page this asks for -1, which MoveShownPageTo drops.
        MoveShownPageTo(m_pCanvas->GetCurrentPageIndex() - 1);
        return true;
    case ID_MOVE_PAGE_TO_TOP:
        MoveShownPageTo(0);
        return true;
    case ID_MOVE_PAGE_DOWN:
        m_pCanvas->MovePageRight();
        return true;
    case ID_MOVE_PAGE_TO_BOTTOM:
        m_pCanvas->MovePageToEnd();
        return true;
    default:
        return false;
    }
}

// Serves the two moves towards the front. From index 2, up passes 1 and top passes 0; the check on
// the current index turns away the first page, so a target that gets through is never negative.
void CPageTopPagesBar::MoveShownPageTo(int index)
{
    const int current = m_pCanvas->GetCurrentPageIndex();
    if (current > 0)
        m_pCanvas->GetDispatcher()->DispatchMovePage(m_pCanvas, m_pCanvas->GetCurrentContainer(), current,
                                                     index);
}
