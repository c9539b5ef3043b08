// The machine's own price of a durable write, measured beside a benchmark
// whose figure rests on it: a save's commit waits for one flush of the
// log, and on a virtual disk that wait moves with the host from one minute
// to the next. The probe writes `bytes` at a time into a scratch file of
// the data set's folder, over the same stretch again and again as the log
// is written, and flushes after each write; the scratch file is removed.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tevo::bench {

// The median milliseconds of a write of `bytes` and its flush; -1 when the
// scratch file cannot be made or written.
inline double medianFlushMs(const std::string &folder, std::size_t bytes, int times)
{
    const std::string path = folder + "/flush-probe.tmp";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return -1;
    const std::vector<char> block(bytes, 'x');
    constexpr off_t kStretch = off_t(16) << 20;   // about a log between copies
    std::vector<double> ms;
    off_t at = 0;
    bool ok = true;
    for (int i = 0; i < times && ok; ++i) {
        if (at + off_t(bytes) > kStretch)
            at = 0;
        const auto t0 = std::chrono::steady_clock::now();
        ok = ::pwrite(fd, block.data(), bytes, at) == ssize_t(bytes) && ::fdatasync(fd) == 0;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        at += off_t(bytes);
    }
    ::close(fd);
    ::unlink(path.c_str());
    if (!ok || ms.empty())
        return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace tevo::bench
