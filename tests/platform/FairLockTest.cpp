// FairLock: waiters are served in the order they queued, never two at once,
// and debug builds know which thread holds it.
#include "FairLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

TEST(FairLock, ServesWaitersInArrivalOrder)
{
    constexpr int kWaiters = 8;
    FairLock lock;
    std::vector<int> order;  // written under `lock`
    std::vector<std::thread> waiters;

    lock.lock();
    for (int i = 0; i < kWaiters; ++i) {
        waiters.emplace_back([&, i] {
            std::lock_guard guard(lock);
            order.push_back(i);
        });
        // Let waiter i take its ticket before the next one starts.
        while (lock.WaitingCount() != static_cast<uint32_t>(i + 1))
            std::this_thread::yield();
    }
    EXPECT_TRUE(lock.HasWaiters());
    lock.unlock();
    for (std::thread& waiter : waiters)
        waiter.join();

    std::vector<int> expected(kWaiters);
    for (int i = 0; i < kWaiters; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
}

TEST(FairLock, KeepsOtherThreadsOut)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 20000;
    FairLock lock;
    long counter = 0;  // plain on purpose: only the lock protects it
    int inside = 0;    // threads inside at once, under `lock`
    int mostInside = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int r = 0; r < kRounds; ++r) {
                std::lock_guard guard(lock);
                ++inside;
                mostInside = std::max(mostInside, inside);
                ++counter;
                --inside;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long(kThreads) * kRounds);
    EXPECT_EQ(mostInside, 1);
}

#ifndef NDEBUG
// Debug builds record the holder for the assertions of "held" contracts:
// only the thread holding the lock is told that it does, and only meanwhile.
TEST(FairLock, TellsOnlyItsHolderThatItHoldsIt)
{
    FairLock lock;
    EXPECT_FALSE(lock.HeldByThisThread());
    {
        std::lock_guard guard(lock);
        EXPECT_TRUE(lock.HeldByThisThread());
        bool heldByOther = true;
        std::thread([&] { heldByOther = lock.HeldByThisThread(); }).join();
        EXPECT_FALSE(heldByOther);
    }
    EXPECT_FALSE(lock.HeldByThisThread());

    std::atomic<bool> taken{false};
    std::atomic<bool> letGo{false};
    std::thread other([&] {
        std::lock_guard guard(lock);
        taken = true;
        while (!letGo)
            std::this_thread::yield();
    });
    while (!taken)
        std::this_thread::yield();
    EXPECT_FALSE(lock.HeldByThisThread());
    letGo = true;
    other.join();
    EXPECT_FALSE(lock.HeldByThisThread());
}
#endif
