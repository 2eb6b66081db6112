#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "ChildDialog.h"

class CAutoSizerControl;
class CSectionHeader2;
class QPainter;

// One stacked item: a header with its child dialog, or a child dialog alone
// (a fixed panel). The header is owned, the child dialog is not.
struct CDialogPane
{
    std::unique_ptr<CSectionHeader2> m_pHeader; // null for a fixed panel
    IChildDialog* m_pChild = nullptr;
    QPointer<QWidget> m_pChildWnd; // the child's window, handed back when the stack goes
    bool m_bHidden = false;
};

// The panes of a stack, and the background colour given to every header the
// stack creates; deletes its panes from the last to the first.
class CDialogPaneArray
{
public:
    explicit CDialogPaneArray(quint32 backgroundColor) : m_crBackground(backgroundColor) {}
    ~CDialogPaneArray();

    int GetSize() const { return int(m_panes.size()); }
    CDialogPane* GetAt(int index) const { return m_panes[size_t(index)].get(); }
    void Add(std::unique_ptr<CDialogPane> pane) { m_panes.push_back(std::move(pane)); }
    void RemoveAt(int index) { m_panes.erase(m_panes.begin() + index); }
    quint32 GetBgColor() const { return m_crBackground; }

private:
    std::vector<std::unique_ptr<CDialogPane>> m_panes;
    quint32 m_crBackground;
};

// The nested stacks a stack created (AddAutoSizer), owned.
using CAutoSizerArray = std::vector<std::unique_ptr<CAutoSizerControl>>;

// A window that stacks panes top to bottom without gaps: headers (40 pixels
// high, 20 in the small mode of nested stacks) each over its child dialog,
// which is shown only while the header is expanded, and fixed panels, each
// child dialog indented by the margin. It re-arranges after every change and
// takes the size of the result; as a child dialog itself, stacks nest.
class CAutoSizerControl : public QWidget,
                          public ISectionEventReceiver,
                          public IChildDialog,
                          public IChildDialogEventReceiver
{
    Q_OBJECT
public:
    // backgroundColor: COLORREF; 0 means white.
    explicit CAutoSizerControl(quint32 backgroundColor = 0, QWidget* parent = nullptr);
    ~CAutoSizerControl() override;

    static constexpr int kNormalSize = 1;
    static constexpr int kSmallSize = 2;

    // A plain visible child window of parent at rect, control id 0.
    virtual int Create(const CRect& rect, QWidget* parent);

    void AddPane(const QString& caption, IChildDialog* child);
    void AddFixedPanel(IChildDialog* child);
    // A nested stack under a header with the caption, in the small size mode;
    // filled by the caller.
    CAutoSizerControl* AddAutoSizer(const QString& caption);

    int GetPaneCount() const { return m_pPanes->GetSize(); }
    // The first pane with child; -1 when none.
    int FindIndexOf(IChildDialog* child) const;
    // The header of the first pane that has a header and child.
    bool Find(IChildDialog* child, CSectionHeader2*& header) const;
    // The first header whose caption contains text, letter case counting.
    bool Find(const QString& text, CSectionHeader2*& header) const;

    // Shows or hides the pane's header and child; no re-arrangement. An index
    // outside the panes throws CInvalidArgException.
    void ShowPane(int index, bool show);
    // Every pane after child's; then every stack is re-arranged. Nothing
    // happens when child is not in the stack.
    void ShowAllPanesBelowThis(IChildDialog* child, bool show);
    // Takes the child's window out of the stack (the dialog stays its
    // creator's) and deletes the pane; no re-arrangement. An index outside the
    // panes throws CInvalidArgException.
    void RemovePane(int index);

    void ReArrange();
    // The nested stacks first, so that this stack places them at their sizes.
    void ReArrangeAll();

    void SetMargin(int margin) { m_nMargin = margin; }
    int GetMargin() const { return m_nMargin; }
    // Always switches to the small size mode, whatever small says.
    void SetSmall(bool small);
    quint32 GetBgColor() const { return m_crBackground; }
    // 40 in the normal size mode, 20 in the small one.
    int GetSectionHeight() const;
    // The width that shows every child dialog whole, each at its margin,
    // whether its pane is expanded, collapsed or hidden: a nested stack
    // counts with its own such width, not the width it was made with.
    int GetPanesWidth() const;

    // IChildDialog: Create places the stack at (0, 0), as wide as parent
    // and 100 pixels high.
    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }
    void SetEventReceiver(IChildDialogEventReceiver* receiver) override { m_pParentReceiver = receiver; }
    // The object "AutoSizerControl": "nItems", then per pane "Expanded" and
    // the child's own object. Loading more items than panes throws
    // CInvalidArgException; the caller re-arranges after loading.
    void Save(CAbstractArchiver* archiver) override;
    void Load(CAbstractArchiver* archiver) override;

    void OnSizeChange() override;
    void OnSectionClick() override;

protected:
    // widest x height is the arranged size; a plain stack takes it as its own.
    virtual void AfterReArrange(int width, int height);
    // The vertical scroll position the panes are placed against.
    virtual int GetScrollPosValue() const;
    virtual void Draw(QPainter* painter);
    // The width the panes are arranged in.
    virtual int GetClientWidth() const;

    void paintEvent(QPaintEvent* event) override;

private:
    CDialogPane* PaneAt(int index, const char* operation) const;
    void AddPaneRecord(const QString* caption, IChildDialog* child);

    quint32 m_crBackground;
    int m_nMargin = 35;
    IChildDialogEventReceiver* m_pParentReceiver = nullptr;
    std::unique_ptr<CDialogPaneArray> m_pPanes;
    CAutoSizerArray m_nestedStacks;
    int m_nSizeMode = kNormalSize;
};
