// A first-come, first-served lock. A thread that re-takes a plain mutex in a
// tight loop (the game thread, frame after frame) can starve every other
// thread; a ticket lock serves waiters strictly in the order they arrived.
#pragma once

#include <atomic>
#include <cstdint>

/// Ticket lock meeting BasicLockable, so std::lock_guard works with it.
/// Not recursive: a thread that already holds it must not lock it again.
class FairLock {
public:
    /// Any thread. Blocks until every earlier caller has had its turn.
    void lock()
    {
        const uint32_t ticket = next.fetch_add(1, std::memory_order_relaxed);
        for (int spin = 0; spin < 64; ++spin)
            if (serving.load(std::memory_order_acquire) == ticket)
                return;
        for (;;) {
            const uint32_t now = serving.load(std::memory_order_acquire);
            if (now == ticket)
                return;
            serving.wait(now, std::memory_order_acquire);
        }
    }

    /// Only the thread that holds the lock.
    void unlock()
    {
        serving.fetch_add(1, std::memory_order_release);
        serving.notify_all();
    }

    /// How many threads are queued behind the holder. Only meaningful when
    /// called by the holder.
    uint32_t WaitingCount() const
    {
        return next.load(std::memory_order_relaxed) - serving.load(std::memory_order_relaxed) - 1;
    }

    /// True while some thread other than the holder is queued for the lock.
    /// Only meaningful when called by the holder.
    bool HasWaiters() const { return WaitingCount() > 0; }

private:
    std::atomic<uint32_t> next{0};
    std::atomic<uint32_t> serving{0};
};
