// A view: the rows of a primary file, with records of other files joined
// by key, in the order of a key or of an order text, within a key range,
// passing a filter; read forward and backward, a batch of rows at a time.
//
// Invariants:
//   - the order is always total: its terms, then the primary rowid; the
//     terms are fields of the primary file (a key's components, or the
//     order text's fields with "-" for descending and UPPER() for an order
//     that ignores case); rows that tie on every term run by the rowid the
//     way the index that serves the order is walked (tiesDescend in
//     storage/order_index.h), so an order and its reverse list the same
//     rows in reverse, and each reads through its index alone;
//   - the position is the order values and rowid of the last row read, so
//     reading goes on correctly after writes anywhere;
//   - rows read ahead are dropped once this connection changes anything
//     or another connection commits (see ReadAheadStamp), checked once a
//     read step; rows read inside the read snapshot still open stand
//     without asking (no commit reaches it; a write of this connection
//     ends it);
//   - a pass that reads on gets batches twice as large each time it uses
//     one up; a batch dropped before it was used up makes the next one
//     as large as what was used of it, so a pass that writes as it goes
//     reads little more than it uses;
//   - a joined file's buffer holds the record matching the row, or is
//     cleared when there is none (an outer join); an inner join drops the
//     row instead;
//   - the range is fixed when the view is reset: the order's terms before
//     the ranged field take the primary buffer's values then; a field
//     between bounds compares them as its term compares (its collation,
//     its direction ignored), in the SQL of every read, so rows outside
//     are never read;
//   - the filter is evaluated by the expression evaluator on every row with
//     all buffers filled; it is the only judge of a row;
//   - each read is one view operation for the primary file's callbacks.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/expr/expr.h"
#include "runtime/values/bind.h"
#include "storage/record_file.h"

namespace tevo {

class View {
public:
    // The rows the first read after a reset or a jump fetches: the rows
    // asked for and those read ahead with them.
    static constexpr int kFirstBatch = 32;

    explicit View(RecordFile &primary);
    ~View();
    View(const View &) = delete;
    View &operator=(const View &) = delete;

    // The key `key` of `file` equals the fields named in `from` (fields of
    // the primary file or of a file joined before), component by component.
    Status join(RecordFile &file, int key, const std::vector<std::string> &from, bool inner = false);
    Status orderByKey(int key);
    // "UPPER(JOB:DESCRIPTION),-JOB:CUSTOMER"; empty for record order. An
    // order of more fields than the back end takes (Dialect::orderTerms) is
    // refused with BadRequest, saying so. `rangeField` and `rangeBetween`:
    // the range the view will be given (range below), if any, so the order
    // reads through the one index that serves it either way within it.
    Status order(std::string_view text, std::string_view rangeField = {}, bool rangeBetween = false);
    // The order's terms before `field` keep their buffer values;
    // `field` equals `limit` (or, without one, its own buffer value).
    Status range(std::string_view field, const Value &limit);
    Status range(std::string_view field);
    // ...or `field` lies between `low` and `high` (nullopt: open), bounds
    // included; a low bound above the high one holds nothing.
    Status range(std::string_view field, std::optional<Value> low, std::optional<Value> high);
    // The filter; `outer` names the caller's variables.
    Status filter(std::string_view text, const Bindings *outer = nullptr);

    const std::string &orderText() const { return orderText_; }
    const std::string &filterText() const { return filterText_; }
    // The field ("PRE:NAME") each term of the order reads, in order.
    const std::vector<std::string> &orderFields() const { return termFields_; }

    // Back to the first row (or, fromEnd, behind the last).
    Status reset(bool fromEnd = false);
    // Positions at the first `parts` order values held in the primary
    // buffer (-1: all of them and the primary's record position): the next
    // row read forward is the first at or after them.
    Status setAt(int parts = -1);
    Status next();
    Status previous();
    // The next read ahead holds at most `rows` rows (a reader that wants no
    // more, such as a page of a list), the ones after it a full batch.
    void readAhead(int rows) { nextBatch_ = rows; }
    // Rows within range, joins and filter.
    Status records(std::int64_t &count);

private:
    struct Joined {
        RecordFile *file;
        int key;
        std::vector<std::string> fromExprs;
        bool inner;
    };
    struct Row {
        std::vector<std::vector<std::uint8_t>> bytes;   // primary, then each joined file
        std::vector<bool> present;
        std::vector<std::string> memos;                  // the primary's
        std::vector<std::int64_t> joinedRowids;          // each joined file's row, 0 for none
        std::int64_t rowid = 0;
    };

