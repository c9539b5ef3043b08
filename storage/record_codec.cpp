// Record buffer ↔ columns, field type by field type.
#include "storage/record_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"
#include "storage/record_codec_rows.h"

namespace tevo {

using namespace codec_detail;

// Lays out the columns in one pass over the layout, then one over the memos. Their order is the
// order in which values are bound and read by position, so it must match the order of the table's
// columns in a statement.
RecordCodec::RecordCodec(const FileDecl &decl) {
    const RecordLayout &l = decl.layout;
    fieldColumn_.assign(std::size_t(l.count()), -1);
    for (int i = 0; i < l.count(); ++i) {
        const FieldDesc &f = l.field(i);
        // The members are fields of the layout themselves and get their own turn in this loop; a
        // column for the group too would store the same bytes twice.
        if (f.type == FieldType::Group && !l.members(i).empty())
            continue;
        std::string base(afterPrefix(f.label));
        for (std::uint32_t e = 0; e < f.elements(); ++e) {
            Column c;
            c.name = f.elements() == 1 ? base : base + "_" + std::to_string(e + 1);
            c.type = f.type;
            // Elements lie back to back: three of 4 bytes at offset 10 become columns at 10, 14
            // and 18.
            c.offset = f.offset + e * f.size;
            c.size = f.size;
            c.places = f.places;
            c.field = i;
            // An array keeps -1, since no single column stands for the whole field.
            if (f.elements() == 1)
                fieldColumn_[std::size_t(i)] = int(columns_.size());
            columns_.push_back(std::move(c));
        }
    }
    // Taken before the memos are appended: columns from this index on have no bytes in the record
    // buffer, and readMemos gets their number by subtraction.
    recordColumns_ = int(columns_.size());
    for (const MemoDecl &m : decl.memos) {
        Column c;
        c.name = std::string(afterPrefix(m.name));
        c.type = FieldType::Memo;
        c.size = m.size;
        columns_.push_back(std::move(c));
    }
}

int RecordCodec::columnOfField(int field) const {
    return field >= 0 && std::size_t(field) < fieldColumn_.size() ? fieldColumn_[std::size_t(field)] : -1;
}

// The column must be a record column; the index is not checked. A DECIMAL comes out scaled, so
// 12.34 with two places is the integer 1234.
Cell RecordCodec::cellOf(int column, const std::uint8_t *rec) const {
    const Column &c = columns_[std::size_t(column)];
    const std::uint8_t *p = rec + c.offset;
    Cell out;
    switch (c.type) {
    case FieldType::Byte: out.i = *p; break;
    case FieldType::Short: out.i = load<std::int16_t>(p); break;
    case FieldType::UShort: out.i = load<std::uint16_t>(p); break;
    case FieldType::Long: out.i = load<std::int32_t>(p); break;
    case FieldType::ULong: out.i = load<std::uint32_t>(p); break;
    case FieldType::Decimal: out.i = loadDecimal(p, c.size); break;
    case FieldType::Real:
        out.kind = Cell::Kind::Real;
        out.d = load<double>(p);
        break;
    case FieldType::String:
    case FieldType::CString:
        out.kind = Cell::Kind::Text;
        latin1ToUtf8(textOf(c, rec), out.s);
        break;
    default:
        out.kind = Cell::Kind::Blob;
        out.s.assign(reinterpret_cast<const char *>(p), c.size);
        break;
    }
    return out;
}

// The reverse of cellOf. Each check comes before the first write, so a refused cell leaves the
// record as it was.
bool RecordCodec::putCell(int column, const Cell &v, std::uint8_t *rec) const {
    const Column &c = columns_[std::size_t(column)];
    std::uint8_t *p = rec + c.offset;
    switch (c.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::UShort:
    case FieldType::Long:
    case FieldType::ULong:
        // Checked before narrowing: 70000 in a Short would otherwise wrap to 4464.
        if (v.kind != Cell::Kind::Int || !fitsWhole(c.type, v.i))
            return false;
        // Signed and unsigned fields share these stores, as the bits are the same: -2 is stored as
        // 0xFFFE and loads as -2 again.
        if (c.type == FieldType::Byte)
            *p = std::uint8_t(v.i);
        else if (c.size == 2)
            store(p, std::uint16_t(v.i));
        else
            store(p, std::uint32_t(v.i));
        return true;
    case FieldType::Decimal:
        return v.kind == Cell::Kind::Int && storeDecimal(p, c.size, v.i);
    case FieldType::Real:
        if (v.kind == Cell::Kind::Real)
            store(p, v.d);
        else if (v.kind == Cell::Kind::Int)
            store(p, double(v.i));
        else
            return false;
        return true;
    case FieldType::String:
    case FieldType::CString: {
        std::string latin;
        if (v.kind != Cell::Kind::Text || !utf8ToLatin1(v.s, latin))
            return false;
        // A CSTRING keeps its last byte for the closing zero.
        std::size_t room = c.type == FieldType::CString ? c.size - 1 : c.size;
        // Only the clipped length must fit: "AB" with three trailing blanks goes into a 3-byte
        // STRING, and the copy below stops at the room.
        if (CLIP(latin).size() > room)
            return false;
        // Filling the whole field first leaves nothing of a longer earlier value behind a shorter
        // one.
        std::memset(p, c.type == FieldType::CString ? 0 : ' ', c.size);
        std::memcpy(p, latin.data(), std::min<std::size_t>(latin.size(), room));
        return true;
    }
    default:
        if (v.kind != Cell::Kind::Blob || v.s.size() != c.size)
            return false;
        std::memcpy(p, v.s.data(), c.size);
        return true;
    }
}

// Here first is the result column of the first memo, not of the record. Memos are appended to out,
// and those read before a failure stay in it.
Status RecordCodec::readMemos(Statement &s, int first, std::vector<std::string> &out, std::string_view file) const {
    for (int col = first; col < first + int(columns_.size()) - recordColumns_; ++col) {
        std::string text;
        if (!utf8ToLatin1(s.bytes(col), text))
            return fail(ErrorCode::ValueTooLarge, file, "a memo holds characters outside Latin-1");
        out.push_back(std::move(text));
    }
    return {};
}

Cell RecordCodec::readCell(Statement &s, int col) { return readCellFrom(s, col); }

void RecordCodec::bindCell(Query &q, int i, const Cell &c) {
    switch (c.kind) {
    case Cell::Kind::Int: q.bind(i, c.i); break;
    case Cell::Kind::Real: q.bind(i, c.d); break;
    case Cell::Kind::Text: q.bindText(i, c.s); break;
    case Cell::Kind::Blob: q.bindBlob(i, c.s.data(), int(c.s.size())); break;
    }
}

// The first number is the size in bytes, not digits: a 5-byte DECIMAL with two places gives
// "DECIMAL_INT(5,2)" though it holds nine digits.
std::string declaredType(const Column &c) {
    std::string n = std::to_string(c.size);
    switch (c.type) {
    case FieldType::Byte: return "BYTE_INT";
    case FieldType::Short: return "SHORT_INT";
    case FieldType::UShort: return "USHORT_INT";
    case FieldType::Long: return "LONG_INT";
    case FieldType::ULong: return "ULONG_INT";
    case FieldType::Real: return "REAL";
    case FieldType::Decimal: return "DECIMAL_INT(" + n + "," + std::to_string(c.places) + ")";
    case FieldType::String: return "STRING_TEXT(" + n + ")";
    case FieldType::CString: return "CSTRING_TEXT(" + n + ")";
    case FieldType::Memo: return "MEMO_TEXT(" + n + ")";
    default: return "GROUP_BLOB(" + n + ")";
    }
}

} // namespace tevo
