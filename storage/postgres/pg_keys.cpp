// PostgreSQL's key terms, indexes, orders and keyset conditions.
#include "storage/postgres/pg_keys.h"

#include <cstdio>

#include "runtime/values/joined.h"
#include "runtime/values/strfuncs.h"
#include "storage/key_sql.h"
#include "storage/latin1_text.h"

namespace tevo::pg {

namespace {

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::CString; }

std::string param(int n) { return "$" + std::to_string(n); }

// The letters the runtime's case table folds, and what each becomes, as
// UTF-8 text for translate().
std::pair<std::string, std::string> foldedLetters() {
    std::string lower, upper;
    for (int c = 0; c < 256; ++c) {
        const char ch = char(c);
        if (upperChar(ch) != ch) {
            latin1ToUtf8(std::string_view(&ch, 1), lower);
            const char up = upperChar(ch);
            latin1ToUtf8(std::string_view(&up, 1), upper);
        }
    }
    return {lower, upper};
}

bool oneDirection(const std::vector<KeyTerm> &terms, int m) {
    for (int i = 1; i < m; ++i)
        if (terms[std::size_t(i)].descending != terms[0].descending)
            return false;
    return true;
}

// A short, stable tag of a text (FNV-1a), for names the server would cut.
std::string tagOf(const std::string &s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

} // namespace

std::string quoteName(const std::string &name) { return "\"" + name + "\""; }

std::string noCaseFunctionSql() {
    // Blanks: one before a control character (after any run of blanks)
    // becomes " \x01", every other one " \x03"; the end is " \x02". The
    // regular expressions see only what rtrim left, so no blank is last.
    const auto [lower, upper] = foldedLetters();
    return joined({"CREATE FUNCTION ", kNoCaseFunction,
                    "(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN "
                    "translate(regexp_replace(regexp_replace(rtrim(t, ' '), ' (?= *[\\x01-\\x1f])', E' \\x01', 'g'), "
                    "' (?!\\x01)', E' \\x03', 'g'), '",
                    lower, "', '", upper, "') || E' \\x02'"});
}

std::string termExpr(const std::string &column, bool folded, bool text) {
    if (folded)
        return std::string(kNoCaseFunction) + "(" + column + ") COLLATE \"C\"";
    return text ? column + " COLLATE \"C\"" : column;
}

std::string KeyTerm::value(int n) const {
    return folded ? std::string(kNoCaseFunction) + "(" + param(n) + "::text) COLLATE \"C\"" : param(n);
}

std::vector<KeyTerm> keyTerms(const KeyDecl &key, const FileDecl &decl, const RecordCodec &codec,
                              const std::string &table) {
    std::vector<KeyTerm> terms;
    const std::string qualifier = table.empty() ? std::string() : quoteName(table) + ".";
    for (const KeyPart &p : key.parts) {
        KeyTerm t;
        t.column = codec.columnOfField(decl.layout.find(p.field));
        const Column &c = codec.columns()[std::size_t(t.column)];
        const std::string column = qualifier + quoteName(c.name);
        t.descending = p.descending;
        t.folded = isText(c.type) && key.noCase;
        t.expr = termExpr(column, t.folded, isText(c.type));
        terms.push_back(std::move(t));
    }
    return terms;
}

std::vector<KeyTerm> walkTerms(const KeyDecl &key, const FileDecl &decl, const RecordCodec &codec,
                               const std::string &table) {
    std::vector<KeyTerm> terms = keyTerms(key, decl, codec, table);
    if (!key.unique && !key.primary) {
        KeyTerm id;
        id.expr = (table.empty() ? std::string() : quoteName(table) + ".") + kRowId;
        terms.push_back(std::move(id));
    }
    return terms;
}

std::string orderByClause(const std::vector<KeyTerm> &terms, bool backward) {
    std::string s = " ORDER BY ";
    for (std::size_t i = 0; i < terms.size(); ++i)
        s += (i ? ", " : "") + terms[i].expr + (terms[i].descending != backward ? " DESC" : "");
    return s;
}

std::string equalCondition(const std::vector<KeyTerm> &terms, int m, int first) {
    std::string s;
    for (int i = 0; i < m; ++i)
        s += (i ? " AND " : "") + terms[std::size_t(i)].expr + " = " + terms[std::size_t(i)].value(first + i);
    return s.empty() ? "true" : s;
}

std::vector<std::string> keysetParts(const std::vector<KeyTerm> &terms, int m, bool backward, bool inclusive,
                                     int first) {
    if (m == 0)
        return {"true"};
    if (oneDirection(terms, m)) {
        // Later in the walk means greater for a term walked ascending.
        const bool greater = terms[0].descending == backward;
        std::string lhs = "(", rhs = "(";
        for (int i = 0; i < m; ++i) {
            lhs += (i ? ", " : "") + terms[std::size_t(i)].expr;
            rhs += (i ? ", " : "") + terms[std::size_t(i)].value(first + i);
        }
        const char *op = greater ? (inclusive ? " >= " : " > ") : (inclusive ? " <= " : " < ");
        return {lhs + ")" + op + rhs + ")"};
    }
    std::vector<std::string> parts;
    if (inclusive)
        parts.push_back(equalCondition(terms, m, first));
    for (int i = m; i >= 1; --i) {
        const KeyTerm &t = terms[std::size_t(i - 1)];
        const char *later = t.descending == backward ? " > " : " < ";
        parts.push_back((i > 1 ? equalCondition(terms, i - 1, first) + " AND " : std::string()) + t.expr + later +
                        t.value(first + i - 1));
    }
    return parts;
}

std::string pagedUnion(const std::string &what, const std::string &from, const std::vector<std::string> &parts,
                       const std::string &orderBy, int limit) {
    const std::string n = " LIMIT " + std::to_string(limit);
    auto one = [&](const std::string &part) { return "SELECT " + what + " FROM " + from + " WHERE " + part + orderBy + n; };
    if (parts.size() == 1)
        return one(parts[0]);
    // The parts come out in the order given: sessions run without parallel
    // plans, so the union reads its branches one after the other, and the
    // outer limit stops it as soon as the page is full.
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i ? " UNION ALL (" : "(") + one(parts[i]) + ")";
    return s + n;
}

std::string serverName(const std::string &name) {
    return name.size() <= 63 ? name : name.substr(0, 54) + "_" + tagOf(name);
}

std::string indexName(const std::string &table, const KeyDecl &key) {
    return serverName(tevo::indexName(table, key));
}

const KeyDecl *keyOfIndex(const FileDecl &decl, const std::string &table, const std::string &index) {
    for (const KeyDecl &k : decl.keys)
        if (pg::indexName(table, k) == index)
            return &k;
    return nullptr;
}

} // namespace tevo::pg
