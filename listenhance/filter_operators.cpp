// The four operator tables of the query builder, encoded at compile time in
// the TDefaultOpe shape, and the decoder that reads them back.
//
// Invariants: each table's bytes are made from its list by one encoder, so
// a row can never be half-written; the decoder checks every length against
// what is left of the span and stops at the first row that does not fit.
#include "listenhance/filter_operators.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tevo {

namespace {

// One operator as written in the lists below. The views point at string literals, which lets the
// encoder read them while compiling. The order of the members is not the order of the bytes;
// encode decides that by shape.
struct OpeText {
    std::int32_t type;
    std::string_view name;
    std::string_view templ;
};

// The general rows carry type 0 and are not tied to a data type. Keep the name "Equal": FillColOpe
// looks for the exact text "[COL] = [VAL]", which these rows spell with other capitals, so a row
// dropped under this dialect gets its operator by that name.
constexpr OpeText kSqlGeneralRows[] = {
    {0, "Equal", "[Col] = [Val]"},
    {0, "Not Equal", "[Col] <> [Val]"},
    {0, "Greater Than", "[Col] > [Val]"},
    {0, "Not Greater Than", "[Col] <= [Val]"},
    {0, "Less Than", "[Col] < [Val]"},
    {0, "Not Less Than", "[Col] >= [Val]"},
    {0, "Greater or Equal", "[Col] >= [Val]"},
    {0, "Not Greater or Equal", "[Col] < [Val]"},
    {0, "Less or Equal", "[Col] <= [Val]"},
    {0, "Not Less or Equal", "[Col] > [Val]"},
    {0, "Begins With", "[Col] LIKE '[VAL]%'"},
    {0, "Not Begins With", "[Col] NOT LIKE '[VAL]%'"},
    {0, "Ends With", "[Col] LIKE '%[VAL]'"},
    {0, "Not Ends With", "[Col] NOT LIKE '%[VAL]'"},
    {0, "Contains", "[Col] LIKE '%[VAL]%'"},
    {0, "Not Contains", "[Col] NOT LIKE '%[VAL]%'"},
    {0, "Between", "[Col] BETWEEN [V1] AND [V2]"},
    {0, "Not Between", "[Col] NOT BETWEEN [V1] AND [V2]"},
    {0, "IN", "[Col] IN ([MV])"},
    {0, "Not IN", "[COL] NOT IN ([MV])"},
    {0, "Is Null", "[COL] IS NULL"},
    {0, "Not Null", "[COL] IS NOT NULL"},
};

// The text "[COL] = [VAL]" of the first row is compared letter by letter in FillColOpe, which
// takes that row's name as the operator for dropped values. Elsewhere [VAL] may stand inside
// quotes together with the "*" of a MATCH pattern, so there it is part of a longer literal.
constexpr OpeText kFilterGeneralRows[] = {
    {0, "Equal", "[COL] = [VAL]"},
    {0, "Not Equal", "[COL] <> [VAL]"},
    {0, "Greater Than", "[COL] > [VAL]"},
    {0, "Not Greater Than", "[COL] <= [VAL]"},
    {0, "Less Than", "[COL] < [VAL]"},
    {0, "Not Less Than", "[COL] >= [VAL]"},
    {0, "Greater or Equal", "[COL] >= [VAL]"},
    {0, "Not Greater or Equal", "[COL] < [VAL]"},
    {0, "Less or Equal", "[COL] <= [VAL]"},
    {0, "Not Less or Equal", "[COL] > [VAL]"},
    {0, "Begins With", "MATCH([COL], '[VAL]*')"},
    {0, "Not Begins With", "NOT MATCH([COL], '[VAL]*')"},
    {0, "Ends With", "MATCH([COL], '*[VAL]')"},
    {0, "Not Ends With", "NOT MATCH([COL], '*[VAL]')"},
    {0, "Contains", "MATCH([COL], '*[VAL]*')"},
    {0, "Not Contains", "NOT MATCH([COL], '*[VAL]*')"},
    {0, "Between", "INRANGE([COL], [V1], [V2])"},
    {0, "Not Between", "NOT INRANGE([COL], [V1], [V2])"},
    {0, "IN", "INLIST([COL], [MV]) <> 0"},
    {0, "Not IN", "NOT (INLIST([COL], [MV]) <> 0)"},
    {0, "Is Null", "NULL([COL]) = 1"},
    {0, "Not Null", "NULL([COL]) = 0"},
};

// Dates and times are compared as text. CONVERT style 111 gives yyyy/mm/dd and style 108 hh:mm:ss,
// both with leading zeros and the largest unit first, so the order of the texts is the order in
// time and > or BETWEEN work on them. The value must have the same form, which is why each quoted
// placeholder has a [PIC, ...] in front; change a style and its picture together.
constexpr OpeText kSqlTypedRows[] = {
    {FilterType::Date, "Equal", "CONVERT(char(15), [COL], 111) = '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Not Equal", "CONVERT(char(15), [COL], 111) <> '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Between", "CONVERT(char(15), [COL], 111) BETWEEN '[PIC, @d10][V1]' AND '[PIC, @d10][V2]'"},
    {FilterType::Date, "Not Between", "CONVERT(char(15), [COL], 111) NOT BETWEEN '[PIC, @d10][V1]' AND '[PIC, @d10][V2]'"},
    {FilterType::Date, "Greater Than", "CONVERT(char(15), [COL], 111) > '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Not Greater Than", "CONVERT(char(15), [COL], 111) <= '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Greater or Equal", "CONVERT(char(15), [COL], 111) >= '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Not Greater or Equal", "CONVERT(char(15), [COL], 111) < '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Less Than", "CONVERT(char(15), [COL], 111) < '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Not Less Than", "CONVERT(char(15), [COL], 111) >= '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Less or Equal", "CONVERT(char(15), [COL], 111) <= '[PIC, @d10][VAL]'"},
    {FilterType::Date, "Not Less or Equal", "CONVERT(char(15), [COL], 111) > '[PIC, @d10][VAL]'"},
    {FilterType::Date, "IN", "CONVERT(char(15), [COL], 111) IN ([MV])"},
    {FilterType::Date, "Not IN", "CONVERT(char(15), [COL], 111) NOT IN ([MV])"},
    {FilterType::Time, "Equal", "CONVERT(char(15), [COL], 108) = '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Not Equal", "CONVERT(char(15), [COL], 108) <> '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Between", "CONVERT(char(15), [COL], 108) BETWEEN '[PIC, @t04][V1]' AND '[PIC, @t04][V2]'"},
    {FilterType::Time, "Not Between", "CONVERT(char(15), [COL], 108) NOT BETWEEN '[PIC, @t04][V1]' AND '[PIC, @t04][V2]'"},
    {FilterType::Time, "Greater Than", "CONVERT(char(15), [COL], 108) > '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Not Greater Than", "CONVERT(char(15), [COL], 108) <= '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Greater or Equal", "CONVERT(char(15), [COL], 108) >= '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Not Greater or Equal", "CONVERT(char(15), [COL], 108) < '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Less Than", "CONVERT(char(15), [COL], 108) < '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Not Less Than", "CONVERT(char(15), [COL], 108) >= '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Less or Equal", "CONVERT(char(15), [COL], 108) <= '[PIC, @t04][VAL]'"},
    {FilterType::Time, "Not Less or Equal", "CONVERT(char(15), [COL], 108) > '[PIC, @t04][VAL]'"},
    {FilterType::Time, "IN", "CONVERT(char(15), [COL], 108) IN ([MV])"},
    {FilterType::Time, "Not IN", "CONVERT(char(15), [COL], 108) NOT IN ([MV])"},
};

// Date comparisons turn the value into a number with deformat and leave the column alone; time
// comparisons format the column and compare texts. Both ranges deformat their two bounds, and both
// IN forms format the column. [VAL] stands between quotes here but [V1], [V2] and [MV] do not, so
// the two kinds cannot be filled in alike. The text "Not Between" has parentheses because its OR
// would otherwise come apart when the row is joined to another by AND.
constexpr OpeText kFilterTypedRows[] = {
    {FilterType::Date, "Equal", "[COL] = deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Not Equal", "[COL] <> deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Greater Than", "[COL] > deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Not Greater Than", "[COL] <= deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Less Than", "[COL] < deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Not Less Than", "[COL] >= deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Greater or Equal", "[COL] >= deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Not Greater or Equal", "[COL] < deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Less or Equal", "[COL] <= deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Not Less or Equal", "[COL] > deformat('[VAL]', [APP_PIC])"},
    {FilterType::Date, "Between", "inrange([COL], deformat([V1], [APP_PIC]), deformat([V2], [APP_PIC]))"},
    {FilterType::Date, "Not Between", "not inrange([COL], deformat([V1], [APP_PIC]), deformat([V2], [APP_PIC]))"},
    {FilterType::Date, "IN", "INLIST(left(format([COL], [APP_PIC])), [MV]) <> 0"},
    {FilterType::Date, "Not IN", "NOT (INLIST(left(format([COL], [APP_PIC])), [MV]) <> 0)"},
    {FilterType::Time, "Equal", "format([COL], [APP_PIC]) = '[VAL]'"},
    {FilterType::Time, "Not Equal", "format([COL], [APP_PIC]) <> '[VAL]'"},
    {FilterType::Time, "Greater Than", "format([COL], [APP_PIC]) > '[VAL]'"},
    {FilterType::Time, "Not Greater Than", "format([COL], [APP_PIC]) <= '[VAL]'"},
    {FilterType::Time, "Less Than", "format([COL], [APP_PIC]) < '[VAL]'"},
    {FilterType::Time, "Not Less Than", "format([COL], [APP_PIC]) >= '[VAL]'"},
    {FilterType::Time, "Greater or Equal", "format([COL], [APP_PIC]) >= '[VAL]'"},
    {FilterType::Time, "Not Greater or Equal", "format([COL], [APP_PIC]) < '[VAL]'"},
    {FilterType::Time, "Less or Equal", "format([COL], [APP_PIC]) <= '[VAL]'"},
    {FilterType::Time, "Not Less or Equal", "format([COL], [APP_PIC]) > '[VAL]'"},
    {FilterType::Time, "Between", "inrange([COL], deformat([V1], [APP_PIC]), deformat([V2], [APP_PIC]))"},
    {FilterType::Time, "Not Between", "not inrange([COL], deformat([V1], [APP_PIC]), deformat([V2], [APP_PIC]))"},
    {FilterType::Time, "IN", "INLIST(left(format([COL], [APP_PIC])), [MV]) <> 0"},
    {FilterType::Time, "Not IN", "NOT (INLIST(left(format([COL], [APP_PIC])), [MV]) <> 0)"},
    {FilterType::Text, "Between", "[COL] >= [V1] AND [COL] <= [V2]"},
    {FilterType::Text, "Not Between", "([COL] < [V1] OR [COL] > [V2])"},
};

// Counts the bytes encode will write: 2 for the number of rows, then for each row 4 for the type
// and one length byte before each text. "Equal" with "[COL] = [VAL]" takes 4 + 1 + 5 + 1 + 13 =
// 24. The sum is the same for both shapes, as they differ only in order. It must agree with
// encode: too small a size does not compile, too large a one leaves zero bytes at the end.
template <std::size_t N>
consteval std::size_t encodedSize(const OpeText (&rows)[N])
{
    std::size_t size = 2;
    for (const OpeText &r : rows)
        size += 4 + 1 + r.name.size() + 1 + r.templ.size();
    return size;
}

// Size has to be named by the caller, since it comes from encodedSize and cannot be deduced from
// the rows as N is. Being consteval, the function leaves only finished bytes in the program.
template <std::size_t Size, std::size_t N>
consteval std::array<std::uint8_t, Size> encode(const OpeText (&rows)[N], OpeShape shape)
{
    static_assert(N <= 0xFFFF);
    std::array<std::uint8_t, Size> out{};
    std::size_t at = 0;
    auto u8 = [&](std::size_t v) { out[at++] = std::uint8_t(v & 0xFF); };
    // Lowest byte first, as OpeReader::code puts them together again. The shifts are done on the
    // unsigned value.
    auto code = [&](std::int32_t v) {
        const auto u = std::uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8)
            u8(u >> shift);
    };
    auto text = [&](std::string_view s) {
        // The length has a single byte, so 256 would be stored as 0 and every later row would be
        // read from the wrong place. A throw reached during constant evaluation stops the build,
        // so a template that is too long is found there.
        if (s.size() > 255)
            throw "a name or template longer than 255 characters";
        u8(s.size());
        for (char c : s)
            u8(std::uint8_t(c));
    };
    // The row count, low byte first: 22 rows give the bytes 22 and 0. The static_assert above
    // keeps it within these two bytes.
    u8(N);
    u8(N >> 8);
    for (const OpeText &r : rows) {
        // The type stands before the texts in one shape and after them in the other.
        // decodeDefaultOpe repeats this choice, so the two must be changed together.
        if (shape == OpeShape::TypeSpecific)
            code(r.type);
        text(r.name);
        text(r.templ);
        if (shape == OpeShape::General)
            code(r.type);
    }
    return out;
}

