// Views: SQL over the primary and joined tables for range, joins, order and
// keyset paging; the expression evaluator for the filter.
#include "storage/view.h"

#include <algorithm>
#include <cstring>

#include "runtime/values/strfuncs.h"
#include "storage/filter_sql.h"
#include "storage/latin1_text.h"
#include "storage/order_index.h"

namespace tevo {

namespace {

constexpr int kViewBatch = View::kFirstBatch;
// The largest batch a pass that reads on grows to.
constexpr int kViewBatchMost = 512;
// The most records of one joined file a view keeps inside a snapshot.
constexpr std::size_t kJoinKeptMost = 4096;

std::string alias(std::size_t join) { return join == 0 ? "p" : "j" + std::to_string(join); }

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::CString; }

std::string describe(const OrderTerm &t, const std::string &label) {
    return std::string(t.descending ? "-" : "") + (t.caseFree ? "UPPER(" + label + ")" : label);
}

} // namespace

View::View(RecordFile &primary) : primary_(primary) {}
View::~View() = default;

Status View::operation(FileOp op, const std::function<Status()> &work) {
    return primary_.viewOperation(op, [&]() -> Status {
        if (!primary_.isOpen())
            return fail(ErrorCode::FileNotOpen, primary_.declaration().label);
        for (const Joined &j : joins_)
            if (!j.file->isOpen())
                return fail(ErrorCode::FileNotOpen, j.file->declaration().label);
        return work();
    });
}

int View::fieldOwner(std::string_view label, int &field) const {
    field = primary_.declaration().layout.find(label);
    if (field >= 0)
        return 0;
    for (std::size_t j = 0; j < joins_.size(); ++j)
        if ((field = joins_[j].file->declaration().layout.find(label)) >= 0)
            return int(j) + 1;
    return -1;
}

Status View::join(RecordFile &file, int key, const std::vector<std::string> &from, bool inner) {
    dropReadTexts();
    const std::string &label = file.declaration().label;
    if (!primary_.isOpen() || !file.isOpen())
        return fail(ErrorCode::FileNotOpen, label);
    if (key < 0 || key >= int(file.declaration().keys.size()) ||
        from.size() != file.declaration().keys[std::size_t(key)].parts.size())
        return fail(ErrorCode::BadRequest, label, "a join names one field for each component of the key");
    Joined j{&file, key, {}, inner};
    for (const std::string &f : from) {
        int field;
        int owner = fieldOwner(f, field);
        RecordFile *of = owner == 0 ? &primary_ : (owner > 0 ? joins_[std::size_t(owner - 1)].file : nullptr);
        int col = of ? of->codec().columnOfField(field) : -1;
        if (col < 0)
            return fail(ErrorCode::BadRequest, label, "no single field " + f + " to join on");
        j.fromExprs.push_back(quoteName(alias(std::size_t(owner))) + "." +
                              quoteName(of->codec().columns()[std::size_t(col)].name));
    }
    joins_.push_back(std::move(j));
    joinedSql_.emplace_back();
    batchValid_ = false;
    if (!filterText_.empty())
        return filter(filterText_, outer_);
    return succeed();
}

Status View::orderByKey(int key) {
    dropReadTexts();
    const FileDecl &d = primary_.declaration();
    if (!primary_.isOpen())
        return fail(ErrorCode::FileNotOpen, d.label);
    if (key < 0 || key >= int(d.keys.size()))
        return fail(ErrorCode::BadRequest, d.label, "no key number " + std::to_string(key));
    terms_ = keyTerms(primary_.dataSet().dialect(), d.keys[std::size_t(key)], d, primary_.codec(), "p");
    orderKey_ = key;
    tiesDescend_ = false;
    orderText_.clear();
    termFields_.clear();
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        termFields_.push_back(d.keys[std::size_t(key)].parts[i].field);
        orderText_ += (i ? "," : "") + describe(terms_[i], termFields_.back());
    }
    rangeField_.clear();
    rangeBetween_ = false;
    batchValid_ = false;
    return succeed();
}

