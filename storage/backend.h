// The seam between the record-file layer and the database that keeps a
// data set: what differs between database products, and nothing else.
//
// A Backend serves one data set: it makes the connections of its logical
// threads, owns the SQL dialect, the record holds and the open claims. A
// BackendConnection runs statements; a Statement is one prepared
// statement with its bound values and the row it stands on. The record
// codec, keys, views, the filters handed to SQL, the statement cache and
// the error table are the layer's own and shared by every back end.
//
// Invariants every back end keeps:
//   - statements are written with parameters "?N" (numbered from 1); a
//     back end whose server spells them otherwise rewrites them when it
//     prepares;
//   - every row has a whole-number id (the dialect's rowId column) that
//     is unique in its table, never changes and is never 0; after an
//     INSERT steps Done, lastInsertRowId() gives the new row's;
//   - text is UTF-8 and stays where it was bound in place until the
//     statement is finished; bytes() of a column stay valid until the next
//     step, reset or finish of the statement;
//   - a failed step leaves the failure to failure(), which records it as
//     the thread's last error; a unique key refused is DuplicateKey;
//   - dataVersion() moves on whenever another connection commits, and
//     schemaVersion() whenever any table or index changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/errors.h"

namespace tevo {

class Connection;
class DataSet;
class RecordCodec;
struct Column;
struct OrderTerm;
struct TableDefinition;
struct TableState;

enum class StepResult : std::uint8_t { Row, Done, Failed };

// What the statements of a data set's connections read while a caller
// counts it (countReads in storage/dataset.h): the rows the database handed back, and where the
// back end can tell, the sorts it made for them and the rows it stepped
// through walking a whole table or index. A read through an index that
// serves its order makes no sort, and walks no further than the rows it
// hands back.
struct ReadCount {
    long rows = 0;
    long sorts = 0;
    long scanned = 0;
};
enum class ColumnKind : std::uint8_t { Null, Int, Real, Text, Blob };

class Statement {
public:
    virtual ~Statement() = default;
    virtual void bind(int i, std::int64_t v) = 0;
    virtual void bind(int i, double v) = 0;
    virtual void bindText(int i, std::string_view utf8) = 0;
    // Text that stays where it is, unchanged, until finish(): no copy.
    virtual void bindTextInPlace(int i, std::string_view utf8) = 0;
    virtual void bindBlob(int i, const void *p, int n) = 0;
    virtual StepResult step() = 0;
    // The failure of the last step, recorded as the thread's last error.
    virtual Status failure(std::string_view file) = 0;
    // Ready to step again, bindings kept.
    virtual void reset() = 0;
    // Done with: reset, bindings cleared.
    virtual void finish() = 0;

    virtual std::int64_t integer(int col) = 0;
    virtual double real(int col) = 0;
    virtual std::string_view bytes(int col) = 0;
    virtual ColumnKind kind(int col) = 0;

    // A whole record in one call each way: a read or write of a row costs
    // one call through the seam, its columns none. With `only` ('1' per
    // column to bind), the chosen columns take parameters first.. in turn.
    virtual void bindRecord(const RecordCodec &codec, int first, const std::uint8_t *rec,
                            const char *only = nullptr) = 0;
    virtual Status readRecord(const RecordCodec &codec, int first, std::uint8_t *rec, std::string_view file) = 0;
};

// The stored definition of a table: its own, and its indexes' by upper-case
// name, in the texts the back end's dialect writes them.
struct StoredTable {
    std::string tableSql;   // empty: no such table
    std::vector<std::pair<std::string, std::string>> indexes;
};

class BackendConnection {
public:
    virtual ~BackendConnection() = default;
    // Opens on the data set; `owner` is the layer's connection this one
    // serves (its busy limit rules the waits).
    virtual Status open(const DataSet &ds, Connection &owner) = 0;
    // nullptr with the failure recorded when the text does not prepare.
    virtual std::unique_ptr<Statement> prepare(const std::string &sql, std::string_view file) = 0;
    // Runs statements without results.
    virtual Status exec(const char *sql, std::string_view file) = 0;
    virtual bool inTransaction() = 0;
    virtual std::int64_t lastInsertRowId() = 0;
    // Rows changed by the last statement that wrote.
    virtual std::int64_t changes() = 0;
    // -1 when they cannot be read.
    virtual std::int64_t dataVersion() = 0;
    virtual std::int64_t schemaVersion() = 0;
    virtual Status storedTable(const std::string &table, StoredTable &out) = 0;
    // Finds the table matching its definition (or with `make`, makes what
    // is missing) and its file number; a missing table without `make` is
    // FileNotFound. By default the stored texts (storedTable) are compared
    // with the definition's (storage/schema.cpp).
    virtual Status checkOrMakeTable(Connection &owner, const TableDefinition &def, bool make, TableState &state);
    // Counts this connection's commits into *counter (nullptr: no longer).
    virtual void countCommits(long *counter) = 0;
    // Before the connection is closed with its thread's others: what is
    // open is rolled back, and what its frames kept held is let go.
    virtual void closing() = 0;
    // Its thread has ended: whether it may wait for another logical thread
    // of the process (nothing open on it, no statement left running, what
    // it kept for its thread alone let go). No by default: a back end whose
    // sessions keep state of their own closes it with its thread.
    virtual bool release() { return false; }
    // Whether a connection kept since it was released still reads the data
    // set's database, so another thread may take it.
    virtual bool stillCurrent() { return false; }
    // Its thread waits, inside a frame, for something another holds: a
    // back end that ends sessions idle in a transaction is told this one
    // still lives. Nothing by default.
    virtual void keepAlive() {}
};

// The texts of SQL that differ between databases. Terms and names come
// quoted; every answer is SQL text.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual std::string_view rowId() const = 0;
    // A key or order term over a column: compared ignoring letter case and
    // trailing blanks when caseFree; `text` when the column holds text.
    virtual std::string keyTerm(const std::string &column, bool caseFree, bool text) const = 0;
    // A value (a parameter or expression) compared with a key term.
    virtual std::string keyValue(const std::string &value, bool caseFree) const = 0;
    // A column compared as stored, letter case counted, and kept from
    // choosing the index (the view's order chooses it).
    virtual std::string exactText(const std::string &column) const = 0;
    virtual std::string unindexed(const std::string &column) const = 0;
    // What follows a table in FROM to read it through the index.
    virtual std::string indexHint(const std::string &index) const = 0;
    virtual std::string columnDefinition(const Column &c) const = 0;
    virtual std::string createIndex(const std::string &index, const std::string &table,
                                    const std::vector<OrderTerm> &terms, bool unique) const = 0;
    // A frame (the write lock had at once) and a read snapshot.
    virtual const std::string &beginFrame() const = 0;
    virtual const std::string &beginSnapshot() const = 0;
    // A read that fixes the snapshot just begun.
    virtual const std::string &takeSnapshot() const = 0;
    // The highest value of a whole-number column, 0 in an empty table.
    virtual std::string highest(const std::string &table, const std::string &column) const = 0;
    // Gives a table (?1) the next file number and answers it as a row.
    virtual const std::string &numberFile() const = 0;
    // A row when an index of the name (?1) exists, none otherwise.
    virtual const std::string &indexExists() const = 0;
    // A row naming each index of the table (?1).
    virtual const std::string &tableIndexes() const = 0;
    // How many filter terms ANDed in one statement the back end takes; the
    // evaluator alone judges those past it.
    virtual std::size_t filterTerms() const = 0;
    // The most fields an order may name; a longer order is refused.
    virtual std::size_t orderTerms() const = 0;
    // How many indexes of orders no key serves a table keeps beside its
    // keys; 0 when none is made and the back end sorts.
    virtual std::size_t orderIndexes() const = 0;
    // Whether a table name (upper case) is the database's own (the layer's
    // own "TEVO_FILES" is refused apart).
    virtual bool reservedTable(const std::string &upperName) const = 0;
};

