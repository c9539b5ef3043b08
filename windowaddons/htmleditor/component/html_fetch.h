// Fetching a document, a style sheet or an image over HTTP(S) for the HTML
// editor control: one libcurl transfer on an OS thread of its own.
//
// Invariants:
// - The transfer never touches the caller's data: it fills a shared state
//   that outlives whichever side lets go first, and the caller reads it once
//   done() holds.
// - cancel() is a flag libcurl's progress call reads, so a cancelled fetch
//   ends at its next progress report; it then fails with "Cancelled".
// - Connecting gives up after 30 seconds and a transfer that moves nothing
//   for 60 seconds fails.
// - A fetch keeps at most its limit of bytes: a longer answer fails (at once
//   when its length is announced) and what came is let go.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace tevo::html {

// What one fetch keeps at most: a document, a style sheet or an image.
inline constexpr std::size_t kFetchLimitBytes = std::size_t(32) << 20;

class Fetch {
public:
    // Starts fetching `url` at once.
    static std::shared_ptr<Fetch> start(std::string url, std::size_t limitBytes = kFetchLimitBytes);

    bool done() const { return done_.load(); }
    void cancel() { cancelled_.store(true); }
    // Valid once done(): the body on success, else why it failed.
    bool ok() const;
    std::string body() const;
    std::string error() const;

    // Waits until the fetch is done: yielding on a logical thread, so that
    // the other logical threads run meanwhile; blocking elsewhere.
    void wait();

private:
    void run(const std::string &url, std::size_t limitBytes);

    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    bool ok_ = false;
    std::string body_;
    std::string error_;
};

// Whether a text is an address to fetch ("http://", "https://").
bool isRemote(std::string_view address);

} // namespace tevo::html
