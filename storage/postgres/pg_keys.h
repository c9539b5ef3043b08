// PostgreSQL's SQL of keys and orders: the case-free order, the terms of a
// key, index definitions, ORDER BY clauses and the keyset conditions that
// continue a walk from a position.
//
// The order of rows is the same as on SQLite: a text term of a key that
// ignores case orders by tevo_nocase(column) under the "C" collation, an
// SQL function whose result, compared byte by byte, orders exactly as
// TEVO_NOCASE (storage/latin1_text.h): Latin-1 letters folded to upper case
// by the runtime's table, trailing blanks ignored, a shorter text padded
// with blanks. The fold keeps every character but encodes each blank by
// what follows it (a blank before a control character sorts below the
// end of a text, any other blank above it) and ends the text with a mark
// between the two, so the end of a text compares as a blank would. A
// case-sensitive text term orders under "C" (the bytes of its UTF-8, which
// is the order of its Latin-1); other terms by their value.
//
// Every walk ends in the row id so that each row has one place; a unique
// key needs none (its terms already place every row) and its index holds
// only its terms, which is also what refuses a duplicate. A walk backward
// reverses every direction. The rows after a position are one row-value
// comparison, (t1, t2, id) > ($1, $2, $3), which the index answers by one
// seek, when every term of the walk runs in one direction; otherwise they
// are asked for in parts, "the first i-1 terms equal and term i later",
// each one seek, put together by pagedUnion.
#pragma once

#include <string>
#include <vector>

#include "storage/declaration.h"
#include "storage/record_codec.h"

namespace tevo::pg {

inline constexpr const char *kRowId = "rowid";
inline constexpr const char *kNoCaseFunction = "tevo_nocase";

// The statement that makes the case-free fold in a database.
std::string noCaseFunctionSql();

std::string quoteName(const std::string &name);

// A column as a term of a key: its fold under "C" when it is case-free
// text, under "C" when it is other text, else as it is. The layer's orders
// (PgDialect) and the indexes write it through this one function, so that
// every ORDER BY is the very expression of its index.
std::string termExpr(const std::string &column, bool folded, bool text);

struct KeyTerm {
    std::string expr;          // "tevo_nocase(\"T\".\"NAME\") COLLATE \"C\""
    bool descending = false;
    int column = -1;           // the codec column it reads; -1 for the row id
    bool folded = false;       // compares its values through the fold

    // How parameter $n is written against this term.
    std::string value(int n) const;
};

// The terms of a key over a table (or an alias; "" inside an index).
std::vector<KeyTerm> keyTerms(const KeyDecl &key, const FileDecl &decl, const RecordCodec &codec,
                              const std::string &table);
// The terms a walk in the key's order takes: the key's, then the row id
// unless the key is unique.
std::vector<KeyTerm> walkTerms(const KeyDecl &key, const FileDecl &decl, const RecordCodec &codec,
                               const std::string &table);

std::string orderByClause(const std::vector<KeyTerm> &terms, bool backward);

// The rows after (inclusive: at or after) the values of the first m terms
// ($first ...), in the walk's direction: one condition when the first m
// terms run in one direction, else one per seek, every row of a part
// before every row of the next.
std::vector<std::string> keysetParts(const std::vector<KeyTerm> &terms, int m, bool backward, bool inclusive,
                                     int first);
// Equality of the first m terms with $first ...
std::string equalCondition(const std::vector<KeyTerm> &terms, int m, int first);

// One statement that reads the first `limit` rows of the parts in order:
// "SELECT <what> FROM <from> WHERE <part> <order> LIMIT n" for one part; for
// several, each part's own rows (at most `limit` each) in part order.
std::string pagedUnion(const std::string &what, const std::string &from, const std::vector<std::string> &parts,
                       const std::string &orderBy, int limit);

// A name as the server keeps it: at most 63 bytes, a longer one cut and
// tagged by what it was, so two long names stay apart.
std::string serverName(const std::string &name);

// The server's name of a key's index (storage/key_sql.h names it).
std::string indexName(const std::string &table, const KeyDecl &key);

// The key whose index a unique violation names, or nullptr.
const KeyDecl *keyOfIndex(const FileDecl &decl, const std::string &table, const std::string &index);

} // namespace tevo::pg
