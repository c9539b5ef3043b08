// Registration and dispatch of file callbacks.
#include "storage/callbacks.h"

#include <algorithm>

#include "runtime/threads/threads.h"

namespace tevo {

int operationNumber(FileOp op) {
    switch (op) {
    case FileOp::Create: return 10;
    case FileOp::Insert: return 1;
    case FileOp::Update: return 30;
    case FileOp::Delete: return 11;
    case FileOp::FetchKey: return 15;
    case FileOp::FetchPosition: return 16;
    case FileOp::Next: return 17;
    case FileOp::Previous: return 24;
    case FileOp::Open: return 100;
    case FileOp::Close: return 101;
    case FileOp::Empty: return 102;
    case FileOp::Set: return 103;
    case FileOp::Records: return 104;
    }
    return 0;
}

// Object and thread together identify an entry, so one object may be registered on several
// threads. The list holds the bare pointer and never deletes it.
void CallbackList::add(FileCallback *cb) {
    int t = THREAD();
    for (const Entry &e : entries_)
        if (e.cb == cb && e.thread == t)
            return;
    entries_.push_back({cb, t});
}

void CallbackList::remove(FileCallback *cb) { remove(cb, THREAD()); }

void CallbackList::remove(FileCallback *cb, int thread) {
    std::erase_if(entries_, [&](const Entry &e) { return e.cb == cb && e.thread == thread; });
}

Status CallbackList::before(FileOp op, CallbackParams &params, std::uint8_t *rec, std::size_t size,
                            std::vector<FileCallback *> &ran) {
    ran.clear();
    int t = THREAD();
    // Inside a view `ran` stays empty and the answer is success, so after() then has nobody to
    // call.
    if (std::find(inView_.begin(), inView_.end(), t) != inView_.end())
        return {};
    // Marked before the callbacks run, so operations they start on this thread are not dispatched
    // either. A refusal leaves the mark in place; after() must still be called to lift it.
    if (params.viewMarker)
        inView_.push_back(t);
    ErrorCode code = ErrorCode::None;
    std::string text;
    // Walks a copy, because a callback that adds or removes a registration would invalidate
    // iterators into entries_.
    for (const Entry &e : std::vector<Entry>(entries_)) {
        if (e.thread != t)
            continue;
        CallbackCall call{op, params, code, text, rec, size};
        // Recorded before the call, so a callback that refuses still gets its done().
        ran.push_back(e.cb);
        bool go = e.cb->called(call);
        if (!go) {
            if (code == ErrorCode::None)
                code = ErrorCode::RefusedByCallback;
            return {code, text.empty() ? std::string(errorText(code)) : text};
        }
        if (params.stop)
            break;
    }
    return {};
}

Status CallbackList::after(FileOp op, CallbackParams &params, std::uint8_t *rec, std::size_t size,
                           const std::vector<FileCallback *> &ran, Status outcome) {
    if (params.viewMarker)
        std::erase(inView_, THREAD());
    for (FileCallback *cb : ran) {
        // Each callback gets fresh copies, so what it writes counts only when it answers false to
        // a success. If the first of two refuses without setting a code, the second sees
        // RefusedByCallback and its own false changes nothing.
        ErrorCode code = outcome.code;
        std::string text = outcome.text;
        CallbackCall call{op, params, code, text, rec, size};
        if (!cb->done(call) && outcome.ok())
            outcome = {code == ErrorCode::None ? ErrorCode::RefusedByCallback : code,
                       text.empty() ? std::string(errorText(code == ErrorCode::None ? ErrorCode::RefusedByCallback : code)) : text};
    }
    return outcome;
}

} // namespace tevo
