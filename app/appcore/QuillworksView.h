#pragma once

#include <QLabel>
#include <QWidget>

#include "AbstractPage.h"
#include "DocumentBase.h"

class CQletButton;
class CQletHyperLink;
class CQuillworksDoc;
class CWizSheetHandler;

// The white background of the views and their statics.
void SetViewBackgroundWhite(QWidget* widget);

// A view's title: dark green "Arial" of height 22 (or the desktop's
// substitute) on white, left and vertically centred.
class CXStaticTitle : public QLabel
{
    Q_OBJECT
public:
    static constexpr quint32 kTextColor = 0x006C00; // COLORREF
    static constexpr int kFontHeight = 22;

    explicit CXStaticTitle(const QString& text = QString(), QWidget* parent = nullptr);
    // Once per object; later calls return at once.
    void InitTitleStyle();

private:
    bool m_bInitialised = false;
};

// A 48 by 48 picture of the icon table.
class CXStaticImage : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kImageSize = 48;

    explicit CXStaticImage(QWidget* parent = nullptr);
    void SetImage(unsigned iconId);
    void SetImageOnWhite(unsigned iconId);
    unsigned GetImageId() const { return m_nImageId; }

private:
    unsigned m_nImageId = 0;
};

// The right-hand pane of the editor: hosts the wizard pages through its page
// sequencer, shows the current page's picture and title above the page area
// and Back, Next and the help link below it. The page area follows the view's
// size, the buttons keep to the bottom right.
class CQuillworksView : public QWidget, public CWizsheetUIInterface, public IDocumentView
{
    Q_OBJECT
public:
    static constexpr int IDD = 6830;
    enum EControlId : int {
        IDC_BACK = 7028,
        IDC_NEXT = 7044,
        IDC_HELP_LINK = 7097,
        IDC_SUGGESTION_LINK = 7098,
        IDC_PICTURE = 7102,
        IDC_TITLE = 7103,
        IDC_PAGE_AREA = 7105,
    };
    // The view's first picture (iconpack).
    static constexpr unsigned kInitialImage = 2291;
    // Between the page area and the buttons.
    static constexpr int kButtonGap = 10;

    // document is borrowed; the view tells it its updates until it goes.
    explicit CQuillworksView(CQuillworksDoc* document, QWidget* parent = nullptr);
    ~CQuillworksView() override;

    // Makes the sequencer, hands it the pages and shows the first enabled
    // page. The other pages are created one at a time, each in an event-loop
    // turn of its own, once the page shown has painted (a page shown before
    // is created at once); a page shown pauses them until it has painted.
    void OnInitialUpdate();
    // Whether some page of the sequencer is still to be created.
    bool HasPagesToCreate() const;
    CWizSheetHandler* GetSequencer() const { return m_pSequencer; }
    // The current page's help page; false when there is none.
    bool ShowCurrentPageHelp();
    // The pages' area in the view.
    CRect GetPageArea() const;
    void OnNext();
    void OnBack();

    QWidget* GetUIHandle() override;
    void GetTopPosForPages(int* x, int* y) override;
    void DisableNextButton() override;
    void DisableBackButton() override;
    void EnableBackButton() override;
    void EnableNextButton() override;
    QPushButton* GetButton(EButtonType type) override;
    void UpdateTitle(unsigned iconBitmapId, const QString& title) override;

    void OnUpdate(IDocumentView* sender, qintptr hint, QObject* object) override;
    bool CanStoreShownBoxes() override;

signals:
    // The step list's sequencer: this view's new one, or null when it goes.
    void SequencerChanged(CWizSheetHandler* sequencer);

protected:
    // Hands the pages to the sequencer; the base has none.
    virtual void AddPagesToSequencer(CWizSheetHandler* sequencer);
    // The page to create next after the view has painted; -1 for none.
    virtual int NextPageToCreate() const;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;
    // Paints of the current page, while pages are still to be created.
    bool eventFilter(QObject* watched, QEvent* event) override;

    CQuillworksDoc* GetDocument() const { return m_pDocument; }

private:
    void ReleaseSequencer();
    void LayoutPages();
    void CreateNextPage();
    // CreateNextPage once the events posted so far are handled.
    void PostPageMaker();

    CQuillworksDoc* m_pDocument;
    CWizSheetHandler* m_pSequencer = nullptr;
    CXStaticImage* m_pPicture;
    CXStaticTitle* m_pTitle;
    QWidget* m_pPageArea;
    CQletHyperLink* m_pHelpLink;
    CQletButton* m_pBack;
    CQletButton* m_pNext;
    // Pages are made one in each turn of the event loop; after a page is
    // shown, not before it has painted.
    bool m_bPageMakerPosted = false;
    bool m_bPageMakerWaits = true;
};

// The wizard view of the editor: the project's step pages.
class CFormMakerView : public CQuillworksView
{
    Q_OBJECT
public:
    using CQuillworksView::CQuillworksView;

protected:
    void AddPagesToSequencer(CWizSheetHandler* sequencer) override;
    // The drawing step first: the step most projects are opened to work on.
    int NextPageToCreate() const override;
};
