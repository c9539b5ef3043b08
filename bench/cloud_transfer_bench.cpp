// An upload and then a download of 100 MB through the cloud client against
// the private s3rver on loopback (started here with tools/s3-test-server.sh),
// as the program runs them: one logical thread transfers with
// notifications on and follows them, while another logical thread's timer
// of 10 hundredths keeps ticking on the same scheduler. Reports MB/s each
// way, the notifications received and the most in any second, the largest
// gap between two timer events (and how far beyond its 100 ms), whether
// both ended at state 2 with the bytes equal, and curl's own rate for the
// same transfers through presigned URLs as the reference. Run by hand on a
// Release build:
//   build-bench/bin/tevobench --benchmark_filter=BM_CloudTransfer
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "interchange/cloud_store_client.h"
#include "runtime/threads/threads.h"

namespace {

using BenchClock = std::chrono::steady_clock;

// Hands the command to a shell and returns what it printed. Standard error is folded in, so a
// failure message comes back in the text. The exit status is not passed on: callers judge by the
// text alone, and a pipe that cannot be opened gives an empty string.
std::string shellOutput(const std::string &command)
{
    std::string out;
    if (FILE *pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // Appends by count, so zero bytes in the output are kept.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Reads both files whole into memory, 100 MB each here, so it belongs outside the timed transfers.
// A file that cannot be opened reads as empty.
bool sameFiles(const std::string &a, const std::string &b)
{
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::stringstream xs, ys;
    xs << x.rdbuf();
    ys << y.rdbuf();
    return xs.str() == ys.str();
}

// MB here means 1,048,576 bytes: 104,857,600 bytes in 2 s gives 50.
double megabytesPerSecond(double bytes, BenchClock::duration took)
{
    return bytes / (1024.0 * 1024.0) / std::chrono::duration<double>(took).count();
}

// Follows one transfer's notifications on the starting logical thread.
struct Followed {
    int notifications = 0;
    int mostInASecond = 0;
    // Stays 0 when the transfer call is refused and follow() never runs.
    std::int32_t state = 0;
    BenchClock::duration took{};
};

// Consumes Notify events until the client reports a state other than UnderWay, or until none
// arrives within the wait. The caller takes `began` before it starts the transfer, so the cost of
// starting counts in `took`.
Followed follow(tevo::IAWSS3Client *client, BenchClock::time_point began)
{
    Followed f;
    std::map<long, int> perSecond;
    std::int32_t percent = 0;
    for (;;) {
        auto e = tevo::nextEvent([](const tevo::Event &ev) { return ev.code == tevo::event::Notify; }, 60000);
        // Without an event the loop ends with the state last read; a stalled transfer thus keeps
        // UnderWay and does not count as Done at the end.
        if (!e)
            break;
        ++f.notifications;
        // Buckets are whole seconds since `began`: notifications at 1.2 s and 1.9 s share bucket
        // 1, one at 2.0 s opens bucket 2. A burst across a boundary is split between two buckets.
        ++perSecond[std::chrono::duration_cast<std::chrono::seconds>(BenchClock::now() - began).count()];
        client->GetTransferState(f.state, percent);
        if (f.state != tevo::transfer_state::UnderWay)
            break;
    }
    f.took = BenchClock::now() - began;
    for (const auto &[second, n] : perSecond)
        f.mostInASecond = std::max(f.mostInASecond, n);
    return f;
}

void BM_CloudTransfer(benchmark::State &state)
{
    constexpr size_t kBytes = 100 * 1024 * 1024;
    const std::string folder = "/tmp/tevo-cloud-bench";
    // Clears what an earlier run left, so server and files start from nothing.
    shellOutput("rm -rf " + folder + " && mkdir -p " + folder);
    const std::string server = folder + "/server";
    const std::string lines = shellOutput(std::string(TEVO_SOURCE_DIR) + "/tools/s3-test-server.sh start " + server +
                                          " " + TEVO_BINARY_DIR + "/s3rver");
    const size_t at = lines.find("S3_ENDPOINT=");
    if (at == std::string::npos) {
        state.SkipWithError(("the test server did not start: " + lines).c_str());
        return;
    }
    // Skips the 12 characters of "S3_ENDPOINT=" and takes the rest of that line. With the marker
    // at 0 and the newline at 33, the length is 33 - 0 - 12 = 21.
    const std::string endpoint = lines.substr(at + 12, lines.find('\n', at) - at - 12);
    const std::string source = folder + "/source.bin", target = folder + "/target.bin";
    {
        // The inner scope closes the stream, so all the bytes are written out before the upload
        // reads the file.
        std::ofstream out(source, std::ios::binary);
        std::string block(1 << 20, '\0');
        for (size_t i = 0; i < kBytes / block.size(); ++i) {
            // Stamps one byte in every 4096. As j is a multiple of 4096, its low byte is 0 and the
            // stamp is just i: block 3 carries 3 at 256 places. The 100 blocks therefore differ,
            // and a lost or swapped one shows in the comparison.
            for (size_t j = 0; j < block.size(); j += 4096)
                block[j] = static_cast<char>(i + j);
            out << block;
        }
    }

    Followed up, down;
    std::string upUrl, downUrl, failure;
    long largestGapMs = 0;
    int ticks = 0;
    for (auto _ : state) {
        tevo::Scheduler sched;
        bool done = false;
        // Both logical threads capture locals by reference; they stay valid because sched.run()
        // below is called within the same scope.
        tevo::START([&] {
            tevo::setTimer(1, 10);
            auto last = BenchClock::now();
            while (!done) {
                // A wait that runs out is not a tick; it only gives the loop a chance to look at
                // `done` again.
                if (!tevo::nextEvent([](const tevo::Event &e) { return e.code == tevo::event::Timer; }, 20))
                    continue;
                const auto now = BenchClock::now();
                // The first gap is measured from setting the timer, later ones from the previous
                // tick.
                largestGapMs = std::max<long>(
                    largestGapMs, std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
                last = now;
                ++ticks;
            }
            tevo::setTimer(1, 0);
        });
        tevo::START([&] {
            char error[300];
            tevo::IAWSS3Client *client = tevo::CONNECTTOS3("S3RVER", "S3RVER;endpoint=" + endpoint,
                                                           tevo::textField(error));
            if (!client) {
                failure = std::string(error, sizeof error);
                // Must be set on this path too, or the ticking thread would never leave its loop.
                done = true;
                return;
            }
            client->CreateContainer("bench", "");
            auto began = BenchClock::now();
            // Zero means the transfer was started; only then are there notifications to follow.
            if (client->UploadFile(source, "bench", "big.bin", 0, 0) == 0)
                up = follow(client, began);
            began = BenchClock::now();
            if (client->DownloadFile("bench", "big.bin", target, 0) == 0)
                down = follow(client, began);
            // The upload URL names its own object, curl.bin, so curl's upload leaves big.bin as it
            // was for the download URL. Both are made before disconnecting and used after the
            // scheduler has finished.
            upUrl = client->GetTemporaryURL("bench", "curl.bin", 600, 1, 0);
            downUrl = client->GetTemporaryURL("bench", "big.bin", 600, 0, 0);
            client->Disconnect();
            done = true;
        });
        sched.run(std::chrono::minutes(10));
    }
    tevo::FreeSharedExtensionObject();
    if (!failure.empty()) {
        state.SkipWithError(("no connection: " + failure).c_str());
        return;
    }

    // curl prints bytes per second. With -s there is no progress meter in the merged output, so
    // atof finds the number first; text that is not a number counts as 0. The empty Expect header
    // stops curl waiting for a 100 Continue before it sends the body.
    const double curlUp = std::atof(
        shellOutput("curl -s -o /dev/null -H 'Expect:' -w '%{speed_upload}' -T " + source + " '" + upUrl + "'").c_str());
    const double curlDown =
        std::atof(shellOutput("curl -s -o /dev/null -w '%{speed_download}' '" + downUrl + "'").c_str());

    state.counters["up_MBps"] = megabytesPerSecond(kBytes, up.took);
    state.counters["down_MBps"] = megabytesPerSecond(kBytes, down.took);
    state.counters["curl_up_MBps"] = curlUp / (1024.0 * 1024.0);
    state.counters["curl_down_MBps"] = curlDown / (1024.0 * 1024.0);
    state.counters["notifications"] = up.notifications + down.notifications;
    state.counters["most_notifications_in_a_second"] = std::max(up.mostInASecond, down.mostInASecond);
    state.counters["timer_events"] = ticks;
    state.counters["largest_timer_gap_ms"] = static_cast<double>(largestGapMs);
    // A largest gap of 137 ms is 37 late; 95 ms is clamped to 0.
    state.counters["largest_timer_lateness_ms"] = static_cast<double>(std::max(0L, largestGapMs - 100));
    state.counters["ended_at_state_2"] =
        up.state == tevo::transfer_state::Done && down.state == tevo::transfer_state::Done;
    // Compared before the folder holding both files is removed below.
    state.counters["bytes_equal"] = sameFiles(source, target);

    shellOutput(std::string(TEVO_SOURCE_DIR) + "/tools/s3-test-server.sh stop " + server);
    shellOutput("rm -rf " + folder);
}
BENCHMARK(BM_CloudTransfer)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
