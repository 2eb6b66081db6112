/*
 * Moves a user through the pages of a wizard and describes host and pages to screen readers. Pages
 * are added first, then CreatePages or CreateFirstPage opens the first enabled one. After that
 * OnNext, OnBack and JumpToPage check the current page, save it to the shared data store and go
 * through GoToPage, which shows and loads the target and sets the buttons. Page windows can also
 * be made later, when first shown or ahead of that through GetNextPageToCreate and CreatePage. The
 * accessible classes work apart from this, built by a factory installed at load.
 */
#include "WizSheetHandler.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QPushButton>

#include <string>

#include "InvalidArgException.h"
#include "WindowText.h"

namespace {
// A wizard page shown inside its host as a screen reader sees it: a pane
// named by its title, not a nameless dialog.
class CWizardPageAccessible : public QAccessibleWidget
{
public:
    CWizardPageAccessible(QWidget* widget, CAbstractPage* page)
        : QAccessibleWidget(widget, QAccessible::Pane), m_pPage(page)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name the widget already has wins; otherwise the page's title is used, or its label
        // when the title gives no text.
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            text = BvnAccessibleText(m_pPage->GetTitle());
            if (text.isEmpty())
                text = BvnAccessibleText(m_pPage->GetLabel());
        }
        return text;
    }

private:
    CAbstractPage* m_pPage;
};

// A dialog laid into a page (a section of a window, a page of a wizard):
// a panel named by its title, or, without a title, no panel of its own (its
// controls are heard as the page's), never a panel named by nothing.
class CLaidInDialogAccessible : public QAccessibleWidget
{
public:
    explicit CLaidInDialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Pane) {}

    // Worked out on each call, so a title set later turns Client into Pane, whatever role the
    // constructor passed on.
    QAccessible::Role role() const override { return Title().isEmpty() ? QAccessible::Client : QAccessible::Pane; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Title() : QAccessibleWidget::text(kind);
    }

private:
    QString Title() const
    {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? BvnAccessibleText(widget()->windowTitle()) : name;
    }
};

// The host of a wizard's pages: the pages it does not show (and anything
// else it hides) are not among its parts, so a screen reader never reaches
// the controls of a hidden page.
class CPageHostAccessible : public QAccessibleWidget
{
public:
    explicit CPageHostAccessible(QWidget* host)
        : QAccessibleWidget(host, host->isWindow() ? QAccessible::Dialog : QAccessible::Client)
    {
    }

    // Count, child and index all come from Shown, so they agree: with child A hidden and B and C
    // shown, the count is 2, child(0) is B and the index of C is 1.
    int childCount() const override { return int(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(Shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // isHidden looks at the child's own state, so the list does not become empty merely because
    // the host itself is off screen.
    QList<QWidget*> Shown() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object);
                child && !child->isWindow() && !child->isHidden())
                shown.append(child);
        return shown;
    }
};

// Asked for every class of an object from the most derived one up, after
// the widgets' own factory, which knows none of these classes. Only the
// program's own classes are looked at: objects of the libraries' classes
// (the web engine's are built without type information) are not cast.
QAccessibleInterface* WizardPageAccessibleFactory(const QString& className, QObject* object)
{
    if (!className.startsWith(u'C') || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The order of the tests matters: a host may be a window, so it comes before the window test,
    // and a page that is also a dialog must be taken as a page before the dialog test.
    if (dynamic_cast<CWizsheetUIInterface*>(object))
        return new CPageHostAccessible(widget);
    if (widget->isWindow())
        return nullptr;
    if (auto* page = dynamic_cast<CAbstractPage*>(object))
        return new CWizardPageAccessible(widget, page);
    // A dialog laid into a page is a part of it, not a dialog of its own.
    if (qobject_cast<QDialog*>(object))
        return new CLaidInDialogAccessible(widget);
    return nullptr;
}

[[maybe_unused]] const bool s_wizardPageAccessible =
    (QAccessible::installFactory(WizardPageAccessibleFactory), true);
} // namespace

CAbstractPage* CPagePtrArray::GetAt(int index) const
{
    if (index < 0 || index >= m_pages.size())
        throw CInvalidArgException("page index " + std::to_string(index) + " outside the " +
                                   std::to_string(m_pages.size()) + " pages");
    return m_pages[index];
}

CWizSheetHandler::CWizSheetHandler(CWizsheetUIInterface* host, CAbstractDataStore* store)
    : m_pHost(host), m_pDataStore(store)
{
}

CWizSheetHandler::~CWizSheetHandler() = default;

// Add the pages before creating them: StartPages sizes m_created to the count it finds.
bool CWizSheetHandler::AddPage(CAbstractPage* page)
{
    if (!page)
        return false;
    m_arrPages.Add(page);
    return true;
}

