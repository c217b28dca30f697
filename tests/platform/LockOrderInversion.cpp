// Takes two FairLocks in one order on one thread, then in the other order on
// a second thread, one thread after the other so that it can never deadlock.
// Built with ThreadSanitizer, which is told that FairLock is a mutex, this
// must bring its "lock-order-inversion (potential deadlock)" report;
// lock_order_inversion_test.sh checks that it does. Without ThreadSanitizer
// there is no report to show, and it exits with 77 (skipped).
#include "FairLock.h"

#include <cstdio>
#include <mutex>
#include <thread>

int main()
{
#ifdef KALVENTO_WITH_TSAN
    FairLock first;
    FairLock second;
    std::thread([&] {
        std::lock_guard outer(first);
        std::lock_guard inner(second);
    }).join();
    std::thread([&] {
        std::lock_guard outer(second);
        std::lock_guard inner(first);  // the inverted order
    }).join();
    std::puts("took two FairLocks in both orders");
    return 0;
#else
    std::puts("built without ThreadSanitizer: no lock order is checked");
    return 77;
#endif
}
