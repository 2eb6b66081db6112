#pragma once

#include <QString>

#include "Rect.h"

class CAbstractDataStore;
class QPushButton;
class QWidget;

class CAbstractPageEventSink;
class CWizsheetUIInterface;

// The page protocol of every step-by-step window: what a page offers to the
// sequencer (CWizSheetHandler) that moves between the pages. Whoever creates a
// page also destroys it; the protocol never deletes one.
class CAbstractPage
{
public:
    // Creates the page's window as a child of host at (x, y) in the host's
    // coordinates, keeping its own size, and remembers ui; nonzero on success.
    virtual int Create(QWidget* host, int x, int y, CWizsheetUIInterface* ui) = 0;
    // Visible and marked shown / invisible and marked not shown.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Checked before the page is left; nonzero lets the move go on. goingBack
    // is 0 for Next, Finish and a jump forward, 1 for Back and a jump back.
    virtual int Validate(int goingBack) = 0;
    // Checked before a save stores what the page's boxes hold (Ctrl+S, the
    // menu, closing the project): a box whose text cannot be stored tells
    // so and keeps the focus, and the save does not happen (0).
    virtual int CanStore() { return 1; }
    virtual void Save(CAbstractDataStore* store) = 0;
    virtual void Load(CAbstractDataStore* store) = 0;
    // The page is about to be hidden because another one is shown.
    virtual void OnDeactivate() = 0;
    // Disabled pages are skipped and get no step.
    virtual int IsPageEnabled() = 0;
    // The short text of the page's step.
    virtual QString GetLabel() = 0;
    virtual int IsCurrentlyShown() = 0;
    virtual void SetPageEventSink(CAbstractPageEventSink* sink) = 0;
    // Whether a click on the page's step may jump to it.
    virtual int IsNavigationEnabled() = 0;
    // Whether Next may leave the page; a page that ends the way, such as a
    // failure report, keeps Next disabled.
    virtual int IsNextAllowed() { return 1; }
    virtual unsigned GetIconBitmapID() = 0;
    virtual QString GetTitle() = 0;
    // The page's help topic; empty for none.
    virtual QString GetHelpFileName() = 0;
    virtual void GrabFocus() = 0;
    // Moves and sizes the page's window to rect (host coordinates).
    virtual void ReSize(const CRect& rect) = 0;
    // The page window's size; both left untouched when it has no window.
    virtual void GetSize(int& width, int& height) = 0;

protected:
    ~CAbstractPage() = default;
};

// What the window that hosts the pages offers.
class CWizsheetUIInterface
{
public:
    enum EButtonType {
        ButtonNext = 1,
        ButtonBack = 2,
        ButtonFinish = 3,
        ButtonCancel = 4,
    };

    // The parent of every page.
    virtual QWidget* GetUIHandle() = 0;
    // Where the top-left corner of every page goes (host coordinates).
    virtual void GetTopPosForPages(int* x, int* y) = 0;
    // The current page is the last one.
    virtual void DisableNextButton() = 0;
    virtual void DisableBackButton() = 0;
    virtual void EnableBackButton() = 0;
    virtual void EnableNextButton() = 0;
    // The host's button of a kind; null for a kind it has not.
    virtual QPushButton* GetButton(EButtonType type) = 0;
    virtual void UpdateTitle(unsigned iconBitmapId, const QString& title) = 0;

protected:
    ~CWizsheetUIInterface() = default;
};

// Told by a page when something the user changed on it may have enabled or
// disabled other pages.
class CAbstractPageEventSink
{
public:
    virtual void OnPageSequenceChange() = 0;

protected:
    ~CAbstractPageEventSink() = default;
};
