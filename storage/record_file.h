// A record file of a data set: one table, its record buffer and memos, its
// read position, its record hold and its callbacks.
//
// A RecordFile object is one open of the file; a file shared by several
// logical threads uses the calling thread's connection and hold locks on
// every operation. Invariants:
//   - every operation returns a Status and records it as the thread's last
//     error; reads that fail leave the buffer as it was;
//   - the walk position is the key values and rowid of the last record
//     read by NEXT or PREVIOUS (or the SET point), never a cursor: writes of
//     any kind do not disturb it, and a record whose walked key this file
//     changed by PUT is not met again in the same walk;
//   - records are read ahead in small batches that are dropped whenever
//     the connection or the database has changed since;
//   - a hold is armed by hold(), taken by the next read (retrying with
//     yields until its time-out, then RecordHeld), and released by PUT,
//     DELETE, release(), the next held read, or close; one hold at a time;
//     a hold on a record written inside a frame is kept by the thread until
//     the frame ends, so nobody reads it as last committed meanwhile;
//   - an auto-numbered key gets highest + 1 inside the insert's own
//     transaction, so no number is handed out twice and nothing is written
//     before the insert.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "storage/callbacks.h"
#include "storage/dataset.h"
#include "storage/declaration.h"
#include "storage/key_sql.h"
#include "storage/record_codec.h"
#include "storage/schema.h"

namespace tevo {

class RecordFile {
public:
    // Holds asked for without a time-out wait at most this long.
    static constexpr long kHoldCeilingSeconds = 30;
    static constexpr long kNoTimeout = 0;

    RecordFile(const DataSet &ds, const FileDecl &decl);   // both outlive the file
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // --- opening
    // name: the table's name; empty for the declaration's default name.
    Status open(OpenMode mode = OpenMode::Shared, std::string_view name = {});
    Status close();
    bool isOpen() const { return open_; }
    bool isExclusive() const { return exclusive_; }
    // Makes the table when missing (an existing one must match).
    Status create(std::string_view name = {});
    // "Recover=n", "QUICKSCAN=on|off", "FILEBUFFERS=n"; others are refused.
    Status option(std::string_view text);
    void createWhenMissing(bool on) { createWhenMissing_ = on; }
    const std::string &name() const { return table_; }
    const FileDecl &declaration() const { return decl_; }
    const DataSet &dataSet() const { return ds_; }

    // --- the record buffer and memos
    std::uint8_t *record() { return buffer_.data(); }
    std::size_t recordSize() const { return buffer_.size(); }
    std::string &memo(int i) { return memos_.at(std::size_t(i)); }
    void clearRecord();   // blanks and zeros, memos empty
    // Whether reads bring the memos (on by default); a PUT after a read
    // without memos leaves the stored memos as they were.
    void readMemos(bool on) { readMemos_ = on; }

    // --- positioning and reading (key: index in the declaration; -1 = file order)
    Status setStart(int key = -1);
    Status setEnd(int key = -1);
    // At the values of the key's first `parts` components in the buffer
    // (-1: all): NEXT reads the first record at or after them, PREVIOUS the
    // last at or before them.
    Status setAt(int key, int parts = -1);
    // After (NEXT) / before (PREVIOUS) the record at this position, in file order.
    Status setAtPosition(std::int64_t rowid);
    Status next();
    Status previous();
    // The record whose key equals the buffer's values (the first in key
    // order when the key allows duplicates).
    Status get(int key);
    Status getPosition(std::int64_t rowid);
    std::int64_t position() const { return current_; }   // of the last record read or added
    Status records(std::int64_t &count);

    // --- writing
    Status add();
    Status put();
    Status remove();
    Status empty();   // exclusive opens only

    // --- auto-numbering: clears the buffer and gives the auto-numbered key
    // its provisional number; the insert keeps it when still free.
    Status prime();
    void cancelAutoNumber() { primed_ = false; }

    // --- holds; seconds 0 = no time-out of the caller's own (the ceiling applies)
    void hold(long seconds);
    Status release();
    bool holding() const { return heldRowid_ != 0; }
    static void setHoldCeiling(long seconds);

    // --- callbacks
    CallbackList &callbacks() { return callbacks_; }

