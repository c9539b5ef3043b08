// A record file: opening, closing, options, the buffer, callbacks dispatch
// and holds. Reading is in record_file_read.cpp, writing in
// record_file_write.cpp.
#include "storage/record_file.h"

#include <algorithm>
#include <cstring>
#include <typeindex>
#include <typeinfo>

#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "storage/schema.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

long holdCeiling = RecordFile::kHoldCeilingSeconds;

bool wholeNumber(std::string_view v) {
    if (v.empty())
        return false;
    for (char ch : v)
        if (ch < '0' || ch > '9')
            return false;
    return v.size() <= 9;
}

} // namespace

void RecordFile::setHoldCeiling(long seconds) { holdCeiling = seconds > 0 ? seconds : kHoldCeilingSeconds; }

RecordFile::RecordFile(const DataSet &ds, const FileDecl &decl) : ds_(ds), decl_(decl) {
    buffer_.assign(decl.layout.size(), 0);
    memos_.assign(decl.memos.size(), {});
    clearRecord();
}

RecordFile::~RecordFile() {
    if (open_)
        close();
}

Connection *RecordFile::connection(Status &s) { return connectionFor(ds_, &s); }

Status RecordFile::needOpen() const {
    return open_ ? Status{} : fail(ErrorCode::FileNotOpen, table_.empty() ? decl_.label : table_);
}

const std::vector<OrderTerm> &RecordFile::terms(int key) const {
    return key < 0 ? terms_.back() : terms_.at(std::size_t(key));
}

void RecordFile::clearRecord() {
    clearGroup(decl_.layout, buffer_.data(), -1);
    for (std::string &m : memos_)
        m.clear();
}

Status RecordFile::withConnection(const std::function<Status(Connection &)> &body) {
    if (Status s = needOpen(); !s.ok())
        return s;
    Status s;
    Connection *c = connectionFor(ds_, &s);
    return c ? body(*c) : s;
}

void RecordFile::adoptRecord(std::int64_t rowid) {
    current_ = rowid;
    currentBytes_ = buffer_;
    currentStamp_ = {};
    memosLoaded_ = readMemos_;
}

Status RecordFile::viewOperation(FileOp op, const std::function<Status()> &work) {
    CallbackParams p;
    p.viewMarker = true;
    return dispatch(op, p, work);
}

Status RecordFile::dispatch(FileOp op, CallbackParams params, const std::function<Status()> &work) {
    // Nothing more is done on a file whose claim has ended; closing it is.
    if (Status why; open_ && op != FileOp::Close && claim_->lost(why))
        return tevo::record(std::move(why), table_);
    if (callbacks_.empty()) {
        Status s = work();
        return s.ok() ? succeed() : tevo::record(std::move(s), table_);
    }
    std::vector<FileCallback *> ran;
    Status s = callbacks_.before(op, params, buffer_.data(), buffer_.size(), ran);
    if (s.ok())
        s = work();
    s = callbacks_.after(op, params, buffer_.data(), buffer_.size(), ran, std::move(s));
    return s.ok() ? succeed() : tevo::record(std::move(s), table_);
}

struct RecordFile::Derived {
    std::type_index dialect;   // dialects of one type write the same SQL
    std::string table;
    RecordCodec codec;
    std::vector<std::vector<OrderTerm>> terms;
    std::vector<int> keyColumns;
    int autoKey;
    TableDefinition definition;
    Texts texts;
};

