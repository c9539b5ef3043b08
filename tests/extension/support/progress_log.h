// A transfer's progress callback for the tests: records every report with
// the thread it came on, lets a test wait for the first report under way
// or for the end, and can cancel the transfer from inside the callback.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace extension_tests {

class ProgressLog {
public:
    static void report(void *context, int percent, int status);

    // Cancels the handle's transfer from the callback at its first report
    // under way.
    void cancelAtFirstReport(int handle) { cancelHandle_ = handle; }
    // Both wait at most two minutes; false when the wait ran out.
    bool waitForUnderWay();
    bool waitForEnd();

    std::vector<std::pair<int, int>> reports();   // (percent, status)
    int finalStatus();                            // -1 until the end
    int endings();                                // final statuses received
    bool allOnOtherThreads(std::thread::id caller);

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::pair<int, int>> reports_;
    std::vector<std::thread::id> threads_;
    int cancelHandle_ = 0;
};

} // namespace extension_tests
