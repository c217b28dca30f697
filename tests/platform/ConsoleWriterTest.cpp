// The console writer on a real pipe that nobody reads for a while: handing it
// lines never waits, what neither the pipe nor the queue can hold is dropped
// whole and counted, and everything else comes out in order.
#include "ConsoleWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

std::string NumberedLine(int n)
{
    std::string line = "line " + std::to_string(n) + " ";
    line.resize(99, '.');
    return line + "\n";
}

TEST(ConsoleWriter, NeverWaitsForAStalledStreamAndCountsWhatItDrops)
{
    // Like the process's own writer, never destroyed: its thread lives on.
    static ConsoleWriter* const writer = new ConsoleWriter;
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);

    // 200 KB into a pipe of 64 KB that nobody reads yet: a writer that
    // waited for the stream would hang this test here.
    constexpr int kLines = 2000;
    for (int n = 0; n < kLines; ++n)
        writer->Queue(ends[1], NumberedLine(n));

    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(got));
    });
    EXPECT_TRUE(writer->Flush(std::chrono::seconds(30)));
    writer->Queue(ends[1], "after the stall\n");
    EXPECT_TRUE(writer->Flush(std::chrono::seconds(30)));
    close(ends[1]);
    reader.join();
    close(ends[0]);

    // The lines in order; where some were dropped, a line counts them. The
    // writer runs while the lines are queued, so drops may come in runs.
    int next = 0, kept = 0, notices = 0;
    size_t at = 0;
    const std::string noticeEnd = " console lines were dropped while the output was blocked.\n";
    while (next < kLines && at < received.size()) {
        const std::string line = NumberedLine(next);
        if (received.compare(at, line.size(), line) == 0) {
            at += line.size();
            ++next;
            ++kept;
            continue;
        }
        int count = 0;
        ASSERT_EQ(sscanf(received.c_str() + at, "Kalvento: %d ", &count), 1)
            << "neither line " << next << " nor a count of drops at byte " << at;
        const std::string notice = "Kalvento: " + std::to_string(count) + noticeEnd;
        ASSERT_EQ(received.compare(at, notice.size(), notice), 0) << "at byte " << at;
        at += notice.size();
        next += count;
        ++notices;
    }
    EXPECT_EQ(next, kLines);
    EXPECT_EQ(received.substr(at), "after the stall\n");
    EXPECT_GT(notices, 0) << "nothing was dropped: did the writer wait?";
    // At the least the queue was filled, to within one line.
    EXPECT_GT((kept + 1) * 100, static_cast<int>(ConsoleWriter::kQueueLimit));
}

}  // namespace
