// SQLite's SQL: the case-free order as the collation TEVO_NOCASE, the
// rowid, INDEXED BY, BEGIN IMMEDIATE frames, and column types that name
// each field's type and size (SQLite takes a type's affinity from "INT" or
// "TEXT" in its name, and keeps the declared text for the schema check).
#pragma once

#include "storage/backend.h"

namespace tevo {

// The name under which SQLite connections know the case-free order.
inline constexpr const char *kNoCaseCollation = "TEVO_NOCASE";

class SqliteDialect final : public Dialect {
public:
    std::string_view rowId() const override { return "rowid"; }
    std::string keyTerm(const std::string &column, bool caseFree, bool text) const override;
    // The collation on the column's side serves both.
    std::string keyValue(const std::string &value, bool) const override { return value; }
    std::string exactText(const std::string &column) const override { return column + " COLLATE BINARY"; }
    // The unary '+' keeps the planner off the column's own index.
    std::string unindexed(const std::string &column) const override { return "+" + column; }
    std::string indexHint(const std::string &index) const override;
    std::string columnDefinition(const Column &c) const override;
    std::string createIndex(const std::string &index, const std::string &table, const std::vector<OrderTerm> &terms,
                            bool unique) const override;
    const std::string &beginFrame() const override;
    const std::string &beginSnapshot() const override;
    const std::string &takeSnapshot() const override;
    std::string highest(const std::string &table, const std::string &column) const override;
    const std::string &numberFile() const override;
    const std::string &indexExists() const override;
    const std::string &tableIndexes() const override;
    // Its expressions nest at most 1,000 deep, and each ANDed term is a
    // level: 995 terms were the most one statement took, beside the
    // conditions of a keyset page.
    std::size_t filterTerms() const override { return 500; }
    // A keyset page over an order of n fields ANDs up to n equalities in
    // each of its n statements; past 64 fields no list is an order of
    // fields any more, only a load on every page.
    std::size_t orderTerms() const override { return 64; }
    // One machine's data set: a few indexes of the most used orders make
    // sorting a long list a walk, and cost each write little.
    std::size_t orderIndexes() const override { return 4; }
    bool reservedTable(const std::string &upperName) const override;
};

} // namespace tevo
