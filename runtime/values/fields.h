// Field descriptors: one table describes the fields of a record buffer, a
// queue entry or a group, and serves the record files, queues, BIND, the
// list enhancement and JSON alike.
//
// A layout lists its fields in declaration order; a GROUP is followed by its
// members, which name it as their parent and lie inside its byte range.
// Arrays are flattened: `elements` is the product of `dims`, elements lie
// `size` bytes apart from `offset`. Labels are "PRE:NAME" (or a bare name in
// a queue without a prefix) and are found without regard to case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/value.h"

namespace tevo {

enum class FieldType : std::uint8_t {
    Byte,      // unsigned 8 bits
    Short,     // signed 16 bits
    UShort,    // unsigned 16 bits
    Long,      // signed 32 bits (dates, times, ids, counters)
    ULong,     // unsigned 32 bits
    Real,      // double
    Decimal,   // DECIMAL(w,p): size = w bytes, places = p
    String,    // STRING(n): blank-padded
    CString,   // CSTRING(n): zero-terminated, n-1 characters
    Group,     // a byte range holding the fields that follow it
    Memo,      // text kept beside the record (size = its capacity)
    Blob,      // bytes kept beside the record
    Any,       // a slot owning a value of any type (anyvalue.h); queues only
};

bool isStringType(FieldType t);    // String, CString, Memo
bool isNumericType(FieldType t);   // Byte .. Decimal
// The smallest and largest number a whole-number type (Byte .. ULong)
// holds; nullopt for the others.
std::optional<std::pair<long long, long long>> wholeNumberRange(FieldType t);

struct FieldDesc {
    std::string label;             // "PRE:NAME" as declared
    FieldType type = FieldType::Long;
    std::uint32_t size = 0;        // bytes of one element
    std::uint8_t places = 0;       // DECIMAL places
    std::uint32_t offset = 0;      // from the start of the record
    std::vector<std::uint32_t> dims;   // empty for a single value
    int parent = -1;               // index of the enclosing group, or -1
    std::string picture;           // display picture, "" for none

    std::uint32_t elements() const;    // product of dims, 1 when none
};

class RecordLayout {
public:
    RecordLayout() = default;
    RecordLayout(std::string name, std::string prefix, std::uint32_t size,
                 std::vector<FieldDesc> fields);

    const std::string &name() const { return name_; }
    const std::string &prefix() const { return prefix_; }
    std::uint32_t size() const { return size_; }
    const std::vector<FieldDesc> &fields() const { return fields_; }
    int count() const { return int(fields_.size()); }
    const FieldDesc &field(int i) const { return fields_.at(std::size_t(i)); }
    // Index of the field with this label ("PRE:NAME", or "NAME" when the
    // layout has a prefix), ignoring case; -1 when none.
    int find(std::string_view label) const;
    // The field and element (from 0) that a name with an element ("PRE:NAME[3]",
    // counted from 1) or without one (element 0) stands for; nullopt when
    // none does.
    std::optional<std::pair<int, int>> findElement(std::string_view name) const;
    // Indices of the fields whose parent is `group` (-1: the top level).
    std::vector<int> members(int group) const;
    // The bytes of a cleared record; empty when the record holds ANY slots
    // (whose values a clear lets go) or has no bytes.
    const std::vector<unsigned char> &blank() const { return blank_; }

private:
    std::string name_, prefix_;
    std::uint32_t size_ = 0;
    std::vector<FieldDesc> fields_;
    std::vector<unsigned char> blank_;
};

// One field (one element of an array) at a place in memory. `layout` is
// known when the reference came from fieldAt; clearing a GROUP needs it to
// find the group's members (without it the group's bytes are zeroed).
//
// A memo kept beside its record (a file's memo, variable in length) is a
// MEMO reference whose `addr` is the std::string holding it (`heldInString`,
// made by memoText): it reads as that text, and takes text up to the
// desc's size, the memo's capacity.
struct FieldRef {
    const FieldDesc *desc = nullptr;
    void *addr = nullptr;
    const RecordLayout *layout = nullptr;
    bool heldInString = false;

