#pragma once

#include <QWidget>

#include "AbstractPage.h"
#include "WhiteSurface.h"

class CAbstractArchiver;

// The base of every step page of the main window's wizard. The page object
// exists from construction; its window exists once Create(QWidget*) has built
// its controls (OnInitDialog). The page is white around the program's own
// controls (see CWhiteSurface), Enter and Escape on it close nothing, and it
// keeps whether it has been stored into the document once (the visited flag)
// in the project file, so that its step can be jumped to in later runs. Each
// derived page keeps its template id as IDD and passes it to the constructor;
// the page's objectName is that id.
class CQuilletPage : public QWidget, public CAbstractPage, public CWhiteSurface
{
    Q_OBJECT
public:
    explicit CQuilletPage(unsigned templateId);
    ~CQuilletPage() override;

    unsigned GetTemplateID() const { return m_nTemplateID; }

    // Creates the window as a child of parent, at (x, y) in the page's own
    // size. The host is not kept. Always 1, also when the window could not
    // be made.
    int Create(QWidget* parent, int x, int y, CWizsheetUIInterface* host) override;
    void Show() override;
    void Hide() override;
    int Validate(int goingBack) override;
    // Marks the page visited; a page that stores its own controls sets the
    // mark itself or calls this.
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    void OnDeactivate() override;
    int IsPageEnabled() override;
    QString GetLabel() override;
    int IsCurrentlyShown() override;
    void SetPageEventSink(CAbstractPageEventSink* sink) override;
    // The visited flag.
    int IsNavigationEnabled() override;
    // Counted as seen, as storing it does.
    void MarkVisited() { m_bVisited = 1; }
    unsigned GetIconBitmapID() override;
    QString GetTitle() override;
    QString GetHelpFileName() override;
    void GrabFocus() override;
    void ReSize(const CRect& rect) override;
    void GetSize(int& width, int& height) override;

    // Makes the window as a child of parent and builds its controls the first
    // time; a page that sets no size of its own takes its layout's. 1 when
    // the window exists.
    virtual int Create(QWidget* parent);
    // The page object "quillet_page" (version 1) with the visited flag as
    // "loaded". A page with more state saves its own object, named after its
    // class, first and then calls these; loading reads in the same order.
    // Archive failures throw CArchiverExcepion; otherwise 1.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Tells the sink (the step list) that the answer of some page's
    // IsPageEnabled may have changed; nothing without a sink.
    void TriggerPageSequenceChangeEvent();

    static constexpr const char* kPageObjectName = "quillet_page";
    static constexpr int kPageObjectVersion = 1;

protected:
    // Builds the page's controls; called once, by Create. false: the page
    // gets no window.
    virtual bool OnInitDialog();
    // Requests of the main window (MainWindowRequests.h): sent and answered
    // at once, or posted and handled from the event loop.
    static qintptr SendMainWindowRequest(unsigned message, quintptr wParam = 0, qintptr lParam = 0);
    static void PostMainWindowRequest(unsigned message, quintptr wParam = 0, qintptr lParam = 0);

    // A command of one of the page's controls (a CCommandEvent, as a link
    // without an address sends to its parent); true when the page handles it.
    virtual bool OnCommand(int commandId);
    // Commands sent to container (a group box holding some of the page's
    // controls) reach OnCommand as well.
    void ReceiveCommandsOf(QWidget* container);

    // Enter and Escape stop at the page, so they press none of the host's
    // buttons.
    void keyPressEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    unsigned m_nTemplateID;
    int m_bShown = 0;
    CAbstractPageEventSink* m_pEventSink = nullptr;
    int m_bVisited = 0;
    bool m_bCreated = false;
};
