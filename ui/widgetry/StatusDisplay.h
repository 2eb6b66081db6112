#pragma once

#include <QPointer>
#include <QString>

#include "AbstractProgressReporter.h"

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

// The small status window of downloads: one status line and a bar. It makes
// its window on the first Show and again when the window has gone (its owner
// took it along), and keeps the window responsive by pumping the pending
// events whenever it is told something.
class CStatusDisplay : public IFormSubmissionProgressReporter
{
public:
    static constexpr int IDD = 2663;
    static constexpr int IDC_STATIC_STATUS = 2673;
    static constexpr int IDC_PROGRESS = 2611;
    // A finished download fills the bar this far (of 100).
    static constexpr int kDoneProgress = 80;

    // The window's owner is chosen when the window is made (Create, Show).
    explicit CStatusDisplay(QWidget* parent = nullptr);
    virtual ~CStatusDisplay();

    CStatusDisplay(const CStatusDisplay&) = delete;
    CStatusDisplay& operator=(const CStatusDisplay&) = delete;

    // Creates the window, hidden, owned by parent; false when it exists.
    virtual bool Create(QWidget* parent);
    // Without a window: makes one owned by the program's main window (none
    // when there is none), with the bar at 0 of 100, shown and centred. Then
    // sets the status text.
    void Show(const QString& text);
    // Sets the status text and pumps the pending events.
    void UpdateStatus(const QString& text);
    void SetProgress(int position);
    // The bar at done * 80 / total (a total of 0 leaves it); pumps the pending
    // events; never asks to cancel.
    void OnProgress(quint32 total, quint32 done, int& cancel) override;

    // The window; null when there is none.
    QDialog* GetWindow() const { return m_pWnd; }

private:
    void PumpMessages();

    QPointer<QDialog> m_pWnd;
    QLabel* m_pStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
};
