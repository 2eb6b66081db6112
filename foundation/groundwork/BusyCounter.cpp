/*
 * Counts the living wait cursor objects under one mutex and shows the cursor where that is
 * possible; also holds the character lists for e-mail checks.
 */
#include "BusyCounter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <mutex>

namespace {
std::mutex& BusyLock()
{
    // Built on first use, so it is ready even for a call made during static initialization.
    static std::mutex lock;
    return lock;
}

int g_nBusyCount = 0;

// The override cursor belongs to a GUI application and its main thread; a
// console run or a worker thread only counts.
bool CanShowCursor()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the cast gives null and app->thread() is not reached.
    return qobject_cast<QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}
} // namespace

CPersistentWaitCursor::CPersistentWaitCursor()
{
    if (CanShowCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    std::lock_guard<std::mutex> guard(BusyLock());
    ++g_nBusyCount;
}

CPersistentWaitCursor::~CPersistentWaitCursor()
{
    {
        std::lock_guard<std::mutex> guard(BusyLock());
        --g_nBusyCount;
    }
    // Qt stacks override cursors, so each set needs its restore: destroy the object on the thread
    // that created it.
    if (CanShowCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool IsAppBusy()
{
    std::lock_guard<std::mutex> guard(BusyLock());
    return g_nBusyCount > 0;
}

const QString& GetSharedRejectedEmailChars()
{
    static const QString chars = QStringLiteral(",`~@#$%^&*()?><:;\"|}{[]\\/+'=");
    return chars;
}

const QString& GetDialogRejectedEmailChars()
{
    // Drops the leading comma, which must therefore stay first in the shared list.
    static const QString chars = GetSharedRejectedEmailChars().mid(1);
    return chars;
}
