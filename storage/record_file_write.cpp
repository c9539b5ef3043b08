// A record file: ADD, PUT, DELETE, EMPTY, auto-numbering and the naming of
// the key a duplicate offends.
#include <algorithm>
#include <cstring>

#include "storage/latin1_text.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {

void RecordFile::makeTexts() {
    const std::string table = quoteName(table_);
    const std::string rowid(ds_.dialect().rowId());
    const std::vector<Column> &cols = codec_.columns();
    std::string names, values;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        names += (i ? ", " : "") + quoteName(cols[i].name);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    texts_ = {};
    texts_.insert = "INSERT INTO " + table + "(" + names + ") VALUES(" + values + ")";
    texts_.count = "SELECT count(*) FROM " + table;
    texts_.deleteRow = "DELETE FROM " + table + " WHERE " + rowid + " = ?1";
    texts_.deleteAll = "DELETE FROM " + table;
    for (bool memos : {false, true})
        texts_.byPosition[memos] = "SELECT " + columnList(memos) + " FROM " + table + " WHERE " + rowid + " = ?1";
    if (autoKey_ >= 0) {
        const std::string col = quoteName(cols[std::size_t(terms_[std::size_t(autoKey_)][0].column)].name);
        texts_.highest = ds_.dialect().highest(table, col);
        texts_.autoTaken = "SELECT 1 FROM " + table + " WHERE " + col + " = ?1";
    }
    std::string keys;
    for (int column : keyColumns_)
        keys += (keys.empty() ? "" : ", ") + quoteName(cols[std::size_t(column)].name);
    if (!keys.empty())
        texts_.keyValues = "SELECT " + keys + " FROM " + table + " WHERE " + rowid + " = ?1";
}

// SQLite rewrites the entries of every index with a column in the SET
// list, changed or not (a server may as well): leaving out the key
// components that keep their stored values spares a file of many keys most
// of its index work, and leaving out the other columns that keep theirs
// spares binding them. The row still ends as the buffer holds it.
const std::string &RecordFile::updateSql(std::string &changed, bool memos) {
    // Few sets of changed columns occur; an unforeseen variety shares one
    // text, which sets every column.
    constexpr std::size_t kMostTexts = 32;
    auto key = std::make_pair(changed, memos);
    if (updateSql_.size() >= kMostTexts && !updateSql_.count(key))
        changed = key.first.assign(changed.size(), '1');
    auto it = updateSql_.find(key);
    if (it != updateSql_.end())
        return it->second;
    const std::vector<Column> &cols = codec_.columns();
    const int n = memos ? int(cols.size()) : codec_.recordColumns();
    std::string set;
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (i >= codec_.recordColumns() || key.first[std::size_t(i)] == '1')
            set += (set.empty() ? "" : ", ") + quoteName(cols[std::size_t(i)].name) + " = ?" + std::to_string(++at);
    // The columns set take parameters in turn, the memos after them and
    // the rowid last. Nothing to set: no statement.
    std::string sql;
    if (!set.empty())
        sql = "UPDATE " + quoteName(table_) + " SET " + set + " WHERE " + std::string(ds_.dialect().rowId()) + " = ?" +
              std::to_string(at + 1);
    return updateSql_.emplace(key, std::move(sql)).first->second;
}

Status RecordFile::changedColumns(Connection &c, std::string &changed) {
    changed.assign(std::size_t(codec_.recordColumns()), '1');
    // Read in this frame with nothing written since: the row read is the
    // row stored, and reading it again would only cost a statement (a
    // posting puts a dozen records straight after fetching each).
    if (c.frameDepth > 0 && currentStamp_.connection == c.serial && currentStamp_.generation == c.generation &&
        currentBytes_.size() == buffer_.size()) {
        const std::vector<Column> &cols = codec_.columns();
        for (std::size_t i = 0; i < changed.size(); ++i)
            if (std::memcmp(currentBytes_.data() + cols[i].offset, buffer_.data() + cols[i].offset, cols[i].size) == 0)
                changed[i] = '0';
        return {};
    }
    if (keyColumns_.empty())
        return {};
    // Otherwise only the key components are compared, with the row as
    // stored now: every other column is set.
    Query q(c.statement(texts_.keyValues, table_));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bind(1, current_);
    StepResult r = q.step();
    if (r == StepResult::Done)
        return fail(ErrorCode::NotFound, table_, "the record was deleted by another user");
    if (r != StepResult::Row)
        return q.failure(table_);
    for (std::size_t i = 0; i < keyColumns_.size(); ++i)
        if (RecordCodec::readCell(q.get(), int(i)) == codec_.cellOf(keyColumns_[i], buffer_.data()))
            changed[std::size_t(keyColumns_[i])] = '0';
    return {};
}

