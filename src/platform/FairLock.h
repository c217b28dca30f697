// A first-come, first-served lock. A thread that re-takes a plain mutex in a
// tight loop (the game thread, frame after frame) can starve every other
// thread; a ticket lock serves waiters strictly in the order they arrived.
// Checked like a mutex: by ThreadSanitizer, and by assertions in debug builds.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <thread>

// ThreadSanitizer sees only atomics in a ticket lock. Told of each step, it
// treats the lock as a mutex: it checks the order this lock is taken in
// against every other lock, and orders the memory the lock guards.
#if defined(__SANITIZE_THREAD__)
#define KALVENTO_WITH_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KALVENTO_WITH_TSAN 1
#endif
#endif

#ifdef KALVENTO_WITH_TSAN
#include <sanitizer/tsan_interface.h>
#define KALVENTO_TELL_TSAN(call) call
#else
#define KALVENTO_TELL_TSAN(call) ((void)0)
#endif

/// Ticket lock meeting BasicLockable, so std::lock_guard works with it.
/// Not recursive: a thread that already holds it must not lock it again.
class FairLock {
public:
    FairLock() { KALVENTO_TELL_TSAN(__tsan_mutex_create(this, 0)); }
    ~FairLock() { KALVENTO_TELL_TSAN(__tsan_mutex_destroy(this, 0)); }

    FairLock(const FairLock&) = delete;
    FairLock& operator=(const FairLock&) = delete;

    /// Any thread not holding it. Blocks until every earlier caller has had
    /// its turn.
    void lock()
    {
        assert(!HeldByThisThread() && "FairLock is not recursive: this would wait for itself");
        KALVENTO_TELL_TSAN(__tsan_mutex_pre_lock(this, 0));
        WaitForTurn(next.fetch_add(1, std::memory_order_relaxed));
        KALVENTO_TELL_TSAN(__tsan_mutex_post_lock(this, 0, 0));
#ifndef NDEBUG
        holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
#endif
    }

    /// Only the thread that holds the lock.
    void unlock()
    {
        assert(HeldByThisThread());
#ifndef NDEBUG
        holder.store(std::thread::id(), std::memory_order_relaxed);
#endif
        KALVENTO_TELL_TSAN(__tsan_mutex_pre_unlock(this, 0));
        serving.fetch_add(1, std::memory_order_release);
        serving.notify_all();
        KALVENTO_TELL_TSAN(__tsan_mutex_post_unlock(this, 0));
    }

#ifndef NDEBUG
    /// Debug builds only, for assertions of a "held" contract: true when the
    /// calling thread holds the lock. Any thread.
    bool HeldByThisThread() const
    {
        // Only the holder writes its own id here, so a thread reads its own
        // id exactly while it holds the lock.
        return holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
#endif

    /// How many threads are queued behind the holder. Only meaningful when
    /// called by the holder.
    uint32_t WaitingCount() const
    {
        return next.load(std::memory_order_relaxed) - serving.load(std::memory_order_relaxed) - 1;
    }

    /// True while some thread other than the holder is queued for the lock.
    /// Only meaningful when called by the holder.
    bool HasWaiters() const
    {
        return WaitingCount() > 0;
    }

private:
    void WaitForTurn(uint32_t ticket)
    {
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

    std::atomic<uint32_t> next{0};
    std::atomic<uint32_t> serving{0};
    // The thread holding the lock; written in debug builds only, but kept in
    // every build so that the class has one layout whatever NDEBUG says.
    std::atomic<std::thread::id> holder{};
};
