// Indexes of orders that no key serves: a view ordered by other fields of
// its file (a list sorted by a column) reads through an index of its own,
// so a sort of a long list is a walk, not a read and sort of the whole
// file. Each index costs every write, so a table keeps at most
// Dialect::orderIndexes() of them beside its keys: an order's index is made
// the first time a view is given the order, and once the set is full it
// takes the place of the index least used in this process (dropped). So an
// order pays its build once each time it comes back into the set, and never
// a sort of the whole file per read. A back end whose index builds would
// hold up other workstations' writes (the server) keeps none: the server
// sorts.
//
// Invariants: such an index is named with kOrderIndexPrefix, which the
// schema check passes over (it is no part of a file's declaration); it
// holds the order's columns with their collations, led by an ascending
// term (an order led by a descending one has every direction turned), so
// an order and its reverse have one index, one walking it forward and the
// other backward. Terms a range holds equal (the first `held`) lead the
// index ascending whatever their direction, and the first term after them
// is the one that leads: a ranged list's column sorted up or down is one
// index. An order a key serves (the same columns and collations, and the
// same directions or all of them reversed, past the held terms) gets none.
// Rows that tie on every term lie in an index by rising row id, so an order
// walks its index by seeks alone only when its ties run the way the walk
// does: tiesDescend says which way that is.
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
// Whether a declared key orders the rows as `terms` (over table alias "p"),
// the first `held` held equal by a range.
bool keyServes(const Dialect &dialect, const std::vector<OrderTerm> &terms, std::size_t held, const FileDecl &decl,
               const RecordCodec &codec);
// Whether the rows that tie on every term of the order come by falling row
// id: when the index that serves it (a key, or the order's own index) is
// walked backward for it.
bool tiesDescend(const Dialect &dialect, const std::vector<OrderTerm> &terms, std::size_t held, const FileDecl &decl,
                 const RecordCodec &codec);
// The terms as the order's index holds them.
std::vector<OrderTerm> indexOrientation(std::vector<OrderTerm> terms, std::size_t held);
std::string orderIndexName(const std::string &table, const std::vector<OrderTerm> &index);
// The index of the order made when neither a key nor an index made before
// serves it.
Status ensureOrderIndex(Connection &c, const std::string &table, const std::vector<OrderTerm> &terms,
                        std::size_t held, const FileDecl &decl, const RecordCodec &codec);

} // namespace tevo