Status RecordFile::checkMemos() {
    for (std::size_t m = 0; m < memos_.size(); ++m)
        if (memos_[m].size() > decl_.memos[m].size)
            return fail(ErrorCode::ValueTooLarge, table_, decl_.memos[m].name + " is longer than " +
                                                              std::to_string(decl_.memos[m].size) + " characters");
    return {};
}

// After a failed write on a unique index: which key the buffer's values
// collide on (the database names only the columns, if anything).
Status RecordFile::nameDuplicate(Connection &c, Status s) {
    for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
        const KeyDecl &key = decl_.keys[k];
        if (!key.unique && !key.primary)
            continue;
        const auto &t = terms_[k];
        Query q(c.statement("SELECT 1 FROM " + quoteName(table_) + " WHERE " +
                                equalCondition(t, int(t.size()), 1) + " AND " + std::string(ds_.dialect().rowId()) + " <> ?" +
                                std::to_string(t.size() + 1) + " LIMIT 1",
                            table_));
        if (!q)
            break;
        for (std::size_t i = 0; i < t.size(); ++i)
            RecordCodec::bindCell(q, int(i) + 1, codec_.cellOf(t[i].column, buffer_.data()));
        q.bind(int(t.size()) + 1, current_);
        if (q.step() == StepResult::Row)
            return fail(ErrorCode::DuplicateKey, table_, key.shownName());
    }
    return tevo::record(std::move(s), table_);
}

std::int64_t RecordFile::highestAuto(Connection &c, Status &s) {
    Query q(c.statement(texts_.highest, table_));
    if (!q) {
        s = {ErrorCode::InternalError, lastError().text};
        return 0;
    }
    if (q.step() != StepResult::Row) {
        s = q.failure(table_);
        return 0;
    }
    return q.integer(0);
}

// Inside the insert's transaction: the primed number when still free,
// otherwise the highest + 1.
Status RecordFile::numberAutoKey(Connection &c) {
    const Column &col = codec_.columns()[std::size_t(terms_[std::size_t(autoKey_)][0].column)];
    std::int32_t v;
    std::memcpy(&v, buffer_.data() + col.offset, 4);
    bool keep = false;
    if (primed_ && v > 0) {
        Query q(c.statement(texts_.autoTaken, table_));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        q.bind(1, std::int64_t(v));
        keep = q.step() == StepResult::Done;
    }
    if (!keep) {
        Status s;
        std::int64_t high = highestAuto(c, s);
        if (!s.ok())
            return s;
        if (high >= INT32_MAX)
            return fail(ErrorCode::ValueTooLarge, table_, decl_.keys[std::size_t(autoKey_)].shownName() +
                                                              " has no number left");
        v = std::int32_t(high + 1);
        std::memcpy(buffer_.data() + col.offset, &v, 4);
    }
    return {};
}

Status RecordFile::prime() {
    if (Status s = needOpen(); !s.ok())
        return s;
    clearRecord();
    primed_ = false;
    if (autoKey_ >= 0) {
        Status s;
        Connection *c = connectionFor(ds_, &s);
        if (!c)
            return s;
        std::int64_t high = highestAuto(*c, s);
        if (!s.ok())
            return tevo::record(s, table_);
        auto v = std::int32_t(high < INT32_MAX ? high + 1 : 0);
        const Column &col = codec_.columns()[std::size_t(terms_[std::size_t(autoKey_)][0].column)];
        std::memcpy(buffer_.data() + col.offset, &v, 4);
        primed_ = true;
        primedNumber_ = v;
    }
    return succeed();
}

Status RecordFile::insertRow(Connection &c) {
    Query q(c.statement(texts_.insert, table_));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    codec_.bindRecord(q, 1, buffer_.data());
    std::string text;
    for (std::size_t m = 0; m < memos_.size(); ++m) {
        text.clear();
        latin1ToUtf8(memos_[m], text);
        q.bindText(codec_.recordColumns() + int(m) + 1, text);
    }
    if (q.step() != StepResult::Failed)
        return {};
    Status s = q.failure(table_);
    if (s.code != ErrorCode::DuplicateKey)
        return s;
    std::int64_t saved = current_;
    current_ = 0;
    s = nameDuplicate(c, s);
    current_ = saved;
    return s;
}