Status RecordFile::ensure(bool create, std::string_view name) {
    table_ = UPPER(name.empty() ? defaultFileName(decl_.label) : std::string(name));
    if (!isPlainName(table_) || table_ == "TEVO_FILES" || ds_.dialect().reservedTable(table_))
        return fail(ErrorCode::BadName, table_);
    if (derived_ && definition_.table == table_)
        return findTable(create);
    // What the declaration gives under this name is made once, by the first
    // file opened on it; the declaration does not change while files exist.
    auto kept = std::static_pointer_cast<const Derived>(decl_.derived.get());
    if (kept && kept->dialect == std::type_index(typeid(ds_.dialect())) && kept->table == table_) {
        codec_ = kept->codec;
        terms_ = kept->terms;
        // The kept terms name no dialect (the data set that derived them
        // may have gone since): they compare through this data set's.
        for (auto &key : terms_)
            for (OrderTerm &t : key)
                t.dialect = &ds_.dialect();
        keyColumns_ = kept->keyColumns;
        autoKey_ = kept->autoKey;
        definition_ = kept->definition;
        definition_.decl = &decl_;
        definition_.codec = &codec_;
        texts_ = kept->texts;
        derived_ = true;
        sqlCache_.clear();
        updateSql_.clear();
        return findTable(create);
    }
    if (!derived_) {
        if (Status s = checkDeclaration(decl_); !s.ok())
            return s;
        codec_ = RecordCodec(decl_);
        terms_.clear();
        keyColumns_.clear();
        autoKey_ = -1;
        for (std::size_t k = 0; k < decl_.keys.size(); ++k) {
            terms_.push_back(keyTerms(ds_.dialect(), decl_.keys[k], decl_, codec_, ""));
            if (decl_.keys[k].autoNumber)
                autoKey_ = int(k);
            for (const OrderTerm &t : terms_.back())
                if (std::find(keyColumns_.begin(), keyColumns_.end(), t.column) == keyColumns_.end())
                    keyColumns_.push_back(t.column);
        }
        terms_.emplace_back();   // file order
        derived_ = true;
    }
    if (definition_.table != table_) {
        definition_ = tableDefinition(ds_.dialect(), table_, decl_, codec_);
        makeTexts();
        sqlCache_.clear();
        updateSql_.clear();
    }
    auto made = std::make_shared<Derived>(
        Derived{typeid(ds_.dialect()), table_, codec_, terms_, keyColumns_, autoKey_, definition_, texts_});
    made->definition.decl = nullptr;   // this file's own, set again by each taker
    made->definition.codec = nullptr;
    for (auto &key : made->terms)   // each taker points them at its own data set's dialect
        for (OrderTerm &t : key)
            t.dialect = nullptr;
    decl_.derived.put(std::move(made));
    return findTable(create);
}

Status RecordFile::findTable(bool create) {
    Status s;
    Connection *c = connectionFor(ds_, &s);
    if (!c)
        return s;
    TableState state;
    s = tevo::ensureTable(*c, definition_, create, state);
    fileNumber_ = state.number;
    return s;
}

Status RecordFile::create(std::string_view name) {
    CallbackParams p;
    p.text = std::string(name);
    return dispatch(FileOp::Create, p, [&] { return ensure(true, name); });
}

Status RecordFile::open(OpenMode mode, std::string_view name) {
    if (open_)
        return fail(ErrorCode::AlreadyOpen, table_);
    CallbackParams p;
    p.text = std::string(name);
    return dispatch(FileOp::Open, p, [&]() -> Status {
        Status s = ensure(false, name);
        if (s.code == ErrorCode::FileNotFound && createWhenMissing_)
            s = create(name);
        if (!s.ok())
            return s;
        if (!claim_) {
            Status l;
            claim_ = ds_.backend().openClaim(ds_, l);
            if (!claim_)
                return l;
        }
        const bool exclusive = mode != OpenMode::Shared;
        Status why;
        if (!claim_->take(fileNumber_, mode, why)) {
            // Claims that could not be asked say why; only a conflict is
            // another open's doing.
            if (!why.ok())
                return why;
            return fail(ErrorCode::AccessDenied, table_,
                        exclusive ? "the file is in use elsewhere" : "the file is opened exclusively elsewhere");
        }
        open_ = true;
        exclusive_ = exclusive;
        walk_ = {};
        batch_.drop();
        current_ = 0;
        return {};
    });
}

Status RecordFile::close() {
    if (!open_)
        return fail(ErrorCode::FileNotOpen, table_);
    return dispatch(FileOp::Close, {}, [&]() -> Status {
        dropHold();
        claim_->letGo();
        open_ = exclusive_ = false;
        batch_.drop();
        current_ = 0;
        primed_ = false;
        return {};
    });
}

