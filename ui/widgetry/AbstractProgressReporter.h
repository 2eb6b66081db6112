#pragma once

#include <QString>

class QEvent;

// How long operations that run on the user-interface thread report what they
// do, and how the user cancels them. The caller's loop keeps the windows
// responsive by pumping events (QCoreApplication::processEvents).

class CAbstractProgressReporter
{
public:
    // One line of progress.
    virtual void ReportProgress(const QString& text) = 0;
    virtual void ReportError(const QString& text) = 0;
    virtual void ReportTransferProgress(quint32 done, quint32 total) = 0;
    // The caller's pump offers each event first (null when it has none at
    // hand); nonzero: the reporter's window consumed it.
    virtual int ProcessMessage(QEvent* event) = 0;
    // Everything reported so far, for the details of a later error dialog.
    virtual QString GetErrorLog() = 0;

protected:
    ~CAbstractProgressReporter() = default;
};

class CAbstractInstallProgressReporter
{
public:
    // A counted sequence of steps begins.
    virtual void StartReportInstallProgress(int steps) = 0;
    virtual void ReportInstallProgress(int step) = 0;

protected:
    ~CAbstractInstallProgressReporter() = default;
};

// The owner of a running operation, asked to stop it.
class CAbstractFTPProgressControl
{
public:
    virtual void OnCancel() = 0;

protected:
    ~CAbstractFTPProgressControl() = default;
};

class IFormSubmissionProgressReporter
{
public:
    // Progress of a download; setting cancel to nonzero asks the caller to
    // stop.
    virtual void OnProgress(quint32 total, quint32 done, int& cancel) = 0;

protected:
    ~IFormSubmissionProgressReporter() = default;
};