Status RecordFile::writeCurrent(const char *what, const std::function<Status(Connection &)> &body) {
    return withConnection([&](Connection &c) -> Status {
        if (current_ == 0)
            return fail(ErrorCode::NoRecord, table_, std::string(what) + " needs a record read first");
        if (Status s = checkMemos(); !s.ok())
            return s;
        WriteScope scope(c, table_, WriteSize::OneStatement);
        if (!scope.status().ok()) {
            // The database stayed busy, maybe with a frame that waits for
            // this very record: let it go, the record must be read again.
            if (scope.status().code == ErrorCode::Busy && c.frameDepth == 0)
                dropHold();
            return scope.status();
        }
        if (Status s = body(c); !s.ok())
            return s;
        if (Status f = scope.finish(); !f.ok())
            return f;
        holdWritten(c);
        return {};
    });
}

Status RecordFile::add() {
    CallbackParams p;
    return dispatch(FileOp::Insert, p, [&] {
        return withConnection([&](Connection &c) -> Status {
            if (Status s = checkMemos(); !s.ok())
                return s;
            WriteScope scope(c, table_, WriteSize::OneStatement);
            if (!scope.status().ok())
                return scope.status();
            if (autoKey_ >= 0)
                if (Status n = numberAutoKey(c); !n.ok())
                    return n;
            if (Status i = insertRow(c); !i.ok())
                return i;
            std::int64_t rowid = c.link().lastInsertRowId();
            if (Status f = scope.finish(); !f.ok())
                return f;
            current_ = rowid;
            currentBytes_ = buffer_;
            currentStamp_ = {};
            memosLoaded_ = true;
            primed_ = false;
            return {};
        });
    });
}

Status RecordFile::put() {
    CallbackParams p;
    p.a = current_;
    return dispatch(FileOp::Update, p, [&] {
        return writeCurrent("PUT", [&](Connection &c) -> Status {
            const bool memos = memosLoaded_;
            std::string changed;
            if (Status k = changedColumns(c, changed); !k.ok())
                return k;
            const std::string &sql = updateSql(changed, memos);
            if (sql.empty())
                return keptPut();   // nothing the stored row lacks
            Query q(c.statement(sql, table_));
            if (!q)
                return {ErrorCode::InternalError, lastError().text};
            codec_.bindRecord(q, 1, buffer_.data(), changed.c_str());
            int at = int(std::count(changed.begin(), changed.end(), '1'));
            std::string text;
            const std::size_t memoColumns = codec_.columns().size() - std::size_t(codec_.recordColumns());
            for (std::size_t m = 0; memos && m < memoColumns; ++m) {
                text.clear();
                latin1ToUtf8(memos_[m], text);
                q.bindText(++at, text);
            }
            q.bind(at + 1, current_);
            if (q.step() == StepResult::Failed) {
                Status f = q.failure(table_);
                return f.code == ErrorCode::DuplicateKey ? nameDuplicate(c, f) : f;
            }
            if (c.link().changes() == 0)
                return fail(ErrorCode::NotFound, table_, "the record was deleted by another user");
            return keptPut();
        });
    });
}

// After a PUT: a walk on a key whose value the write changed must not meet
// the record again where it now stands.
Status RecordFile::keptPut() {
    if (walk_.key >= 0 && currentBytes_.size() == buffer_.size())
        for (const OrderTerm &t : terms(walk_.key))
            if (!(codec_.cellOf(t.column, currentBytes_.data()) == codec_.cellOf(t.column, buffer_.data()))) {
                movedInWalk_.insert(current_);
                break;
            }
    currentBytes_ = buffer_;
    currentStamp_ = {};
    return {};
}

Status RecordFile::remove() {
    CallbackParams p;
    p.a = current_;
    return dispatch(FileOp::Delete, p, [&] {
        return writeCurrent("DELETE", [&](Connection &c) -> Status {
            if (Status d = deleteWhere(c, texts_.deleteRow, current_); !d.ok())
                return d;
            if (c.link().changes() == 0)
                return fail(ErrorCode::NotFound, table_, "the record was deleted by another user");
            current_ = 0;
            return {};
        });
    });
}

Status RecordFile::empty() {
    return dispatch(FileOp::Empty, {}, [&] {
        return withConnection([&](Connection &c) -> Status {
            if (!exclusive_)
                return fail(ErrorCode::NeedsExclusive, table_);
            WriteScope scope(c, table_, WriteSize::OneStatement);
            if (!scope.status().ok())
                return scope.status();
            if (Status d = deleteWhere(c, texts_.deleteAll, 0); !d.ok())
                return d;
            if (Status f = scope.finish(); !f.ok())
                return f;
            dropHold();
            current_ = 0;
            setWalk(-1, Place::Start);
            return {};
        });
    });
}

Status RecordFile::deleteWhere(Connection &c, const std::string &sql, std::int64_t rowid) {
    Query q(c.statement(sql, table_));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    if (rowid)
        q.bind(1, rowid);
    return q.step() == StepResult::Failed ? q.failure(table_) : Status{};
}

} // namespace tevo