int CWizSheetHandler::GetPageCount() const
{
    return m_arrPages.GetSize();
}

CAbstractPage* CWizSheetHandler::GetPage(int index) const
{
    return m_arrPages.GetAt(index);
}

// Gives null, not GetAt's exception, when the index names no page, as in an empty wizard.
CAbstractPage* CWizSheetHandler::GetCurrentPage() const
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= GetPageCount())
        return nullptr;
    return m_arrPages.GetAt(m_nCurrentPage);
}

int CWizSheetHandler::IsPageEnabled(int index) const
{
    return GetPage(index)->IsPageEnabled();
}

QString CWizSheetHandler::GetPageLabel(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return QString();
    return GetPage(index)->GetLabel();
}

// One character a page in list order: three pages with only the second disabled give 101.
QString CWizSheetHandler::GetPageEnabledStates() const
{
    QString states;
    for (int i = 0; i < GetPageCount(); ++i) {
        CAbstractPage* page = GetPage(i);
        states += page && page->IsPageEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return states;
}

bool CWizSheetHandler::GetCurrentPageHelpFileName(QString& help) const
{
    CAbstractPage* page = GetCurrentPage();
    if (!page)
        return false;
    help = page->GetHelpFileName();
    return true;
}

// Width and height are taken separately: pages of 400 by 300 and 350 by 320 give 400 by 320.
void CWizSheetHandler::GetMaxPageSize(int* width, int* height) const
{
    *width = 0;
    *height = 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        int w = 0, h = 0;
        GetPage(i)->GetSize(w, h);
        *width = qMax(*width, w);
        *height = qMax(*height, h);
    }
}

void CWizSheetHandler::ResizePages(const CRect& rect)
{
    if (CAbstractPage* page = GetCurrentPage())
        page->ReSize(rect);
    // Kept for the other pages: ShowPage applies it when one of them is shown.
    m_rcPage = rect;
}

bool CWizSheetHandler::CreatePages()
{
    return StartPages(true);
}

bool CWizSheetHandler::CreateFirstPage()
{
    return StartPages(false);
}

// Makes the first enabled page current; createEvery decides whether the others get windows now.
// With three pages and only page 0 disabled, false creates page 1 alone, true creates all three
// and hides 0 and 2; either way m_nFirstPage and m_nCurrentPage become 1. With no page enabled,
// page 0 is current but hidden and not loaded.
bool CWizSheetHandler::StartPages(bool createEvery)
{
    if (GetPageCount() == 0)
        return false;
    m_created = QList<bool>(GetPageCount(), false);
    m_nCurrentPage = 0;
    bool shown = false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CAbstractPage* page = GetPage(i);
        const bool first = !shown && page->IsPageEnabled();
        if (!createEvery && !first)
            continue;
        MakePageWindow(i);
        if (first) {
            shown = true;
            UpdateHostTitle(page);
            page->Show();
            LoadPage(i);
            m_nFirstPage = i;
            m_nCurrentPage = i;
        } else {
            page->Hide();
        }
    }
    // The current page always exists, also when no page is enabled.
    if (!shown)
        CreatePage(m_nCurrentPage);
    UpdateButtons();
    // Typing goes into the page the user sees, not into the window's buttons
    // or nowhere.
    if (shown)
        GetPage(m_nCurrentPage)->GrabFocus();
    return true;
}

// Creates a page ahead of its showing and keeps it hidden. It refuses a page that exists already,
// and before StartPages it refuses any index because m_created is empty.
bool CWizSheetHandler::CreatePage(int index)
{
    if (index < 0 || index >= m_created.size() || m_created[index])
        return false;
    MakePageWindow(index);
    GetPage(index)->Hide();
    return true;
}

// Does not look whether the window exists: CreatePage and ShowPage check that first, and
// StartPages has just reset m_created.
void CWizSheetHandler::MakePageWindow(int index)
{
    int x = 0, y = 0;
    m_pHost->GetTopPosForPages(&x, &y);
    GetPage(index)->Create(m_pHost->GetUIHandle(), x, y, m_pHost);
    m_created[index] = true;
}

bool CWizSheetHandler::IsPageCreated(int index) const
{
    return index >= 0 && index < m_created.size() && m_created[index];
}

// Searches once round from the current page, enabled pages first. With five pages, only page 2
// created and current, and only page 3 disabled, repeated calls give 4, 0, 1 and at last 3 when
// each is created in between. -1 means that none is left.
int CWizSheetHandler::GetNextPageToCreate() const
{
    const int count = int(m_created.size());
    const int start = qBound(0, m_nCurrentPage, count);
    int disabled = -1;
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (m_created[i])
            continue;
        if (GetPage(i)->IsPageEnabled())
            return i;
        if (disabled < 0)
            disabled = i;
    }
    return disabled;
}

