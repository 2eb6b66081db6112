/*
 * Tests two separate things: the application's busy state, which lasts as long as some wait cursor
 * object lives, and the character sets that e-mail address checks refuse. The busy tests begin and
 * end idle, since the state is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "BusyCounter.h"
#include "StringUtils.h"
#include "qtprinters.h"

TEST(BusyCounterTest, BusyWhileAnyWaitCursorLives)
{
    EXPECT_FALSE(IsAppBusy());
    {
        CPersistentWaitCursor outer;
        EXPECT_TRUE(IsAppBusy());
        auto inner = std::make_unique<CPersistentWaitCursor>();
        EXPECT_TRUE(IsAppBusy());
        // The inner cursor goes first while the outer one lives; a plain flag cleared on
        // destruction would report idle here.
        inner.reset();
        EXPECT_TRUE(IsAppBusy());
    }
    EXPECT_FALSE(IsAppBusy());
}

TEST(BusyCounterTest, CountsFromManyThreads)
{
    // No change may be lost: while one cursor is held the application never
    // looks idle, and once every cursor is gone it is idle again.
    std::atomic<bool> sawIdle{false};
    auto held = std::make_unique<CPersistentWaitCursor>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Threads only record what they saw; the assertion follows after the join. Together they
        // create and destroy 8 * 2000 = 16000 cursors.
        threads.emplace_back([&sawIdle] {
            for (int i = 0; i < 2000; ++i) {
                CPersistentWaitCursor cursor;
                if (!IsAppBusy())
                    sawIdle = true;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(sawIdle.load());
    EXPECT_TRUE(IsAppBusy());
    // A lost decrement would leave the application busy after this last cursor is gone.
    held.reset();
    EXPECT_FALSE(IsAppBusy());
}

TEST(RejectedEmailCharsTest, SetsInTheirOrder)
{
    const QString shared = GetSharedRejectedEmailChars();
    EXPECT_EQ(shared, QString(",`~@#$%^&*()?><:;\"|}{[]\\/+'="));
    EXPECT_EQ(shared.size(), 28);
    // The dialog set is the shared one without its leading comma, so 28 characters become 27.
    EXPECT_EQ(GetDialogRejectedEmailChars(), shared.mid(1));
    EXPECT_EQ(GetDialogRejectedEmailChars().size(), 27);
    EXPECT_EQ(CStringUtils::GetRejectedNameChars(), shared);
    // No white space among them.
    for (const QChar c : shared)
        EXPECT_FALSE(c.isSpace());
}

TEST(RejectedEmailCharsTest, DialogCheckAcceptsACommaTheSharedCheckRefuses)
{
    const QString address = "smith,john@example.com";
    EXPECT_FALSE(CStringUtils::IsValidEmailAddress(address));
    EXPECT_TRUE(CStringUtils::IsValidEmailAddress(address, GetDialogRejectedEmailChars()));
    // Every other character is refused by both.
    EXPECT_FALSE(CStringUtils::IsValidEmailAddress("smith;john@example.com", GetDialogRejectedEmailChars()));
    EXPECT_FALSE(CStringUtils::IsValidEmailAddress("a@b@c", GetDialogRejectedEmailChars()));
    // Neither line break character is in the set, so this refusal comes from a separate rule.
    EXPECT_FALSE(CStringUtils::IsValidEmailAddress("a\r\n@b", GetDialogRejectedEmailChars()));
}
