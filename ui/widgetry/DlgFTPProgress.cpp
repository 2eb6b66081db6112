/*
 * Shows the running log of a transfer in a window that outlives each operation. Create builds the
 * controls once and must come before the other calls, which use them unchecked. BeforeConnect,
 * AfterDisConnect and ReDisplay switch the buttons as an operation starts, ends or resumes, while
 * the reports add to the log through AppendToLog. ShowModalLoop can hold the caller until the
 * window goes, and both hideEvent and the destructor release it.
 */
#include "DlgFTPProgress.h"

#include <QBoxLayout>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include "WizWindowGeometry.h"

CDlgFTPProgress::CDlgFTPProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::number(IDD));
}

CDlgFTPProgress::~CDlgFTPProgress()
{
    // Lets a ShowModalLoop still waiting further up the stack return when the window is destroyed
    // from inside it.
    if (m_pModalLoop)
        m_pModalLoop->quit();
}

bool CDlgFTPProgress::Create(QWidget* parent)
{
    // The log box doubles as the sign that the controls exist: a second Create returns false and
    // changes nothing.
    if (m_pEditMessages)
        return false;
    // Passing the flags keeps this a window of its own; setParent with a parent alone would turn
    // it into a child widget inside that parent.
    if (parent != parentWidget())
        setParent(parent, windowFlags());
    BuildControls();
    // Called here and not in the constructor, so that a derived class's OnInitDialog runs, with
    // the controls already built.
    return OnInitDialog();
}

void CDlgFTPProgress::BuildControls()
{
    m_pEditMessages = new QPlainTextEdit(this);
    m_pEditMessages->setObjectName(QString::number(IDC_EDIT_MESSAGES));
    m_pEditMessages->setReadOnly(true);
    m_pEditMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QString::number(IDC_PROGRESS));
    m_pProgress->setTextVisible(true);
    m_pProgress->setFixedSize(DluToPixelsX(176), DluToPixelsY(10));
    QSizePolicy barPolicy = m_pProgress->sizePolicy();
    // The hidden bar still holds its place in the row, so showing or hiding it moves nothing.
    barPolicy.setRetainSizeWhenHidden(true);
    m_pProgress->setSizePolicy(barPolicy);

    m_pBtnCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    m_pBtnCancel->setObjectName(QString::number(IDC_BUTTON_CANCEL));
    m_pBtnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_pBtnClose->setObjectName(QString::number(IDC_BUTTON_CLOSE));
    for (QPushButton* button : {m_pBtnCancel, m_pBtnClose})
        button->setMinimumSize(DluToPixelsX(50), DluToPixelsY(14));
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CDlgFTPProgress::OnCancel);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CDlgFTPProgress::OnClose);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(DluToPixelsX(4), DluToPixelsY(4), DluToPixelsX(4), DluToPixelsY(4));
    inFrame->addWidget(m_pEditMessages);

    auto* row = new QHBoxLayout;
    row->setSpacing(DluToPixelsX(6));
    row->addWidget(m_pProgress);
    row->addStretch(1);
    row->addWidget(m_pBtnCancel);
    row->addWidget(m_pBtnClose);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(DluToPixelsX(7), DluToPixelsY(7), DluToPixelsX(7), DluToPixelsY(7));
    main->setSpacing(DluToPixelsY(4));
    main->addWidget(frame, 1);
    main->addLayout(row);
    setFixedSize(DluToPixelsX(302), DluToPixelsY(102));
}

bool CDlgFTPProgress::OnInitDialog()
{
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->hide();
    return true;
}

