/*
 * Stacks headers and child dialogs from top to bottom and sizes the window to the result. The Add
 * methods append a record through AddPaneRecord, and ReArrange walks the records to place them.
 * Adding, ShowPane, RemovePane and Load place nothing themselves, so a ReArrange has to follow. A
 * header click or a child's size change comes in as an event and leads to ReArrange, which in turn
 * tells the parent receiver, so a change in a nested stack travels outwards. Derived classes can
 * alter the width, the scroll offset and the use of the final size through virtual methods.
 */
#include "AutoSizerControl.h"

#include <QPainter>

#include <algorithm>

#include "ColorRef.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"
#include "Rect.h"
#include "SectionHeader2.h"

namespace {
constexpr int kNormalSectionHeight = 40;
constexpr int kSmallSectionHeight = 20;
// Header sizes of the small mode: margin, triangle, font height.
constexpr int kSmallHeaderMargin = 5;
constexpr int kSmallTriangleSize = 10;
constexpr int kSmallFontHeight = 12;
} // namespace

// Popped one by one, because a vector's own destructor promises no order.
CDialogPaneArray::~CDialogPaneArray()
{
    while (!m_panes.empty())
        m_panes.pop_back();
}

// m_pPanes is built from m_crBackground, so that member must stay declared before it.
CAutoSizerControl::CAutoSizerControl(quint32 backgroundColor, QWidget* parent)
    : QWidget(parent), m_crBackground(backgroundColor ? backgroundColor : 0xFFFFFF),
      m_pPanes(std::make_unique<CDialogPaneArray>(m_crBackground))
{
    // Tells Qt not to clear the background first, so Draw, and any override of it, must cover the
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CAutoSizerControl::~CAutoSizerControl()
{
    // Child dialogs belong to their creators; only the nested stacks are ours.
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        // The stored QPointer is used instead of asking m_pChild, which its creator may already
        // have destroyed; the pointer reads null once the window is gone.
        QWidget* window = m_pPanes->GetAt(i)->m_pChildWnd;
        // A nested stack is its own window, so comparing addresses finds it. It stays parented
        // here and goes with m_nestedStacks.
        const bool nested = std::any_of(m_nestedStacks.begin(), m_nestedStacks.end(),
                                        [window](const auto& stack) { return stack.get() == window; });
        if (!nested)
            BvnHandBackChildWindow(this, window);
    }
}

int CAutoSizerControl::Create(const CRect& rect, QWidget* parent)
{
    // setParent hides a widget, so show() has to come after it.
    setParent(parent);
    setObjectName(QStringLiteral("0"));
    setGeometry(rect.ToQRect());
    show();
    return 1;
}

bool CAutoSizerControl::Create(QWidget* parent)
{
    return Create(CRect(0, 0, parent ? parent->width() : 0, 100), parent) != 0;
}

// A null caption makes a fixed panel, which has no header and so cannot be collapsed.
void CAutoSizerControl::AddPaneRecord(const QString* caption, IChildDialog* child)
{
    auto pane = std::make_unique<CDialogPane>();
    pane->m_pChild = child;
    if (caption) {
        pane->m_pHeader = std::make_unique<CSectionHeader2>(m_pPanes->GetBgColor());
        pane->m_pHeader->Create(*caption, CRect(0, 0, GetClientWidth(), GetSectionHeight()), this);
        pane->m_pHeader->SetEventReceiver(this);
        // Only headers added after SetSmall get these sizes. AddAutoSizer calls it while the
        // nested stack is still empty, so they reach all of its headers.
        if (m_nSizeMode == kSmallSize)
            pane->m_pHeader->SetSizes(kSmallHeaderMargin, kSmallTriangleSize, kSmallFontHeight);
    }
    // The next line moves pane away. The record itself stays put, since the array stores pointers.
    CDialogPane* record = pane.get();
    m_pPanes->Add(std::move(pane));
    child->Create(this);
    child->SetEventReceiver(this);
    // Read only after Create, as a child may make its window there.
    record->m_pChildWnd = child->GetCWnd();
}

void CAutoSizerControl::AddPane(const QString& caption, IChildDialog* child)
{
    AddPaneRecord(&caption, child);
}

void CAutoSizerControl::AddFixedPanel(IChildDialog* child)
{
    AddPaneRecord(nullptr, child);
}

