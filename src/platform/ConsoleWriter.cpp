// ConsoleWriter: a bounded queue of text and the thread that empties it.
#include "ConsoleWriter.h"

#include "Platform.h"

#include <cerrno>
#include <cstdlib>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// How long the end of the process waits for lines still queued. A stalled
// stream must not keep a program that has been asked to end from ending.
constexpr std::chrono::milliseconds kExitWait{1000};

void FlushAtExit()
{
    ConsoleWriter::Instance().Flush(kExitWait);
}

}  // namespace

ConsoleWriter& ConsoleWriter::Instance()
{
    // Never destroyed, see the header; reachable from here, so not a leak.
    static ConsoleWriter* const writer = [] {
        auto* made = new ConsoleWriter;
        std::atexit(FlushAtExit);
        return made;
    }();
    return *writer;
}

ConsoleWriter::ConsoleWriter()
{
    // Not SpawnThread: that reports its failures on the console, which is
    // what is being made here.
    try {
        std::thread([this] {
            pthread_setname_np(pthread_self(), "console");
            Run();
        }).detach();  // it may be stuck in a write when the process ends
    } catch (const std::system_error&) {
        direct = true;  // no thread to be had: callers write on their own
    }
}

void ConsoleWriter::Queue(int fd, std::string text)
{
    if (direct) {
        WriteAll(fd, text);
        return;
    }
    {
        std::lock_guard guard(lock);
        if (queuedBytes + text.size() > kQueueLimit) {
            ++dropped[fd];
            return;
        }
        if (const auto drops = dropped.find(fd); drops != dropped.end()) {
            std::string notice = "Kalvento: " + std::to_string(drops->second) +
                                 " console lines were dropped while the output was blocked.\n";
            dropped.erase(drops);
            queuedBytes += notice.size();
            pieces.push_back({fd, std::move(notice)});
        }
        queuedBytes += text.size();
        pieces.push_back({fd, std::move(text)});
    }
    queued.notify_one();
}

bool ConsoleWriter::Flush(std::chrono::milliseconds limit)
{
    std::unique_lock guard(lock);
    return drained.wait_for(guard, limit, [this] { return pieces.empty() && !writing; });
}

void ConsoleWriter::Run()
{
    std::unique_lock guard(lock);
    for (;;) {
        queued.wait(guard, [this] { return !pieces.empty(); });
        Piece piece = std::move(pieces.front());
        pieces.pop_front();
        writing = true;
        guard.unlock();
        WriteAll(piece.fd, piece.text);
        guard.lock();
        writing = false;
        queuedBytes -= piece.text.size();
        if (pieces.empty())
            drained.notify_all();
    }
}

void ConsoleWriter::WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // a reader gone (EPIPE), a closed stream: the text is lost quietly
        done += static_cast<size_t>(written);
    }
}

void PrintToConsole(ConsoleStream stream, std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    ConsoleWriter::Instance().Queue(static_cast<int>(stream), std::move(text));
}

bool FlushConsole(int limitMs)
{
    return ConsoleWriter::Instance().Flush(std::chrono::milliseconds(limitMs));
}