    static FieldRef memoText(const FieldDesc *desc, std::string *text)
    {
        return {desc, text, nullptr, true};
    }

    bool valid() const { return desc && addr; }
    // By the field's type: numbers as numbers, STRING and MEMO with their
    // blanks, CSTRING up to its zero, GROUP and BLOB as their raw bytes.
    // A REAL comes through its shortest round-trip text (2.0 gives 2); one
    // that no Decimal holds (31 digits before the point, infinities, NaN)
    // comes as that text, which does not read as a number.
    Value get() const;
    std::string text() const;                  // strings clipped; numbers plain
    Decimal number() const;                    // strings read as numbers (else 0)
    // Converts by the field's own type. Numbers that do not fit (a BYTE of 300,
    // a DECIMAL too wide) are refused: false, and the field is unchanged.
    // A fraction into a whole-number field is cut toward zero (12.7 gives 12);
    // a DECIMAL rounds half away from zero to its places.
    // Text into a numeric field reads as a number; text that is not a number
    // gives 0 ("12abc", "true"); a number too long for any Decimal is refused.
    // Strings are truncated to the field as assignment does; a GROUP takes
    // text as a STRING of its size would, unless it holds an ANY field.
    // An ANY field takes any value as it is (text as text, a number as a
    // number), gives it back the same way, and clear() releases it.
    bool set(const Value &v);
    bool setText(std::string_view s);
    bool setNumber(const Decimal &n);
    void clear();                              // blanks for strings, zeros otherwise
};

// A group of a record in memory: the whole record (group -1) or one element
// of a GROUP field. `record` is the address from which the layout's offsets
// count, moved by the element's place for an element of a group array, so
// the members' FieldRefs lie inside that element. Positions 1..count() are
// the group's fields in declaration order, a nested group followed by its
// members, as the layout lists them; labels are the declared ones.
struct GroupRef {
    const RecordLayout *layout = nullptr;
    void *record = nullptr;
    int group = -1;

    bool valid() const { return layout && record; }
    // The number of positions (0 for an invalid group).
    int count() const;
    // The layout index of position `position`; -1 outside 1..count().
    int indexAt(int position) const;
    // The label of a position, "" outside 1..count().
    std::string_view label(int position) const;
    const FieldDesc *desc(int position) const;
    // Element `element` (0-based) of the field at a position.
    FieldRef field(int position, int element = 0) const;
    // Element `element` of the nested group at a position; invalid when the
    // position is no group or the element lies outside it.
    GroupRef nested(int position, int element = 0) const;
    // The group's own bytes: the whole record, or the group element.
    unsigned char *bytes() const;
    std::uint32_t size() const;
    // Every field of the group to blanks and zeros (ANY values released).
    void clear() const;
};

// The field `index` (element `element`, 0-based) of a record at `record`;
// an element outside the array gives an invalid FieldRef.
FieldRef fieldAt(const RecordLayout &layout, void *record, int index, int element = 0);
// Clears a group and everything in it (or the whole record for index -1).
void clearGroup(const RecordLayout &layout, void *record, int index);
// Sets every field of the record to the highest value of its type, as a
// test print fills a form: whole numbers to their maximum, a DECIMAL to all
// nines, a REAL to the largest double, a STRING to character 255 throughout
// (a CSTRING up to its terminating zero). Memos, blobs and ANY fields, which
// are not held in the record's bytes, are left as they are.
void fillHighest(const RecordLayout &layout, void *record);

// Orders the field `d` (every element, in turn) of two records by its type:
// numbers by value, strings case-sensitively ignoring trailing blanks,
// groups and blobs byte by byte. <0, 0, >0. A REAL NaN comes before every
// number, so the order stays total.
int compareField(const FieldDesc &d, const void *recordA, const void *recordB);

} // namespace tevo