Status RecordFile::option(std::string_view text) {
    auto eq = text.find('=');
    std::string name = UPPER(trimBoth(text.substr(0, eq)));
    std::string value = eq == std::string_view::npos ? std::string() : UPPER(trimBoth(text.substr(eq + 1)));
    // Stale holds of dead processes vanish with them, so recovery has
    // nothing to do; read-ahead and buffer sizes are the driver's own.
    bool ok = (name == "RECOVER" && (value.empty() || wholeNumber(value))) ||
              (name == "QUICKSCAN" && (value == "ON" || value == "OFF" || value == "1" || value == "0")) ||
              (name == "FILEBUFFERS" && wholeNumber(value));
    return ok ? succeed() : fail(ErrorCode::BadOption, table_.empty() ? decl_.label : table_, std::string(text));
}

void RecordFile::hold(long seconds) { holdArmed_ = seconds < 0 ? 0 : seconds; }

Status RecordFile::release() {
    holdArmed_ = -1;
    dropHold();
    return succeed();
}

void RecordFile::dropHold() {
    if (heldRowid_ != 0 && !exclusive_) {
        if (RecordHolds *h = ds_.backend().existingThreadHolds(ds_))
            h->release(fileNumber_, heldRowid_);
    }
    heldRowid_ = 0;
}

void RecordFile::holdWritten(const Connection &c) {
    if (heldRowid_ != 0 && !exclusive_ && c.frameDepth > 0) {
        if (RecordHolds *h = ds_.backend().existingThreadHolds(ds_))
            h->keepUntilFrameEnds(fileNumber_, heldRowid_);
        heldRowid_ = 0;
        return;
    }
    dropHold();
}

Status RecordFile::takeHold(Connection &c, std::int64_t rowid) {
    leaveSnapshot(c);   // what is held is read as it stands
    long seconds = holdArmed_ > 0 ? holdArmed_ : holdCeiling;
    holdArmed_ = -1;
    if (heldRowid_ != rowid)
        dropHold();
    if (!exclusive_) {
        Status s;
        RecordHolds *h = ds_.backend().threadHolds(ds_, &s);
        if (!h)
            return s;
        Status why;
        bool taken = h->tryTake(fileNumber_, rowid, why);
        if (!taken && why.ok()) {
            // In a frame we have the database: whoever holds the record
            // outside one and waits for the database gives up, rather than
            // wait for us while we wait for it.
            // The mark is asked again at each try: on the server the
            // holder's look at it takes it for a moment, and a mark refused
            // then and never asked again left both waiting out time-outs.
            const bool inFrame = c.frameDepth > 0;
            taken = waitUntil(
                        [&] {
                            if (inFrame) {
                                h->want(fileNumber_, rowid, true);
                                c.link().keepAlive();
                            }
                            return h->tryTake(fileNumber_, rowid, why) || !why.ok();
                        },
                        seconds * 100) &&
                    why.ok();
            if (inFrame)
                h->want(fileNumber_, rowid, false);
            if (!taken)
                h->gaveUp(fileNumber_, rowid);
        }
        // No one else has the record: the holds could not be asked.
        if (!why.ok())
            return tevo::record(std::move(why), table_);
        if (!taken)
            return fail(ErrorCode::RecordHeld, table_,
                        "another user held the record for more than " + std::to_string(seconds) + " seconds");
    }
    heldRowid_ = rowid;
    // The record may have changed while we waited: read it again under the
    // hold. Inside a transaction of this connection's it cannot have: the
    // transaction holds the write lock, so no other connection has
    // committed since the read.
    if (c.inTransaction())
        return {};
    Status s = byPosition(c, rowid, "the record was deleted by another user", false);
    if (!s.ok())
        dropHold();
    return s;
}

Status logout(long timeoutSeconds, std::initializer_list<RecordFile *> files) {
    const DataSet *ds = nullptr;
    for (RecordFile *f : files) {
        if (!f->isOpen())
            return fail(ErrorCode::FileNotOpen, f->name().empty() ? f->declaration().label : f->name());
        if (ds && ds->id() != f->dataSet().id())
            return fail(ErrorCode::BadRequest, f->name(), "a frame covers the files of one data set");
        ds = &f->dataSet();
    }
    if (!ds)
        return fail(ErrorCode::BadRequest, "", "a frame needs at least one file");
    return logout(*ds, timeoutSeconds);
}

} // namespace tevo