// The shape given here must be the one loadOperators decodes with: General for FilterOperator,
// TypeSpecific for FilterOperatorEx. The arrays live as long as the program, so the tables handed
// out by the functions at the end do not dangle.
constexpr auto kSqlGeneral = encode<encodedSize(kSqlGeneralRows)>(kSqlGeneralRows, OpeShape::General);
constexpr auto kFilterGeneral = encode<encodedSize(kFilterGeneralRows)>(kFilterGeneralRows, OpeShape::General);
constexpr auto kSqlTyped = encode<encodedSize(kSqlTypedRows)>(kSqlTypedRows, OpeShape::TypeSpecific);
constexpr auto kFilterTyped = encode<encodedSize(kFilterTypedRows)>(kFilterTypedRows, OpeShape::TypeSpecific);

// Reads the table a piece at a time; every read checks what is left.
class OpeReader {
public:
    explicit OpeReader(TDefaultOpe bytes) : bytes_(bytes) {}
    // Like the other reads, it returns false without moving at_ or touching its argument when too
    // little is left, so a failed read has no half result.
    bool u16(std::size_t &v)
    {
        if (left() < 2)
            return false;
        v = std::size_t(bytes_[at_]) | std::size_t(bytes_[at_ + 1]) << 8;
        at_ += 2;
        return true;
    }
    bool code(std::int32_t &v)
    {
        if (left() < 4)
            return false;
        // Gathered in an unsigned value because the fourth byte is shifted into the top bit; the
        // sign comes back with the final conversion.
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= std::uint32_t(bytes_[at_ + std::size_t(i)]) << (8 * i);
        at_ += 4;
        v = std::int32_t(u);
        return true;
    }
    bool text(std::string &s)
    {
        // The first test must come before the second, which already reads the length byte. With 3
        // bytes left and a length of 5, 3 < 6 holds and nothing is consumed.
        if (left() < 1 || left() < 1 + std::size_t(bytes_[at_]))
            return false;
        const std::size_t n = bytes_[at_++];
        // Copies the characters, so the decoded rows do not depend on the table's bytes.
        s.assign(reinterpret_cast<const char *>(bytes_.data() + at_), n);
        at_ += n;
        return true;
    }

private:
    // Cannot wrap below zero: at_ grows only after a read has tested that the bytes are there, so
    // it never passes the size.
    std::size_t left() const { return bytes_.size() - at_; }
    TDefaultOpe bytes_;
    std::size_t at_ = 0;
};

