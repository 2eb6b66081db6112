#pragma once

#include <QDialog>
#include <QString>

#include "AbstractProgressReporter.h"

class QEventLoop;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The modeless transfer progress window: a log of progress lines and errors,
// Cancel, Close, and a bar for counted install steps. The caller creates it,
// sets its caption, feeds it while its own loop pumps events, and destroys it;
// Close only hides it, so the log can still be read.
class CDlgFTPProgress : public QDialog,
                        public CAbstractProgressReporter,
                        public CAbstractInstallProgressReporter
{
    Q_OBJECT
public:
    static constexpr int IDD = 2594;
    static constexpr int IDC_BUTTON_CANCEL = 2620;
    static constexpr int IDC_BUTTON_CLOSE = 2604;
    static constexpr int IDC_EDIT_MESSAGES = 2610;
    static constexpr int IDC_PROGRESS = 2611;

    explicit CDlgFTPProgress(QWidget* parent = nullptr);
    ~CDlgFTPProgress() override;

    // Creates the window, hidden; every other operation needs it.
    virtual bool Create(QWidget* parent);
    // Cancel then asks control to stop (the caller keeps it).
    void SetProgressControll(CAbstractFTPProgressControl* control) { m_pProgressControl = control; }

    // Prepares for an operation and shows the window; mode 1 leaves Cancel
    // disabled.
    void BeforeConnect(int mode);
    // The operation ended: Close enabled, Cancel disabled.
    void AfterDisConnect();

    void ReportProgress(const QString& text) override;
    // An empty line, "Error:" and the text.
    void ReportError(const QString& text) override;
    void ReportTransferProgress(quint32 done, quint32 total) override;
    // Qt hands the window its own events: nothing to consume here.
    int ProcessMessage(QEvent* event) override;
    // The whole log, lines ended by "\r\n".
    QString GetErrorLog() override;

    // Shows the bar from 1 to steps, at 1.
    void StartReportInstallProgress(int steps) override;
    void ReportInstallProgress(int step) override;

    // Replaces the whole log.
    void ShowMessage(const QString& text);
    void EmptyMessages();
    void EnableClose(int enable);
    void EnableCancel(int enable);
    void TemporarilyHide();
    void ReDisplay();
    // Waits, handling events, until the window is hidden or destroyed or the
    // application quits; at once for a hidden window.
    void ShowModalLoop();

    // The Cancel button and the cancel key: with a progress control it is
    // told and the window stays as it is; without one the dialog is
    // cancelled.
    virtual void OnCancel();
    void reject() override;

protected:
    virtual bool OnInitDialog();
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void AppendToLog(const QString& text);
    void SetLogText(const QString& text);
    void ScrollToLastLine();
    void OnClose();

    CAbstractFTPProgressControl* m_pProgressControl = nullptr;
    QPushButton* m_pBtnCancel = nullptr;
    QPushButton* m_pBtnClose = nullptr;
    QPlainTextEdit* m_pEditMessages = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QEventLoop* m_pModalLoop = nullptr;
};
