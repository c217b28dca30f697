// The console writer on a real pipe that nobody reads for a while: handing it
// lines never waits, what neither the pipe nor the queue can hold is dropped
// whole and counted, and everything else comes out in order.
#include "platform/ConsoleWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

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

    // The first lines in order, then the count of the rest, then the new line.
    int kept = 0;
    while (kept < kLines && received.compare(kept * 100, 100, NumberedLine(kept)) == 0)
        ++kept;
    // At the least the queue was filled, to within one line.
    EXPECT_GT((kept + 1) * 100, static_cast<int>(ConsoleWriter::kQueueLimit));
    EXPECT_LT(kept, kLines) << "nothing was dropped: did the writer wait?";
    EXPECT_EQ(received.substr(static_cast<size_t>(kept) * 100),
              "Kalvento: " + std::to_string(kLines - kept) +
                  " console lines were dropped while the output was blocked.\nafter the stall\n");
}

}  // namespace
