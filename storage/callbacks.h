// File callbacks: code that asks to be called before and after every
// operation on a file, and may refuse it.
//
// A callback is registered on a file object for the current logical thread
// and is called only for operations on that thread; registering the same
// object twice is a no-op. Before an operation every registered callback's
// called() runs in registration order; one that answers false refuses the
// operation with the code and text it set (RefusedByCallback when it set
// none), and the operation does not run. One that sets `stop` ends the
// chain: the callbacks after it are not called for this operation. Every
// callback whose called() ran gets exactly one done() after the operation
// (or the refusal), with the outcome's code and text; done() answering
// false turns a success into a failure with the code and text it set (the
// work is done: inside a frame the caller's rollback undoes it). A call
// carrying the view marker opens a view operation: operations inside it are
// not dispatched until its done().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/errors.h"

namespace tevo {

enum class FileOp : std::uint8_t {
    Create, Open, Close, Insert, Update, Delete, Empty,
    FetchKey, FetchPosition, Next, Previous, Set, Records,
};

// The number an operation is known by to those who dispatch on numbers:
// inserts 1, updates 30, deletes 11, fetches 15/16/17/24, create 10; the
// others are numbers that no dispatcher treats as any of these.
int operationNumber(FileOp op);

struct CallbackParams {
    std::string key;           // the key's name, when the operation uses one
    std::string text;
    std::int64_t a = 0, b = 0; // the record position, where there is one
    bool viewMarker = false;
    bool stop = false;
};

struct CallbackCall {
    FileOp op;
    CallbackParams &params;
    ErrorCode &code;
    std::string &errorText;
    std::uint8_t *record;
    std::size_t size;
};

class FileCallback {
public:
    virtual ~FileCallback() = default;
    virtual bool called(CallbackCall &call) = 0;
    virtual bool done(CallbackCall &call) = 0;
};

class CallbackList {
public:
    void add(FileCallback *cb);
    void remove(FileCallback *cb);
    // The registration made on logical thread `thread`, from any thread (an
    // object destroyed elsewhere than where it registered).
    void remove(FileCallback *cb, int thread);
    bool empty() const { return entries_.empty(); }

    // Runs called() and returns who ran (for after()); a refusal comes back
    // as a failed status (not yet recorded as the last error).
    Status before(FileOp op, CallbackParams &params, std::uint8_t *rec, std::size_t size,
                  std::vector<FileCallback *> &ran);
    // Runs done() for those who ran and returns the operation's outcome,
    // possibly turned into a failure.
    Status after(FileOp op, CallbackParams &params, std::uint8_t *rec, std::size_t size,
                 const std::vector<FileCallback *> &ran, Status outcome);

private:
    struct Entry {
        FileCallback *cb;
        int thread;
    };
    std::vector<Entry> entries_;
    std::vector<int> inView_;   // threads inside a view operation
};

} // namespace tevo
