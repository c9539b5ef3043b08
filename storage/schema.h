// A file's table and indexes in the database: made when missing, checked
// when present.
//
// The stored definition of an existing table and of each of its indexes
// must equal, text for text, the definition the declaration gives (the
// declared column types carry each field's type and size), and the table
// may have no other index; otherwise the file is refused as not matching
// and left untouched. Each file also has a number of its own in the
// tevo_files table, given when it is made and never reused; its record
// holds and open modes are locked under that number.
#pragma once

#include <cstdint>
#include <string>

#include "storage/dataset.h"
#include "storage/declaration.h"
#include "storage/record_codec.h"

namespace tevo {

std::string createTableSql(const std::string &table, const RecordCodec &codec);

struct TableState {
    bool created = false;
    std::int64_t number = 0;
};

// Finds or makes the table; `create` false reports a missing table as
// FileNotFound instead.
Status ensureTable(Connection &c, const std::string &table, const FileDecl &decl, const RecordCodec &codec,
                   bool create, TableState &state);

} // namespace tevo