    // For views: a read made elsewhere becomes this file's current record
    // (as if read here); an operation run as one view operation for the
    // callbacks; the terms of a key, the codec, and the table.
    void adoptRecord(std::int64_t rowid);
    Status viewOperation(FileOp op, const std::function<Status()> &work);
    const std::vector<OrderTerm> &terms(int key) const;
    const RecordCodec &codec() const { return codec_; }
    Connection *connection(Status &s);

private:
    // Where a row was read: the connection and its generation, taken only
    // inside a frame (0: outside one). While the connection is still in
    // that frame at that generation, nothing has been written or undone on
    // it since and no other connection can commit, so the stored row is
    // the one read.
    struct ReadStamp {
        std::uint64_t connection = 0, generation = 0;
    };
    struct Row {
        std::int64_t rowid = 0;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> memos;
        ReadStamp stamp;
    };
    enum class Place : std::uint8_t { Start, End, At, After };
    struct Walk {
        int key = -1;
        Place place = Place::Start;
        std::vector<Cell> values;   // At: the first `parts` terms; After: all terms
        int parts = 0;
        std::int64_t rowid = 0;
        bool rowidToo = false;      // At in file order: the rowid is the point
        // The first terms the SET held (At with parts), until the walk
        // steps past the rows equal on them: read-ahead stops there.
        int prefix = 0;
    };
    struct Batch {
        std::vector<Row> rows;
        std::size_t next = 0;
        bool backward = false;
        bool exhausted = false;
        // Every row past the walk's place that is equal on the SET's prefix
        // is in the batch: the next read starts past the prefix.
        bool prefixRead = false;
        ReadAheadStamp stamp;   // see ownChanges
        void drop() { rows.clear(); next = 0; stamp.clear(); exhausted = false; prefixRead = false; }
    };
    // The SQL of the table's own statements, made when it is opened under a
    // new name.
    struct Texts {
        std::string insert, count, deleteRow, deleteAll, highest, autoTaken, keyValues;
        std::string byPosition[2];   // without, with memos
    };
    // All of the above that a declaration gives under one table name in one
    // dialect, shared through the declaration's slot.
    struct Derived;

    Status needOpen() const;
    Status step(bool backward);
    Status fillBatch(Connection &c, bool backward, bool pastPrefix);
    bool batchValid(Connection &c, bool backward);
    std::uint64_t ownChanges(Connection &c) const;
    const std::vector<std::string> &selectSql(int key, int parts, bool withRowid, bool backward, bool inclusive);
    std::string columnList(bool memos) const;
    void makeTexts();
    // The UPDATE that sets the record columns marked '1' in `changed` (one
    // per column), then the memos or none. When it cannot keep another
    // text, it sets every column and marks them so in `changed`.
    const std::string &updateSql(std::string &changed, bool memos);
    // Which columns the buffer may change against the stored row: all of
    // them but the key components it keeps, or, for a row read in this
    // frame with nothing written since, exactly those whose bytes differ.
    Status changedColumns(Connection &c, std::string &changed);
    Status keptPut();
    Status readRow(Connection &c, Statement &s, Row &row);
    void useRow(Row &row);
    void setWalk(int key, Place place);
    Status takeHold(Connection &c, std::int64_t rowid);
    Status takeOne(Connection &c, Query &q, const std::string &notFound, bool mayHold);
    Status byPosition(Connection &c, std::int64_t rowid, const std::string &notFound, bool mayHold);
    // Runs body on this thread's connection once the file is open.
    Status withConnection(const std::function<Status(Connection &)> &body);
    // Runs body in a write scope on the record last read.
    Status writeCurrent(const char *what, const std::function<Status(Connection &)> &body);
    void dropHold();
    // After a write of the held record: inside a frame the hold is kept
    // until the frame ends, outside one it goes.
    void holdWritten(const Connection &c);
    Status nameDuplicate(Connection &c, Status s);
    Status numberAutoKey(Connection &c);
    std::int64_t highestAuto(Connection &c, Status &s);
    Status checkMemos();
    Status ensure(bool create, std::string_view name);
    // Finds or makes the table of the name ensure settled.
    Status findTable(bool create);
    Status dispatch(FileOp op, CallbackParams params, const std::function<Status()> &work);
    Status insertRow(Connection &c);
    Status deleteWhere(Connection &c, const std::string &sql, std::int64_t rowid);

    const DataSet &ds_;
    const FileDecl &decl_;
    RecordCodec codec_;
    bool derived_ = false;                        // codec_, terms_, autoKey_, keyColumns_ made
    std::vector<int> keyColumns_;                 // columns that are components of a key
    TableDefinition definition_;                  // of table_ (empty name: none yet)
    Texts texts_;
    std::map<std::pair<std::string, bool>, std::string> updateSql_;
    std::vector<std::vector<OrderTerm>> terms_;   // per key; index keys+0 = file order (empty)
    std::string table_;
    std::int64_t fileNumber_ = 0;
    bool open_ = false, exclusive_ = false, createWhenMissing_ = true, readMemos_ = true;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::string> memos_;
    bool memosLoaded_ = false;
    Walk walk_;
    Batch batch_;
    int batchSize_ = 8;
    std::unordered_set<std::int64_t> movedInWalk_;
    std::int64_t current_ = 0;
    std::vector<std::uint8_t> currentBytes_;   // the record as last read, to see key changes
    ReadStamp currentStamp_;                   // where currentBytes_ was read (see ReadStamp)
    long holdArmed_ = -1;                      // seconds; -1 = not armed
    std::int64_t heldRowid_ = 0;
    std::unique_ptr<OpenClaim> claim_;
    bool primed_ = false;
    std::int64_t primedNumber_ = 0;
    int autoKey_ = -1;
    CallbackList callbacks_;
    std::map<std::tuple<int, int, bool, bool, bool, bool>, std::vector<std::string>> sqlCache_;
};

// A frame over files of one data set: LOGOUT(seconds, files...).
Status logout(long timeoutSeconds, std::initializer_list<RecordFile *> files);

} // namespace tevo
