// A connection to the object store: its credentials and endpoint, the
// process-wide table of handles (1 upwards, never reused in a run), the
// cursor of the listing being walked, its transfer slot, and one signed
// request through libcurl. Every request is path-style
// (<endpoint>/<container>/<key>) and signed with Signature Version 4.
#pragma once

#include "extension/sigv4.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dazevaviv {

class ErrorSink;

// One row of a listing being walked by the next-entry calls.
struct ListingEntry {
    std::string name;
    std::string text1, text2;    // container: creation time, owner; metadata: value
    int isFolder = 0;
    std::time_t changed = 0;
    unsigned long long size = 0;
};

struct ListingCursor {
    std::string walk;            // what is walked ("files\1container\1folder"); "" none
    std::vector<ListingEntry> entries;
    size_t next = 0;
};

struct Connection {
    Credentials credentials;
    std::string endpoint;        // scheme://host[:port], no trailing '/'
    std::string host;            // host[:port] as the Host header gives it
    // Calls on one handle may come from several threads (a progress
    // callback among them): the cursor is walked under its lock.
    std::mutex cursorLock;
    ListingCursor cursor;

    // The transfer slot: one transfer at a time.
    std::mutex transferLock;
    std::condition_variable transferEnded;
    bool transferRunning = false; // until its final report has returned
    bool transferEnding = false;  // its final report is being given
    std::thread transferThread;
    std::thread::id transferThreadId;
    std::atomic<bool> cancelRequested{false};
    int lastOutcome = 0;         // of the transfer that ended last

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    // Waits for a transfer thread still running (at exit, say).
    ~Connection();
};

// The connection of a handle, or nullptr; kept alive while it is used.
std::shared_ptr<Connection> findConnection(int handle);
int addConnection(std::shared_ptr<Connection> connection);
std::shared_ptr<Connection> removeConnection(int handle);

struct StoreRequest {
    std::string method = "GET";
    std::string container;
    std::string key;
    TextPairs query;
    TextPairs headers;           // beyond host, x-amz-date, x-amz-content-sha256
    std::string body;            // a small body sent from memory
    std::FILE *upload = nullptr; // or a file streamed (signed UNSIGNED-PAYLOAD)
    unsigned long long uploadSize = 0;
    // Where the answer's body goes when the status is 2xx; else kept in memory.
    std::function<bool(const char *data, size_t size)> sink;
    // Called with bytes done and total as the transfer runs; false cancels.
    std::function<bool(unsigned long long done, unsigned long long total)> progress;
};

struct StoreAnswer {
    long status = 0;
    std::string body;
    TextPairs headers;           // names in lower case
    bool cancelled = false;

    std::string header(std::string_view name) const;
};

// Runs the request. Answers true with a 2xx status; otherwise fills the
// sink with the reason (the store's own code and message when it gave
// them) and answers false.
bool perform(const Connection &connection, const StoreRequest &request, StoreAnswer &answer, ErrorSink &errors);

// The path-style URL of a container and key (key may be empty).
std::string objectPath(const std::string &container, const std::string &key);

// Why a container or key cannot be named in a request's path or a link,
// else "" (an empty container or key is the caller's to judge). A container
// must be a bucket name the store accepts; a key may hold no "." or ".."
// segment, which a store, a proxy or a browser folds into the path of
// another container or key while the signature covers the path as sent.
std::string unusableName(std::string_view container, std::string_view key);
// The same judged for a call: true, with the reason in errors as bad
// arguments, when the names cannot be used.
bool refusedName(std::string_view container, std::string_view key, ErrorSink &errors);

} // namespace dazevaviv
