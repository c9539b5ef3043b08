// A record file: positioning and reading by keyset queries, read-ahead
// batches, and reading under a hold.
#include <algorithm>
#include <cstring>

#include "storage/record_file.h"
#include "storage/latin1_text.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

// Reads records one at a time, either along a walk in key or file order or by a direct fetch. The
// SET methods touch no rows: they put a starting point into walk_ and drop the batch. NEXT and
// PREVIOUS go through step, which serves rows from batch_ and has fillBatch refill it from walk_
// by the selects of selectSql. GET by key or position runs one statement and ends in takeOne,
// leaving walk_ alone. Both ways copy the row through useRow into the buffer and then take the
// hold if one is armed, so a SET must come before a walk in a new place, but not before a GET.
constexpr int kFirstBatch = 8;
constexpr int kLargestBatch = 64;

} // namespace

// The rowid comes first, then the record columns, then the memos. readRow relies on this order: it
// takes column 0 as the rowid, starts the record at 1 and the memos at 1 + recordColumns().
std::string RecordFile::columnList(bool memos) const {
    std::string s(ds_.dialect().rowId());
    int n = memos ? int(codec_.columns().size()) : codec_.recordColumns();
    for (int i = 0; i < n; ++i)
        s += ", " + quoteName(codec_.columns()[std::size_t(i)].name);
    return s;
}

const std::vector<std::string> &RecordFile::selectSql(int key, int parts, bool withRowid, bool backward,
                                                      bool inclusive) {
    // readMemos_ belongs to the cache key because it changes the column list; without it, a switch
    // of readMemos would bring back rows of the wrong width.
    auto k = std::make_tuple(key, parts, withRowid, backward, inclusive, readMemos_);
    auto it = sqlCache_.find(k);
    if (it != sqlCache_.end())
        return it->second;
    const auto &t = terms(key);
    std::vector<std::string> sqls;
    const std::string rowid(ds_.dialect().rowId());
    // One select for each condition, run in this order by fillBatch. Parameters are numbered alike
    // in all of them: with parts = 2 the key values are ?1 and ?2, the rowid ?3 and the limit ?4.
    for (const std::string &cond : keysetParts(t, parts, withRowid, rowid, backward, inclusive, 1))
        sqls.push_back("SELECT " + columnList(readMemos_) + " FROM " + quoteName(table_) + " WHERE " + cond +
                       orderByClause(t, rowid, backward) + " LIMIT ?" + std::to_string(parts + 2));
    return sqlCache_.emplace(k, std::move(sqls)).first->second;
}

// Decodes into row and not into buffer_, so a column that cannot be read leaves the current record
// untouched.
Status RecordFile::readRow(Connection &c, Statement &s, Row &row) {
    row.rowid = s.integer(0);
    row.stamp = c.frameDepth > 0 ? ReadStamp{c.serial, c.generation} : ReadStamp{};
    row.bytes.assign(buffer_.size(), 0);
    if (Status st = codec_.readRecord(s, 1, row.bytes.data(), table_); !st.ok())
        return st;
    row.memos.clear();
    if (readMemos_)
        return codec_.readMemos(s, 1 + codec_.recordColumns(), row.memos, table_);
    return {};
}

// Makes the row the current record. currentBytes_ keeps a second copy that the program's edits to
// buffer_ do not reach; a PUT compares the two to find changed columns and a moved walk key.
void RecordFile::useRow(Row &row) {
    std::memcpy(buffer_.data(), row.bytes.data(), buffer_.size());
    // PUT writes the memos only when this is set. With readMemos_ off, memos_ still holds what an
    // earlier record left there, which must not be stored with this one.
    memosLoaded_ = readMemos_;
    if (readMemos_)
        for (std::size_t m = 0; m < memos_.size() && m < row.memos.size(); ++m)
            memos_[m] = row.memos[m];
    current_ = row.rowid;
    currentBytes_ = row.bytes;
    currentStamp_ = row.stamp;
}

// Starts a new walk. Forgetting movedInWalk_ matters here: records moved by a PUT during the last
// walk have to be met again in this one.
void RecordFile::setWalk(int key, Place place) {
    walk_ = {};
    walk_.key = key;
    walk_.place = place;
    batch_.drop();
    batchSize_ = kFirstBatch;
    movedInWalk_.clear();
}