// The returned stack belongs to this one and must not be deleted by the caller. The pointer stays
// valid when more stacks are added.
CAutoSizerControl* CAutoSizerControl::AddAutoSizer(const QString& caption)
{
    m_nestedStacks.push_back(std::make_unique<CAutoSizerControl>(m_crBackground));
    CAutoSizerControl* nested = m_nestedStacks.back().get();
    AddPane(caption, nested);
    nested->SetEventReceiver(this);
    nested->SetSmall(true);
    return nested;
}

int CAutoSizerControl::FindIndexOf(IChildDialog* child) const
{
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        if (m_pPanes->GetAt(i)->m_pChild == child)
            return i;
    }
    return -1;
}

// header is written only when the result is true; both overloads pass over fixed panels.
bool CAutoSizerControl::Find(IChildDialog* child, CSectionHeader2*& header) const
{
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        const CDialogPane* pane = m_pPanes->GetAt(i);
        if (pane->m_pHeader && pane->m_pChild == child) {
            header = pane->m_pHeader.get();
            return true;
        }
    }
    return false;
}

bool CAutoSizerControl::Find(const QString& text, CSectionHeader2*& header) const
{
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        const CDialogPane* pane = m_pPanes->GetAt(i);
        // An empty text is contained in every caption and so finds the first header.
        if (pane->m_pHeader && pane->m_pHeader->text().contains(text, Qt::CaseSensitive)) {
            header = pane->m_pHeader.get();
            return true;
        }
    }
    return false;
}

// The operation's name opens the message, as in "ShowPane: no pane at index 5".
CDialogPane* CAutoSizerControl::PaneAt(int index, const char* operation) const
{
    if (index < 0 || index >= m_pPanes->GetSize())
        throw CInvalidArgException(std::string(operation) + ": no pane at index " + std::to_string(index));
    return m_pPanes->GetAt(index);
}

void CAutoSizerControl::ShowPane(int index, bool show)
{
    CDialogPane* pane = PaneAt(index, "ShowPane");
    // ReArrange skips panes by this flag; without it, the next one would show the pane again.
    pane->m_bHidden = !show;
    // This shows the child even under a collapsed header, until ReArrange hides it again.
    if (QWidget* window = pane->m_pChild ? pane->m_pChild->GetCWnd() : nullptr)
        window->setVisible(show);
    if (pane->m_pHeader)
        pane->m_pHeader->setVisible(show);
}

void CAutoSizerControl::ShowAllPanesBelowThis(IChildDialog* child, bool show)
{
    const int index = FindIndexOf(child);
    if (index < 0)
        return;
    for (int i = index + 1; i < m_pPanes->GetSize(); ++i)
        ShowPane(i, show);
    for (const auto& nested : m_nestedStacks)
        nested->ReArrangeAll();
    // Still needed after the loop, as a stack without nested ones would otherwise not be arranged
    // at all.
    ReArrange();
}

void CAutoSizerControl::RemovePane(int index)
{
    CDialogPane* pane = PaneAt(index, "RemovePane");
    if (!pane->m_pChild)
        return;
    BvnHandBackChildWindow(this, pane->m_pChild->GetCWnd());
    // Deletes the record, so pane must not be used after this. Later panes move down by one index.
    m_pPanes->RemoveAt(index);
}

// With the normal mode and a margin of 35, an expanded first pane with a 300 x 120 child has its
// header at 0, its child at (35, 40), and the next pane at 160. Collapsed, it takes only 40.
void CAutoSizerControl::ReArrange()
{
    const int width = GetClientWidth();
    const int sectionHeight = GetSectionHeight();
    // Subtracted only when a window is placed; y itself stays unscrolled and ends as the full
    // height.
    const int scroll = GetScrollPosValue();
    // Starting from the current width means a plain stack can grow wider here but not narrower.
    int widest = width;
    int y = 0;
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        const CDialogPane* pane = m_pPanes->GetAt(i);
        if (pane->m_bHidden)
            continue;
        QWidget* window = pane->m_pChild ? pane->m_pChild->GetCWnd() : nullptr;
        if (pane->m_pHeader) {
            pane->m_pHeader->setGeometry(0, y - scroll, width, sectionHeight);
            pane->m_pHeader->show();
            y += sectionHeight;
            if (!pane->m_pHeader->IsExpanded()) {
                if (window)
                    window->hide();
                continue;
            }
        }
        if (!pane->m_pChild)
            continue;
        CRect rect;
        pane->m_pChild->GetRect(rect);
        if (window) {
            window->setGeometry(m_nMargin, y - scroll, rect.Width(), rect.Height());
            window->show();
        }
        widest = std::max(widest, rect.Width());
        y += rect.Height();
    }
    // Must come before the receiver is told, because an outer stack then reads the new size
    // through GetRect.
    AfterReArrange(widest, y);
    if (m_pParentReceiver)
        m_pParentReceiver->OnSizeChange();
    update();
}

