// A file's table and indexes in the database: made when missing, checked
// when present.
//
// The stored definition of an existing table and of each of its indexes
// must equal, text for text, the definition the declaration gives in the
// back end's dialect (the declared column types carry each field's type and
// size; the back end answers what is stored in the same texts), and the
// table may have no other index; otherwise the file is refused as not matching
// and left untouched. Each file also has a number of its own in the
// tevo_files table, given when it is made and never reused; its record
// holds and open modes are locked under that number.
//
// A connection remembers each table it found matching, with the
// definition it matched and the database's schema version at the time
// (which every change of any table or index by any connection moves on). An open that finds the same definition at the same
// version takes that answer without reading the schema again; any other
// version, or another definition under the name, is checked in full. A
// table this connection made is not remembered until it is found again,
// and a rollback forgets every table, so what a rolled-back frame made is
// never taken as there.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "storage/dataset.h"
#include "storage/declaration.h"
#include "storage/record_codec.h"

namespace tevo {

std::string createTableSql(const Dialect &dialect, const std::string &table, const RecordCodec &codec);

// What a file's table and indexes must be, derived once per file and name.
struct TableDefinition {
    std::string table;
    std::string tableSql;
    std::set<std::pair<std::string, std::string>> indexes;   // upper-case name, SQL
    std::string whole;                                       // all of the above, in one text
    // What it was derived from (the record file's own, which outlive it),
    // for a back end that derives the table in its own terms.
    const FileDecl *decl = nullptr;
    const RecordCodec *codec = nullptr;
};

TableDefinition tableDefinition(const Dialect &dialect, const std::string &table, const FileDecl &decl,
                                const RecordCodec &codec);

struct TableState {
    bool created = false;
    std::int64_t number = 0;
};

// Finds or makes the table; `create` false reports a missing table as
// FileNotFound instead.
Status ensureTable(Connection &c, const TableDefinition &def, bool create, TableState &state);

} // namespace tevo
