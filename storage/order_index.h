// Indexes of orders that no key serves: a view ordered by other fields of
// its file (a list sorted by a column) reads through an index of its own,
// made the first time any view of the data set is given that order and
// kept, so a sort never reads and sorts the whole file.
//
// Invariants: such an index is named with kOrderIndexPrefix, which the
// schema check passes over (it is no part of a file's declaration); it
// holds the order's columns with their collations and directions, so the
// order and its reverse walk it by seeks; an order a key serves (the same
// columns, collations and directions, or all of them reversed) gets none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/dataset.h"
#include "storage/declaration.h"
#include "storage/key_sql.h"
#include "storage/record_codec.h"

namespace tevo {

inline constexpr std::string_view kOrderIndexPrefix = "tevo_order_";

bool isOrderIndexName(std::string_view name);
// Whether a declared key orders the rows as `terms` (over table alias "p").
bool keyServes(const Dialect &dialect, const std::vector<OrderTerm> &terms, const FileDecl &decl,
               const RecordCodec &codec);
std::string orderIndexName(const std::string &table, const std::vector<OrderTerm> &terms);
// The index of the order made when neither a key nor an index made before
// serves it.
Status ensureOrderIndex(Connection &c, const std::string &table, const std::vector<OrderTerm> &terms,
                        const FileDecl &decl, const RecordCodec &codec);

} // namespace tevo