void CAutoSizerControl::ReArrangeAll()
{
    for (const auto& nested : m_nestedStacks)
        nested->ReArrangeAll();
    ReArrange();
}

void CAutoSizerControl::SetSmall(bool)
{
    m_nSizeMode = kSmallSize;
}

int CAutoSizerControl::GetSectionHeight() const
{
    return m_nSizeMode == kSmallSize ? kSmallSectionHeight : kNormalSectionHeight;
}

int CAutoSizerControl::GetPanesWidth() const
{
    int widest = 0;
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        IChildDialog* child = m_pPanes->GetAt(i)->m_pChild;
        if (!child)
            continue;
        int width = 0;
        // GetRect would give a nested stack's present width, which may exceed what its panes need.
        // With margins of 35, a child 300 wide needs 335 in the nested stack and 370 in the outer
        // one.
        if (const auto* nested = dynamic_cast<const CAutoSizerControl*>(child)) {
            width = nested->GetPanesWidth();
        } else {
            CRect rect;
            child->GetRect(rect);
            width = rect.Width();
        }
        widest = std::max(widest, m_nMargin + width);
    }
    return widest;
}

void CAutoSizerControl::GetRect(CRect& rect)
{
    rect = CRect(0, 0, width(), height());
}

void CAutoSizerControl::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver archive(archiver);
    archive.StartSavingObject("AutoSizerControl", 1);
    archive.Save("nItems", qint32(m_pPanes->GetSize()));
    for (int i = 0; i < m_pPanes->GetSize(); ++i) {
        const CDialogPane* pane = m_pPanes->GetAt(i);
        // A fixed panel stores 0, which Load reads and drops, so the items all have the same
        // layout.
        archive.Save("Expanded", qint32(pane->m_pHeader && pane->m_pHeader->IsExpanded() ? 1 : 0));
        if (pane->m_pChild)
            pane->m_pChild->Save(archiver);
    }
    archive.EndSavingObject("AutoSizerControl");
}

void CAutoSizerControl::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver archive(archiver);
    int version = 1;
    archive.StartLoadingObject("AutoSizerControl", &version);
    qint32 count = 0;
    archive.Load("nItems", count);
    // Checked before any pane is changed. Fewer items are accepted: with 2 stored for 3 panes, the
    // third keeps its state.
    if (count > m_pPanes->GetSize())
        throw CInvalidArgException("AutoSizerControl: " + std::to_string(count) + " stored items for " +
                                   std::to_string(m_pPanes->GetSize()) + " panes");
    // Items are matched by position, so the panes must be added in the order they had when saved.
    for (int i = 0; i < count; ++i) {
        const CDialogPane* pane = m_pPanes->GetAt(i);
        qint32 expanded = 0;
        archive.Load("Expanded", expanded);
        if (pane->m_pHeader)
            pane->m_pHeader->SetExpanded(expanded != 0);
        if (pane->m_pChild)
            pane->m_pChild->Load(archiver);
    }
    archive.EndLoadingObject("AutoSizerControl");
}

void CAutoSizerControl::OnSizeChange()
{
    ReArrange();
}

void CAutoSizerControl::OnSectionClick()
{
    ReArrange();
    // Paints at once, while the update() in ReArrange waits for the event loop.
    repaint();
}

void CAutoSizerControl::AfterReArrange(int width, int height)
{
    resize(width, height);
}

// A plain stack does not scroll, so its panes sit at their unscrolled positions.
int CAutoSizerControl::GetScrollPosValue() const
{
    return 0;
}

int CAutoSizerControl::GetClientWidth() const
{
    return width();
}

void CAutoSizerControl::Draw(QPainter* painter)
{
    painter->fillRect(rect(), BvnColorFromRef(m_crBackground));
}

void CAutoSizerControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(&painter);
}
