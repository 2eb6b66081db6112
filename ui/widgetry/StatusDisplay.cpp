/*
 * Shows the progress of a download in a small window that is built on demand. Show makes the
 * window if there is none; UpdateStatus and SetProgress leave a missing window missing. The label
 * and the bar are children of the window and die with it, so m_pWnd, which becomes null by itself,
 * must be tested before either is used. UpdateStatus and OnProgress also pump events, during which
 * the window may go away.
 */
#include "StatusDisplay.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>

#include "WizWindowGeometry.h"

namespace {
QWidget* FindMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window))
            return window;
    }
    return nullptr;
}
} // namespace

CStatusDisplay::CStatusDisplay(QWidget*) {}

CStatusDisplay::~CStatusDisplay()
{
    delete m_pWnd;
}

bool CStatusDisplay::Create(QWidget* parent)
{
    // A second window would replace the pointers to the first, which would then no longer be
    // deleted here.
    if (m_pWnd)
        return false;
    m_pWnd = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint);
    m_pWnd->setObjectName(QString::number(IDD));

    m_pStatus = new QLabel(QStringLiteral("Status"), m_pWnd);
    m_pStatus->setObjectName(QString::number(IDC_STATIC_STATUS));
    m_pStatus->setFixedHeight(DluToPixelsY(17));
    m_pProgress = new QProgressBar(m_pWnd);
    m_pProgress->setObjectName(QString::number(IDC_PROGRESS));
    m_pProgress->setTextVisible(false);
    m_pProgress->setValue(0);
    m_pProgress->setFixedSize(DluToPixelsX(163), DluToPixelsY(9));

    auto* frame = new QFrame(m_pWnd);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(DluToPixelsX(10), DluToPixelsY(8), DluToPixelsX(10), DluToPixelsY(4));
    inFrame->setSpacing(DluToPixelsY(1));
    inFrame->addWidget(m_pStatus);
    inFrame->addWidget(m_pProgress, 0, Qt::AlignHCenter);

    auto* main = new QVBoxLayout(m_pWnd);
    main->setContentsMargins(DluToPixelsX(7), DluToPixelsY(4), DluToPixelsX(7), DluToPixelsY(4));
    main->addWidget(frame);
    m_pWnd->setFixedSize(DluToPixelsX(234), DluToPixelsY(52));
    return true;
}

void CStatusDisplay::Show(const QString& text)
{
    // An existing window keeps its owner, place and bar position; only its text changes.
    if (!m_pWnd) {
        Create(FindMainWindow());
        m_pProgress->setRange(0, 100);
        m_pProgress->show();
        m_pWnd->show();
        CentreWindowOnOwner(m_pWnd);
    }
    m_pStatus->setText(text);
}

void CStatusDisplay::UpdateStatus(const QString& text)
{
    if (m_pWnd)
        m_pStatus->setText(text);
    PumpMessages();
}

void CStatusDisplay::SetProgress(int position)
{
    if (m_pWnd)
        m_pProgress->setValue(position);
}

void CStatusDisplay::OnProgress(quint32 total, quint32 done, int&)
{
    // In 64 bits: done * 80 overflows 32 bits above about 53 MB.
    if (total != 0)
        SetProgress(int(quint64(done) * kDoneProgress / total));
    PumpMessages();
}

void CStatusDisplay::PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