    Status step(bool backward);
    Status fill(Connection &c, bool backward);
    // `previous`, the row read before in the same read, lends its joined
    // records to a row joined to the same ones.
    Status decode(Connection &c, Statement &s, Row &row, const Row *previous);
    void use(const Row &row);
    bool passes();
    std::string baseSql() const;
    std::string termsOfField(std::string_view label, bool upper, std::string &error);
    // The range's conditions on the first terms and on the bounded term,
    // parameters from ?1; their values bound to `q` from `i` on.
    std::string rangeCondition() const;
    void bindRange(Query &q, int &i) const;
    int rangeParams() const { return int(rangeValues_.size() + boundCells_.size()); }
    int fieldOwner(std::string_view label, int &field) const;
    void rebuildBindings();
    Status operation(FileOp op, const std::function<Status()> &work);

    RecordFile &primary_;
    std::vector<Joined> joins_;
    std::vector<OrderTerm> terms_;
    std::vector<std::string> termFields_;   // the field of each term
    int orderKey_ = -1;
    // Rows that tie on every term come by falling rowid: the order's index
    // is walked backward for it (see tiesDescend in storage/order_index.h).
    bool tiesDescend_ = false;
    std::string orderText_, filterText_;
    std::string filterSql_;   // the filter's terms SQL decides (see filter_sql.h)
    std::string rangeField_;
    std::unique_ptr<Value> rangeLimit_;
    std::vector<Cell> rangeValues_;   // fixed at reset
    bool rangeBetween_ = false;       // rangeField_ between the bounds below
    std::optional<Value> rangeLow_, rangeHigh_;
    // Fixed at reset: the bounded term's low and high cells, present ones
    // only (boundIsLow_ says which each is).
    std::vector<Cell> boundCells_;
    std::vector<bool> boundIsLow_;
    Bindings bindings_;
    std::unique_ptr<Expression> filter_;
    const Bindings *outer_ = nullptr;

    // Position: Start/End, or At the first `atParts` values (+ rowid), or After a row.
    enum class Place : std::uint8_t { Start, End, At, After } place_ = Place::Start;
    std::vector<Cell> values_;
    int atParts_ = 0;
    bool atRowid_ = false;
    std::int64_t rowid_ = 0;
    std::vector<Row> batch_;
    std::vector<Row> spare_;   // rows of earlier batches, their storage reused
    std::vector<std::string> joinedSql_;   // each joined file's read by its row
    std::size_t batchNext_ = 0;
    bool batchBackward_ = false, batchEnded_ = false, batchValid_ = false;
    int nextBatch_ = 0;   // the size of the next batch; 0 a full one
    int fullBatch_ = 0;   // a full batch now: it grows while a pass reads on
    ReadAheadStamp batchStamp_;   // over this connection's generation
    // The read snapshot the batch was read in (0: none) and the
    // connection's generation then.
    std::uint64_t batchSnapshot_ = 0, batchGeneration_ = 0;
    bool batchHolds(Connection &c) const;
    // Joined records read inside the snapshot `joinKeptSnapshot_` (0: none
    // kept) at the generation `joinKeptGeneration_`, per joined file by row
    // id; a record of a snapshot is the same however often it is read.
    std::vector<std::unordered_map<std::int64_t, std::vector<std::uint8_t>>> joinKept_;
    std::uint64_t joinKeptSnapshot_ = 0, joinKeptGeneration_ = 0;

    // The texts of the batch reads, made once per shape of read (start,
    // rowid, direction, inclusion, range) until the view's definition or
    // range changes: building them is most of a batch's cost otherwise, and
    // a text kept in place is found among the prepared statements at once.
    std::map<std::array<int, 5>, std::vector<std::string>> readTexts_;
    void dropReadTexts() { readTexts_.clear(); }
    // What the buffers held before a step, to put back when it finds no row.
    std::vector<std::vector<std::uint8_t>> stepSaved_;
};

} // namespace tevo