static Status badKey(const FileDecl &d, const std::string &table, int key) {
    // -1 passes, as it stands for file order.
    if (key < -1 || key >= int(d.keys.size()))
        return fail(ErrorCode::BadRequest, table, "no key number " + std::to_string(key));
    return {};
}

Status RecordFile::setStart(int key) {
    if (Status s = needOpen(); !s.ok())
        return s;
    if (Status s = badKey(decl_, table_, key); !s.ok())
        return s;
    setWalk(key, Place::Start);
    return succeed();
}

Status RecordFile::setEnd(int key) {
    if (Status s = needOpen(); !s.ok())
        return s;
    if (Status s = badKey(decl_, table_, key); !s.ok())
        return s;
    setWalk(key, Place::End);
    return succeed();
}

Status RecordFile::setAt(int key, int parts) {
    if (Status s = needOpen(); !s.ok())
        return s;
    if (key < 0 || key >= int(decl_.keys.size()))
        return fail(ErrorCode::BadRequest, table_, "SET at a value needs a key");
    const auto &t = terms(key);
    // A negative or too large count means all terms. With 0 no value is kept, and the walk then
    // reads like one from the start (NEXT) or the end (PREVIOUS).
    if (parts < 0 || parts > int(t.size()))
        parts = int(t.size());
    setWalk(key, Place::At);
    walk_.parts = parts;
    walk_.prefix = parts;
    // The values are copied now, so later changes to the buffer do not shift the starting point.
    for (int i = 0; i < parts; ++i)
        walk_.values.push_back(codec_.cellOf(t[std::size_t(i)].column, buffer_.data()));
    return succeed();
}

Status RecordFile::setAtPosition(std::int64_t rowid) {
    if (Status s = needOpen(); !s.ok())
        return s;
    setWalk(-1, Place::At);
    walk_.rowid = rowid;
    walk_.rowidToo = true;
    return succeed();
}

// Rows read ahead stand while nothing could have changed them: no write of
// this connection to the table, no rollback, no commit of another
// connection.
// Both counts only grow, so their sum stands exactly while each does.
std::uint64_t RecordFile::ownChanges(Connection &c) const { return c.writesTo(table_) + c.rollbacks; }

// A change of direction alone makes the batch useless, even when its stamp holds: its rows lie on
// the other side of walk_.
bool RecordFile::batchValid(Connection &c, bool backward) {
    return batch_.backward == backward && batch_.stamp.holds(c, ownChanges(c));
}

