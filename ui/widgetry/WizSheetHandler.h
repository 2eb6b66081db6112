#pragma once

#include <QList>
#include <QString>

#include "AbstractPage.h"
#include "Rect.h"

// The pages of a sequence in their order. It holds pointers only and never
// deletes a page.
class CPagePtrArray
{
public:
    int GetSize() const { return int(m_pages.size()); }
    // CInvalidArgException for an index outside the array.
    CAbstractPage* GetAt(int index) const;
    void Add(CAbstractPage* page) { m_pages.append(page); }

private:
    QList<CAbstractPage*> m_pages;
};

// The page sequencer of every wizard: creates the pages, shows the first
// enabled one, and moves with Next, Back, Finish and a jump to a chosen step.
// A page that is left is validated and then saved; a page that is entered is
// shown, loaded and given the keyboard focus, so the store always holds what
// the user last confirmed and typing goes into the page shown. The host, the store and the pages belong to
// their creators.
class CWizSheetHandler
{
public:
    CWizSheetHandler(CWizsheetUIInterface* host, CAbstractDataStore* store);
    virtual ~CWizSheetHandler();

    CWizSheetHandler(const CWizSheetHandler&) = delete;
    CWizSheetHandler& operator=(const CWizSheetHandler&) = delete;

    // Pages are added, in the order of their steps, before CreatePages; a
    // null page is refused.
    bool AddPage(CAbstractPage* page);
    int GetPageCount() const;
    // CInvalidArgException outside the list.
    CAbstractPage* GetPage(int index) const;
    CAbstractPage* GetCurrentPage() const;
    // CInvalidArgException outside the list.
    int IsPageEnabled(int index) const;
    // Empty outside the list.
    QString GetPageLabel(int index) const;
    // One "1" (enabled) or "0" per page in list order; may be asked before
    // the pages are created.
    QString GetPageEnabledStates() const;
    // false (help untouched) while there is no current page.
    bool GetCurrentPageHelpFileName(QString& help) const;
    // The largest width and the largest height any page reports.
    void GetMaxPageSize(int* width, int* height) const;
    // Resizes the current page now and every page shown later.
    void ResizePages(const CRect& rect);

    // Once the host's window exists: creates every page, shows and loads the
    // first enabled one. false when there are no pages.
    bool CreatePages();
    // As CreatePages, but only the first enabled page is created: every
    // other page is created when it is first shown or by CreatePage, so the
    // host shows its first page sooner.
    bool CreateFirstPage();
    // Creates the page at index, hidden, when it has not been created yet;
    // true when it was created now. The pages are started first.
    bool CreatePage(int index);
    bool IsPageCreated(int index) const;
    // The next page to create in the order a user reaches them: the enabled
    // pages after the current one, those before it, then the disabled ones;
    // -1 when every page is created.
    int GetNextPageToCreate() const;
    bool OnNext();
    bool OnBack();
    // true: the current page passed and was saved; the host may close.
    bool OnFinish();
    // A click on a step: validates (backward when index is below the current
    // one) and saves the current page, then moves.
    bool JumpToPage(int index);
    // The move alone, without validating or saving.
    bool GoToPage(int index);
    // Saves the current page without validating it; false without one.
    bool SaveCurrentPage();
    // Whether the current page's boxes may be stored now (CAbstractPage::CanStore).
    bool CanStoreCurrentPage();
    // Moves to the first enabled page and loads it once more, so that a page
    // that was current already is read again.
    void RestartAtFirstEnabledPage();

private:
    bool StartPages(bool createEvery);
    // The page's window, as a child of the host; the caller shows or hides it.
    void MakePageWindow(int index);
    void UpdateButtons();
    int ValidateCurrentPage(int goingBack);
    void SavePage(int index);
    void LoadPage(int index);
    void ShowPage(int index);
    void UpdateHostTitle(CAbstractPage* page);

    CPagePtrArray m_arrPages;
    // Per page, once the pages are started: whether it has been created.
    QList<bool> m_created;
    CWizsheetUIInterface* m_pHost;
    int m_nCurrentPage = -1;
    int m_nFirstPage = 0;
    CAbstractDataStore* m_pDataStore;
    CRect m_rcPage;
};
