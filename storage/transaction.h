// Transactions on a logical thread's connection: the frames callers open
// over their files (LOGOUT, COMMIT, ROLLBACK) and the write scope every
// single write runs in.
//
// A frame is one transaction of the database, begun so that the write lock
// is had at the start (SQLite: BEGIN IMMEDIATE): a frame that cannot begin
// within its time-out fails with Busy and nothing is left open. Frames do
// not nest. A write scope inside a frame is a savepoint (a failed write
// leaves the frame's earlier work alone; the caller decides the frame's
// fate), except for a write of one statement: the database already takes
// back a statement that fails, so it needs none; outside a frame a scope
// is a transaction of its own. Every change of what the connection's
// transaction holds bumps its generation (which a view's read-ahead
// checks); a write scope also bumps what the connection wrote to its
// table, and every rollback the connection's rollbacks (which a record
// file's read-ahead checks). The transaction statements are prepared once
// per connection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/dataset.h"

namespace tevo {

// Begins a frame on this thread's connection to the data set; timeout in
// seconds (0: the connection's default wait).
Status logout(const DataSet &ds, long timeoutSeconds);
Status commit(const DataSet &ds);
Status rollback(const DataSet &ds);
bool inFrame(const DataSet &ds);

// A read snapshot: from its begin to its end every read of the thread's
// connection sees the data set as it stood at the begin (one deferred
// read transaction, its snapshot taken at once), while other connections
// write on. It is for passes that write nothing: when the connection is in
// a frame or another snapshot already, the pass joins it (the answer is 0
// and nothing is begun); a write, a frame or a hold taken on the connection
// ends the snapshot first, so nothing is written under it and what is held
// is read as it stands. The answer otherwise is the snapshot's token, which
// ends it only while it is the one open.
Status beginSnapshot(const DataSet &ds, std::uint64_t &token);
void endSnapshot(const DataSet &ds, std::uint64_t token);
// Ends the connection's snapshot, if any (before a write, frame or hold).
void leaveSnapshot(Connection &c);

// A read snapshot for the life of a scope. A burst of reads (a list's page,
// the files a relation opens) then asks the database once whether another
// connection committed, rather than at every statement and row; without a
// snapshot (it could not begin) the reads go on as they would.
class SnapshotScope {
public:
    explicit SnapshotScope(const DataSet &ds) {
        if (beginSnapshot(ds, token_).ok())
            ds_ = &ds;
    }
    ~SnapshotScope() {
        if (ds_)
            endSnapshot(*ds_, token_);
    }
    SnapshotScope(const SnapshotScope &) = delete;
    SnapshotScope &operator=(const SnapshotScope &) = delete;

private:
    const DataSet *ds_ = nullptr;
    std::uint64_t token_ = 0;
};

// Bumped on every write, commit and rollback on the connection.
std::uint64_t &connectionGeneration(Connection &c);

// A part of the thread's open frame that can be undone alone: a savepoint.
// What was written since it began stays with keep() or is taken back with
// undo() (so is it when the scope ends with neither); the frame goes on
// either way. Outside a frame there is nothing to be part of: Savepoint
// fails with NoTransaction and changes nothing.
class Savepoint {
public:
    explicit Savepoint(const DataSet &ds);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    const Status &status() const { return status_; }
    Status keep();
    void undo();

private:
    Connection *c_ = nullptr;
    Status status_;
    bool open_ = false;
};

enum class WriteSize { OneStatement, Several };

class WriteScope {
public:
    // `size` says how many writing statements the scope will run: reads
    // may come between them, as many as need be.
    WriteScope(Connection &c, std::string_view file, WriteSize size = WriteSize::Several);
    ~WriteScope();   // abandons what was not finished
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;

    const Status &status() const { return status_; }
    Status finish();
    void abandon();

private:
    Connection &c_;
    std::string file_;
    Status status_;
    bool nested_ = false, open_ = false;
    bool savepoint_ = false;   // inside a frame, a savepoint was begun
};

} // namespace tevo
