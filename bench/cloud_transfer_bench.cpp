// An upload and then a download of 100 MB through the extension library
// against the private s3rver on loopback (started here with
// tools/s3-test-server.sh), with progress reports on, while a plain OS
// thread ticking every 100 ms stands in for another window's timer.
// Reports MB/s each way, the reports received and the most in any second,
// the most a tick came late beyond its 100 ms, and curl's own rate for the same
// transfers through presigned URLs as the reference. Run by hand:
//   build-bench/bin/tevobench --benchmark_filter=BM_CloudTransfer
#include <benchmark/benchmark.h>

#include "extension/dazevaviv.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;

std::string shellOutput(const std::string &command)
{
    std::string out;
    if (FILE *pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Counts reports per second and keeps the final status.
struct Reports {
    std::mutex lock;
    std::condition_variable ended;
    int count = 0, finalStatus = -1;
    std::map<long, int> perSecond;
    BenchClock::time_point start = BenchClock::now();

    static void report(void *context, int, int status)
    {
        auto *r = static_cast<Reports *>(context);
        std::lock_guard guard(r->lock);
        ++r->count;
        ++r->perSecond[std::chrono::duration_cast<std::chrono::seconds>(BenchClock::now() - r->start).count()];
        if (status != DAZEVAVIV_PROGRESS_UNDER_WAY) {
            r->finalStatus = status;
            r->ended.notify_all();
        }
    }
    void waitForEnd()
    {
        std::unique_lock guard(lock);
        ended.wait(guard, [&] { return finalStatus >= 0; });
    }
    int mostInASecond()
    {
        int most = 0;
        for (const auto &[second, n] : perSecond)
            most = std::max(most, n);
        return most;
    }
};

bool sameFiles(const std::string &a, const std::string &b)
{
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::stringstream xs, ys;
    xs << x.rdbuf();
    ys << y.rdbuf();
    return xs.str() == ys.str();
}

double megabytesPerSecond(double bytes, BenchClock::duration took)
{
    return bytes / (1024.0 * 1024.0) / std::chrono::duration<double>(took).count();
}

void BM_CloudTransfer(benchmark::State &state)
{
    constexpr size_t kBytes = 100 * 1024 * 1024;
    const std::string folder = "/tmp/tevo-cloud-bench";
    shellOutput("rm -rf " + folder + " && mkdir -p " + folder);
    const std::string server = folder + "/server";
    const std::string lines = shellOutput(std::string(TEVO_SOURCE_DIR) + "/tools/s3-test-server.sh start " + server +
                                          " " + TEVO_BINARY_DIR + "/s3rver");
    const size_t at = lines.find("S3_ENDPOINT=");
    if (at == std::string::npos) {
        state.SkipWithError(("the test server did not start: " + lines).c_str());
        return;
    }
    const std::string endpoint = lines.substr(at + 12, lines.find('\n', at) - at - 12);
    const std::string source = folder + "/source.bin", target = folder + "/target.bin";
    {
        std::ofstream out(source, std::ios::binary);
        std::string block(1 << 20, '\0');
        for (size_t i = 0; i < kBytes / block.size(); ++i) {
            for (size_t j = 0; j < block.size(); j += 4096)
                block[j] = static_cast<char>(i + j);
            out << block;
        }
    }
    char text[1001] = {}, code[51] = {};
    DazEvaVivErrors errors{text, sizeof text, code, sizeof code};
    const int handle = DazEvaVivConnectToS3("S3RVER", ("S3RVER;endpoint=" + endpoint).c_str(), &errors);
    DazEvaVivCreateContainer(handle, "bench", "", &errors);

    std::atomic<bool> ticking{true};
    std::atomic<long> largestGap{0};
    std::thread timer([&] {
        auto last = BenchClock::now();
        while (ticking) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto now = BenchClock::now();
            // How late the tick came beyond its period.
            largestGap = std::max<long>(
                largestGap, std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count() - 100);
            last = now;
        }
    });

    double up = 0, down = 0;
    Reports upReports, downReports;
    for (auto _ : state) {
        auto began = BenchClock::now();
        DazEvaVivUploadFile(handle, source.c_str(), "bench", "big.bin", 0, 0, Reports::report, &upReports, &errors);
        upReports.waitForEnd();
        up = megabytesPerSecond(kBytes, BenchClock::now() - began);
        began = BenchClock::now();
        DazEvaVivDownloadFile(handle, "bench", "big.bin", target.c_str(), 0, Reports::report, &downReports, &errors);
        downReports.waitForEnd();
        down = megabytesPerSecond(kBytes, BenchClock::now() - began);
    }
    ticking = false;
    timer.join();

    char url[2048];
    DazEvaVivGetTemporaryURL(handle, "bench", "curl.bin", 600, 1, 0, url, sizeof url, &errors);
    const double curlUp = std::atof(
        shellOutput("curl -s -o /dev/null -H 'Expect:' -w '%{speed_upload}' -T " + source + " '" + url + "'").c_str());
    DazEvaVivGetTemporaryURL(handle, "bench", "big.bin", 600, 0, 0, url, sizeof url, &errors);
    const double curlDown =
        std::atof(shellOutput("curl -s -o /dev/null -w '%{speed_download}' '" + std::string(url) + "'").c_str());

    state.counters["up_MBps"] = up;
    state.counters["down_MBps"] = down;
    state.counters["curl_up_MBps"] = curlUp / (1024.0 * 1024.0);
    state.counters["curl_down_MBps"] = curlDown / (1024.0 * 1024.0);
    state.counters["reports"] = upReports.count + downReports.count;
    state.counters["most_reports_in_a_second"] = std::max(upReports.mostInASecond(), downReports.mostInASecond());
    state.counters["largest_tick_lateness_ms"] = static_cast<double>(largestGap);
    state.counters["ended_done"] =
        upReports.finalStatus == DAZEVAVIV_PROGRESS_DONE && downReports.finalStatus == DAZEVAVIV_PROGRESS_DONE;
    state.counters["bytes_equal"] = sameFiles(source, target);

    DazEvaVivDisconnectFromS3(handle);
    shellOutput(std::string(TEVO_SOURCE_DIR) + "/tools/s3-test-server.sh stop " + server);
    shellOutput("rm -rf " + folder);
}
BENCHMARK(BM_CloudTransfer)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
