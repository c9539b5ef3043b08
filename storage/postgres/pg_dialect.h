// PostgreSQL's SQL for the record-file layer: the explicit "rowid" column,
// the case-free order as the fold tevo_nocase under the "C" collation (the
// terms pg_keys.h writes, so the layer's ORDER BY and keyset conditions are
// the very expressions of the indexes), frames and read snapshots.
//
// A case-free term compares its column's fold with the fold of the value,
// never with the value as given; a text term compares under "C" (byte
// order of UTF-8 is that of Latin-1), whatever the database's own locale.
#pragma once

#include "storage/backend.h"

namespace tevo::pg {

class PgDialect final : public Dialect {
public:
    std::string_view rowId() const override { return "rowid"; }
    std::string keyTerm(const std::string &column, bool caseFree, bool text) const override;
    std::string keyValue(const std::string &value, bool caseFree) const override;
    std::string exactText(const std::string &column) const override { return column + " COLLATE \"C\""; }
    // The planner needs no steering: no hint.
    std::string unindexed(const std::string &column) const override { return column; }
    std::string indexHint(const std::string &) const override { return {}; }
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
    // The server took 2,001 ANDed terms; half that leaves room to spare.
    std::size_t filterTerms() const override { return 1000; }
    // An index holds at most 32 columns, the row id one of them.
    std::size_t orderTerms() const override { return 31; }
    // Building an index locks the table against every workstation's writes
    // while it runs, and each index costs every writer: one user's sort
    // builds none, the server sorts.
    std::size_t orderIndexes() const override { return 0; }
    bool reservedTable(const std::string &upperName) const override;
};

} // namespace tevo::pg