Status RecordFile::fillBatch(Connection &c, bool backward, bool pastPrefix) {
    // Read further ahead while batches are used up, less far while they
    // are dropped unread (a walk that writes its own file).
    if (batch_.stamp.taken())
        batchSize_ = batch_.next >= batch_.rows.size() ? std::min(batchSize_ * 2, kLargestBatch)
                                                       : std::max(batchSize_ / 2, 1);
    batch_.drop();
    ReadAheadStamp stamp;
    // Taken before the queries run: a change that comes in while they read then breaks the stamp.
    // Taken afterwards, it would vouch for rows read before that change.
    stamp.take(c, ownChanges(c));
    const auto &t = terms(walk_.key);
    int parts = 0;
    bool withRowid = false, inclusive = false;
    std::vector<Cell> values;
    switch (walk_.place) {
    // No condition is needed: step has already refused the direction that leads out of the file,
    // and the sort order decides at which end reading begins.
    case Place::Start:
    case Place::End:
        inclusive = true;   // everything
        break;
    case Place::At:
        parts = walk_.parts;
        withRowid = walk_.rowidToo;
        inclusive = true;
        values = walk_.values;
        break;
    // Strictly past the last row, with the rowid as final term, so that a walk goes on among rows
    // with equal key values instead of skipping or repeating them.
    case Place::After:
        parts = int(t.size());
        withRowid = true;
        values = walk_.values;
        break;
    }
    const std::vector<std::string> &sqls = selectSql(walk_.key, parts, withRowid, backward, inclusive);
    // The last parts step past the terms the SET held. A loop over the
    // rows of one SET value (a job's ledger lines) stops at the first row
    // past them, and rows read ahead there lie anywhere in the table, each
    // a seek of its own: the batch ends before them, and the first read
    // past them takes one row, the batches growing again from there. A
    // batch that reached them holds every row left before them, so the
    // read after it asks only past them.
    const std::size_t within = sqls.size() - std::size_t(std::min(walk_.prefix, parts));
    int size = batchSize_;
    bool stopped = false;
    for (std::size_t k = pastPrefix ? std::min(within, sqls.size()) : 0; k < sqls.size(); ++k) {
        const std::string &sql = sqls[k];
        if (k == within) {
            if (!batch_.rows.empty()) {
                stopped = true;
                break;
            }
            size = batchSize_ = 1;
            // The walk leaves the SET's values here, so later batches no longer stop at this
            // border.
            walk_.prefix = 0;
        }
        // The limit is shared by the selects: if the first gave 3 of 8 rows, the next may give 5.
        int want = size - int(batch_.rows.size());
        if (want <= 0)
            break;
        Query q(c.statement(sql, table_));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        int i = 1;
        for (const Cell &v : values)
            RecordCodec::bindCell(q, i++, v);
        // Bound even where the condition does not use the rowid, so that the limit keeps its
        // number, parts + 2.
        q.bind(parts + 1, walk_.rowid);
        q.bind(parts + 2, std::int64_t(want));
        StepResult r;
        while ((r = q.step()) == StepResult::Row) {
            Row row;
            if (Status s = readRow(c, q.get(), row); !s.ok())
                return s;
            batch_.rows.push_back(std::move(row));
        }
        if (r != StepResult::Done)
            return q.failure(table_);
    }
    // A short batch shows that the rows ran out. With size 8, 3 rows and no stop mean the end of
    // the file; 3 rows and a stop mean the end of the prefix; 8 rows prove neither, and the next
    // fill asks again from walk_.
    batch_.exhausted = !stopped && int(batch_.rows.size()) < size;
    batch_.prefixRead = stopped && int(batch_.rows.size()) < size;
    batch_.backward = backward;
    // Set last: after an error above, the batch has no stamp, so step does not serve the rows
    // gathered so far.
    batch_.stamp = stamp;
    return {};
}

// Moves the walk by one record. At the end of the file walk_ stays on the last row read: after
// NEXT has run past row 5, PREVIOUS gives row 4.
Status RecordFile::step(bool backward) {
    if (Status s = needOpen(); !s.ok())
        return s;
    if ((walk_.place == Place::End && !backward) || (walk_.place == Place::Start && backward))
        return fail(ErrorCode::EndOfFile, table_);
    Status s;
    Connection *c = connectionFor(ds_, &s);
    if (!c)
        return s;
    const auto &t = terms(walk_.key);
    bool valid = batchValid(*c, backward);
    for (;;) {
        if (!valid || batch_.next >= batch_.rows.size()) {
            if (valid && batch_.exhausted)
                return fail(ErrorCode::EndOfFile, table_);
            // The prefix may be skipped only while the batch is still valid; after a change, new
            // rows may have appeared inside it, and the selects start from the first again.
            if (Status f = fillBatch(*c, backward, valid && batch_.prefixRead); !f.ok())
                return f;
            valid = true;
            if (batch_.rows.empty())
                return fail(ErrorCode::EndOfFile, table_);
        }
        Row &row = batch_.rows[batch_.next++];
        // walk_ moves onto the row before the check for moved records, so skipped rows are passed
        // too and a refill does not bring them back.
        walk_.place = Place::After;
        walk_.values.clear();
        for (const OrderTerm &term : t)
            walk_.values.push_back(codec_.cellOf(term.column, row.bytes.data()));
        walk_.rowid = row.rowid;
        walk_.rowidToo = false;
        if (movedInWalk_.count(row.rowid))
            continue;   // written by this walk into a later place: met already
        // 0 seconds also counts as armed; -1 is the unarmed value.
        bool held = holdArmed_ >= 0;
        useRow(row);
        return held ? takeHold(*c, row.rowid) : Status{};
    }
}

