#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class IDisposableObj;

// Finishes and deletes, on a thread of its own and in the order they were
// handed over, objects whose owner is done with them (FTP clients, whose
// connections take time to close). The library's collector is made on the
// first hand-over and stopped when the application ends.
class CGarbageCollector
{
public:
    // How long the thread waits for a hand-over before it looks again.
    static constexpr int kWaitMs = 1200;

    CGarbageCollector();
    CGarbageCollector(const CGarbageCollector&) = delete;
    CGarbageCollector& operator=(const CGarbageCollector&) = delete;
    // Stops the thread (see Stop).
    virtual ~CGarbageCollector();

    // Starts the thread; false when it cannot start, and then every object
    // handed over is finished and deleted at once on the caller's thread.
    bool Start();
    // Takes the object: queued for the thread, or finished at once when no
    // thread runs.
    void Dispose(IDisposableObj* object);
    // Asks the thread to end once the queue is empty and waits for it. Later
    // hand-overs are finished on the caller's thread.
    void Stop();
    bool IsRunning() const;

    // The library's collector: made and started on the first call.
    static void DisposeObject(IDisposableObj* object);
    // Stops the library's collector, when there is one.
    static void StopCollector();

protected:
    // Starts thread on ThreadLoop; false when it cannot.
    virtual bool CreateThread(std::thread& thread);
    void ThreadLoop();

private:
    static void DestroyNow(IDisposableObj* object);

    mutable std::mutex m_mutex;
    std::condition_variable m_event;
    bool m_bSignalled = false; // the event: reset when the thread wakes
    bool m_bStop = false;
    bool m_bRunning = false;
    std::deque<std::unique_ptr<IDisposableObj>> m_queue;
    std::thread m_thread;
};
