/*
 * Gives the wizard's step pages a common life cycle and default answers that derived pages
 * override. The first successful Create builds the controls; until then Show and Hide only record
 * the wish, and sizing and focus calls do nothing. Storing into the data store sets the visited
 * flag, which the archive functions carry from run to run. Commands of controls arrive as events,
 * at the page itself or through a filter on a container, and both ways end in OnCommand.
 */
#include "QuilletPage.h"
#include "ControlNames.h"

#include <QKeyEvent>
#include <QLayout>

#include "CommandEvent.h"
#include "EnhArchiver.h"
#include "GenericWizardPage.h"
#include "MainWindowRequests.h"

CQuilletPage::CQuilletPage(unsigned templateId) : CWhiteSurface(this, true), m_nTemplateID(templateId)
{
    setObjectName(QString::number(templateId));
}

CQuilletPage::~CQuilletPage() = default;

int CQuilletPage::Create(QWidget* parent)
{
    // Changing the parent hides a Qt widget, so a Show has to follow, also for a page that is
    // reused in another view.
    setParent(parent);
    // A page that served an earlier wizard view keeps its controls.
    if (m_bCreated)
        return 1;
    // On failure m_bCreated stays false, so a later Create runs OnInitDialog again.
    if (!OnInitDialog())
        return 0;
    BvnNameControlsByTheirLabels(this);
    m_bCreated = true;
    // Qt sets WA_Resized once a widget was given a size explicitly; such a page keeps that size.
    if (layout() && !testAttribute(Qt::WA_Resized))
        adjustSize();
    return 1;
}

int CQuilletPage::Create(QWidget* parent, int x, int y, CWizsheetUIInterface*)
{
    if (Create(parent))
        move(x, y);
    return 1;
}

bool CQuilletPage::OnInitDialog()
{
    return true;
}

void CQuilletPage::Show()
{
    // Set before the window is checked, so IsCurrentlyShown can answer 1 for a page that has no
    // window yet.
    m_bShown = 1;
    // Without a window there is nothing to show (and no top-level window
    // may appear in its place).
    if (m_bCreated)
        setVisible(true);
}

void CQuilletPage::Hide()
{
    m_bShown = 0;
    if (m_bCreated)
        setVisible(false);
}

int CQuilletPage::Validate(int)
{
    return 1;
}

void CQuilletPage::Save(CAbstractDataStore*)
{
    m_bVisited = 1;
}

void CQuilletPage::Load(CAbstractDataStore*) {}

void CQuilletPage::OnDeactivate() {}

int CQuilletPage::IsPageEnabled()
{
    return 1;
}

QString CQuilletPage::GetLabel()
{
    return QStringLiteral("No Name");
}

int CQuilletPage::IsCurrentlyShown()
{
    return m_bShown;
}

void CQuilletPage::SetPageEventSink(CAbstractPageEventSink* sink)
{
    m_pEventSink = sink;
}

int CQuilletPage::IsNavigationEnabled()
{
    return m_bVisited;
}

unsigned CQuilletPage::GetIconBitmapID()
{
    return 0;
}

QString CQuilletPage::GetTitle()
{
    return QString();
}

QString CQuilletPage::GetHelpFileName()
{
    return QStringLiteral("FirstPage.html");
}

void CQuilletPage::GrabFocus()
{
    if (m_bCreated)
        BvnGrabPageFocus(this);
}

void CQuilletPage::ReSize(const CRect& rect)
{
    if (!m_bCreated || CRect::FromQRect(geometry()) == rect)
        return;
    setGeometry(rect.ToQRect());
    update();
}

void CQuilletPage::GetSize(int& width, int& height)
{
    // The caller's width and height stay as they were, so they need a value before the call.
    if (!m_bCreated)
        return;
    width = this->width();
    height = this->height();
}

int CQuilletPage::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(kPageObjectName, kPageObjectVersion);
    // The fixed 32-bit type and the key have to match what Load reads back.
    ar.Save("loaded", qint32(m_bVisited));
    ar.EndSavingObject(kPageObjectName);
    return 1;
}

int CQuilletPage::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartLoadingObject(kPageObjectName, nullptr);
    qint32 visited = 0;
    ar.Load("loaded", visited);
    m_bVisited = visited;
    ar.EndLoadingObject(kPageObjectName);
    return 1;
}

void CQuilletPage::TriggerPageSequenceChangeEvent()
{
    if (m_pEventSink)
        m_pEventSink->OnPageSequenceChange();
}

qintptr CQuilletPage::SendMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam)
{
    return BvnSendMainWindowRequest(message, wParam, lParam);
}

void CQuilletPage::PostMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam)
{
    BvnPostMainWindowRequest(message, wParam, lParam);
}

void CQuilletPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting ends the event here; an ignored key would travel on to the parent widget. The
        // main and the keypad Enter are separate keys in Qt, hence both cases.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool CQuilletPage::OnCommand(int)
{
    return false;
}

void CQuilletPage::ReceiveCommandsOf(QWidget* container)
{
    container->installEventFilter(this);
}

void CQuilletPage::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // The accepted flag carries OnCommand's answer back to the sender.
        event->setAccepted(OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return;
    }
    QWidget::customEvent(event);
}

bool CQuilletPage::eventFilter(QObject* watched, QEvent* event)
{
    // Commands sent to the page itself are left to customEvent. An unhandled command returns
    // false, so the container still receives it.
    if (event->type() == CCommandEvent::kType && watched != this) {
        const bool handled = OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->setAccepted(handled);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
