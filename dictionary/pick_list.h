// PickList: a list of the records of one file in one key's order that a
// form calls as a pick list (the callee side of the lookup protocol,
// dictionary/lookup.h) and a menu starts as a plain list. The neighbouring
// ledgers' lists that this system calls are each one row of data
// (PickListSpec): procedure, caption, file, key, the field the step locator
// types into, the columns and an optional filter.
//
// Invariants (besides BrowseClass's):
//   - opened to pick (request 4) it shows the page around the record the
//     caller put into the file's buffer; Select (or a double click) leaves
//     the highlighted record in the thread's buffer and answers 1, Close
//     answers 2; started otherwise Select is hidden and Close answers 1;
//   - it calls no form: the ledger that owns the file keeps its records;
//   - the file is open from Init to Kill; the window's place is kept under
//     the procedure's name in the library's INI file.
#pragma once

#include <span>
#include <string_view>

#include "dictionary/file_ids.h"
#include "dictionary/library.h"
#include "runtime/values/queue.h"
#include "runtime/windows/windef.h"

namespace tevo {

struct PickColumn {
    std::string_view field;     // "DEP:CODE"
    std::string_view heading;   // "Code"
    int width;                  // dialog units
    std::string_view picture;   // "s3", without the '@'
};

struct PickListSpec {
    std::string_view procedure;
    std::string_view caption;
    FileId file;
    KeyId key;
    std::string_view locatorField;
    std::span<const PickColumn> columns;
    std::string_view filter = {};   // an expression over the file's fields; "" lists every record
};

// The row queue of a list of `file`: `fields` as the file declares them,
// then MARK (a byte) and VIEWPOSITION (STRING(1024)).
RecordLayout listRowLayout(FileId file, std::span<const std::string_view> fields);

// The window of a pick list: the list, Select, Close and Help.
WindowDef pickListWindow(const PickListSpec &spec);

// Runs the list on the calling thread under the library's managers; the
// answer is left in GlobalResponse and returned.
int runPickList(const PickListSpec &spec, const LibraryModule &library);

} // namespace tevo