void CDlgFTPProgress::BeforeConnect(int mode)
{
    m_pProgress->hide();
    m_pBtnClose->setEnabled(false);
    m_pBtnCancel->setEnabled(mode != 1);
    show();
    CentreWindowOnOwner(this);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CDlgFTPProgress::AfterDisConnect()
{
    m_pBtnClose->setEnabled(true);
    m_pBtnCancel->setEnabled(false);
}

void CDlgFTPProgress::ReportProgress(const QString& text)
{
    AppendToLog(text + QStringLiteral("\r\n"));
}

void CDlgFTPProgress::ReportError(const QString& text)
{
    // After a log of "x\r\n", the error "E" gives "x", an empty line, "Error:" and "E".
    AppendToLog(QStringLiteral("\r\nError:\r\n") + text + QStringLiteral("\r\n"));
}

// Byte counts are not shown; the bar serves the install steps only.
void CDlgFTPProgress::ReportTransferProgress(quint32, quint32) {}

int CDlgFTPProgress::ProcessMessage(QEvent*)
{
    return 0;
}

QString CDlgFTPProgress::GetErrorLog()
{
    // The edit keeps lines; the log's lines end with "\r\n".
    return m_pEditMessages->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void CDlgFTPProgress::StartReportInstallProgress(int steps)
{
    m_pProgress->show();
    // The percentage counts from 1, not 0: with 4 steps the bar opens at 0%, step 2 shows 33% and
    // step 4 shows 100%. QProgressBar ignores a step outside the range.
    m_pProgress->setRange(1, steps);
    m_pProgress->setValue(1);
}

void CDlgFTPProgress::ReportInstallProgress(int step)
{
    m_pProgress->setValue(step);
}

void CDlgFTPProgress::AppendToLog(const QString& text)
{
    // Reads the whole log back and sets it again with the new text at its end, so each report
    // costs more as the log grows.
    SetLogText(GetErrorLog() + text);
}

void CDlgFTPProgress::SetLogText(const QString& text)
{
    QString lines = text;
    // The reverse of the conversion in GetErrorLog, so a log read and set again keeps its lines.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pEditMessages->setPlainText(lines);
    // setPlainText puts the view back at the top, so the newest line has to be scrolled into sight
    // again after each change.
    ScrollToLastLine();
}

void CDlgFTPProgress::ScrollToLastLine()
{
    QScrollBar* bar = m_pEditMessages->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void CDlgFTPProgress::ShowMessage(const QString& text)
{
    SetLogText(text);
}

void CDlgFTPProgress::EmptyMessages()
{
    m_pEditMessages->clear();
}

void CDlgFTPProgress::EnableClose(int enable)
{
    m_pBtnClose->setEnabled(enable != 0);
}

void CDlgFTPProgress::EnableCancel(int enable)
{
    m_pBtnCancel->setEnabled(enable != 0);
}

void CDlgFTPProgress::TemporarilyHide()
{
    m_pBtnCancel->setEnabled(false);
    // Hiding reaches hideEvent, so this also ends a ShowModalLoop in progress.
    hide();
}

void CDlgFTPProgress::ReDisplay()
{
    m_pProgress->hide();
    // Both buttons come back disabled; AfterDisConnect, EnableClose or EnableCancel has to enable
    // them again. The log and the window's position are kept.
    m_pBtnClose->setEnabled(false);
    m_pBtnCancel->setEnabled(false);
    show();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = m_pEditMessages->textCursor();
    cursor.clearSelection();
    m_pEditMessages->setTextCursor(cursor);
    m_pEditMessages->ensureCursorVisible();
    ScrollToLastLine();
}

void CDlgFTPProgress::ShowModalLoop()
{
    // A hidden window gets no further hide event, so a loop started for it would have nothing to
    // end it.
    if (!isVisible())
        return;
    // The loop lives on this stack frame and the window only borrows its address. The guarded
    // pointer shows whether the member may still be written once the loop returns.
    QPointer<CDlgFTPProgress> self(this);
    QEventLoop loop;
    m_pModalLoop = &loop;
    loop.exec();
    // The window may have been destroyed while the loop ran.
    if (self)
        m_pModalLoop = nullptr;
}

void CDlgFTPProgress::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_pModalLoop)
        m_pModalLoop->quit();
}

void CDlgFTPProgress::OnCancel()
{
    if (m_pProgressControl) {
        m_pProgressControl->OnCancel();
        return;
    }
    // Names the base class on purpose: this class's own reject() calls OnCancel, and the two would
    // call each other without end.
    QDialog::reject();
}

void CDlgFTPProgress::reject()
{
    // Sends the cancel key down the button's path, so an override of OnCancel catches both.
    OnCancel();
}

void CDlgFTPProgress::OnClose()
{
    hide();
}
