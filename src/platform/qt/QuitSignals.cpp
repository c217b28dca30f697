// QuitSignals: the self-pipe between the signal handlers and the event loop.
#include "QuitSignals.h"

#include "Platform.h"
#include "QtServices.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Read by the handler, which may run on any thread at any moment: a
// lock-free atomic is safe there, a plain int written elsewhere is not.
std::atomic<int> signalWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// SIGHUP: the terminal the game was started from has been closed.
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

QuitSignals::QuitSignals()
{
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // no pipe: the signals keep their default action
    signalWriteEnd = pipeEnds[1];

    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::Drain);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kQuitSignals)
        sigaction(signalNumber, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (pipeEnds[0] < 0)
        return;
    // The handlers stay until the process ends: the quit is under way, and a
    // default action now would kill it half-way (exit 143 after a burst of
    // SIGTERMs). With no write end they do nothing. The pipe stays open too:
    // a handler running on another thread may have read the write end just
    // before, and must not write into a descriptor closed (or reused) under it.
    signalWriteEnd = -1;
    delete notifier;
}

void QuitSignals::OnSignal(int)
{
    const int savedErrno = errno;
    const int writeEnd = signalWriteEnd.load();
    if (writeEnd >= 0) {
        const char byte = 'q';
        (void)!write(writeEnd, &byte, 1);  // a full pipe already holds a request
    }
    errno = savedErrno;
}

void QuitSignals::Drain()
{
    char bytes[16];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
    // A signal ends the program even while an alert is open: shutting down
    // closes the open boxes, which would otherwise hold the quit back.
    BeginShutdown();
    PostQuitRequest();
}
