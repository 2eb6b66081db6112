/*
 * Finishes and deletes handed-over objects on a background thread, so that a slow clean-up does
 * not hold up the caller. Dispose puts an object in the queue and signals the thread, ThreadLoop
 * empties the queue, and Stop lets the thread finish the queue before joining it. One mutex guards
 * the queue and the flags, and it is not held while an object is being finished. DisposeObject and
 * StopCollector do the same through a single shared collector.
 */
#include "GarbageCollector.h"

#include <QCoreApplication>

#include <chrono>
#include <system_error>

#include "DisposableObj.h"
#include "Logger.h"

namespace {
// The library's collector. Its destruction at the library's unloading stops
// the thread, for programs that end without an application object; with
// one, the application's destruction stops it first.
struct SLibraryCollector
{
    ~SLibraryCollector()
    {
        std::lock_guard lock(mutex);
        if (collector)
            collector->Stop();
    }

    std::mutex mutex;
    std::unique_ptr<CGarbageCollector> collector;
};

SLibraryCollector& LibraryCollector()
{
    static SLibraryCollector s_collector;
    return s_collector;
}
} // namespace

CGarbageCollector::CGarbageCollector() = default;

CGarbageCollector::~CGarbageCollector()
{
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // ends the program.
    Stop();
}

bool CGarbageCollector::CreateThread(std::thread& thread)
{
    try {
        thread = std::thread([this] { ThreadLoop(); });
    } catch (const std::system_error& error) {
        CLogger::Log(QStringLiteral("The clean-up thread did not start: ") +
                     QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

bool CGarbageCollector::Start()
{
    std::lock_guard lock(m_mutex);
    // The stop flag is never reset, so a stopped collector cannot be started again. A second call
    // while the thread runs just returns true.
    if (m_bRunning || m_bStop)
        return m_bRunning;
    // Runs with the mutex held, so the new thread waits at its first lock until m_bRunning is set.
    // An override of CreateThread must not lock m_mutex.
    m_bRunning = CreateThread(m_thread);
    return m_bRunning;
}

bool CGarbageCollector::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_bRunning;
}

void CGarbageCollector::Dispose(IDisposableObj* object)
{
    if (!object)
        return;
    {
        // The test and the queueing share one lock, so the thread cannot end between them and
        // leave the object in the queue.
        std::lock_guard lock(m_mutex);
        if (m_bRunning && !m_bStop) {
            m_queue.emplace_back(object);
            m_bSignalled = true;
            m_event.notify_one();
            return;
        }
    }
    // Without the thread the object would keep its connection for ever.
    DestroyNow(object);
}

// The mutex is released before the join, because the thread needs it to finish. If the clean-up
// thread itself calls this, the join is skipped, as a thread cannot wait for itself.
void CGarbageCollector::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
        m_bSignalled = true;
    }
    m_event.notify_one();
    // A running thread may not outlive the program.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    m_bRunning = false;
}

void CGarbageCollector::DestroyNow(IDisposableObj* object)
{
    std::unique_ptr<IDisposableObj> owned(object);
    owned->DestroyObject();
}

void CGarbageCollector::ThreadLoop()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // The flag remembers a signal sent while the thread was busy, so the wait then returns
            // at once.
            m_event.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return m_bSignalled; });
            m_bSignalled = false;
        }
        for (;;) {
            // Declared outside the locked block, so the object is finished and deleted without the
            // mutex and other threads can go on queueing.
            std::unique_ptr<IDisposableObj> object;
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty())
                    break;
                object = std::move(m_queue.front());
                m_queue.pop_front();
            }
            object->DestroyObject();
        }
        // Read after the queue was emptied: what came before Stop is done.
        std::lock_guard lock(m_mutex);
        if (m_bStop && m_queue.empty())
            return;
    }
}

void CGarbageCollector::DisposeObject(IDisposableObj* object)
{
    SLibraryCollector& library = LibraryCollector();
    CGarbageCollector* collector = nullptr;
    {
        // Held so that two first calls at the same time make one collector and register the post
        // routine once.
        std::lock_guard lock(library.mutex);
        if (!library.collector) {
            library.collector = std::make_unique<CGarbageCollector>();
            library.collector->Start();
            // The application's end is the library's: its clients go first.
            if (QCoreApplication::instance())
                qAddPostRoutine(&CGarbageCollector::StopCollector);
        }
        collector = library.collector.get();
    }
    // Called without the library's mutex, since it may finish the object right here, which can
    // take long.
    collector->Dispose(object);
}

void CGarbageCollector::StopCollector()
{
    SLibraryCollector& library = LibraryCollector();
    std::lock_guard lock(library.mutex);
    // The collector is stopped but kept, so a later DisposeObject still finds it and finishes the
    // object on the caller's thread.
    if (library.collector)
        library.collector->Stop();
}
