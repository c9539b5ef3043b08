// Indexes of orders no key serves (order_index.h).
#include "storage/order_index.h"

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

} // namespace

bool isOrderIndexName(std::string_view name)
{
    return name.size() >= kOrderIndexPrefix.size() && equalsNoCase(name.substr(0, kOrderIndexPrefix.size()), kOrderIndexPrefix);
}

bool keyServes(const Dialect &dialect, const std::vector<OrderTerm> &terms, const FileDecl &decl,
               const RecordCodec &codec)
{
    for (const KeyDecl &k : decl.keys) {
        const std::vector<OrderTerm> key = keyTerms(dialect, k, decl, codec, "p");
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
    const Dialect &dialect = c.dialect();
    if (terms.empty() || keyServes(dialect, terms, decl, codec))
        return {};
    for (const OrderTerm &t : terms)
        if (t.column < 0)
            return {};
    const std::string name = orderIndexName(table, terms);
    // Made by another workstation or program meanwhile: its making is the
    // same statement, so what stands is the index wanted.
    auto made = [&](Status &s) {
        Query q(c.statement(dialect.indexExists(), table));
        if (!q) {
            s = {ErrorCode::InternalError, lastError().text};
            return false;
        }
        q.bindText(1, name);
        const StepResult r = q.step();
        s = r == StepResult::Failed ? q.failure(table) : Status{};
        return r == StepResult::Row;
    };
    Status s;
    if (made(s) || !s.ok())
        return s;
    // The index's own terms: each column without the view's alias.
    std::vector<OrderTerm> columns;
    for (const OrderTerm &t : terms) {
        OrderTerm own = t;
        const Column &column = codec.columns()[std::size_t(t.column)];
        own.expr = dialect.keyTerm(quoteName(column.name), t.caseFree,
                                   column.type == FieldType::String || column.type == FieldType::CString);
        columns.push_back(std::move(own));
    }
    Status create = c.run(dialect.createIndex(name, table, columns, false), table);
    if (!create.ok() && made(s))
        return {};
    return create;
}

} // namespace tevo
