// The one writer of the console (standard output and standard error). Callers
// on the GUI and game threads hand it text and go on at once; its own thread
// does the writing, so a stream that stalls (a pipe nobody reads, a terminal
// paused with Ctrl+S) holds up that thread alone. Reached through
// PrintToConsole and FlushConsole in Platform.h.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class ConsoleWriter {
public:
    /// The queue's limit, in bytes of text waiting to be written. Text handed
    /// over while it is full is dropped, not waited for.
    static constexpr size_t kQueueLimit = 64 * 1024;

    /// Any thread. The writer of the process, made (with its thread) on first
    /// use and kept until the process ends: its thread may be stuck in a write
    /// to a stalled stream then, so nothing of it may ever be destroyed.
    static ConsoleWriter& Instance();

    /// Any thread. A writer with a thread of its own. The thread keeps using
    /// the object until the process ends, so it must never be destroyed.
    ConsoleWriter();
    ConsoleWriter(const ConsoleWriter&) = delete;
    ConsoleWriter& operator=(const ConsoleWriter&) = delete;

    /// Any thread; never waits for the stream. Queues `text` for descriptor
    /// `fd` behind everything queued before, or drops it when the
    /// queue is full. After drops, the next text that fits is preceded by a
    /// line saying how many were dropped.
    void Queue(int fd, std::string text);

    /// Any thread. Waits until everything queued before the call has been
    /// written or found unwritable, but no longer than `limit`. Returns true
    /// when the queue ran empty in time.
    bool Flush(std::chrono::milliseconds limit);

private:
    struct Piece {
        int fd;
        std::string text;
    };

    void Run();
    static void WriteAll(int fd, const std::string& text);

    std::mutex lock;  // guards everything below; never held while writing
    std::condition_variable queued;
    std::condition_variable drained;
    std::deque<Piece> pieces;
    size_t queuedBytes = 0;
    std::map<int, size_t> dropped;  // pieces dropped per descriptor since its last notice
    bool writing = false;           // the thread holds a piece it has taken off the queue
    bool direct = false;            // no thread could be started: callers write themselves. Set once.
};
