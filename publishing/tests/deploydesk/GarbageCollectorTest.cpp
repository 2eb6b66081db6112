// The clean-up thread: objects handed to it are finished and deleted on its
// own thread, in the order they came; it ends promptly when stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "DisposableObj.h"
#include "GarbageCollector.h"

namespace {
// What the disposed objects went through, in order.
struct SDisposalLog
{
    // Guards the vectors while a collector thread may be adding to them. The tests read them
    // without it, which holds only once Stop() has returned or when the work ran on the test's own
    // thread.
    std::mutex mutex;
    std::vector<int> finished;
    std::vector<int> deleted;
    std::vector<std::thread::id> threads;
};

class CLoggedDisposable : public IDisposableObj
{
public:
    // Keeps a reference, so the log must outlive the object; the tests declare the log before the
    // collector for that reason.
    CLoggedDisposable(SDisposalLog& log, int id) : m_log(log), m_id(id) {}
    ~CLoggedDisposable() override
    {
        std::lock_guard lock(m_log.mutex);
        m_log.deleted.push_back(m_id);
    }
    bool DestroyObject() override
    {
        // Long enough that the later hand-overs queue up behind it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Taken after the sleep, so the mutex is not held while waiting.
        std::lock_guard lock(m_log.mutex);
        m_log.finished.push_back(m_id);
        m_log.threads.push_back(std::this_thread::get_id());
        return true;
    }

private:
    SDisposalLog& m_log;
    int m_id;
};

// Makes Start() fail on demand, which gives a test a collector that never had a thread.
class CCollectorWithoutThread : public CGarbageCollector
{
protected:
    bool CreateThread(std::thread&) override { return false; }
};
} // namespace

TEST(GarbageCollectorTest, FinishesAndDeletesOnItsThreadInTheOrderHandedOver)
{
    SDisposalLog log;
    CGarbageCollector collector;
    ASSERT_TRUE(collector.Start());
    // The first object sleeps 20 ms while 2 and 3 are handed over, so Stop() is normally called
    // with objects still queued and has to see them finished.
    for (int id = 1; id <= 3; ++id)
        collector.Dispose(new CLoggedDisposable(log, id));
    collector.Stop();
    EXPECT_EQ(log.finished, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.deleted, (std::vector<int>{1, 2, 3}));
    for (const std::thread::id& thread : log.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_FALSE(collector.IsRunning());
}

TEST(GarbageCollectorTest, StopWithAnEmptyQueueEndsTheThreadWithinTheWait)
{
    CGarbageCollector collector;
    ASSERT_TRUE(collector.Start());
    // Let the thread settle into its wait first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // An elapsed time below kWaitMs shows that Stop() wakes the waiting thread instead of letting
    // its wait run out.
    const auto start = std::chrono::steady_clock::now();
    collector.Stop();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(CGarbageCollector::kWaitMs));
    EXPECT_FALSE(collector.IsRunning());
}

TEST(GarbageCollectorTest, WithoutAThreadOrAfterStopObjectsAreFinishedAtOnce)
{
    SDisposalLog log;
    CCollectorWithoutThread unstarted;
    EXPECT_FALSE(unstarted.Start());
    unstarted.Dispose(new CLoggedDisposable(log, 1));

    CGarbageCollector stopped;
    ASSERT_TRUE(stopped.Start());
    stopped.Stop();
    stopped.Dispose(new CLoggedDisposable(log, 2));

    EXPECT_EQ(log.finished, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.deleted, (std::vector<int>{1, 2}));
    // Equal ids mean that Dispose() did the work itself, before returning to its caller.
    for (const std::thread::id& thread : log.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}