// A failed check keeps the user on the page with nothing saved. The save comes before the search,
// so it stays done even when no enabled page follows and the result is false.
bool CWizSheetHandler::OnNext()
{
    if (!ValidateCurrentPage(0))
        return false;
    SavePage(m_nCurrentPage);
    for (int i = m_nCurrentPage + 1; i < GetPageCount(); ++i) {
        if (GetPage(i)->IsPageEnabled())
            return GoToPage(i);
    }
    return false;
}

bool CWizSheetHandler::OnBack()
{
    if (!ValidateCurrentPage(1))
        return false;
    SavePage(m_nCurrentPage);
    for (int i = m_nCurrentPage - 1; i >= 0; --i) {
        if (GetPage(i)->IsPageEnabled())
            return GoToPage(i);
    }
    return false;
}

bool CWizSheetHandler::OnFinish()
{
    if (!ValidateCurrentPage(0))
        return false;
    SavePage(m_nCurrentPage);
    return true;
}

// An index outside the list throws here, where GoToPage returns false. The check's argument
// follows the direction: from 3 to 1 it is 1, from 1 to 3 it is 0.
bool CWizSheetHandler::JumpToPage(int index)
{
    if (index == m_nCurrentPage || !GetPage(index)->IsPageEnabled())
        return false;
    if (!ValidateCurrentPage(index < m_nCurrentPage ? 1 : 0))
        return false;
    SavePage(m_nCurrentPage);
    return GoToPage(index);
}

// Neither checks nor saves the page being left; that is the caller's part. ShowPage changes
// m_nCurrentPage, so the steps after it work on the new page.
bool CWizSheetHandler::GoToPage(int index)
{
    if (index < 0 || index >= GetPageCount() || index == m_nCurrentPage || !GetPage(index)->IsPageEnabled())
        return false;
    ShowPage(index);
    LoadPage(m_nCurrentPage);
    UpdateButtons();
    GetPage(m_nCurrentPage)->GrabFocus();
    return true;
}

bool CWizSheetHandler::SaveCurrentPage()
{
    if (!GetCurrentPage())
        return false;
    SavePage(m_nCurrentPage);
    return true;
}

bool CWizSheetHandler::CanStoreCurrentPage()
{
    CAbstractPage* page = GetCurrentPage();
    return !page || page->CanStore() != 0;
}

void CWizSheetHandler::RestartAtFirstEnabledPage()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->IsPageEnabled()) {
            GoToPage(i);
            // GoToPage refuses when this page is already current, so this load is what refreshes
            // it in that case.
            LoadPage(i);
            return;
        }
    }
}

void CWizSheetHandler::UpdateButtons()
{
    if (m_nCurrentPage < GetPageCount() - 1) {
        m_pHost->EnableNextButton();
        // Finish keeps its state: the page is not the last one.
        CAbstractPage* page = GetCurrentPage();
        // EnableNextButton has just run, so a page that does not allow Next must switch it off
        // afterwards.
        QPushButton* next = m_pHost->GetButton(CWizsheetUIInterface::ButtonNext);
        if (page && next && !page->IsNextAllowed())
            next->setEnabled(false);
    } else {
        m_pHost->DisableNextButton();
    }
    // Back is measured from the page opened first: if that was page 1, Back is off there and on at
    // page 2.
    if (m_nCurrentPage > m_nFirstPage)
        m_pHost->EnableBackButton();
    else
        m_pHost->DisableBackButton();
}

int CWizSheetHandler::ValidateCurrentPage(int goingBack)
{
    return GetPage(m_nCurrentPage)->Validate(goingBack);
}

void CWizSheetHandler::SavePage(int index)
{
    GetPage(index)->Save(m_pDataStore);
}

void CWizSheetHandler::LoadPage(int index)
{
    GetPage(index)->Load(m_pDataStore);
}

// The page being left hears OnDeactivate before it is hidden and while it is still current. The
// new page gets its window if it has none, then title and size, and is shown last so that it does
// not appear at an old size. Until ResizePages has stored a real rectangle, the size is left
// alone.
void CWizSheetHandler::ShowPage(int index)
{
    CAbstractPage* current = GetPage(m_nCurrentPage);
    current->OnDeactivate();
    current->Hide();
    m_nCurrentPage = index;
    if (!IsPageCreated(index))
        MakePageWindow(index);
    CAbstractPage* page = GetPage(index);
    UpdateHostTitle(page);
    if (m_rcPage.Width() > 0 && m_rcPage.Height() > 0)
        page->ReSize(m_rcPage);
    page->Show();
}

void CWizSheetHandler::UpdateHostTitle(CAbstractPage* page)
{
    const QString title = page->GetTitle();
    m_pHost->UpdateTitle(page->GetIconBitmapID(), title);
}