// A logical thread's record holds in one data set, seen by every other
// holder of any process or workstation.
class RecordHolds {
public:
    virtual ~RecordHolds() = default;
    // True when the hold is now this thread's; false when another has it,
    // or, with `why` set, when the holds cannot be asked at all (the
    // database cannot be reached), which no wait for another mends.
    virtual bool tryTake(std::int64_t file, std::int64_t rowid, Status &why) = 0;
    // Marks the record as wanted by this thread's frame, or no longer. A
    // mark may fail for a moment; it is asked again at each try, and one
    // already made is left as it is.
    virtual void want(std::int64_t file, std::int64_t rowid, bool on) = 0;
    // The caller stopped waiting for the record without it.
    virtual void gaveUp(std::int64_t file, std::int64_t rowid) { (void)file, (void)rowid; }
    // Lets the hold go, unless a frame keeps it.
    virtual void release(std::int64_t file, std::int64_t rowid) = 0;
    virtual void keepUntilFrameEnds(std::int64_t file, std::int64_t rowid) = 0;
    // The thread's frame has ended: every hold it kept goes.
    virtual void frameEnded() = 0;
};

// How an open claims its file. Shared stands beside every shared open;
// Exclusive beside no other open, of this program or another;
// ProgramExclusive beside no open of another program, while this program's
// own shared opens go on: the program keeps its own threads apart (one
// user's windows that hold a file as a related file do not stop that user).
enum class OpenMode : std::uint8_t { Shared, Exclusive, ProgramExclusive };

// One open of a file, claimed as its mode says.
class OpenClaim {
public:
    virtual ~OpenClaim() = default;
    // False when another open's claim conflicts, or, with `why` set, when
    // the claims could not be asked at all (the database cannot be reached
    // or does not take connections now), which no other open causes.
    virtual bool take(std::int64_t file, OpenMode mode, Status &why) = 0;
    virtual void letGo() = 0;
    // Before each operation on the open file: true, with `why`, when the
    // claim no longer stands and work on the file must stop. A back end
    // whose claims can end behind the program's back (a server's session)
    // claims again what it can first; by default a claim lasts.
    virtual bool lost(Status &) { return false; }
};

class Backend {
public:
    virtual ~Backend() = default;
    // What errors of the data set as a whole are recorded on (a file back
    // end's database file), and its lock file ("" when it has none).
    virtual std::string databasePath(const std::string &folder) const = 0;
    virtual std::string lockPath(const std::string &folder) const = 0;
    virtual const Dialect &dialect() const = 0;
    virtual std::unique_ptr<BackendConnection> connect() = 0;
    // The current logical thread's holds, made on first use.
    virtual RecordHolds *threadHolds(const DataSet &ds, Status *status) = 0;
    // nullptr when the thread has taken none there.
    virtual RecordHolds *existingThreadHolds(const DataSet &ds) = 0;
    virtual std::unique_ptr<OpenClaim> openClaim(const DataSet &ds, Status &status) = 0;
    // "ok", or what the database finds wrong with itself.
    virtual std::string integrityCheck(const DataSet &ds) = 0;
    // Folds what the database keeps beside its files into them; only
    // while no connection of the process is open on the data set.
    virtual Status checkpoint(const DataSet &ds) = 0;
};

// The back end of a data set's folder: the server its "tevodata.ini"
// names, else the SQLite file "tevo.db" there.
std::unique_ptr<Backend> chooseBackend(const std::string &folder);

} // namespace tevo
