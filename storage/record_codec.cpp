// Record buffer ↔ columns, field type by field type.
#include "storage/record_codec.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/values/strfuncs.h"
#include "storage/latin1_text.h"

namespace tevo {

namespace {

std::string sqlTypeOf(const FieldDesc &f) {
    std::string n = std::to_string(f.size);
    switch (f.type) {
    case FieldType::Byte: return "BYTE_INT";
    case FieldType::Short: return "SHORT_INT";
    case FieldType::UShort: return "USHORT_INT";
    case FieldType::Long: return "LONG_INT";
    case FieldType::ULong: return "ULONG_INT";
    case FieldType::Real: return "REAL";
    case FieldType::Decimal: return "DECIMAL_INT(" + n + "," + std::to_string(f.places) + ")";
    case FieldType::String: return "STRING_TEXT(" + n + ")";
    case FieldType::CString: return "CSTRING_TEXT(" + n + ")";
    default: return "GROUP_BLOB(" + n + ")";
    }
}

template <class T>
T load(const std::uint8_t *p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
void store(std::uint8_t *p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Range of each whole-number type, for the checks on read.
bool fitsWhole(FieldType t, std::int64_t v) {
    switch (t) {
    case FieldType::Byte: return v >= 0 && v <= 0xFF;
    case FieldType::Short: return v >= INT16_MIN && v <= INT16_MAX;
    case FieldType::UShort: return v >= 0 && v <= 0xFFFF;
    case FieldType::Long: return v >= INT32_MIN && v <= INT32_MAX;
    case FieldType::ULong: return v >= 0 && v <= 0xFFFFFFFFLL;
    default: return false;
    }
}

// The scaled integer of a DECIMAL of w <= 9 bytes (17 digits fit 64 bits).
std::int64_t loadDecimal(const std::uint8_t *p, std::uint32_t w) {
    std::uint64_t u = 0;
    std::uint32_t n = w < 8 ? w : 8;
    std::memcpy(&u, p, n);
    if (n < 8 && (p[n - 1] & 0x80))
        u |= ~std::uint64_t(0) << (8 * n);
    return std::int64_t(u);
}

constexpr std::array<std::int64_t, 19> kPowersOfTen = [] {
    std::array<std::int64_t, 19> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

bool storeDecimal(std::uint8_t *p, std::uint32_t w, std::int64_t v) {
    // A field of w bytes holds 2w - 1 digits; from 19 digits on, every
    // 64-bit value fits.
    const std::uint32_t digits = 2 * w - 1;
    if (digits < kPowersOfTen.size() && (v <= -kPowersOfTen[digits] || v >= kPowersOfTen[digits]))
        return false;
    std::uint64_t u = std::uint64_t(v);
    std::uint32_t n = w < 8 ? w : 8;
    std::memcpy(p, &u, n);
    if (w > 8)
        p[8] = v < 0 ? 0xFF : 0x00;
    return true;
}

std::string_view textOf(const Column &c, const std::uint8_t *rec) {
    std::string_view s(reinterpret_cast<const char *>(rec + c.offset), c.size);
    if (c.type == FieldType::CString) {
        auto z = s.find('\0');
        s = s.substr(0, z == std::string_view::npos ? (c.size ? c.size - 1 : 0) : z);
    }
    return CLIP(s);
}

} // namespace

RecordCodec::RecordCodec(const FileDecl &decl) {
    const RecordLayout &l = decl.layout;
    fieldColumn_.assign(std::size_t(l.count()), -1);
    for (int i = 0; i < l.count(); ++i) {
        const FieldDesc &f = l.field(i);
        if (f.type == FieldType::Group && !l.members(i).empty())
            continue;
        std::string base(afterPrefix(f.label));
        for (std::uint32_t e = 0; e < f.elements(); ++e) {
            Column c;
            c.name = f.elements() == 1 ? base : base + "_" + std::to_string(e + 1);
            c.type = f.type;
            c.offset = f.offset + e * f.size;
            c.size = f.size;
            c.places = f.places;
            c.field = i;
            c.sqlType = sqlTypeOf(f);
            if (f.elements() == 1)
                fieldColumn_[std::size_t(i)] = int(columns_.size());
            columns_.push_back(std::move(c));
        }
    }
    recordColumns_ = int(columns_.size());
    for (const MemoDecl &m : decl.memos) {
        Column c;
        c.name = std::string(afterPrefix(m.name));
        c.type = FieldType::Memo;
        c.size = m.size;
        c.sqlType = "MEMO_TEXT(" + std::to_string(m.size) + ")";
        columns_.push_back(std::move(c));
    }
}

int RecordCodec::columnOfField(int field) const {
    return field >= 0 && std::size_t(field) < fieldColumn_.size() ? fieldColumn_[std::size_t(field)] : -1;
}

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

bool RecordCodec::putCell(int column, const Cell &v, std::uint8_t *rec) const {
    const Column &c = columns_[std::size_t(column)];
    std::uint8_t *p = rec + c.offset;
    switch (c.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::UShort:
    case FieldType::Long:
    case FieldType::ULong:
        if (v.kind != Cell::Kind::Int || !fitsWhole(c.type, v.i))
            return false;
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
        std::size_t room = c.type == FieldType::CString ? c.size - 1 : c.size;
        if (CLIP(latin).size() > room)
            return false;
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

void RecordCodec::bindCell(Query &q, int i, const Cell &c) {
    switch (c.kind) {
    case Cell::Kind::Int: q.bind(i, c.i); break;
    case Cell::Kind::Real: q.bind(i, c.d); break;
    case Cell::Kind::Text: q.bindText(i, c.s); break;
    case Cell::Kind::Blob: q.bindBlob(i, c.s.data(), int(c.s.size())); break;
    }
}

Cell RecordCodec::readCell(sqlite3_stmt *s, int col) {
    Cell c;
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: c.i = sqlite3_column_int64(s, col); break;
    case SQLITE_FLOAT:
        c.kind = Cell::Kind::Real;
        c.d = sqlite3_column_double(s, col);
        break;
    case SQLITE_BLOB:
        c.kind = Cell::Kind::Blob;
        c.s.assign(static_cast<const char *>(sqlite3_column_blob(s, col)), std::size_t(sqlite3_column_bytes(s, col)));
        break;
    default: {
        c.kind = Cell::Kind::Text;
        auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
        c.s.assign(t ? t : "", std::size_t(sqlite3_column_bytes(s, col)));
        break;
    }
    }
    return c;
}

void RecordCodec::bindRecord(Query &q, int first, const std::uint8_t *rec) const {
    std::string text;
    for (int i = 0; i < recordColumns_; ++i) {
        const Column &c = columns_[std::size_t(i)];
        const std::uint8_t *p = rec + c.offset;
        int at = first + i;
        switch (c.type) {
        case FieldType::Byte: q.bind(at, std::int64_t(*p)); break;
        case FieldType::Short: q.bind(at, std::int64_t(load<std::int16_t>(p))); break;
        case FieldType::UShort: q.bind(at, std::int64_t(load<std::uint16_t>(p))); break;
        case FieldType::Long: q.bind(at, std::int64_t(load<std::int32_t>(p))); break;
        case FieldType::ULong: q.bind(at, std::int64_t(load<std::uint32_t>(p))); break;
        case FieldType::Decimal: q.bind(at, loadDecimal(p, c.size)); break;
        case FieldType::Real: q.bind(at, load<double>(p)); break;
        case FieldType::String:
        case FieldType::CString: {
            // ASCII reads the same in UTF-8: bound where it lies in the
            // record, which outlives the query.
            const std::string_view latin = textOf(c, rec);
            if (std::all_of(latin.begin(), latin.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
                // An empty view may have no address, which SQLite would take
                // for NULL.
                q.bindTextInPlace(at, latin.empty() ? std::string_view("") : latin);
                break;
            }
            text.clear();
            latin1ToUtf8(latin, text);
            q.bindText(at, text);
            break;
        }
        default: q.bindBlob(at, p, int(c.size)); break;
        }
    }
}

Status RecordCodec::readRecord(sqlite3_stmt *s, int first, std::uint8_t *rec, std::string_view file) const {
    for (int i = 0; i < recordColumns_; ++i) {
        const Column &c = columns_[std::size_t(i)];
        int col = first + i;
        bool ok;
        if (c.type == FieldType::String || c.type == FieldType::CString) {
            // The common case without a Cell: ASCII text straight into the
            // field. Its bytes are asked as a blob: text would be copied to
            // end it with a zero, an allocation per column and row.
            auto *t = static_cast<const char *>(sqlite3_column_blob(s, col));
            std::size_t n = t ? std::size_t(sqlite3_column_bytes(s, col)) : 0;
            std::size_t room = c.type == FieldType::CString ? c.size - 1 : c.size;
            bool ascii = n <= room;
            for (std::size_t k = 0; ascii && k < n; ++k)
                ascii = static_cast<unsigned char>(t[k]) < 0x80;
            if (ascii) {
                std::memset(rec + c.offset, c.type == FieldType::CString ? 0 : ' ', c.size);
                if (n)
                    std::memcpy(rec + c.offset, t, n);
                continue;
            }
            ok = putCell(i, readCell(s, col), rec);
        } else if (c.type == FieldType::Long || c.type == FieldType::Decimal || c.type == FieldType::Byte) {
            // Stored as integers: straight into the field, without a Cell.
            const std::int64_t v = sqlite3_column_int64(s, col);
            std::uint8_t *p = rec + c.offset;
            if (sqlite3_column_type(s, col) != SQLITE_INTEGER)
                ok = false;
            else if (c.type == FieldType::Decimal)
                ok = storeDecimal(p, c.size, v);
            else if ((ok = fitsWhole(c.type, v)) && c.type == FieldType::Byte)
                *p = std::uint8_t(v);
            else if (ok)
                store(p, std::uint32_t(v));
        } else {
            ok = putCell(i, readCell(s, col), rec);
        }
        if (!ok)
            return fail(ErrorCode::ValueTooLarge, file, "stored value of " + c.name + " does not fit its field");
    }
    return {};
}

} // namespace tevo
