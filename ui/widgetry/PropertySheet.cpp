/*
 * Runs a set of pages under tabs, either as a dialog with a row of buttons or, after Create, as a
 * child of another window with the tabs alone. Pages are filled late: a page's OnInitDialog runs
 * once, when the page is first shown or when the sheet prepares its active page. OK and Cancel
 * therefore reach only pages that were created. The sheet prepares itself on its first showing, so
 * pages have to be added before that for the start page to be chosen and the size to fit them.
 */
#include "PropertySheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "ChildDialog.h"
#include "ControlNames.h"
#include "PromptService.h"
#include "StringTable.h"
#include "WindowText.h"
#include "XTabCtrl.h"

namespace {
// Space around the tabs and between the buttons.
constexpr int kSheetMargin = 6;
constexpr int kMinButtonWidth = 75;

// The sheet's tabs; a row of tabs in the program's colours brings the frame
// of the page area in the same colours.
class CSheetTabWidget : public QTabWidget
{
public:
    CSheetTabWidget(QWidget* parent, QTabBar* tabBar) : QTabWidget(parent)
    {
        // QTabWidget takes a bar of one's own only before the first tab is added, hence here in
        // the constructor.
        if (tabBar)
            setTabBar(tabBar);
        // Stays null for no bar or a bar of another class; paintEvent then leaves the frame to the
        // style.
        m_pXTabBar = qobject_cast<CXTabBar*>(tabBar);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_pXTabBar) {
            QTabWidget::paintEvent(event);
            return;
        }
        QPainter painter(this);
        // bottom() is the bar's last pixel row, so with a bar 24 high at the top the frame starts
        // at y 23 and shares that row with the bar.
        BvnDrawTabAreaFrame(&painter, rect().adjusted(0, m_pXTabBar->geometry().bottom(), 0, 0),
                            m_pXTabBar->GetColors());
    }

private:
    CXTabBar* m_pXTabBar = nullptr;
};
} // namespace

CPropertyPage::CPropertyPage(unsigned templateId, QWidget* parent)
    : QWidget(parent), m_nTemplateID(templateId)
{
    if (templateId)
        setObjectName(QString::number(templateId));
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::EnsureCreated()
{
    if (m_bCreated)
        return;
    // Set before OnInitDialog, so that a call coming back here from inside it does not build the
    // controls twice.
    m_bCreated = true;
    OnInitDialog();
    BvnNameControlsByTheirLabels(this);
}

// An override that returns false keeps the sheet open: accept stops there, before any page's OnOK
// has run.
bool CPropertyPage::OnKillActive()
{
    return true;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::showEvent(QShowEvent* event)
{
    if (!m_bCreated) {
        EnsureCreated();
        // Controls made while the page is on screen are shown as the page's
        // own children would have been.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A control that OnInitDialog showed or hid itself carries this attribute and is left
            // alone, so one hidden on purpose stays hidden.
            if (!control->isWindow() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
        }
    }
    QWidget::showEvent(event);
}

bool CPropertyPage::OnInitDialog()
{
    return true;
}

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage, QTabBar* tabBar)
    : QDialog(parent), m_pTabs(new CSheetTabWidget(this, tabBar)), m_nStartPage(startPage)
{
    setWindowTitle(caption);
    // The order matters: the constructor picks the buttons by index, and PlaceButtons lays them
    // out from the last to the first, which puts OK leftmost. The ids become object names, by
    // which GetButton finds them.
    const struct
    {
        int id;
        const char* text;
    } buttons[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {kApplyNowId, "&Apply"}, {kHelpId, "Help"}};
    for (const auto& button : buttons) {
        auto* push = new QPushButton(QString::fromLatin1(button.text), this);
        push->setObjectName(QString::number(button.id));
        // Otherwise a button that gets the focus would take over from OK as the default.
        push->setAutoDefault(false);
        m_buttons.append(push);
    }
    m_buttons[0]->setDefault(true);
    connect(m_buttons[0], &QPushButton::clicked, this, &CPropertySheet::accept);
    connect(m_buttons[1], &QPushButton::clicked, this, &CPropertySheet::reject);
    // Apply waits for a page that reports a change, which none of ours do;
    // the sheet itself has no help page.
    m_buttons[2]->setEnabled(false);
    m_buttons[3]->hide();
}

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage, nullptr)
{
}

CPropertySheet::CPropertySheet(unsigned captionId, QWidget* parent, int startPage)
    : CPropertySheet(BvnLoadString(captionId), parent, startPage, nullptr)
{
}

CPropertySheet::~CPropertySheet()
{
    // Has to happen here, before the base classes destroy the children the sheet still has. A page
    // deleted earlier is null in its QPointer.
    for (const QPointer<CPropertyPage>& page : m_pages)
        BvnHandBackChildWindow(this, page);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Pages and tabs are added in step, so one index serves for both. The title is read once here;
    // a page needs it before it is added, and a later change does not reach the tab.
    m_pages.append(page);
    const int index = m_pTabs->addTab(page, page->windowTitle());
    // Captions are padded for their look; a screen reader says the words.
    m_pTabs->tabBar()->setAccessibleTabName(index, BvnAccessibleText(page->windowTitle()));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_pTabs->currentIndex();
}

