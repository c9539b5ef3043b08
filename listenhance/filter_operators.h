// The query builder's four operator tables as constant data in the
// TDefaultOpe shape, and the one decoder that reads that shape.
//
// TDefaultOpe: an unsigned 16-bit row count, little-endian, then the rows
// one after the other. A general row is a name (one length byte, then the
// characters), a template (the same) and a 32-bit data-type code,
// little-endian (0 in the general tables); a type-specific row holds the
// code first, then the name and the template.
//
// Invariants: the tables are made at compile time from plain lists, so the
// bytes always hold exactly the rows listed; the decoder never reads past
// the span and stops at the first row that does not fit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "listenhance/filter_base.h"

namespace tevo {

using TDefaultOpe = std::span<const std::uint8_t>;

// The general tables hold their rows as name, template, type; the
// type-specific ones as type, name, template.
enum class OpeShape { General, TypeSpecific };

struct DefaultOpeRow {
    std::int32_t dataType = 0;
    std::string name;
    std::string templ;
};

// The rows of `table`, in table order.
std::vector<DefaultOpeRow> decodeDefaultOpe(TDefaultOpe table, OpeShape shape);

// The rows appended in ascending order of their names (equal names keep
// the table's order).
void loadOperators(TypedQueue<FilterOperator> &into, TDefaultOpe table);
void loadOperators(TypedQueue<FilterOperatorEx> &into, TDefaultOpe table);

// The 22 general operators and the type-specific ones, of each dialect.
TDefaultOpe sqlOperators();
TDefaultOpe sqlOperatorsEx();
TDefaultOpe filterOperators();
TDefaultOpe filterOperatorsEx();

} // namespace tevo
