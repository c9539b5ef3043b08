// The debugger output: off unless a sink is set, whole lines from several
// threads, the capture for tests and the file sink.
#include "runtime/system/trace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tevo {
namespace {

// Sends lines through the process-wide trace sink and checks what arrives, first in a TraceCapture
// and then in a file. Installing a sink hands back the former one, which the tests keep and
// restore so that tracing set up outside them goes on.
TEST(Trace, CaptureCollectsLinesAndPutsThePreviousSinkBack)
{
    std::shared_ptr<TraceSink> before = setTraceSink(nullptr);
    traceLine("dropped while off");
    EXPECT_FALSE(traceEnabled());
    {
        TraceCapture capture;
        EXPECT_TRUE(traceEnabled());
        traceLine("[msb] MessageBox Debug: level 3");
        traceLine("");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[msb] MessageBox Debug: level 3", ""}));
    }
    EXPECT_FALSE(traceEnabled());
    setTraceSink(before);
}

TEST(Trace, LinesFromSeveralThreadsStayWhole)
{
    TraceCapture capture;
    constexpr int threads = 4, each = 2000;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([t] {
            for (int i = 0; i < each; ++i) traceLine("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread &th : pool) th.join();
    std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), std::size_t(threads * each));
    // Threads may mix in any order, but each one's lines must come in sequence, so every thread
    // has its own counter.
    std::vector<int> next(threads, 0);
    for (const std::string &l : lines) {
        // "thread " takes seven characters, so index 7 is the thread's digit; this works only
        // below ten threads.
        int t = l[7] - '0';
        EXPECT_EQ(l, "thread " + std::to_string(t) + " line " + std::to_string(next[t]++));
    }
}

TEST(Trace, FileSinkAppendsOneLineEach)
{
    char path[] = "/tmp/trace_test.XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    // The line already there shows that the sink appends instead of emptying the file.
    ASSERT_EQ(::write(fd, "earlier\n", 8), 8);
    ::close(fd);
    std::shared_ptr<TraceSink> sink = fileTraceSink(path);
    ASSERT_NE(sink, nullptr);
    std::shared_ptr<TraceSink> before = setTraceSink(sink);
    traceLine("VANTRY_RC text");
    traceLine("12:00:01 Ptd");
    setTraceSink(before);
    // The test lets go of its reference before reading, once the sink is no longer installed.
    sink.reset();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "earlier\nVANTRY_RC text\n12:00:01 Ptd\n");
    ::unlink(path);
    EXPECT_EQ(fileTraceSink("/nonexistent-folder/trace.log"), nullptr);
}

} // namespace
} // namespace tevo