Status RecordFile::next() {
    CallbackParams p;
    return dispatch(FileOp::Next, p, [&] { return step(false); });
}

Status RecordFile::previous() {
    CallbackParams p;
    return dispatch(FileOp::Previous, p, [&] { return step(true); });
}

// Common end of the direct reads: exactly one step, where no row means NotFound with the caller's
// text. The buffer changes only once the row is fully decoded.
Status RecordFile::takeOne(Connection &c, Query &q, const std::string &notFound, bool mayHold) {
    const StepResult stepped = q.step();
    if (stepped == StepResult::Done)
        return fail(ErrorCode::NotFound, table_, notFound);
    if (stepped != StepResult::Row)
        return q.failure(table_);
    Row row;
    if (Status r = readRow(c, q.get(), row); !r.ok())
        return r;
    q.reset();   // the hold below reads through statements of its own
    bool held = mayHold && holdArmed_ >= 0;
    useRow(row);
    return held ? takeHold(c, row.rowid) : Status{};
}

Status RecordFile::byPosition(Connection &c, std::int64_t rowid, const std::string &notFound, bool mayHold) {
    Query q(c.statement(texts_.byPosition[readMemos_ ? 1 : 0], table_));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bind(1, rowid);
    return takeOne(c, q, notFound, mayHold);
}

Status RecordFile::get(int key) {
    CallbackParams p;
    // A bad key number leaves p.key unset and is refused inside the work, so the error passes
    // through dispatch like other failures of this operation.
    if (key >= 0 && key < int(decl_.keys.size()))
        p.key = decl_.keys[std::size_t(key)].name;
    return dispatch(FileOp::FetchKey, p, [&] {
        return withConnection([&](Connection &c) -> Status {
            if (key < 0 || key >= int(decl_.keys.size()))
                return fail(ErrorCode::BadRequest, table_, "GET needs a key");
            const auto &t = terms(key);
            // -2 in place of the number of parts marks the equality select; selectSql is called
            // with counts from 0 up, so the two kinds share the cache without clashing.
            auto k = std::make_tuple(key, -2, false, false, false, readMemos_);
            auto it = sqlCache_.find(k);
            if (it == sqlCache_.end())
                it = sqlCache_.emplace(k, std::vector<std::string>{"SELECT " + columnList(readMemos_) + " FROM " +
                                                                   quoteName(table_) + " WHERE " +
                                                                   equalCondition(t, int(t.size()), 1) +
                                                                   orderByClause(t, std::string(ds_.dialect().rowId()), false) + " LIMIT 1"})
                         .first;
            Query q(c.statement(it->second[0], table_));
            if (!q)
                return {ErrorCode::InternalError, lastError().text};
            for (std::size_t i = 0; i < t.size(); ++i)
                RecordCodec::bindCell(q, int(i) + 1, codec_.cellOf(t[i].column, buffer_.data()));
            return takeOne(c, q, decl_.keys[std::size_t(key)].shownName(), true);
        });
    });
}

// Changes the current record but not the walk: a NEXT afterwards goes on from where the walk
// stood. setAtPosition is the call that moves the walk.
Status RecordFile::getPosition(std::int64_t rowid) {
    CallbackParams p;
    p.a = rowid;
    return dispatch(FileOp::FetchPosition, p, [&] {
        return withConnection([&](Connection &c) {
            return byPosition(c, rowid, "no record at position " + std::to_string(rowid), true);
        });
    });
}

Status RecordFile::records(std::int64_t &count) {
    // Cleared first, so a failed call leaves 0 and not an old count.
    count = 0;
    return dispatch(FileOp::Records, {}, [&] {
        return withConnection([&](Connection &c) -> Status {
            Query q(c.statement(texts_.count, table_));
            if (!q)
                return {ErrorCode::InternalError, lastError().text};
            // count(*) gives one row even for an empty table, so a step without a row is a failure
            // and not a count of zero.
            if (q.step() != StepResult::Row)
                return q.failure(table_);
            count = q.integer(0);
            return {};
        });
    });
}

} // namespace tevo