void CPropertySheet::SetActivePage(int index)
{
    m_pTabs->setCurrentIndex(index);
}

QPushButton* CPropertySheet::GetButton(int id) const
{
    for (QPushButton* button : m_buttons) {
        if (button->objectName() == QString::number(id))
            return button;
    }
    return nullptr;
}

int CPropertySheet::DoModal()
{
    return BvnPrompts().RunModal(this);
}

bool CPropertySheet::Create(QWidget* parent)
{
    // Set before show, whose first call runs OnInitDialog: without it the sheet would size itself
    // as a dialog and leave room for buttons.
    m_bChild = true;
    setParent(parent, Qt::Widget);
    for (QPushButton* button : m_buttons)
        button->hide();
    show();
    return true;
}

void CPropertySheet::setVisible(bool visible)
{
    // The preparation comes before the window appears, so it opens with its start page and size in
    // place. The flag keeps a later hide and show from choosing the start page again.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

bool CPropertySheet::OnInitDialog()
{
    // A start page out of range is ignored and the current tab stays.
    if (m_nStartPage >= 0 && m_nStartPage < m_pages.size())
        m_pTabs->setCurrentIndex(m_nStartPage);
    // Created now so that its controls exist when the size hint is taken below; the other pages
    // wait for their showEvent.
    if (CPropertyPage* page = GetPage(GetActiveIndex()))
        page->EnsureCreated();
    // Qt sets WA_Resized once a size was given explicitly; such a size is kept.
    if (!m_bChild && !testAttribute(Qt::WA_Resized)) {
        const QSize tabs = m_pTabs->sizeHint();
        int buttons = kSheetMargin;
        for (QPushButton* button : m_buttons) {
            // isHidden rather than isVisible: the sheet is not on screen yet, so no button counts
            // as visible. Three buttons with hints below 75 need 6 + 3 * 81 = 249 pixels, which
            // wins over tabs 200 wide with their 212.
            if (!button->isHidden())
                buttons += std::max(kMinButtonWidth, button->sizeHint().width()) + kSheetMargin;
        }
        resize(std::max(tabs.width() + 2 * kSheetMargin, buttons),
               tabs.height() + ButtonRowHeight() + 3 * kSheetMargin);
    }
    Layout();
    return true;
}

int CPropertySheet::ButtonRowHeight() const
{
    return m_buttons[0]->sizeHint().height();
}

void CPropertySheet::Layout()
{
    if (m_bChild) {
        m_pTabs->setGeometry(rect());
        return;
    }
    const int row = ButtonRowHeight();
    m_pTabs->setGeometry(kSheetMargin, kSheetMargin, width() - 2 * kSheetMargin,
                         height() - row - 3 * kSheetMargin);
    // Sets width, height and y and keeps x; PlaceButtons needs the final widths to work out the
    // places.
    for (QPushButton* button : m_buttons)
        button->setGeometry(button->x(), height() - kSheetMargin - row,
                            std::max(kMinButtonWidth, button->sizeHint().width()), row);
    PlaceButtons();
}

void CPropertySheet::PlaceButtons()
{
    int edge = width();
    // Works leftwards from the right edge, and a hidden button leaves no gap. In a sheet 249 wide
    // with buttons of 75, Apply lands at 168, Cancel at 87 and OK at 6.
    for (auto button = m_buttons.rbegin(); button != m_buttons.rend(); ++button) {
        if ((*button)->isHidden())
            continue;
        (*button)->move(edge - kSheetMargin - (*button)->width(), (*button)->y());
        edge = (*button)->x();
    }
}

void CPropertySheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void CPropertySheet::accept()
{
    // Only the active page may refuse.
    if (CPropertyPage* active = GetPage(GetActiveIndex()); active && !active->OnKillActive())
        return;
    // A page never opened has no controls to take values from and is passed over, as is one
    // deleted meanwhile.
    for (CPropertyPage* page : m_pages) {
        if (page && page->IsCreated())
            page->OnOK();
    }
    QDialog::accept();
}

void CPropertySheet::keyPressEvent(QKeyEvent* event)
{
    // A sheet made a child of another window is no dialog of its own: Esc and
    // Return are that window's (closing it, or its default button), where
    // the dialog's own handling would hide the tabs inside it and swallow
    // Return.
    if (m_bChild) {
        // QWidget's handler ignores the key, which lets it travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPropertySheet::reject()
{
    // Esc and closing the window come here too, as QDialog turns both into reject. No page is
    // asked first, so none can hold the sheet open.
    for (CPropertyPage* page : m_pages) {
        if (page && page->IsCreated())
            page->OnCancel();
    }
    QDialog::reject();
}
