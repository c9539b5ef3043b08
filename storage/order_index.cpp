// Indexes of orders no key serves (order_index.h).
#include "storage/order_index.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>

#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

bool sameTerms(const std::vector<OrderTerm> &a, const std::vector<OrderTerm> &b, bool reversed)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].expr != b[i].expr || (a[i].descending != b[i].descending) != reversed)
            return false;
    return true;
}

// One column of the index: the term without its table alias.
std::string indexColumn(const OrderTerm &t, const RecordCodec &codec)
{
    const bool noCase = t.expr.find(" COLLATE ") != std::string::npos;
    return quoteName(codec.columns()[std::size_t(t.column)].name) +
           (noCase ? std::string(" COLLATE ") + kNoCaseCollation : std::string()) + (t.descending ? " DESC" : "");
}

} // namespace

bool isOrderIndexName(std::string_view name)
{
    return name.size() >= kOrderIndexPrefix.size() && equalsNoCase(name.substr(0, kOrderIndexPrefix.size()), kOrderIndexPrefix);
}

bool keyServes(const std::vector<OrderTerm> &terms, const FileDecl &decl, const RecordCodec &codec)
{
    for (const KeyDecl &k : decl.keys) {
        const std::vector<OrderTerm> key = keyTerms(k, decl, codec, "p");
        if (sameTerms(terms, key, false) || sameTerms(terms, key, true))
            return true;
    }
    return false;
}

std::string orderIndexName(const std::string &table, const std::vector<OrderTerm> &terms)
{
    // FNV-1a over the terms: one name per order, the same in every process.
    std::uint64_t h = 14695981039346656037ull;
    for (const OrderTerm &t : terms)
        for (char ch : t.expr + (t.descending ? "-" : "+")) {
            h ^= std::uint8_t(ch);
            h *= 1099511628211ull;
        }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(kOrderIndexPrefix) + table + "_" + hex;
}

Status ensureOrderIndex(Connection &c, const std::string &table, const std::vector<OrderTerm> &terms,
                        const FileDecl &decl, const RecordCodec &codec)
{
    if (terms.empty() || keyServes(terms, decl, codec))
        return {};
    for (const OrderTerm &t : terms)
        if (t.column < 0)
            return {};
    const std::string name = orderIndexName(table, terms);
    Query q(c.statement("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1", table));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bindText(1, name);
    const int rc = q.step();
    if (rc == SQLITE_ROW)
        return {};
    if (rc != SQLITE_DONE)
        return c.failure(rc, table);
    std::string columns;
    for (const OrderTerm &t : terms)
        columns += (columns.empty() ? "" : ", ") + indexColumn(t, codec);
    return c.run("CREATE INDEX IF NOT EXISTS " + quoteName(name) + " ON " + quoteName(table) + " (" + columns + ")",
                 table);
}

} // namespace tevo