Status View::order(std::string_view text, std::string_view rangeField, bool rangeBetween) {
    dropReadTexts();
    const FileDecl &d = primary_.declaration();
    if (!primary_.isOpen())
        return fail(ErrorCode::FileNotOpen, d.label);
    std::vector<OrderTerm> terms;
    std::vector<std::string> fields;
    std::string readable;
    std::size_t start = 0;
    std::string all(text);
    while (!trimBoth(all).empty() && start <= all.size()) {
        std::size_t comma = all.find(',', start);
        std::string item(trimBoth(std::string_view(all).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        start = comma == std::string::npos ? all.size() + 1 : comma + 1;
        OrderTerm t;
        if (!item.empty() && (item[0] == '-' || item[0] == '+')) {
            t.descending = item[0] == '-';
            item = std::string(trimBoth(std::string_view(item).substr(1)));
        }
        bool upper = false;
        std::string label = item;
        if (UPPER(item).starts_with("UPPER(") && item.back() == ')') {
            upper = true;
            label = std::string(trimBoth(std::string_view(item).substr(6, item.size() - 7)));
        }
        int field = d.layout.find(label);
        int col = primary_.codec().columnOfField(field);
        if (col < 0)
            return fail(ErrorCode::BadRequest, d.label, "the order names no single field of the file: " + item);
        const Column &c = primary_.codec().columns()[std::size_t(col)];
        t.column = col;
        t.caseFree = upper && isText(c.type);
        t.expr = primary_.dataSet().dialect().keyTerm("\"p\"." + quoteName(c.name), t.caseFree, isText(c.type));
        t.dialect = &primary_.dataSet().dialect();
        readable += (terms.empty() ? "" : ",") + describe(t, d.layout.field(field).label);
        fields.push_back(d.layout.field(field).label);
        terms.push_back(std::move(t));
    }
    if (const std::size_t most = primary_.dataSet().dialect().orderTerms(); terms.size() > most)
        return fail(ErrorCode::BadRequest, d.label,
                    "the order names " + std::to_string(terms.size()) + " fields; an order may name at most " +
                        std::to_string(most));
    // The terms the range holds equal: those before its field, and the
    // field itself unless the range runs between bounds.
    std::size_t held = 0;
    for (std::size_t i = 0; i < fields.size() && !rangeField.empty(); ++i)
        if (equalsNoCase(fields[i], rangeField)) {
            held = rangeBetween ? i : i + 1;
            break;
        }
    // An order no key serves is read through an index of its own.
    Status made;
    if (Connection *c = primary_.connection(made))
        made = ensureOrderIndex(*c, primary_.name(), terms, held, d, primary_.codec());
    if (!made.ok())
        return made;
    tiesDescend_ = tiesDescend(primary_.dataSet().dialect(), terms, held, d, primary_.codec());
    terms_ = std::move(terms);
    termFields_ = std::move(fields);
    orderKey_ = -1;
    orderText_ = readable;
    rangeField_.clear();
    rangeBetween_ = false;
    batchValid_ = false;
    return succeed();
}

Status View::range(std::string_view field, const Value &limit) {
    dropReadTexts();
    const FileDecl &d = primary_.declaration();
    bool found = false;
    for (const std::string &f : termFields_)
        found = found || UPPER(f) == UPPER(field);
    if (!found)
        return fail(ErrorCode::BadRequest, d.label, std::string(field) + " is no term of the order " + orderText_);
    rangeField_ = std::string(field);
    rangeLimit_ = std::make_unique<Value>(limit);
    rangeBetween_ = false;
    rangeLow_.reset();
    rangeHigh_.reset();
    batchValid_ = false;
    return succeed();
}

Status View::range(std::string_view field, std::optional<Value> low, std::optional<Value> high) {
    dropReadTexts();
    Status s = range(field);
    if (!s.ok())
        return s;
    rangeBetween_ = true;
    rangeLow_ = std::move(low);
    rangeHigh_ = std::move(high);
    return s;
}

Status View::range(std::string_view field) {
    dropReadTexts();
    Status s = range(field, Value());
    rangeLimit_.reset();
    return s;
}

void View::rebuildBindings() {
    bindings_ = Bindings(outer_);
    auto bindFile = [&](RecordFile &f) {
        bindings_.bindRecord(f.declaration().layout, f.record());
        for (std::size_t m = 0; m < f.declaration().memos.size(); ++m)
            bindings_.bind(f.declaration().memos[m].name, f.memo(int(m)));
    };
    bindFile(primary_);
    for (Joined &j : joins_)
        bindFile(*j.file);
}

Status View::filter(std::string_view text, const Bindings *outer) {
    dropReadTexts();
    outer_ = outer;
    filterText_ = std::string(text);
    filterSql_.clear();
    filter_.reset();
    if (trimBoth(text).empty())
        return succeed();
    rebuildBindings();
    auto e = std::make_unique<Expression>();
    if (!e->compile(text, bindings_)) {
        std::string why = e->error().message + " at " + std::to_string(e->error().position);
        filterText_.clear();
        return fail(ErrorCode::BadRequest, primary_.declaration().label, "filter: " + why);
    }
    filter_ = std::move(e);
    // A file joined to itself binds the same names twice: leave it to the evaluator.
    bool selfJoined = false;
    for (const Joined &j : joins_)
        selfJoined |= equalsNoCase(j.file->declaration().prefix(), primary_.declaration().prefix());
    if (!selfJoined)
        filterSql_ = filterCondition(primary_.dataSet().dialect(), text, primary_.declaration(), primary_.codec(), "p",
                                     &bindings_);
    return succeed();
}

std::string View::baseSql() const {
    const Dialect &dialect = primary_.dataSet().dialect();
    const std::string rowid(dialect.rowId());
    std::string cols = "\"p\"." + rowid;
    auto addCols = [&](const RecordFile &f, const std::string &a, bool memos) {
        int n = memos ? int(f.codec().columns().size()) : f.codec().recordColumns();
        for (int i = 0; i < n; ++i)
            cols += ", " + quoteName(a) + "." + quoteName(f.codec().columns()[std::size_t(i)].name);
    };
    addCols(primary_, "p", true);
    std::string from = " FROM " + quoteName(primary_.name()) + " AS \"p\"";
    // Read in the order of a key, the rows come from that key's index:
    // without statistics SQLite may take another index that a range or a
    // filter term names and sort what it finds, reading far beyond the
    // rows asked for.
    if (orderKey_ >= 0)
        from += dialect.indexHint(indexName(primary_.name(), primary_.declaration().keys[std::size_t(orderKey_)]));
    std::string where = " WHERE TRUE";
    for (std::size_t j = 0; j < joins_.size(); ++j) {
        const Joined &jn = joins_[j];
        std::string a = alias(j + 1);
        // Only the joined row's place: its record is read by it (decode),
        // once for a run of rows joined to the same one.
        cols += ", " + quoteName(a) + "." + rowid;
        auto kt = keyTerms(dialect, jn.file->declaration().keys[std::size_t(jn.key)], jn.file->declaration(),
                           jn.file->codec(), a);
        from += " LEFT JOIN " + quoteName(jn.file->name()) + " AS " + quoteName(a) + " ON ";
        for (std::size_t i = 0; i < kt.size(); ++i)
            from += (i ? " AND " : "") + kt[i].expr + " = " + kt[i].value(jn.fromExprs[i]);
        if (jn.inner)
            where += " AND " + quoteName(a) + "." + rowid + " IS NOT NULL";
    }
    return "SELECT " + cols + from + where + filterSql_;
}

Status View::reset(bool fromEnd) {
    return operation(FileOp::Set, [&]() -> Status {
        place_ = fromEnd ? Place::End : Place::Start;
        values_.clear();
        batchValid_ = false;
        dropReadTexts();   // the range and the filter's fixed names are taken anew
        rangeValues_.clear();
        boundCells_.clear();
        boundIsLow_.clear();
        if (rangeField_.empty())
            return {};
        // Fix the range from the buffer as it is now.
        const FileDecl &d = primary_.declaration();
        std::vector<std::uint8_t> scratch(primary_.record(), primary_.record() + primary_.recordSize());
        for (std::size_t i = 0; i < termFields_.size(); ++i) {
            bool last = UPPER(termFields_[i]) == UPPER(rangeField_);
            if (last && rangeBetween_) {
                // Each bound as the column stores it, so SQL compares it
                // as it compares the term.
                FieldRef ref = fieldAt(d.layout, scratch.data(), d.layout.find(termFields_[i]));
                for (const std::optional<Value> *bound : {&rangeLow_, &rangeHigh_}) {
                    if (!*bound)
                        continue;
                    if (!ref.set(**bound))
                        return fail(ErrorCode::ValueTooLarge, d.label, "a range bound does not fit " + rangeField_);
                    boundCells_.push_back(primary_.codec().cellOf(terms_[i].column, scratch.data()));
                    boundIsLow_.push_back(bound == &rangeLow_);
                }
                break;
            }
            if (last && rangeLimit_) {
                FieldRef ref = fieldAt(d.layout, scratch.data(), d.layout.find(termFields_[i]));
                if (!ref.set(*rangeLimit_))
                    return fail(ErrorCode::ValueTooLarge, d.label, "the range limit does not fit " + rangeField_);
            }
            rangeValues_.push_back(primary_.codec().cellOf(terms_[i].column, scratch.data()));
            if (last)
                break;
        }
        return {};
    });
}

Status View::setAt(int parts) {
    return operation(FileOp::Set, [&]() -> Status {
        int n = int(terms_.size());
        place_ = Place::At;
        atRowid_ = parts < 0 && primary_.position() != 0;
        atParts_ = parts < 0 || parts > n ? n : parts;
        rowid_ = primary_.position();
        values_.clear();
        for (int i = 0; i < atParts_; ++i)
            values_.push_back(primary_.codec().cellOf(terms_[std::size_t(i)].column, primary_.record()));
        batchValid_ = false;
        return {};
    });
}

Status View::decode(Connection &c, Statement &s, Row &row, const Row *previous) {
    const std::string &table = primary_.name();
    row.rowid = s.integer(0);
    row.bytes.resize(1 + joins_.size());
    row.present.assign(1 + joins_.size(), true);
    row.joinedRowids.assign(joins_.size(), 0);
    row.bytes[0].assign(primary_.recordSize(), 0);
    if (Status st = primary_.codec().readRecord(s, 1, row.bytes[0].data(), table); !st.ok())
        return st;
    int col = 1 + primary_.codec().recordColumns();
    row.memos.clear();
    if (Status st = primary_.codec().readMemos(s, col, row.memos, table); !st.ok())
        return st;
    col += int(primary_.declaration().memos.size());
    for (std::size_t j = 0; j < joins_.size(); ++j) {
        RecordFile &f = *joins_[j].file;
        row.present[j + 1] = s.kind(col) != ColumnKind::Null;
        row.joinedRowids[j] = row.present[j + 1] ? s.integer(col) : 0;
        ++col;
        if (!row.present[j + 1])
            continue;
        // Rows in key order often join the same record (a vendor's
        // documents): the one read just before in this read is it.
        if (previous && previous->present[j + 1] && previous->joinedRowids[j] == row.joinedRowids[j]) {
            row.bytes[j + 1] = previous->bytes[j + 1];
            continue;
        }
        // Inside a read snapshot a record read once stands for the whole
        // snapshot: rows in another order than the joined file's (a log in
        // date order, its vendors in turn) find it kept.
        auto &kept = joinKept_[j];
        if (joinKeptSnapshot_ != 0) {
            if (auto it = kept.find(row.joinedRowids[j]); it != kept.end()) {
                row.bytes[j + 1] = it->second;
                continue;
            }
        }
        // Read while the row's own query is under way, so from the same
        // state of the data set.
        std::string &sql = joinedSql_[j];
        if (sql.empty()) {
            sql = "SELECT ";
            for (int i = 0; i < f.codec().recordColumns(); ++i)
                sql += (i ? ", " : "") + quoteName(f.codec().columns()[std::size_t(i)].name);
            sql += " FROM " + quoteName(f.name()) + " WHERE " + std::string(f.dataSet().dialect().rowId()) + " = ?1";
        }
        Query q(c.statement(sql, f.name()));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        q.bind(1, row.joinedRowids[j]);
        const StepResult r = q.step();
        if (r != StepResult::Row)
            return r == StepResult::Done ? fail(ErrorCode::NotFound, f.name(), "a joined record went while it was read")
                                         : q.failure(f.name());
        row.bytes[j + 1].assign(f.recordSize(), 0);
        if (Status st = f.codec().readRecord(q.get(), 0, row.bytes[j + 1].data(), f.name()); !st.ok())
            return st;
        if (joinKeptSnapshot_ != 0 && kept.size() < kJoinKeptMost)
            kept.emplace(row.joinedRowids[j], row.bytes[j + 1]);
    }
    return {};
}

void View::use(const Row &row) {
    std::memcpy(primary_.record(), row.bytes[0].data(), primary_.recordSize());
    for (std::size_t m = 0; m < row.memos.size(); ++m)
        primary_.memo(int(m)) = row.memos[m];
    primary_.adoptRecord(row.rowid);
    for (std::size_t j = 0; j < joins_.size(); ++j) {
        RecordFile &f = *joins_[j].file;
        if (row.present[j + 1])
            std::memcpy(f.record(), row.bytes[j + 1].data(), f.recordSize());
        else
            f.clearRecord();
    }
}

bool View::passes() { return !filter_ || filter_->test(); }

std::string View::rangeCondition() const {
    const int r = int(rangeValues_.size());
    std::string sql = equalCondition(terms_, r, 1);
    for (std::size_t b = 0; b < boundCells_.size(); ++b)
        sql += " AND " + terms_[std::size_t(r)].expr + (boundIsLow_[b] ? " >= " : " <= ") +
               terms_[std::size_t(r)].value("?" + std::to_string(r + int(b) + 1));
    return sql;
}

void View::bindRange(Query &q, int &i) const {
    for (const Cell &v : rangeValues_)
        RecordCodec::bindCell(q, i++, v);
    for (const Cell &v : boundCells_)
        RecordCodec::bindCell(q, i++, v);
}

Status View::fill(Connection &c, bool backward) {
    // A pass reading on past full batches gets larger ones, so the cost of
    // a read's set-up spreads over more rows.
    const bool readingOn = place_ == Place::After && batchValid_ && batchBackward_ == backward && !batchEnded_;
    // A batch dropped before it was used up (this connection wrote, or
    // another committed) says how far a pass reads between two changes: a
    // process that writes as it goes reads no more than it uses.
    const std::size_t used = batchNext_;
    const bool usedUp = batchNext_ >= batch_.size();
    for (Row &r : batch_)
        spare_.push_back(std::move(r));
    batch_.clear();
    batchNext_ = 0;
    batchValid_ = false;
    ReadAheadStamp stamp;
    stamp.take(c, c.generation);
    const std::uint64_t snapshot = c.snapshot, generation = c.generation;
    // Joined records kept from earlier batches hold only inside the same
    // snapshot with nothing written since.
    if (snapshot == 0 || snapshot != joinKeptSnapshot_ || generation != joinKeptGeneration_
        || joinKept_.size() != joins_.size()) {
        joinKept_.assign(joins_.size(), {});
        joinKeptSnapshot_ = snapshot;
        joinKeptGeneration_ = generation;
    }
    int m = 0;
    bool withRowid = false, inclusive = true;
    if (place_ == Place::At) {
        m = atParts_;
        withRowid = atRowid_;
    } else if (place_ == Place::After) {
        m = int(terms_.size());
        withRowid = true;
        inclusive = false;
    }
    // Rows read ahead but never used cost a seek each when the order is not
    // the table's: a reader that said how many it wants gets no more.
    if (!readingOn || fullBatch_ <= 0)
        fullBatch_ = kViewBatch;
    else if (usedUp)
        fullBatch_ = std::min(fullBatch_ * 2, kViewBatchMost);
    else
        fullBatch_ = std::max(int(used), 1);
    const int size = nextBatch_ > 0 ? std::min(nextBatch_, kViewBatch) : fullBatch_;
    nextBatch_ = 0;
    int r = rangeParams();
    int t = int(terms_.size());
    std::vector<std::string> &texts = readTexts_[{m, withRowid, backward, inclusive, r}];
    if (texts.empty()) {
        std::string base = baseSql();
        if (r)
            base += " AND " + rangeCondition();
        const std::string rowid = "\"p\"." + std::string(primary_.dataSet().dialect().rowId());
        for (const std::string &part : keysetParts(terms_, m, withRowid, rowid, backward, inclusive, r + 1, tiesDescend_))
            texts.push_back(base + " AND " + part + orderByClause(terms_, rowid, backward, tiesDescend_) + " LIMIT ?" +
                            std::to_string(r + t + 2));
    }
    // From a row of the range, the last parts step past a term the range
    // holds equal, so no row of the range is in them; asked all the same,
    // each would walk the whole range to find nothing (at either end of a
    // ranged list). From elsewhere (a row of another order) they are asked.
    std::size_t asked = texts.size();
    const int held = std::min(int(rangeValues_.size()), m);
    if (std::equal(values_.begin(), values_.begin() + held, rangeValues_.begin()))
        asked -= std::size_t(held);
    for (std::size_t k = 0; k < asked; ++k) {
        int want = size - int(batch_.size());
        if (want <= 0)
            break;
        Query q(c.statement(texts[k], primary_.name()));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        int i = 1;
        bindRange(q, i);
        for (const Cell &v : values_)
            RecordCodec::bindCell(q, i++, v);
        q.bind(r + m + 1, rowid_);
        q.bind(r + t + 2, std::int64_t(want));
        StepResult rc;
        const std::size_t first = batch_.size();
        while ((rc = q.step()) == StepResult::Row) {
            Row row;
            if (!spare_.empty()) {
                row = std::move(spare_.back());
                spare_.pop_back();
            }
            if (Status s = decode(c, q.get(), row, batch_.size() > first ? &batch_.back() : nullptr); !s.ok())
                return s;
            batch_.push_back(std::move(row));
        }
        if (rc != StepResult::Done)
            return q.failure(primary_.name());
    }
    batchEnded_ = int(batch_.size()) < size;
    batchBackward_ = backward;
    batchStamp_ = stamp;
    batchSnapshot_ = snapshot;
    batchGeneration_ = generation;
    batchValid_ = true;
    return {};
}

bool View::batchHolds(Connection &c) const {
    // Rows read inside the read snapshot still open show what a read now
    // would: no commit reaches it, and this connection's own writes end it.
    if (c.snapshot != 0 && c.snapshot == batchSnapshot_ && c.generation == batchGeneration_)
        return true;
    return batchStamp_.holds(c, c.generation);
}

Status View::step(bool backward) {
    if ((place_ == Place::End && !backward) || (place_ == Place::Start && backward))
        return fail(ErrorCode::EndOfFile, primary_.name());
    Status s;
    Connection *c = primary_.connection(s);
    if (!c)
        return s;
    // What the buffers held, for a read that finds no row after the filter
    // passed over rows put into them. Kept only then: without a filter the
    // first row put into the buffers is the one found.
    bool saved = false;
    auto save = [&] {
        stepSaved_.resize(joins_.size() + 1);
        stepSaved_[0].assign(primary_.record(), primary_.record() + primary_.recordSize());
        for (std::size_t j = 0; j < joins_.size(); ++j)
            stepSaved_[j + 1].assign(joins_[j].file->record(), joins_[j].file->record() + joins_[j].file->recordSize());
        saved = true;
    };
    auto restore = [&] {
        if (!saved)
            return;
        std::memcpy(primary_.record(), stepSaved_[0].data(), stepSaved_[0].size());
        for (std::size_t j = 0; j < joins_.size(); ++j)
            std::memcpy(joins_[j].file->record(), stepSaved_[j + 1].data(), stepSaved_[j + 1].size());
    };
    // Checked once a step: rows the filter passes over were read with the
    // rest of the batch.
    bool valid = batchValid_ && batchBackward_ == backward && batchHolds(*c);
    for (;; valid = batchValid_) {
        if (!valid || batchNext_ >= batch_.size()) {
            if (valid && batchEnded_) {
                restore();
                return fail(ErrorCode::EndOfFile, primary_.name());
            }
            if (Status f = fill(*c, backward); !f.ok())
                return f;
            if (batch_.empty()) {
                restore();
                return fail(ErrorCode::EndOfFile, primary_.name());
            }
        }
        const Row &row = batch_[batchNext_++];
        place_ = Place::After;
        values_.clear();
        for (const OrderTerm &t : terms_)
            values_.push_back(primary_.codec().cellOf(t.column, row.bytes[0].data()));
        rowid_ = row.rowid;
        if (filter_ && !saved)
            save();
        use(row);
        if (passes())
            return {};
    }
}

Status View::next() {
    return operation(FileOp::Next, [&] { return step(false); });
}

Status View::previous() {
    return operation(FileOp::Previous, [&] { return step(true); });
}

Status View::records(std::int64_t &count) {
    count = 0;
    return operation(FileOp::Records, [&]() -> Status {
        Status s;
        Connection *c = primary_.connection(s);
        if (!c)
            return s;
        if (filter_) {
            // The filter is the judge: count the rows that pass it, leaving
            // the view and the buffers where they were.
            std::vector<std::vector<std::uint8_t>> saved{{primary_.record(), primary_.record() + primary_.recordSize()}};
            for (Joined &j : joins_)
                saved.emplace_back(j.file->record(), j.file->record() + j.file->recordSize());
            auto place = place_;
            auto values = values_;
            auto rowid = rowid_;
            place_ = Place::Start;
            batchValid_ = false;
            Status st;
            while ((st = step(false)).ok())
                ++count;
            place_ = place;
            values_ = values;
            rowid_ = rowid;
            batchValid_ = false;
            std::memcpy(primary_.record(), saved[0].data(), saved[0].size());
            for (std::size_t j = 0; j < joins_.size(); ++j)
                std::memcpy(joins_[j].file->record(), saved[j + 1].data(), saved[j + 1].size());
            return st.code == ErrorCode::EndOfFile ? Status{} : st;
        }
        std::string sql = "SELECT count(*) FROM (" + baseSql();
        if (rangeParams())
            sql += " AND " + rangeCondition();
        Query q(c->statement(sql + ") AS counted", primary_.name()));
        if (!q)
            return {ErrorCode::InternalError, lastError().text};
        int i = 1;
        bindRange(q, i);
        if (q.step() != StepResult::Row)
            return q.failure(primary_.name());
        count = q.integer(0);
        return {};
    });
}

} // namespace tevo
