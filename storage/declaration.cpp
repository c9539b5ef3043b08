// Checks of a file declaration and the names derived from it.
#include "storage/declaration.h"

#include <set>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Upper-cases both sides, so "pre:codekey" finds "PRE:CodeKey"; the first match wins.
int findByName(const auto &items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (UPPER(items[i].name) == UPPER(name))
            return int(i);
    return -1;
}

// Goes through fail(), so each refusal is also the thread's last error, with the declaration's
// label as its file.
Status bad(const FileDecl &d, const std::string &why) {
    return fail(ErrorCode::BadDeclaration, d.label, why);
}

// A group gets here only when it has no members; it then passes by the default case and takes a
// column of its own.
bool storable(const FieldDesc &f) {
    switch (f.type) {
    case FieldType::Memo:
    case FieldType::Blob:
        return false;
    case FieldType::Decimal:
        return f.size >= 1 && f.size <= 9;
    default:
        return true;
    }
}

} // namespace

int FileDecl::findKey(std::string_view name) const { return findByName(keys, name); }
int FileDecl::findMemo(std::string_view name) const { return findByName(memos, name); }

std::string defaultFileName(std::string_view label) { return UPPER(label.substr(0, 8)); }

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // ASCII ranges are compared directly, so the locale has no say and accented letters are
        // refused.
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// Cuts at the first colon only: "A:B:C" gives "B:C". The result is a view into the caller's text
// and lives no longer than that.
std::string_view afterPrefix(std::string_view label) {
    auto colon = label.find(':');
    return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

// Stops at the first fault found, so the order of the checks decides which one is reported.
Status checkDeclaration(const FileDecl &d) {
    const RecordLayout &l = d.layout;
    if (l.size() == 0)
        return bad(d, "the record has no bytes");
    std::set<std::string> columns;
    // One set serves fields, array elements and memos, so none of them can take another's column
    // name, whatever the case.
    auto addColumn = [&](std::string name) { return isPlainName(name) && columns.insert(UPPER(name)).second; };
    std::uint32_t end = 0;
    for (const FieldDesc &f : l.fields()) {
        // Multiplied in 64 bits, so a large size times many elements cannot wrap to a small number
        // and pass.
        if (f.offset + std::uint64_t(f.size) * f.elements() > l.size())
            return bad(d, f.label + " lies outside the record");
        // Members lie inside their group's bytes, so only top-level fields are compared. They must
        // come in offset order, though gaps may stand between them: after a field at 0 of 4 bytes,
        // one at 6 passes and one at 2 is refused.
        if (f.parent < 0) {
            if (f.offset < end)
                return bad(d, f.label + " overlaps the field before it");
            end = f.offset + f.size * f.elements();
        }
        if (f.type == FieldType::Group && !l.members(l.find(f.label)).empty())
            continue;   // stored through its members
        if (!storable(f))
            return bad(d, f.label + " has a type or width the file cannot store");
        std::string base(afterPrefix(f.label));
        if (f.elements() == 1 ? !addColumn(base) : false)
            return bad(d, f.label + " clashes with another name or is no plain name");
        // An array has a column for each element and none under its bare name: three elements of
        // "PRE:Qty" take Qty_1, Qty_2 and Qty_3, so a separate field Qty_2 clashes.
        for (std::uint32_t e = 1; f.elements() > 1 && e <= f.elements(); ++e)
            if (!addColumn(base + "_" + std::to_string(e)))
                return bad(d, f.label + " clashes with another name");
    }
    for (const MemoDecl &m : d.memos)
        if (m.size == 0 || !addColumn(std::string(afterPrefix(m.name))))
            return bad(d, "memo " + m.name + " has no size or clashes with another name");
    int primaries = 0;
    std::set<std::string> keyNames;
    for (const KeyDecl &k : d.keys) {
        // Only the part after the prefix must be plain, but the whole name must be unique. Key
        // names have their own set, so a key may share a column's name.
        if (!isPlainName(afterPrefix(k.name)) || !keyNames.insert(UPPER(k.name)).second)
            return bad(d, "key " + k.name + " has no plain name or is declared twice");
        if (k.parts.empty())
            return bad(d, "key " + k.name + " has no component");
        primaries += k.primary;
        for (const KeyPart &p : k.parts) {
            int i = l.find(p.field);
            if (i < 0)
                return bad(d, "key " + k.name + " names no field " + p.field);
            const FieldDesc &f = l.field(i);
            if (f.elements() != 1 || f.type == FieldType::Group)
                return bad(d, "key " + k.name + " component " + p.field + " is an array or a group");
        }
        if (k.autoNumber) {
            // The loop above has found every component in the layout and there is at least one, so
            // parts[0] exists and i is not negative.
            int i = l.find(k.parts[0].field);
            if (k.parts.size() != 1 || l.field(i).type != FieldType::Long)
                return bad(d, "auto-numbered key " + k.name + " must have one LONG component");
        }
    }
    if (primaries > 1)
        return bad(d, "more than one primary key");
    return succeed();
}

} // namespace tevo
