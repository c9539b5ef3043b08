// The SQL of keys and orders: index definitions, ORDER BY clauses and the
// keyset conditions that continue a walk from a position.
//
// An order is a list of terms (a column expression as the back end's
// dialect writes it, case-free or not, and a direction), always followed by the row's rowid so that every row
// has one place, by rising rowid among rows that tie (falling, for an order
// its index serves walked backward). A walk forward takes the terms as
// declared, a walk backward reverses every direction, the rowid's too. The rows after a position are asked
// for in parts, "the first i-1 terms equal and term i later", each of which
// the index answers by one seek (SQLite does not seek on a row-value
// comparison over several columns), so a page costs the same whatever the
// file's size, and mixed directions need nothing special. Parameters are
// numbered ?N from `first`, each value bound once.
#pragma once

#include <string>
#include <vector>

#include "storage/backend.h"
#include "storage/declaration.h"
#include "storage/record_codec.h"

namespace tevo {

struct OrderTerm {
    std::string expr;          // SQLite: "\"T\".\"CODE\" COLLATE TEVO_NOCASE"
    bool descending = false;
    bool caseFree = false;     // compares ignoring case and trailing blanks
    int column = -1;           // the codec column it reads (-1 for none)
    const Dialect *dialect = nullptr;   // whose keyValue writes what it is compared with

    // A parameter or expression as compared with this term.
    std::string value(const std::string &v) const { return dialect ? dialect->keyValue(v, caseFree) : v; }
};

std::string quoteName(const std::string &name);

// The terms of a key over a table (or a table alias).
std::vector<OrderTerm> keyTerms(const Dialect &dialect, const KeyDecl &key, const FileDecl &decl,
                                const RecordCodec &codec, const std::string &table);

// `tiesDescend`: rows equal in every term come by falling rowid in the
// order's forward walk (see tiesDescend in storage/order_index.h).
std::string orderByClause(const std::vector<OrderTerm> &terms, const std::string &rowid, bool backward,
                          bool tiesDescend = false);

// The rows after (inclusive: at or after) the values of the first m terms,
// and after the rowid too when withRowid (values ?first.., rowid ?first+m),
// as conditions that each select one seek's range of the index: every row
// of one part comes before every row of the next in the walk's order.
std::vector<std::string> keysetParts(const std::vector<OrderTerm> &terms, int m, bool withRowid,
                                     const std::string &rowid, bool backward, bool inclusive, int first,
                                     bool tiesDescend = false);

// Equality of the first m terms with parameters ?first...
std::string equalCondition(const std::vector<OrderTerm> &terms, int m, int first);

std::string createIndexSql(const Dialect &dialect, const std::string &table, const KeyDecl &key,
                           const FileDecl &decl, const RecordCodec &codec);
std::string indexName(const std::string &table, const KeyDecl &key);

} // namespace tevo
