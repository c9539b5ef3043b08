// The declaration of a record file: what the driver builds its table, its
// indexes and its record moves from.
//
// A declaration names the packed record (a RecordLayout with exact byte
// offsets), its keys in declared order and its memos. Every other form of
// the file (columns, SQL, lock numbers) is derived from it by the driver.
// checkDeclaration() refuses what the driver could not store faithfully:
// fields outside the record, overlapping top-level fields, DECIMALs of more
// than 17 digits (width above 9 bytes: they would not fit a 64-bit
// integer), key components that are not fields or are arrays, an
// auto-numbered key that is not one LONG component, names that clash as
// columns.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/fields.h"
#include "storage/errors.h"

namespace tevo {

struct KeyPart {
    std::string field;        // "PRE:NAME" of a field of the record
    bool descending = false;
};

struct KeyDecl {
    std::string name;         // "PRE:CodeKey"
    std::string description;  // how errors name the key; the name when empty
    std::vector<KeyPart> parts;
    bool unique = false;
    bool primary = false;     // implies unique
    bool noCase = true;       // text components ignore case and trailing blanks
    bool autoNumber = false;  // one LONG component numbered highest + 1

    const std::string &shownName() const { return description.empty() ? name : description; }
};

struct MemoDecl {
    std::string name;         // "PRE:Comments"
    std::uint32_t size = 0;   // characters at most
};

// What the driver derives from a declaration (columns, key terms, the SQL
// of its statements), kept with it by the first file opened on it for the
// files opened on it later: each logical thread opens files of its own, and
// deriving all that again was most of an open's cost. A copy of a
// declaration starts without it, since a copy may be changed before use; a
// declaration is not changed once a file has been opened on it.
class DerivedSlot {
public:
    DerivedSlot() = default;
    DerivedSlot(const DerivedSlot &) {}
    DerivedSlot &operator=(const DerivedSlot &) {
        put(nullptr);
        return *this;
    }
    std::shared_ptr<const void> get() const {
        std::lock_guard<std::mutex> g(lock_);
        return kept_;
    }
    void put(std::shared_ptr<const void> derived) const {
        std::lock_guard<std::mutex> g(lock_);
        kept_ = std::move(derived);
    }

private:
    mutable std::mutex lock_;
    mutable std::shared_ptr<const void> kept_;
};

struct FileDecl {
    std::string label;        // "TransDtl"
    RecordLayout layout;      // the packed record; its prefix is the file's
    std::vector<KeyDecl> keys;
    std::vector<MemoDecl> memos;
    DerivedSlot derived;      // the driver's (storage/record_file.cpp)

    const std::string &prefix() const { return layout.prefix(); }
    int findKey(std::string_view name) const;   // ignoring case; -1 when none
    int findMemo(std::string_view name) const;
};

// The label in upper case, cut to eight characters ("TaxDetail" → "TAXDETAI").
std::string defaultFileName(std::string_view label);

// A table or column name the driver accepts: a letter or '_', then letters,
// digits and '_', at most 64 characters.
bool isPlainName(std::string_view name);

// The part of "PRE:NAME" after the colon (the whole text when none).
std::string_view afterPrefix(std::string_view label);

Status checkDeclaration(const FileDecl &decl);

} // namespace tevo
