// Indexes of orders that no key serves: a view ordered by other fields of
// its file (a list sorted by a column) reads through an index of its own,
// so a sort of a long list is a walk, not a read and sort of the whole
// file. Each index costs every write, so a table keeps at most
// Dialect::orderIndexes() of them beside its keys: while there is room, an
// order's index is made the first time a view is given the order; once the
// set is full, an order asked for again, more often in this process than
// the least used index's, takes that one's place (dropped), and any other
// is sorted without an index. A back end whose index builds would hold up
// other workstations' writes (the server) keeps none: the server sorts.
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
