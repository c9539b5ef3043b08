// A file callback that refuses the calling thread's operations of one kind
// from a given attempt on, as a full disk or a lost connection would.
#pragma once

#include "storage/callbacks.h"
#include "storage/errors.h"

namespace tevo::testing {

// Refuses `op` on the thread that registered it, from attempt `from` (1:
// the first) on, as a full disk or a lost connection would.
struct RefuseFrom : FileCallback {
    FileOp op;
    int from;
    int attempts = 0;
    RefuseFrom(FileOp o, int first) : op(o), from(first) {}
    bool called(CallbackCall &c) override
    {
        if (c.op != op || ++attempts < from)
            return true;
        c.code = ErrorCode::AccessDenied;
        c.errorText = "the disk said no";
        return false;
    }
    bool done(CallbackCall &) override { return true; }
};

} // namespace tevo::testing
