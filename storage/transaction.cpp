// Frames and write scopes.
#include "storage/transaction.h"

#include <sqlite3.h>

namespace tevo {

std::uint64_t &connectionGeneration(Connection &c) { return c.generation; }

Status logout(const DataSet &ds, long timeoutSeconds) {
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return s;
    if (c->frameDepth > 0)
        return fail(ErrorCode::TransactionActive, ds.databasePath());
    long saved = c->busyLimit;
    if (timeoutSeconds > 0)
        c->busyLimit = timeoutSeconds * 100;
    s = c->exec("BEGIN IMMEDIATE", ds.databasePath());
    c->busyLimit = saved;
    if (!s.ok())
        return s;
    c->frameDepth = 1;
    ++connectionGeneration(*c);
    return succeed();
}

static Status endFrame(const DataSet &ds, const char *sql) {
    Status s;
    Connection *c = connectionFor(ds, &s);
    if (!c)
        return s;
    if (c->frameDepth == 0)
        return fail(ErrorCode::NoTransaction, ds.databasePath());
    s = c->exec(sql, ds.databasePath());
    ++connectionGeneration(*c);
    if (!sqlite3_get_autocommit(c->db()))
        return s;   // COMMIT failed and the frame is still open: the caller may roll back
    c->frameDepth = 0;
    return s;
}

Status commit(const DataSet &ds) { return endFrame(ds, "COMMIT"); }
Status rollback(const DataSet &ds) { return endFrame(ds, "ROLLBACK"); }

bool inFrame(const DataSet &ds) {
    Connection *c = connectionFor(ds);
    return c && c->frameDepth > 0;
}

WriteScope::WriteScope(Connection &c, std::string_view file) : c_(c), file_(file) {
    nested_ = !sqlite3_get_autocommit(c.db());
    status_ = c_.exec(nested_ ? "SAVEPOINT tevo_write" : "BEGIN IMMEDIATE", file_);
    open_ = status_.ok();
}

WriteScope::~WriteScope() {
    if (open_)
        abandon();
}

Status WriteScope::finish() {
    if (!open_)
        return status_;
    Status s = c_.exec(nested_ ? "RELEASE tevo_write" : "COMMIT", file_);
    ++connectionGeneration(c_);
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
    if (nested_)
        sqlite3_exec(c_.db(), "ROLLBACK TO tevo_write; RELEASE tevo_write", nullptr, nullptr, nullptr);
    else if (!sqlite3_get_autocommit(c_.db()))
        sqlite3_exec(c_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace tevo
