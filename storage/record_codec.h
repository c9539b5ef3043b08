// Moving a packed record between its buffer and its table's columns.
//
// The columns are the declaration's fields in declared order: a GROUP with
// members is stored through its members (one without members as a BLOB),
// each array element is a column "NAME_1".."NAME_n", then one TEXT column
// per memo. Whole numbers are INTEGER, REAL is REAL, a DECIMAL(w,p) is its
// value scaled by 10^p as a 64-bit integer, STRING and CSTRING are UTF-8
// TEXT without trailing blanks (padded again on read). A stored value that
// does not fit its field is refused on read, never cut or wrapped. How a
// column is declared is the back end's dialect's (Dialect::columnDefinition).
//
// A back end's statement moves a whole record through readRecordFrom and
// bindRecordTo (storage/record_codec_rows.h) over its own concrete row, so
// the codec is one for every back end and its loop over the columns costs
// no call through the seam.
//
// A Cell is one column's value outside any statement: the key values a
// keyset read continues from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/dataset.h"
#include "storage/declaration.h"

namespace tevo {

struct Column {
    std::string name;
    FieldType type = FieldType::Long;
    std::uint32_t offset = 0, size = 0;
    std::uint8_t places = 0;
    int field = -1;              // index in the layout; -1 for a memo
};

// The column's declared type ("DECIMAL_INT(9,2)", "STRING_TEXT(20)"...),
// which tells its field's type, size and places: every back end stores it
// with the column, so a table made for another declaration is refused.
std::string declaredType(const Column &c);

struct Cell {
    enum class Kind : std::uint8_t { Int, Real, Text, Blob };
    Kind kind = Kind::Int;
    std::int64_t i = 0;
    double d = 0;
    std::string s;               // UTF-8 text or blob bytes
    bool operator==(const Cell &) const = default;
};

class RecordCodec {
public:
    RecordCodec() = default;
    explicit RecordCodec(const FileDecl &decl);

    const std::vector<Column> &columns() const { return columns_; }
    int recordColumns() const { return recordColumns_; }   // memos follow them
    // The column of a single (non-array) field of the layout, or -1.
    int columnOfField(int field) const;

    // Binds the record's columns to parameters first.. of the query; with
    // `only`, just the columns marked '1' there, to parameters in turn.
    void bindRecord(Query &q, int first, const std::uint8_t *rec, const char *only = nullptr) const {
        q.get().bindRecord(*this, first, rec, only);
    }
    // Reads the record's columns from result columns first.. into rec.
    Status readRecord(Statement &s, int first, std::uint8_t *rec, std::string_view file) const {
        return s.readRecord(*this, first, rec, file);
    }
    // Appends the memos from result columns first.. (UTF-8 to Latin-1).
    Status readMemos(Statement &s, int first, std::vector<std::string> &out, std::string_view file) const;
    // The same over a back end's own row and binder (record_codec_rows.h).
    template <class Binder>
    void bindRecordTo(Binder &b, int first, const std::uint8_t *rec, const char *only = nullptr) const;
    template <class Row>
    Status readRecordFrom(Row &row, int first, std::uint8_t *rec, std::string_view file) const;

    Cell cellOf(int column, const std::uint8_t *rec) const;
    // Writes a cell into the record as the column's field (false when it
    // does not fit).
    bool putCell(int column, const Cell &c, std::uint8_t *rec) const;

    static void bindCell(Query &q, int i, const Cell &c);
    static Cell readCell(Statement &s, int col);
    template <class Row>
    static Cell readCellFrom(Row &row, int col);

private:
    std::vector<Column> columns_;
    std::vector<int> fieldColumn_;
    int recordColumns_ = 0;
};

} // namespace tevo
