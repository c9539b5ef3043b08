// A pick list: a list of the records of one file in one key's order that a
// form calls as a pick list (the callee side of the lookup protocol,
// dictionary/lookup.h) and that calls no form, the ledger that owns the
// file keeping its records. The neighbouring ledgers' pick lists that this
// system calls are each one row of data (PickListSpec): procedure, caption,
// file, key, the field the step locator types into, the columns and an
// optional filter. The window is built from that row (the list, Select,
// Close and Help); the list is a RecordList (dictionary/record_list.h),
// whose invariants it keeps.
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
    std::string_view help = {};     // its help topic ("~BrowseTypes"); "" for "~" + procedure
    std::string_view tab = {};      // the caption of the one tab the list stands on; "" for none
};

// The window of a pick list: the list, Select, Close and Help.
WindowDef pickListWindow(const PickListSpec &spec);

// Runs the list on the calling thread under the library's managers; the
// answer is left in GlobalResponse and returned.
int runPickList(const PickListSpec &spec, const LibraryModule &library);

} // namespace tevo