// Sorts by name, in byte order, so capitals come before small letters and "IN" stands ahead of "Is
// Null". The sort is stable because the typed tables hold a name once per data type: in the filter
// table the three "Between" rows stay in the order date, time, text.
std::vector<DefaultOpeRow> sortedRows(TDefaultOpe table, OpeShape shape)
{
    std::vector<DefaultOpeRow> rows = decodeDefaultOpe(table, shape);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DefaultOpeRow &a, const DefaultOpeRow &b) { return a.name < b.name; });
    return rows;
}

} // namespace

std::vector<DefaultOpeRow> decodeDefaultOpe(TDefaultOpe table, OpeShape shape)
{
    OpeReader in(table);
    std::vector<DefaultOpeRow> rows;
    std::size_t count = 0;
    // A span too short for the count gives an empty list, not an error.
    if (!in.u16(count))
        return rows;
    for (std::size_t i = 0; i < count; ++i) {
        DefaultOpeRow r;
        // && reads its operands from left to right and stops at the first failure, so the order
        // written here is the byte order of the shape. The rows decoded before a failure are kept.
        const bool ok = shape == OpeShape::General
                            ? in.text(r.name) && in.text(r.templ) && in.code(r.dataType)
                            : in.code(r.dataType) && in.text(r.name) && in.text(r.templ);
        if (!ok)
            break;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Adds to the queue without emptying it, so filling the same queue twice lists each operator
// twice. The name goes to OPERATORUSER and the template to OPERATOR; the type is left out, as it
// is 0 in each general row.
void loadOperators(TypedQueue<FilterOperator> &into, TDefaultOpe table)
{
    for (const DefaultOpeRow &r : sortedRows(table, OpeShape::General)) {
        into.buffer() = FilterOperator{};
        into.buffer().OPERATORUSER = r.name;
        into.buffer().OPERATOR = r.templ;
        into.add();
    }
}

void loadOperators(TypedQueue<FilterOperatorEx> &into, TDefaultOpe table)
{
    for (const DefaultOpeRow &r : sortedRows(table, OpeShape::TypeSpecific)) {
        // Starts each record from a cleared buffer, so a field not set below does not carry over
        // from the row before.
        into.buffer() = FilterOperatorEx{};
        // The type is kept here because the name alone does not identify a typed row: "Equal"
        // occurs for dates and again for times, with different templates.
        into.buffer().COLDATATYPE = r.dataType;
        into.buffer().OPERATORUSER = r.name;
        into.buffer().OPERATOR = r.templ;
        into.add();
    }
}

// cFilterList::Init takes the two SQL tables when USESQL is 1 and the two filter tables otherwise.
// The general and the typed table of one dialect belong together, since their templates are
// written in the same language.
TDefaultOpe sqlOperators() { return kSqlGeneral; }
TDefaultOpe sqlOperatorsEx() { return kSqlTyped; }
TDefaultOpe filterOperators() { return kFilterGeneral; }
TDefaultOpe filterOperatorsEx() { return kFilterTyped; }

} // namespace tevo
