// cFilterBase: the query builder's model (the rows of a query and the
// columns its owner offers) and the generator that turns the rows into one
// filter text, in the SQL dialect (USESQL 1) or in the runtime's filter
// language (USESQL 0, runtime/expr/expr.h).
//
// A row names a column by its name shown, an operator by its name shown, a
// value as typed and a connector ("AND", "AND (...", "...) AND", "OR",
// "OR (...", "...) OR", "DONE", "...) DONE"). An operator is a template
// whose tokens ("[COL]", "[VAL]", "[V1]", "[V2]", "[MV]", "[MV,pic]",
// "[PIC,pic]", "[APP_PIC]") are replaced from the row and its column.
//
// Invariants:
//   - GenerateFilter answers 1 only for a sound text: every row known, its
//     condition not empty, its value safe for its column, the groups
//     balanced and only the last row terminated. Otherwise it answers 0,
//     SQLFILTERSTR is empty, nothing reaches the clipboard, and REASON says
//     which row failed and why;
//   - a value never leaves its literal: every value placed between single
//     quotes has its single quotes doubled, and a value compared with a
//     number column must be a number;
//   - nothing is cut: SQLFILTERSTR and each condition are as long as they
//     need to be;
//   - the class owns FILTERQ and COLFILTERQ (a column's COLNAME_SQL is an
//     ANY text freed with its entry); the operator lists belong to the
//     derived class, which must set COLOPEQREF and COLOPEEXQREF before
//     generating.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/anyvalue.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"

namespace tevo {

// The data types the generator tells apart; every other code is a number.
namespace FilterType {
inline constexpr std::int32_t Date = 4;
inline constexpr std::int32_t Time = 5;
inline constexpr std::int32_t Text = 18;
} // namespace FilterType

#pragma pack(push, 1)
// A row of FILTERQ.
struct FilterRow {
    String<25> COLUMN;       // the column's name shown
    String<25> OPERATOR;     // the operator's name shown
    String<128> VALUE;       // as the user typed it
    String<25> CONNECTION;   // one of the eight connectors
};
// A column of COLFILTERQ.
struct FilterColumn {
    String<25> COLNAME;           // the name shown; rows find their column by it
    AnySlot COLNAME_SQL;          // the name that replaces "[COL]", any length
    std::int32_t COLDATATYPE = 0; // FilterType; any other code is a number
    String<25> COLPICTURE;        // the column's display picture
    std::uint8_t CASESENSITIVE = 0;
};
// An entry of the general operator list.
struct FilterOperator {
    String<25> OPERATORUSER;   // the name shown
    String<100> OPERATOR;      // the template
};
// An entry of the type-specific operator list.
struct FilterOperatorEx {
    std::int32_t COLDATATYPE = 0;
    String<25> OPERATORUSER;
    String<100> OPERATOR;
};
#pragma pack(pop)

// The eight connectors as they are offered, in order.
std::array<std::string_view, 8> queryConnectors();
// Whether a row's connector ends the query ("DONE" or "...) DONE").
bool endsQuery(std::string_view connection);

RecordLayout filterRowLayout();
RecordLayout filterColumnLayout();
RecordLayout filterOperatorLayout();
RecordLayout filterOperatorExLayout();

class cFilterBase {
public:
    // Construct: both queues, empty.
    cFilterBase();
    // Destruct: the rows, the columns and their names for the text.
    virtual ~cFilterBase();
    cFilterBase(const cFilterBase &) = delete;
    cFilterBase &operator=(const cFilterBase &) = delete;

    // SQLFILTERSTR from every row; 1 when it is a sound filter text, 0 (and
    // REASON) otherwise.
    virtual std::uint8_t GenerateFilter();
    // The value list that replaces "[MV]": the items of `value`, each
    // quoted for text, date and time columns, joined by ",". `picture`
    // ("@d10" when omitted) writes the items of a date column in the SQL
    // dialect.
    virtual std::string GenerateSet(std::string_view value, std::int32_t datatype,
                                    std::optional<std::string_view> picture = std::nullopt);
    // The condition of the current row (FILTERQ's buffer) over its column
    // (COLFILTERQ's buffer) and operator (COLOPEQREF's buffer); "" when
    // the row yields none. A refused value leaves REASON set.
    virtual std::string ParseAndReplace();
    // Empties the query: SAVED 0, ISNEW 1.
    virtual void Reset();
    // Nothing here: stored queries are the derived class's.
    virtual void Save(std::string_view name);
    virtual void SaveAs(std::string_view name);
    // CASESENSITIVE of every column.
    virtual void SetCaseSensitive(std::uint8_t flag);
    virtual int Load();

    TypedQueue<FilterRow> FILTERQ{filterRowLayout()};
    TypedQueue<FilterColumn> COLFILTERQ{filterColumnLayout()};
    TypedQueue<FilterOperator> *COLOPEQREF = nullptr;       // not owned
    TypedQueue<FilterOperatorEx> *COLOPEEXQREF = nullptr;   // not owned
    String<50> USERID;
    String<50> APPID;
    String<50> PROCID;
    String<50> QUERYNAME;
    std::uint8_t SAVED = 0;
    std::uint8_t ISNEW = 0;
    std::uint8_t USESQL = 0;
    std::uint8_t COPYTOCB = 0;
    std::string SQLFILTERSTR;   // the last filter text; "" after a refusal
    // Why the last GenerateFilter answered 0, naming the row ("" when it
    // answered 1, or the query was empty), for the owner to show.
    std::string REASON;
};

} // namespace tevo
