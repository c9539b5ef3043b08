// Frames and write scopes.
#include "storage/transaction.h"

#include <atomic>


namespace tevo {

// Starts and ends read snapshots, frames and write scopes as SQL transactions on the connection
// that belongs to a data set. A snapshot gives way to writing: both a frame and a write scope
// leave it first. Frames do not nest, but savepoints and write scopes can sit inside one and undo
// their own part. The connection's frame depth, snapshot token and generation carry this state
// between calls.
std::uint64_t &connectionGeneration(Connection &c) { return c.generation; }

Status beginSnapshot(const DataSet &ds, std::uint64_t &token) {
    static std::atomic<std::uint64_t> lastToken{0};
    token = 0;
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return s;
    // Success with a zero token means the caller reads inside what is already open. endSnapshot
    // ignores zero, so an inner caller cannot end an outer snapshot.
    if (c->frameDepth > 0 || c->snapshot != 0 || c->inTransaction())
        return succeed();
    s = c->run(c->dialect().beginSnapshot(), ds.databasePath());
    if (s.ok())
        s = c->run(c->dialect().takeSnapshot(), ds.databasePath());
    // The second statement can fail after the first has opened a transaction, which must not stay
    // open.
    if (!s.ok()) {
        if (c->inTransaction())
            c->run("ROLLBACK", ds.databasePath());
        return s;
    }
    c->snapshot = token = ++lastToken;
    ++connectionGeneration(*c);
    return s;
}

void leaveSnapshot(Connection &c) {
    if (c.snapshot == 0)
        return;
    c.snapshot = 0;
    ++connectionGeneration(c);
    // Nothing was written under it: COMMIT only ends the read.
    if (c.inTransaction())
        c.run("COMMIT", "snapshot");
}

void endSnapshot(const DataSet &ds, std::uint64_t token) {
    if (token == 0)
        return;
    Connection *c = connectionFor(ds);
    // Tokens are not reused, so a late call is harmless: if a write left snapshot 7 and 8 is now
    // open, ending 7 does nothing.
    if (c && c->snapshot == token)
        leaveSnapshot(*c);
}

Status logout(const DataSet &ds, long timeoutSeconds) {
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return s;
    if (c->frameDepth > 0)
        return fail(ErrorCode::TransactionActive, ds.databasePath());
    leaveSnapshot(*c);
    long saved = c->busyLimit;
    // Zero or less keeps the connection's own limit; 5 seconds becomes 500. The old limit returns
    // whether or not the frame began.
    if (timeoutSeconds > 0)
        c->busyLimit = timeoutSeconds * 100;
    s = c->run(c->dialect().beginFrame(), ds.databasePath());
    c->busyLimit = saved;
    if (!s.ok())
        return s;
    c->frameDepth = 1;
    ++connectionGeneration(*c);
    return succeed();
}

static Status endFrame(const DataSet &ds, const char *sql, bool rollingBack) {
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return s;
    if (c->frameDepth == 0)
        return fail(ErrorCode::NoTransaction, ds.databasePath());
    s = c->run(sql, ds.databasePath());
    ++connectionGeneration(*c);
    if (rollingBack || !s.ok())
        c->rolledBack();   // a failed COMMIT may have rolled back as well
    if (c->inTransaction())
        return s;   // COMMIT failed and the frame is still open: the caller may roll back
    c->frameDepth = 0;
    // Reached only once the transaction is really over, not when a failed COMMIT left it open.
    if (RecordHolds *h = ds.backend().existingThreadHolds(ds))
        h->frameEnded();
    return s;
}

Status commit(const DataSet &ds) { return endFrame(ds, "COMMIT", false); }
Status rollback(const DataSet &ds) { return endFrame(ds, "ROLLBACK", true); }

bool inFrame(const DataSet &ds) {
    Connection *c = connectionFor(ds);
    return c && c->frameDepth > 0;
}

Savepoint::Savepoint(const DataSet &ds) {
    c_ = connectionFor(ds, &status_);
    if (!c_)
        return;
    if (c_->frameDepth == 0) {
        status_ = fail(ErrorCode::NoTransaction, ds.databasePath());
        return;
    }
    status_ = c_->run("SAVEPOINT tevo_part", ds.databasePath());
    open_ = status_.ok();
}

Savepoint::~Savepoint() {
    if (open_)
        undo();
}

Status Savepoint::keep() {
    if (!open_)
        return status_;
    open_ = false;
    return c_->run("RELEASE tevo_part", "savepoint");
}

void Savepoint::undo() {
    if (!open_)
        return;
    open_ = false;
    ++connectionGeneration(*c_);
    c_->rolledBack();
    // ROLLBACK TO undoes the changes but keeps the savepoint itself, so RELEASE must follow.
    c_->run("ROLLBACK TO tevo_part", "savepoint");
    c_->run("RELEASE tevo_part", "savepoint");
}

WriteScope::WriteScope(Connection &c, std::string_view file, WriteSize size) : c_(c), file_(file) {
    // Must come before the test below, or the snapshot's transaction would pass for an enclosing
    // one.
    leaveSnapshot(c);
    nested_ = c.inTransaction();
    // Inside an open transaction, a single write runs no statement of its own, and abandoning it
    // rolls nothing back here.
    savepoint_ = nested_ && size == WriteSize::Several;
    if (!nested_ || savepoint_)
        status_ = c_.run(nested_ ? std::string("SAVEPOINT tevo_write") : c.dialect().beginFrame(), file_);
    open_ = status_.ok();
}

WriteScope::~WriteScope() {
    if (open_)
        abandon();
}

Status WriteScope::finish() {
    if (!open_)
        return status_;
    Status s;
    if (!nested_ || savepoint_)
        s = c_.run(nested_ ? "RELEASE tevo_write" : "COMMIT", file_);
    ++connectionGeneration(c_);
    ++c_.writesTo(file_);
    if (!s.ok()) {
        abandon();
        return s;
    }
    open_ = false;
    return s;
}

void WriteScope::abandon() {
    if (!open_)
        return;
    open_ = false;
    ++connectionGeneration(c_);
    ++c_.writesTo(file_);
    c_.rolledBack();
    if (savepoint_) {
        c_.run("ROLLBACK TO tevo_write", file_);
        c_.run("RELEASE tevo_write", file_);
    } else if (!nested_ && c_.inTransaction()) {
        // A failed COMMIT may already have ended the transaction, hence the check above.
        c_.run("ROLLBACK", file_);
    }
}

} // namespace tevo
