// SQL text of keys, orders and keyset conditions.
#include "storage/key_sql.h"


namespace tevo {

namespace {

// Builds the SQL text that sorts a table by a key and continues a walk from a known position.
// keyTerms turns a key into terms, and the other functions join such terms into an index
// definition, an ORDER BY clause or keyset conditions. Sort directions and comparison operators
// must flip together, or a continued walk would skip or repeat rows.
std::string param(int n) { return "?" + std::to_string(n); }

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::CString; }

} // namespace

std::string quoteName(const std::string &name) { return "\"" + name + "\""; }

std::vector<OrderTerm> keyTerms(const Dialect &dialect, const KeyDecl &key, const FileDecl &decl,
                                const RecordCodec &codec, const std::string &table) {
    std::vector<OrderTerm> terms;
    for (const KeyPart &p : key.parts) {
        OrderTerm t;
        t.column = codec.columnOfField(decl.layout.find(p.field));
        const Column &c = codec.columns()[std::size_t(t.column)];
        t.caseFree = key.noCase && isText(c.type);
        // An empty table leaves the column unqualified, the form createIndexSql asks for.
        t.expr = dialect.keyTerm((table.empty() ? "" : quoteName(table) + ".") + quoteName(c.name), t.caseFree,
                                isText(c.type));
        t.descending = p.descending;
        // Only a pointer is kept, so the dialect must outlive the terms.
        t.dialect = &dialect;
        terms.push_back(std::move(t));
    }
    return terms;
}

std::string orderByClause(const std::vector<OrderTerm> &terms, const std::string &rowid, bool backward,
                          bool tiesDescend) {
    std::string s = " ORDER BY ";
    for (const OrderTerm &t : terms)
        s += t.expr + ((t.descending != backward) ? " DESC, " : ", ");
    // With tiesDescend the rowid falls on a forward walk and rises on a backward one.
    return s + rowid + (backward != tiesDescend ? " DESC" : "");
}

// For ascending terms a and b, forward, exclusive, with a rowid and first = 1, the parts are a =
// ?1 AND b = ?2 AND rowid > ?3, then a = ?1 AND b > ?2, then a > ?1.
std::vector<std::string> keysetParts(const std::vector<OrderTerm> &terms, int m, bool withRowid,
                                     const std::string &rowid, bool backward, bool inclusive, int first,
                                     bool tiesDescend) {
    auto later = [&](bool descending) { return descending == backward ? " > " : " < "; };
    std::vector<std::string> parts;
    if (withRowid) {
        std::string eq = equalCondition(terms, m, first);
        const char *op = backward != tiesDescend ? (inclusive ? " <= " : " < ") : (inclusive ? " >= " : " > ");
        parts.push_back((m ? eq + " AND " : std::string()) + rowid + op + param(first + m));
    } else if (inclusive) {
        parts.push_back(equalCondition(terms, m, first));
    }
    // The longest equal prefix goes first because its rows lie nearest the position.
    for (int i = m; i >= 1; --i) {
        const OrderTerm &t = terms[std::size_t(i - 1)];
        std::string eq = equalCondition(terms, i - 1, first);
        parts.push_back((i > 1 ? eq + " AND " : std::string()) + t.expr + later(t.descending) + t.value(param(first + i - 1)));
    }
    return parts;
}

std::string equalCondition(const std::vector<OrderTerm> &terms, int m, int first) {
    std::string s;
    for (int i = 0; i < m; ++i)
        s += (i ? " AND " : "") + terms[std::size_t(i)].expr + " = " + terms[std::size_t(i)].value(param(first + i));
    // No terms give TRUE, which still stands as a condition.
    return s.empty() ? "TRUE" : s;
}

std::string indexName(const std::string &table, const KeyDecl &key) {
    return table + "_" + std::string(afterPrefix(key.name));
}

std::string createIndexSql(const Dialect &dialect, const std::string &table, const KeyDecl &key,
                           const FileDecl &decl, const RecordCodec &codec) {
    return dialect.createIndex(indexName(table, key), table, keyTerms(dialect, key, decl, codec, ""),
                               key.unique || key.primary);
}

} // namespace tevo
