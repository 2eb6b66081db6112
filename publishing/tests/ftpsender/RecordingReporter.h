#pragma once

#include <QEvent>
#include <QStringList>

#include <functional>

#include "AbstractProgressReporter.h"

// A progress reporter that keeps what it is told; ProcessMessage consumes
// the events that consume says yes to.
class CRecordingReporter : public CAbstractProgressReporter
{
public:
    void ReportProgress(const QString& text) override { progress << text; }
    void ReportError(const QString& text) override { errors << text; }
    void ReportTransferProgress(quint32, quint32) override {}
    int ProcessMessage(QEvent* event) override { return consume && consume(event) ? 1 : 0; }
    QString GetErrorLog() override { return errors.join("\r\n"); }

    QStringList progress;
    QStringList errors;
    std::function<bool(QEvent*)> consume;
};
