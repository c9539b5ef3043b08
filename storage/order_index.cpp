// Indexes of orders no key serves (order_index.h).
#include "storage/order_index.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>

#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

// Whether `a` is `b`, every direction turned when `reversed`; the
// directions of the first `held` terms do not count (a range holds them
// equal, so either way reads the same rows in the same order).
bool sameTerms(const std::vector<OrderTerm> &a, const std::vector<OrderTerm> &b, bool reversed, std::size_t held)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].expr != b[i].expr || (i >= held && (a[i].descending != b[i].descending) != reversed))
            return false;
    return true;
}

// How a declared key's index walks the order: not at all, as declared, or
// backward.
enum class Walk : std::uint8_t { None, Forward, Backward };

Walk keyWalk(const Dialect &dialect, const std::vector<OrderTerm> &terms, std::size_t held, const FileDecl &decl,
             const RecordCodec &codec)
{
    for (const KeyDecl &k : decl.keys) {
        const std::vector<OrderTerm> key = keyTerms(dialect, k, decl, codec, "p");
        if (sameTerms(terms, key, false, held))
            return Walk::Forward;
        if (sameTerms(terms, key, true, held))
            return Walk::Backward;
    }
    return Walk::None;
}

// The first term a range does not hold equal: it leads the order's walk.
const OrderTerm *leading(const std::vector<OrderTerm> &terms, std::size_t held)
{
    return held < terms.size() ? &terms[held] : nullptr;
}

} // namespace

std::vector<OrderTerm> indexOrientation(std::vector<OrderTerm> terms, std::size_t held)
{
    const OrderTerm *lead = leading(terms, held);
    const bool turn = lead && lead->descending;
    for (std::size_t i = 0; i < terms.size(); ++i)
        terms[i].descending = i < held ? false : terms[i].descending != turn;
    return terms;
}

bool isOrderIndexName(std::string_view name)
{
    return name.size() >= kOrderIndexPrefix.size() && equalsNoCase(name.substr(0, kOrderIndexPrefix.size()), kOrderIndexPrefix);
}

bool keyServes(const Dialect &dialect, const std::vector<OrderTerm> &terms, std::size_t held, const FileDecl &decl,
               const RecordCodec &codec)
{
    return keyWalk(dialect, terms, held, decl, codec) != Walk::None;
}

bool tiesDescend(const Dialect &dialect, const std::vector<OrderTerm> &terms, std::size_t held, const FileDecl &decl,
                 const RecordCodec &codec)
{
    switch (keyWalk(dialect, terms, held, decl, codec)) {
    case Walk::Forward:
        return false;
    case Walk::Backward:
        return true;
    case Walk::None:
        break;
    }
    const OrderTerm *lead = leading(terms, held);
    return lead && lead->descending;
}

std::string orderIndexName(const std::string &table, const std::vector<OrderTerm> &index)
{
    // FNV-1a over the index's terms: one name for every order it serves,
    // the same in every process.
    std::uint64_t h = 14695981039346656037ull;
    for (const OrderTerm &t : index)
        for (char ch : t.expr + (t.descending ? "-" : "+")) {
            h ^= std::uint8_t(ch);
            h *= 1099511628211ull;
        }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(kOrderIndexPrefix) + table + "_" + hex;
}

namespace {

// How often each order index of each data set was asked for in this
// process: the most used keep their indexes, the least used give way.
std::mutex usesGuard;
std::map<std::pair<std::uint64_t, std::string>, long> usesOf;

long countUse(const Connection &c, const std::string &name, long add)
{
    std::lock_guard<std::mutex> hold(usesGuard);
    return usesOf[{c.dataSetId, name}] += add;
}

// One row's text column 0 of each row `sql` gives for `table`.
Status namesFrom(Connection &c, const std::string &sql, const std::string &table, const std::string &bound,
                 std::vector<std::string> &names)
{
    Query q(c.statement(sql, table));
    if (!q)
        return {ErrorCode::InternalError, lastError().text};
    q.bindText(1, bound);
    StepResult r;
    while ((r = q.step()) == StepResult::Row)
        names.emplace_back(q.bytes(0));
    return r == StepResult::Failed ? q.failure(table) : Status{};
}

} // namespace

Status ensureOrderIndex(Connection &c, const std::string &table, const std::vector<OrderTerm> &terms,
                        std::size_t held, const FileDecl &decl, const RecordCodec &codec)
{
    const Dialect &dialect = c.dialect();
    if (terms.empty() || dialect.orderIndexes() == 0 || keyServes(dialect, terms, held, decl, codec))
        return {};
    for (const OrderTerm &t : terms)
        if (t.column < 0)
            return {};
    const std::vector<OrderTerm> index = indexOrientation(terms, held);
    const std::string name = orderIndexName(table, index);
    countUse(c, name, 1);
    std::vector<std::string> found;
    if (Status s = namesFrom(c, dialect.indexExists(), table, name, found); !s.ok() || !found.empty())
        return s;
    std::vector<std::string> kept;
    if (Status s = namesFrom(c, dialect.tableIndexes(), table, table, kept); !s.ok())
        return s;
    std::erase_if(kept, [](const std::string &n) { return !isOrderIndexName(n); });
    if (kept.size() >= dialect.orderIndexes()) {
        // The set is full: the new order takes the place of the least used
        // index, so it is built once and every later read of it walks it;
        // sorted without an index, each read would sort the whole file
        // again. The most used keep their places.
        auto least = std::min_element(kept.begin(), kept.end(), [&](const std::string &a, const std::string &b) {
            return countUse(c, a, 0) < countUse(c, b, 0);
        });
        // An index a statement of this connection still reads cannot go
        // now; the order is then sorted without one, this once.
        if (!c.run("DROP INDEX IF EXISTS " + quoteName(*least), table).ok())
            return {};
    }
    // The index's own terms: each column without the view's alias.
    std::vector<OrderTerm> columns;
    for (const OrderTerm &t : index) {
        OrderTerm own = t;
        const Column &column = codec.columns()[std::size_t(t.column)];
        own.expr = dialect.keyTerm(quoteName(column.name), t.caseFree,
                                   column.type == FieldType::String || column.type == FieldType::CString);
        columns.push_back(std::move(own));
    }
    Status create = c.run(dialect.createIndex(name, table, columns, false), table);
    // Made by another program meanwhile: its making is the same statement,
    // so what stands is the index wanted.
    found.clear();
    if (!create.ok() && namesFrom(c, dialect.indexExists(), table, name, found).ok() && !found.empty())
        return {};
    return create;
}

} // namespace tevo
